#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

#include "export/dbf.h"

namespace orbadil::db {
class Query;
}

namespace orbadil::exports {

// The folder of the chosen name cannot take a file.
class FolderError : public ExportError {
  public:
    explicit FolderError(const QString& folder);
};

// The chosen name without a trailing ".dbf" or ".txt" (any case), and the two files made
// from it.
struct ExportPaths {
    QString base;
    QString data;        // base + ".dbf"
    QString dictionary;  // base + ".txt"
};
ExportPaths exportPaths(const QString& chosen);

// A file written under a temporary name in its destination folder and renamed over the
// destination only when complete: until then an older file of that name stays as it was,
// and one dropped uncommitted leaves nothing behind.
class PendingFile {
  public:
    explicit PendingFile(const QString& destination);  // creates it; throws FolderError
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    const QString& path() const { return path_; }
    void commit();  // throws ExportError

  private:
    QString destination_;
    QString path_;
    bool committed_ = false;
};

// The text data dictionary: one byte per character, each line ended by CR LF.
void writeDictionary(const QString& path, const QStringList& lines,
                     const Encoding& encoding = windows1252());

// How a long export shows its progress and learns of a cancel.
class Progress {
  public:
    virtual ~Progress() = default;
    virtual void start(qint64 total) = 0;   // -1 when the count is not known
    virtual bool step(qint64 written) = 0;  // false once the user cancelled
    // While the statement works before or between rows.
    virtual bool waiting() { return true; }
};

// Hands each row to the handler as it comes, asking waiting while it has none to hand;
// false when either stopped it.
using RowSource = std::function<bool(const db::RowHandler&, const db::Waiting&)>;
RowSource streamed(db::Query& query);                     // runs the statement, rows as read
RowSource rowsInMemory(db::Query& openQuery);             // an open query's rows, from the first
RowSource rowsInMemory(const QList<QVariantList>& rows);  // the list must outlive the source

struct ExportJob {
    QString chosenPath;
    QList<Field> fields;
    RowSource rows;          // not run when the folder refuses the file
    qint64 rowCount = -1;    // when known: progress and the size check before any row
    QStringList dictionary;  // none when empty
    Encoding encoding = windows1252();
    qint64 sizeLimit = kDbfSizeLimit;
};

enum class ExportOutcome { Written, Cancelled };

// Writes the data file, then the dictionary. Throws FolderError, TooLargeError,
// ExportError or db::DbError; whatever ends it early leaves no file under the names.
ExportOutcome runExport(const ExportJob& job, Progress& progress);

}  // namespace orbadil::exports
