#pragma once

#include <QWidget>

#include "db/recordset.h"

namespace orbadil {
class DbMemo;
}

namespace orbadil::attendance {

// Screen 20, the standard prescription text: the one row of
// receituario_padrao, key 1.
class TfrmReceituarioPadrao : public QWidget {
    Q_OBJECT

  public:
    explicit TfrmReceituarioPadrao(QWidget* parent = nullptr);

    db::RecordSet& standard() { return *qryPrincipal_; }
    void change();  // "&Alterar"
    void save();    // "&Gravar"
    void print();   // "&Imprimir..."

  private:
    db::RecordSet* qryPrincipal_;
    DbMemo* text_ = nullptr;
};

}  // namespace orbadil::attendance
