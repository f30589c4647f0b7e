/*
 * Builds report 040, the attendances of a period grouped by professional. query assembles the SQL
 * and binds the two days. layout describes the landscape page heading, one group per
 * id_profissional headed by the name, four detail columns and a count per group. document and
 * preview each run a fresh query through the same layout: one renders it, the other shows it on
 * screen.
 */
#include "scheduling/tfrmrelagendaprofissional.h"

#include "common/formats.h"
#include "common/listing.h"
#include "db/keys.h"
#include "db/quoting.h"
#include "report/preview.h"
#include "report/rowsource.h"

namespace orbadil::scheduling {

namespace {

using report::BandKind;
using report::Row;

// Left positions of the four columns, in report units, shared by each column's heading and its
// values.
struct Columns {
    double when = 0, owner = 45, unit = 120, status = 200;
};

// Shows the attendance time as day/month/year hours:minutes, with the seconds dropped.
QString dayAndTime(const Row& row) {
    return row.value(QStringLiteral("Data_Hora_Atendimento"))
        .toDateTime()
        .toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

QString isoDay(const QDate& day) {
    return day.toString(QStringLiteral("yyyy-MM-dd"));
}

}  // namespace

db::Query TfrmRelAgendaProfissional::query(const ProfessionalAgenda& a) {
    db::Query q;
    // convert(char(10), …, 120) keeps only the yyyy-mm-dd part of the attendance time, and both
    // bounds are bound as the same text. So both days count whole: an attendance late on the final
    // day still matches.
    for (const char* line :
         {" select w.Data_Hora_Atendimento, y.id_profissional, f.nome as Nome_Prof, ",
          " w.Id_Atendimento, w.Id_Proprietario, w.Id_Animal, w.Id_Unidade_Trabalho, "
          "w.Id_Unidade_Agendada, ",
          " e.Id_Atendimento_Status, w.Inserido_Por, w.Ind_Autoriza_Cirurgia, ",
          " b.nome as nome_Prop, c.nome as nome_Animal, d.nome as nome_Unidade_Agendada, e.nome "
          "as nome_Status ",
          " from atendimento_profissional y ",
          " left join Atendimento w on (y.id_Atendimento = w.id_Atendimento) ",
          " left join proprietario b on (w.id_proprietario = b.id_proprietario) ",
          " left join animal c on (w.id_animal = c.id_animal) ",
          " left join unidade_trabalho d on (d.id_unidade_trabalho = w.id_unidade_agendada) ",
          " left join Atendimento_Status e on (e.id_Atendimento_Status = "
          "w.id_Atendimento_Status) ",
          " left join Profissional f on (y.id_Profissional = f.id_profissional) ",
          " where (convert(char(10), w.Data_Hora_Atendimento,120) between :DataInicial and "
          ":DataFinal) "})
        q.add(QString::fromUtf8(line));
    if (a.professional != u"0" && db::isDigitsOnly(a.professional))
        q.add(QStringLiteral(" and y.id_profissional = ") + a.professional);
    // Ordering by name, then time, sorts the groups by professional name and each group's rows by
    // attendance time.
    q.add(QStringLiteral(" order by f.nome, w.Data_Hora_Atendimento "));
    q.setParam(QStringLiteral("DataInicial"), isoDay(a.start));
    q.setParam(QStringLiteral("DataFinal"), isoDay(a.end));
    return q;
}

report::Report TfrmRelAgendaProfissional::layout(const ProfessionalAgenda& a) {
    report::Report r(report::Orientation::Landscape);
    const QString title = QStringLiteral("Agenda do Profissionai");
    r.setTitle(title);
    r.setPrintedAt(db::serverNow());
    const double width = r.contentWidth();
    const Columns c;
    r.band(BandKind::PageHeader, 24)
        .standardHeading(QStringLiteral("Rel.:042"), title)
        .text(
            0, 17, width, 5,
            QStringLiteral("De") + formatDate(a.start) + QStringLiteral(" à ") + formatDate(a.end));
    // Rows are grouped on id_profissional. The header band below prints the name in bold, and the
    // footer counts the group's rows.
    r.group(QStringLiteral("id_profissional"));
    report::Band& header = r.band(BandKind::GroupHeader, 14);
    header.field(0, 1, width, 5, QStringLiteral("Nome_Prof")).bold();
    addReportColumns(header, 7, r.band(BandKind::Detail, 5),
                     {{c.when, QStringLiteral("Data/Hora:"), dayAndTime},
                      {c.owner, QStringLiteral("Proprietário / Animal:"),
                       fieldValue(QStringLiteral("Id_Proprietario"))},
                      {c.unit, QStringLiteral("Unidade agendada:"),
                       fieldValue(QStringLiteral("nome_Unidade_Agendada"))},
                      {c.status, QStringLiteral("Status do atend.:"),
                       fieldValue(QStringLiteral("nome_Status"))}});
    addCount(r.band(BandKind::GroupFooter, 8), c.owner, 1.5, 20, QStringLiteral("Total:"));
    addPageFooter(r);
    return r;
}

report::Document TfrmRelAgendaProfissional::document(const ProfessionalAgenda& a) {
    db::Query q = query(a);
    report::QueryRows rows(q);
    return layout(a).render(rows);
}

void TfrmRelAgendaProfissional::preview(QWidget* parent, const ProfessionalAgenda& a) {
    db::Query q = query(a);
    report::QueryRows rows(q);
    report::showPreview(layout(a), rows, parent, true);
}

}  // namespace orbadil::scheduling
