/*
 * Builds listing 042 of registered professionals by working unit. The statement joins each
 * professional to its unit name and orders by unit id, which the group on id_unidade_trabalho
 * follows. layout prints a heading with the page's unit name and one line per professional: key
 * and name, phones, e-mail and status. It ends with a count per unit and a grand total. document
 * renders the listing and preview shows it.
 */
#include "scheduling/tfrmrelproficional.h"

#include "common/listing.h"
#include "db/keys.h"
#include "report/report.h"

namespace orbadil::scheduling {

namespace {

using report::BandKind;
using report::Row;

const QString kCode = QStringLiteral("Rel.:042");
const QString kTitle = QStringLiteral("Profissionais cadastrados.");

// Left positions of the four columns, shared by headings and values.
struct Columns {
    double name = 0, phones = 100, email = 190, status = 250;
};

// Joins the three phone fields with " / " even when some are empty. A professional with only a
// mobile number shows " / number / ".
QString phones(const Row& row) {
    return row.text(QStringLiteral("telefone_residencial")) + QStringLiteral(" / ") +
           row.text(QStringLiteral("telefone_celular")) + QStringLiteral(" / ") +
           row.text(QStringLiteral("telefone_recado"));
}

report::Report layout() {
    report::Report r(report::Orientation::Landscape);
    r.setTitle(kTitle);
    r.setPrintedAt(db::serverNow());
    const double width = r.contentWidth();
    const Columns c;
    // The unit of the first row on each page.
    r.band(BandKind::PageHeader, 24)
        .standardHeading(kCode, kTitle)
        .field(0, 17, width, 5, QStringLiteral("nome_unidade_trabalho"))
        .bold();
    r.group(QStringLiteral("id_unidade_trabalho"));
    addReportColumns(
        r.band(BandKind::GroupHeader, 8), 2, r.band(BandKind::Detail, 5),
        {{c.name, QStringLiteral("Profissional:"),
          [](const Row& row) {
              return row.text(QStringLiteral("id_profissional")) + QStringLiteral(" - ") +
                     row.text(QStringLiteral("nome_profissional"));
          }},
         {c.phones, QStringLiteral("Telefones"), phones},
         {c.email, QStringLiteral("E-mail"), fieldValue(QStringLiteral("email"))},
         {c.status, QStringLiteral("Status"), fieldValue(QStringLiteral("ind_status"))}});
    // The unit count sits under the phones column. The summary below repeats the count as a grand
    // total after a horizontal rule.
    addCount(r.band(BandKind::GroupFooter, 8), c.phones, 1.5, 50,
             QStringLiteral("Total na unidade:"));
    addCount(r.band(BandKind::Summary, 9).hline(0, 1, width), c.phones, 2.5, 50,
             QStringLiteral("Total geral:"));
    addPageFooter(r);
    return r;
}

QStringList statement() {
    return {QStringLiteral("select b.nome as nome_unidade_trabalho, a.id_profissional, "
                           "a.id_unidade_trabalho, "),
            QStringLiteral("a.nome as nome_profissional,a.telefone_residencial,a.telefone_celular,"
                           "a.telefone_recado, a.email, a.ind_status "),
            QStringLiteral("from profissional a"),
            QStringLiteral("left join unidade_trabalho b on (a.id_unidade_trabalho = "
                           "b.id_unidade_trabalho )"),
            QStringLiteral("order by a.id_unidade_trabalho")};
}

}  // namespace

report::Document TfrmRelProficional::document() {
    return renderStatement(layout(), statement());
}

void TfrmRelProficional::preview(QWidget* parent, bool modal) {
    previewStatement(layout(), statement(), parent, modal);
}

}  // namespace orbadil::scheduling
