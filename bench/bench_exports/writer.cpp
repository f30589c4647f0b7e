// The writer alone, on rows held in memory.

#include <unistd.h>
#include <QDir>
#include <QFile>

#include "bench_exports/exportfigures.h"
#include "utilities/tfrmexportardados.h"

namespace orbadil::bench {

using exports::Field;

namespace {

// Rows per second the writer should reach; the time ceiling below is derived from it.
constexpr double kWriterRowsPerSecond = 150'000;
// Rows written per run, drawn by cycling through the thousand held in memory.
constexpr int kWriterRows = 1'000'000;

// The animal data export with every line ticked.
QList<Field> animalExportFields() {
    // The field of each line, in the order animalExportLines gives them.
    QList<Field> fields;
    for (const utilities::AnimalExportLine& line : utilities::animalExportLines())
        fields << line.field;
    return fields;
}

// A thousand distinct rows as a statement would give them: text, numbers, date-times, nulls.
QList<QVariantList> animalRows() {
    // Each name gets " SILVA" and the row's index, so all thousand names differ.
    const QStringList names{"MARIA DA CONCEIÇÃO", "JOSÉ ANTÔNIO", "JOÃO", "ÂNGELA"};
    QList<QVariantList> rows;
    for (int i = 0; i < 1000; ++i) {
        const QString name = names[i % names.size()] + QStringLiteral(" SILVA %1").arg(i);
        // The date-time's month is 1 + i % 12 and its day 1 + i % 28, so the day stays at most 28
        // and is valid in every month.
        rows << QVariantList{i + 1,
                             name,
                             "3133334444",
                             "31999998888",
                             QVariant(),
                             "11144477735",
                             "FÍSICA",
                             "MG-12.345.678",
                             7791053.25 + i,
                             611234.5,
                             1000 + i,
                             1,
                             "RUA",
                             "DOS GUAJAJARAS",
                             100 + i,
                             "APTO 101",
                             12,
                             "SANTA EFIGÊNIA",
                             "30180100",
                             500000 + i,
                             1,
                             "CANINA",
                             7,
                             "SEM RAÇA DEFINIDA",
                             2,
                             "DOMICILIADO",
                             "TOTÓ",
                             3,
                             "CURTO",
                             "M",
                             QDateTime(QDate(2015, 1 + i % 12, 1 + i % 28), QTime()),
                             "SIM",
                             2,
                             "MÉDIO",
                             "982000123456789",
                             "CARAMELO",
                             "MANCHA BRANCA NO PEITO",
                             QVariant(),
                             "VACINADO EM 2024"};
    }
    return rows;
}

}  // namespace

void writerAlone(const ExportOptions& o) {
    const QList<Field> fields = animalExportFields();
    const QList<QVariantList> rows = animalRows();
    exports::ExportJob job;
    job.chosenPath = QDir(o.out).filePath(QStringLiteral("escritor"));
    job.fields = fields;
    job.rowCount = kWriterRows;
    // Feeds kWriterRows rows by cycling the thousand, reusing one ListRow pointed at each in turn:
    // row 1,500 reads rows[500]. Returns false as soon as the handler does.
    job.rows = [&rows](const db::RowHandler& handler, const db::Waiting&) {
        db::ListRow row;
        for (int i = 0; i < kWriterRows; ++i) {
            row.setValues(&rows[i % rows.size()]);
            if (!handler(row)) return false;
        }
        return true;
    };
    // A file with one record minus a file with none is one record's size, whatever the header's
    // size.
    const qint64 record = exports::dbfFileSize(fields, 1) - exports::dbfFileSize(fields, 0);
    Series s{QStringLiteral("writer alone, %1 fields, %2-byte records, from memory")
                 .arg(fields.size())
                 .arg(record),
             QString::number(kWriterRows),
             Target{1000.0 * kWriterRows / kWriterRowsPerSecond, " ms"},
             {}};
    // Never cancels and reports nothing, so only the writing is timed.
    NoProgress progress;
    for (int run = 0; run <= o.runs; ++run) {
        s.ms.push_back(elapsedMs([&] { exports::runExport(job, progress); }));
        // Each run starts as a user's would: no older file, no earlier writes still going out.
        QFile::remove(exports::exportPaths(job.chosenPath).data);
        ::sync();
    }
    print(s);
    // Rate from the median of s.counted(): a median of 5,000 ms gives 200,000 rows/s.
    printRate(QStringLiteral("    rows/s"), kWriterRows * 1000.0 / median(s.counted()),
              kWriterRowsPerSecond);
}

// Prints "OK" when the rate reaches the floor, otherwise "OVER": 140,000 against 150,000 prints
// OVER.
void printRate(const QString& path, double rowsPerSecond, double floor) {
    printRow(path, {}, {}, number(rowsPerSecond), {},
             QStringLiteral(">= %1 rows/s  %2")
                 .arg(floor)
                 .arg(rowsPerSecond >= floor ? QStringLiteral("OK") : QStringLiteral("OVER")));
}

}  // namespace orbadil::bench
