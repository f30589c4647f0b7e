// The agenda: its rules as tables, then the screen and its search over a small fixture of two
// units, an inactive owner, a Sunday, times outside the bands and the turn of the year.

#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "app/signinstate.h"
#include "app/tfrmmenuprincipal.h"
#include "attendance/agendarules.h"
#include "attendance/tfrmagenda.h"
#include "attendance/tfrmagendalocalizarprop.h"
#include "attendance/tfrminformacaoagenda.h"
#include "common/dbwidgets.h"
#include "db/recordset.h"
#include "support/driving.h"
#include "support/shell.h"
#include "support/testdatabases.h"

using namespace orbadil;
using attendance::Period;
using attendance::TfrmAgenda;
using attendance::TfrmAgendaLocalizarProp;
using test::find;

namespace {

// Owner 3 is inactive. Week 9 of 2026 runs from Sunday 01/03 to Saturday 07/03; week 1 of
// 2027 from Sunday 27/12/2026 to Saturday 02/01/2027.
const char* const kFixture[] = {
    "insert into unidade_trabalho (Id_Unidade_Trabalho, Nome, Ind_Status) values "
    "(1, 'Centro', 'ATIVO'), (2, 'Zona Norte', 'ATIVO')",
    "insert into atendimento_status (Id_Atendimento_Status, Nome, Descricao, Ind_Status) values "
    "(1, 'AGENDADO', 'Atendimento marcado', 'ATIVO'), (2, 'REALIZADO', 'Atendido', 'ATIVO'), "
    "(3, 'CANCELADO', 'Desmarcado', 'INATIVO')",
    "insert into especie (Id_Especie, Nome) values (1, 'CANINA'), (2, 'FELINA')",
    "insert into porte (Id_porte, Descricao) values (1, 'PEQUENO'), (2, 'MÉDIO')",
    "insert into proprietario (Id_Proprietario, Nome, Num_CPF_CNPJ, Num_CI, Status_Registro) "
    "values (1, 'JOSÉ DA SILVA', '12345678909', '1234567', 'ATIVO'), "
    "(2, 'D''ÁVILA SOUZA', '12ABC34501DE35', NULL, 'ATIVO'), "
    "(3, 'PEDRO ANTIGO', '55566677788', NULL, 'INATIVO')",
    "insert into animal (Id_Animal, Id_Proprietario, Nome, Sexo, Id_Especie, Id_Porte, "
    "Num_Microchip) values (1, 1, 'REX', 'M', 1, 2, '985 000 123'), "
    "(2, 2, 'MIA', 'F', 2, 1, '985000456'), (3, 3, 'LUPI', 'M', 1, 1, NULL)",
    "insert into semana_epidemiologica (nrideano, nridesep, dtinisep, dtfimsep, dsidesep) values "
    "(2026, 9, '2026-03-01 00:00:00', '2026-03-07 23:59:59', 'SE 09/2026'), "
    "(2026, 10, '2026-03-08 00:00:00', '2026-03-14 23:59:59', 'SE 10/2026'), "
    "(2026, 52, '2026-12-20 00:00:00', '2026-12-26 23:59:59', 'SE 52/2026'), "
    "(2027, 1, '2026-12-27 00:00:00', '2027-01-02 23:59:59', 'SE 01/2027')",
    "insert into atendimento (Id_Atendimento, Id_Proprietario, Id_Animal, Id_Unidade_Trabalho, "
    "Id_Unidade_Agendada, Data_Hora_Atendimento, Id_Atendimento_Status) values "
    "(1, 1, 1, 1, 1, '2026-03-05 14:45:00', 1), (2, 2, 2, 1, 2, '2026-03-05 16:00:00', 2), "
    "(3, 3, 3, 1, 1, '2026-03-05 09:00:00', 1), (4, 1, 1, 1, 1, '2026-03-01 10:00:00', 1), "
    "(5, 2, 2, 1, 2, '2026-03-02 06:50:00', 1), (6, 1, 1, 1, 1, '2026-03-07 19:15:00', 2), "
    "(7, 2, 2, 1, 2, '2026-03-20 08:00:00', 1), (8, 1, 1, 1, 1, '2026-06-10 08:00:00', 1), "
    "(9, 1, 1, 1, 1, '2027-01-01 09:30:00', 1), (10, 2, 2, 1, 2, '2026-12-28 08:00:00', 1), "
    "(11, 2, 2, 1, 2, '2026-12-26 08:00:00', 1), (12, 1, 1, 1, 1, '2026-03-05 10:00:00', 2)",
};

// The exact text the agenda shows when its date lies in no row of semana_epidemiologica; the
// fixture's weeks end with week 1 of 2027, so the 2030 date in missingWeekLeavesTheListAlone
// reaches it.
const QString kMissingWeek = QStringLiteral(
    "Semana epidemiológica não cadastrada, entre em contato com o administrador do sistema!");

// Reads one field from every row and sorts the values as strings, so a test can compare keys
// without depending on the statement's order; the sort is lexical, which is why attendances 1, 2
// and 12 come out as "1", "12", "2".
QStringList keysOf(db::RecordSet& rows, const char* field) {
    QStringList keys;
    for (int r = 0; r < rows.rowCount(); ++r)
        keys << rows.value(r, rows.fieldIndex(QLatin1String(field))).toString();
    keys.sort();
    return keys;
}

// Reads the chosen key of a lookup list by its object name; the static_cast takes for granted that
// the named combo is a DbLookupCombo, and the tests read a null key as "nothing chosen".
QVariant keyOf(const QWidget& agenda, const char* list) {
    return static_cast<DbLookupCombo*>(find<QComboBox>(agenda, list))->key();
}

// Takes the list by value and sorts that copy, so the search table's expected keys end up in the
// same lexical order that keysOf produces.
QStringList sorted(QStringList list) {
    list.sort();
    return list;
}

// The weekly grid as "column:row label=count" for every filled cell.
QStringList weekCounts(const TfrmAgenda& agenda) {
    // Column 0 holds the band labels, so the scan starts at column 1 and goes column by column,
    // top to bottom; for example "4:14:00=1" is the fourth day column (Thursday), the 14:00 band
    // and one attendance.
    auto* grid = find<QTableWidget>(agenda, "stgAgenda");
    QStringList out;
    // Cells that were never created and cells left blank are both skipped, so only bands holding
    // an attendance appear.
    for (int column = 1; column < grid->columnCount(); ++column)
        for (int row = 0; row < grid->rowCount(); ++row)
            if (grid->item(row, column) && !grid->item(row, column)->text().isEmpty())
                out << QStringLiteral("%1:%2=%3")
                           .arg(column)
                           .arg(grid->item(row, 0)->text(), grid->item(row, column)->text());
    return out;
}

// Collects the titles of the day columns and skips the band column; after a missing week these are
// bare weekday names, otherwise a name followed by a date.
QStringList weekHeader(const TfrmAgenda& agenda) {
    auto* grid = find<QTableWidget>(agenda, "stgAgenda");
    QStringList out;
    for (int column = 1; column < grid->columnCount(); ++column)
        out << grid->horizontalHeaderItem(column)->text();
    return out;
}

// A record screen that notes how the agenda opened it.
class RecordProbe : public QWidget {
    Q_OBJECT
  public:
    // Every probe shares this one list and the probe never clears it, so a test clears it before
    // the agenda creates any probe.
    static inline QStringList calls;
    // Logs the booking hand-over as it stands when the screen is built, so a test can see whether
    // the agenda reset it first; mode 0 with an empty owner in openingTheRecord means it was
    // reset.
    RecordProbe() {
        calls << QStringLiteral("created, booking mode %1, owner '%2'")
                     .arg(app::bookingHandOver().mode)
                     .arg(app::bookingHandOver().ownerKey);
    }
    // Q_INVOKABLE makes the method callable by name through Qt's meta-object system; each call is
    // logged as the date in dd/MM/yyyy, a bar, then the statement exactly as passed, blanks
    // included.
    Q_INVOKABLE void openFromAgenda(QDate date, const QString& statement) {
        calls << date.toString(QStringLiteral("dd/MM/yyyy")) + u'|' + statement;
    }
};

}  // namespace

// Each test gets a fresh database, shell and message capture from init and loses them in cleanup,
// so every test starts from the inserted rows, even after another test has dropped tables.
class AgendaTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestDatabases> db;
    std::unique_ptr<test::ShellFixture> shell;
    // Captures the messages the screens show; tests compare their texts, and failuresSayWhatFailed
    // also checks the kind of the last one.
    std::unique_ptr<test::ScriptedMessages> messages;

    // Builds an agenda and sets its date but loads nothing; the tests click "BitBtn3" to fill the
    // day list, week grid and status bar, and summaryOfTwoUnits checks that the summary is still
    // empty before that click.
    std::unique_ptr<TfrmAgenda> agendaOn(QDate date) {
        auto agenda = std::make_unique<TfrmAgenda>();
        agenda->setDate(date);
        return agenda;
    }

    // Indexes the radio names by the enum's integer value, so it relies on Day, Month and Year
    // converting to 0, 1 and 2.
    void choosePeriod(TfrmAgenda& agenda, Period period) {
        const char* names[] = {"rdbDia", "rdbMes", "rdbAno"};
        find<QRadioButton>(agenda, names[int(period)])->setChecked(true);
    }

  private slots:
    void init() {
        db = std::make_unique<test::TestDatabases>();
        // The database comes first because the fixture rows go in before any screen exists;
        // statements run in array order, and fromUtf8 keeps accented names such as 'JOSÉ' intact.
        for (const char* sql : kFixture) db->exec(QString::fromUtf8(sql));
        shell = std::make_unique<test::ShellFixture>();
        messages = std::make_unique<test::ScriptedMessages>();
    }
    // Released in the reverse order of init, so the message capture and the shell go before the
    // database.
    void cleanup() {
        messages.reset();
        shell.reset();
        db.reset();
    }

    // Taken together, the rows place 07:00 to 07:29 in one band and 14:00 to 15:29 in a wider
    // band, then half-hour bands again up to 19:29; times before 07:00 and from 19:30 on fall in
    // no band.
    void bandOfATime_data() {
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("band");
        QTest::newRow("first band") << "07:00"
                                    << "07:00";
        QTest::newRow("within the first") << "07:29"
                                          << "07:00";
        QTest::newRow("the long band after 14:00") << "14:45"
                                                   << "14:00";
        QTest::newRow("15:30 opens its band") << "15:30"
                                              << "15:30";
        QTest::newRow("16:00 is still 15:30") << "16:00"
                                              << "15:30";
        QTest::newRow("16:30") << "16:59"
                               << "16:30";
        QTest::newRow("last band") << "19:15"
                                   << "19:00";
        QTest::newRow("too early") << "06:50"
                                   << "";
        QTest::newRow("the upper bound") << "19:30"
                                         << "";
        QTest::newRow("too late") << "19:40"
                                  << "";
    }
    void bandOfATime() {
        QFETCH(QString, time);
        QFETCH(QString, band);
        // bandOf gives a negative index for a time in no band; that index becomes an empty label,
        // which is what the out-of-range rows expect.
        const int index = attendance::bandOf(QTime::fromString(time, QStringLiteral("HH:mm")));
        QCOMPARE(index < 0 ? QString() : attendance::bandLabels().at(index), band);
    }

    void headerDatesOfAWeek_data() {
        QTest::addColumn<QDate>("firstDay");
        QTest::addColumn<QDate>("monday");
        QTest::newRow("a week starting on Sunday shows the next Monday to Sunday")
            << QDate(2026, 3, 1) << QDate(2026, 3, 2);
        QTest::newRow("a week starting on Wednesday shows its own Monday")
            << QDate(2026, 3, 4) << QDate(2026, 3, 2);
        QTest::newRow("a week starting on Monday") << QDate(2026, 3, 2) << QDate(2026, 3, 2);
        QTest::newRow("across the new year") << QDate(2026, 12, 27) << QDate(2026, 12, 28);
    }
    void headerDatesOfAWeek() {
        QFETCH(QDate, firstDay);
        QFETCH(QDate, monday);
        // Seven dates from a week's first day: a Sunday start moves forward to the next Monday,
        // while any other day goes back to its own Monday; for example Wednesday 04/03/2026 gives
        // Monday 02/03 through Sunday 08/03.
        const auto dates = attendance::weekHeaderDates(firstDay);
        for (int i = 0; i < 7; ++i) QCOMPARE(dates[i], monday.addDays(i));
        // Each title joins a Portuguese weekday name and the date in dd/MM/yyyy, so only the first
        // and last titles are checked for wording.
        const QStringList titles = attendance::weekHeaderTitles(dates);
        QCOMPARE(titles.first(), QStringLiteral("Segunda ") + monday.toString("dd/MM/yyyy"));
        QCOMPARE(titles.last(),
                 QStringLiteral("Domingo ") + monday.addDays(6).toString("dd/MM/yyyy"));
    }

    void summaryTitles_data() {
        QTest::addColumn<int>("period");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("word");
        QTest::newRow("day") << int(Period::Day) << "Dados dos dia 05/03/2026"
                             << "dia";
        QTest::newRow("month") << int(Period::Month) << "Dados do mês 03/2026"
                               << "mês";
        QTest::newRow("year") << int(Period::Year) << "Dados anual :2026"
                              << "ano";
    }
    void summaryTitles() {
        QFETCH(int, period);
        QFETCH(QString, title);
        QFETCH(QString, word);
        // The same date, 05/03/2026, is used for all three periods, so the day, month and year
        // headings can be told apart only by their layout.
        QCOMPARE(attendance::summaryTitle(Period(period), QDate(2026, 3, 5)), title);
        QCOMPARE(attendance::periodWord(Period(period)), word);
    }

    // The inactive owner's attendance (3) is counted, not listed; the Sunday (4) and the one
    // before the first band (5) are in the week's total only.
    void dayListAndWeekOfADay() {
        // For 05/03/2026 the list keeps attendances 1, 12 and 2, while the inactive owner's
        // attendance 3 at 09:00 still fills the Thursday 09:00 cell; the week total of 7 covers
        // attendances 1 to 6 and 12.
        auto agenda = agendaOn(QDate(2026, 3, 5));
        test::click(*agenda, "BitBtn3");
        QCOMPARE(keysOf(agenda->dayList(), "Id_Atendimento"), QStringList({"1", "12", "2"}));
        // Week 9 starts on Sunday 01/03, but the columns run from Monday 02/03 to Sunday 08/03, so
        // attendance 4 on 01/03 has no column.
        QCOMPARE(weekHeader(*agenda),
                 QStringList({"Segunda 02/03/2026", "Terça 03/03/2026", "Quarta 04/03/2026",
                              "Quinta 05/03/2026", "Sexta 06/03/2026", "Sabado 07/03/2026",
                              "Domingo 08/03/2026"}));
        // In Thursday's column 4, 09:00 holds attendance 3, 10:00 holds 12, 14:45 falls in 14:00
        // (1) and 16:00 falls in 15:30 (2); Saturday's column 6 holds 19:15 in the 19:00 band (6);
        // attendance 5 at 06:50 is before the first band.
        QCOMPARE(weekCounts(*agenda),
                 QStringList({"4:09:00=1", "4:10:00=1", "4:14:00=1", "4:15:30=1", "6:19:00=1"}));
        QCOMPARE(agenda->statusText(),
                 QStringLiteral("Total registro do dia :3 Total de registro na semana: 7"));
        // A day with rows shows no message at all.
        QVERIFY(messages->texts().isEmpty());
    }

    void statusBarForEachPeriod_data() {
        QTest::addColumn<int>("period");
        QTest::addColumn<QString>("status");
        // For the month, March 2026 holds attendances 1 to 7 and 12, eight in all, and the
        // inactive owner's 3 is left out, giving 7; for the year, 2026 holds every attendance
        // except 9, eleven in all, which gives 10 without 3; the week part stays 7.
        QTest::newRow("day") << int(Period::Day)
                             << "Total registro do dia :3 Total de registro na semana: 7";
        QTest::newRow("month") << int(Period::Month)
                               << "Total registro do mês :7 Total de registro na semana: 7";
        QTest::newRow("year") << int(Period::Year)
                              << "Total registro do ano :10 Total de registro na semana: 7";
    }
    void statusBarForEachPeriod() {
        QFETCH(int, period);
        QFETCH(QString, status);
        auto agenda = agendaOn(QDate(2026, 3, 5));
        choosePeriod(*agenda, Period(period));
        test::click(*agenda, "BitBtn3");
        QCOMPARE(agenda->statusText(), status);
    }

    // A click on either calendar moves both and refreshes.
    void calendarsStayInStep() {
        auto agenda = agendaOn(QDate(2026, 3, 1));
        auto* day = find<QCalendarWidget>(*agenda, "mcdPrincipal");
        auto* week = find<QCalendarWidget>(*agenda, "mclAgendaSemanal");
        QCOMPARE(week->selectedDate(), QDate(2026, 3, 1));
        // Setting the day calendar on its own moves the weekly one, but only the click signal
        // reloads the lists, so the test emits it.
        day->setSelectedDate(QDate(2026, 3, 5));
        QCOMPARE(week->selectedDate(), QDate(2026, 3, 5));
        emit day->clicked(QDate(2026, 3, 5));
        QCOMPARE(keysOf(agenda->dayList(), "Id_Atendimento"), QStringList({"1", "12", "2"}));
        // A click on the weekly calendar moves the day calendar and reloads: 28/12 holds only
        // attendance 10, and the grid shows week 1 of 2027.
        week->setSelectedDate(QDate(2026, 12, 28));
        emit week->clicked(QDate(2026, 12, 28));
        QCOMPARE(day->selectedDate(), QDate(2026, 12, 28));
        QCOMPARE(keysOf(agenda->dayList(), "Id_Atendimento"), QStringList({"10"}));
        QCOMPARE(weekCounts(*agenda), QStringList({"1:08:00=1", "5:09:30=1"}));
    }

    void unitAndStatusFilterListAndWeek() {
        auto agenda = agendaOn(QDate(2026, 3, 5));
        // Choosing in the weekly unit list and the main status list also sets their partners, as
        // the next two checks read the other list of each pair.
        test::pickKey(find<QComboBox>(*agenda, "dblUnidadeSemanal"), 1);
        test::pickKey(find<QComboBox>(*agenda, "dblStatus"), 1);
        QCOMPARE(keyOf(*agenda, "dblUnidadeTrabalho").toInt(), 1);
        QCOMPARE(keyOf(*agenda, "dblStatusSemanal").toInt(), 1);
        // The agenda's tooltip becomes the Descricao of the chosen status.
        QCOMPARE(agenda->toolTip(), QStringLiteral("Atendimento marcado"));
        test::click(*agenda, "BitBtn3");
        // Only attendance 1 remains: 12 is REALIZADO, and 2 drops out because its
        // Id_Unidade_Agendada is 2, although its Id_Unidade_Trabalho is 1; week 9 with unit 1 and
        // AGENDADO holds 1, 3 and 4, so the total is 3, and only 3 and 1 fall in a column.
        QCOMPARE(keysOf(agenda->dayList(), "Id_Atendimento"), QStringList({"1"}));
        QCOMPARE(weekCounts(*agenda), QStringList({"4:09:00=1", "4:14:00=1"}));
        QVERIFY(agenda->statusText().endsWith(QStringLiteral("semana: 3")));
        // The inactive status is not offered.
        QCOMPARE(find<QComboBox>(*agenda, "dblStatus")->count(), 2);

        // "BitBtn4" empties the filters of both list pairs and closes the day list instead of
        // reloading it.
        test::click(*agenda, "BitBtn4");
        QVERIFY(keyOf(*agenda, "dblUnidadeSemanal").isNull());
        QVERIFY(keyOf(*agenda, "dblStatusSemanal").isNull());
        QVERIFY(!agenda->dayList().isOpen());
    }

    void emptyDayGivesItsMessage() {
        // Tuesday 03/03 has no attendance; the message is shown, yet the week of that date still
        // loads with its total of 7.
        auto agenda = agendaOn(QDate(2026, 3, 3));
        test::click(*agenda, "BitBtn3");
        QCOMPARE(messages->texts(), QStringList({"Nenhum registro encontrado."}));
        QVERIFY(agenda->statusText().endsWith(QStringLiteral("semana: 7")));
    }

    // One message, the list as it was, and no dates over another week's columns.
    void missingWeekLeavesTheListAlone() {
        auto agenda = agendaOn(QDate(2026, 3, 5));
        test::click(*agenda, "BitBtn3");
        // A date that no fixture week covers, set after a good load so the test can see what
        // survives.
        agenda->setDate(QDate(2030, 5, 7));
        test::click(*agenda, "BitBtn3");
        // The two clicks give exactly one message: the missing week stops the refresh before any
        // "no rows" message, and the day list keeps its 05/03 rows.
        QCOMPARE(messages->texts(), QStringList({kMissingWeek}));
        QCOMPARE(keysOf(agenda->dayList(), "Id_Atendimento"), QStringList({"1", "12", "2"}));
        QCOMPARE(weekHeader(*agenda), QStringList({"Segunda", "Terça", "Quarta", "Quinta", "Sexta",
                                                   "Sabado", "Domingo"}));
        QVERIFY(weekCounts(*agenda).isEmpty());
    }

    // 29/12/2026 lies in the first week of 2027: its dates and its January attendance, not
    // the Saturday before.
    void lateDecemberShowsTheNextYearsWeek() {
        // Attendance 11 on Saturday 26/12 belongs to week 52 and is not counted; Monday 28/12
        // 08:00 (10) lands in column 1, and Friday 01/01 09:30 (9) lands in column 5.
        auto agenda = agendaOn(QDate(2026, 12, 29));
        test::click(*agenda, "BitBtn3");
        QCOMPARE(weekHeader(*agenda).first(), QStringLiteral("Segunda 28/12/2026"));
        QCOMPARE(weekHeader(*agenda).at(4), QStringLiteral("Sexta 01/01/2027"));
        QCOMPARE(weekHeader(*agenda).last(), QStringLiteral("Domingo 03/01/2027"));
        QCOMPARE(weekCounts(*agenda), QStringList({"1:08:00=1", "5:09:30=1"}));
        QVERIFY(agenda->statusText().endsWith(QStringLiteral("semana: 2")));
    }

    // The weekly "&Atualizar" labels and counts the week of the calendars' date.
    void weeklyRefreshShowsOneWeek() {
        auto agenda = agendaOn(QDate(2026, 3, 5));
        test::click(*agenda, "BitBtn3");
        // Moving the weekly calendar on its own moves the day calendar too, so the two stay in
        // step in both directions.
        find<QCalendarWidget>(*agenda, "mclAgendaSemanal")->setSelectedDate(QDate(2026, 12, 29));
        QCOMPARE(find<QCalendarWidget>(*agenda, "mcdPrincipal")->selectedDate(),
                 QDate(2026, 12, 29));
        // "bmpAtualizar" reloads both views: the grid gets the week of 29/12, and the day list
        // gets 29/12, a day with no attendance.
        test::click(*agenda, "bmpAtualizar");
        QCOMPARE(weekHeader(*agenda).first(), QStringLiteral("Segunda 28/12/2026"));
        QCOMPARE(weekCounts(*agenda), QStringList({"1:08:00=1", "5:09:30=1"}));
        QCOMPARE(keysOf(agenda->dayList(), "Id_Atendimento"), QStringList());
    }

    void summaryOfTwoUnits() {
        auto agenda = agendaOn(QDate(2026, 3, 5));
        QVERIFY(agenda->summaryText().isEmpty());
        test::click(*agenda, "BitBtn3");
        // Groups follow the scheduled unit (attendance 2 sits under Zona Norte though its working
        // unit is Centro); each group has a ruled title, status lines, then one detail line per
        // time with status, species, sex and size; the 09:00 line is the inactive owner's
        // attendance 3.
        QCOMPARE(agenda->summaryText(),
                 QStringLiteral("Dados dos dia 05/03/2026\n"
                                " \n \n"
                                "___________________  Centro  ___________________\n"
                                "AGENDADO : 1\nREALIZADO : 1\nDetalhes:\n"
                                "05/03/2026 09:00:00 AGENDADO, CANINA, M, PEQUENO : 1\n"
                                "05/03/2026 10:00:00 REALIZADO, CANINA, M, MÉDIO : 1\n"
                                "05/03/2026 14:45:00 AGENDADO, CANINA, M, MÉDIO : 1\n"
                                " \n \n"
                                "___________________  Zona Norte  ___________________\n"
                                "REALIZADO : 1\nDetalhes:\n"
                                "05/03/2026 16:00:00 REALIZADO, FELINA, F, PEQUENO : 1"));
    }

    void summaryShowsModallyOrSaysThereIsNothing() {
        auto agenda = agendaOn(QDate(2026, 3, 5));
        // With nothing loaded, the button only shows the "nothing found" message.
        test::click(*agenda, "bmpInformacoes");
        QCOMPARE(messages->texts(), QStringList({"Nenhum registro encontrado!"}));
        test::click(*agenda, "BitBtn3");
        QString shown;
        // The window is modal, so the click below blocks in its event loop; the zero-delay timer
        // fires inside that loop, reads the text and closes the window so the click can return; a
        // failing QVERIFY there only leaves the lambda, and the empty text then fails the check
        // afterwards.
        QTimer::singleShot(0, [&shown] {
            auto* window =
                qobject_cast<attendance::TfrmInformacaoAgenda*>(QApplication::activeModalWidget());
            QVERIFY(window);
            shown = window->text();
            window->close();
        });
        test::click(*agenda, "bmpInformacoes");
        QVERIFY(shown.startsWith(QStringLiteral("Dados dos dia 05/03/2026\n")));
    }

    // Each failing statement says so in its own words and leaves the rest working.
    void failuresSayWhatFailed() {
        auto agenda = agendaOn(QDate(2026, 3, 5));
        // Without the week table the week statement fails on "bmpAtualizar"; the expected message
        // begins with a blank, exactly as the screen writes it.
        db->exec(QStringLiteral("drop table semana_epidemiologica"));
        test::click(*agenda, "bmpAtualizar");
        QCOMPARE(messages->texts(),
                 QStringList({" Erro ao pesquisar semana epidemiológica, entre em contato com o "
                              "administrador do sistema!"}));
        // The day list still loads 05/03, so a failed week statement does not stop the day
        // statement, and the status bar shows the fill error instead of totals.
        QCOMPARE(keysOf(agenda->dayList(), "Id_Atendimento"), QStringList({"1", "12", "2"}));
        QCOMPARE(agenda->statusText(),
                 QStringLiteral("Erro ao tentar preencher a agenda. Talvez a tabela de semana "
                                "epidemiológica não contempla esta data!"));

        // The summary's detail lines name sizes from porte, so dropping that table makes
        // "bmpInformacoes" fail with an error-kind message.
        db->exec(QStringLiteral("drop table porte"));
        test::click(*agenda, "bmpInformacoes");
        QCOMPARE(messages->messages.last().kind, QStringLiteral("error"));
        QCOMPARE(messages->messages.last().text,
                 QStringLiteral("Erro ao tentar realizar a pesquisa."));

        // An empty callback is enough because OK is never pressed here; with animal dropped the
        // search statement fails, and the message points at the typed text.
        TfrmAgendaLocalizarProp window({});
        find<QLineEdit>(window, "edtTexto")->setText(QStringLiteral("JOSE"));
        db->exec(QStringLiteral("drop table animal"));
        test::click(window, "bmpPesquisar");
        QCOMPARE(
            messages->texts().last(),
            QStringLiteral(
                "Um erro ocorreu durante a execução da consulta, verifique o texto digitado!"));
    }

    void weeklyClearEmptiesAllFourLists() {
        auto agenda = agendaOn(QDate(2026, 3, 5));
        test::pickKey(find<QComboBox>(*agenda, "dblUnidadeTrabalho"), 2);
        test::pickKey(find<QComboBox>(*agenda, "dblStatusSemanal"), 2);
        // Clearing the weekly filters empties all four lists and reloads without them, bringing
        // back 1, 12 and 2 and the week total of 7.
        test::click(*agenda, "bmpLimpar_AgendaSemanal");
        for (const char* list :
             {"dblUnidadeTrabalho", "dblStatus", "dblUnidadeSemanal", "dblStatusSemanal"})
            QVERIFY2(keyOf(*agenda, list).isNull(), list);
        QCOMPARE(keysOf(agenda->dayList(), "Id_Atendimento"), QStringList({"1", "12", "2"}));
        QVERIFY(agenda->statusText().endsWith(QStringLiteral("semana: 7")));
    }

    // A title sorts; a second title replaces the first order.
    void sortingByTitles() {
        auto agenda = agendaOn(QDate(2026, 3, 5));
        choosePeriod(*agenda, Period::Month);
        test::click(*agenda, "BitBtn3");
        auto* grid = find<DbGrid>(*agenda, "dbgPrincipal");
        // Each title click reruns the list sorted by that column, and every column keeps all seven
        // March rows.
        for (int column = 0; column < grid->model()->columnCount(); ++column) {
            emit grid->titleClicked(column);
            QCOMPARE(agenda->dayList().rowCount(), 7);
        }
        // The second click replaces the first order: the statement keeps one " order by " and ends
        // with the date column.
        emit grid->titleClicked(1);
        emit grid->titleClicked(4);
        const QString sql = agenda->dayList().sql();
        QCOMPARE(sql.count(QStringLiteral(" order by ")), 1);
        QVERIFY(sql.endsWith(QStringLiteral(" order by Data_Hora_Atendimento")));
        QStringList shown;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            shown << grid->model()->index(r, 1).data().toString();
        // Column 1 holds the attendance code; by date the order is 4 (01/03), 5 (02/03), 12 (05/03
        // 10:00), 1 (14:45), 2 (16:00), 6 (07/03), 7 (20/03).
        QCOMPARE(shown, QStringList({"4", "5", "12", "1", "2", "6", "7"}));
        QVERIFY(messages->texts().isEmpty());
    }

    void search_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");
        QTest::addColumn<QString>("message");
        // Owner 1's attendances are 1, 4, 6, 8, 9 and 12, and owner 2's are 2, 5, 7, 10 and 11; no
        // row expects the inactive owner's attendance 3.
        const QStringList jose{"1", "12", "4", "6", "8", "9"};
        const QStringList davila{"10", "11", "2", "5", "7"};
        // Lower-case, unaccented "jose" must find 'JOSÉ DA SILVA', so the name match ignores both
        // case and accent.
        QTest::newRow("owner's name prefix") << "Nome Propriet."
                                             << "jose" << jose << "";
        QTest::newRow("a quote in the name") << "Nome Propriet."
                                             << "D'Ávila" << davila << "";
        QTest::newRow("inactive owner") << "Nome Propriet."
                                        << "PEDRO" << QStringList()
                                        << "Nenhum atendimento encontrado na pesquisa: Nome "
                                           "Propriet. = PEDRO";
        QTest::newRow("animal's name") << "Nome animal"
                                       << "mi" << davila << "";
        // The blanks around " 5 " are dropped before the code is matched.
        QTest::newRow("attendance code") << "Código atendimento"
                                         << " 5 " << QStringList{"5"} << "";
        QTest::newRow("inactive owner's code")
            << "Código atendimento"
            << "3" << QStringList()
            << "Nenhum atendimento encontrado na pesquisa: Código atendimento = 3";
        QTest::newRow("code with letters") << "Código atendimento"
                                           << "5a" << QStringList() << "Informe somente números.";
        // An operator fails the digits-only check, so no statement runs.
        QTest::newRow("owner code with an operator")
            << "Cód. Proprietário"
            << "1 or 1=1" << QStringList() << "Informe somente números.";
        QTest::newRow("owner code") << "Cód. Proprietário"
                                    << "2" << davila << "";
        QTest::newRow("animal code") << "Cód. Animal"
                                     << "1" << jose << "";
        QTest::newRow("animal code with letters")
            << "Cód. Animal"
            << "um" << QStringList() << "Informe somente números.";
        // Punctuation is stripped, so "123.456.789-09" meets the stored '12345678909'; the next
        // row shows that letters survive and match the upper-case '12ABC34501DE35'.
        QTest::newRow("CPF typed with punctuation") << "CPF/CNPJ"
                                                    << "123.456.789-09" << jose << "";
        QTest::newRow("alphanumeric CNPJ") << "CPF/CNPJ"
                                           << "12.abc.345/01de-35" << davila << "";
        QTest::newRow("identity digits") << "Identidade"
                                         << "1.234.567" << jose << "";
        // "000123" finds '985 000 123', so blanks are ignored and the text may match inside the
        // stored number.
        QTest::newRow("microchip stored with blanks") << "Microchip"
                                                      << "000123" << jose << "";
        QTest::newRow("microchip typed with blanks") << "Microchip"
                                                     << "985 000 456" << davila << "";
        QTest::newRow("a quote in a microchip")
            << "Microchip"
            << "9'8" << QStringList()
            << "Nenhum atendimento encontrado na pesquisa: Microchip = 9'8";
        // Blanks alone count as no text at all.
        QTest::newRow("no text") << "Nome Propriet."
                                 << "  " << QStringList()
                                 << "Falta selecionar o campo de pesquisa ou digitar o texto a "
                                    "ser localizado.";
        // findText("") gives -1, and setCurrentIndex(-1) leaves no field selected.
        QTest::newRow("no field") << ""
                                  << "REX" << QStringList()
                                  << "Falta selecionar o campo de pesquisa ou digitar o texto a "
                                     "ser localizado.";
    }
    void search() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        QFETCH(QString, message);
        TfrmAgendaLocalizarProp window({});
        auto* fields = find<QComboBox>(window, "cbbSelecao");
        // The field list opens on the owner's name, which searchSortsByEveryTitleOnce relies on.
        QCOMPARE(fields->currentText(), QStringLiteral("Nome Propriet."));
        fields->setCurrentIndex(fields->findText(field));
        find<QLineEdit>(window, "edtTexto")->setText(text);
        test::click(window, "bmpPesquisar");
        QCOMPARE(messages->texts(), message.isEmpty() ? QStringList() : QStringList{message});
        // The validation messages start with "Informe" or "Falta"; for those no statement may run,
        // so the rows stay closed and hold no SQL.
        if (message.startsWith(QStringLiteral("Informe")) ||
            message.startsWith(QStringLiteral("Falta"))) {
            QVERIFY(!window.rows().isOpen());  // no statement ran
            QVERIFY(window.rows().sql().isEmpty());
        } else {
            // The key column is read in lower case, the spelling the search's rows use.
            QCOMPARE(keysOf(window.rows(), "id_atendimento"), sorted(found));
        }
    }

    void searchSortsByEveryTitleOnce() {
        TfrmAgendaLocalizarProp window({});
        // The default owner-name field finds owner 2's five attendances, so each title click must
        // keep five rows and leave a single order clause.
        find<QLineEdit>(window, "edtTexto")->setText(QStringLiteral("D'ÁVILA"));
        test::click(window, "bmpPesquisar");
        auto* grid = find<DbGrid>(window, "dbgPrincipal");
        for (int column = 0; column < grid->model()->columnCount(); ++column) {
            emit grid->titleClicked(column);
            QCOMPARE(window.rows().rowCount(), 5);
        }
        QCOMPARE(window.rows().sql().count(QStringLiteral(" order by ")), 1);
        QVERIFY(messages->texts().isEmpty());
    }

    // "&OK" leaves the found attendance alone in the day list; by key, even an inactive
    // owner's.
    void okLeavesOneAttendance() {
        auto agenda = agendaOn(QDate(2026, 3, 5));
        test::click(*agenda, "BitBtn3");
        // The callback holds a guarded pointer to the agenda, and the window's guarded pointer
        // turns null once the window is deleted.
        QPointer<TfrmAgenda> target(agenda.get());
        QPointer<TfrmAgendaLocalizarProp> window(new TfrmAgendaLocalizarProp(
            [target](const QString& key) { target->showAttendance(key); }));
        auto* fields = find<QComboBox>(*window, "cbbSelecao");
        fields->setCurrentIndex(fields->findText(QStringLiteral("Cód. Animal")));
        find<QLineEdit>(*window, "edtTexto")->setText(QStringLiteral("2"));
        test::click(*window, "bmpPesquisar");
        // Animal 2 belongs to owner 2, whose five attendances all come back.
        QCOMPARE(window->rows().rowCount(), 5);
        // Takes whichever row the search's order puts last, so the test follows the search's order
        // rather than a fixed code.
        window->rows().last();
        const QString chosen = window->rows().text(QStringLiteral("id_atendimento"));
        // OK hands the current row's key to the callback and then the window is deleted;
        // QTRY_VERIFY waits for that deletion.
        test::click(*window, "bmpOK");
        QTRY_VERIFY(!window);
        QCOMPARE(keysOf(agenda->dayList(), "Id_Atendimento"), QStringList{chosen});
        // Shown by key, the agenda lists attendance 3 even though its owner is inactive and the
        // day list never lists it.
        agenda->showAttendance(QStringLiteral("3"));
        QCOMPARE(keysOf(agenda->dayList(), "Id_Atendimento"), QStringList{"3"});
    }

    // Through the main window's hidden command (a probe stands for the record here): a pending
    // booking is dropped first, and the record gets the date and the current attendance, or
    // every attendance.
    void openingTheRecord() {
        app::signInState().profile = QStringLiteral("1000");
        app::TfrmMenuPrincipal window;
        auto agenda = agendaOn(QDate(2026, 3, 5));
        // Registers a factory for the hidden command, so opening a record builds a RecordProbe
        // instead of the record screen.
        window.screens().add(QStringLiteral("mnuAgendaNovoAtendimento"),
                             {[](QWidget*) -> QWidget* { return new RecordProbe; }});
        RecordProbe::calls.clear();
        // A pending new-attendance booking; the probe's log of mode 0 and an empty owner shows the
        // agenda dropped it before building the record.
        app::bookingHandOver() = {app::BookingHandOver::kNewAttendance, QStringLiteral("1"),
                                  QStringLiteral("1"), QStringLiteral("1")};
        // Before any load, "BitBtn1" opens the record with every attendance, since its statement
        // has no where clause.
        test::click(*agenda, "BitBtn1");
        test::click(*agenda, "BitBtn3");
        // The last row of the loaded day list gives the key that the Return key on the grid puts
        // in the where clause.
        agenda->dayList().moveTo(agenda->dayList().rowCount() - 1);
        const QString key = agenda->dayList().text(QStringLiteral("Id_Atendimento"));
        // The booking is set again so the second opening must drop it as well.
        app::bookingHandOver() = {app::BookingHandOver::kNewAttendance, QStringLiteral("1"),
                                  QStringLiteral("1"), QStringLiteral("1")};
        auto* grid = find<DbGrid>(*agenda, "dbgPrincipal");
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Return);
        const QString created = QStringLiteral("created, booking mode 0, owner ''");
        QCOMPARE(
            RecordProbe::calls,
            QStringList({created, "05/03/2026|  select * from atendimento ", created,
                         "05/03/2026| select * from atendimento  where id_atendimento = " + key}));
        QCOMPARE(app::bookingHandOver().mode, 0);
    }

    // The report group and the pop-up menu run the main window's own commands.
    void reportsAndShortcutsAreTheMainCommands_data() {
        QTest::addColumn<QString>("radio");
        QTest::addColumn<QString>("command");
        QTest::newRow("daily") << "rdbDiario"
                               << "mnuAgendaDiaria";
        QTest::newRow("monthly") << "rdbMensal"
                                 << "mnuAgendaMensal";
        QTest::newRow("yearly") << "rdbAnual"
                                << "mnuAgendaAnual";
        QTest::newRow("professional") << "rdbProfissional"
                                      << "mnuAgendaProfissional";
    }
    void reportsAndShortcutsAreTheMainCommands() {
        QFETCH(QString, radio);
        QFETCH(QString, command);
        app::signInState().profile = QStringLiteral("1000");
        app::TfrmMenuPrincipal window;
        QStringList opened;
        // Each report command gets a factory that logs its own name and builds no widget.
        for (const char* name :
             {"mnuAgendaDiaria", "mnuAgendaMensal", "mnuAgendaAnual", "mnuAgendaProfissional"})
            window.screens().add(QLatin1String(name), {[&opened, name](QWidget*) -> QWidget* {
                                                           opened << QLatin1String(name);
                                                           return nullptr;
                                                       },
                                                       app::Screen::Self});
        auto agenda = agendaOn(QDate(2026, 3, 5));
        // Only the checked report radio changes per row; its name goes through Latin-1 for find.
        find<QRadioButton>(*agenda, radio.toLatin1().constData())->setChecked(true);
        test::click(*agenda, "bmpGerarRelatorio");
        // One click opens only the command that matches the checked radio.
        QCOMPARE(opened, QStringList{command});

        auto* popup = find<QMenu>(*agenda, "popAgenda");
        QStringList items;
        // An action counts as the main window's own when it is the very object the window returns
        // for its name; those are listed by name and the rest by text, so "&Novo atendimento..."
        // and "Ajuda" are not the window's command objects.
        for (QAction* action : popup->actions())
            if (!action->isSeparator())
                items << (action == window.command(action->objectName()) ? action->objectName()
                                                                         : action->text());
        QCOMPARE(items, QStringList({"&Novo atendimento...", "mnuUnidade", "mnuStatusAtendimento",
                                     "mnuProfissional", "mnuPropAnimal", "mnuProcedimento",
                                     "mnuAtendimentoParticular", "mnuCarteirinha",
                                     "mnuConsultaLeishmaniose", "mnuRegistroOcorrencia", "Ajuda"}));
    }

    // The Menu key opens the pop-up over either list that has the focus.
    void theMenuKeyOpensThePopup_data() {
        QTest::addColumn<QString>("list");
        QTest::newRow("day list") << QStringLiteral("dbgPrincipal");
        QTest::newRow("weekly grid") << QStringLiteral("stgAgenda");
    }
    void theMenuKeyOpensThePopup() {
        QFETCH(QString, list);
        auto agenda = agendaOn(QDate(2026, 3, 5));
        // What the X11 platform sends for the Menu key, to the widget with the focus.
        QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, {}, {});
        QApplication::sendEvent(find<QWidget>(*agenda, list.toLatin1().constData()), &menuKey);
        auto* popup = find<QMenu>(*agenda, "popAgenda");
        // Waits for the pop-up to become visible, then closes it so it is not left open after the
        // test.
        QTRY_VERIFY(popup->isVisible());
        popup->close();
    }
};

// QTEST_MAIN builds the application object and runs every private slot, with init and cleanup
// around each test and each data row.
QTEST_MAIN(AgendaTest)
#include "tst_agenda.moc"
