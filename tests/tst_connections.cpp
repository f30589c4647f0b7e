/*
 * Tests the database connections over embedded SQLite files in temporary folders. db::Connections
 * opens the main, address and zoonosis databases, creating their tables and optional demo data on
 * first start, and the main connection attaches the other two so three-part names reach them.
 * app::TdtmPrincipal holds the connections, opens them in the program's order, sets the regional
 * settings and reports failures through the message recorder. The tests also cover
 * case-insensitive logical names, damaged and read-only files, transactions and the parameters
 * text.
 */
#include <unistd.h>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QtTest>

#include "app/tdtmprincipal.h"
#include "db/dberror.h"
#include "db/query.h"
#include "support/testdatabases.h"

using namespace orbadil;

namespace {

// Runs the statement on the named logical connection, the main one by default, and returns the
// first column of the first row as an integer.
int count(const QString& sql, const QString& connection = QStringLiteral("BANCO_TRUV")) {
    db::Query query(connection);
    query.setSql(sql);
    query.open();
    return query.value(0).toInt();
}

}  // namespace

class TestConnections : public QObject {
    Q_OBJECT

  private slots:
    void firstStartCreatesAndSecondStartKeeps() {
        QTemporaryDir dir;
        int units = 0;
        {
            // The inner scope closes the first set of connections before the files are checked and
            // opened again.
            db::Connections first(embeddedSettings(dir.path()));
            units = count(QStringLiteral("select count(*) from unidade_trabalho"));
            QVERIFY(units > 0);
            QVERIFY(count(QStringLiteral("select count(*) from logradouro"), "DB_Padrao") > 0);
            QVERIFY(count(QStringLiteral("select count(*) from sa001041"), "db_kerno") > 0);
            db::Query change;
            change.setSql(QStringLiteral("update unidade_trabalho set Descricao = 'mudada'"));
            change.exec();
        }
        QVERIFY(QFile::exists(dir.filePath("truv.db")));
        QVERIFY(QFile::exists(dir.filePath("padrao.db")));
        QVERIFY(QFile::exists(dir.filePath("kerno.db")));
        // A second start on the same files must neither re-create nor re-seed them: the count is
        // unchanged and no row lost the update made before.
        db::Connections second(embeddedSettings(dir.path()));
        QCOMPARE(count(QStringLiteral("select count(*) from unidade_trabalho")), units);
        QCOMPARE(count(QStringLiteral(
                     "select count(*) from unidade_trabalho where Descricao <> 'mudada'")),
                 0);
    }

    // Whichever connection opens first, the three files get their tables (and demo data only
    // where the settings ask for it) before the main connection attaches the other two.
    void everyDatabaseIsCreatedBeforeAnyIsAttached_data() {
        QTest::addColumn<QString>("first");  // empty: the program's holder opens them
        QTest::newRow("the program's order") << QString();
        QTest::newRow("main alone") << "BANCO_TRUV";
        QTest::newRow("address base first") << "DB_Padrao";
        QTest::newRow("zoonosis first") << "db_kerno";
    }
    void everyDatabaseIsCreatedBeforeAnyIsAttached() {
        QFETCH(QString, first);
        QTemporaryDir dir;
        Settings settings = embeddedSettings(dir.path());
        // Demo data is turned off for the main and zoonosis databases only, so the address base's
        // streets exist while the other two stay empty.
        settings.connections[0].demoData = false;
        settings.connections[2].demoData = false;
        test::ScriptedMessages messages;
        app::TdtmPrincipal holder(settings);
        // An empty row opens everything through the holder; the others open one connection alone
        // first.
        if (first.isEmpty())
            holder.DataModuleCreate();
        else
            holder.connections().open(first);
        QVERIFY(messages.messages.isEmpty());
        for (const char* file : {"truv.db", "padrao.db", "kerno.db"})
            QVERIFY2(test::tablesIn(dir.filePath(file)) > 0, file);
        QVERIFY(count(QStringLiteral("select count(*) from padrao..Logradouro")) > 0);
        QCOMPARE(count(QStringLiteral("select count(*) from zzoo01..sa001042")), 0);
        QCOMPARE(count(QStringLiteral("select count(*) from unidade_trabalho")), 0);
        // The main connection's prefix searches know the attached databases' indexes.
        const QString rewritten =
            holder.connections()
                .rewriter(db::Connections::mainConnection())
                ->rewrite(QStringLiteral(
                    "select nomecao from zzoo01..sa001042 where nomecao like 'REX%'"))
                .front()
                .sql;
        QVERIFY2(rewritten.contains(QStringLiteral("nomecao collate CI_AI >= 'REX'")),
                 qPrintable(rewritten));
    }

    // A file that has tables is someone's own database, even as a sibling of the one opened.
    void aSiblingWithTablesIsNeverTouched() {
        QTemporaryDir dir;
        {
            // A sibling padrao.db with one table of its own is made before any connection exists,
            // and its handle is closed before the name is removed.
            QSqlDatabase own = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "own");
            own.setDatabaseName(dir.filePath("padrao.db"));
            QVERIFY(own.open());
            QSqlQuery query(own);
            QVERIFY(query.exec("create table proprio (a integer)"));
            QVERIFY(query.exec("insert into proprio values (1)"));
            own.close();
        }
        QSqlDatabase::removeDatabase("own");
        db::Connections connections(embeddedSettings(dir.path()));
        connections.open(QStringLiteral("BANCO_TRUV"));
        // The sibling keeps its single table and its row, while the empty kerno.db gets its
        // tables.
        QCOMPARE(test::tablesIn(dir.filePath("padrao.db")), 1);
        QCOMPARE(count(QStringLiteral("select count(*) from padrao..proprio")), 1);
        QVERIFY(test::tablesIn(dir.filePath("kerno.db")) > 0);
    }

    void logicalNamesIgnoreCase() {
        test::TestDatabases dbs;
        // Three spellings of the main name reach the same database; an unknown name throws
        // DbError.
        for (const char* name : {"BANCO_TRUV", "Banco_TRUV", "banco_truv"})
            QCOMPARE(
                count(QStringLiteral("select count(*) from perfil"), QString::fromLatin1(name)), 0);
        QVERIFY_THROWS_EXCEPTION(db::DbError, dbs.connections().database("BANCO_OUTRO"));
    }

    void threePartNamesReachTheAddressBase() {
        test::TestDatabases dbs;
        dbs.exec("insert into areaabrang (cod_area_abrn, des_area_abrn) values (7, 'AREA SETE')",
                 "DB_Padrao");
        // The row stored as 'AREA SETE' is found with 'área sete', so the comparison through the
        // three-part name ignores case and accents.
        QCOMPARE(count(QStringLiteral("select count(*) from padrao..AreaAbrang "
                                      "where des_area_abrn = 'área sete'")),
                 1);
    }

    void failedConnectionIsReportedAndTheRestOpenLater() {
        QTemporaryDir dir;
        Settings settings = embeddedSettings(dir.path());
        for (auto& c : settings.connections) c.demoData = false;
        // The address base may not be created and lies in a folder that does not exist, so only it
        // can fail.
        settings.connections[1].create = false;
        settings.connections[1].database = dir.filePath("sem-base/padrao.db");
        test::ScriptedMessages messages;
        app::TdtmPrincipal holder(settings);
        holder.DataModuleCreate();
        QCOMPARE(messages.messages.size(), 1);
        QCOMPARE(messages.messages[0].kind, QStringLiteral("error"));
        QVERIFY(messages.messages[0].text.contains("sem-base/padrao.db"));
        auto& connections = holder.connections();
        QVERIFY(connections.isOpen("BANCO_TRUV"));
        QVERIFY(!connections.isOpen("DB_Padrao"));
        // The zoonosis connection is not open yet after the failure; the count below opens it on
        // first use, while the address base keeps throwing.
        QVERIFY(!connections.isOpen("DB_KERNO"));
        // Statements on the main database still work; the zoonosis one opens on first use.
        QCOMPARE(count(QStringLiteral("select count(*) from usuario")), 0);
        QCOMPARE(count(QStringLiteral("select count(*) from sa001042"), "DB_KERNO"), 0);
        QVERIFY(connections.isOpen("DB_KERNO"));
        QVERIFY_THROWS_EXCEPTION(db::DbError, count("select count(*) from bairro", "DB_Padrao"));
    }

    void holderSetsRegionalSettingsAndNamesItsComponents() {
        // English is set first so the values checked below can only come from the holder.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        test::TestDatabases dbs;
        app::TdtmPrincipal holder(dbs.settings());
        holder.DataModuleCreate();
        // The holder leaves dates as day/month/year and a comma as the decimal sign.
        QCOMPARE(QLocale().toString(QDate(2026, 3, 5), QLocale::ShortFormat),
                 QStringLiteral("05/03/2026"));
        QCOMPARE(QLocale().toString(2.5), QStringLiteral("2,5"));
        QCOMPARE(holder.objectName(), QStringLiteral("dtmPrincipal"));
        QCOMPARE(app::dtmPrincipal, &holder);
        QStringList names;
        for (auto* c : holder.findChildren<app::DatabaseComponent*>())
            names << c->objectName() + '=' + c->databaseName();
        QCOMPARE(names,
                 (QStringList{"dtbTRUV=BANCO_TRUV", "dtbPadrao=DB_Padrao", "dtbKERNO=DB_KERNO"}));
    }

    void damagedFilesGiveTheDriverMessage_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("fragment");
        // The second literal is given a length of 24 so the bytes after its embedded NUL are kept.
        QTest::newRow("not a database") << QByteArray(4096, 'x') << "not a database";
        QTest::newRow("truncated header")
            << QByteArray("SQLite format 3\0garbage", 24) << "database";
    }
    void damagedFilesGiveTheDriverMessage() {
        QFETCH(QByteArray, content);
        QFETCH(QString, fragment);
        QTemporaryDir dir;
        QFile file(dir.filePath("truv.db"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        test::ScriptedMessages messages;
        app::TdtmPrincipal holder(embeddedSettings(dir.path()));
        holder.DataModuleCreate();
        QCOMPARE(messages.messages.size(), 1);
        QVERIFY2(messages.messages[0].text.contains(fragment, Qt::CaseInsensitive),
                 qPrintable(messages.messages[0].text));
    }

    void readOnlyDatabaseRefusesWritesWithTheDriverMessage() {
        test::TestDatabases dbs;
        dbs.connections().open("BANCO_TRUV");
        const QString file = dbs.settings().connections[0].database;
        // Removes write permission from the main file before a new set of connections opens it.
        QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup);
        // Root ignores permission bits; the immutable flag stops it too.
        const bool root = geteuid() == 0;
        if (root && QProcess::execute("chattr", {"+i", file}) != 0)
            QSKIP("cannot make the file read-only for root here");
        // Clears the immutable flag on every way out of the test, including a failure.
        auto restore = qScopeGuard([&] {
            if (root) QProcess::execute("chattr", {"-i", file});
        });
        db::Connections again(dbs.settings());
        QCOMPARE(count("select count(*) from perfil"), 0);
        db::Query insert;
        insert.setSql("insert into perfil (Id_Perfil, Nome) values (1, 'X')");
        try {
            insert.exec();
            QFAIL("wrote to a read-only database");
        } catch (const db::DbError& e) {
            QVERIFY2(e.message().contains("readonly", Qt::CaseInsensitive) ||
                         e.message().contains("read-only", Qt::CaseInsensitive),
                     qPrintable(e.message()));
        }
    }

    void transactionsCommitAndRollBack() {
        test::TestDatabases dbs;
        auto& connections = dbs.connections();
        db::Query insert;
        // The rollback discards the insert; a second start while one transaction is open throws,
        // the insert still runs inside the first, and the commit keeps it.
        connections.startTransaction();
        insert.setSql("insert into perfil (Id_Perfil, Nome) values (1, 'UM')");
        insert.exec();
        connections.rollback();
        QCOMPARE(count("select count(*) from perfil"), 0);
        connections.startTransaction();
        QVERIFY_THROWS_EXCEPTION(db::DbError, connections.startTransaction());
        insert.exec();
        connections.commit();
        QVERIFY(!connections.inTransaction());
        QCOMPARE(count("select count(*) from perfil"), 1);
    }

    void parametersTextCarriesTheServerName() {
        test::TestDatabases dbs;
        Settings settings = dbs.settings();
        settings.connections[0].serverName = "SRVZOO01";
        db::Connections connections(settings);
        // The configured server name is the first line of the parameters text, looked up with the
        // logical name in lower case.
        QCOMPARE(connections.parametersText("banco_truv").split('\n').first(),
                 QStringLiteral("SERVER NAME=SRVZOO01"));
    }
};

QTEST_MAIN(TestConnections)
#include "tst_connections.moc"
