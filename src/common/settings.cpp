/*
 * Reads the program's INI file into Settings: one connection per entry of the fixed table, each
 * from a group named after its logical name, then the Mail and Card groups. A bad value throws
 * SettingsError naming the file, the key and what is wrong, and relative paths are taken from the
 * INI file's folder. locateSettings looks first for the file named by the kSettingsVariable
 * environment variable, then for orbadil.ini in the app config folder. When neither applies, it
 * builds embedded settings whose SQLite files live in the app data folder and are created with
 * demo data.
 */
#include "common/settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace orbadil {

namespace {

// One known connection: its logical name, the catalog used when the INI gives none, and the SQLite
// file name used by the embedded settings.
struct Defaults {
    const char* logicalName;
    const char* catalog;
    const char* file;
};

// Catalog names are those the statements use in three-part names.
constexpr Defaults kConnections[] = {
    {"BANCO_TRUV", "ZooAnimais_dsv", "truv.db"},
    {"DB_Padrao", "padrao", "padrao.db"},
    {"DB_KERNO", "zzoo01", "kerno.db"},
};

// Every error message names the file and the full key, such as "Mail/Port".
QString fault(const QString& file, const QString& key, const QString& what) {
    return QStringLiteral("Arquivo de configuração %1, chave %2: %3").arg(file, key, what);
}

bool readBool(QSettings& ini, const QString& key, bool fallback) {
    // Compared trimmed and in lower case, so " SIM " counts as true. An absent or blank key gives
    // the fallback, and anything outside both lists throws.
    const QString text = ini.value(key).toString().trimmed().toLower();
    if (text.isEmpty()) return fallback;
    if (text == u"true" || text == u"1" || text == u"sim" || text == u"yes") return true;
    if (text == u"false" || text == u"0" || text == u"nao" || text == u"não" || text == u"no")
        return false;
    throw SettingsError(fault(ini.fileName(), key, QStringLiteral("use true ou false.")));
}

ConnectionSettings::Kind readKind(QSettings& ini, const QString& key) {
    // A missing Kind means sqlite.
    const QString text = ini.value(key, QStringLiteral("sqlite")).toString().trimmed().toLower();
    if (text == u"sqlite") return ConnectionSettings::Kind::Sqlite;
    if (text == u"odbc") return ConnectionSettings::Kind::Odbc;
    throw SettingsError(
        fault(ini.fileName(), key,
              QStringLiteral("valor \"%1\" inválido; use sqlite ou odbc.").arg(text)));
}

ConnectionSettings::Dialect readDialect(QSettings& ini, const QString& key,
                                        ConnectionSettings::Kind kind) {
    // The dialect follows the kind unless given: sqlite for SQLite, sqlserver for ODBC.
    const auto fallback = kind == ConnectionSettings::Kind::Sqlite ? QStringLiteral("sqlite")
                                                                   : QStringLiteral("sqlserver");
    const QString text = ini.value(key, fallback).toString().trimmed().toLower();
    if (text == u"sqlite") return ConnectionSettings::Dialect::Sqlite;
    if (text == u"sqlserver") return ConnectionSettings::Dialect::SqlServer;
    throw SettingsError(
        fault(ini.fileName(), key,
              QStringLiteral("valor \"%1\" inválido; use sqlite ou sqlserver.").arg(text)));
}

QString resolvedPath(const QString& file, const QString& path) {
    // Empty and absolute paths are returned unchanged; a relative one is joined to the INI file's
    // folder, so "dados/truv.db" read from /cfg/orbadil.ini gives /cfg/dados/truv.db.
    if (path.isEmpty() || QDir::isAbsolutePath(path)) return path;
    return QFileInfo(file).absoluteDir().filePath(path);
}

ConnectionSettings readConnection(QSettings& ini, const Defaults& defaults) {
    ConnectionSettings c;
    c.logicalName = QString::fromLatin1(defaults.logicalName);
    // Keys are read as "<logicalName>/Key", so BANCO_TRUV's kind is at BANCO_TRUV/Kind.
    const QString group = c.logicalName + u'/';
    c.kind = readKind(ini, group + QStringLiteral("Kind"));
    c.dialect = readDialect(ini, group + QStringLiteral("Dialect"), c.kind);
    c.database = resolvedPath(ini.fileName(),
                              ini.value(group + QStringLiteral("Database")).toString().trimmed());
    c.connectionString = ini.value(group + QStringLiteral("ConnectionString")).toString().trimmed();
    // Catalog falls back to the table's name, while user, password and server name default to
    // empty.
    c.catalog = ini.value(group + QStringLiteral("Catalog"), QString::fromLatin1(defaults.catalog))
                    .toString();
    c.user = ini.value(group + QStringLiteral("User")).toString();
    c.password = ini.value(group + QStringLiteral("Password")).toString();
    c.serverName = ini.value(group + QStringLiteral("ServerName")).toString();
    c.create = readBool(ini, group + QStringLiteral("Create"), false);
    c.demoData = readBool(ini, group + QStringLiteral("DemoData"), false);
    // Each kind needs its own locator: a file path for SQLite, a connection string for ODBC. The
    // other one is read but not required.
    if (c.kind == ConnectionSettings::Kind::Sqlite && c.database.isEmpty())
        throw SettingsError(fault(ini.fileName(), group + QStringLiteral("Database"),
                                  QStringLiteral("falta o caminho do arquivo SQLite.")));
    if (c.kind == ConnectionSettings::Kind::Odbc && c.connectionString.isEmpty())
        throw SettingsError(fault(ini.fileName(), group + QStringLiteral("ConnectionString"),
                                  QStringLiteral("falta a conexão ODBC (DSN ou texto).")));
    return c;
}

MailSettings readMail(QSettings& ini) {
    MailSettings m;
    m.host = ini.value(QStringLiteral("Mail/Host")).toString();
    bool ok = true;
    // The port defaults to 25; anything that is not a number, or is zero, negative or above 65535,
    // throws.
    m.port = ini.value(QStringLiteral("Mail/Port"), 25).toInt(&ok);
    if (!ok || m.port <= 0 || m.port > 65535)
        throw SettingsError(
            fault(ini.fileName(), QStringLiteral("Mail/Port"), QStringLiteral("porta inválida.")));
    m.clientId = ini.value(QStringLiteral("Mail/ClientId")).toString();
    m.user = ini.value(QStringLiteral("Mail/User")).toString();
    m.password = ini.value(QStringLiteral("Mail/Password")).toString();
    m.sender = ini.value(QStringLiteral("Mail/Sender")).toString();
    m.senderName = ini.value(QStringLiteral("Mail/SenderName")).toString();
    m.mailbox = ini.value(QStringLiteral("Mail/Mailbox")).toString();
    m.attachment = ini.value(QStringLiteral("Mail/Attachment")).toString();
    m.caFile = ini.value(QStringLiteral("Mail/CaFile")).toString();
    return m;
}

// Only named here: a bad path must not stop start-up, the card says so when it prints.
CardSettings readCard(QSettings& ini) {
    const auto path = [&](const char* key) {
        return resolvedPath(ini.fileName(), ini.value(QLatin1String(key)).toString().trimmed());
    };
    return {path("Card/FrontEmblem"), path("Card/BackEmblem")};
}

}  // namespace

const ConnectionSettings* Settings::connection(const QString& logicalName) const {
    // The logical name is matched case-insensitively; the first match is returned, or null when
    // there is none.
    for (const auto& c : connections)
        if (c.logicalName.compare(logicalName, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

QStringList logicalConnectionNames() {
    QStringList names;
    // Table order, the same order in which loadSettings and embeddedSettings fill
    // settings.connections.
    for (const auto& d : kConnections) names << QString::fromLatin1(d.logicalName);
    return names;
}

Settings loadSettings(const QString& file) {
    // A missing file and an unreadable or malformed one give different messages.
    if (!QFileInfo(file).isFile())
        throw SettingsError(QStringLiteral("Arquivo de configuração não encontrado: %1").arg(file));
    QSettings ini(file, QSettings::IniFormat);
    // QSettings reads the file on construction, and status() reports any access or format error.
    if (ini.status() != QSettings::NoError)
        throw SettingsError(
            QStringLiteral("Arquivo de configuração %1 ilegível ou mal formado.").arg(file));
    Settings settings;
    settings.file = QFileInfo(file).absoluteFilePath();
    // All three connections are read in table order, and a bad value in any one of them stops the
    // whole load.
    for (const auto& defaults : kConnections) settings.connections << readConnection(ini, defaults);
    settings.mail = readMail(ini);
    settings.card = readCard(ini);
    return settings;
}

// Reads no file: each connection gets its table file inside dataFolder, the table's catalog, and
// create and demoData set. Mail and card keep their defaults.
Settings embeddedSettings(const QString& dataFolder) {
    Settings settings;
    for (const auto& d : kConnections) {
        ConnectionSettings c;
        c.logicalName = QString::fromLatin1(d.logicalName);
        c.catalog = QString::fromLatin1(d.catalog);
        c.database = QDir(dataFolder).filePath(QString::fromLatin1(d.file));
        c.serverName = QStringLiteral("LOCAL");
        c.create = true;
        c.demoData = true;
        settings.connections << c;
    }
    return settings;
}

Settings locateSettings() {
    const QString named = qEnvironmentVariable(kSettingsVariable);
    // A set variable names the file, which must then exist: a missing file throws instead of
    // falling back.
    if (!named.isEmpty()) return loadSettings(named);
    const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
                           QStringLiteral("/orbadil.ini");
    // An absent config file falls back to the embedded settings, but a file that exists and is bad
    // throws.
    if (QFileInfo::exists(config)) return loadSettings(config);
    return embeddedSettings(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

}  // namespace orbadil
