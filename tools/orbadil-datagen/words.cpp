/*
 * Holds the fixed word lists that the generator draws names, streets, animals and addresses from,
 * and returns them from static arrays. The person-name lists are wrapped in Names, each built once
 * on first use, which keeps beside every name a lower-case ASCII form made by plainText(). The
 * other lists are returned as List exactly as written. Callers such as the town builder choose
 * entries with Random, some evenly and some with skewed().
 */
#include "orbadil-datagen/words.h"

#include <QString>

namespace orbadil::datagen::words {

namespace {

// Frequent names come first: Random::skewed() favours them.
constexpr std::string_view kMale[] = {
    "JOSÉ",      "JOÃO",    "ANTÔNIO",  "FRANCISCO", "CARLOS",    "PAULO",      "PEDRO",
    "LUCAS",     "LUIZ",    "MARCOS",   "LUÍS",      "GABRIEL",   "RAFAEL",     "DANIEL",
    "MARCELO",   "BRUNO",   "EDUARDO",  "FELIPE",    "RAIMUNDO",  "RODRIGO",    "MANOEL",
    "SEBASTIÃO", "GERALDO", "JORGE",    "SÉRGIO",    "FERNANDO",  "FÁBIO",      "ROBERTO",
    "ANDRÉ",     "MÁRCIO",  "RICARDO",  "ADRIANO",   "GUSTAVO",   "VINÍCIUS",   "MATHEUS",
    "LEONARDO",  "THIAGO",  "DIEGO",    "JÚLIO",     "CÉSAR",     "BENEDITO",   "JOAQUIM",
    "OSVALDO",   "WALDIR",  "EDSON",    "RENATO",    "ALEXANDRE", "HENRIQUE",   "IGOR",
    "OTÁVIO",    "CAIO",    "ÉDER",     "ÂNGELO",    "NATANAEL",  "WELLINGTON", "CLÁUDIO",
    "DOUGLAS",   "ROGÉRIO", "JOSUÉ",    "ISMAEL",    "ELIAS",     "MOISÉS",     "GILBERTO",
    "NÉLSON",    "VALDECI", "ADEMIR",   "JOEL",      "MÁRIO",     "HÉLIO",      "LAÉRCIO",
    "DOMINGOS",  "AMÂNDIO", "WAGNER",   "EMERSON",   "CRISTIANO", "TARCÍSIO",   "SIDNEY",
    "ÍTALO",     "ARTHUR",  "HEITOR",   "DAVI",      "BERNARDO",  "MIGUEL",     "ENZO",
    "SAMUEL",    "NONATO",  "ZACARIAS", "URBANO",    "QUIRINO",   "YURI",
};

// Follows the same frequency order as the male list; the town builder picks from this list for
// about 30% of person names.
constexpr std::string_view kFemale[] = {
    "MARIA",      "ANA",       "FRANCISCA", "ANTÔNIA", "ADRIANA",  "JULIANA",   "MÁRCIA",
    "FERNANDA",   "PATRÍCIA",  "ALINE",     "SANDRA",  "CAMILA",   "AMANDA",    "BRUNA",
    "JÉSSICA",    "LETÍCIA",   "JÚLIA",     "LUCIANA", "VANESSA",  "MARIANA",   "GABRIELA",
    "VERA",       "CONCEIÇÃO", "APARECIDA", "LÚCIA",   "HELENA",   "TEREZINHA", "RAIMUNDA",
    "SEBASTIANA", "ROSÂNGELA", "IVONE",     "CLÁUDIA", "SÔNIA",    "SIMONE",    "DÉBORA",
    "RENATA",     "CRISTINA",  "ELIANE",    "REGINA",  "ROSA",     "CÉLIA",     "GLÓRIA",
    "ÂNGELA",     "BEATRIZ",   "LARISSA",   "LÍVIA",   "NATÁLIA",  "BÁRBARA",   "TATIANE",
    "ELISÂNGELA", "LUÍZA",     "CECÍLIA",   "VITÓRIA", "ISABEL",   "INÊS",      "MÔNICA",
    "JOSEFA",     "GERALDA",   "ODETE",     "NEUSA",   "DALVA",    "ZÉLIA",     "IRACEMA",
    "JANAÍNA",    "KÁTIA",     "PRISCILA",  "RAQUEL",  "SUELI",    "TÂNIA",     "VALÉRIA",
    "MIRIAM",     "ROSELI",    "ALICE",     "SOFIA",   "LAURA",    "MANUELA",   "HELOÍSA",
    "VALENTINA",  "LORENA",    "YASMIN",    "EDWIGES", "QUITÉRIA", "UMBELINA",
};

// Kept in frequency order for skewed(). The town builder also draws from it evenly for VILA names.
// Entries with apostrophes and accents shrink under plainText(): "D'ÁVILA" becomes "davila".
constexpr std::string_view kSurnames[] = {
    "SILVA",     "SANTOS",     "OLIVEIRA",   "SOUZA",       "RODRIGUES", "FERREIRA",   "ALVES",
    "PEREIRA",   "LIMA",       "GOMES",      "COSTA",       "RIBEIRO",   "MARTINS",    "CARVALHO",
    "ALMEIDA",   "LOPES",      "SOARES",     "FERNANDES",   "VIEIRA",    "BARBOSA",    "ROCHA",
    "DIAS",      "NASCIMENTO", "ANDRADE",    "MOREIRA",     "NUNES",     "MARQUES",    "MACHADO",
    "MENDES",    "FREITAS",    "CARDOSO",    "RAMOS",       "GONÇALVES", "SANTANA",    "TEIXEIRA",
    "ARAÚJO",    "CONCEIÇÃO",  "PINTO",      "CAVALCANTE",  "FONSECA",   "CASTRO",     "CORREIA",
    "BATISTA",   "MORAES",     "MOURA",      "PAIVA",       "PRADO",     "CUNHA",      "MOTA",
    "BRAGA",     "COUTINHO",   "FARIA",      "NOGUEIRA",    "LEMOS",     "SAMPAIO",    "TAVARES",
    "GUIMARÃES", "PINHEIRO",   "LEITE",      "REIS",        "FONTES",    "BRANDÃO",    "AZEVEDO",
    "MAGALHÃES", "ASSUNÇÃO",   "BITENCOURT", "DAMASCENO",   "ESTEVES",   "FIGUEIREDO", "GALVÃO",
    "HOLANDA",   "JESUS",      "LACERDA",    "MACEDO",      "NEVES",     "PACHECO",    "QUEIROZ",
    "RESENDE",   "SIQUEIRA",   "TOLEDO",     "VASCONCELOS", "XAVIER",    "AMARAL",     "BEZERRA",
    "CAMPOS",    "DUARTE",     "ESPÍNDOLA",  "FALCÃO",      "GUSMÃO",    "HONÓRIO",    "MEDEIROS",
    "MONTEIRO",  "PASSOS",     "PIRES",      "QUINTÃO",     "SALES",     "SERAFIM",    "TRINDADE",
    "VALADARES", "AGUIAR",     "BORGES",     "CORDEIRO",    "DANTAS",    "ESTRELA",    "FRANÇA",
    "GUERRA",    "LEÃO",       "LOBATO",     "MATOS",       "NÓBREGA",   "PEIXOTO",    "ROMÃO",
    "SIMÕES",    "TÁVORA",     "VELOSO",     "ZANETTI",     "D'ÁVILA",   "SANT'ANNA",  "ÁVILA",
};

// Short joining words, returned by particles().
constexpr std::string_view kParticles[] = {"DE", "DA", "DOS", "DAS", "DO"};

constexpr std::string_view kCompanyKinds[] = {
    "ASSOCIAÇÃO PROTETORA DOS ANIMAIS",
    "PET SHOP",
    "CANIL",
    "GATIL",
    "CLÍNICA VETERINÁRIA",
    "AGROPECUÁRIA",
    "CONDOMÍNIO RESIDENCIAL",
    "ONG AMIGOS DOS ANIMAIS",
    "HOTEL PARA CÃES",
    "ABRIGO",
    "CASA DE RAÇÕES",
    "FAZENDA",
};

// Two of the seven entries are empty, so when entries are drawn evenly, having no suffix is the
// likeliest result.
constexpr std::string_view kCompanySuffixes[] = {"", "", "LTDA", "LTDA.", "ME", "EIRELI", "S/A"};

// In town.cpp, about 60% of streets named after a person get one of these titles before the name.
constexpr std::string_view kStreetTitles[] = {
    "PROFESSOR",  "PROFESSORA", "DOUTOR",   "CORONEL",  "PADRE",   "DONA",      "VEREADOR",
    "MAJOR",      "SENADOR",    "DEPUTADO", "MARECHAL", "CAPITÃO", "MONSENHOR", "DESEMBARGADOR",
    "ENGENHEIRO", "MAESTRO",    "IRMÃ",     "FREI",     "GENERAL", "PREFEITO",  "TENENTE",
};

// Each entry carries its own article, so it can follow a street type or JARDIM and PARQUE
// directly. These supply 20% of street names and half of the JARDIM and PARQUE names.
constexpr std::string_view kStreetPlants[] = {
    "DAS ACÁCIAS",  "DAS PALMEIRAS",    "DAS ORQUÍDEAS", "DAS MARGARIDAS", "DAS HORTÊNSIAS",
    "DAS VIOLETAS", "DAS AZALEIAS",     "DAS CAMÉLIAS",  "DAS MANGUEIRAS", "DAS GOIABEIRAS",
    "DAS ROSAS",    "DAS TULIPAS",      "DAS BROMÉLIAS", "DAS GAIVOTAS",   "DAS ANDORINHAS",
    "DAS GARÇAS",   "DOS IPÊS",         "DOS CRAVOS",    "DOS JASMINS",    "DOS GIRASSÓIS",
    "DOS LÍRIOS",   "DOS PINHEIROS",    "DOS CEDROS",    "DOS JATOBÁS",    "DOS SABIÁS",
    "DOS CANÁRIOS", "DOS BEIJA-FLORES", "DOS COQUEIROS", "DOS EUCALIPTOS", "DOS BURITIS",
    "DAS FLORES",   "DO SOL",           "DA LUA",        "DAS ESTRELAS",   "DO CRUZEIRO",
};

// Used for 15% of street names and for the JARDIM and PARQUE names that do not use a plant.
constexpr std::string_view kStreetPlaces[] = {
    "BAHIA",          "PERNAMBUCO",     "CEARÁ",        "PARANÁ",
    "GOIÁS",          "MARANHÃO",       "PARAÍBA",      "PIAUÍ",
    "SERGIPE",        "AMAZONAS",       "PARÁ",         "AMAPÁ",
    "RONDÔNIA",       "TOCANTINS",      "SÃO PAULO",    "RIO GRANDE DO SUL",
    "SANTA CATARINA", "ESPÍRITO SANTO", "MINAS GERAIS", "MATO GROSSO",
    "BELÉM",          "MANAUS",         "CURITIBA",     "FLORIANÓPOLIS",
    "VITÓRIA",        "GOIÂNIA",        "CUIABÁ",       "TERESINA",
    "MACEIÓ",         "ARACAJU",        "NATAL",        "JOÃO PESSOA",
    "SÃO LUÍS",       "PORTO ALEGRE",   "CAMPINAS",     "UBERLÂNDIA",
    "JUIZ DE FORA",   "OURO PRETO",     "DIAMANTINA",   "PETRÓPOLIS",
    "ITAÚNA",         "JACUÍ",          "PIRAPORA",     "ARAXÁ",
    "PATOS DE MINAS",
};

// Supplies 5% of street names.
constexpr std::string_view kStreetDates[] = {
    "SETE DE SETEMBRO", "QUINZE DE NOVEMBRO",
    "PRIMEIRO DE MAIO", "VINTE E UM DE ABRIL",
    "TREZE DE MAIO",    "DOIS DE JULHO",
    "NOVE DE JULHO",    "VINTE E CINCO DE MARÇO",
    "INDEPENDÊNCIA",    "REPÚBLICA",
    "INCONFIDÊNCIA",    "ABOLIÇÃO",
    "LIBERDADE",        "DA PAZ",
    "DA AMIZADE",       "DA SAUDADE",
};

// Used for 12% of street names, half of VILA names and 30% of BAIRRO names.
constexpr std::string_view kSaints[] = {
    "SÃO JORGE",
    "SÃO JOSÉ",
    "SÃO PEDRO",
    "SÃO PAULO",
    "SÃO JOÃO",
    "SÃO FRANCISCO",
    "SÃO SEBASTIÃO",
    "SÃO BENEDITO",
    "SÃO JUDAS TADEU",
    "SÃO LUCAS",
    "SÃO MATEUS",
    "SÃO CRISTÓVÃO",
    "SÃO VICENTE",
    "SÃO BENTO",
    "SANTA RITA",
    "SANTA LUZIA",
    "SANTA CLARA",
    "SANTA TEREZA",
    "SANTA CECÍLIA",
    "SANTA BÁRBARA",
    "SANTA HELENA",
    "SANTA MÔNICA",
    "SANTA EFIGÊNIA",
    "SANTA EDWIGES",
    "NOSSA SENHORA APARECIDA",
    "NOSSA SENHORA DE FÁTIMA",
    "NOSSA SENHORA DAS GRAÇAS",
    "NOSSA SENHORA DO CARMO",
    "NOSSA SENHORA DA PENHA",
    "NOSSA SENHORA DE LOURDES",
};

// Used for 70% of BAIRRO names and for every RESIDENCIAL name.
constexpr std::string_view kNeighbourhoodWords[] = {
    "ALTO DA BOA VISTA",
    "FLORESTA",
    "LAGOINHA",
    "BARREIRO",
    "CACHOEIRINHA",
    "BOM JESUS",
    "SÃO GERALDO",
    "CIDADE NOVA",
    "SERRA",
    "PLANALTO",
    "CANAÃ",
    "ESPLANADA",
    "GRAÇA",
    "IPIRANGA",
    "JARAGUÁ",
    "LIBERDADE",
    "MANGUEIRAS",
    "NOVO HORIZONTE",
    "OURO VERDE",
    "PAMPULHA",
    "PRIMAVERA",
    "RENASCENÇA",
    "SAGRADA FAMÍLIA",
    "TIROL",
    "UNIÃO",
    "VALE DO SOL",
    "BELA VISTA",
    "BOA VIAGEM",
    "CARDOSO",
    "ESTORIL",
    "FÁTIMA",
    "GLÓRIA",
    "JATOBÁ",
    "LINDÉIA",
    "MANTIQUEIRA",
    "NAZARÉ",
    "PIRATININGA",
    "SANTA MÔNICA",
    "SÃO BERNARDO",
    "TUPI",
    "ÁGUA BRANCA",
    "ÁGUAS CLARAS",
    "ITAPOÃ",
    "CONFISCO",
    "COQUEIROS",
};

// Upper case like the other name lists, some with accents or two words.
constexpr std::string_view kAnimalNames[] = {
    "REX",       "MEL",        "THOR",      "LUNA",      "BOLINHA",      "PRETINHA", "PITOCO",
    "FUMAÇA",    "PAÇOCA",     "PIPOCA",    "NINA",      "BOB",          "LADY",     "MEG",
    "TOBIAS",    "FAÍSCA",     "PINGO",     "NEGUINHO",  "BIDU",         "LULU",     "BELINHA",
    "FLOQUINHO", "MIMOSA",     "CAPITU",    "TOM",       "FRAJOLA",      "MIMI",     "SIMBA",
    "NALA",      "ZECA",       "JULIETA",   "ROMEU",     "PANTERA",      "TIGRÃO",   "BRANQUINHA",
    "MAGALI",    "CHICO",      "SOFIA",     "MADALENA",  "BARTOLOMEU",   "PEDRINHO", "LECA",
    "DUQUE",     "PRINCESA",   "RAJÁ",      "XUXA",      "TICO",         "TECO",     "JOÃOZINHO",
    "ESTRELA",   "CHOCOLATE",  "CANELA",    "AMORA",     "JABUTICABA",   "CAFÉ",     "BISCOITO",
    "PANDORA",   "LUPI",       "MAYA",      "KIARA",     "ÍRIS",         "ÔNIX",     "ÁGATA",
    "PÉROLA",    "ÉBANO",      "ZEUS",      "APOLO",     "HÉRCULES",     "ATENA",    "FRIDA",
    "LOLA",      "DORINHA",    "NEGÃO",     "BRUTUS",    "SANSÃO",       "DALILA",   "BELA",
    "FERA",      "DINO",       "FOFÃO",     "FOFINHA",   "BOLT",         "SCOOBY",   "TOTÓ",
    "BILU",      "JUJUBA",     "CHUVISCO",  "RELÂMPAGO", "TROVÃO",       "CACAU",    "GRETA",
    "BOB REX",   "PÉ DE PANO", "DONA FLOR", "SEU JORGE", "MARROM GLACÊ", "BIDU JR",
};

// Upper-case colour words, returned by colours().
constexpr std::string_view kColours[] = {
    "CARAMELO",         "PRETO",          "BRANCO",         "MARROM",  "CINZA",     "TRICOLOR",
    "RAJADO",           "BRANCO E PRETO", "PRETO E CANELA", "DOURADO", "TIGRADO",   "MALHADO",
    "AMARELO",          "CHOCOLATE",      "BEGE",           "FRAJOLA", "ESCAMINHA", "CREME",
    "BRANCO E DOURADO", "PRETA",          "CINZA E BRANCO",
};

// Upper-case markings, returned by marks().
constexpr std::string_view kMarks[] = {
    "MANCHA BRANCA NO PEITO",
    "CICATRIZ NA PATA TRASEIRA",
    "RABO CORTADO",
    "ORELHA ESQUERDA COM CORTE",
    "OLHOS VERDES",
    "OLHO AZUL",
    "MANCA DA PATA DIANTEIRA",
    "SEM UM DOS OLHOS",
    "COLEIRA VERMELHA",
    "MANCHA PRETA NO FOCINHO",
    "PATAS BRANCAS",
    "ORELHAS CAÍDAS",
    "PELO FALHADO NO DORSO",
    "DENTE QUEBRADO",
};

// Upper-case address complements, returned by complements().
constexpr std::string_view kComplements[] = {
    "CASA",     "CASA 2",  "FUNDOS",           "APTO 101", "APTO 302", "BLOCO B APTO 204",
    "LOJA 1",   "SALA 3",  "LOTE 12 QUADRA 4", "CASA B",   "ANDAR 2",  "BARRACÃO",
    "GALPÃO 2", "SOBRADO", "APTO 1201",        "CASA A",   "FRENTE",   "CHÁCARA",
};

// Unlike every other list, these are lower case and have no accents.
constexpr std::string_view kMailDomains[] = {
    "exemplo.com.br",          "exemplo.com", "correio.exemplo.net", "mail.exemplo.org",
    "provedor.exemplo.com.br",
};

}  // namespace

// plain_ is filled in the same order as names_, so both share an index.
Names::Names(List names) : names_(names) {
    plain_.reserve(names.size());
    for (std::string_view name : names) plain_.push_back(plainText(name));
}

std::string plainText(std::string_view name) {
    // Form D splits each accented letter into its base letter and a combining mark, which lies
    // above 0x7F; lowering the case afterwards leaves only ASCII letters for the filter below.
    const QString decomposed = QString::fromUtf8(name.data(), qsizetype(name.size()))
                                   .normalized(QString::NormalizationForm_D)
                                   .toLower();
    std::string out;
    for (QChar c : decomposed)
        if (c.unicode() < 0x80 && c.isLetterOrNumber()) out += char(c.unicode());
    return out;
}

const Names& maleNames() {
    // A function-local static is built on the first call, and its initialisation is thread-safe in
    // C++11 and later, so plainText() runs over each list only once.
    static const Names names(kMale);
    return names;
}

const Names& femaleNames() {
    static const Names names(kFemale);
    return names;
}

const Names& surnames() {
    static const Names names(kSurnames);
    return names;
}

// The plain lists need no preparation and are returned straight from their arrays.
List particles() {
    return kParticles;
}
List companyKinds() {
    return kCompanyKinds;
}
List companySuffixes() {
    return kCompanySuffixes;
}
List streetTitles() {
    return kStreetTitles;
}
List streetPlants() {
    return kStreetPlants;
}
List streetPlaces() {
    return kStreetPlaces;
}
List streetDates() {
    return kStreetDates;
}
List saints() {
    return kSaints;
}
List neighbourhoodWords() {
    return kNeighbourhoodWords;
}
List animalNames() {
    return kAnimalNames;
}
List colours() {
    return kColours;
}
List marks() {
    return kMarks;
}
List complements() {
    return kComplements;
}
List mailDomains() {
    return kMailDomains;
}

}  // namespace orbadil::datagen::words
