#pragma once

#include <QStringList>

#include "report/document.h"

class QWidget;

namespace orbadil::registry {

// Report "Animais com Transferência": every animal's ownership history, one group per animal.
class TfrmRelAnimaisTransferidos {
  public:
    static QStringList statement();
    static report::Document document();
    static void preview(QWidget* parent, bool modal);
};

}  // namespace orbadil::registry
