/*
 * Screen 044 lists every export line as a checkable row and writes the ticked ones, for every
 * animal, to a text or DBF file. animalExportLines is the one ordered table behind the tree rows,
 * the select list and the file's fields, so a row's index in the tree is its index in that table.
 * exportData reads the ticked indices, asks for a path and hands exportTo a job whose fields
 * follow the same order as the columns animalExportStatement selects, so the file's field i
 * describes result column i. The export runs under a progress box, and both an empty selection and
 * a failed export show kFailure.
 */
#include "utilities/tfrmexportardados.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/exportrun.h"
#include "common/guard.h"
#include "common/inputs.h"
#include "common/messages.h"
#include "common/windows.h"
#include "db/query.h"
#include "export/schemafield.h"

namespace orbadil::utilities {

namespace {

// Shown both when nothing is ticked and when exportWithProgress reports failure.
const QString kFailure = QStringLiteral(
    "Um erro ocorreu durante a tentativa de exportação.'Verifique se tem algum campo "
    "selecionada para ser exportado ou entre em contato com a equipe de  desenvolvimento de "
    "sistema da Mervolan.");

// table.column is where the field's type and width come from; name is the column's name or
// alias in the statement, which the file keeps.
AnimalExportLine line(const char* campo, const char* descricao, const char* expression,
                      const char* name, const char* table, const char* column) {
    // The line keeps the tree's two texts, the select expression and a field built by
    // exports::schemaField.
    return {QString::fromUtf8(campo), QString::fromUtf8(descricao), QString::fromUtf8(expression),
            exports::schemaField(QString::fromUtf8(name), QString::fromUtf8(table),
                                 QString::fromUtf8(column))};
}

// The order here is both the tree's row order and the select-list order. Each expression begins
// with a comma and uses the aliases animalExportStatement gives its tables (a, b, c, d, e, f, h,
// i, j), so an added line must use one of those aliases or a new join. Where an expression has an
// alias such as nome_Prop, the field's name repeats that alias so the file names the column as the
// statement does.
QList<AnimalExportLine> makeLines() {
    const char* owner = "proprietario";
    const char* address = "endereco";
    const char* animal = "animal";
    return {
        line("id_Proprietario", "Código do Proprietário.", " ,a.id_Proprietario ",
             "id_Proprietario", animal, "Id_Proprietario"),
        line("Nome_Proprietario", "Nome do proprietário.", " ,b.nome as nome_Prop ", "nome_Prop",
             owner, "Nome"),
        line("Telefone_Residencial", "Número do telefone residencial.", ",b.Telefone_Residencial ",
             "Telefone_Residencial", owner, "Telefone_Residencial"),
        line("Telefone_Celular", "Número do telefone celular.", " ,b.Telefone_Celular ",
             "Telefone_Celular", owner, "Telefone_Celular"),
        line("Telefone_Recado", "Número do  telefone para recado.", ",b.Telefone_Recado ",
             "Telefone_Recado", owner, "Telefone_Recado"),
        line("Num_CPF_CNPJ", "Número do CPF ou CNPJ.", " ,b.Num_CPF_CNPJ ", "Num_CPF_CNPJ", owner,
             "Num_CPF_CNPJ"),
        line("Tipo_Pessoa", "Tipo de pessoa, física ou jurídica.", " ,b.Tipo_Pessoa ",
             "Tipo_Pessoa", owner, "Tipo_Pessoa"),
        line("Num_CI", "Número da carteira de identidade.", " ,b.Num_CI ", "Num_CI", owner,
             "Num_CI"),
        line("End_X", "Coordenada X.", " ,h.End_X ", "End_X", address, "End_X"),
        line("End_Y", "Coordenada Y.", " ,h.End_Y ", "End_Y", address, "End_Y"),
        line("NUM_LOGR", "Código do logradouro.", " ,h.NUM_LOGR ", "NUM_LOGR", address, "NUM_LOGR"),
        line("NUM_SEQU_LOGR", "Seqüência do logradouro.", " ,h.NUM_SEQU_LOGR ", "NUM_SEQU_LOGR",
             address, "NUM_SEQU_LOGR"),
        line("TIP_LOGR", "Tipo do logradouro.", " ,h.TIP_LOGR ", "TIP_LOGR", address, "TIP_LOGR"),
        line("NOM_LOGR", "Descrição do logradouro.", " ,h.NOM_LOGR", "NOM_LOGR", address,
             "NOM_LOGR"),
        line("NUM_IMOV_LOGR", "Número do imóvel.", " ,h.NUM_IMOV_LOGR ", "NUM_IMOV_LOGR", address,
             "NUM_IMOV_LOGR"),
        line("DES_CMPL_ENDR", "Complemento do imóvel.", " ,h.DES_CMPL_ENDR ", "DES_CMPL_ENDR",
             address, "DES_CMPL_ENDR"),
        line("NUM_BAIR", "Código do bairro.", " ,h.NUM_BAIR ", "NUM_BAIR", address, "NUM_BAIR"),
        line("NOM_BAIR", "Descrição do bairro. ", " ,h.NOM_BAIR ", "NOM_BAIR", address, "NOM_BAIR"),
        line("NUM_CEP", "Número do CEP.", " ,h.NUM_CEP ", "NUM_CEP", address, "NUM_CEP"),
        line("Id_Animal", "Código do animal.", " ,a.Id_Animal ", "Id_Animal", animal, "Id_Animal"),
        line("Id_Especie", "Código da espécie. ", ",a.Id_Especie ", "Id_Especie", animal,
             "Id_Especie"),
        line("Espécie", "Espécie", "  ,c.nome as nome_especie ", "nome_especie", "especie", "Nome"),
        line("Id_Raca", "Código da  raça.", " ,a.Id_Raca ", "Id_Raca", animal, "Id_Raca"),
        line("Raca", "Raça", " ,d.nome as nome_raca ", "nome_raca", "raca", "Nome"),
        // The statement joins the latest group link and its group; these two lines read them.
        line("Id_Grupo_Animais", "Código da categoria.", " ,i.Id_Grupo_Animal ", "Id_Grupo_Animal",
             "grupo_animal_animal", "Id_Grupo_Animal"),
        line("Grupo_Animal", "Grupo do animal.", " ,j.nome as nome_grupo ", "nome_grupo",
             "grupo_animal", "Nome"),
        line("Nome_Animal", "Nome do animal.", " ,a.Nome as nome_animal ", "nome_animal", animal,
             "Nome"),
        line("Id_Pelo", "Código do tipo do pelo do animal.", ",a.Id_Pelo ", "Id_Pelo", animal,
             "Id_Pelo"),
        line("Pelo", "Pelo", "  ,e.descricao as desc_pelo ", "desc_pelo", "pelo", "Descricao"),
        line("Sexo", "Sexo do animal, F para feminino ou M para masculino.", " ,a.Sexo ", "Sexo",
             animal, "Sexo"),
        line("Data_Nascimento", "Data de nascimento do animal.", " ,a.Data_Nascimento",
             "Data_Nascimento", animal, "Data_Nascimento"),
        line("Esterilizado",
             "Informação que indica se o animal foi esterilizado ou não, SIM para esterilizado "
             "ou NAO para não esterilizado.",
             " ,a.Esterilizado ", "Esterilizado", animal, "Esterilizado"),
        line("Id_Porte", "Código do porte do animal.", " ,a.Id_Porte", "Id_Porte", animal,
             "Id_Porte"),
        line("Porte", "Porte do animal", " ,f.descricao as nome_porte", "nome_porte", "porte",
             "Descricao"),
        line("Num_Microchip", "Número do microchip.", " ,a.Num_Microchip", "Num_Microchip", animal,
             "Num_Microchip"),
        line("Cor", "Descrição da cor do animal.", ",a.Cor ", "Cor", animal, "Cor"),
        line("Sinais", "Características fisicas que podem ajudar a identificar o animal.",
             " ,a.Sinais ", "Sinais", animal, "Sinais"),
        line("Num_Pedigree", "Número do pedigree do animal.", " ,a.Num_Pedigree ", "Num_Pedigree",
             animal, "Num_Pedigree"),
        line("OBS", "Observação atribuída ao animal.", " ,a.OBS as Obs_animal", "Obs_animal",
             animal, "OBS"),
    };
}

QString selectList(const QList<int>& ticked) {
    QString joined;
    for (int i : ticked) joined += animalExportLines().at(i).expression;
    return joined.mid(joined.indexOf(u',') + 1);
}

}  // namespace

const QList<AnimalExportLine>& animalExportLines() {
    // Built once on first use and shared by the screen and the statement builder.
    static const QList<AnimalExportLine> lines = makeLines();
    return lines;
}

// The endereco_animal and grupo_animal_animal joins keep only the link with the highest id for
// each animal. "where 1=1" adds no filter, and there is no order clause.
QStringList animalExportStatement(const QList<int>& ticked) {
    return {
        QStringLiteral(" select "),
        selectList(ticked),
        QStringLiteral(" from animal a"),
        QStringLiteral(" left join proprietario b on (a.id_proprietario = b.id_proprietario)"),
        QStringLiteral(" left join  especie c on (a.Id_especie = c.id_especie)"),
        QStringLiteral(" left join  raca d on (a.Id_raca = d.id_raca)"),
        QStringLiteral(" left join  pelo e on (a.Id_pelo = e.id_pelo)"),
        QStringLiteral(" left join  porte f on (a.Id_porte = f.id_porte)"),
        QStringLiteral(
            " left join endereco_animal g on (a.id_animal = g.id_animal and  g.id_endereco ="),
        QStringLiteral(" (select max(w.id_endereco) from endereco_animal w where w.id_animal = "
                       "a.id_animal ))"),
        QStringLiteral(" left join endereco h on(g.id_endereco = h.id_endereco)"),
        QStringLiteral(" left join grupo_animal_animal i on (a.Id_animal = i.id_animal and "
                       "i.Id_Grupo_Animal_Animal ="),
        QStringLiteral("  (select max(y.Id_Grupo_Animal_Animal) from Grupo_Animal_Animal y where "
                       "a.Id_animal = y.id_animal))"),
        QStringLiteral(" left join grupo_animal j on (i.id_grupo_animal = j.id_grupo_animal)"),
        QStringLiteral(" where 1=1 "),
    };
}

TfrmExportarDados::TfrmExportarDados(QWidget* parent)
    : QWidget(parent),
      clbCampos_(new QTreeWidget),
      chkSelecionarTodos_(new QCheckBox(QStringLiteral("&Selecionar todos."))) {
    setObjectName(QStringLiteral("TfrmExportarDados"));
    setWindowTitle(QStringLiteral("044 - Exportação de dados."));
    clbCampos_->setObjectName(QStringLiteral("clbCampos"));
    clbCampos_->setAccessibleName(QStringLiteral("Campos a exportar"));
    clbCampos_->setHeaderLabels({QStringLiteral("Campo"), QStringLiteral("Descrição")});
    clbCampos_->setRootIsDecorated(false);
    clbCampos_->setUniformRowHeights(true);
    // One unchecked row per export line, in table order, so a row's index is its line's index.
    for (const AnimalExportLine& l : animalExportLines()) {
        auto* item = new QTreeWidgetItem(clbCampos_, {l.campo, l.descricao});
        item->setCheckState(0, Qt::Unchecked);
    }
    clbCampos_->resizeColumnToContents(0);
    // With stretch off on the last section, the description column keeps its content width instead
    // of filling the rest of the tree.
    clbCampos_->header()->setStretchLastSection(false);
    clbCampos_->resizeColumnToContents(1);
    chkSelecionarTodos_->setObjectName(QStringLiteral("chkSelecionarTodos"));
    // Only the checkbox drives tickAll; ticking or unticking rows by hand does not change the
    // checkbox.
    connect(chkSelecionarTodos_, &QCheckBox::toggled, this, [this](bool on) { tickAll(on); });

    QPushButton* exportar =
        commandButton("bmpExportar", QStringLiteral("&Exportar dados..."), this);
    QPushButton* fechar = commandButton("bmpFechar", QStringLiteral("&Fechar"), this);
    // exportData runs wrapped in reportErrors.
    connect(exportar, &QPushButton::clicked, this,
            [this] { reportErrors([this] { exportData(); }); });
    connect(fechar, &QPushButton::clicked, this, [this] { closeScreen(this); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(chkSelecionarTodos_);
    buttons->addStretch();
    buttons->addWidget(exportar);
    buttons->addWidget(fechar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(clbCampos_, 1);
    layout->addLayout(buttons);
    resize(760, 520);
}

void TfrmExportarDados::tickAll(bool ticked) {
    for (int i = 0; i < clbCampos_->topLevelItemCount(); ++i)
        clbCampos_->topLevelItem(i)->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
}

// Indices come back in ascending tree order, which is also the order of the select list and of the
// job's fields.
QList<int> TfrmExportarDados::ticked() const {
    QList<int> lines;
    for (int i = 0; i < clbCampos_->topLevelItemCount(); ++i)
        if (clbCampos_->topLevelItem(i)->checkState(0) == Qt::Checked) lines << i;
    return lines;
}

// With nothing ticked, kFailure is shown without asking for a path. An empty path from the save
// dialog ends quietly.
void TfrmExportarDados::exportData() {
    const QList<int> lines = ticked();
    if (lines.isEmpty()) {
        MessageService::current().error(kFailure);
        return;
    }
    const QString path =
        MessageService::current().saveFileName(QStringLiteral("Texto (*.txt);;DBF (*.dbf)"));
    if (path.isEmpty()) return;
    exportTo(path, lines);
}

// Fields are added in the ticked order, matching the columns selectList joins, so field i
// describes column i of each streamed row. Only ExportResult::Failed shows kFailure; any other
// result shows nothing here.
void TfrmExportarDados::exportTo(const QString& path, const QList<int>& lines) {
    exports::ExportJob job;
    job.chosenPath = path;
    for (int i : lines) job.fields << animalExportLines().at(i).field;
    db::Query rows;
    for (const QString& text : animalExportStatement(lines)) rows.add(text);
    job.rows = exports::streamed(rows);
    if (exportWithProgress(this, job) == ExportResult::Failed)
        MessageService::current().error(kFailure);
}

}  // namespace orbadil::utilities
