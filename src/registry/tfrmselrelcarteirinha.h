#pragma once

#include <QWidget>

#include "report/document.h"

class QComboBox;
class QLineEdit;

namespace orbadil {
class DbGrid;
}
namespace orbadil::db {
class RecordSet;
}

namespace orbadil::registry {

// "Impressão de carteira de identificação...": an owner's animals, and the card of the one
// chosen in either layout.
class TfrmSelRelCarteirinha : public QWidget {
    Q_OBJECT

  public:
    explicit TfrmSelRelCarteirinha(QWidget* parent = nullptr);

    db::RecordSet& rows() { return *query_; }
    void search();                                // "&Localizar"
    void print(report::Orientation orientation);  // the two print buttons

  private:
    QStringList statement() const;
    void refuse(const QString& message, QWidget* field);

    db::RecordSet* query_;
    QComboBox* cbbCampo_;
    QLineEdit* edtTexto_;
    DbGrid* grid_;
};

}  // namespace orbadil::registry
