/*
 * Builds the scheduling export screen: a period, an optional booked unit and a button that writes
 * every matching attendance to a dBase file. The constructor fills the unit list from
 * unidade_trabalho, keeping each unit's id as item data. exportRows joins the kStatement lines,
 * adds a unit filter only when an entry with data is chosen, binds the two period bounds, and
 * hands the streamed query with the fields built from kColumns to exportWithProgress. kStatement's
 * select list and kColumns name the same 32 columns in the same order.
 */
#include "utilities/tfrmexportatabelaagendamento.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/exportrun.h"
#include "common/guard.h"
#include "common/inputs.h"
#include "common/messages.h"
#include "common/period.h"
#include "common/windows.h"
#include "db/keys.h"
#include "db/query.h"

namespace orbadil::utilities {

using exports::Field;

namespace {

// The select list gives 32 columns in the order of kColumns, so adding or moving one here needs
// the matching entry there. Every join is a left join, so an attendance with no matching animal,
// unit, status or user is still exported, with nulls in the joined names. "where 1=1" lets every
// condition start with "and". The last line is the period test that exportRows may follow with the
// unit filter, and its ":dataInicia" and ":dataFim" must match the setParam names.
const char* const kStatement[] = {
    " select a.Id_Atendimento, ",
    " a.Id_Proprietario, ",
    " a.Id_Animal, d.nome as NomeAnimal, ",
    " a.Id_Unidade_Trabalho, c.nome as NomeUnidadeTrabalho, ",
    " a.Id_Unidade_Agendada,b.nome as NomeUnidadeAgendada, ",
    " a.Data_Hora_Atendimento, ",
    " a.Id_Atendimento_Status, e.nome as NomeAtendimentoStatus, ",
    " a.Inserido_Por, f.nome as NomeInseridoPor, ",
    " a.Inserido_Em, ",
    " a.Modificado_Por, g.nome as NomeModificadoPor, ",
    " a.Modificado_Em, ",
    " a.Ind_Autoriza_Cirurgia, ",
    " d.sexo, ",
    " d.id_pelo, h.descricao as nomePelo, ",
    " d.id_especie, i.nome as nomeEspecie, ",
    " d.id_raca, j.nome as nomeRaca, ",
    " d.esterilizado, ",
    " d.id_porte, l.descricao as nomePorte, ",
    " d.cor, ",
    " d.sinais,  ",
    " year(a.Data_Hora_Atendimento) as  AnoAtentidemto, ",
    " MONTH(a.Data_Hora_Atendimento) as  MesAtentidemto ",
    " from atendimento a ",
    " left join unidade_trabalho b on (a.id_unidade_Agendada = b.id_unidade_trabalho) ",
    " left join unidade_trabalho c on (a.Id_Unidade_Trabalho = c.id_unidade_trabalho) ",
    " left join animal d on (a.Id_Animal = d.id_animal) ",
    " left join Atendimento_Status e on (a.id_Atendimento_Status = e.id_Atendimento_Status) ",
    " left join Usuario f on (a.Inserido_Por = f.id_usuario) ",
    " left join Usuario g on (a.Modificado_Por = g.id_usuario) ",
    " left join pelo h on (d.id_pelo = h.id_pelo) ",
    " left join especie i on (d.id_especie = i.id_especie) ",
    " left join raca j on (d.id_raca = j.id_raca) ",
    " left join porte l on (d.id_porte = l.id_porte) ",
    " where 1=1 ",
    " and (a.Data_Hora_Atendimento between :dataInicia and :dataFim )",
};

// Each column of the file and the table column it is read from, which gives its type.
struct FileColumn {
    // Name of the column in the written file.
    const char* name;
    // Table whose column gives the field its type; null for the two computed columns.
    const char* table;
    const char* column;
};
constexpr FileColumn kColumns[] = {
    {"Id_Atendimento", "atendimento", "Id_Atendimento"},
    {"Id_Proprietario", "atendimento", "Id_Proprietario"},
    {"Id_Animal", "atendimento", "Id_Animal"},
    {"NomeAnimal", "animal", "Nome"},
    {"Id_Unidade_Trabalho", "atendimento", "Id_Unidade_Trabalho"},
    {"NomeUnidadeTrabalho", "unidade_trabalho", "Nome"},
    {"Id_Unidade_Agendada", "atendimento", "Id_Unidade_Agendada"},
    {"NomeUnidadeAgendada", "unidade_trabalho", "Nome"},
    {"Data_Hora_Atendimento", "atendimento", "Data_Hora_Atendimento"},
    {"Id_Atendimento_Status", "atendimento", "Id_Atendimento_Status"},
    {"NomeAtendimentoStatus", "atendimento_status", "Nome"},
    {"Inserido_Por", "atendimento", "Inserido_Por"},
    {"NomeInseridoPor", "usuario", "Nome"},
    {"Inserido_Em", "atendimento", "Inserido_Em"},
    {"Modificado_Por", "atendimento", "Modificado_Por"},
    {"NomeModificadoPor", "usuario", "Nome"},
    {"Modificado_Em", "atendimento", "Modificado_Em"},
    {"Ind_Autoriza_Cirurgia", "atendimento", "Ind_Autoriza_Cirurgia"},
    {"sexo", "animal", "Sexo"},
    {"id_pelo", "animal", "Id_Pelo"},
    {"nomePelo", "pelo", "Descricao"},
    {"id_especie", "animal", "Id_Especie"},
    {"nomeEspecie", "especie", "Nome"},
    {"id_raca", "animal", "Id_Raca"},
    {"nomeRaca", "raca", "Nome"},
    {"esterilizado", "animal", "Esterilizado"},
    {"id_porte", "animal", "Id_Porte"},
    {"nomePorte", "porte", "Descricao"},
    {"cor", "animal", "Cor"},
    {"sinais", "animal", "Sinais"},
    {"AnoAtentidemto", nullptr, nullptr},
    {"MesAtentidemto", nullptr, nullptr},
};

// A null table is the only test, so the computed year and month get a small integer field. Every
// other entry copies its type from the named table column, for example "NomeAnimal" from
// animal.Nome.
Field fieldOf(const FileColumn& column) {
    const QString name = QLatin1String(column.name);
    if (!column.table) return Field::smallInteger(name);  // a year or a month
    return Field::ofColumn(name, QLatin1String(column.table), QLatin1String(column.column));
}

// One field per kColumns entry, in array order, which is the file's column order.
QList<Field> fileFields() {
    QList<Field> fields;
    for (const FileColumn& column : kColumns) fields << fieldOf(column);
    return fields;
}

}  // namespace

TfrmExportaTabelaAgendamento::TfrmExportaTabelaAgendamento(QWidget* parent)
    : QWidget(parent), cbbUnidade_(new QComboBox) {
    setObjectName(QStringLiteral("TfrmExportaTabelaAgendamento"));
    setWindowTitle(QStringLiteral("Exporta Agendamento"));
    // Both dates start at the server's current date, so an untouched screen exports that one day.
    const QDate today = db::serverNow().date();
    dtpInicio_ = datePicker("dtpInicio", today);
    dtpFim_ = datePicker("dtpFim", today);
    cbbUnidade_->setObjectName(QStringLiteral("cbbUnidade"));
    moveFocusOnEnter(cbbUnidade_);
    // Every unit, active or not; the empty entry exports them all.
    db::Query units;
    units.add(QStringLiteral("select id_unidade_trabalho, nome, ind_status from unidade_trabalho"));
    // The empty first item carries no data, so currentData() is invalid for it and exportRows adds
    // no unit filter, exporting every unit.
    cbbUnidade_->addItem(QString());
    for (units.open(); !units.eof(); units.next())
        cbbUnidade_->addItem(units.text(QStringLiteral("nome")),
                             units.value(QStringLiteral("id_unidade_trabalho")));

    auto* form = new QFormLayout;
    addLabelledRow(form, QStringLiteral("I&nico:"), dtpInicio_);
    addLabelledRow(form, QStringLiteral("&Fim:"), dtpFim_);
    addLabelledRow(form, QStringLiteral("&Unidade:"), cbbUnidade_);
    QPushButton* exportar = commandButton("bmpExportar", QStringLiteral("&Exportar..."), this);
    QPushButton* cancelar = commandButton("bmpCancelar", QStringLiteral("&Cancelar"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(exportar);
    buttons->addWidget(cancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    // exportRows runs inside reportErrors, so an Error it raises is reported there instead of
    // leaving the slot.
    connect(exportar, &QPushButton::clicked, this,
            [this] { reportErrors([this] { exportRows(); }); });
    connect(cancelar, &QPushButton::clicked, this, [this] { closeScreen(this); });
}

void TfrmExportaTabelaAgendamento::exportRows() {
    // When periodInOrder rejects the two dates, nothing is asked or exported.
    if (!periodInOrder(dtpInicio_, dtpFim_)) return;
    const QString chosen = MessageService::current().saveFileName(QStringLiteral("dbf (*.dbf)"));
    // A cancelled or blank file name ends here, before any query is built.
    if (chosen.trimmed().isEmpty()) return;
    db::Query query;
    for (const char* line : kStatement) query.add(QString::fromUtf8(line));
    const QVariant unit = cbbUnidade_->currentData();
    // The id is written as a number from toLongLong, so the added text holds only digits. It
    // compares the booked unit (id_unidade_Agendada), not the working unit.
    if (unit.isValid())
        query.add(QStringLiteral(" and a.id_unidade_Agendada = ") +
                  QString::number(unit.toLongLong()));
    // The bounds come from periodStart and periodEnd of the picked dates, and the statement
    // compares them with "between".
    query.setParam(QStringLiteral("dataInicia"), periodStart(dtpInicio_->date()));
    query.setParam(QStringLiteral("dataFim"), periodEnd(dtpFim_->date()));
    exports::ExportJob job;
    job.chosenPath = chosen;
    job.fields = fileFields();
    job.rows = exports::streamed(query);
    const ExportResult result = exportWithProgress(this, job);
    // Only Written and Failed show a message; any other result, such as a cancelled run, ends
    // without one.
    if (result == ExportResult::Written)
        MessageService::current().information(QStringLiteral("Exportação concluída."));
    else if (result == ExportResult::Failed)
        MessageService::current().error(
            QStringLiteral("Erro ao exportar dados, entre em contato com o a MERVOLAN."));
}

}  // namespace orbadil::utilities
