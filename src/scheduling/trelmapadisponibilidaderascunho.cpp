/*
 * Builds report REL51, the quota programming held in Mapa_rascunho. The statement picks the active
 * draft rows together with their unit, procedure and species names. layout gives a portrait page
 * with column headings and one line per row. A summary sums the general and large-female slot
 * counts. document renders the report and preview shows it on screen.
 */
#include "scheduling/trelmapadisponibilidaderascunho.h"

#include "common/listing.h"
#include "db/quoting.h"

namespace orbadil::scheduling {

namespace {

using report::BandKind;

// Left edges in report units. Each heading is as wide as the gap to the next edge, and the last
// column runs to the content width.
struct Columns {
    double unit = 0, procedure = 46, species = 84, slot = 106, general = 142, largeFemale = 160;
};

// A value that reads as a date and time prints with seconds. Anything else prints as the raw
// value's text.
QString slotText(const report::Row& row) {
    const QVariant at = row.value(QStringLiteral("Data_hora_disponibilidade"));
    const QDateTime time = at.toDateTime();
    return time.isValid() ? time.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : at.toString();
}

report::Report layout() {
    report::Report r(report::Orientation::Portrait);
    r.setTitle(QStringLiteral("Programação de cotas "));
    const double width = r.contentWidth();
    const Columns c;
    r.band(BandKind::Title, 18)
        .standardHeading(QStringLiteral("REL51"), QStringLiteral("Programação de cotas "));
    r.band(BandKind::ColumnHeader, 7)
        .text(c.unit, 1, c.procedure - c.unit, 5, QStringLiteral("Unidade trabalho"))
        .bold()
        .text(c.procedure, 1, c.species - c.procedure, 5, QStringLiteral("Procedimento"))
        .bold()
        .text(c.species, 1, c.slot - c.species, 5, QStringLiteral("Especie"))
        .bold()
        .text(c.slot, 1, c.general - c.slot, 5, QStringLiteral("Data/Hora"))
        .bold()
        .text(c.general, 1, c.largeFemale - c.general, 5, QStringLiteral("Qt. Geral"))
        .bold()
        .right()
        .text(c.largeFemale, 1, width - c.largeFemale, 5, QStringLiteral("Qt. Fêmea grande"))
        .bold()
        .right()
        .hline(0, 6.5, width);
    // Text columns are one unit narrower than their headings, which leaves a gap before the next
    // column: unit spans 0 to 45 and procedure 46 to 83. The slot and the two counts use the full
    // width.
    r.band(BandKind::Detail, 5)
        .field(c.unit, 0, c.procedure - c.unit - 1, 5, QStringLiteral("unidade_trabalho"))
        .field(c.procedure, 0, c.species - c.procedure - 1, 5, QStringLiteral("tipo_procedimento"))
        .field(c.species, 0, c.slot - c.species - 1, 5, QStringLiteral("especie"))
        .expr(c.slot, 0, c.general - c.slot, 5, slotText)
        .field(c.general, 0, c.largeFemale - c.general, 5,
               QStringLiteral("Qt_vaga_disponivel_geral"))
        .right()
        .field(c.largeFemale, 0, width - c.largeFemale, 5,
               QStringLiteral("Qt_vaga_disp_f_grande_porte"))
        .right();
    // The totals line up under the two count columns and cover every row the statement returns.
    r.band(BandKind::Summary, 9)
        .hline(0, 1, width)
        .text(c.slot, 2.5, c.general - c.slot, 5, QStringLiteral("Totais:"))
        .bold()
        .sum(c.general, 2.5, c.largeFemale - c.general, 5,
             QStringLiteral("Qt_vaga_disponivel_geral"))
        .bold()
        .right()
        .sum(c.largeFemale, 2.5, width - c.largeFemale, 5,
             QStringLiteral("Qt_vaga_disp_f_grande_porte"))
        .bold()
        .right();
    addPageFooter(r);
    return r;
}

// Only rows whose Status_Registro is ATIVO are listed. No order is given, so rows come in whatever
// order the database returns them.
QStringList statement() {
    return {QStringLiteral(
                " select mr.Id_unidade_trabalho,ut.Nome as unidade_trabalho,  "
                "mr.Id_tipo_procedimento, tp.Nome as tipo_procedimento, "
                "Data_hora_disponibilidade, Qt_vaga_disponivel_geral,Qt_vaga_disp_f_grande_porte, "
                " mr.Id_Especie, ep.Nome as especie  from   Mapa_rascunho mr  left join "
                "Unidade_Trabalho ut on (mr.id_unidade_trabalho = ut.Id_Unidade_Trabalho)  left "
                "join Tipo_Procedimento tp on (mr.id_tipo_procedimento = "
                "tp.Id_Tipo_Procedimento)  left join Especie ep on (mr.id_especie = "
                "ep.Id_Especie)  where Status_Registro = ") +
            db::quoted(QStringLiteral("ATIVO"))};
}

}  // namespace

report::Document TrelMapaDisponibilidadeRascunho::document() {
    return renderStatement(layout(), statement());
}

void TrelMapaDisponibilidadeRascunho::preview(QWidget* parent, bool modal) {
    previewStatement(layout(), statement(), parent, modal);
}

}  // namespace orbadil::scheduling
