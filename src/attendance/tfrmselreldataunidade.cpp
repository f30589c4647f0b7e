/*
 * Builds a selection screen with a unit combo and a start/end period, then turns the choice into
 * the preview of the report its tag selects. The constructor lays out the unit row, the period
 * group and the selection buttons, and connects the show button to showReport through
 * reportErrors. showReport returns early, leaving the screen open, when no unit is chosen or
 * periodInOrder rejects the dates. Otherwise it calls the preview that matches tag_ and closes the
 * screen.
 */
#include "attendance/tfrmselreldataunidade.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "attendance/agendareports.h"
#include "attendance/reportselection.h"
#include "common/guard.h"
#include "common/inputs.h"
#include "common/messages.h"
#include "common/period.h"
#include "common/windows.h"
#include "db/keys.h"
#include "registry/registryreports.h"

namespace orbadil::attendance {

TfrmSelRelDataUnidade::TfrmSelRelDataUnidade(int tag, QWidget* parent)
    : QWidget(parent), tag_(tag), cbbUnidade_(new QComboBox) {
    setObjectName(QStringLiteral("TfrmSelRelDataUnidade"));
    setWindowTitle(QStringLiteral("Seleção de relatório."));
    // Both pickers start on the server's date, not the local clock, so the default period is that
    // single day.
    const QDate today = db::serverNow().date();
    dtpInicio_ = datePicker("dtpInicio", today);
    dtpFim_ = datePicker("dtpFim", today);
    cbbUnidade_->setObjectName(QStringLiteral("cbbUnidade"));
    moveFocusOnEnter(cbbUnidade_);
    loadUnitChoices(cbbUnidade_, true);
    cbbUnidade_->setCurrentIndex(0);

    auto* grid = new QGridLayout(this);
    auto* unit = new QFormLayout;
    addLabelledRow(unit, QStringLiteral("&Unidade :"), cbbUnidade_);
    grid->addLayout(unit, 0, 0, 1, 2);
    auto* period = new QGroupBox(QStringLiteral(" Periodo "));
    period->setObjectName(QStringLiteral("grbPeriodo"));
    auto* dates = new QFormLayout(period);
    addLabelledRow(dates, QStringLiteral("I&nicio:"), dtpInicio_);
    addLabelledRow(dates, QStringLiteral("&Fim:"), dtpFim_);
    grid->addWidget(period, 1, 0, 1, 2);
    QPushButton* show =
        addSelectionButtons(this, grid, "bmpVisualizar", QStringLiteral("&Visualizar impr."));
    // The click hands the whole showReport call to reportErrors as a callable instead of
    // connecting showReport directly.
    connect(show, &QPushButton::clicked, this, [this] { reportErrors([this] { showReport(); }); });
}

void TfrmSelRelDataUnidade::showReport() {
    const QString unit = chosenUnit(cbbUnidade_);
    if (unit.isEmpty()) {
        MessageService::current().information(QStringLiteral("Falta selecionar a unidade!"));
        // Focus goes back to the unit combo so the missing choice can be made at once; nothing is
        // previewed or closed.
        return cbbUnidade_->setFocus();
    }
    // When the dates are out of order the screen stays open and no preview is made.
    if (!periodInOrder(dtpInicio_, dtpFim_)) return;
    if (tag_ == 50)
        TfrmRelAgendaDiaria::preview(previewParent(), {dtpInicio_->date(), dtpFim_->date(), unit});
    // Unlike the daily agenda's argument, the registry period also carries the unit's displayed
    // text along with its key.
    const registry::RegistryPeriod period{dtpInicio_->date(), dtpFim_->date(), unit,
                                          cbbUnidade_->currentText()};
    if (tag_ == 38) registry::TfrmRelAnimaisCadastradoConsolidado::preview(previewParent(), period);
    if (tag_ == 39) registry::TfrmRelAnimaisMicrochipado::preview(previewParent(), period);
    // Reached after the tag's preview call, whichever tag matched.
    closeScreen(this);
}

}  // namespace orbadil::attendance
