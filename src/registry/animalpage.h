#pragma once

#include <QPointer>
#include <QWidget>

#include "common/recordcommands.h"
#include "db/query.h"
#include "db/recordset.h"

class QCheckBox;
class QFormLayout;
class QLabel;

namespace orbadil {
class DbEdit;
class DbLookupCombo;
}  // namespace orbadil

namespace orbadil::registry {

class AddressBlock;
class TfrmPropAnimal;

// The "Animal" page of screen 006: the owner's animals with the address each lives at, and
// the rows that keep an animal's history.
class AnimalPage : public QWidget {
    Q_OBJECT

  public:
    explicit AnimalPage(TfrmPropAnimal* screen);
    ~AnimalPage() override;

    db::RecordSet& animal() { return *qryAnimal_; }
    db::RecordSet& address() { return *qryEnderecoAnimal_; }
    AddressBlock& addressBlock() { return *address_; }
    QAction* action(RecordCommand command) const { return commands_->action(command); }
    int animalKey() const;
    bool editing() const { return qryAnimal_->isEditing(); }

    void openLists();
    void loadAnimals(int ownerKey);
    void clearAnimals();
    void locate(int animal);
    void guardShortcuts();

    // The animal commands.
    void append();
    void edit();
    void post();
    void cancel();
    void refresh();
    void remove();
    void information();
    void book();
    void occurrences();

  signals:
    void animalChanged(int key);  // another animal is on show; 0: none

  private:
    void buildFields();
    void addAgeButton(QFormLayout* form);
    void openAnimals(const QString& ownerKey);
    void loadAnimal();
    void reloadBreeds();
    void showBreedsOf(const QVariant& species);
    void breedChosen();
    void setDefaults();
    bool validate();
    void insertAnimal();
    void updateAnimal();
    void writeHistory(int animal, const QVariant& group, const QDateTime& now);
    bool deleteRefused(const QString& key);
    QString ownerKeyText() const;

    TfrmPropAnimal* screen_;
    QPointer<QObject> breedLeft_;
    db::RecordSet* qryAnimal_;
    db::RecordSet* qryEnderecoAnimal_;
    db::Query qryAuxiliar_;
    RecordCommands* commands_ = nullptr;
    AddressBlock* address_ = nullptr;
    QLabel* ownerName_ = nullptr;
    DbEdit* name_ = nullptr;
    DbLookupCombo* group_ = nullptr;
    DbLookupCombo* species_ = nullptr;
    DbLookupCombo* breed_ = nullptr;
    DbLookupCombo* size_ = nullptr;
    DbLookupCombo* coat_ = nullptr;
    DbEdit* birth_ = nullptr;
    DbLookupCombo* sex_ = nullptr;
    DbLookupCombo* sterilised_ = nullptr;
    // What the breed list holds: the breeds of one species (null: of all), or only its active
    // ones, as while a row is typed.
    struct Breeds {
        QVariant species;
        bool activeOnly = false;
    } breeds_;
};

}  // namespace orbadil::registry
