/*
 * Owner search window for the animal-transfer screen. The chooser position and typed text become a
 * statement through ownerSearchStatement, which is loaded into the record set the grid shows.
 * search checks the input and opens the rows, and choose fills the transfer screen from the
 * current row and then closes the window. With target 1 that fill also runs after each search and
 * at every current-row change, so the transfer screen follows the grid. The address handed over is
 * read from the grid's fourth column, whose value is looked up per row from the endereco table.
 */
#include "registry/tfrmproprietariopesquisa.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/dbwidgets.h"
#include "common/guard.h"
#include "common/inputs.h"
#include "common/messages.h"
#include "db/quoting.h"
#include "db/recordset.h"
#include "registry/tfrmtransferir_animal.h"

namespace orbadil::registry {

namespace {

// Values match the chooser's item positions, 0 "Código" to 3 "Logradouro", and
// ownerSearchStatement switches on them directly.
enum Criterion { Code, Name, Document, Street };

// Punctuation typed with a CPF or CNPJ goes; a CNPJ may hold letters, stored upper-case.
QString documentText(const QString& typed) {
    // Example: "123.456-7a" keeps only letters and digits and becomes "1234567A"; text of
    // punctuation alone becomes empty.
    QString out;
    for (const QChar c : typed)
        if (c.isLetterOrNumber()) out += c.toUpper();
    return out;
}

// The order is load-bearing: rowAddress reads model column 3, so the "Endereço" lookup must stay
// fourth.
QList<GridColumn> gridColumns() {
    return {
        {.title = QStringLiteral("Cód. prop."), .field = QStringLiteral("id_proprietario")},
        {.title = QStringLiteral("Nome"), .field = QStringLiteral("nome")},
        {.title = QStringLiteral("Identidade"), .field = QStringLiteral("num_ci")},
        lookupColumn(QStringLiteral("Endereço"), QStringLiteral("id_endereco"),
                     {QStringLiteral(" select id_endereco, tip_logr, nom_logr, num_imov_logr "),
                      QStringLiteral(" ,des_cmpl_endr, nom_bair from endereco  "),
                      QStringLiteral(" where id_endereco = ")},
                     [](const db::Query& q) -> QVariant {
                         // When no endereco row matches, this message text stands in the column,
                         // and fill then passes it on as the address.
                         if (q.eof()) return QStringLiteral("Endereço não encontrado.");
                         // The five address columns of the looked-up row are joined the same way
                         // the transfer screen expects.
                         return transferAddressText(q.text(QStringLiteral("tip_logr")),
                                                    q.text(QStringLiteral("nom_logr")),
                                                    q.text(QStringLiteral("num_imov_logr")),
                                                    q.text(QStringLiteral("des_cmpl_endr")),
                                                    q.text(QStringLiteral("nom_bair")));
                     }),
    };
}

QString rowAddress(const DbGrid* grid, const db::RecordSet& rows) {
    // Reads the displayed value of the current row's fourth column, that is, the lookup's output
    // rather than a stored field of rows.
    return grid->model()->index(rows.currentRow(), 3).data().toString();
}

}  // namespace

// Each part is trimmed and empty parts are skipped. Example: "RUA", "A", "10", "", "CENTRO" gives
// "RUA " + "A" + " nº 10; " + "Bairro: CENTRO", so the result is "RUA A nº 10; Bairro: CENTRO".
QString transferAddressText(const QString& streetType, const QString& street, const QString& number,
                            const QString& complement, const QString& district) {
    QString out;
    if (!streetType.trimmed().isEmpty()) out += streetType.trimmed() + u' ';
    if (!street.trimmed().isEmpty()) out += street.trimmed();
    if (!number.trimmed().isEmpty())
        out += QStringLiteral(" nº ") + number.trimmed() + QStringLiteral("; ");
    if (!complement.trimmed().isEmpty()) out += complement.trimmed();
    if (!district.trimmed().isEmpty()) out += QStringLiteral("Bairro: ") + district.trimmed();
    return out;
}

// The base statement ends in "where 1=1" so each criterion appends exactly one "and" clause. Name
// and Street are prefix LIKE matches quoted by db::quoted, and Document compares the normalised
// text for equality.
std::optional<QStringList> ownerSearchStatement(int criterion, const QString& typed) {
    const QString text = typed.trimmed();
    QStringList s{
        QStringLiteral(" select id_proprietario,nome, num_CPF_CNPJ,NOM_LOGR, "),
        QStringLiteral(" TIP_LOGR,NUM_IMOV_LOGR,DES_CMPL_ENDR, num_ci, a.id_endereco "),
        QStringLiteral(" from proprietario a "),
        QStringLiteral(" left outer join  endereco b on (a.id_endereco = b.id_endereco) "),
        QStringLiteral(" where 1=1 ")};
    switch (criterion) {
        case Code:
            // The code is appended without quotes, so only digit-only text is allowed through;
            // anything else yields nullopt.
            if (!db::isDigitsOnly(text)) return std::nullopt;
            return s << QStringLiteral(" and  id_proprietario = ") + text;
        case Name:
            // Example: "JO" becomes nome LIKE the quoted "JO%", matching every name starting with
            // JO.
            return s << QStringLiteral(" and  nome LIKE ") + db::quoted(text + u'%');
        case Document:
            // Text such as "./-" normalises to empty and yields nullopt, which search reports with
            // the CPF/CNPJ message.
            if (documentText(text).isEmpty()) return std::nullopt;
            return s << QStringLiteral(" and  Num_CPF_CNPJ = ") + db::quoted(documentText(text));
        case Street:
            return s << QStringLiteral(" and  NOM_LOGR like ") + db::quoted(text + u'%');
        default:
            return std::nullopt;
    }
}

// rows_ is owned by this widget. transfer_ is held through QPointer, so it reads as null once the
// transfer screen is destroyed.
TfrmProprietarioPesquisa::TfrmProprietarioPesquisa(int target, TfrmTransferir_Animal* transfer,
                                                   QWidget* parent)
    : QWidget(parent),
      target_(target),
      transfer_(transfer),
      rows_(new db::RecordSet(db::Connections::mainConnection(), this)) {
    setObjectName(QStringLiteral("TfrmProprietarioPesquisa"));
    setWindowTitle(QStringLiteral("Pesquisa prorietário."));
    // Closing destroys the widget, so after choose or Escape the object is gone.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* tabs = new QTabWidget(this);
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tbsPesquisa"));
    tabs->addTab(page, QStringLiteral("Pesquisa proprietário"));
    cbbCampo_ = new QComboBox(page);
    cbbCampo_->setObjectName(QStringLiteral("cbbCampo"));
    cbbCampo_->addItems({QStringLiteral("Código"), QStringLiteral("Nome"),
                         QStringLiteral("CPF/CNPJ"), QStringLiteral("Logradouro")});
    // Starts with no criterion, so search refuses until one is picked.
    cbbCampo_->setCurrentIndex(-1);
    moveFocusOnEnter(cbbCampo_);
    edtTexto_ = new QLineEdit(page);
    edtTexto_->setObjectName(QStringLiteral("edtTexto"));
    forceUpperCase(edtTexto_);
    dbgPrincipal_ = new DbGrid(page);
    dbgPrincipal_->setObjectName(QStringLiteral("dbgPrincipal"));
    dbgPrincipal_->bind(rows_, gridColumns());
    dbgPrincipal_->setAccessibleName(QStringLiteral("Pesquisa proprietário"));

    auto* form = new QFormLayout;
    addLabelledRow(form, QStringLiteral("&Selcione:"), cbbCampo_);
    addLabelledRow(form, QStringLiteral("&Texto:"), edtTexto_);
    QPushButton* find = commandButton("bmpPesquisar", QStringLiteral("&Pesquisar"), page);
    QPushButton* ok = commandButton("bmpOK", QStringLiteral("&OK"), page);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(find);
    buttons->addWidget(ok);
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->addLayout(form);
    pageLayout->addLayout(buttons);
    pageLayout->addWidget(dbgPrincipal_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    setTabOrder(cbbCampo_, edtTexto_);
    setTabOrder(edtTexto_, find);
    setTabOrder(find, ok);
    setTabOrder(ok, dbgPrincipal_);

    // Every user action runs inside reportErrors, so a failure in search or choose is reported
    // instead of escaping the slot.
    connect(find, &QPushButton::clicked, this, [this] { reportErrors([this] { search(); }); });
    connect(edtTexto_, &QLineEdit::returnPressed, this,
            [this] { reportErrors([this] { search(); }); });
    connect(ok, &QPushButton::clicked, this, [this] { reportErrors([this] { choose(); }); });
    connect(dbgPrincipal_, &DbGrid::activated, this,
            [this] { reportErrors([this] { choose(); }); });
    // Only target 1 follows the grid's current row; target 2 fills only through choose.
    if (target_ == 1)
        connect(rows_, &db::RecordSet::currentChanged, this,
                [this] { reportErrors([this] { fill(); }); });
    // Escape closes the window whenever focus is in it or any of its children.
    auto* escape = new QShortcut(QKeySequence::Cancel, this);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    resize(640, 400);
}

TfrmProprietarioPesquisa::~TfrmProprietarioPesquisa() = default;

// Shows the message, then returns focus to the given field so the user can correct it.
void TfrmProprietarioPesquisa::refuse(const QString& message, QWidget* focus) {
    MessageService::current().information(message);
    focus->setFocus();
}

void TfrmProprietarioPesquisa::search() {
    const int criterion = cbbCampo_->currentIndex();
    // Index -1 is the chooser's initial empty state.
    if (criterion < 0)
        return refuse(QStringLiteral("Selecione o campo a ser pesquisado."), cbbCampo_);
    if (edtTexto_->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Digite o texto à ser pesquisado."), cbbCampo_);
    const std::optional<QStringList> statement = ownerSearchStatement(criterion, edtTexto_->text());
    // With an index from the four-item chooser and non-empty text, only Code and Document can
    // return nullopt, so the message chooses between just those two.
    if (!statement) {
        const QString why = criterion == Code
                                ? QStringLiteral("O código deve conter somente números.")
                                : QStringLiteral("O CPF/CNPJ deve conter letras ou números.");
        return refuse(why, edtTexto_);
    }
    // Clearing first replaces any previous statement instead of appending to it.
    rows_->clear();
    for (const QString& line : *statement) rows_->add(line);
    rows_->open();
    // Target 1 also fills from the row that is current right after opening.
    if (target_ == 1) fill();
    // Focus moves to the grid only when something was found; otherwise it stays where it was.
    if (rows_->rowCount() > 0) dbgPrincipal_->setFocus();
}

// The transfer window may have closed meanwhile: then nothing is filled.
void TfrmProprietarioPesquisa::fill() {
    // A blank code means there is no owner to hand over, so nothing is filled.
    const QString code = rows_->text(QStringLiteral("id_proprietario")).trimmed();
    if (!transfer_ || code.isEmpty()) return;
    transfer_->setOwner(target_, code, rows_->text(QStringLiteral("nome")).trimmed(),
                        rowAddress(dbgPrincipal_, *rows_));
}

// choose fills for either target and then closes, which also destroys the widget.
void TfrmProprietarioPesquisa::choose() {
    fill();
    close();
}

}  // namespace orbadil::registry
