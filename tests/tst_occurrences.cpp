// Occurrences: the case-closing type, repeated types, typed dates, the type hint, deletion,
// typed codes, the hand-over from the animal page and the sheet, over one owner with two
// animals, a closing type "SIM" and a plain type "NAO".

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "app/signinstate.h"
#include "attendance/tfrmregistroocorrencia.h"
#include "attendance/tfrmrelregistroocorrencia.h"
#include "common/dbwidgets.h"
#include "db/recordset.h"
#include "report/output.h"
#include "support/driving.h"
#include "support/printedlines.h"
#include "support/shell.h"
#include "support/testdatabases.h"

using namespace orbadil;
using attendance::TfrmRegistroOcorrencia;
using test::find;

namespace {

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

const QString kStored = QStringLiteral("operação realizada com sucesso!");
const QString kBadDate = QStringLiteral("Data da ocorrência inválida.");

}  // namespace

class OccurrencesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::ShellTestBed> bed;

    int stored() {
        return bed->db.scalar(QStringLiteral("select count(*) from ocorrencia")).toInt();
    }

    void include(TfrmRegistroOcorrencia& screen, int animal, int type, const QString& date) {
        test::pickKey(find<QComboBox>(screen, "dblProprietario"), 1);
        test::pickKey(find<QComboBox>(screen, "dblAnimal"), animal);
        test::pickKey(find<QComboBox>(screen, "dblTipo_Ocorrencia"), type);
        find<QLineEdit>(screen, "mkeDt_Ocorrencia")->setText(date);
        test::click(screen, "bmpIncluir");
    }

  private slots:
    void init() {
        bed = std::make_unique<test::ShellTestBed>();
        for (const char* sql : kFixture) bed->db.exec(QString::fromUtf8(sql));
        app::signInState().user = QStringLiteral("5");
    }
    void cleanup() { bed.reset(); }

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
        const auto* grid = find<DbGrid>(screen, "dbgOcorrencia");
        QCOMPARE(test::columnTexts(*grid, 1), QStringList{"CONSULTA"});
    }

    // Whatever the dates, and whichever way round, a closing occurrence refuses another.
    void closingOccurrenceRefusesAnyOther_data() {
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
    void closingOccurrenceRefusesAnyOther() {
        QFETCH(QString, closedOn);
        QFETCH(QString, newOn);
        QFETCH(int, newType);
        TfrmRegistroOcorrencia screen;
        include(screen, 1, 1, closedOn);
        bed->messages.answers = {true};
        include(screen, 1, newType, newOn);
        QCOMPARE(bed->messages.texts().last(),
                 QStringLiteral(
                     "A ocorreência 'ÓBITO' impede que outras ocorrências possam ser inserida!"));
        QCOMPARE(stored(), 1);
        // The other animal of the owner is free.
        include(screen, 2, 2, newOn);
        QCOMPARE(bed->messages.texts().last(), kStored);
    }

    // An old row flagged "S" closes the case too.
    void oldClosingFlagStillCloses() {
        bed->db.exec(
            QStringLiteral("update tipo_ocorrencia set Ind_Finaliza_Caso = 'S' "
                           "where Id_Tipo_Ocorrencia = 1"));
        TfrmRegistroOcorrencia screen;
        include(screen, 1, 1, QStringLiteral("05/03/24"));
        include(screen, 1, 2, QStringLiteral("06/03/24"));
        QCOMPARE(stored(), 1);
    }

    void sameTypeTwiceAsksFirst_data() {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<int>("rows");
        QTest::newRow("yes stores a second row") << true << 2;
        QTest::newRow("no stores nothing") << false << 1;
    }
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
        QCOMPARE(bed->db.scalar(QStringLiteral("select max(Id_Ocorrencia) from ocorrencia")),
                 QVariant(rows));
    }

    // No statement runs for a date that is not one: a database error would show instead.
    void badDatesStoreNothing_data() {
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
        include(screen, 1, 2, typed);
        QCOMPARE(bed->messages.texts(), QStringList{message});
        QCOMPARE(stored(), 0);
    }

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
        if (type)
            test::pickKey(types, type);
        else
            types->setCurrentIndex(-1);
        QCOMPARE(types->property("hint").toString(), hint);
    }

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
        QCOMPARE(find<DbGrid>(screen, "dbgOcorrencia")->model()->rowCount(), 0);
    }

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
        QCOMPARE(animalCode->text(), QStringLiteral("21"));
    }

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

    void sheetPrintsTheAnimalsOccurrencesInDateOrder() {
        TfrmRegistroOcorrencia screen;
        include(screen, 1, 2, QStringLiteral("06/03/24"));
        bed->messages.answers = {true};
        include(screen, 1, 2, QStringLiteral("01/02/23"));
        const auto sheet = attendance::TfrmRelRegistroOcorrencia::document(QStringLiteral("1"),
                                                                           QStringLiteral("1"));
        QVERIFY(sheet);
        const QStringList lines = test::printedLines(*sheet);
        const QString text = lines.join(u'\n');
        QVERIFY2(text.contains(QStringLiteral("REL037")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("OCORRÊNCIA ATRIBUÍDA À REX")));
        QVERIFY(text.contains(QStringLiteral("PROPRIETÁRIO: 1 - JOSÉ DA SILVA ANIMAL: 1 - REX")));
        QVERIFY(text.contains(
            QStringLiteral("ESPECIE:CANINA, RAÇA:, PORTE:, PELO:, DT NASC.:02/01/2020")));
        QVERIFY(text.contains(
            QStringLiteral("ENDEREÇO PROPRIET.:RUA: DAS FLORES 12, CASA 2 BAIRRO: CENTRO")));
        const qsizetype earlier = lines.indexOf(QStringLiteral("01/02/2023 CONSULTA"));
        const qsizetype later = lines.indexOf(QStringLiteral("06/03/2024 CONSULTA"));
        QVERIFY2(earlier >= 0 && later > earlier, qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Pag.: 1")));
    }

    void sheetOfAnAnimalWithoutOccurrences() {
        TfrmRegistroOcorrencia screen;
        QVERIFY(!attendance::TfrmRelRegistroOcorrencia::document(QStringLiteral("2"),
                                                                 QStringLiteral("1")));
        test::pickKey(find<QComboBox>(screen, "dblProprietario"), 1);
        test::pickKey(find<QComboBox>(screen, "dblAnimal"), 2);
        find<QAction>(screen, "actImprimir")->trigger();
        QCOMPARE(bed->messages.texts(), QStringList{"Não há intercorrência para este animal."});
    }

    // The export waits for the dBase writer and says so.
    void exportSaysItIsNotReady() {
        TfrmRegistroOcorrencia screen;
        find<QAction>(screen, "actExportar")->trigger();
        QCOMPARE(bed->messages.texts(),
                 QStringList{"A tela \"Exportar dados da intercorrência\" ainda não está "
                             "disponível nesta versão."});
    }
};

QTEST_MAIN(OccurrencesTest)
#include "tst_occurrences.moc"
