#pragma once

#include <QWidget>

class QComboBox;
class QDateEdit;

namespace orbadil::scheduling {

// "Agenda profissional.": a professional (or all) and a period for report 040.
class TfrmSelAgendaProfissional : public QWidget {
    Q_OBJECT

  public:
    explicit TfrmSelAgendaProfissional(QWidget* parent = nullptr);
    // "&Visualizar...": the preview, then the dialog closes.
    void showReport();

  private:
    void loadProfessionals();

    QComboBox* cbbProfissional_;
    QDateEdit* dtpInicial_;
    QDateEdit* dtpFinal_;
};

// The one way to report 040: the menu, the agenda and the attendance record all come here.
QWidget* openProfessionalAgenda(QWidget* parent);

}  // namespace orbadil::scheduling
