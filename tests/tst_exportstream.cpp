/*
 * Checks Query::stream, the forward-only read that hands each row to a handler, against what
 * Query::open and next read from the same statement. The helpers build the lote table and set up
 * the same parameterised select on separate Query objects, so rows can be compared value by value
 * and type by type. Other tests stop the read from the handler or from a waiting callback, run the
 * statement again afterwards, expect DbError on failures and read the same rows through Qt's ODBC
 * driver.
 */
#include <QFileInfo>
#include <QSqlDatabase>
#include <QtTest>

#include "db/dberror.h"
#include "db/query.h"
#include "support/testdatabases.h"

using namespace orbadil;

namespace {

using Rows = QList<QVariantList>;

// Collects each streamed row's values. The handler returns false once the collected count equals
// stopAfter, which ends the read, so the default of -1, never reached by a count, reads to the
// end. With stopAfter 2, the second row makes the handler return false and two rows come back.
Rows streamedRows(db::Query& query, int stopAfter = -1) {
    Rows rows;
    query.stream([&](const db::RowView& row) {
        QVariantList values;
        for (int c = 0; c < row.columns(); ++c) values << row.value(c);
        rows << values;
        return int(rows.size()) != stopAfter;
    });
    return rows;
}

Rows openedRows(db::Query& query) {
    Rows rows;
    query.open();
    for (; !query.eof(); query.next()) {
        QVariantList values;
        for (int c = 0; c < query.fieldNames().size(); ++c) values << query.value(c);
        rows << values;
    }
    return rows;
}

void arrange(test::TestDatabases& databases) {
    databases.exec(
        "create table lote (id integer, nome varchar(50) collate CI_AI, quando datetime, "
        "valor float)");
    // Row 2 is null in every column but the key, so nulls are compared too.
    databases.exec(
        "insert into lote values (1, 'JOSÉ', '2024-03-05 14:00:00', 2.5), "
        "(2, null, null, null), (3, 'MARIA', '2025-12-31 23:59:00', -1), "
        "(4, 'JOÃO', '2020-01-01 00:00:00', 0)");
}

void selectLote(db::Query& query) {
    query.add(" select id, nome, quando, valor from lote ");
    query.add(" where id >= :pDe ");
    query.add(" order by id ");
    // Binding 2 to pDe keeps ids 2, 3 and 4, so both reads should give three rows in id order.
    query.setParam("pDe", 2);
}

}  // namespace

// The forward-only read exports use: the same rows Query::open reads, none held.
class TestExportStream : public QObject {
    Q_OBJECT

  private slots:
    void rowsEqualWhatOpenReads() {
        test::TestDatabases databases;
        arrange(databases);
        db::Query opened;
        selectLote(opened);
        db::Query streamed;
        selectLote(streamed);
        const Rows expected = openedRows(opened);
        QCOMPARE(expected.size(), 3);  // the parameter was bound
        QCOMPARE(streamedRows(streamed), expected);
        QCOMPARE(expected[1][2].typeId(), QMetaType::QDateTime);
        QVERIFY(!streamed.isOpen());
    }

    void handlerStopsTheRead() {
        test::TestDatabases databases;
        arrange(databases);
        db::Query query;
        selectLote(query);
        int seen = 0;
        // The handler returns true for the first row (seen 1) and false for the second (seen 2),
        // so stream returns false: the read did not reach the end.
        const bool finished = query.stream([&](const db::RowView&) { return ++seen < 2; });
        QVERIFY(!finished);
        QCOMPARE(seen, 2);
        // The statement was given back reset: the same text runs again from the start.
        QCOMPARE(streamedRows(query).size(), 3);
    }

    // A sort before the first row keeps asking, so a progress box can repaint and cancel.
    void waitingIsAskedBeforeTheFirstRow() {
        test::TestDatabases databases;
        databases.exec("create table grande (id integer, nome varchar(20))");
        // The names come from a multiply and remainder on i, so ordering by name does not follow
        // id order and all 100000 rows must be sorted before the first one is ready.
        databases.exec(
            "with recursive n(i) as (select 1 union all select i + 1 from n where i < 100000) "
            "insert into grande select i, 'N' || (i * 7919 % 100003) from n");
        db::Query query;
        query.setSql(" select id from grande order by nome desc ");
        int asked = 0;
        int rows = 0;
        const auto count = [&](const db::RowView&) { return ++rows > 0; };
        // The second callable is the waiting callback; returning true lets the read go on, and
        // stream returns true once every row has reached the handler.
        QVERIFY(query.stream(count, [&] { return ++asked > 0; }));
        QCOMPARE(rows, 100000);
        QVERIFY(asked > 0);

        rows = 0;
        // A waiting callback that returns false ends the read before any row: stream returns false
        // and the handler never runs.
        QVERIFY(!query.stream(count, [] { return false; }));
        QCOMPARE(rows, 0);
        // The connection is left without the hook.
        QCOMPARE(streamedRows(query).size(), 100000);
    }

    void failuresThrowDbError() {
        test::TestDatabases databases;
        arrange(databases);
        // An unknown column, a parameter left unbound and a statement that returns no rows each
        // end the read with DbError, not an empty result.
        db::Query broken;
        broken.setSql(" select nada from lote ");
        QVERIFY_THROWS_EXCEPTION(db::DbError, streamedRows(broken));
        db::Query unbound;
        unbound.add(" select id from lote where id = :pFalta ");
        QVERIFY_THROWS_EXCEPTION(db::DbError, streamedRows(unbound));
        db::Query noRows;
        noRows.setSql(" update lote set valor = 1 where id = 0 ");
        QVERIFY_THROWS_EXCEPTION(db::DbError, streamedRows(noRows));
    }

    // Qt's forward-only query carries the ODBC path.
    void rowsComeThroughOdbc() {
        QVERIFY2(QSqlDatabase::isDriverAvailable("QODBC"),
                 "Qt's ODBC driver is missing: run scripts/setup.sh");
        test::TestDatabases embedded;
        arrange(embedded);
        db::Query opened;
        selectLote(opened);
        const Rows expected = openedRows(opened);
        const Settings settings = embedded.odbcSettings();
        db::Connections odbc(settings);
        db::Query query;
        selectLote(query);
        // Stops after two rows, ids 2 and 3: id 2's name is null and id 3's must match what the
        // embedded read gave.
        const Rows rows = streamedRows(query, 2);
        QCOMPARE(odbc.database("BANCO_TRUV").driverName(), QStringLiteral("QODBC"));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[1][1].toString(), expected[1][1].toString());
        QVERIFY(rows[0][1].isNull());
        QVERIFY_THROWS_EXCEPTION(db::DbError, [] {
            db::Query broken;
            broken.setSql(" select nada from lote ");
            streamedRows(broken);
        }());
    }
};

QTEST_GUILESS_MAIN(TestExportStream)
#include "tst_exportstream.moc"
