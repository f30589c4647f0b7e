#include "reference/referencescreen.h"

#include "common/windows.h"

namespace orbadil::reference {

namespace {
MaintenanceConfig withCommands(MaintenanceConfig config, bool hasSearch) {
    if (!hasSearch) config.commands.removeAll(MaintenanceConfig::Search);
    return config;
}
}  // namespace

ReferenceScreen::ReferenceScreen(ReferenceMember member, QWidget* parent)
    : MaintenanceScreen(member.caption, withCommands(std::move(member.config), bool(member.search)),
                        parent),
      nameField_(member.nameField),
      descriptionField_(member.descriptionField),
      descriptionCaption_(member.descriptionCaption),
      grid_(member.grid),
      listing_(member.listing),
      search_(member.search) {
    setObjectName(QLatin1String(member.objectName));
}

DbEdit* ReferenceScreen::addKeyAndName() {
    addKey(config().keyField);
    return addEdit("dbeNome", QStringLiteral("&Nome:"), nameField_);
}

void ReferenceScreen::finish() {
    addCheck("dbcAtivo", QStringLiteral("Registro &inativo."), QStringLiteral("Ind_Status"),
             QStringLiteral("INATIVO"), QStringLiteral("ATIVO"));
    if (!descriptionField_.isEmpty())
        addMemo("dbmDescricao", descriptionCaption_, descriptionField_);
    setGridColumns(grid_.isEmpty() ? standardGrid(config().keyField) : grid_);
    start();
}

void ReferenceScreen::openSearch() {
    if (search_) showChildWindow(search_());
}

void ReferenceScreen::printListing() {
    showListing(listing_, this, false);
}

QList<GridColumn> standardGrid(const QString& keyField, const QString& nameTitle,
                               const QString& nameField) {
    return {
        {.title = QStringLiteral("Código"), .field = keyField, .greyed = true},
        {.title = nameTitle.isEmpty() ? QStringLiteral("Nome") : nameTitle, .field = nameField},
        {.title = QStringLiteral("Status"), .field = QStringLiteral("Ind_Status")},
        {.title = QStringLiteral("Descrição"), .field = QStringLiteral("Descricao")},
    };
}

ListingConfig groupListing(const QString& code, const QString& subtitle, const QString& statement,
                           const QString& keyField) {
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
