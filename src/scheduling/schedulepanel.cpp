/*
 * Builds one schedule panel per Kind: a form for unit, dates and times (plus weekday boxes for
 * journeys), Incluir and Excluir buttons, and a list. lines_ holds the panel's state: setLines
 * replaces it, include and exclude change it, and showLines redraws the tree from it in order, so
 * a tree row's index is its index in lines_. include refuses unless the editing test passes, then
 * checks the typed period against every listed one with conflicts before adding it. Widget
 * objectNames are a role prefix plus the kind's suffix, such as "pnl" + "Jornada".
 */
#include "scheduling/schedulepanel.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "common/dbwidgets.h"
#include "common/formats.h"
#include "common/inputs.h"
#include "common/messages.h"
#include "common/period.h"

namespace orbadil::scheduling {

namespace {

const QString kNotEditing =
    QStringLiteral("Para incluir um intervalo clique em novo ou em alterar!");
const QString kConflict =
    QStringLiteral("Conflito entre horário/data.\rVerifique se o horário/data esta coincidindo. ");

// The box's caption, the name written for it, and the box's objectName.
struct Weekday {
    const char* name;
    QString caption, stored;
};
// The order matters: buildWeekdays creates the boxes in this order, and include maps box i back to
// entry i for the stored name.
const Weekday kWeekdays[] = {
    {"chkDomingo", QStringLiteral("Domingo"), QStringLiteral("Domingo")},
    {"chkSegunda", QStringLiteral("Segunda"), QStringLiteral("Segunda")},
    {"chkTerca", QStringLiteral("Terça"), QStringLiteral("Terça")},
    {"chkQuarta", QStringLiteral("Quarta"), QStringLiteral("Quarta")},
    {"chkQuinta", QStringLiteral("Quinta"), QStringLiteral("Quinta")},
    {"chkSexta", QStringLiteral("Sexta"), QStringLiteral("Sexta")},
    // The box reads "Sabado"; dia_semana knows the day as "Sebado".
    {"chkSabado", QStringLiteral("Sabado"), QStringLiteral("Sebado")},
};

// Gives the suffix of every objectName in the panel; Extras falls through to "Extra".
QString suffixOf(SchedulePanel::Kind kind) {
    switch (kind) {
        case SchedulePanel::Kind::Journeys:
            return QStringLiteral("Jornada");
        case SchedulePanel::Kind::Impediments:
            return QStringLiteral("Impedimento");
        case SchedulePanel::Kind::Extras:
            break;
    }
    return QStringLiteral("Extra");
}

// The titles must match the order of columnsOf. Journeys have eight columns, with dates and times
// interleaved; the other kinds have six, with both dates before both times.
QStringList titlesOf(SchedulePanel::Kind kind) {
    switch (kind) {
        case SchedulePanel::Kind::Journeys:
            return {QStringLiteral("Cod. unidade"),  QStringLiteral("Unidade"),
                    QStringLiteral("Data inicial"),  QStringLiteral("Hora inical"),
                    QStringLiteral("Data final"),    QStringLiteral("Hora final"),
                    QStringLiteral("Dia da semana"), QStringLiteral("Cod. semana")};
        case SchedulePanel::Kind::Impediments:
            return {QStringLiteral("Cod. Unidade"), QStringLiteral("Unidade"),
                    QStringLiteral("Data inical"),  QStringLiteral("Data final"),
                    QStringLiteral("Hora inicial"), QStringLiteral("Hora final")};
        case SchedulePanel::Kind::Extras:
            break;
    }
    return {QStringLiteral("Cod. Unidade"), QStringLiteral("Unidade"),
            QStringLiteral("Data inicial"), QStringLiteral("Data final"),
            QStringLiteral("Hora inicial"), QStringLiteral("Hora final")};
}

// The captions of the inputs and buttons. The journeys and one of the tabs show at once, beside
// the personal data, so each letter marks one caption of the screen, and none of the menu bar's
// (the groups are disabled while browsing, when the menu bar would take it). The tabs have no
// letter left: Tab reaches them.
struct Captions {
    QString unit, startDate, endDate, startTime, endTime, include, exclude;
};

// Only the journeys panel gets & accelerators; the other kinds show the same words without them.
Captions captionsOf(SchedulePanel::Kind kind) {
    if (kind == SchedulePanel::Kind::Journeys)
        return {QStringLiteral("Unidade de atendi&mento:"),
                QStringLiteral("Data &inicial:"),
                QStringLiteral("Data &final:"),
                QStringLiteral("&Hora inicial:"),
                QStringLiteral("Hora fina&l:"),
                QStringLiteral("I&ncluir"),
                QStringLiteral("E&xcluir")};
    return {QStringLiteral("Unidade:"),    QStringLiteral("Data inicial:"),
            QStringLiteral("Data final:"), QStringLiteral("Hora inicial:"),
            QStringLiteral("Hora final:"), QStringLiteral("Incluir"),
            QStringLiteral("Excluir")};
}

// For example, nameFor("lvw", Kind::Impediments) gives "lvwImpedimento".
QString nameFor(const char* role, SchedulePanel::Kind kind) {
    return QLatin1String(role) + suffixOf(kind);
}

// Seconds are always shown, though the inputs only hold hours and minutes, so a typed 08:30 lists
// as 08:30:00.
QString timeText(const QTime& time) {
    return time.toString(QStringLiteral("HH:mm:ss"));
}

}  // namespace

// The group box takes all the stretch, and the stretch placed before the buttons pushes them to
// the right. Button names follow the same scheme, such as "bmpIncluir" + "Jornada". The list is at
// least six text lines tall.
SchedulePanel::SchedulePanel(Kind kind, const QString& title, QWidget* parent)
    : QWidget(parent), kind_(kind) {
    setObjectName(nameFor("pnl", kind));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* group = new QGroupBox(title, this);
    group->setObjectName(nameFor("grp", kind));
    layout->addWidget(group, 1);
    auto* inner = new QVBoxLayout(group);
    QFormLayout* form = buildInputs(title);
    inner->addLayout(form);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    const QString suffix = suffixOf(kind);
    QPushButton* add = commandButton(qPrintable(QStringLiteral("bmpIncluir") + suffix),
                                     captionsOf(kind).include, group);
    QPushButton* remove = commandButton(qPrintable(QStringLiteral("bmpExcluir") + suffix),
                                        captionsOf(kind).exclude, group);
    buttons->addWidget(add);
    buttons->addWidget(remove);
    inner->addLayout(buttons);
    connect(add, &QPushButton::clicked, this, &SchedulePanel::include);
    connect(remove, &QPushButton::clicked, this, &SchedulePanel::exclude);

    list_ = new QTreeWidget(group);
    list_->setObjectName(nameFor("lvw", kind));
    list_->setRootIsDecorated(false);
    list_->setHeaderLabels(titlesOf(kind));
    list_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    list_->setMinimumHeight(list_->fontMetrics().height() * 6);
    inner->addWidget(list_, 1);
}

// Only impediment and extra panels get the bold name label, whose accessible name is the title.
// For journeys name_ stays null, which setProfessionalName relies on. Dates start at today and
// times show only HH:mm. Weekday boxes are built for journeys alone, so weekdays_ stays empty for
// the other kinds.
QFormLayout* SchedulePanel::buildInputs(const QString& title) {
    auto* form = new QFormLayout;
    if (kind_ != Kind::Journeys) {
        name_ = new QLabel(this);
        name_->setObjectName(nameFor("lblNome", kind_));
        QFont bold = name_->font();
        bold.setBold(true);
        name_->setFont(bold);
        name_->setAccessibleName(title);
        form->addRow(name_);
    }
    unit_ = new DbLookupCombo(this);
    unit_->setObjectName(nameFor("dblUnidade", kind_));
    moveFocusOnEnter(unit_);
    const Captions captions = captionsOf(kind_);
    addLabelledRow(form, captions.unit, unit_);
    auto date = [this](const char* role) {
        return datePicker(qPrintable(nameFor(role, kind_)), QDate::currentDate());
    };
    auto time = [this](const char* role) {
        auto* edit = new QTimeEdit(this);
        edit->setObjectName(nameFor(role, kind_));
        edit->setDisplayFormat(QStringLiteral("HH:mm"));
        moveFocusOnEnter(edit);
        return edit;
    };
    startDate_ = date("dtpDataInicial");
    endDate_ = date("dtpDataFinal");
    startTime_ = time("dtpHoraInicial");
    endTime_ = time("dtpHoraFinal");
    auto* dates = new QHBoxLayout;
    auto* left = new QFormLayout;
    auto* right = new QFormLayout;
    addLabelledRow(left, captions.startDate, startDate_);
    addLabelledRow(left, captions.endDate, endDate_);
    addLabelledRow(right, captions.startTime, startTime_);
    addLabelledRow(right, captions.endTime, endTime_);
    dates->addLayout(left);
    dates->addLayout(right);
    form->addRow(dates);
    if (kind_ == Kind::Journeys) buildWeekdays(form);
    return form;
}

// Each box is appended to weekdays_ in kWeekdays order and takes its objectName from the table.
void SchedulePanel::buildWeekdays(QFormLayout* form) {
    auto* row = new QHBoxLayout;
    for (const Weekday& day : kWeekdays) {
        auto* box = new QCheckBox(day.caption, this);
        box->setObjectName(QLatin1String(day.name));
        moveFocusOnEnter(box);
        row->addWidget(box);
        weekdays_ << box;
    }
    row->addStretch();
    form->addRow(row);
}

// The combo is keyed by id_Unidade_trabalho and shows nome.
void SchedulePanel::setUnits(const db::Query& units) {
    unit_->loadList(units, QStringLiteral("id_Unidade_trabalho"), QStringLiteral("nome"));
    // Only a journey needs a unit: the other lists start with a blank entry.
    if (kind_ != Kind::Journeys) unit_->insertItem(0, QString());
    // Index -1 leaves no unit chosen, even where a blank entry sits at index 0.
    unit_->setCurrentIndex(-1);
}

// Seconds and milliseconds are dropped: 14:37:52 sets both time inputs to 14:37.
void SchedulePanel::setStart(const QDateTime& now) {
    for (QDateEdit* edit : {startDate_, endDate_}) edit->setDate(now.date());
    const QTime minute(now.time().hour(), now.time().minute());
    for (QTimeEdit* edit : {startTime_, endTime_}) edit->setTime(minute);
}

// Does nothing on the journeys panel, which has no name label.
void SchedulePanel::setProfessionalName(const QString& name) {
    if (name_) name_->setText(name);
}

void SchedulePanel::setLines(const QList<ScheduleLine>& lines) {
    lines_ = lines;
    showLines();
}

// The last journey column is always empty.
QStringList SchedulePanel::columnsOf(const ScheduleLine& line) const {
    const Period& p = line.period;
    if (kind_ == Kind::Journeys)
        return {line.unit,
                line.unitName,
                formatDate(p.startDate),
                timeText(p.startTime),
                formatDate(p.endDate),
                timeText(p.endTime),
                line.weekday,
                QString()};
    return {line.unit,
            line.unitName,
            formatDate(p.startDate),
            formatDate(p.endDate),
            timeText(p.startTime),
            timeText(p.endTime)};
}

// Rebuilds every item from lines_, so the tree and the list stay aligned.
void SchedulePanel::showLines() {
    list_->clear();
    for (const ScheduleLine& line : std::as_const(lines_))
        list_->addTopLevelItem(new QTreeWidgetItem(columnsOf(line)));
}

Period SchedulePanel::typedPeriod() const {
    return {startDate_->date(), endDate_->date(), startTime_->time(), endTime_->time()};
}

// Returns true after showing the message and, when a field is given, focusing it. Returns false
// and does nothing otherwise.
bool SchedulePanel::refused(bool failed, const QString& message, QWidget* field) {
    if (!failed) return false;
    MessageService::current().information(message);
    if (field) field->setFocus();
    return true;
}

// Refusals come in this order: not editing; a journey with no day ticked; a journey with no unit;
// then a conflict, which also covers a malformed period because conflicts returns true for one.
// The weekday plays no part in the conflict test, so a journey that overlaps a listed line in both
// dates and times is refused even on another day.
void SchedulePanel::include() {
    if (refused(!editing_ || !editing_(), kNotEditing, nullptr)) return;
    const bool journeys = kind_ == Kind::Journeys;
    const bool ticked =
        std::any_of(weekdays_.cbegin(), weekdays_.cend(), [](auto* b) { return b->isChecked(); });
    if (journeys &&
        refused(!ticked, QStringLiteral("Falta selecionar um dia da semana."), weekdays_.first()))
        return;
    const QVariant unit = unit_->key();
    if (journeys &&
        refused(unit.isNull(), QStringLiteral("Falta selecionar a unidade de atendimento."), unit_))
        return;
    const Period period = typedPeriod();
    if (refused(conflicts(period, periodsOf(lines_)), kConflict, startDate_)) return;
    // Without a unit, the line keeps an empty key and name, which unitValue later writes as NULL.
    ScheduleLine line{unit.isNull() ? QString() : unit.toString(),
                      unit.isNull() ? QString() : unit_->currentText(),
                      period,
                      {}};
    if (!journeys) {
        lines_ << line;
    } else {
        // Days ticked together are one period: they are not checked against one another.
        for (int i = 0; i < weekdays_.size(); ++i) {
            if (!weekdays_[i]->isChecked()) continue;
            line.weekday = kWeekdays[i].stored;
            lines_ << line;
        }
    }
    showLines();
}

// Requires the editing test to pass and a current item that is selected. The item's row index is
// used directly on lines_, since showLines keeps the two aligned.
void SchedulePanel::exclude() {
    if (refused(!editing_ || !editing_(), kNotEditing, nullptr)) return;
    QTreeWidgetItem* chosen = list_->currentItem();
    if (refused(!chosen || !chosen->isSelected(),
                QStringLiteral("Selecione o registro a ser excluído."), list_))
        return;
    lines_.removeAt(list_->indexOfTopLevelItem(chosen));
    showLines();
}

}  // namespace orbadil::scheduling
