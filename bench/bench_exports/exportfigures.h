#pragma once

#include <QHash>
#include <QString>

#include "export/exportfile.h"
#include "support/benchkit.h"

namespace orbadil::bench {

struct ExportOptions : CommonOptions {
    QString out;    // where the files are written
    QString probe;  // set in the child process a probe runs in
};

// A rate printed beside its floor, as the times are beside their ceilings.
void printRate(const QString& path, double rowsPerSecond, double floor);

class NoProgress : public exports::Progress {
  public:
    void start(qint64) override {}
    bool step(qint64) override { return true; }
};

// Runs this bench again as the probe named, on the same data set, and reads its figures:
// a peak memory that the other groups' work does not inflate.
QHash<QString, qint64> probeFigures(const ExportOptions& o, const char* probe);

// The groups, one file each in this folder.
void writerAlone(const ExportOptions& o);
void agendaReports(const ExportOptions& o);
void extractor(const ExportOptions& o);
void animalExport(const ExportOptions& o);
void occurrenceScreen(const ExportOptions& o);
void advancedSearch(const ExportOptions& o);

// The probes, run in a child process; each prints "name value" lines.
int yearlyReportProbe(const ExportOptions& o);
int animalExportProbe(const ExportOptions& o);  // screen 44, every line ticked
int advancedSearchMemoryProbe(const ExportOptions& o);

}  // namespace orbadil::bench
