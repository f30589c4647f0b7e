#pragma once

#include <QWidget>
#include <functional>

#include "attendance/tfrmrelreceituario.h"
#include "common/recordcommands.h"
#include "db/recordset.h"

class QLabel;

namespace orbadil {
class DbLookupCombo;
class DbMemo;
}  // namespace orbadil

namespace orbadil::attendance {

// The "Receituários" tab of the attendance record: the prescriptions of the
// attendance on show.
class PrescriptionPage : public QWidget {
    Q_OBJECT

  public:
    struct Attendance {
        std::function<QString()> key;  // empty while unsaved
        std::function<PrescriptionHeading()> heading;
    };
    PrescriptionPage(Attendance attendance, QWidget* parent);

    db::RecordSet& prescriptions() { return *qryReceituario_; }
    QAction* action(RecordCommand command) const { return commands_->action(command); }
    QString total() const;

    // The attendance on show changed: its prescriptions, or none.
    void load();
    void guardShortcuts() { commands_->guardShortcuts(); }

    void append();
    void edit();
    void refresh();
    void post();
    void cancel();
    void remove();
    void insertWeightText();
    void insertStandardText();
    void print();

  private:
    void open(const QString& key);
    void openWeights();
    bool editing();
    void putInFront(const QString& text);

    Attendance attendance_;
    db::RecordSet* qryReceituario_;
    RecordCommands* commands_ = nullptr;
    DbLookupCombo* weights_ = nullptr;
    DbMemo* text_ = nullptr;
    QLabel* total_ = nullptr;
    bool weightsOpen_ = false;
};

}  // namespace orbadil::attendance
