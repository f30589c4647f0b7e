/*
 * Builds the maintenance screen for rows of the usuario table on top of MaintenanceScreen.
 * makeConfig supplies the table, key, statements and defaults, and the constructor lays out the
 * editors, group boxes, grid columns and handlers, then calls start(). Three members track the
 * password: they are reset on each state change of the principal record set, passwordEdited
 * records what was typed over the stored digest, and beforeWrite puts the digest of that text into
 * senha_crip. validate refuses an insert whose name already exists.
 */
#include "admin/tfrmusuario.h"

#include <QFormLayout>
#include <QGroupBox>

#include "admin/tfrmrelusuario.h"
#include "admin/tfrmusuarioconsultar.h"
#include "common/guard.h"
#include "common/messages.h"
#include "common/password.h"
#include "common/windows.h"
#include "db/quoting.h"

namespace orbadil::admin {

namespace {

// Gathers the table-level settings for the base screen. The open and append statements end in
// where 1=2, so they yield the columns of usuario with no rows.
MaintenanceConfig makeConfig() {
    MaintenanceConfig s;
    s.table = QStringLiteral("usuario");
    s.keyField = QStringLiteral("Id_Usuario");
    s.keyRule = MaintenanceConfig::KeyRule::Assigned;
    s.openStatement = {QStringLiteral(" select * from usuario where 1=2")};
    s.appendStatement = {QStringLiteral(" select * from Usuario "), QStringLiteral(" where 1=2 ")};
    s.refreshStatement = {QStringLiteral("SELECT * FROM USUARIO ")};
    s.reloadStatement = {QStringLiteral(" select * from Usuario ")};
    // New rows start with both flags at NAO, the value the check boxes below store when unchecked.
    s.defaults = {{QStringLiteral("Inativo"), QStringLiteral("NAO")},
                  {QStringLiteral("Bloqueado"), QStringLiteral("NAO")}};
    // No dependency is checked: audit columns that name the user keep the number.
    s.deleteQuestion = QStringLiteral(
        "Você esta preste a deletar a definitivamento o usuário nº: %1\r deseje continuar?");
    s.deleteStatement = QStringLiteral("delete from Usuario where id_Usuario = %1 ");
    s.editNeedsRow = true;
    s.sortByTitle = true;
    s.helpDisabled = true;
    return s;
}

// Adds a titled group box as one row of parentForm and returns the form inside it, so later
// editors land in the box. The form belongs to the box, and the box to parentForm's widget.
QFormLayout* group(const QString& title, QFormLayout* parentForm, QWidget* owner) {
    auto* box = new QGroupBox(title, owner);
    auto* form = new QFormLayout(box);
    parentForm->addRow(box);
    return form;
}

}  // namespace

TfrmUsuario::TfrmUsuario(QWidget* parent)
    : MaintenanceScreen(QStringLiteral("003 - Cadastro de Usuário."), makeConfig(), parent) {
    setObjectName(QStringLiteral("frmUsuario"));
    dblUnidade_ = addLookup("dblUnidade", QStringLiteral("&Unidade de trabalho:"),
                            QStringLiteral("Id_Unidade_Trabalho"));
    addKey(QStringLiteral("Id_Usuario"));
    dblPerfil_ = addLookup("dblPerfil", QStringLiteral("&Perfil:"), QStringLiteral("Id_Perfil"));
    addEdit("dbeNome", QStringLiteral("&Nome:"), QStringLiteral("Nome"));
    QFormLayout* access = group(QStringLiteral(" Acesso: "), principalForm(), this);
    addEdit("dbeUsuario", QStringLiteral("&Login:"), QStringLiteral("Login"), true, access);
    DbEdit* password =
        addEdit("dbeSenha", QStringLiteral("&Senha:"), QStringLiteral("senha_crip"), true, access);
    password->setEchoMode(QLineEdit::Password);
    QFormLayout* user = group(QStringLiteral(" Usuário: "), principalForm(), this);
    addCheck("dbcBloqueado", QStringLiteral("&Bloqueado."), QStringLiteral("Bloqueado"),
             QStringLiteral("SIM"), QStringLiteral("NAO"), user);
    addCheck("dbcInativo", QStringLiteral("In&ativo."), QStringLiteral("Inativo"),
             QStringLiteral("SIM"), QStringLiteral("NAO"), user);
    // The key column is greyed. Each of the last two columns gets a select whose where part ends
    // at '=', which reads a name from perfil or unidade_trabalho by the row's id.
    setGridColumns({
        {.title = QStringLiteral("Usuário"), .field = QStringLiteral("Id_Usuario"), .greyed = true},
        {.title = QStringLiteral("Nome"), .field = QStringLiteral("Nome")},
        {.title = QStringLiteral("Usuário bloqueado"), .field = QStringLiteral("Bloqueado")},
        {.title = QStringLiteral("Usuário inativo"), .field = QStringLiteral("Inativo")},
        lookupColumn(
            QStringLiteral("Grupo de usuário"), QStringLiteral("Id_Perfil"),
            {QStringLiteral(" select nome from perfil "), QStringLiteral(" where id_perfil = ")}),
        lookupColumn(QStringLiteral("Unidade"), QStringLiteral("Id_Unidade_Trabalho"),
                     {QStringLiteral(" select nome from unidade_trabalho "),
                      QStringLiteral(" where id_Unidade_trabalho = ")}),
    });

    // The box shows the stored digest until a new password is typed over it.
    connect(password, &QLineEdit::textEdited, this, &TfrmUsuario::passwordEdited);
    // Each stateChanged reloads the digest from the current row and forgets any typed password, so
    // text typed on one record never reaches the next.
    connect(&principal(), &db::RecordSet::stateChanged, this, [this] {
        storedDigest_ = principal().text(QStringLiteral("senha_crip"));
        typedPassword_.clear();
        passwordTyped_ = false;
    });
    connect(dblUnidade_, &QComboBox::currentIndexChanged, this, [this] {
        dblUnidade_->setToolTip(dblUnidade_->currentText() + QStringLiteral(" : ") +
                                dblUnidade_->extra());
    });
    connect(dblPerfil_, &QComboBox::activated, this, [this] { setToolTip(dblPerfil_->extra()); });
    reportErrors([this] { loadLists(); });
    start();
}

// Both lookups get the id as key, the upper-cased name as text and descricao as extra. Only units
// whose ind_status is ATIVO are listed, while the profile query has no filter.
void TfrmUsuario::loadLists() {
    db::Query units;
    units.add(QStringLiteral(
        " select id_unidade_trabalho, upper(nome) as nome, descricao  from unidade_trabalho "));
    units.add(QStringLiteral(" where ind_status = 'ATIVO' order by nome"));
    dblUnidade_->loadList(units, QStringLiteral("id_unidade_trabalho"), QStringLiteral("nome"),
                          QStringLiteral("descricao"));
    db::Query profiles;
    profiles.add(QStringLiteral(
        " select id_perfil, upper(nome) as nome, descricao from perfil order by nome"));
    dblPerfil_->loadList(profiles, QStringLiteral("id_perfil"), QStringLiteral("nome"),
                         QStringLiteral("descricao"));
}

// Only inserts are checked, so an edited row may keep a name that another row shares. The name is
// trimmed and quoted first: inserting ' Ana ' while 'Ana' exists finds that row, shows the message
// and returns false.
bool TfrmUsuario::validate() {
    if (principal().state() != db::RecordSet::State::Insert) return true;
    db::Query& same = auxiliary();
    same.clear();
    same.add(QStringLiteral(" select top 1 nome from usuario "));
    same.add(QStringLiteral(" where nome =  ") +
             db::quoted(principal().text(QStringLiteral("Nome")).trimmed()));
    same.open();
    if (same.eof()) return true;
    MessageService::current().information(
        QStringLiteral("Já existe um usuário cadastrado com este nome."));
    return false;
}

namespace {
// What the user typed into a box that held the stored text: the characters around the
// typing that are still the stored text's are not part of the new password. The box shows
// the stored text in capitals.
QString typedOver(const QString& text, const QString& storedText) {
    const QString stored = storedText.toUpper();
    // Example: stored 'ABC' and box 'ABXC' give head 2 (A and B match), then tail 1 (C matches),
    // so the result is mid(2, 1) = 'X'.
    qsizetype head = 0;
    while (head < text.size() && head < stored.size() && text[head] == stored[head]) ++head;
    qsizetype tail = 0;
    // Tail is bounded by what head left in both strings, so the matched ends never overlap. Stored
    // 'AA' with box 'AAA' gives head 2, tail 0 and result 'A'; an unchanged box gives an empty
    // result.
    while (tail < text.size() - head && tail < stored.size() - head &&
           text[text.size() - 1 - tail] == stored[stored.size() - 1 - tail])
        ++tail;
    return text.mid(head, text.size() - head - tail);
}
}  // namespace

void TfrmUsuario::passwordEdited(const QString& text) {
    if (!principal().isEditing()) return;
    // Only the first edit after a state change strips the stored digest; later edits take the
    // whole box text.
    const QString typed = passwordTyped_ ? text : typedOver(text, storedDigest_);
    passwordTyped_ = true;
    typedPassword_ = typed;
    if (typed != text) principal().setValue(QStringLiteral("senha_crip"), typed);
}

// A stored digest is never digested again: only a password typed now replaces it.
void TfrmUsuario::beforeWrite(bool inserting) {
    // An update with no typing keeps the stored digest. An insert always gets a digest, of an
    // empty string when nothing was typed, because typedPassword_ is cleared on each state change.
    if (!inserting && !passwordTyped_) return;
    // Upper-casing before digesting makes 'abc' and 'ABC' give the same digest.
    principal().setValue(QStringLiteral("senha_crip"), passwordDigest(typedPassword_.toUpper()));
}

void TfrmUsuario::afterCancel() {
    runStatement({QStringLiteral(" select * from Usuario ")});
}

void TfrmUsuario::openSearch() {
    showChildWindow(new TfrmUsuarioConsultar);
}

void TfrmUsuario::printListing() {
    TfrmRelUsuario::preview(this, false);
}

}  // namespace orbadil::admin
