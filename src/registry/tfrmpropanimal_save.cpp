// The owner's checks, saves, cancel, refresh and delete.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

#include "app/signinstate.h"
#include "common/dbwidgets.h"
#include "common/error.h"
#include "common/maintenance.h"
#include "common/messages.h"
#include "common/password.h"
#include "common/windows.h"
#include "db/keys.h"
#include "db/quoting.h"
#include "registry/addressblock.h"
#include "registry/animalpage.h"
#include "registry/documents.h"
#include "registry/registryreports.h"
#include "registry/tfrmconsultaproprietario.h"
#include "registry/tfrmpropanimal.h"

namespace orbadil::registry {

namespace {

// The same values the screen's combo and queries use; validate compares the combo text against the
// two types.
const QString kActive = QStringLiteral("'ATIVO'");
const QString kPhysical = QStringLiteral("FÍSICA");
const QString kCompany = QStringLiteral("JURÍDICA");

// Field text trimmed, so blank tests ignore padding.
QString text(const db::RecordSet& set, const char* field) {
    return set.text(QLatin1String(field)).trimmed();
}

bool blank(const db::RecordSet& set, const char* field) {
    return text(set, field).isEmpty();
}

// Opens the count query and reads its "valor" column; no row counts as 0.
int count(db::Query& query) {
    query.open();
    return query.eof() ? 0 : query.integer(QStringLiteral("valor"));
}

}  // namespace

// Each check pairs a test that is true when the value is wrong with its message and the widget it
// belongs to, given in this order to passFieldChecks.
bool TfrmPropAnimal::validate() {
    const db::RecordSet& o = *qryProprietario_;
    const db::RecordSet& a = *qryEndereco_;
    const bool inserting = o.state() == db::RecordSet::State::Insert;
    const QString document = text(o, "Num_CPF_CNPJ");
    const QString type = personType_->currentText();
    const auto field = [this](AddressBlock::Field f) { return address_->field(f); };
    using F = AddressBlock::Field;
    // For example, a name with no space such as a single word passes the blank test but fails the
    // surname test.
    const QList<FieldCheck> checks{
        {[&] { return blank(o, "id_Unidade_Trabalho"); },
         QStringLiteral("Falta preencher campo unidade."), unit_},
        {[&] { return blank(o, "Nome"); },
         QStringLiteral("Falta preencher campo nome do proprietário."), name_},
        {[&] { return !text(o, "Nome").contains(u' '); },
         QStringLiteral("Falta informar o sobre nome do proprietário."), name_},
        {[&] { return !text(o, "Telefone_Residencial").contains(QRegularExpression("[0-9]")); },
         QStringLiteral("Falta informar o número o telefone."), phone_},
        {[&] { return personType_->currentIndex() < 0; },
         QStringLiteral("Falta selecionar o campo CPF/CNPJ."), personType_},
        {[&] { return blank(o, "Email_Proprietario"); },
         QStringLiteral("Falta informar o e-mail. "), email_},
        {[&] { return !emailValid(text(o, "Email_Proprietario")); },
         QStringLiteral("E-mail invalido."), email_},
        {[&] { return passwordRequired() && password_->text().isEmpty(); },
         QStringLiteral("Falta informa a senha."), password_},
        {[&] { return passwordRequired() && password_->text().trimmed().size() != 10; },
         QStringLiteral("A senha deve ter 10 caracteres."), password_},
        {[&] { return blank(a, "Id_Distrito"); }, QStringLiteral("Falta preencher campo distrito."),
         field(F::District)},
        {[&] { return blank(a, "TIP_LOGR"); },
         QStringLiteral("Falta preencher o tipo de logradouro."), field(F::StreetType)},
        {[&] { return blank(a, "NUM_LOGR"); },
         QStringLiteral("Falta preencher o código do logradouro."), field(F::StreetCode)},
        {[&] { return blank(a, "NUM_SEQU_LOGR"); },
         QStringLiteral("Falta preencher o campo Seq. Reveja o endereço do proprietário."),
         field(F::Sequence)},
        {[&] { return blank(a, "NOM_LOGR"); },
         QStringLiteral("Falta preencher o campo logradouro."), field(F::StreetName)},
        {[&] { return blank(a, "NUM_IMOV_LOGR"); },
         QStringLiteral("Falta preencher o número do imóvel."), field(F::HouseNumber)},
        {[&] { return blank(a, "NUM_BAIR"); },
         QStringLiteral("Falta preencher o bairro do proprietário."), field(F::Neighbourhood)},
        {[&] { return type == kPhysical && !cpfValid(document); }, QStringLiteral("CPF Inválido."),
         document_},
        {[&] { return type == kCompany && !cnpjValid(document); }, QStringLiteral("CNPJ invalido!"),
         document_, false},
        {[&] {
             // Only new owners are checked for a duplicate, and the whole document is compared,
             // unlike documentLeft's prefix match.
             if (!inserting) return false;
             qryAuxiliar_.clear();
             qryAuxiliar_
                 .add(QStringLiteral(" select top 1 id_Proprietario from Proprietario  where "
                                     "Num_CPF_CNPJ = ") +
                      db::quoted(document))
                 .add(QStringLiteral(" and Status_Registro = ") + kActive);
             qryAuxiliar_.open();
             return !qryAuxiliar_.eof();
         },
         QStringLiteral("CPF/CNPJ já cadastrado."), document_, false},
        {[&] { return emailTaken(); }, QStringLiteral("E-mail já cadastrado na base de dados."),
         email_},
    };
    return passFieldChecks(checks);
}

// Counts active owners with the same trimmed e-mail, leaving out the owner itself when editing,
// and may then count active user accounts too.
bool TfrmPropAnimal::emailTaken() {
    const QString mail = db::quoted(qryProprietario_->text(QStringLiteral("Email_Proprietario")));
    const bool inserting = qryProprietario_->state() == db::RecordSet::State::Insert;
    const QString key = QString::number(currentOwnerKey());
    db::Query owners;
    owners
        .add(QStringLiteral(" select count(*) as valor from proprietario pr  where "
                            "ltrim(rtrim(Email_Proprietario)) = ltrim(rtrim(") +
             mail + QStringLiteral(")) "))
        .add(QStringLiteral(" and Status_Registro = ") + kActive);
    if (!inserting) owners.add(QStringLiteral(" and id_proprietario <> ") + key);
    const int ownersFound = count(owners);
    // Inserting, the accounts are counted only when no owner has the address; editing, only
    // when one has.
    if (inserting == (ownersFound > 0)) return ownersFound > 0;
    db::Query users;
    users
        .add(QStringLiteral(" select count(*) as valor from usuario usu  where "
                            "ltrim(rtrim(Email_usu)) = ltrim(rtrim(") +
             mail + QStringLiteral(")) "))
        .add(QStringLiteral(" and Status_Registro = ") + kActive);
    if (!inserting) users.add(QStringLiteral(" and id_usuario <> ") + key);
    return count(users) > 0;
}

void TfrmPropAnimal::post() {
    // Nothing is saved unless a row is being inserted or edited and every check passes.
    if (!qryProprietario_->isEditing() || !validate()) return;
    if (qryProprietario_->state() == db::RecordSet::State::Insert)
        insertOwner();
    else
        updateOwner();
}

void TfrmPropAnimal::insertOwner() {
    const QDateTime now = db::serverNow();
    db::RecordSet& owner = *qryProprietario_;
    db::RecordSet& address = *qryEndereco_;
    // Both rows take the same server time in their audit stamps.
    stampAudit(address, true, now);
    if (const QString name = address_->chosenNeighbourhoodName(); !name.isEmpty())
        address.setValue(QStringLiteral("NOM_BAIR"), name);
    stampAudit(owner, true, now);
    owner.setValue(QStringLiteral("Tipo_Pessoa"), personType_->currentText());
    // One transaction: a failure part-way leaves neither an address without its owner nor an
    // owner without the account the portal needs.
    db::writeTogether({&address, &owner}, [&] {
        address.write();
        // The address key exists only after its write, so it is copied into the owner row before
        // the owner is written.
        owner.setValue(QStringLiteral("Id_Endereco"), address.value(QStringLiteral("Id_Endereco")));
        owner.write();
        insertAccount(now);
    });
    // Kept so currentOwnerKey still answers if the row's key reads back as 0.
    currentOwnerKey_ = owner.value(QStringLiteral("Id_Proprietario")).toInt();
    setAccountEditable(false);
    MessageService::current().information(
        QStringLiteral("Proprietário cadastrado com sucesso.\rCadastre o(s) animal(s)."));
    // Moves on to the animal page, where the new owner's animals are entered.
    pages_->setCurrentWidget(animal_);
}

void TfrmPropAnimal::insertAccount(const QDateTime& now) {
    const db::RecordSet& owner = *qryProprietario_;
    const QString key = owner.text(QStringLiteral("Id_Proprietario"));
    QString phone;
    // The first non-empty of the mobile, home and message phones, in that order.
    for (const char* field : {"Telefone_Celular", "Telefone_Residencial", "Telefone_Recado"})
        if (phone.isEmpty()) phone = text(owner, field);
    const bool withPhone = !phone.isEmpty();
    db::Query insert;
    insert
        .add(QStringLiteral(" insert into usuario (Id_Unidade_Trabalho, Id_Perfil, Nome, Login, "
                            "senha_crip, Bloqueado, Inativo, Id_proprietario, "))
        .add(withPhone ? QStringLiteral(" DDD_TEL_USU, Telefone_usu, ") : QString())
        .add(QStringLiteral(" Num_CPF_CNPJ, Ind_solicitacao_nova_senha "))
        .add(QStringLiteral(" ,Email_usu,Inserido_Por, Inserido_Em "))
        .add(QStringLiteral(" ) values (:pId_Unidade_Trabalho, :pId_Perfil, :pNome, :pLogin, "
                            ":pSenha_crip,"))
        .add(QStringLiteral(" :pBloqueado, :pInativo, :pId_proprietario "))
        .add(withPhone ? QStringLiteral(" ,:pDDD_TEL_USU, :pTelefone_usu ") : QString())
        .add(QStringLiteral(" , :pNum_CPF_CNPJ, :pInd_solicitacao_nova_senha, :pEmail_usu, "
                            ":pInserido_Por, :pInserido_Em )"));
    const app::SignInState& who = app::signInState();
    insert.setParam(QStringLiteral("pId_Unidade_Trabalho"), who.workUnit.toInt());
    insert.setParam(QStringLiteral("pId_Perfil"), who.profile.toInt());
    insert.setParam(QStringLiteral("pNome"), owner.text(QStringLiteral("Nome")));
    insert.setParam(QStringLiteral("pLogin"), login_->text().trimmed());
    insert.setParam(QStringLiteral("pSenha_crip"), passwordDigest(password_->text()));
    insert.setParam(QStringLiteral("pBloqueado"),
                    blocked_->isChecked() ? QStringLiteral("SIM") : QStringLiteral("NÃO"));
    insert.setParam(QStringLiteral("pInativo"), QStringLiteral("NAO"));
    insert.setParam(QStringLiteral("pId_proprietario"), key.toInt());
    if (withPhone) {
        // For a phone text such as "(11)33334444", mid(1, 2) gives "11" and mid(4) gives
        // "33334444".
        insert.setParam(QStringLiteral("pDDD_TEL_USU"), phone.mid(1, 2));
        insert.setParam(QStringLiteral("pTelefone_usu"), phone.mid(4));
    }
    insert.setParam(QStringLiteral("pNum_CPF_CNPJ"), owner.text(QStringLiteral("Num_CPF_CNPJ")));
    insert.setParam(QStringLiteral("pInd_solicitacao_nova_senha"), QStringLiteral("N"));
    insert.setParam(QStringLiteral("pEmail_usu"), owner.text(QStringLiteral("Email_Proprietario")));
    insert.setParam(QStringLiteral("pInserido_Por"), app::signedInUserKey());
    insert.setParam(QStringLiteral("pInserido_Em"), now);
    insert.exec();
    // The account's key, read on the connection that made it.
    const QString account = QString::number(db::lastAssignedKey());
    db::Query link;
    // Links the owner to its new account by key.
    link.add(QStringLiteral(" update proprietario set id_usu_web = ") + account +
             QStringLiteral(" where id_proprietario = ") + key);
    link.exec();
    // Also set in the row, so portalBlock and loadOwner see the account without a reread.
    qryProprietario_->setValue(QStringLiteral("id_usu_web"), account.toInt());
}

void TfrmPropAnimal::updateOwner() {
    const QDateTime now = db::serverNow();
    db::RecordSet& owner = *qryProprietario_;
    db::RecordSet& address = *qryEndereco_;
    // Asked before anything is written; when the block is kept, updateAccount leaves the Bloqueado
    // column out.
    const bool keepPortalBlock =
        portalBlock() == QLatin1String("WEB") &&
        MessageService::current().confirm(
            QStringLiteral("Este tutor está bloqueado pelo sistema web. \rDeseja manter este "
                           "bloqueio?"));
    // edit appended an address row for an owner stored without one; only then does the owner take
    // the new address key.
    const bool newAddress = address.state() == db::RecordSet::State::Insert;
    stampAudit(address, newAddress, now);
    if (const QString name = address_->chosenNeighbourhoodName(); !name.isEmpty())
        address.setValue(QStringLiteral("NOM_BAIR"), name);
    stampAudit(owner, false, now);
    owner.setValue(QStringLiteral("Tipo_Pessoa"), personType_->currentText());
    try {
        db::writeTogether({&address, &owner}, [&] {
            address.write();
            if (newAddress)
                owner.setValue(QStringLiteral("Id_Endereco"),
                               address.value(QStringLiteral("Id_Endereco")));
            owner.write();
            updateAccount(keepPortalBlock);
        });
    } catch (const Error&) {
        MessageService::current().error(
            QStringLiteral("Um erro ocorreu ao tentar alterar o registro."));
        return;
    }
    setAccountEditable(false);
    MessageService::current().information(QStringLiteral("Operação realizada com sucesso!"));
}

void TfrmPropAnimal::updateAccount(bool keepPortalBlock) {
    const db::RecordSet& owner = *qryProprietario_;
    // Only the home phone goes to the account here, whereas insertAccount takes the first
    // non-empty of three.
    const QString phone = text(owner, "Telefone_Residencial");
    db::Query update;
    update
        .add(QStringLiteral(" UPDATE Usuario  SET Id_Unidade_Trabalho = ") +
             text(owner, "id_Unidade_Trabalho"))
        .add(QStringLiteral(" ,Nome = ") + db::quoted(owner.text(QStringLiteral("Nome"))))
        .add(QStringLiteral(" ,Login = ") + db::quoted(login_->text().trimmed()));
    // The digest is rewritten only while the password edit is open.
    if (passwordRequired())
        update.add(QStringLiteral(" ,senha_crip = ") +
                   db::quoted(passwordDigest(password_->text())) + u' ');
    if (!keepPortalBlock)
        update.add(QStringLiteral(" ,Bloqueado = ") +
                   (blocked_->isChecked() ? QStringLiteral("'SIM'") : QStringLiteral("'NÃO'")));
    update.add(QStringLiteral(" ,Modificado_Por = ") + app::signInState().user)
        .add(QStringLiteral(" ,Modificado_Em = getDate()"))
        .add(QStringLiteral(" ,Email_usu = ") +
             db::quoted(owner.text(QStringLiteral("Email_Proprietario"))));
    if (!phone.isEmpty()) {
        update.add(QStringLiteral(" ,DDD_TEL_USU = ") + db::quoted(phone.mid(1, 2)));
        update.add(QStringLiteral(" ,Telefone_usu = ") + db::quoted(phone.mid(4)));
    }
    // Every account linked to the owner key is updated.
    update.add(QStringLiteral(" WHERE  Id_proprietario = ") + QString::number(currentOwnerKey()));
    update.exec();
}

void TfrmPropAnimal::cancel() {
    // The password edit is reopened before the rows are cancelled, leaving it ready for the next
    // append.
    setPasswordOpen(true);
    qryProprietario_->cancel();
    qryEndereco_->cancel();
    setAccountEditable(false);
    try {
        // The block caption and account fields are read back from the database, not from what was
        // typed.
        showBlockState(portalBlock());
        if (currentOwnerKey_ > 0) readAccount();
    } catch (const Error&) {
        // The block's caption is only a hint; the owner stays on show.
    }
}

void TfrmPropAnimal::refresh() {
    setPasswordOpen(true);
    animalToLocate_ = 0;
    // Single quotes: a server that reads double quotes as names would refuse the status.
    openOwnerStatement(
        {QStringLiteral(" select * from proprietario where status_registro = "
                        "'ATIVO' ")});
    // Both address blocks, the owner's and the animal page's, go back to showing every area.
    address_->showAllAreas();
    animal_->addressBlock().showAllAreas();
}

void TfrmPropAnimal::remove() {
    if (qryProprietario_->isEditing()) return;
    const QString key = QString::number(currentOwnerKey());
    // Nothing to delete when no owner is on show.
    if (currentOwnerKey() <= 0) return;
    const QString refusal = QStringLiteral(
        "Consta registro de animal(s) para este proprietário!\rO registro não pode ser "
        "excluído.");
    // Any row in the owner-change history or among the animals refuses the delete.
    for (const QString& statement :
         {QStringLiteral(" select id_animal from Histo_muda_proprietario "),
          QStringLiteral(" select id_proprietario,id_animal from animal")}) {
        qryAuxiliar_.clear();
        qryAuxiliar_.add(statement).add(QStringLiteral(" where id_proprietario = ") + key);
        qryAuxiliar_.open();
        if (qryAuxiliar_.eof()) continue;
        MessageService::current().information(refusal);
        return;
    }
    if (!MessageService::current().confirm(
            QStringLiteral(" Você irá excluir definitivamente o proprietário ") + ownerName() +
            u'\r' + QStringLiteral(" deseje continuar?")))
        return;
    const QString addressKey = text(*qryProprietario_, "Id_Endereco");
    db::writeTogether({}, [&] {
        db::Query del;
        del.add(QStringLiteral(" delete from proprietario where id_proprietario = ") + key);
        del.exec();
        // The address is deleted only when the owner's address key is all digits, as it is spliced
        // into SQL.
        if (db::isDigitsOnly(addressKey)) {
            del.clear();
            del.add(QStringLiteral(" delete from endereco where id_endereco = ") + addressKey);
            del.exec();
        }
    });
    // After the delete the owner query is left open but empty.
    openOwnerStatement({QStringLiteral(" select * from proprietario where 1=2 ")});
    MessageService::current().information(QStringLiteral("Operação realizada com sucesso!"));
}

void TfrmPropAnimal::openSearch() {
    setPasswordOpen(true);
    // The search receives two callbacks instead of the screen: one opens the chosen statement
    // through openOwner, the other sets the animal to locate.
    auto* search = new TfrmConsultaProprietario(
        {.openOwner = [this](const QStringList& statement) { openOwner(statement); },
         .setAnimalToLocate = [this](int animal) { setAnimalToLocate(animal); }},
        this);
    search->setObjectName(QStringLiteral("frmConsultaProprietario"));
    search->show();
}

void TfrmPropAnimal::printOwner() {
    // The report needs a stored owner; a key of 0 only shows the message.
    if (currentOwnerKey() <= 0) {
        MessageService::current().information(
            QStringLiteral("Localize um tutor para gerar o relatório."));
        return;
    }
    TfrmRelProprietarioGeral::previewOwner(this, currentOwnerKey());
}

}  // namespace orbadil::registry
