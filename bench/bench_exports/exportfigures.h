#pragma once

#include <QString>

#include "export/exportfile.h"
#include "support/benchkit.h"

namespace orbadil::bench {

struct ExportOptions : CommonOptions {
    QString out;    // where the files are written
    QString probe;  // a child's run: one probe, its figures printed
};

// A rate printed beside its floor, as the times are beside their ceilings.
void printRate(const QString& path, double rowsPerSecond, double floor);

class NoProgress : public exports::Progress {
  public:
    void start(qint64) override {}
    bool step(qint64) override { return true; }
};

// The groups, one file each in this folder.
void writerAlone(const ExportOptions& o);
void advancedSearch(const ExportOptions& o);

// Probes a group runs in a child process (--probe NAME), for peak memory.
constexpr char kSearchProbe[] = "advancedsearch-memory";
int advancedSearchMemoryProbe();

}  // namespace orbadil::bench
