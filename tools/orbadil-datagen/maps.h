#pragma once

namespace orbadil::datagen {

class Progress;
class Registry;
class SqliteFile;

// The work units that publish availability maps, a year of their published slots with the
// used counts the booking service leaves, and the draft map: drafts already transferred and
// drafts still pending.
void writeMaps(SqliteFile& file, const Registry& registry, Progress& progress);

}  // namespace orbadil::datagen
