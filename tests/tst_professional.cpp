// The professionals screen with its three schedules, the conflict rule, the store's single
// transaction and the search dialog, driven as a user drives them.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>
#include <QTreeWidget>

#include "app/signinstate.h"
#include "common/searchdialog.h"
#include "scheduling/schedulepanel.h"
#include "scheduling/schedulerules.h"
#include "scheduling/tfrmprofissional.h"
#include "support/driving.h"
#include "support/shell.h"
#include "support/testdatabases.h"

using namespace orbadil;
using namespace orbadil::test;
using scheduling::Period;
using scheduling::TfrmProfissional;
using Config = MaintenanceConfig;

// Registers Period with the meta-type system so QTest columns, QFETCH and QList<Period> rows can
// hold it.
Q_DECLARE_METATYPE(Period)

namespace {

// The save and delete success text, compared exactly, capitals included.
const QString kDone = QStringLiteral("Operação realizada com sucesso!");
// Matched character for character, including the "\r" line break and the trailing space.
const QString kConflict =
    QStringLiteral("Conflito entre horário/data.\rVerifique se o horário/data esta coincidindo. ");
// Shown when a schedule line is added or removed while the professional is only being browsed.
const QString kNotEditing =
    QStringLiteral("Para incluir um intervalo clique em novo ou em alterar!");

// Day comes first, then month, and the year defaults to 2026, the year most test periods use.
QDate day(int d, int m, int y = 2026) {
    return QDate(y, m, d);
}
QTime at(int h, int m = 0) {
    return QTime(h, m);
}

// One of the three lists: "Jornada", "Impedimento" or "Extra".
struct Panel {
    // A reference to the screen: a Panel must not outlive the screen it drives.
    TfrmProfissional& screen;
    // Appended to each role name, so "dtpDataInicial" with "Jornada" finds
    // "dtpDataInicialJornada".
    QString suffix;

    template <typename T>
    T* widget(const char* role) const {
        // The temporary QByteArray lives until the end of the full expression, so the const char*
        // stays valid for the whole find call.
        return find<T>(screen, (QLatin1String(role) + suffix).toLatin1().constData());
    }
    // Sets only the four inputs; nothing is added until include() is called.
    void period(QDate from, QDate to, QTime start, QTime end) const {
        widget<QDateEdit>("dtpDataInicial")->setDate(from);
        widget<QDateEdit>("dtpDataFinal")->setDate(to);
        widget<QTimeEdit>("dtpHoraInicial")->setTime(start);
        widget<QTimeEdit>("dtpHoraFinal")->setTime(end);
    }
    void unit(int key) const { pickKey(widget<QComboBox>("dblUnidade"), key); }
    // The button names follow the same role-plus-suffix rule as the widgets, for example
    // "bmpIncluirExtra".
    void include() const { click(screen, ("bmpIncluir" + suffix).toLatin1().constData()); }
    void exclude() const { click(screen, ("bmpExcluir" + suffix).toLatin1().constData()); }
    QTreeWidget* list() const { return widget<QTreeWidget>("lvw"); }
    // Each line as its columns joined by "|".
    QStringList lines() const {
        QStringList out;
        for (int i = 0; i < list()->topLevelItemCount(); ++i) {
            QStringList columns;
            for (int c = 0; c < list()->columnCount(); ++c)
                columns << list()->topLevelItem(i)->text(c);
            out << columns.join(u'|');
        }
        return out;
    }
};

// Only ticks boxes and never clears them; addJourney clears its own ticks afterwards.
void tick(TfrmProfissional& screen, const QStringList& boxes) {
    for (const QString& box : boxes)
        find<QCheckBox>(screen, box.toLatin1().constData())->setChecked(true);
}

}  // namespace

class ProfessionalTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ShellTestBed> bed;

    QVariant scalar(const QString& sql) { return bed->db.scalar(sql); }
    // Each call builds a new AccessRows bound to the bed's database.
    AccessRows rows() { return AccessRows(bed->db); }

    // Weekday ids run 1 for Domingo to 7, and the seventh is stored as "Sebado", the spelling the
    // screen shows. Without Saturday only i < 6, that is ids 1 to 6, are written, which
    // missingWeekdayStopsTheSave relies on.
    void weekdays(bool withSaturday = true) {
        const QStringList names{"Domingo", "Segunda", "Terça", "Quarta",
                                "Quinta",  "Sexta",   "Sebado"};
        for (int i = 0; i < names.size(); ++i)
            if (withSaturday || i < 6)
                bed->db.exec(QStringLiteral("insert into dia_semana values (%1, '%2')")
                                 .arg(i + 1)
                                 .arg(names[i]));
    }
    // Each single quote in the name is doubled inside the SQL literal, so "D'AVILA" is written as
    // 'D''AVILA'.
    void professional(int id, const QString& name, int unit = 1) {
        bed->db.exec(
            QStringLiteral("insert into profissional (Id_Profissional, Id_Unidade_Trabalho, "
                           "Nome, Inativo, Bloqueado, Ind_Status) values (%1, %2, %3, 'NAO', "
                           "'NAO', 'ATIVO')")
                .arg(id)
                .arg(unit)
                .arg(u'\'' + QString(name).replace(u'\'', QStringLiteral("''")) + u'\''));
    }
    // A stored journey, impediment and extra period of professional 1.
    void storedSchedules() {
        // An active journey at unit 1 on weekday 2 (Segunda) with control 3, the highest control
        // that changedProfessionalReplacesItsSchedules counts up from.
        bed->db.exec(
            QStringLiteral("insert into jornada_trabalho values (5, 1, 1, '2026-03-01 "
                           "08:00:00', '2026-06-30 12:00:00', 2, 'ATIVO', 3)"));
        // An inactive journey with control 2; storedListsFollowTheCurrentProfessional shows only
        // the active one, and a change drops it.
        bed->db.exec(
            QStringLiteral("insert into jornada_trabalho values (6, 1, 1, '2026-01-01 "
                           "08:00:00', '2026-02-28 12:00:00', 3, 'INATIVO', 2)"));
        // An impediment at unit 2, shown as "Norte".
        bed->db.exec(
            QStringLiteral("insert into impedimento values (4, 1, 2, '2026-04-01 10:00:00', "
                           "'2026-04-02 11:00:00')"));
        // An extra period with no unit, so its unit columns come out empty.
        bed->db.exec(
            QStringLiteral("insert into jornada_trabalho_execao values (9, 1, NULL, "
                           "'2026-05-01 18:00:00', '2026-05-01 20:00:00', NULL)"));
    }
    // Every schedule row of a professional, as "table:unit|start|end|weekday|status|control".
    QString stored(int professional, bool withControl = true) {
        // The control column is optional because a save rewrites it; comparisons across a save can
        // then leave it out.
        const QString control = withControl ? QStringLiteral(" || '|' || Controle") : QString();
        return scalar(QStringLiteral(
                          "select coalesce(group_concat(r, ' ; '), '') from ("
                          "select 'J:' || coalesce(Id_Unidade_Trabalho, '-') || '|' || "
                          "Data_Hora_Inicial || '|' || Data_Hora_Final || '|' || Id_Dia_Semana "
                          "|| '|' || Status_Registro %2 as r from jornada_trabalho where "
                          "Id_Profissional = %1 union all "
                          "select 'I:' || coalesce(Id_Unidade_Trabalho, '-') || '|' || "
                          "Data_Hora_Inicial || '|' || Data_Hora_Final from impedimento where "
                          "Id_Profissional = %1 union all "
                          "select 'E:' || coalesce(Id_Unidade_Trabalho, '-') || '|' || "
                          "Data_Hora_Inicial || '|' || Data_Hora_Final from "
                          "jornada_trabalho_execao where Id_Profissional = %1 order by 1)")
                          .arg(professional)
                          .arg(control))
            .toString();
    }
    // Row counts of the four tables, then professional 1's schedules; with everything empty this
    // reads "0/0/0/0 ", the trailing space being the separator before the empty schedule text.
    QString allRows() {
        return scalar(QStringLiteral("select (select count(*) from profissional) || '/' || "
                                     "(select count(*) from jornada_trabalho) || '/' || (select "
                                     "count(*) from impedimento) || '/' || (select count(*) from "
                                     "jornada_trabalho_execao)"))
                   .toString() +
               u' ' + stored(1);
    }
    // "Novo" with a name and a unit of origin.
    void startNew(TfrmProfissional& screen, const QString& name) {
        // "Novo", then unit 1 and a name, which are the least a new professional needs before
        // lines can be added.
        trigger(screen, Config::Append);
        pickKey(find<QComboBox>(screen, "dblUnidade"), 1);
        type(screen, "dbeNome", name);
    }
    // A journey on the ticked days, by default 08:00 to 12:00 from March to June at unit 1.
    void addJourney(TfrmProfissional& screen, const QStringList& days, int unit = 1,
                    const Period& p = {day(1, 3), day(30, 6), at(8), at(12)}) {
        // The default period is 1 March to 30 June 2026, from 08:00 to 12:00.
        Panel journeys{screen, QStringLiteral("Jornada")};
        journeys.unit(unit);
        journeys.period(p.startDate, p.endDate, p.startTime, p.endTime);
        tick(screen, days);
        journeys.include();
        // Clearing the ticks afterwards means the next addJourney adds lines only for its own
        // days.
        for (const QString& box : days)
            find<QCheckBox>(screen, box.toLatin1().constData())->setChecked(false);
    }
    void openStored(TfrmProfissional& screen) {
        trigger(screen, Config::Refresh);
        // Fails if Refresh opened no professional, since the tests below need one to be current.
        QVERIFY(!screen.principal().isEmpty());
    }

  private slots:
    void init() {
        bed = std::make_unique<ShellTestBed>();
        // User "7" is what the saves write to Inserido_Por and Modificado_Por.
        app::signInState().user = QStringLiteral("7");
        rows().unit(1, QStringLiteral("Centro"));
        rows().unit(2, QStringLiteral("Norte"));
    }
    void cleanup() {
        // Runs pending deleteLater calls first, then deletes any search dialogs still open as
        // top-level windows, so none outlives the screen or the bed's database.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<SearchDialog*>(w)) delete w;
        bed.reset();
    }

    // The conflict rule -------------------------------------------------------------------

    void conflictRule_data() {
        // Each row gives the lines already in a list, the period being added, and whether it must
        // be refused.
        QTest::addColumn<QList<Period>>("list");
        QTest::addColumn<Period>("added");
        QTest::addColumn<bool>("refused");
        const Period marchToJune{day(1, 3), day(30, 6), at(8), at(12)};
        const QList<Period> one{marchToJune};
        // Refused whenever the dates and the times both overlap a single line.
        QTest::newRow("same hours within the dates")
            << one << Period{day(1, 4), day(31, 5), at(8), at(12)} << true;
        QTest::newRow("afternoon within the dates")
            << one << Period{day(1, 4), day(31, 5), at(13), at(17)} << false;
        // Ends count as inside: a 12:00 start touching a line's 12:00 end is refused.
        QTest::newRow("start at the line's end time")
            << one << Period{day(1, 4), day(31, 5), at(12), at(13)} << true;
        // The first and last days of a line both belong to it.
        QTest::newRow("one day: the line's first")
            << one << Period{day(1, 3), day(1, 3), at(9), at(10)} << true;
        QTest::newRow("one day: the line's last")
            << one << Period{day(30, 6), day(30, 6), at(9), at(10)} << true;
        QTest::newRow("one day: the day after")
            << one << Period{day(1, 7), day(1, 7), at(9), at(10)} << false;
        QTest::newRow("one day: the day before")
            << one << Period{day(28, 2), day(28, 2), at(9), at(10)} << false;
        // Dates compare as dates, not as day-first text, so 30/04 does not fall inside May and
        // January 2026 does not fall inside December 2025.
        QTest::newRow("30/04 against a May line")
            << QList<Period>{{day(1, 5), day(31, 5), at(8), at(12)}}
            << Period{day(30, 4), day(30, 4), at(8), at(12)} << false;
        QTest::newRow("January against a December line")
            << QList<Period>{{day(1, 12, 2025), day(31, 12, 2025), at(8), at(12)}}
            << Period{day(1, 1), day(2, 1), at(8), at(12)} << false;
        // Times compare as times: 02:00 to 09:00 does not reach a 10:00 to 11:00 line.
        QTest::newRow("12:00 is not 2:00") << QList<Period>{{day(1, 3), day(30, 6), at(10), at(11)}}
                                           << Period{day(1, 3), day(30, 6), at(2), at(9)} << false;
        const QList<Period> midnight{{day(1, 3), day(30, 6), at(0), at(0)}};
        // A line from 00:00 to 00:00 covers only midnight, so a morning period passes but a period
        // starting at 00:00 touches it.
        QTest::newRow("line without a time part, morning period")
            << midnight << Period{day(1, 4), day(1, 4), at(8), at(12)} << false;
        QTest::newRow("line without a time part, period from midnight")
            << midnight << Period{day(1, 4), day(1, 4), at(0), at(8)} << true;
        // An inverted period is refused even against an empty list; an end at 00:00 after an 08:00
        // start counts as inverted.
        QTest::newRow("inverted dates, empty list")
            << QList<Period>{} << Period{day(30, 6), day(1, 3), at(8), at(12)} << true;
        QTest::newRow("inverted times, empty list")
            << QList<Period>{} << Period{day(1, 3), day(30, 6), at(12), at(8)} << true;
        QTest::newRow("ends at midnight, empty list")
            << QList<Period>{} << Period{day(1, 3), day(30, 6), at(8), at(0)} << true;
        // A start equal to its end is well formed and accepted.
        QTest::newRow("well formed, empty list")
            << QList<Period>{} << Period{day(1, 3), day(1, 3), at(8), at(8)} << false;
        const QList<Period> two{marchToJune, {day(1, 7), day(31, 12), at(13), at(17)}};
        // A clash must come from one line: the first line's dates with the second line's times is
        // not one.
        QTest::newRow("one line's dates, another's times")
            << two << Period{day(1, 4), day(31, 5), at(13), at(17)} << false;
        QTest::newRow("the second line's dates and times")
            << two << Period{day(1, 8), day(31, 8), at(14), at(15)} << true;
    }
    void conflictRule() {
        QFETCH(QList<Period>, list);
        QFETCH(Period, added);
        QFETCH(bool, refused);
        // conflicts returns true when the added period must be refused.
        QCOMPARE(scheduling::conflicts(added, list), refused);
    }

    // Adding and removing lines ------------------------------------------------------------

    void journeyRefusals_data() {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QStringList>("days");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("message");
        // While browsing, the refusal is the not-editing text, even though a weekday is ticked.
        QTest::newRow("browsing") << false << QStringList{"chkSegunda"} << 1 << kNotEditing;
        QTest::newRow("no weekday")
            << true << QStringList{} << 1 << QStringLiteral("Falta selecionar um dia da semana.");
        // Unit 0 skips choosing a unit, so only the unit is missing.
        QTest::newRow("no unit") << true << QStringList{"chkSegunda"} << 0
                                 << QStringLiteral("Falta selecionar a unidade de atendimento.");
    }
    void journeyRefusals() {
        QFETCH(bool, editing);
        QFETCH(QStringList, days);
        QFETCH(int, unit);
        QFETCH(QString, message);
        weekdays();
        TfrmProfissional screen;
        if (editing) startNew(screen, QStringLiteral("ANA"));
        Panel journeys{screen, QStringLiteral("Jornada")};
        if (unit) journeys.unit(unit);
        tick(screen, days);
        // While browsing the group is disabled; the command itself refuses too.
        if (editing)
            journeys.include();
        else
            screen.journeys()->include();
        QCOMPARE(bed->messages.texts(), QStringList{message});
        // A refusal adds no line.
        QVERIFY(journeys.lines().isEmpty());
    }

    void tickedDaysAddOneLineEachInWeekOrder() {
        weekdays();
        TfrmProfissional screen;
        startNew(screen, QStringLiteral("ANA"));
        // Four days ticked out of week order give four lines in week order, one per day. A freshly
        // added line shows the unit name in capitals ("CENTRO") and ends with an empty column.
        addJourney(screen, {"chkSexta", "chkSegunda", "chkQuarta", "chkSabado"});
        Panel journeys{screen, QStringLiteral("Jornada")};
        QCOMPARE(journeys.lines(),
                 QStringList({"1|CENTRO|01/03/2026|08:00:00|30/06/2026|12:00:00|Segunda|",
                              "1|CENTRO|01/03/2026|08:00:00|30/06/2026|12:00:00|Quarta|",
                              "1|CENTRO|01/03/2026|08:00:00|30/06/2026|12:00:00|Sexta|",
                              "1|CENTRO|01/03/2026|08:00:00|30/06/2026|12:00:00|Sebado|"}));
        QVERIFY(bed->messages.texts().isEmpty());
        // Another weekday at the same hours meets them all the same.
        addJourney(screen, {"chkTerca"});
        // Only the conflict message appears, and the list keeps its four lines.
        QCOMPARE(bed->messages.texts(), QStringList{kConflict});
        QCOMPARE(journeys.lines().size(), 4);
    }

    // Impediments and extra hours are checked against their own list, and need no unit.
    void eachListChecksItself() {
        TfrmProfissional screen;
        startNew(screen, QStringLiteral("ANA"));
        Panel impediments{screen, QStringLiteral("Impedimento")};
        Panel extras{screen, QStringLiteral("Extra")};
        // The same period goes into the impediment list and the extra list; neither is refused,
        // because each list is checked only against itself.
        for (const Panel& p : {impediments, extras}) {
            p.period(day(1, 4), day(2, 4), at(10), at(11));
            p.include();
        }
        QVERIFY(bed->messages.texts().isEmpty());
        QCOMPARE(impediments.lines(), QStringList{"||01/04/2026|02/04/2026|10:00:00|11:00:00"});
        QCOMPARE(extras.lines(), QStringList{"||01/04/2026|02/04/2026|10:00:00|11:00:00"});
        // Choosing unit 2 does not matter: 2 April from 11:00 touches the first impediment's last
        // day and its 11:00 end.
        impediments.unit(2);
        impediments.period(day(2, 4), day(2, 4), at(11), at(12));
        impediments.include();
        QCOMPARE(bed->messages.texts(), QStringList{kConflict});
        QCOMPARE(impediments.lines().size(), 1);
    }

    void removingALine() {
        TfrmProfissional screen;
        Panel impediments{screen, QStringLiteral("Impedimento")};
        // While browsing, the remove button is disabled; the command called directly below gives
        // the not-editing text.
        QVERIFY(!impediments.widget<QPushButton>("bmpExcluir")->isEnabled());
        screen.impediments()->exclude();
        startNew(screen, QStringLiteral("ANA"));
        // Removing with nothing selected asks for a selection.
        impediments.exclude();
        impediments.period(day(1, 4), day(2, 4), at(10), at(11));
        impediments.include();
        impediments.period(day(3, 4), day(3, 4), at(10), at(11));
        impediments.include();
        impediments.list()->setCurrentItem(impediments.list()->topLevelItem(0));
        // With the first line selected, the removal goes through without a message, so only two
        // messages are counted.
        impediments.exclude();
        QCOMPARE(
            bed->messages.texts(),
            QStringList({kNotEditing, QStringLiteral("Selecione o registro a ser excluído.")}));
        QCOMPARE(impediments.lines(), QStringList{"||03/04/2026|03/04/2026|10:00:00|11:00:00"});
    }

    void schedulesAreLockedWhileBrowsing() {
        professional(1, QStringLiteral("ANA"));
        TfrmProfissional screen;
        openStored(screen);
        // All three schedule groups follow the record's state: disabled while browsing, enabled by
        // "Alterar", disabled again by "Cancelar".
        QVERIFY(!screen.journeys()->isEnabled());
        trigger(screen, Config::Edit);
        QVERIFY(screen.journeys()->isEnabled() && screen.extras()->isEnabled());
        trigger(screen, Config::Cancel);
        QVERIFY(!screen.impediments()->isEnabled());
    }

    // The periods start at the server's day and minute; "Novo" starts at the unit of origin.
    void newProfessionalStartsAtTheUnitOfOrigin() {
        TfrmProfissional screen;
        screen.show();
        // The window has to be active for the focus check after "Novo" to see the focused widget.
        QApplication::setActiveWindow(&screen);
        const QDateTime now = QDateTime::currentDateTime();
        for (const char* suffix : {"Jornada", "Impedimento", "Extra"}) {
            const Panel panel{screen, QLatin1String(suffix)};
            // The final date is today, and the start time is within two minutes of now.
            QCOMPARE(panel.widget<QDateEdit>("dtpDataFinal")->date(), now.date());
            QVERIFY(qAbs(panel.widget<QTimeEdit>("dtpHoraInicial")->time().secsTo(now.time())) <
                    120);
        }
        trigger(screen, Config::Append);
        QCOMPARE(QApplication::focusWidget(), find<QWidget>(screen, "dblUnidade"));
        // A new record starts as not inactive and not blocked.
        QCOMPARE(screen.principal().text(QStringLiteral("Inativo")), QStringLiteral("NAO"));
        QCOMPARE(screen.principal().text(QStringLiteral("Bloqueado")), QStringLiteral("NAO"));
    }

    // Active units only, in every list, read again by "Atualizar".
    void refreshReadsTheUnitsAgain() {
        TfrmProfissional screen;
        // Units added after the screen is built show up only because Refresh reads them again;
        // unit 4 is inactive and must not be listed.
        rows().unit(3, QStringLiteral("Sul"));
        rows().unit(4, QStringLiteral("Velha"), QStringLiteral("INATIVO"));
        trigger(screen, Config::Refresh);
        for (const char* list : {"dblUnidade", "dblUnidadeJornada", "dblUnidadeExtra"}) {
            QStringList keys;
            auto* combo = find<QComboBox>(screen, list);
            for (int i = 0; i < combo->count(); ++i) keys << combo->itemData(i).toString();
            // Drops the blank entry, whose data is empty, before comparing keys.
            keys.removeAll(QString());
            QCOMPARE(keys, QStringList({"1", "2", "3"}));
        }
    }

    // Showing and saving -------------------------------------------------------------------

    void storedListsFollowTheCurrentProfessional() {
        weekdays();
        professional(1, QStringLiteral("ANA"));
        professional(2, QStringLiteral("BIA"));
        storedSchedules();
        TfrmProfissional screen;
        openStored(screen);
        Panel journeys{screen, QStringLiteral("Jornada")};
        Panel impediments{screen, QStringLiteral("Impedimento")};
        Panel extras{screen, QStringLiteral("Extra")};
        QCOMPARE(journeys.lines(),
                 QStringList{"1|Centro|01/03/2026|08:00:00|30/06/2026|12:00:00|Segunda|"});
        QCOMPARE(impediments.lines(),
                 QStringList{"2|Norte|01/04/2026|02/04/2026|10:00:00|11:00:00"});
        QCOMPARE(extras.lines(), QStringList{"||01/05/2026|01/05/2026|18:00:00|20:00:00"});
        QCOMPARE(find<QLabel>(screen, "lblNomeImpedimento")->text(), QStringLiteral("ANA"));
        // Moving to BIA, who has no schedules, empties the lists and updates the name labels.
        trigger(screen, Config::Next);
        QVERIFY(journeys.lines().isEmpty() && impediments.lines().isEmpty());
        QCOMPARE(find<QLabel>(screen, "lblNomeExtra")->text(), QStringLiteral("BIA"));
    }

    void newProfessionalIsStoredWithItsSchedules() {
        weekdays();
        // Professional 3 already exists, and the new professional is expected under key 4.
        professional(3, QStringLiteral("OUTRO"));
        TfrmProfissional screen;
        startNew(screen, QStringLiteral("ana"));
        type(screen, "dbeEmail", QStringLiteral("Ana@Exemplo.BR"));
        addJourney(screen, {"chkSegunda", "chkSabado"});
        Panel impediments{screen, QStringLiteral("Impedimento")};
        impediments.period(day(1, 4), day(2, 4), at(10), at(11));
        impediments.include();
        Panel extras{screen, QStringLiteral("Extra")};
        extras.unit(2);
        extras.period(day(1, 5), day(1, 5), at(18), at(20, 30));
        extras.include();
        trigger(screen, Config::Post);
        QCOMPARE(bed->messages.texts(), QStringList{kDone});
        // On save the name is put in capitals and the e-mail in lower case; both flags are "NAO"
        // and the inserter is user 7.
        QCOMPARE(scalar(QStringLiteral("select Nome || '|' || Email || '|' || Inativo || '|' || "
                                       "Bloqueado || '|' || Inserido_Por from profissional where "
                                       "Id_Profissional = 4")),
                 QVariant(QStringLiteral("ANA|ana@exemplo.br|NAO|NAO|7")));
        // Saturday is stored as weekday 7, a new professional's journeys get control 1, the
        // impediment without a unit is stored with a null unit (read as "-"), and the extra keeps
        // its 20:30 end.
        QCOMPARE(stored(4),
                 QStringLiteral("E:2|2026-05-01 18:00:00|2026-05-01 20:30:00 ; "
                                "I:-|2026-04-01 10:00:00|2026-04-02 11:00:00 ; "
                                "J:1|2026-03-01 08:00:00|2026-06-30 12:00:00|2|ATIVO|1 ; "
                                "J:1|2026-03-01 08:00:00|2026-06-30 12:00:00|7|ATIVO|1"));
        // The stored lists are shown again, the unit-less line with empty unit columns.
        QCOMPARE(impediments.lines(), QStringList{"||01/04/2026|02/04/2026|10:00:00|11:00:00"});
        // A successful save returns the record to browsing.
        QCOMPARE(screen.principal().state(), db::RecordSet::State::Browse);
    }

    void changedProfessionalReplacesItsSchedules() {
        weekdays();
        professional(1, QStringLiteral("ANA"));
        storedSchedules();
        TfrmProfissional screen;
        openStored(screen);
        trigger(screen, Config::Edit);
        Panel impediments{screen, QStringLiteral("Impedimento")};
        impediments.list()->setCurrentItem(impediments.list()->topLevelItem(0));
        impediments.exclude();
        Panel journeys{screen, QStringLiteral("Jornada")};
        journeys.unit(2);
        journeys.period(day(1, 7), day(31, 7), at(13), at(17));
        tick(screen, {"chkDomingo"});
        journeys.include();
        trigger(screen, Config::Post);
        QCOMPARE(bed->messages.texts(), QStringList{kDone});
        // Every journey is rewritten with a control one higher than the highest before.
        QCOMPARE(stored(1),
                 QStringLiteral("E:-|2026-05-01 18:00:00|2026-05-01 20:00:00 ; "
                                "J:1|2026-03-01 08:00:00|2026-06-30 12:00:00|2|ATIVO|4 ; "
                                "J:2|2026-07-01 13:00:00|2026-07-31 17:00:00|1|ATIVO|4"));
        // The change is recorded under the signed-in user 7.
        QCOMPARE(scalar(QStringLiteral("select Modificado_Por from profissional")), QVariant(7));
    }

    // "Cancelar" shows the stored lists again, so the next change starts from them.
    void cancelledChangeKeepsEverySchedule() {
        weekdays();
        professional(1, QStringLiteral("ANA"));
        storedSchedules();
        // A change keeps the active journeys; superseded ones go with the old rows.
        bed->db.exec(
            QStringLiteral("delete from jornada_trabalho where Status_Registro = 'INATIVO'"));
        // Read without the control column, because the repost rewrites it.
        const QString before = stored(1, false);
        TfrmProfissional screen;
        openStored(screen);
        trigger(screen, Config::Edit);
        Panel journeys{screen, QStringLiteral("Jornada")};
        journeys.list()->setCurrentItem(journeys.list()->topLevelItem(0));
        journeys.exclude();
        QVERIFY(journeys.lines().isEmpty());
        // After removing the only journey, "Cancelar" shows it again.
        trigger(screen, Config::Cancel);
        QCOMPARE(journeys.lines().size(), 1);
        trigger(screen, Config::Edit);
        trigger(screen, Config::Post);
        QCOMPARE(bed->messages.texts(), QStringList{kDone});
        // Saving with no change leaves the same rows, apart from the controls left out of the
        // comparison.
        QCOMPARE(stored(1, false), before);
    }

    // A refused impediment leaves nothing of the save, and the screen as it was.
    void failedSaveWritesNothing_data() {
        QTest::addColumn<bool>("inserting");
        QTest::newRow("new professional") << true;
        QTest::newRow("changed professional") << false;
    }
    void failedSaveWritesNothing() {
        QFETCH(bool, inserting);
        weekdays();
        professional(1, QStringLiteral("ANA"));
        storedSchedules();
        const QString before = allRows();
        // The trigger aborts every insert into impedimento, so the save fails partway, after the
        // professional and its journeys would already have been written.
        bed->db.exec(
            QStringLiteral("create trigger refuse before insert on impedimento begin "
                           "select raise(abort, 'impedimento recusado'); end"));
        TfrmProfissional screen;
        if (inserting) {
            startNew(screen, QStringLiteral("BIA"));
        } else {
            openStored(screen);
            trigger(screen, Config::Edit);
        }
        // Journey and impediment inputs are prepared the same way for a new or a changed
        // professional; the lines shown are kept for the check after the failure.
        addJourney(screen, {"chkQuinta"}, 2, {day(1, 9), day(30, 9), at(14), at(18)});
        Panel impediments{screen, QStringLiteral("Impedimento")};
        impediments.period(day(1, 9), day(1, 9), at(10), at(11));
        impediments.include();
        const QStringList lines =
            Panel{screen, QStringLiteral("Jornada")}.lines() + impediments.lines();
        bed->messages.messages.clear();
        trigger(screen, Config::Post);
        // One error message carrying the database's abort text, nothing changed in any table, the
        // record still being inserted or edited, and the screen's lines unchanged.
        QCOMPARE(bed->messages.messages.size(), 1);
        QCOMPARE(bed->messages.messages.first().kind, QStringLiteral("error"));
        QVERIFY(bed->messages.texts().first().contains(QStringLiteral("impedimento recusado")));
        QCOMPARE(allRows(), before);
        QCOMPARE(screen.principal().state(),
                 inserting ? db::RecordSet::State::Insert : db::RecordSet::State::Edit);
        QCOMPARE((Panel{screen, QStringLiteral("Jornada")}.lines() + impediments.lines()), lines);

        // With the trigger gone, posting again succeeds, and the September impediment is stored
        // exactly once.
        bed->db.exec(QStringLiteral("drop trigger refuse"));
        trigger(screen, Config::Post);
        QCOMPARE(bed->messages.texts().last(), kDone);
        QCOMPARE(scalar(QStringLiteral("select count(*) from impedimento where Data_Hora_Inicial "
                                       "= '2026-09-01 10:00:00'")),
                 QVariant(1));
    }

    // Without "Sebado" in dia_semana the save stops before writing anything.
    void missingWeekdayStopsTheSave() {
        // Weekdays are written without id 7, so the Saturday line cannot be matched to a weekday.
        weekdays(false);
        TfrmProfissional screen;
        startNew(screen, QStringLiteral("ANA"));
        addJourney(screen, {"chkSegunda", "chkSabado"});
        trigger(screen, Config::Post);
        QCOMPARE(bed->messages.messages.size(), 1);
        // The single message names the missing weekday in quotes, and neither the professional nor
        // any journey is written.
        QVERIFY(bed->messages.texts().first().contains(QStringLiteral("\"Sebado\"")));
        QCOMPARE(scalar(QStringLiteral("select count(*) from profissional")), QVariant(0));
        QCOMPARE(scalar(QStringLiteral("select count(*) from jornada_trabalho")), QVariant(0));
        // The screen keeps both lines and stays in Insert, so the user can correct and save again.
        QCOMPARE((Panel{screen, QStringLiteral("Jornada")}.lines().size()), 2);
        QCOMPARE(screen.principal().state(), db::RecordSet::State::Insert);
    }

    // Deleting -----------------------------------------------------------------------------

    void deletion_data() {
        QTest::addColumn<bool>("attended");
        QTest::addColumn<bool>("aborted");
        QTest::addColumn<QString>("message");
        // An attendance row for professional 1 must block the deletion with its own message.
        QTest::newRow("with an attendance")
            << true << false
            << QStringLiteral("O profissional realizou atendimento e não poderá ser excluído!");
        // The trigger's abort text must reach the user when the delete is refused.
        QTest::newRow("delete aborted") << false << true << QStringLiteral("profissional preso");
        QTest::newRow("deleted") << false << false << kDone;
    }
    void deletion() {
        QFETCH(bool, attended);
        QFETCH(bool, aborted);
        QFETCH(QString, message);
        weekdays();
        professional(1, QStringLiteral("ANA"));
        storedSchedules();
        if (attended)
            bed->db.exec(
                QStringLiteral("insert into atendimento_profissional (Id_Profissional, "
                               "Id_Atendimento) values (1, 50)"));
        if (aborted)
            bed->db.exec(
                QStringLiteral("create trigger keep before delete on profissional begin "
                               "select raise(abort, 'profissional preso'); end"));
        const QString before = allRows();
        TfrmProfissional screen;
        openStored(screen);
        trigger(screen, Config::Delete);
        // A confirmation always comes first, and the outcome is the last message.
        QCOMPARE(bed->messages.messages.first().kind, QStringLiteral("confirm"));
        QCOMPARE(bed->messages.texts().first(),
                 QStringLiteral("O registro será excluído definitivamente.\r Deseja continuar?"));
        QVERIFY2(bed->messages.texts().last().contains(message),
                 qPrintable(bed->messages.texts().last()));
        // A blocked or aborted deletion leaves every table as it was; a successful one removes the
        // professional with all of its schedules.
        if (attended || aborted)
            QCOMPARE(allRows(), before);
        else
            QCOMPARE(allRows(), QStringLiteral("0/0/0/0 "));
    }

    // Searching ----------------------------------------------------------------------------

    void searchFindsNamesByTheirBeginning() {
        professional(1, QStringLiteral("ANA"));
        // The names contain quotes, so the search text "d'a" is passed with a quote in it.
        professional(2, QStringLiteral("D'AVILA"));
        professional(3, QStringLiteral("JOANA D'AVILA"));
        // An impediment for professional 2, to check that accepting a search row loads that
        // professional's lists.
        bed->db.exec(
            QStringLiteral("insert into impedimento values (1, 2, 1, '2026-04-01 10:00:00', "
                           "'2026-04-01 11:00:00')"));
        TfrmProfissional screen;
        screen.show();
        SearchDialog* dialog = openSearch(screen);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Pesquisa profissional."));
        search(*dialog, Name, QStringLiteral("d'a"));
        // The match is by the start of the name and ignores case: "d'a" finds "D'AVILA" but not
        // "JOANA D'AVILA".
        QCOMPARE(dialog->rows().rowCount(), 1);
        dialog->accept();
        QCOMPARE(screen.principal().text(QStringLiteral("Nome")), QStringLiteral("D'AVILA"));
        QCOMPARE((Panel{screen, QStringLiteral("Impedimento")}.lines().size()), 1);
    }

    void searchRefusals_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // No search column chosen, a text of spaces only, or a code with characters other than
        // digits are each refused before any query runs.
        QTest::newRow("no option") << int(NoColumn) << "ANA"
                                   << "Falta selecionar o tipo de procura!";
        QTest::newRow("no text") << int(Name) << "  "
                                 << "Falta digitar o texto para realizar a procura!";
        QTest::newRow("code with letters") << int(Code) << "1 OR 1=1"
                                           << "O código deve conter apenas números.";
    }
    void searchRefusals() {
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(QString, message);
        professional(1, QStringLiteral("ANA"));
        TfrmProfissional screen;
        screen.show();
        SearchDialog* dialog = openSearch(screen);
        search(*dialog, column, text);
        QCOMPARE(bed->messages.texts(), QStringList{message});
        // After a refusal the result rows are either not open or empty.
        QVERIFY(!dialog->rows().isOpen() || dialog->rows().isEmpty());
        // "&OK" without a row does nothing.
        dialog->accept();
        // "&OK" with no row selected leaves the dialog open.
        QVERIFY(dialog->isVisible());
    }
};

// QTEST_MAIN creates the QApplication the widget tests need; the .moc include is required for the
// Q_OBJECT class in this .cpp file.
QTEST_MAIN(ProfessionalTest)
#include "tst_professional.moc"
