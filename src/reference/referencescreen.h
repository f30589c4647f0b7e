#pragma once

#include <functional>

#include "common/listing.h"
#include "common/maintenance.h"

namespace orbadil::reference {

// What a reference table's screen is made of beyond its maintenance config: where its name
// and description live, its grid, its listing and its search.
struct ReferenceMember {
    QString caption;
    const char* objectName;
    MaintenanceConfig config;
    QString nameField = QStringLiteral("Nome");
    QString descriptionField = QStringLiteral("Descricao");  // empty: no description box
    QString descriptionCaption = QStringLiteral("&Descrição:");
    ListingConfig listing = {};
    std::function<QWidget*()> search = {};  // none: the "Pesquisar" button is hidden
};

// A record maintenance screen over one reference table, opened with all its rows. A member
// adds the key and name (addKeyAndName), then its own fields, then calls finish().
class ReferenceScreen : public MaintenanceScreen {
    Q_OBJECT

  protected:
    ReferenceScreen(ReferenceMember member, QWidget* parent);

    DbEdit* addKeyAndName();
    // A drop-down list of another table's rows, read when the screen opens.
    DbLookupCombo* addList(const char* name, const QString& caption, const QString& field,
                           const QString& statement, const QString& keyField,
                           const QString& textField);
    // The status box, the description, the grid (empty: standardGrid); then the table is read.
    void finish(const QList<GridColumn>& grid = {});

    void openSearch() override;
    void printListing() override;

  private:
    QString nameField_, descriptionField_, descriptionCaption_;
    ListingConfig listing_;
    std::function<QWidget*()> search_;
};

// The grid most members show: "Código", "Nome", "Status", "Descrição".
QList<GridColumn> standardGrid(const QString& keyField);

// What most members share: new rows are active, and the question before a deletion.
QVariantMap activeByDefault();
QString deleteForGoodQuestion();

// A listing of key, name, description and status, with "Total de grupos:" at the end.
ListingConfig groupListing(const QString& code, const QString& subtitle, const QString& statement,
                           const QString& keyField);

// The listing window of a reference table, opened from its screen and from "&Relatórios".
template <ListingConfig (*Config)()>
struct Listing {
    static report::Document document() { return listingDocument(Config()); }
    static void preview(QWidget* parent, bool modal) { showListing(Config(), parent, modal); }
};

}  // namespace orbadil::reference
