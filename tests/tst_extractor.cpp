// The table extractor: the cap on exported rows, the period's last minute, the status filter,
// the file's fields and dictionary, and a failed write that must not look like success.

#include <shapefil.h>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include "support/driving.h"
#include "support/exporting.h"
#include "utilities/tfrmexportatabelas.h"

using namespace orbadil;
using test::find;
using utilities::TfrmExportaTabelas;

namespace {

// Attendances 2 and 3 were created on 10/03/2026 (at 00:00:00 and 23:59:00), while 1 and 4 miss
// that day by a second on either side. By booking time only 1 and 4 fall on that day, so the two
// period radios choose disjoint pairs. Status 2's name has an apostrophe, doubled here for SQL.
const char* const kFixture[] = {
    "insert into atendimento_status (Id_Atendimento_Status, Nome) values "
    "(1, 'AGENDADO'), (2, 'FALTA D''ÁGUA'), (3, 'REALIZADO')",
    "insert into proprietario (Id_Proprietario, Nome, Tipo_Pessoa) values "
    "(1, 'JOSÉ DA CONCEIÇÃO', 'FÍSICA')",
    "insert into animal (Id_Animal, Id_Proprietario, Nome, Data_Nascimento) values "
    "(1, 1, 'REX', '2020-02-03 00:00:00')",
    "insert into profissional (Id_Profissional, Nome) values (1, 'DRA. ALVES')",
    "insert into atendimento_profissional (Id_Atendimento, Id_Profissional) values (2, 1)",
    // Created on 10/03/2026 from its first to its last minute, and either side of that day;
    // booked on other days.
    "insert into atendimento (Id_Atendimento, Id_Proprietario, Id_Animal, "
    "Id_Atendimento_Status, Inserido_Em, Data_Hora_Atendimento) values "
    "(1, 1, 1, 1, '2026-03-09 23:59:59', '2026-03-10 09:00:00'), "
    "(2, 1, 1, 1, '2026-03-10 00:00:00', '2026-03-20 09:00:00'), "
    "(3, 1, 1, 2, '2026-03-10 23:59:00', '2026-03-20 09:00:00'), "
    "(4, 1, 1, 3, '2026-03-11 00:00:00', '2026-03-10 23:59:00')",
};

// Lists every file, hidden ones too, sorted by name, so a leftover or partial export file shows up
// and the comparisons do not depend on directory order.
QStringList filesIn(const QTemporaryDir& dir) {
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Text of a status label, found by object name.
QString panel(const QWidget& screen, const char* name) {
    return find<QLabel>(screen, name)->text();
}

}  // namespace

// init builds fresh filled databases before each test function and each data row, and cleanup
// destroys the screen before the databases.
class TestExtractor : public QObject {
    Q_OBJECT

    std::unique_ptr<test::FilledDatabases> bed;
    std::unique_ptr<TfrmExportaTabelas> screen;

    // Picks the first table and sets both dates to 10/03/2026, so a search covers that one day;
    // tests that need a wider period change the dates afterwards.
    void openScreen() {
        screen = std::make_unique<TfrmExportaTabelas>();
        find<QComboBox>(*screen, "cbbTabela")->setCurrentIndex(0);
        find<QDateEdit>(*screen, "dtpInicial")->setDate(QDate(2026, 3, 10));
        find<QDateEdit>(*screen, "dtpFinal")->setDate(QDate(2026, 3, 10));
    }

    // The first column (the owner) is the same everywhere: the attendance key tells the rows.
    QList<int> foundAttendances() {
        const auto* grid = find<QTableView>(*screen, "dbgDados");
        const int column = 41;
        QList<int> keys;
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            keys << grid->model()->index(row, column).data().toInt();
        // Sorting makes the comparison independent of the grid's row order.
        std::sort(keys.begin(), keys.end());
        return keys;
    }

    // Adds count attendances keyed 101 to 100 + count, all created at noon on 10/03/2026, so
    // openScreen's period takes every one; the other columns stay null. With count 3 the keys are
    // 101, 102 and 103.
    void fillAttendances(int count) {
        bed->db.exec(
            QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n "
                           "where i < %1) insert into atendimento (Id_Atendimento, "
                           "Inserido_Em) select 100 + i, '2026-03-10 12:00:00' from n")
                .arg(count));
    }

  private slots:
    void init() { bed = std::make_unique<test::FilledDatabases>(kFixture); }
    void cleanup() {
        screen.reset();
        bed.reset();
    }

    // The status combo holds four entries, the first one empty; the data rows below select that
    // empty entry to mean no status filter.
    void opensWithItsDefaults() {
        screen = std::make_unique<TfrmExportaTabelas>();
        QCOMPARE(find<QDateEdit>(*screen, "dtpInicial")->date(), QDate(2000, 1, 1));
        QCOMPARE(find<QDateEdit>(*screen, "dtpFinal")->date(), QDate::currentDate());
        QVERIFY(find<QRadioButton>(*screen, "rbtCriacao")->isChecked());
        QVERIFY(!find<QPushButton>(*screen, "bmpExportar")->isEnabled());
        const auto* status = find<QComboBox>(*screen, "cbbStatus");
        QCOMPARE(status->count(), 4);
        QCOMPARE(status->itemText(0), QString());
        const auto* grid = find<QTableView>(*screen, "dbgDados");
        QCOMPARE(grid->model()->columnCount(), 57);
        QCOMPARE(grid->columnWidth(0), 150);
        QCOMPARE(grid->columnWidth(55), 250);
        QCOMPARE(grid->columnWidth(56), 250);
    }

    void periodAndStatusChooseTheRows_data() {
        QTest::addColumn<bool>("byAttendance");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QList<int>>("found");
        // The one-status row narrows the creation pair {2, 3} to 2, the only one with status 1.
        // The apostrophe row finds 3, so the status name reaches the query with its apostrophe
        // intact.
        QTest::newRow("created that day, to 23:59") << false << QString() << QList<int>{2, 3};
        QTest::newRow("booked that day") << true << QString() << QList<int>{1, 4};
        QTest::newRow("one status") << false << "AGENDADO" << QList<int>{2};
        QTest::newRow("a status with an apostrophe") << false << "FALTA D'ÁGUA" << QList<int>{3};
    }
    void periodAndStatusChooseTheRows() {
        QFETCH(bool, byAttendance);
        QFETCH(QString, status);
        QFETCH(QList<int>, found);
        openScreen();
        find<QRadioButton>(*screen, byAttendance ? "rbtAtendimento" : "rbtCriacao")
            ->setChecked(true);
        auto* statuses = find<QComboBox>(*screen, "cbbStatus");
        // findText on an empty string finds the blank first entry, index 0.
        statuses->setCurrentIndex(statuses->findText(status));
        test::click(*screen, "bmpPesquisar");
        QCOMPARE(bed->messages.texts(), QStringList());
        QCOMPARE(foundAttendances(), found);
        // The status panel reports how many rows were found, e.g. 2 for the creation row.
        QCOMPARE(panel(*screen, "pnlStatus0"),
                 QStringLiteral("Pesquisa realizada com sucesso. %1 registros").arg(found.size()));
        QVERIFY(find<QPushButton>(*screen, "bmpExportar")->isEnabled());
    }

    void badChoicesRunNothing_data() {
        QTest::addColumn<bool>("tableChosen");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<QString>("message");
        QTest::newRow("no table") << false << QDate(2026, 3, 10)
                                  << "Falta selecionar uma tabela para pesquisa.";
        QTest::newRow("end before start")
            << true << QDate(2026, 3, 9) << "A data inicial não pode ser maior que a data final.";
    }
    // Each bad choice shows exactly one message and leaves the grid empty, the status panel blank
    // and Exportar disabled. The end date 09/03 falls before openScreen's start of 10/03.
    void badChoicesRunNothing() {
        QFETCH(bool, tableChosen);
        QFETCH(QDate, end);
        QFETCH(QString, message);
        openScreen();
        if (!tableChosen) find<QComboBox>(*screen, "cbbTabela")->setCurrentIndex(-1);
        find<QDateEdit>(*screen, "dtpFinal")->setDate(end);
        test::click(*screen, "bmpPesquisar");
        QCOMPARE(bed->messages.texts(), QStringList{message});
        QCOMPARE(find<QTableView>(*screen, "dbgDados")->model()->rowCount(), 0);
        QCOMPARE(panel(*screen, "pnlStatus0"), QString());
        QVERIFY(!find<QPushButton>(*screen, "bmpExportar")->isEnabled());
    }

    // The box's "Cancelar" ends a long search, leaving nothing to export.
    void cancelledSearchLeavesNothing() {
        bed->db.exec(QStringLiteral("delete from atendimento"));
        // One row over the cap, so the search has plenty to read while the progress box is up.
        fillAttendances(120001);
        openScreen();
        QTimer canceller;
        // Fires every 50 ms and cancels the progress box only once it exists and is visible, so
        // the cancel lands during the search itself.
        QObject::connect(&canceller, &QTimer::timeout, [this] {
            auto* box = screen->findChild<QProgressDialog*>();
            if (box && box->isVisible()) box->cancel();
        });
        canceller.start(50);
        QElapsedTimer clock;
        clock.start();
        test::click(*screen, "bmpPesquisar");
        // The clock spans the whole click, so finishing under two seconds shows the search stopped
        // at the cancel and did not read every row.
        QVERIFY(clock.elapsed() < 2000);
        QCOMPARE(bed->messages.texts(), QStringList());
        QCOMPARE(panel(*screen, "pnlStatus0"), QStringLiteral("Pesquisa cancelada."));
        QCOMPARE(find<QTableView>(*screen, "dbgDados")->model()->rowCount(), 0);
        QVERIFY(!find<QPushButton>(*screen, "bmpExportar")->isEnabled());
    }

    // A period is a range of an index, not a pass over every attendance.
    void periodReadsAnIndex_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("index");
        QTest::newRow("creation") << "dt_inse"
                                  << "ix_atendimento_inserido";
        QTest::newRow("attendance") << "td_atend"
                                    << "ix_atendimento_data";
    }
    void periodReadsAnIndex() {
        QFETCH(QString, column);
        QFETCH(QString, index);
        // Counts Exportacao2 rows over a March range on the given column and asks for the plan.
        // The plan must name the expected index, plain or covering, and the whole plan is printed
        // when it does not.
        const QString plan = test::queryPlan(
            bed->db, " select count(*) as valor  from Exportacao2 \n where 1=1 \nand (" + column +
                         " between '2026-03-01 00:00:00' and '2026-03-31 23:59:59') ");
        QVERIFY2(
            plan.contains("USING INDEX " + index) || plan.contains("USING COVERING INDEX " + index),
            qPrintable(plan));
    }

    // 120000 rows may be exported, one more may not; the grid never holds more than that.
    void theCapOnExportedRows_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("exportable");
        QTest::newRow("exactly the cap") << 120000 << true;
        QTest::newRow("one more") << 120001 << false;
    }
    void theCapOnExportedRows() {
        QFETCH(int, count);
        QFETCH(bool, exportable);
        bed->db.exec(QStringLiteral("delete from atendimento"));
        // openScreen's period takes every filled row, so the status reports count while the grid
        // stops at 120000 either way.
        fillAttendances(count);
        openScreen();
        test::click(*screen, "bmpPesquisar");
        QCOMPARE(panel(*screen, "pnlStatus0"),
                 QStringLiteral("Pesquisa realizada com sucesso. %1 registros").arg(count));
        QCOMPARE(find<QTableView>(*screen, "dbgDados")->model()->rowCount(), 120000);
        QCOMPARE(find<QPushButton>(*screen, "bmpExportar")->isEnabled(), exportable);
        const QStringList warning{
            QStringLiteral("ATENÇÃO: A quantidade máxima para exportação é de 120 mil registros e "
                           "sua pesquisa retornou %1 registros, \r é extremamente recomendável "
                           "refazer a pesquisa para exportação.")
                .arg(count)};
        // Only the row over the cap shows the warning, and then no export is attempted.
        QCOMPARE(bed->messages.texts(), exportable ? QStringList() : warning);
        if (!exportable) return;
        QTemporaryDir dir;
        // Answers the save dialog with a name that has no extension; the file is found as
        // dados.dbf and must hold exactly the cap in records.
        const test::SaveAs save(dir.filePath("dados"));
        test::click(*screen, "bmpExportar");
        DBFHandle file = DBFOpen(QFile::encodeName(dir.filePath("dados.dbf")).constData(), "rb");
        QVERIFY(file);
        QCOMPARE(DBFGetRecordCount(file), 120000);
        DBFClose(file);
    }

    // Every column of the view, the dictionary beside the file, and the message naming it.
    void fileAndDictionary() {
        openScreen();
        // Widening the period to all of March takes all four attendances, which become the file's
        // four records.
        find<QDateEdit>(*screen, "dtpInicial")->setDate(QDate(2026, 3, 1));
        find<QDateEdit>(*screen, "dtpFinal")->setDate(QDate(2026, 3, 31));
        test::click(*screen, "bmpPesquisar");
        QTemporaryDir dir;
        // The name given ends in upper-case .DBF, yet the files written are dados.dbf and the
        // dictionary dados.txt beside it.
        const test::SaveAs save(dir.filePath("dados.DBF"));
        test::click(*screen, "bmpExportar");
        QCOMPARE(filesIn(dir), (QStringList{"dados.dbf", "dados.txt"}));
        QCOMPARE(bed->messages.texts(),
                 QStringList{"Exportação concluída.\rUm arquivo com o modelo de dados desta "
                             "exportação será criado em: " +
                             QDir::toNativeSeparators(dir.filePath("dados.txt"))});
        QCOMPARE(panel(*screen, "pnlStatus1"), QStringLiteral("Exportação realizada com sucesso."));

        DBFHandle file = DBFOpen(QFile::encodeName(dir.filePath("dados.dbf")).constData(), "rb");
        QVERIFY(file);
        // The file has 58 fields while the grid shows 57 columns. Field 57 is the animal's birth
        // date as a date field, and field 55 is a text field 254 wide.
        QCOMPARE(DBFGetFieldCount(file), 58);
        QCOMPARE(DBFGetRecordCount(file), 4);
        char name[12];
        int width = 0;
        int decimals = 0;
        QCOMPARE(DBFGetFieldInfo(file, 57, name, &width, &decimals), FTDate);
        QCOMPARE(QByteArray(name), QByteArray("Dt_nasc"));
        QCOMPARE(DBFGetFieldInfo(file, 55, name, &width, &decimals), FTString);
        QCOMPARE(QByteArray(name), QByteArray("profi"));
        QCOMPARE(width, 254);
        DBFGetFieldInfo(file, 0, name, &width, &decimals);
        QCOMPARE(QByteArray(name), QByteArray("id_prop"));
        QCOMPARE(width, 11);
        // Text is compared as raw bytes, so the file's character encoding is part of what is
        // checked.
        QCOMPARE(QByteArray(DBFReadStringAttribute(file, 0, 4)),
                 QByteArray("JOS\xC9 DA CONCEI\xC7\xC3O"));
        // A date field stores YYYYMMDD: the fixture's 2020-02-03 reads back as 20200203.
        QCOMPARE(QByteArray(DBFReadStringAttribute(file, 0, 57)), QByteArray("20200203"));
        DBFClose(file);

        QFile dictionary(dir.filePath("dados.txt"));
        QVERIFY(dictionary.open(QIODevice::ReadOnly));
        const QByteArray text = dictionary.readAll();
        QVERIFY(text.endsWith("\r\n"));
        // The text ends in CR LF. Dropping those two bytes and splitting on LF gives 61 lines, and
        // the first 60 must still end in CR, so every line break in the file is CR LF.
        const QList<QByteArray> lines = text.chopped(2).split('\n');
        QCOMPARE(lines.size(), 61);
        for (const QByteArray& line : lines.mid(0, 60)) QVERIFY(line.endsWith('\r'));
        QCOMPARE(lines[1], QByteArray("Id_prop: Identificador do propriet\xE1rio, serve como chave "
                                      "prim\xE1rio para identificar o propriet\xE1rio de forma "
                                      "unica.\r"));
        QCOMPARE(lines[60], QByteArray("DT_Nasc: Data de nascimento do animal."));
    }

    // A write that fails is no success: the panel says so in red, and no dictionary follows.
    void failedWriteIsNoSuccess() {
        bed->db.exec(QStringLiteral("delete from atendimento"));
        fillAttendances(200);
        openScreen();
        test::click(*screen, "bmpPesquisar");
        QTemporaryDir dir;
        const test::SaveAs save(dir.filePath("dados"));
        {
            // The disk limit holds only inside this block, so it covers the export click and is
            // lifted before the checks.
            const test::FullDisk full(64 * 1024);
            test::click(*screen, "bmpExportar");
        }
        QCOMPARE(bed->messages.texts(), QStringList{"Erro ao executar o BatchMove4."});
        QCOMPARE(panel(*screen, "pnlStatus1"), QStringLiteral("Erro na exportação."));
        QCOMPARE(find<QLabel>(*screen, "pnlStatus1")->palette().color(QPalette::WindowText),
                 QColor(Qt::red));
        // No partial file and no dictionary are left behind.
        QCOMPARE(filesIn(dir), QStringList());
    }

    void cancelledSaveDialogWritesNothing() {
        openScreen();
        test::click(*screen, "bmpPesquisar");
        QTemporaryDir dir;
        // An empty answer stands for a cancelled save dialog: no message, no status text and no
        // file.
        const test::SaveAs save{QString()};
        test::click(*screen, "bmpExportar");
        QCOMPARE(bed->messages.texts(), QStringList());
        QCOMPARE(panel(*screen, "pnlStatus1"), QString());
        QCOMPARE(filesIn(dir), QStringList());
    }
};

QTEST_MAIN(TestExtractor)
#include "tst_extractor.moc"
