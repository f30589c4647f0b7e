/*
 * Reads and writes Agendamento_especial rows for owners and gathers an owner's record for display.
 * Every owner or grant key a caller passes in goes through requireDigits before it is pasted into
 * a statement. kInForce is the quoted literal that Ind_Registro_Excluido holds for grants not
 * deleted, and remove writes 'TRUE' instead. ownerInformation runs four reads in turn: the owner,
 * counts by attendance status, the granted total and the attendance lines. balance compares
 * granted quantities with counted attendances in one statement. grantMayGo and grantQuantity only
 * check numbers.
 */
#include "scheduling/grantstore.h"

#include "common/error.h"
#include "common/formats.h"
#include "db/keys.h"
#include "db/query.h"
#include "db/quoting.h"
#include "scheduling/mapstore.h"

namespace orbadil::scheduling {

namespace {

// The value includes its quotes so it can be pasted straight into statements as a SQL literal.
const QString kInForce = QStringLiteral("'FALSE'");

// The Error's message quotes the rejected value.
void requireDigits(const QString& value) {
    if (!db::isDigitsOnly(value))
        throw Error(QStringLiteral("Valor numérico inválido: \"%1\".").arg(value));
}

QString documentLine(const QString& kind, const QString& number) {
    // Tipo_Pessoa is compared exactly, after the caller trims it. Any other value, including an
    // empty one, gets the combined label.
    if (kind == u"FÍSICA") return QStringLiteral("CPF:") + number;
    if (kind == u"JURÍDICA") return QStringLiteral("CNPJ:") + number;
    return QStringLiteral("CNPJ/CPF:") + number;
}

// Steps 1 and 2: the owner, when exactly one answers to the code and the name.
void readOwner(OwnerInformation& info, const QString& code, const QString& name) {
    db::Query q;
    // The code always filters the rows. A name adds a contains match with % on both sides, so a
    // name that does not fit that code returns no row.
    q.add(
        QStringLiteral("select id_proprietario, "
                       "Nome,Telefone_Residencial,Tipo_Pessoa,Num_CPF_CNPJ,Num_CI,Email_"
                       "Proprietario,Inserido_Em "));
    q.add(QStringLiteral(" from Proprietario where 1 = 1 "));
    q.add(QStringLiteral(" and Id_Proprietario =  ") + code);
    if (!name.isEmpty()) q.add(QStringLiteral(" and nome like ") + db::quoted(u'%' + name + u'%'));
    q.add(QStringLiteral(" order by id_proprietario "));
    q.open();
    // Any count other than exactly one row leaves info untouched, with found still false and the
    // record empty.
    if (q.recordCount() != 1) return;
    info.found = true;
    info.code = q.text(QStringLiteral("id_proprietario")).trimmed();
    info.name = q.text(QStringLiteral("Nome")).trimmed();
    info.document = q.text(QStringLiteral("Num_CPF_CNPJ")).trimmed();
    const QString email = q.text(QStringLiteral("Email_Proprietario")).trimmed();
    // The record gets four lines, in order: name, document, e-mail or a note that none was given,
    // and the insertion date.
    info.record << QStringLiteral("Proprietário:") + info.name
                << documentLine(q.text(QStringLiteral("Tipo_Pessoa")).trimmed(), info.document)
                << (email.isEmpty()
                        ? QStringLiteral("E-Mail: Não informado no cadastro de proprietário. ")
                        : QStringLiteral("E-Mail:") + email)
                << QStringLiteral("Registro inserido na data ") +
                       formatValue(q.value(QStringLiteral("Inserido_Em")));
}

QStringList statusLines(const QString& code) {
    db::Query q;
    // The WHERE condition on ats drops attendances that have no matching status row as well as
    // those with status 7. One "name = count" line comes out per status, ordered by name.
    q.add(QStringLiteral(
              " select ats.Nome, count(*) as valor from Atendimento ate  left join "
              "Atendimento_Status ats on (ate.Id_Atendimento_Status = ats.Id_Atendimento_Status) "
              " where ats.id_Atendimento_Status <> 7 and ate.Id_Proprietario = ") +
          code + QStringLiteral(" group by ats.nome order by ats.nome "));
    QStringList lines;
    for (q.open(); !q.eof(); q.next())
        lines << q.text(QStringLiteral("Nome")) + QStringLiteral(" = ") +
                     q.text(QStringLiteral("valor"));
    return lines;
}

std::optional<int> grantedTotal(const QString& code) {
    db::Query q;
    q.add(QStringLiteral(
        " select sum(Qt_Agendamento_Reservado) as valor from Agendamento_especial "));
    q.add(QStringLiteral(" where Ind_Registro_Excluido = ") + kInForce +
          QStringLiteral(" and Id_Proprietario = ") + code);
    q.open();
    // SUM gives NULL when the owner has no grant in force. This maps to nullopt rather than 0, so
    // a caller can tell "none" from a zero total.
    if (q.eof() || q.value(QStringLiteral("valor")).isNull()) return std::nullopt;
    return q.integer(QStringLiteral("valor"));
}

QStringList attendanceLines(const QString& code) {
    db::Query q;
    q.add(
        QStringLiteral(
            " select ani.nome as animal, ats.Nome status, Data_Hora_Atendimento, utra.Nome "
            "unidade from Atendimento ate  left join Atendimento_Status ats on "
            "(ate.Id_Atendimento_Status = ats.Id_Atendimento_Status)  left join animal ani on "
            "(ate.Id_Animal = ani.Id_Animal)  left join Unidade_Trabalho utra on "
            "(ate.Id_Unidade_agendada = utra.Id_Unidade_Trabalho)  where ate.Id_Proprietario = ") +
        code);
    QStringList lines;
    q.open();
    // The header line is added only when the first row has a non-blank animal name. Rows with a
    // blank animal are still listed.
    if (!q.eof() && !q.text(QStringLiteral("animal")).trimmed().isEmpty())
        lines << QStringLiteral(
            "Animal | Status do atendimento | Data do atendimento | Unidade de atendimento");
    const QString bar = QStringLiteral(" | ");
    for (; !q.eof(); q.next())
        lines << q.text(QStringLiteral("animal")) + bar + q.text(QStringLiteral("status")) + bar +
                     formatValue(q.value(QStringLiteral("Data_Hora_Atendimento"))) + bar +
                     q.text(QStringLiteral("unidade"));
    return lines;
}

}  // namespace

bool grantMayGo(int quantity, const GrantBalance& balance) {
    // True when the quantity covers the attendances beyond what is already granted. With 3 granted
    // and 5 used, the quantity must be at least 2; when used is no more than granted, every
    // quantity of 0 or more passes.
    return quantity >= balance.used - balance.granted;
}

std::optional<int> grantQuantity(const QString& typed) {
    const QString text = typed.trimmed();
    if (!db::isDigitsOnly(text)) return std::nullopt;
    bool ok = false;
    // toInt fails on digits beyond int range, and that case, like zero, gives nullopt. For
    // example, " 12 " gives 12 and "0" gives nothing.
    const int quantity = text.toInt(&ok);
    if (!ok || quantity <= 0) return std::nullopt;
    return quantity;
}

// Without an owner code no statement runs: a name alone may match many owners, and the
// other steps need the code.
OwnerInformation GrantStore::ownerInformation(const QString& code, const QString& name) {
    OwnerInformation info;
    // An empty code returns the default info, with found false and no lists.
    if (code.isEmpty()) return info;
    requireDigits(code);
    readOwner(info, code, name);
    info.statusLines = statusLines(code);
    info.total = grantedTotal(code);
    info.attendanceLines = attendanceLines(code);
    return info;
}

bool GrantStore::ownerExists(const QString& code) {
    requireDigits(code);
    db::Query q;
    q.add(QStringLiteral("select count(*) as valor from proprietario where id_proprietario = ") +
          code);
    q.open();
    // COUNT always returns one row, so eof is not checked here.
    return q.integer(QStringLiteral("valor")) != 0;
}

GrantBalance GrantStore::balance(const QString& owner) {
    requireDigits(owner);
    db::Query q;
    // Each branch of the union yields one row and the outer query adds them up. With grants of 3
    // and 2 and 4 counted attendances, the rows are (5,0) and (0,4), giving {5,4}. With no grant
    // the inner SUM is NULL, and the outer SUM skips it.
    q.add(
        QStringLiteral(" select sum(qt_acrecida) as qt_acrecida, sum(qt_usado) as qt_usado from "));
    q.add(
        QStringLiteral(" (select sum(Qt_Agendamento_Reservado) as qt_acrecida, 0 as qt_usado "
                       "from agendamento_especial "));
    q.add(QStringLiteral(" where Ind_Registro_Excluido = ") + kInForce +
          QStringLiteral(" and Id_Proprietario = ") + owner);
    q.add(QStringLiteral(" union "));
    q.add(QStringLiteral(" select 0 qt_acrecida, count(*) as qt_usado from Atendimento "));
    q.add(QStringLiteral(" where Id_Atendimento_Status <> 7 and Id_Proprietario = ") + owner +
          QStringLiteral(" ) dados "));
    q.open();
    if (q.eof()) return {};
    return {q.integer(QStringLiteral("qt_acrecida")), q.integer(QStringLiteral("qt_usado"))};
}

void GrantStore::insert(const QString& owner, int quantity) {
    requireDigits(owner);
    // Only a positive quantity is stored. The key comes from nextKeyNewest, and auditUser's text
    // is pasted as Inserido_Por.
    if (quantity <= 0) throw Error(QStringLiteral("Quantidade inválida: %1.").arg(quantity));
    const int key = db::nextKeyNewest(QStringLiteral("Agendamento_especial"),
                                      QStringLiteral("id_Agendamento_especial"));
    const QString comma = QStringLiteral(",");
    db::Query q;
    q.add(QStringLiteral(" INSERT INTO "
                         "[dbo].[Agendamento_especial]([Id_Agendamento_Especial],[Id_"
                         "Proprietario],[Qt_Agendamento_Reservado],[Ind_Registro_Excluido],["
                         "Inserido_Por],[Inserido_Em])VALUES(") +
          QString::number(key) + comma + owner + comma + QString::number(quantity) + comma +
          kInForce + comma + auditUser() + QStringLiteral(", getdate() )"));
    q.exec();
}

// Deletes by setting the flag and recording when and by whom. The row itself stays.
void GrantStore::remove(const QString& grantKey) {
    requireDigits(grantKey);
    db::Query q;
    q.add(QStringLiteral("UPDATE [dbo].[Agendamento_especial] SET [Ind_Registro_Excluido] = ") +
          QStringLiteral("'TRUE'") + QStringLiteral(", Excluido_Em = getdate(), Excluido_Por = ") +
          auditUser() + QStringLiteral(" WHERE id_agendamento_especial = ") + grantKey);
    q.exec();
}

// Returns the statement's text lines, not its results. The literal 'FALSE' here plays the same
// part as kInForce, and rows are ordered by owner, newest first.
QStringList GrantStore::inForce() {
    return {QStringLiteral("select agen.*, nome from agendamento_especial agen"),
            QStringLiteral("left join proprietario prop on (prop.Id_proprietario = "
                           "agen.Id_proprietario)"),
            QStringLiteral("where Ind_Registro_Excluido = 'FALSE'"),
            QStringLiteral("order by agen.id_proprietario, inserido_em desc")};
}

}  // namespace orbadil::scheduling
