// The animal data export: the check list, the statement its lines make, the file each choice
// writes, read back with shapelib and GDAL, and what the save dialog's answers do.

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>
#include <optional>

#include "export/dbf.h"
#include "support/dbfread.h"
#include "support/driving.h"
#include "support/fulldisk.h"
#include "support/progresscancel.h"
#include "support/testdatabases.h"
#include "utilities/tfrmexportardados.h"

using namespace orbadil;
using test::find;
using utilities::TfrmExportarDados;

namespace {

// REX has two addresses and two group links, so a join that is not narrowed to the latest
// one shows as an extra record. MIMI has neither; TOBY has no owner.
const char* const kFixture[] = {
    "insert into especie (Id_Especie, Nome) values (1, 'CANINA')",
    "insert into raca (Id_Raca, Nome) values (1, 'VIRA-LATA')",
    "insert into pelo (Id_pelo, Descricao) values (1, 'CURTO')",
    "insert into porte (Id_porte, Descricao) values (1, 'MÉDIO')",
    "insert into grupo_animal (Id_Grupo_Animal, Nome) values (1, 'ANTIGO'), (2, 'COMUNITÁRIO')",
    "insert into proprietario (Id_Proprietario, Nome, Tipo_Pessoa, Num_CI, Telefone_Residencial, "
    "Telefone_Recado, Status_Registro) values (1, 'JOSÉ DA SILVA', 'JURÍDICA', 'MG-12.345', "
    "'(31)3333-4444', '(31)99999-8888', 'ATIVO')",
    "insert into animal (Id_Animal, Id_Proprietario, Nome, Sexo, Cor, Id_Especie, Id_Raca, "
    "Id_Pelo, Id_Porte, Data_Nascimento) values "
    "(1, 1, 'REX', 'M', 'CARAMELO', 1, 1, 1, 1, '2020-01-02 00:00:00'), "
    "(2, 1, 'MIMI', 'F', null, null, null, null, null, null), "
    "(3, null, 'TOBY', 'M', 'PRETO', 1, null, null, null, null)",
    "insert into endereco (Id_Endereco, NOM_LOGR, NUM_IMOV_LOGR, End_X) values "
    "(10, 'RUA VELHA', 5, 1.5), (11, 'RUA NOVA', 12, 7791053.25)",
    "insert into endereco_animal (Id_Animal, Id_Endereco) values (1, 11), (1, 10)",
    "insert into grupo_animal_animal (Id_Grupo_Animal_Animal, Id_Grupo_Animal, Id_Animal) values "
    "(1, 1, 1), (2, 2, 1)",
};

// The one error text the screen shows both when nothing is ticked and when the statement or the
// write fails; it is compared whole, so its spacing and wording must match the screen's text
// character for character.
const QString kFailure = QStringLiteral(
    "Um erro ocorreu durante a tentativa de exportação.'Verifique se tem algum campo "
    "selecionada para ser exportado ou entre em contato com a equipe de  desenvolvimento de "
    "sistema da Mervolan.");

// Walks animalExportLines() in order and returns the index of the first line whose campo matches,
// or -1 when none does; the result is only used to compare two lines' positions in the list.
int lineOf(const QString& campo) {
    const auto& lines = utilities::animalExportLines();
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].campo == campo) return i;
    return -1;
}

// Ends the whole run with qFatal when the file cannot be opened or is written short, so a later
// byte comparison never runs against an older file that was never laid down.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// An unreadable or deleted file yields an empty array, which never equals the non-empty older
// contents the tests compare against, so a removed file shows as a failed comparison.
QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// GDAL's reading of one record's fields, "NAME" -> value, for the record whose key field holds
// the key.
QHash<QString, QString> gdalRecord(const QString& path, const QString& key, const QString& value) {
    // The tool is looked up on the PATH at each call; initTestCase has already checked it, so this
    // qFatal only fires if it vanished mid-run.
    const QString ogrinfo = QStandardPaths::findExecutable("ogrinfo");
    if (ogrinfo.isEmpty()) qFatal("ogrinfo not found: install gdal-bin (scripts/setup.sh)");
    QProcess process;
    // SHAPE_ENCODING set to CP1252 makes GDAL decode the text fields with that code page, and -al
    // lists every layer with every feature and its fields.
    process.start(ogrinfo, {"--config", "SHAPE_ENCODING", "CP1252", "-al", path});
    // Allows up to 30 seconds; a timeout or a nonzero exit code ends the run rather than letting
    // an empty parse pass as an empty record.
    if (!process.waitForFinished(30000) || process.exitCode() != 0) qFatal("ogrinfo failed");
    // Matches a field line of ogrinfo's feature listing: two leading blanks, the field name, its
    // type in parentheses, " = " and the value. For example "  Id_Animal (Integer) = 1" gives
    // "Id_Animal" -> "1".
    static const QRegularExpression line(R"(^  (\w+) \(\w+\) = (.*)$)");
    QList<QHash<QString, QString>> records;
    for (const QString& text : QString::fromUtf8(process.readAllStandardOutput()).split(u'\n')) {
        // Each line starting with OGRFeature opens a new record, and field lines until the next
        // one fill it; field lines before the first feature are dropped by the isEmpty check
        // below.
        if (text.startsWith(QStringLiteral("OGRFeature")))
            records.append(QHash<QString, QString>());
        const auto match = line.match(text);
        if (match.hasMatch() && !records.isEmpty())
            records.last().insert(match.captured(1), match.captured(2));
    }
    // Returns the first record whose key field holds the value, or an empty hash when none does,
    // so later value() lookups on a missing record give empty strings and fail their comparisons.
    for (const auto& record : records)
        if (record.value(key) == value) return record;
    return {};
}

}  // namespace

// init() builds a fresh database loaded with kFixture, fresh scripted messages and a new temporary
// folder before each test, and cleanup() drops all three, so no export or fixture change carries
// over.
class AnimalExportTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestDatabases> db;
    // Before each export the test queues the answers for the save dialog in savePaths, and
    // afterwards reads the shown messages through texts() and messages, and the filters the dialog
    // was given through saveFilters.
    std::unique_ptr<test::ScriptedMessages> messages;
    // The folder that every export writes into; deleting it in cleanup removes whatever the export
    // left.
    std::unique_ptr<QTemporaryDir> dir;

    // The check list is the tree widget clbCampos: column 0 holds each line's campo and column 1
    // its description.
    QTreeWidget* list(TfrmExportarDados& screen) { return find<QTreeWidget>(screen, "clbCampos"); }

    // Ticks each campo by an exact match on column 0; if a name is missing or appears twice,
    // QVERIFY2 records a failure naming it and returns from this helper.
    void tick(TfrmExportarDados& screen, const QStringList& campos) {
        QTreeWidget* lines = list(screen);
        for (const QString& campo : campos) {
            const auto found = lines->findItems(campo, Qt::MatchExactly, 0);
            QVERIFY2(found.size() == 1, qPrintable(campo));
            found.first()->setCheckState(0, Qt::Checked);
        }
    }

    // Ticks the lines and exports into "dados" in the test's folder.
    test::DbfTable exported(const QStringList& campos) {
        TfrmExportarDados screen;
        tick(screen, campos);
        // Queues exactly one answer for the save dialog: dados.dbf in the test's folder.
        messages->savePaths = {dir->filePath("dados.dbf")};
        test::click(screen, "bmpExportar");
        return test::readDbf(dir->filePath("dados.dbf"));
    }

  private slots:
    // Checks for ogrinfo once, before any test runs, so a missing GDAL shows as one clear failure
    // instead of a qFatal part-way through everyLineReadBackByGdal.
    void initTestCase() {
        QVERIFY2(!QStandardPaths::findExecutable("ogrinfo").isEmpty(),
                 "ogrinfo not found: install gdal-bin (scripts/setup.sh)");
    }

    void init() {
        db = std::make_unique<test::TestDatabases>();
        // The fixture statements run in array order, so the species, breed, coat, size, group,
        // owner and address rows exist before the animal and link rows that refer to them.
        for (const char* sql : kFixture) db->exec(QString::fromUtf8(sql));
        messages = std::make_unique<test::ScriptedMessages>();
        dir = std::make_unique<QTemporaryDir>();
    }
    // Tears down in the reverse of init's order: the folder first, then the messages, then the
    // database.
    void cleanup() {
        dir.reset();
        messages.reset();
        db.reset();
    }

    void listShowsTheThirtyNineLines() {
        TfrmExportarDados screen;
        QTreeWidget* lines = list(screen);
        // The list holds 39 lines; index 4 is the message phone line and index 38 is OBS, which
        // pins the order that the export's field order follows.
        QCOMPARE(lines->topLevelItemCount(), 39);
        QCOMPARE(lines->headerItem()->text(0), QStringLiteral("Campo"));
        QCOMPARE(lines->headerItem()->text(1), QStringLiteral("Descrição"));
        QCOMPARE(lines->topLevelItem(4)->text(1),
                 QStringLiteral("Número do  telefone para recado."));
        QCOMPARE(lines->topLevelItem(38)->text(0), QStringLiteral("OBS"));
        QVERIFY(screen.ticked().isEmpty());
        auto* all = find<QCheckBox>(screen, "chkSelecionarTodos");
        // chkSelecionarTodos ticks all 39 lines on one click and unticks them all on the next.
        all->click();
        QCOMPARE(screen.ticked().size(), 39);
        all->click();
        QVERIFY(screen.ticked().isEmpty());
    }

    // A line is ticked from the keyboard too.
    void spaceTicksTheCurrentLine() {
        TfrmExportarDados screen;
        QTreeWidget* lines = list(screen);
        lines->setFocus();
        lines->setCurrentItem(lines->topLevelItem(7));
        QTest::keyClick(lines, Qt::Key_Space);
        QCOMPARE(screen.ticked(), QList<int>{7});
        QTest::keyClick(lines, Qt::Key_Space);
        QVERIFY(screen.ticked().isEmpty());
    }

    // The joined expressions lose everything up to their first comma, whichever line is first.
    void selectListDropsTheFirstComma_data() {
        QTest::addColumn<QList<int>>("ticked");
        QTest::addColumn<QString>("select");
        QTest::newRow("Sexo and Cor") << QList<int>{29, 35} << "a.Sexo ,a.Cor ";
        QTest::newRow("first line without a leading blank")
            << QList<int>{2, 4} << "b.Telefone_Residencial ,b.Telefone_Recado ";
        QTest::newRow("no trailing blank before the next")
            << QList<int>{13, 14} << "h.NOM_LOGR ,h.NUM_IMOV_LOGR ";
        // The group lines join two aliases, and the double blank after i.Id_Grupo_Animal is kept
        // as it stands.
        QTest::newRow("group lines")
            << QList<int>{24, 25} << "i.Id_Grupo_Animal  ,j.nome as nome_grupo ";
    }
    void selectListDropsTheFirstComma() {
        QFETCH(QList<int>, ticked);
        QFETCH(QString, select);
        // The statement is a list of pieces: the first is " select ", the second the joined select
        // list and the last " where 1=1 "; the join pieces in between are not checked here.
        const QStringList statement = utilities::animalExportStatement(ticked);
        QCOMPARE(statement.at(0), QStringLiteral(" select "));
        QCOMPARE(statement.at(1), select);
        QCOMPARE(statement.last(), QStringLiteral(" where 1=1 "));
    }

    // One record per animal, however many addresses and group links it has.
    void sexAndColourGiveTwoFieldsAndOneRecordPerAnimal() {
        // REX has two addresses and two group links, yet the file must still hold one record per
        // animal.
        const test::DbfTable file = exported({"Sexo", "Cor"});
        QVERIFY(file.opened);
        QCOMPARE(file.names(), (QStringList{"Sexo", "Cor"}));
        // Sexo becomes a character field of width 1 and Cor one of width 100.
        QCOMPARE(file.fields[0].type, 'C');
        QCOMPARE(file.fields[0].width, 1);
        QCOMPARE(file.fields[1].width, 100);
        QStringList records;
        for (const QStringList& r : file.records) records << r.join(u'|');
        // Records are sorted first because the export's row order is not fixed; MIMI's null colour
        // comes out empty, giving "F|".
        records.sort();
        QCOMPARE(records, (QStringList{"F|", "M|CARAMELO", "M|PRETO"}));
        QVERIFY(messages->texts().isEmpty());  // no message follows success
        // The save dialog is given exactly this filter string, with text first and DBF second.
        QCOMPARE(messages->saveFilters, QStringList{"Texto (*.txt);;DBF (*.dbf)"});
        // Only the exported file is in the folder: no temporary or side file is left next to it.
        QCOMPARE(test::filesIn(dir->path()), QStringList{"dados.dbf"});
    }

    // Each line's field: its name in the file, its type and what it holds for an animal.
    void eachLineWritesItsField_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<int>("animal");
        QTest::addColumn<QString>("name");
        QTest::addColumn<char>("type");
        QTest::addColumn<QString>("value");
        // Each row gives the ticked campo, the animal whose record is checked, the field name
        // expected in the file, its DBF type and the text read back.
        QTest::newRow("owner's identity card") << "Num_CI" << 1 << "Num_CI" << 'C' << "MG-12.345";
        // The escaped bytes are read as Latin-1, so the expected accented name does not depend on
        // how this source file itself is encoded.
        QTest::newRow("owner's name, aliased") << "Nome_Proprietario" << 1 << "nome_Prop" << 'C'
                                               << QString::fromLatin1("JOS\xc9 DA SILVA");
        // TOBY (animal 3) has no owner, so the owner's name comes out empty and the record is
        // still there.
        QTest::newRow("no owner") << "Nome_Proprietario" << 3 << "nome_Prop" << 'C' << "";
        // DBF field names hold at most ten characters, so "Telefone_Residencial" is cut to
        // "Telefone_R".
        QTest::newRow("long name shortened")
            << "Telefone_Residencial" << 1 << "Telefone_R" << 'C' << "(31)3333-4444";
        // REX is linked to groups 1 and 2, and only the later link's key, 2, may appear.
        QTest::newRow("latest group key") << "Id_Grupo_Animais" << 1 << "Id_Grupo_A" << 'N' << "2";
        QTest::newRow("latest group name")
            << "Grupo_Animal" << 1 << "nome_grupo" << 'C' << QString::fromLatin1("COMUNIT\xc1RIO");
        QTest::newRow("no group") << "Grupo_Animal" << 2 << "nome_grupo" << 'C' << "";
        // The address links were inserted as 11 and then 10, so the expected RUA NOVA (address 11)
        // shows that the row chosen does not follow insertion order.
        QTest::newRow("latest address") << "NOM_LOGR" << 1 << "NOM_LOGR" << 'C' << "RUA NOVA";
        QTest::newRow("house number") << "NUM_IMOV_LOGR" << 1 << "NUM_IMOV_L" << 'N' << "12";
        // The coordinate 7791053.25 is read back with eight decimals.
        QTest::newRow("coordinate") << "End_X" << 1 << "End_X" << 'N' << "7791053.25000000";
        // A date field stores the birth date 2020-01-02 as 20200102.
        QTest::newRow("birth date") << "Data_Nascimento" << 1 << "Data_Nasci" << 'D' << "20200102";
        QTest::newRow("species name") << "Espécie" << 3 << "nome_espec" << 'C' << "CANINA";
        QTest::newRow("size name") << "Porte" << 1 << "nome_porte" << 'C'
                                   << QString::fromLatin1(
                                          "M\xc9"
                                          "DIO");
    }
    void eachLineWritesItsField() {
        QFETCH(QString, campo);
        QFETCH(int, animal);
        QFETCH(QString, name);
        QFETCH(char, type);
        QFETCH(QString, value);
        // Id_Animal is ticked as well so that each record can be found by its animal's key.
        const test::DbfTable file = exported({campo, "Id_Animal"});
        // The file keeps the list's order, not the order of ticking.
        const QStringList inListOrder = lineOf(campo) < lineOf("Id_Animal")
                                            ? QStringList{name, "Id_Animal"}
                                            : QStringList{"Id_Animal", name};
        QCOMPARE(file.names(), inListOrder);
        // The column position is looked up by the expected name, so a wrongly named field fails
        // here and in the names() check above.
        const int at = file.column(name);
        QCOMPARE(file.fields[at].type, type);
        // Three animals give three records whatever the ticked field, so a join left unnarrowed
        // would show up as a fourth.
        QCOMPARE(file.records.size(), 3);
        QCOMPARE(file.recordWhere("Id_Animal", QString::number(animal)).value(at), value);
    }

    // Every line at once, read by a reader we did not write.
    void everyLineReadBackByGdal() {
        TfrmExportarDados screen;
        // One click ticks all 39 lines.
        find<QCheckBox>(screen, "chkSelecionarTodos")->click();
        messages->savePaths = {dir->filePath("todos")};
        test::click(screen, "bmpExportar");
        const test::DbfTable file = test::readDbf(dir->filePath("todos.dbf"));
        QCOMPARE(file.fields.size(), 39);
        QCOMPARE(file.records.size(), 3);
        QCOMPARE(file.names().mid(2, 3), (QStringList{"Telefone_R", "Telefone_C", "Telefone_2"}));
        // The same file is read again by GDAL rather than the test's own reader, for REX (animal
        // 1).
        const auto rex = gdalRecord(dir->filePath("todos.dbf"), "Id_Animal", "1");
        // The accented names GDAL decodes as CP1252 must equal the fixture's text.
        QCOMPARE(rex.value("nome_Prop"), QStringLiteral("JOSÉ DA SILVA"));
        QCOMPARE(rex.value("Tipo_Pesso"), QStringLiteral("JURÍDICA"));
        QCOMPARE(rex.value("nome_grupo"), QStringLiteral("COMUNITÁRIO"));
        // GDAL shows the date field as 2020/01/02.
        QCOMPARE(rex.value("Data_Nasci"), QStringLiteral("2020/01/02"));
        QCOMPARE(rex.value("Telefone_2"), QStringLiteral("(31)99999-8888"));
    }

    // With nothing ticked the export stops before the save dialog: one error, no filters offered
    // and no file written.
    void nothingTickedSaysSoAndAsksNothing() {
        TfrmExportarDados screen;
        test::click(screen, "bmpExportar");
        QCOMPARE(messages->texts(), QStringList{kFailure});
        QCOMPARE(messages->messages.first().kind, QStringLiteral("error"));
        QVERIFY(messages->saveFilters.isEmpty());
        QVERIFY(test::filesIn(dir->path()).isEmpty());
    }

    // What each answer of the save dialog leaves: an older file of the name stays byte for
    // byte, and no temporary file is left behind.
    void saveDialogAnswers_data() {
        // how picks the failure to provoke and message the expected text, where "folder" stands
        // for the folder message built in the test itself.
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("message");
        // No path is queued for this row, so the dialog gives no answer and no message may follow.
        QTest::newRow("dialog cancelled") << "dialog" << QString();
        QTest::newRow("folder is a file") << "file"
                                          << "folder";
        QTest::newRow("folder missing") << "missing"
                                        << "folder";
        // The statement and disk rows both expect the general failure text.
        QTest::newRow("statement fails") << "statement" << kFailure;
        QTest::newRow("disk full") << "disk" << kFailure;
    }
    void saveDialogAnswers() {
        QFETCH(QString, how);
        QFETCH(QString, message);
        const QByteArray older("arquivo anterior");
        // An older file of the same name is laid down first, so each row can check that it
        // survives byte for byte.
        writeFile(dir->filePath("dados.dbf"), older);
        // A statement that ran would fail and say so.
        if (how != u"disk") db->exec("drop table grupo_animal");
        // "file" offers the existing dados.dbf as if it were a folder, "missing" a folder that
        // does not exist, and the other rows the test's own folder.
        const QString folder = how == u"file"      ? dir->filePath("dados.dbf")
                               : how == u"missing" ? dir->filePath("nao_existe")
                                                   : dir->path();
        // The expected folder message names the folder with native separators and splits its two
        // sentences with a carriage return.
        if (message == u"folder")
            message = "Não foi possível gravar na pasta " + QDir::toNativeSeparators(folder) +
                      ".\rEscolha outra pasta.";
        TfrmExportarDados screen;
        // Every line is ticked, so the refusals below cannot come from an empty selection.
        find<QCheckBox>(screen, "chkSelecionarTodos")->click();
        if (how != u"dialog") messages->savePaths = {folder + "/dados.dbf"};
        {
            // The full-disk condition lives only inside this block, so it ends right after the
            // export and before the file is read back.
            std::optional<test::FullDisk> full;
            if (how == u"disk") full.emplace(2048);
            test::click(screen, "bmpExportar");
        }
        // The dialog row expects no message at all; every other row expects exactly one.
        QCOMPARE(messages->texts(), message.isEmpty() ? QStringList() : QStringList{message});
        // Whatever went wrong, the older file keeps its exact contents.
        QCOMPARE(bytesOf(dir->filePath("dados.dbf")), older);
        // The folder still holds only dados.dbf, so no temporary file was left behind.
        QCOMPARE(test::filesIn(dir->path()), QStringList{"dados.dbf"});
    }

    // "Cancelar" half-way: the user is told nothing was written, and nothing was.
    void cancelHalfWayKeepsTheOlderFile() {
        // Adds animals 100 to 300000, 299901 rows all owned by owner 1, so the export runs long
        // enough to be cancelled part-way.
        db->exec(
            "with recursive n(i) as (select 100 union all select i + 1 from n where i < 300000) "
            "insert into animal (Id_Animal, Id_Proprietario, Nome, Sexo, Cor) "
            "select i, 1, 'ANIMAL ' || i, 'M', 'BRANCO' from n");
        const QByteArray older("arquivo anterior");
        writeFile(dir->filePath("dados.dbf"), older);
        TfrmExportarDados screen;
        find<QCheckBox>(screen, "chkSelecionarTodos")->click();
        messages->savePaths = {dir->filePath("dados.dbf")};
        // Set up before the click; pressed() is checked afterwards, so the test fails if the
        // export finished before any cancel took place.
        test::CancelProgressBox cancel;
        test::click(screen, "bmpExportar");
        QVERIFY(cancel.pressed());
        // The user is told that the export was cancelled and that no file was written.
        QCOMPARE(messages->texts(),
                 QStringList{"Exportação cancelada. Nenhum arquivo foi gravado."});
        // The older file is unchanged and nothing else is left, so a cancelled export behaves like
        // the failures above.
        QCOMPARE(bytesOf(dir->filePath("dados.dbf")), older);
        QCOMPARE(test::filesIn(dir->path()), QStringList{"dados.dbf"});
    }
};

// Generates main() for the test class; the moc include that follows supplies the Q_OBJECT code for
// this file.
QTEST_MAIN(AnimalExportTest)
#include "tst_animalexport.moc"
