/*
 * Writes the professionals, their units, the attendances, the professionals at each attendance and
 * the procedures into the main database. Nothing is stored between tables: professional() and
 * attendance() rebuild one record from a Random made from the registry's seed, a stream and the
 * index. Each table writer walks the indices again and asks for the same records. The constructor
 * first collects the active professionals of each clinic into staffed_, which attendance() draws
 * from, so it must be complete before any attendance is built. writeAttendances then runs the five
 * writers in a fixed order on one file.
 */
#include "orbadil-datagen/attendances.h"

#include <algorithm>
#include <array>

#include "db/schema/demo_p.h"
#include "orbadil-datagen/people.h"
#include "orbadil-datagen/registry.h"
#include "orbadil-datagen/sqlitefile.h"

namespace orbadil::datagen {

namespace {

namespace key = db::schema::detail::demo::key;

// The units that attend: the sterilisation units of the demo.
constexpr std::array<int, 4> kClinics = {key::kSurgeryUnit, key::kWestUnit, key::kNortheastUnit,
                                         key::kTarvelaUnit};

constexpr int kStatusConfirmed = 2;
constexpr int kStatusRescheduled = 5;
constexpr int kStatusUnfit = 6;

// Procedure types of the demo.
constexpr int kMicrochip = 3;
constexpr int kSpaying = 4;
constexpr int kNeutering = 5;

constexpr int kRecentDays = 45;  // attendances this close to the span's end are still booked

// One professional as drawn for its index; clinic and otherClinic are positions in kClinics, not
// unit keys.
struct Professional {
    int key;
    std::size_t clinic;
    std::size_t otherClinic;  // == clinic when it works in one unit only
    bool inactive;
    TextLine name;
    TextLine mobile;
    TextLine email;
    Audit registered;
};

// One attendance as drawn for its index; unit and bookedUnit are unit keys taken from kClinics.
struct Attendance {
    int key;
    std::uint32_t animal;
    int unit;
    int bookedUnit;
    Day day;
    int second;
    int status;
    Audit booked;
    bool settled;
    Audit settlement;
    bool authorised;
    std::array<int, 2> professionals;  // 0 when absent
    std::array<int, 2> procedures;     // 0 when absent
};

class Writer {
  public:
    Writer(SqliteFile& file, const Registry& registry, Progress& progress);

    void professionals();
    void professionalUnits();
    void attendances();
    void attendanceProfessionals();
    void procedures();

  private:
    Professional professional(std::uint32_t index) const;
    Attendance attendance(std::uint32_t index) const;
    int status(Random& random, Day day) const;
    int someone(Random& random, std::size_t clinic) const;

    SqliteFile& file_;
    const Registry& registry_;
    Progress& progress_;
    // The number of attendances in the plan; it also divides the date span in attendance(), which
    // is only called for indices below it.
    std::uint32_t count_;
    std::array<std::vector<int>, kClinics.size()> staffed_;  // active professionals by clinic
    Stamp stamp_;
};

Writer::Writer(SqliteFile& file, const Registry& registry, Progress& progress)
    : file_(file), registry_(registry), progress_(progress), count_(registry.plan().attendances) {
    // Inactive professionals are left out, and anyone working in two clinics is listed under both.
    for (std::uint32_t p = 0; p < registry.plan().professionals; ++p) {
        const Professional pro = professional(p);
        if (pro.inactive) continue;
        staffed_[pro.clinic].push_back(pro.key);
        if (pro.otherClinic != pro.clinic) staffed_[pro.otherClinic].push_back(pro.key);
    }
}

Professional Writer::professional(std::uint32_t index) const {
    // Draws come from a generator built from the seed, this stream and the index, not from a
    // shared one, so the draws for one professional do not depend on which professionals were
    // drawn before.
    Random random(registry_.seed(), Stream::Professional, index);
    Professional p{};
    // Keys run consecutively from the first professional key the registry hands out.
    p.key = registry_.keys().professional + int(index);
    p.clinic = random.below(kClinics.size());
    // When perMille(200) holds, the second clinic is the next entry of kClinics, wrapping from the
    // last to the first; otherwise it equals clinic.
    p.otherClinic = random.perMille(200) ? (p.clinic + 1) % kClinics.size() : p.clinic;
    p.inactive = random.perMille(50);
    TextLine mail;
    people::personName(random, random.perMille(550), p.name, &mail, false);
    people::mobile(random, p.mobile);
    people::email(random, mail, p.email);
    // Registration falls between 0 and 3000 days after kFirstDay.
    p.registered = registry_.audit(random, kFirstDay + random.between(0, 3000));
    return p;
}

// Anyone who works at the clinic; where no one does, anyone at all.
int Writer::someone(Random& random, std::size_t clinic) const {
    const std::vector<int>* staff = &staffed_[clinic];
    // Falls back to the first clinic in kClinics order that has anyone; if every list is empty it
    // returns 0, which the writers skip as an absent professional.
    for (std::size_t i = 0; staff->empty() && i < staffed_.size(); ++i) staff = &staffed_[i];
    return staff->empty() ? 0 : random.pick(std::span<const int>(*staff));
}

int Writer::status(Random& random, Day day) const {
    // Days within kRecentDays of kLastDay are still open, either booked or confirmed. Older ones
    // get a final status from a draw of 0..999: below 720 done, 720..839 missed, 840..919
    // cancelled, 920..959 rescheduled, 960..999 unfit.
    if (day > kLastDay - kRecentDays)
        return random.perMille(700) ? key::kStatusBooked : kStatusConfirmed;
    const int draw = int(random.below(1000));
    if (draw < 720) return key::kStatusDone;
    if (draw < 840) return key::kStatusMissed;
    if (draw < 920) return key::kStatusCancelled;
    return draw < 960 ? kStatusRescheduled : kStatusUnfit;
}

// Attendances in the order they were booked, each of an animal registered by then, on a
// working day in quarter-hour slots.
Attendance Writer::attendance(std::uint32_t index) const {
    Random random(registry_.seed(), Stream::Attendance, index);
    const std::int64_t span = kLastDay - kFirstDay - 30;
    // Indices are spread evenly over the span, starting 30 days after kFirstDay; the product is
    // taken in 64 bits before dividing. With a count of 2,000,000, index 1,000,000 lands at
    // kFirstDay + 30 + span/2.
    const Day when = kFirstDay + 30 + Day(std::int64_t(index) * span / count_);
    Attendance a{};
    a.key = registry_.keys().attendance + int(index);
    a.animal = registry_.animalKnownBy(random, when);
    const AnimalFacts& facts = registry_.facts(a.animal);
    // The day is moved no earlier than the animal's registration before being passed through
    // workday.
    a.day = workday(std::max(when, facts.registered));
    // Slots start at 07:00 and step by 900 seconds up to 39 steps, so the last slot is 60300
    // seconds, or 16:45.
    a.second = 7 * 3600 + 900 * random.between(0, 39);
    const std::size_t clinic = random.below(kClinics.size());
    a.bookedUnit = kClinics[clinic];
    // The unit drawn otherwise can still be the booked one.
    a.unit = random.perMille(900) ? a.bookedUnit : kClinics[random.below(kClinics.size())];
    a.status = status(random, a.day);
    // Booking is 1 to 30 days before the attendance day.
    a.booked = registry_.audit(random, a.day - random.between(1, 30));
    a.settled = a.status != key::kStatusBooked && a.status != kStatusConfirmed;
    // Drawn even for open attendances: their row gets nulls, but attendanceProfessionals still
    // writes settlement.staff as the inserter.
    a.settlement = registry_.audit(random, a.day);
    a.authorised = random.perMille(920);
    if (a.status == key::kStatusDone) {
        // Professionals come from the booked clinic's staff, not from the unit that attended.
        a.professionals[0] = someone(random, clinic);
        const int second = random.perMille(350) ? someone(random, clinic) : 0;
        // A second draw equal to the first is dropped, leaving the slot at 0.
        if (second != a.professionals[0]) a.professionals[1] = second;
        a.procedures[0] = facts.sex == 'F' ? kSpaying : kNeutering;
        if (random.perMille(250)) a.procedures[1] = kMicrochip;
    } else {
        // An attendance that was not done carries only the map procedure.
        a.procedures[0] = key::kMapProcedure;
    }
    return a;
}

void Writer::professionals() {
    const std::uint32_t count = registry_.plan().professionals;
    RowWriter w(file_, "profissional",
                {"Id_Profissional", "Id_Unidade_Trabalho", "Nome", "Telefone_residencial",
                 "Telefone_celular", "Telefone_Recado", "Email", "Inserido_Por", "Inserido_Em",
                 "Inativo", "Bloqueado", "Ind_Status"},
                progress_, count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const Professional p = professional(i);
        // The home and message phones are written as empty text.
        w.integer(p.key).integer(kClinics[p.clinic]).text(p.name).text("").text(p.mobile);
        w.text("").text(p.email).integer(p.registered.staff);
        w.text(stamp_.at(p.registered.day, p.registered.second));
        // Bloqueado is "NAO" and Ind_Status "ATIVO" on every row, including the inactive ones.
        w.text(p.inactive ? "SIM" : "NAO").text("NAO").text("ATIVO");
        w.insert();
    }
    w.finish();
}

void Writer::professionalUnits() {
    const std::uint32_t count = registry_.plan().professionals;
    RowWriter w(file_, "unidade_trabalho_profissional",
                {"id_unidade_trabalho", "Id_Profissional", "Inserido_Por", "Inserido_Em"},
                progress_, count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const Professional p = professional(i);
        // A single-clinic professional gets one row, because the loop breaks after the first;
        // others get one per clinic.
        for (std::size_t clinic : {p.clinic, p.otherClinic}) {
            w.integer(kClinics[clinic]).integer(p.key).integer(p.registered.staff);
            w.text(stamp_.at(p.registered.day, p.registered.second));
            w.insert();
            if (p.otherClinic == p.clinic) break;
        }
    }
    w.finish();
}

void Writer::attendances() {
    RowWriter w(
        file_, "atendimento",
        {"Id_Atendimento", "Id_Proprietario", "Id_Animal", "Id_Unidade_Trabalho",
         "Id_Unidade_Agendada", "Data_Hora_Atendimento", "Id_Atendimento_Status", "Inserido_Por",
         "Inserido_Em", "Modificado_Por", "Modificado_Em", "Ind_Autoriza_Cirurgia"},
        progress_, count_);
    const Keys& keys = registry_.keys();
    for (std::uint32_t k = 0; k < count_; ++k) {
        const Attendance a = attendance(k);
        // Owner and animal keys are the registry's first keys plus the registry indices.
        w.integer(a.key).integer(keys.owner + int(registry_.ownerOf(a.animal)));
        w.integer(keys.animal + int(a.animal)).integer(a.unit).integer(a.bookedUnit);
        w.text(stamp_.at(a.day, a.second)).integer(a.status).integer(a.booked.staff);
        w.text(stamp_.at(a.booked.day, a.booked.second));
        if (a.settled) {
            w.integer(a.settlement.staff);
            // The modification time is on the settlement day, at least an hour after the
            // attendance time: an attendance at 32400 (09:00) with a drawn second of 30000 gets
            // 36000 (10:00).
            w.text(stamp_.at(a.settlement.day, std::max(a.second + 3600, a.settlement.second)));
        } else {
            w.null().null();
        }
        w.text(a.authorised ? "SIM" : "NAO");
        w.insert();
    }
    w.finish();
}

void Writer::attendanceProfessionals() {
    RowWriter w(file_, "atendimento_profissional",
                {"Id_Profissional", "Id_Atendimento", "Inserido_Por", "Inserido_Em"}, progress_,
                count_);
    for (std::uint32_t k = 0; k < count_; ++k) {
        const Attendance a = attendance(k);
        for (int professional : a.professionals) {
            if (!professional) continue;
            // Inserted by the settlement staff, stamped at noon of the attendance day.
            w.integer(professional).integer(a.key).integer(a.settlement.staff);
            w.text(stamp_.at(a.day, 12 * 3600));
            w.insert();
        }
    }
    w.finish();
}

void Writer::procedures() {
    RowWriter w(file_, "procedimento",
                {"Id_Procedimento", "Id_Tipo_Procedimento", "Id_Atendimento", "Inserido_Por",
                 "Inserido_Em"},
                progress_, count_);
    // Keys are counted across all procedures in attendance order, so each procedure's key depends
    // on how many came before it.
    int key = registry_.keys().procedure;
    for (std::uint32_t k = 0; k < count_; ++k) {
        const Attendance a = attendance(k);
        for (int type : a.procedures) {
            if (!type) continue;
            w.integer(key++).integer(type).integer(a.key).integer(a.booked.staff);
            w.text(stamp_.at(a.booked.day, a.booked.second));
            w.insert();
        }
    }
    w.finish();
}

}  // namespace

void writeAttendances(SqliteFile& file, const Registry& registry, Progress& progress) {
    Writer writer(file, registry, progress);
    writer.professionals();
    writer.professionalUnits();
    writer.attendances();
    writer.attendanceProfessionals();
    writer.procedures();
}

}  // namespace orbadil::datagen
