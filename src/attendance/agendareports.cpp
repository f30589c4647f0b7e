/*
 * Builds three attendance agenda reports: REL050 the daily agenda, REL051 the monthly procedure
 * counts, and REL052 every attendance by unit and status. Each report pairs a query function,
 * which writes the SQL with its filters and sort order, with a layout function, which sets the
 * page heading, columns, groups and footers. The sort order is what lets the groups break
 * correctly. The public entry points on the Tfrm classes combine the two and either render a
 * Document or open a preview. contactPhone and reportYears are public helpers.
 */
#include "attendance/agendareports.h"

#include <QHash>
#include <algorithm>
#include <memory>

#include "common/formats.h"
#include "common/listing.h"
#include "common/messages.h"
#include "db/keys.h"
#include "db/query.h"
#include "db/quoting.h"
#include "report/preview.h"
#include "report/report.h"
#include "report/rowsource.h"

namespace orbadil::attendance {

namespace {

using report::BandKind;
using report::Row;

// One printed column: its heading on every page and what each line shows under it.
struct Column {
    // Horizontal position and width in the report's layout units; the heading and the detail cell
    // both use them, so they stay aligned.
    double x, w;
    QString heading;
    // Computes the cell text from the current row at print time.
    std::function<QString(const Row&)> value;
};

std::function<QString(const Row&)> field(const QString& name) {
    // The cell shows one field's text unchanged.
    return [name](const Row& row) { return row.text(name); };
}

std::function<QString(const Row&)> keyAndName(const QString& key, const QString& name) {
    return [key, name](const Row& row) {
        // Key 15 and name REX print as "15 - REX"; empty fields still leave the separator.
        return row.text(key) + QStringLiteral(" - ") + row.text(name);
    };
}

QString dayAndTime(const Row& row) {
    // Day/month/year followed by hours and minutes on a 24-hour clock; an invalid or null value
    // gives an empty string.
    const QDateTime when = row.value(QStringLiteral("Data_Hora_Atendimento")).toDateTime();
    return when.toString(QStringLiteral("dd/MM/yyyy hh:mm"));
}

// The page header: the program's heading, then the report's own lines from y = 17.
report::Band& pageHeading(report::Report& r, double height, const QString& code,
                          const QString& title) {
    // The printed-at stamp comes from the database server's clock rather than this machine's.
    r.setPrintedAt(db::serverNow());
    return r.band(BandKind::PageHeader, height).standardHeading(code, title);
}

void addColumns(report::Band& headings, double y, report::Band& detail,
                const QList<Column>& columns) {
    for (const Column& c : columns) {
        // Headings are size 7 bold on a 5-high line at the given y of the header band; detail
        // cells are size 7 at the top of a 4.5-high line.
        headings.text(c.x, y, c.w, 5, c.heading).size(7).bold();
        detail.expr(c.x, 0, c.w, 4.5, c.value).size(7);
    }
    // A rule spans the header band's full width just under the headings, at y + 5.5.
    headings.hline(0, y + 5.5, headings.width());
}

// A name per user key, each read once however many lines name the user.
class UserNames {
  public:
    QString operator()(const QString& user) {
        // Anything but digits, empty text included, prints as "----" without a database read, so
        // read only ever concatenates digits.
        if (!db::isDigitsOnly(user)) return QStringLiteral("----");
        auto it = names_.find(user);
        // Misses are cached too, so a key with no usuario row is also read only once.
        if (it == names_.end()) it = names_.insert(user, read(user));
        return *it;
    }

  private:
    static QString read(const QString& user) {
        db::Query q;
        q.add(QStringLiteral(" select id_usuario, nome from usuario ") +
              QStringLiteral(" where id_usuario = ") + user);
        q.open();
        // No matching usuario row gives "----", the same text as a non-numeric key.
        return q.eof() ? QStringLiteral("----") : q.text(QStringLiteral("nome"));
    }
    QHash<QString, QString> names_;
};

// Reads the rows whole before laying them out: the daily agenda looks users up as it
// prints, and a server connection serves one result at a time.
report::Document render(const report::Report& r, db::Query& query) {
    report::QueryRows rows(query);
    return r.render(rows);
}

void show(const report::Report& r, db::Query& query, QWidget* parent) {
    report::QueryRows rows(query);
    // The preview opens non-modal.
    report::showPreview(r, rows, parent, false);
}

// ---- REL050

db::Query dailyQuery(const AgendaPeriod& p) {
    db::Query q;
    // Left joins keep attendances whose owner, animal, unit, status, porte or especie row is
    // missing, with null names. Data_Atend is the date part only (convert style 120 cut to ten
    // characters) and is the key of the day group in the layout.
    for (const char* line :
         {" select substring(convert(char(30),Data_Hora_Atendimento),12,6) as hora, ",
          " a.Id_Atendimento, a.Id_Proprietario, a.Id_Animal, a.Id_Unidade_Trabalho, "
          "a.Id_Unidade_Agendada,",
          " convert(char(10),a.Data_Hora_Atendimento, 120)as Data_Atend, "
          "a.Data_Hora_Atendimento, a.Id_Atendimento_Status, a.Inserido_Por, "
          "a.Ind_Autoriza_Cirurgia,",
          " b.nome as nome_Prop, c.nome as nome_Animal, d.nome as nome_Unidade_Agendada, e.nome "
          "as nome_Status",
          " ,f.descricao as porte, g.nome as especie, c.sexo, Telefone_Residencial, "
          "Telefone_Celular, Telefone_Recado, b.Status_Registro as Status_Registro_prop ",
          "  from atendimento a",
          " left join proprietario b on (a.id_proprietario = b.id_proprietario)",
          " left join animal c on (a.id_animal = c.id_animal)",
          " left join unidade_trabalho d on (d.id_unidade_trabalho = a.id_unidade_agendada)",
          " left join Atendimento_Status e on (a.id_Atendimento_Status = "
          "e.id_Atendimento_Status)",
          " left join porte f on (c.id_porte = f.id_porte)",
          " left join especie g on (c.id_especie = g.id_especie)", " where 1=1",
          " and (a.Data_Hora_Atendimento between :dataInicia and :dataFim ) "})
        q.add(QString::fromUtf8(line));
    // Unit "0" or any non-numeric unit text leaves the unit filter out, so every booked unit is
    // listed; only digits are pasted into the SQL.
    if (p.unit != u"0" && db::isDigitsOnly(p.unit))
        q.add(QStringLiteral(" and  a.Id_Unidade_Agendada = ") + p.unit);
    // Sorting by booked unit, then date and time, matches the unit group and, inside it, the day
    // group of dailyReport.
    q.add(QStringLiteral("order by a.Id_Unidade_Agendada,a.Data_Hora_Atendimento"));
    // Bound parameter: the period starts at midnight of its first day.
    q.setParam(QStringLiteral("dataInicia"), QDateTime(p.start, QTime(0, 0)));
    // The whole last minute of the period counts.
    q.setParam(QStringLiteral("dataFim"), QDateTime(p.end, QTime(23, 59, 59)));
    return q;
}

report::Report dailyReport(const AgendaPeriod& p) {
    // Landscape page; the last column takes whatever width remains after x = 259, so the content
    // width must exceed 259.
    report::Report r(report::Orientation::Landscape);
    const double w = r.contentWidth();
    report::Band& header =
        pageHeading(r, 30, QStringLiteral("REL050"), QStringLiteral("Agenda Diária"));
    // Line at y = 17: the requested period on the left and, right-aligned, the Data_Atend of the
    // current row.
    header.text(0, 17, 80, 5, formatDate(p.start) + QStringLiteral(" a ") + formatDate(p.end))
        .size(9)
        .field(w - 40, 17, 40, 5, QStringLiteral("Data_Atend"))
        .size(9)
        .right();
    // Shared pointer, because the column's std::function is copied into the report and every copy
    // must share one name cache.
    auto users = std::make_shared<UserNames>();
    const QList<Column> columns = {
        {0, 52, QStringLiteral("Proprietário:"),
         keyAndName(QStringLiteral("Id_Proprietario"), QStringLiteral("nome_Prop"))},
        {52, 40, QStringLiteral("Animal:"),
         keyAndName(QStringLiteral("Id_Animal"), QStringLiteral("nome_Animal"))},
        {92, 22, QStringLiteral("Hora:"), dayAndTime},
        {114, 17, QStringLiteral("Autor. cirurgia:"),
         field(QStringLiteral("Ind_Autoriza_Cirurgia"))},
        {131, 24, QStringLiteral("Status atend.:"), field(QStringLiteral("nome_Status"))},
        {155, 28, QStringLiteral("Prof. marcou:"),
         [users](const Row& row) { return (*users)(row.text(QStringLiteral("Inserido_Por"))); }},
        {183, 18, QStringLiteral("Espécie:"), field(QStringLiteral("especie"))},
        {201, 18, QStringLiteral("Porte:"), field(QStringLiteral("porte"))},
        {219, 8, QStringLiteral("Sexo:"), field(QStringLiteral("sexo"))},
        {227, 32, QStringLiteral("Tel. Contato:"),
         [](const Row& row) {
             // Only the first phone holding a digit is shown, cut as contactPhone does.
             return contactPhone(row.text(QStringLiteral("Telefone_Residencial")),
                                 row.text(QStringLiteral("Telefone_Celular")),
                                 row.text(QStringLiteral("Telefone_Recado")));
         }},
        {259, w - 259, QStringLiteral("Status prop.:"),
         field(QStringLiteral("Status_Registro_prop"))},
    };
    // Each attendance prints on one 4.5-high detail line; its headings go at y = 23 of the page
    // header.
    report::Band& detail = r.band(BandKind::Detail, 4.5);
    addColumns(header, 23, detail, columns);
    // The unit group is declared before the day group, matching the query's sort. Its header names
    // the booked unit and its footer counts its attendances.
    report::Group& unit = r.group(QStringLiteral("Id_Unidade_Agendada"));
    unit.header(7).field(0, 1, w, 5, QStringLiteral("nome_Unidade_Agendada")).size(9).bold();
    unit.footer(7).text(0, 1, 40, 5, QStringLiteral("Total unidade:")).bold().count(40, 1, 20, 5);
    report::Group& day = r.group(QStringLiteral("Data_Atend"));
    // The day group breaks on Data_Atend, so each date's count prints after its last attendance.
    day.footer(6).text(0, 0.5, 40, 5, QStringLiteral("Total dia:")).count(40, 0.5, 20, 5);
    addPageFooter(r);
    return r;
}

// ---- REL051

db::Query monthlyQuery(const AgendaMonth& m) {
    // Counts one month's attendances per booked unit, professional and procedure type. The
    // not-null filters below drop attendances without a professional or a procedure, so those two
    // left joins keep only matched rows.
    db::Query q;
    for (const char* line :
         {" select  a.id_unidade_Agendada, b.nome as nome_Unidade_Agendada, "
          "d.id_tipo_procedimento, ",
          " w.id_profissional, c.nome, e.nome  as nomeTipoProc,  count(*) as qt ",
          " from atendimento a ",
          " left join atendimento_profissional w on (a.id_atendimento = w.id_atendimento) ",
          " left join unidade_trabalho b on (a.id_unidade_Agendada = b.id_unidade_trabalho) ",
          " left join profissional c on (w.id_profissional = c.id_profissional) ",
          " left join procedimento d on (a.id_atendimento = d.id_atendimento) ",
          " left join Tipo_procedimento e on (d.id_tipo_procedimento = e.id_tipo_procedimento) "})
        q.add(QString::fromUtf8(line));
    // year, month and unit are pasted into the SQL as text; the public entry points call complete
    // first, which lets only digits through.
    q.add(QStringLiteral(" where (DATEPART(year,a.Data_Hora_Atendimento ) = ") + m.year +
          QStringLiteral(") "));
    q.add(QStringLiteral(" and (DATEPART(month,a.Data_Hora_Atendimento) = ") + m.month +
          QStringLiteral(") "));
    // Unit "0" means every booked unit.
    if (m.unit != u"0")
        q.add(QStringLiteral(" and (id_unidade_Agendada = ") + m.unit + QStringLiteral(") "));
    q.add(QStringLiteral(" and w.id_profissional is not null "));
    q.add(QStringLiteral(" and d.id_procedimento is not null "));
    q.add(
        QStringLiteral(" group by  a.id_unidade_Agendada, b.nome,w.id_profissional, c.nome, "
                       "d.id_tipo_procedimento,e.nome "));
    // Sorted by unit, then professional name, then procedure type, for the unit and professional
    // groups of monthlyReport.
    q.add(QStringLiteral(" order by a.id_unidade_Agendada, c.nome, d.id_tipo_procedimento"));
    return q;
}

report::Report monthlyReport(const AgendaMonth& m) {
    // Default orientation, unlike the other two reports.
    report::Report r;
    const double w = r.contentWidth();
    report::Band& header =
        pageHeading(r, 36, QStringLiteral("REL051"), QStringLiteral("Relatório Mensal"));
    // Month and year print as the text was passed, with no padding added.
    header.text(0, 17, 80, 5, QStringLiteral("Mês/Ano agenda : ") + m.month + u'/' + m.year)
        .size(9)
        .field(80, 17, w - 80, 5, QStringLiteral("nome_Unidade_Agendada"))
        .size(9)
        .right();
    // This label heads the professional name that each professional group header prints.
    header.text(0, 24, 70, 5, QStringLiteral("Profissional:")).size(8).bold();
    report::Band& detail = r.band(BandKind::Detail, 5);
    // Columns start at x = 20, indented under the professional name.
    addColumns(
        header, 29.5, detail,
        {{20, 120, QStringLiteral("Procedimento:"),
          keyAndName(QStringLiteral("id_tipo_procedimento"), QStringLiteral("nomeTipoProc"))},
         {140, 30, QStringLiteral("Quant.:"), field(QStringLiteral("qt"))}});
    report::Group& unit = r.group(QStringLiteral("id_unidade_Agendada"));
    // qt is summed at three levels: each professional, each unit and, in the summary band, the
    // whole report.
    unit.footer(7)
        .text(0, 1, 50, 5, QStringLiteral("total unidade:"))
        .bold()
        .sum(140, 1, 30, 5, QStringLiteral("qt"));
    report::Group& professional = r.group(QStringLiteral("id_profissional"));
    professional.header(6).field(0, 0.5, w, 5, QStringLiteral("nome")).size(9).bold();
    professional.footer(6)
        .text(20, 0.5, 50, 5, QStringLiteral("Total o profissional:"))
        .sum(140, 0.5, 30, 5, QStringLiteral("qt"));
    r.band(BandKind::Summary, 8)
        .text(0, 2, 50, 5, QStringLiteral("Total geral:"))
        .bold()
        .sum(140, 2, 30, 5, QStringLiteral("qt"));
    addPageFooter(r);
    return r;
}

// ---- REL052

db::Query yearlyQuery() {
    // Takes every attendance with no date or unit filter; the sort by unit, then status, then time
    // feeds the unit and status groups.
    db::Query q;
    for (const char* line :
         {"select a.Id_Atendimento, a.Id_Proprietario, a.Id_Animal, a.Id_Unidade_Agendada,",
          "a.Data_Hora_Atendimento, a.Id_Atendimento_Status, a.Ind_Autoriza_Cirurgia,",
          "b.nome as nome_proprietario, c.nome as nome_animal, d.nome as nome_unidade_agendada,",
          "e.nome as nome_status_atendimento", "from atendimento a",
          "left join proprietario b on (a.id_proprietario = b.id_proprietario )",
          "left join animal c on (a.id_animal = c.id_animal )",
          "left join Unidade_trabalho d on (a.Id_Unidade_Agendada = d.id_Unidade_trabalho )",
          "left join Atendimento_Status e on (a.Id_Atendimento_Status = "
          "e.Id_Atendimento_Status )",
          "order by a.Id_Unidade_Agendada,a.Id_Atendimento_Status,a.Data_Hora_Atendimento"})
        q.add(QString::fromUtf8(line));
    return q;
}

report::Report yearlyReport() {
    // Landscape; the last column takes what remains after x = 230.
    report::Report r(report::Orientation::Landscape);
    const double w = r.contentWidth();
    report::Band& header =
        pageHeading(r, 30, QStringLiteral("REL052"), QStringLiteral("Agenda Anual das Unidades"));
    // The page heading names the unit of the current row.
    header.field(0, 17, w, 5, QStringLiteral("nome_unidade_agendada")).size(9).bold();
    report::Band& detail = r.band(BandKind::Detail, 4.5);
    addColumns(
        header, 23, detail,
        {{0, 30, QStringLiteral("Data/hora"), dayAndTime},
         {30, 80, QStringLiteral("Animal:"),
          keyAndName(QStringLiteral("Id_Animal"), QStringLiteral("nome_animal"))},
         {110, 90, QStringLiteral("Propriétario:"),
          keyAndName(QStringLiteral("Id_Proprietario"), QStringLiteral("nome_proprietario"))},
         {200, 30, QStringLiteral("Aut. cirurgia:"),
          field(QStringLiteral("Ind_Autoriza_Cirurgia"))},
         {230, w - 230, QStringLiteral("Cód. Atendimento:"),
          field(QStringLiteral("Id_Atendimento"))}});
    // The unit group lies outside the status group, as the query sorts; each footer counts its
    // attendances.
    report::Group& unit = r.group(QStringLiteral("Id_Unidade_Agendada"));
    unit.footer(7).text(0, 1, 40, 5, QStringLiteral("Total Unidade:")).bold().count(40, 1, 20, 5);
    report::Group& status = r.group(QStringLiteral("Id_Atendimento_Status"));
    status.header(6).field(0, 0.5, w, 5, QStringLiteral("nome_status_atendimento")).size(9).bold();
    status.footer(6).text(0, 0.5, 40, 5, QStringLiteral("Total do status")).count(40, 0.5, 20, 5);
    addPageFooter(r);
    return r;
}

}  // namespace

QString contactPhone(const QString& residential, const QString& mobile, const QString& message) {
    // A value counts as a phone if it holds at least one digit.
    const auto isPhone = [](const QString& p) {
        return std::any_of(p.cbegin(), p.cend(), [](QChar c) { return c.isDigit(); });
    };
    // The residential phone wins. Trimmed, it loses its first four characters, keeps the next ten
    // and gets "...": "(11)98765-4321" gives "98765-4321...".
    if (isPhone(residential)) return residential.trimmed().mid(4, 10) + QStringLiteral("...");
    // Otherwise the mobile, then the message phone, is cut the same way but prefixed with ';'.
    // With no digit in any of the three the result is empty.
    for (const QString& other : {mobile, message})
        if (isPhone(other)) return u';' + other.trimmed().mid(4, 10) + QStringLiteral("...");
    return {};
}

QStringList reportYears(int currentYear) {
    QStringList years;
    // Years from 2005 through currentYear as text; empty if currentYear is before 2005.
    for (int y = 2005; y <= currentYear; ++y) years << QString::number(y);
    return years;
}

report::Document TfrmRelAgendaDiaria::document(const AgendaPeriod& period) {
    // Query and layout are built from the same period, so the header shows exactly the filtered
    // range.
    db::Query q = dailyQuery(period);
    return render(dailyReport(period), q);
}

void TfrmRelAgendaDiaria::preview(QWidget* parent, const AgendaPeriod& period) {
    db::Query q = dailyQuery(period);
    show(dailyReport(period), q, parent);
}

bool TfrmRelAgendaMensalProcedimento::complete(const AgendaMonth& m) {
    // Each of year, month and unit must be non-blank and digits only; the first failure shows one
    // message and stops. Unit "0" passes and means every unit.
    for (const QString& part : {m.year, m.month, m.unit}) {
        if (!part.trimmed().isEmpty() && db::isDigitsOnly(part)) continue;
        MessageService::current().information(QStringLiteral(
            "O relatório não pode ser construído, entre em contato com o administrador do "
            "sistema."));
        return false;
    }
    return true;
}

report::Document TfrmRelAgendaMensalProcedimento::document(const AgendaMonth& month) {
    // An incomplete month gives an empty Document after the message.
    if (!complete(month)) return {};
    db::Query q = monthlyQuery(month);
    return render(monthlyReport(month), q);
}

void TfrmRelAgendaMensalProcedimento::preview(QWidget* parent, const AgendaMonth& month) {
    if (!complete(month)) return;
    db::Query q = monthlyQuery(month);
    show(monthlyReport(month), q, parent);
}

report::Document TfrmRelAgendaMensal::document() {
    db::Query q = yearlyQuery();
    // Renders straight from the query; this layout looks nothing up per line, unlike the daily
    // agenda's user names.
    return yearlyReport().render(q);
}

void TfrmRelAgendaMensal::preview(QWidget* parent, bool modal) {
    db::Query q = yearlyQuery();
    // The caller chooses modality here; the daily and monthly previews always open non-modal.
    report::showPreview(yearlyReport(), q, parent, modal);
}

}  // namespace orbadil::attendance
