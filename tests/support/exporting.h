#pragma once

// What tests of the export screens share: a fixture's rows, the save dialog's answer and a
// disk that fills up.

#include <sys/resource.h>
#include <QString>
#include <csignal>
#include <iterator>

#include "common/savefilechoice.h"
#include "support/testdatabases.h"

namespace orbadil::test {

// Fresh databases holding a fixture's rows, and the messages the screen shows.
struct FilledDatabases {
    template <std::size_t N>
    explicit FilledDatabases(const char* const (&fixture)[N]) {
        for (const char* sql : fixture) db.exec(QString::fromUtf8(sql));
    }
    TestDatabases db;
    ScriptedMessages messages;
};

// The save dialog answers with this path (empty: cancelled) while it lives.
class SaveAs {
  public:
    explicit SaveAs(const QString& path) {
        installSaveFileChooser([path](const QString&) { return path; });
    }
    ~SaveAs() { installSaveFileChooser({}); }
};

// A file size limit makes writes fail as a full disk does.
class FullDisk {
  public:
    explicit FullDisk(rlim_t bytes) {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullDisk() { setrlimit(RLIMIT_FSIZE, &saved_); }

  private:
    rlimit saved_{};
};

}  // namespace orbadil::test
