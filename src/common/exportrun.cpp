/*
 * Runs an export job behind a progress dialog and turns its outcome or exception into an
 * ExportResult that the caller can act on. exportRowsToFile asks for a file path, builds a job
 * that streams a query's rows into it, runs it through exportWithProgress and tells the user how
 * it ended.
 */
#include "common/exportrun.h"

#include "common/messages.h"
#include "db/dberror.h"
#include "export/progressdialog.h"

namespace orbadil {

namespace {

// Hands the failure text to the caller, when it asked for it, and marks the result Failed.
ExportResult failed(QString* failure, const QString& text) {
    if (failure) *failure = text;
    return ExportResult::Failed;
}

}  // namespace

ExportResult exportWithProgress(QWidget* parent, const exports::ExportJob& job, QString* failure) {
    try {
        exports::ProgressDialog progress(parent);
        // Any outcome other than Written counts as a cancel.
        if (exports::runExport(job, progress) == exports::ExportOutcome::Written)
            return ExportResult::Written;
        MessageService::current().information(
            QStringLiteral("Exportação cancelada. Nenhum arquivo foi gravado."));
        return ExportResult::Cancelled;
    } catch (const exports::FolderError& e) {
        MessageService::current().error(e.message());
    } catch (const exports::TooLargeError& e) {
        MessageService::current().error(e.message());
    } catch (const exports::ExportError& e) {
        return failed(failure, e.message());
    } catch (const Error& e) {
        return failed(failure, e.message());
    }
    // Reached only after a folder or size error was shown.
    return ExportResult::Refused;
}

void exportRowsToFile(QWidget* parent, const QString& filters, const QList<exports::Field>& fields,
                      db::Query& rows) {
    const QString path = MessageService::current().saveFileName(filters);
    if (path.isEmpty()) return;
    exports::ExportJob job;
    job.chosenPath = path;
    job.fields = fields;
    job.rows = exports::streamed(rows);
    // No failure pointer is given, so the error text is dropped and a fixed message is shown.
    switch (exportWithProgress(parent, job)) {
        case ExportResult::Written:
            MessageService::current().information(QStringLiteral("Exportação concluída."));
            break;
        case ExportResult::Failed:
            MessageService::current().error(
                QStringLiteral("Erro ao exportar dados, entre em contato com o a MERVOLAN."));
            break;
        case ExportResult::Cancelled:
        case ExportResult::Refused:
            break;
    }
}

}  // namespace orbadil
