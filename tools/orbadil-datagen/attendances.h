#pragma once

namespace orbadil::datagen {

class Progress;
class Registry;
class SqliteFile;

// The professionals and two million attendances of truv.db, each with the professionals who
// took part and the procedures done or booked.
void writeAttendances(SqliteFile& file, const Registry& registry, Progress& progress);

}  // namespace orbadil::datagen
