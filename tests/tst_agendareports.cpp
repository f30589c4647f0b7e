// The agenda reports: the daily agenda's period, unit filter, contact phone and totals; the
// monthly count's pairs and refusals; the yearly listing's groups; and their selection
// windows. Two units with one- and two-digit keys, attendances around a day's edges.

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include "app/signinstate.h"
#include "app/tfrmmenuprincipal.h"
#include "attendance/agendareports.h"
#include "attendance/tfrmselrelagendamensal.h"
#include "attendance/tfrmselreldataunidade.h"
#include "support/driving.h"
#include "support/printedlines.h"
#include "support/shell.h"
#include "support/testdatabases.h"

using namespace orbadil;
using namespace orbadil::attendance;
using test::find;

namespace {

// Units 1 and 12 are active and 3 is inactive. Attendance 5 falls one second before 10/03 and
// attendance 3 falls on 11/03, so they test the period's edges. Attendance 2 was inserted by user
// 99, who has no usuario row. Only attendance 1 has professionals, two of them, and procedures,
// also two. Attendance 3 has a procedure but no professional.
const char* const kFixture[] = {
    "insert into unidade_trabalho (Id_Unidade_Trabalho, Nome, Ind_Status) values "
    "(1, 'CENTRO', 'ATIVO'), (12, 'ZONA NORTE', 'ATIVO'), (3, 'VELHA', 'INATIVO')",
    "insert into usuario (Id_Usuario, Nome) values (5, 'ANA CLERK')",
    "insert into atendimento_status (Id_Atendimento_Status, Nome) values "
    "(1, 'AGENDADO'), (2, 'REALIZADO')",
    "insert into proprietario (Id_Proprietario, Nome, Status_Registro, Telefone_Residencial, "
    "Telefone_Celular) values (1, 'JOSÉ', 'ATIVO', '(  )    -    ', '(11)98765-4321'), "
    "(2, 'MARIA', 'INATIVO', null, null)",
    "insert into animal (Id_Animal, Id_Proprietario, Nome, Sexo) values "
    "(1, 1, 'REX', 'M'), (2, 2, 'MIMI', 'F')",
    "insert into atendimento (Id_Atendimento, Id_Proprietario, Id_Animal, Id_Unidade_Agendada, "
    "Data_Hora_Atendimento, Id_Atendimento_Status, Inserido_Por, Ind_Autoriza_Cirurgia) values "
    "(1, 1, 1, 1, '2026-03-10 00:00:00', 1, 5, 'SIM'), "
    "(2, 2, 2, 1, '2026-03-10 23:59:00', 2, 99, 'NAO'), "
    "(3, 1, 1, 1, '2026-03-11 08:00:00', 1, 5, 'NAO'), "
    "(4, 2, 2, 12, '2026-03-10 10:00:00', 1, 5, 'NAO'), "
    "(5, 1, 1, 1, '2026-03-09 23:59:59', 1, 5, 'NAO')",
    "insert into profissional (Id_Profissional, Nome) values (1, 'DRA. ALVES'), (2, 'DR. BRAGA')",
    "insert into tipo_procedimento (Id_Tipo_Procedimento, Nome) values "
    "(1, 'CASTRAÇÃO'), (2, 'VACINA')",
    "insert into atendimento_profissional (Id_Atendimento, Id_Profissional) values (1, 1), (1, 2)",
    "insert into procedimento (Id_Procedimento, Id_Atendimento, Id_Tipo_Procedimento) values "
    "(1, 1, 1), (2, 1, 2), (3, 3, 1)",
};

// Joins every printed line into one string, so the contains, indexOf and occurrence checks run
// over the whole report at once.
QString printed(const report::Document& document) {
    return test::printedLines(document).join(u'\n');
}

// Counts how many times a label appears. Checks such as "Total dia: 1" stay exact only while no
// total in this fixture reaches 10 or more.
int occurrences(const QString& text, const QString& part) {
    return int(text.count(part));
}

}  // namespace

class AgendaReportsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::ShellTestBed> bed;

  private slots:
    // Each test function gets a new test bed with the fixture inserted again, so deletions or
    // edits in one test never reach another. cleanup() drops the bed.
    void init() {
        bed = std::make_unique<test::ShellTestBed>();
        for (const char* sql : kFixture) bed->db.exec(QString::fromUtf8(sql));
    }
    void cleanup() { bed.reset(); }

    void contactPhone_data() {
        QTest::addColumn<QString>("residential");
        QTest::addColumn<QString>("mobile");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        // The residential mask here has five spaces before the dash, while the one stored for JOSÉ
        // has four. Both must count as an empty number.
        const QString mask = QStringLiteral("(  )     -    ");
        const QString noDash = QStringLiteral("(  )         ");
        const QString phone = QStringLiteral("(11)3333-4444");
        // The expected column shows the rule: a usable residential number prints as its digits
        // after the area code followed by "...". A number taken from the mobile or message field
        // gets a leading ";". When nothing is usable, the result is an empty string.
        QTest::newRow("all null") << QString() << QString() << QString() << "";
        QTest::newRow("all masks") << mask << mask << noDash << "";
        QTest::newRow("residential")
            << phone << QStringLiteral("(11)98765-4321") << QString() << "3333-4444...";
        QTest::newRow("null residential, mobile")
            << QString() << phone << QString() << ";3333-4444...";
        QTest::newRow("empty residential, mobile") << "" << phone << mask << ";3333-4444...";
        QTest::newRow("residential mask without dash, mobile")
            << noDash << phone << QString() << ";3333-4444...";
        // A mobile field of only spaces is passed over and the message number is used, still with
        // the ";" prefix.
        QTest::newRow("message only") << mask << "  " << phone << ";3333-4444...";
        // Surrounding spaces must not stop a real residential number from being used.
        QTest::newRow("padded residential")
            << QStringLiteral(" (11)3333-4444 ") << QString() << QString() << "3333-4444...";
    }
    void contactPhone() {
        QFETCH(QString, residential);
        QFETCH(QString, mobile);
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(attendance::contactPhone(residential, mobile, message), shown);
    }

    // 10/03 to 10/03 holds 00:00 and 23:59 of that day, not the evening before.
    void dailyAgendaOfOneDay() {
        const QDate day(2026, 3, 10);
        // The third field is the unit key as text; "0" selects every unit, as in the filter test
        // below.
        const QString text = printed(TfrmRelAgendaDiaria::document({day, day, "0"}));
        QVERIFY2(text.contains(QStringLiteral("REL050")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Agenda Diária")));
        QVERIFY(text.contains(QStringLiteral("10/03/2026 a 10/03/2026")));
        // Midnight and 23:59 of the day are both inside the period. Unit 12's 10:00 attendance is
        // also inside because the filter is "0".
        QVERIFY(text.contains(QStringLiteral("10/03/2026 00:00")));
        QVERIFY(text.contains(QStringLiteral("10/03/2026 23:59")));
        QVERIFY(text.contains(QStringLiteral("10/03/2026 10:00")));
        // The next morning (attendance 3) and the previous day's 23:59:59 (attendance 5) must both
        // be left out.
        QVERIFY(!text.contains(QStringLiteral("11/03/2026 08:00")));
        QVERIFY(!text.contains(QStringLiteral("09/03/2026")));
        // JOSÉ's residential number is only a mask, so his mobile number is shown with the ";"
        // prefix.
        QVERIFY2(text.contains(QStringLiteral("1 - JOSÉ 1 - REX 10/03/2026 00:00 SIM AGENDADO "
                                              "ANA CLERK M ;98765-4321... ATIVO")),
                 qPrintable(text));
        // Attendance 2's inserter, 99, has no user row, so "----" stands in the clerk column.
        // MARIA's null phones print nothing.
        QVERIFY(
            text.contains(QStringLiteral("2 - MARIA 2 - MIMI 10/03/2026 23:59 NAO REALIZADO "
                                         "---- F INATIVO")));
        // On 10/03, CENTRO has attendances 1 and 2 (day total 2) and ZONA NORTE has attendance 4
        // (day total 1). Each unit covers a single day here, so day and unit totals match.
        QCOMPARE(occurrences(text, QStringLiteral("Total dia: 2")), 1);
        QCOMPARE(occurrences(text, QStringLiteral("Total unidade: 2")), 1);
        QCOMPARE(occurrences(text, QStringLiteral("Total dia: 1")), 1);
        QCOMPARE(occurrences(text, QStringLiteral("Total unidade: 1")), 1);
        QVERIFY(text.indexOf(QStringLiteral("CENTRO")) <
                text.indexOf(QStringLiteral("ZONA NORTE")));
    }

    void dailyTotalsStartAgainEachDay() {
        // Unit 1 over 10/03 to 11/03 holds attendances 1 and 2 on the 10th and attendance 3 on the
        // 11th. The day total restarts at 1 while the unit total reaches 3.
        const QString text =
            printed(TfrmRelAgendaDiaria::document({QDate(2026, 3, 10), QDate(2026, 3, 11), "1"}));
        QCOMPARE(occurrences(text, QStringLiteral("Total dia: 2")), 1);
        QCOMPARE(occurrences(text, QStringLiteral("Total dia: 1")), 1);
        QCOMPARE(occurrences(text, QStringLiteral("Total unidade: 3")), 1);
    }

    void dailyAgendaFiltersOnTheWholeUnitKey_data() {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<bool>("centre");
        QTest::addColumn<bool>("north");
        // Selecting "1" must not also bring in unit 12, whose key begins with the same digit.
        QTest::newRow("unit 1") << "1" << true << false;
        QTest::newRow("unit 12") << "12" << false << true;
        QTest::newRow("every unit") << "0" << true << true;
    }
    void dailyAgendaFiltersOnTheWholeUnitKey() {
        QFETCH(QString, unit);
        QFETCH(bool, centre);
        QFETCH(bool, north);
        const QDate day(2026, 3, 10);
        const QString text = printed(TfrmRelAgendaDiaria::document({day, day, unit}));
        QCOMPARE(text.contains(QStringLiteral("CENTRO")), centre);
        QCOMPARE(text.contains(QStringLiteral("ZONA NORTE")), north);
    }

    // Two professionals and two procedures count four pairs; the attendance without a
    // professional is left out.
    void monthlyCountsPairs() {
        // The arguments are year, month and unit as text; unit "0" means every unit.
        const QString text =
            printed(TfrmRelAgendaMensalProcedimento::document({"2026", "03", "0"}));
        QVERIFY2(text.contains(QStringLiteral("REL051")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Mês/Ano agenda : 03/2026")));
        QVERIFY(text.contains(QStringLiteral("DRA. ALVES")));
        QVERIFY(text.contains(QStringLiteral("DR. BRAGA")));
        // Attendance 1 pairs each of its two professionals with each of its two procedures. Each
        // professional therefore shows one castration and one vaccine, for a total of 2 each and 4
        // for the unit.
        QCOMPARE(occurrences(text, QStringLiteral("1 - CASTRAÇÃO 1")), 2);
        QCOMPARE(occurrences(text, QStringLiteral("2 - VACINA 1")), 2);
        QCOMPARE(occurrences(text, QStringLiteral("Total o profissional: 2")), 2);
        QVERIFY(text.contains(QStringLiteral("total unidade: 4")));
        QVERIFY(text.contains(QStringLiteral("Total geral: 4")));
        QVERIFY(bed->messages.texts().isEmpty());
    }

    void monthlyOfAnotherUnitOrMonthIsEmpty() {
        // Unit 12's only attendance has no professional, and April has no attendances at all. Both
        // must still print a zero grand total instead of failing.
        for (const AgendaMonth& m :
             {AgendaMonth{"2026", "03", "12"}, AgendaMonth{"2026", "04", "0"}})
            QVERIFY(printed(TfrmRelAgendaMensalProcedimento::document(m))
                        .contains(QStringLiteral("Total geral: 0")));
    }

    void blankMonthChoiceIsRefused_data() {
        QTest::addColumn<QString>("list");
        QTest::newRow("year") << "cbbAno";
        QTest::newRow("month") << "cbbMes";
        QTest::newRow("unit") << "cbbUnidade";
    }
    void blankMonthChoiceIsRefused() {
        QFETCH(QString, list);
        // 51 is the tag the menu gives to the monthly selection window.
        TfrmSelRelAgendaMensal window(51);
        // An index of -1 leaves the combo box with no choice at all.
        find<QComboBox>(window, qPrintable(list))->setCurrentIndex(-1);
        test::click(window, "bmpGerar");
        QCOMPARE(bed->messages.texts(),
                 QStringList{"O relatório não pode ser construído, entre em contato com o "
                             "administrador do sistema."});
    }

    void yearsReachTheCurrentOne() {
        // The list runs from 2005 up to the year passed in: 2026 - 2005 + 1 = 22 entries.
        QCOMPARE(reportYears(2026).first(), QStringLiteral("2005"));
        QCOMPARE(reportYears(2026).last(), QStringLiteral("2026"));
        QCOMPARE(reportYears(2026).size(), 22);
        TfrmSelRelAgendaMensal window(51);
        auto* years = find<QComboBox>(window, "cbbAno");
        // The window builds its list from today's year and preselects the last entry.
        QCOMPARE(years->itemText(years->count() - 1), QString::number(QDate::currentDate().year()));
        QCOMPARE(years->currentIndex(), years->count() - 1);
    }

    // The day selection offers the active units, the month selection every unit.
    void unitChoices() {
        TfrmSelRelDataUnidade day(50);
        TfrmSelRelAgendaMensal month(51);
        // The items are sorted so that the loading order does not matter. As text, "12 - ZONA
        // NORTE" sorts before "3 - VELHA".
        const auto items = [](QComboBox* list) {
            QStringList out;
            for (int i = 0; i < list->count(); ++i) out << list->itemText(i);
            out.sort();
            return out;
        };
        // Inactive unit 3 (VELHA) is missing from the day selection but offered in the month
        // selection.
        QCOMPARE(items(find<QComboBox>(day, "cbbUnidade")),
                 QStringList({"0 - Todos", "1 - CENTRO", "12 - ZONA NORTE"}));
        QCOMPARE(items(find<QComboBox>(month, "cbbUnidade")),
                 QStringList({"0 - Todos", "1 - CENTRO", "12 - ZONA NORTE", "3 - VELHA"}));
    }

    void periodEndingBeforeItStartsIsRefused() {
        TfrmSelRelDataUnidade window(50);
        // A start one day after the end must be refused before any report is built.
        find<QDateEdit>(window, "dtpInicio")->setDate(QDate(2026, 3, 11));
        find<QDateEdit>(window, "dtpFim")->setDate(QDate(2026, 3, 10));
        test::click(window, "bmpVisualizar");
        QCOMPARE(bed->messages.texts(),
                 QStringList{"A data inicial não pode ser maior que a data final."});
    }

    void noUnitChosenIsRefused() {
        TfrmSelRelDataUnidade window(50);
        find<QComboBox>(window, "cbbUnidade")->setCurrentIndex(-1);
        test::click(window, "bmpVisualizar");
        QCOMPARE(bed->messages.texts(), QStringList{"Falta selecionar a unidade!"});
    }

    // Tags 38 and 39 open the registry reports' previews, with no message.
    void registryReportsOpenTheirPreview_data() {
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("code");
        QTest::newRow("38") << 38 << "REL038";
        QTest::newRow("39") << 39 << "REL039";
    }
    void registryReportsOpenTheirPreview() {
        QFETCH(int, tag);
        QFETCH(QString, code);
        TfrmSelRelDataUnidade window(tag);
        test::click(window, "bmpVisualizar");
        QCOMPARE(bed->messages.texts(), QStringList());
        // Collects the previews that the click opened and closes them. Exactly one must have
        // opened, carrying the report code that matches the tag.
        const QList<report::Document> shown = test::closeShownPreviews();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().code, code);
    }

    // The agenda's "Relatório" group reaches these through the same commands.
    void menuCommandsOpenTheirSelection_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("tag");
        QTest::newRow("050") << "mnuAgendaDiaria"
                             << "TfrmSelRelDataUnidade" << 50;
        QTest::newRow("038") << "mnuRelAnimaisConsolidado"
                             << "TfrmSelRelDataUnidade" << 38;
        QTest::newRow("039") << "mnuRelAnimaisMicrochipados"
                             << "TfrmSelRelDataUnidade" << 39;
        QTest::newRow("051") << "mnuAgendaMensal"
                             << "TfrmSelRelAgendaMensal" << 51;
    }
    void menuCommandsOpenTheirSelection() {
        QFETCH(QString, command);
        QFETCH(QString, window);
        QFETCH(int, tag);
        // The profile is set before the main window is built, so its commands exist for the
        // trigger.
        app::signInState().profile = QStringLiteral("1000");
        app::TfrmMenuPrincipal main;
        main.command(command)->trigger();
        // The newest sub-window of the MDI area is the one the command just opened.
        QWidget* opened = main.mdiArea()->subWindowList().last()->widget();
        QCOMPARE(opened->objectName(), window);
        // Only the day and unit selection window exposes a tag to compare. For the monthly window,
        // the cast yields null and this check is skipped.
        if (auto* day = qobject_cast<TfrmSelRelDataUnidade*>(opened)) QCOMPARE(day->tag(), tag);
        QVERIFY(bed->messages.texts().isEmpty());
    }

    void yearlyGroupsByUnitAndStatus() {
        // The yearly document takes no period, so attendances from every date in the fixture are
        // counted, including 09/03 and 11/03.
        const QString text = printed(TfrmRelAgendaMensal::document());
        QVERIFY2(text.contains(QStringLiteral("REL052")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Agenda Anual das Unidades")));
        // Unit 1: three booked (1, 3, 5) and one done (2); unit 12: one booked.
        QVERIFY(text.contains(QStringLiteral("Total do status 3")));
        QVERIFY(text.contains(QStringLiteral("Total do status 1")));
        QVERIFY(text.contains(QStringLiteral("Total Unidade: 4")));
        QVERIFY(text.contains(QStringLiteral("Total Unidade: 1")));
        QVERIFY(text.contains(QStringLiteral("10/03/2026 00:00 1 - REX 1 - JOSÉ SIM 1")));
        // Status AGENDADO (key 1) is listed before REALIZADO (key 2) within unit 1.
        QVERIFY(text.indexOf(QStringLiteral("AGENDADO")) <
                text.indexOf(QStringLiteral("REALIZADO")));
    }
};

QTEST_MAIN(AgendaReportsTest)
#include "tst_agendareports.moc"
