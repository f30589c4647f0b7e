#pragma once

#include <QString>

#include "common/error.h"

namespace orbadil::scheduling {

// One draft slot as the editor's checks passed it: keys and counts as digits, the slot as
// dd/MM/yyyy HH:mm:ss.
struct DraftSlot {
    QString unit;
    QString procedure;
    QString species;
    QString slot;
    QString general;
    QString largeFemale;
};

// A transfer that nothing was written for; the message says why.
class TransferRefused : public Error {
  public:
    using Error::Error;
};

// The draft map's statements. Each save, deletion and mark is a statement of its own; the
// transfer is one transaction.
class DraftStore {
  public:
    // Published rows with the slot's unit, species, date-time and procedure.
    static int publishedCount(const DraftSlot& slot);
    // Pending drafts with the slot's unit, species, date-time and procedure, other than
    // `exceptKey` (empty: none).
    static int draftCount(const DraftSlot& slot, const QString& exceptKey);
    static int pendingCount();

    static void insert(const DraftSlot& slot, const QString& user);
    static void update(const QString& key, const DraftSlot& slot, const QString& user);
    static void markDeleted(const QString& key);

    // Publishes every pending draft and marks it with its published key, all or nothing. A
    // draft already published, no pending draft, or a draft another station changed meanwhile
    // throws TransferRefused; a database error throws DbError. Either way nothing is written.
    static void transfer();
};

}  // namespace orbadil::scheduling
