/*
 * Builds a text summary of the availability map for the server's current month.
 * monthSummaryStatement assembles the statement: it groups the map rows by unit, slot time and
 * coverage area, sums the four vacancy counts and adds a month-and-year label. monthSummaryText
 * walks the rows in that order and writes one heading per unit, one heading per day, one line per
 * group and the unit's totals. The widget runs the statement once in its constructor and shows the
 * result as read-only, unwrapped text.
 */
#include "scheduling/tfrmmapadisponibilidadeinformacao.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/guard.h"
#include "common/inputs.h"
#include "db/query.h"

namespace orbadil::scheduling {

QStringList monthSummaryStatement() {
    // Each name is followed by " de ", and the SQL CASE joins the trimmed year onto it to form the
    // mes_ano label.
    static const char* const months[] = {"Janeiro de ", "Fevereiro de ", "Março de ",
                                         "Abril de ",   "Maio de ",      "Junho de ",
                                         "Julho de ",   "Agosto de ",    "Setembro de ",
                                         "Outubro de ", "Novembro de ",  "Dezembro de "};
    QStringList lines{
        QStringLiteral(" select ut.Nome, md.Id_unidade_trabalho, md.Data_hora_disponibilidade, "),
        QStringLiteral("DATEPART(year,Data_hora_disponibilidade) as ano, "),
        QStringLiteral("DATEPART(MONTH,Data_hora_disponibilidade) as mes, "),
        QStringLiteral("md.COD_AREA_ABRN,aa.DES_AREA_ABRN, "),
        QStringLiteral("SUM(Qt_vaga_disponivel_geral) as total_Qt_vaga_disponivel_geral, "),
        QStringLiteral("SUM(Qt_vaga_disp_f_grande_porte) as total_Qt_vaga_disp_f, "),
        QStringLiteral("SUM(Qt_vaga_usada_geral) as total_Qt_vaga_usada_geral, "),
        QStringLiteral("SUM(Qt_vaga_usada_f_grande_porte) as total_Qt_vaga_usada_f, "),
        QStringLiteral("CASE ")};
    // One WHEN branch for each month number from 1 to 12.
    for (int n = 1; n <= 12; ++n)
        lines << QStringLiteral("   WHEN MONTH(Data_hora_disponibilidade) = ") +
                     QString::number(n) + QStringLiteral(" THEN '") +
                     QString::fromUtf8(months[n - 1]) +
                     QStringLiteral("'+ ltrim(STR(YEAR(Data_hora_disponibilidade))) ");
    // The same column list follows both "group by" and "order by". Rows therefore arrive sorted by
    // unit name and unit id, then slot and area, which is the order monthSummaryText needs for its
    // unit blocks and day headings.
    const QString groups = QStringLiteral("md.Id_unidade_trabalho, md.Data_hora_disponibilidade, ");
    lines << QStringLiteral("END as mes_ano ")
          << QStringLiteral("from Mapa_disponibilidade_agenda md ")
          << QStringLiteral(
                 "left join Unidade_Trabalho ut on (ut.Id_Unidade_Trabalho = "
                 "md.Id_unidade_trabalho) ")
          << QStringLiteral(
                 "left join Padrao..AreaAbrang aa on (md.COD_AREA_ABRN = "
                 "aa.COD_AREA_ABRN) ")
          << QStringLiteral(
                 "where DATEPART(year,Data_hora_disponibilidade) = "
                 "DATEPART(year,GETDATE()) ")
          << QStringLiteral(
                 "  and DATEPART(MONTH,Data_hora_disponibilidade) = "
                 "DATEPART(MONTH,GETDATE()) ")
          << QStringLiteral(" -- and ut.Id_Unidade_Trabalho = 2 ");
    // The loop emits the list twice, once after each clause.
    for (const char* clause : {"group by ut.Nome, ", "order by ut.Nome, "})
        lines << QLatin1String(clause) + groups
              << QStringLiteral("DATEPART(year,Data_hora_disponibilidade), ")
              << QStringLiteral("DATEPART(MONTH,Data_hora_disponibilidade), ")
              << QStringLiteral("md.COD_AREA_ABRN,aa.DES_AREA_ABRN ");
    return lines;
}

namespace {

// Per-unit running totals. They are reset whenever a new unit block starts.
struct Sums {
    qint64 general = 0, largeFemale = 0, usedGeneral = 0, usedLargeFemale = 0;
};

// A line of 95 dashes, the unit's four totals, then a spacer line.
QStringList closingLines(const Sums& s) {
    return {QString(95, u'-'),
            QStringLiteral("Total de vagas geral:") + QString::number(s.general) +
                QStringLiteral(" total de vagas Fêmea:") + QString::number(s.largeFemale) +
                QStringLiteral("  qt usada geral: ") + QString::number(s.usedGeneral) +
                QStringLiteral(" qt usada fêmea:") + QString::number(s.usedLargeFemale),
            QStringLiteral("  ")};
}

// A midnight slot shows no time, only "Hs". An empty area code means the slot is for the whole
// region; otherwise the code and its description follow.
QString slotLine(db::Query& rows) {
    const QTime time = rows.dateTime(QStringLiteral("Data_hora_disponibilidade")).time();
    QString line = QStringLiteral("   * ");
    if (time != QTime(0, 0)) line += u' ' + time.toString(QStringLiteral("hh:mm"));
    line += QStringLiteral("Hs ");
    const QString area = rows.text(QStringLiteral("COD_AREA_ABRN")).trimmed();
    line += area.isEmpty()
                ? QStringLiteral(" Vaga para toda regional")
                : u' ' + area + QStringLiteral(" - ") + rows.text(QStringLiteral("DES_AREA_ABRN"));
    return line + QStringLiteral(", vagas geral:") +
           rows.text(QStringLiteral("total_Qt_vaga_disponivel_geral")) +
           QStringLiteral(", vagas para fêmea:") +
           rows.text(QStringLiteral("total_Qt_vaga_disp_f")) + QStringLiteral(", qt usada geral:") +
           rows.text(QStringLiteral("total_Qt_vaga_usada_geral")) +
           QStringLiteral(", qt usada fêmea:") + rows.text(QStringLiteral("total_Qt_vaga_usada_f"));
}

}  // namespace

QString monthSummaryText(db::Query& rows) {
    QStringList lines;
    Sums sums;
    QString unit, day;
    bool open = false;
    // rows.first() rewinds the cursor, so the text can be built from a query that has already been
    // read.
    for (rows.first(); !rows.eof(); rows.next()) {
        const QString id = rows.text(QStringLiteral("Id_unidade_trabalho"));
        // open is false only on the first row, so no totals are written before the first unit
        // heading.
        if (!open || id != unit) {
            if (open) lines << closingLines(sums);
            lines << QStringLiteral("==============") + rows.text(QStringLiteral("Nome")) +
                         QStringLiteral("=============");
            unit = id;
            open = true;
            sums = {};
            // The day is cleared so that the first day of each new unit always gets its heading,
            // even when the previous unit ended on the same day.
            day.clear();
        }
        const QString heading = QStringLiteral("Dia ") +
                                rows.dateTime(QStringLiteral("Data_hora_disponibilidade"))
                                    .toString(QStringLiteral("dd")) +
                                QStringLiteral(" de ") + rows.text(QStringLiteral("mes_ano"));
        // The heading is written only when it differs from the previous row's heading, so several
        // slots on one day share a single "Dia dd de ..." line.
        if (heading != day) lines << heading;
        day = heading;
        lines << slotLine(rows);
        sums.general += rows.integer(QStringLiteral("total_Qt_vaga_disponivel_geral"));
        sums.largeFemale += rows.integer(QStringLiteral("total_Qt_vaga_disp_f"));
        sums.usedGeneral += rows.integer(QStringLiteral("total_Qt_vaga_usada_geral"));
        sums.usedLargeFemale += rows.integer(QStringLiteral("total_Qt_vaga_usada_f"));
    }
    // This runs even when there are no rows, so an empty month still ends with a totals line of
    // zeros.
    lines << closingLines(sums);
    return lines.join(u'\n');
}

TfrmMapaDisponibilidadeInformacao::TfrmMapaDisponibilidadeInformacao(QWidget* parent)
    : QWidget(parent), mmoInformacao_(new QPlainTextEdit(this)) {
    setObjectName(QStringLiteral("TfrmMapaDisponibilidadeInformacao"));
    setWindowTitle(QStringLiteral("Informação do mês"));
    mmoInformacao_->setObjectName(QStringLiteral("mmoInformacao"));
    mmoInformacao_->setAccessibleName(windowTitle());
    mmoInformacao_->setReadOnly(true);
    mmoInformacao_->setLineWrapMode(QPlainTextEdit::NoWrap);
    QPushButton* sair = commandButton("bmpSair", QStringLiteral("&Sair"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(sair);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mmoInformacao_, 1);
    layout->addLayout(buttons);
    connect(sair, &QPushButton::clicked, this, &QWidget::close);
    resize(760, 480);
    // The statement runs once, under reportErrors. If it fails, the memo stays empty.
    reportErrors([this] {
        db::Query rows;
        for (const QString& line : monthSummaryStatement()) rows.add(line);
        rows.open();
        mmoInformacao_->setPlainText(monthSummaryText(rows));
    });
}

QString TfrmMapaDisponibilidadeInformacao::text() const {
    return mmoInformacao_->toPlainText();
}

}  // namespace orbadil::scheduling
