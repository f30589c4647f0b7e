#pragma once

#include <QDate>
#include <QTime>
#include <QWidget>
#include <optional>

#include "app/signinstate.h"
#include "attendance/prescriptionpage.h"
#include "common/recordcommands.h"
#include "db/query.h"
#include "db/recordset.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;

class QHBoxLayout;

namespace orbadil {
class DbGrid;
class DbLookupCombo;
}  // namespace orbadil

namespace orbadil::attendance {

// The menu command (hidden) under which the attendance record is registered: screen 006 and
// the agenda open it by triggering this command of the main window.
inline constexpr char kAttendanceCommand[] = "mnuAgendaNovoAtendimento";

class TfrmAgendaNovoAtendimento;

// Opens the attendance record as the agenda does (see maincommands.h): clears the booking
// hand-over, triggers the hidden command of the main window, then loads one attendance (key > 0) or
// every attendance (key 0) with the date picker on day; key < 0 loads nothing. Returns the window,
// or nullptr when there is no main window (or the command did not open one).
TfrmAgendaNovoAtendimento* openAttendanceRecord(int key, const QDate& day);

// The attendance record: one attendance of an animal with its professionals,
// procedures and medication used, and the e-mail notice of a new one.
class TfrmAgendaNovoAtendimento : public QWidget {
    Q_OBJECT

  public:
    explicit TfrmAgendaNovoAtendimento(QWidget* parent = nullptr);
    ~TfrmAgendaNovoAtendimento() override;

    db::RecordSet& attendance() { return *qryPrincipal_; }
    db::RecordSet& professionals() { return *qryProfissional_; }
    db::RecordSet& procedures() { return *qryProcedimento_; }
    db::RecordSet& medicines() { return *qryMedicamento_; }
    db::RecordSet& summary() { return *qrySumario_; }
    PrescriptionPage& prescriptionPage() { return *prescriptions_; }
    // The key of the attendance on show; empty while unsaved.
    QString attendanceKey() const;
    // What its printed prescription heads with.
    PrescriptionHeading prescriptionHeading() const;
    QAction* action(RecordCommand command) const { return commands_->action(command); }
    // The hand-over this window took when it was created.
    const app::BookingHandOver& handOver() const { return handOver_; }

    // Shows one attendance (key > 0) or every attendance (key 0), with the date picker on day.
    void openAttendance(int key, const QDate& day);
    // The agenda's way in, called by name so that the agenda needs no header of this screen:
    // the agenda's day and the statement that reads the attendances to show.
    Q_INVOKABLE void openFromAgenda(QDate date, const QString& statement);

    // The hour field's text as a time: hours 00-23, a colon, minutes 00-59.
    static std::optional<QTime> hourOf(const QString& text);

    // The record commands.
    void append();
    void edit();
    void refresh();
    void post();
    void cancel();
    void remove() {}

    // The detail tabs.
    void addProfessional();
    void removeProfessional();
    void addProcedure();
    void removeProcedure();
    void addMedicine();
    void removeMedicine();
    void refreshSummary();
    void sortSummary(int column);
    // "&Autor. cirurgia..." and "&Receituário...".
    void authorise();
    void prescriptions();
    void professionalAgenda();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QWidget* buildIdentification();
    void button(QHBoxLayout* buttons, const char* name, const QString& caption,
                void (TfrmAgendaNovoAtendimento::*run)());
    QWidget* buildProfessionals();
    QWidget* buildProcedures();
    QWidget* buildMedicines();
    QWidget* buildSummary();
    void openLists();
    void openOwners();
    void startBooking();
    void attendanceMoved();
    void rowValuesChanged();
    void loadAnimals(const QString& ownerKey);
    void loadSterilised(const QString& animalKey);
    void loadDetails();
    void showAuthorisation();
    void storeAuthorisation();
    void updateDetailCommands();
    bool validate();
    void insertAttendance(const QDateTime& when);
    void updateAttendance(const QDateTime& when);
    void notify(int key, const QDateTime& when);
    void reloadDetail(db::RecordSet& set, const QString& statement);
    void deleteDetail(const QString& statement, db::RecordSet& set, const QString& reload);

    app::BookingHandOver handOver_;
    db::RecordSet* qryPrincipal_;
    db::RecordSet* qryProfissional_;
    db::RecordSet* qryProcedimento_;
    db::RecordSet* qryMedicamento_;
    db::RecordSet* qrySumario_;
    QStringList summaryStatement_;
    db::Query qryAuxiliar_;
    RecordCommands* commands_ = nullptr;
    PrescriptionPage* prescriptions_ = nullptr;
    QTabWidget* pages_ = nullptr;
    DbLookupCombo* units_ = nullptr;
    QDateEdit* date_ = nullptr;
    QLineEdit* hour_ = nullptr;
    QRadioButton* authorisedYes_ = nullptr;
    QRadioButton* authorisedNo_ = nullptr;
    DbLookupCombo* owners_ = nullptr;
    DbLookupCombo* animals_ = nullptr;
    DbLookupCombo* statuses_ = nullptr;
    QComboBox* sterilised_ = nullptr;
    DbLookupCombo* professionalList_ = nullptr;
    DbLookupCombo* procedureList_ = nullptr;
    DbLookupCombo* medicineList_ = nullptr;
    QLineEdit* quantity_ = nullptr;
    QLabel* measure_ = nullptr;
    DbGrid* summaryGrid_ = nullptr;
    QString shownOwner_, shownAnimal_;
    bool ownersOpen_ = false;
    bool shownOnce_ = false;
};

}  // namespace orbadil::attendance
