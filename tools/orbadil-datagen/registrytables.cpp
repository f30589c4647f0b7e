/*
 * Writes the synthetic owners and animals of a Registry into truv.db one table at a time,
 * recomputing each owner or animal from its index instead of keeping records. writeRegistry drives
 * a Writer through eight table methods in a fixed order. Each method opens a RowWriter, adds
 * values in exactly the listed column order, calls insert() once per row and finish() once at the
 * end. Keys ascend with the loop order: owner addresses first, then animal addresses, then moved
 * addresses, which is how Registry numbers them. Stamp turns a day and a second into the text
 * stored in date columns.
 */
#include "orbadil-datagen/registrytables.h"

#include <QString>

#include "common/password.h"
#include "db/schema/demo_p.h"
#include "db/schema/demoaddress.h"
#include "orbadil-datagen/registry.h"
#include "orbadil-datagen/sqlitefile.h"
#include "orbadil-datagen/town.h"

namespace orbadil::datagen {

namespace {

namespace demo = db::schema::detail::demo;

// Every synthetic web account signs in with the demo's web password.
constexpr const char* kWebPassword = "tutor12345";
// The first row of each vaccination table is the "does not apply" choice.
constexpr int kNotApplicable = 1;

// Holds the file, the registry and the town for every table, plus the date formatter and the
// locality name, which are built once rather than per row.
class Writer {
  public:
    Writer(SqliteFile& file, const Registry& registry, const Town& town, Progress& progress)
        : file_(file), registry_(registry), town_(town), progress_(progress) {}

    void addresses();
    void owners();
    void accounts();
    void animals();
    void addressLinks();
    void groups();
    void ownership();
    void vaccinations();

  private:
    // A house plus a reference to its complement, so the referenced TextLine must live until
    // address() returns.
    struct Place {
        std::uint32_t house;
        const TextLine& complement;
    };
    // Writes one endereco row of twenty values. When since is given it fills data_inicial_end;
    // otherwise that column is null.
    void address(RowWriter& w, int key, Place place, const Audit& inserted, bool forOwner,
                 const Day* since);
    RowWriter& stamp(RowWriter& w, const Audit& audit);
    RowWriter& stamp(RowWriter& w, Day day, int second = 0);

    SqliteFile& file_;
    const Registry& registry_;
    const Town& town_;
    Progress& progress_;
    Stamp stamp_;
    const std::string locality_ = demo::kLocalityName.toStdString();
};

// Writes a single text value; callers that also want the staff member use the Audit overload.
RowWriter& Writer::stamp(RowWriter& w, Day day, int second) {
    return w.text(stamp_.at(day, second));
}

// Who and when: Inserido_Por and Inserido_Em, or their modification twins.
RowWriter& Writer::stamp(RowWriter& w, const Audit& audit) {
    return stamp(w.integer(audit.staff), audit.day, audit.second);
}

// An owner's address keeps the house's coordinates and is marked as given; an animal's
// copies the house without them, as the animal page does.
void Writer::address(RowWriter& w, int key, Place place, const Audit& inserted, bool forOwner,
                     const Day* since) {
    const std::uint32_t streetIndex = town_.streetOf(place.house);
    const Street& s = town_.streets()[streetIndex];
    // The address takes the street's first neighbourhood, so a street that crosses several always
    // reports the first one.
    const Neighbourhood& n = town_.neighbourhoods()[s.neighbourhoods[0]];
    const int number = town_.number(place.house);
    TextLine postcode;
    // The postcode depends on the street and the house number, and is written with eight digits.
    postcode.digits(unsigned(town_.postcode(s, number)), 8);
    // The 1 fills NUM_SEQU_LOGR for every address.
    w.integer(key).integer(n.district).integer(n.area).integer(s.key).integer(1).text(s.type);
    w.text(s.name).integer(number).text(place.complement).integer(n.key).text(n.name);
    w.text(postcode).integer(demo::kLocality).text(locality_);
    if (forOwner) {
        const Coordinates at = town_.at(streetIndex, number);
        w.real(at.x).real(at.y);
    } else {
        w.null().null();
    }
    stamp(w, inserted);
    // Ind_Endereco_Informado is "SIM" only for owners' addresses; animals' addresses get null.
    forOwner ? w.text("SIM") : w.null();
    since ? stamp(w, *since) : w.null();
    w.insert();
}

void Writer::addresses() {
    // The expected count matches the three loops below: one address per owner, one per animal and
    // one per transfer.
    const qint64 rows = registry_.owners() + registry_.animals() + registry_.transfers();
    RowWriter w(file_, "endereco",
                {"Id_Endereco",
                 "Id_Distrito",
                 "COD_AREA_ABRN",
                 "NUM_LOGR",
                 "NUM_SEQU_LOGR",
                 "TIP_LOGR",
                 "NOM_LOGR",
                 "NUM_IMOV_LOGR",
                 "DES_CMPL_ENDR",
                 "NUM_BAIR",
                 "NOM_BAIR",
                 "NUM_CEP",
                 "num_locl",
                 "nom_locl",
                 "End_X",
                 "End_Y",
                 "Inserido_Por",
                 "Inserido_Em",
                 "Ind_Endereco_Informado",
                 "data_inicial_end"},
                progress_, rows);
    for (std::uint32_t i = 0; i < registry_.owners(); ++i) {
        const Residence r = registry_.residence(i);
        address(w, registry_.ownerAddressKey(i), {r.house, r.complement}, r.registered, true,
                nullptr);
    }
    // An animal housed apart from its owner has no complement. Place refers to this local, which
    // outlives every call in the loop.
    const TextLine none{};
    for (std::uint32_t j = 0; j < registry_.animals(); ++j) {
        const Animal a = registry_.animal(j);
        // The first address copies the residence of the owner who registered the animal, not the
        // residence of its current owner.
        const Residence r = registry_.residence(a.firstOwner);
        const Place place = a.ownHouse ? Place{a.house, none} : Place{r.house, r.complement};
        address(w, registry_.animalAddressKey(j), place, a.registered, false, nullptr);
    }
    // Moved addresses come last, in animal order, which matches the order in which numberTransfers
    // gave out their keys. They copy the current owner's residence and start on the transfer day.
    for (std::uint32_t j = 0; j < registry_.animals(); ++j) {
        if (!registry_.movedAddressKey(j)) continue;
        const Animal a = registry_.animal(j);
        const Residence r = registry_.residence(a.owner);
        address(w, registry_.movedAddressKey(j), {r.house, r.complement}, a.transfer, false,
                &a.transfer.day);
    }
    w.finish();
}

void Writer::owners() {
    RowWriter w(file_, "proprietario",
                {"Id_Proprietario", "Nome", "Telefone_Residencial", "Telefone_Celular",
                 "Telefone_Recado", "Num_CPF_CNPJ", "Tipo_Pessoa", "Num_CI", "Inserido_Por",
                 "Inserido_Em", "Modificado_Por", "Modificado_Em", "Id_Endereco",
                 "id_Unidade_Trabalho", "Email_Proprietario", "id_usu_web", "Status_Registro"},
                progress_, registry_.owners());
    for (std::uint32_t i = 0; i < registry_.owners(); ++i) {
        const Owner o = registry_.owner(i);
        w.integer(o.key).text(o.name).text(o.landline).text(o.mobile).text(o.message);
        w.text(o.document).text(o.company ? "JURÍDICA" : "FÍSICA").text(o.identityCard);
        // Inserido_Por and Inserido_Em take the owner's registration audit, the same one used for
        // the owner's address row.
        stamp(w, o.residence.registered);
        // An unmodified owner leaves both modification columns null, which keeps the row at
        // seventeen values.
        o.modified ? stamp(w, o.modification) : w.null().null();
        // key() writes null for an owner without an account, whose account key is 0.
        w.integer(registry_.ownerAddressKey(i)).integer(o.unit).text(o.email).key(o.account);
        w.text(o.active ? "ATIVO" : "INATIVO");
        w.insert();
    }
    w.finish();
}

// The owners' accounts on the web portal, under its unit, as the owner screen writes them:
// the phone's area code and number apart, from the first phone the owner has.
void Writer::accounts() {
    // The digest is computed once and shared by every account row.
    const std::string digest = passwordDigest(QString::fromLatin1(kWebPassword)).toStdString();
    RowWriter w(
        file_, "usuario",
        {"Id_Usuario", "Id_Unidade_Trabalho", "Id_Perfil", "Nome", "Login", "Bloqueado", "Inativo",
         "Inserido_Por", "Inserido_Em", "senha_crip", "DDD_TEL_USU", "Email_usu", "id_proprietario",
         "Ind_solicitacao_nova_senha", "Num_CPF_CNPJ", "Status_Registro", "Telefone_usu"},
        progress_, registry_.accounts());
    // Walking all owners in order and skipping those without an account yields the accounts in
    // ascending key order, as numberAccounts assigned them.
    for (std::uint32_t i = 0; i < registry_.owners(); ++i) {
        const Owner o = registry_.owner(i);
        if (!o.account) continue;
        std::string_view phone;
        // The first non-empty phone among mobile, landline and message is used. When all three are
        // empty, phone stays empty and both phone columns are null.
        for (const TextLine* p : {&o.mobile, &o.landline, &o.message})
            if (phone.empty()) phone = p->view();
        w.integer(o.account).integer(demo::key::kWebUnit).integer(demo::key::kClerkProfile);
        // The document doubles as the login, and "NAO" fills Inativo.
        w.text(o.name).text(o.document).text(o.blocked).text("NAO");
        stamp(w, o.residence.registered).text(digest);
        // Characters 1 and 2 become DDD_TEL_USU, and everything from character 4 on becomes
        // Telefone_usu. A phone of four characters or fewer gives null in both.
        phone.size() > 4 ? w.text(phone.substr(1, 2)) : w.null();
        w.text(o.email).integer(o.key).text("N").text(o.document).text("ATIVO");
        phone.size() > 4 ? w.text(phone.substr(4)) : w.null();
        w.insert();
    }
    w.finish();
}

void Writer::animals() {
    RowWriter w(file_, "animal",
                {"Id_Animal",
                 "Id_Proprietario",
                 "Id_Especie",
                 "Id_Raca",
                 "Id_Pelo",
                 "Id_Porte",
                 "Nome",
                 "Sexo",
                 "Data_Nascimento",
                 "Esterilizado",
                 "Num_Microchip",
                 "Cor",
                 "Sinais",
                 "Num_Pedigree",
                 "OBS",
                 "Id_Grupo_Animal",
                 "Inserido_Por",
                 "Inserido_Em",
                 "Modificado_por",
                 "Modificado_Em",
                 "Id_faixa_peso_animal"},
                progress_, registry_.animals());
    for (std::uint32_t j = 0; j < registry_.animals(); ++j) {
        const Animal a = registry_.animal(j);
        // The owner key is the current owner's, so a transferred animal appears here under its new
        // owner.
        w.integer(a.key).integer(registry_.keys().owner + int(a.owner)).integer(a.species);
        // Breed, coat and size stay 0 when the species has no breeds, and key() then writes null.
        // A one-character string carries the sex.
        w.key(a.breed).key(a.coat).key(a.size).text(a.name).text(std::string_view(&a.sex, 1));
        // The birth date is written only when known, at second 0.
        a.birthKnown ? stamp(w, a.birth) : w.null();
        w.text(a.sterilised ? "SIM" : "NAO").text(a.microchip).text(a.colour).text(a.marks);
        w.text(a.pedigree).text(a.remarks).key(a.group);
        stamp(w, a.registered);
        a.modified ? stamp(w, a.modification) : w.null().null();
        // Every animal gets 1 in Id_faixa_peso_animal.
        w.integer(1);
        w.insert();
    }
    w.finish();
}

// The first address of each animal, and the one it moved to with its new owner.
void Writer::addressLinks() {
    RowWriter w(file_, "endereco_animal", {"Id_Animal", "Id_Endereco"}, progress_,
                registry_.animals() + registry_.transfers());
    // An animal's moved link, when it has one, follows its first link directly, so the links stay
    // grouped by animal.
    for (std::uint32_t j = 0; j < registry_.animals(); ++j) {
        const int animal = registry_.keys().animal + int(j);
        w.integer(animal).integer(registry_.animalAddressKey(j));
        w.insert();
        if (const int moved = registry_.movedAddressKey(j)) {
            w.integer(animal).integer(moved);
            w.insert();
        }
    }
    w.finish();
}

// Every animal starts in the usual group; one in another group joined it at its last change.
void Writer::groups() {
    const auto& groups = registry_.reference().groups;
    // Without reference groups no RowWriter is made, so this table opens no transaction and is
    // never reported to progress.
    if (groups.empty()) return;
    RowWriter w(file_, "grupo_animal_animal",
                {"Id_Grupo_Animal_Animal", "Id_Grupo_Animal", "Id_Animal", "Dt_Entrada_Grupo"},
                progress_, registry_.animals());
    // Row keys run on from keys().groupRow and grow by one per row written, not per animal.
    int key = registry_.keys().groupRow;
    for (std::uint32_t j = 0; j < registry_.animals(); ++j) {
        const Animal a = registry_.animal(j);
        w.integer(key++).integer(groups.front()).integer(a.key);
        stamp(w, a.registered.day, a.registered.second);
        w.insert();
        // An animal whose group is the first one gets a single row, even when a random pick landed
        // on that group. The expected count passed above leaves out the second rows.
        if (a.group == groups.front()) continue;
        w.integer(key++).integer(a.group).integer(a.key);
        stamp(w, a.modification.day, a.modification.second);
        w.insert();
    }
    w.finish();
}

// The registration record, and for a transferred animal the change with its previous owner.
void Writer::ownership() {
    RowWriter w(file_, "histo_muda_proprietario",
                {"Id_Histo_Muda_Proprietario", "Id_Animal", "Id_Anterior_Proprietario",
                 "Id_Proprietario", "Dt_Muda_Proprietario", "Inserido_Por", "Inserido_Em"},
                progress_, registry_.animals() + registry_.transfers());
    int key = registry_.keys().history;
    const int firstOwner = registry_.keys().owner;
    for (std::uint32_t j = 0; j < registry_.animals(); ++j) {
        const Animal a = registry_.animal(j);
        // The registration row names the first owner and leaves both the previous owner and the
        // change date null.
        w.integer(key++).integer(a.key).null().integer(firstOwner + int(a.firstOwner)).null();
        stamp(w, a.registered);
        w.insert();
        if (!a.transferred) continue;
        w.integer(key++).integer(a.key).integer(firstOwner + int(a.firstOwner));
        w.integer(firstOwner + int(a.owner));
        // Dt_Muda_Proprietario is the transfer day at second 0, while Inserido_Em carries the
        // transfer audit's own second.
        stamp(w, a.transfer.day);
        stamp(w, a.transfer);
        w.insert();
    }
    w.finish();
}

// Vaccinations in the order they were given, each of an animal registered by then.
void Writer::vaccinations() {
    const Reference& ref = registry_.reference();
    const std::uint32_t count = registry_.plan().vaccinations;
    RowWriter w(file_, "vacina",
                {"Id_vacina", "Id_Animal", "Id_tipo_vacina", "Id_tipo_vacina_ocorrencia",
                 "Inserido_por", "Inserido_em", "Data_atividade", "Id_tipo_motivo_nao_vacina"},
                progress_, count);
    // Vaccinations are spread evenly from 30 days after kFirstDay to just before kLastDay. For
    // example, with count 4 and a span of 400 days, vaccination k falls 30 + 100k days after
    // kFirstDay.
    const std::int64_t span = kLastDay - kFirstDay - 30;
    for (std::uint32_t k = 0; k < count; ++k) {
        // Each vaccination draws from its own stream keyed by k, so its values don't depend on any
        // other vaccination.
        Random random(registry_.seed(), Stream::Vaccination, k);
        const Day when = kFirstDay + 30 + Day(std::int64_t(k) * span / count);
        const std::uint32_t animal = registry_.animalKnownBy(random, when);
        // animalKnownBy can still return an animal registered after when once its tries run out.
        // In that case the day moves up to the registration, and it is capped at kLastDay.
        const Day day = std::min(kLastDay, std::max(when, registry_.facts(animal).registered));
        int vaccine = ref.vaccines.empty()   ? kNotApplicable
                      : random.perMille(650) ? ref.vaccines.front()
                                             : random.pick(std::span<const int>(ref.vaccines));
        int reason = kNotApplicable;
        int reaction = kNotApplicable;
        // The refusal draw is taken for every vaccination. The reaction draw is taken only when
        // the first branch fails, which includes a refusal drawn when there are no refusal types,
        // so the later draws depend on this outcome.
        if (random.perMille(40) && !ref.refusals.empty()) {
            // A refused vaccination records no vaccine but does record a reason; every other
            // vaccination keeps reason at kNotApplicable.
            vaccine = kNotApplicable;
            reason = random.pick(std::span<const int>(ref.refusals));
        } else if (random.perMille(20) && !ref.reactions.empty()) {
            reaction = random.pick(std::span<const int>(ref.reactions));
        }
        w.integer(registry_.keys().vaccination + int(k));
        w.integer(registry_.keys().animal + int(animal)).integer(vaccine).integer(reaction);
        // The audit is drawn after the vaccine choices, which fixes the order of draws on this
        // stream.
        stamp(w, registry_.audit(random, day));
        // Data_atividade is the vaccination day at second 0.
        stamp(w, day).integer(reason);
        w.insert();
    }
    w.finish();
}

}  // namespace

// Writes the tables in this order. Each table's transaction is committed by its own finish()
// before the next table begins.
void writeRegistry(SqliteFile& file, const Registry& registry, const Town& town,
                   Progress& progress) {
    Writer writer(file, registry, town, progress);
    writer.addresses();
    writer.owners();
    writer.accounts();
    writer.animals();
    writer.addressLinks();
    writer.groups();
    writer.ownership();
    writer.vaccinations();
}

}  // namespace orbadil::datagen
