#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;

namespace orbadil {
class DbGrid;
}
namespace orbadil::db {
class RecordSet;
}

namespace orbadil::scheduling {

// The owner the search returned. The id is kept for the whole run and starts at 0.
struct ChosenOwner {
    qint64 id = 0;
    QString name;
    QString document;  // CPF or CNPJ
};

// "Pesquisa": finds owners by CPF/CNPJ or by a piece of the name, for the special booking tab.
class TMapaDisponibilidadePesquisa : public QDialog {
    Q_OBJECT
  public:
    explicit TMapaDisponibilidadePesquisa(QWidget* parent = nullptr);
    ~TMapaDisponibilidadePesquisa() override;

    static ChosenOwner& chosen();

    db::RecordSet& rows() { return *rows_; }
    void search();  // "&Pesquisar"
    void choose();  // "&OK"

  private:
    db::RecordSet* rows_;
    QComboBox* cbbSelecione_;
    QLineEdit* edtDados_;
    DbGrid* dbgPesquisa_;
};

}  // namespace orbadil::scheduling
