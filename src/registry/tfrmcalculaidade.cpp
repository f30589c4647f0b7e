/*
 * Turns an age in years and months into an estimated birth date and, on OK, writes the typed or
 * calculated date into the opener's animal as Data_Nascimento. calculate() fills the masked birth
 * field from the age and keeps the full date in calculated_. accept() reads the field back through
 * typedBirthDate(), which prefers calculated_ while the text is unchanged, and checks that the
 * date is real and not after the server's today before closing the screen. Both buttons run
 * through reportErrors, and the opener is held by a QPointer, so an opener that is already gone is
 * skipped.
 */
#include "registry/tfrmcalculaidade.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/editmask.h"
#include "common/formats.h"
#include "common/guard.h"
#include "common/inputs.h"
#include "common/messages.h"
#include "common/windows.h"
#include "db/keys.h"
#include "registry/animalpage.h"
#include "registry/documents.h"

namespace orbadil::registry {

namespace {
// The birth field shows only two year digits, so this format serves both to display calculated_
// and to compare the field's text against it.
const QString kShortDate = QStringLiteral("dd/MM/yy");

// Each age entry takes at most four digits and passes the focus on when Enter is pressed.
QLineEdit* numberEdit(const char* name, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setMaxLength(4);
    digitsOnly(e);
    moveFocusOnEnter(e);
    return e;
}
}  // namespace

TfrmCalcula_Idade::TfrmCalcula_Idade(AnimalPage* opener, QWidget* parent)
    : QWidget(parent), opener_(opener) {
    setObjectName(QStringLiteral("frmCalcula_Idade"));
    setWindowTitle(QStringLiteral("Calcula Idade"));
    months_ = numberEdit("edtMeses", this);
    years_ = numberEdit("edtAno", this);
    birth_ = new QLineEdit(this);
    birth_->setObjectName(QStringLiteral("mskDataNascimento"));
    applyEditMask(birth_, u"!99/99/00;1;_");
    auto* form = new QFormLayout;
    addLabelledRow(form, QStringLiteral("&Mêses :"), months_);
    addLabelledRow(form, QStringLiteral("A&no :"), years_);
    addLabelledRow(form, QStringLiteral("&Data de Nascimanto :"), birth_);
    QPushButton* calculateButton = commandButton("btnCalcular", QStringLiteral("&Calcular"), this);
    QPushButton* ok = commandButton("btnOK", QStringLiteral("&OK"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(calculateButton);
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    connect(calculateButton, &QPushButton::clicked, this,
            [this] { reportErrors([this] { calculate(); }); });
    connect(ok, &QPushButton::clicked, this, [this] { reportErrors([this] { accept(); }); });
}

void TfrmCalcula_Idade::refuse(const QString& message, QWidget* field) {
    MessageService::current().information(message);
    field->setFocus();
}

void TfrmCalcula_Idade::calculate() {
    // The edits take digits only, so a blank is the only text that is not a number.
    const int months = months_->text().toInt();
    const int years = years_->text().toInt();
    // A refused age leaves the birth field and calculated_ as they were and puts the focus on the
    // years entry.
    if (ageTooOld(months, years)) {
        refuse(QStringLiteral("Informe uma idade menor que 100 anos."), years_);
        return;
    }
    calculated_ = birthDateFromAge(db::serverNow().date(), months, years);
    birth_->setText(calculated_.toString(kShortDate));
}

// While the field still shows calculated_ in its two-digit form, the full date is returned, which
// keeps the century calculate() found. Any other text is parsed with today's year as the
// reference, and text that cannot be parsed gives no value.
std::optional<QDate> TfrmCalcula_Idade::typedBirthDate(const QDate& today) const {
    if (calculated_.isValid() && birth_->text() == calculated_.toString(kShortDate))
        return calculated_;
    return parseShortDate(birth_->text(), today.year());
}

void TfrmCalcula_Idade::accept() {
    // A birth field with nothing typed closes the screen without touching the animal.
    if (!maskedValue(*birth_, false).isEmpty()) {
        const QDate today = db::serverNow().date();
        const std::optional<QDate> date = typedBirthDate(today);
        if (!date) {
            refuse(QStringLiteral("Data de nascimento inválida."), birth_);
            return;
        }
        if (*date > today) {
            refuse(QStringLiteral("A data de nascimento não pode ser posterior à data atual."),
                   birth_);
            return;
        }
        // The date is stored at midnight, and only while the opener still exists and is editing;
        // otherwise the date is checked but stored nowhere.
        if (opener_ && opener_->editing())
            opener_->animal().setValue(QStringLiteral("Data_Nascimento"),
                                       QDateTime(*date, QTime(0, 0)));
    }
    closeScreen(this);
}

}  // namespace orbadil::registry
