/*
 * Checks how the settings loader reads an ini file of named database connections and a mail
 * section: it fills in defaults, resolves relative database paths against the file's folder and
 * finds connections by name whatever their case. A broken or missing file must throw SettingsError
 * whose message names the file and the section/key at fault. An environment variable can name the
 * file, and the embedded default builds three connections with demo data under a given folder.
 * Each test writes its text through write into the one temporary directory the class holds.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "common/settings.h"

using namespace orbadil;

class TestSettings : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    // Every call writes the same file name, truncating it, so each test or data row starts from
    // only its own text; a failed open aborts the run, since no test can go on without its file.
    QString write(const QString& text) {
        const QString path = dir.filePath(QStringLiteral("orbadil.ini"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write");
        file.write(text.toUtf8());
        return path;
    }

  private slots:
    void readsEveryConnectionAndTheMail() {
        const QString path = write(QStringLiteral(
            "[BANCO_TRUV]\nKind=odbc\nConnectionString=DSN=TRUV_ODBC\nUser=truv\nPassword=s3\n"
            "ServerName=SRVZOO01\n"
            "[DB_Padrao]\nKind=sqlite\nDatabase=dados/padrao.db\n"
            "[DB_KERNO]\nKind=odbc\nDialect=sqlite\nConnectionString=DRIVER=SQLite3\n"
            "Catalog=outro\n"
            "[Mail]\nHost=smtp.exemplo\nPort=587\nMailbox=ccz@exemplo\nAttachment=/srv/"
            "brasao.jpg\nCaFile=/etc/ssl/prefeitura.pem\n"));
        const Settings s = loadSettings(path);
        QCOMPARE(s.connections.size(), 3);
        // The lowercase name still finds the BANCO_TRUV section, as DB_PADRAO finds DB_Padrao
        // below: lookup ignores case.
        const auto* main = s.connection(QStringLiteral("banco_truv"));
        QVERIFY(main);
        QCOMPARE(main->kind, ConnectionSettings::Kind::Odbc);
        // The section gives no Dialect or Catalog, so these two expected values are defaults for
        // an ODBC connection, while DB_KERNO's explicit Dialect=sqlite and Catalog=outro win over
        // them.
        QCOMPARE(main->dialect, ConnectionSettings::Dialect::SqlServer);
        QCOMPARE(main->catalog, QStringLiteral("ZooAnimais_dsv"));
        QCOMPARE(main->serverName, QStringLiteral("SRVZOO01"));
        QCOMPARE(main->user, QStringLiteral("truv"));
        const auto* padrao = s.connection(QStringLiteral("DB_PADRAO"));
        QCOMPARE(padrao->dialect, ConnectionSettings::Dialect::Sqlite);
        // The relative dados/padrao.db comes back joined to the folder that holds the ini file,
        // not the working directory.
        QCOMPARE(padrao->database, dir.filePath(QStringLiteral("dados/padrao.db")));
        QCOMPARE(s.connection(QStringLiteral("DB_KERNO"))->dialect,
                 ConnectionSettings::Dialect::Sqlite);
        QCOMPARE(s.connection(QStringLiteral("DB_KERNO"))->catalog, QStringLiteral("outro"));
        QCOMPARE(s.mail.port, 587);
        QCOMPARE(s.mail.mailbox, QStringLiteral("ccz@exemplo"));
        QCOMPARE(s.mail.attachment, QStringLiteral("/srv/brasao.jpg"));
        QCOMPARE(s.mail.caFile, QStringLiteral("/etc/ssl/prefeitura.pem"));
    }

    void faultsNameTheFileAndKey_data() {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<QString>("key");
        QTest::newRow("unknown kind") << "[BANCO_TRUV]\nKind=oracle\nDatabase=a.db\n"
                                      << "BANCO_TRUV/Kind";
        QTest::newRow("unknown dialect") << "[BANCO_TRUV]\nDatabase=a.db\nDialect=mysql\n"
                                         << "BANCO_TRUV/Dialect";
        // This text has no BANCO_TRUV section at all, so the key expected in the message is that
        // connection's missing Database, not anything in DB_Padrao.
        QTest::newRow("sqlite without file") << "[DB_Padrao]\nKind=sqlite\n"
                                             << "BANCO_TRUV/Database";
        // BANCO_TRUV is complete here, so the first fault the message must name is DB_Padrao's
        // missing ConnectionString.
        QTest::newRow("odbc without connection")
            << "[BANCO_TRUV]\nDatabase=a.db\n[DB_Padrao]\nKind=odbc\n"
            << "DB_Padrao/ConnectionString";
        QTest::newRow("bad flag") << "[BANCO_TRUV]\nDatabase=a.db\nCreate=talvez\n"
                                  << "BANCO_TRUV/Create";
        // All three connections are given valid files so that the only fault left is the port that
        // is not a number.
        QTest::newRow("bad port")
            << "[BANCO_TRUV]\nDatabase=a.db\n[DB_Padrao]\nDatabase=b.db\n[DB_KERNO]\n"
               "Database=c.db\n[Mail]\nPort=abc\n"
            << "Mail/Port";
    }
    void faultsNameTheFileAndKey() {
        QFETCH(QString, ini);
        QFETCH(QString, key);
        const QString path = write(ini);
        try {
            loadSettings(path);
            QFAIL("accepted a broken settings file");
        } catch (const SettingsError& e) {
            QVERIFY2(e.message().contains(path), qPrintable(e.message()));
            QVERIFY2(e.message().contains(key), qPrintable(e.message()));
        }
    }

    void missingFileIsNamed() {
        const QString path = dir.filePath(QStringLiteral("nao-existe.ini"));
        try {
            loadSettings(path);
            QFAIL("accepted a missing file");
        } catch (const SettingsError& e) {
            QVERIFY(e.message().contains(path));
        }
    }

    void environmentVariableNamesTheFile() {
        const QString path =
            write(QStringLiteral("[BANCO_TRUV]\nDatabase=x.db\n[DB_Padrao]\nDatabase=y.db\n[DB_"
                                 "KERNO]\nDatabase=z.db\n"));
        // The variable is cleared right after the lookup so that later tests do not pick up this
        // file.
        qputenv(kSettingsVariable, path.toUtf8());
        const Settings s = locateSettings();
        qunsetenv(kSettingsVariable);
        QCOMPARE(s.file, path);
        QCOMPARE(s.connection(QStringLiteral("DB_KERNO"))->database, dir.filePath("z.db"));
        // No Create key was written, so a connection read from a file is not created by default.
        QVERIFY(!s.connection(QStringLiteral("DB_KERNO"))->create);
    }

    void embeddedDefaultCreatesThreeFilesWithDemoData() {
        const Settings s = embeddedSettings(dir.path());
        QCOMPARE(s.connections.size(), 3);
        QStringList names;
        for (const auto& c : s.connections) {
            names << c.logicalName;
            QVERIFY(c.create && c.demoData);
            QVERIFY(c.database.startsWith(dir.path()));
        }
        QCOMPARE(names, logicalConnectionNames());
        // The names come in this fixed order, the same as logicalConnectionNames returns.
        QCOMPARE(names, (QStringList{"BANCO_TRUV", "DB_Padrao", "DB_KERNO"}));
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
