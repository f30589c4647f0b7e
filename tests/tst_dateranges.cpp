// day(), month() and year() tests as the embedded database runs them: an index range beside
// the tests, and the rows always those of the statement as written.

#include <QRandomGenerator>
#include <QtTest>

#include "attendance/agendastatements.h"
#include "db/dialect/rewriter.h"
#include "scheduling/tfrmmapadisponibilidadeinformacao.h"
#include "support/rangedtable.h"
#include "support/testdatabases.h"

using namespace orbadil;
using namespace Qt::StringLiterals;

namespace {

// Returns the SQL of the first statement the rewrite yields; every test here rewrites a single
// select, so only that first result is examined, and front() needs the result to be non-empty.
QString rewritten(const db::SqliteRewriter& rewriter, const QString& statement) {
    return rewriter.rewriteUncached(statement).front().sql;
}

// The text form in which the tests insert moments, so random and clock-based rows are stored in
// the same shape as the fixed edge dates.
const QString kStored = u"yyyy-MM-dd HH:mm:ss"_s;

// The edges of days, months and years, and random moments around them.
QStringList storedDates() {
    // The fixed dates sit on the edges of days, months, years and the leap day, and "2024-03-15"
    // has no time part at all, so a range must treat a bare day like that day's midnight.
    QStringList dates = {u"2023-12-31 23:59:59"_s, u"2024-01-01 00:00:00"_s,
                         u"2024-02-29 12:00:00"_s, u"2024-03-01 00:00:00"_s,
                         u"2024-03-15 00:00:00"_s, u"2024-03-15 23:59:59"_s,
                         u"2024-03-16 00:00:00"_s, u"2024-12-31 23:59:59"_s,
                         u"2025-01-01 00:00:00"_s, u"2024-03-15"_s};
    // A fixed seed gives the same 1500 moments on every run, so a failing comparison can be
    // repeated.
    QRandomGenerator random(20261213);
    const QDateTime from(QDate(2023, 12, 1), QTime(0, 0));
    // 400 days of seconds (34,560,000) from 2023-12-01 reaches 2025-01-04, so the random moments
    // cover all of 2024 and both year edges around it.
    for (int i = 0; i < 1500; ++i)
        dates << from.addSecs(random.bounded(400 * 86400)).toString(kStored);
    return dates;
}

// Every way the agenda and its summary test a day, a month or a year, and a few others.
QStringList conditionsFor(QDate date) {
    // Day and month come zero-padded, so 2024-03-05 gives "05" and "03" in the conditions, as the
    // program's statements write them.
    const QString day = date.toString(u"dd"_s);
    const QString month = date.toString(u"MM"_s);
    const QString year = date.toString(u"yyyy"_s);
    // Besides plain conjunctions, the list mixes the order of parts, an "or", a "not", a null
    // test, datepart forms and convert-to-text forms, so each shape the rewriter might or might
    // not turn into a range is checked for unchanged rows.
    return {
        u"day(d)=%1 and month(d)=%2 and year(d)=%3"_s.arg(day, month, year),
        u"month(d)=%1 and year(d)=%2"_s.arg(month, year),
        u"year(d)=%1"_s.arg(year),
        u"year(d)=%1 and day(d)=%2"_s.arg(year, day),
        u"day(d)=%1 and month(d)=%2"_s.arg(day, month),
        u"year(d)=%1 or id = 1"_s.arg(year),
        u"n is null and (year(d)=%1 and month(d)=%2)"_s.arg(year, month),
        u"not year(d)=%1 and month(d)=%2"_s.arg(year, month),
        u"datepart(day,d)=%1 and datepart(month,d)=%2 and datepart(year,d)=%3"_s.arg(day, month,
                                                                                     year),
        u"convert(char(10),d, 120) = convert(char(10),'%1-%2-%3-', 120)"_s.arg(year, month, day),
        u"convert(varchar(7), d, 120) = '%1-%2'"_s.arg(year, month),
        u"convert(char(4), d, 120) = '%1 ' and n is null"_s.arg(year)};
}

}  // namespace

// Each private slot is a Qt Test case, and each slot ending in _data supplies the rows for the
// slot of the same name.
class TestDateRanges : public QObject {
    Q_OBJECT

  private slots:
    // What the translation gives where "data_hora_atendimento" leads an index.
    void rewrites_data() {
        QTest::addColumn<QString>("condition");
        // An expected value such as "!>=" passes only when the rewritten SQL contains no ">=" at
        // all, that is, when no range was added.
        QTest::addColumn<QString>("expected");  // a piece of the result; "!" before: must not be
        const auto row = [](const char* name, const char* condition, const QString& expected) {
            QTest::newRow(name) << QString::fromUtf8(condition) << expected;
        };
        // A full date gives the half-open range from that day to the next; the year test stays
        // beside it as an integer cast, so the rows are unchanged.
        row("day",
            "day(data_hora_atendimento)=15 and month(data_hora_atendimento)=03 and "
            "year(data_hora_atendimento)=2024",
            u"CAST(year(data_hora_atendimento) AS INTEGER) = 2024 and data_hora_atendimento >= "
            u"'2024-03-15' and data_hora_atendimento < '2024-03-16'"_s);
        // For month 12 the upper bound rolls into January of the next year, and the table alias is
        // kept on both bounds.
        row("month", "month(a.data_hora_atendimento)=12 and year(a.data_hora_atendimento)=2024",
            u"a.data_hora_atendimento >= '2024-12-01' and a.data_hora_atendimento < "
            u"'2025-01-01'"_s);
        // The column matches whatever its case, and the written case is kept in the output.
        row("year", "year(Data_Hora_Atendimento)=2024",
            u"Data_Hora_Atendimento >= '2024-01-01' and Data_Hora_Atendimento < '2025-01-01'"_s);
        row("datepart, as the availability map writes it",
            "DATEPART(day,data_hora_atendimento) = 13 and DATEPART(month,data_hora_atendimento) "
            "= 01 and DATEPART(year,data_hora_atendimento) = 2027",
            u"data_hora_atendimento >= '2027-01-13' and data_hora_atendimento < '2027-01-14'"_s);
        row("datepart by abbreviation", "datepart(yyyy, data_hora_atendimento) = 2024",
            u"data_hora_atendimento >= '2024-01-01' and data_hora_atendimento < '2025-01-01'"_s);
        row("datepart of another part", "datepart(week, data_hora_atendimento) = 2024", u"!>="_s);
        // Tests against the clock become bounds that SQLite's date() computes when the statement
        // runs, from the start of the current month to one month later.
        row("the clock's month, as the map's summary writes it",
            "DATEPART(year,data_hora_atendimento) = DATEPART(year,GETDATE()) and "
            "DATEPART(MONTH,data_hora_atendimento) = DATEPART(MONTH,GETDATE())",
            u"data_hora_atendimento >= date(getdate(), 'start of month') and "
            u"data_hora_atendimento < date(getdate(), 'start of month', '+1 month')"_s);
        // A clock month with no clock year, or paired with a literal year, is not a single period,
        // so no range is added.
        row("the clock's month without its year", "month(data_hora_atendimento) = month(getdate())",
            u"!>="_s);
        row("the clock and a number",
            "year(data_hora_atendimento) = 2024 and month(data_hora_atendimento) = "
            "month(getdate())",
            u"!>="_s);
        // Without a month, a day cannot narrow the period, so only the year becomes a range.
        row("day without a month: the year",
            "year(data_hora_atendimento)=2024 and "
            "day(data_hora_atendimento)=15",
            u">= '2024-01-01' and data_hora_atendimento < '2025-01-01'"_s);
        row("no year", "day(data_hora_atendimento)=15 and month(data_hora_atendimento)=3",
            u"!>="_s);
        // A bound parameter, another comparison, a negation, an impossible date such as 30
        // February and a two-digit year all leave the statement without a range.
        row("parameter", "year(data_hora_atendimento)=:pAno", u"!>="_s);
        row("other comparison", "year(data_hora_atendimento)>2024", u"!>="_s);
        row("not", "not year(data_hora_atendimento)=2024", u"!>="_s);
        row("no such day",
            "day(data_hora_atendimento)=30 and month(data_hora_atendimento)=2 "
            "and year(data_hora_atendimento)=2024",
            u"!>="_s);
        row("two-digit year", "year(data_hora_atendimento)=24", u"!>="_s);
        // Only columns given to setDateRangeColumns get ranges.
        row("column without an index", "year(data_cadastro)=2024", u"!>="_s);
        // convert(char(10), ..., 120) cuts the literal "2024-12-31-" to "2024-12-31", so this is
        // the single day ending at 2025-01-01.
        row("day as the summary writes it",
            "id_unidade_agendada = 6 and convert(char(10),a.Data_Hora_Atendimento, 120) = "
            "convert(char(10),'2024-12-31-', 120) ",
            u"a.Data_Hora_Atendimento >= '2024-12-31' and a.Data_Hora_Atendimento < "
            u"'2025-01-01'"_s);
        row("month as text", "convert(char(7), data_hora_atendimento, 120) = '2024-02'",
            u"data_hora_atendimento >= '2024-02-01' and data_hora_atendimento < '2024-03-01'"_s);
        row("text of another style", "convert(char(10), data_hora_atendimento, 103) = '31/12/2024'",
            u"!>="_s);
        row("text that is no day", "convert(char(10), data_hora_atendimento, 120) = '2024-02-30'",
            u"!>="_s);
        row("text cut within the month", "convert(char(6), data_hora_atendimento, 120) = '2024-0'",
            u"!>="_s);
        // Text longer than the char length of the conversion can never equal it, so it gets no
        // range; nor does text in another style, text that is no day, or text cut mid-month.
        row("text longer than the conversion",
            "convert(char(7), data_hora_atendimento, 120) = '2024-02-01'", u"!>="_s);
        // A subquery alias with the column's name blocks the range for the whole statement.
        row("alias of another value",
            "year(data_hora_atendimento)=2024 and 1 = (select 1 as data_hora_atendimento)",
            u"!>="_s);
    }
    void rewrites() {
        QFETCH(QString, condition);
        QFETCH(QString, expected);
        db::SqliteRewriter rewriter;
        rewriter.setDateRangeColumns({u"data_hora_atendimento"_s});
        const QString sql = rewritten(rewriter, u"select id from atendimento where "_s + condition);
        // The rewritten SQL is printed whenever the check fails.
        if (expected.startsWith(u'!'))
            QVERIFY2(!sql.contains(expected.mid(1)), qPrintable(sql));
        else
            QVERIFY2(sql.contains(expected), qPrintable(sql));
    }

    // Whatever the period, the rows found with a range are those found without one.
    void rangesKeepTheRows() {
        test::RangedTable table(u"d datetime, n integer"_s, u"d"_s);
        const QStringList dates = storedDates();
        for (const QString& date : dates) table.insert(date);
        // A null date matches no date test and checks that the range drops it exactly as the
        // original test does.
        table.insert(QVariant());
        // This first confirms a range is really produced, so the comparisons below are not between
        // two identical statements.
        QVERIFY(rewritten(table.ranged(), u"select id from t where year(d)=2024"_s)
                    .contains(u"d >= '2024-01-01'"_s));
        int nonEmpty = 0;
        for (const QDate date : {QDate(2024, 3, 15), QDate(2024, 1, 1), QDate(2023, 12, 31),
                                 QDate(2024, 2, 29), QDate(2024, 12, 31), QDate(2025, 1, 1)})
            for (const QString& condition : conditionsFor(date)) {
                const QList<int> ranged = table.keys(condition, true);
                // The key lists must match in content and order, comparing the rewrite with a
                // range against the statement as written.
                QCOMPARE(ranged, table.keys(condition, false));
                nonEmpty += ranged.isEmpty() ? 0 : 1;
            }
        // Six dates times twelve conditions give 72 cases; requiring more than 30 non-empty
        // results keeps the test from passing on empty results alone.
        QVERIFY(nonEmpty > 30);
    }

    // Days given as parameters: a range when both are days as the conversion writes them, and
    // whatever is bound, the rows those of the test alone.
    void dayParametersKeepTheRows() {
        test::RangedTable table(u"d datetime, n integer"_s, u"d"_s);
        for (const QString& date : storedDates()) table.insert(date);
        table.insert(QVariant());
        const QString condition = u"(convert(char(10), d, 120) between :a and :b)"_s;
        QVERIFY(rewritten(table.ranged(), u"select id from t where "_s + condition)
                    .contains(u"d >= case when date(:a) = :a"_s));
        // The bounds include unpadded, blank-led, time-bearing, impossible, nonsense and empty
        // values, and each of the 121 pairs is checked.
        const QStringList bounds{u"2024-03-15"_s,
                                 u"2024-03-16"_s,
                                 u"2023-12-31"_s,
                                 u"2025-01-01"_s,
                                 u"2024-02-29"_s,
                                 u"2024-3-15"_s,
                                 u" 2024-03-15"_s,
                                 u"2024-03-15 12"_s,
                                 u"2024-02-30"_s,
                                 u"zzz"_s,
                                 u""_s};
        int nonEmpty = 0;
        for (const QString& a : bounds)
            for (const QString& b : bounds) {
                const QVariantMap values{{u"a"_s, a}, {u"b"_s, b}};
                const QList<int> ranged = table.keys(condition, true, values);
                QCOMPARE(ranged, table.keys(condition, false, values));
                nonEmpty += ranged.isEmpty() ? 0 : 1;
            }
        QVERIFY(nonEmpty > 20);
    }

    // The same against the clock, on the edges of this month and the months around it.
    void clockRangesKeepTheRows() {
        test::RangedTable table(u"d datetime, n integer"_s, u"d"_s);
        // Subtracting day()-1 days gives the first of this month; on the 15th, addDays(-14) gives
        // the 1st.
        const QDate first = QDate::currentDate().addDays(1 - QDate::currentDate().day());
        // The moments straddle this month's edges and today's edges; endOfDay's milliseconds are
        // lost in the stored text.
        for (const QDateTime& at :
             {first.startOfDay(), first.addMonths(1).startOfDay().addSecs(-1),
              first.startOfDay().addSecs(-1), first.addMonths(1).startOfDay(),
              first.addYears(-1).startOfDay(), QDateTime::currentDateTime(),
              QDate::currentDate().startOfDay().addSecs(-1), QDate::currentDate().endOfDay()})
            table.insert(at.toString(kStored));
        for (const QString& condition :
             {u"year(d) = year(getdate())"_s,
              u"datepart(year, d) = datepart(year, getdate()) and datepart(month, d) = "
              u"datepart(month, getdate())"_s,
              u"year(d) = year(getdate()) and month(d) = month(getdate()) and day(d) = "
              u"day(getdate())"_s}) {
            QVERIFY(rewritten(table.ranged(), u"select id from t where "_s + condition)
                        .contains(u"d >= date(getdate()"_s));
            const QList<int> ranged = table.keys(condition, true);
            QCOMPARE(ranged, table.keys(condition, false));
            // The row for the current moment matches all three conditions, so each result must be
            // non-empty.
            QVERIFY(!ranged.isEmpty());
        }
    }

    // On the program's own schema the agenda's periods seek the date index, empty or filled.
    void agendaSeeksAnIndex_data() {
        QTest::addColumn<int>("period");
        QTest::newRow("day") << int(attendance::Period::Day);
        QTest::newRow("month") << int(attendance::Period::Month);
        QTest::newRow("year") << int(attendance::Period::Year);
    }
    void agendaSeeksAnIndex() {
        QFETCH(int, period);
        // Only the period and the day are set; the first two members stay empty.
        const attendance::AgendaFilter filter{
            {}, {}, attendance::Period(period), QDate(2024, 3, 15)};
        test::TestDatabases databases;
        // The plan is checked on the empty schema and again after filling and analyze, since
        // statistics can change the planner's choice.
        for (const bool filled : {false, true}) {
            if (filled) fill(databases);
            const QString plan =
                test::queryPlan(databases, attendance::dayListStatement(filter).join(u'\n'));
            QVERIFY2(plan.contains(u"ix_atendimento_data"_s), qPrintable(plan));
            // "SCAN a" would mean the attendance table, aliased a, is read whole instead of
            // through the index.
            QVERIFY2(!plan.contains(u"SCAN a"_s), qPrintable(plan));
        }
    }

    // The map's month summary, tested against the clock, seeks its date index too.
    void mapSummarySeeksAnIndex() {
        test::TestDatabases databases;
        const QString plan =
            test::queryPlan(databases, scheduling::monthSummaryStatement().join(u'\n'));
        QVERIFY2(plan.contains(u"ix_mapa_data"_s), qPrintable(plan));
    }

  private:
    // Fills 2000 owners, with 300 distinct names, and 8000 attendances three hours apart from
    // 2023-01-01, which spans 1000 days, so a day, a month or a year holds only part of the table.
    static void fill(test::TestDatabases& databases) {
        databases.exec(
            u"with recursive n(i) as (select 1 union all select i + 1 from n where "
            u"i < 2000) insert into proprietario (Id_Proprietario, Nome, Status_Registro) "
            u"select i, 'NOME ' || (i % 300), 'ATIVO' from n"_s);
        databases.exec(
            u"with recursive n(i) as (select 1 union all select i + 1 from n where "
            u"i < 8000) insert into atendimento (Id_Atendimento, Id_Proprietario, "
            u"Data_Hora_Atendimento) select i, 1 + i % 2000, "
            u"datetime('2023-01-01', '+' || (i * 3) || ' hours') from n"_s);
        // analyze records statistics so the plan reflects a filled table.
        databases.exec(u"analyze"_s);
    }
};

// Runs the tests under a QCoreApplication, since no widgets are needed.
QTEST_GUILESS_MAIN(TestDateRanges)
#include "tst_dateranges.moc"
