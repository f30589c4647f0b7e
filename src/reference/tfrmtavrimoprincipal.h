#pragma once

#include "common/maintenance.h"

class QComboBox;

namespace orbadil::reference {

// The editor of the vaccination records' three small tables: vaccine types, reasons for not
// vaccinating and vaccinal occurrences. Its fields, commands and grid follow the table chosen.
class TfrmTavrimoPrincipal : public MaintenanceScreen {
    Q_OBJECT

  public:
    explicit TfrmTavrimoPrincipal(QWidget* parent = nullptr);
    // As choosing the entry in "Selecione uma tabela:" does; -1 chooses none.
    void chooseTable(int index);

  protected:
    void afterWrite(bool inserting) override;

  private:
    QComboBox* cbbTabela_;
    DbEdit* dbeId_;
};

}  // namespace orbadil::reference
