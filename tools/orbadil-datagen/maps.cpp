/*
 * Writes the availability-map tables: the work units, a year of published slots and the draft map.
 * writeMaps builds a Writer and calls it in a fixed order. plan() only fills slots_ in memory.
 * published() writes those slots, and drafts() reads the same slots_ to link its transferred
 * drafts, so plan() must run before both. Every slot draws from its own Random stream, keyed by
 * the slot's position in the plan. Every key is consecutive from the matching first key in the
 * registry.
 */
#include "orbadil-datagen/maps.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "db/schema/demo_p.h"
#include "db/schema/demoaddress.h"
#include "orbadil-datagen/registry.h"
#include "orbadil-datagen/sqlitefile.h"

namespace orbadil::datagen {

namespace {

namespace demo = db::schema::detail::demo;
namespace key = demo::key;

// Slots are published from July to June, and booked as they stood on 12 December 2026: the
// month summary of December 2026, and of every month up to June 2027, reads a full month.
const Day kMapFirstDay = dayOf(2026, 7, 1);
const Day kMapLastDay = dayOf(2027, 6, 30);
const Day kBookedUntil = dayOf(2026, 12, 12);

constexpr std::array<int, 8> kHours = {7, 8, 9, 10, 11, 13, 14, 15};
constexpr std::array<int, 2> kSpecies = {key::kDog, key::kCat};
// Slot positions a unit offers on a weekday: 8 hours times 2 species gives 16. drafts() cycles
// through them to lay out pending drafts.
constexpr int kSlotsADay = int(kHours.size() * kSpecies.size());

// One published row. addSlot fills the counts and audit once, then copies the struct once per
// area, giving each copy its own key.
struct Slot {
    int key;
    int unit;
    int species;
    Day day;
    int hour;
    int general;
    int largeFemale;
    int usedGeneral;
    int usedLargeFemale;
    int area;  // 0: the whole regional
    Audit published;
};

// Only days whose weekday() is 1 to 5 get published slots or pending drafts.
bool isWeekday(Day day) {
    const int w = weekday(day);
    return w >= 1 && w <= 5;
}

// Codes of the demo's active coverage areas, in the demo's order. With fewer than three, every
// slot covers the whole regional.
std::vector<int> activeAreas() {
    std::vector<int> out;
    for (const demo::CoverageArea& a : demo::coverageAreas())
        if (a.active) out.push_back(a.code);
    return out;
}

// Booked in full before the day the bookings stand at, thinning out over the month after.
int used(Random& random, int offered, Day day) {
    if (day <= kBookedUntil) return offered;
    const int share = std::max(0, 95 - 3 * (day - kBookedUntil) - random.between(0, 15));
    return offered * share / 100;
}

class Writer {
  public:
    // Units get consecutive keys from the registry's first unit key, one per planned map unit.
    Writer(SqliteFile& file, const Registry& registry, Progress& progress)
        : file_(file), registry_(registry), progress_(progress), areas_(activeAreas()) {
        for (std::uint32_t u = 0; u < registry.plan().mapUnits; ++u)
            units_.push_back(registry.keys().unit + int(u));
    }

    void units();
    void plan();
    void published();
    void drafts();

  private:
    void addSlot(Random& random, int unit, int species, Day day, int hour);

    SqliteFile& file_;
    const Registry& registry_;
    Progress& progress_;
    std::vector<int> areas_;
    std::vector<int> units_;
    std::vector<Slot> slots_;
    Stamp stamp_;
};

// One row per unit, numbered from 01. Each is inserted by the administrator at 09:00, 60 days
// before the first map day.
void Writer::units() {
    RowWriter w(
        file_, "unidade_trabalho",
        {"Id_Unidade_Trabalho", "Nome", "Inserido_Por", "Inserido_Em", "Descricao", "Ind_Status"},
        progress_, qint64(units_.size()));
    char name[64];
    char description[64];
    for (std::size_t i = 0; i < units_.size(); ++i) {
        std::snprintf(name, sizeof name, "UNIDADE DE ESTERILIZAÇÃO REGIONAL %02zu", i + 1);
        std::snprintf(description, sizeof description, "Unidade regional de esterilização %02zu.",
                      i + 1);
        w.integer(units_[i]).text(name);
        w.integer(key::kAdministrator).text(stamp_.at(kMapFirstDay - 60, 9, 0));
        w.text(description).text("ATIVO");
        w.insert();
    }
    w.finish();
}

// A dog slot offers general or large-female vacancies, never both; a cat slot general only.
void Writer::addSlot(Random& random, int unit, int species, Day day, int hour) {
    Slot s{};
    s.unit = unit;
    s.species = species;
    s.day = day;
    s.hour = hour;
    // 170 per mille: about 17% of dog slots offer only large-female vacancies.
    const bool largeFemales = species == key::kDog && random.perMille(170);
    s.general = largeFemales ? 0 : random.between(3, 12);
    s.largeFemale = largeFemales ? random.between(2, 4) : 0;
    s.usedGeneral = used(random, s.general, day);
    s.usedLargeFemale = used(random, s.largeFemale, day);
    // Publication is recorded 20 to 40 days before the slot's own day.
    s.published = registry_.audit(random, day - random.between(20, 40));
    std::vector<int> areas;
    // About 20% of slots split over 2 or 3 distinct areas. The loop redraws until the areas are
    // distinct, which can always finish because at least three areas are required.
    if (random.perMille(200) && areas_.size() >= 3) {
        const int count = random.between(2, 3);
        while (int(areas.size()) < count) {
            const int area = areas_[random.below(std::uint32_t(areas_.size()))];
            if (std::find(areas.begin(), areas.end(), area) == areas.end()) areas.push_back(area);
        }
    } else {
        areas.push_back(0);
    }
    // Each area row carries the full counts, as the map screen writes them.
    for (int area : areas) {
        // The key comes from the vector's size, so keys follow push order. With mapSlot 500, a
        // slot split into two areas at size 10 gets keys 500+10 and 500+11.
        s.key = registry_.keys().mapSlot + int(slots_.size());
        s.area = area;
        slots_.push_back(s);
    }
}

// The index counts every weekday, unit, hour and species in loop order. A slot's numbers therefore
// depend only on its position and the seed, not on how many numbers earlier slots drew.
void Writer::plan() {
    std::uint64_t index = 0;
    for (Day day = kMapFirstDay; day <= kMapLastDay; ++day) {
        if (!isWeekday(day)) continue;
        for (int unit : units_) {
            for (int hour : kHours) {
                for (int species : kSpecies) {
                    Random random(registry_.seed(), Stream::Map, index++);
                    addSlot(random, unit, species, day, hour);
                }
            }
        }
    }
}

// Rows go out in slots_ order, so keys ascend. A split slot writes one full-count row per area.
void Writer::published() {
    RowWriter w(
        file_, "mapa_disponibilidade_agenda",
        {"Id_Mapa_disponibilidade_agenda", "Id_unidade_trabalho", "Id_tipo_procedimento",
         "Data_hora_disponibilidade", "Qt_vaga_disponivel_geral", "Qt_vaga_disp_f_grande_porte",
         "Qt_vaga_usada_geral", "Qt_vaga_usada_f_grande_porte", "Inserido_por", "Inserido_em",
         "Id_Especie", "COD_AREA_ABRN"},
        progress_, qint64(slots_.size()));
    for (const Slot& s : slots_) {
        w.integer(s.key).integer(s.unit).integer(key::kMapProcedure);
        w.text(stamp_.at(s.day, s.hour, 0)).integer(s.general).integer(s.largeFemale);
        w.integer(s.usedGeneral).integer(s.usedLargeFemale).integer(s.published.staff);
        w.text(stamp_.at(s.published.day, s.published.second)).integer(s.species).key(s.area);
        w.insert();
    }
    w.finish();
}

// Drafts transferred to slots of the regional, spread over the year, and as many pending for
// the weeks after it, none of them on a published slot.
void Writer::drafts() {
    const std::uint32_t count = registry_.plan().drafts;
    RowWriter w(
        file_, "mapa_rascunho",
        {"Id_Mapa_rascunho", "Id_unidade_trabalho", "Id_tipo_procedimento",
         "Data_hora_disponibilidade", "Qt_vaga_disponivel_geral", "Qt_vaga_disp_f_grande_porte",
         "Qt_vaga_usada_geral", "Qt_vaga_usada_f_grande_porte", "Inserido_por", "Inserido_em",
         "Id_Especie", "Status_Registro", "Id_mapa_disponibilidade_agenda"},
        progress_, 2 * qint64(count));
    int draftKey = registry_.keys().draft;
    // Only whole-regional slots, those with area 0, take transferred drafts.
    std::vector<const Slot*> regional;
    for (const Slot& s : slots_)
        if (!s.area) regional.push_back(&s);
    // Example: 10000 regional slots and 2000 drafts give stride 5, so slots 0, 5, ..., 9995 are
    // taken: 2000 drafts. With fewer regional slots than drafts, stride is 1 and only that many
    // transferred rows are written.
    const std::size_t stride = std::max<std::size_t>(1, regional.size() / std::max(1u, count));
    for (std::size_t i = 0; i < regional.size() && i / stride < count; i += stride) {
        const Slot& s = *regional[i];
        w.integer(draftKey++).integer(s.unit).integer(key::kMapProcedure);
        w.text(stamp_.at(s.day, s.hour, 0)).integer(s.general).integer(s.largeFemale);
        // Transferred drafts carry no used counts. They are inserted two days before the slot they
        // became, marked INATIVO and linked to that slot's key.
        w.integer(0).integer(0).integer(s.published.staff);
        w.text(stamp_.at(s.published.day - 2, s.published.second)).integer(s.species);
        w.text("INATIVO").integer(s.key);
        w.insert();
    }
    // Pending drafts start after the map year. Every perDay drafts the day moves to the next
    // weekday, so each weekday holds one draft per unit and slot position.
    Day day = kMapLastDay;
    const std::uint32_t perDay = std::uint32_t(units_.size()) * kSlotsADay;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (i % perDay == 0)
            while (!isWeekday(++day)) {
            }
        Random random(registry_.seed(), Stream::Draft, i);
        // Units vary fastest, then slot positions. With 37 units, i = 40 gives unit index 3 and
        // slot 1 (40 / 37 = 1), so a cat at kHours[0], 07:00.
        const int unit = units_[i % units_.size()];
        const std::uint32_t slot = i / std::uint32_t(units_.size()) % kSlotsADay;
        const int species = kSpecies[slot % kSpecies.size()];
        const bool largeFemales = species == key::kDog && random.perMille(170);
        // Created up to 20 days before the day the bookings stand at.
        const Audit created = registry_.audit(random, kBookedUntil - random.between(0, 20));
        w.integer(draftKey++).integer(unit).integer(key::kMapProcedure);
        w.text(stamp_.at(day, kHours[slot / kSpecies.size()], 0));
        w.integer(largeFemales ? 0 : random.between(3, 12));
        w.integer(largeFemales ? random.between(2, 4) : 0).integer(0).integer(0);
        w.integer(created.staff).text(stamp_.at(created.day, created.second)).integer(species);
        // Pending drafts point at no published slot.
        w.text("ATIVO").null();
        w.insert();
    }
    w.finish();
}

}  // namespace

// units(), plan(), published(), then drafts(): the order the Writer's shared state needs.
void writeMaps(SqliteFile& file, const Registry& registry, Progress& progress) {
    Writer writer(file, registry, progress);
    writer.units();
    writer.plan();
    writer.published();
    writer.drafts();
}

}  // namespace orbadil::datagen
