#pragma once

#include <QWidget>
#include <functional>
#include <memory>

class QComboBox;
class QLineEdit;

namespace orbadil {
class DbGrid;
class SortedRows;
}  // namespace orbadil
namespace orbadil::db {
class RecordSet;
}

namespace orbadil::attendance {

// "Localizar": finds attendances of active owners by one field and hands the chosen one's
// key to the agenda.
class TfrmAgendaLocalizarProp : public QWidget {
    Q_OBJECT
  public:
    TfrmAgendaLocalizarProp(std::function<void(const QString& key)> choose,
                            QWidget* parent = nullptr);
    ~TfrmAgendaLocalizarProp() override;

    db::RecordSet& rows() { return *rows_; }
    void search();  // "&Pesquisar"
    void accept();  // "&OK"

  private:
    std::function<void(const QString&)> choose_;
    db::RecordSet* rows_;
    QComboBox* cbbSelecao_;
    QLineEdit* edtTexto_;
    DbGrid* grid_;
    std::unique_ptr<SortedRows> sorted_;
};

}  // namespace orbadil::attendance
