// Prefix searches and right joins as the embedded database runs them: index ranges beside the
// server's like, joins turned around, and the rows always those of the statement as written.

#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include "db/dialect/rewriter.h"
#include "db/dialect/sqlfunctions.h"
#include "db/query.h"
#include "support/rangedtable.h"
#include "support/testdatabases.h"

using namespace orbadil;
using namespace Qt::StringLiterals;

namespace {

// Returns the SQL of the first statement the rewriter gives for the text. It bypasses the
// rewriter's cache, so each row is translated anew. The result list must not be empty, since
// front() needs at least one entry.
QString rewritten(const db::SqliteRewriter& rewriter, const QString& statement) {
    return rewriter.rewriteUncached(statement).front().sql;
}

// Texts where case, accents, blanks and the order of characters meet.
const QStringList kTricky = {
    u""_s,         u" "_s,   u"a"_s,     u"A"_s,          u"á"_s,           u"Á"_s,
    u"ab"_s,       u"AB "_s, u"ab  c"_s, u"a\u0301b"_s,   u"ÀBC"_s,         u"abc"_s,
    u"abd"_s,      u"abz"_s, u"ab{"_s,   u"ab~"_s,        u"ab\u00ff"_s,    u"ab\u0100"_s,
    u"ab\uffff"_s, u"ǅ"_s,   u"ǆa"_s,    u"ß"_s,          u"ss"_s,          u"ﬁ"_s,
    u"İ"_s,        u"ı"_s,   u"Σ"_s,     u"ς"_s,          u"σ"_s,           u"123"_s,
    u"12"_s,       u"1 2"_s, u"JOSÉ"_s,  u"JOSE SILVA"_s, u"josé  silva"_s, u"JOSF"_s,
    u"O'BRIEN"_s,  u"%"_s,   u"_a"_s,    u"[a]"_s,        u"\U0001F600x"_s};

// Characters the random texts draw from: letters of both cases with and without accents, a blank,
// a quote, a bracket, the like wildcards % and _, and a lone combining acute accent. A random text
// may therefore begin with a mark that has no base letter.
const QString kAlphabet = u"aAáÁbBcçÇ ÉeE1'[%_ǅßσς\u0301"_s;

// Builds a text of 0 to maxLength characters, both ends included, since bounded excludes its
// limit. With maxLength 6, a call yields between 0 and 6 characters, each picked from kAlphabet.
QString randomText(QRandomGenerator& random, int maxLength) {
    QString text;
    const int length = random.bounded(maxLength + 1);
    for (int i = 0; i < length; ++i) text += kAlphabet[random.bounded(int(kAlphabet.size()))];
    return text;
}

QStringList randomTexts(int count) {
    // A fixed seed makes every run draw the same texts, so a failing row shows the same data
    // again.
    QRandomGenerator random(20261212);
    QStringList texts;
    for (int i = 0; i < count; ++i) texts << randomText(random, 6);
    return texts;
}

// Takes the first character of a text and keeps both halves of a surrogate pair: for "\U0001F600x"
// it returns the two code units of the emoji, not a broken half. The text must not be empty, as
// front() needs a character; the one caller tests for emptiness first.
QString firstCharacter(const QString& text) {
    return text.left(text.front().isHighSurrogate() ? 2 : 1);
}

// Every condition a prefix search may be written with, for a text typed by a user.
QStringList conditionsFor(const QString& typed) {
    // Doubles each quote and leaves the SQL string open, so each condition appends its own tail.
    // For O'BRIEN the conditions are like 'O''BRIEN%', like 'O''BRIEN', like 'O''BRIEN_%' and
    // substring(nome,1,7) = 'O''BRIEN'.
    const QString literal = QStringLiteral("'") + QString(typed).replace(u'\'', u"''"_s);
    QStringList conditions{u"nome like "_s + literal + u"%'"_s, u"nome like "_s + literal + u"'"_s,
                           u"nome like "_s + literal + u"_%'"_s};
    // The substring form is skipped for an empty text, which would ask for zero characters. Its
    // length counts UTF-16 units, so "\U0001F600x" gives substring(nome,1,3).
    if (!typed.isEmpty())
        conditions << QStringLiteral("substring(nome,1,%1) = ").arg(typed.size()) + literal +
                          u"'"_s;
    return conditions;
}

}  // namespace

// Each slot ending in _data fills rows that QtTest hands, one at a time, to the slot of the same
// name without the suffix, where QFETCH reads them by column name.
class TestPrefixSearch : public QObject {
    Q_OBJECT

  private slots:
    // What the translation gives, where "nome" and "Num_CPF_CNPJ" lead indexes.
    void rewrites_data() {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("expected");  // a piece of the result; "!" before: must not be
        // The statement is read as UTF-8, so rows with accented letters keep them.
        const auto row = [](const char* name, const char* statement, const QString& expected) {
            QTest::newRow(name) << QString::fromUtf8(statement) << expected;
        };
        // The upper end is the prefix lowered, with its last character moved to the next code
        // unit, so MARIA gives marib. The original like stays after the range, so the range only
        // narrows the candidates while the like still decides each row.
        row("prefix", "select id from p b where b.nome like 'MARIA%'",
            u"(b.nome collate CI_AI >= 'MARIA' and b.nome collate CI_AI < 'marib' and b.nome "
            u"like 'MARIA%')"_s);
        // É folds to e before the step, so the upper end is josf.
        row("accents fold in the upper end", "select id from p where nome like 'JOSÉ%'",
            u"nome collate CI_AI >= 'JOSÉ' and nome collate CI_AI < 'josf'"_s);
        row("double-quoted text", "select id from p where nome like \"ANA%\"",
            u"nome collate CI_AI >= 'ANA'"_s);
        // Only the text before the first wildcard makes the range: AB_C% is bounded on AB, whose
        // successor is ac.
        row("prefix up to the first wildcard", "select id from p where nome like 'AB_C%'",
            u">= 'AB' and nome collate CI_AI < 'ac'"_s);
        // The trailing blank is left out of the bound, so the range starts at ANA.
        row("trailing blanks of the prefix", "select id from p where nome like 'ANA %'",
            u">= 'ANA' and"_s);
        // A doubled quote stays doubled inside the bound.
        row("quote inside", "select id from p where nome like 'D''A%'", u">= 'D''A' and"_s);
        // A leading % leaves no prefix, so no range is added.
        row("no prefix", "select id from p where nome like '%MARIA'", u"!>="_s);
        // A like with a leading wildcard is wrapped in likelihood with 0.001, so SQLite expects it
        // to hold for few rows. The expected text also shows the statement reprinted in lower
        // case, with a blank after each comma.
        row("text anywhere is expected to be rare",
            "select id from p where REPLACE(num_microchip, ' ','') like '%123%'",
            u"where likelihood(replace(num_microchip, ' ', '') like '%123%', 0.001)"_s);
        // A prefix on a column outside the range list gets the same hint instead of a range.
        row("prefix no index seeks is expected to be rare",
            "select id from p where cor like 'CARA%'",
            u"where likelihood(cor like 'CARA%', 0.001)"_s);
        // A pattern that starts with _ gets no likelihood hint.
        row("pattern opening with a one-character wildcard",
            "select id from p where cor like '_A%'", u"!likelihood"_s);
        // On a range column the range is added without a hint.
        row("range column keeps its range only", "select id from p where nome like 'MARIA%'",
            u"!likelihood"_s);
        // In these rows no range may appear: a blank-only prefix, a bracket, a negated like, an
        // escape clause, a bound parameter, an expression over the column, a column outside the
        // range list, or a name that an alias gives to another value.
        row("blank prefix", "select id from p where nome like '  %'", u"!>="_s);
        row("set first", "select id from p where nome like '[AB]%'", u"!>="_s);
        row("not like", "select id from p where nome not like 'A%'", u"!>="_s);
        row("escape", "select id from p where nome like 'A!%%' escape '!'", u"!>="_s);
        row("parameter", "select id from p where nome like :pNome", u"!>="_s);
        row("expression", "select id from p where upper(nome) like 'A%'", u"!>="_s);
        row("column without an index", "select id from p where cor like 'A%'", u"!>="_s);
        row("alias of another value", "select upper(x) as nome from p where nome like 'A%'",
            u"!>="_s);
        row("alias without as", "select upper(x) nome from p where nome like 'A%'", u"!>="_s);
        // A substring from position 1 compared with = is treated as a prefix. The range runs from
        // 123456789 to 12345678:, because ':' is the code unit after '9', and the comparison
        // itself is kept under CI_AI.
        row("CPF base", "select top 1 id from p where substring(Num_CPF_CNPJ,1,9) = '123456789'",
            u"(Num_CPF_CNPJ collate CI_AI >= '123456789' and Num_CPF_CNPJ collate CI_AI < "
            u"'12345678:' and substring(Num_CPF_CNPJ, 1, 9) collate CI_AI = '123456789')"_s);
        // left(nome, 2) = 'AB' is read as the same prefix test.
        row("left()", "select id from p where left(nome, 2) = 'AB'", u">= 'AB' and"_s);
        // Only a substring that starts at the first character and is compared with = qualifies;
        // this row and the next check the other cases.
        row("substring from the middle", "select id from p where substring(nome,2,2) = 'AB'",
            u"!>="_s);
        row("substring compared otherwise", "select id from p where substring(nome,1,2) > 'AB'",
            u"!>="_s);

        // One statement is checked three ways. The first right join becomes a left join from
        // proprietario. The second becomes inner, because the where's tests on b can't hold on a
        // row without b. No right join remains.
        const char* search =
            "select b.id_proprietario, a.id_animal, c.nom_logr from animal a "
            "right join proprietario b on (a.id_proprietario = b.id_proprietario) "
            "right join endereco c on (b.id_endereco = c.id_endereco) "
            "where b.status_registro = 'ATIVO' and b.nome like 'A%'";
        row("owner search: first right join turned around", search,
            u"from proprietario b left join animal a on (a.id_proprietario = b.id_proprietario) "_s);
        row("owner search: nulls rejected, so an inner join", search,
            u" join endereco c on (b.id_endereco = c.id_endereco) where"_s);
        row("owner search: no right join left", search, u"!right"_s);
        // With select * the right join is kept as written, because swapping the tables would
        // change the order of the columns.
        row("select * keeps its columns in order",
            "select * from animal a right join proprietario b on (a.x = b.x)",
            u"from animal a right join proprietario b"_s);
        // With an or in the where, the second right join is left as written.
        row("where with or: the second right join stays",
            "select a.x from animal a right join proprietario b on (a.x = b.x) right join "
            "endereco c on (b.e = c.e) where b.s = 'A' or b.t = 'B'",
            u"right join endereco c"_s);
        // A condition only on c says nothing of b, so the join to c keeps its right side.
        row("nulls of a table on the right only: the join stays",
            "select a.x from animal a right join proprietario b on (a.x = b.x) right join "
            "endereco c on (b.e = c.e) where c.s = 'A'",
            u"right join endereco c"_s);
        // In a union, the second select's where is not applied to the first select.
        row("a union's second where says nothing of the first select",
            "select a.x from animal a right join proprietario b on (a.x = b.x) right join "
            "endereco c on (b.e = c.e) union select a.x from animal a where a.s = 'A'",
            u"right join endereco c"_s);
        // A right join that follows a comma join is kept.
        row("comma join left alone",
            "select a.x from animal a, raca r right join proprietario b on (r.x = b.x)",
            u"right join proprietario b"_s);
        // %1 takes the condition on c, so every chipRow shares the left joins and the owner status
        // test.
        const char* chip =
            "select a.id_atendimento from atendimento a left join proprietario b on "
            "(a.id_proprietario = b.id_proprietario) left join animal c on (a.id_animal = "
            "c.id_animal) where b.status_registro = 'ATIVO' and %1";
        const auto chipRow = [&](const char* name, const char* condition, const QString& expected) {
            QTest::newRow(name) << QString::fromUtf8(chip).arg(QString::fromUtf8(condition))
                                << expected;
        };
        // The status test makes the join to b inner. The function of c's microchip makes the join
        // to c inner too, since replace of a null gives null and like of a null is not true.
        chipRow("left join whose nulls a function of a column rejects: inner",
                "REPLACE(c.num_microchip, ' ','') like '%12%'",
                u"from atendimento a join proprietario b on (a.id_proprietario = "
                u"b.id_proprietario) join animal c on"_s);
        chipRow("left join whose nulls a comparison rejects: inner", "c.nome = 'REX'",
                u" join animal c on"_s);
        // isnull with '' lets a row without c meet the condition, so the left join stays.
        chipRow("left join kept where nulls may pass", "isnull(c.num_microchip, '') = ''",
                u"left join animal c on"_s);
        // 1 = 1 makes the or true for any row, so rows without c pass and the join stays.
        chipRow("left join kept under or", "(c.nome = 'REX' or 1 = 1)", u"left join animal c on"_s);
        // A count(*) that returns only the count over left joins runs over a subquery selecting 1.
        // limit -1 means no limit in SQLite.
        row("count over left joins",
            "select count(*) as valor from animal a left join raca r on (a.x = r.x) where a.s = "
            "'A'",
            u"select count(*) as valor from (select 1 from animal a left join raca r on (a.x = "
            u"r.x) where a.s = 'A' limit -1)"_s);
        row("count without an alias",
            "select count(*) from animal a left join raca r on (a.x = r.x)",
            u"select count(*) from (select 1 from animal a left join raca r"_s);
        // The statement is kept as written when it groups, adds a second aggregate, has no left
        // join, or nests the count inside another statement.
        row("count by group left alone",
            "select count(*) from animal a left join raca r on (a.x = r.x) group by a.s",
            u"!(select 1"_s);
        row("count of more than rows left alone",
            "select count(*), max(a.x) from animal a left join raca r on (a.x = r.x)",
            u"!(select 1"_s);
        row("count without left joins left alone", "select count(*) as valor from p where x = 1",
            u"!(select 1"_s);
        row("count within a statement left alone",
            "select x from p where 2 < (select count(*) from animal a left join raca r on (a.x = "
            "r.x) where a.p = p.id)",
            u"!(select 1"_s);
        // The turn-around is applied inside a subquery too.
        row("subquery keeps its own joins",
            "select x from p where id in (select a.x from animal a right join proprietario b on "
            "(a.x = b.x) where b.s = 'A')",
            u"from proprietario b left join animal a on"_s);
    }
    void rewrites() {
        QFETCH(QString, statement);
        QFETCH(QString, expected);
        db::SqliteRewriter rewriter;
        // The range columns are given in lower case while the statements write Num_CPF_CNPJ, so
        // the CPF row shows that the match ignores case.
        rewriter.setRangeColumns({u"nome"_s, u"num_cpf_cnpj"_s});
        const QString sql = rewritten(rewriter, statement);
        // A leading "!" turns the check into an absence test. The SQL is printed when a check
        // fails.
        if (expected.startsWith(u'!'))
            QVERIFY2(!sql.contains(expected.mid(1)), qPrintable(sql));
        else
            QVERIFY2(sql.contains(expected), qPrintable(sql));
    }

    // Whatever the text, the rows found with a range are those found without one; with no
    // rows, with tricky ones and with random ones.
    void rangesKeepTheRows_data() {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("typed");
        // With no rows stored, every condition must find nothing both with and without the range.
        QTest::newRow("empty table") << QStringList{} << kTricky;
        QTest::newRow("tricky texts") << kTricky << kTricky;
        // The typed texts are the first 300 of the 1500 stored, so every typed text is present in
        // the table.
        const QStringList random = randomTexts(1500);
        QTest::newRow("random texts") << random << random.mid(0, 300);
    }
    void rangesKeepTheRows() {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, typed);
        test::RangedTable table(u"nome varchar(50) collate CI_AI, codigo integer"_s, u"nome"_s);
        for (const QString& row : rows) table.insert(row);
        // A null nome is stored too, and it must match neither with nor without the range.
        table.insert(QVariant());
        int nonEmpty = 0;
        for (const QString& text : typed) {
            for (const QString& condition : conditionsFor(text)) {
                // Both key lists are compared as lists, so their order and any duplicates must
                // agree as well.
                const QList<int> ranged = table.keys(condition, true);
                QCOMPARE(ranged, table.keys(condition, false));
                // Counts the conditions that found at least one key.
                nonEmpty += ranged.isEmpty() ? 0 : 1;
            }
            // Prefixes of a stored text find it.
            QVERIFY(text.isEmpty() || rows.isEmpty() ||
                    !table.keys(conditionsFor(firstCharacter(text)).front(), true).isEmpty());
        }
        // Unless the table is empty, at least one condition must find a row; otherwise equal empty
        // results would prove nothing.
        QVERIFY(rows.isEmpty() || nonEmpty > 0);
    }

    // A left join made inner finds the rows the statement as written finds, nulls and missing
    // rows included.
    void innerJoinsKeepTheRows_data() {
        QTest::addColumn<QString>("condition");
        // Each condition is false or null when c is missing, so the rewrite may make the join to
        // animal inner.
        QTest::newRow("microchip anywhere") << u"REPLACE(c.num_microchip, ' ','') like '%12%'"_s;
        QTest::newRow("upper name") << u"upper(c.nome) = 'BICHO 7'"_s;
        QTest::newRow("name compared") << u"c.nome >= 'BICHO 3'"_s;
        QTest::newRow("not null") << u"c.num_microchip is not null"_s;
    }
    void innerJoinsKeepTheRows() {
        QFETCH(QString, condition);
        test::TestDatabases databases;
        // fill stores the owners and animals that the update and insert below rely on.
        fill(databases);
        // Every third animal gets a null microchip and the rest a text containing " 12 ": animal 4
        // gets '4 12 4', while animal 3 gets null, so the like matches only the non-null ones.
        databases.exec(
            u"update animal set num_microchip = case when id_animal % 3 = 0 then null else "
            u"printf('%d 12 %d', id_animal, id_animal % 7) end"_s);
        // Visit i refers to owner 1 + i % 2100 and animal 1 + i % 4500. fill stores 2000 owners
        // and 4000 animals, so visits 2000 to 2099 point at owners 2001 to 2100, which don't
        // exist. Every animal referred to, up to 3001, exists.
        databases.exec(
            u"with recursive n(i) as (select 1 union all select i + 1 from n where "
            u"i < 3000) insert into atendimento (Id_Atendimento, Id_Proprietario, Id_Animal) "
            u"select i, 1 + i % 2100, 1 + i % 4500 from n"_s);
        // Every owner is named NOME followed by a number, so the like keeps every owner present
        // and the rows differ only by the condition on c. The order by lets the two runs be
        // compared as lists.
        const QString statement =
            u"select a.id_atendimento from atendimento a left join proprietario b on "
            u"(a.id_proprietario = b.id_proprietario) left join animal c on (a.id_animal = "
            u"c.id_animal) where b.nome like 'NOME%' and "_s +
            condition + u" order by a.id_atendimento"_s;
        const QString main = db::Connections::mainConnection();
        const QString sql = databases.connections().rewriter(main)->rewrite(statement).front().sql;
        // The rewrite must have turned the join to animal into an inner join.
        QVERIFY2(!sql.contains(u"left join animal"_s), qPrintable(sql));
        const auto ids = [&](const QString& text) {
            QSqlQuery query(databases.connections().database(main));
            // A failing statement stops the whole run with the database's message.
            if (!query.exec(text)) qFatal("%s", qPrintable(query.lastError().text()));
            QList<int> found;
            while (query.next()) found << query.value(0).toInt();
            return found;
        };
        const QList<int> rewrittenRows = ids(sql);
        QCOMPARE(rewrittenRows, ids(statement));
        // An empty result would make the equality above meaningless.
        QVERIFY(!rewrittenRows.isEmpty());
    }

    // With the data set's proportions (more addresses than owners, the owner's name index
    // covering the status), a count of a text anywhere still reads that table first and looks
    // up only its matches.
    void countOfTextAnywhereLeadsWithItsTable() {
        test::TestDatabases databases;
        fill(databases);
        // fill ran analyze, so its stats are removed before the hand-written ones take their
        // place.
        databases.exec(u"delete from sqlite_stat1"_s);
        // The hand-written stats give endereco more rows than proprietario. Rows with a NULL idx
        // give only a table's size.
        databases.exec(
            u"insert into sqlite_stat1 (tbl, idx, stat) values "
            u"('proprietario', 'ix_proprietario_nome', '500007 2 2'), "
            u"('proprietario', 'ix_proprietario_endereco', '500007 1'), "
            u"('animal', 'ix_animal_proprietario', '1000009 3'), "
            u"('endereco_animal', 'ix_endereco_animal_endereco', '1030033 1'), "
            u"('endereco_animal', 'sqlite_autoindex_endereco_animal_1', '1030033 1 1'), "
            u"('endereco', 'ix_endereco_logradouro', '1530040 91'), "
            u"('grupo_animal_animal', 'ix_grupo_animal_animal_animal', '1099560 1'), "
            u"('especie', NULL, '2'), ('porte', NULL, '3'), ('distrito', NULL, '9'), "
            u"('pelo', NULL, '4'), ('raca', 'ix_raca_especie', '11 6')"_s);
        // analyze sqlite_schema makes SQLite reload the stat tables without gathering new stats,
        // so the planner sees the values above.
        databases.exec(u"analyze sqlite_schema"_s);
        const QString plan = test::queryPlan(
            databases,
            u" select count(*) as valor from animal a "
            u"left outer join proprietario b on (a.id_proprietario = b.id_proprietario) "
            u"left outer join grupo_animal_animal d on (a.Id_animal = d.id_animal "
            u" and d.Id_Grupo_Animal_Animal =(select max(y.Id_Grupo_Animal_Animal) "
            u" from Grupo_Animal_Animal y where a.Id_animal = y.id_animal)) "
            u"left outer join  especie e on (a.Id_especie = e.id_especie) "
            u"left outer join  raca f on (a.Id_raca = f.id_raca) "
            u"left outer join  pelo g on (a.Id_pelo = g.id_pelo) "
            u"left outer join  porte h on (a.Id_porte = h.id_porte) "
            u"left outer join  endereco_animal i on (a.Id_animal = i.id_animal "
            u" and i.id_endereco = (select max(z.id_endereco) "
            u" from endereco_animal z where a.Id_animal = z.id_animal)) "
            u"left outer join  endereco j on (i.Id_endereco = j.id_endereco ) "
            u"left outer join  distrito l on (j.Id_distrito = l.Id_distrito ) "
            u" where b.Status_Registro = 'ATIVO' and j.DES_CMPL_ENDR like '%GALP%'"_s);
        // The plan must list the correlated subquery, then the scan of j, then the search of i, in
        // that order.
        QVERIFY2(plan.contains(u"(subquery-3) | SCAN j | SEARCH i"_s), qPrintable(plan));
    }

    // A count over left joins that add no row reads neither their tables nor the rows they
    // would add, and counts what the statement as written counts.
    void countDropsJoinsThatAddNoRow() {
        test::TestDatabases databases;
        fill(databases);
        // Owners whose id is a multiple of 5 (400 of the 2000) become inactive.
        databases.exec(
            u"update proprietario set Status_Registro = 'INATIVO' where "
            u"Id_Proprietario % 5 = 0"_s);
        // Every third animal gets one address row, so the max subquery on endereco_animal keeps at
        // most one row for each animal.
        databases.exec(
            u"insert into endereco_animal (Id_Animal, Id_Endereco) select Id_Animal, "
            u"1 + Id_Animal % 2000 from animal where Id_Animal % 3 = 0"_s);
        const QString statement =
            u" select count(*) as valor from animal a "
            u"left outer join proprietario b on (a.id_proprietario = b.id_proprietario) "
            u"left outer join  especie e on (a.Id_especie = e.id_especie) "
            u"left outer join  endereco_animal i on (a.Id_animal = i.id_animal "
            u" and i.id_endereco = (select max(z.id_endereco) "
            u" from endereco_animal z where a.Id_animal = z.id_animal)) "
            u"left outer join  endereco j on (i.Id_endereco = j.id_endereco ) "
            u" where b.Status_Registro = 'ATIVO'"_s;
        const QString plan = test::queryPlan(databases, statement);
        // Neither especie nor endereco may be searched.
        QVERIFY2(!plan.contains(u"SEARCH e "_s), qPrintable(plan));
        QVERIFY2(!plan.contains(u"SEARCH j "_s), qPrintable(plan));
        const QString main = db::Connections::mainConnection();
        QSqlQuery asWritten(databases.connections().database(main));
        QVERIFY(asWritten.exec(statement) && asWritten.next());
        // The count read through db::Query must equal the count of the statement run directly with
        // QSqlQuery.
        db::Query rewritten;
        rewritten.add(statement);
        rewritten.open();
        QCOMPARE(rewritten.integer(u"valor"_s), asWritten.value(0).toInt());
        // Animal i belongs to owner 1 + i % 2000, which is a multiple of 5 for one animal in five.
        // So 800 of the 4000 animals drop out and 3200 remain.
        QCOMPARE(asWritten.value(0).toInt(), 3200);
    }

    void successorOrdersAfterThePrefix_data() {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("successor");
        // Each successor is the prefix lowered, with its last character stepped to the next code
        // unit.
        QTest::newRow("letters") << u"MARIA"_s << u"marib"_s;
        QTest::newRow("accent") << u"JOSÉ"_s << u"josf"_s;
        // '9' steps to ':'.
        QTest::newRow("digit") << u"129"_s << u"12:"_s;
        // '@' steps to 'A', which stays upper case in the result.
        QTest::newRow("next character folds higher") << u"A@"_s << u"aA"_s;
        // The last blank steps to '!'.
        QTest::newRow("blanks count here") << u"   "_s << u"  !"_s;
        // A lone combining mark has no successor; value_or maps the missing value to a null
        // QString.
        QTest::newRow("combining mark only") << u"\u0301"_s << QString();
    }
    void successorOrdersAfterThePrefix() {
        QFETCH(QString, prefix);
        QFETCH(QString, successor);
        QCOMPARE(db::collationSuccessor(prefix).value_or(QString()), successor);
    }

    // On the program's own schema the registry's searches seek an index, empty or filled.
    void searchesSeekAnIndex_data() {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("index");
        // %1 sets the join kind, right or left, and %2 the condition.
        const QString search =
            u" select b.Id_Proprietario, b.nome, a.Id_Animal, a.nome as nome_animal, c.NOM_LOGR "
            u" from animal a %1 join proprietario b on (a.id_proprietario = b.id_proprietario) "
            u" %1 join endereco c on (b.id_endereco = c.id_endereco) "
            u" where b.status_registro = 'ATIVO' and %2"_s;
        QTest::newRow("owner name")
            << search.arg(u"right"_s, u"b.nome like 'MARIA SO%'"_s) << u"ix_proprietario_nome"_s;
        QTest::newRow("owner CPF") << search.arg(u"right"_s, u"b.Num_CPF_CNPJ like '123456%'"_s)
                                   << u"ix_proprietario_documento"_s;
        // A search by the integer key expects the rowid lookup, which the plan shows as INTEGER
        // PRIMARY KEY.
        QTest::newRow("owner code")
            << search.arg(u"right"_s, u"b.id_proprietario = 42"_s) << u"INTEGER PRIMARY KEY"_s;
        QTest::newRow("identity card")
            << search.arg(u"left"_s, u"b.Num_CI like 'MG12%'"_s) << u"ix_proprietario_identidade"_s;
        QTest::newRow("street") << search.arg(u"left"_s, u"c.NOM_LOGR like 'DAS FL%'"_s)
                                << u"ix_endereco_logradouro"_s;
        QTest::newRow("animal name")
            << search.arg(u"left"_s, u"a.nome like 'REX%'"_s) << u"ix_animal_nome"_s;
        // Every animal is read once, and only the matches look their owner up.
        QTest::newRow("microchip anywhere")
            << search.arg(u"left"_s, u"REPLACE(a.num_microchip, ' ','') like '%123%'"_s)
            << u"SCAN a"_s;
        // The agenda's search: every animal read once, and only the matches look up theirs.
        QTest::newRow("agenda microchip anywhere")
            << u"select b.nome as nome_proprietario, c.nome as nome_animal, a.id_proprietario, "
               u"a.id_animal, id_atendimento from atendimento a left join proprietario b on "
               u"(a.id_proprietario = b.id_proprietario) left join animal c on (a.id_animal = "
               u"c.id_animal) where b.status_registro = 'ATIVO' and 1=1  and "
               u"REPLACE(c.num_microchip, ' ','') like '%123%'"_s
            << u"SCAN c"_s;
        // The substring test on the first nine digits must seek the document index, as a prefix.
        QTest::newRow("CPF base")
            << u" select top 1 id_proprietario from proprietario  where "
               u"substring(Num_CPF_CNPJ,1,9) = '123456789' and Status_Registro = 'ATIVO'"_s
            << u"ix_proprietario_documento"_s;
        QTest::newRow("same name")
            << u" select a.id_proprietario from proprietario a left join endereco b on "
               u"(a.id_endereco = b.id_endereco) where nome = 'MARIA' and Status_Registro = "
               u"'ATIVO'"_s
            << u"ix_proprietario_nome"_s;
        // Trimmed e-mail comparisons must still seek each table's e-mail index.
        QTest::newRow("e-mail of another owner")
            << u" select count(*) as valor from proprietario pr  where "
               u"ltrim(rtrim(Email_Proprietario)) = ltrim(rtrim('ana@exemplo.com')) "
               u" and Status_Registro = 'ATIVO'"_s
            << u"ix_proprietario_email"_s;
        QTest::newRow("e-mail of a web account")
            << u" select count(*) as valor from usuario usu  where "
               u"ltrim(rtrim(Email_usu)) = ltrim(rtrim('ana@exemplo.com')) "
               u" and Status_Registro = 'ATIVO'"_s
            << u"ix_usuario_email"_s;
    }
    void searchesSeekAnIndex() {
        QFETCH(QString, statement);
        QFETCH(QString, index);
        test::TestDatabases databases;
        // The empty pass runs before fill, so each statement is planned on empty tables and then
        // on filled, analyzed ones.
        for (const bool filled : {false, true}) {
            if (filled) fill(databases);
            const QString plan = test::queryPlan(databases, statement);
            QVERIFY2(plan.contains(index), qPrintable(plan));
            // No right join may be left for SQLite to run.
            QVERIFY2(!plan.contains(u"RIGHT-JOIN"_s), qPrintable(plan));
            // Only the microchip row may scan animal, and b must never be scanned. In the agenda
            // row a is atendimento, so a scan of a is forbidden there too.
            const bool scansAnimals = index == u"SCAN a"_s;
            QVERIFY2(!plan.contains(u"SCAN b"_s), qPrintable(plan));
            QVERIFY2(scansAnimals || !plan.contains(u"SCAN a"_s), qPrintable(plan));
        }
    }

  private:
    static void fill(test::TestDatabases& databases) {
        // 2000 addresses share 97 street names, RUA 0 to RUA 96.
        databases.exec(
            u"with recursive n(i) as (select 1 union all select i + 1 from n where "
            u"i < 2000) insert into endereco (Id_Endereco, NOM_LOGR) select i, "
            u"'RUA ' || (i % 97) from n"_s);
        // 2000 owners, each living at the address with its own id. Names repeat every 300 owners,
        // so NOME 5 is shared by owners 5, 305, and so on up to 1805, seven in all. The CPF has
        // eleven zero-padded digits, and the identity card and e-mail differ for each owner.
        databases.exec(
            u"with recursive n(i) as (select 1 union all select i + 1 from n where "
            u"i < 2000) insert into proprietario (Id_Proprietario, Nome, "
            u"Num_CPF_CNPJ, Num_CI, Id_Endereco, Email_Proprietario) select i, 'NOME ' || "
            u"(i % 300), printf('%011d', i * 7919), 'MG' || i, i, 'p' || i || '@exemplo.com' "
            u"from n"_s);
        // 4000 animals, two per owner: animal i goes to owner 1 + i % 2000, so owner 1 has animals
        // 2000 and 4000.
        databases.exec(
            u"with recursive n(i) as (select 1 union all select i + 1 from n where "
            u"i < 4000) insert into animal (Id_Animal, Id_Proprietario, Nome) select "
            u"i, 1 + i % 2000, 'BICHO ' || (i % 500) from n"_s);
        // analyze gathers the stats the planner uses for the filled tables.
        databases.exec(u"analyze"_s);
    }
};

// Builds a main that runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestPrefixSearch)
#include "tst_prefixsearch.moc"
