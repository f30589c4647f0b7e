// The registry reports: owners with the animals they received (namesakes apart), every animal
// with its microchip and sterilisation shares, the consolidated charts' data and the
// microchipped animals of a period, read back as printed text. Animals registered around a
// day's edges, blank microchips, an animal passed on, two owners of the same name.

#include <QAction>
#include <QTest>

#include "app/signinstate.h"
#include "app/tfrmmenuprincipal.h"
#include "common/maintenance.h"
#include "registry/registryreports.h"
#include "registry/tfrmpropanimal.h"
#include "report/chart.h"
#include "report/output.h"
#include "report/preview.h"
#include "support/printedlines.h"
#include "support/shell.h"

using namespace orbadil;
using namespace orbadil::registry;

namespace {

// Rows loaded into a fresh database before every test. The owners with ids 1 and 2 share a name
// but not a document number. Animal 3 was first received by owner 1 and then passed to owner 4 on
// 2026-02-01. Around kDay, animals 2 and 5 were inserted at 23:59:30, animal 3 at the following
// midnight and animal 4 one second before kDay began. Animal 2's microchip is blanks, animal 3's
// is null, and animal 5 is marked "sim" in lower case. Owner 3 has no animal and no history row.
const char* const kFixture[] = {
    "insert into unidade_trabalho (Id_Unidade_Trabalho, Nome, Ind_Status) values "
    "(1, 'CENTRO', 'ATIVO'), (2, 'NORTE', 'ATIVO'), (5, 'SUL', 'ATIVO')",
    "insert into especie (Id_Especie, Nome) values (1, 'CANINA'), (2, 'FELINA')",
    "insert into grupo_animal (Id_Grupo_Animal, Nome) values (1, 'URBANO'), (2, 'RURAL')",
    "insert into raca (Id_Raca, Nome) values (1, 'SRD'), (2, 'POODLE')",
    "insert into endereco (Id_Endereco, TIP_LOGR, NOM_LOGR, NUM_IMOV_LOGR, NOM_BAIR, NUM_CEP) "
    "values (1, 'RUA', 'DAS FLORES', 10, 'JARDIM', '12345000')",
    "insert into proprietario (Id_Proprietario, Nome, Num_CPF_CNPJ, Tipo_Pessoa, Id_Endereco, "
    "id_Unidade_Trabalho) values (1, 'MARIA DA SILVA', '11111111111', 'F', 1, 1), "
    "(2, 'MARIA DA SILVA', '22222222222', 'F', null, 2), (3, 'ANTONIO', '333', 'F', null, 1), "
    "(4, 'BRUNO', '444', 'F', null, 2)",
    "insert into animal (Id_Animal, Id_Proprietario, Id_Especie, Id_Raca, Id_Grupo_Animal, "
    "Nome, Sexo, Esterilizado, Num_Microchip, Inserido_Em) values "
    "(1, 1, 1, 1, 1, 'REX', 'M', 'SIM', '123', '2026-03-10 10:00:00'), "
    "(2, 2, 1, 2, 1, 'TOTO', 'M', 'NAO', '   ', '2026-03-10 23:59:30'), "
    "(3, 4, 1, 1, 2, 'BIDU', 'M', 'SIM', null, '2026-03-11 00:00:00'), "
    "(4, 4, 2, 1, 1, 'MIMI', 'F', 'NAO', '999', '2026-03-09 23:59:59'), "
    "(5, 2, 1, 1, 1, 'LULU', 'F', 'sim', '555', '2026-03-10 23:59:30')",
    "insert into histo_muda_proprietario (Id_Histo_Muda_Proprietario, Id_Animal, "
    "Id_Anterior_Proprietario, Id_Proprietario, Dt_Muda_Proprietario) values "
    "(1, 1, null, 1, '2026-01-01'), (2, 2, null, 2, '2026-01-01'), (3, 3, null, 1, "
    "'2026-01-01'), (4, 3, 1, 4, '2026-02-01'), (5, 4, null, 4, '2026-01-01'), "
    "(6, 5, null, 2, '2026-01-01')",
    "insert into tipo_ocorrencia (Id_Tipo_Ocorrencia, Nome) values (1, 'MORDEDURA')",
    "insert into ocorrencia (Id_Ocorrencia, Id_Animal, Id_Tipo_Ocorrencia, Dt_Ocorrencia) values "
    "(1, 1, 1, '2026-03-10 23:59:30'), (2, 1, 1, '2026-03-11 00:00:00')",
    "insert into tipo_procedimento (Id_Tipo_Procedimento, Nome) values (1, 'CASTRAÇÃO')",
    "insert into procedimento (Id_Procedimento, Id_Atendimento, Id_Tipo_Procedimento, "
    "Inserido_Em) values (1, 1, 1, '2026-03-10 08:00:00')",
    "insert into atendimento (Id_Atendimento, Id_Proprietario, Id_Animal, Id_Unidade_Agendada, "
    "Data_Hora_Atendimento) values (1, 1, 1, 2, '2025-05-01 09:00:00'), "
    "(2, 2, 2, 2, '2025-05-01 09:00:00'), (3, 4, 4, 5, '2026-03-10 10:00:00')",
};

// The day used as both start and end of the period tests, so the fixture times above fall just
// inside or just outside it.
const QDate kDay(2026, 3, 10);

// Flattens a document to its plain text with one entry per printed line, so a caption can be
// searched line by line.
QStringList lines(const report::Document& document) {
    return report::toText(document).split(u'\n');
}

// The line holding part, trimmed, or an empty text.
QString lineWith(const QStringList& all, const QString& part) {
    // Returns the first matching line only. simplified() collapses the padding between columns, so
    // a line printed as "Total geral:      2" compares as "Total geral: 2".
    for (const QString& line : all)
        if (line.contains(part)) return line.simplified();
    // An empty result is how consolidatedCharts tells that a label/value pair is absent.
    return {};
}

}  // namespace

// Each test runs against its own ShellTestBed, filled with kFixture by init() and destroyed by
// cleanup(). A test that drops a table therefore leaves the others untouched.
class RegistryReportsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::ShellTestBed> bed;

  private slots:
    // QtTest calls init() before each test function and before each of its data rows, so every row
    // starts from the same fixture.
    void init() {
        bed = std::make_unique<test::ShellTestBed>();
        for (const char* sql : kFixture) bed->db.exec(QString::fromUtf8(sql));
    }
    // Dropping the bed after each test releases its database and its message capture before the
    // next init().
    void cleanup() { bed.reset(); }

    // The count and its share of the total, with one decimal and a comma: 2 of 3 is 66.67%, shown
    // as "2 - 66,7%". A zero total is expected to show "0 - 0,0%" rather than fail.
    void countAndShare_data() {
        QTest::addColumn<qlonglong>("count");
        QTest::addColumn<qlonglong>("total");
        QTest::addColumn<QString>("shown");
        QTest::newRow("two of three") << 2LL << 3LL << "2 - 66,7%";
        QTest::newRow("all") << 4LL << 4LL << "4 - 100,0%";
        QTest::newRow("none") << 0LL << 5LL << "0 - 0,0%";
        QTest::newRow("nothing counted") << 0LL << 0LL << "0 - 0,0%";
    }
    void countAndShare() {
        QFETCH(qlonglong, count);
        QFETCH(qlonglong, total);
        QFETCH(QString, shown);
        QCOMPARE(registry::countAndShare(count, total), shown);
    }

    // Two owners of one name stay two groups, each with their own document and animals; an
    // animal passed on stays with the owner who received it; an owner without animals prints
    // the owner block alone.
    void ownersKeepNamesakesApart() {
        // REL049 is the code printed in the report's heading. The namesake owners must appear as
        // two blocks, so their shared name is counted twice.
        const QString text = report::toText(TfrmRelProprietarioGeral::document());
        QVERIFY2(text.contains(QStringLiteral("REL049")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Relatório de Animais por Proprietário")));
        QCOMPARE(text.count(QStringLiteral("MARIA DA SILVA")), 2);
        // Owner 1's block runs from its document number to owner 2's, which must print later.
        const qsizetype first = text.indexOf(QStringLiteral("CPF/CNPJ : 11111111111"));
        const qsizetype second = text.indexOf(QStringLiteral("CPF/CNPJ : 22222222222"));
        QVERIFY(first >= 0 && second > first);
        const QString firstBlock = text.mid(first, second - first);
        QVERIFY(firstBlock.contains(QStringLiteral("Animal : 1 - REX")));
        // BIDU's first history row names owner 1 as receiver, so it is still listed there although
        // it now belongs to owner 4.
        QVERIFY(firstBlock.contains(QStringLiteral("Animal : 3 - BIDU")));
        QVERIFY(!firstBlock.contains(QStringLiteral("TOTO")));
        const QString secondBlock = text.mid(second);
        QVERIFY(secondBlock.contains(QStringLiteral("Animal : 2 - TOTO")));
        QVERIFY(!secondBlock.contains(QStringLiteral("REX")));
        // Only owner 1 has an address. Its street type, name and number are expected together as
        // "RUA DAS FLORES 10".
        QVERIFY(firstBlock.contains(QStringLiteral("RUA DAS FLORES 10")));
        QVERIFY(firstBlock.contains(QStringLiteral("BAIRRO : JARDIM")));
        // BIDU also under its present owner; ANTONIO first by name, with no animal line.
        QCOMPARE(text.count(QStringLiteral("3 - BIDU")), 2);
        // Owners print by name, so the owner without animals comes before BRUNO. The text between
        // the two names is that owner's whole block and must hold no animal line.
        const qsizetype antonio = text.indexOf(QStringLiteral("ANTONIO"));
        QVERIFY(antonio >= 0 && antonio < text.indexOf(QStringLiteral("BRUNO")));
        const QString antonioBlock =
            text.mid(antonio, text.indexOf(QStringLiteral("BRUNO")) - antonio);
        QVERIFY2(!antonioBlock.contains(QStringLiteral("Animal :")), qPrintable(antonioBlock));
    }

    void ownerFromTheRegistryScreenOnly() {
        // Passing an owner id limits the report to that owner. Owner 2 holds TOTO and LULU, and no
        // other owner may appear.
        const QString text = report::toText(TfrmRelProprietarioGeral::document(2));
        QVERIFY2(text.contains(QStringLiteral("CPF/CNPJ : 22222222222")), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("11111111111")));
        QVERIFY(text.contains(QStringLiteral("2 - TOTO")));
        QVERIFY(text.contains(QStringLiteral("5 - LULU")));
        QVERIFY(!text.contains(QStringLiteral("BRUNO")));
    }

    // "Imprimir..." on the registry screen previews the owner on show, and only that owner.
    void registryScreenPrintsItsOwner() {
        // The signed-in profile is set before the screen is built, as in
        // menuCommandsShowTheirReport.
        app::signInState().profile = QStringLiteral("1000");
        registry::TfrmPropAnimal screen;
        // The owner statement is given in two parts, and its where clause picks owner 2, the
        // namesake of owner 1. The checks below therefore prove the report follows the id rather
        // than the name.
        screen.openOwner({QStringLiteral(" select * from proprietario"),
                          QStringLiteral(" where Id_Proprietario = 2")});
        // Printing must raise no message; the report is expected only as an open preview.
        screen.action(RecordCommand::Print)->trigger();
        QCOMPARE(bed->messages.texts(), QStringList());
        // Collects the documents of every preview still open and closes them. Exactly one preview
        // means one report, for the owner on show.
        const QList<report::Document> shown = test::closeShownPreviews();
        QCOMPARE(shown.size(), 1);
        const QString text = report::toText(shown.first());
        QVERIFY2(text.contains(QStringLiteral("22222222222")), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("11111111111")));
    }

    // Each menu command name is paired with the code its report prints in the heading.
    void menuCommandsShowTheirReport_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("code");
        QTest::newRow("049") << "mnuRelProprietarioGeral"
                             << "REL049";
        QTest::newRow("037") << "mnuRelAnimaisCompleto"
                             << "REL037";
    }
    void menuCommandsShowTheirReport() {
        QFETCH(QString, command);
        QFETCH(QString, code);
        app::signInState().profile = QStringLiteral("1000");
        app::TfrmMenuPrincipal main;
        // command() looks the menu action up by name. Triggering it must open one preview whose
        // document carries the expected code.
        main.command(command)->trigger();
        QCOMPARE(bed->messages.texts(), QStringList());
        const QList<report::Document> shown = test::closeShownPreviews();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().code, code);
    }

    // Blank microchips do not count, "sim" does as sterilised; each counter restarts with its
    // group and the summary covers every animal.
    void allAnimalsCounts_data() {
        // Each row picks a caption and which of its matches, in print order, to read. Canine urban
        // has three animals, two chipped and two sterilised ("SIM" and "sim"), so 2 of 3 gives
        // "66,7%". The canine totals cover four animals: 2 chipped is 50,0% and 3 sterilised is
        // 75,0%. All five animals hold three chips (REX, LULU, MIMI), giving 60,0%.
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("occurrence");
        QTest::addColumn<QString>("shown");
        // Canine urban: REX (chip, SIM), TOTO (blank, NAO), LULU (chip, sim).
        QTest::newRow("urban group chipped") << "Chipados : " << 0 << "2 - 66,7%";
        QTest::newRow("urban group sterilised") << "Esterilizados : " << 0 << "2 - 66,7%";
        // Canine rural: BIDU (null, SIM).
        QTest::newRow("rural group chipped") << "Chipados : " << 1 << "0 - 0,0%";
        QTest::newRow("rural group sterilised") << "Esterilizados : " << 1 << "1 - 100,0%";
        QTest::newRow("canine chipped") << "Total de Chipados da Espécie : " << 0 << "2 - 50,0%";
        QTest::newRow("canine sterilised")
            << "Total de Esterilizados da Espécie : " << 0 << "3 - 75,0%";
        // Feline urban: MIMI (chip, NAO).
        QTest::newRow("feline chipped") << "Total de Chipados da Espécie : " << 1 << "1 - 100,0%";
        QTest::newRow("everyone chipped") << "Total de Chipados : " << 0 << "3 - 60,0%";
    }
    void allAnimalsCounts() {
        QFETCH(QString, label);
        QFETCH(int, occurrence);
        QFETCH(QString, shown);
        const QStringList all = lines(TfrmAnimaisCadastradoCompleto::document());
        QStringList found;
        for (const QString& line : all) {
            // Walks every occurrence of the caption on the line, since one printed line can hold
            // several captions.
            qsizetype at = line.indexOf(label);
            // "Chipados : " is also the end of the longer captions.
            while (at >= 0) {
                // A match glued to a preceding non-space character is inside a longer word. A
                // match whose preceding text ends in "de" is the tail of a "Total de ..." caption.
                // Both are skipped, so only the group's own counters are collected.
                const bool inLonger = at > 0 && line.at(at - 1) != u' ';
                if (!inLonger && !line.left(at).trimmed().endsWith(QStringLiteral("de")))
                    found << line.mid(at + label.size()).trimmed().section(u' ', 0, 2);
                // Restarts one character past the match so the same occurrence is not found again.
                at = line.indexOf(label, at + 1);
            }
        }
        // On too few matches, the whole report is printed to show which captions came out.
        QVERIFY2(found.size() > occurrence, qPrintable(all.join(u'\n')));
        QCOMPARE(found.at(occurrence), shown);
    }

    void allAnimalsHeadings() {
        // REL037 is the report's code. Groups head as "id - name", species print CANINA before
        // FELINA, and each animal prints behind "Nome do Animal : ".
        const QString text = report::toText(TfrmAnimaisCadastradoCompleto::document());
        QVERIFY2(text.contains(QStringLiteral("REL037")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Animais Cadastrados Completo")));
        QVERIFY(text.contains(QStringLiteral("1 - URBANO")));
        QVERIFY(text.indexOf(QStringLiteral("CANINA")) < text.indexOf(QStringLiteral("FELINA")));
        QVERIFY(text.contains(QStringLiteral("Nome do Animal : REX")));
    }

    // Each chart prints its title and label/value pairs; 23:59:30 of the end date counts, the
    // next midnight does not.
    void consolidatedCharts_data() {
        // Each row names a line fragment and whether the charts for kDay must print it. CANINA
        // counts REX at 10:00 and TOTO and LULU at 23:59:30, but neither BIDU at the next midnight
        // nor MIMI of the day before. MORDEDURA counts only the 23:59:30 occurrence. The
        // attendance rows fall in May 2025, outside the period, yet "05/2025: 2" is expected
        // because that chart takes every date.
        QTest::addColumn<QString>("pair");
        QTest::addColumn<bool>("present");
        QTest::newRow("species title") << "Quant. Animais Cadastrados por Espécie" << true;
        QTest::newRow("species, with the last minute") << "CANINA: 3" << true;
        QTest::newRow("breeds") << "SRD: 2" << true;
        QTest::newRow("breed at 23:59:30") << "POODLE: 1" << true;
        QTest::newRow("groups") << "URBANO: 3" << true;
        QTest::newRow("occurrences at 23:59:30, not the next day") << "MORDEDURA: 1" << true;
        QTest::newRow("procedures") << "CASTRAÇÃO: 1" << true;
        QTest::newRow("attendance chart title")
            << "Quantitativo de Atendimentos por Unidade" << true;
        QTest::newRow("unit 2 titled Unidade 1, all dates") << "Unidade 1:" << true;
        QTest::newRow("by month, every date") << "05/2025: 2" << true;
        QTest::newRow("unit 5 by its name") << "SUL:" << true;
        QTest::newRow("feline of the day before") << "FELINA" << false;
    }
    void consolidatedCharts() {
        QFETCH(QString, pair);
        QFETCH(bool, present);
        // The period is kDay to kDay, and the report's code REL038 must appear in every case.
        const QStringList all = lines(TfrmRelAnimaisCadastradoConsolidado::document({kDay, kDay}));
        QVERIFY2(all.join(u'\n').contains(QStringLiteral("REL038")), qPrintable(all.join(u'\n')));
        // Presence is read from lineWith: an empty result means no line holds the pair.
        QCOMPARE(!lineWith(all, pair).isEmpty(), present);
    }

    // A period without rows still draws every chart under its title.
    void consolidatedEmptyPeriod() {
        // A period in 2020, before every fixture row, so each chart has no data.
        const report::Document document =
            TfrmRelAnimaisCadastradoConsolidado::document({QDate(2020, 1, 1), QDate(2020, 1, 1)});
        const QString text = report::toText(document);
        for (const char* title :
             {"Quant. Animais Cadastrados por Espécie",
              "Quantitativo de Animais Cadastrados por Raça",
              "Quantitativo de Animais Cadastrados por Grupo",
              "Quantitativo de Ocorrências Por Tipo", "Quantitativo de Procedimentos Por Tipo"})
            QVERIFY2(text.contains(QString::fromUtf8(title)), title);
        // No species name may print when no animal falls in the period.
        QVERIFY(!text.contains(QStringLiteral("CANINA")));
        // Counts the pictures over all pages; six are expected, although only five titles are
        // checked above. Rectangles are in millimetres, so a 100 mm wide picture needs at least
        // 787 pixels: 100 / 25.4 * 200 = 787.4, less one for rounding.
        int pictures = 0;
        for (int i = 0; i < document.pageCount(); ++i)
            for (const auto& item : document.page(i).items)
                if (const auto* image = std::get_if<report::ImageItem>(&item)) {
                    ++pictures;
                    // Print resolution: at least 200 dots per inch over its width.
                    QVERIFY(image->image.width() >= image->rect.width() / 25.4 * 200 - 1);
                }
        QCOMPARE(pictures, 6);
    }

    // Unit "0" stands for all units in these rows. Listed entries print as "id - name", and names
    // under left must not appear anywhere in the text. REX belongs to an owner of unit 1 and LULU
    // to one of unit 2; no owner is in unit 5.
    void microchipped_data() {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<QString>("total");
        // TOTO's microchip is blanks; MIMI is of the day before; BIDU has no microchip.
        QTest::newRow("all units") << "0" << QStringList{"1 - REX", "5 - LULU"}
                                   << QStringList{"TOTO", "MIMI", "BIDU"} << "2";
        QTest::newRow("unit 1") << "1" << QStringList{"1 - REX"} << QStringList{"LULU", "TOTO"}
                                << "1";
        QTest::newRow("unit 2, 23:59:30 counted")
            << "2" << QStringList{"5 - LULU"} << QStringList{"REX"} << "1";
        QTest::newRow("unit 5, nobody") << "5" << QStringList{} << QStringList{"REX"} << "0";
    }
    void microchipped() {
        QFETCH(QString, unit);
        QFETCH(QStringList, listed);
        QFETCH(QStringList, left);
        QFETCH(QString, total);
        const QStringList all =
            lines(TfrmRelAnimaisMicrochipado::document({kDay, kDay, unit, unit + " - X"}));
        const QString text = all.join(u'\n');
        // The heading prints the period's dates as dd/MM/yyyy.
        QVERIFY2(text.contains(QStringLiteral("Período de 10/03/2026 a 10/03/2026")),
                 qPrintable(text));
        for (const QString& animal : listed) QVERIFY2(text.contains(animal), qPrintable(animal));
        for (const QString& animal : left) QVERIFY2(!text.contains(animal), qPrintable(animal));
        // The grand total is compared after lineWith collapses its padding, so "Total geral: 2"
        // matches however wide the column is.
        QCOMPARE(lineWith(all, QStringLiteral("Total geral:")),
                 QStringLiteral("Total geral: ") + total);
    }

    void microchippedGroupsByOwnersUnit() {
        // No unit is given, so animals of every unit print, grouped under their owner's unit as
        // "id - name".
        const QStringList all = lines(TfrmRelAnimaisMicrochipado::document({kDay, kDay}));
        // simplified() also turns the line breaks into single spaces, so searches can span lines.
        const QString text = all.join(u'\n').simplified();
        QVERIFY2(text.contains(QStringLiteral("1 - CENTRO")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("2 - NORTE")));
        // Each unit group holds one animal, REX under CENTRO and LULU under NORTE, so the group
        // total prints twice with 1.
        QCOMPARE(text.count(QStringLiteral("Todos da regional: 1")), 2);
        QVERIFY(text.indexOf(QStringLiteral("1 - REX")) <
                text.indexOf(QStringLiteral("2 - NORTE")));
        QVERIFY(text.indexOf(QStringLiteral("5 - LULU")) >
                text.indexOf(QStringLiteral("2 - NORTE")));
    }

    // A statement that fails shows the report's message and no preview.
    void failuresShowTheirMessage_data() {
        // Each row drops a table its report reads, so the report's statement fails. The tag picks
        // which report to preview.
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("message");
        QTest::newRow("charts") << 38 << "ocorrencia"
                                << "Erro ao tentar abrir o relatório.";
        QTest::newRow("microchipped") << 39 << "especie"
                                      << "Erro ao gerar o relatório.";
    }
    void failuresShowTheirMessage() {
        QFETCH(int, tag);
        QFETCH(QString, table);
        QFETCH(QString, message);
        // The drop lasts only for this test, since init() builds a new database for the next one.
        bed->db.exec(QStringLiteral("drop table ") + table);
        const RegistryPeriod period{kDay, kDay};
        // Previews with no parent window. The failure is expected to end as a message, not as an
        // exception.
        if (tag == 38) TfrmRelAnimaisCadastradoConsolidado::preview(nullptr, period);
        if (tag == 39) TfrmRelAnimaisMicrochipado::preview(nullptr, period);
        const QStringList texts = bed->messages.texts();
        QCOMPARE(texts.size(), 1);
        // Only the start of the message is compared.
        QVERIFY2(texts.first().startsWith(message), qPrintable(texts.first()));
        // No preview may be left open after the failure.
        QVERIFY(test::closeShownPreviews().isEmpty());
    }

    // A line chart flattens to text as its title, then each series name with a colon, followed by
    // its "label: value" points. Here 2.5 prints as "2,5", and a series without points prints only
    // its name.
    void chartTextOfSeveralLines() {
        report::ChartData chart{
            report::ChartData::Lines,
            QStringLiteral("T"),
            {{QStringLiteral("A"), {{QStringLiteral("x"), 2.5}}}, {QStringLiteral("B"), {}}}};
        QCOMPARE(report::chartText(chart), (QStringList{"T", "A:", "x: 2,5", "B:"}));
    }
};

QTEST_MAIN(RegistryReportsTest)
#include "tst_registryreports.moc"
