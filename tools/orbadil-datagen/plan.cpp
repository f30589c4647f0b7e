/*
 * Sizes, first keys and reference data for one run. Plan::scaled multiplies fixed full-scale
 * counts by the scale, rounding to nearest, with a floor for each. Keys::after reads the largest
 * key of each table so synthetic rows follow the rows already there. Reference::read loads the
 * active reference keys the synthetic rows point at, plus numbers already used. Both read the
 * databases as they stand when called.
 */
#include "orbadil-datagen/plan.h"

#include <sqlite3.h>
#include <algorithm>
#include <cmath>

#include "orbadil-datagen/sqlitefile.h"

namespace orbadil::datagen {

namespace {

// Example: 600 at scale 0.001 rounds to 1, and the floor of 3 raises it to 3. Scale 0 gives each
// floor.
std::uint32_t count(double full, double scale, std::uint32_t least = 1) {
    return std::max(least, std::uint32_t(std::llround(full * scale)));
}

int nextKey(SqliteFile& file, const char* sql) {
    // One past the largest key the query returns.
    return int(file.integer(sql)) + 1;
}

std::vector<int> keys(SqliteFile& file, const char* sql) {
    std::vector<int> out;
    // Collects column 0 of each row as an int, in the query's order.
    file.forEach(sql, [&](sqlite3_stmt* s) { out.push_back(sqlite3_column_int(s, 0)); });
    return out;
}

void collectTexts(SqliteFile& file, const char* sql, std::set<std::string>& out) {
    file.forEach(sql, [&](sqlite3_stmt* s) {
        // Null values are skipped.
        if (const auto* text = sqlite3_column_text(s, 0))
            out.insert(reinterpret_cast<const char*>(text));
    });
}

}  // namespace

Plan Plan::scaled(double scale) {
    Plan p{};
    p.neighbourhoods = count(600, scale, 3);
    p.streets = count(60000, scale);
    // At least one house per street.
    p.houses = std::max(p.streets, count(2000000, scale));
    p.owners = count(500000, scale);
    p.animals = count(1000000, scale);
    p.vaccinations = count(300000, scale);
    p.professionals = count(300, scale, 2);
    p.attendances = count(2000000, scale);
    p.mapUnits = count(37, scale);
    p.drafts = count(2000, scale);
    return p;
}

Keys Keys::after(SqliteFile& main, SqliteFile& addressBase) {
    Keys k;
    k.neighbourhood = nextKey(addressBase, "select max(num_bair) from bairro");
    k.street = nextKey(addressBase, "select max(num_logr) from logradouro");
    k.address = nextKey(main, "select max(Id_Endereco) from endereco");
    k.owner = nextKey(main, "select max(Id_Proprietario) from proprietario");
    k.account = nextKey(main, "select max(Id_Usuario) from usuario");
    k.animal = nextKey(main, "select max(Id_Animal) from animal");
    k.groupRow = nextKey(main, "select max(Id_Grupo_Animal_Animal) from grupo_animal_animal");
    k.history =
        nextKey(main, "select max(Id_Histo_Muda_Proprietario) from histo_muda_proprietario");
    k.vaccination = nextKey(main, "select max(Id_vacina) from vacina");
    k.professional = nextKey(main, "select max(Id_Profissional) from profissional");
    k.attendance = nextKey(main, "select max(Id_Atendimento) from atendimento");
    k.procedure = nextKey(main, "select max(Id_Procedimento) from procedimento");
    k.unit = nextKey(main, "select max(Id_Unidade_Trabalho) from unidade_trabalho");
    k.mapSlot = nextKey(
        main, "select max(Id_Mapa_disponibilidade_agenda) from mapa_disponibilidade_agenda");
    k.draft = nextKey(main, "select max(Id_Mapa_rascunho) from mapa_rascunho");
    return k;
}

Reference Reference::read(SqliteFile& main) {
    Reference r;
    main.forEach(
        "select Id_Raca, Id_Especie, Id_Porte, Id_Pelo from raca where Ind_Status = 'ATIVO' "
        "order by Id_Raca",
        [&](sqlite3_stmt* s) {
            r.breeds.push_back({sqlite3_column_int(s, 0), sqlite3_column_int(s, 1),
                                sqlite3_column_int(s, 2), sqlite3_column_int(s, 3)});
        });
    r.groups = keys(
        main, "select Id_Grupo_Animal from grupo_animal where Ind_Status = 'ATIVO' order by 1");
    // Users of any unit other than 15 that are ATIVO, ordered by key.
    r.staff = keys(main,
                   "select Id_Usuario from usuario where Id_Unidade_Trabalho <> 15 and "
                   "Status_Registro = 'ATIVO' order by Id_Usuario");
    r.vaccines = keys(main,
                      "select Id_tipo_vacina from tipo_vacina where Ind_registro_ativo = 'ATIVO' "
                      "and Id_tipo_vacina > 1 order by 1");
    r.refusals = keys(main,
                      "select ID_tipo_motivo_nao_vacina from tipo_motivo_nao_vacina where "
                      "Ind_registro_ativo = 'ATIVO' and ID_tipo_motivo_nao_vacina > 1 order by 1");
    r.reactions = keys(main,
                       "select Id_tipo_vacina_ocorrencia from tipo_vacina_ocorrencia where "
                       "Ind_registro_ativo = 'ATIVO' and Id_tipo_vacina_ocorrencia > 1 order by 1");
    // CPF/CNPJ numbers and microchips share one set. Microchips are stored without blanks, so a
    // new number collides with neither kind.
    collectTexts(main, "select Num_CPF_CNPJ from proprietario", r.takenNumbers);
    collectTexts(main, "select replace(Num_Microchip, ' ', '') from animal", r.takenNumbers);
    return r;
}

}  // namespace orbadil::datagen
