#pragma once

#include <QString>

#include "export/exportfile.h"
#include "support/benchkit.h"

namespace orbadil::bench {

struct ExportOptions : CommonOptions {
    QString out;  // where the files are written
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
void extractor(const ExportOptions& o);

}  // namespace orbadil::bench
