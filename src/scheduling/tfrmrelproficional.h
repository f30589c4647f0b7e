#pragma once

#include "report/document.h"

class QWidget;

namespace orbadil::scheduling {

// Listing 042 "Profissionais cadastrados.": the professionals by unit.
class TfrmRelProficional {
  public:
    static report::Document document();
    static void preview(QWidget* parent, bool modal);
};

}  // namespace orbadil::scheduling
