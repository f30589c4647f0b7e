/*
 * Shows the extra booking quotas in force in a grid and, beside it, the fields and information
 * text of one owner. That owner is either the one whose code is typed or the one on the current
 * grant. The grid is read from the lines GrantStore::inForce gives. When its current row changes,
 * grantChosen copies that grant's owner code into the field and showOwner fills the rest from
 * GrantStore::ownerInformation. "&Incluir" and "&Excluir" check, ask for confirmation, write
 * through GrantStore, then call reopen so the grid and the owner's total are read again. The
 * reopening_ flag is held while the grid is read, so the grid's own row moves do not refill the
 * owner fields halfway.
 */
#include "scheduling/specialbookingtab.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include "common/dbwidgets.h"
#include "common/guard.h"
#include "common/inputs.h"
#include "common/messages.h"
#include "db/quoting.h"
#include "db/recordset.h"
#include "scheduling/grantstore.h"
#include "scheduling/tmapadisponibilidadepesquisa.h"

namespace orbadil::scheduling {

namespace {

// Field read from the current grant to get its owner, and matched against the typed code when
// reload looks for that owner's first grant.
const QString kOwnerField = QStringLiteral("Id_proprietario");

QString codeDigitsOnly() {
    return QStringLiteral("O código do proprietário deve conter apenas números.");
}

void inform(const QString& text) {
    MessageService::current().information(text);
}

// Grid columns in display order, each pairing a title with the grant field it shows.
QList<GridColumn> grantColumns() {
    const auto column = [](const char* title, const char* field) {
        return GridColumn{.title = QString::fromUtf8(title), .field = QLatin1String(field)};
    };
    return {column("Código do proprietário", "Id_proprietario"), column("Proprietário", "nome"),
            column("Qt. acrecido", "Qt_Agendamento_Reservado"),
            column("Data da inserção", "Inserido_Em")};
}

}  // namespace

// The initializer list creates every input before the body runs, so buildLayout, followGrid and
// reopen all find their pointers set.
SpecialBookingTab::SpecialBookingTab(QWidget* parent)
    : QWidget(parent),
      mkeIdProprietario_(edit("mkeIdProprietario")),
      mkeNomeProprietario_(edit("mkeNomeProprietario")),
      mkeCPF_CNPJ_(edit("mkeCPF_CNPJ")),
      mkeQuantidadeVaga_(edit("mkeQuantidadeVaga")),
      mkeQuantidadeTotal_(edit("mkeQuantidadeTotal")),
      memInformacoes_(new QPlainTextEdit(this)),
      qryAgendamento_(new db::RecordSet(db::Connections::mainConnection(), this)),
      dbgAgendamento_(new DbGrid(this)) {
    setObjectName(QStringLiteral("tbsAgendamentoEspecial"));
    digitsOnly(mkeIdProprietario_);
    digitsOnly(mkeQuantidadeVaga_);
    mkeQuantidadeTotal_->setReadOnly(true);
    // Room for a whole name and number, as the owner information fills them.
    const QFontMetrics metrics = mkeNomeProprietario_->fontMetrics();
    // The widths come from the field's own font metrics, so they follow the font in use rather
    // than a fixed pixel count.
    mkeNomeProprietario_->setMinimumWidth(metrics.horizontalAdvance(QString(44, u'A')));
    mkeCPF_CNPJ_->setMinimumWidth(metrics.horizontalAdvance(QString(18, u'0')));
    memInformacoes_->setObjectName(QStringLiteral("memInformacoes"));
    memInformacoes_->setAccessibleName(QStringLiteral("Informações adicionais"));
    memInformacoes_->setReadOnly(true);
    memInformacoes_->setTabChangesFocus(true);
    dbgAgendamento_->setObjectName(QStringLiteral("dbgAgendamento"));
    dbgAgendamento_->setAccessibleName(QStringLiteral("Vagas acrescidas em vigor"));
    // The grid shows the rows of qryAgendamento_, so every later read of that record set changes
    // what the grid lists.
    dbgAgendamento_->bind(qryAgendamento_, grantColumns());
    buildLayout();
    // Signals are connected before the first read, and reopen then shows the first owner directly
    // because reload holds reopening_ while it reads.
    followGrid();
    reopen();
}

SpecialBookingTab::~SpecialBookingTab() = default;

QLineEdit* SpecialBookingTab::edit(const char* name) {
    auto* field = new QLineEdit(this);
    field->setObjectName(QLatin1String(name));
    moveFocusOnEnter(field);
    return field;
}

void SpecialBookingTab::buildLayout() {
    auto* owner = new QGroupBox(QStringLiteral("Proprietário "), this);
    auto* form = new QFormLayout;
    addLabelledRow(form, QStringLiteral("&Código: "), mkeIdProprietario_);
    addLabelledRow(form, QStringLiteral("&Nome:"), mkeNomeProprietario_);
    addLabelledRow(form, QStringLiteral("CPF/CNP&J:"), mkeCPF_CNPJ_);
    addLabelledRow(form, QStringLiteral("&Qt. agend.:"), mkeQuantidadeVaga_);
    addLabelledRow(form, QStringLiteral("&Total acrecido:"), mkeQuantidadeTotal_);
    auto* buttons = new QVBoxLayout;
    const auto command = [&](const char* name, const char* caption, auto run) {
        buttons->addWidget(runOnClick(commandButton(name, QString::fromUtf8(caption), owner), run));
    };
    command("bmpPesquisarProprietario", "&Pesquisar proprietário", [this] { searchOwner(); });
    command("bmpIncluirEspecial", "&Incluir", [this] { include(); });
    command("bmpExcluirEspecial", "&Excluir", [this] { exclude(); });
    command("bmpLimparEspecial", "&Limpar", [this] { clearAll(); });
    buttons->addStretch();
    auto* ownerLayout = new QHBoxLayout(owner);
    ownerLayout->addLayout(form, 1);
    ownerLayout->addLayout(buttons);

    auto* information = new QGroupBox(QStringLiteral("Informações adicionais:"), this);
    auto* informationLayout = new QVBoxLayout(information);
    informationLayout->addWidget(memInformacoes_);
    auto* top = new QHBoxLayout;
    top->addWidget(owner);
    top->addWidget(information, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(dbgAgendamento_, 1);
}

// A change of current row shows that grant's owner, and reportErrors wraps the call so a failure
// there becomes a message instead of escaping the signal.
void SpecialBookingTab::followGrid() {
    connect(qryAgendamento_, &db::RecordSet::currentChanged, this,
            [this] { reportErrors([this] { grantChosen(); }); });
    // The current grant clicked again, after "&Limpar" or a search, shows its owner again.
    connect(dbgAgendamento_, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        // Clicking the row that is already current raises no currentChanged, so this refills the
        // fields only when they no longer hold that grant's owner code.
        if (index.row() == qryAgendamento_->currentRow() &&
            mkeIdProprietario_->text().trimmed() != qryAgendamento_->text(kOwnerField).trimmed())
            reportErrors([this] { grantChosen(); });
    });
}

// Reading the grid again moves it to the typed owner's first grant and shows him; an owner
// without grants stays, with his total read again.
void SpecialBookingTab::reopen() {
    // For example, with "12" typed: if a row's owner is "12", reload moves there and grantChosen
    // shows it. If no row matches, showOwner reads owner 12 again. If the typed text is not
    // digits, grantChosen shows whichever row is current.
    const QString typed = mkeIdProprietario_->text().trimmed();
    if (reload(typed) < 0 && db::isDigitsOnly(typed))
        showOwner();
    else
        grantChosen();
}

// The grid read again and moved to the owner's first grant; the rows passed are not shown.
int SpecialBookingTab::reload(const QString& owner) {
    // reopening_ stays true until reload returns and then goes back to its earlier value, so
    // currentChanged raised by open or moveTo leaves the fields alone.
    const QScopedValueRollback<bool> hold(reopening_, true);
    qryAgendamento_->clear();
    for (const QString& line : GrantStore::inForce()) qryAgendamento_->add(line);
    qryAgendamento_->open();
    const int column = qryAgendamento_->fieldIndex(kOwnerField);
    // A linear scan with exact string comparison, so the first row whose owner text equals the
    // given code wins. The result is -1 when none does.
    for (int row = 0; row < qryAgendamento_->rowCount(); ++row)
        if (qryAgendamento_->value(row, column).toString() == owner) {
            qryAgendamento_->moveTo(row);
            return row;
        }
    return -1;
}

void SpecialBookingTab::grantChosen() {
    // Does nothing while reload is reading, or when the grid has no open rows to take an owner
    // from.
    if (reopening_ || !qryAgendamento_->isOpen() || qryAgendamento_->isEmpty()) return;
    mkeIdProprietario_->setText(qryAgendamento_->text(kOwnerField).trimmed());
    // Clearing the name here means showOwner looks the owner up by the grant's code with an empty
    // name, not with the previous owner's name.
    for (QLineEdit* field :
         {mkeNomeProprietario_, mkeCPF_CNPJ_, mkeQuantidadeVaga_, mkeQuantidadeTotal_})
        field->clear();
    showOwner();
}

void SpecialBookingTab::searchOwner() {
    // The dialog is modal, and its result is read after exec returns whichever way it was closed.
    TMapaDisponibilidadePesquisa dialog(this);
    dialog.exec();
    ownerSearched();
}

void SpecialBookingTab::ownerSearched() {
    const qint64 id = TMapaDisponibilidadePesquisa::chosen().id;
    // An id of zero or below leaves the code empty, so showOwner shows no total.
    mkeIdProprietario_->setText(id > 0 ? QString::number(id) : QString());
    // Name and document are cleared so the lookup gets the new code with an empty name.
    mkeNomeProprietario_->clear();
    mkeCPF_CNPJ_->clear();
    showOwner();
}

void SpecialBookingTab::showOwner() {
    const QString code = mkeIdProprietario_->text().trimmed();
    // An empty code is passed on to the lookup together with the typed name; only a code with
    // non-digits is refused.
    if (!code.isEmpty() && !db::isDigitsOnly(code)) {
        refuse(mkeIdProprietario_, codeDigitsOnly());
        return;
    }
    const OwnerInformation info =
        GrantStore::ownerInformation(code, mkeNomeProprietario_->text().trimmed());
    // The fields and the information text are replaced only when the owner is found.
    if (info.found) {
        mkeIdProprietario_->setText(info.code);
        mkeNomeProprietario_->setText(info.name);
        mkeCPF_CNPJ_->setText(info.document);
        memInformacoes_->setPlainText(info.record.join(u'\n'));
    }
    // The status and attendance lines are appended after whatever text the box holds at this
    // point.
    for (const QString& line : info.statusLines + info.attendanceLines)
        memInformacoes_->appendPlainText(line);
    // The total is written only when there is a code; a lookup without a total leaves the field
    // empty.
    if (!mkeIdProprietario_->text().trimmed().isEmpty())
        mkeQuantidadeTotal_->setText(info.total ? QString::number(*info.total) : QString());
}

// The field is focused and marked before the message, and the false result lets each check in
// passChecks end with return refuse(...).
bool SpecialBookingTab::refuse(QLineEdit* field, const QString& message) {
    highlightUntilLeft(field);
    field->setFocus();
    inform(message);
    return false;
}

// The checks of "&Incluir" in their order; the first that fails says so.
bool SpecialBookingTab::passChecks() {
    const QString code = mkeIdProprietario_->text().trimmed();
    if (code.isEmpty())
        return refuse(mkeIdProprietario_,
                      QStringLiteral("Código do proprietário não informado. Por favor, realize "
                                     "uma nova pesquisa."));
    if (!db::isDigitsOnly(code)) return refuse(mkeIdProprietario_, codeDigitsOnly());
    if (mkeNomeProprietario_->text().trimmed().isEmpty())
        return refuse(mkeNomeProprietario_,
                      QStringLiteral("Falta informa o nome do proprietário."));
    if (mkeCPF_CNPJ_->text().trimmed().isEmpty())
        return refuse(mkeCPF_CNPJ_, QStringLiteral("Falta informa o nçumero do CPF/CNPJ."));
    if (mkeQuantidadeVaga_->text().trimmed().isEmpty())
        return refuse(mkeQuantidadeVaga_, QStringLiteral("Falta informar a quantidade."));
    // Checked only after the field is known to be non-empty, so this message is about the value's
    // form, not its absence.
    if (!grantQuantity(mkeQuantidadeVaga_->text()))
        return refuse(mkeQuantidadeVaga_,
                      QStringLiteral("A quantidade deve ser um número inteiro maior que zero."));
    // The database lookup comes last, after all the checks on the typed text.
    if (!GrantStore::ownerExists(code))
        return refuse(mkeIdProprietario_,
                      QStringLiteral("Código do proprietário não encontrado na base de dados."));
    return true;
}

void SpecialBookingTab::include() {
    if (!passChecks()) return;
    const QString code = mkeIdProprietario_->text().trimmed();
    // passChecks has just accepted this same text through grantQuantity, so the optional holds a
    // value.
    const int quantity = *grantQuantity(mkeQuantidadeVaga_->text());
    if (!MessageService::current().confirm(
            QStringLiteral("Você está preste a inserir ") + QString::number(quantity) +
            QStringLiteral(" vagas para ") + mkeNomeProprietario_->text() +
            QStringLiteral(" deseja continuar?")))
        return;
    try {
        GrantStore::insert(code, quantity);
    } catch (const Error&) {
        MessageService::current().error(QStringLiteral("Erro ao tentar criar o registro. "));
        return;
    }
    // Reading again on the typed owner moves the grid to that owner's first grant and refreshes
    // the total.
    reopen();
}

// The grant's own owner is checked, whatever the owner fields hold now.
void SpecialBookingTab::exclude() {
    // With no open grant there is nothing to remove, and no message is given.
    if (!qryAgendamento_->isOpen() || qryAgendamento_->isEmpty()) return;
    const QString key = qryAgendamento_->text(QStringLiteral("id_Agendamento_especial")).trimmed();
    const QString owner = qryAgendamento_->text(kOwnerField).trimmed();
    // A grant whose key or owner is not all digits is skipped without a message.
    if (!db::isDigitsOnly(key) || !db::isDigitsOnly(owner)) return;
    const int quantity = qryAgendamento_->value(QStringLiteral("Qt_Agendamento_Reservado")).toInt();
    // grantMayGo compares this grant's quantity with the owner's balance; when it refuses, nothing
    // is removed and the message is shown.
    if (!grantMayGo(quantity, GrantStore::balance(owner)))
        return inform(QStringLiteral(
            "Não é possivel excluir, a quantidade de agendamento já utilizada é maior que a "
            "quantidade que esta tentando exclúir."));
    if (!MessageService::current().confirm(QStringLiteral("Deseja realmente excluir o registro?")))
        return;
    try {
        GrantStore::remove(key);
    } catch (const Error&) {
        MessageService::current().error(QStringLiteral("Erro ao tentar excluir o registro."));
        return;
    }
    // Reading again keeps the typed owner current if that owner still has grants.
    reopen();
}

void SpecialBookingTab::clearAll() {
    // The grid is read again under reopening_, so the row it lands on does not refill the fields
    // that are cleared next.
    reload({});
    for (QLineEdit* field : {mkeIdProprietario_, mkeNomeProprietario_, mkeCPF_CNPJ_,
                             mkeQuantidadeVaga_, mkeQuantidadeTotal_})
        field->clear();
    memInformacoes_->clear();
}

}  // namespace orbadil::scheduling
