/*
 * Builds four registry reports, each pairing an SQL statement with a layout of bands and groups.
 * REL049 lists owners with their animals, REL037 lists every animal with microchip and
 * sterilisation tallies, REL039 lists the microchipped animals of a period by unit, and REL038 is
 * a set of charts. The public classes either render a layout against its query into a document or
 * hand both to the preview. Each statement sorts by the same columns the report groups on. Period
 * reports bind the start and end through periodStart and periodEnd. The REL038 and REL039 previews
 * show database errors through reportFailure.
 */
#include "registry/registryreports.h"

#include <QDateTime>
#include <map>

#include "common/error.h"
#include "common/formats.h"
#include "common/listing.h"
#include "common/messages.h"
#include "common/period.h"
#include "db/keys.h"
#include "db/query.h"
#include "db/quoting.h"
#include "db/rowstream.h"
#include "report/chart.h"
#include "report/preview.h"
#include "report/report.h"

namespace orbadil::registry {

namespace {

using report::BandKind;
using report::Row;
using Text = std::function<QString(const Row&)>;

// The program's heading on the first page, dated by the server.
report::Band& heading(report::Report& r, double height, const QString& code, const QString& title) {
    // The printed-at stamp comes from the server clock and is set before the title band is laid
    // out.
    r.setPrintedAt(db::serverNow());
    return r.band(BandKind::Title, height).standardHeading(code, title);
}

QString shown(const Row& row, const QString& field) {
    // The raw value goes through report::defaultText, whereas keyAndName joins the results of
    // row.text.
    return report::defaultText(row.value(field));
}

Text keyAndName(const QString& key, const QString& name) {
    // Both field names are captured by value because the closure outlives this call. Key 12 with
    // name REX prints "12 - REX".
    return [key, name](const Row& row) {
        return row.text(key) + QStringLiteral(" - ") + row.text(name);
    };
}

// A caption and its value in one small text, as the detail lines print them.
void labelled(report::Band& band, double x, double y, double w, QString label, Text value) {
    // Keeps exactly one space between caption and value: "Obs:" becomes "Obs: ", while "Sexo : "
    // stays as it is.
    if (!label.endsWith(u' ')) label += u' ';
    // The value functor is moved into the closure. Every labelled text has the fixed height 4.5
    // and font size 8.
    band.expr(x, y, w, 4.5,
              [label, value = std::move(value)](const Row& row) { return label + value(row); })
        .size(8);
}

// Shows a db failure under the report's own message.
template <typename Run>
void reportFailure(const QString& message, Run run) {
    // Only Error is caught and shown; other exceptions pass through to the caller.
    try {
        run();
    } catch (const Error& e) {
        MessageService::current().error(message + u'\n' + e.message());
    }
}

// ---- REL049

db::Query ownersQuery(qlonglong owner) {
    // Left joins keep owners without an address, history or animal, each as one row with nulls.
    db::Query q;
    q.add(QStringLiteral(
        "select a.id_proprietario, a.nome, a.Telefone_Residencial, a.Telefone_Celular, "
        "a.Telefone_Recado, a.Num_CPF_CNPJ, a.Tipo_Pessoa, a.Num_CI,a.Id_Endereco, "
        "b.Id_Distrito, b.COD_AREA_ABRN, b.NUM_LOGR, b.NUM_SEQU_LOGR, b.TIP_LOGR, b.NOM_LOGR, "
        "b.NUM_IMOV_LOGR, b.DES_CMPL_ENDR, b.NUM_BAIR, b.NOM_BAIR, b.NUM_CEP, b.num_locl, "
        "b.nom_locl, c.id_animal, c.dt_muda_proprietario, c.id_proprietario as "
        "idProprietarioAtual, d.id_Animal as Animal, d.Id_Especie, d.Id_Raca, "
        "d.Id_Grupo_Animal, d.Nome as NomeAnimal, d.Sexo, d.Data_Nascimento, d.Esterilizado, "
        "d.Num_Microchip, e.nome as nome_especie, f.nome as nome_raca, g.nome as "
        "nome_grupo_animal from proprietario a left join endereco b on (a.id_endereco = "
        "b.id_endereco) left join histo_muda_Proprietario c on (a.id_proprietario = "
        "c.id_proprietario) left join animal d on (c.id_animal = d.id_animal) left join "
        "especie e on (d.id_especie = e.id_especie)"));
    q.add(QStringLiteral(" left join raca f on (d.id_raca = f.id_raca)"));
    q.add(QStringLiteral(" left join Grupo_Animal g on (d.id_Grupo_Animal = g.id_Grupo_Animal)"));
    // An owner of 0 or below adds no where clause, so every owner is listed. The key is written as
    // a number straight into the statement.
    if (owner > 0) q.add(QStringLiteral(" where a.id_proprietario = ") + QString::number(owner));
    // Namesakes stay apart: one group per owner key, in name order.
    q.add(
        QStringLiteral(" order by a.nome, a.id_proprietario, c.dt_muda_proprietario, "
                       "c.id_animal"));
    return q;
}

Text field(const QString& name) {
    return [name](const Row& row) { return shown(row, name); };
}

void ownerHeader(report::Band& band, double w) {
    // The name takes all the width but the rightmost 50, where the person type prints.
    band.field(0, 1, w - 50, 5, QStringLiteral("nome")).size(10).bold();
    band.expr(w - 50, 1, 50, 5, [](const Row& row) {
        return QStringLiteral("Pessoa : ") + row.text(QStringLiteral("Tipo_Pessoa"));
    });
    band.expr(0, 6, w / 2, 5, [](const Row& row) {
        return QStringLiteral("Telefones : ") + row.text(QStringLiteral("Telefone_Residencial")) +
               QStringLiteral(" / ") + row.text(QStringLiteral("Telefone_Celular")) +
               QStringLiteral(" / ") + row.text(QStringLiteral("Telefone_Recado"));
    });
    band.expr(w / 2, 6, w / 4, 5, [](const Row& row) {
        return QStringLiteral("CPF/CNPJ : ") + row.text(QStringLiteral("Num_CPF_CNPJ"));
    });
    band.expr(w * 3 / 4, 6, w / 4, 5, [](const Row& row) {
        return QStringLiteral("RG : ") + row.text(QStringLiteral("Num_CI"));
    });
    band.expr(0, 11, w / 2, 5, [](const Row& row) {
        // Each part is trimmed and the parts are joined by spaces, then the whole is trimmed, so a
        // missing street type or complement leaves no leading or trailing blank.
        QStringList parts;
        for (const char* f : {"TIP_LOGR", "NOM_LOGR", "NUM_IMOV_LOGR", "DES_CMPL_ENDR"})
            parts << row.text(QLatin1String(f)).trimmed();
        return parts.join(u' ').trimmed();
    });
    band.expr(w / 2, 11, w / 4, 5, [](const Row& row) {
        return QStringLiteral("BAIRRO : ") + row.text(QStringLiteral("NOM_BAIR"));
    });
    band.expr(w * 3 / 4, 11, w / 4, 5, [](const Row& row) {
        return QStringLiteral("CEP : ") + row.text(QStringLiteral("NUM_CEP"));
    });
}

report::Report ownersReport() {
    report::Report r;
    const double w = r.contentWidth();
    heading(r, 16, QStringLiteral("REL049"),
            QStringLiteral("Relatório de Animais por Proprietário"));
    // Grouping on id_proprietario prints the owner block once for each run of rows with the same
    // key.
    report::Group& owner = r.group(QStringLiteral("id_proprietario"));
    ownerHeader(owner.header(18), w);
    // An owner without animals has one row, with no animal: the owner block alone.
    report::Band& detail = r.band(BandKind::Detail, 10).printWhen([](const Row& row) {
        // Animal is d.id_Animal from the left join; it is null when the owner has no history row.
        return !row.value(QStringLiteral("Animal")).isNull();
    });
    // Captures detail by reference; the band belongs to r, which lives through every call.
    const auto put = [&detail](double x, double y, double width, const QString& label, Text text) {
        labelled(detail, x, y, width, label, std::move(text));
    };
    // The columns are laid out in quarters of the content width. For example, a width of 180 gives
    // c = 45, so on the second line "Raca" starts at 76.5 and "Num Microchip" at 139.5.
    const double c = w / 4;
    put(0, 0.5, 2 * c, QStringLiteral("Animal : "),
        keyAndName(QStringLiteral("Animal"), QStringLiteral("NomeAnimal")));
    put(2 * c, 0.5, c, QStringLiteral("Data de Nasc : "), field(QStringLiteral("Data_Nascimento")));
    put(3 * c, 0.5, c, QStringLiteral("Sexo : "), field(QStringLiteral("Sexo")));
    put(0, 5, c, QStringLiteral("Grupo Animal : "), field(QStringLiteral("nome_grupo_animal")));
    put(c, 5, c * 0.7, QStringLiteral("Especie : "), field(QStringLiteral("nome_especie")));
    put(c * 1.7, 5, c * 0.8, QStringLiteral("Raca : "), field(QStringLiteral("nome_raca")));
    put(c * 2.5, 5, c * 0.6, QStringLiteral("Esterilizado : "),
        field(QStringLiteral("Esterilizado")));
    put(c * 3.1, 5, c * 0.9, QStringLiteral("Num Microchip : "),
        field(QStringLiteral("Num_Microchip")));
    // The rule at the top of each detail separates one animal from the next.
    detail.hline(0, 0, w);
    addPageFooter(r);
    return r;
}

// ---- REL037

const char kAllAnimals[] =
    "Select a.Id_Proprietario, a.Id_Especie, a.Id_Raca, a.Id_Grupo_Animal, a.Nome as "
    "nome_animal, a.Id_Pelo, a.Sexo, a.Data_Nascimento, a.Esterilizado, a.Id_Porte, "
    "a.Num_Microchip, a.Cor, a.Sinais, a.Num_Pedigree, a.obs, b.nome as nome_especie, c.nome as "
    "nome_grupo, d.nome as nome_raca, e.nome as nome_proprietario from animal a left join "
    "especie b on (a.id_especie=b.id_especie) left join grupo_animal c on "
    "(a.id_grupo_animal=c.id_grupo_animal) left join raca d on (a.id_raca=d.id_raca) left join "
    "proprietario e on (a.id_proprietario=e.id_proprietario) order by a.id_especie, "
    "a.id_grupo_animal";

double chipped(const Row& row) {
    // Counts 1 when the microchip number has any non-blank text; the tallies sum these values.
    return row.text(QStringLiteral("Num_Microchip")).trimmed().isEmpty() ? 0 : 1;
}

double sterilised(const Row& row) {
    const QString value = row.text(QStringLiteral("Esterilizado")).trimmed();
    // Only "SIM", in any case and after trimming, counts as sterilised. Anything else, including
    // empty, counts 0.
    return value.compare(QStringLiteral("SIM"), Qt::CaseInsensitive) == 0 ? 1 : 0;
}

// count + " - " + its share of the animals counted, one decimal.
std::function<QString(const report::Totals&)> share(const QString& name) {
    // t.sums holds the named tally's sum and t.count the rows counted in the band's scope. For
    // example, 1 of 4 gives "1 - 25,0%".
    return [name](const report::Totals& t) {
        return countAndShare(qlonglong(t.sums.value(name)), t.count);
    };
}

void tallies(report::Band& band, double y, const QString& chippedLabel,
             const QString& sterilisedLabel) {
    // Positions are fixed at x 0, 70, 100 and 170 and do not follow the content width.
    band.text(0, y, 70, 5, chippedLabel).bold();
    // The tally name is the key under which share later reads the sum back.
    band.tally(70, y, 30, 5, QStringLiteral("chipados"), chipped,
               share(QStringLiteral("chipados")));
    band.text(100, y, 70, 5, sterilisedLabel).bold();
    band.tally(170, y, 20, 5, QStringLiteral("esterilizados"), sterilised,
               share(QStringLiteral("esterilizados")));
}

void animalDetail(report::Band& d, double w) {
    // The same quarter grid as REL049, over three lines at y 0.5, 5 and 9.5.
    const double c = w / 4;
    const auto put = [&d](double x, double y, double width, const QString& label, Text text) {
        labelled(d, x, y, width, label, std::move(text));
    };
    put(0, 0.5, 2 * c, QStringLiteral("Nome do Animal :"), field(QStringLiteral("nome_animal")));
    put(2 * c, 0.5, c * 0.6, QStringLiteral("Sexo : "), field(QStringLiteral("Sexo")));
    put(c * 2.6, 0.5, c * 1.4, QStringLiteral("Data Nasc. : "),
        field(QStringLiteral("Data_Nascimento")));
    put(0, 5, 2 * c, QStringLiteral("Proprietario :"), field(QStringLiteral("nome_proprietario")));
    put(2 * c, 5, c, QStringLiteral("Raça :"), field(QStringLiteral("nome_raca")));
    put(3 * c, 5, c, QStringLiteral("Cor : "), field(QStringLiteral("Cor")));
    put(0, 9.5, c, QStringLiteral("Pedigree :"), field(QStringLiteral("Num_Pedigree")));
    put(c, 9.5, c * 0.7, QStringLiteral("Esterilizado :"), field(QStringLiteral("Esterilizado")));
    put(c * 1.7, 9.5, c * 1.3, QStringLiteral("Microchip :"),
        field(QStringLiteral("Num_Microchip")));
    put(3 * c, 9.5, c, QStringLiteral("Obs:"), field(QStringLiteral("obs")));
    // The bottom rule at 14.5 closes each record inside the 15-high detail band.
    d.hline(0, 14.5, w);
}

report::Report allAnimalsReport() {
    report::Report r;
    const double w = r.contentWidth();
    heading(r, 16, QStringLiteral("REL037"), QStringLiteral("Animais Cadastrados Completo"));
    // Species is the outer group and animal group the inner one, matching the statement's order by
    // a.id_especie, a.id_grupo_animal.
    report::Group& species = r.group(QStringLiteral("Id_Especie"));
    species.header(7).field(0, 1, w, 5, QStringLiteral("nome_especie")).size(10).bold();
    tallies(species.footer(7), 1, QStringLiteral("Total de Chipados da Espécie : "),
            QStringLiteral("Total de Esterilizados da Espécie : "));
    report::Group& group = r.group(QStringLiteral("Id_Grupo_Animal"));
    group.header(6)
        .expr(0, 0.5, w, 5,
              keyAndName(QStringLiteral("Id_Grupo_Animal"), QStringLiteral("nome_grupo")))
        .bold();
    // The group footer tallies only that group's animals; the species footer and the summary tally
    // wider scopes.
    tallies(group.footer(6), 0.5, QStringLiteral("Chipados : "),
            QStringLiteral("Esterilizados : "));
    animalDetail(r.band(BandKind::Detail, 15), w);
    // The summary band counts every row of the report.
    tallies(r.band(BandKind::Summary, 8), 2, QStringLiteral("Total de Chipados : "),
            QStringLiteral("Total de Esterilizados da Espécie : "));
    addPageFooter(r);
    return r;
}

// ---- REL039

db::Query microchippedQuery(const RegistryPeriod& p) {
    db::Query q;
    q.add(QStringLiteral(
              "select d.id_unidade_trabalho, e.nome as nome_Unidade_Trabalho, a.Id_Animal, "
              "a.Nome as nome_animal, ") +
          QStringLiteral("a.Id_Proprietario,d.nome as nome_Proprietario, a.Id_Especie, b.nome "
                         "as nome_Especie, a.Id_Raca, c.nome as nome_Raca,  ") +
          QStringLiteral(" a.Id_Grupo_Animal, f.nome as nome_grupo, a.Sexo, a.Esterilizado, "
                         "a.Num_Microchip ") +
          QStringLiteral(" from animal a ") +
          QStringLiteral(" left join especie b on (a.id_especie = b.id_especie) ") +
          QStringLiteral(" left join raca c on (a.id_raca = c.id_raca) ") +
          QStringLiteral(" left join proprietario d on (a.id_proprietario = d.id_proprietario) ") +
          QStringLiteral(" left join unidade_trabalho e on (d.id_unidade_trabalho = "
                         "e.id_unidade_trabalho) ") +
          QStringLiteral(" left join grupo_animal f on (a.id_grupo_animal = "
                         "f.id_grupo_animal) ") +
          QStringLiteral(" where (a.num_Microchip is not null) and (a.num_Microchip <> '') ") +
          QStringLiteral(" and (a.inserido_em between :dataInicia and :dataFim )"));
    // A microchip of blanks is no microchip.
    q.add(QStringLiteral(" and (ltrim(rtrim(a.num_Microchip)) <> '') "));
    // The unit is written into the statement only when it is not "0" and db::isDigitsOnly accepts
    // it; "0" means every unit.
    if (p.unit != u"0" && db::isDigitsOnly(p.unit))
        q.add(QStringLiteral(" and d.id_unidade_trabalho = ") + p.unit + u' ');
    q.add(QStringLiteral(" order by d.id_unidade_trabalho, a.id_grupo_animal "));
    // Both period ends are bound as parameters, through periodStart and periodEnd, for the between
    // on inserido_em.
    q.setParam(QStringLiteral("dataInicia"), periodStart(p.start));
    q.setParam(QStringLiteral("dataFim"), periodEnd(p.end));
    return q;
}

report::Report microchippedReport(const RegistryPeriod& p) {
    // Landscape, to give room for eight columns reaching x 207.
    report::Report r(report::Orientation::Landscape);
    const double w = r.contentWidth();
    r.setPrintedAt(db::serverNow());
    // The heading goes into a page header band, 30 high, rather than the title band that heading()
    // uses. The period and unit text sit below it at y 17.
    report::Band& header =
        r.band(BandKind::PageHeader, 30)
            .standardHeading(QStringLiteral("REL039"), QStringLiteral("Animais Microchipado"));
    header
        .text(0, 17, 100, 5,
              QStringLiteral("Período de ") + formatDate(p.start) + QStringLiteral(" a ") +
                  formatDate(p.end))
        .size(9);
    header.text(w - 100, 17, 100, 5, p.unitText).size(9).right();
    report::Band& detail = r.band(BandKind::Detail, 4.5);
    // Each entry is an x offset, a caption and the value printed under it. The captions go into
    // the header at y 23 and the values into the 4.5-high detail band.
    addReportColumns(
        header, 23, detail,
        {{0, QStringLiteral("Animal:"),
          keyAndName(QStringLiteral("Id_Animal"), QStringLiteral("nome_animal"))},
         {60, QStringLiteral("Raça:"), fieldValue(QStringLiteral("nome_Raca"))},
         {95, QStringLiteral("Especie:"), fieldValue(QStringLiteral("nome_Especie"))},
         {120, QStringLiteral("Grupo:"), fieldValue(QStringLiteral("nome_grupo"))},
         {145, QStringLiteral("Sexo:"), fieldValue(QStringLiteral("Sexo"))},
         {157, QStringLiteral("Esterilizado:"), fieldValue(QStringLiteral("Esterilizado"))},
         {177, QStringLiteral("Microchip:"), fieldValue(QStringLiteral("Num_Microchip"))},
         {207, QStringLiteral("Proprietário:"),
          keyAndName(QStringLiteral("Id_Proprietario"), QStringLiteral("nome_Proprietario"))}});
    // Grouping on id_unidade_trabalho follows the statement's first sort column, so each unit
    // prints one header and one count footer.
    report::Group& unit = r.group(QStringLiteral("id_unidade_trabalho"));
    unit.header(6)
        .expr(0, 0.5, w, 5,
              keyAndName(QStringLiteral("id_unidade_trabalho"),
                         QStringLiteral("nome_Unidade_Trabalho")))
        .bold();
    addCount(unit.footer(7), 0, 1, 40, QStringLiteral("Todos da regional:"));
    addCount(r.band(BandKind::Summary, 8), 0, 2, 40, QStringLiteral("Total geral: "));
    addPageFooter(r);
    return r;
}

// ---- REL038

struct ChartStatement {
    report::ChartData::Kind kind;
    const char* title;
    const char* statement;
    const char* count;
    const char* label;
};

// Five count statements, each with its chart kind, its title, and the names of its count and label
// columns; attendanceChart supplies the line chart that follows them.
const ChartStatement kRegistrationCharts[] = {
    {report::ChartData::Pie, "Quant. Animais Cadastrados por Espécie",
     "Select count(a.Id_Especie)as total_especie, b.nome as nome_especie from animal a left "
     "join especie b on (a.id_especie=b.id_especie) where a.Inserido_Em Between :pDataInicial "
     "and :pDataFinal group by b.nome",
     "total_especie", "nome_especie"},
    {report::ChartData::Bars, "Quantitativo de Animais Cadastrados por Raça",
     "Select count(a.Id_Raca) as total_raca, b.nome as nome_raca from animal a left join raca b "
     "on (a.id_raca=b.id_raca) where a.Inserido_Em Between :pDataInicial and :pDataFinal group "
     "by b.nome",
     "total_raca", "nome_raca"},
    {report::ChartData::Pie, "Quantitativo de Animais Cadastrados por Grupo",
     "Select count(a.Id_Grupo_Animal) as total_grupo, b.nome as nome_grupo from animal a left "
     "join Grupo_Animal b on (a.id_Grupo_Animal=b.id_Grupo_Animal) where a.Inserido_Em Between "
     ":pDataInicial and :pDataFinal group by b.nome",
     "total_grupo", "nome_grupo"},
    {report::ChartData::Pie, "Quantitativo de Ocorrências Por Tipo",
     "Select count(a.Id_Tipo_Ocorrencia) as total_tipo, b.nome as nome_ocorrencia from "
     "ocorrencia a left join Tipo_Ocorrencia b on (a.id_Tipo_Ocorrencia=b.id_Tipo_Ocorrencia) "
     "where a.Dt_Ocorrencia Between :pDataInicial and :pDataFinal group by b.nome",
     "total_tipo", "nome_ocorrencia"},
    {report::ChartData::Pie, "Quantitativo de Procedimentos Por Tipo",
     "Select count(a.Id_Tipo_Procedimento) as total_tipo, b.nome as nome_procedimento from "
     "procedimento a left join Tipo_Procedimento b on "
     "(a.id_Tipo_Procedimento=b.id_Tipo_Procedimento) where a.Inserido_Em Between "
     ":pDataInicial and :pDataFinal group by b.nome",
     "total_tipo", "nome_procedimento"},
};

report::ChartData countChart(const ChartStatement& c, const RegistryPeriod& p) {
    db::Query q;
    // Each statement has both :pDataInicial and :pDataFinal, and both are bound below.
    q.add(QString::fromUtf8(c.statement));
    q.setParam(QStringLiteral("pDataInicial"), periodStart(p.start));
    q.setParam(QStringLiteral("pDataFinal"), periodEnd(p.end));
    q.open();
    // Starts with one empty series, which gets one point per row: the label and its count.
    report::ChartData chart{c.kind, QString::fromUtf8(c.title), {{}}};
    for (; !q.eof(); q.next())
        chart.series[0].points.append(
            {q.text(QLatin1String(c.label)), q.value(QLatin1String(c.count)).toDouble()});
    return chart;
}

// One line per unit of the attendances by month (the statement counts them by the minute,
// hundreds of thousands of points over the years); the first is titled "Unidade 1".
report::ChartData::Series monthlyLine(db::Query& q, const QString& name) {
    // std::map keeps the months in date order, so the line's points come out sorted.
    std::map<QDate, double> months;
    QString unitName;
    // Streamed, as they are many; columns: unit, name, date and time, count.
    q.stream([&](const db::RowView& row) {
        // The unit name comes from the first row; with no rows it stays empty.
        if (unitName.isEmpty()) unitName = row.value(1).toString();
        const QDate day = row.value(2).toDateTime().date();
        // Each count adds to the first day of its month, so a visit at any time on the 17th counts
        // toward the 1st of that month.
        months[QDate(day.year(), day.month(), 1)] += row.value(3).toDouble();
        return true;
    });
    report::ChartData::Series line{name.isEmpty() ? unitName : name, {}};
    for (const auto& [month, count] : months)
        line.points.append({month.toString(QStringLiteral("MM/yyyy")), count,
                            double(QDateTime(month, QTime(0, 0)).toMSecsSinceEpoch())});
    return line;
}

report::ChartData attendanceChart() {
    report::ChartData chart{
        report::ChartData::Lines, QStringLiteral("Quantitativo de Atendimentos por Unidade"), {}};
    // The unit keys are fixed at 2, 5, 6 and 7, giving one line each in that order. Each key is
    // written into its statement as a number.
    for (const int unit : {2, 5, 6, 7}) {
        db::Query q;
        const QString key = QString::number(unit);
        q.add(QStringLiteral("select a.id_unidade_agendada, b.nome, a.data_hora_atendimento as "
                             "data ,count(a.id_animal) as qt from atendimento a left join "
                             "unidade_trabalho b on (a.id_unidade_agendada = "
                             "b.id_unidade_trabalho ) where a.id_unidade_agendada=") +
              key +
              QStringLiteral(" group by b.nome, a.id_unidade_agendada, a.data_hora_atendimento "
                             "order by b.nome, a.id_unidade_agendada, a.data_hora_atendimento"));
        report::ChartData::Series line =
            monthlyLine(q, unit == 2 ? QStringLiteral("Unidade 1") : QString());
        // With no rows and no name given, the line falls back to "Unidade " plus the key.
        if (line.name.isEmpty()) line.name = QStringLiteral("Unidade ") + key;
        chart.series.append(line);
    }
    return chart;
}

report::Document consolidated(const RegistryPeriod& p) {
    QList<report::ChartData> charts;
    // Every query runs before any layout, so a database Error raised here leaves consolidated
    // before the report is built.
    for (const ChartStatement& c : kRegistrationCharts) charts << countChart(c, p);
    charts << attendanceChart();
    report::Report r;
    const double w = r.contentWidth();
    heading(r, 24, QStringLiteral("REL038"), QStringLiteral("Animais Cadastrados Consolidado"))
        .text(0, 17, w, 5,
              QStringLiteral("Período de ") + formatDate(p.start) + QStringLiteral(" a ") +
                  formatDate(p.end))
        .size(9)
        .centre();
    // One chart per group header over a single row: the engine pages them, two to a page.
    for (const report::ChartData& chart : charts) {
        // The group key is constant and there is only one row, so each group's header, and the
        // chart it holds, prints once.
        report::Group& g = r.group([](const Row&) { return QVariant(0); });
        report::addChart(g.header(124), 0, 2, w, 120, chart);
    }
    addPageFooter(r);
    // A single empty row drives the render so that the group headers print.
    report::MemoryRows one({QVariantMap()});
    return r.render(one);
}

}  // namespace

QString countAndShare(qlonglong count, qlonglong total) {
    // A total of zero or below gives 0% instead of dividing. For example, 3 of 8 is 37.5, which
    // prints as "3 - 37,5%".
    const double percent = total > 0 ? 100.0 * double(count) / double(total) : 0;
    return QString::number(count) + QStringLiteral(" - ") +
           QString::number(percent, 'f', 1).replace(u'.', u',') + u'%';
}

report::Document TfrmRelProprietarioGeral::document(qlonglong owner,
                                                    const LayoutProgress& progress) {
    // A new query and a new layout are built on every call, so documents share no state.
    db::Query q = ownersQuery(owner);
    return ownersReport().render(q, progress);
}

void TfrmRelProprietarioGeral::preview(QWidget* parent, bool modal) {
    // Owner 0 selects every owner.
    db::Query q = ownersQuery(0);
    report::showPreview(ownersReport(), q, parent, modal);
}

void TfrmRelProprietarioGeral::previewOwner(QWidget* parent, qlonglong owner) {
    db::Query q = ownersQuery(owner);
    // A single owner's preview is always shown non-modal.
    report::showPreview(ownersReport(), q, parent, false);
}

report::Document TfrmAnimaisCadastradoCompleto::document(const LayoutProgress& progress) {
    db::Query q;
    // REL037 takes no parameters; the statement reads every animal.
    q.add(QString::fromUtf8(kAllAnimals));
    return allAnimalsReport().render(q, progress);
}

void TfrmAnimaisCadastradoCompleto::preview(QWidget* parent, bool modal) {
    db::Query q;
    q.add(QString::fromUtf8(kAllAnimals));
    report::showPreview(allAnimalsReport(), q, parent, modal);
}

report::Document TfrmRelAnimaisCadastradoConsolidado::document(const RegistryPeriod& period) {
    return consolidated(period);
}

void TfrmRelAnimaisCadastradoConsolidado::preview(QWidget* parent, const RegistryPeriod& period) {
    // consolidated runs its queries inside the try, so a database Error shows under this message
    // instead of reaching the caller.
    reportFailure(QStringLiteral("Erro ao tentar abrir o relatório."),
                  [&] { report::showPreview(consolidated(period), parent, false); });
}

report::Document TfrmRelAnimaisMicrochipado::document(const RegistryPeriod& period,
                                                      const LayoutProgress& progress) {
    db::Query q = microchippedQuery(period);
    // The layout takes the period too, for the heading's dates and unit text.
    return microchippedReport(period).render(q, progress);
}

void TfrmRelAnimaisMicrochipado::preview(QWidget* parent, const RegistryPeriod& period) {
    reportFailure(QStringLiteral("Erro ao gerar o relatório."), [&] {
        // The query is built inside the try, so a failure while opening it is reported like any
        // layout error.
        db::Query q = microchippedQuery(period);
        report::showPreview(microchippedReport(period), q, parent, false);
    });
}

}  // namespace orbadil::registry
