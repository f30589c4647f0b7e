/*
 * Fills the address-base tables from a generated Town: neighbourhoods, streets and their names,
 * the street-search rows, neighbourhood–street pairs, houses with coordinates, and postcode
 * stretches. Each table gets its own RowWriter, which is opened with the table's columns, fed a
 * row at a time by chaining typed values in column order and calling insert(), and closed with
 * finish() before the next table starts. Every writer walks the town's vectors in index order and
 * reads only from the Town. writeAddressBase runs the seven writers in turn on one file and one
 * Progress, passing each a row count taken from the town's sizes.
 */
#include "orbadil-datagen/addressbase.h"

#include "orbadil-datagen/sqlitefile.h"
#include "orbadil-datagen/town.h"

namespace orbadil::datagen {

namespace {

void neighbourhoods(SqliteFile& file, const Town& town, Progress& progress) {
    RowWriter w(file, "bairro", {"num_bair", "nom_Bair", "tip_bair", "tip_clss_bair", "SIT_REGT"},
                progress, qint64(town.neighbourhoods().size()));
    for (const Neighbourhood& n : town.neighbourhoods()) {
        // The kind is a single char, written as a one-character view over the field itself; the
        // situation column is "A" on every row.
        w.integer(n.key).text(n.name).text(n.type).text(std::string_view(&n.kind, 1)).text("A");
        w.insert();
    }
    w.finish();
}

void streets(SqliteFile& file, const Town& town, Progress& progress) {
    RowWriter w(file, "logradouro", {"num_logr", "nom_logr"}, progress,
                qint64(town.streets().size()));
    for (const Street& s : town.streets()) {
        w.integer(s.key).text(s.name);
        w.insert();
    }
    w.finish();
}

void streetNames(SqliteFile& file, const Town& town, Progress& progress) {
    RowWriter w(file, "logradouroNome", {"num_logr", "num_sequ_logr", "tip_logr", "nom_logr"},
                progress, qint64(town.streets().size()));
    for (const Street& s : town.streets()) {
        // Sequence 1 always carries the current name; a street with a former name gets a second
        // row with sequence 2, so each street yields one or two rows.
        w.integer(s.key).integer(1).text(s.type).text(s.name);
        w.insert();
        if (s.formerName.empty()) continue;
        w.integer(s.key).integer(2).text(s.type).text(s.formerName);
        w.insert();
    }
    w.finish();
}

// One row per name row and neighbourhood: what the street search reads.
void streetSearch(SqliteFile& file, const Town& town, Progress& progress) {
    RowWriter w(file, "pesquisalograd",
                {"NUM_LOGR", "NUM_SEQU_LOGR", "tip_logr", "nom_logr", "num_bair", "nom_bair",
                 "tip_bair", "tip_clss_bair", "ind_bair_cord"},
                progress, qint64(town.streets().size()));
    for (const Street& s : town.streets()) {
        // Runs once, or twice when the street has a former name, so the sequences match the rows
        // written by streetNames.
        for (int sequence = 1; sequence <= (s.formerName.empty() ? 1 : 2); ++sequence) {
            for (std::uint32_t i = 0; i < s.neighbourhoodCount; ++i) {
                // s.neighbourhoods holds indices into town.neighbourhoods(), not keys, and only
                // its first neighbourhoodCount entries are used; the key written comes from the
                // Neighbourhood itself.
                const Neighbourhood& n = town.neighbourhoods()[s.neighbourhoods[i]];
                w.integer(s.key).integer(sequence).text(s.type);
                w.text(sequence == 1 ? s.name : s.formerName);
                w.integer(n.key).text(n.name).text(n.type).text(std::string_view(&n.kind, 1));
                w.text("N");
                w.insert();
            }
        }
    }
    w.finish();
}

void crossings(SqliteFile& file, const Town& town, Progress& progress) {
    RowWriter w(file, "BairroLogradouro", {"NUM_BAIR", "NUM_LOGR"}, progress,
                qint64(town.streets().size()));
    for (const Street& s : town.streets()) {
        for (std::uint32_t i = 0; i < s.neighbourhoodCount; ++i) {
            // One row per street and neighbourhood it crosses, the same pairs streetSearch writes
            // for sequence 1.
            w.integer(town.neighbourhoods()[s.neighbourhoods[i]].key).integer(s.key);
            w.insert();
        }
    }
    w.finish();
}

void houses(SqliteFile& file, const Town& town, Progress& progress) {
    RowWriter w(file, "logradouroimovel", {"Num_Logr", "Num_Imov", "Val_Cood_X", "Val_Cood_Y"},
                progress, town.houseCount());
    for (std::uint32_t h = 0; h < town.houseCount(); ++h) {
        // A house index gives its street index and number through the town, and the coordinates
        // come from that street and number.
        const std::uint32_t street = town.streetOf(h);
        const Coordinates at = town.at(street, town.number(h));
        w.integer(town.streets()[street].key).integer(town.number(h)).real(at.x).real(at.y);
        w.insert();
    }
    w.finish();
}

// Each stretch of numbers has a postcode per side: odd numbers, then even ones.
void postcodes(SqliteFile& file, const Town& town, Progress& progress) {
    RowWriter w(file, "ceplogradouro",
                {"num_logr", "num_cep", "ind_lado_logr", "num_imov_inic", "num_imov_fina"},
                progress, 2 * qint64(town.streets().size()));
    for (const Street& s : town.streets()) {
        for (int stretch = 0; stretch < town.stretches(s); ++stretch) {
            // Stretches start at 1 and are kStretch numbers wide. For a kStretch of 100, stretch 2
            // gives first = 201, so the "I" row covers 201..299 and the "P" row 202..300, each
            // with the postcode of its first number.
            const int first = stretch * Town::kStretch + 1;
            w.integer(s.key).integer(town.postcode(s, first)).text("I");
            w.integer(first).integer(first + Town::kStretch - 2);
            w.insert();
            w.integer(s.key).integer(town.postcode(s, first + 1)).text("P");
            w.integer(first + 1).integer(first + Town::kStretch - 1);
            w.insert();
        }
    }
    w.finish();
}

}  // namespace

void writeAddressBase(SqliteFile& file, const Town& town, Progress& progress) {
    neighbourhoods(file, town, progress);
    streets(file, town, progress);
    streetNames(file, town, progress);
    streetSearch(file, town, progress);
    crossings(file, town, progress);
    houses(file, town, progress);
    postcodes(file, town, progress);
}

}  // namespace orbadil::datagen
