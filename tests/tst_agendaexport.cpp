// The agenda export: a period's last day whole, the booked-unit filter on the whole key, and
// the file's 32 fields under the writer's names.

#include <shapefil.h>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include "support/driving.h"
#include "support/exporting.h"
#include "utilities/tfrmexportatabelaagendamento.h"

using namespace orbadil;
using test::find;
using utilities::TfrmExportaTabelaAgendamento;

namespace {

// Visits 2 and 3 fall late on 31 May, 4 at midnight on 1 June and 5 in the last second of 30
// April, so 1 to 31 May must export exactly 1, 2, 3 and 6. Unit 12 starts with the digit 1, so
// matching unit 1 by prefix would wrongly add 3 and 6.
const char* const kFixture[] = {
    "insert into unidade_trabalho (Id_Unidade_Trabalho, Nome, Ind_Status) values "
    "(1, 'CENTRO', 'ATIVO'), (12, 'ZONA NORTE', 'ATIVO'), (3, 'VELHA', 'INATIVO')",
    "insert into pelo (Id_Pelo, Descricao) values (1, 'CURTO')",
    "insert into animal (Id_Animal, Nome, Id_Pelo) values (1, 'REX', 1)",
    "insert into atendimento (Id_Atendimento, Id_Animal, Id_Unidade_Agendada, "
    "Data_Hora_Atendimento) values "
    "(1, 1, 1, '2026-05-01 00:00:00'), (2, 1, 1, '2026-05-31 14:00:00'), "
    "(3, 1, 12, '2026-05-31 23:59:00'), (4, 1, 1, '2026-06-01 00:00:00'), "
    "(5, 1, 12, '2026-04-30 23:59:59'), (6, 1, 12, '2026-05-15 10:00:00')",
};

// Reads the first field of every record as an integer and sorts the keys, so the check does not
// depend on the order rows were written. A file that cannot be opened yields {-1}, which differs
// from every expected list, the empty one included.
QList<int> keysIn(const QString& path) {
    QList<int> keys;
    DBFHandle file = DBFOpen(QFile::encodeName(path).constData(), "rb");
    if (!file) return {-1};
    for (int row = 0; row < DBFGetRecordCount(file); ++row)
        keys << DBFReadIntegerAttribute(file, row, 0);
    DBFClose(file);
    std::sort(keys.begin(), keys.end());
    return keys;
}

}  // namespace

// init builds fresh databases before each test function and each data row, so no row sees another
// row's changes.
class TestAgendaExport : public QObject {
    Q_OBJECT

    std::unique_ptr<test::FilledDatabases> bed;
    std::unique_ptr<TfrmExportaTabelaAgendamento> screen;

    // Replaces any earlier screen and sets both ends of the period through the date edits found by
    // object name.
    void openScreen(const QDate& start, const QDate& end) {
        screen = std::make_unique<TfrmExportaTabelaAgendamento>();
        find<QDateEdit>(*screen, "dtpInicio")->setDate(start);
        find<QDateEdit>(*screen, "dtpFim")->setDate(end);
    }

  private slots:
    void init() { bed = std::make_unique<test::FilledDatabases>(kFixture); }
    void cleanup() {
        // Destroys the screen before the databases it was built against.
        screen.reset();
        bed.reset();
    }

    void everyUnitIsOffered() {
        openScreen(QDate(2026, 5, 1), QDate(2026, 5, 31));
        const auto* units = find<QComboBox>(*screen, "cbbUnidade");
        QStringList names;
        for (int i = 0; i < units->count(); ++i) names << units->itemText(i);
        names.sort();
        // The inactive unit is offered too, along with an empty entry, which the first data row
        // uses for every unit. Sorting keeps the check independent of fill order, and the empty
        // string sorts first.
        QCOMPARE(names, (QStringList{QString(), "CENTRO", "VELHA", "ZONA NORTE"}));
    }

    // The last day counts whole; a two-digit key is not taken for its first digit.
    void periodAndUnit_data() {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QList<int>>("exported");
        QTest::newRow("1 to 31 May, every unit") << QString() << QList<int>{1, 2, 3, 6};
        // Only visits 3 and 6 are booked to unit 12, so a prefix match on another unit's key
        // cannot reach this row.
        QTest::newRow("unit 12") << "ZONA NORTE" << QList<int>{3, 6};
        QTest::newRow("unit 1") << "CENTRO" << QList<int>{1, 2};
        QTest::newRow("a unit with none") << "VELHA" << QList<int>{};
    }
    void periodAndUnit() {
        QFETCH(QString, unit);
        QFETCH(QList<int>, exported);
        openScreen(QDate(2026, 5, 1), QDate(2026, 5, 31));
        auto* units = find<QComboBox>(*screen, "cbbUnidade");
        // findText on an empty string selects the empty entry, so the first row exports every
        // unit.
        units->setCurrentIndex(units->findText(unit));
        QTemporaryDir dir;
        // The path has no extension, yet the keys are read from agenda.dbf.
        const test::SaveAs save(dir.filePath("agenda"));
        test::click(*screen, "bmpExportar");
        QCOMPARE(bed->messages.texts(), QStringList{"Exportação concluída."});
        QCOMPARE(keysIn(dir.filePath("agenda.dbf")), exported);
    }

    void fileFields() {
        // A one-day period on 15 May picks up only visit 6, so the file must hold exactly one
        // record.
        openScreen(QDate(2026, 5, 15), QDate(2026, 5, 15));
        QTemporaryDir dir;
        // The chosen name already ends in .dbf, and the file is expected under that same name.
        const test::SaveAs save(dir.filePath("agenda.dbf"));
        test::click(*screen, "bmpExportar");
        DBFHandle file = DBFOpen(QFile::encodeName(dir.filePath("agenda.dbf")).constData(), "rb");
        QVERIFY(file);
        QCOMPARE(DBFGetFieldCount(file), 32);
        QCOMPARE(DBFGetRecordCount(file), 1);
        QHash<QByteArray, int> fields;
        for (int i = 0; i < DBFGetFieldCount(file); ++i) {
            // A dBase field name has at most ten characters plus its terminator; shapelib writes
            // it into a buffer of at least twelve bytes.
            char name[12];
            DBFGetFieldInfo(file, i, name, nullptr, nullptr);
            fields.insert(name, i);
        }
        // Names are cut to ten characters, and an ending such as _2 marks a field whose cut name
        // would clash with another's.
        for (const char* name : {"Id_Atendim", "Id_Unidade", "NomeUnidad", "Id_Unida_2",
                                 "NomeUnid_2", "Id_Atend_2", "Modifica_2", "AnoAtentid"})
            QVERIFY2(fields.contains(name), name);
        char name[12];
        int width = 0;
        // A date field keeps only the day: visit 6 at 10:00 on 15 May reads back as 20260515.
        QCOMPARE(DBFGetFieldInfo(file, fields["Data_Hora_"], name, &width, nullptr), FTDate);
        QCOMPARE(QByteArray(DBFReadStringAttribute(file, 0, fields["Data_Hora_"])),
                 QByteArray("20260515"));
        DBFGetFieldInfo(file, fields["nomePelo"], name, &width, nullptr);
        QCOMPARE(width, 50);
        QCOMPARE(QByteArray(DBFReadStringAttribute(file, 0, fields["nomePelo"])),
                 QByteArray("CURTO"));
        // For this record NomeUnidad stays blank, while NomeUnid_2 carries the name of the booked
        // unit 12.
        QCOMPARE(QByteArray(DBFReadStringAttribute(file, 0, fields["NomeUnidad"])).trimmed(),
                 QByteArray());
        QCOMPARE(QByteArray(DBFReadStringAttribute(file, 0, fields["NomeUnid_2"])),
                 QByteArray("ZONA NORTE"));
        // Year and month come from the visit date, 2026 and 5.
        QCOMPARE(DBFReadIntegerAttribute(file, 0, fields["AnoAtentid"]), 2026);
        QCOMPARE(DBFReadIntegerAttribute(file, 0, fields["MesAtentid"]), 5);
        DBFClose(file);
    }

    void refusalsWriteNothing_data() {
        QTest::addColumn<QDate>("end");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("end before start")
            << QDate(2026, 4, 30) << "agenda"
            << QStringList{"A data inicial não pode ser maior que a data final."};
        QTest::newRow("save dialog cancelled") << QDate(2026, 5, 31) << "" << QStringList();
    }
    void refusalsWriteNothing() {
        QFETCH(QDate, end);
        QFETCH(QString, chosen);
        QFETCH(QStringList, shown);
        openScreen(QDate(2026, 5, 1), end);
        QTemporaryDir dir;
        // An empty choice passes a null path, which the cancelled-dialog row relies on.
        const test::SaveAs save(chosen.isEmpty() ? QString() : dir.filePath(chosen));
        test::click(*screen, "bmpExportar");
        QCOMPARE(bed->messages.texts(), shown);
        // Hidden files are listed too, so a leftover partial or temporary file would also fail.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // A statement that fails gets the screen's message, and leaves no file.
    void failureLeavesNoFile() {
        // Dropping pelo makes the export's query fail, because the file carries the coat
        // description.
        bed->db.exec(QStringLiteral("drop table pelo"));
        openScreen(QDate(2026, 5, 1), QDate(2026, 5, 31));
        QTemporaryDir dir;
        const test::SaveAs save(dir.filePath("agenda"));
        test::click(*screen, "bmpExportar");
        QCOMPARE(bed->messages.texts(),
                 QStringList{"Erro ao exportar dados, entre em contato com o a MERVOLAN."});
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
};

QTEST_MAIN(TestAgendaExport)
#include "tst_agendaexport.moc"
