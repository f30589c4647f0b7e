#pragma once

#include <QDate>
#include <QWidget>
#include <memory>
#include <optional>

#include "attendance/agendastatements.h"

class QCalendarWidget;
class QGroupBox;
class QMenu;
class QRadioButton;
class QTabWidget;
class QTableWidget;

namespace orbadil {
class DbGrid;
class SortedRows;
class DbLookupCombo;
class StatusPanels;
}  // namespace orbadil
namespace orbadil::db {
class RecordSet;
}

namespace orbadil::attendance {

// Screen 23: the attendances of a day, month or year, and the week's attendances counted by
// weekday and time band. It only reads.
class TfrmAgenda : public QWidget {
    Q_OBJECT
  public:
    explicit TfrmAgenda(QWidget* parent = nullptr);
    ~TfrmAgenda() override;

    db::RecordSet& dayList() { return *qryAtendimento_; }
    QString statusText() const;
    // The calendars' date, as a click on either calendar sets it (without refreshing).
    void setDate(QDate date);

    void refresh();      // "Atualizar"
    void refreshWeek();  // "&Atualizar" of the weekly tab
    void clearFilters();
    void openRecord();
    void openSearch();
    // The day list becomes the one attendance, whatever its owner's status.
    void showAttendance(const QString& key);
    // The period summary's text; empty when the day list has no rows.
    QString summaryText();
    void showSummary();
    void runReport();

  private:
    QWidget* buildPrincipal();
    QWidget* buildWeekly();
    void buildPopup();
    void keepInStep(DbLookupCombo* list, DbLookupCombo* twin);
    AgendaFilter filter() const;
    bool weekRegistered();
    bool loadDayList();
    void loadWeek();
    void countWeek(QDate first, QDate last);
    void writeLabels(const std::array<QDate, 7>& dates);
    void clearCounts();
    void showTotals(int weekTotal);
    QStringList unitStatusLines(const QString& unit);

    QTabWidget* tabs_;
    QCalendarWidget* mcdPrincipal_;
    QCalendarWidget* mclAgendaSemanal_;
    DbLookupCombo* dblUnidadeTrabalho_;
    DbLookupCombo* dblStatus_;
    DbLookupCombo* dblUnidadeSemanal_;
    DbLookupCombo* dblStatusSemanal_;
    QGroupBox* rdgFiltro_;
    QRadioButton* rdbDia_;
    QRadioButton* rdbMes_;
    QRadioButton* rdbAno_;
    QList<QRadioButton*> reports_;
    db::RecordSet* qryAtendimento_;
    DbGrid* dbgPrincipal_;
    std::unique_ptr<SortedRows> sorted_;
    QTableWidget* stgAgenda_;
    QMenu* popup_;
    std::unique_ptr<StatusPanels> status_;
};

}  // namespace orbadil::attendance
