// Occurrences: the case-closing type, repeated types, typed dates, the type hint, deletion,
// typed codes, the hand-over from the animal page, the sheet and the export, over one owner with
// two animals, a closing type "SIM" and a plain type "NAO".

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include "app/signinstate.h"
#include "attendance/tfrmregistroocorrencia.h"
#include "attendance/tfrmrelregistroocorrencia.h"
#include "common/dbwidgets.h"
#include "db/recordset.h"
#include "report/output.h"
#include "support/dbfread.h"
#include "support/driving.h"
#include "support/printedlines.h"
#include "support/progresscancel.h"
#include "support/shell.h"
#include "support/testdatabases.h"

using namespace orbadil;
using attendance::TfrmRegistroOcorrencia;
using test::find;

namespace {

// The fixture gives owner 1 (JOSÉ DA SILVA) the animals REX and MIMI, and owner 2 (MARIA SOUZA)
// only TOBY. MARIA has no address. Only REX has a species and a birth date, so the sheet has
// values to print. Type 1, ÓBITO, closes the case with 'SIM'; type 2, CONSULTA, does not with
// 'NAO'. init runs these statements in order, decoded from UTF-8 so the accents survive.
const char* const kFixture[] = {
    "insert into endereco (Id_Endereco, TIP_LOGR, NOM_LOGR, NUM_IMOV_LOGR, DES_CMPL_ENDR, "
    "NOM_BAIR) values (1, 'RUA', 'DAS FLORES', 12, 'CASA 2', 'CENTRO')",
    "insert into proprietario (Id_Proprietario, Nome, Status_Registro, Id_Endereco) values "
    "(1, 'JOSÉ DA SILVA', 'ATIVO', 1), (2, 'MARIA SOUZA', 'ATIVO', null)",
    "insert into especie (Id_Especie, Nome) values (1, 'CANINA')",
    "insert into animal (Id_Animal, Id_Proprietario, Nome, Id_Especie, Data_Nascimento) values "
    "(1, 1, 'REX', 1, '2020-01-02 00:00:00'), (2, 1, 'MIMI', null, null), "
    "(3, 2, 'TOBY', null, null)",
    "insert into tipo_ocorrencia (Id_Tipo_Ocorrencia, Nome, Descricao, Ind_Finaliza_Caso) values "
    "(1, 'ÓBITO', 'Morte do animal', 'SIM'), (2, 'CONSULTA', 'Visita', 'NAO')",
};

// Shown after each successful insert, and also after a confirmed deletion.
const QString kStored = QStringLiteral("operação realizada com sucesso!");
// Shown for a date that was typed but is not valid. An empty date or the bare mask gets "Falta
// digitar a data." instead.
const QString kBadDate = QStringLiteral("Data da ocorrência inválida.");

}  // namespace

// init builds a fresh ShellTestBed for every test and data row, and cleanup drops it. No stored
// rows, scripted answers or messages carry over from one row to the next.
class OccurrencesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::ShellTestBed> bed;

    // Counts rows in the ocorrencia table itself, so the result does not depend on what the
    // screen's grid shows.
    int stored() {
        return bed->db.scalar(QStringLiteral("select count(*) from ocorrencia")).toInt();
    }

    // Fills the screen in the order a user would, with the owner always 1, and then clicks
    // include. The owner is picked before the animal because the animal list follows the owner: in
    // typedCodesLocateTheLists, choosing owner 2 leaves TOBY as the animal. With owner 1, only
    // animal 1 (REX) or 2 (MIMI) can be picked.
    void include(TfrmRegistroOcorrencia& screen, int animal, int type, const QString& date) {
        test::pickKey(find<QComboBox>(screen, "dblProprietario"), 1);
        test::pickKey(find<QComboBox>(screen, "dblAnimal"), animal);
        test::pickKey(find<QComboBox>(screen, "dblTipo_Ocorrencia"), type);
        find<QLineEdit>(screen, "mkeDt_Ocorrencia")->setText(date);
        test::click(screen, "bmpIncluir");
    }

  private slots:
    // The signed-in user "5" becomes the stored row's Inserido_Por, as firstKeyIsOneAndRowIsStored
    // reads it back.
    void init() {
        bed = std::make_unique<test::ShellTestBed>();
        for (const char* sql : kFixture) bed->db.exec(QString::fromUtf8(sql));
        app::signInState().user = QStringLiteral("5");
    }
    void cleanup() { bed.reset(); }

    // "05/03/24" is read day first with a two-digit year, so it is stored as 2024-03-05 00:00:00.
    // Modificado_Por stays null, and coalesce turns it into '-'. The first key given is 1.
    void firstKeyIsOneAndRowIsStored() {
        TfrmRegistroOcorrencia screen;
        include(screen, 1, 2, QStringLiteral("05/03/24"));
        QCOMPARE(bed->messages.texts(), QStringList{kStored});
        QCOMPARE(bed->db
                     .scalar(QStringLiteral(
                         "select Id_Ocorrencia || ',' || Id_Animal || ',' || Id_Tipo_Ocorrencia "
                         "|| ',' || Dt_Ocorrencia || ',' || Inserido_Por || ',' || "
                         "coalesce(Modificado_Por, '-') from ocorrencia"))
                     .toString(),
                 QStringLiteral("1,1,2,2024-03-05 00:00:00,5,-"));
        // Column 1 of the grid shows the type's name rather than its key.
        const auto* grid = find<DbGrid>(screen, "dbgOcorrencia");
        QCOMPARE(test::columnTexts(*grid, 1), QStringList{"CONSULTA"});
    }

    // Whatever the dates, and whichever way round, a closing occurrence refuses another.
    void closingOccurrenceRefusesAnyOther_data() {
        // closedOn is the date of the closing ÓBITO row. newOn and newType describe the row tried
        // afterwards.
        QTest::addColumn<QString>("closedOn");
        QTest::addColumn<QString>("newOn");
        QTest::addColumn<int>("newType");
        QTest::newRow("a later plain one") << "05/03/24"
                                           << "06/03/24" << 2;
        QTest::newRow("an earlier plain one") << "05/03/24"
                                              << "01/01/20" << 2;
        QTest::newRow("the same day") << "05/03/24"
                                      << "05/03/24" << 2;
        QTest::newRow("another closing one") << "05/03/24"
                                             << "06/03/24" << 1;
    }
    // answers holds a yes, so any confirmation asked on the way is accepted. The count of 1
    // therefore comes from the refusal itself, not from a declined question.
    void closingOccurrenceRefusesAnyOther() {
        QFETCH(QString, closedOn);
        QFETCH(QString, newOn);
        QFETCH(int, newType);
        TfrmRegistroOcorrencia screen;
        include(screen, 1, 1, closedOn);
        bed->messages.answers = {true};
        include(screen, 1, newType, newOn);
        // The text is compared exactly as the screen shows it, spelling included.
        QCOMPARE(bed->messages.texts().last(),
                 QStringLiteral(
                     "A ocorreência 'ÓBITO' impede que outras ocorrências possam ser inserida!"));
        QCOMPARE(stored(), 1);
        // The other animal of the owner is free.
        include(screen, 2, 2, newOn);
        // MIMI still takes the plain type on the same date, so the block applies to REX alone.
        QCOMPARE(bed->messages.texts().last(), kStored);
    }

    // An old row flagged "S" closes the case too.
    void oldClosingFlagStillCloses() {
        // Rewrites the closing flag of ÓBITO to the short form 'S' before the screen is opened.
        bed->db.exec(
            QStringLiteral("update tipo_ocorrencia set Ind_Finaliza_Caso = 'S' "
                           "where Id_Tipo_Ocorrencia = 1"));
        TfrmRegistroOcorrencia screen;
        include(screen, 1, 1, QStringLiteral("05/03/24"));
        include(screen, 1, 2, QStringLiteral("06/03/24"));
        // The second insert, a plain type on a later date, is refused, so only the ÓBITO row
        // remains.
        QCOMPARE(stored(), 1);
    }

    // "yes" is the scripted answer to the duplicate question, and "rows" is the count expected
    // afterwards.
    void sameTypeTwiceAsksFirst_data() {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<int>("rows");
        QTest::newRow("yes stores a second row") << true << 2;
        QTest::newRow("no stores nothing") << false << 1;
    }
    // messages[0] is kStored from the first insert, so the question asked on the second insert is
    // messages[1]. The "\r" in its text separates its two lines.
    void sameTypeTwiceAsksFirst() {
        QFETCH(bool, yes);
        QFETCH(int, rows);
        TfrmRegistroOcorrencia screen;
        include(screen, 1, 2, QStringLiteral("05/03/24"));
        bed->messages.answers = {yes};
        include(screen, 1, 2, QStringLiteral("06/03/24"));
        QCOMPARE(bed->messages.messages[1].kind, QStringLiteral("confirm"));
        QCOMPARE(bed->messages.messages[1].text,
                 QStringLiteral(
                     "Uma ocorrência identica a esta já foi inserida\rDeseja gravar assim mesmo?"));
        QCOMPARE(stored(), rows);
        // With yes, the new key is 2, the one after 1. With no, the maximum stays 1.
        QCOMPARE(bed->db.scalar(QStringLiteral("select max(Id_Ocorrencia) from ocorrencia")),
                 QVariant(rows));
    }

    // No statement runs for a date that is not one: a database error would show instead.
    void badDatesStoreNothing_data() {
        // "  /  /  " is the date field's mask with nothing typed in it. "31 February" fails even
        // though 2024 is a leap year. The half-typed rows have an incomplete year or no month at
        // all.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << ""
                               << "Falta digitar a data.";
        QTest::newRow("the mask alone") << "  /  /  "
                                        << "Falta digitar a data.";
        QTest::newRow("zeros") << "00/00/00" << kBadDate;
        QTest::newRow("month zero") << "05/00/26" << kBadDate;
        QTest::newRow("31 February") << "31/02/24" << kBadDate;
        QTest::newRow("half typed") << "05/03/2" << kBadDate;
        QTest::newRow("day only") << "05/" << kBadDate;
    }
    void badDatesStoreNothing() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        TfrmRegistroOcorrencia screen;
        // The only message shown is the date complaint, with neither kStored nor a database error
        // after it.
        include(screen, 1, 2, typed);
        QCOMPARE(bed->messages.texts(), QStringList{message});
        QCOMPARE(stored(), 0);
    }

    // Each click yields exactly one message, so validation stops at the first missing choice. With
    // the type cleared, the complaint is about the occurrence. With the type picked again and the
    // owner list cleared, the complaint is about the animal, not the owner.
    void missingChoicesAreRefusedInOrder() {
        TfrmRegistroOcorrencia screen;
        find<QLineEdit>(screen, "mkeDt_Ocorrencia")->setText(QStringLiteral("05/03/24"));
        find<QComboBox>(screen, "dblTipo_Ocorrencia")->setCurrentIndex(-1);
        test::click(screen, "bmpIncluir");
        test::pickKey(find<QComboBox>(screen, "dblTipo_Ocorrencia"), 2);
        find<QComboBox>(screen, "dblProprietario")->setCurrentIndex(-1);
        test::click(screen, "bmpIncluir");
        QCOMPARE(bed->messages.texts(),
                 QStringList({"Falta selecionar a ocorrência.", "Falta selecionar o animal"}));
        QCOMPARE(stored(), 0);
    }

    // closesCase trims the flag and ignores case: " sim " closes, and so does the old single
    // letter "S". "NAO", "N" and an empty flag do not.
    void closingFlags_data() {
        QTest::addColumn<QString>("flag");
        QTest::addColumn<bool>("closes");
        QTest::newRow("SIM") << "SIM" << true;
        QTest::newRow("S, as old rows hold it") << "S" << true;
        QTest::newRow("padded lower case") << " sim " << true;
        QTest::newRow("NAO") << "NAO" << false;
        QTest::newRow("N") << "N" << false;
        QTest::newRow("empty") << "" << false;
    }
    void closingFlags() {
        QFETCH(QString, flag);
        QFETCH(bool, closes);
        QCOMPARE(attendance::closesCase(flag), closes);
    }

    // A closing type's hint opens with "Esta ocorrência finaliza o caso." A plain type's hint
    // opens with an empty line, so it starts with "\r". With nothing chosen, the hint is empty.
    void typeHint_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("hint");
        QTest::newRow("closing") << 1
                                 << "Esta ocorrência finaliza o caso.\rÓBITO\r : Morte do animal";
        QTest::newRow("plain") << 2 << "\rCONSULTA\r : Visita";
        QTest::newRow("none chosen") << 0 << "";
    }
    void typeHint() {
        QFETCH(int, type);
        QFETCH(QString, hint);
        TfrmRegistroOcorrencia screen;
        auto* types = find<QComboBox>(screen, "dblTipo_Ocorrencia");
        // Index -1 leaves the combo with no choice, which stands for "none chosen".
        if (type)
            test::pickKey(types, type);
        else
            types->setCurrentIndex(-1);
        // The hint is read from a dynamic property named "hint" on the type combo.
        QCOMPARE(types->property("hint").toString(), hint);
    }

    // The first click comes before any row exists, so it reports "not found" and asks nothing.
    // After the insert, the answers are no and then yes: the first confirmation keeps the row, and
    // the second deletes it and shows kStored.
    void deletionAsksAndRemovesTheRow() {
        TfrmRegistroOcorrencia screen;
        test::click(screen, "bmpExcluir");
        include(screen, 1, 2, QStringLiteral("05/03/24"));
        bed->messages.answers = {false, true};
        test::click(screen, "bmpExcluir");
        QCOMPARE(stored(), 1);
        test::click(screen, "bmpExcluir");
        QCOMPARE(stored(), 0);
        QCOMPARE(
            bed->messages.texts(),
            QStringList({"Registro não encontrado para exclusão.", kStored,
                         "O registro será excluido definitivamente.\rDeseja continuar?",
                         "O registro será excluido definitivamente.\rDeseja continuar?", kStored}));
        // The grid is emptied along with the table, so the deleted row does not linger on screen.
        QCOMPARE(find<DbGrid>(screen, "dbgOcorrencia")->model()->rowCount(), 0);
    }

    // editingFinished is emitted by hand because setText does not emit it. Code 2 selects MARIA
    // SOUZA and, with her, her only animal TOBY. Owner 1 is restored before animal code 2 picks
    // MIMI.
    void typedCodesLocateTheLists() {
        TfrmRegistroOcorrencia screen;
        auto* ownerCode = find<QLineEdit>(screen, "dbeCod_Prop");
        ownerCode->setText(QStringLiteral("2"));
        emit ownerCode->editingFinished();
        QCOMPARE(find<QComboBox>(screen, "dblProprietario")->currentText(),
                 QStringLiteral("MARIA SOUZA"));
        QCOMPARE(find<QComboBox>(screen, "dblAnimal")->currentText(), QStringLiteral("TOBY"));
        ownerCode->setText(QStringLiteral("1"));
        emit ownerCode->editingFinished();
        auto* animalCode = find<QLineEdit>(screen, "dbeCod_Animal");
        animalCode->setText(QStringLiteral("2"));
        emit animalCode->editingFinished();
        QCOMPARE(find<QComboBox>(screen, "dblAnimal")->currentText(), QStringLiteral("MIMI"));
        // Letters never get in.
        QTest::keyClicks(animalCode, QStringLiteral("a1"));
        // setText leaves the cursor at the end, so the typed "1" is appended to "2" and the "a" is
        // dropped.
        QCOMPARE(animalCode->text(), QStringLiteral("21"));
    }

    // showAnimal(1, 2) opens owner 1 with animal 2, MIMI, and leaves that owner as the only entry
    // in the owner list.
    void handOverNarrowsTheOwnerList() {
        TfrmRegistroOcorrencia screen;
        screen.showAnimal(1, 2);
        auto* owners = find<QComboBox>(screen, "dblProprietario");
        QCOMPARE(owners->count(), 1);
        QCOMPARE(owners->currentText(), QStringLiteral("JOSÉ DA SILVA"));
        QCOMPARE(find<QComboBox>(screen, "dblAnimal")->currentText(), QStringLiteral("MIMI"));
        // "&Atualizar" keeps the narrowed list.
        test::click(screen, "bmpAtualizar");
        QCOMPARE(owners->count(), 1);
    }

    // Two CONSULTA rows are stored for REX, the later date first, so the date order on the sheet
    // comes from sorting. The second insert repeats the type and needs the yes answer.
    void sheetPrintsTheAnimalsOccurrencesInDateOrder() {
        TfrmRegistroOcorrencia screen;
        include(screen, 1, 2, QStringLiteral("06/03/24"));
        bed->messages.answers = {true};
        include(screen, 1, 2, QStringLiteral("01/02/23"));
        const auto sheet = attendance::TfrmRelRegistroOcorrencia::document(QStringLiteral("1"),
                                                                           QStringLiteral("1"));
        QVERIFY(sheet);
        // The sheet is read back as printed lines, and the joined text is shown on failure through
        // QVERIFY2.
        const QStringList lines = test::printedLines(*sheet);
        const QString text = lines.join(u'\n');
        QVERIFY2(text.contains(QStringLiteral("REL037")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("OCORRÊNCIA ATRIBUÍDA À REX")));
        QVERIFY(text.contains(QStringLiteral("PROPRIETÁRIO: 1 - JOSÉ DA SILVA ANIMAL: 1 - REX")));
        // Breed, size and coat are empty for REX, so nothing follows their colons. The birth date
        // is printed with a four-digit year.
        QVERIFY(text.contains(
            QStringLiteral("ESPECIE:CANINA, RAÇA:, PORTE:, PELO:, DT NASC.:02/01/2020")));
        QVERIFY(text.contains(
            QStringLiteral("ENDEREÇO PROPRIET.:RUA: DAS FLORES 12, CASA 2 BAIRRO: CENTRO")));
        // Each occurrence is a whole line of date and type name. The earlier 2023 line must come
        // before the 2024 line.
        const qsizetype earlier = lines.indexOf(QStringLiteral("01/02/2023 CONSULTA"));
        const qsizetype later = lines.indexOf(QStringLiteral("06/03/2024 CONSULTA"));
        QVERIFY2(earlier >= 0 && later > earlier, qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Pag.: 1")));
    }

    void sheetOfAnAnimalWithoutOccurrences() {
        TfrmRegistroOcorrencia screen;
        // Nothing is stored in this test, so the document comes back null. Printing MIMI from the
        // screen then shows a message instead of a sheet.
        QVERIFY(!attendance::TfrmRelRegistroOcorrencia::document(QStringLiteral("2"),
                                                                 QStringLiteral("1")));
        test::pickKey(find<QComboBox>(screen, "dblProprietario"), 1);
        test::pickKey(find<QComboBox>(screen, "dblAnimal"), 2);
        find<QAction>(screen, "actImprimir")->trigger();
        QCOMPARE(bed->messages.texts(), QStringList{"Não há intercorrência para este animal."});
    }

    // Every occurrence of every animal, not only the one on screen, with the sheet's columns.
    void exportWritesEveryOccurrence() {
        bed->db.exec(QStringLiteral(
            "insert into ocorrencia (Id_Ocorrencia, Id_Animal, Id_Tipo_Ocorrencia, Dt_Ocorrencia) "
            "values (1, 1, 2, '2024-03-05 00:00:00'), (2, 3, 1, '2025-01-31 00:00:00')"));
        QTemporaryDir dir;
        TfrmRegistroOcorrencia screen;
        // The scripted save path has no extension, and the file is written as ocorrencias.dbf.
        bed->messages.savePaths = {dir.filePath("ocorrencias")};
        find<QAction>(screen, "actExportar")->trigger();
        QCOMPARE(bed->messages.texts(), QStringList{"Exportação concluída."});
        // dBase field names are at most 10 characters long, hence the cut names such as
        // Dt_Ocorren. Date fields hold yyyyMMdd, and text is read back as Latin-1.
        const test::DbfTable file = test::readDbf(dir.filePath("ocorrencias.dbf"));
        QCOMPARE(file.fields.size(), 21);
        QCOMPARE(file.records.size(), 2);
        const QStringList rex = file.recordWhere("Id_Animal", "1");
        QCOMPARE(rex.value(file.column("Dt_Ocorren")), QStringLiteral("20240305"));
        QCOMPARE(rex.value(file.column("nomePropri")), QString::fromLatin1("JOS\xc9 DA SILVA"));
        QCOMPARE(rex.value(file.column("nomeTipo_o")), QStringLiteral("CONSULTA"));
        QCOMPARE(rex.value(file.column("NOM_LOGR")), QStringLiteral("DAS FLORES"));
        QCOMPARE(rex.value(file.column("Data_Nasci")), QStringLiteral("20200102"));
        QCOMPARE(file.recordWhere("Id_Animal", "3").value(file.column("nomeTipo_o")),
                 QString::fromLatin1("\xd3"
                                     "BITO"));
        // The folder holds only the DBF afterwards, with nothing left beside it.
        QCOMPARE(test::filesIn(dir.path()), QStringList{"ocorrencias.dbf"});
    }

    // The file's fields in the sheet's order, with their widths; nomePelo and nomePorte stay
    // 250 wide though their columns are narrower.
    void exportFields_data() {
        QTest::addColumn<int>("at");
        QTest::addColumn<QString>("name");
        QTest::addColumn<char>("type");
        QTest::addColumn<int>("width");
        const struct {
            const char* name;
            char type;
            int width;
        } fields[] = {{"Dt_Ocorren", 'D', 8},  {"Id_Animal", 'N', 11},   {"NomeAnimal", 'C', 100},
                      {"Id_Proprie", 'N', 11}, {"nomePropri", 'C', 50},  {"Sexo", 'C', 1},
                      {"Data_Nasci", 'D', 8},  {"Esteriliza", 'C', 3},   {"Num_Microc", 'C', 20},
                      {"nomeRaca", 'C', 60},   {"nomeEspeci", 'C', 100}, {"nomePelo", 'C', 250},
                      {"nomePorte", 'C', 250}, {"nomeTipo_o", 'C', 100}, {"NUM_LOGR", 'N', 11},
                      {"TIP_LOGR", 'C', 10},   {"NOM_LOGR", 'C', 80},    {"NUM_IMOV_L", 'N', 11},
                      {"DES_CMPL_E", 'C', 80}, {"NOM_BAIR", 'C', 50},    {"NUM_CEP", 'C', 10}};
        // at counts up with the table, so each row checks the field at its own position.
        int at = 0;
        for (const auto& f : fields) {
            QTest::newRow(f.name) << at << QString::fromLatin1(f.name) << f.type << f.width;
            ++at;
        }
    }
    // The save path here already ends in ".dbf", and the file is read under that same name. No
    // rows are stored, yet the header still lists all 21 fields.
    void exportFields() {
        QFETCH(int, at);
        QFETCH(QString, name);
        QFETCH(char, type);
        QFETCH(int, width);
        QTemporaryDir dir;
        TfrmRegistroOcorrencia screen;
        bed->messages.savePaths = {dir.filePath("ocorrencias.dbf")};
        find<QAction>(screen, "actExportar")->trigger();
        const test::DbfTable file = test::readDbf(dir.filePath("ocorrencias.dbf"));
        QCOMPARE(file.fields.size(), 21);
        QCOMPARE(file.fields[at].name, name);
        QCOMPARE(file.fields[at].type, type);
        QCOMPARE(file.fields[at].width, width);
    }

    // Only a written file is reported as done; an older file of the name stays as it was and
    // no temporary file is left.
    void exportNotWrittenIsNotReportedDone_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("dialog cancelled") << "dialog" << QStringList();
        QTest::newRow("folder cannot take a file") << "folder" << QStringList{"folder"};
        QTest::newRow("statement fails")
            << "statement"
            << QStringList{"Erro ao exportar dados, entre em contato com o a MERVOLAN."};
        QTest::newRow("cancelled half-way")
            << "box" << QStringList{"Exportação cancelada. Nenhum arquivo foi gravado."};
    }
    // An older file of the same name is written first, so any row that touched it would show in
    // the final comparison.
    void exportNotWrittenIsNotReportedDone() {
        QFETCH(QString, how);
        QFETCH(QStringList, expected);
        QTemporaryDir dir;
        const QByteArray older("arquivo anterior");
        {
            QFile file(dir.filePath("ocorrencias.dbf"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(older);
        }
        TfrmRegistroOcorrencia screen;
        // For "box", 300000 rows make the export last long enough for the progress box to be
        // cancelled. Id_Animal cycles through 2, 3 and 1 as i runs 1, 2, 3.
        if (how == u"box")
            bed->db.exec(QStringLiteral(
                "with recursive n(i) as (select 1 union all select i + 1 from n where i < 300000) "
                "insert into ocorrencia (Id_Ocorrencia, Id_Animal, Id_Tipo_Ocorrencia, "
                "Dt_Ocorrencia) select i, 1 + i % 3, 2, '2024-03-05 00:00:00' from n"));
        else  // a statement that ran would fail and say so
            bed->db.exec(QStringLiteral("drop table tipo_ocorrencia"));
        // For "folder", the chosen folder is the existing file ocorrencias.dbf, so nothing can be
        // created inside it.
        const QString folder = how == u"folder" ? dir.filePath("ocorrencias.dbf") : dir.path();
        // For "dialog", no path is scripted, so the save dialog gives nothing back.
        if (how != u"dialog") bed->messages.savePaths = {folder + "/ocorrencias"};
        if (!expected.isEmpty() && expected.first() == u"folder")
            expected = QStringList{"Não foi possível gravar na pasta " +
                                   QDir::toNativeSeparators(folder) + ".\rEscolha outra pasta."};
        // The object lives until the end of the test, so it covers the whole export.
        const test::CancelProgressBox cancel;
        find<QAction>(screen, "actExportar")->trigger();
        QCOMPARE(bed->messages.texts(), expected);
        QFile kept(dir.filePath("ocorrencias.dbf"));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        // In every row, the older file keeps its contents byte for byte.
        QCOMPARE(kept.readAll(), older);
        QCOMPARE(test::filesIn(dir.path()), QStringList{"ocorrencias.dbf"});
    }
};

// QTEST_MAIN builds a QApplication, which the widget screens need.
QTEST_MAIN(OccurrencesTest)
#include "tst_occurrences.moc"
