#pragma once

#include <QDate>
#include <QString>

#include "db/query.h"
#include "report/document.h"
#include "report/report.h"

class QWidget;

namespace orbadil::scheduling {

// What the selection hands report 040: both days whole, and a professional's key ("0": all).
struct ProfessionalAgenda {
    QDate start, end;
    QString professional = QStringLiteral("0");
};

// Report 040 "Agenda do Profissionai": the attendances of a period by professional.
class TfrmRelAgendaProfissional {
  public:
    static db::Query query(const ProfessionalAgenda& agenda);
    static report::Report layout(const ProfessionalAgenda& agenda);
    static report::Document document(const ProfessionalAgenda& agenda);
    // Shows the preview and returns when it closes.
    static void preview(QWidget* parent, const ProfessionalAgenda& agenda);
};

}  // namespace orbadil::scheduling
