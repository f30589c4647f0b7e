/*
 * Builds the selection window for report 040: a professional combo, a start date, an end date and
 * two buttons. The constructor fills the combo and reads the server date for both pickers.
 * "&Visualizar..." checks the period and hands the chosen key and days to
 * TfrmRelAgendaProfissional::preview. The window closes once the preview returns.
 */
#include "scheduling/tfrmselagendaprofissional.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/guard.h"
#include "common/inputs.h"
#include "common/period.h"
#include "common/windows.h"
#include "db/keys.h"
#include "db/query.h"
#include "scheduling/tfrmrelagendaprofissional.h"

namespace orbadil::scheduling {

TfrmSelAgendaProfissional::TfrmSelAgendaProfissional(QWidget* parent)
    : QWidget(parent), cbbProfissional_(new QComboBox(this)) {
    setObjectName(QStringLiteral("TfrmSelAgendaProfissional"));
    setWindowTitle(QStringLiteral("Agenda profissional."));
    cbbProfissional_->setObjectName(QStringLiteral("cbbProfissional"));
    // Picked, never typed: the report reads the chosen item's key.
    cbbProfissional_->setEditable(false);
    moveFocusOnEnter(cbbProfissional_);
    // Both pickers start from the local date. The server date replaces it only if the block below
    // runs through, and that date is read only after the list has loaded.
    QDate today = QDate::currentDate();
    reportErrors([&] {
        loadProfessionals();
        today = db::serverNow().date();
    });
    dtpInicial_ = datePicker("dtpInicial", today);
    dtpFinal_ = datePicker("dtpFinal", today);

    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    addLabelledRow(form, QStringLiteral("&Profissional:"), cbbProfissional_);
    addLabelledRow(form, QStringLiteral("&Inicial:"), dtpInicial_);
    addLabelledRow(form, QStringLiteral("&Final:"), dtpFinal_);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* show = commandButton("bmpVisualizar", QStringLiteral("&Visualizar..."), this);
    QPushButton* cancel = commandButton("bmpCancelar", QStringLiteral("&Cancelar"), this);
    buttons->addWidget(show);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(show, &QPushButton::clicked, this, [this] { reportErrors([this] { showReport(); }); });
    connect(cancel, &QPushButton::clicked, this, [this] { closeScreen(this); });
}

void TfrmSelAgendaProfissional::loadProfessionals() {
    cbbProfissional_->clear();
    // The first item carries "0", which the report query takes as every professional.
    cbbProfissional_->addItem(QStringLiteral("0 - Todos"), QStringLiteral("0"));
    db::Query q;
    q.add(QStringLiteral(" select id_profissional, nome from profissional  "));
    for (q.open(); !q.eof(); q.next()) {
        const QString key = q.text(QStringLiteral("id_profissional"));
        // Each item shows "key - name" and keeps the bare key as its data, which showReport passes
        // on.
        cbbProfissional_->addItem(key + QStringLiteral(" - ") + q.text(QStringLiteral("nome")),
                                  key);
    }
    cbbProfissional_->setCurrentIndex(0);
}

void TfrmSelAgendaProfissional::showReport() {
    // When periodInOrder refuses the dates, nothing is shown and the window stays open.
    if (!periodInOrder(dtpInicial_, dtpFinal_)) return;
    const QString key = cbbProfissional_->currentData().toString();
    TfrmRelAgendaProfissional::preview(
        this, {dtpInicial_->date(), dtpFinal_->date(), key.isEmpty() ? QStringLiteral("0") : key});
    closeScreen(this);
}

QWidget* openProfessionalAgenda(QWidget* parent) {
    return new TfrmSelAgendaProfissional(parent);
}

}  // namespace orbadil::scheduling
