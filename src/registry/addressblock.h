#pragma once

#include <QGroupBox>
#include <QHash>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>
#include <vector>

#include "db/recordset.h"

class QCheckBox;
class QPushButton;

namespace orbadil {
class DbCheckBox;
class DbEdit;
class DbLookupCombo;
}  // namespace orbadil

namespace orbadil::registry {

class TfrmEnderecoPesquisa;

// One address block bound to an `endereco` record set the screen owns. Its street, postcode,
// neighbourhood and coverage area are looked up in the address base while the row is being
// inserted or edited. Each block keeps lists of its own.
class AddressBlock : public QGroupBox {
    Q_OBJECT

  public:
    enum class Kind { Owner = 1, Animal = 2, AnimalAddress = 4 };  // the search dialog's targets
    enum class Field {
        StreetCode,
        StreetType,
        StreetName,
        HouseNumber,
        Complement,
        Neighbourhood,
        Postcode,
        Sequence,
        District,
        AreaCode,
        Area
    };
    // The address search's field chooser, in its order.
    enum class SearchField { StreetCode, StreetName, NeighbourhoodCode, NeighbourhoodName };

    // ownerAddress: for the animal block, the owner's address record set (the copy source of
    // "End. mesmo do propietário."); null otherwise.
    AddressBlock(Kind kind, db::RecordSet* address, const db::RecordSet* ownerAddress,
                 QWidget* parent);
    ~AddressBlock() override;
    Kind kind() const { return kind_; }
    db::RecordSet* address() const { return address_; }
    // Reads the block's lists: street types (a failure is ignored, leaving the list empty),
    // all neighbourhoods, the active districts, all coverage areas.
    void openLists();
    void showAllAreas();          // the area list holds every area again
    void narrowNeighbourhoods();  // the list narrowed to the block's street, or all when none
    // The name the list shows for NUM_BAIR; empty when none.
    QString chosenNeighbourhoodName() const;
    // The widget of a field (validation focus and highlight).
    QWidget* field(Field f) const;
    // "End. mesmo do propietário." (animal block only; null otherwise).
    QCheckBox* sameAsOwner() const;
    // Copies the owner's address into the animal's, as ticking the box does.
    void copyOwnerAddress();

    // Opens the address search for this block, as a child window of the main window.
    TfrmEnderecoPesquisa* openSearch(SearchField searchField, const QString& text, bool searchNow);

  private:
    void watch(QWidget* widget, std::function<bool()> enter, std::function<void()> leave,
               std::function<void()> entered = {});
    void buildFields();
    void bindFields();
    void connectRules();
    bool editing() const { return address_ && address_->isEditing(); }
    bool digits(const QString& text, QWidget* focus) const;
    void set(const QString& field, const QVariant& value);
    void moveOn(QWidget* from);

    bool streetByCode();
    void resetStreet();
    void streetByName();
    bool postcodeOnEnter();
    void postcodeOnLeave();
    void findPostcode(const QString& postcode);
    void postcodeOfHouse();
    void areasOfDistrict();
    void checkArea();
    void followStreet();
    void loadAreas(const db::Query& statement);
    void loadTypedNeighbourhoods();
    void setFieldsEnabled(bool enabled);

    Kind kind_;
    QPointer<db::RecordSet> address_;
    QPointer<const db::RecordSet> owner_;
    std::array<QWidget*, 11> fields_ = {};
    DbEdit* code_ = nullptr;
    DbLookupCombo* type_ = nullptr;
    DbEdit* name_ = nullptr;
    QPushButton* find_ = nullptr;
    DbEdit* number_ = nullptr;
    DbLookupCombo* neighbourhood_ = nullptr;
    DbEdit* postcode_ = nullptr;
    DbLookupCombo* district_ = nullptr;
    DbEdit* areaCode_ = nullptr;
    DbLookupCombo* area_ = nullptr;
    DbCheckBox* official_ = nullptr;
    QCheckBox* same_ = nullptr;
    QString narrowedStreet_;  // the street code the owner's neighbourhood list was narrowed to
    bool narrowed_ = false;
    QHash<QString, QString> plainNames_;  // the typed list's names without their types
    std::vector<QPointer<QObject>> events_;
};

}  // namespace orbadil::registry
