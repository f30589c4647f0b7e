#pragma once

#include "common/searchdialog.h"

namespace orbadil::scheduling {

// "Pesquisa profissional.": finds professionals by key or by the beginning of the name and
// loads the chosen one into the professionals screen.
class TfrmProfissionalPesquisa : public SearchDialog {
    Q_OBJECT

  public:
    explicit TfrmProfissionalPesquisa(QWidget* parent = nullptr);
};

}  // namespace orbadil::scheduling
