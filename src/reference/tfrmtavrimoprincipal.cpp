/*
 * Edits one of three small tables, chosen from a combo box, by swapping the maintenance screen's
 * config at run time. kTables holds each table's caption, key, missing-name message and SQL texts;
 * configFor turns one entry into a config on top of baseConfig. The constructor builds the fields
 * and the grid on the first table's key with no table chosen. Choosing an entry retitles the
 * screen, rebinds it to that table, rebinds the key edit, resets the grid and runs the open
 * statement. After an insert, afterWrite refreshes the rows and moves back to the new row by its
 * key.
 */
#include "reference/tfrmtavrimoprincipal.h"

#include <QComboBox>

#include "common/guard.h"
#include "reference/referencescreen.h"

namespace orbadil::reference {

namespace {

// One table of the editor, with its statements as the screen writes them.
struct AuxiliaryTable {
    // choice is both the combo text and the window title; missingName is the message of the
    // required-name check.
    QString choice, table, keyField, missingName;
    QString keyStatement, openStatement, appendStatement, refreshStatement, reloadStatement;
    // usedStatement ends with "=" and deleteStatement holds %1, each to be completed with the
    // row's key.
    QString usedStatement, deleteStatement;
};

// A combo index is a position in this array: the constructor adds the entries in this order and
// chooseTable indexes it directly, so reordering changes which index picks which table.
const AuxiliaryTable kTables[] = {
    {.choice = QStringLiteral("Tipo de Vacina."),
     .table = QStringLiteral("tipo_vacina"),
     .keyField = QStringLiteral("Id_tipo_vacina"),
     .missingName = QStringLiteral("Falta digitar o nome da vacina!"),
     .keyStatement =
         QStringLiteral(" select Max(Id_tipo_vacina) as Max, getdate() as data from tipo_vacina "),
     .openStatement = QStringLiteral("select * from Tipo_vacina"),
     .appendStatement = QStringLiteral("select * from tipo_vacina"),
     .refreshStatement = QStringLiteral(" select * from tipo_vacina"),
     .reloadStatement = QStringLiteral(" select * from tipo_vacina "),
     .usedStatement =
         QStringLiteral(" select Id_tipo_vacina as valor from vacina where Id_tipo_vacina = "),
     .deleteStatement = QStringLiteral("delete from tipo_vacina where id_tipo_vacina = %1")},
    {.choice = QStringLiteral("Motivo da não vacinação."),
     .table = QStringLiteral("tipo_motivo_nao_vacina"),
     .keyField = QStringLiteral("Id_tipo_motivo_nao_vacina"),
     .missingName = QStringLiteral("Falta digitar o nome do motivo da não vacinação!"),
     .keyStatement = QStringLiteral(" select Max(Id_tipo_motivo_nao_vacina) as Max, getdate() as "
                                    "data from tipo_motivo_nao_vacina "),
     .openStatement = QStringLiteral("select * from tipo_motivo_nao_vacina"),
     .appendStatement = QStringLiteral("select * from tipo_motivo_nao_vacina"),
     .refreshStatement = QStringLiteral(" select * from tipo_motivo_nao_vacina"),
     .reloadStatement = QStringLiteral(" select * from tipo_motivo_nao_vacina "),
     .usedStatement = QStringLiteral(" select Id_tipo_motivo_nao_vacina as valor from vacina "
                                     "where Id_tipo_motivo_nao_vacina = "),
     .deleteStatement =
         QStringLiteral("delete from tipo_motivo_nao_vacina where Id_tipo_motivo_nao_vacina = %1")},
    {.choice = QStringLiteral("Intercorrência vacinal."),
     .table = QStringLiteral("tipo_vacina_ocorrencia"),
     .keyField = QStringLiteral("Id_tipo_vacina_ocorrencia"),
     .missingName = QStringLiteral("Falta digitar o nome da vacina!"),
     .keyStatement = QStringLiteral(" select Max(Id_tipo_vacina_ocorrencia) as Max, getdate() as "
                                    "data from tipo_vacina_ocorrencia "),
     .openStatement = QStringLiteral("select * from tipo_vacina_ocorrencia"),
     .appendStatement = QStringLiteral("select * from tipo_vacina_ocorrencia"),
     .refreshStatement = QStringLiteral(" select * from tipo_vacina_ocorrencia"),
     .reloadStatement = QStringLiteral(" select * from tipo_vacina_ocorrencia "),
     .usedStatement = QStringLiteral(" select Id_tipo_vacina_ocorrencia as valor from vacina "
                                     "where Id_tipo_vacina_ocorrencia =  "),
     .deleteStatement =
         QStringLiteral("delete from tipo_vacina_ocorrencia where Id_tipo_vacina_ocorrencia = %1")},
};

using Config = MaintenanceConfig;

// Also the window title whenever no table is chosen.
const QString kCaption = QStringLiteral("Tabelas auxiliares");

// Everything but the table: the screen starts with none chosen.
Config baseConfig() {
    Config c;
    // The command set is the same for every table; configFor changes only the table-bound parts.
    c.commands = {Config::Append, Config::Edit,   Config::Delete, Config::Refresh,
                  Config::Post,   Config::Cancel, Config::First,  Config::Prior,
                  Config::Next,   Config::Last,   Config::Exit};
    c.gridCaption = QStringLiteral("&Histórico:");
    c.emptyDeleteRefused = false;
    return c;
}

Config configFor(const AuxiliaryTable& t) {
    Config c = baseConfig();
    c.table = t.table;
    c.keyField = t.keyField;
    // Max comes back NULL on an empty table, which makes the key 0 + 1.
    c.keyStatement = {t.keyStatement};
    c.openStatement = {t.openStatement};
    // Appending opens the table with " where 1=2 " added, a condition no row meets, so the new row
    // starts from an empty set that still has the table's columns.
    c.appendStatement = {t.appendStatement, QStringLiteral(" where 1=2 ")};
    c.refreshStatement = {t.refreshStatement};
    c.reloadStatement = {t.reloadStatement};
    // New rows start ATIVO, one of the two values the status lookup offers.
    c.defaults = {{QStringLiteral("Ind_registro_ativo"), QStringLiteral("ATIVO")}};
    c.validations = {
        requiredText(QStringLiteral("Nome"), t.missingName, QStringLiteral("dbeNome"))};
    // The key comes back as valor when a vaccination uses it, and a key is above 0.
    c.dependencies = {{{t.usedStatement},
                       QStringLiteral("O registro não pode ser excluído.\rEle está sendo usado."),
                       true}};
    // Same question as the other reference screens use.
    c.deleteQuestion = deleteForGoodQuestion();
    c.deleteStatement = t.deleteStatement;
    return c;
}

// Unlike standardGrid, the status column here is Ind_registro_ativo.
QList<GridColumn> gridFor(const QString& keyField) {
    return {
        {.title = QStringLiteral("Código"), .field = keyField, .greyed = true},
        {.title = QStringLiteral("Ativo/Inativo:"), .field = QStringLiteral("Ind_registro_ativo")},
        {.title = QStringLiteral("Nome:"), .field = QStringLiteral("Nome")},
        {.title = QStringLiteral("Descição:"), .field = QStringLiteral("Descricao")},
    };
}

}  // namespace

// Starts on baseConfig, which has no table, so nothing is read until a table is chosen.
TfrmTavrimoPrincipal::TfrmTavrimoPrincipal(QWidget* parent)
    : MaintenanceScreen(kCaption, baseConfig(), parent) {
    setObjectName(QStringLiteral("frmTavrimoPrincipal"));
    cbbTabela_ = new QComboBox(this);
    cbbTabela_->setObjectName(QStringLiteral("cbbTabela"));
    // Added in kTables order, so combo index i selects kTables[i].
    for (const AuxiliaryTable& t : kTables) cbbTabela_->addItem(t.choice);
    // No entry is shown as chosen, matching the table-less config.
    cbbTabela_->setCurrentIndex(-1);
    addRow(QStringLiteral("Selecione uma &tabela:"), cbbTabela_);
    // The key edit starts on the first table's key; chooseTable rebinds it to the chosen table's
    // key each time.
    dbeId_ = addKey(kTables[0].keyField, "dbeId");
    // Vaccine names keep the case they are typed in, as the vaccination records show them.
    addEdit("dbeNome", QStringLiteral("&Nome:"), QStringLiteral("Nome"), false);
    DbLookupCombo* status = addLookup("dbcAtiviInativo", QStringLiteral("&Ativo/Inativo:"),
                                      QStringLiteral("Ind_registro_ativo"));
    // Only ATIVO and INATIVO can be picked, matching the default and the grid.
    status->setValues({QStringLiteral("ATIVO"), QStringLiteral("INATIVO")});
    addMemo("dbmDescricao", QStringLiteral("&Descrição:"), QStringLiteral("Descricao"));
    // These first columns are replaced on every table choice.
    setGridColumns(gridFor(kTables[0].keyField));
    // activated fires only on a user choice, and any error from switching tables is reported
    // rather than escaping the slot.
    connect(cbbTabela_, &QComboBox::activated, this,
            [this](int index) { reportErrors([&] { chooseTable(index); }); });
    start();
}

// Whatever was being typed goes: the screen closes its rows before it reads the new table.
void TfrmTavrimoPrincipal::chooseTable(int index) {
    // When called from code the combo is moved to match; setCurrentIndex does not emit activated,
    // so this does not re-enter.
    if (cbbTabela_->currentIndex() != index) cbbTabela_->setCurrentIndex(index);
    // Any index outside the array, -1 included, returns the screen to the base config and caption
    // with no table.
    if (index < 0 || index >= int(std::size(kTables))) {
        setWindowTitle(kCaption);
        rebind(baseConfig());
        return;
    }
    const AuxiliaryTable& t = kTables[index];
    setWindowTitle(t.choice);
    rebind(configFor(t));
    // Bound after rebind so the key edit reads the record set and key of the new config.
    dbeId_->bind(&principal(), t.keyField);
    setGridColumns(gridFor(t.keyField));
    // config() now returns the rebound config, so this opens the chosen table.
    runStatement(config().openStatement);
}

// The new row is shown by its key, wherever the server's order puts it.
void TfrmTavrimoPrincipal::afterWrite(bool inserting) {
    // An edited row stays where it is; only an insert needs its row found again.
    if (!inserting) return;
    // The key is read before the refresh replaces the rows.
    const QVariant key = principal().value(config().keyField);
    runStatement(config().refreshStatement);
    const int column = principal().fieldIndex(config().keyField);
    // A linear scan of the key column: a new key 7 found at row 3 after the refresh moves the
    // cursor to row 3; with no match the cursor stays where the refresh left it.
    for (int row = 0; row < principal().rowCount(); ++row) {
        if (principal().value(row, column) == key) {
            principal().moveTo(row);
            return;
        }
    }
}

}  // namespace orbadil::reference
