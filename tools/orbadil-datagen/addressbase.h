#pragma once

namespace orbadil::datagen {

class Progress;
class SqliteFile;
class Town;

// The street register of padrao.db: neighbourhoods, streets with their names and the
// search rows, houses and postcode stretches.
void writeAddressBase(SqliteFile& file, const Town& town, Progress& progress);

}  // namespace orbadil::datagen
