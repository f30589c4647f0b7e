/*
 * Builds the shared maintenance screen for one reference table from a ReferenceMember. The
 * constructor removes the Search command when the member has no search factory, keeps the name,
 * description, listing and search settings, and sets the object name. A member screen calls
 * addKeyAndName, then its own add calls, then finish, which adds the status box, the optional
 * description and the grid before start() reads the table. Free helpers supply the shared new-row
 * default, the deletion question, the standard grid and the group listing config.
 */
#include "reference/referencescreen.h"

#include "common/guard.h"
#include "common/windows.h"

namespace orbadil::reference {

namespace {
// The config arrives by value, so only this copy loses Search; when a search factory exists the
// command list passes through unchanged.
MaintenanceConfig withCommands(MaintenanceConfig config, bool hasSearch) {
    if (!hasSearch) config.commands.removeAll(MaintenanceConfig::Search);
    return config;
}
}  // namespace

// Only member.config is moved from here; the other members read afterwards are separate objects,
// untouched by that move.
ReferenceScreen::ReferenceScreen(ReferenceMember member, QWidget* parent)
    : MaintenanceScreen(member.caption, withCommands(std::move(member.config), bool(member.search)),
                        parent),
      nameField_(member.nameField),
      descriptionField_(member.descriptionField),
      descriptionCaption_(member.descriptionCaption),
      listing_(member.listing),
      search_(member.search) {
    setObjectName(QLatin1String(member.objectName));
}

DbEdit* ReferenceScreen::addKeyAndName() {
    // The key edit follows the keyField of the config handed to the base, so each member sets its
    // key there.
    addKey(config().keyField);
    return addEdit("dbeNome", QStringLiteral("&Nome:"), nameField_);
}

DbLookupCombo* ReferenceScreen::addList(const char* name, const QString& caption,
                                        const QString& field, const QString& statement,
                                        const QString& keyField, const QString& textField) {
    DbLookupCombo* list = addLookup(name, caption, field);
    // The query is built from the statement alone, with no parameters, and the load runs inside
    // reportErrors.
    reportErrors([&] { list->loadList(db::Query().add(statement), keyField, textField); });
    return list;
}

void ReferenceScreen::finish(const QList<GridColumn>& grid) {
    // Ticking the box stores INATIVO in Ind_Status and clearing it stores ATIVO, the same value
    // activeByDefault gives new rows.
    addCheck("dbcAtivo", QStringLiteral("Registro &inativo."), QStringLiteral("Ind_Status"),
             QStringLiteral("INATIVO"), QStringLiteral("ATIVO"));
    // A member whose table has no description column sets descriptionField to empty and gets no
    // memo.
    if (!descriptionField_.isEmpty())
        addMemo("dbmDescricao", descriptionCaption_, descriptionField_);
    // The default empty grid falls back to standardGrid over the config's key field.
    setGridColumns(grid.isEmpty() ? standardGrid(config().keyField) : grid);
    // start comes last so every field and the grid exist before the table is read.
    start();
}

void ReferenceScreen::openSearch() {
    // With no factory nothing opens; the constructor has also removed the Search command in that
    // case.
    if (search_) showChildWindow(search_());
}

void ReferenceScreen::printListing() {
    // The listing opens non-modal, with this screen as its parent.
    showListing(listing_, this, false);
}

QVariantMap activeByDefault() {
    return {{QStringLiteral("Ind_Status"), QStringLiteral("ATIVO")}};
}

QString deleteForGoodQuestion() {
    return QStringLiteral("O registro será excluído definitivamente.\rDeseja continuar?");
}

// Only the key column varies; a table needs Nome, Ind_Status and Descricao columns to use this
// grid.
QList<GridColumn> standardGrid(const QString& keyField) {
    return {
        {.title = QStringLiteral("Código"), .field = keyField, .greyed = true},
        {.title = QStringLiteral("Nome"), .field = QStringLiteral("Nome")},
        {.title = QStringLiteral("Status"), .field = QStringLiteral("Ind_Status")},
        {.title = QStringLiteral("Descrição"), .field = QStringLiteral("Descricao")},
    };
}

ListingConfig groupListing(const QString& code, const QString& subtitle, const QString& statement,
                           const QString& keyField) {
    // The name, status and description columns are fixed lower-case names; only the code,
    // subtitle, statement and key vary.
    return {.code = code,
            .subtitle = subtitle,
            .statement = {statement},
            .keyField = keyField,
            .nameField = QStringLiteral("nome"),
            .statusField = QStringLiteral("ind_status"),
            .descriptionField = QStringLiteral("descricao"),
            .totalCaption = QStringLiteral("Total de grupos:")};
}

}  // namespace orbadil::reference
