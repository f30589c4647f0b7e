/*
 * Checks the process-wide formats that applyRegionalSettings installs and the helpers that rely on
 * them: decimals with a comma and no grouping, day/month/year dates, the time zone variable,
 * message text and edit masks. initTestCase first sets a US English default locale, so each test
 * shows the program's settings overriding it. The mask tests convert masks written as mask;literal
 * flag;blank character into Qt input masks, type into a QLineEdit and read back the value that
 * would be stored.
 */
#include <QDateEdit>
#include <QLineEdit>
#include <QtTest>

#include "common/editmask.h"
#include "common/formats.h"
#include "common/messages.h"

using namespace orbadil;

class TestFormats : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        // Whatever the machine says, the program's formats win.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        applyRegionalSettings();
    }

    // The zone is named once, and local times stay what they were.
    void zoneIsNamedAsTheSystemHasIt() {
        // qgetenv gives a null array when TZ is unset, so saved.isNull tells unset apart from
        // set-but-empty when TZ is restored at the end.
        const QByteArray saved = qgetenv("TZ");
        qunsetenv("TZ");
        QList<int> offsets;
        // A winter time, a summer time and one from 1999, their offsets taken before the settings
        // change.
        const QList<QDateTime> moments = {QDateTime(QDate(2024, 1, 15), QTime(12, 0)),
                                          QDateTime(QDate(2024, 7, 15), QTime(3, 30)),
                                          QDateTime(QDate(1999, 10, 10), QTime(0, 0))};
        for (const QDateTime& m : moments) offsets << m.offsetFromUtc();
        applyRegionalSettings();
        const bool system = QFileInfo::exists(QStringLiteral("/etc/localtime"));
        // With TZ unset, the settings name the system zone file when it exists and leave TZ empty
        // otherwise.
        QCOMPARE(qgetenv("TZ"), system ? QByteArray(":/etc/localtime") : QByteArray());
        for (qsizetype i = 0; i < moments.size(); ++i)
            QCOMPARE(QDateTime(moments[i].date(), moments[i].time()).offsetFromUtc(), offsets[i]);
        if (saved.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", saved);
    }

    void decimals_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("half") << 2.5 << "2,5";
        QTest::newRow("whole") << 3.0 << "3";
        QTest::newRow("negative") << -0.25 << "-0,25";
        QTest::newRow("zero") << 0.0 << "0";
        // 1234.75 shows no thousands separator, so formatting and parsing agree without a grouping
        // character.
        QTest::newRow("thousands without separator") << 1234.75 << "1234,75";
    }
    void decimals() {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(formatDecimal(value), text);
        // Each text parses back to its exact value, and the default QLocale formats it the same
        // way, so the settings replaced that default.
        QCOMPARE(*parseDecimal(text), value);
        QCOMPARE(QLocale().toString(value), text);
    }

    void badDecimalsAreRefused() {
        // Empty text, letters, two commas and dot grouping are each refused: parseDecimal gives an
        // empty result, not a partial number.
        for (const char* bad : {"", "abc", "2,5,1", "1.000,5"})
            QVERIFY2(!parseDecimal(QString::fromLatin1(bad)), bad);
    }

    void dates() {
        QCOMPARE(formatDate(QDate(2026, 3, 5)), QStringLiteral("05/03/2026"));
        QCOMPARE(formatDateTime(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 1))),
                 QStringLiteral("31/12/2026 23:59:01"));
        // Surrounding blanks are trimmed. 29/02 passes in the leap year 2024 but not in 2026, and
        // ISO order, month 13 and the short form are refused.
        QCOMPARE(*parseDate(" 29/02/2024 "), QDate(2024, 2, 29));
        for (const char* bad : {"29/02/2026", "2026-03-05", "05/13/2026", "", "5/3/26"})
            QVERIFY2(!parseDate(QString::fromLatin1(bad)), bad);
        // An invalid date formats as empty text.
        QCOMPARE(formatDate(QDate()), QString());
    }

    void widgetsFollowTheProcessFormats() {
        QDateEdit edit(QDate(2026, 3, 5));
        // A widget built after the settings shows dd/MM/yyyy without being told to.
        QCOMPARE(edit.text(), QStringLiteral("05/03/2026"));
    }

    void messagesTurnCarriageReturnsIntoLineBreaks() {
        // A lone CR and a CR LF pair each become one line break.
        QCOMPARE(messageText("Primeira\rSegunda\r\nTerceira"),
                 QStringLiteral("Primeira\nSegunda\nTerceira"));
    }

    // Masks as the screens write them: what a user types and what is stored.
    void editMasks_data() {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        // Flag 0 stores only the typed characters and flag 1 keeps the mask's literals, so the
        // phone typed as 1132345678 is stored as (11)32345678. A letter typed where a digit goes
        // is skipped, and > turns letters to upper case.
        QTest::newRow("CPF without literals") << "999.999.999-99;0;_"
                                              << "52998224725"
                                              << "52998224725";
        QTest::newRow("CPF half typed") << "999.999.999-99;0;_"
                                        << "5299"
                                        << "5299";
        QTest::newRow("nothing typed") << "999.999.999-99;0;_"
                                       << ""
                                       << "";
        QTest::newRow("phone keeps its parentheses") << "(99)9999##9999;1;_"
                                                     << "1132345678"
                                                     << "(11)32345678";
        QTest::newRow("empty phone is empty") << "(99)99999-9999;1;_"
                                              << ""
                                              << "";
        QTest::newRow("postcode") << "99999-999;0;_"
                                  << "39990010"
                                  << "39990010";
        QTest::newRow("letters refused where digits go") << "99999-999;0;_"
                                                         << "3999A0010"
                                                         << "39990010";
        QTest::newRow("company number takes letters, upper-cased") << ">aa.aaa.aaa/aaaa-99;0;_"
                                                                   << "12abc34501de35"
                                                                   << "12ABC34501DE35";
        QTest::newRow("date keeps its slashes") << "!99/99/99;1;_"
                                                << "010320"
                                                << "01/03/20";
    }
    void editMasks() {
        QFETCH(QString, mask);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QLineEdit edit;
        applyEditMask(&edit, mask);
        // Typing starts from the mask's first position.
        edit.setCursorPosition(0);
        QTest::keyClicks(&edit, typed);
        QCOMPARE(maskedValue(edit, convertEditMask(mask).saveLiterals), stored);
        // A stored value shows again as it was typed.
        QLineEdit shown;
        applyEditMask(&shown, mask);
        shown.setText(stored);
        QCOMPARE(maskedValue(shown, convertEditMask(mask).saveLiterals), stored);
    }

    // The same masks in Qt's notation, and the value a few keys leave.
    void editMaskNotation_data() {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("qt");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        // In these rows the digit characters 9 and 0 trade places, L becomes A, the literal flag
        // is dropped and the blank character kept. An escaped letter stays a literal, so >LL\A-0
        // typed as ab7 stores AB7, without the literal A and the dash.
        QTest::newRow("postcode") << "99999-999;0;_"
                                  << "00000-000;_"
                                  << "39990101"
                                  << "39990101";
        QTest::newRow("postcode, part typed") << "99999-999;0;_"
                                              << "00000-000;_"
                                              << "3999"
                                              << "3999";
        QTest::newRow("CPF") << "000.000.000-00;0;_"
                             << "999.999.999-99;_"
                             << "12345678909"
                             << "12345678909";
        QTest::newRow("phone keeps its literals") << "(00)0000-0000;1;_"
                                                  << "(99)9999-9999;_"
                                                  << "1132345678"
                                                  << "(11)3234-5678";
        QTest::newRow("letters and an escaped literal") << ">LL\\A-0;0; "
                                                        << ">AA\\A-9; "
                                                        << "ab7"
                                                        << "AB7";
    }
    void editMaskNotation() {
        QFETCH(QString, mask);
        QFETCH(QString, qt);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QCOMPARE(convertEditMask(mask).inputMask, qt);
        QLineEdit edit;
        applyEditMask(&edit, mask);
        edit.setCursorPosition(0);
        QTest::keyClicks(&edit, typed);
        QCOMPARE(maskedValue(edit, convertEditMask(mask).saveLiterals), stored);
    }
};

QTEST_MAIN(TestFormats)
#include "tst_formats.moc"
