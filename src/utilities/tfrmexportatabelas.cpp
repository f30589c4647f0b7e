/*
 * Searches the Exportacao2 view for a period and an optional attendance status, holds up to
 * kExportLimit rows in HeldRows for the grid, and writes those held rows with a data dictionary to
 * a dBase file. search checks the inputs and calls readRows, which counts the matching rows and
 * then reads at most kExportLimit of them under one progress dialog. Exportar is enabled only
 * after a complete search whose count is within the limit. exportRows uses the held rows as its
 * source, so the file has what the grid holds, not a fresh query. kColumns drives both the file's
 * fields and the grid's titles.
 */
#include "utilities/tfrmexportatabelas.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

#include "common/accessibility.h"
#include "common/exportrun.h"
#include "common/guard.h"
#include "common/inputs.h"
#include "common/messages.h"
#include "common/period.h"
#include "common/statuspanels.h"
#include "common/windows.h"
#include "db/keys.h"
#include "db/query.h"
#include "db/quoting.h"
#include "export/progressdialog.h"
#include "utilities/heldrows.h"

namespace orbadil::utilities {

using exports::Field;

namespace {

// A column of the export view in file order: how the file keeps it and the grid's title.
struct ViewColumn {
    const char* name;
    // Chooses which Field constructor fieldOf uses.
    enum Kind { Text, Integer, Decimal, Date } kind;
    // Read only for Text columns; the other kinds leave it 0.
    int width;          // of text
    const char* title;  // none: written but not shown
};

// Array order is the file's column order. Dt_nasc is the only entry without a title, so the grid
// has one column fewer than the file and its last two columns are profi and proce.
constexpr ViewColumn kColumns[] = {
    {"id_prop", ViewColumn::Integer, 0, "Identificador do proprietário"},
    {"tp_pes", ViewColumn::Text, 30, "Tp pessoa"},
    {"CPF_CNPJ", ViewColumn::Text, 15, "Nº CPF/CNPJ"},
    {"RG", ViewColumn::Text, 15, "Nº RG"},
    {"prop", ViewColumn::Text, 150, "Nome proprietário"},
    {"P_dist", ViewColumn::Text, 50, "Dist. prop."},
    {"P_CDArea", ViewColumn::Integer, 0, "cód. área"},
    {"P_DSArea", ViewColumn::Text, 80, "Desc. área"},
    {"P_DSBair", ViewColumn::Text, 80, "Bairro"},
    {"P_CEP", ViewColumn::Text, 10, "CEP"},
    {"P_CDLogr", ViewColumn::Integer, 0, "Cód. Logad."},
    {"P_TPLogr", ViewColumn::Text, 10, "Tipo lograd."},
    {"P_DSLogr", ViewColumn::Text, 150, "Logradouro"},
    {"P_NU_Imov", ViewColumn::Integer, 0, "Nº imóvel"},
    {"P_Compl", ViewColumn::Text, 80, "Complemento"},
    {"P_cooX", ViewColumn::Decimal, 0, "P_cooX"},
    {"P_cooY", ViewColumn::Decimal, 0, "P_cooY"},
    {"id_animal", ViewColumn::Integer, 0, "Ident. animal"},
    {"animal", ViewColumn::Text, 150, "Nome do animal"},
    {"sexo", ViewColumn::Text, 20, "Sexo"},
    {"pelo", ViewColumn::Text, 50, "Pelo"},
    {"porte", ViewColumn::Text, 50, "Porte"},
    {"raca", ViewColumn::Text, 50, "Raça"},
    {"sinais", ViewColumn::Text, 200, "Sinais/caracteristica do animal"},
    {"cor", ViewColumn::Text, 150, "Cor"},
    {"esteril", ViewColumn::Text, 20, "Esterilizado?"},
    {"especie", ViewColumn::Text, 50, "Especie"},
    {"microc", ViewColumn::Text, 100, "Nº Microchipe"},
    {"pedigree", ViewColumn::Text, 50, "Pedigree"},
    {"A_dist", ViewColumn::Text, 50, "Distrito(animal)"},
    {"A_CDArea", ViewColumn::Integer, 0, "Cód. área(animal)"},
    {"A_DSArea", ViewColumn::Text, 50, "Área(animal)"},
    {"A_DSBair", ViewColumn::Text, 80, "Bairro(animal)"},
    {"A_CEP", ViewColumn::Text, 10, "CEP(animal)"},
    {"A_CDLogr", ViewColumn::Integer, 0, "Cód. lograd.(animal)"},
    {"A_TPLogr", ViewColumn::Text, 10, "Tipo lograd.(animal)"},
    {"A_DSLogr", ViewColumn::Text, 150, "Lograd.(animal)"},
    {"A_NU_Imov", ViewColumn::Integer, 0, "Nº imovel(animal)"},
    {"A_Compl", ViewColumn::Text, 80, "Complemento(animal)"},
    {"A_cooX", ViewColumn::Decimal, 0, "A_cooX"},
    {"A_cooY", ViewColumn::Decimal, 0, "A_cooY"},
    {"id_atend", ViewColumn::Integer, 0, "Id. atendimento"},
    {"st_atend", ViewColumn::Text, 50, "Status atendimento"},
    {"td_atend", ViewColumn::Date, 0, "Data atendimento"},
    {"AnoAtent", ViewColumn::Text, 30, "Ano atendimeto"},
    {"MesAtent", ViewColumn::Text, 30, "Mês atendimento"},
    {"aut_ciru", ViewColumn::Text, 15, "Autorização cirurgia"},
    {"uni_marc", ViewColumn::Text, 50, "Unidade que agendou"},
    {"uni_real", ViewColumn::Text, 50, "Unidade executora"},
    {"CUS_inse", ViewColumn::Integer, 0, "Cód. usuário inseriu reg."},
    {"NUS_inse", ViewColumn::Text, 50, "Nome usuário inseriu reg."},
    {"Dt_inse", ViewColumn::Date, 0, "Data da inserção reg."},
    {"CUS_mod", ViewColumn::Integer, 0, "Cód. usuário mod. reg."},
    {"NUS_mod", ViewColumn::Text, 50, "Nome usuário mod. reg."},
    {"DT_mod", ViewColumn::Date, 0, "Data última mod."},
    {"profi", ViewColumn::Text, 255, "Prof. realiz. atendimento"},
    {"proce", ViewColumn::Text, 255, "Proc. realizados"},
    {"Dt_nasc", ViewColumn::Date, 0, nullptr},
};

// Maps the kind to a field, for example "prop" becomes a text field of width 150. The switch names
// all four kinds, but only Text reaches the final return.
Field fieldOf(const ViewColumn& column) {
    const QString name = QLatin1String(column.name);
    switch (column.kind) {
        case ViewColumn::Integer:
            return Field::integer(name);
        case ViewColumn::Decimal:
            return Field::decimal(name);
        case ViewColumn::Date:
            return Field::date(name);
        case ViewColumn::Text:
            break;
    }
    return Field::text(name, column.width);
}

QList<Field> fileFields() {
    QList<Field> fields;
    for (const ViewColumn& column : kColumns) fields << fieldOf(column);
    return fields;
}

// Titles follow kColumns order and skip null titles, giving HeldRows one column per titled entry.
QStringList gridTitles() {
    QStringList titles;
    for (const ViewColumn& column : kColumns)
        if (column.title) titles << QString::fromUtf8(column.title);
    return titles;
}

// Written with the file as job.dictionary: a heading line, then one line per column under section
// headings. Nothing ties these lines to kColumns, so a new column needs its line added here by
// hand.
const char* const kDictionary[] = {
    "----------------- Dicionário de dados---------------",
    "Id_prop: Identificador do proprietário, serve como chave primário para identificar o "
    "proprietário de forma unica.",
    "Tp_pes: Identifica se o proprietário é pessoa física ou jurídica.",
    "CPF_CNPJ: Número de identificação da pessoa física ou jurídica.",
    "RG: Número da carteira de identidade.",
    "Prop: nome do proprietário.",
    "P_dist: Distrito do proprietário.",
    "P_CDArea: código da área de abrangência.",
    "P_DSArea: Descrição ou nome da área de abrangência.",
    "P_DSBair: Descrição ou nome do bairro.",
    "P_CEP: número do CEP do proprietário.",
    "P_CDLogr: Código do lougradouro do proprietário.",
    "P_TPLogr: Tipo de logradouro do proprietário.",
    "P_DSLogr: Descrição do lougradouro no proprietário.",
    "P_NU_Imov: Número do imóvel.",
    "P_Compl: Complemento do endereço do proprietário.",
    "P_cooX: Coordenadas X do endereço do proprietário.",
    "P_cooY: Coordenadas Y do endereço do proprietário.",
    "--Dados do animal--",
    "Id_animal: Código identificador do animal.",
    "Animal: Nome do animal.",
    "Sexo: Sexo do animal.",
    "Pelo: Tamanho do pelo do animal.",
    "Porte: Porte do animal.",
    "Raca: Raça do animal.",
    "Sinais: Sinais, características do animal.",
    "Cor: Cor da animal.",
    "Esteril: Informação se o animal é esterilizado ou não.",
    "Especie: Especie do animal.",
    "Microc: Número do microchip do animal.",
    "Pedigree: Número do pedigree do animal.",
    "A_dist: Distrito em que o animal reside.",
    "A_CDArea: Área de abrangência em que o animal reside.",
    "A_DSArea: Descrição da área de abrangência em que o animal reside.",
    "A_DSBair: Descrição do bairro em que o animal reside.",
    "A_CEP: Número do CEF que o animal reside.",
    "A_CDLogr: Código do logradouro em que o animal reside.",
    "A_TPLogr: Tipo de logradouro em que o animal reside.",
    "A_DSLogr: Descrição do logradouro do animal.",
    "A_NU_Imov: Número do imóvel.",
    "A_Compl: Complemento do endereço do animal.",
    "A_cooX: Coordenada X do endereço do animal.",
    "A_cooY: Coordenada Y do endereço do animal.",
    "--Dados do atendimento---",
    "Id_atend: Número do atendimento.",
    "St_atend: Status do atendimento.",
    "Td_atend: Data do atendimento.",
    "AnoAtent: Ano do atendimento, baseado na data do atendimento.",
    "MesAtent: Mês que ocorreu o atendimento.",
    "Aut_ciru: Informa se o proprietário autorizou a cirurgia.",
    "Uni_marc: Unidade que marcou o atendimento.",
    "Uni_real: Unidade que realizou ou irá realizar a cirurgia.",
    "CUS_inse: Código do usuário que inseriu o registro.",
    "NUS_inse: Nome do usuário que inseriu o registro.",
    "Dt_inse: Data de inserção do registro.",
    "CUS_mod: Código do usuário que modificou o registro.",
    "NUS_mod: Nome do usuário que modificou o registro.",
    "DT_mod: Data em que o ultimo usuário alterou o registro.",
    "Profi: Lista dos profissionais que realizou o atendimento.",
    "Proce: Lista dos procedimentos realizados no atendimento",
    "DT_Nasc: Data de nascimento do animal.",
};

// The lines are UTF-8, so accented words keep their letters.
QStringList dictionaryLines() {
    QStringList lines;
    for (const char* line : kDictionary) lines << QString::fromUtf8(line);
    return lines;
}

// Colour of the status texts that report a success.
constexpr Qt::GlobalColor kSuccess = Qt::darkGreen;

}  // namespace

TfrmExportaTabelas::TfrmExportaTabelas(QWidget* parent)
    : QWidget(parent), rows_(new HeldRows(gridTitles(), this)) {
    setObjectName(QStringLiteral("TfrmExportaTabelas"));
    setWindowTitle(QStringLiteral("Exportação de tabelas"));
    buildControls();
    db::Query statuses;
    statuses.add(QStringLiteral("select nome, Descricao  from Atendimento_Status "));
    // The empty first entry means no status filter, since statement() adds the test only for a
    // non-empty text.
    cbbStatus_->addItem(QString());
    for (statuses.open(); !statuses.eof(); statuses.next())
        cbbStatus_->addItem(statuses.text(QStringLiteral("nome")));
    // Only the final date moves to the server's current date; the initial date keeps the
    // 2000-01-01 set in buildControls.
    dtpFinal_->setDate(db::serverNow().date());
    // Stays disabled until readRows finishes a search within kExportLimit.
    bmpExportar_->setEnabled(false);
    connect(bmpPesquisar_, &QPushButton::clicked, this,
            [this] { reportErrors([this] { search(); }); });
    connect(bmpExportar_, &QPushButton::clicked, this,
            [this] { reportErrors([this] { exportRows(); }); });
}

TfrmExportaTabelas::~TfrmExportaTabelas() = default;

void TfrmExportaTabelas::buildControls() {
    cbbTabela_ = new QComboBox;
    cbbTabela_->setObjectName(QStringLiteral("cbbTabela"));
    cbbTabela_->addItem(QStringLiteral("Animal e atendimento"));
    // Index -1 leaves no table chosen, so search first asks for one. statement() reads Exportacao2
    // whatever the chosen entry is.
    cbbTabela_->setCurrentIndex(-1);
    moveFocusOnEnter(cbbTabela_);
    // Both pickers start at 2000-01-01; the constructor later moves the final date.
    dtpInicial_ = datePicker("dtpInicial", QDate(2000, 1, 1));
    dtpFinal_ = datePicker("dtpFinal", QDate(2000, 1, 1));
    rbtAtendimento_ = new QRadioButton(QStringLiteral("Dt. atendimento."));
    rbtAtendimento_->setObjectName(QStringLiteral("rbtAtendimento"));
    rbtCriacao_ = new QRadioButton(QStringLiteral("Dt. criação do reg."));
    rbtCriacao_->setObjectName(QStringLiteral("rbtCriacao"));
    // By default the period filters on the record's creation date (dt_inse), not the attendance
    // date.
    rbtCriacao_->setChecked(true);
    cbbStatus_ = new QComboBox;
    cbbStatus_->setObjectName(QStringLiteral("cbbStatus"));
    moveFocusOnEnter(cbbStatus_);
    bmpPesquisar_ = commandButton("bmpPesquisar", QStringLiteral("&Pesquisar"), this);
    bmpExportar_ = commandButton("bmpExportar", QStringLiteral("&Exportar"), this);

    auto* form = new QFormLayout;
    addLabelledRow(form, QStringLiteral("Selecionar tabela:"), cbbTabela_);
    addLabelledRow(form, QStringLiteral("Dt inicial:"), dtpInicial_);
    addLabelledRow(form, QStringLiteral("Dt final:"), dtpFinal_);
    auto* dates = new QHBoxLayout;
    dates->addWidget(rbtAtendimento_);
    dates->addWidget(rbtCriacao_);
    form->addRow(dates);
    addLabelledRow(form, QStringLiteral("Status do atendimento:"), cbbStatus_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(bmpPesquisar_);
    buttons->addWidget(bmpExportar_);
    buttons->addStretch();
    form->addRow(buttons);

    dbgDados_ = new QTableView;
    dbgDados_->setObjectName(QStringLiteral("dbgDados"));
    dbgDados_->setAccessibleName(QStringLiteral("Dados de tabela"));
    dbgDados_->setModel(rows_);
    dbgDados_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgDados_->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgDados_->verticalHeader()->hide();
    dbgDados_->horizontalHeader()->setDefaultSectionSize(150);
    // Widens the grid's last two columns, profi and proce (text width 255 in the file). last
    // counts grid columns from gridTitles, not file fields.
    const int last = rows_->columnCount();
    dbgDados_->horizontalHeader()->resizeSection(last - 2, 250);
    dbgDados_->horizontalHeader()->resizeSection(last - 1, 250);
    grbDados_ = new QGroupBox(QStringLiteral("Dados de tabela"));
    grbDados_->setObjectName(QStringLiteral("grbDados"));
    (new QVBoxLayout(grbDados_))->addWidget(dbgDados_);

    auto* bar = new QStatusBar;
    bar->setObjectName(QStringLiteral("stbStatus"));
    // Panel 0 reports the search and panel 1 the export.
    status_ = std::make_unique<StatusPanels>(bar, 2, 0);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(grbDados_, 1);
    layout->addWidget(bar);
}

QStringList TfrmExportaTabelas::statement() const {
    // The first line must keep the text "select *", because readRows replaces it in this line to
    // build the count.
    QStringList lines{QStringLiteral(" select * from Exportacao2 "), QStringLiteral(" where 1=1 ")};
    // The radio buttons choose which date the period tests: td_atend for the attendance date,
    // dt_inse otherwise.
    lines << (rbtAtendimento_->isChecked()
                  ? QStringLiteral("and (td_atend between :dataInicia and :dataFim) ")
                  : QStringLiteral("and (dt_inse between :dataInicia and :dataFim) "));
    if (!cbbStatus_->currentText().isEmpty())
        lines << QStringLiteral(" and st_atend =") + db::quoted(cbbStatus_->currentText());
    return lines;
}

void TfrmExportaTabelas::search() {
    if (cbbTabela_->currentIndex() < 0) {
        MessageService::current().information(
            QStringLiteral("Falta selecionar uma tabela para pesquisa."));
        // Returning setFocus() leaves the method with the table list focused.
        return cbbTabela_->setFocus();
    }
    if (!periodInOrder(dtpInicial_, dtpFinal_)) return;
    // Disabled before reading, so a failed or cancelled search leaves Exportar off.
    bmpExportar_->setEnabled(false);
    status_->setText(0, QStringLiteral("Agrarde a recuperação dos dados..."));
    status_->setText(1, QString());
    grbDados_->setTitle(QStringLiteral("Tabela: ") + cbbTabela_->currentText());
    // The grid is cleared before reading and again on Error, so a partly read result is never left
    // showing.
    rows_->clear();
    try {
        readRows();
    } catch (const Error&) {
        rows_->clear();
        status_->setText(0, QString());
        MessageService::current().error(QStringLiteral("Erro ao pesquisar."));
    }
}

// Both the count and the row query are built here, so both see the same period bounds.
db::Query TfrmExportaTabelas::periodQuery(const QStringList& lines) const {
    db::Query query;
    for (const QString& line : lines) query.add(line);
    query.setParam(QStringLiteral("dataInicia"), periodStart(dtpInicial_->date()));
    query.setParam(QStringLiteral("dataFim"), periodEnd(dtpFinal_->date()));
    return query;
}

// The count first, then the rows the grid may hold; the box's "Cancelar" stops either.
void TfrmExportaTabelas::readRows() {
    const QStringList lines = statement();
    QStringList counting = lines;
    // For example " select * from Exportacao2 " becomes " select count(*) as valor  from
    // Exportacao2 ", keeping the same where lines.
    counting.first().replace(QStringLiteral("select *"),
                             QStringLiteral("select count(*) as valor "));
    exports::ProgressDialog progress(this, QStringLiteral("Pesquisa"),
                                     QStringLiteral("Pesquisando"));
    qint64 found = 0;
    db::Query count = periodQuery(counting);
    // The count query gives one row, whose first column becomes found; returning true keeps the
    // stream going.
    const auto counted = [&](const db::RowView& row) {
        found = row.value(0).toLongLong();
        return true;
    };
    const auto waiting = [&] { return progress.waiting(); };
    // stream returns false when the dialog's waiting check reports a cancel, and the search then
    // ends as cancelled.
    if (!count.stream(counted, waiting)) return searchCancelled();
    db::Query rows = periodQuery(lines);
    // The dialog's range is the smaller of the count and the limit, for example 150000 found gives
    // 120000.
    progress.start(std::min(found, kExportLimit));
    // At most kExportLimit rows are held, whatever the count.
    if (!rows_->read(rows, kExportLimit, progress)) return searchCancelled();
    // The message shows the full count, even when it is above what the grid holds.
    status_->setText(0, QStringLiteral("Pesquisa realizada com sucesso. %1 registros").arg(found),
                     kSuccess);
    // A count equal to the limit, 120000, still enables Exportar. Above it, only the warning is
    // shown and Exportar stays disabled.
    if (found <= kExportLimit) return bmpExportar_->setEnabled(true);
    MessageService::current().warning(
        QStringLiteral("ATENÇÃO: A quantidade máxima para exportação é de 120 mil registros e sua "
                       "pesquisa retornou ") +
        QString::number(found) + QStringLiteral(" registros, ") + QStringLiteral("\r") +
        QStringLiteral(" é extremamente recomendável refazer a pesquisa para exportação."));
}

// Empties the grid so a cancelled search leaves no partial rows.
void TfrmExportaTabelas::searchCancelled() {
    rows_->clear();
    status_->setText(0, QStringLiteral("Pesquisa cancelada."));
}

// No query runs here; the held rows from the last search are written.
void TfrmExportaTabelas::exportRows() {
    const QString chosen = MessageService::current().saveFileName(QStringLiteral("dbf (*.dbf)"));
    if (chosen.trimmed().isEmpty()) return;
    status_->setText(1, QStringLiteral("Agrarde a recuperação dos dados..."));
    exports::ExportJob job;
    job.chosenPath = chosen;
    job.fields = fileFields();
    // The file takes its rows and their count from rows_, matching what the grid shows.
    job.rows = rows_->source();
    job.rowCount = rows_->rows();
    job.dictionary = dictionaryLines();
    // Each of the four results writes panel 1; Refused just clears it.
    switch (exportWithProgress(this, job)) {
        case ExportResult::Written:
            status_->setText(1, QStringLiteral("Exportação realizada com sucesso."), kSuccess);
            MessageService::current().information(
                QStringLiteral("Exportação concluída.\rUm arquivo com o modelo de dados desta "
                               "exportação será criado em: ") +
                QDir::toNativeSeparators(exports::exportPaths(chosen).dictionary));
            break;
        case ExportResult::Failed:
            status_->setText(1, QStringLiteral("Erro na exportação."), Qt::red);
            MessageService::current().error(QStringLiteral("Erro ao executar o BatchMove4."));
            break;
        case ExportResult::Cancelled:
            status_->setText(1, QStringLiteral("Exportação cancelada."));
            break;
        case ExportResult::Refused:
            status_->setText(1, QString());
            break;
    }
}

}  // namespace orbadil::utilities
