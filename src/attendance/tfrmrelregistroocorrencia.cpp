/*
 * Builds sheet REL037 from the statement, which joins each occurrence to its animal, owner, breed,
 * species, coat, size, type and address. document runs the statement and returns nothing when
 * there is no row; otherwise it renders the sheet, grouped by animal and headed with the first
 * row's animal name. preview either says there is nothing to print or shows the result.
 */
#include "attendance/tfrmrelregistroocorrencia.h"

#include "common/listing.h"
#include "common/messages.h"
#include "db/keys.h"
#include "db/query.h"
#include "report/preview.h"
#include "report/report.h"
#include "report/rowsource.h"

namespace orbadil::attendance {

namespace {

// Example: TIP_LOGR "Rua", NOM_LOGR "A", NUM_IMOV_LOGR "10" and an empty complement give "ENDEREÇO
// PROPRIET.:Rua: A 10, "; the district is added only when it is non-blank after trimming.
QString ownerAddress(const report::Row& row) {
    QString text = QStringLiteral("ENDEREÇO PROPRIET.:") + row.text(QStringLiteral("TIP_LOGR")) +
                   QStringLiteral(": ") + row.text(QStringLiteral("NOM_LOGR")) + u' ' +
                   row.text(QStringLiteral("NUM_IMOV_LOGR")) + QStringLiteral(", ") +
                   row.text(QStringLiteral("DES_CMPL_ENDR"));
    const QString district = row.text(QStringLiteral("NOM_BAIR")).trimmed();
    if (!district.isEmpty()) text += QStringLiteral(" BAIRRO: ") + district;
    return text;
}

// Each Id_Animal group opens with owner and animal, description, a wrapped address and the column
// captions; each detail row shows the date and the type name.
report::Report sheet(const QString& animalName) {
    using report::BandKind;
    report::Report r;
    // The printed-at time comes from the server clock.
    r.setPrintedAt(db::serverNow());
    r.band(BandKind::Title, 18)
        .standardHeading(QStringLiteral("REL037"),
                         QStringLiteral("OCORRÊNCIA ATRIBUÍDA À ") + animalName);
    const double w = r.contentWidth();
    r.group(QStringLiteral("Id_Animal"))
        .header(24)
        .expr(0, 0, w, 5,
              [](const report::Row& row) {
                  return QStringLiteral("PROPRIETÁRIO: ") +
                         row.text(QStringLiteral("Id_Proprietario")) + QStringLiteral(" - ") +
                         row.text(QStringLiteral("nomeProprietario")) +
                         QStringLiteral("  ANIMAL: ") + row.text(QStringLiteral("Id_Animal")) +
                         QStringLiteral(" - ") + row.text(QStringLiteral("NomeAnimal"));
              })
        .expr(0, 5, w, 5,
              [](const report::Row& row) {
                  return QStringLiteral("ESPECIE:") + row.text(QStringLiteral("nomeEspecie")) +
                         QStringLiteral(", RAÇA:") + row.text(QStringLiteral("nomeRaca")) +
                         QStringLiteral(", PORTE:") + row.text(QStringLiteral("nomePorte")) +
                         QStringLiteral(", PELO:") + row.text(QStringLiteral("nomePelo")) +
                         QStringLiteral(", DT NASC.:") +
                         report::defaultText(row.value(QStringLiteral("Data_Nascimento")));
              })
        .expr(0, 10, w, 5, ownerAddress)
        .wrap()
        .text(0, 18, 30, 5, QStringLiteral("Data:"))
        .bold()
        .text(30, 18, 120, 5, QStringLiteral("Intercorrência"))
        .bold()
        .hline(0, 23.5, w);
    r.band(BandKind::Detail, 5)
        .field(0, 0, 30, 5, QStringLiteral("Dt_Ocorrencia"))
        .field(30, 0, w - 30, 5, QStringLiteral("nomeTipo_ocorrencia"));
    addPageFooter(r);
    return r;
}

}  // namespace

// The keys are appended as given. With an empty animal the statement ends before any where or
// order by, and the owner is ignored; when the animal is given, the owner must be given too.
QStringList TfrmRelRegistroOcorrencia::statement(const QString& animal, const QString& owner) {
    QStringList lines = {
        QStringLiteral(" Select a.Dt_Ocorrencia, "),
        QStringLiteral(" b.Id_Animal, b.nome as NomeAnimal, c.Id_Proprietario, c.nome as "
                       "nomeProprietario, "),
        QStringLiteral(" Sexo, Data_Nascimento, Esterilizado, Num_Microchip, d.nome as nomeRaca, "
                       "e.nome as nomeEspecie, "),
        QStringLiteral(" f.descricao as nomePelo, g.descricao as nomePorte, h.nome as "
                       "nomeTipo_ocorrencia, "),
        QStringLiteral(" i.NUM_LOGR, i.TIP_LOGR, i.NOM_LOGR, i.NUM_IMOV_LOGR, i.DES_CMPL_ENDR, "),
        QStringLiteral(" i.NOM_BAIR, i.NUM_CEP "),
        QStringLiteral(" from ocorrencia a "),
        QStringLiteral(" left join animal b on (a.id_animal = b.id_animal) "),
        QStringLiteral(" left join proprietario c on (b.Id_Proprietario = c.Id_Proprietario) "),
        QStringLiteral(" left join Raca d on (b.Id_Raca = d.Id_Raca ) "),
        QStringLiteral(" left join especie e on (b.Id_Especie = e.Id_Especie) "),
        QStringLiteral(" left join pelo f on (b.id_pelo = f.id_pelo) "),
        QStringLiteral(" left join porte g on (b.id_porte = g.id_porte) "),
        QStringLiteral(" left join tipo_ocorrencia h on (a.Id_Tipo_Ocorrencia = "
                       "h.Id_Tipo_Ocorrencia) "),
        QStringLiteral(" left join endereco i on (c.id_endereco = i.id_endereco) "),
    };
    // The left joins keep occurrences that lack linked rows; a filtered statement still drops
    // them, because its where tests b and c.
    if (animal.isEmpty()) return lines;
    lines << QStringLiteral(" where b.id_animal = ") + animal
          << QStringLiteral(" and c.id_proprietario = ") + owner
          << QStringLiteral(" order by  a.Dt_Ocorrencia");
    return lines;
}

std::optional<report::Document> TfrmRelRegistroOcorrencia::document(const QString& animal,
                                                                    const QString& owner) {
    db::Query query;
    for (const QString& line : statement(animal, owner)) query.add(line);
    query.open();
    // Right after open, eof means no row at all. The heading name is read from the first row
    // before the query is handed to QueryRows.
    if (query.eof()) return std::nullopt;
    report::QueryRows rows(query);
    return sheet(query.text(QStringLiteral("NomeAnimal"))).render(rows);
}

void TfrmRelRegistroOcorrencia::preview(QWidget* parent, const QString& animal,
                                        const QString& owner) {
    std::optional<report::Document> printed = document(animal, owner);
    if (!printed) {
        MessageService::current().information(
            QStringLiteral("Não há intercorrência para este animal."));
        return;
    }
    // The rendered document is moved into the preview.
    report::showPreview(std::move(*printed), parent, true);
}

}  // namespace orbadil::attendance
