#pragma once

namespace orbadil::datagen {

class Progress;
class Registry;
class SqliteFile;
class Town;

// The owners and animals of truv.db with every row that keeps their history: addresses, web
// accounts, address links, group memberships, ownership records and vaccinations.
void writeRegistry(SqliteFile& file, const Registry& registry, const Town& town,
                   Progress& progress);

}  // namespace orbadil::datagen
