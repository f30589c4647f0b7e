// The flat export view read by the table extractor: one row per attendance, with its owner,
// animal, both addresses and the people involved spelled out.
//
// Every column beyond the attendance's own is a scalar subquery on its keys, not a join: a
// count over the view then reads the attendance table alone (SQLite drops no left join from
// an aggregate), and a column the statement does not use costs nothing.
//
// A view stored in the main database file may only name tables of that file, so the coverage
// area descriptions (held by the address base) stay empty; the area codes are there.
// Computed text columns repeat the server collation: an expression does not inherit it.

#include "db/schema/ddlbuilder.h"

namespace orbadil::db::schema::detail {

namespace {

// Each fragment is the FROM and WHERE tail of a scalar subquery tied to the current attendance
// through the alias at. An owner or animal that is not found makes the column NULL.
const QString kOwner =
    QStringLiteral("FROM proprietario p WHERE p.Id_Proprietario = at.Id_Proprietario");
// %1 is an optional join placed before WHERE. With no join, the space after p.Id_Endereco still
// separates the words. A join passed in must end with a space, as kDistrict does.
const QString kOwnerAddress = QStringLiteral(
    "FROM proprietario p JOIN endereco e ON e.Id_Endereco = p.Id_Endereco %1"
    "WHERE p.Id_Proprietario = at.Id_Proprietario");
// Nothing separates %1 from WHERE here, so every join passed by columns() ends with a space.
const QString kAnimal = QStringLiteral("FROM animal an %1WHERE an.Id_Animal = at.Id_Animal");
// The animal's address of highest key.
const QString kAnimalAddress = QStringLiteral(
    "FROM endereco e %1WHERE e.Id_Endereco = (SELECT max(ea.Id_Endereco) FROM endereco_animal ea "
    "WHERE ea.Id_Animal = at.Id_Animal)");
// This is an inner join: an address without a district yields no row, so only the district column
// is NULL.
const QString kDistrict = QStringLiteral("JOIN distrito d ON d.Id_Distrito = e.Id_Distrito ");

// Text columns get COLLATE CI_AI after their expression in exportView. Plain ones are left as the
// expression gives them.
enum Kind { Plain, Text };

struct Column {
    QString expression;
    // The view column name is written into the SQL unquoted, with its mixed case.
    const char* name;
    Kind kind;
};

// For example, sub("p.Nome", kOwner) yields (SELECT p.Nome FROM proprietario p WHERE
// p.Id_Proprietario = at.Id_Proprietario).
QString sub(const QString& value, const QString& from) {
    return QStringLiteral("(SELECT %1 %2)").arg(value, from);
}
QString owner(const char* column) {
    return sub(QStringLiteral("p.") + QLatin1String(column), kOwner);
}
// The join slot is filled before sub() runs, so no %1 is left when the value is put in.
QString ownerAddress(const QString& value, const QString& join = {}) {
    return sub(value, kOwnerAddress.arg(join));
}
QString animal(const QString& value, const QString& join = {}) {
    return sub(value, kAnimal.arg(join));
}
// When an animal has no endereco_animal row, max gives NULL, no address matches, and every A_
// column is NULL.
QString animalAddress(const QString& value, const QString& join = {}) {
    return sub(value, kAnimalAddress.arg(join));
}
// A name read by one of the attendance's own keys.
QString named(const char* table, const char* key, const char* column, const char* ofAttendance) {
    // For example, named("usuario", "Id_Usuario", "Nome", "Inserido_Por") yields (SELECT x.Nome
    // FROM usuario x WHERE x.Id_Usuario = at.Inserido_Por). A key with no match gives NULL.
    return QStringLiteral("(SELECT x.%1 FROM %2 x WHERE x.%3 = at.%4)")
        .arg(QLatin1String(column), QLatin1String(table), QLatin1String(key),
             QLatin1String(ofAttendance));
}
// The joins text must alias the table holding Nome as x, as both calls do. The inner query sorts
// the names and group_concat joins them with ", ", so two names give "A, B". When nothing matches,
// the result is NULL.
QString listed(const char* joins) {
    return QStringLiteral(
               "(SELECT group_concat(Nome, ', ') FROM (SELECT x.Nome %1 "
               "ORDER BY x.Nome))")
        .arg(QLatin1String(joins));
}

QList<Column> columns() {
    // A NULL typed as text, used for the two area description columns. Being of Text kind, it
    // still gets COLLATE CI_AI.
    const QString none = QStringLiteral("CAST(NULL AS TEXT)");
    // Each entry is an expression, a view column name and a kind, and the list order is the view's
    // column order. AnoAtent and MesAtent cut characters 1–4 and 6–7 from the stored date-time
    // text, so they assume a year-first layout. uni_marc reads Id_Unidade_Trabalho and uni_real
    // reads Id_Unidade_Agendada.
    return {
        {owner("Id_Proprietario"), "id_prop", Plain},
        {owner("Tipo_Pessoa"), "tp_pes", Text},
        {owner("Num_CPF_CNPJ"), "CPF_CNPJ", Text},
        {owner("Num_CI"), "RG", Text},
        {owner("Nome"), "prop", Text},
        {ownerAddress(QStringLiteral("d.Nome"), kDistrict), "P_dist", Text},
        {ownerAddress(QStringLiteral("e.COD_AREA_ABRN")), "P_CDArea", Plain},
        {none, "P_DSArea", Text},
        {ownerAddress(QStringLiteral("e.NOM_BAIR")), "P_DSBair", Text},
        {ownerAddress(QStringLiteral("e.NUM_CEP")), "P_CEP", Text},
        {ownerAddress(QStringLiteral("e.NUM_LOGR")), "P_CDLogr", Plain},
        {ownerAddress(QStringLiteral("e.TIP_LOGR")), "P_TPLogr", Text},
        {ownerAddress(QStringLiteral("e.NOM_LOGR")), "P_DSLogr", Text},
        {ownerAddress(QStringLiteral("e.NUM_IMOV_LOGR")), "P_NU_Imov", Plain},
        {ownerAddress(QStringLiteral("e.DES_CMPL_ENDR")), "P_Compl", Text},
        {ownerAddress(QStringLiteral("e.End_X")), "P_cooX", Plain},
        {ownerAddress(QStringLiteral("e.End_Y")), "P_cooY", Plain},
        {animal(QStringLiteral("an.Id_Animal")), "id_animal", Plain},
        {animal(QStringLiteral("an.Nome")), "animal", Text},
        {animal(QStringLiteral("an.Sexo")), "sexo", Text},
        {animal(QStringLiteral("pl.Descricao"),
                QStringLiteral("JOIN pelo pl ON pl.Id_pelo = an.Id_Pelo ")),
         "pelo", Text},
        {animal(QStringLiteral("po.Descricao"),
                QStringLiteral("JOIN porte po ON po.Id_porte = an.Id_Porte ")),
         "porte", Text},
        {animal(QStringLiteral("rc.Nome"),
                QStringLiteral("JOIN raca rc ON rc.Id_Raca = an.Id_Raca ")),
         "raca", Text},
        {animal(QStringLiteral("an.Sinais")), "sinais", Text},
        {animal(QStringLiteral("an.Cor")), "cor", Text},
        {animal(QStringLiteral("an.Esterilizado")), "esteril", Text},
        {animal(QStringLiteral("es.Nome"),
                QStringLiteral("JOIN especie es ON es.Id_Especie = an.Id_Especie ")),
         "especie", Text},
        {animal(QStringLiteral("an.Num_Microchip")), "microc", Text},
        {animal(QStringLiteral("an.Num_Pedigree")), "pedigree", Text},
        {animalAddress(QStringLiteral("d.Nome"), kDistrict), "A_dist", Text},
        {animalAddress(QStringLiteral("e.COD_AREA_ABRN")), "A_CDArea", Plain},
        {none, "A_DSArea", Text},
        {animalAddress(QStringLiteral("e.NOM_BAIR")), "A_DSBair", Text},
        {animalAddress(QStringLiteral("e.NUM_CEP")), "A_CEP", Text},
        {animalAddress(QStringLiteral("e.NUM_LOGR")), "A_CDLogr", Plain},
        {animalAddress(QStringLiteral("e.TIP_LOGR")), "A_TPLogr", Text},
        {animalAddress(QStringLiteral("e.NOM_LOGR")), "A_DSLogr", Text},
        {animalAddress(QStringLiteral("e.NUM_IMOV_LOGR")), "A_NU_Imov", Plain},
        {animalAddress(QStringLiteral("e.DES_CMPL_ENDR")), "A_Compl", Text},
        {animalAddress(QStringLiteral("e.End_X")), "A_cooX", Plain},
        {animalAddress(QStringLiteral("e.End_Y")), "A_cooY", Plain},
        {QStringLiteral("at.Id_Atendimento"), "id_atend", Plain},
        {named("atendimento_status", "Id_Atendimento_Status", "Nome", "Id_Atendimento_Status"),
         "st_atend", Text},
        {QStringLiteral("at.Data_Hora_Atendimento"), "td_atend", Plain},
        {QStringLiteral("substr(at.Data_Hora_Atendimento, 1, 4)"), "AnoAtent", Text},
        {QStringLiteral("substr(at.Data_Hora_Atendimento, 6, 2)"), "MesAtent", Text},
        {QStringLiteral("at.Ind_Autoriza_Cirurgia"), "aut_ciru", Plain},
        {named("unidade_trabalho", "Id_Unidade_Trabalho", "Nome", "Id_Unidade_Trabalho"),
         "uni_marc", Text},
        {named("unidade_trabalho", "Id_Unidade_Trabalho", "Nome", "Id_Unidade_Agendada"),
         "uni_real", Text},
        {QStringLiteral("at.Inserido_Por"), "CUS_inse", Plain},
        {named("usuario", "Id_Usuario", "Nome", "Inserido_Por"), "NUS_inse", Text},
        {QStringLiteral("at.Inserido_Em"), "Dt_inse", Plain},
        {QStringLiteral("at.Modificado_Por"), "CUS_mod", Plain},
        {named("usuario", "Id_Usuario", "Nome", "Modificado_Por"), "NUS_mod", Text},
        {QStringLiteral("at.Modificado_Em"), "DT_mod", Plain},
        {listed("FROM atendimento_profissional ap JOIN profissional x ON x.Id_Profissional = "
                "ap.Id_Profissional WHERE ap.Id_Atendimento = at.Id_Atendimento"),
         "profi", Text},
        {listed("FROM procedimento pc JOIN tipo_procedimento x ON x.Id_Tipo_Procedimento = "
                "pc.Id_Tipo_Procedimento WHERE pc.Id_Atendimento = at.Id_Atendimento"),
         "proce", Text},
        {animal(QStringLiteral("an.Data_Nascimento")), "Dt_nasc", Plain},
    };
}

}  // namespace

// Each column becomes a line "  <expression>[ COLLATE CI_AI] AS <name>", and the lines are joined
// by commas. Because of IF NOT EXISTS, a view already stored under this name is kept, so a changed
// column list reaches only databases that do not yet have the view.
QString exportView() {
    QStringList select;
    for (const Column& c : columns())
        select << QStringLiteral("  ") + c.expression +
                      (c.kind == Text ? QStringLiteral(" COLLATE CI_AI") : QString()) +
                      QStringLiteral(" AS ") + QLatin1String(c.name);
    return QStringLiteral("CREATE VIEW IF NOT EXISTS Exportacao2 AS\nSELECT\n") +
           select.join(QStringLiteral(",\n")) + QStringLiteral("\nFROM atendimento at");
}

}  // namespace orbadil::db::schema::detail
