#pragma once

#include <QWidget>
#include <memory>

#include "db/query.h"

class QAction;
class QComboBox;
class QLineEdit;
class QTabWidget;

namespace orbadil {
class DbGrid;
class RecordCommands;
class StatusPanels;
namespace db {
class RecordSet;
}
}  // namespace orbadil

namespace orbadil::registry {

class AddressBlock;

// Screen 24: an animal's move to a new address, kept as a new address linked to the animal so
// that its history stays; its address history; and the registry's animals exported to dBase.
class TfrmEndereco_Animal : public QWidget {
    Q_OBJECT

  public:
    explicit TfrmEndereco_Animal(QWidget* parent = nullptr);
    ~TfrmEndereco_Animal() override;

    db::RecordSet& address() { return *qryEndereco_; }
    db::RecordSet& history() { return *qryHistorico_; }
    AddressBlock* block() const { return address_; }
    QComboBox* animalChooser() const { return cbbAnimal_; }
    QLineEdit* dateEdit() const { return edtData_; }
    QString statusText() const;
    int animalKey() const;

    // What the search's "&OK" does: the owner, its animals positioned on one, then "Novo".
    void loadOwner(int owner, int animal);

    void append();
    void edit();
    void remove();
    void post();
    void cancel();
    void refresh();
    void openSearch();
    void exportAnimals();
    void reloadHistory();
    void sortHistory(int column);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QWidget* buildAnimalPage();
    QWidget* buildHistoryPage();
    void animalChosen();
    void showAddress();
    void openAddress(const QString& key);
    bool passSaveChecks();
    bool refuse(const QString& message, QWidget* focus);
    QStringList historyStatement() const;

    db::RecordSet* qryEndereco_;
    db::RecordSet* qryHistorico_;
    QStringList historyOrdered_;
    QTabWidget* pages_ = nullptr;
    QLineEdit* edtId_Proprietario_ = nullptr;
    QLineEdit* edtNome_ = nullptr;
    QLineEdit* edtId_Animal_ = nullptr;
    QComboBox* cbbAnimal_ = nullptr;
    QLineEdit* edtData_ = nullptr;
    AddressBlock* address_ = nullptr;
    DbGrid* dbgHistorico_ = nullptr;
    RecordCommands* commands_ = nullptr;
    std::unique_ptr<StatusPanels> status_;
    bool started_ = false;
};

}  // namespace orbadil::registry
