#pragma once

#include <QWidget>

class QComboBox;
class QDateEdit;
class QPushButton;

namespace orbadil::utilities {

// "Exporta Agendamento": the attendances of a period, of one booked unit or all, written to a
// dBase file.
class TfrmExportaTabelaAgendamento : public QWidget {
    Q_OBJECT
  public:
    explicit TfrmExportaTabelaAgendamento(QWidget* parent = nullptr);
    void exportRows();  // "Exportar..."

  private:
    QDateEdit* dtpInicio_;
    QDateEdit* dtpFim_;
    QComboBox* cbbUnidade_;
};

}  // namespace orbadil::utilities
