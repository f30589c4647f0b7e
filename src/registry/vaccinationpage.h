/*
 * Declares a widget page tied to the AnimalPage it is built with, holding an animal key, a record
 * set exposed by list(), three combo boxes, a date edit and a grid; showAnimal, insert and remove
 * are its public actions.
 */
#pragma once

#include <QWidget>

#include "db/query.h"
#include "db/recordset.h"

class QComboBox;
class QDateEdit;
class QFormLayout;

namespace orbadil {
class DbGrid;
}

namespace orbadil::registry {

class AnimalPage;

// The "Vacinas" page of screen 006: the vaccinations of the animal on show on "Animal".
class VaccinationPage : public QWidget {
    Q_OBJECT

  public:
    VaccinationPage(AnimalPage* animals, QWidget* parent);

    // Dereferences qryLista_, so the pointer must be set before the first call; the caller works
    // on the page's own record set, not a copy.
    db::RecordSet& list() { return *qryLista_; }
    void openLists();
    void showAnimal(int key);
    void insert();
    void remove();

  private:
    QComboBox* chooser(const char* name, const QString& caption, QFormLayout* form);
    bool checksPass();
    bool duplicateRefused();
    void reload();

    AnimalPage* animals_;
    int animal_ = 0;
    db::RecordSet* qryLista_;
    QComboBox* vaccine_ = nullptr;
    QComboBox* reason_ = nullptr;
    QComboBox* incident_ = nullptr;
    QDateEdit* date_ = nullptr;
    DbGrid* grid_ = nullptr;
};

}  // namespace orbadil::registry
