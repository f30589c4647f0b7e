/*
 * Selection screen for the monthly agenda report: unit, year and month, defaulting to the first
 * unit, the last year entry and the server's current month. The button runs showReport through
 * reportErrors. Only tag 51 builds a report; any other tag just closes the screen. When the month
 * is rejected by complete, the screen stays open for another choice.
 */
#include "attendance/tfrmselrelagendamensal.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QPushButton>

#include "attendance/agendareports.h"
#include "attendance/reportselection.h"
#include "common/guard.h"
#include "common/inputs.h"
#include "common/windows.h"
#include "db/keys.h"

namespace orbadil::attendance {

namespace {

QComboBox* choice(const char* name, const QStringList& items) {
    auto* list = new QComboBox;
    list->setObjectName(QLatin1String(name));
    list->addItems(items);
    moveFocusOnEnter(list);
    return list;
}

// Each item starts with the two-digit month number, which showReport takes back with left(2).
const QStringList kMonths = {
    QStringLiteral("01 - Janeiro"),  QStringLiteral("02 - Fevereiro"),
    QStringLiteral("03 - Março"),    QStringLiteral("04 - Abril"),
    QStringLiteral("05 - Maio"),     QStringLiteral("06 - Junho"),
    QStringLiteral("07 - Julho"),    QStringLiteral("08 - Agosto"),
    QStringLiteral("09 - Setembro"), QStringLiteral("10 - Outubro"),
    QStringLiteral("11 - Novembro"), QStringLiteral("12 - Dezembro"),
};

}  // namespace

TfrmSelRelAgendaMensal::TfrmSelRelAgendaMensal(int tag, QWidget* parent)
    : QWidget(parent), tag_(tag), cbbUnidade_(choice("cbbUnidade", {})) {
    setObjectName(QStringLiteral("TfrmSelRelAgendaMensal"));
    setWindowTitle(QStringLiteral("Seleção de relatório."));
    const QDate today = db::serverNow().date();
    cbbAno_ = choice("cbbAno", reportYears(today.year()));
    cbbMes_ = choice("cbbMes", kMonths);
    loadUnitChoices(cbbUnidade_, false);
    cbbUnidade_->setCurrentIndex(0);
    cbbAno_->setCurrentIndex(cbbAno_->count() - 1);
    // Months map to indexes from zero, so the server month 1 selects "01 - Janeiro".
    cbbMes_->setCurrentIndex(today.month() - 1);

    auto* grid = new QGridLayout(this);
    auto* form = new QFormLayout;
    addLabelledRow(form, QStringLiteral("&Unidade:"), cbbUnidade_);
    addLabelledRow(form, QStringLiteral("A&no:"), cbbAno_);
    addLabelledRow(form, QStringLiteral("&Mês:"), cbbMes_);
    grid->addLayout(form, 0, 0, 1, 2);
    QPushButton* run =
        addSelectionButtons(this, grid, "bmpGerar", QStringLiteral("&Gerar relatório..."));
    connect(run, &QPushButton::clicked, this, [this] { reportErrors([this] { showReport(); }); });
}

void TfrmSelRelAgendaMensal::showReport() {
    if (tag_ == 51) {
        const AgendaMonth month{cbbAno_->currentText(), cbbMes_->currentText().left(2),
                                chosenUnit(cbbUnidade_)};
        // A false return keeps the screen open; closeScreen below is reached only after a preview
        // or for other tags.
        if (!TfrmRelAgendaMensalProcedimento::complete(month)) return;
        TfrmRelAgendaMensalProcedimento::preview(previewParent(), month);
    }
    closeScreen(this);
}

}  // namespace orbadil::attendance
