/*
 * Screen for printing an owner's animal identification card. The user searches owners by name
 * prefix or by code, and the grid lists one row per owner-and-animal pair with address and
 * documents. A print button opens the card for the current row's animal in the chosen orientation,
 * then closes the screen. search checks the input and reports "not found" both for an empty result
 * and for a failed open, and print needs a current row that has an animal.
 */
#include "registry/tfrmselrelcarteirinha.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/dbwidgets.h"
#include "common/guard.h"
#include "common/inputs.h"
#include "common/messages.h"
#include "common/windows.h"
#include "db/quoting.h"
#include "db/recordset.h"
#include "registry/card.h"

namespace orbadil::registry {

namespace {
// The chooser items are these texts, and statement and search compare currentText against them, so
// the labels double as the search-mode keys.
const QString kByName = QStringLiteral("Nome proprietário");
const QString kByCode = QStringLiteral("Cód. proprietário");
const QString kNotFound = QStringLiteral("Proprietário não encontrado!");

// Titles are decoded as UTF-8 because some carry accents; field names are plain Latin-1.
QList<GridColumn> columns() {
    const auto c = [](const char* title, const char* field) {
        return GridColumn{QString::fromUtf8(title), QLatin1String(field)};
    };
    return {c("Animal", "Nome_animal"),    c("Proprietário", "Nome_Prop"),
            c("Tipo", "TIP_LOGR"),         c("Logradouro", "NOM_LOGR"),
            c("Número", "NUM_IMOV_LOGR"),  c("Complemento", "DES_CMPL_ENDR"),
            c("Bairro", "NOM_BAIR"),       c("Identidade", "Num_CI"),
            c("CPF/CNPJ", "Num_CPF_CNPJ"), c("CEP", "NUM_CEP")};
}
}  // namespace

// query_ is owned by this widget and backs the grid.
TfrmSelRelCarteirinha::TfrmSelRelCarteirinha(QWidget* parent)
    : QWidget(parent), query_(new db::RecordSet(db::Connections::mainConnection(), this)) {
    setObjectName(QStringLiteral("frmSelRelCarteirinha"));
    setWindowTitle(QStringLiteral("Impressão de carteira de identificação..."));
    cbbCampo_ = new QComboBox(this);
    cbbCampo_->setObjectName(QStringLiteral("cbbCampo"));
    cbbCampo_->addItems({kByName, kByCode});
    // Starts with no mode selected, so search refuses until one is chosen.
    cbbCampo_->setCurrentIndex(-1);
    moveFocusOnEnter(cbbCampo_);
    edtTexto_ = new QLineEdit(this);
    edtTexto_->setObjectName(QStringLiteral("edtTexto"));
    forceUpperCase(edtTexto_);
    grid_ = new DbGrid(this);
    grid_->setObjectName(QStringLiteral("dbgAnimais"));
    grid_->setAccessibleName(QStringLiteral("Animais do proprietário"));
    grid_->bind(query_, columns());

    auto* form = new QFormLayout;
    addLabelledRow(form, QStringLiteral("Sele&cione:"), cbbCampo_);
    addLabelledRow(form, QStringLiteral("&Texto:"), edtTexto_);
    QPushButton* find = commandButton("bmpLocalizar", QStringLiteral("&Localizar"), this);
    QPushButton* portrait =
        commandButton("bmpHorizontal", QStringLiteral("Imp. &Horizontal..."), this);
    QPushButton* landscape =
        commandButton("bmpVertical", QStringLiteral("&Imp. &Verdical..."), this);
    QPushButton* leave = commandButton("bmpSair", QStringLiteral("&Sair"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {find, portrait, landscape, leave}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->addWidget(grid_, 1);

    connect(find, &QPushButton::clicked, this, [this] { reportErrors([this] { search(); }); });
    connect(edtTexto_, &QLineEdit::returnPressed, this,
            [this] { reportErrors([this] { search(); }); });
    // Each print button passes its orientation to print inside reportErrors, so failures are
    // reported rather than thrown out of the slot.
    connect(portrait, &QPushButton::clicked, this,
            [this] { reportErrors([this] { print(report::Orientation::Portrait); }); });
    connect(landscape, &QPushButton::clicked, this,
            [this] { reportErrors([this] { print(report::Orientation::Landscape); }); });
    // "Sair" closes through closeScreen without printing.
    connect(leave, &QPushButton::clicked, this, [this] { closeScreen(this); });
    resize(720, 400);
}

void TfrmSelRelCarteirinha::refuse(const QString& message, QWidget* field) {
    MessageService::current().information(message);
    field->setFocus();
}

// The left join to animal keeps owners with no animals as rows with an empty Id_Animal, which
// print then refuses. The code is appended unquoted, and search has already required digits. A
// name goes through db::escaped inside literal quotes with a trailing %, making it a prefix match.
QStringList TfrmSelRelCarteirinha::statement() const {
    const QString text = edtTexto_->text().trimmed();
    QStringList lines{
        QStringLiteral(" select a.Id_Proprietario, a.Nome as Nome_Prop, a.Num_CPF_CNPJ, Num_CI, "),
        QStringLiteral(" b.Id_Animal, b.Nome as Nome_animal, c.Id_Endereco, c.TIP_LOGR, "
                       "c.NOM_LOGR, "),
        QStringLiteral(" c.NUM_IMOV_LOGR, c.DES_CMPL_ENDR, c.NOM_BAIR, c.NUM_CEP "),
        QStringLiteral(" from proprietario a "),
        QStringLiteral(" left join animal b on (a.id_proprietario = b.id_proprietario) "),
        QStringLiteral(" left join endereco c on (a.id_endereco = c.id_endereco) "),
        QStringLiteral(" where 1=1 "),
    };
    // Any mode other than the code label, including the name label, falls through to the name
    // LIKE.
    if (cbbCampo_->currentText() == kByCode)
        lines << QStringLiteral(" and a.id_proprietario =  ") + text;
    else
        lines << QStringLiteral(" and a.nome like '") + db::escaped(text) + QStringLiteral("%'");
    return lines;
}

void TfrmSelRelCarteirinha::search() {
    if (cbbCampo_->currentIndex() < 0) {
        refuse(QStringLiteral("Falta selecionar o tipo de consulta!"), cbbCampo_);
        return;
    }
    const QString text = edtTexto_->text().trimmed();
    if (text.isEmpty()) {
        refuse(QStringLiteral("Falta digitar o texto a ser consultado!"), edtTexto_);
        return;
    }
    // A code with anything but digits names no owner; the statement never sees it.
    if (cbbCampo_->currentText() == kByCode && !db::isDigitsOnly(text)) {
        refuse(kNotFound, edtTexto_);
        return;
    }
    query_->clear();
    for (const QString& line : statement()) query_->add(line);
    // A failed open is shown as "owner not found" instead of reaching reportErrors.
    try {
        query_->open();
    } catch (const Error&) {
        refuse(kNotFound, edtTexto_);
        return;
    }
    // An empty result leaves the grid empty and shows the same not-found message.
    if (query_->rowCount() == 0) refuse(kNotFound, edtTexto_);
}

void TfrmSelRelCarteirinha::print(report::Orientation orientation) {
    // The row count is checked before reading the current row. An owner without animals yields an
    // empty Id_Animal and is refused the same way.
    const QString animal =
        query_->rowCount() > 0 ? query_->text(QStringLiteral("Id_Animal")).trimmed() : QString();
    if (animal.isEmpty()) {
        MessageService::current().information(QStringLiteral("Animal não encontrado."));
        grid_->setFocus();
        return;
    }
    // The card gets this screen's top-level window as parent only when the screen itself has a
    // parent.
    showCard(animal, orientation, parentWidget() ? window() : nullptr);
    // The screen closes once the card has been shown.
    closeScreen(this);
}

}  // namespace orbadil::registry
