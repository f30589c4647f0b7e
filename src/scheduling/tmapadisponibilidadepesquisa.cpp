/*
 * Runs the owner search used by the special booking tab. search checks that a search type is
 * chosen and some text is typed. It then rebuilds the proprietario statement with either an exact
 * CPF/CNPJ match or a name fragment, and shows the rows in the grid. choose copies the current row
 * into the one ChosenOwner kept by chosen() and accepts the dialog, after which the caller reads
 * that owner.
 */
#include "scheduling/tmapadisponibilidadepesquisa.h"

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
#include "db/quoting.h"
#include "db/recordset.h"
#include "registry/documents.h"

namespace orbadil::scheduling {

namespace {

const QString kDocument = QStringLiteral("CPF/CNPJ");
const QString kName = QStringLiteral("Nome");

// Grid columns as title and field. Id_Proprietario is selected by the statement but not shown.
QList<GridColumn> columns() {
    const auto column = [](const char* title, const char* field) {
        return GridColumn{.title = QString::fromUtf8(title), .field = QLatin1String(field)};
    };
    return {column("Nome", "Nome"), column("Tipo pessoa", "Tipo_Pessoa"),
            column("CPF/CNPJ", "Num_CPF_CNPJ"), column("E-mail", "Email_Proprietario")};
}

// A CPF or CNPJ is stored without punctuation, whatever the user typed.
QString condition(const QString& choice, const QString& data) {
    // A CPF/CNPJ must match exactly once documentCharacters has processed it. A name search wraps
    // the text in % on both sides, so it matches a fragment anywhere in nome.
    if (choice == kDocument)
        return QStringLiteral(" and Num_CPF_CNPJ = ") +
               db::quoted(registry::documentCharacters(data));
    return QStringLiteral(" and nome like ") + db::quoted(u'%' + data + u'%');
}

}  // namespace

// A function-level static: one owner for the whole run, shared by every dialog. It keeps its
// values when a later search finds nothing.
ChosenOwner& TMapaDisponibilidadePesquisa::chosen() {
    static ChosenOwner owner;
    return owner;
}

TMapaDisponibilidadePesquisa::TMapaDisponibilidadePesquisa(QWidget* parent)
    : QDialog(parent),
      rows_(new db::RecordSet(db::Connections::mainConnection(), this)),
      cbbSelecione_(new QComboBox(this)),
      edtDados_(new QLineEdit(this)),
      dbgPesquisa_(new DbGrid(this)) {
    setObjectName(QStringLiteral("TMapaDisponibilidadePesquisa"));
    setWindowTitle(QStringLiteral("Pesquisa"));
    cbbSelecione_->setObjectName(QStringLiteral("cbbSelecione"));
    cbbSelecione_->addItems({kDocument, kName});
    // No search type is chosen at first, and search() requires one.
    cbbSelecione_->setCurrentIndex(-1);
    moveFocusOnEnter(cbbSelecione_);
    edtDados_->setObjectName(QStringLiteral("edtDados"));
    dbgPesquisa_->setObjectName(QStringLiteral("dbgPesquisa"));
    dbgPesquisa_->setAccessibleName(QStringLiteral("Proprietários encontrados"));
    dbgPesquisa_->bind(rows_, columns());
    QPushButton* find = commandButton("bmpPesquisar", QStringLiteral("&Pesquisar"), this);
    QPushButton* ok = commandButton("bmpOK", QStringLiteral("&OK"), this);

    auto* form = new QFormLayout;
    addLabelledRow(form, QStringLiteral("&Selecione:"), cbbSelecione_);
    addLabelledRow(form, QStringLiteral("&Dados:"), edtDados_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(find);
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->addWidget(dbgPesquisa_, 1);
    // Tab moves through type, text, search, OK and then the grid, in the order they are used.
    setTabOrder(cbbSelecione_, edtDados_);
    setTabOrder(edtDados_, find);
    setTabOrder(find, ok);
    setTabOrder(ok, dbgPesquisa_);

    connect(find, &QPushButton::clicked, this, [this] { reportErrors([this] { search(); }); });
    connect(edtDados_, &QLineEdit::returnPressed, this,
            [this] { reportErrors([this] { search(); }); });
    connect(ok, &QPushButton::clicked, this, [this] { choose(); });
    connect(dbgPesquisa_, &DbGrid::activated, this, [this] { choose(); });
    resize(640, 380);
}

TMapaDisponibilidadePesquisa::~TMapaDisponibilidadePesquisa() = default;

void TMapaDisponibilidadePesquisa::search() {
    const QString choice = cbbSelecione_->currentText();
    if (cbbSelecione_->currentIndex() < 0) {
        highlightUntilLeft(cbbSelecione_);
        cbbSelecione_->setFocus();
        MessageService::current().information(
            QStringLiteral("Falta selecionar uma opção de pesquisa."));
        return;
    }
    const QString typed = edtDados_->text().trimmed();
    if (typed.isEmpty()) {
        edtDados_->setFocus();
        // The message names the chosen type, for example "Falta digitar o CPF/CNPJ."
        MessageService::current().information(QStringLiteral("Falta digitar o ") + choice + u'.');
        return;
    }
    // The statement is cleared before each search so that conditions do not pile up.
    rows_->clear();
    rows_->add(
        QStringLiteral(" select Nome, Num_CPF_CNPJ, Tipo_Pessoa, Email_Proprietario, "
                       "Id_Proprietario from proprietario "));
    // where 1=1 lets the condition always begin with " and ".
    rows_->add(QStringLiteral(" where 1=1 "));
    rows_->add(condition(choice, typed));
    rows_->open();
    if (rows_->isEmpty())
        MessageService::current().information(QStringLiteral("Nenhum proprietário encontrado."));
    else
        dbgPesquisa_->setFocus();
}

void TMapaDisponibilidadePesquisa::choose() {
    // If the result is not open or is empty, chosen() keeps its earlier values, yet the dialog is
    // still accepted.
    if (rows_->isOpen() && !rows_->isEmpty()) {
        ChosenOwner& owner = chosen();
        owner.id = rows_->value(QStringLiteral("Id_Proprietario")).toLongLong();
        owner.name = rows_->text(QStringLiteral("Nome")).trimmed();
        owner.document = rows_->text(QStringLiteral("Num_CPF_CNPJ")).trimmed();
    }
    accept();
}

}  // namespace orbadil::scheduling
