/*
 * Keeps draft availability slots in Mapa_rascunho and publishes them into
 * Mapa_disponibilidade_agenda. Statements are built as text from DraftSlot fields, and each slot's
 * text is turned into a datetime by CONVERT with style 103. The duplicate checks count rows
 * matching sameSlot's unit, species, date-time and procedure. transfer runs inside
 * db::writeTogether. It reads every ATIVO draft and refuses when there are none or when any slot
 * is already published. Otherwise, for each draft it takes a key, inserts the published row and
 * marks the draft INATIVO with that key.
 */
#include "scheduling/draftstore.h"

#include <QDateTime>
#include <QStringList>
#include <vector>

#include "db/keys.h"
#include "db/query.h"
#include "db/quoting.h"
#include "db/recordset.h"

namespace orbadil::scheduling {

namespace {

// Drafts with this status are pending. They are the only ones pendingDrafts and pendingCount read.
const QString kActive = QStringLiteral("ATIVO");
// Both a deleted draft and a transferred one get this status, so the two look alike in
// Mapa_rascunho apart from the published key that mark also writes.
const QString kInactive = QStringLiteral("INATIVO");
// Pending drafts' date-times are written back as text in this pattern, so convertedSlot can read
// them again and published can cut them to dd/MM/yyyy HH:mm with left(16).
const QString kSlotFormat = QStringLiteral("dd/MM/yyyy HH:mm:ss");

QString convertedSlot(const QString& slot) {
    // Style 103 makes the server read the text day first, which matches the dd/MM/yyyy text the
    // slots carry.
    return QStringLiteral("CONVERT(datetime, ") + db::quoted(slot) + QStringLiteral(" ,103)");
}

// The duplicate rule's condition: unit, species, date-time and procedure.
QString sameSlot(const DraftSlot& slot) {
    // Keys are pasted in as they stand. DraftSlot holds them as digits once the editor's checks
    // have passed.
    return QStringLiteral(" where Id_unidade_trabalho = ") + slot.unit +
           QStringLiteral(" and Id_especie = ") + slot.species +
           QStringLiteral(" and Data_hora_disponibilidade = ") + convertedSlot(slot.slot) +
           QStringLiteral(" and id_Tipo_Procedimento = ") + slot.procedure;
}

int countOf(db::Query& query) {
    // Expects a COUNT(*) aliased valor. If no row comes back, the count is 0.
    query.open();
    return query.eof() ? 0 : query.integer(QStringLiteral("valor"));
}

// A key or count of a stored row, as statement text.
QString digitsOf(const db::Query& query, const QString& field) {
    const QString text = query.text(field).trimmed();
    // An empty or NULL field becomes the word null, so the statement that later pastes it writes
    // SQL NULL. Any other text that is not all digits throws before anything has been written.
    if (text.isEmpty()) return QStringLiteral("null");
    if (!db::isDigitsOnly(text))
        throw Error(QStringLiteral("Valor inválido em %1 do rascunho.").arg(field));
    return text;
}

struct Draft {
    QString key;
    QString creator;
    DraftSlot slot;
};

std::vector<Draft> pendingDrafts() {
    db::Query query;
    // Reads every pending draft into memory before writing anything, so this reading statement is
    // finished before the inserts and updates of the transfer run.
    query.add(QStringLiteral("select *  from Mapa_rascunho where status_registro = ") +
              db::quoted(kActive));
    query.open();
    std::vector<Draft> drafts;
    for (; !query.eof(); query.next()) {
        const QDateTime at = query.dateTime(QStringLiteral("Data_hora_disponibilidade"));
        // A draft with no valid date-time cannot be turned back into slot text, so it stops the
        // whole transfer.
        if (!at.isValid()) throw Error(QStringLiteral("Rascunho sem data e hora."));
        // The inner braces follow DraftSlot's member order: unit, procedure, species, slot,
        // general, largeFemale.
        drafts.push_back({digitsOf(query, QStringLiteral("Id_Mapa_rascunho")),
                          digitsOf(query, QStringLiteral("Inserido_por")),
                          {digitsOf(query, QStringLiteral("Id_unidade_trabalho")),
                           digitsOf(query, QStringLiteral("Id_tipo_procedimento")),
                           digitsOf(query, QStringLiteral("Id_Especie")), at.toString(kSlotFormat),
                           digitsOf(query, QStringLiteral("Qt_vaga_disponivel_geral")),
                           digitsOf(query, QStringLiteral("Qt_vaga_disp_f_grande_porte"))}});
    }
    return drafts;
}

QString nameOf(const QString& statement, const QString& key) {
    // A key that is not all digits gives an empty name without running the statement. A key with
    // no matching row also gives an empty name.
    if (!db::isDigitsOnly(key)) return {};
    db::Query query;
    query.add(statement + key);
    query.open();
    return query.eof() ? QString() : query.text(QStringLiteral("nome"));
}

// "unit, species, dd/mm/yyyy hh:mm" of each draft whose slot is already published.
QStringList published(const std::vector<Draft>& drafts) {
    QStringList lines;
    for (const Draft& d : drafts) {
        // Runs one count per draft. Only drafts whose slot already has a published row produce a
        // line. A name that is not found leaves an empty part between the commas.
        if (DraftStore::publishedCount(d.slot) == 0) continue;
        lines << nameOf(QStringLiteral(" select upper(nome) as nome from unidade_trabalho where "
                                       "id_unidade_trabalho = "),
                        d.slot.unit) +
                     QStringLiteral(", ") +
                     nameOf(QStringLiteral(" select upper(nome) as nome from Especie where "
                                           "Id_Especie =  "),
                            d.slot.species) +
                     QStringLiteral(", ") + d.slot.slot.left(16);
    }
    return lines;
}

// The used counts start at 0 and the server stamps Inserido_em. The draft's creator, or the word
// null, becomes Inserido_por of the published row.
void publish(const Draft& d, const QString& key) {
    db::Query insert;
    insert.add(QStringLiteral(" insert into Mapa_disponibilidade_agenda "))
        .add(QStringLiteral(" (Id_Mapa_disponibilidade_agenda, Id_unidade_trabalho,"
                            "Id_tipo_procedimento,"))
        .add(QStringLiteral(" Data_hora_disponibilidade,Qt_vaga_disponivel_geral, "
                            "Qt_vaga_disp_f_grande_porte,"))
        .add(QStringLiteral(" Inserido_por,Id_Especie, Inserido_em, Qt_vaga_usada_geral, "
                            "Qt_vaga_usada_f_grande_porte ) "))
        .add(QStringLiteral(" Values (") + key + QStringLiteral(" , ") + d.slot.unit +
             QStringLiteral(","))
        .add(d.slot.procedure + QStringLiteral(", "))
        .add(QStringLiteral(" ") + convertedSlot(d.slot.slot) + QStringLiteral(","))
        .add(d.slot.general + QStringLiteral(", "))
        .add(d.slot.largeFemale + QStringLiteral(", "))
        .add(d.creator + QStringLiteral(", "))
        .add(d.slot.species + QStringLiteral(", "))
        .add(QStringLiteral("getDate(),0,0 )"));
    insert.exec();
}

// Only a draft still pending is marked: one another station took meanwhile stops the transfer.
void mark(const Draft& d, const QString& key) {
    // The update is limited to a draft that is still ATIVO, and it records the published key on
    // the draft.
    db::Query update;
    update.add(QStringLiteral(" update Mapa_rascunho set"))
        .add(QStringLiteral(" status_registro = ") + db::quoted(kInactive))
        .add(QStringLiteral(" ,ID_Mapa_disponibilidade_agenda = ") + key)
        .add(QStringLiteral(" where id_mapa_rascunho = ") + d.key +
             QStringLiteral(" and status_registro = ") + db::quoted(kActive));
    update.exec();
    // No row changed means another station deleted or transferred this draft after it was read.
    // The refusal is thrown inside the transaction, so the inserts made so far do not stay, as
    // DraftStore's contract states.
    if (update.rowsAffected() == 0)
        throw TransferRefused(
            QStringLiteral("Os rascunhos foram alterados em outra estação. Nada foi transferido."));
}

}  // namespace

// Counts every published row for the slot, with no filter on status.
int DraftStore::publishedCount(const DraftSlot& slot) {
    db::Query query;
    query.add(QStringLiteral("select COUNT(*) as valor from Mapa_disponibilidade_agenda ") +
              sameSlot(slot));
    return countOf(query);
}

int DraftStore::draftCount(const DraftSlot& slot, const QString& exceptKey) {
    db::Query query;
    query.add(QStringLiteral("select COUNT(*) as valor from Mapa_rascunho ") + sameSlot(slot) +
              QStringLiteral(" and Status_Registro <> ") + db::quoted(kInactive));
    // The exclusion is added only when exceptKey passes isDigitsOnly, so the key is never pasted
    // into the statement unchecked.
    if (db::isDigitsOnly(exceptKey))
        query.add(QStringLiteral(" and  id_Mapa_rascunho <> ") + exceptKey);
    return countOf(query);
}

int DraftStore::pendingCount() {
    db::Query query;
    query.add(QStringLiteral(" select count(*) as valor from Mapa_rascunho where "
                             "status_registro = ") +
              db::quoted(kActive));
    return countOf(query);
}

void DraftStore::insert(const DraftSlot& slot, const QString& user) {
    // The key comes from nextKeyMax before the insert. A new draft starts ATIVO with both used
    // counts at 0.
    const QString key = QString::number(
        db::nextKeyMax(QStringLiteral("Mapa_rascunho"), QStringLiteral("Id_Mapa_rascunho")));
    db::Query query;
    query.add(QStringLiteral(" insert into Mapa_rascunho "))
        .add(QStringLiteral(
            " (Id_Mapa_rascunho, Id_unidade_trabalho, Id_tipo_procedimento,"
            "Data_hora_disponibilidade,  Qt_vaga_disponivel_geral, Qt_vaga_disp_f_grande_porte, "
            "Inserido_por, Id_Especie, Status_Registro,inserido_em, Qt_vaga_usada_geral, "
            "Qt_vaga_usada_f_grande_porte) "))
        .add(QStringLiteral(" Values (") + key + QStringLiteral(", ") + slot.unit +
             QStringLiteral(",") + slot.procedure + QStringLiteral(", ") +
             convertedSlot(slot.slot) + QStringLiteral(",") + slot.general + QStringLiteral(",") +
             slot.largeFemale + QStringLiteral(",") + user + QStringLiteral(",") + slot.species +
             QStringLiteral(",") + db::quoted(kActive) + QStringLiteral(",getDate(),0,0)"));
    query.exec();
}

// Rewrites every slot field and the modifier but leaves Status_Registro alone, so a draft that is
// already INATIVO stays INATIVO.
void DraftStore::update(const QString& key, const DraftSlot& slot, const QString& user) {
    db::Query query;
    query.add(QStringLiteral(" update Mapa_rascunho set"))
        .add(QStringLiteral(" Id_unidade_trabalho = ") + slot.unit + QStringLiteral(","))
        .add(QStringLiteral(" Id_tipo_procedimento = ") + slot.procedure + QStringLiteral(","))
        .add(QStringLiteral(" Data_hora_disponibilidade = ") + convertedSlot(slot.slot) +
             QStringLiteral(","))
        .add(QStringLiteral(" Qt_vaga_disponivel_geral = ") + slot.general + QStringLiteral(","))
        .add(QStringLiteral(" Qt_vaga_disp_f_grande_porte = ") + slot.largeFemale +
             QStringLiteral(","))
        .add(QStringLiteral(" Id_Especie = ") + slot.species + QStringLiteral(","))
        .add(QStringLiteral(" modificado_por = ") + user + QStringLiteral(","))
        .add(QStringLiteral(" modificado_em = getDate()"))
        .add(QStringLiteral(" where id_mapa_rascunho = ") + key);
    query.exec();
}

// Marks the draft INATIVO and keeps the row. This is the same status a transferred draft gets.
void DraftStore::markDeleted(const QString& key) {
    db::Query query;
    query.add(QStringLiteral(" update Mapa_rascunho set"))
        .add(QStringLiteral(" Status_Registro = ") + db::quoted(kInactive))
        .add(QStringLiteral(" where id_mapa_rascunho = ") + key);
    query.exec();
}

void DraftStore::transfer() {
    // Every check runs before any write, and a refusal thrown from here leaves nothing written.
    db::writeTogether({}, [] {
        const std::vector<Draft> drafts = pendingDrafts();
        if (drafts.empty())
            throw TransferRefused(QStringLiteral("Não há rascunho pendente para transferir."));
        if (const QStringList lines = published(drafts); !lines.isEmpty())
            throw TransferRefused(
                QStringLiteral("Já existe em produção registro com a mesma data, hora, unidade, "
                               "procedimento e especie para os rascunhos abaixo.\rNada foi "
                               "transferido.\r") +
                lines.join(u'\r'));
        // Each draft takes its own key right before its insert, and mark runs after publish so the
        // draft records the key just used.
        for (const Draft& d : drafts) {
            const QString key =
                QString::number(db::nextKeyMax(QStringLiteral("Mapa_disponibilidade_agenda"),
                                               QStringLiteral("Id_Mapa_disponibilidade_agenda")));
            publish(d, key);
            mark(d, key);
        }
    });
}

}  // namespace orbadil::scheduling
