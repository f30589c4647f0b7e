// Damaged statements and hostile typed text against the dialect layer: the rewriter either
// translates or refuses with DialectError, and a quoted value always stays one literal.
#include <sqlite3.h>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QtTest>

#include "db/dialect/rewriter.h"
#include "db/dialect/sqlfunctions.h"
#include "db/quoting.h"
#include "support/tsql_statements.h"

using namespace orbadil;

namespace {

// Characters the mutations insert: quote, bracket and parenthesis delimiters, comment and operator
// characters, ':' and '@', a newline and a space, an accented letter, a digit and plain letters,
// so that edits hit both token boundaries and ordinary text.
const QString kSignificant = QStringLiteral("'\"[]()-/*+,;:@.=<>%_\n é0aZ");

QChar pick(QRandomGenerator& random, const QString& from) {
    return from.at(random.bounded(int(from.size())));
}

// Applies one to three random edits to a copy of the text: cut it short, drop one character,
// insert one character from kSignificant, or copy a fragment of up to 12 characters from one place
// to another. For example, "select 1" truncated at 3 becomes "sel".
QString mutated(QString text, QRandomGenerator& random) {
    // bounded(3) yields 0 to 2, so there are always between one and three edits.
    const int edits = 1 + random.bounded(3);
    // A truncation at position 0 empties the text, and the isEmpty test then ends the loop so that
    // bounded() is never asked for a zero bound.
    for (int i = 0; i < edits && !text.isEmpty(); ++i) {
        const int at = random.bounded(int(text.size()));
        switch (random.bounded(4)) {
            case 0:
                text.truncate(at);
                break;
            case 1:
                text.remove(at, 1);
                break;
            case 2:
                text.insert(at, pick(random, kSignificant));
                break;
            default:
                // mid() returns fewer than 12 characters near the end, so a copied fragment may be
                // shorter. Copying repeats keywords and delimiters in places they do not belong.
                text.insert(at, text.mid(random.bounded(int(text.size())), 12));
                break;
        }
    }
    return text;
}

// Joins zero to seven pieces taken from a list of quotes, comment markers, brackets, line breaks,
// accented text, LIKE wildcards, a parameter-like name, a backslash, a batch word, a keyword and a
// NUL character. Zero pieces gives an empty string, so empty input is among the cases.
QString hostileText(QRandomGenerator& random) {
    static const QStringList pieces = {
        "'", "''",  "\"", "--", ";", "/*",     "*/", "]",  "[",      "\n", "\r",
        "é", "ção", " ",  "%",  "_", ":pNome", "\\", "GO", "select", "0",  QString(QChar(0))};
    QString text;
    const int parts = random.bounded(8);
    for (int i = 0; i < parts; ++i) text += pieces.at(random.bounded(int(pieces.size())));
    return text;
}

}  // namespace

// All slots share one in-memory SQLite connection named "robustness", which initTestCase opens and
// cleanupTestCase removes.
class TestDialectRobustness : public QObject {
    Q_OBJECT

    QSqlDatabase db;

  private slots:
    void initTestCase() {
        db = QSqlDatabase::addDatabase("QSQLITE", "robustness");
        db.setDatabaseName(":memory:");
        QVERIFY(db.open());
        // The QSQLITE driver's handle() is a QVariant that holds the sqlite3 pointer. constData()
        // points at that pointer, and dereferencing it gives the raw handle needed to register
        // functions.
        sqlite3* handle = *static_cast<sqlite3* const*>(db.driver()->handle().constData());
        // Registration comes before the create statement, which names the CI_AI collation on the
        // column.
        QCOMPARE(db::registerSqlFunctions(handle), SQLITE_OK);
        QSqlQuery create(db);
        QVERIFY(create.exec("create table t (nome text collate CI_AI)"));
    }

    // The member handle is reset before removeDatabase, so no QSqlDatabase still refers to the
    // connection when it is removed.
    void cleanupTestCase() {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase("robustness");
    }

    // Every T-SQL case from the shared list is mutated 150 times. Each result must either
    // translate or throw DialectError with a non-empty message. Any other exception, or a crash,
    // fails the test.
    void damagedStatementsTranslateOrFailCleanly() {
        const db::SqliteRewriter rewriter({{"padrao", "padrao"}});
        // A fixed seed makes every run produce the same mutations, so a failure can be reproduced.
        QRandomGenerator random(20261211);
        int refused = 0;
        int translated = 0;
        for (const auto& c : test::kTsqlCases) {
            const QString original = QString::fromUtf8(c.batch);
            for (int round = 0; round < 150; ++round) {
                const QString text = mutated(original, random);
                try {
                    rewriter.rewriteUncached(text);
                    ++translated;
                } catch (const db::DialectError& e) {
                    // The mutated text is the failure message, so a failing input can be copied
                    // from the log.
                    QVERIFY2(!e.message().isEmpty(), qPrintable(text));
                    ++refused;
                }
            }
        }
        // Both outcomes must occur, or the mutations test nothing.
        QVERIFY(refused > 100);
        QVERIFY(translated > 100);
    }

    // Each level of nesting costs the rewriter stack: a console user's deeply nested text
    // must be refused, not end the program, while any nesting a statement needs still runs.
    void deepNestingIsRefusedNotFatal() {
        const db::SqliteRewriter rewriter;
        struct Case {
            const char* name;
            QString (*build)(int depth);
        };
        // Each builder nests one construct n levels deep: parentheses, unary plus signs, NOT, CASE
        // expressions or abs() calls. Every built statement yields the value 1.
        const Case cases[] = {
            {"parentheses",
             [](int n) { return " select " + QString(n, '(') + "1" + QString(n, ')') + " as v"; }},
            {"signs", [](int n) { return " select " + QString("+ ").repeated(n) + "1 as v"; }},
            {"nots",
             [](int n) {
                 // An even count of NOTs cancels out, so at depth 10 "0 = 0" still holds and the
                 // one row the check reads comes back. An odd depth would return no row.
                 return " select 1 as v \n where " + QString("not ").repeated(n) + "0 = 0";
             }},
            {"cases",
             [](int n) {
                 return " select " + QString("case when 1 = 1 then ").repeated(n) + "1" +
                        QString(" end").repeated(n) + " as v";
             }},
            {"calls",
             [](int n) {
                 return " select " + QString("abs(").repeated(n) + "1" + QString(n, ')') + " as v";
             }},
        };
        for (const Case& c : cases) {
            // SQLite's own parser refuses a few tens of levels; the rewriter goes further.
            QCOMPARE(rewriter.rewriteUncached(c.build(100)).size(), 1);
            // Depth 10 is executed, to show that the translated SQL still selects 1.
            const auto statements = rewriter.rewriteUncached(c.build(10));
            QSqlQuery query(db);
            QVERIFY2(query.exec(statements[0].sql) && query.next(), c.name);
            QCOMPARE(query.value(0).toInt(), 1);
            // Depth 200000 must end in DialectError rather than exhausting the stack.
            QVERIFY_THROWS_EXCEPTION(db::DialectError, rewriter.rewriteUncached(c.build(200000)));
        }
    }

    // SQLite reads "--" as the start of a comment to the end of the line.
    void negatedNegativeNumbersStayNumbers() {
        // Each batch puts a space between two minus signs. If the output ever joined them,
        // everything after them would turn into a comment. "- - -2" must stay -2, "5 + - -1" must
        // give 6, and "0 = - -1" is false, so that case expects no row.
        const db::SqliteRewriter rewriter;
        const struct {
            const char* batch;
            QVariantList rows;
        } cases[] = {
            {" select - -1 as v", {1}},
            {" select - - -2 as v", {-2}},
            {" select 5 + - -1 as v", {6}},
            {" select - -1 as v where 1 = 0", {}},
            {" select 1 as v where 0 = - -1", {}},
        };
        for (const auto& c : cases) {
            const auto statements = rewriter.rewriteUncached(c.batch);
            QCOMPARE(statements.size(), 1);
            QSqlQuery query(db);
            QVERIFY2(query.exec(statements[0].sql), qPrintable(statements[0].sql));
            QVariantList rows;
            while (query.next()) rows << query.value(0).toInt();
            QCOMPARE(rows, c.rows);
        }
    }

    // Only a name names the table an insert writes: a text, a number or a parameter there
    // is a damaged statement, not a table called so.
    void insertTargetMustBeAName() {
        // The rejected targets are a text literal, a number, a parenthesised list and a parameter.
        const db::SqliteRewriter rewriter;
        for (const char* batch : {" insert into 'perfil' values (1)", " insert into 5 values (1)",
                                  " insert into (nome) values (1)", " insert into :p values (1)"})
            QVERIFY_THROWS_EXCEPTION(db::DialectError, rewriter.rewriteUncached(batch));
        // A bracketed name is accepted and keeps its brackets, while the leading space is trimmed.
        // value(0) gives an empty statement if the list is empty, so the comparison fails instead
        // of crashing.
        QCOMPARE(rewriter.rewriteUncached(" insert into [perfil] values (1)").value(0).sql,
                 "insert into [perfil] values (1)");
    }

    // Each of 2000 hostile texts, quoted with db::quoted, must give exactly one statement and no
    // parameters, so ":pNome" inside the quotes is never taken for a parameter. The selected value
    // must equal the typed text.
    void quotedValuesNeverEndTheirLiteralEarly() {
        const db::SqliteRewriter rewriter;
        QRandomGenerator random(7);
        for (int round = 0; round < 2000; ++round) {
            const QString typed = hostileText(random);
            QString expected = typed;
            // The test expects any NUL characters to be absent from the value that comes back, so
            // they are removed from the expected text.
            expected.remove(QChar(0));
            // The trailing "where 1 = 1" on a new line places more SQL after the literal. A
            // literal that ended early, or a "--" that escaped from it, would then break the
            // statement or change its result.
            const QString batch = " select " + db::quoted(typed) + " as v \n where 1 = 1 ";
            const auto statements = rewriter.rewriteUncached(batch);
            QCOMPARE(statements.size(), 1);
            QVERIFY2(statements[0].parameters.isEmpty(), qPrintable(batch));
            QSqlQuery query(db);
            QVERIFY2(query.exec(statements[0].sql) && query.next(), qPrintable(statements[0].sql));
            QCOMPARE(query.value(0).toString(), expected);
        }
    }

    // The same hostile texts go through an insert and an equality filter. The filter must count
    // exactly the one row just written.
    void quotedValuesInFiltersAndInsertsStayValues() {
        const db::SqliteRewriter rewriter;
        QRandomGenerator random(11);
        for (int round = 0; round < 500; ++round) {
            const QString typed = hostileText(random);
            QSqlQuery clear(db);
            // The table is cleared each round, so a text repeated from an earlier round cannot
            // raise the count to 2.
            QVERIFY(clear.exec("delete from t"));
            const auto insert = rewriter.rewriteUncached(" insert into t (nome) values (" +
                                                         db::quoted(typed) + ") ");
            QCOMPARE(insert.size(), 1);
            QSqlQuery write(db);
            QVERIFY2(write.exec(insert[0].sql), qPrintable(insert[0].sql));
            const auto find = rewriter.rewriteUncached(
                " select count(*) from t \n where nome = " + db::quoted(typed) + " \n and 1 = 1");
            QCOMPARE(find.size(), 1);
            QSqlQuery read(db);
            QVERIFY2(read.exec(find[0].sql) && read.next(), qPrintable(find[0].sql));
            QCOMPARE(read.value(0).toInt(), 1);
        }
    }
};

// QTEST_GUILESS_MAIN creates a QCoreApplication only, which is enough because no widgets are used.
QTEST_GUILESS_MAIN(TestDialectRobustness)
#include "tst_dialect_robustness.moc"
