// Feeds the dialect layer what the program feeds it: whole batches, and typed values pasted
// through the quoting helper. The first byte says which, and how the rest is decoded (UTF-8,
// or raw UTF-16 so that NULs and lone surrogates reach it too).
//
// Besides "no crash, no hang", an input fails when:
// - anything but DialectError leaves the tokenizer or the rewriter;
// - the cached and uncached rewrites differ;
// - a rewritten statement does not tokenize, holds a comment (pieces glued into "--" or "/*"),
//   loses a literal of its statement or carries a parameter it does not list;
// - a pasted value is not exactly one literal holding the value, before and after rewriting.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "db/dialect/rewriter.h"
#include "db/dialect/sqltext.h"
#include "db/dialect/tokenizer.h"
#include "db/dialect/translator.h"
#include "db/quoting.h"

using namespace orbadil;
using db::Keyword;
using db::Token;
using db::TokenKind;

namespace {

[[noreturn]] void fault(const char* what, const QString& detail) {
    std::fprintf(stderr, "\nFUZZ FAULT: %s\n%s\n", what, qUtf8Printable(detail));
    std::abort();
}

// Runs f; true when it refused with DialectError, the only failure the layer may show.
template <typename F>
bool refused(F&& f, const QString& input) {
    try {
        f();
        return false;
    } catch (const db::DialectError& e) {
        if (e.message().isEmpty()) fault("DialectError without a message", input);
        return true;
    } catch (const std::exception& e) {
        fault("an exception other than DialectError escaped",
              QString::fromLocal8Bit(e.what()) + u'\n' + input);
    } catch (...) {
        fault("an unknown exception escaped", input);
    }
}

// The catalogs of the main connection (Connections: its own catalog is main), and the
// searched text and date columns that get index ranges there (not a, the column values are
// pasted beside).
const db::SqliteRewriter& rewriter() {
    static db::SqliteRewriter* const instance = [] {
        auto* r =
            new db::SqliteRewriter({{QStringLiteral("zooanimais_dsv"), QStringLiteral("main")},
                                    {QStringLiteral("padrao"), QStringLiteral("padrao")},
                                    {QStringLiteral("zzoo01"), QStringLiteral("zzoo01")}});
        r->setRangeColumns({QStringLiteral("nome"), QStringLiteral("num_cpf_cnpj"),
                            QStringLiteral("num_ci"), QStringLiteral("nom_logr")});
        r->setDateRangeColumns(
            {QStringLiteral("data_hora_atendimento"), QStringLiteral("inserido_em")});
        return r;
    }();
    return *instance;
}

QList<Token> tokenized(const QString& text, const char* what) {
    QList<Token> tokens;
    if (refused([&] { tokens = db::tokenize(text); }, text)) fault(what, text);
    return tokens;
}

// Tokens lie in order inside the text, and what lies between them is returned.
QString between(const QString& text, const QList<Token>& tokens) {
    QString gaps;
    qsizetype pos = 0;
    for (const Token& token : tokens) {
        const qsizetype start = token.text.data() - text.data();
        if (token.text.isEmpty() || start < pos || start + token.text.size() > text.size())
            fault("token outside its text or out of order", text);
        gaps.append(QStringView(text).mid(pos, start - pos));
        pos = start + token.text.size();
    }
    return gaps.append(QStringView(text).mid(pos));
}

bool isLiteral(const Token& token) {
    return token.kind == TokenKind::String || token.kind == TokenKind::DoubleQuoted;
}

// ---- Batches --------------------------------------------------------------------------------

void checkStatement(const QString& batch, const db::SqliteStatement& statement,
                    QStringList& literals) {
    const QString& sql = statement.sql;
    const QList<Token> tokens = tokenized(sql, "a rewritten statement does not tokenize");
    if (!between(sql, tokens).trimmed().isEmpty())
        fault("a rewritten statement holds a comment", batch + u'\n' + sql);
    for (const Token& token : tokens) {
        if (token.kind == TokenKind::String) literals << db::unquoted(token);
        if (token.kind == TokenKind::Parameter &&
            !statement.parameters.contains(token.text.mid(1).toString(), Qt::CaseInsensitive))
            fault("a rewritten statement carries a parameter it does not list",
                  batch + u'\n' + sql);
    }
}

// The batch's literals, but those of set statements, which are dropped.
QStringList inputLiterals(const QList<Token>& tokens) {
    QStringList literals;
    for (const db::TokenRange& range : db::splitStatements(tokens)) {
        if (tokens[range.begin].keyword == Keyword::Set) continue;
        for (qsizetype i = range.begin; i < range.end; ++i)
            if (isLiteral(tokens[i])) literals << db::unquoted(tokens[i]);
    }
    return literals;
}

// Every literal of the batch comes out, as written or as a date in the stored form.
void checkLiteralsKept(const QString& batch, const QList<Token>& tokens, QStringList out) {
    QStringList missing;
    for (const QString& literal : inputLiterals(tokens))
        if (!out.removeOne(literal)) missing << literal;
    for (const QString& literal : std::as_const(missing)) {
        const QString stored = db::storedDateLiteral(literal);
        if (stored.isEmpty() || !out.removeOne(stored.mid(1, stored.size() - 2)))
            fault("a literal of the batch was lost",
                  batch + QStringLiteral("\nliteral: ") + literal);
    }
}

bool same(const QList<db::SqliteStatement>& a, const QList<db::SqliteStatement>& b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].sql != b[i].sql || a[i].parameters != b[i].parameters) return false;
    return true;
}

void checkBatch(const QString& batch) {
    QList<Token> tokens;
    const bool tokensRefused = refused([&] { tokens = db::tokenize(batch); }, batch);
    QList<db::SqliteStatement> uncached;
    const bool uncachedRefused =
        refused([&] { uncached = rewriter().rewriteUncached(batch); }, batch);
    QList<db::SqliteStatement> cached;
    const bool cachedRefused = refused([&] { cached = rewriter().rewrite(batch); }, batch);
    if (uncachedRefused != cachedRefused || !same(uncached, cached))
        fault("the cached rewrite differs from the uncached one", batch);
    if (tokensRefused) {
        if (!uncachedRefused) fault("the rewriter took a batch the tokenizer refuses", batch);
        return;
    }
    between(batch, tokens);
    for (const Token& token : std::as_const(tokens)) db::unquoted(token);
    if (uncachedRefused) return;
    QStringList literals;
    for (const db::SqliteStatement& statement : std::as_const(uncached)) {
        if (statement.sql.isEmpty()) fault("an empty statement came out", batch);
        checkStatement(batch, statement, literals);
    }
    checkLiteralsKept(batch, tokens, literals);
}

// ---- Pasted values --------------------------------------------------------------------------

const QStringList kTail{QStringLiteral("and"), QStringLiteral("b"), QStringLiteral("="),
                        QStringLiteral("1")};

// The tokens are head, then one token of the given kind holding value, then kTail.
void checkShape(const QString& text, const QList<Token>& tokens, const QStringList& head,
                TokenKind kind, const QString& value, const QString& alternative = {}) {
    if (tokens.size() != head.size() + 1 + kTail.size())
        fault("a pasted value changed the number of tokens", text);
    for (qsizetype i = 0; i < head.size(); ++i)
        if (tokens[i].text.compare(head[i], Qt::CaseInsensitive) != 0)
            fault("a pasted value changed the statement before it", text);
    const Token& pasted = tokens[head.size()];
    const bool holds =
        db::unquoted(pasted) == value || (!alternative.isEmpty() && pasted.text == alternative);
    if (pasted.kind != kind || !holds)
        fault("a pasted value is not one token holding the value",
              text + QStringLiteral("\nvalue: ") + value);
    for (qsizetype i = 0; i < kTail.size(); ++i)
        if (tokens[head.size() + 1 + i].text != kTail[i])
            fault("a pasted value changed the statement after it", text);
}

// A search for text anywhere, or for a prefix no index seeks, comes out as
// likelihood(a like '...', 0.001): a hint to SQLite's planner around the same tokens.
QList<Token> withoutPlannerHint(QList<Token> tokens, qsizetype at) {
    const auto is = [&](qsizetype i, QStringView text) {
        return i < tokens.size() && tokens[i].text.compare(text, Qt::CaseInsensitive) == 0;
    };
    if (!is(at, u"likelihood") || !is(at + 1, u"(") || !is(at + 5, u",") || !is(at + 7, u")"))
        return tokens;
    tokens.remove(at + 5, 3);
    tokens.remove(at, 2);
    return tokens;
}

// statement = head, value as pasted, kTail; it must translate with the value kept.
void checkPasted(const QString& statement, const QStringList& head, TokenKind kind,
                 const QString& value, bool dateMayBeStored) {
    checkShape(statement, tokenized(statement, "a pasted value broke the statement"), head, kind,
               value);
    QList<db::SqliteStatement> out;
    if (refused([&] { out = rewriter().rewriteUncached(statement); }, statement))
        fault("a statement with a pasted value was refused", statement);
    if (out.size() != 1) fault("a statement with a pasted value became several", statement);
    const QString& sql = out[0].sql;
    const QList<Token> tokens = withoutPlannerHint(
        tokenized(sql, "a rewritten pasted value does not tokenize"), head.size() - 2);
    checkShape(sql, tokens, head, kind, value,
               dateMayBeStored ? db::storedDateLiteral(value) : QString());
}

void checkValue(const QString& typed) {
    QString value = typed;
    value.remove(QChar(0));  // quoted() drops NULs: the driver would end the statement there
    const QStringList head = QStringLiteral("select * from t where a").split(u' ');
    checkPasted(QStringLiteral("select * from t where a = ") + db::quoted(typed) +
                    QStringLiteral(" and b = 1"),
                head + QStringList{QStringLiteral("=")}, TokenKind::String, value, true);
    checkPasted(QStringLiteral("select * from t where a like '") + db::escaped(typed) +
                    QStringLiteral("%' and b = 1"),
                head + QStringList{QStringLiteral("like")}, TokenKind::String, value + u'%', false);
    if (db::isDigitsOnly(typed))
        checkPasted(
            QStringLiteral("select * from t where a = ") + typed + QStringLiteral(" and b = 1"),
            head + QStringList{QStringLiteral("=")}, TokenKind::Number, typed, false);
}

QString fromUtf16(const uint8_t* data, size_t size) {
    QString text(qsizetype(size / 2), Qt::Uninitialized);
    std::memcpy(text.data(), data, size / 2 * 2);
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const uint8_t mode = data[0] % 4;
    const uint8_t* rest = data + 1;
    const size_t length = size - 1;
    const QString text =
        mode % 2 == 0 ? QString::fromUtf8(reinterpret_cast<const char*>(rest), qsizetype(length))
                      : fromUtf16(rest, length);
    if (mode < 2)
        checkBatch(text);
    else
        checkValue(text);
    return 0;
}
