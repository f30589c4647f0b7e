/*
 * Tests the dBase export end to end: each case builds an ExportJob of fields and a row source,
 * runs it through exports::runExport or exportWithProgress, and checks the result with shapelib,
 * raw bytes, and GDAL's ogrinfo as a reader outside the program. The anonymous-namespace helpers
 * supply a progress that cancels at a chosen count, a row source that throws at a chosen row, and
 * a parser for ogrinfo's listing. initTestCase runs first: it sets the Brazilian Portuguese
 * default locale, so the decimal case proves the file still gets a point, and it fails early
 * without ogrinfo. Many cases list the temporary folder afterwards to prove an export that ends
 * early leaves nothing behind and keeps older files untouched.
 */
#include <shapefil.h>
#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QProcess>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "common/exportrun.h"
#include "db/dberror.h"
#include "db/query.h"
#include "export/dbf.h"
#include "export/exportfile.h"
#include "support/fulldisk.h"
#include "support/testdatabases.h"

using namespace orbadil;
using exports::Field;
using test::FullDisk;

// Lets Field be a QTest data column read back with QFETCH.
Q_DECLARE_METATYPE(exports::Field)

namespace {

using Rows = QList<QVariantList>;

// Cancels when asked for the given row, as the box's "Cancelar" would.
class CancelAt : public exports::Progress {
  public:
    // Tests name the default instance "never": with -1, step cancels only if asked about row -1.
    explicit CancelAt(qint64 row = -1) : row_(row) {}
    void start(qint64) override {}
    // Returning false asks the export to stop; CancelAt(3) stops it when the count passed in
    // reaches 3.
    bool step(qint64 written) override { return written != row_; }

  private:
    qint64 row_;
};

// A file that cannot be opened reads as empty bytes.
QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What GDAL reads in the file, field by field of the first record: "NAME" -> "value".
QHash<QString, QString> gdalRead(const QString& path) {
    const QString ogrinfo = QStandardPaths::findExecutable("ogrinfo");
    if (ogrinfo.isEmpty())
        throw std::runtime_error("ogrinfo not found: install gdal-bin (scripts/setup.sh)");
    QProcess process;
    // SHAPE_ENCODING makes GDAL decode text as CP1252, the code page the export writes; -al lists
    // every feature of every layer.
    process.start(ogrinfo, {"--config", "SHAPE_ENCODING", "CP1252", "-al", path});
    // Gives ogrinfo 30 seconds; a timeout or a non-zero exit throws with its error output, failing
    // the case.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        throw std::runtime_error("ogrinfo failed: " + process.readAllStandardError().toStdString());
    QHash<QString, QString> values;
    // Matches feature lines such as "  TIPO (String) = JURÍDICA", capturing TIPO and JURÍDICA.
    static const QRegularExpression line(R"(^  (\w+) \(\w+\) = (.*)$)");
    for (const QString& text : QString::fromUtf8(process.readAllStandardOutput()).split(u'\n')) {
        const auto match = line.match(text);
        // Only the first match per name is kept, so the first record's value wins; fields GDAL
        // leaves out are simply absent.
        if (match.hasMatch() && !values.contains(match.captured(1)))
            values.insert(match.captured(1), match.captured(2));
    }
    return values;
}

// Holds the rows in memory and leaves dictionary, rowCount and sizeLimit at their defaults.
exports::ExportJob jobOf(const QString& path, const QList<Field>& fields, const Rows& rows) {
    exports::ExportJob job;
    job.chosenPath = path;
    job.fields = fields;
    job.rows = exports::rowsInMemory(rows);
    return job;
}

// A source whose reading fails at a row, as a statement can.
exports::RowSource failingAt(const Rows& rows, int failing) {
    // Captures rows by reference, so the list must outlive the job. Rows before the failing index
    // reach the handler through one reused ListRow; the handler returning false ends reading early
    // with false.
    return [&rows, failing](const db::RowHandler& handler, const db::Waiting&) {
        db::ListRow row;
        for (int i = 0; i < rows.size(); ++i) {
            if (i == failing) throw db::DbError(QStringLiteral("falha de leitura"));
            row.setValues(&rows[i]);
            if (!handler(row)) return false;
        }
        return true;
    };
}

}  // namespace

// Returns the first visible QProgressDialog among top-level widgets, or nullptr; used to cancel
// from inside a row source and to check the box is gone afterwards.
QProgressDialog* findBox() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QProgressDialog*>(w); box && box->isVisible()) return box;
    return nullptr;
}

class TestExport : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        // Every number below is written under the program's decimal comma.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        QVERIFY2(!QStandardPaths::findExecutable("ogrinfo").isEmpty(),
                 "ogrinfo not found: install gdal-bin (scripts/setup.sh)");
    }

    void writtenAndReadBack_data() {
        QTest::addColumn<Field>("field");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QByteArray>("raw");  // the field's bytes in the record
        QTest::addColumn<QString>("gdal");    // as GDAL reads it

        const QString accented = QStringLiteral(
            "JOSÉ ANTÔNIO DA CONCEIÇÃO ÁVILA ÂNGELO "
            "ÍCARO ÚRSULA ÇÃO ÉLIO ÕES");
        // At least 60 characters, so cutting to a width of 50 really drops some.
        QVERIFY(accented.size() >= 60);
        // Eight characters fill width 8 exactly, so no padding; the accented letter takes one
        // byte.
        QTest::newRow("text fills its width") << Field::text("TIPO", 8) << QVariant("JURÍDICA")
                                              << QByteArray(
                                                     "JUR\xCD"
                                                     "DICA")
                                              << "JURÍDICA";
        // The expected bytes are the first 50 characters encoded, so the cut counts characters,
        // not bytes.
        QTest::newRow("text cut at the width")
            << Field::text("NOME", 50) << QVariant(accented)
            << exports::encoded(accented.left(50), exports::windows1252()) << accented.left(50);
        // The euro sign is a single code-page byte, padded with two spaces to width 3.
        QTest::newRow("euro sign")
            << Field::text("MOEDA", 3) << QVariant("€") << QByteArray("\x80  ") << "€";
        // Each character outside the code page becomes one '?', including one beyond the Basic
        // Multilingual Plane that QString holds as two UTF-16 units, so the field stays 5 bytes.
        QTest::newRow("outside the code page")
            << Field::text("OBS", 5) << QVariant(QStringLiteral("A\u03A9B\U0001F600C"))
            << QByteArray("A?B?C") << "A?B?C";
        // The letter plus combining accent is composed into one precomposed character, so it takes
        // one byte and leaves a space of padding.
        QTest::newRow("decomposed accent")
            << Field::text("INICIAL", 2) << QVariant(QStringLiteral("A\u0301"))
            << QByteArray("\xC1 ") << "Á";
        // Dates are written as YYYYMMDD; GDAL prints them as YYYY/MM/DD.
        QTest::newRow("date") << Field::date("DIA") << QVariant(QDate(2024, 3, 5))
                              << QByteArray("20240305") << "2024/03/05";
        // The time is dropped, not rounded, even one second before midnight.
        QTest::newRow("date-time keeps the day")
            << Field::date("QUANDO") << QVariant(QDateTime(QDate(2024, 3, 5), QTime(23, 59, 59)))
            << QByteArray("20240305") << "2024/03/05";
        // A date stored as text in this form is parsed down to its day.
        QTest::newRow("stored date text")
            << Field::date("QUANDO") << QVariant("2025-12-31 14:00:00") << QByteArray("20251231")
            << "2025/12/31";
        QTest::newRow("null date")
            << Field::date("DIA") << QVariant() << QByteArray(8, ' ') << "(null)";
        // The lowest 32-bit value takes 11 characters, exactly the integer width; the null case
        // below pads the same 11.
        QTest::newRow("lowest integer")
            << Field::integer("CODIGO") << QVariant(qint64(-2147483648LL))
            << QByteArray("-2147483648") << "-2147483648";
        QTest::newRow("null integer")
            << Field::integer("CODIGO") << QVariant() << QByteArray(11, ' ') << "(null)";
        QTest::newRow("small integer")
            << Field::smallInteger("QTD") << QVariant(-32768) << QByteArray("-32768") << "-32768";
        // Nineteen characters: three spaces, seven digits, a point and eight decimals,
        // right-aligned, with a point despite the comma locale.
        QTest::newRow("decimal with a point")
            << Field::decimal("END_X") << QVariant(7791053.25) << QByteArray("   7791053.25000000")
            << "7791053.25000000";
        QTest::newRow("null text")
            << Field::text("NOME", 4) << QVariant() << QByteArray(4, ' ') << "(null)";
    }

    // One field, one row: the bytes shapelib reads, its field description, and what a reader
    // we did not write makes of them.
    void writtenAndReadBack() {
        QFETCH(Field, field);
        QFETCH(QVariant, value);
        QFETCH(QByteArray, raw);
        QFETCH(QString, gdal);
        QTemporaryDir dir;
        const QString path = dir.filePath("caso.dbf");
        const Rows rows{{value}};
        // The default never cancels.
        CancelAt never;
        QCOMPARE(exports::runExport(jobOf(path, {field}, rows), never),
                 exports::ExportOutcome::Written);

        DBFHandle file = DBFOpen(QFile::encodeName(path).constData(), "rb");
        QVERIFY(file);
        // Twelve bytes hold a dBase name of up to 11 characters plus its terminator.
        char name[12] = {};
        int width = 0;
        int decimals = 0;
        DBFGetFieldInfo(file, 0, name, &width, &decimals);
        // A record starts with its deletion-flag byte, so the one-field record is 1 + width bytes
        // and mid(1) skips the flag.
        const QByteArray record(DBFReadTuple(file, 0), 1 + width);
        DBFClose(file);
        QCOMPARE(QString::fromLatin1(name), field.name);
        QCOMPARE(width, field.width);
        QCOMPARE(decimals, field.decimals);
        QCOMPARE(record.mid(1), raw);
        // GDAL leaves some nulls out of its listing and prints others as "(null)".
        QCOMPARE(gdalRead(path).value(field.name, QStringLiteral("(null)")), gdal);
    }

    void headerOfTheFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath("cabec.dbf");
        const Rows rows{{1, "A"}, {2, "B"}, {3, "C"}};
        CancelAt never;
        exports::runExport(jobOf(path, {Field::integer("ID"), Field::text("X", 1)}, rows), never);
        const QByteArray bytes = bytesOf(path);
        const QDate today = QDate::currentDate();
        QCOMPARE(quint8(bytes[0]), quint8(0x03));
        // Bytes 1 to 3 hold the last-update date as years since 1900, month and day, here today.
        QCOMPARE(quint8(bytes[1]), quint8(today.year() - 1900));
        QCOMPARE(quint8(bytes[2]), quint8(today.month()));
        QCOMPARE(quint8(bytes[3]), quint8(today.day()));
        // Bytes 4 to 7 hold the record count, little-endian: three rows.
        QCOMPARE(qFromLittleEndian<quint32>(bytes.constData() + 4), 3u);
        QCOMPARE(quint8(bytes[29]), quint8(0x57));
        // The written size must match dbfFileSize, the same prediction the size checks rely on.
        QCOMPARE(bytes.size(),
                 exports::dbfFileSize({Field::integer("ID"), Field::text("X", 1)}, 3));
    }

    void tooWideNumberWritesNothing_data() {
        QTest::addColumn<Field>("field");
        QTest::addColumn<QVariant>("value");
        // Twelve digits exceed the 11-character integer width.
        QTest::newRow("integer") << Field::integer("ID") << QVariant(qint64(123456789012LL));
        // Seven characters exceed the six that -32768 fills in a small integer.
        QTest::newRow("small integer") << Field::smallInteger("QTD") << QVariant(1234567);
        // Eleven integer digits, a point and eight decimals make 20 characters, past the 19 of a
        // decimal field.
        QTest::newRow("decimal") << Field::decimal("VALOR") << QVariant(12345678901.5);
        QTest::newRow("not a number") << Field::integer("ID") << QVariant("doze");
    }

    void tooWideNumberWritesNothing() {
        QFETCH(Field, field);
        QFETCH(QVariant, value);
        QTemporaryDir dir;
        // The first row is valid, so the failure comes after writing has started and the empty
        // folder shows the partial file was removed.
        const Rows rows{{1}, {value}};
        CancelAt never;
        QVERIFY_THROWS_EXCEPTION(
            exports::ExportError,
            exports::runExport(jobOf(dir.filePath("n"), {field}, rows), never));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
    }

    void recordOver4000BytesWritesNothing() {
        QTemporaryDir dir;
        QList<Field> fields;
        // Sixteen fields of 254 bytes make 4064, plus the flag byte 4065, over the 4000-byte
        // record limit.
        for (int i = 0; i < 16; ++i) fields << Field::text(QStringLiteral("T%1").arg(i), 254);
        const Rows rows{QVariantList(16, "X")};
        CancelAt never;
        QVERIFY_THROWS_EXCEPTION(exports::ExportError,
                                 exports::runExport(jobOf(dir.filePath("n"), fields, rows), never));
        // Fifteen fields make 3810 plus the flag, 3811 bytes, which fits; the bare path "n" gets
        // the .dbf suffix.
        fields.removeLast();
        exports::runExport(jobOf(dir.filePath("n"), fields, rows), never);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"n.dbf"});
    }

    void fieldNames_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("expected");
        // Names are cut to 10 characters; a clash ends the name in _2, _3 within that width:
        // Telefone_Recado also cuts to Telefone_R, becomes Telefone_2, and Telefone_Ramal, finding
        // both taken, becomes Telefone_3.
        QTest::newRow("phones") << QStringList{"Telefone_Residencial", "Telefone_Recado",
                                               "Telefone_Celular", "Telefone_Ramal"}
                                << QStringList{"Telefone_R", "Telefone_2", "Telefone_C",
                                               "Telefone_3"};
        // The second name cuts to Id_Atendim, already taken, so it becomes Id_Atend plus _2, still
        // 10 characters.
        QTest::newRow("attendance") << QStringList{"Id_Atendimento", "Id_Atendimento_Status"}
                                    << QStringList{"Id_Atendim", "Id_Atend_2"};
        // Clashes ignore case, so NOME collides with nome.
        QTest::newRow("case only") << QStringList{"nome", "NOME"} << QStringList{"nome", "NOME_2"};
        // Accents are stripped before cutting: descrição_do_pelo becomes descricao_.
        QTest::newRow("accented alias") << QStringList{"Espécie", "Raça", "descrição_do_pelo"}
                                        << QStringList{"Especie", "Raca", "descricao_"};
        // AB becomes AB_2, so ab_2 then clashes with it regardless of case and becomes ab_2_2.
        QTest::newRow("a made name taken")
            << QStringList{"ab", "AB", "ab_2"} << QStringList{"ab", "AB_2", "ab_2_2"};
        QTest::newRow("short and kept")
            << QStringList{"Dt_nasc", "IdProp"} << QStringList{"Dt_nasc", "IdProp"};
    }

    void fieldNames() {
        QFETCH(QStringList, names);
        QFETCH(QStringList, expected);
        QCOMPARE(exports::dbfFieldNames(names), expected);
    }

    void fileNames_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("dictionary");
        // A .dbf or .txt suffix in any case is replaced by lowercase .dbf and .txt; any other
        // suffix is kept and the two appended; only the last suffix counts, as a.b.dbf shows.
        QTest::newRow("bare") << "/pasta/dados"
                              << "/pasta/dados.dbf"
                              << "/pasta/dados.txt";
        QTest::newRow("dbf") << "/pasta/dados.dbf"
                             << "/pasta/dados.dbf"
                             << "/pasta/dados.txt";
        QTest::newRow("upper DBF") << "/pasta/dados.DBF"
                                   << "/pasta/dados.dbf"
                                   << "/pasta/dados.txt";
        QTest::newRow("txt") << "/pasta/dados.TxT"
                             << "/pasta/dados.dbf"
                             << "/pasta/dados.txt";
        QTest::newRow("other suffix") << "/pasta/dados.csv"
                                      << "/pasta/dados.csv.dbf"
                                      << "/pasta/dados.csv.txt";
        QTest::newRow("dots in the name") << "/pasta/a.b.dbf"
                                          << "/pasta/a.b.dbf"
                                          << "/pasta/a.b.txt";
    }

    void fileNames() {
        QFETCH(QString, chosen);
        QFETCH(QString, data);
        QFETCH(QString, dictionary);
        const exports::ExportPaths paths = exports::exportPaths(chosen);
        QCOMPARE(paths.data, data);
        QCOMPARE(paths.dictionary, dictionary);
    }

    void dictionaryBytes() {
        QTemporaryDir dir;
        const QStringList lines{"Campo      Descrição", "Id_Animal  Código do animal.", ""};
        const Rows rows{{1}};
        exports::ExportJob job =
            jobOf(dir.filePath("dados.DBF"), {Field::integer("Id_Animal")}, rows);
        // Each dictionary line, the empty last one included, ends in CRLF and its accented letters
        // are single code-page bytes, giving the trailing "\r\n\r\n".
        job.dictionary = lines;
        CancelAt never;
        exports::runExport(job, never);
        QCOMPARE(bytesOf(dir.filePath("dados.txt")),
                 QByteArray("Campo      Descri\xE7\xE3o\r\nId_Animal  C\xF3"
                            "digo do animal.\r\n\r\n"));
        QVERIFY(QFileInfo::exists(dir.filePath("dados.dbf")));
        // Exactly the data and dictionary files remain, with no temporary file.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2);
    }

    // Whatever ends an export early leaves the folder as it was: no file under the names, an
    // older file byte for byte, and no temporary file.
    void endedEarlyLeavesNothing_data() {
        QTest::addColumn<QString>("ending");
        QTest::addColumn<bool>("older");
        // Five endings, each with and without older files: ten rows.
        for (const char* ending :
             {"source fails", "cancel", "number too wide", "size limit", "disk full"}) {
            QTest::addRow("%s", ending) << QString::fromLatin1(ending) << false;
            QTest::addRow("%s, older file", ending) << QString::fromLatin1(ending) << true;
        }
    }

    void endedEarlyLeavesNothing() {
        QFETCH(QString, ending);
        QFETCH(bool, older);
        QTemporaryDir dir;
        const QByteArray olderBytes("dados antigos");
        if (older) {
            for (const char* name : {"dados.dbf", "dados.txt"}) {
                QFile file(dir.filePath(name));
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write(olderBytes);
            }
        }
        // Hidden files are listed too, so a leftover hidden temporary file would show.
        const QStringList before = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        Rows rows;
        // Each record is 1 + 11 + 3 × 254 = 774 bytes, since 900 characters are cut to 254, so 500
        // rows make about 387,000 bytes, well past 64 KB.
        for (int i = 0; i < 500; ++i) rows << QVariantList{i, QString(900, u'X')};
        // 2 to the 40th has 13 digits, too wide for row index 3.
        if (ending == u"number too wide") rows[3][0] = qint64(1) << 40;
        exports::ExportJob job = jobOf(dir.filePath("dados"),
                                       {Field::integer("ID"), Field::text("TEXTO", 254),
                                        Field::text("MAIS", 254), Field::text("OUTRO", 254)},
                                       rows);
        job.dictionary = QStringList{"ID", "TEXTO"};
        if (ending == u"source fails") job.rows = failingAt(rows, 3);
        // The limit is the size of a three-row file, so the 500-row export passes it.
        if (ending == u"size limit") job.sizeLimit = exports::dbfFileSize(job.fields, 3);
        CancelAt progress(ending == u"cancel" ? 3 : -1);
        const auto run = [&] { return exports::runExport(job, progress); };
        if (ending == u"cancel") {
            QCOMPARE(run(), exports::ExportOutcome::Cancelled);
        } else if (ending == u"source fails") {
            // The source's DbError arrives as itself, not wrapped in ExportError.
            QVERIFY_THROWS_EXCEPTION(db::DbError, run());
        } else if (ending == u"size limit") {
            QVERIFY_THROWS_EXCEPTION(exports::TooLargeError, run());
        } else if (ending == u"disk full") {
            // The export must fail with ExportError while this object lives.
            const test::FullDisk full(64 * 1024);
            QVERIFY_THROWS_EXCEPTION(exports::ExportError, run());
        } else {
            QVERIFY_THROWS_EXCEPTION(exports::ExportError, run());
        }
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), before);
        if (older) {
            QCOMPARE(bytesOf(dir.filePath("dados.dbf")), olderBytes);
            QCOMPARE(bytesOf(dir.filePath("dados.txt")), olderBytes);
        }
    }

    void completeExportReplacesAnOlderFile() {
        QTemporaryDir dir;
        {
            QFile file(dir.filePath("dados.dbf"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Bytes that are not a dBase file at all, so only a full replacement reads back
            // correctly.
            file.write("antigo");
        }
        const Rows rows{{7}};
        CancelAt never;
        exports::runExport(jobOf(dir.filePath("dados.dbf"), {Field::integer("ID")}, rows), never);
        DBFHandle file = DBFOpen(QFile::encodeName(dir.filePath("dados.dbf")).constData(), "rb");
        QVERIFY(file);
        QCOMPARE(DBFReadIntegerAttribute(file, 0, 0), 7);
        DBFClose(file);
        // Only the replaced file remains: no temporary file, and no .txt since the job has no
        // dictionary.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"dados.dbf"});
    }

    // Tests may run as root, where permissions stop nothing: the "folder" is a file.
    void unwritableFolderRunsNothing() {
        QTemporaryDir dir;
        const QString notAFolder = dir.filePath("arquivo");
        QFile plain(notAFolder);
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        bool read = false;
        exports::ExportJob job;
        job.chosenPath = notAFolder + "/dados.dbf";
        job.fields = {Field::integer("ID")};
        // Sets read if the rows are ever asked for, proving the refusal comes before any reading.
        job.rows = [&](const db::RowHandler&, const db::Waiting&) { return read = true; };
        test::ScriptedMessages messages;
        // With a file where the folder should be, the helper refuses and shows one message naming
        // the path in native separators.
        QCOMPARE(exportWithProgress(nullptr, job), ExportResult::Refused);
        QVERIFY(!read);
        QCOMPARE(messages.texts(),
                 QStringList{"Não foi possível gravar na pasta " +
                             QDir::toNativeSeparators(notAFolder) + ".\rEscolha outra pasta."});
    }

    // A count known before the rows are read stops a file that would pass 2 GB at once.
    void tooLargeForDbaseRunsNothing() {
        QTemporaryDir dir;
        bool read = false;
        exports::ExportJob job;
        job.chosenPath = dir.filePath("grande");
        job.fields = {Field::text("A", 254), Field::text("B", 254), Field::text("C", 254),
                      Field::text("D", 254), Field::text("E", 254), Field::text("F", 254)};
        // Each record is 1 + 6 × 254 = 1525 bytes; 1,500,000 of them make 2,287,500,000 bytes,
        // past 2 GB.
        job.rowCount = 1'500'000;
        job.rows = [&](const db::RowHandler&, const db::Waiting&) { return read = true; };
        test::ScriptedMessages messages;
        // The count is known beforehand, so the job is refused without reading a row or creating a
        // file.
        QCOMPARE(exportWithProgress(nullptr, job), ExportResult::Refused);
        QVERIFY(!read);
        QCOMPARE(messages.texts(),
                 QStringList{"A exportação passaria de 2 GB, o limite do arquivo dBase. Refaça a "
                             "pesquisa com menos registros."});
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // The box appears after half a second and its "Cancelar" ends the export: the user is
    // told nothing was written, and nothing was.
    void cancelInTheProgressBox() {
        QTemporaryDir dir;
        const Rows rows(50, QVariantList{1});
        exports::ExportJob job = jobOf(dir.filePath("dados"), {Field::integer("ID")}, rows);
        job.rowCount = rows.size();
        job.dictionary = QStringList{"ID"};
        QElapsedTimer clock;
        clock.start();
        job.rows = [&](const db::RowHandler& handler, const db::Waiting&) {
            db::ListRow row;
            for (const QVariantList& values : rows) {
                // Fifty waits of 20 ms take about a second, past the half second before the box
                // shows, and qWait keeps events flowing so it can appear.
                QTest::qWait(20);
                // Cancelling through the box as soon as it is found stands in for the user
                // pressing its button.
                if (auto* box = findBox()) box->cancel();
                row.setValues(&values);
                if (!handler(row)) return false;
            }
            return true;
        };
        test::ScriptedMessages messages;
        QCOMPARE(exportWithProgress(nullptr, job), ExportResult::Cancelled);
        // Bounds the run below the half second of delay plus all fifty waits plus a margin.
        QVERIFY(clock.elapsed() < 1500);
        QCOMPARE(messages.texts(),
                 QStringList{"Exportação cancelada. Nenhum arquivo foi gravado."});
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        // The box must be closed once the export ends.
        QVERIFY(!findBox());
    }

    // The screen shows its own message for a failure; the helper only hands it the text.
    void otherFailuresAreLeftToTheScreen() {
        QTemporaryDir dir;
        const Rows rows{{1}, {2}};
        exports::ExportJob job = jobOf(dir.filePath("dados"), {Field::integer("ID")}, rows);
        // The second row throws, after the first was handed over.
        job.rows = failingAt(rows, 1);
        test::ScriptedMessages messages;
        QString failure;
        // On failure the helper fills failure with the error's text and shows no message itself.
        QCOMPARE(exportWithProgress(nullptr, job, &failure), ExportResult::Failed);
        QCOMPARE(failure, QStringLiteral("falha de leitura"));
        QVERIFY(messages.texts().isEmpty());
    }

    void exportOfAnOpenQuery() {
        test::TestDatabases databases;
        databases.exec("create table lote (id integer, nome varchar(20), quando datetime)");
        databases.exec(
            "insert into lote values (1, 'JOSÉ', '2024-03-05 14:00:00'), (2, null, null)");
        db::Query query;
        query.setSql(" select id, nome, quando from lote order by id ");
        query.open();
        // The query is left on its last row, yet rowsInMemory still yields both rows, as the
        // record count shows.
        query.last();
        QTemporaryDir dir;
        exports::ExportJob job;
        job.chosenPath = dir.filePath("lote");
        job.fields = {Field::integer("id"), Field::text("nome", 20), Field::date("quando")};
        job.rows = exports::rowsInMemory(query);
        CancelAt never;
        exports::runExport(job, never);
        DBFHandle file = DBFOpen(QFile::encodeName(dir.filePath("lote.dbf")).constData(), "rb");
        QVERIFY(file);
        QCOMPARE(DBFGetRecordCount(file), 2);
        // The accented letter is a single byte in the field.
        QCOMPARE(QByteArray(DBFReadStringAttribute(file, 0, 1)), QByteArray("JOS\xC9"));
        QCOMPARE(QByteArray(DBFReadStringAttribute(file, 0, 2)), QByteArray("20240305"));
        // The second record's date starts after the flag byte, the 11-byte id and the 20-byte
        // name; a null datetime becomes 8 spaces.
        QCOMPARE(QByteArray(DBFReadTuple(file, 1) + 1 + 11 + 20, 8), QByteArray(8, ' '));
        DBFClose(file);
    }
};

QTEST_MAIN(TestExport)
#include "tst_export.moc"
