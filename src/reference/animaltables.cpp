// The tables that describe an animal: groups, species, breeds, coats and sizes.

#include "reference/referencescreens.h"

namespace orbadil::reference {

namespace {

// Shared refusal message for the animal checks of both the group screen and the species screen, so
// a species still used by an animal shows the same wording as a group still in use.
const QString kInGroup =
    QStringLiteral("O registro não pode ser excluído.\rExiste animal neste grupo.");

}  // namespace

// Builds the group table's printed listing through groupListing from its report code, title, a
// statement reading key, name, description and status, and the key column; the constructor below
// hands it to ReferenceScreen as its listing.
ListingConfig grupoAnimaisListing() {
    return groupListing(
        QStringLiteral("REL028"), QStringLiteral("Grupo de animais"),
        QStringLiteral("select id_grupo_animal, nome, descricao, ind_status from grupo_animal"),
        QStringLiteral("id_grupo_animal"));
}

// The screen is configured entirely through the designated initializers passed to ReferenceScreen,
// and the body only adds controls. The key statement finds the highest existing key as Max (top 1
// with descending order). The append statement's where 1=2 is never true, so it returns the
// table's columns with no rows. Each dependency pairs a select with a where clause ending in "= ",
// ready for a key value to follow, and carries the message shown when a referencing animal is
// found. %1 in the delete statement is the placeholder for the key.
TfrmGrupoAnimais::TfrmGrupoAnimais(QWidget* parent)
    : ReferenceScreen(
          {.caption = QStringLiteral("009 - Grupo de animais."),
           .objectName = "frmGrupoAnimais",
           .config = {.table = QStringLiteral("grupo_animal"),
                      .keyField = QStringLiteral("Id_Grupo_Animal"),
                      .keyStatement = {QStringLiteral(" select top 1 Id_Grupo_Animal as Max from "
                                                      "grupo_animal "),
                                       QStringLiteral(" order by Id_Grupo_Animal desc ")},
                      .openStatement = {QStringLiteral("select * from grupo_animal")},
                      .appendStatement = {QStringLiteral("select * from grupo_animal"),
                                          QStringLiteral(" where 1=2 ")},
                      .refreshStatement = {QStringLiteral(" select * from grupo_animal")},
                      .reloadStatement = {QStringLiteral(" select * from grupo_animal ")},
                      .defaults = activeByDefault(),
                      .validations = {requiredText(QStringLiteral("Nome"),
                                                   QStringLiteral("Falta preencher o nome!"),
                                                   QStringLiteral("dbeNome"))},
                      .dependencies = {{{QStringLiteral(
                                             " select top 1 id_grupo_animal from animal "),
                                         QStringLiteral(" where id_grupo_animal =  ")},
                                        kInGroup}},
                      .deleteQuestion = deleteForGoodQuestion(),
                      .deleteStatement =
                          QStringLiteral("delete from grupo_animal where id_grupo_animal = %1 ")},
           .listing = grupoAnimaisListing()},
          parent) {
    // addKeyAndName comes first; finish ends every screen constructor here, after all of its
    // controls have been added.
    addKeyAndName();
    finish();
}

// Same shape as grupoAnimaisListing, for the species table under its own report code.
ListingConfig especieListing() {
    return groupListing(
        QStringLiteral("REL029"), QStringLiteral("Espécies de Animais"),
        QStringLiteral("select id_especie, nome, descricao, ind_status from especie"),
        QStringLiteral("id_especie"));
}

// A species can be referenced from two tables, animal and raca, so two dependency checks are
// listed, each with its own message; the animal check reuses kInGroup.
TfrmEspecieAnimal::TfrmEspecieAnimal(QWidget* parent)
    : ReferenceScreen(
          {.caption = QStringLiteral("010 - Especie de animal."),
           .objectName = "frmEspecieAnimal",
           .config =
               {.table = QStringLiteral("especie"),
                .keyField = QStringLiteral("Id_Especie"),
                .keyStatement = {QStringLiteral(" select top 1 Id_especie as Max from especie "),
                                 QStringLiteral(" order by  Id_especie desc ")},
                .openStatement = {QStringLiteral("select * from especie")},
                .appendStatement = {QStringLiteral("select * from especie "),
                                    QStringLiteral(" where 1=2 ")},
                .refreshStatement = {QStringLiteral(" select * from especie")},
                .reloadStatement = {QStringLiteral(" select * from especie ")},
                .defaults = activeByDefault(),
                .dependencies = {{{QStringLiteral(" select id_especie from animal "),
                                   QStringLiteral(" where  id_especie = ")},
                                  kInGroup},
                                 // Breeds would be left pointing at no species.
                                 {{QStringLiteral(" select top 1 id_raca from raca "),
                                   QStringLiteral(" where id_especie = ")},
                                  QStringLiteral("O registro não pode ser excluído.\rExiste "
                                                 "raça cadastrada para esta espécie.")}},
                .deleteQuestion = deleteForGoodQuestion(),
                .deleteStatement = QStringLiteral("delete from especie where id_especie = %1 ")},
           .listing = especieListing()},
          parent) {
    addKeyAndName();
    finish();
}

// Breeds are joined to their size (porte) and coat (pelo) descriptions. The left joins keep breeds
// that have no matching size or coat row, and upper() prints the breed's name in capitals.
ListingConfig racaListing() {
    ListingConfig listing = groupListing(
        QStringLiteral("REL030"), QStringLiteral("Raças de Animais"),
        QStringLiteral(
            "select a.id_raca, upper(a.nome) as nome , a.descricao as desc_raca,  "
            "b.descricao as desc_porte, c.descricao as desc_pelo, a.ind_status from raca "
            "a left join porte b on (a.id_porte = b.id_porte) left join pelo c on "
            "(a.id_pelo = c.id_pelo) "),
        QStringLiteral("id_raca"));
    // The statement renames the breed's own description to desc_raca to keep it apart from the two
    // joined descriptions, so the listing is pointed at that alias.
    listing.descriptionField = QStringLiteral("desc_raca");
    // Adds a second line per breed built from the two joined aliases; for example, a row with
    // desc_pelo "Curto" and desc_porte "Médio" gives "Pelo: Curto - Porte: Médio".
    listing.extraLine = [](const report::Row& row) {
        return QStringLiteral("Pelo: ") + row.text(QStringLiteral("desc_pelo")) +
               QStringLiteral(" - Porte: ") + row.text(QStringLiteral("desc_porte"));
    };
    return listing;
}

// A breed must name a species, a size and a coat. Each requiredText takes as its third argument
// the object name of a list added in the body below, so those names must stay in step.
// emptyDeleteRefused is set false here, while the group and species screens leave it at its
// default.
TfrmRaca::TfrmRaca(QWidget* parent)
    : ReferenceScreen(
          {.caption = QStringLiteral("011 - Raça"),
           .objectName = "frmRaca",
           .config =
               {.table = QStringLiteral("raca"),
                .keyField = QStringLiteral("Id_Raca"),
                .keyStatement = {QStringLiteral(" select top 1 Id_raca as Max from raca "),
                                 QStringLiteral(" order by  Id_raca desc ")},
                .openStatement = {QStringLiteral(" select * from raca ")},
                .appendStatement = {QStringLiteral("select * from raca "),
                                    QStringLiteral(" where 1=2 ")},
                .refreshStatement = {QStringLiteral(" select * from raca ")},
                .reloadStatement = {QStringLiteral(" select * from raca ")},
                .defaults = activeByDefault(),
                .validations = {requiredText(QStringLiteral("Id_Especie"),
                                             QStringLiteral("Falta selecionar a especie!"),
                                             QStringLiteral("dblEspecie")),
                                requiredText(QStringLiteral("Id_Porte"),
                                             QStringLiteral("Falta selecionar o porte do animal!"),
                                             QStringLiteral("dblPorte")),
                                requiredText(
                                    QStringLiteral("Id_Pelo"),
                                    QStringLiteral("Falta selecionar o tipo de pelo do animal!"),
                                    QStringLiteral("dblPelo"))},
                .dependencies = {{{QStringLiteral(" select id_raca from animal "),
                                   QStringLiteral(" where id_raca = ")},
                                  QStringLiteral("O registro não pode ser excluído.\r"
                                                 "Existe animal com esta raça.")}},
                .deleteQuestion = deleteForGoodQuestion(),
                .deleteStatement = QStringLiteral("delete from raca where id_raca = %1 "),
                .emptyDeleteRefused = false},
           .listing = racaListing()},
          parent) {
    addKeyAndName();
    // Each list binds a raca column to the rows of its statement, storing the key column given and
    // showing the display column; & marks the Alt mnemonic letter in the caption.
    addList("dblEspecie", QStringLiteral("&Especie"), QStringLiteral("Id_Especie"),
            QStringLiteral("select id_especie, nome,descricao from especie"),
            QStringLiteral("id_especie"), QStringLiteral("nome"));
    addList("dblPorte", QStringLiteral("&Porte:"), QStringLiteral("Id_Porte"),
            QStringLiteral("select id_porte, descricao from porte"), QStringLiteral("id_porte"),
            QStringLiteral("descricao"));
    addList("dblPelo", QStringLiteral("Pê&lo:"), QStringLiteral("Id_Pelo"),
            QStringLiteral("select id_pelo, descricao from pelo"), QStringLiteral("id_pelo"),
            QStringLiteral("descricao"));
    finish();
}

// Coat rows carry only a description, so the listing prints descricao as the name and clears any
// description field groupListing set.
ListingConfig peloListing() {
    ListingConfig listing =
        groupListing(QStringLiteral("REL031"), QStringLiteral("Tipo de Pelo dos Animais"),
                     QStringLiteral("select id_pelo, descricao, ind_status from pelo"),
                     QStringLiteral("id_pelo"));
    listing.nameField = QStringLiteral("descricao");
    listing.descriptionField.clear();
    return listing;
}

namespace {
// Coats and sizes keep only a description, shown as the name.
QList<GridColumn> descriptionGrid(const QString& keyField) {
    // The columns run key, status, name. The key column is greyed, and its field name comes from
    // the caller because the coat and size tables spell their keys differently.
    return {
        {.title = QStringLiteral("Código"), .field = keyField, .greyed = true},
        {.title = QStringLiteral("Status"), .field = QStringLiteral("Ind_Status")},
        {.title = QStringLiteral("Nome"), .field = QStringLiteral("Descricao")},
    };
}
}  // namespace

// Like its listing, the screen uses the table's single Descricao column as the name and sets no
// description field. finish receives the three-column description grid instead of being called
// without arguments as on the group and species screens.
TfrmPelo::TfrmPelo(QWidget* parent)
    : ReferenceScreen(
          {.caption = QStringLiteral("012 - Tamanho do pêlo."),
           .objectName = "frmPelo",
           .config = {.table = QStringLiteral("pelo"),
                      .keyField = QStringLiteral("Id_pelo"),
                      .keyStatement = {QStringLiteral(" select top 1 Id_pelo as Max from pelo "),
                                       QStringLiteral(" order by  Id_pelo desc ")},
                      .openStatement = {QStringLiteral(" select * from pelo")},
                      .appendStatement = {QStringLiteral("select * from pelo "),
                                          QStringLiteral(" where 1=2 ")},
                      .refreshStatement = {QStringLiteral(" select * from pelo")},
                      .reloadStatement = {QStringLiteral(" select * from pelo ")},
                      .defaults = activeByDefault(),
                      .dependencies = {{{QStringLiteral(" select id_Pelo from animal "),
                                         QStringLiteral(" where id_Pelo = ")},
                                        QStringLiteral("O registro não pode ser excluído.\r"
                                                       "Existe animal com este tipo de pelo.")}},
                      .deleteQuestion = deleteForGoodQuestion(),
                      .deleteStatement = QStringLiteral("delete from pelo where id_pelo = %1 "),
                      .emptyDeleteRefused = false},
           .nameField = QStringLiteral("Descricao"),
           .descriptionField = {},
           .listing = peloListing()},
          parent) {
    addKeyAndName();
    finish(descriptionGrid(QStringLiteral("Id_pelo")));
}

ListingConfig porteListing() {
    // Starts from the coat listing so the size report keeps the name taken from descricao and the
    // empty description. Only the code, title, statement and key are replaced, so any change to
    // peloListing carries over here.
    ListingConfig listing = peloListing();
    listing.code = QStringLiteral("REL032");
    listing.subtitle = QStringLiteral("Porte de Animal");
    listing.statement = {QStringLiteral("select id_porte, descricao, ind_status from porte")};
    listing.keyField = QStringLiteral("id_porte");
    return listing;
}

// Mirrors the coat screen for the porte table, with one animal check and the same description grid
// keyed on Id_porte.
TfrmPorteAnimal::TfrmPorteAnimal(QWidget* parent)
    : ReferenceScreen(
          {.caption = QStringLiteral("013 - Porte do animais."),
           .objectName = "frmPorteAnimal",
           .config = {.table = QStringLiteral("porte"),
                      .keyField = QStringLiteral("Id_porte"),
                      .keyStatement = {QStringLiteral(" select top 1 Id_porte as Max from porte "),
                                       QStringLiteral(" order by Id_porte desc ")},
                      .openStatement = {QStringLiteral("select * from porte")},
                      .appendStatement = {QStringLiteral("select * from porte"),
                                          QStringLiteral(" where 1=2 ")},
                      .refreshStatement = {QStringLiteral(" select * from porte")},
                      .reloadStatement = {QStringLiteral(" select * from Porte ")},
                      .defaults = activeByDefault(),
                      .dependencies = {{{QStringLiteral(" select id_porte from animal "),
                                         QStringLiteral(" where id_porte = ")},
                                        QStringLiteral("O registro não pode ser excluído.\r"
                                                       "Existe animal utilizando este porte.")}},
                      .deleteQuestion = deleteForGoodQuestion(),
                      .deleteStatement = QStringLiteral(" delete from porte where id_porte = %1 "),
                      .emptyDeleteRefused = false},
           .nameField = QStringLiteral("Descricao"),
           .descriptionField = {},
           .listing = porteListing()},
          parent) {
    addKeyAndName();
    finish(descriptionGrid(QStringLiteral("Id_porte")));
}

}  // namespace orbadil::reference
