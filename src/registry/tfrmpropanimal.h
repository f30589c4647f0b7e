#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

#include "common/recordcommands.h"
#include "db/query.h"
#include "db/recordset.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTabWidget;

namespace orbadil {
class DbEdit;
class DbLookupCombo;
class StatusPanels;
}  // namespace orbadil

namespace orbadil::registry {

class AddressBlock;
class AnimalPage;
class VaccinationPage;

// Screen 006: an owner with the owner's address and web account, the owner's animals and the
// animal's vaccinations, on the pages "Proprietário", "Animal" and "Vacinas".
class TfrmPropAnimal : public QWidget {
    Q_OBJECT

  public:
    explicit TfrmPropAnimal(QWidget* parent = nullptr);
    ~TfrmPropAnimal() override;

    db::RecordSet& owner() { return *qryProprietario_; }
    db::RecordSet& ownerAddress() { return *qryEndereco_; }
    AddressBlock& ownerAddressBlock() { return *address_; }
    AnimalPage& animals() { return *animal_; }
    VaccinationPage& vaccinations() { return *vaccination_; }
    QAction* action(RecordCommand command) const { return commands_->action(command); }

    // The owner on show: its key, or after an insert the key read back; 0 when none.
    int currentOwnerKey() const;
    QString ownerName() const;
    // The work unit the owner page's unit list stands on.
    QVariant chosenWorkUnit() const;

    // The owner search's way in: the owner query becomes the statement and is opened, and
    // the animal to locate is shown once the owner's animals are read.
    void openOwner(const QStringList& statement);
    void setAnimalToLocate(int animal) { animalToLocate_ = animal; }

    // The owner commands.
    void append();
    void edit();
    void post();
    void cancel();
    void refresh();
    void remove();
    void openSearch();
    void printOwner();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    QWidget* buildOwnerPage();
    void buildOwnerFields(QWidget* page);
    void openLists();
    void openOwnerStatement(const QStringList& statement);
    void loadOwner();
    void showBlockState(const QString& blocked);
    void readAccount();
    void setAccountEditable(bool editable);
    void setPasswordOpen(bool open);
    bool passwordRequired() const;
    void personTypeChosen();
    void nameLeft();
    void documentLeft();
    void switchToOwner(const QString& key, bool activeOnly);
    bool validate();
    bool emailTaken();
    void insertOwner();
    void updateOwner();
    void insertAccount(const QDateTime& now);
    void updateAccount(bool keepPortalBlock);
    QString portalBlock() const;
    bool refusesLeaving(bool closing);
    void updateCaption();

    db::RecordSet* qryProprietario_;
    db::RecordSet* qryEndereco_;
    db::Query qryAuxiliar_;
    QTabWidget* pages_ = nullptr;
    RecordCommands* commands_ = nullptr;
    AddressBlock* address_ = nullptr;
    AnimalPage* animal_ = nullptr;
    VaccinationPage* vaccination_ = nullptr;
    std::unique_ptr<StatusPanels> status_;

    DbLookupCombo* unit_ = nullptr;
    DbEdit* name_ = nullptr;
    DbEdit* phone_ = nullptr;
    QComboBox* personType_ = nullptr;
    DbEdit* document_ = nullptr;
    DbEdit* email_ = nullptr;
    QLineEdit* login_ = nullptr;
    QLineEdit* password_ = nullptr;
    QCheckBox* blocked_ = nullptr;

    std::vector<QPointer<QObject>> leaveWatchers_;
    int currentOwnerKey_ = 0;
    int animalToLocate_ = 0;
    bool turningPage_ = false;
};

}  // namespace orbadil::registry
