#pragma once

#include <QDateTime>
#include <QString>

#include "report/document.h"

class QWidget;

namespace orbadil::attendance {

// The attendance a printed prescription heads with, as the record shows it.
struct PrescriptionHeading {
    QString attendance;
    QDateTime when;
    QString bookedUnit;  // key
    QString owner, ownerName;
    QString animal, animalName;
};

// The printed prescription: the prescription on show, one detail row per line of its text; a
// long text goes on over the next pages, and a line wider than the page wraps.
class TfrmRelReceituario {
  public:
    static report::Document document(const PrescriptionHeading& heading, const QString& text);
    static void preview(QWidget* parent, const PrescriptionHeading& heading, const QString& text);
};

// The standard prescription text's printout.
class TfrmreceituarioPadraoImp {
  public:
    static report::Document document();
    static void preview(QWidget* parent);
};

}  // namespace orbadil::attendance
