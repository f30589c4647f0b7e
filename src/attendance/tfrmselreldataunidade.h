#pragma once

#include <QWidget>

class QComboBox;
class QDateEdit;

namespace orbadil::attendance {

// "Seleção de relatório.": a period and a unit for the report its tag names (50: the daily
// agenda; 38 and 39: the registry reports).
class TfrmSelRelDataUnidade : public QWidget {
    Q_OBJECT
  public:
    explicit TfrmSelRelDataUnidade(int tag, QWidget* parent = nullptr);
    int tag() const { return tag_; }
    void showReport();  // "&Visualizar impr."

  private:
    int tag_;
    QComboBox* cbbUnidade_;
    QDateEdit* dtpInicio_;
    QDateEdit* dtpFim_;
};

}  // namespace orbadil::attendance
