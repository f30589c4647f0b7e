#pragma once

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

class QPushButton;
class QLineEdit;
class QWidget;

namespace orbadil {
class DbLookupCombo;
}
namespace orbadil::db {
class RecordSet;
}

namespace orbadil::attendance {

// The owner and animal lists of a screen that keeps rows per animal (private attendances,
// occurrences): choosing an owner reloads its animals and stands on the first, choosing an
// animal reloads its rows of the table; the code fields show the keys chosen.
class AnimalRows : public QObject {
  public:
    struct Config {
        QString table;             // "ocorrencia"
        QString key;               // its key column, "Id_Ocorrencia"
        QString animalOrder = {};  // a line after the animal list's where clause
        bool typedCodes = false;   // the code fields locate the key typed (digits only)
    };
    AnimalRows(Config config, QWidget* screen);

    DbLookupCombo* owners() const { return owners_; }
    DbLookupCombo* animals() const { return animals_; }
    QLineEdit* ownerCode() const { return ownerCode_; }
    QLineEdit* animalCode() const { return animalCode_; }
    db::RecordSet* rows() const { return rows_; }

    // The page "Principal": the rows "Cód. prop.:", "Proprietário:", "Cód. animal.:",
    // "Animal:" and the screen's own fields (Enter moves on from each, the code fields too),
    // a row of buttons and the grid, in that Tab order.
    QWidget* page(const QList<QPair<QString, QWidget*>>& fields, const QList<QPushButton*>& buttons,
                  QWidget* grid) const;
    // Reads the owner list, staying on the owner chosen when it is still there.
    void loadOwners(const QString& statement);
    void locate(qlonglong owner, qlonglong animal);
    QString ownerKey() const;   // empty with none chosen
    QString animalKey() const;  // empty with none chosen
    void reloadRows();
    // "&Excluir": asks, then deletes the current row; false when nothing was deleted.
    bool removeCurrent();

  private:
    void ownerChosen();
    void animalChosen();

    Config config_;
    DbLookupCombo* owners_;
    DbLookupCombo* animals_;
    QLineEdit* ownerCode_;
    QLineEdit* animalCode_;
    db::RecordSet* rows_;
};

// Puts the key into the list's current entry; false when the list lacks it.
bool locateKey(DbLookupCombo* list, qlonglong key);

}  // namespace orbadil::attendance
