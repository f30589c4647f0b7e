// The lookup list: its entries and key index, the bound field it follows, the keyboard, and
// the room it asks for.

#include <QAbstractItemView>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>

#include "common/dbwidgets.h"
#include "db/recordset.h"
#include "support/shell.h"
#include "support/testdatabases.h"

using namespace orbadil;

namespace {

db::Query units() {
    db::Query q;
    q.add(QStringLiteral("select id_unidade_trabalho, nome, ind_status from unidade_trabalho"))
        .add(QStringLiteral("order by id_unidade_trabalho"));
    return q;
}

void loadUnits(DbLookupCombo& list) {
    list.loadList(units(), QStringLiteral("id_unidade_trabalho"), QStringLiteral("nome"),
                  QStringLiteral("ind_status"));
}

// Where the combo draws its text, at the size it has.
int textRoom(const QComboBox& combo) {
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.rect = combo.rect();
    option.frame = combo.hasFrame();
    return combo.style()
        ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo)
        .width();
}

enum class Change { Reload, Append, Rename, Remove, Clear };

}  // namespace

class DbWidgetsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestDatabases> db;

    // Units 1 CENTRO, 2 NORTE (inactive) and 3 SUL.
    void threeUnits() {
        test::AccessRows rows(*db);
        rows.unit(1, QStringLiteral("CENTRO"));
        rows.unit(2, QStringLiteral("NORTE"), QStringLiteral("INATIVO"));
        rows.unit(3, QStringLiteral("SUL"));
    }

    // Attendances booked at units 2, 99 (none such) and none, then 3, in this order.
    std::unique_ptr<db::RecordSet> bookings() {
        for (const char* unit : {"2", "99", "null", "3"})
            db->exec(QStringLiteral("insert into atendimento (Id_Unidade_Agendada) values (%1)")
                         .arg(QLatin1String(unit)));
        auto set = std::make_unique<db::RecordSet>();
        set->setTable(QStringLiteral("atendimento"), QStringLiteral("Id_Atendimento"), true);
        set->add(QStringLiteral("select * from atendimento order by Id_Atendimento"));
        set->open();
        return set;
    }

  private slots:
    void init() {
        db = std::make_unique<test::TestDatabases>();
        threeUnits();
    }
    void cleanup() { db.reset(); }

    // Keys compare as their text without surrounding blanks, whatever type holds them; the
    // first of a repeated key wins; a null key is never found. Finding and locating agree.
    void keyLookup_data() {
        QTest::addColumn<QVariant>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("integer") << QVariant(1) << QStringLiteral("CENTRO");
        QTest::newRow("long long") << QVariant(qlonglong(3)) << QStringLiteral("SUL");
        QTest::newRow("real") << QVariant(3.0) << QStringLiteral("SUL");
        QTest::newRow("number as text, blanks around")
            << QVariant(QStringLiteral(" 3 ")) << QStringLiteral("SUL");
        QTest::newRow("repeated key: the first entry") << QVariant(2) << QStringLiteral("NORTE");
        QTest::newRow("text key") << QVariant(QStringLiteral(" A1")) << QStringLiteral("LETRAS");
        QTest::newRow("text key in other case") << QVariant(QStringLiteral("a1")) << QString();
        QTest::newRow("leading zeros")
            << QVariant(QStringLiteral("007")) << QStringLiteral("ZEROS");
        QTest::newRow("the number without its zeros") << QVariant(7) << QString();
        QTest::newRow("null") << QVariant() << QString();
        QTest::newRow("unknown") << QVariant(99) << QString();
    }
    void keyLookup() {
        QFETCH(QVariant, key);
        QFETCH(QString, text);
        DbLookupCombo list;
        loadUnits(list);
        list.addItem(QStringLiteral("REPETIDO"), 2);
        list.addItem(QStringLiteral("SEM CHAVE"));
        list.addItem(QStringLiteral("LETRAS"), QStringLiteral("A1"));
        list.addItem(QStringLiteral("ZEROS"), QStringLiteral("007"));
        QCOMPARE(list.textOf(key), text);
        // Locating makes that entry current; an unknown key leaves the current one.
        list.setCurrentIndex(0);
        const QString first = list.currentText();
        QCOMPARE(list.locate(key), !text.isEmpty());
        QCOMPARE(list.currentText(), text.isEmpty() ? first : text);
    }

    // Whatever changes the entries, a key is found where it now stands, or not at all.
    void keyLookupAfterAChange_data() {
        QTest::addColumn<int>("change");
        QTest::addColumn<QStringList>("expected");  // the texts of keys 1 to 4
        QTest::newRow("read again")
            << int(Change::Reload) << QStringList{{}, "NORTE NOVO", "SUL", "LESTE"};
        QTest::newRow("entry added")
            << int(Change::Append) << QStringList{"CENTRO", "NORTE", "SUL", "OESTE"};
        QTest::newRow("entry renamed")
            << int(Change::Rename) << QStringList{"CENTRO", "NORTE", "SUL ALTERADO", {}};
        QTest::newRow("first entry removed")
            << int(Change::Remove) << QStringList{{}, "NORTE", "SUL", {}};
        QTest::newRow("cleared") << int(Change::Clear) << QStringList{{}, {}, {}, {}};
    }
    void keyLookupAfterAChange() {
        QFETCH(int, change);
        QFETCH(QStringList, expected);
        DbLookupCombo list;
        loadUnits(list);
        QCOMPARE(list.textOf(2), QStringLiteral("NORTE"));  // the index is built
        switch (Change(change)) {
            case Change::Reload:
                db->exec(
                    QStringLiteral("delete from unidade_trabalho where id_unidade_trabalho = 1"));
                db->exec(
                    QStringLiteral("update unidade_trabalho set nome = 'NORTE NOVO' where "
                                   "id_unidade_trabalho = 2"));
                test::AccessRows(*db).unit(4, QStringLiteral("LESTE"));
                loadUnits(list);
                break;
            case Change::Append:
                list.addItem(QStringLiteral("OESTE"), 4);
                break;
            case Change::Rename:
                list.setItemText(2, QStringLiteral("SUL ALTERADO"));
                break;
            case Change::Remove:
                list.removeItem(0);
                break;
            case Change::Clear:
                list.clear();
                break;
        }
        for (int key = 1; key <= 4; ++key) QCOMPARE(list.textOf(key), expected[key - 1]);
    }

    // The list shows the current row's key, or nothing for a key it lacks, row after row, and
    // again after the list is read anew.
    void followsTheBoundField_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("extra");
        QTest::newRow("a key of the list")
            << 0 << QStringLiteral("NORTE") << QStringLiteral("INATIVO");
        QTest::newRow("a key the list lacks") << 1 << QString() << QString();
        QTest::newRow("no key") << 2 << QString() << QString();
        QTest::newRow("after one it lacks")
            << 3 << QStringLiteral("SUL") << QStringLiteral("ATIVO");
    }
    void followsTheBoundField() {
        QFETCH(int, row);
        QFETCH(QString, shown);
        QFETCH(QString, extra);
        auto set = bookings();
        DbLookupCombo list;
        loadUnits(list);
        list.bind(set.get(), QStringLiteral("Id_Unidade_Agendada"));
        for (int r = 0; r <= row; ++r) set->moveTo(r);
        QCOMPARE(list.currentText(), shown);
        QCOMPARE(list.extra(), extra);
        QCOMPARE(list.key().isNull(), shown.isEmpty());
        loadUnits(list);
        QCOMPARE(list.currentText(), shown);
        QCOMPARE(set->value(QStringLiteral("Id_Unidade_Agendada")).isNull(), row == 2);
    }

    // Typing a letter picks the first entry it begins, and stores its key, only while the row
    // is edited.
    void typeAheadOnlyWhileEditing() {
        auto set = bookings();
        DbLookupCombo list;
        loadUnits(list);
        list.bind(set.get(), QStringLiteral("Id_Unidade_Agendada"));
        list.show();
        QTest::keyClicks(&list, QStringLiteral("s"));
        QCOMPARE(list.currentText(), QStringLiteral("NORTE"));
        QCOMPARE(set->value(QStringLiteral("Id_Unidade_Agendada")).toInt(), 2);
        set->edit();
        QTest::keyClicks(&list, QStringLiteral("s"));
        QCOMPARE(list.currentText(), QStringLiteral("SUL"));
        QCOMPARE(set->value(QStringLiteral("Id_Unidade_Agendada")).toInt(), 3);
        QTest::keyClick(&list, Qt::Key_Up);
        QCOMPARE(set->value(QStringLiteral("Id_Unidade_Agendada")).toInt(), 2);
    }

    // Short or long, a list asks room for its widest text, wherever that text stands.
    void asksRoomForItsWidestText_data() {
        QTest::addColumn<int>("entries");
        QTest::newRow("short list") << 10;
        QTest::newRow("long list") << 5000;
    }
    void asksRoomForItsWidestText() {
        QFETCH(int, entries);
        QStringList names;
        for (int i = 0; i < entries; ++i)
            names << QStringLiteral("MARIA %1").arg(i, 5, 10, QLatin1Char('0'));
        const QString widest = QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
        names[entries / 2] = widest;
        names[entries / 3] =
            QStringLiteral("iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii");  // longer, narrower
        DbLookupCombo list;
        list.setValues(names);
        list.setCurrentIndex(entries / 2);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        for (const QSize size : {list.sizeHint(), list.minimumSizeHint()}) {
            list.resize(size);
            QVERIFY2(textRoom(list) >= list.fontMetrics().horizontalAdvance(widest),
                     qPrintable(QStringLiteral("%1 < %2")
                                    .arg(textRoom(list))
                                    .arg(list.fontMetrics().horizontalAdvance(widest))));
        }
        list.showPopup();
        QVERIFY(list.view()->isVisible());
        QCOMPARE(list.view()->currentIndex().row(), entries / 2);
        list.hidePopup();
        // Read again short, the list is measured whole again.
        list.setValues({QStringLiteral("SIM"), widest});
        list.setCurrentIndex(1);
        list.resize(list.sizeHint());
        QVERIFY(textRoom(list) >= list.fontMetrics().horizontalAdvance(widest));
    }
};

QTEST_MAIN(DbWidgetsTest)
#include "tst_dbwidgets.moc"
