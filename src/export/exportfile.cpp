/*
 * Writes an export's dBase file and optional text dictionary under temporary names beside their
 * destinations, and renames them into place only once both are complete. runExport derives both
 * names from the chosen path, opens a PendingFile for the data, checks the projected size when the
 * row count is known, then runs the job's RowSource, writing each row through a DbfWriter while
 * the Progress decides whether to go on. A cancel or an exception before the first rename leaves
 * the PendingFiles uncommitted, so their destructors remove the temporary files. The RowSource
 * adapters cover a streamed query, an open query and a list in memory.
 */
#include "export/exportfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <filesystem>
#include <memory>
#include <system_error>

#include "db/query.h"

namespace orbadil::exports {

namespace {

// As a file saved the ordinary way, not the owner-only mode of a temporary file.
constexpr QFileDevice::Permissions kShared = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                             QFileDevice::ReadUser | QFileDevice::WriteUser |
                                             QFileDevice::ReadGroup | QFileDevice::ReadOther;

// The current row of an open query.
class QueryRow : public db::RowView {
  public:
    // The column count is read once here, while value always reads the query's current row, so one
    // object follows first/next without being rebuilt; it holds a reference and must not outlive
    // the query.
    explicit QueryRow(const db::Query& query)
        : query_(query), columns_(int(query.fieldNames().size())) {}
    int columns() const override { return columns_; }
    QVariant value(int column) const override { return query_.value(column); }

  private:
    const db::Query& query_;
    int columns_;
};

}  // namespace

FolderError::FolderError(const QString& folder)
    : ExportError(QStringLiteral("Não foi possível gravar na pasta ") + folder +
                  QStringLiteral(".\rEscolha outra pasta.")) {}

// Example: "C:/out/Dados.DBF" has suffix "dbf", so base drops the last 4 characters to
// "C:/out/Dados", giving "C:/out/Dados.dbf" and "C:/out/Dados.txt"; "Dados.csv" is kept whole and
// gives "Dados.csv.dbf".
ExportPaths exportPaths(const QString& chosen) {
    const QString suffix = QFileInfo(chosen).suffix().toLower();
    const bool known = suffix == u"dbf" || suffix == u"txt";
    const QString base = known ? chosen.left(chosen.size() - 4) : chosen;
    return {base, base + QStringLiteral(".dbf"), base + QStringLiteral(".txt")};
}

PendingFile::PendingFile(const QString& destination) : destination_(destination) {
    const QFileInfo info(destination);
    // The temporary name keeps the suffix: the dBase library puts its own on what it gets.
    QTemporaryFile file(info.absolutePath() + QStringLiteral("/~") + info.completeBaseName() +
                        QStringLiteral(".XXXXXX.") + info.suffix());
    // Without this, the QTemporaryFile leaving scope at the end of the constructor would delete
    // the file; here it only closes it, and commit or the destructor takes over.
    file.setAutoRemove(false);
    // A temporary file that cannot be made in the destination folder is reported as the folder
    // refusing the file.
    if (!file.open()) throw FolderError(QDir::toNativeSeparators(info.absolutePath()));
    path_ = file.fileName();
    file.setPermissions(kShared);
}

PendingFile::~PendingFile() {
    // After a successful commit the temporary name no longer exists, so only uncommitted files are
    // removed.
    if (!committed_) QFile::remove(path_);
}

void PendingFile::commit() {
    std::error_code failed;
    // The standard rename replaces an existing file at the destination; on failure committed_
    // stays false, so the destructor still removes the temporary file.
    std::filesystem::rename(QFile::encodeName(path_).toStdString(),
                            QFile::encodeName(destination_).toStdString(), failed);
    if (failed)
        throw ExportError(QStringLiteral("Não foi possível gravar o arquivo %1.")
                              .arg(QDir::toNativeSeparators(destination_)));
    committed_ = true;
}

namespace {

// Returned uncommitted so the caller chooses when it takes its name; if the write throws, the
// unique_ptr is destroyed during unwinding and the temporary file is removed.
std::unique_ptr<PendingFile> writtenDictionary(const QString& path, const QStringList& lines,
                                               const Encoding& encoding) {
    auto pending = std::make_unique<PendingFile>(path);
    QByteArray bytes;
    for (const QString& line : lines) bytes += encoded(line, encoding) + "\r\n";
    QFile file(pending->path());
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush())
        throw ExportError(
            QStringLiteral("Falha ao gravar o arquivo %1.").arg(QDir::toNativeSeparators(path)));
    return pending;
}

}  // namespace

void writeDictionary(const QString& path, const QStringList& lines, const Encoding& encoding) {
    writtenDictionary(path, lines, encoding)->commit();
}

RowSource streamed(db::Query& query) {
    return [&query](const db::RowHandler& handler, const db::Waiting& waiting) {
        return query.stream(handler, waiting);
    };
}

// Rows are read from first() whatever the query's position, and waiting is never called because
// the rows are already fetched.
RowSource rowsInMemory(db::Query& openQuery) {
    return [&openQuery](const db::RowHandler& handler, const db::Waiting&) {
        const QueryRow row(openQuery);
        for (openQuery.first(); !openQuery.eof(); openQuery.next())
            if (!handler(row)) return false;
        return true;
    };
}

RowSource rowsInMemory(const QList<QVariantList>& rows) {
    return [&rows](const db::RowHandler& handler, const db::Waiting&) {
        // One row object is repointed at each list entry; setValues takes a pointer, so the list
        // must outlive the run.
        db::ListRow row;
        for (const QVariantList& values : rows) {
            row.setValues(&values);
            if (!handler(row)) return false;
        }
        return true;
    };
}

ExportOutcome runExport(const ExportJob& job, Progress& progress) {
    const ExportPaths paths = exportPaths(job.chosenPath);
    // The data file is created before the size check, so a folder that refuses the file is
    // reported ahead of TooLargeError; after either, the destructor removes the temporary file.
    PendingFile data(paths.data);
    if (job.rowCount >= 0 && dbfFileSize(job.fields, job.rowCount) > job.sizeLimit)
        throw TooLargeError();
    {
        // The writer lives in this block so it is destroyed before any rename.
        DbfWriter writer(data.path(), job.fields, job.encoding, job.sizeLimit);
        progress.start(job.rowCount);
        const bool complete = job.rows(
            [&](const db::RowView& row) {
                writer.write(row);
                // Returning false from step stops the source, which then reports the run as
                // incomplete.
                return progress.step(writer.rows());
            },
            [&] { return progress.waiting(); });
        // On cancel, data is never committed and its destructor removes the partial file.
        if (!complete) return ExportOutcome::Cancelled;
        writer.close();
    }
    // Both files are complete before either takes its name.
    std::unique_ptr<PendingFile> dictionary;
    // The dictionary is written only after the data file is closed; an empty list writes none and
    // leaves any older .txt untouched.
    if (!job.dictionary.isEmpty())
        dictionary = writtenDictionary(paths.dictionary, job.dictionary, job.encoding);
    data.commit();
    if (dictionary) dictionary->commit();
    return ExportOutcome::Written;
}

}  // namespace orbadil::exports
