#pragma once

#include "report/document.h"

class QWidget;

namespace orbadil::scheduling {

// Report REL51, the quota programme: the pending drafts with the sums of their vacancies.
class TrelMapaDisponibilidadeRascunho {
  public:
    static report::Document document();
    // Reads the rows and shows the preview over the parent window.
    static void preview(QWidget* parent, bool modal);
};

}  // namespace orbadil::scheduling
