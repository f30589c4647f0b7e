/*
 * Builds the "Animais com Transferência" report from the ownership-change history. statement gives
 * the query that joins each change with its animal, the animal's current owner and that owner's
 * address, species, breed and both owners of the change. layout defines a title band, one grouped
 * header per Id_Animal and one detail line per change. document renders the report and preview
 * shows it, and each call builds a fresh query and layout. The grouping depends on the statement
 * ordering rows by Id_Animal.
 */
#include "registry/tfrmrelanimaistransferidos.h"

#include <QImage>

#include "common/listing.h"
#include "db/keys.h"
#include "db/query.h"
#include "report/preview.h"
#include "report/report.h"

namespace orbadil::registry {

namespace {

using report::BandKind;
using report::Row;

// Used as both the report title and the heading text.
const QString kTitle = QStringLiteral("Animais com Transferência");

// A null or unparsable value prints as empty text rather than a placeholder date.
QString dateText(const QVariant& value) {
    const QDateTime at = value.toDateTime();
    return at.isValid() ? at.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// Parts are joined with fixed separators even when empty, so a missing part leaves bare spaces or
// dashes.
QString ownerAddress(const Row& row) {
    return row.text(QStringLiteral("TIP_LOGR")) + u' ' + row.text(QStringLiteral("NOM_LOGR")) +
           u' ' + row.text(QStringLiteral("NUM_IMOV_LOGR")) + QStringLiteral(" - ") +
           row.text(QStringLiteral("NOM_BAIR")) + QStringLiteral("  -  ") +
           row.text(QStringLiteral("NUM_CEP"));
}

// The statement names the new owner "Ant1" and the owner left "Ant2".
QString historyLine(const Row& row) {
    // Prints the change date, then the owner left ("Ant2"), then the new owner ("Ant1").
    return dateText(row.value(QStringLiteral("Dt_Muda_Proprietario"))) +
           QStringLiteral(" - Transferido de ") + row.text(QStringLiteral("nomeproprietarioAnt2")) +
           QStringLiteral(" para ") + row.text(QStringLiteral("nomeproprietarioAnt1"));
}

// A one-pixel grey image drawn into the group header's 0,1,w,31 box as its shaded background.
QImage grey() {
    QImage image(1, 1, QImage::Format_RGB32);
    image.fill(QColor(0xd8, 0xd8, 0xd8));
    return image;
}

// A caption and its value as one text: a million groups lay out half the elements.
void captioned(report::Band& band, double x, double y, double w, const QString& caption,
               const QString& field) {
    // Ensures exactly one space after the caption: "Sexo : " is kept as is, while "Raça :" becomes
    // "Raça : ".
    const QString lead = caption.endsWith(u' ') ? caption : caption + u' ';
    band.expr(x, y, w, 5, [lead, field](const Row& row) { return lead + row.text(field); });
}

report::Report layout() {
    report::Report r;
    r.setTitle(kTitle);
    // The printed-at time comes from the database server's clock, not the local machine.
    r.setPrintedAt(db::serverNow());
    const double w = r.contentWidth();
    r.band(BandKind::Title, 17)
        .standardHeading(QStringLiteral("REL043"), kTitle)
        .text(w - 20, 7, 20, 5, QStringLiteral("REL037"))
        .size(8)
        .right();
    // The group key must match the statement's first sort column, or one animal would split into
    // several groups.
    r.group(QStringLiteral("Id_Animal"));
    report::Band& g = r.band(BandKind::GroupHeader, 33);
    g.picture(0, 1, w, 31, grey());
    // The header is laid out in two columns split at half the width; on row 22 the phone and
    // mobile numbers share the right half at a quarter width each.
    const double half = w / 2;
    captioned(g, 1, 2, half, QStringLiteral("Nome do Animal :"), QStringLiteral("NomeAnimal"));
    captioned(g, half, 2, half, QStringLiteral("Sexo : "), QStringLiteral("Sexo"));
    // The birth date goes through dateText so it prints as dd/MM/yyyy or as nothing.
    g.expr(1, 7, half - 1, 5, [](const Row& row) {
        return QStringLiteral("Data Nasc. : ") +
               dateText(row.value(QStringLiteral("Data_Nascimento")));
    });
    captioned(g, half, 7, half, QStringLiteral("Raça :"), QStringLiteral("NomeRaca"));
    captioned(g, 1, 12, half, QStringLiteral("Esterilizado :"), QStringLiteral("Esterilizado"));
    captioned(g, half, 12, half, QStringLiteral("Microchip :"), QStringLiteral("Num_Microchip"));
    captioned(g, 1, 17, half, QStringLiteral("Espécie :"), QStringLiteral("NomeEspecie"));
    captioned(g, half, 17, half, QStringLiteral("Proprietário :"),
              QStringLiteral("nomeproprietarioAtu"));
    captioned(g, 1, 22, half, QStringLiteral("CPF :"), QStringLiteral("CpfAtu"));
    captioned(g, half, 22, half / 2, QStringLiteral("Telefone :"), QStringLiteral("TelResAtu"));
    captioned(g, half * 1.5, 22, half / 2, QStringLiteral("Celular : "),
              QStringLiteral("TelCelAtu"));
    // The current owner's address spans the full width on the header's last row.
    g.expr(1, 27, w - 2, 5, ownerAddress);
    // Each change is one detail band: a separator line, then its history text.
    r.band(BandKind::Detail, 7).hline(0, 0.5, w).expr(2, 1.5, w - 4, 5, historyLine);
    addPageFooter(r);
    return r;
}

}  // namespace

// Left joins keep a history row even when its animal, owners, address, species or breed is
// missing; those fields then come out empty. The header data come from the animal's current owner,
// c, not from either owner of the change.
QStringList TfrmRelAnimaisTransferidos::statement() {
    return {
        QStringLiteral(
            "select a.Id_Animal, a.Id_Anterior_Proprietario, a.Id_Proprietario, "
            "a.Dt_Muda_Proprietario, b.Nome as NomeAnimal, b.Sexo, b.Data_Nascimento, "
            "b.Esterilizado, b.Num_Microchip, c.Nome as nomeproprietarioAtu, "
            "c.Telefone_Residencial as TelResAtu, c.Telefone_Celular as TelCelAtu, "
            "c.Telefone_Recado as TelRecAtu, c.Num_CPF_CNPJ as CpfAtu, c.Tipo_Pessoa as "
            "TipPessoaAtu, c.Id_Endereco as EnderecoAtu, d.Nome as nomeproprietarioAnt1, e.Nome "
            "as nomeproprietarioAnt2, f.TIP_LOGR, f.NOM_LOGR, f.NUM_IMOV_LOGR, f.NOM_BAIR, "
            "f.NUM_CEP, g.Nome as NomeEspecie, h.Nome as NomeRaca from Histo_Muda_Proprietario "
            "a left join Animal b on (a.id_Animal=b.id_Animal) left join Proprietario c on "
            "(b.id_Proprietario=c.id_Proprietario) left join Proprietario d on "
            "(a.id_Proprietario=d.id_Proprietario) left join Proprietario e on "
            "(a.id_Anterior_Proprietario=e.id_Proprietario) left join Endereco f on "
            "(c.id_Endereco=f.id_endereco) left join Especie g on (b.Id_Especie=g.id_Especie) "
            "left join Raca h on (b.Id_Raca=h.Id_Raca)"),
        // Each animal one group, its registration first.
        QStringLiteral(" order by a.Id_Animal, a.Id_Histo_Muda_Proprietario ")};
}

report::Document TfrmRelAnimaisTransferidos::document() {
    db::Query query;
    // Both document and preview load the same statement lines, so the two outputs match.
    for (const QString& line : statement()) query.add(line);
    return layout().render(query);
}

void TfrmRelAnimaisTransferidos::preview(QWidget* parent, bool modal) {
    db::Query query;
    for (const QString& line : statement()) query.add(line);
    // The same layout is passed unrendered, so the preview renders it against the query itself.
    report::showPreview(layout(), query, parent, modal);
}

}  // namespace orbadil::registry
