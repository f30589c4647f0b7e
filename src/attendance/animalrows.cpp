/*
 * Keeps an owner list, an animal list, their code fields and a record set of one table's rows per
 * animal in step. Choosing an owner reloads its animals and stands on the first one. Choosing an
 * animal copies its key into its code field and reopens the rows. With typed codes, finishing a
 * code locates that key in its list, and when this changes the list's entry the same chain runs.
 * page lays the widgets out, and removeCurrent deletes the current row inside a transaction and
 * then reads the rows again.
 */
#include "attendance/animalrows.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/dbwidgets.h"
#include "common/guard.h"
#include "common/inputs.h"
#include "common/messages.h"
#include "db/query.h"
#include "db/recordset.h"

namespace orbadil::attendance {

namespace {

QString keyText(const DbLookupCombo* list) {
    // A null key gives an empty string, which the callers read as nothing chosen.
    return list->key().isNull() ? QString() : QString::number(list->key().toLongLong());
}

QLineEdit* codeField(const char* name, bool typed) {
    auto* edit = new QLineEdit;
    edit->setObjectName(QLatin1String(name));
    // Without typed codes the field only shows the key chosen in its list.
    if (!typed) {
        edit->setReadOnly(true);
        return edit;
    }
    // Typed codes are limited to nine digits, so the text converts to a qlonglong without
    // overflow.
    digitsOnly(edit);
    edit->setMaxLength(9);
    return edit;
}

DbLookupCombo* list(const char* name) {
    auto* combo = new DbLookupCombo;
    combo->setObjectName(QLatin1String(name));
    return combo;
}

void locateTyped(QLineEdit* code, DbLookupCombo* list) {
    // An empty field leaves the list as it was.
    if (!code->text().isEmpty()) locateKey(list, code->text().toLongLong());
}

}  // namespace

bool locateKey(DbLookupCombo* list, qlonglong key) {
    return list->locate(key);
}

AnimalRows::AnimalRows(Config config, QWidget* screen)
    : QObject(screen),
      config_(std::move(config)),
      owners_(list("dblProprietario")),
      animals_(list("dblAnimal")),
      ownerCode_(codeField("dbeCod_Prop", config_.typedCodes)),
      animalCode_(codeField("dbeCod_Animal", config_.typedCodes)),
      rows_(new db::RecordSet(db::Connections::mainConnection(), this)) {
    // Each list handler runs through reportErrors, so errors raised while reacting to a list
    // change go through it.
    const auto run = [](auto handler) { return [handler] { reportErrors(handler); }; };
    connect(owners_, &QComboBox::currentIndexChanged, this, run([this] { ownerChosen(); }));
    connect(animals_, &QComboBox::currentIndexChanged, this, run([this] { animalChosen(); }));
    // Without typed codes the code fields are read-only and need no handler.
    if (!config_.typedCodes) return;
    connect(ownerCode_, &QLineEdit::editingFinished, this,
            [this] { locateTyped(ownerCode_, owners_); });
    connect(animalCode_, &QLineEdit::editingFinished, this,
            [this] { locateTyped(animalCode_, animals_); });
}

QWidget* AnimalRows::page(const QList<QPair<QString, QWidget*>>& fields,
                          const QList<QPushButton*>& buttons, QWidget* grid) const {
    auto* page = new QWidget;
    auto* form = new QFormLayout;
    QList<QPair<QString, QWidget*>> rows = {{QStringLiteral("Cód. prop.:"), ownerCode_},
                                            {QStringLiteral("&Proprietário:"), owners_},
                                            {QStringLiteral("Cód. animal.:"), animalCode_},
                                            {QStringLiteral("A&nimal:"), animals_}};
    QWidget* previous = nullptr;
    // The four owner and animal rows always come first, so previous is set before the Tab order
    // below uses it.
    for (const auto& [caption, field] : rows + fields) {
        addLabelledRow(form, caption, field);
        moveFocusOnEnter(field);
        previous = field;
    }
    auto* row = new QHBoxLayout;
    for (QPushButton* b : buttons) row->addWidget(b);
    row->addStretch();
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addLayout(row);
    layout->addWidget(grid, 1);
    // As they read: the fields, the buttons, then the grid.
    for (QPushButton* next : buttons) QWidget::setTabOrder(std::exchange(previous, next), next);
    // The loop above uses std::exchange to hand back the widget before and move previous on,
    // chaining the last field to the first button and each button to the next. Here the last of
    // them leads to the grid, and with no buttons the last field leads straight to it.
    QWidget::setTabOrder(previous, grid);
    return page;
}

void AnimalRows::loadOwners(const QString& statement) {
    // The key is taken before loadList replaces the entries, so the same owner can be found again
    // in the new list.
    const QVariant owner = owners_->key();
    db::Query owners;
    owners.add(statement);
    owners_->loadList(owners, QStringLiteral("id_proprietario"), QStringLiteral("nome"));
    if (!owner.isNull()) locateKey(owners_, owner.toLongLong());
    // Called directly so that the animals, the code field and the rows follow the list even when
    // its index did not change.
    ownerChosen();
}

void AnimalRows::locate(qlonglong owner, qlonglong animal) {
    // The owner goes first because choosing it reloads the animal list, and the animal key is then
    // looked up in that new list.
    locateKey(owners_, owner);
    locateKey(animals_, animal);
}

QString AnimalRows::ownerKey() const {
    return keyText(owners_);
}

QString AnimalRows::animalKey() const {
    return keyText(animals_);
}

void AnimalRows::ownerChosen() {
    ownerCode_->setText(ownerKey());
    // With no owner the animal list is emptied, and animalChosen then closes the rows.
    if (ownerKey().isEmpty()) {
        animals_->clear();
        return animalChosen();
    }
    db::Query animals;
    animals.add(QStringLiteral(" select id_animal, nome from animal "));
    animals.add(QStringLiteral(" where id_proprietario = ") + ownerKey());
    if (!config_.animalOrder.isEmpty()) animals.add(config_.animalOrder);
    animals_->loadList(animals, QStringLiteral("id_animal"), QStringLiteral("nome"));
    if (animals_->count() > 0) animals_->setCurrentIndex(0);
    // Called as well so that the code field and the rows follow even when the index stayed the
    // same.
    animalChosen();
}

void AnimalRows::animalChosen() {
    animalCode_->setText(animalKey());
    reloadRows();
}

void AnimalRows::reloadRows() {
    // With no animal the record set is closed and no rows are shown.
    if (animalKey().isEmpty()) return rows_->close();
    rows_->clear();
    rows_->add(QStringLiteral(" select * from ") + config_.table + u' ');
    rows_->add(QStringLiteral(" where id_animal = ") + animalKey());
    rows_->open();
}

bool AnimalRows::removeCurrent() {
    if (!rows_->isOpen() || rows_->isEmpty()) {
        MessageService::current().information(
            QStringLiteral("Registro não encontrado para exclusão."));
        return false;
    }
    if (!MessageService::current().confirm(
            QStringLiteral("O registro será excluido definitivamente.\rDeseja continuar?")))
        return false;
    // The key is read from the current row before the delete, as a number, so the statement holds
    // only digits.
    const QString key = QString::number(rows_->value(config_.key).toLongLong());
    // No record set joins the transaction, and only the delete runs in it. The rows are read again
    // afterwards so that the deleted row leaves the grid.
    db::writeTogether({}, [&] {
        db::Query erase;
        erase.add(QStringLiteral("delete from ") + config_.table);
        erase.add(QStringLiteral("where"));
        erase.add(u' ' + config_.key + QStringLiteral(" = ") + key);
        erase.exec();
    });
    reloadRows();
    return true;
}

}  // namespace orbadil::attendance
