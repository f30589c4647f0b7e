/*
 * Builds the e-mail tab. A status and a date range select the owners with attendances in that
 * period into a checkable list, and a subject, a body and an optional attachment form one message.
 * search fills the list and reports its size on status panel 0. The select-all box ticks or
 * unticks every entry through selectAll, and send checks the attachment, reads the current
 * connection's mail settings and hands the message to mail::send.
 */
#include "scheduling/noticetab.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTextEdit>
#include <QVBoxLayout>

#include "common/dbwidgets.h"
#include "common/guard.h"
#include "common/inputs.h"
#include "common/messages.h"
#include "common/statuspanels.h"
#include "db/keys.h"
#include "db/query.h"
#include "db/quoting.h"
#include "mail/mailer.h"

namespace orbadil::scheduling {

namespace {

void inform(const QString& text) {
    MessageService::current().information(text);
}

QDateEdit* dateInput(const char* name, const QDate& day, QWidget* parent) {
    auto* date = new QDateEdit(day, parent);
    date->setObjectName(QLatin1String(name));
    date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    date->setCalendarPopup(true);
    moveFocusOnEnter(date);
    return date;
}

// A file that cannot be read is refused before anything reaches the relay.
bool readable(const QString& path) {
    QFile file(path);
    // isFile is tested first, so a directory is refused without being opened; opening read-only
    // then tests read permission.
    return QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly);
}

}  // namespace

// dtpFinal_ copies dtpInicial_'s date in its initializer, which works only because dtpInicial_ is
// declared before it and so is built first.
NoticeTab::NoticeTab(StatusPanels* status, QWidget* parent)
    : QWidget(parent),
      status_(status),
      dblStatus_(new DbLookupCombo(this)),
      dtpInicial_(dateInput("dtpInicial", db::serverNow().date(), this)),
      dtpFinal_(dateInput("dtpFinal", dtpInicial_->date(), this)),
      chkSelecionarTodos_(new QCheckBox(QStringLiteral("Selecionar todos"), this)),
      chlProprietarios_(new QListWidget(this)),
      edtAssunto_(new QLineEdit(this)),
      memMensagem_(new QTextEdit(this)),
      lblAnexo_(new QLabel(this)) {
    setObjectName(QStringLiteral("tbsEmail"));
    dblStatus_->setObjectName(QStringLiteral("dblStatus"));
    moveFocusOnEnter(dblStatus_);
    chkSelecionarTodos_->setObjectName(QStringLiteral("chkSelecionarTodos"));
    chlProprietarios_->setObjectName(QStringLiteral("chlProprietarios"));
    chlProprietarios_->setAccessibleName(QStringLiteral("Proprietários"));
    edtAssunto_->setObjectName(QStringLiteral("edtAssunto"));
    moveFocusOnEnter(edtAssunto_);
    memMensagem_->setObjectName(QStringLiteral("memMensagem"));
    memMensagem_->setAcceptRichText(true);
    memMensagem_->setTabChangesFocus(true);
    lblAnexo_->setObjectName(QStringLiteral("lblAnexo"));
    lblAnexo_->setWordWrap(true);
    lblAnexo_->hide();
    buildLayout();
    // Connected before any later setChecked call, so every change of the box also sets every
    // entry's check state.
    connect(chkSelecionarTodos_, &QCheckBox::toggled, this, &NoticeTab::selectAll);
    loadStatuses();
}

void NoticeTab::buildLayout() {
    auto* criteria = new QFormLayout;
    addLabelledRow(criteria, QStringLiteral("S&tatus:"), dblStatus_);
    addLabelledRow(criteria, QStringLiteral("&Inicial:"), dtpInicial_);
    addLabelledRow(criteria, QStringLiteral("&Final:"), dtpFinal_);
    auto* buttons = new QHBoxLayout;
    const auto command = [&](const char* name, const char* caption, auto run) {
        buttons->addWidget(runOnClick(commandButton(name, QString::fromUtf8(caption), this), run));
    };
    command("bmpPesquisarEmail", "Pesquisar", [this] { search(); });
    command("bmpLimparEmail", "Limpar", [this] { clear(); });
    command("bmpAnexar", "Enexar arquivo", [this] { attach(); });
    command("bmpEnviar", "Enviar", [this] { send(); });
    buttons->addStretch();
    auto* owners = new QVBoxLayout;
    owners->addLayout(criteria);
    owners->addWidget(chkSelecionarTodos_);
    owners->addWidget(chlProprietarios_, 1);
    auto* message = new QFormLayout;
    addLabelledRow(message, QStringLiteral("&Assunto:"), edtAssunto_);
    addLabelledRow(message, QStringLiteral("&Mensagem:"), memMensagem_);
    message->addRow(lblAnexo_);
    auto* body = new QHBoxLayout;
    // Stretch factors 1 and 2 give the message column twice the width of the owner column.
    body->addLayout(owners, 1);
    body->addLayout(message, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
}

void NoticeTab::loadStatuses() {
    db::Query statuses;
    statuses.add(QStringLiteral("select Id_Atendimento_Status, Nome from Atendimento_Status"));
    // Each entry keeps Id_Atendimento_Status as its key and shows Nome; search reads the key back.
    dblStatus_->loadList(statuses, QStringLiteral("Id_Atendimento_Status"), QStringLiteral("Nome"));
}

// The final date counts whole: an attendance in its afternoon is found.
void NoticeTab::search() {
    // The status is written into the SQL text, so an unselected or non-numeric key stops the
    // search with a message.
    const QString status = dblStatus_->key().toString();
    if (!db::isDigitsOnly(status)) {
        dblStatus_->setFocus();
        return inform(QStringLiteral("Falta selecionar o status do atendimento."));
    }
    if (dtpFinal_->date() < dtpInicial_->date()) {
        dtpFinal_->setFocus();
        return inform(QStringLiteral("A data final não pode ser anterior à data inicial."));
    }
    db::Query q;
    // The left join keeps attendances with no matching owner, whose name and e-mail come back
    // empty. distinct makes an owner with several attendances appear once.
    q.add(
        QStringLiteral(" select distinct upper(prop.nome) as Nome, prop.Email_Proprietario from "
                       "Atendimento atend  left join proprietario prop on "
                       "(atend.id_proprietario = prop.id_proprietario)"));
    q.add(QStringLiteral(" where Id_Atendimento_Status = ") + status);
    q.add(QStringLiteral(" and (data_hora_atendimento between :dataInicia and :dataFim )"));
    q.setParam(QStringLiteral("dataInicia"), QDateTime(dtpInicial_->date(), QTime(0, 0)));
    // Example: an initial and final date of day D give D 00:00 to D 23:59:59.997 for the between.
    q.setParam(QStringLiteral("dataFim"), QDateTime(dtpFinal_->date(), QTime(23, 59, 59, 997)));
    // The list is emptied only after both checks pass, so a refused search keeps the earlier
    // results.
    chlProprietarios_->clear();
    for (q.open(); !q.eof(); q.next()) {
        auto* item = new QListWidgetItem(q.text(QStringLiteral("Nome")) + QStringLiteral(" - ") +
                                             q.text(QStringLiteral("Email_Proprietario")),
                                         chlProprietarios_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // If the box was ticked, unticking it fires toggled and resets its caption. If it was already
    // unticked, no signal fires.
    chkSelecionarTodos_->setChecked(false);
    status_->setText(
        0, QStringLiteral("Total de registro:") + QString::number(chlProprietarios_->count()));
}

void NoticeTab::selectAll(bool ticked) {
    for (int i = 0; i < chlProprietarios_->count(); ++i)
        chlProprietarios_->item(i)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    chkSelecionarTodos_->setText(ticked ? QStringLiteral("Desmarcar tudo")
                                        : QStringLiteral("Selecionar tudo"));
}

void NoticeTab::clear() {
    // Only the status list and the select-all box are reset; the owner list, subject, message and
    // attachment are kept.
    loadStatuses();
    chkSelecionarTodos_->setChecked(false);
}

void NoticeTab::attach() {
    // The label is shown before the dialog. A cancelled dialog returns an empty path and leaves
    // the earlier attachment as it was.
    lblAnexo_->show();
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("Abrir Figura"),
        QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    if (!path.isEmpty()) setAttachment(path);
}

void NoticeTab::setAttachment(const QString& path) {
    attachment_ = path;
    lblAnexo_->setText(path);
    lblAnexo_->setVisible(!path.isEmpty());
}

// One message to the programme's own mailbox; the owners ticked are not written to.
void NoticeTab::send() {
    // The attachment is checked before the settings are read, so an unreadable file stops the send
    // and shows its path.
    if (!attachment_.isEmpty() && !readable(attachment_))
        return inform(QStringLiteral("O arquivo anexo não pode ser lido: ") + attachment_);
    const MailSettings& settings = db::Connections::current().allSettings().mail;
    mail::Message message;
    // An empty sender falls back to the mailbox address, which is also the only recipient.
    message.sender = settings.sender.isEmpty() ? settings.mailbox : settings.sender;
    message.senderName = settings.senderName;
    message.recipients = {settings.mailbox};
    message.subject = edtAssunto_->text();
    message.lines = memMensagem_->toPlainText().split(u'\n');
    message.lines << QStringLiteral("-----------------");
    if (!attachment_.isEmpty()) message.attachments = {attachment_};
    try {
        // A missing host or mailbox is raised as a connection failure inside the try, so it takes
        // the same error path as a failed connection.
        if (settings.host.trimmed().isEmpty() || settings.mailbox.trimmed().isEmpty())
            throw mail::MailError(QStringLiteral("Erro de conexão"), true);
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        // The guard restores the cursor when the try block ends, including when mail::send throws.
        const auto restore = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
        mail::send(settings, message);
    } catch (const mail::MailError& e) {
        MessageService::current().error(e.connectionFailed() ? QStringLiteral("Erro de conexão")
                                                             : e.message());
        return;
    }
    inform(QStringLiteral("Operação realizada com sucesso!"));
}

}  // namespace orbadil::scheduling
