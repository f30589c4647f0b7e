#pragma once

#include <QWidget>
#include <memory>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QTableView;

namespace orbadil {
class StatusPanels;
}
namespace orbadil::db {
class Query;
}

namespace orbadil::utilities {

class HeldRows;

// "Exportação de tabelas": the export view's rows of a period, searched, shown and written to
// a dBase file with its data dictionary.
class TfrmExportaTabelas : public QWidget {
    Q_OBJECT
  public:
    // More rows than this are never exported, and never held for the grid.
    static constexpr qint64 kExportLimit = 120000;

    explicit TfrmExportaTabelas(QWidget* parent = nullptr);
    ~TfrmExportaTabelas() override;

    void search();      // "&Pesquisar"
    void exportRows();  // "&Exportar"

  private:
    void buildControls();
    QStringList statement() const;
    db::Query periodQuery(const QStringList& lines) const;
    void readRows();
    void searchCancelled();

    QComboBox* cbbTabela_;
    QDateEdit* dtpInicial_;
    QDateEdit* dtpFinal_;
    QRadioButton* rbtAtendimento_;
    QRadioButton* rbtCriacao_;
    QComboBox* cbbStatus_;
    QPushButton* bmpPesquisar_;
    QPushButton* bmpExportar_;
    QGroupBox* grbDados_;
    QTableView* dbgDados_;
    HeldRows* rows_;
    std::unique_ptr<StatusPanels> status_;
};

}  // namespace orbadil::utilities
