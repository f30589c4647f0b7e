#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include "report/document.h"

class QWidget;

namespace orbadil::attendance {

// The contact phone of the daily agenda: the first of the residential, mobile and message
// phones that holds a digit (an empty mask, a blank or a null is no phone), without its area
// code; a mobile or message phone after ";"; "..." after any phone.
QString contactPhone(const QString& residential, const QString& mobile, const QString& message);

// The years the month selection offers: 2005 to the current one.
QStringList reportYears(int currentYear);

// What the day-and-unit selection hands the daily agenda.
struct AgendaPeriod {
    QDate start, end;
    QString unit;  // key as text; "0": every unit
};

// REL050 "Agenda Diária": the attendances of a period by booked unit and day.
class TfrmRelAgendaDiaria {
  public:
    static report::Document document(const AgendaPeriod& period);
    static void preview(QWidget* parent, const AgendaPeriod& period);
};

// What the month selection hands the monthly count; blank parts refuse the report.
struct AgendaMonth {
    QString year, month, unit;  // digits as text; unit "0": every unit
};

// REL051 "Relatório Mensal": procedures per unit and professional in a month.
class TfrmRelAgendaMensalProcedimento {
  public:
    // Says so and returns false when the year, month or unit is blank.
    static bool complete(const AgendaMonth& month);
    static report::Document document(const AgendaMonth& month);
    static void preview(QWidget* parent, const AgendaMonth& month);
};

// REL052 "Agenda Anual das Unidades": every attendance by unit and status.
class TfrmRelAgendaMensal {
  public:
    static report::Document document();
    static void preview(QWidget* parent, bool modal = false);
};

}  // namespace orbadil::attendance
