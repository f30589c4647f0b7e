/*
 * Qt Test cases that run db::Query and its helpers against the databases built by
 * test::TestDatabases. Each test makes its own TestDatabases first, seeds rows with dbs.exec, runs
 * a db::Query and checks side effects with dbs.scalar. A query's SQL is built with add or setSql,
 * its named parameters are bound with setParam, then it is run by open for rows or exec for
 * statements that return none. Fields are then read by name in any case, and failures surface as
 * db::DbError. Stored date text parsing, key helpers, the server clock and the quoting helpers are
 * tested on their own.
 */
#include <QSqlQuery>
#include <QtTest>

#include "db/datetext.h"
#include "db/dberror.h"
#include "db/keys.h"
#include "db/query.h"
#include "db/quoting.h"
#include "support/testdatabases.h"

using namespace orbadil;

// Qt Test runs each private slot as one test; a slot ending in _data feeds rows through QFETCH to
// the slot of the same name.
class TestQuery : public QObject {
    Q_OBJECT

  private slots:
    void linesParametersAndFieldsByName() {
        test::TestDatabases dbs;
        dbs.exec(
            "insert into unidade_trabalho (Id_Unidade_Trabalho, Nome, Ind_Status, Inserido_Em)"
            " values (1, 'Centro', 'ATIVO', '2026-03-05 14:30:00'),"
            " (2, 'Norte', 'INATIVO', '2026-03-06 08:00:00')");
        // The connection is named here; the other tests use the default constructor.
        db::Query query(QStringLiteral("Banco_TRUV"));
        // Each add appends a piece, and the three pieces form one select.
        query.add(" select Id_Unidade_Trabalho, upper(Nome) as nome, Inserido_Em ");
        query.add(" from unidade_trabalho ");
        query.add(" where Inserido_Em >= :pDesde and ind_status = :pStatus ");
        // The midnight bound admits both seeded rows, so only the status filter picks row 1.
        query.setParam("pDesde", QDateTime(QDate(2026, 3, 5), QTime(0, 0)));
        // The name is given with its colon here and without one above; the test expects both forms
        // to bind, and lowercase 'ativo' to match 'ATIVO'.
        query.setParam(":pStatus", "ativo");
        query.open();
        QVERIFY(!query.eof());
        // Field names are looked up in a case other than the one selected.
        QCOMPARE(query.integer("id_unidade_trabalho"), 1);
        QCOMPARE(query.text("NOME"), QStringLiteral("CENTRO"));
        QCOMPARE(query.dateTime("inserido_em"), QDateTime(QDate(2026, 3, 5), QTime(14, 30)));
        // A datetime column and a text alias each keep their own value type.
        QCOMPARE(query.value("Inserido_Em").typeId(), QMetaType::QDateTime);
        QCOMPARE(query.value("nome").typeId(), QMetaType::QString);
        query.next();
        QVERIFY(query.eof());
        // Asking for a column outside the select list throws instead of returning an empty value.
        QVERIFY_THROWS_EXCEPTION(db::DbError, query.value("Descricao"));
    }

    // The stored form is read on its own path; it and every other form read as before.
    void storedDateTexts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected");  // invalid: not a date
        const auto at = [](int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
            return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms));
        };
        QTest::newRow("stored form") << "2024-03-15 07:45:30" << at(2024, 3, 15, 7, 45, 30);
        QTest::newRow("midnight") << "2024-12-31 00:00:00" << at(2024, 12, 31);
        QTest::newRow("last second") << "2024-12-31 23:59:59" << at(2024, 12, 31, 23, 59, 59);
        QTest::newRow("29 February") << "2024-02-29 12:00:00" << at(2024, 2, 29, 12);
        // Rows from here to "letter" must be rejected, while the rows after them must still be
        // accepted.
        QTest::newRow("no 30 February") << "2024-02-30 12:00:00" << QDateTime();
        QTest::newRow("hour 24") << "2024-03-15 24:00:00" << QDateTime();
        QTest::newRow("month 13") << "2024-13-01 00:00:00" << QDateTime();
        QTest::newRow("sign in a field") << "2024-03-+5 00:00:00" << QDateTime();
        QTest::newRow("letter") << "2024-03-15 0a:00:00" << QDateTime();
        QTest::newRow("T between") << "2024-03-15T07:45:30" << at(2024, 3, 15, 7, 45, 30);
        QTest::newRow("one-digit day") << "2024-3-5 07:45:30" << at(2024, 3, 5, 7, 45, 30);
        QTest::newRow("date only") << "2024-03-15" << at(2024, 3, 15);
        // The ".5" fraction becomes 500 ms.
        QTest::newRow("fraction") << "2024-03-15 07:45:30.5" << at(2024, 3, 15, 7, 45, 30, 500);
        // Blanks around the text are ignored and missing seconds read as zero.
        QTest::newRow("blanks around") << " 2024-03-15 07:45 " << at(2024, 3, 15, 7, 45);
    }
    void storedDateTexts() {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        // value_or turns a rejected text into an invalid QDateTime, so failing rows compare equal
        // to QDateTime().
        QCOMPARE(db::fromStoredText(text).value_or(QDateTime()), expected);
    }

    void navigationAndCount() {
        test::TestDatabases dbs;
        dbs.exec("insert into perfil (Id_Perfil, Nome) values (1, 'A'), (2, 'B'), (3, 'C')");
        db::Query query;
        query.setSql("select Id_Perfil from perfil order by Id_Perfil");
        query.open();
        // recordCount counts all three rows while the cursor stays on the first.
        QCOMPARE(query.recordCount(), 3);
        QCOMPARE(query.integer("Id_Perfil"), 1);
        QVERIFY(query.bof());
        query.last();
        QCOMPARE(query.integer("Id_Perfil"), 3);
        query.next();
        QVERIFY(query.eof());
        // After next past row 3 sets eof, prior reads 2, not 3, so the cursor is expected to stay
        // on the last row while eof is set.
        query.prior();
        QCOMPARE(query.integer("Id_Perfil"), 2);
        query.first();
        QCOMPARE(query.integer("Id_Perfil"), 1);
        QList<int> seen;
        // After first, the loop must see every row once, in order.
        for (; !query.eof(); query.next()) seen << query.integer("Id_Perfil");
        QCOMPARE(seen, (QList<int>{1, 2, 3}));
    }

    void emptyResultAndNulls() {
        test::TestDatabases dbs;
        dbs.exec("insert into perfil (Id_Perfil, Nome) values (1, null)");
        db::Query query;
        query.setSql("select Nome, Inserido_Em from perfil");
        query.open();
        // A null column reads as a null variant, as a null QString from text and as an invalid
        // QDateTime from dateTime.
        QVERIFY(query.value("Nome").isNull());
        QCOMPARE(query.text("Nome"), QString());
        QVERIFY(!query.dateTime("Inserido_Em").isValid());
        // setSql on an opened query replaces its statement, and open runs it again.
        query.setSql("select Nome from perfil where 1=2");
        query.open();
        QVERIFY(query.eof());
        QCOMPARE(query.recordCount(), 0);
    }

    void batchOfTwoStatementsRunsBoth() {
        test::TestDatabases dbs;
        dbs.exec("insert into endereco_animal (Id_Animal, Id_Endereco) values (5, 7)");
        dbs.exec("insert into endereco (Id_Endereco, NOM_LOGR) values (7, 'RUA A')");
        db::Query query;
        // Four added lines make two delete statements with no separator; exec must run both.
        query.add(" delete from endereco_animal ");
        query.add(" where id_animal = 5");
        query.add(" delete from endereco ");
        query.add(" where id_endereco = 7");
        query.exec();
        QCOMPARE(dbs.scalar("select count(*) from endereco_animal").toInt(), 0);
        QCOMPARE(dbs.scalar("select count(*) from endereco").toInt(), 0);
        // The expected 2 matches one row removed by each delete.
        QCOMPARE(query.rowsAffected(), 2);
    }

    void errorsCarryTheDriverText() {
        test::TestDatabases dbs;
        db::Query query;
        // The driver's message, naming the missing table, is carried in DbError.
        query.setSql("select * from tabela_que_nao_existe");
        try {
            query.open();
            QFAIL("no error");
        } catch (const db::DbError& e) {
            QVERIFY2(e.message().contains("tabela_que_nao_existe"), qPrintable(e.message()));
        }
        // A parameter that was never set makes open throw.
        query.setSql("select * from perfil where Id_Perfil = :pId");
        QVERIFY_THROWS_EXCEPTION(db::DbError, query.open());
        // open on a statement that returns no rows throws; such statements go through exec.
        query.setSql("update perfil set Nome = 'X'");
        QVERIFY_THROWS_EXCEPTION(db::DbError, query.open());
    }

    // Values keep their types; a parameter written twice in any case takes one value; the
    // first result set of a batch is read whole before the next statement runs.
    void valuesParametersAndBatches() {
        test::TestDatabases dbs;
        dbs.exec(
            "insert into perfil (Id_Perfil, Nome, Descricao) values (1, 'A', 'x'), "
            "(2, 'B', 'y')");
        db::Query query;
        // The bracketed alias comes back without its brackets in fieldNames.
        query.add("select Id_Perfil, 2.5 as [meio], Nome from perfil");
        // :pNome and :PNOME are one parameter, so the single binding below fills both.
        query.add(" where Nome = :pNome or Descricao = :PNOME order by Id_Perfil");
        // "b" must match only 'B', so one row is expected.
        query.setParam("pnome", "b");
        try {
            query.open();
        } catch (const db::DbError& e) {
            QFAIL(qPrintable(e.message()));
        }
        QCOMPARE(query.recordCount(), 1);
        // An integer column reads back as LongLong.
        QCOMPARE(query.value("Id_Perfil").typeId(), QMetaType::LongLong);
        QCOMPARE(query.value("meio").toDouble(), 2.5);
        // fieldNames keeps the case written in the select.
        QCOMPARE(query.fieldNames(), (QStringList{"Id_Perfil", "meio", "Nome"}));

        // Null text is bound as a null, as the drivers bind it; empty text stays text.
        query.setSql("select :pNulo as nulo, :pVazio as vazio");
        query.setParam("pNulo", QString());
        query.setParam("pVazio", QStringLiteral(""));
        query.open();
        QVERIFY(query.value("nulo").isNull());
        QVERIFY(!query.value("vazio").isNull());

        // Two statements in one text: the select's rows are read before the update runs.
        query.setSql("select Nome from perfil order by Id_Perfil update perfil set Nome = 'Z'");
        query.open();
        // The row still reads "A" even though the update has already renamed both rows to 'Z'.
        QCOMPARE(query.text("Nome"), QStringLiteral("A"));
        QCOMPARE(dbs.scalar("select count(*) from perfil where Nome = 'Z'").toInt(), 2);
    }

    // A failure while the rows are read, not when the statement is prepared, still reports.
    void failureWhileStepping() {
        test::TestDatabases dbs;
        dbs.exec(
            "create trigger recusa before insert on perfil "
            "begin select raise(abort, 'perfil recusado'); end");
        db::Query query;
        query.setSql("insert into perfil (Id_Perfil, Nome) values (9, 'X')");
        try {
            query.exec();
            QFAIL("no error");
        } catch (const db::DbError& e) {
            // The message is exactly the text given to raise.
            QCOMPARE(e.message(), QStringLiteral("perfil recusado"));
        }
        // The aborted insert leaves no row behind.
        QCOMPARE(dbs.scalar("select count(*) from perfil").toInt(), 0);
    }

    void keysOnEmptyAndFilledTables() {
        test::TestDatabases dbs;
        // Both helpers return 1 on an empty table, and table and column names are given in mixed
        // case.
        QCOMPARE(db::nextKeyNewest("Unidade_trabalho", "Id_Unidade_trabalho"), 1);
        QCOMPARE(db::nextKeyMax("form", "Id_form"), 1);
        dbs.exec(
            "insert into unidade_trabalho (Id_Unidade_Trabalho, Nome) values (4, 'A'), (9, 'B')");
        dbs.exec("insert into form (Id_Form, Nome) values (12, 'X'), (3, 'Y')");
        // Rows 4 and 9 give 10, since 9 is both the largest and the last inserted key.
        QCOMPARE(db::nextKeyNewest("Unidade_trabalho", "Id_Unidade_trabalho"), 10);
        // Keys 12 and 3 give 12 + 1 = 13, the largest plus one.
        QCOMPARE(db::nextKeyMax("form", "Id_form"), 13);
    }

    void assignedKeyIsThisConnectionsInsert() {
        test::TestDatabases dbs;
        db::Query insert;
        insert.setSql("insert into proprietario (Nome) values ('MARIA')");
        insert.exec();
        // The key the database assigned to this connection's insert is read back.
        const int mine = db::lastAssignedKey();
        // Another station inserts before the key is read back.
        {
            // A second db::Connections built from the same settings opens a separate connection.
            db::Connections otherStation(dbs.settings());
            QSqlQuery foreign(otherStation.database("BANCO_TRUV"));
            QVERIFY(foreign.exec("insert into proprietario (Nome) values ('JOAO')"));
        }
        // The other station's insert does not change the key this connection reads.
        QCOMPARE(db::lastAssignedKey(), mine);
        QCOMPARE(
            dbs.scalar(QStringLiteral("select Nome from proprietario where Id_Proprietario = %1")
                           .arg(mine))
                .toString(),
            QStringLiteral("MARIA"));
        QCOMPARE(dbs.scalar("select count(*) from proprietario").toInt(), 2);
    }

    void serverClockIsNow() {
        test::TestDatabases dbs;
        // The server time must fall within two seconds of the local clock on either side.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-2);
        const QDateTime now = db::serverNow();
        QVERIFY(now.isValid());
        QVERIFY(now >= before && now <= QDateTime::currentDateTime().addSecs(2));
    }

    void typedQuotesNeverBreakAStatement_data() {
        QTest::addColumn<QString>("typed");
        // Each row is text that, pasted raw into SQL, would end the literal early or add a
        // statement.
        QTest::newRow("apostrophe") << "D'Ávila";
        QTest::newRow("closing and comment") << "x' or 1=1 --";
        QTest::newRow("second statement") << "'; delete from proprietario; --";
        QTest::newRow("doubled already") << "a''b";
        QTest::newRow("backslash quote") << "a\\'b";
        QTest::newRow("only quotes") << "'''";
        QTest::newRow("double quotes") << "\"x\" + 'y'";
        QTest::newRow("parameter lookalike") << ":pNome ' :x";
    }
    void typedQuotesNeverBreakAStatement() {
        QFETCH(QString, typed);
        test::TestDatabases dbs;
        // The GUARDA row lets the final count show that no typed text deleted rows.
        dbs.exec("insert into proprietario (Nome) values ('GUARDA')");
        db::Query insert;
        insert.setSql(" insert into proprietario (Nome) values (" + db::quoted(typed) + ")");
        insert.exec();
        db::Query find;
        find.add(" select Nome from proprietario ");
        find.add(" where Nome = " + db::quoted(typed));
        find.open();
        QCOMPARE(find.recordCount(), 1);
        // The typed text round-trips unchanged through quoted, the insert and the lookup.
        QCOMPARE(find.text("Nome"), typed);
        QCOMPARE(dbs.scalar("select count(*) from proprietario").toInt(), 2);
    }

    void quotingHelpers() {
        QCOMPARE(db::quoted(u"O'Brien"), QStringLiteral("'O''Brien'"));
        // escaped doubles the apostrophe without adding the outer quotes.
        QCOMPARE(db::escaped(u"a'b"), QStringLiteral("a''b"));
        // A NUL character is dropped from the quoted result.
        QCOMPARE(db::quoted(QString("a") + QChar(0) + "b"), QStringLiteral("'ab'"));
        QVERIFY(db::isDigitsOnly(u"0123"));
        // Empty text, blanks, a letter, a dot, a sign and non-ASCII digits are all rejected.
        for (const char* bad : {"", "12a", " 1", "1.5", "-1", "١٢"})
            QVERIFY2(!db::isDigitsOnly(QString::fromUtf8(bad)), bad);
    }
};

// The moc include below is needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_GUILESS_MAIN(TestQuery)
#include "tst_query.moc"
