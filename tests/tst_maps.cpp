// The availability map: screen 48 over a small fixture (two active units, an inactive one and
// "NÍVEL CENTRAL", dogs, cats and birds, areas of three and five digits), its coverage-area
// picker, its month summary and the copy dialog. The used counts belong to the booking
// service: a scripted message service books while a question is on screen, as it would.

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "app/signinstate.h"
#include "common/dbwidgets.h"
#include "common/windows.h"
#include "db/query.h"
#include "db/recordset.h"
#include "scheduling/tfrmmapadisponibilidade.h"
#include "scheduling/tfrmmapadisponibilidadeclone.h"
#include "scheduling/tfrmmapadisponibilidadeinformacao.h"
#include "scheduling/tfrmvagasareaabrangencia.h"
#include "support/driving.h"
#include "support/screenaudit.h"
#include "support/shell.h"
#include "support/testdatabases.h"

using namespace orbadil;
using scheduling::TfrmMapaDisponibilidade;
using scheduling::TfrmMapaDisponibilidadeClone;
using test::find;

namespace {

// Drives the availability-map screen, its area picker, month summary and copy dialog against a
// seeded test database, and checks the messages shown and the rows of mapa_disponibilidade_agenda.
// init seeds units, procedure types and species, and puts the coverage areas on the DB_Padrao
// connection; each test then adds its own map rows with insertRow. Helpers pick list entries and
// type counts by object name, then click the buttons in a user's order. mapRows flattens the table
// into pipe-joined strings, so a whole expected state is compared at once, and BookingMessages
// runs SQL just before answering a question.
const QDate kDay(2026, 3, 5);

// Run in init. Unit 4 is inactive and procedure 13 exists, so the list-count test can show that
// both are left out.
const char* const kFixture[] = {
    "insert into unidade_trabalho (Id_Unidade_Trabalho, Nome, Ind_Status) values "
    "(1, 'Centro', 'ATIVO'), (2, 'Zona Norte', 'ATIVO'), (3, 'NÍVEL CENTRAL', 'ATIVO'), "
    "(4, 'Antiga', 'INATIVO')",
    "insert into tipo_procedimento (Id_Tipo_Procedimento, Nome, Ind_Status) values "
    "(12, 'Castração', 'ATIVO'), (13, 'Consulta', 'ATIVO')",
    "insert into especie (Id_Especie, Nome) values (1, 'Canina'), (2, 'Felina'), (3, 'Ave')",
};

// Areas in code order: 5 and 150 have no district of their own.
const char* const kAreas =
    "insert into areaabrang (cod_area_abrn, des_area_abrn, COD_DITR_SANI, SIT_REGT) values "
    "(5, 'SEM DISTRITO', 0, 'A'), (101, 'VILA NOVA', 1, 'A'), (102, 'JARDIM', 2, 'A'), "
    "(103, 'FECHADA', 1, 'I'), (150, 'BAIRRO NOVO', 0, 'A'), (12345, 'CINCO DIGITOS', 3, 'A')";

QString slotText(const QDateTime& when) {
    return when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Builds one insert for a map row. Procedure is always 12 and used large-female always 0. area
// goes into the SQL unquoted, so the default text NULL stores SQL NULL and a number string stores
// that code. The placeholders follow key, unit, datetime, general, female, used, species, area.
QString insertRow(int key, int unit, int species, const QDateTime& when, int general, int female,
                  int usedGeneral = 0, const QString& area = QStringLiteral("NULL")) {
    return QStringLiteral(
               "insert into mapa_disponibilidade_agenda (Id_Mapa_disponibilidade_agenda, "
               "Id_unidade_trabalho, Id_tipo_procedimento, Data_hora_disponibilidade, "
               "Qt_vaga_disponivel_geral, Qt_vaga_disp_f_grande_porte, Qt_vaga_usada_geral, "
               "Qt_vaga_usada_f_grande_porte, Id_Especie, COD_AREA_ABRN) values "
               "(%1, %2, 12, '%3', %4, %5, %6, 0, %7, %8)")
        .arg(key)
        .arg(unit)
        .arg(slotText(when))
        .arg(general)
        .arg(female)
        .arg(usedGeneral)
        .arg(species)
        .arg(area);
}

// Every map row as "unit|species|dd/MM hh:mm|general|female|used|used female|area|user".
QStringList mapRows() {
    db::Query rows;
    rows.add(QStringLiteral(
        "select Id_unidade_trabalho, Id_Especie, Data_hora_disponibilidade, "
        "Qt_vaga_disponivel_geral, Qt_vaga_disp_f_grande_porte, Qt_vaga_usada_geral, "
        "Qt_vaga_usada_f_grande_porte, COD_AREA_ABRN, coalesce(Modificado_por, Inserido_por) "
        "from mapa_disponibilidade_agenda order by Id_Mapa_disponibilidade_agenda"));
    QStringList out;
    // Nulls print as NULL and datetimes as dd/MM hh:mm. The last column is the modifying user, or
    // else the inserting one, so a seeded row that no screen wrote shows NULL there.
    for (rows.open(); !rows.eof(); rows.next()) {
        QStringList cells;
        // 9 matches the nine columns selected.
        for (int c = 0; c < 9; ++c) {
            const QVariant v = rows.value(c);
            cells << (v.isNull()                           ? QStringLiteral("NULL")
                      : v.typeId() == QMetaType::QDateTime ? v.toDateTime().toString("dd/MM hh:mm")
                                                           : v.toString());
        }
        out << cells.join(u'|');
    }
    return out;
}

// A message service that books vacancies before it answers, as the booking service may.
class BookingMessages : public test::TransactionWitness {
  public:
    QString booking;  // run before each answer
    // The booking SQL runs before the base class records the question and returns the scripted
    // answer, so the change is already in the database when the screen resumes.
    bool confirm(const QString& text) override {
        if (!booking.isEmpty()) {
            db::Query book;
            book.add(booking);
            book.exec();
        }
        return TransactionWitness::confirm(text);
    }
};

// The defaults make a valid entry: unit 1, procedure 12, 08:00, 5 general, 0 large-female, species
// 1. The counts are strings because they are typed into line edits.
struct Slot {
    int unit = 1;
    int procedure = 12;
    QString hour = QStringLiteral("08:00");
    QString general = QStringLiteral("5");
    QString female = QStringLiteral("0");
    int species = 1;
};

}  // namespace

// Registers Slot so it can be a QTest data column.
Q_DECLARE_METATYPE(Slot)

class MapsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestDatabases> db;
    std::unique_ptr<test::ShellFixture> shell;
    std::unique_ptr<BookingMessages> messages;

    // The calendar date must be set before showDay, which loads the rows of the selected day.
    std::unique_ptr<TfrmMapaDisponibilidade> mapOn(QDate day) {
        auto map = std::make_unique<TfrmMapaDisponibilidade>();
        find<QCalendarWidget>(*map, "mtcData")->setSelectedDate(day);
        map->showDay();
        return map;
    }

    // Key 0 clears the selection to index -1, which the checks use for a missing value; any other
    // key picks the entry with that key.
    static void pickList(const QObject& map, const char* name, int key) {
        auto* list = find<QComboBox>(map, name);
        if (key == 0)
            list->setCurrentIndex(-1);
        else
            test::pickKey(list, key);
    }

    // Fills the entry fields only. Callers press Novo or Alterar before it and Gravar after.
    static void enter(TfrmMapaDisponibilidade& map, const Slot& slot) {
        pickList(map, "dblUnidade_trabalho", slot.unit);
        pickList(map, "dblProcedimento", slot.procedure);
        pickList(map, "dblEspecie", slot.species);
        find<QLineEdit>(map, "mkeHora")->setText(slot.hour);
        find<QLineEdit>(map, "mkeVagaGeral")->setText(slot.general);
        find<QLineEdit>(map, "mkeVagaFemea")->setText(slot.female);
    }

    // Novo, the slot's fields, Gravar: one new entry as a user would make it.
    static void publish(TfrmMapaDisponibilidade& map, const Slot& slot) {
        test::click(map, "bmpNovo");
        enter(map, slot);
        test::click(map, "bmpGravar");
    }

    // Finds the row by key among the day's loaded rows and makes it current. A key not on the day
    // shown fails the test.
    static void moveToKey(TfrmMapaDisponibilidade& map, int key) {
        db::RecordSet& rows = map.dayRows();
        const int column = rows.fieldIndex(QStringLiteral("Id_Mapa_disponibilidade_agenda"));
        for (int r = 0; r < rows.rowCount(); ++r)
            if (rows.value(r, column).toInt() == key) return rows.moveTo(r);
        QFAIL("no such row on the day shown");
    }

    // "Alterar" on the row, the counts typed, "Gravar".
    static void changeCounts(TfrmMapaDisponibilidade& map, int key, const QString& general,
                             const QString& female) {
        // The row must be current before Alterar, which acts on the current row.
        moveToKey(map, key);
        test::click(map, "bmpAlterar");
        find<QLineEdit>(map, "mkeVagaGeral")->setText(general);
        find<QLineEdit>(map, "mkeVagaFemea")->setText(female);
        test::click(map, "bmpGravar");
    }

    static QStringList gridTexts(const TfrmMapaDisponibilidade& map, int column) {
        // Reads the summary grid's model, so the texts are the displayed values such as names and
        // formatted dates.
        auto* grid = find<DbGrid>(map, "dbgResume");
        QStringList out;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            out << grid->model()->index(r, column).data().toString();
        return out;
    }

    // Every shown text except confirm questions, so tests that answer questions can compare only
    // the outcomes.
    QStringList informations() const {
        QStringList out;
        for (const auto& m : messages->messages)
            if (m.kind != u"confirm") out << m.text;
        return out;
    }

    // The row the copy dialog copies: unit 1, procedure 12, 10 general, 0 large-female, species 1,
    // with the names its panel displays.
    static scheduling::CopySource source(const QDateTime& when) {
        return {QStringLiteral("1"),         QStringLiteral("12"),
                QStringLiteral("CASTRAÇÃO"), when,
                QStringLiteral("10"),        QStringLiteral("0"),
                QStringLiteral("1"),         QStringLiteral("CANINA")};
    }

    // The copy dialog on the month that starts on `first`.
    std::unique_ptr<TfrmMapaDisponibilidadeClone> copyDialog(QDate first, const QDateTime& when,
                                                             int* refreshed = nullptr) {
        const QDate now = QDate::currentDate();
        // monthOffset is class-wide and counted from the current month, so the dialog opens on
        // `first`. For example, current month 5 and first month 8 of the same year give 0 * 12 + 8
        // - 5 = 3.
        TfrmMapaDisponibilidadeClone::monthOffset() =
            (first.year() - now.year()) * 12 + first.month() - now.month();
        // The callback counts how often the dialog reports a refresh; a failed generate must not
        // call it.
        return std::make_unique<TfrmMapaDisponibilidadeClone>(source(when), [refreshed] {
            if (refreshed) ++*refreshed;
        });
    }

    static QPoint cellOf(const TfrmMapaDisponibilidadeClone& dialog, int day) {
        auto* grid = find<QTableWidget>(dialog, "stgPrincipal");
        // Row 0 holds the weekday names, so the search starts at row 1. A cell matches when its
        // first space-separated word is the day number: "3  08:00" matches day 3.
        for (int r = 1; r < grid->rowCount(); ++r)
            for (int c = 0; c < grid->columnCount(); ++c)
                if (grid->item(r, c) &&
                    grid->item(r, c)->text().section(u' ', 0, 0) == QString::number(day))
                    return {c, r};
        // (-1, -1) when the day is not in the grid.
        return {-1, -1};
    }

    static void clickDay(TfrmMapaDisponibilidadeClone& dialog, int day) {
        const QPoint at = cellOf(dialog, day);
        // cellOf returns column in x and row in y, so they are passed back in toggle's
        // row-then-column order.
        dialog.toggle(at.y(), at.x());
    }

    static QString cellText(const TfrmMapaDisponibilidadeClone& dialog, int row, int column) {
        const QTableWidgetItem* item =
            find<QTableWidget>(dialog, "stgPrincipal")->item(row, column);
        // Cells outside the month may have no item; they read as an empty string.
        return item ? item->text() : QString();
    }

  private slots:
    void init() {
        db = std::make_unique<test::TestDatabases>();
        for (const char* sql : kFixture) db->exec(QString::fromUtf8(sql));
        // The coverage areas go to the DB_Padrao connection, not the default one.
        db->exec(QLatin1String(kAreas), QStringLiteral("DB_Padrao"));
        shell = std::make_unique<test::ShellFixture>();
        // User 7 is the value expected in the last column of mapRows for rows the screens write.
        app::signInState().user = QStringLiteral("7");
        messages = std::make_unique<BookingMessages>();
    }
    void cleanup() {
        messages.reset();
        shell.reset();
        db.reset();
        // monthOffset survives every dialog, so it is zeroed here to keep one test's month from
        // reaching the next.
        TfrmMapaDisponibilidadeClone::monthOffset() = 0;
    }

    // ---- Showing a day ----

    void aDayShowsItsRowsWithNames() {
        // Row 1 is at midnight on kDay for unit 2, species 3 and area 101; row 2 is on the next
        // day, so the status counts one row.
        db->exec(insertRow(1, 2, 3, QDateTime(kDay, QTime(0, 0)), 4, 0, 1, "101"));
        db->exec(insertRow(2, 1, 1, QDateTime(kDay.addDays(1), QTime(8, 0)), 4, 0));
        auto map = mapOn(kDay);
        QCOMPARE(map->statusText(), QStringLiteral(" Total de registro: 1"));
        // The grid shows names, uppercased, instead of keys: unit 2 is ZONA NORTE and species 3 is
        // AVE. The area column shows the code, 101.
        QCOMPARE(gridTexts(*map, 0), QStringList{"ZONA NORTE"});
        QCOMPARE(gridTexts(*map, 1), QStringList{"CASTRAÇÃO"});
        QCOMPARE(gridTexts(*map, 2), QStringList{"05/03/2026 00:00:00"});
        QCOMPARE(gridTexts(*map, 7), QStringList{"AVE"});
        QCOMPARE(gridTexts(*map, 8), QStringList{"101"});
        // Midnight shows as 00:00. Browsing leaves the counts read-only and Gravar disabled, while
        // Alterar is on.
        QCOMPARE(find<QLineEdit>(*map, "mkeHora")->text(), QStringLiteral("00:00"));
        QVERIFY(find<QLineEdit>(*map, "mkeVagaGeral")->isReadOnly());
        QVERIFY(find<QPushButton>(*map, "bmpAlterar")->isEnabled());
        QVERIFY(!find<QPushButton>(*map, "bmpGravar")->isEnabled());

        // A day with no rows shows the not-found status, clears the unit and species lists and
        // disables Alterar and Excluir.
        find<QCalendarWidget>(*map, "mtcData")->setSelectedDate(kDay.addDays(2));
        map->showDay();
        QCOMPARE(
            map->statusText(),
            QStringLiteral("Nenhum registro que atende aos critérios informados foi encontrado!"));
        QCOMPARE(find<QComboBox>(*map, "dblUnidade_trabalho")->currentIndex(), -1);
        QCOMPARE(find<QComboBox>(*map, "dblEspecie")->currentIndex(), -1);
        QVERIFY(!find<QPushButton>(*map, "bmpAlterar")->isEnabled());
        QVERIFY(!find<QPushButton>(*map, "bmpExcluir")->isEnabled());
    }

    void listsOfferWhatTheMapTakes() {
        auto map = mapOn(kDay);
        QCOMPARE(find<QComboBox>(*map, "dblUnidade_trabalho")->count(), 3);  // active units
        QCOMPARE(find<QComboBox>(*map, "dblProcedimento")->count(), 1);      // type 12 only
        QCOMPARE(find<QComboBox>(*map, "dblEspecie")->count(), 3);
    }

    // ---- "Gravar": the checks ----

    void checks_data() {
        QTest::addColumn<Slot>("slot");
        QTest::addColumn<QString>("message");  // empty: stored
        QTest::addColumn<QString>("femaleAfter");
        const QString stored;
        // A slot for the species with the typed counts; every other field keeps Slot's defaults.
        const auto slot = [](int species, const char* general, const char* female) {
            Slot s;
            s.species = species;
            s.general = QLatin1String(general);
            s.female = QLatin1String(female);
            return s;
        };
        // A dog entry with both general and large-female counts is refused, and the large-female
        // field is reset to 0.
        QTest::newRow("dog with 5 and 2")
            << slot(1, "5", "2")
            << "Para vaga de cães fêmeas de porte grande, o registro deve ser criado separadamente."
            << "0";
        // Large-female vacancies alone, for a dog, are stored.
        QTest::newRow("dog with 0 and 2") << slot(1, "0", "2") << stored << "2";
        // Species 2 may not have large-female vacancies; the typed 1 stays in the field.
        QTest::newRow("cat with 0 and 1")
            << slot(2, "0", "1") << "No caso de FELINO não pode haver fêmea grande."
            << "1";
        QTest::newRow("0 and 0")
            << slot(3, "0", "0")
            << "Pelo menos uma vaga deve ser disponibilizada para gravar o registro."
            << "0";
        // Empty counts read as 0, so they give the same message as 0 and 0.
        QTest::newRow("empty counts are 0")
            << slot(3, "", "")
            << "Pelo menos uma vaga deve ser disponibilizada para gravar o registro."
            << "0";
        // Each count allows at most 999: the female 1000 is refused with its field's message and
        // left in place.
        QTest::newRow("999 and 1000")
            << slot(3, "999", "1000")
            << "Valor inválido no campo \"Qt.vaga fêmea grande\".\rNão deve ultrapassar 999 vagas."
            << "1000";
        QTest::newRow("1000 general")
            << slot(3, "1000", "0")
            << "Valor inválido no campo \"Qt. vagas geral\".\rNão deve ultrapassar 999 vagas."
            << "0";
        // Unit 0, and procedure 0 below, leave those lists unselected through pickList.
        Slot noUnit = slot(1, "5", "0");
        noUnit.unit = 0;
        QTest::newRow("missing unit")
            << noUnit << "O preenchimento do campo \"Unidade\" é obrigatório."
            << "0";
        Slot noProcedure = slot(1, "5", "0");
        noProcedure.procedure = 0;
        QTest::newRow("missing procedure")
            << noProcedure << "O preenchimento do campo \"Procedimento\" é obrigatório."
            << "0";
        Slot noHour = slot(1, "5", "0");
        noHour.hour.clear();
        QTest::newRow("missing hour")
            << noHour << "O preenchimento do campo \"Hora\" é obrigatório."
            << "0";
        // Species 0 likewise leaves the species list empty.
        QTest::newRow("missing species") << slot(0, "5", "0") << "Falta elecione a espécie."
                                         << "0";
    }
    void checks() {
        QFETCH(Slot, slot);
        QFETCH(QString, message);
        QFETCH(QString, femaleAfter);
        auto map = mapOn(kDay);
        publish(*map, slot);
        // A stored case shows one success message and one row carrying the slot's values and user
        // 7, and the screen returns to Browse.
        if (message.isEmpty()) {
            QCOMPARE(informations(), QStringList{"Operação realizada com sucesso."});
            QCOMPARE(mapRows(), QStringList{QStringLiteral("1|%1|05/03 08:00|%2|%3|0|0|NULL|7")
                                                .arg(slot.species)
                                                .arg(slot.general, slot.female)});
            QCOMPARE(map->mode(), TfrmMapaDisponibilidade::Mode::Browse);
            return;
        }
        // A refused case shows only its message and writes no row; the screen stays in New, with
        // the female field as femaleAfter.
        QCOMPARE(informations(), QStringList{message});
        QVERIFY(mapRows().isEmpty());
        QCOMPARE(map->mode(), TfrmMapaDisponibilidade::Mode::New);
        QCOMPARE(find<QLineEdit>(*map, "mkeVagaFemea")->text(), femaleAfter);
    }

    void countsTakeDigitsOnly() {
        auto map = mapOn(kDay);
        test::click(*map, "bmpNovo");
        test::type(*map, "mkeVagaGeral", QStringLiteral("1a2-"));
        // Non-digits are dropped while typing: "1a2-" leaves 12.
        QCOMPARE(find<QLineEdit>(*map, "mkeVagaGeral")->text(), QStringLiteral("12"));
    }

    void hourThatIsNoTimeKeepsTheFocus_data() {
        QTest::addColumn<QString>("hour");
        QTest::newRow("24:00") << "24:00";
        QTest::newRow("minutes over 59") << "10:75";
    }
    void hourThatIsNoTimeKeepsTheFocus() {
        QFETCH(QString, hour);
        auto map = mapOn(kDay);
        map->show();
        // The focus checks need a shown, active window.
        QVERIFY(QTest::qWaitForWindowActive(map.get()));
        test::click(*map, "bmpNovo");
        auto* edit = find<QLineEdit>(*map, "mkeHora");
        QCOMPARE(QApplication::focusWidget(), edit);
        edit->setText(hour);
        // Return validates the hour. An impossible hour such as 24:00 or 10:75 shows the message,
        // and focus stays in the field.
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(informations(),
                 QStringList{QStringLiteral("A data ") + hour + " não está em um formato válido."});
        QCOMPARE(QApplication::focusWidget(), edit);
    }

    void aCountOverThreeDigitsIsEmptiedOnLeaving() {
        auto map = mapOn(kDay);
        map->show();
        QVERIFY(QTest::qWaitForWindowActive(map.get()));
        test::click(*map, "bmpNovo");
        auto* general = find<QLineEdit>(*map, "mkeVagaGeral");
        general->setFocus();
        general->setText(QStringLiteral("1000"));
        // Tab leaves the field. 1000 is over 999, so the message appears, the field is emptied and
        // focus returns to it.
        QTest::keyClick(general, Qt::Key_Tab);
        QCOMPARE(informations(),
                 QStringList{"Valor inválido.\rEste campo permite valores entre 1 a 999."});
        QCOMPARE(general->text(), QString());
        QCOMPARE(QApplication::focusWidget(), general);
    }

    // ---- The duplicate rule ----

    void duplicates_data() {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<int>("changeKey");  // 0: "Novas vagas"
        QTest::addColumn<QList<qint64>>("areas");
        QTest::addColumn<Slot>("slot");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("rows");
        const QDateTime eight(kDay, QTime(8, 0));
        const QString duplicate = QStringLiteral(
            "Já existe um registro com a mesma data, hora, unidade, procedimento e especie "
            "cadastrado.\rSe for preciso um replanejamento, altere a quantidade de vagas do "
            "registro já existente.");
        const QString saved = QStringLiteral("Operação realizada com sucesso.");
        // The seeded row as mapRows shows it. Its user is NULL because no screen wrote it, so
        // refused cases show it unchanged.
        const QString existing = QStringLiteral("1|1|05/03 08:00|4|0|0|0|NULL|NULL");
        Slot nine;
        nine.hour = QStringLiteral("09:00");
        // Same unit, species, procedure, day and hour as the existing row, so a new entry is
        // refused.
        QTest::newRow("second save of a slot")
            << QStringList{insertRow(1, 1, 1, eight, 4, 0)} << 0 << QList<qint64>{} << Slot{}
            << duplicate << QStringList{existing};
        // The check ignores areas: new rows for 101 and 102 still collide with the row that has no
        // area.
        QTest::newRow("second save of a slot, with areas")
            << QStringList{insertRow(1, 1, 1, eight, 4, 0)} << 0 << QList<qint64>{101, 102}
            << Slot{} << duplicate << QStringList{existing};
        // Each chosen area gets its own row with the full typed counts, 5 each, not a share of
        // them.
        QTest::newRow("three areas write three rows with the full counts")
            << QStringList{} << 0 << QList<qint64>{101, 102, 150} << Slot{} << saved
            << QStringList{"1|1|05/03 08:00|5|0|0|0|101|7", "1|1|05/03 08:00|5|0|0|0|102|7",
                           "1|1|05/03 08:00|5|0|0|0|150|7"};
        // Codes of three and five digits, 150 and 12345, are stored whole.
        QTest::newRow("area codes of three and five digits stay whole")
            << QStringList{} << 0 << QList<qint64>{150, 12345} << Slot{} << saved
            << QStringList{"1|1|05/03 08:00|5|0|0|0|150|7", "1|1|05/03 08:00|5|0|0|0|12345|7"};
        // The two rows differ only by area. Changing row 2, area 102, to 5 is no duplicate of row
        // 1, and only row 2 gets user 7.
        QTest::newRow("one area row's counts change")
            << QStringList{insertRow(1, 1, 1, eight, 4, 0, 0, "101"),
                           insertRow(2, 1, 1, eight, 4, 0, 0, "102")}
            << 2 << QList<qint64>{} << Slot{} << saved
            << QStringList{"1|1|05/03 08:00|4|0|0|0|101|NULL", "1|1|05/03 08:00|5|0|0|0|102|7"};
        // Saving row 1 without moving it is not compared against itself.
        QTest::newRow("an edited row does not collide with itself")
            << QStringList{insertRow(1, 1, 1, eight, 4, 0)} << 1 << QList<qint64>{} << Slot{}
            << saved << QStringList{"1|1|05/03 08:00|5|0|0|0|NULL|7"};
        // Row 2 at 09:00 moved to 08:00 collides with row 1; neither row changes.
        QTest::newRow("moving a row onto an existing slot")
            << QStringList{insertRow(1, 1, 1, eight, 4, 0),
                           insertRow(2, 1, 1, QDateTime(kDay, QTime(9, 0)), 3, 0)}
            << 2 << QList<qint64>{} << Slot{} << duplicate
            << QStringList{existing, "1|1|05/03 09:00|3|0|0|0|NULL|NULL"};
        // Row 1 moved to 09:00, with nothing used, is stored with the new hour and count.
        QTest::newRow("moving an unused row to a free hour")
            << QStringList{insertRow(1, 1, 1, eight, 4, 0)} << 1 << QList<qint64>{} << nine << saved
            << QStringList{"1|1|05/03 09:00|5|0|0|0|NULL|7"};
    }
    void duplicates() {
        QFETCH(QStringList, existing);
        QFETCH(int, changeKey);
        QFETCH(QList<qint64>, areas);
        QFETCH(Slot, slot);
        QFETCH(QString, message);
        QFETCH(QStringList, rows);
        for (const QString& sql : existing) db->exec(sql);
        auto map = mapOn(kDay);
        if (changeKey == 0) {
            test::click(*map, "bmpNovo");
            QList<scheduling::ChosenArea> chosen;
            // The area names are just the codes as text; only the codes reach the rows.
            for (const qint64 code : areas) chosen.append({code, QString::number(code)});
            map->chooseAreas(chosen);
            enter(*map, slot);
        } else {
            // In change mode only the hour and the general count are retyped; unit, procedure and
            // species stay as loaded.
            moveToKey(*map, changeKey);
            test::click(*map, "bmpAlterar");
            find<QLineEdit>(*map, "mkeHora")->setText(slot.hour);
            find<QLineEdit>(*map, "mkeVagaGeral")->setText(slot.general);
        }
        test::click(*map, "bmpGravar");
        QCOMPARE(informations(), QStringList{message});
        QCOMPARE(mapRows(), rows);
    }

    // ---- Used counts ----

    void usedCounts_data() {
        QTest::addColumn<QString>("general");
        QTest::addColumn<QString>("female");
        QTest::addColumn<QString>("booking");  // run while the question is on screen
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("row");
        // The refusal shown when the new general count is below the used count.
        const QString below = QStringLiteral(
            "A quantidade de vagas de uso geral replanejada é inferior a que já foi "
            "utilizada.\rA operação não poderá ser concluída. ");
        const QString question = QStringLiteral("Deseja realmente alterar o registro?");
        // The seed row has 5 general and 1 used. Typing 0 is below 1 and is refused before any
        // question, so the row stays as seeded.
        QTest::newRow("lowering below the used count")
            << "0"
            << "2" << QString() << true << QStringList{below}
            << "1|1|05/03 08:00|5|0|1|0|NULL|NULL";
        // Raising to 8 asks first, then stores 8 and keeps used at 1 as it was.
        QTest::newRow("raising keeps the booking service's counts")
            << "8"
            << "0" << QString() << true << QStringList{question, "Operação realizada com sucesso."}
            << "1|1|05/03 08:00|8|0|1|0|NULL|7";
        // The booking raises used to 4 while the question is answered. The typed 3 is then below 4
        // and refused, so the check uses the count read after the answer.
        QTest::newRow("a booking while the question is on screen")
            << "3"
            << "0"
            << "update mapa_disponibilidade_agenda set Qt_vaga_usada_geral = 4" << true
            << QStringList{question, below} << "1|1|05/03 08:00|5|0|4|0|NULL|NULL";
        // Answering No leaves the row as seeded and the screen in Browse.
        QTest::newRow("answered No") << "8"
                                     << "0" << QString() << false << QStringList{question}
                                     << "1|1|05/03 08:00|5|0|1|0|NULL|NULL";
    }
    void usedCounts() {
        QFETCH(QString, general);
        QFETCH(QString, female);
        QFETCH(QString, booking);
        QFETCH(bool, yes);
        QFETCH(QStringList, shown);
        QFETCH(QString, row);
        db->exec(insertRow(1, 1, 1, QDateTime(kDay, QTime(8, 0)), 5, 0, 1));
        messages->booking = booking;
        messages->answers = {yes};
        auto map = mapOn(kDay);
        changeCounts(*map, 1, general, female);
        QCOMPARE(messages->texts(), shown);
        QCOMPARE(mapRows(), QStringList{row});
        // Browse after No or after success. A refusal after Yes leaves Change, so the counts can
        // be retyped.
        const bool browsing =
            !yes || shown.contains(QStringLiteral("Operação realizada com sucesso."));
        QCOMPARE(map->mode(), browsing ? TfrmMapaDisponibilidade::Mode::Browse
                                       : TfrmMapaDisponibilidade::Mode::Change);
    }

    void aBookedRowIsNeitherDeletedNorMoved_data() {
        QTest::addColumn<int>("used");
        QTest::addColumn<QString>("booking");
        // Used is 1 from the start, or 0 with the booking raising it to 1 during the delete
        // question; both must refuse.
        QTest::newRow("booked before") << 1 << QString();
        QTest::newRow("booked during the question")
            << 0 << "update mapa_disponibilidade_agenda set Qt_vaga_usada_geral = 1";
    }
    void aBookedRowIsNeitherDeletedNorMoved() {
        QFETCH(int, used);
        QFETCH(QString, booking);
        db->exec(insertRow(1, 1, 1, QDateTime(kDay, QTime(8, 0)), 5, 0, used));
        messages->booking = booking;
        auto map = mapOn(kDay);
        // informations skips the question, so both cases compare only the refusal.
        test::click(*map, "bmpExcluir");
        QCOMPARE(
            informations(),
            QStringList{"O registro não pode ser excluído por ter sido usado em um agendamento."});
        QCOMPARE(mapRows().size(), 1);

        // The hour is locked, and a calendar click in change mode does not move it either.
        messages->messages.clear();
        // The booking is cleared so the rest runs against the used row with no further changes.
        messages->booking.clear();
        // Reloading the day brings in the used count that the booking wrote.
        map->showDay();
        moveToKey(*map, 1);
        test::click(*map, "bmpAlterar");
        QVERIFY(find<QLineEdit>(*map, "mkeHora")->isReadOnly());
        auto* calendar = find<QCalendarWidget>(*map, "mtcData");
        // A new date and a clicked signal while in Change mode must not leave that mode.
        calendar->setSelectedDate(kDay.addDays(1));
        emit calendar->clicked(kDay.addDays(1));
        QCOMPARE(map->mode(), TfrmMapaDisponibilidade::Mode::Change);
        // Gravar then refuses to move a used row, which keeps 05/03 08:00.
        test::click(*map, "bmpGravar");
        QCOMPARE(informations(),
                 QStringList{"O registro já foi usado em um agendamento: a data e a hora não podem "
                             "ser alteradas."});
        QVERIFY(mapRows().first().contains("|05/03 08:00|"));
    }

    // The grid stays free to move while a row is changed; the change goes to that row.
    void aChangeGoesToTheRowItStartedOn() {
        db->exec(insertRow(1, 1, 1, QDateTime(kDay, QTime(8, 0)), 4, 0));
        db->exec(insertRow(2, 2, 1, QDateTime(kDay, QTime(9, 0)), 3, 0));
        auto map = mapOn(kDay);
        moveToKey(*map, 1);
        test::click(*map, "bmpAlterar");
        find<QLineEdit>(*map, "mkeVagaGeral")->setText(QStringLiteral("6"));
        // Moving to row 2 after Alterar must not redirect the save: row 1 gets 6 and user 7, and
        // row 2 stays as seeded.
        moveToKey(*map, 2);
        test::click(*map, "bmpGravar");
        QCOMPARE(mapRows(), (QStringList{"1|1|05/03 08:00|6|0|0|0|NULL|7",
                                         "2|1|05/03 09:00|3|0|0|0|NULL|NULL"}));
    }

    void anUnusedRowIsDeleted() {
        db->exec(insertRow(1, 1, 1, QDateTime(kDay, QTime(8, 0)), 5, 0));
        auto map = mapOn(kDay);
        test::click(*map, "bmpExcluir");
        // The question and the success message both appear; the row is gone, and with no row left
        // Excluir is disabled.
        QCOMPARE(messages->texts(), (QStringList{"Tem certeza que deseja excluir?",
                                                 "Registro excluído com sucesso!"}));
        QVERIFY(mapRows().isEmpty());
        QVERIFY(!find<QPushButton>(*map, "bmpExcluir")->isEnabled());
    }

    void theAreaButtonRefusesInChangeMode() {
        db->exec(insertRow(1, 1, 1, QDateTime(kDay, QTime(8, 0)), 5, 0));
        auto map = mapOn(kDay);
        // No moveToKey is needed: the day's only row is current after loading.
        test::click(*map, "bmpAlterar");
        test::click(*map, "bmpAreas");
        QCOMPARE(informations(),
                 QStringList{"Não é permitido fazer alteração vinculando áreas de abrangências"});
    }

    // ---- All or nothing ----

    void aFailedAreaSaveWritesNothing() {
        // The trigger allows inserts while the table holds fewer than two rows, so of three area
        // rows the third fails. None of the three may remain.
        db->exec(
            "create trigger third before insert on mapa_disponibilidade_agenda when "
            "(select count(*) from mapa_disponibilidade_agenda) >= 2 "
            "begin select raise(abort, 'third row refused'); end");
        auto map = mapOn(kDay);
        test::click(*map, "bmpNovo");
        map->chooseAreas({{101, "a"}, {102, "b"}, {150, "c"}});
        enter(*map, Slot{});
        test::click(*map, "bmpGravar");
        QCOMPARE(informations(), QStringList{"Erro ao tentar gravar."});
        // No transaction was open when the error was shown.
        QCOMPARE(messages->openAtMessage, QList<bool>{false});
        QVERIFY(mapRows().isEmpty());
        // The entry survives the failure: still in New, with areas and count kept, so Gravar can
        // be pressed again.
        QCOMPARE(map->mode(), TfrmMapaDisponibilidade::Mode::New);
        QCOMPARE(map->chosenAreas(), (QList<qint64>{101, 102, 150}));
        QCOMPARE(find<QLineEdit>(*map, "mkeVagaGeral")->text(), QStringLiteral("5"));

        // With the trigger gone the same entry writes all three rows, returns to Browse and clears
        // the chosen areas.
        db->exec("drop trigger third");
        test::click(*map, "bmpGravar");
        QCOMPARE(mapRows().size(), 3);
        QCOMPARE(map->mode(), TfrmMapaDisponibilidade::Mode::Browse);
        QVERIFY(map->chosenAreas().isEmpty());
    }

    void aFailedCopyWritesNothing() {
        db->exec(insertRow(1, 1, 1, QDateTime(kDay, QTime(8, 0)), 5, 0));
        // One row exists and the limit is 3. Copying two days to the two target units needs four
        // inserts, and the third one is aborted.
        db->exec(
            "create trigger third before insert on mapa_disponibilidade_agenda when "
            "(select count(*) from mapa_disponibilidade_agenda) >= 3 "
            "begin select raise(abort, 'third row refused'); end");
        int refreshed = 0;
        // refreshed counts calls of the dialog's callback.
        auto dialog = copyDialog(QDate(2026, 8, 1), QDateTime(kDay, QTime(8, 0)), &refreshed);
        clickDay(*dialog, 3);
        clickDay(*dialog, 4);
        dialog->generate();
        QCOMPARE(informations(), QStringList{"Erro ao tentar gravar."});
        QCOMPARE(messages->openAtMessage, QList<bool>{false});
        QCOMPARE(mapRows().size(), 1);
        QCOMPARE(refreshed, 0);
        // Day 3 keeps its mark, "3  08:00", after the failure, so generate can be run again.
        QCOMPARE(cellText(*dialog, cellOf(*dialog, 3).y(), cellOf(*dialog, 3).x()),
                 QStringLiteral("3  08:00"));

        db->exec("drop trigger third");
        // The retry writes 2 days × 2 units = 4 rows, for 5 in all, and calls the callback once.
        dialog->generate();
        QCOMPARE(mapRows().size(), 5);
        QCOMPARE(refreshed, 1);
    }

    // ---- The copy dialog ----

    void monthGrids_data() {
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("rows12");  // rows 1 and 2
        // Row 0 holds the weekday names from Sunday. A month starting on a Saturday puts day 1 in
        // column 6, with the six cells before it empty.
        QTest::newRow("starting on a Saturday")
            << QDate(2026, 8, 1) << "Agosto" << QStringList{",,,,,,1", "2,3,4,5,6,7,8"};
        QTest::newRow("starting on a Sunday") << QDate(2026, 11, 1) << "Novembro"
                                              << QStringList{"1,2,3,4,5,6,7", "8,9,10,11,12,13,14"};
        QTest::newRow("April is Abriu")
            << QDate(2027, 4, 1) << "Abriu" << QStringList{",,,,1,2,3", "4,5,6,7,8,9,10"};
    }
    void monthGrids() {
        QFETCH(QDate, first);
        QFETCH(QString, name);
        QFETCH(QStringList, rows12);
        auto dialog = copyDialog(first, QDateTime(kDay, QTime(8, 0)));
        QCOMPARE(find<QLabel>(*dialog, "lblMes")->text(), name);
        // firstDay is the first of the month shown.
        QCOMPARE(dialog->firstDay(), first);
        QStringList rows;
        for (int r = 1; r <= 2; ++r) {
            QStringList cells;
            for (int c = 0; c < 7; ++c) cells << cellText(*dialog, r, c);
            rows << cells.join(u',');
        }
        QCOMPARE(rows, rows12);
        QCOMPARE(cellText(*dialog, 0, 0), QStringLiteral("Domingo"));
        QCOMPARE(cellText(*dialog, 0, 6), QStringLiteral("Sábado"));
        // The source panel lists species, hour, procedure and both counts from the CopySource.
        QCOMPARE(find<QPlainTextEdit>(*dialog, "mmoOrigem")->toPlainText(),
                 QStringLiteral("Especie:CANINA\nHora: 08:00\nProced.: CASTRAÇÃO\nVagas geral: "
                                "10\nVagas fem. grand.:0"));
    }

    void copiesGoInColumnOrderWithNothingUsed() {
        // The source row has 2 used; copies must start at 0 used.
        db->exec(insertRow(1, 1, 1, QDateTime(kDay, QTime(8, 0)), 10, 0, 2));
        auto dialog = copyDialog(QDate(2026, 8, 1), QDateTime(kDay, QTime(8, 0)));
        clickDay(*dialog, 10);  // a Monday
        clickDay(*dialog, 3);   // the Monday before
        clickDay(*dialog, 2);   // a Sunday: its column comes first
        clickDay(*dialog, 2);   // ...unmarked again
        clickDay(*dialog, 1);   // a Saturday: last
        // Text in "key - name" form picks unit 2 as the only target.
        find<QComboBox>(*dialog, "cbbUnidade")->setEditText(QStringLiteral("2 - Zona Norte"));
        dialog->generate();
        QCOMPARE(informations(), QStringList{"Operação realizada com sucesso."});
        // Rows are written column by column: the Monday column gives days 3 and 10, then the
        // Saturday column gives day 1. Day 2 was unmarked again and is absent. Each copy has 10
        // general, 0 used and user 7.
        QCOMPARE(
            mapRows(),
            (QStringList{"1|1|05/03 08:00|10|0|2|0|NULL|NULL", "2|1|03/08 08:00|10|0|0|0|NULL|7",
                         "2|1|10/08 08:00|10|0|0|0|NULL|7", "2|1|01/08 08:00|10|0|0|0|NULL|7"}));
    }

    void everyUnitExistingSlotsSkipped() {
        db->exec(insertRow(1, 1, 1, QDateTime(kDay, QTime(8, 0)), 10, 0));
        // Zona Norte already has a slot at 04/08 08:00, so that copy is skipped and listed.
        db->exec(insertRow(2, 2, 1, QDateTime(QDate(2026, 8, 4), QTime(8, 0)), 3, 0));
        auto dialog = copyDialog(QDate(2026, 8, 1), QDateTime(kDay, QTime(8, 0)));
        clickDay(*dialog, 3);
        clickDay(*dialog, 4);
        dialog->generate();
        // Two days for the active units other than "NÍVEL CENTRAL", less the one that exists.
        QCOMPARE(informations(),
                 QStringList{"Operação realizada com sucesso.\rJá existiam e não foram "
                             "copiadas:\r04/08/2026 08:00 - Zona Norte"});
        // 2 days × 2 units − 1 existing = 3 new rows, plus the 2 seeded = 5.
        QCOMPARE(mapRows().size(), 2 + 3);

        messages->messages.clear();
        // Running again finds all four slots taken, writes nothing and lists each of them.
        dialog->generate();
        QCOMPARE(informations(),
                 QStringList{"Nenhuma vaga foi copiada; já existiam:\r03/08/2026 08:00 - "
                             "Centro\r03/08/2026 08:00 - Zona Norte\r04/08/2026 08:00 - "
                             "Centro\r04/08/2026 08:00 - Zona Norte"});
        QCOMPARE(mapRows().size(), 5);
    }

    void aMidnightSlotMarkedByClickIsCopied() {
        db->exec(insertRow(1, 1, 1, QDateTime(kDay, QTime(0, 0)), 10, 0));
        auto dialog = copyDialog(QDate(2026, 8, 1), QDateTime(kDay, QTime(0, 0)));
        clickDay(*dialog, 3);
        // A midnight source marks the cell as "3 " with no hour, yet generate still copies it at
        // 00:00.
        QCOMPARE(cellText(*dialog, cellOf(*dialog, 3).y(), cellOf(*dialog, 3).x()),
                 QStringLiteral("3 "));
        find<QComboBox>(*dialog, "cbbUnidade")->setEditText(QStringLiteral("1 - Centro"));
        dialog->generate();
        QCOMPARE(mapRows().last(), QStringLiteral("1|1|03/08 00:00|10|0|0|0|NULL|7"));
    }

    void weekdayTickMarksMondayToFriday() {
        auto dialog = copyDialog(QDate(2026, 8, 1), QDateTime(kDay, QTime(8, 0)));
        // The Mon–Fri box marks each weekday cell with the hour in parentheses: Monday 3 is at row
        // 2, column 1, while Sunday 2 in column 0 stays plain.
        find<QCheckBox>(*dialog, "chkSegSex")->click();
        QCOMPARE(cellText(*dialog, 2, 1), QStringLiteral("3 (08:00)"));
        QCOMPARE(cellText(*dialog, 2, 0), QStringLiteral("2"));
        QCOMPARE(cellText(*dialog, 1, 0), QString());
        // Row 1, column 0 comes before day 1 and is empty; toggling it marks nothing.
        dialog->toggle(1, 0);  // an empty cell is not marked
        QCOMPARE(cellText(*dialog, 1, 0), QString());
    }

    void badCopies_data() {
        QTest::addColumn<bool>("mark");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("message");
        // Nothing marked, with every unit as target.
        QTest::newRow("no day marked") << false << "Todas unidades"
                                       << "Nenhum dia foi marcado.";
        // Text that matches no list entry is refused; it is not read for its key.
        QTest::newRow("a typed unit not in the list")
            << true << "1 or 1=1 - X"
            << "Selecione uma unidade da lista ou \"Todas unidades\".";
        // NÍVEL CENTRAL is active, but it is not accepted as a target.
        QTest::newRow("NÍVEL CENTRAL is no target")
            << true << "3 - NÍVEL CENTRAL"
            << "Selecione uma unidade da lista ou \"Todas unidades\".";
    }
    void badCopies() {
        QFETCH(bool, mark);
        QFETCH(QString, unit);
        QFETCH(QString, message);
        db->exec(insertRow(1, 1, 1, QDateTime(kDay, QTime(8, 0)), 10, 0));
        auto dialog = copyDialog(QDate(2026, 8, 1), QDateTime(kDay, QTime(8, 0)));
        if (mark) clickDay(*dialog, 3);
        find<QComboBox>(*dialog, "cbbUnidade")->setEditText(unit);
        dialog->generate();
        QCOMPARE(informations(), QStringList{message});
        // Each refusal leaves only the seeded row.
        QCOMPARE(mapRows().size(), 1);
    }

    void theMonthOffsetOutlivesTheDialog() {
        db->exec(insertRow(1, 1, 1, QDateTime(kDay, QTime(8, 0)), 10, 0));
        const QDate now = QDate::currentDate();
        {
            // Offset 0 opens on the current month; two clicks on bmpProximo move it two months
            // ahead.
            TfrmMapaDisponibilidadeClone dialog(source(QDateTime(kDay, QTime(8, 0))), {});
            QCOMPARE(dialog.firstDay(), QDate(now.year(), now.month(), 1));
            find<QPushButton>(dialog, "bmpProximo")->click();
            find<QPushButton>(dialog, "bmpProximo")->click();
        }
        // A new dialog opens two months ahead, so the offset outlived the first dialog; cleanup
        // resets it.
        TfrmMapaDisponibilidadeClone again(source(QDateTime(kDay, QTime(8, 0))), {});
        QCOMPARE(again.firstDay(), QDate(now.year(), now.month(), 1).addMonths(2));
    }

    void copyNeedsACurrentRow() {
        auto map = mapOn(kDay);
        // kDay has no rows here, so Clonar has no current row to copy.
        test::click(*map, "bmpClonar");
        QCOMPARE(informations(),
                 QStringList{"É preciso ter um agenda cadastrada para poder clonar."});
    }

    // ---- Month summary ----

    void monthSummary() {
        const QDate now = QDate::currentDate();
        const QDate fifth(now.year(), now.month(), 5), ninth(now.year(), now.month(), 9);
        // Rows 1 to 5 fall on the 5th and 9th of the current month. Row 6 is a month earlier and
        // must not appear.
        db->exec(insertRow(1, 1, 1, QDateTime(fifth, QTime(8, 0)), 4, 0, 1, "101"));
        db->exec(insertRow(2, 1, 1, QDateTime(fifth, QTime(8, 0)), 6, 1));
        db->exec(insertRow(3, 1, 2, QDateTime(fifth, QTime(0, 0)), 2, 0));
        db->exec(insertRow(4, 2, 2, QDateTime(ninth, QTime(13, 30)), 3, 0, 2));
        db->exec(insertRow(5, 2, 1, QDateTime(ninth, QTime(13, 30)), 2, 0));
        db->exec(insertRow(6, 1, 1, QDateTime(fifth.addMonths(-1), QTime(8, 0)), 9, 9));
        static const char* const months[] = {"Janeiro",  "Fevereiro", "Março",    "Abril",
                                             "Maio",     "Junho",     "Julho",    "Agosto",
                                             "Setembro", "Outubro",   "Novembro", "Dezembro"};
        // The names are indexed by month − 1: month 3 is Março.
        const QString month =
            QString::fromUtf8(months[now.month() - 1]) + " de " + QString::number(now.year());
        // A 95-dash line closes each unit's block.
        const QString rule(95, u'-');
        // Per unit: title, a Dia line per day, one line per slot, the rule, totals and a two-space
        // line. Midnight shows an empty hour, and rows with no area read as regional. Rows sharing
        // unit, day, hour and area are summed across species: Zona Norte's 3 + 2 = 5, with 2 used.
        // Centro totals 2 + 6 + 4 = 12 general and 1 female.
        const QStringList expected{
            "==============Centro=============",
            "Dia 05 de " + month,
            "   * Hs  Vaga para toda regional, vagas geral:2, vagas para fêmea:0, qt usada "
            "geral:0, qt usada fêmea:0",
            "   *  08:00Hs  Vaga para toda regional, vagas geral:6, vagas para fêmea:1, qt usada "
            "geral:0, qt usada fêmea:0",
            "   *  08:00Hs  101 - VILA NOVA, vagas geral:4, vagas para fêmea:0, qt usada geral:1, "
            "qt usada fêmea:0",
            rule,
            "Total de vagas geral:12 total de vagas Fêmea:1  qt usada geral: 1 qt usada fêmea:0",
            "  ",
            "==============Zona Norte=============",
            "Dia 09 de " + month,
            "   *  13:30Hs  Vaga para toda regional, vagas geral:5, vagas para fêmea:0, qt usada "
            "geral:2, qt usada fêmea:0",
            rule,
            "Total de vagas geral:5 total de vagas Fêmea:0  qt usada geral: 2 qt usada fêmea:0",
            "  "};
        // The summary covers the current month as soon as it is built.
        scheduling::TfrmMapaDisponibilidadeInformacao summary;
        QCOMPARE(summary.text().split(u'\n'), expected);
    }

    void anEmptyMonthSummary() {
        // Only a next-month row exists, so the text is just the rule, zero totals and the closing
        // line.
        db->exec(
            insertRow(1, 1, 1, QDateTime(QDate::currentDate().addMonths(1), QTime(8, 0)), 4, 0));
        scheduling::TfrmMapaDisponibilidadeInformacao summary;
        QCOMPARE(summary.text().split(u'\n'),
                 (QStringList{QString(95, u'-'),
                              "Total de vagas geral:0 total de vagas Fêmea:0  qt usada geral: 0 "
                              "qt usada fêmea:0",
                              "  "}));
    }

    // ---- Coverage-area picker ----

    void picker_data() {
        QTest::addColumn<QString>("district");
        QTest::addColumn<QStringList>("lines");
        // One district lists only its active areas: 103 is in the same district, but inactive, and
        // is absent.
        QTest::newRow("one district")
            << "D.S.CORVELO" << QStringList{"D.S.CORVELO - 101 - VILA NOVA"};
        // In code order 150 follows 102, so it takes D.S.CENTRO SUL. 5 has no line before it and
        // gets an empty district, and the lines come out sorted by their text.
        QTest::newRow("every district, unknown districts take the line before")
            << "Todos os distritos"
            << QStringList{" - 5 - SEM DISTRITO", "D.S.CENTRO SUL - 102 - JARDIM",
                           "D.S.CENTRO SUL - 150 - BAIRRO NOVO", "D.S.CORVELO - 101 - VILA NOVA",
                           "D.S.LESTE - 12345 - CINCO DIGITOS"};
    }
    void picker() {
        QFETCH(QString, district);
        QFETCH(QStringList, lines);
        auto map = mapOn(kDay);
        test::click(*map, "bmpNovo");
        auto* picker = new scheduling::TfrmVagasAreaAbrangencia(map.get());
        std::unique_ptr<QWidget> owned(picker);
        picker->showDistrict(district);
        auto* list = find<QListWidget>(*picker, "lstAreas");
        QStringList shown;
        for (int i = 0; i < list->count(); ++i) shown << list->item(i)->text();
        QCOMPARE(shown, lines);
        // Selecting all and finishing hands every listed code to the map in list order. The code
        // is the middle " - " field of each line.
        picker->selectAll(true);
        picker->finish();
        QList<qint64> codes;
        for (int i = 0; i < list->count(); ++i)
            codes << list->item(i)->text().section(QStringLiteral(" - "), 1, 1).toLongLong();
        QCOMPARE(map->chosenAreas(), codes);
        // The map then shows a summary label and marks the areas button as having a selection.
        QVERIFY(find<QLabel>(*map, "lblResumo")->text().startsWith(QStringLiteral("Resumo: [")));
        QCOMPARE(find<QPushButton>(*map, "bmpAreas")->text(),
                 QStringLiteral("* Áreas de abrangência selecionada."));
    }

    // The map's own windows, which the menu does not open: focus, names, widths, mnemonics.
    void windowsOpenReadyForTheKeyboard_data() {
        QTest::addColumn<QString>("window");
        QTest::newRow("picker") << "picker";
        QTest::newRow("month summary") << "summary";
        QTest::newRow("copy dialog") << "copy";
    }
    void windowsOpenReadyForTheKeyboard() {
        QFETCH(QString, window);
        // A current-month row gives the summary and the copy dialog something to show.
        db->exec(insertRow(1, 1, 1, QDateTime(QDate::currentDate(), QTime(8, 0)), 4, 0, 0, "101"));
        auto map = mapOn(kDay);
        std::unique_ptr<QWidget> shown;
        if (window == u"picker") {
            auto* picker = new scheduling::TfrmVagasAreaAbrangencia(map.get());
            picker->showDistrict(QStringLiteral("Todos os distritos"));
            shown.reset(picker);
        } else if (window == u"summary") {
            shown = std::make_unique<scheduling::TfrmMapaDisponibilidadeInformacao>();
        } else {
            shown = copyDialog(QDate::currentDate(), QDateTime(kDay, QTime(8, 0)));
        }
        shown->show();
        QVERIFY(QTest::qWaitForWindowActive(shown.get()));
        // The first control is focused as the caller would do, and then the audit must report
        // nothing.
        focusFirstControl(shown.get());
        QCOMPARE(test::auditWindow(*shown), QStringList{});
    }

    void aPickerOutlivingItsMapWritesNowhere() {
        auto map = mapOn(kDay);
        std::unique_ptr<scheduling::TfrmVagasAreaAbrangencia> picker(
            new scheduling::TfrmVagasAreaAbrangencia(map.get()));
        picker->showDistrict(QStringLiteral("Todos os distritos"));
        picker->selectAll(true);
        // The map is destroyed before finish runs; the test expects finish to return normally.
        map.reset();
        picker->finish();
    }
};

QTEST_MAIN(MapsTest)
#include "tst_maps.moc"
