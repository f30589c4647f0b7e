#pragma once

#include <QWidget>

class QComboBox;

namespace orbadil::attendance {

// The month, year and unit of the monthly count (tag 51).
class TfrmSelRelAgendaMensal : public QWidget {
    Q_OBJECT
  public:
    explicit TfrmSelRelAgendaMensal(int tag, QWidget* parent = nullptr);
    void showReport();  // "&Gerar relatório..."

  private:
    int tag_;
    QComboBox* cbbUnidade_;
    QComboBox* cbbAno_;
    QComboBox* cbbMes_;
};

}  // namespace orbadil::attendance
