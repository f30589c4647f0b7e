/*
 * Builds the text of screen 046's animal search as a list of SQL lines: a fixed select with its
 * joins, ending in a where clause on the owner's status, then one " and ..." line for each filled
 * criterion in Criterion order, then an optional birth-date range with two named parameters. Each
 * criterion's kind in kRules decides how its typed text is checked and placed into its line. A key
 * or number that fails the check, or a yes/no answer other than SIM or NAO, refuses the whole
 * statement with a message naming the field. countStatement reuses the same joins and conditions
 * for a row count, and the export tables map the result's column positions to the fields and data
 * dictionary of an exported file.
 */
#include "utilities/advancedsearch.h"

#include <limits>

#include "db/quoting.h"
#include "registry/documents.h"

namespace orbadil::utilities {

namespace {

// How a criterion's text reaches its line.
enum class Kind {
    Text,      // inside the quotes the line opens itself
    Number,    // digits, typed
    Key,       // the key of a list's item, or typed
    Quoted,    // the line opens no quotes
    Document,  // quoted after the punctuation goes
    Chip,      // inside the quotes, without blanks
    YesNo,     // "SIM" or "NAO" chooses the line
};

// One criterion's caption and line. before precedes the processed text and after follows it. Only
// the Text and Chip kinds append after, and YesNo ignores both before and after.
struct Rule {
    const char16_t* caption;
    Kind kind;
    const char16_t* before;
    const char16_t* after = u"";
};

// Indexed by Criterion.
constexpr Rule kRules[kCriteria] = {
    {u"Esterilizado", Kind::Text, u" and a.Esterilizado = '", u"'"},
    {u"Distrito", Kind::Key, u" and j.Id_Distrito = "},
    {u"Desc.:área", Kind::Key, u" and j.COD_AREA_ABRN = "},
    {u"Bairro", Kind::Key, u" and  j.NUM_BAIR = "},
    {u"Logradouro", Kind::Text, u" and j.NOM_LOGR like '", u"%'"},
    {u"Número", Kind::Number, u" and j.NUM_IMOV_LOGR = "},
    {u"Complemento", Kind::Text, u" and j.DES_CMPL_ENDR like '%", u"%'"},
    {u"Código", Kind::Number, u" and a.Id_Animal = "},
    {u"Nome", Kind::Text, u" and  a.Nome like '", u"%'"},
    {u"Grupo", Kind::Key, u" and a.Id_Grupo_Animal = "},
    {u"Especie", Kind::Key, u"and a.Id_Especie = "},
    {u"Raça", Kind::Key, u" and a.Id_Raca = "},
    {u"Porte", Kind::Key, u" and a.Id_Porte = "},
    {u"Pelo", Kind::Key, u" and  a.Id_Pelo ="},
    {u"Cor", Kind::Text, u" and a.Cor like '", u"%'"},
    {u"Sexo", Kind::Text, u" and a.Sexo like'%", u"%'"},
    {u"Pedigree", Kind::Text, u" and a.Num_Pedigree = '", u"'"},
    {u"Nº microchip", Kind::Chip, u" and REPLACE(a.num_microchip, ' ','') like '%", u"%'"},
    {u"Sinais", Kind::Text, u" and a.Sinais like '%", u"%'"},
    {u"Código", Kind::Number, u"and b.Id_Proprietario = "},
    {u"Nome", Kind::Text, u"and  b.nome like '", u"%'"},
    {u"Tipo pessoa", Kind::Text, u"and b.Tipo_Pessoa = '", u"'"},
    {u"CPF / CNPJ", Kind::Document, u" and b.Num_CPF_CNPJ = "},
    {u"Cart. Identidade", Kind::Quoted, u" and  b.Num_CI = "},
    {u"Microchipado", Kind::YesNo, u""},
};

// Built once on first call and shared by every statement; searchStatement copies it before
// appending. The last line opens the where clause with the active-owner test, so each criterion
// line must start with "and". That test is on the left-joined owner, so animals with no owner row
// have a null status and drop out. The group and address joins each keep only the link with the
// highest id for the animal.
const QStringList& selectLines() {
    static const QStringList lines{
        QStringLiteral(" select "),
        QStringLiteral("  a.Id_Animal, a.Id_Proprietario, a.Id_Especie, a.Id_Raca, "
                       "a.Id_Grupo_Animal, a.Nome as nome_animal, a.Id_Pelo, "),
        QStringLiteral("  a.Sexo, a.Data_Nascimento, a.Esterilizado, a.Id_Porte, a.Num_Microchip, "
                       "a.Cor, a.Sinais, "),
        QStringLiteral("  a.Num_Pedigree, a.OBS as Obs_animal, a.Ind_End_Animal_Prop, "),
        QStringLiteral("  b.Id_Proprietario,b.nome as nome_Prop,  b.Telefone_Residencial, "
                       "b.Telefone_Celular, b.Telefone_Recado, "),
        QStringLiteral("  b.Num_CPF_CNPJ, b.Tipo_Pessoa, b.Num_CI, "),
        QStringLiteral("  d.Dt_Entrada_Grupo, "),
        QStringLiteral("  e.id_especie, e.nome as nome_especie, "),
        QStringLiteral("  f.id_raca, f.nome as nome_raca, "),
        QStringLiteral("  g.id_pelo, g.descricao as desc_pelo, "),
        QStringLiteral("  h.id_porte, h.descricao as desc_porte, "),
        QStringLiteral(
            "  j.Id_Endereco, j.Id_Distrito, j.COD_AREA_ABRN, j.NUM_LOGR,j.NUM_SEQU_LOGR, "
            "j.TIP_LOGR, j.NOM_LOGR, "),
        QStringLiteral("  j.NUM_IMOV_LOGR, j.DES_CMPL_ENDR, j.NUM_BAIR, j.NOM_BAIR, j.NUM_CEP, "
                       "j.num_locl, j.nom_locl,"),
        QStringLiteral("  l.nome as nome_distrito "),
        QStringLiteral("  from animal a "),
        QStringLiteral(
            "left outer join proprietario b on (a.id_proprietario = b.id_proprietario) "),
        QStringLiteral("left outer join grupo_animal_animal d on (a.Id_animal = d.id_animal "),
        QStringLiteral("                 and d.Id_Grupo_Animal_Animal =(select "
                       "max(y.Id_Grupo_Animal_Animal) "),
        QStringLiteral("                 from Grupo_Animal_Animal y where a.Id_animal = "
                       "y.id_animal)) "),
        QStringLiteral("left outer join  especie e on (a.Id_especie = e.id_especie) "),
        QStringLiteral("left outer join  raca f on (a.Id_raca = f.id_raca) "),
        QStringLiteral("left outer join  pelo g on (a.Id_pelo = g.id_pelo) "),
        QStringLiteral("left outer join  porte h on (a.Id_porte = h.id_porte) "),
        QStringLiteral("left outer join  endereco_animal i on (a.Id_animal = i.id_animal "),
        QStringLiteral("                 and i.id_endereco = (select max(z.id_endereco) "),
        QStringLiteral(
            "                 from endereco_animal z where a.Id_animal = z.id_animal)) "),
        QStringLiteral("left outer join  endereco j on (i.Id_endereco = j.id_endereco ) "),
        QStringLiteral("left outer join  distrito l on (j.Id_distrito = l.Id_distrito ) "),
        QStringLiteral(" where b.Status_Registro = ") + QStringLiteral("'ATIVO'"),
    };
    return lines;
}

// A key the statement can take: digits that fit a 32-bit integer.
bool isKey(const QString& text) {
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    // toLongLong's ok flag proves the text parses, and the bound keeps it within qint32, so
    // "2147483647" passes and "2147483648" is refused; db::isDigitsOnly must hold as well.
    return db::isDigitsOnly(text) && ok && value <= std::numeric_limits<qint32>::max();
}

// A list item stands for the key before its first "-".
QString keyOf(const QString& text) {
    // For "12 - CENTRO", section gives "12 " and trimming yields "12". Text with no "-" is taken
    // whole, so a typed "12" also works. "- CENTRO" yields an empty key, which toLongLong fails
    // and isKey refuses.
    return text.section(u'-', 0, 0).trimmed();
}

// A criterion's finished line, or refused with empty text when the typed value cannot be used.
struct Line {
    QString text;
    bool refused = false;
};

// Turns one non-blank typed value into its line according to the rule's kind. The caller has
// already skipped blank input, so an empty key here can only come from an item such as "- X".
Line conditionLine(const Rule& rule, const QString& typed) {
    const QString before = QString::fromUtf16(rule.before);
    const QString after = QString::fromUtf16(rule.after);
    switch (rule.kind) {
        case Kind::Text:
            // The text goes through db::escaped untrimmed, so any surrounding blanks stay in the
            // compared value.
            return {before + db::escaped(typed) + after};
        case Kind::Chip:
            // Every blank is removed from the typed number, matching the REPLACE that strips
            // blanks from the stored microchip, so typing "98 76" matches a stored "9 876".
            return {before + db::escaped(QString(typed).remove(u' ')) + after};
        case Kind::Quoted:
            return {before + db::quoted(typed)};
        case Kind::Document:
            return {before + db::quoted(registry::documentCharacters(typed))};
        case Kind::Number:
        case Kind::Key: {
            // Key rules take the part before the first "-" of a list item, while Number rules only
            // trim. So "  42 " becomes "42", and "42 - X" is refused as a number.
            const QString key = rule.kind == Kind::Key ? keyOf(typed) : typed.trimmed();
            // The refusal carries empty text; searchStatement stops at the first refused
            // criterion.
            if (!isKey(key)) return {{}, true};
            return {before + key};
        }
        case Kind::YesNo: {
            // Case and surrounding blanks are ignored, so " sim" selects the chipped line. A null
            // or empty microchip counts as not chipped.
            const QString choice = typed.trimmed().toUpper();
            if (choice == u"NAO")
                return {
                    QStringLiteral(" and ((a.num_microchip is null) or (a.num_microchip = ''))")};
            if (choice == u"SIM")
                return {QStringLiteral(
                    " and ((a.num_microchip is not null) and  (a.num_microchip <> ''))")};
            // Any other answer is refused and gets refusal's SIM/NAO wording.
            return {{}, true};
        }
    }
    return {};
}

// Only Key, Number and YesNo rules can be refused. So every refusal that is not YesNo comes from a
// key or number and asks for digits.
QString refusal(Criterion criterion) {
    if (kRules[criterion].kind == Kind::YesNo)
        return QStringLiteral("Escolha SIM ou NAO no campo ") + criterionCaption(criterion) + u'.';
    return QStringLiteral("Digite apenas números no campo ") + criterionCaption(criterion) + u'.';
}

// Maps one result column, by its position in selectLines' select list, to an export field called
// name that is built from table.field.
struct ExportColumn {
    int column;  // in the result
    const char* name;
    const char* table;
    const char* field;
};

// The result's columns but the five keys it reads twice.
constexpr ExportColumn kExportColumns[] = {
    {0, "Id_Animal", "animal", "Id_Animal"},
    {1, "IdProp", "animal", "Id_Proprietario"},
    {2, "IdEspecie", "animal", "Id_Especie"},
    {3, "IdRaca", "animal", "Id_Raca"},
    {4, "IdGrupoAni", "animal", "Id_Grupo_Animal"},
    {5, "NomeAnimal", "animal", "Nome"},
    {6, "IdPelo", "animal", "Id_Pelo"},
    {7, "Sexo", "animal", "Sexo"},
    {8, "DataNasc", "animal", "Data_Nascimento"},
    {9, "Esteril", "animal", "Esterilizado"},
    {10, "IdPorte", "animal", "Id_Porte"},
    {11, "Microchip", "animal", "Num_Microchip"},
    {12, "Cor", "animal", "Cor"},
    {13, "Sinais", "animal", "Sinais"},
    {14, "Pedigree", "animal", "Num_Pedigree"},
    {15, "ObsAni", "animal", "OBS"},
    {16, "IndEnd", "animal", "Ind_End_Animal_Prop"},
    {18, "NomeProp", "proprietario", "Nome"},
    {19, "TelRes", "proprietario", "Telefone_Residencial"},
    {20, "TelCel", "proprietario", "Telefone_Celular"},
    {21, "TelRec", "proprietario", "Telefone_Recado"},
    {22, "CpfCnpj", "proprietario", "Num_CPF_CNPJ"},
    {23, "TpPessoa", "proprietario", "Tipo_Pessoa"},
    {24, "Num_CI", "proprietario", "Num_CI"},
    {25, "DtEntGrup", "grupo_animal_animal", "Dt_Entrada_Grupo"},
    {27, "Especie", "especie", "Nome"},
    {29, "Raca", "raca", "Nome"},
    {31, "Pelo", "pelo", "Descricao"},
    {33, "Porte", "porte", "Descricao"},
    {34, "IdEnd", "endereco", "Id_Endereco"},
    {35, "IdDist", "endereco", "Id_Distrito"},
    {36, "AreaAbran", "endereco", "COD_AREA_ABRN"},
    {37, "NumLograd", "endereco", "NUM_LOGR"},
    {38, "SeqLograd", "endereco", "NUM_SEQU_LOGR"},
    {39, "TipoLograd", "endereco", "TIP_LOGR"},
    {40, "NomLograd", "endereco", "NOM_LOGR"},
    {41, "NumImov", "endereco", "NUM_IMOV_LOGR"},
    {42, "Complem", "endereco", "DES_CMPL_ENDR"},
    {43, "NUM_BAIR", "endereco", "NUM_BAIR"},
    {44, "NOM_BAIR", "endereco", "NOM_BAIR"},
    {45, "NUM_CEP", "endereco", "NUM_CEP"},
    {46, "num_locl", "endereco", "num_locl"},
    {47, "nom_locl", "endereco", "nom_locl"},
    {48, "Distrito", "distrito", "Nome"},
};

}  // namespace

// kRules follows the Criterion order, so the enum value indexes it directly. The captions "Código"
// and "Nome" each appear for both the animal and the owner.
QString criterionCaption(Criterion criterion) {
    return QString::fromUtf16(kRules[criterion].caption);
}

// Starts from a copy of the select lines and appends one line per non-blank criterion in enum
// order. A refused criterion empties the lines, records its index and message and returns at once,
// so later criteria are not checked and no date line is added. Example: Distrito "12 - CENTRO" and
// Nome "Rex" append " and j.Id_Distrito = 12" and then the a.Nome line, because Distrito comes
// first in the enum.
SearchStatement searchStatement(const SearchInput& input) {
    SearchStatement s;
    s.lines = selectLines();
    for (int c = 0; c < kCriteria; ++c) {
        const QString& typed = input.texts[c];
        // Blank or all-space input adds nothing; a value that is kept still has its own blanks.
        if (typed.trimmed().isEmpty()) continue;
        const Line line = conditionLine(kRules[c], typed);
        if (line.refused) {
            s.lines.clear();
            s.refused = c;
            s.message = refusal(Criterion(c));
            return s;
        }
        s.lines << line.text;
    }
    // The range is optional. When it is used, dated tells the caller to bind from and to. Both
    // bounds are set to the start of their day.
    if (!input.ignoreDates) {
        s.lines << QStringLiteral(" and (a.Data_Nascimento between :dataInicia and :dataFim )");
        s.dated = true;
        s.from = input.bornFrom.startOfDay();
        s.to = input.bornTo.startOfDay();
    }
    return s;
}

// Replaces everything before the first line that starts with "left" (the select list and its from
// line) with a count over animal a, keeping the joins, the where clause and any condition lines.
// On the full select list, that first line is the owner join at index 15. If no line starts with
// "left", only the count line remains.
QStringList countStatement(const QStringList& lines) {
    qsizetype first = 0;
    while (first < lines.size() && !lines[first].startsWith(QStringLiteral("left"))) ++first;
    return QStringList{QStringLiteral(" select count(*) as valor from animal a ")} +
           lines.mid(first);
}

// Not part of searchStatement's lines, so countStatement copies those lines without an ordering; a
// row query must add this line itself.
QString orderLine() {
    return QStringLiteral("order by a.Id_Proprietario, a.Id_Animal");
}

// Entry i here describes the column at exportColumns()[i]. Both functions walk kExportColumns in
// the same order, so the two lists stay parallel.
QList<exports::Field> exportFields() {
    QList<exports::Field> fields;
    for (const ExportColumn& c : kExportColumns)
        fields << exports::Field::ofColumn(QLatin1String(c.name), QLatin1String(c.table),
                                           QLatin1String(c.field));
    return fields;
}

// The result positions the 44 exported fields come from: 0 to 48 except 17, 26, 28, 30 and 32. At
// those positions the owner, species, breed, coat and size keys repeat, through their join
// conditions, values already read from animal.
QList<int> exportColumns() {
    QList<int> columns;
    for (const ExportColumn& c : kExportColumns) columns << c.column;
    return columns;
}

// After a title line, the entries follow kExportColumns' names in the same order, one per exported
// field.
QStringList exportDictionary() {
    return {
        QStringLiteral("----------------- Dicionário de dados---------------"),
        QStringLiteral("Id_Animal: Código identificador do animal."),
        QStringLiteral("IdProp: Identificador do proprietário, serve como chave primário para "
                       "identificar o proprietário de forma única."),
        QStringLiteral("IdEspecie: Identificador da espécie, um número único para cada registro."),
        QStringLiteral("IdRaca: Número identificador da raça do animal."),
        QStringLiteral("IdGrupoAni:  Número identificador do grupo atual do animal."),
        QStringLiteral("NomeAnimal: Nome do animal."),
        QStringLiteral("IdPelo:  Número identificador do pelo do animal."),
        QStringLiteral("Sexo: Sexo do animal."),
        QStringLiteral("DataNasc: Data de nascimento do animal."),
        QStringLiteral("Esteril: Informação se o animal é esterilizado ou não."),
        QStringLiteral("IdPorte: Número identificador do porte do animal."),
        QStringLiteral("Microchip: Número do microchip do animal."),
        QStringLiteral("Cor: Cor do animal."),
        QStringLiteral("Sinais: Sinais, características do animal."),
        QStringLiteral("Pedigree: Número do pedigree do animal."),
        QStringLiteral("ObsAni: Observação atribuída ao animal."),
        QStringLiteral("IndEnd: Informação se o endereço do tutor é o mesmo do animal."),
        QStringLiteral("NomeProp: Nome completo do tutor do animal."),
        QStringLiteral("TelRes: Número do telefone residencial do tutor."),
        QStringLiteral("TelCel: Número do telefone celular do tutor."),
        QStringLiteral("TelRec: Número do telefone de recado do tutor."),
        QStringLiteral("CpfCnpj: Número de identificação da pessoa física ou jurídica."),
        QStringLiteral("TpPessoa: Identifica se o proprietário é pessoa física ou jurídica."),
        QStringLiteral("Num_CI: Número da carteira de identidade."),
        QStringLiteral("DtEntGrup: Data de entrada no de animal."),
        QStringLiteral("Especie: Espécie do animal."),
        QStringLiteral("Raca: Raça do animal."),
        QStringLiteral("Pelo: Tamanho do pelo do animal."),
        QStringLiteral("Porte: Porte do animal."),
        QStringLiteral("IdEnd: Número identificador do endereço do tutor."),
        QStringLiteral("IdDist: Número identificador do distrito do tutor."),
        QStringLiteral("AreaAbran: Código da área de abrangência."),
        QStringLiteral("NumLograd: Código do logradouro do proprietário."),
        QStringLiteral("SeqLograd: Código de identificação da sequência de nomes do logradouro."),
        QStringLiteral("TipoLograd: Tipo de logradouro do proprietário."),
        QStringLiteral("NomLograd: Descrição do logradouro no proprietário."),
        QStringLiteral("NumImov: Número do imóvel."),
        QStringLiteral("Complem: Complemento do endereço do proprietário."),
        QStringLiteral("NUM_BAIR: Código de identificação do bairro do tutor."),
        QStringLiteral("NOM_BAIR: Descrição ou nome do bairro do tutor."),
        QStringLiteral("NUM_CEP: número do CEP do proprietário."),
        QStringLiteral("num_locl: Código da localidade do tutor."),
        QStringLiteral("nom_locl: Descrição ou nome da localidade do tutor."),
        QStringLiteral("Distrito: Distrito do tutor."),
    };
}

}  // namespace orbadil::utilities
