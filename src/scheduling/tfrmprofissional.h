/*
 * Declares the maintenance screen for professionals. It overrides MaintenanceScreen's write,
 * after-write, after-cancel, delete, search and listing hooks and holds three SchedulePanel lists:
 * journeys, impediments and extra hours. Callers reach the lists through read-only accessors.
 */
#pragma once

#include "common/maintenance.h"
#include "scheduling/professionalstore.h"

class QGridLayout;

namespace orbadil::scheduling {

class SchedulePanel;

// 007: the professionals, each with its journeys, impediments and extra hours.
class TfrmProfissional : public MaintenanceScreen {
    Q_OBJECT

  public:
    explicit TfrmProfissional(QWidget* parent = nullptr);

    // Each accessor returns null until its panel has been created, since the fields start as
    // nullptr.
    SchedulePanel* journeys() const { return journeys_; }
    SchedulePanel* impediments() const { return impediments_; }
    SchedulePanel* extras() const { return extras_; }

  protected:
    void writeRow(bool inserting) override;
    void afterWrite(bool inserting) override;
    void afterCancel() override;
    void deleteRow(const QString& key) override;
    void openSearch() override;
    void printListing() override;

  private:
    void buildSchedules(QGridLayout* grid);
    void loadUnits();
    void stateChanged();
    void showStoredSchedules();
    void showSchedules(const Schedules& schedules, const QString& owner);
    Schedules typedSchedules() const;

    DbLookupCombo* dblUnidade_ = nullptr;
    SchedulePanel* journeys_ = nullptr;
    SchedulePanel* impediments_ = nullptr;
    SchedulePanel* extras_ = nullptr;
    QString listsOwner_;  // whose stored lists are shown; empty for a new professional's
    bool saving_ = false;
};

}  // namespace orbadil::scheduling
