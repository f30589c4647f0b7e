#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

class QComboBox;
class QLineEdit;

namespace orbadil {
class DbGrid;
class StatusPanels;
namespace db {
class RecordSet;
}
}  // namespace orbadil

namespace orbadil::registry {

// What the search hands to the owner and animal screen.
struct OwnerSearchTarget {
    // The screen's owner query becomes this statement and is opened (which loads the owner,
    // its address and animals, positioned on the animal to locate).
    std::function<void(const QStringList& statement)> openOwner = {};
    std::function<void(int animal)> setAnimalToLocate = {};
};

// Finds owners by their own data or by their animals' (one row per animal) and loads the
// chosen one into the owner and animal screen. Stays above the other windows; freed on close.
class TfrmConsultaProprietario : public QWidget {
    Q_OBJECT

  public:
    TfrmConsultaProprietario(OwnerSearchTarget target, QWidget* parent = nullptr);
    ~TfrmConsultaProprietario() override;

    void search();  // "&Localizar"
    void choose();  // "&OK"

    // The rows found and the statement they came from (empty before the first search).
    const db::RecordSet& rows() const { return *rows_; }
    const QStringList& statement() const { return statement_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool runSearch();  // false when refused
    void searchFromText();
    bool refuse(const QString& message, QWidget* focus);
    int animalAt(int row) const;
    void openRows(const QStringList& statement);
    void sortBy(int column);

    OwnerSearchTarget target_;
    db::RecordSet* rows_;
    QStringList statement_;
    QComboBox* cbbCampo_;
    QLineEdit* edtTexto_;
    DbGrid* dbgPrincipal_;
    std::unique_ptr<StatusPanels> status_;
};

}  // namespace orbadil::registry
