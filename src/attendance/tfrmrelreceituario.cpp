/*
 * Builds two printouts. TfrmRelReceituario lays out a title band and a detail band and fills
 * in-memory rows with four heading lines, a blank line and then each line of the prescription
 * text. TfrmreceituarioPadraoImp reads the receituario_padrao rows through a query. Each document
 * is shown by its preview, which passes true or false as the third argument of showPreview.
 */
#include "attendance/tfrmrelreceituario.h"

#include "db/query.h"
#include "db/quoting.h"
#include "report/preview.h"
#include "report/report.h"
#include "report/rowsource.h"

namespace orbadil::attendance {

report::Document TfrmRelReceituario::document(const PrescriptionHeading& h, const QString& text) {
    using report::BandKind;
    report::Report r;
    r.setTitle(QStringLiteral("Receituário"));
    const double width = r.contentWidth();
    db::Query q;
    // The printed time comes from the database server's clock, not the local one.
    q.add(QStringLiteral(" select getdate() as data  "));
    q.open();
    const QString now =
        q.dateTime(QStringLiteral("data")).toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    QString unit;
    // The unit name is looked up only when bookedUnit is non-empty and all digits, since it is
    // appended to the statement; otherwise, or when no row is found, the unit line prints blank.
    if (!h.bookedUnit.isEmpty() && db::isDigitsOnly(h.bookedUnit)) {
        q.clear();
        q.add(QStringLiteral(" select nome from unidade_trabalho ") +
              QStringLiteral(" where id_unidade_trabalho = ") + h.bookedUnit);
        q.open();
        if (!q.eof()) unit = q.text(QStringLiteral("nome"));
    }
    // REL001 is placed at width - 20, so its 20-wide box ends at the right edge.
    r.band(BandKind::Title, 24)
        .text(0, 0, 50, 4, now)
        .size(7)
        .text(0, 0, width, 6, QStringLiteral("Orbadil - TRUV"))
        .size(12)
        .bold()
        .centre()
        .text(width - 20, 0.5, 20, 5, QStringLiteral("REL001"))
        .size(8)
        .right()
        .text(0, 7, width, 6, QStringLiteral("Receituário"))
        .size(11)
        .bold()
        .centre()
        .text(0, 13, width, 5, unit)
        .size(10)
        .centre()
        .hline(0, 19, width);
    // One row per line; the empty text keeps an empty line's height.
    r.band(BandKind::Detail, 5)
        .text(0, 0, 1, 5, QString())
        .field(0, 0, width, 5, QStringLiteral("linha"))
        .size(10)
        .wrap();
    report::MemoryRows rows;
    const auto line = [&](const QString& t) { rows.append({{QStringLiteral("linha"), t}}); };
    line(QStringLiteral("Atendimento nº: ") + h.attendance + QStringLiteral("     ") +
         QStringLiteral("Data/Hora atend.:") +
         h.when.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    line(QStringLiteral("Proprietário : ") + h.owner + QStringLiteral(" - ") + h.ownerName);
    line(QStringLiteral("Animal: ") + h.animal + QStringLiteral(" - ") + h.animalName);
    line(QString());
    // Removing CR lets CRLF and LF texts split alike; a trailing newline yields one final empty
    // row.
    QString body = text;
    body.remove(u'\r');
    for (const QString& l : body.split(u'\n')) line(l);
    return r.render(rows);
}

void TfrmRelReceituario::preview(QWidget* parent, const PrescriptionHeading& heading,
                                 const QString& text) {
    report::showPreview(document(heading, text), parent, true);
}

report::Document TfrmreceituarioPadraoImp::document() {
    using report::BandKind;
    report::Report r;
    r.band(BandKind::Title, 16)
        .standardHeading(QStringLiteral("REL001"), QStringLiteral("Texto do receituário"));
    const double width = r.contentWidth();
    r.band(BandKind::Detail, 5).field(0, 0, width, 5, QStringLiteral("descricao")).size(10).wrap();
    r.band(BandKind::PageFooter, 6)
        .text(width - 30, 1, 15, 5, QStringLiteral("Pag.:"))
        .pageNumber(width - 15, 1, 15, 5);
    // Every row of receituario_padrao becomes a detail row, with no filter on the key.
    db::Query q;
    q.add(QStringLiteral(" select descricao from receituario_padrao "));
    report::QueryRows rows(q);
    return r.render(rows);
}

void TfrmreceituarioPadraoImp::preview(QWidget* parent) {
    report::showPreview(document(), parent, false);
}

}  // namespace orbadil::attendance
