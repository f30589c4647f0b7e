#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "common/error.h"

namespace orbadil::registry {

// An animal as a transfer list shows it, with the owner it was read under.
struct TransferAnimal {
    int animal = 0;
    QString name;
    int readUnder = 0;  // the owner whose list it came from
};

// One side of the transfer: the owner shown and the animals that are to end with him.
struct TransferSide {
    int owner = 0;
    QString name;
    QList<TransferAnimal> animals;
};

// The transfer stopped by what the database holds now; nothing was written.
class TransferRefused : public Error {
  public:
    using Error::Error;
};

// The ownership transfer: every animal that changes hands gets its new owner and its history
// row, all in one transaction, so an animal never has two current owners.
class TransferStore {
  public:
    // Moves each side's animals to that side's owner; those already his are left alone.
    // Returns how many animals changed hands. Throws TransferRefused or the database's
    // error, after rolling everything back.
    static int transfer(const TransferSide& first, const TransferSide& second, const QDate& date);
};

}  // namespace orbadil::registry
