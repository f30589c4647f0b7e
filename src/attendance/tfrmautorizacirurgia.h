#pragma once

#include <QString>
#include <QStringList>

#include "report/document.h"

class QWidget;

namespace orbadil::report {
class Row;
}

namespace orbadil::attendance {

// The name of the municipal zoonosis-control system under the form's title.
inline const QString kSystemHeading =
    QStringLiteral("Sistema de Controle de Zoonoses - Prefeitura Municipal de Valmarosa");

// The surgery authorisation form: a report of the attendance on show, printed one
// detail row per line of the form.
class TfrmAutorizaCirurgia {
  public:
    // The form for the attendance (keys as decimal text; any blank: headings alone).
    static report::Document document(const QString& owner, const QString& animal,
                                     const QString& attendance);
    // Shows it in a modal preview.
    static void preview(QWidget* parent, const QString& owner, const QString& animal,
                        const QString& attendance);

    // The authorisation sentence for the attendance.
    static QString sentence(const QString& attendance);
    // The phone line: "Tel.:" and the phones longer than 10 characters.
    static QString phones(const QString& residential, const QString& mobile,
                          const QString& message);
    // The lines of the form for one row of the report query.
    static QStringList lines(const report::Row& row, const QString& sentence);
};

}  // namespace orbadil::attendance
