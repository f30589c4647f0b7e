#pragma once

#include <QString>
#include <optional>

#include "report/document.h"

class QWidget;

namespace orbadil::attendance {

// Sheet REL037: one animal's occurrences in date order, under its owner and address.
class TfrmRelRegistroOcorrencia {
  public:
    // None when the animal has no occurrence. Keys as decimal text.
    static std::optional<report::Document> document(const QString& animal, const QString& owner);
    // Says so when there is nothing to print; otherwise a modal preview.
    static void preview(QWidget* parent, const QString& animal, const QString& owner);
    // The sheet's statement; without the animal and owner it reads every occurrence.
    static QStringList statement(const QString& animal = {}, const QString& owner = {});
};

}  // namespace orbadil::attendance
