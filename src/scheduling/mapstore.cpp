/*
 * Builds and runs the SQL for the availability map table. Each statement is assembled as text from
 * keys and counts that requireDigits has checked, and the slot's date-time goes in as a bound
 * parameter. Inserts and copies run inside db::writeTogether, so a batch is written whole or not
 * at all. Changes and deletions put their used-count conditions in the WHERE clause, so a row the
 * booking service has used since it was shown is left alone; update then re-reads the counts
 * through usedForChange and refusal to say why nothing was written.
 */
#include "scheduling/mapstore.h"

#include "app/signinstate.h"
#include "common/error.h"
#include "db/query.h"
#include "db/quoting.h"
#include "db/recordset.h"

namespace orbadil::scheduling {

namespace message {
QString duplicate() {
    return QStringLiteral(
        "Já existe um registro com a mesma data, hora, unidade, procedimento e especie "
        "cadastrado.\rSe for preciso um replanejamento, altere a quantidade de vagas do registro "
        "já existente.");
}
QString belowUsedGeneral() {
    return QStringLiteral(
        "A quantidade de vagas de uso geral replanejada é inferior a que já foi utilizada.\rA "
        "operação não poderá ser concluída. ");
}
QString belowUsedLargeFemale() {
    return QStringLiteral(
        "A quantidade de vagas para fêmeas grandes que está sendo replanejada é inferior a que "
        "já foi utilizada.\rA operação não poderá ser concluída. ");
}
QString moved() {
    return QStringLiteral(
        "O registro já foi usado em um agendamento: a data e a hora não podem ser alteradas.");
}
QString usedCannotDelete() {
    return QStringLiteral("O registro não pode ser excluído por ter sido usado em um agendamento.");
}
QString saved() {
    return QStringLiteral("Operação realizada com sucesso.");
}
}  // namespace message

// The user key is written straight into the SQL text, so a user that is not all digits, such as
// "ana", becomes the literal null and the audit column is stored as NULL.
QString auditUser() {
    const QString& user = app::signInState().user;
    return db::isDigitsOnly(user) ? user : QStringLiteral("null");
}

namespace {

const QString kSlotParam = QStringLiteral("pdataHora");

// Keys and counts reach a statement only as digits.
void requireDigits(const QStringList& values) {
    // Throws on the first value that is not all digits, quoting it; every caller here runs it
    // before any statement text is built.
    for (const QString& value : values)
        if (!db::isDigitsOnly(value))
            throw Error(QStringLiteral("Valor numérico inválido: \"%1\".").arg(value));
}

void requireSlotDigits(const MapSlot& slot) {
    requireDigits({slot.unit, slot.procedure, slot.species, slot.general, slot.largeFemale});
}

// Reads the highest key and adds one: with keys up to 40 the next row gets 41, and an empty table
// gives 1. It is called once per inserted row, so inside insert's transaction a second area row
// sees the first and gets 42.
int nextKey() {
    db::Query key;
    key.add(QStringLiteral(
        " select top 1 id_Mapa_disponibilidade_agenda as valor from Mapa_disponibilidade_agenda "));
    key.add(QStringLiteral(" order by id_Mapa_disponibilidade_agenda desc "));
    key.open();
    return key.eof() ? 1 : key.integer(QStringLiteral("valor")) + 1;
}

// With an area, COD_AREA_ABRN is appended to the column list and its value after the species,
// keeping both lists in the same order. The two used counts are written as 0,0 because this class
// never raises them.
void insertRow(const MapSlot& slot, const QString& area) {
    const QString columns = QStringLiteral(
        "insert into Mapa_disponibilidade_agenda "
        "(Id_Mapa_disponibilidade_agenda,Id_unidade_trabalho,Id_tipo_procedimento,  "
        "Data_hora_disponibilidade,Qt_vaga_disponivel_geral,Qt_vaga_disp_f_grande_porte,"
        "Qt_vaga_usada_geral,Qt_vaga_usada_f_grande_porte,  Inserido_por,Inserido_em,Id_especie");
    const QString comma = QStringLiteral(",");
    QString sql = columns + (area.isEmpty() ? QStringLiteral(" )  values (")
                                            : QStringLiteral(",COD_AREA_ABRN )  values ("));
    sql += QString::number(nextKey()) + comma + slot.unit + comma + slot.procedure + comma +
           QStringLiteral(":pdataHora") + comma + slot.general + comma + slot.largeFemale +
           QStringLiteral(",0,0,") + auditUser() + QStringLiteral(",GETDATE() ,") + slot.species;
    sql += area.isEmpty() ? QStringLiteral(")") : QStringLiteral(", ") + area + QStringLiteral(")");
    db::Query insert;
    insert.add(sql);
    insert.setParam(kSlotParam, slot.when);
    insert.exec();
}

// The key is appended directly after the statement text, which must end in "= ". No row means the
// row was deleted, reported as nullopt. Both used counts are read by column name, so any statement
// passed in must select them.
std::optional<UsedCounts> readUsed(const QString& statement, const QString& key) {
    requireDigits({key});
    db::Query used;
    used.add(statement + key);
    used.open();
    if (used.eof()) return std::nullopt;
    return UsedCounts{used.integer(QStringLiteral("Qt_vaga_usada_geral")),
                      used.integer(QStringLiteral("Qt_vaga_usada_f_grande_porte"))};
}

// Counts are not compared: a change to only general or largeFemale keeps the same slot, so
// duplicatesOfChange skips the query.
bool sameSlot(const MapSlot& a, const MapSlot& b) {
    return a.unit == b.unit && a.procedure == b.procedure && a.species == b.species &&
           a.when == b.when;
}

}  // namespace

// COUNT(*) always returns one row, so valor is read without an eof check. exceptKey is checked
// only when given, since an empty one adds no condition.
int MapStore::duplicates(const MapSlot& slot, const QString& exceptKey) {
    requireDigits({slot.unit, slot.procedure, slot.species});
    if (!exceptKey.isEmpty()) requireDigits({exceptKey});
    db::Query count;
    count.add(QStringLiteral("select COUNT(*) as valor from Mapa_disponibilidade_agenda  where "
                             "Id_unidade_trabalho = ") +
              slot.unit + QStringLiteral(" and Id_especie = ") + slot.species +
              QStringLiteral(" and Data_hora_disponibilidade = :pdataHora ") +
              QStringLiteral(" and id_Tipo_Procedimento = ") + slot.procedure);
    if (!exceptKey.isEmpty())
        count.add(QStringLiteral(" and id_Mapa_disponibilidade_agenda <> ") + exceptKey);
    count.setParam(kSlotParam, slot.when);
    count.open();
    return count.integer(QStringLiteral("valor"));
}

// When anything of the slot changes, the row's own key is excluded so it does not count against
// itself.
int MapStore::duplicatesOfChange(const MapSlot& slot, const MapSlot& stored, const QString& key) {
    return sameSlot(slot, stored) ? 0 : duplicates(slot, key);
}

// Digits are checked before the transaction opens. With areas {5, 9} two rows are inserted, each
// carrying the full general and largeFemale counts.
void MapStore::insert(const MapSlot& slot, const QList<qint64>& areas) {
    requireSlotDigits(slot);
    db::writeTogether({}, [&] {
        if (areas.isEmpty()) return insertRow(slot, {});
        for (const qint64 area : areas) insertRow(slot, QString::number(area));
    });
}

std::optional<UsedCounts> MapStore::usedForChange(const QString& key) {
    return readUsed(
        QStringLiteral(" select Id_Mapa_disponibilidade_agenda, Id_unidade_trabalho, "
                       "Id_tipo_procedimento  Data_hora_disponibilidade, "
                       "Qt_vaga_disponivel_geral, Qt_vaga_disp_f_grande_porte,  "
                       "Qt_vaga_usada_geral, Qt_vaga_usada_f_grande_porte  from "
                       "Mapa_disponibilidade_agenda  where Id_Mapa_disponibilidade_agenda = "),
        key);
}

std::optional<UsedCounts> MapStore::usedForDelete(const QString& key) {
    return readUsed(QStringLiteral(" select Qt_vaga_usada_geral, Qt_vaga_usada_f_grande_porte  "
                                   "from Mapa_disponibilidade_agenda  where "
                                   "Id_Mapa_disponibilidade_agenda = "),
                    key);
}

// The first matching check wins: a missing row, then general, then largeFemale, then the date
// move. For example, general "2" against 3 used returns BelowUsedGeneral even if the date also
// changed. A date move is refused only when a used count is above zero.
ChangeRefusal MapStore::refusal(const MapSlot& slot, const MapSlot& stored,
                                std::optional<UsedCounts> used) {
    if (!used) return ChangeRefusal::Gone;
    if (slot.general.toInt() < used->general) return ChangeRefusal::BelowUsedGeneral;
    if (slot.largeFemale.toInt() < used->largeFemale) return ChangeRefusal::BelowUsedLargeFemale;
    if (slot.when != stored.when && used->any()) return ChangeRefusal::Moved;
    return ChangeRefusal::None;
}

// The WHERE clause repeats refusal's conditions on the server, reading null counts as 0. The check
// and the write therefore happen in one statement, and a booking made after the screen read the
// row is not overwritten.
ChangeRefusal MapStore::update(const QString& key, const MapSlot& slot, const MapSlot& stored) {
    requireSlotDigits(slot);
    requireDigits({key});
    db::Query update;
    update.add(QStringLiteral("update Mapa_disponibilidade_agenda set Id_unidade_trabalho=") +
               slot.unit + QStringLiteral(", Id_tipo_procedimento=") + slot.procedure +
               QStringLiteral(", Data_hora_disponibilidade = :pdataHora ") +
               QStringLiteral(", Qt_vaga_disponivel_geral =") + slot.general +
               QStringLiteral(",Qt_vaga_disp_f_grande_porte = ") + slot.largeFemale +
               QStringLiteral(",Modificado_por = ") + auditUser() +
               QStringLiteral(",Modificado_em = GETDATE(), Id_especie=") + slot.species);
    QString where = QStringLiteral("where id_Mapa_disponibilidade_agenda = ") + key +
                    QStringLiteral(" and isnull(Qt_vaga_usada_geral,0) <= ") + slot.general +
                    QStringLiteral(" and isnull(Qt_vaga_usada_f_grande_porte,0) <= ") +
                    slot.largeFemale;
    // A booked slot keeps its date and time.
    if (slot.when != stored.when)
        where += QStringLiteral(
            " and isnull(Qt_vaga_usada_geral,0) = 0 and isnull(Qt_vaga_usada_f_grande_porte,0) = "
            "0");
    update.add(where);
    update.setParam(kSlotParam, slot.when);
    update.exec();
    if (update.rowsAffected() > 0) return ChangeRefusal::None;
    // No row was changed, so the counts are read again to name the reason. If they would now allow
    // the change, the row failed to match for another reason, such as being deleted, so None is
    // reported as Gone instead of as success.
    const ChangeRefusal why = refusal(slot, stored, usedForChange(key));
    return why == ChangeRefusal::None ? ChangeRefusal::Gone : why;
}

// Null counts count as 0. A row with any used count, or a key that no longer exists, affects
// nothing and returns false.
bool MapStore::remove(const QString& key) {
    requireDigits({key});
    db::Query remove;
    remove.add(QStringLiteral("delete Mapa_disponibilidade_agenda where "
                              "id_Mapa_disponibilidade_agenda = ") +
               key +
               QStringLiteral(" and isnull(Qt_vaga_usada_geral,0) = 0 and "
                              "isnull(Qt_vaga_usada_f_grande_porte,0) = 0"));
    remove.exec();
    return remove.rowsAffected() > 0;
}

namespace {

// The server computes the key inside the same statement from the current highest key. The
// date-time is bound under its own name, pData_hd, and the used counts start at 0.
void insertCopy(const MapStore::Copy& source, const QDateTime& when, const QString& unit) {
    const QString sep = QStringLiteral(", ");
    db::Query insert;
    insert.add(
        QStringLiteral(
            " INSERT INTO [dbo].[Mapa_disponibilidade_agenda] ([Id_Mapa_disponibilidade_agenda] "
            ",[Id_unidade_trabalho] ,[Id_tipo_procedimento] ,[Data_hora_disponibilidade] "
            ",[Qt_vaga_disponivel_geral] ,[Qt_vaga_disp_f_grande_porte] ,[Qt_vaga_usada_geral] "
            ",[Qt_vaga_usada_f_grande_porte] ,[Inserido_por] ,[Inserido_em] ,[Id_Especie])  "
            "VALUES ( (select max(Id_Mapa_disponibilidade_agenda)+1  from "
            "Mapa_disponibilidade_agenda), ") +
        unit + sep + source.procedure + QStringLiteral(", :pData_hd") + sep + source.general + sep +
        source.largeFemale + sep + QStringLiteral("0") + sep + QStringLiteral("0") + sep +
        auditUser() + QStringLiteral(", getdate() ") + sep + source.species + QStringLiteral(")"));
    insert.setParam(QStringLiteral("pData_hd"), when);
    insert.exec();
}

}  // namespace

// Each day is combined with source.time, and each unit is checked with duplicates before
// inserting. The check runs inside the transaction, so rows inserted earlier in the same copy are
// counted. For example, 2 days and 3 units give 6 pairs; if one already exists, 5 rows are written
// and that pair is returned.
QList<std::pair<QDateTime, MapStore::Target>> MapStore::copy(const Copy& source,
                                                             const QList<QDate>& days,
                                                             const QList<Target>& units) {
    requireDigits({source.procedure, source.species, source.general, source.largeFemale});
    for (const Target& unit : units) requireDigits({unit.unit});
    QList<std::pair<QDateTime, Target>> skipped;
    db::writeTogether({}, [&] {
        skipped.clear();
        for (const QDate& day : days) {
            const QDateTime when(day, source.time);
            for (const Target& unit : units) {
                // The counts are left empty because duplicates reads and checks only unit,
                // procedure, species and date-time.
                const MapSlot slot{unit.unit, source.procedure, source.species, when, {}, {}};
                if (duplicates(slot) > 0)
                    skipped.append({when, unit});
                else
                    insertCopy(source, when, unit.unit);
            }
        }
    });
    return skipped;
}

}  // namespace orbadil::scheduling
