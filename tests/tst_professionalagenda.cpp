// Listing 042 of the professionals by unit, and report 040 of their attendances with its
// selection window: pages, groups, totals, the period's edges and the professional chosen.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

#include "app/signinstate.h"
#include "app/tfrmmenuprincipal.h"
#include "attendance/tfrmagendanovoatendimento.h"
#include "db/dialect/rewriter.h"
#include "report/output.h"
#include "report/preview.h"
#include "scheduling/tfrmrelagendaprofissional.h"
#include "scheduling/tfrmrelproficional.h"
#include "scheduling/tfrmselagendaprofissional.h"
#include "support/driving.h"
#include "support/printedlines.h"
#include "support/shell.h"

using namespace orbadil;
using namespace orbadil::scheduling;
using test::find;

namespace {

// Attendance 4 (09/03 23:59:59) and attendance 3 (11/03 00:00) sit just outside a 10/03-only
// period, while attendance 2 at 23:59 sits inside it. Attendance 1 is linked to both professionals
// 1 and 2, so it must print under ZULMIRA and under ANTONIO. Professional 123 checks a key longer
// than one digit.
const char* const kAgendaFixture[] = {
    "insert into unidade_trabalho (Id_Unidade_Trabalho, Nome, Ind_Status) values "
    "(1, 'CENTRO', 'ATIVO'), (12, 'ZONA NORTE', 'ATIVO')",
    "insert into atendimento_status (Id_Atendimento_Status, Nome) values (1, 'AGENDADO')",
    "insert into proprietario (Id_Proprietario, Nome) values (41, 'JOSÉ'), (42, 'MARIA')",
    "insert into profissional (Id_Profissional, Nome) values "
    "(1, 'ZULMIRA'), (2, 'ANTONIO'), (123, 'MARCOS')",
    "insert into atendimento (Id_Atendimento, Id_Proprietario, Id_Unidade_Agendada, "
    "Data_Hora_Atendimento, Id_Atendimento_Status) values "
    "(1, 41, 1, '2026-03-10 00:00:00', 1), (2, 42, 12, '2026-03-10 23:59:00', 1), "
    "(3, 41, 1, '2026-03-11 00:00:00', 1), (4, 42, 1, '2026-03-09 23:59:59', 1), "
    "(5, 42, 12, '2026-03-10 10:00:00', 1)",
    "insert into atendimento_profissional (Id_Atendimento, Id_Profissional) values "
    "(1, 1), (1, 2), (2, 1), (3, 1), (4, 1), (5, 123)",
};

// Joins the printed lines with newlines, so the ordered indexOf checks below can cross line
// breaks.
QString printed(const report::Document& document) {
    return test::printedLines(document).join(u'\n');
}

// Splits the plain text at each form feed followed by a newline, giving one element per page; text
// with no such separator comes back as a single page.
QStringList pages(const report::Document& document) {
    return report::toText(document).split(QStringLiteral("\f\n"));
}

// Collapses runs of whitespace to single spaces and drops blank lines, so column padding never
// affects exact line matches.
QStringList simpleLines(const QString& page) {
    QStringList out;
    for (const QString& line : page.split(u'\n'))
        if (!line.simplified().isEmpty()) out << line.simplified();
    return out;
}

}  // namespace

class ProfessionalAgendaTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::ShellTestBed> bed;

    void exec(const QString& sql) { bed->db.exec(sql); }
    // SQLite's plan for report 040's statement with its two days bound.
    QString planOf(const QString& statement) {
        const QString main = db::Connections::mainConnection();
        const QString sql = bed->db.connections().rewriter(main)->rewrite(statement).front().sql;
        QSqlQuery query(bed->db.connections().database(main));
        if (!query.prepare(QStringLiteral("explain query plan ") + sql))
            return query.lastError().text();
        query.bindValue(QStringLiteral(":DataInicial"), QStringLiteral("2024-03-01"));
        query.bindValue(QStringLiteral(":DataFinal"), QStringLiteral("2024-03-31"));
        if (!query.exec()) return query.lastError().text();
        QStringList steps;
        while (query.next()) steps << query.value(3).toString();
        return steps.join(QStringLiteral(" | "));
    }

  private slots:
    // A fresh bed per test, so no table rows or recorded messages carry over between cases.
    void init() { bed = std::make_unique<test::ShellTestBed>(); }
    void cleanup() {
        // Runs pending deleteLater calls before the bed is torn down, so windows scheduled for
        // deletion go before whatever the bed owns.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        bed.reset();
    }

    // Listing 042 ---------------------------------------------------------------------------

    // Forty professionals in each of two units run over several pages; each page names the
    // unit of its first row.
    void listingNamesEachPagesUnit() {
        exec(
            QStringLiteral("insert into unidade_trabalho (Id_Unidade_Trabalho, Nome) values "
                           "(1, 'CENTRO'), (12, 'ZONA NORTE')"));
        // Ids 1 to 40 go to unit 12 (ZONA NORTE) and are named "PROF NORTE n"; ids 41 to 80 go to
        // unit 1 (CENTRO) and are named "PROF CENTRO n".
        for (int i = 1; i <= 80; ++i) {
            const int unit = i <= 40 ? 12 : 1;
            exec(QStringLiteral("insert into profissional (Id_Profissional, Id_Unidade_Trabalho, "
                                "Nome, Telefone_residencial, Email, Ind_Status) values (%1, %2, "
                                "'PROF %3 %1', '(11)91234-5678', 'p%1@x.br', 'ATIVO')")
                     .arg(i)
                     .arg(unit)
                     .arg(unit == 1 ? QStringLiteral("CENTRO") : QStringLiteral("NORTE")));
        }
        const report::Document document = TfrmRelProficional::document();
        const QStringList all = pages(document);
        QVERIFY2(all.size() >= 3, qPrintable(QString::number(all.size())));
        // Matches a detail row such as "41 - PROF CENTRO 41 …" and captures the unit word carried
        // by the name.
        static const QRegularExpression detail(QStringLiteral("^\\d+ - PROF (CENTRO|NORTE) "));
        for (const QString& page : all) {
            const QStringList lines = simpleLines(page);
            const auto first = std::find_if(lines.cbegin(), lines.cend(), [](const QString& l) {
                return detail.match(l).hasMatch();
            });
            if (first == lines.cend()) continue;  // a page holding the totals only
            const QString unit = detail.match(*first).captured(1) == u"CENTRO"
                                     ? QStringLiteral("CENTRO")
                                     : QStringLiteral("ZONA NORTE");
            // Every line above the page's first detail row is treated as the page header. It must
            // name that row's unit and must not name the other unit.
            const QStringList header = lines.mid(0, int(first - lines.cbegin()));
            QVERIFY2(header.contains(unit), qPrintable(page));
            QVERIFY(!header.contains(unit == u"CENTRO" ? QStringLiteral("ZONA NORTE")
                                                       : QStringLiteral("CENTRO")));
        }
        const QString text = printed(document);
        QVERIFY(text.contains(QStringLiteral("Profissionais cadastrados.")));
        QVERIFY(text.contains(QStringLiteral("Rel.:042")));
        QCOMPARE(text.count(QStringLiteral("Total na unidade: 40")), 2);
        QVERIFY(text.contains(QStringLiteral("Total geral: 80")));
        QVERIFY(
            text.contains(QStringLiteral("41 - PROF CENTRO 41 (11)91234-5678 / / p41@x.br ATIVO")));
        // CENTRO rows come out before NORTE rows even though their ids (41 to 80) are higher. The
        // trailing space keeps "PROF NORTE 1 " from matching "PROF NORTE 10".
        QVERIFY(text.indexOf(QStringLiteral("PROF CENTRO 41")) <
                text.indexOf(QStringLiteral("PROF NORTE 1 ")));
        QVERIFY(text.contains(QStringLiteral("Pag.: 3")));
    }

    // Report 040 ----------------------------------------------------------------------------

    void agendaRows_data() {
        // The professional key is passed as text, with "0" selecting all of them. The final day is
        // always 10/03/2026, and only the start varies.
        QTest::addColumn<QString>("professional");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QStringList>("inOrder");
        QTest::addColumn<QStringList>("absent");
        const QDate tenth(2026, 3, 10);
        // Names come in alphabetical order, each with its own total. ZULMIRA collects attendances
        // 1 and 2, and the 23:59 row proves the whole final day is included.
        QTest::newRow("all, name order, whole final day")
            << "0" << tenth
            << QStringList{"ANTONIO",
                           "10/03/2026 00:00 41 CENTRO AGENDADO",
                           "Total: 1",
                           "MARCOS",
                           "10/03/2026 10:00 42 ZONA NORTE AGENDADO",
                           "Total: 1",
                           "ZULMIRA",
                           "10/03/2026 00:00 41 CENTRO",
                           "10/03/2026 23:59 42 ZONA NORTE",
                           "Total: 2"}
            << QStringList{"11/03/2026", "09/03/2026 23:59"};
        // Only attendance 5 belongs to 123, so the other two names must not print at all.
        QTest::newRow("three-digit professional")
            << "123" << tenth << QStringList{"MARCOS", "10/03/2026 10:00", "Total: 1"}
            << QStringList{"ZULMIRA", "ANTONIO"};
        // From 09/03, professional 1 gets attendances 4, 1 and 2, giving a total of 3. Attendance
        // 3 on the 11th stays out.
        QTest::newRow("two days") << "1" << QDate(2026, 3, 9)
                                  << QStringList{"09/03/2026 23:59", "10/03/2026 00:00",
                                                 "10/03/2026 23:59", "Total: 3"}
                                  << QStringList{"11/03/2026 00:00", "MARCOS"};
    }
    void agendaRows() {
        QFETCH(QString, professional);
        QFETCH(QDate, start);
        QFETCH(QStringList, inOrder);
        QFETCH(QStringList, absent);
        for (const char* sql : kAgendaFixture) exec(QString::fromUtf8(sql));
        const QString text =
            printed(TfrmRelAgendaProfissional::document({start, QDate(2026, 3, 10), professional}));
        // Each expected part is searched from the end of the previous match, so the list asserts
        // order as well as presence. For example, "Total: 1" must follow ANTONIO's row.
        qsizetype at = 0;
        for (const QString& part : inOrder) {
            const qsizetype found = text.indexOf(part, at);
            QVERIFY2(found >= 0, qPrintable(part + u'\n' + text));
            at = found + part.size();
        }
        for (const QString& part : absent) QVERIFY2(!text.contains(part), qPrintable(part));
        QVERIFY(text.contains(QStringLiteral("Agenda do Profissionai")));
        // The period line runs "De" straight into the start date, then " à " and the final date.
        QVERIFY(text.contains(QStringLiteral("De") + start.toString(QStringLiteral("dd/MM/yyyy")) +
                              QStringLiteral(" à 10/03/2026")));
    }

    // The period seeks the attendance date index rather than reading every link row, for all
    // professionals and for one.
    void agendaSeeksTheDateIndex_data() {
        QTest::addColumn<QString>("professional");
        QTest::newRow("all") << "0";
        QTest::newRow("one") << "2";
    }
    void agendaSeeksTheDateIndex() {
        QFETCH(QString, professional);
        // Inserts 6000 attendances three hours apart from 01/01/2024, spanning about 750 days, so
        // March 2024 is only a small slice of the table.
        exec(QStringLiteral(
            "with recursive n(i) as (select 1 union all select i + 1 from n where i < 6000) "
            "insert into atendimento (Id_Atendimento, Id_Proprietario, Data_Hora_Atendimento) "
            "select i, 1, datetime('2024-01-01', '+' || (i * 3) || ' hours') from n"));
        // Links each attendance to one professional, 1 + id % 40, which spreads the rows over
        // professionals 1 to 40.
        exec(
            QStringLiteral("insert into atendimento_profissional (Id_Atendimento, "
                           "Id_Profissional) select Id_Atendimento, 1 + Id_Atendimento % 40 from "
                           "atendimento"));
        // Gathers planner statistics, so SQLite chooses indexes from the real row counts.
        exec(QStringLiteral("analyze"));
        const db::Query query =
            TfrmRelAgendaProfissional::query({QDate(2024, 3, 1), QDate(2024, 3, 31), professional});
        const QString plan = planOf(query.sql());
        // The plan must seek the date index and must not fully scan the table the statement
        // aliases as y.
        QVERIFY2(plan.contains(QStringLiteral("ix_atendimento_data")), qPrintable(plan));
        QVERIFY2(!plan.contains(QStringLiteral("SCAN y")), qPrintable(plan));
    }

    // The box is picked from, never typed into, and hands the report the chosen key.
    void selectionPicksTheProfessional() {
        for (const char* sql : kAgendaFixture) exec(QString::fromUtf8(sql));
        // Heap-allocated, with a QPointer watching it, because the window may delete itself during
        // the test.
        auto* window = new TfrmSelAgendaProfissional;
        QPointer<TfrmSelAgendaProfissional> alive(window);
        window->show();
        auto* box = find<QComboBox>(*window, "cbbProfissional");
        QVERIFY(!box->isEditable());
        QStringList items;
        for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
        QCOMPARE(items, QStringList({"0 - Todos", "1 - ZULMIRA", "2 - ANTONIO", "123 - MARCOS"}));
        QCOMPARE(box->currentIndex(), 0);
        box->setCurrentIndex(3);
        find<QDateEdit>(*window, "dtpInicial")->setDate(QDate(2026, 3, 10));
        find<QDateEdit>(*window, "dtpFinal")->setDate(QDate(2026, 3, 10));
        QString shown;
        // The preview is modal, so the click below blocks inside its event loop. This zero-delay
        // timer fires inside that loop, copies the shown document and closes the preview, which
        // lets the click return.
        QTimer::singleShot(0, [&shown] {
            auto* preview = qobject_cast<report::Preview*>(QApplication::activeModalWidget());
            if (!preview) return;
            shown = printed(preview->document());
            preview->close();
        });
        test::click(*window, "bmpVisualizar");
        QVERIFY2(shown.contains(QStringLiteral("MARCOS")), qPrintable(shown));
        QVERIFY(!shown.contains(QStringLiteral("ZULMIRA")));
        // Flushes deferred deletes, then waits until the window is either gone or hidden. Deleting
        // through the pointer does nothing if the window already deleted itself.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTRY_VERIFY(!alive || !alive->isVisible());
        delete alive.data();
    }

    void selectionRefusesAnInvertedPeriod() {
        // Start 11/03 is after end 10/03, so the click must record exactly this one message and
        // nothing else.
        TfrmSelAgendaProfissional window;
        find<QDateEdit>(window, "dtpInicial")->setDate(QDate(2026, 3, 11));
        find<QDateEdit>(window, "dtpFinal")->setDate(QDate(2026, 3, 10));
        test::click(window, "bmpVisualizar");
        QCOMPARE(
            bed->messages.texts(),
            QStringList{QStringLiteral("A data inicial não pode ser maior que a data final.")});
    }

    // The attendance record's "&Agenda prof." runs the menu's command, and opens the selection
    // by itself when it has no main window.
    void attendanceRecordOpensTheSelection_data() {
        QTest::addColumn<bool>("withMainWindow");
        QTest::newRow("menu command") << true;
        QTest::newRow("alone") << false;
    }
    void attendanceRecordOpensTheSelection() {
        QFETCH(bool, withMainWindow);
        // The sign-in profile is set before the menu or the record is built.
        app::signInState().profile = QStringLiteral("1000");
        std::unique_ptr<app::TfrmMenuPrincipal> main;
        if (withMainWindow) main = std::make_unique<app::TfrmMenuPrincipal>();
        attendance::TfrmAgendaNovoAtendimento record;
        test::click(record, "bmpAgendaProfissional");
        QWidget* opened = nullptr;
        // With a main window, the selection appears as the newest MDI subwindow. Without one, it
        // is searched for among the top-level widgets and then deleted here, because nothing else
        // owns it.
        if (main) {
            QVERIFY(!main->mdiArea()->subWindowList().isEmpty());
            opened = main->mdiArea()->subWindowList().last()->widget();
        } else {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (qobject_cast<TfrmSelAgendaProfissional*>(w)) opened = w;
        }
        QVERIFY(opened);
        QCOMPARE(opened->objectName(), QStringLiteral("TfrmSelAgendaProfissional"));
        // Opening the selection must not show any message.
        QVERIFY(bed->messages.texts().isEmpty());
        if (!main) delete opened;
    }

    // The menu, and through it the agenda and the attendance record, open these windows.
    void menuCommandsOpenTheScreens_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("window");
        // Each row pairs a menu command name with the object name of the window it must open.
        QTest::newRow("040") << "mnuAgendaProfissional"
                             << "TfrmSelAgendaProfissional";
        QTest::newRow("007") << "mnuProfissional"
                             << "frmProfissional";
    }
    void menuCommandsOpenTheScreens() {
        QFETCH(QString, command);
        QFETCH(QString, window);
        app::signInState().profile = QStringLiteral("1000");
        app::TfrmMenuPrincipal main;
        // Triggers the command directly, without going through the menu widgets.
        main.command(command)->trigger();
        QVERIFY(!main.mdiArea()->subWindowList().isEmpty());
        QCOMPARE(main.mdiArea()->subWindowList().last()->widget()->objectName(), window);
        QVERIFY(bed->messages.texts().isEmpty());
    }
};

// Builds the application object and runs every private slot, repeating the data-driven ones once
// per row. The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(ProfessionalAgendaTest)
#include "tst_professionalagenda.moc"
