#pragma once

#include <QWidget>

#include "registry/transferstore.h"

class QDateEdit;
class QLineEdit;

namespace orbadil::registry {

class AnimalList;

// Screen 021: moves animals between a current owner and the next one. Moving only changes the
// lists; "&Transferir" writes every change in one go.
class TfrmTransferir_Animal : public QWidget {
    Q_OBJECT

  public:
    explicit TfrmTransferir_Animal(QWidget* parent = nullptr);
    ~TfrmTransferir_Animal() override;

    // Fills side 1 (current owner) or 2 (next owner) and reads that owner's animals, leaving
    // out those the other side shows.
    void setOwner(int side, const QString& code, const QString& name, const QString& address);
    // Captions of a side's list, in order.
    QStringList animals(int side) const;
    void selectAnimal(int side, int row);

    void moveSelected();  // ">"
    void moveAll();       // ">>"
    void backSelected();  // "<"
    void backAll();       // "<<"
    void clear();         // "&Limpar"
    void transfer();      // "&Transferir"

  private:
    struct Side {
        QLineEdit* code;
        QLineEdit* name;
        QLineEdit* address;
        AnimalList* list;
    };
    QWidget* buildSide(int number, const QString& title, const QStringList& captions);
    Side& side(int number) { return number == 1 ? first_ : second_; }
    const Side& side(int number) const { return number == 1 ? first_ : second_; }
    TransferSide transferSide(int number) const;
    void openSearch(int target);

    QDateEdit* dtpTransferencia_;
    Side first_{};
    Side second_{};
};

}  // namespace orbadil::registry
