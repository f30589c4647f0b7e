/*
 * Builds the agenda's SQL as lists of text lines, one condition per line, for the caller to join
 * and run. Keys enter the text as plain integers. The day list limits the period with the day,
 * month and year functions, while the week count leaves its bounds to the :pInicio and :pFim
 * parameters. dayListStatement chains the select, keyLines and periodLines in that order, and each
 * condition starts with " and".
 */
#include "attendance/agendastatements.h"

namespace orbadil::attendance {

namespace {
// A key that does not convert to a number becomes 0, so the text is always a bare integer.
QString keyText(const QVariant& key) {
    return QString::number(key.toLongLong());
}
}  // namespace

QStringList dayListSelect() {
    return {
        QStringLiteral(" select b.nome as nome_proprietario, c.nome as nome_animal, "),
        QStringLiteral(" d.nome nome_unidade_trabalho, e.nome nome_unidade_agendada, "),
        QStringLiteral(" f.nome nome_atendimento_status, a.* "),
        QStringLiteral(" , g.descricao as porte, h.nome as especie, c.sexo  "),
        QStringLiteral(" from atendimento a "),
        QStringLiteral(" left join proprietario b on (a.id_proprietario = b.id_proprietario) "),
        QStringLiteral(" left join animal c on (a.id_animal = c.id_animal) "),
        QStringLiteral(" left join unidade_trabalho d on (a.id_unidade_trabalho = "
                       "d.id_unidade_trabalho) "),
        QStringLiteral(" left join unidade_trabalho e on (a.id_unidade_agendada = "
                       "e.id_unidade_trabalho) "),
        QStringLiteral(" left join atendimento_status f on (a.id_atendimento_status = "
                       "f.id_atendimento_status) "),
        QStringLiteral(" left join porte g on (c.id_porte = g.id_porte) "),
        QStringLiteral(" left join especie h on (c.id_especie = h.id_especie) "),
    };
}

QStringList keyLines(const AgendaFilter& filter) {
    QStringList lines;
    // A null key adds no line, so every unit or every status matches.
    if (!filter.unit.isNull())
        lines << QStringLiteral(" and a.id_unidade_agendada = ") + keyText(filter.unit);
    if (!filter.status.isNull())
        lines << QStringLiteral(" and a.id_atendimento_status = ") + keyText(filter.status);
    return lines;
}

QStringList periodLines(const AgendaFilter& filter) {
    const QString day = filter.date.toString(QStringLiteral("dd"));
    const QString month = filter.date.toString(QStringLiteral("MM"));
    const QString year = filter.date.toString(QStringLiteral("yyyy"));
    QStringList lines;
    // Day adds the day, month and year lines, Month drops the day line, and Year keeps only the
    // year line. Example: Month on a date in March gives " and month(data_hora_atendimento)=03"
    // and then its year line.
    if (filter.period == Period::Day)
        lines << QStringLiteral(" and day(data_hora_atendimento)=") + day;
    if (filter.period != Period::Year)
        lines << QStringLiteral(" and month(data_hora_atendimento)=") + month;
    lines << QStringLiteral(" and year(data_hora_atendimento)=") + year;
    return lines;
}

// The "1=1" gives the following " and" lines a condition to join onto. The three literals make a
// single line, because + binds before <<.
QStringList dayListStatement(const AgendaFilter& filter) {
    return dayListSelect() << QStringLiteral(" where b.status_registro = ") +
                                  QStringLiteral("'ATIVO'") + QStringLiteral(" and 1=1 ")
                           << keyLines(filter) << periodLines(filter);
}

QStringList weekCountStatement(const AgendaFilter& filter) {
    // Style 120 writes the date as yyyy-mm-dd hh:mi:ss, so the five characters from position 12
    // are the hour and minute, such as "14:45". This is the same HH:mm form as the grid's labels.
    QStringList lines{QStringLiteral(" select datepart(weekday,Data_Hora_Atendimento)as diaSemana, "
                                     "Data_Hora_Atendimento, substring(convert(char(20),"
                                     "Data_Hora_Atendimento,120),12,5)as hora "),
                      QStringLiteral(" from atendimento  "), QStringLiteral(" where  1=1 ")};
    if (!filter.unit.isNull())
        lines << QStringLiteral(" and id_unidade_agendada = ") + keyText(filter.unit);
    if (!filter.status.isNull())
        lines << QStringLiteral(" and id_atendimento_status = ") + keyText(filter.status);
    // The start bound is included and the end bound excluded, so passing the first day and the day
    // after the last covers the whole span.
    return lines << QStringLiteral(
                        " and Data_Hora_Atendimento >= :pInicio and Data_Hora_Atendimento < :pFim ")
                 << QStringLiteral(" order by Data_Hora_Atendimento ");
}

}  // namespace orbadil::attendance
