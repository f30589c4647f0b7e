#pragma once

// What tests of the export screens share: a fixture's rows, the save dialog's answer and a
// disk that fills up (support/fulldisk.h).

#include <QString>
#include <iterator>

#include "common/messages.h"
#include "support/fulldisk.h"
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

// The save dialog answers with this path (empty: cancelled) while it lives; the scripted
// messages installed answer it.
class SaveAs {
  public:
    explicit SaveAs(const QString& path)
        : messages_(dynamic_cast<ScriptedMessages&>(MessageService::current())) {
        messages_.savePaths = {path};
    }
    ~SaveAs() { messages_.savePaths.clear(); }
    SaveAs(const SaveAs&) = delete;
    SaveAs& operator=(const SaveAs&) = delete;

  private:
    ScriptedMessages& messages_;
};

}  // namespace orbadil::test
