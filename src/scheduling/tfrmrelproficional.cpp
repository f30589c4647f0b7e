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

struct Columns {
    double name = 0, phones = 100, email = 190, status = 250;
};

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
    r.band(BandKind::GroupHeader, 8)
        .text(c.name, 2, c.phones - c.name, 5, QStringLiteral("Profissional:"))
        .bold()
        .text(c.phones, 2, c.email - c.phones, 5, QStringLiteral("Telefones"))
        .bold()
        .text(c.email, 2, c.status - c.email, 5, QStringLiteral("E-mail"))
        .bold()
        .text(c.status, 2, width - c.status, 5, QStringLiteral("Status"))
        .bold()
        .hline(0, 7.5, width);
    r.band(BandKind::Detail, 5)
        .expr(c.name, 0, c.phones - c.name - 2, 5,
              [](const Row& row) {
                  return row.text(QStringLiteral("id_profissional")) + QStringLiteral(" - ") +
                         row.text(QStringLiteral("nome_profissional"));
              })
        .expr(c.phones, 0, c.email - c.phones - 2, 5, phones)
        .field(c.email, 0, c.status - c.email - 2, 5, QStringLiteral("email"))
        .field(c.status, 0, width - c.status, 5, QStringLiteral("ind_status"));
    r.band(BandKind::GroupFooter, 8)
        .text(c.phones, 1.5, 50, 5, QStringLiteral("Total na unidade:"))
        .bold()
        .count(c.phones + 50, 1.5, 25, 5)
        .bold();
    r.band(BandKind::Summary, 9)
        .hline(0, 1, width)
        .text(c.phones, 2.5, 50, 5, QStringLiteral("Total geral:"))
        .bold()
        .count(c.phones + 50, 2.5, 25, 5)
        .bold();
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
