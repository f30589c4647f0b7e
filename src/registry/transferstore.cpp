/*
 * Carries out an ownership transfer inside a single db::writeTogether call. Both owners are
 * checked before any animal: an owner is refused when missing, or when inactive while some animal
 * on his side was read under another owner. Then each side's animals are re-read one by one. An
 * animal whose stored owner differs from the one it was read under stops the transfer. An animal
 * already with its side's owner is skipped, and every other animal gets a guarded update and a
 * history row. A throw from any step leaves the writeTogether block.
 */
#include "registry/transferstore.h"

#include "app/signinstate.h"
#include "db/dberror.h"
#include "db/keys.h"
#include "db/query.h"
#include "db/recordset.h"

namespace orbadil::registry {

namespace {

// named(7, "Ana") gives "7 - Ana".
QString named(int code, const QString& name) {
    return QString::number(code) + QStringLiteral(" - ") + name;
}

// The owner as stored now: refused when gone, or inactive while he would receive animals.
void checkOwner(const TransferSide& side, bool receives) {
    db::Query query;
    query.add(QStringLiteral(" select id_proprietario, nome, status_registro from proprietario "))
        .add(QStringLiteral(" where id_proprietario = :pId_Proprietario "));
    query.setParam(QStringLiteral("pId_Proprietario"), side.owner);
    query.open();
    // A missing owner is named with the name shown on screen, because no stored name exists.
    if (query.eof())
        throw TransferRefused(QStringLiteral("O proprietário ") + named(side.owner, side.name) +
                              QStringLiteral(" não foi encontrado. Localize os proprietários "
                                             "novamente."));
    // An inactive owner is named with the stored name, trimmed; an inactive owner whose side
    // receives nothing passes.
    if (receives &&
        query.text(QStringLiteral("status_registro")).trimmed() == QLatin1String("INATIVO"))
        throw TransferRefused(QStringLiteral("O proprietário ") +
                              named(side.owner, query.text(QStringLiteral("nome")).trimmed()) +
                              QStringLiteral(" está inativo e não pode receber animais."));
}

// Used both for an animal that is gone and for one whose stored owner changed, so both cases ask
// the user to search again.
QString changedHands(const TransferAnimal& a) {
    return QStringLiteral("O animal ") + named(a.animal, a.name) +
           QStringLiteral(" mudou de proprietário. Localize os proprietários novamente.");
}

// The animal's owner as stored now; refused when it is gone or not the one it was read under.
int storedOwner(const TransferAnimal& a) {
    db::Query query;
    query.add(QStringLiteral(" select id_proprietario, id_animal from animal "))
        .add(QStringLiteral(" where id_animal = :pId_Animal "));
    query.setParam(QStringLiteral("pId_Animal"), a.animal);
    query.open();
    if (query.eof()) throw TransferRefused(changedHands(a));
    return query.integer(QStringLiteral("id_proprietario"));
}

// The guard makes a change by another station between the read and the update touch no row.
void moveOwner(int animal, int from, int to) {
    db::Query update;
    update.add(QStringLiteral(" update animal set id_proprietario = :pNovo "))
        .add(QStringLiteral(" where id_animal = :pId_Animal and id_proprietario = :pAnterior "));
    update.setParam(QStringLiteral("pNovo"), to);
    update.setParam(QStringLiteral("pId_Animal"), animal);
    update.setParam(QStringLiteral("pAnterior"), from);
    update.exec();
    // Zero rows means the stored owner changed after storedOwner read it. This throws DbError
    // rather than TransferRefused.
    if (update.rowsAffected() != 1) throw db::DbError(QStringLiteral("animal não atualizado."));
}

// The history key comes from db::nextKeyNewest. The transfer date is stored at midnight, and every
// row of one transfer shares the same server time.
void addHistory(int animal, int from, int to, const QDate& date, const QDateTime& now) {
    db::Query insert;
    insert
        .add(QStringLiteral(" insert into Histo_Muda_Proprietario (Id_Histo_Muda_Proprietario, "
                            "Id_Animal, Id_Anterior_Proprietario, Id_Proprietario, "
                            "Dt_Muda_Proprietario, Inserido_Por, Inserido_Em) "))
        .add(QStringLiteral(" values (:pId, :pId_Animal, :pAnterior, :pNovo, :pData, "
                            ":pInserido_Por, :pInserido_Em) "));
    insert.setParam(QStringLiteral("pId"),
                    db::nextKeyNewest(QStringLiteral("Histo_Muda_Proprietario"),
                                      QStringLiteral("id_Histo_Muda_Proprietario")));
    insert.setParam(QStringLiteral("pId_Animal"), animal);
    insert.setParam(QStringLiteral("pAnterior"), from);
    insert.setParam(QStringLiteral("pNovo"), to);
    insert.setParam(QStringLiteral("pData"), date.startOfDay());
    insert.setParam(QStringLiteral("pInserido_Por"), app::signedInUserKey());
    insert.setParam(QStringLiteral("pInserido_Em"), now);
    insert.exec();
}

// For a side owned by 5 holding animals read under 5 and 8, the animal read under 8 makes this
// true.
bool receives(const TransferSide& side) {
    for (const TransferAnimal& a : side.animals)
        if (a.readUnder != side.owner) return true;
    return false;
}

// Counts the animals whose owner was actually changed; skipped animals add nothing.
int moveSide(const TransferSide& side, const QDate& date, const QDateTime& now) {
    int moved = 0;
    for (const TransferAnimal& a : side.animals) {
        const int stored = storedOwner(a);
        if (stored != a.readUnder) throw TransferRefused(changedHands(a));
        if (stored == side.owner) continue;
        moveOwner(a.animal, stored, side.owner);
        addHistory(a.animal, stored, side.owner, date, now);
        ++moved;
    }
    return moved;
}

}  // namespace

// The server time is read once inside the block, after both owner checks pass. The total adds both
// sides, e.g. two animals moved right plus one moved left returns 3.
int TransferStore::transfer(const TransferSide& first, const TransferSide& second,
                            const QDate& date) {
    int moved = 0;
    db::writeTogether({}, [&] {
        checkOwner(first, receives(first));
        checkOwner(second, receives(second));
        const QDateTime now = db::serverNow();
        moved = moveSide(first, date, now) + moveSide(second, date, now);
    });
    return moved;
}

}  // namespace orbadil::registry
