// The tables the attendance record picks from: statuses, units of measure, medicines,
// procedures, occurrence types and prescription texts by weight.

#include "common/windows.h"
#include "reference/referencescreens.h"
#include "reference/searches.h"

namespace orbadil::reference {

namespace {

// Shared message for the unit, medicine and procedure checks, each of which counts referencing
// rows in another table.
const QString kInUse = QStringLiteral("O registro já esta sendo usado! Ele não pode ser excluído.");

// A count of the rows of a table that name the key; above 0 refuses the deletion.
DependencyCheck countIn(const QString& select, const QString& where, const QString& message) {
    // Builds the same select and where pair plus message that the animal screens' checks use,
    // adding true as the third member; every count check in this file goes through here.
    return {{select, where}, message, true};
}

}  // namespace

// Listing for the attendance status table, built through groupListing under report code REL033.
ListingConfig statusAtendimentoListing() {
    return groupListing(QStringLiteral("REL033"), QStringLiteral("Status do Atendimento"),
                        QStringLiteral("select id_atendimento_status, nome, descricao, ind_status "
                                       "from atendimento_status"),
                        QStringLiteral("id_atendimento_status"));
}

// A status is referenced from atendimento, and the check counts the rows whose
// Id_Atendimento_Status equals the key. This is the only screen that sets deleteFailure and
// deleteFailureAnyStep. The search member is a lambda that creates a new
// TfrmAtendimentoStatusPesquisa each time it is called, rather than a window built along with the
// screen. The delete question puts the record's number in place of %1.
TfrmStatusAtendimento::TfrmStatusAtendimento(QWidget* parent)
    : ReferenceScreen(
          {.caption = QStringLiteral("014 - Status atendimento."),
           .objectName = "frmStatusAtendimento",
           .config =
               {.table = QStringLiteral("atendimento_status"),
                .keyField = QStringLiteral("Id_Atendimento_Status"),
                .keyStatement = {QStringLiteral(" select top 1 Id_Atendimento_Status as Max from "
                                                "Atendimento_Status "),
                                 QStringLiteral(" order by Id_Atendimento_Status desc ")},
                .openStatement = {QStringLiteral("select * from Atendimento_Status ")},
                .appendStatement = {QStringLiteral("select * from Atendimento_Status "),
                                    QStringLiteral(" where 1=2 ")},
                .refreshStatement = {QStringLiteral("select * from Atendimento_Status ")},
                .reloadStatement = {QStringLiteral(" select * from Atendimento_Status ")},
                .defaults = activeByDefault(),
                .validations = {requiredText(QStringLiteral("Nome"),
                                             QStringLiteral("Falta preencher o nome do status!"),
                                             QStringLiteral("dbeNome"))},
                .dependencies = {countIn(
                    QStringLiteral(
                        " select count(Id_Atendimento_Status) as total from atendimento "),
                    QStringLiteral(" where Id_Atendimento_Status = "),
                    QStringLiteral("O registro não pode ser excluído.\rEle esta sendo usado."))},
                .deleteQuestion = QStringLiteral(
                    "Você esta preste a deletar o status nº: %1\r deseje continuar?"),
                .deleteStatement = QStringLiteral(
                    "delete from Atendimento_Status where id_Atendimento_Status = %1 "),
                .emptyDeleteRefused = false,
                .deleteFailure = QStringLiteral("Erro ao tentar excluir o registro!"),
                .deleteFailureAnyStep = true},
           .listing = statusAtendimentoListing(),
           .search = [] { return new TfrmAtendimentoStatusPesquisa; }},
          parent) {
    addKeyAndName();
    finish();
}

// Listing for units of measure, under report code REL035.
ListingConfig unidadeMedidaListing() {
    return groupListing(
        QStringLiteral("REL035"), QStringLiteral("Unidade de Medida"),
        QStringLiteral("select id_unidade_medida, nome, descricao, ind_status from unidade_medida"),
        QStringLiteral("id_unidade_medida"));
}

// A unit counts as in use while any medicamento row carries its id_unidade_medida, so the check
// counts those rows and shows kInUse. The delete question puts the unit's number in place of %1.
TfrmUnidadeMedida::TfrmUnidadeMedida(QWidget* parent)
    : ReferenceScreen(
          {.caption = QStringLiteral("015 - Unidade de medida."),
           .objectName = "frmUnidadeMedida",
           .config =
               {.table = QStringLiteral("unidade_medida"),
                .keyField = QStringLiteral("Id_Unidade_Medida"),
                .keyStatement = {QStringLiteral(" select top 1 Id_Unidade_medida as Max from "
                                                "Unidade_medida "),
                                 QStringLiteral(" order by  Id_Unidade_medida desc ")},
                .openStatement = {QStringLiteral("select * from Unidade_medida ")},
                .appendStatement = {QStringLiteral("select * from Unidade_medida "),
                                    QStringLiteral(" where 1=2 ")},
                .refreshStatement = {QStringLiteral("select * from Unidade_medida ")},
                .reloadStatement = {QStringLiteral(" select * from Unidade_medida ")},
                .defaults = activeByDefault(),
                .validations = {requiredText(
                    QStringLiteral("Nome"),
                    QStringLiteral("Falta preencher o nome da unidade de medida!"),
                    QStringLiteral("dbeNome"))},
                .dependencies = {countIn(QStringLiteral(" select count(*) as total from "
                                                        "medicamento  "),
                                         QStringLiteral(" where id_unidade_medida = "), kInUse)},
                .deleteQuestion = QStringLiteral(
                    "Você esta preste a deletar a unidade de medida nº: %1\r deseje continuar?"),
                .deleteStatement =
                    QStringLiteral("delete from Unidade_medida where id_Unidade_medida = %1 "),
                .emptyDeleteRefused = false},
           .listing = unidadeMedidaListing()},
          parent) {
    addKeyAndName();
    finish();
}

// Listing for medicines, under report code REL036.
ListingConfig medicamentoListing() {
    return groupListing(
        QStringLiteral("REL036"), QStringLiteral("Medicamentos Cadastrados"),
        QStringLiteral("select id_medicamento, nome, descricao, ind_status from medicamento"),
        QStringLiteral("id_medicamento"));
}

// A medicine needs a name and a unit, and the unit rule names dblUnidade_Medida, the list added in
// the body. Deletion is checked by counting medicamento_gasto rows, and the search lambda builds a
// TfrmMedicamentoPesquisa on demand.
TfrmMedicamento::TfrmMedicamento(QWidget* parent)
    : ReferenceScreen(
          {.caption = QStringLiteral("016 - Cadastro de Medicamento"),
           .objectName = "frmMedicamento",
           .config = {.table = QStringLiteral("medicamento"),
                      .keyField = QStringLiteral("Id_Medicamento"),
                      .keyStatement = {QStringLiteral(" select top 1 Id_medicamento as Max from "
                                                      "medicamento "),
                                       QStringLiteral(" order by  Id_medicamento desc ")},
                      .openStatement = {QStringLiteral("select * from Medicamento ")},
                      .appendStatement = {QStringLiteral("select * from Medicamento "),
                                          QStringLiteral(" where 1=2 ")},
                      .refreshStatement = {QStringLiteral("select * from medicamento ")},
                      .reloadStatement = {QStringLiteral(" select * from medicamento ")},
                      .defaults = activeByDefault(),
                      .validations =
                          {requiredText(QStringLiteral("Nome"),
                                        QStringLiteral("Falta digitar o nome do medicamento!"),
                                        QStringLiteral("dbeNome")),
                           requiredText(QStringLiteral("Id_Unidade_Medida"),
                                        QStringLiteral("Falta selecionar a unidade de medida!"),
                                        QStringLiteral("dblUnidade_Medida"))},
                      .dependencies = {countIn(QStringLiteral(" select count(*) as total from "
                                                              "medicamento_gasto "),
                                               QStringLiteral(" where id_medicamento = "), kInUse)},
                      .deleteQuestion =
                          QStringLiteral("Você esta preste a excluir definitivamento o "
                                         "medicamento nº: %1\r deseje continuar?"),
                      .deleteStatement =
                          QStringLiteral("delete from medicamento where id_medicamento = %1 "),
                      .emptyDeleteRefused = false},
           .listing = medicamentoListing(),
           .search = [] { return new TfrmMedicamentoPesquisa; }},
          parent) {
    addKeyAndName();
    // addList returns the list control, kept as units so that listColumn can show the name for
    // each stored Id_Unidade_Medida. The grid columns run code, name, unit, status, description.
    const DbLookupCombo* units =
        addList("dblUnidade_Medida", QStringLiteral("&Unidade medida:"),
                QStringLiteral("Id_Unidade_Medida"),
                QStringLiteral("select id_Unidade_Medida, nome, descricao from unidade_Medida"),
                QStringLiteral("id_Unidade_Medida"), QStringLiteral("nome"));
    // The unit's name comes from the list just read, not from a statement per row.
    finish(
        {{.title = QStringLiteral("Código"),
          .field = QStringLiteral("Id_Medicamento"),
          .greyed = true},
         {.title = QStringLiteral("Nome"), .field = QStringLiteral("Nome")},
         listColumn(QStringLiteral("Unidade medida"), QStringLiteral("Id_Unidade_Medida"), units),
         {.title = QStringLiteral("Status"), .field = QStringLiteral("Ind_Status")},
         {.title = QStringLiteral("Descrição"), .field = QStringLiteral("Descricao")}});
}

// Listing for procedure types, under report code REL001.
ListingConfig procedimentoListing() {
    return groupListing(QStringLiteral("REL001"), QStringLiteral("Procedimentos Médico"),
                        QStringLiteral("select id_tipo_procedimento, nome, descricao, ind_status "
                                       "from tipo_procedimento"),
                        QStringLiteral("id_tipo_procedimento"));
}

// A procedure type has two count checks, one on atendimento_particular and one on procedimento,
// both showing kInUse. Under countIn's rule, a nonzero count in either table is enough to refuse
// the deletion.
TfrmProcedimento::TfrmProcedimento(QWidget* parent)
    : ReferenceScreen(
          {.caption = QStringLiteral("017 - Procedimento."),
           .objectName = "frmProcedimento",
           .config =
               {.table = QStringLiteral("tipo_procedimento"),
                .keyField = QStringLiteral("Id_Tipo_Procedimento"),
                .keyStatement = {QStringLiteral(" select top 1 Id_tipo_procedimento as Max from "
                                                "tipo_procedimento "),
                                 QStringLiteral(" order by  Id_tipo_procedimento desc ")},
                .openStatement = {QStringLiteral("select * from tipo_procedimento ")},
                .appendStatement = {QStringLiteral("select * from tipo_procedimento "),
                                    QStringLiteral(" where 1=2 ")},
                .refreshStatement = {QStringLiteral("select * from tipo_procedimento ")},
                .reloadStatement = {QStringLiteral(" select * from tipo_procedimento ")},
                .defaults = activeByDefault(),
                .validations = {requiredText(QStringLiteral("Nome"),
                                             QStringLiteral("Falta preencher o nome da unidade!"),
                                             QStringLiteral("dbeNome"))},
                .dependencies = {countIn(QStringLiteral(" select count(*) as total from "
                                                        "atendimento_particular "),
                                         QStringLiteral(" where id_tipo_procedimento = "), kInUse),
                                 countIn(QStringLiteral(" select count(*) as total from "
                                                        "procedimento "),
                                         QStringLiteral(" where id_tipo_procedimento = "), kInUse)},
                .deleteQuestion = QStringLiteral(
                    "Você esta preste a deletar o procedimento nº: %1\r deseje continuar?"),
                .deleteStatement = QStringLiteral(
                    "delete from tipo_procedimento where id_tipo_procedimento = %1 "),
                .emptyDeleteRefused = false},
           .listing = procedimentoListing(),
           .search = [] { return new TfrmTipoProcedimentoPesquisa; }},
          parent) {
    addKeyAndName();
    finish();
}

// Also selects ind_finaliza_caso so the extra line can print it. statusPrefix and totalCaption
// replace the labels that groupListing gives the listing.
ListingConfig tipoOcorrenciaListing() {
    ListingConfig listing =
        groupListing(QStringLiteral("REL001"), QStringLiteral("Tipo de Ocorrência"),
                     QStringLiteral("select id_tipo_ocorrencia, nome, descricao, ind_status, "
                                    "ind_finaliza_caso from tipo_ocorrencia"),
                     QStringLiteral("id_tipo_ocorrencia"));
    listing.statusPrefix = QStringLiteral("Aqrivo : ");
    listing.totalCaption = QStringLiteral("Total de registro:");
    // For example, a row whose ind_finaliza_caso is SIM prints "Finaliza caso: SIM" under the
    // occurrence type.
    listing.extraLine = [](const report::Row& row) {
        return QStringLiteral("Finaliza caso: ") + row.text(QStringLiteral("ind_finaliza_caso"));
    };
    return listing;
}

// The defaults are spelled out instead of using activeByDefault: Ind_Status starts as ATIVO and
// Ind_Finaliza_Caso as NAO, the second value passed to addCheck below. Any ocorrencia row that
// uses the type blocks its deletion.
TfrmTipoOcorrencia::TfrmTipoOcorrencia(QWidget* parent)
    : ReferenceScreen(
          {.caption = QStringLiteral("018 - Tipos de ocorrências para animais."),
           .objectName = "frmTipoOcorrencia",
           .config =
               {.table = QStringLiteral("tipo_ocorrencia"),
                .keyField = QStringLiteral("Id_Tipo_Ocorrencia"),
                .keyStatement = {QStringLiteral(" select top 1 Id_tipo_ocorrencia as Max from "
                                                "tipo_ocorrencia "),
                                 QStringLiteral(" order by Id_tipo_ocorrencia desc ")},
                .openStatement = {QStringLiteral("select * from tipo_ocorrencia")},
                .appendStatement = {QStringLiteral("select * from tipo_ocorrencia "),
                                    QStringLiteral(" where 1=2 ")},
                .refreshStatement = {QStringLiteral(" select * from tipo_ocorrencia")},
                .reloadStatement = {QStringLiteral(" select * from tipo_ocorrencia ")},
                .defaults = {{QStringLiteral("Ind_Status"), QStringLiteral("ATIVO")},
                             {QStringLiteral("Ind_Finaliza_Caso"), QStringLiteral("NAO")}},
                // An occurrence of this type is about an animal, hence the group's wording.
                .dependencies = {{{QStringLiteral(" select id_tipo_ocorrencia from ocorrencia "),
                                   QStringLiteral(" where id_tipo_ocorrencia = ")},
                                  QStringLiteral("O registro não pode ser excluído.\r"
                                                 "Existe animal neste grupo.")}},
                .deleteQuestion = deleteForGoodQuestion(),
                .deleteStatement =
                    QStringLiteral("delete from tipo_ocorrencia where id_tipo_ocorrencia = %1 "),
                .emptyDeleteRefused = false},
           .listing = tipoOcorrenciaListing()},
          parent) {
    addKeyAndName();
    // The check box is bound to Ind_Finaliza_Caso and given SIM and NAO as its two values; NAO
    // matches the default set in the config.
    addCheck("dbcFinalizaCaso", QStringLiteral("&Finaliza o caso."),
             QStringLiteral("Ind_Finaliza_Caso"), QStringLiteral("SIM"), QStringLiteral("NAO"));
    // Appends a Finaliza caso column after the standard grid. The grid is keyed on
    // config().keyField, so the grid and the config share one spelling of the key.
    finish(standardGrid(config().keyField) +
           QList<GridColumn>{{.title = QStringLiteral("Finaliza caso"),
                              .field = QStringLiteral("Ind_Finaliza_Caso")}});
}

// Built directly rather than through groupListing, because this table has peso and texto in place
// of a name and a description. nameText turns each row's weight into the name line.
ListingConfig receituarioTextoPesoListing() {
    return {.code = QStringLiteral("REL001"),
            .subtitle = QStringLiteral("Relação peso e texto para o receituário"),
            .statement = {QStringLiteral("select id_receituario_texto_peso, peso, texto, "
                                         "ind_status   from receituario_texto_peso")},
            .keyField = QStringLiteral("id_receituario_texto_peso"),
            .nameField = QStringLiteral("peso"),
            .statusField = QStringLiteral("ind_status"),
            .descriptionField = QStringLiteral("texto"),
            .statusPrefix = QStringLiteral("Registro: "),
            .nameText = [](const report::Row& row) {
                // report::defaultText renders the weight and the unit text is appended, so a
                // weight rendered as 5 reads "Peso: 5 kilo(s)".
                return QStringLiteral("Peso: ") +
                       report::defaultText(row.value(QStringLiteral("peso"))) +
                       QStringLiteral(" kilo(s)");
            }};
}

// Here the name and description fields are Peso and Texto, and the text gets its own caption. No
// dependency checks are listed for this table, and emptyDeleteRefused is left unset.
TfrmReceituario_Texto_Peso::TfrmReceituario_Texto_Peso(QWidget* parent)
    : ReferenceScreen(
          {.caption = QStringLiteral("019 - Texto do receituário baseado em peso."),
           .objectName = "frmReceituario_Texto_Peso",
           .config =
               {.table = QStringLiteral("receituario_texto_peso"),
                .keyField = QStringLiteral("Id_Receituario_texto_Peso"),
                .keyStatement = {QStringLiteral(" select top 1 Id_receituario_texto_peso as Max "
                                                "from receituario_texto_peso "),
                                 QStringLiteral(" order by Id_receituario_texto_peso desc ")},
                .openStatement = {QStringLiteral("select * from receituario_texto_peso ")},
                .appendStatement = {QStringLiteral("select * from receituario_texto_peso "),
                                    QStringLiteral(" where 1=2 ")},
                .refreshStatement = {QStringLiteral("select * from receituario_texto_peso ")},
                .reloadStatement = {QStringLiteral(" select * from receituario_texto_peso ")},
                .defaults = activeByDefault(),
                .validations = {requiredText(QStringLiteral("Peso"),
                                             QStringLiteral("Falta preencher !"),
                                             QStringLiteral("dbePeso"))},
                .deleteQuestion = QStringLiteral(
                    "Você esta preste a deletar a unidade nº: %1\r deseje continuar?"),
                .deleteStatement = QStringLiteral(
                    "delete from receituario_texto_peso where id_receituario_texto_peso = %1 ")},
           .nameField = QStringLiteral("Peso"),
           .descriptionField = QStringLiteral("Texto"),
           .descriptionCaption = QStringLiteral("&Texto:"),
           .listing = receituarioTextoPesoListing()},
          parent) {
    // The key is added on its own, instead of through addKeyAndName as on the other screens,
    // because the name here is a weight entered through the edit below.
    addKey(config().keyField);
    // The returned edit gets setDecimal. dbePeso is also the control named by the Peso validation
    // above.
    addEdit("dbePeso", QStringLiteral("&Peso:"), QStringLiteral("Peso"), false)->setDecimal();
    // The grid shows only code, weight and status; the text stays out of it.
    finish({{.title = QStringLiteral("Código"), .field = config().keyField, .greyed = true},
            {.title = QStringLiteral("Peso"), .field = QStringLiteral("Peso")},
            {.title = QStringLiteral("Status"), .field = QStringLiteral("Ind_Status")}});
}

}  // namespace orbadil::reference
