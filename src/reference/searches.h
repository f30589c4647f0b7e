#pragma once

#include "common/searchdialog.h"

// The search dialogs of the medicine, attendance status and procedure screens.
namespace orbadil::reference {

class TfrmMedicamentoPesquisa : public SearchDialog {
    Q_OBJECT

  public:
    explicit TfrmMedicamentoPesquisa(QWidget* parent = nullptr);
};

class TfrmAtendimentoStatusPesquisa : public SearchDialog {
    Q_OBJECT

  public:
    explicit TfrmAtendimentoStatusPesquisa(QWidget* parent = nullptr);
};

// Live: every row it moves to is shown on the procedure screen at once.
class TfrmTipoProcedimentoPesquisa : public SearchDialog {
    Q_OBJECT

  public:
    explicit TfrmTipoProcedimentoPesquisa(QWidget* parent = nullptr);
};

}  // namespace orbadil::reference
