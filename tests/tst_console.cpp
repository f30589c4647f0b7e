/*
 * Runs the SQL console entry point in-process, with strings standing in for its input, output and
 * error streams, and checks its exit code and printed text. The console() helper puts a program
 * name in front of the arguments and returns a Run holding what was written. Most tests share one
 * settings file written in initTestCase. The databases in that folder persist between separate
 * console runs, and the select after the insert in the first test relies on that.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "app/sqlconsole.h"
#include "common/formats.h"
#include "support/settingsfile.h"
#include "support/testdatabases.h"

using namespace orbadil;

namespace {

// Exit code and the full text one console run wrote to each of its two output streams.
struct Run {
    int code = 0;
    QString out;
    QString err;
};

// The input string plays the part of standard input. That is where statements come from when no
// statement argument is given. The streams are flushed before returning, because QTextStream
// buffers and the strings could otherwise be incomplete.
Run console(const QStringList& args, const QString& input = {}) {
    QString inText = input;
    Run r;
    QTextStream in(&inText);
    QTextStream out(&r.out);
    QTextStream err(&r.err);
    r.code = app::runSqlConsole(QStringList{"orbadil-sql"} + args, in, out, err);
    out.flush();
    err.flush();
    return r;
}

}  // namespace

class TestConsole : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString settings;

  private slots:
    // Runs before any console call. The expected outputs below depend on regional formatting:
    // "2,5" for the decimal and day-first dates.
    void initTestCase() {
        applyRegionalSettings();
        settings = test::writeSettingsFile(dir.path());
    }

    // Insert and select are separate runs, so the row must survive between them. Style 103 parses
    // '05/03/2026' as day first, giving 5 March.
    void statementPrintsRowsAsTabSeparatedText() {
        const Run insert = console(
            {"--settings", settings,
             "insert into receituario_texto_peso (Id_Receituario_texto_Peso, Peso, Texto, "
             "Inserido_Em) values (1, 2.5, 'Dose', convert(datetime, '05/03/2026 14:30', 103))"});
        QCOMPARE(insert.code, 0);
        QVERIFY2(insert.out.contains("1 linha"), qPrintable(insert.out));
        const Run select = console({"--settings", settings,
                                    "select Id_Receituario_texto_Peso as id, Peso, Inserido_Em, "
                                    "Texto + ' diária' as txt from receituario_texto_peso"});
        QCOMPARE(select.code, 0);
        QCOMPARE(select.out,
                 QStringLiteral("id\tPeso\tInserido_Em\ttxt\n1\t2,5\t05/03/2026 14:30:00\t"
                                "Dose diária\n"));
        // Dates turned into text by the statement itself stay as the statement made them.
        const Run text = console({"--settings", settings,
                                  "select convert(char(10), Inserido_Em, 120) as d, "
                                  "max(Inserido_Em) as m from receituario_texto_peso"});
        // Style 120 makes convert return yyyy-mm-dd text, printed as is. max() still returns a
        // date, so it prints in the regional format.
        QCOMPARE(text.out, QStringLiteral("d\tm\n2026-03-05\t05/03/2026 14:30:00\n"));
    }

    // GO separates batches regardless of case and of surrounding blanks. The second batch spans
    // two lines. The output holds the affected-rows line, then the result's header and row.
    void batchesFromInputSeparatedByGo() {
        const Run r = console({"--settings", settings},
                              "insert into perfil (Id_Perfil, Nome) values (70, 'SETENTA')\n"
                              "GO\n"
                              "select top 1 Nome from perfil\n order by Id_Perfil desc\n"
                              "  go  \n");
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out, QStringLiteral("(1 linha(s) afetada(s))\nNome\nSETENTA\n"));
    }

    // The connection name in lowercase still selects the connection.
    void namedConnectionIgnoringCase() {
        const Run r = console({"--settings", settings, "--connection", "db_padrao",
                               "select count(*) as n from bairro"});
        QCOMPARE(r.code, 0);
        QVERIFY(r.out.startsWith("n\n"));
    }

    // The first statement on a fresh machine finds the other two databases made, not
    // attached as empty files.
    void threePartNameOnAnEmptyFolder_data() {
        QTest::addColumn<QString>("statement");
        QTest::newRow("address base") << "select count(*) as n from padrao..areaabrang where 1=2";
        QTest::newRow("zoonosis") << "select count(*) as n from zzoo01..sa001041 where 1=2";
    }
    // Each row gets a new empty folder with its own settings file. The condition 1=2 keeps the
    // count at 0 while still needing the table to exist. All three database files must then
    // contain tables.
    void threePartNameOnAnEmptyFolder() {
        QFETCH(QString, statement);
        QTemporaryDir fresh;
        const Run r = console({"--settings", test::writeSettingsFile(fresh.path()), statement});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QCOMPARE(r.out, QStringLiteral("n\n0\n"));
        for (const char* file : {"truv.db", "padrao.db", "kerno.db"})
            QVERIFY2(test::tablesIn(fresh.filePath(file)) > 0, file);
    }

    void errorsExitNonZeroWithTheDatabaseMessage_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("fragment");
        QTest::newRow("no such table") << QStringList{"select * from nada"} << "nada";
        QTest::newRow("unknown connection")
            << QStringList{"--connection", "OUTRA", "select 1"} << "OUTRA";
        QTest::newRow("unsupported construct") << QStringList{"set rowcount 5"} << "rowcount";
    }
    // The error text is matched without regard to case, and any nonzero exit code is accepted.
    void errorsExitNonZeroWithTheDatabaseMessage() {
        QFETCH(QStringList, args);
        QFETCH(QString, fragment);
        const Run r = console(QStringList{"--settings", settings} + args);
        QVERIFY(r.code != 0);
        QVERIFY2(r.err.contains(fragment, Qt::CaseInsensitive), qPrintable(r.err));
    }

    // The settings path names a file never written, and the error must mention it.
    void brokenSettingsFileIsNamed() {
        const Run r = console({"--settings", dir.filePath("nenhum.ini"), "select 1"});
        QVERIFY(r.code != 0);
        QVERIFY(r.err.contains("nenhum.ini"));
    }
};

QTEST_GUILESS_MAIN(TestConsole)
#include "tst_console.moc"
