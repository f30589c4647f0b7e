/*
 * Lets the user pick a street from pesquisaLograd and writes it into the record set of an address
 * being edited. search() builds a select from a fixed filter plus one condition for the chosen
 * field, keeps it in statement_ without an order clause, and opens it sorted by street name.
 * sortBy() reopens the same statement with another order. openRows() is the one place that reloads
 * the rows and updates the record count. accept(), reached from "&OK" or an activated row, copies
 * the current row into the address and closes the screen.
 */
#include "registry/tfrmenderecopesquisa.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "common/dbwidgets.h"
#include "common/guard.h"
#include "common/inputs.h"
#include "common/messages.h"
#include "common/statuspanels.h"
#include "common/windows.h"
#include "db/quoting.h"

namespace orbadil::registry {

namespace {

// Code fields are compared as unquoted numbers, so search() checks them for digits only before
// criterion() puts the text into SQL.
bool numeric(AddressBlock::SearchField field) {
    return field == AddressBlock::SearchField::StreetCode ||
           field == AddressBlock::SearchField::NeighbourhoodCode;
}

// The condition each field of the chooser adds; names match by their beginning.
QString criterion(AddressBlock::SearchField field, const QString& text) {
    using F = AddressBlock::SearchField;
    // Example: StreetName with "RUA A" gives "and nom_logr like 'RUA A%'", and StreetCode with
    // "15" gives "and num_logr = 15"; past the switch, an empty string adds no condition.
    switch (field) {
        case F::StreetCode:
            return "and num_logr = " + text;
        case F::StreetName:
            return "and nom_logr like '" + db::escaped(text) + "%" + "'";
        case F::NeighbourhoodCode:
            return "and num_bair = " + text;
        case F::NeighbourhoodName:
            return "and nom_bair like '" + db::escaped(text) + "%" + "'";
    }
    return {};
}

// The hidden NUM_SEQU_LOGR column still counts in sortBy()'s bounds check, so indices 0 to 4 can
// all be sorted.
QList<GridColumn> columns() {
    return {
        {.title = QStringLiteral("Núm. lograd."), .field = QStringLiteral("NUM_LOGR")},
        {.title = QStringLiteral("Tipo lograd."), .field = QStringLiteral("tip_logr")},
        {.title = QStringLiteral("Lograd."), .field = QStringLiteral("nom_logr")},
        {.title = QStringLiteral("Bairro"), .field = QStringLiteral("nom_bair")},
        {.title = QStringLiteral("Seq. lograd."),
         .field = QStringLiteral("NUM_SEQU_LOGR"),
         .hidden = true},
    };
}

// A null value stays null instead of becoming an empty string, so a missing name is written as
// null.
QVariant trimmedText(const QVariant& value) {
    return value.isNull() ? QVariant() : QVariant(value.toString().trimmed());
}

}  // namespace

TfrmEnderecoPesquisa::TfrmEnderecoPesquisa(Target target, db::RecordSet* address, QWidget* parent)
    : QWidget(parent),
      target_(target),
      address_(address),
      rows_(new db::RecordSet(QStringLiteral("DB_Padrao"), this)) {
    setObjectName(QStringLiteral("frmEnderecoPesquisa"));
    setWindowTitle(QStringLiteral("Pesquisa endereço."));
    cbbCampo_ = new QComboBox(this);
    cbbCampo_->setObjectName(QStringLiteral("cbbCampo"));
    cbbCampo_->addItems({QStringLiteral("Núm lograd."), QStringLiteral("Logradouro"),
                         QStringLiteral("Núm. bairro"), QStringLiteral("Bairro")});
    // Street name is the default field; the item order must match Field, because field() casts the
    // index.
    cbbCampo_->setCurrentIndex(int(Field::StreetName));
    moveFocusOnEnter(cbbCampo_);
    edtTexto_ = new QLineEdit(this);
    edtTexto_->setObjectName(QStringLiteral("edtTexto"));
    forceUpperCase(edtTexto_);
    moveFocusOnEnter(edtTexto_);
    QPushButton* find = commandButton("bmpPesquisar", QStringLiteral("&Pesquisar"), this);
    grid_ = new DbGrid(this);
    grid_->setObjectName(QStringLiteral("dbgPrincipal"));
    grid_->bind(rows_, columns());
    QPushButton* ok = commandButton("bmpOK", QStringLiteral("&OK"), this);

    auto* layout = new QVBoxLayout(this);
    auto* criteria = new QGridLayout;
    auto* fieldLabel = new QLabel(QStringLiteral("&Campo:"), this);
    fieldLabel->setBuddy(cbbCampo_);
    auto* textLabel = new QLabel(QStringLiteral("&Texto:"), this);
    textLabel->setBuddy(edtTexto_);
    criteria->addWidget(fieldLabel, 0, 0);
    criteria->addWidget(cbbCampo_, 0, 1);
    criteria->addWidget(textLabel, 0, 2);
    criteria->addWidget(edtTexto_, 0, 3);
    criteria->addWidget(find, 0, 4);
    criteria->setColumnStretch(3, 1);
    layout->addLayout(criteria);
    layout->addWidget(grid_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    layout->addLayout(buttons);
    auto* bar = new QStatusBar(this);
    bar->setSizeGripEnabled(false);
    status_ = std::make_unique<StatusPanels>(bar, 2, 1);
    layout->addWidget(bar);
    resize(560, 380);

    connect(find, &QPushButton::clicked, this, [this] { reportErrors([this] { search(); }); });
    connect(ok, &QPushButton::clicked, this, [this] { reportErrors([this] { accept(); }); });
    connect(grid_, &DbGrid::activated, this, [this] { reportErrors([this] { accept(); }); });
    connect(grid_, &DbGrid::titleClicked, this,
            [this](int column) { reportErrors([this, column] { sortBy(column); }); });
}

TfrmEnderecoPesquisa::~TfrmEnderecoPesquisa() = default;

void TfrmEnderecoPesquisa::setField(Field field) {
    cbbCampo_->setCurrentIndex(int(field));
}

TfrmEnderecoPesquisa::Field TfrmEnderecoPesquisa::field() const {
    return Field(cbbCampo_->currentIndex());
}

void TfrmEnderecoPesquisa::setText(const QString& text) {
    edtTexto_->setText(text);
}

void TfrmEnderecoPesquisa::search() {
    const QString text = edtTexto_->text().trimmed();
    // Text with a non-digit in a code field leaves statement_ and the shown rows as they were.
    if (numeric(field()) && !db::isDigitsOnly(text)) {
        MessageService::current().information(digitsOnlyMessage());
        edtTexto_->setFocus();
        return;
    }
    statement_ = {
        " select distinct tip_bair, num_bair, nom_bair, NUM_LOGR,NUM_SEQU_LOGR,tip_logr, "
        "nom_logr ",
        " from pesquisaLograd ", " where tip_clss_bair in ( 'o','p') ", " and ind_bair_cord = 'N' ",
        criterion(field(), text)};
    // statement_ holds no order clause, so the default order by street name is added only here and
    // sortBy() can append its own.
    openRows(statement_ + QStringList{" order by nom_logr "});
    grid_->markColumn(-1);
    // Panel 1 shows the field and the text searched, for example "Logradouro - RUA A"; panel 0
    // gets the count from openRows().
    status_->setText(1, cbbCampo_->currentText() + " - " + text);
}

void TfrmEnderecoPesquisa::openRows(const QStringList& statement) {
    rows_->clear();
    for (const QString& line : statement) rows_->add(line);
    rows_->open();
    status_->setText(0, "Qt. registro: " + QString::number(rows_->rowCount()));
}

void TfrmEnderecoPesquisa::sortBy(int column) {
    // Ignored before the first search and for column indices outside the grid's columns.
    if (statement_.isEmpty() || column < 0 || column >= grid_->columns().size()) return;
    openRows(statement_ + QStringList{"Order by " + grid_->columns().at(column).field});
    grid_->markColumn(column);
}

void TfrmEnderecoPesquisa::accept() {
    writeChosen();
    closeScreen(this);
}

void TfrmEnderecoPesquisa::writeChosen() {
    // Nothing is written unless an address record set was given, it is in edit mode and a row is
    // current; the screen closes in every case.
    if (!address_ || !address_->isEditing() || rows_->currentRow() < 0) return;
    const QVariant neighbourhood = rows_->value("num_bair");
    address_->setValue("NUM_LOGR", rows_->value("NUM_LOGR"));
    address_->setValue("NOM_LOGR", trimmedText(rows_->value("nom_logr")));
    address_->setValue("TIP_LOGR", trimmedText(rows_->value("tip_logr")));
    address_->setValue("NUM_SEQU_LOGR", rows_->value("NUM_SEQU_LOGR"));
    address_->setValue("NUM_BAIR", neighbourhood);
    // The neighbourhood name is always copied for the AnimalAddress target, and for other targets
    // only when the row has a neighbourhood code; NUM_BAIR is written either way, null included.
    if (target_ == Target::AnimalAddress || !neighbourhood.isNull())
        address_->setValue("NOM_BAIR", trimmedText(rows_->value("nom_bair")));
}

}  // namespace orbadil::registry
