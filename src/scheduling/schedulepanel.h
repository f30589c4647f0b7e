#pragma once

#include <QList>
#include <QWidget>
#include <functional>

#include "db/query.h"
#include "scheduling/professionalstore.h"

class QCheckBox;
class QDateEdit;
class QFormLayout;
class QLabel;
class QTimeEdit;
class QTreeWidget;

namespace orbadil {
class DbLookupCombo;
}

namespace orbadil::scheduling {

// One of the professional's three schedules: the inputs of a period, "&Incluir", "&Excluir"
// and the list the lines wait in until the professional is saved.
class SchedulePanel : public QWidget {
    Q_OBJECT

  public:
    enum class Kind { Journeys, Impediments, Extras };
    SchedulePanel(Kind kind, const QString& title, QWidget* parent);

    // Whether lines may change now; the panel refuses otherwise.
    void setEditingTest(std::function<bool()> editing) { editing_ = std::move(editing); }
    void setUnits(const db::Query& units);
    void setStart(const QDateTime& now);
    void setProfessionalName(const QString& name);

    const QList<ScheduleLine>& lines() const { return lines_; }
    void setLines(const QList<ScheduleLine>& lines);

    // "&Incluir" and "&Excluir".
    void include();
    void exclude();

  private:
    QFormLayout* buildInputs(const QString& title);
    void buildWeekdays(QFormLayout* form);
    void showLines();
    QStringList columnsOf(const ScheduleLine& line) const;
    Period typedPeriod() const;
    bool refused(bool failed, const QString& message, QWidget* field);

    Kind kind_;
    std::function<bool()> editing_;
    QList<ScheduleLine> lines_;
    QLabel* name_ = nullptr;
    DbLookupCombo* unit_ = nullptr;
    QDateEdit* startDate_ = nullptr;
    QDateEdit* endDate_ = nullptr;
    QTimeEdit* startTime_ = nullptr;
    QTimeEdit* endTime_ = nullptr;
    QList<QCheckBox*> weekdays_;
    QTreeWidget* list_ = nullptr;
};

}  // namespace orbadil::scheduling
