#include "platform/sqlitefunctions.h"

#include <QList>

#include <sqlite3.h>

#include <cmath>

namespace vls {

namespace {

QString argText(sqlite3_value* v)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return QString::fromUtf8(text, sqlite3_value_bytes(v));
}

void resultText(sqlite3_context* ctx, const QString& s)
{
    const QByteArray utf8 = s.toUtf8();
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

bool anyNull(int argc, sqlite3_value** argv)
{
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return true;
    return false;
}

void sqlLower(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    resultText(ctx, argText(argv[0]).toLower());
}

void sqlUpper(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    resultText(ctx, argText(argv[0]).toUpper());
}

void sqlCStr(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    resultText(ctx, argText(argv[0]));
}

void sqlFloor(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    if (sqlite3_value_numeric_type(argv[0]) == SQLITE_INTEGER)
        return sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]));
    sqlite3_result_double(ctx, std::floor(sqlite3_value_double(argv[0])));
}

// SQLite calls like(pattern, text [, escape]) for "text LIKE pattern [ESCAPE escape]".
void sqlLike(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    QChar escape;
    if (argc == 3) {
        const QString e = argText(argv[2]);
        if (e.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = e.at(0);
    }
    sqlite3_result_int(ctx, likeMatchNoCase(argText(argv[1]), argText(argv[0]), escape) ? 1 : 0);
}

struct PatternItem {
    enum Kind { Literal, AnyOne, AnyRun } kind;
    char32_t ch;
};

} // namespace

bool likeMatchNoCase(const QString& text, const QString& pattern, QChar escape)
{
    // Compare code points after case folding, so '_' takes one character even
    // outside the basic plane.
    const QList<uint> s = text.toCaseFolded().toUcs4();
    const QList<uint> praw = pattern.toUcs4();
    const uint esc = escape.isNull() ? 0xFFFFFFFFu : escape.unicode();

    const auto fold = [](uint c) {
        const char32_t c32 = c;
        return char32_t(QString::fromUcs4(&c32, 1).toCaseFolded().toUcs4().value(0));
    };
    QList<PatternItem> p;
    p.reserve(praw.size());
    for (qsizetype i = 0; i < praw.size(); ++i) {
        const uint c = praw[i];
        if (c == esc) {
            if (++i == praw.size())
                return false; // an escape with nothing to escape matches nothing
            p.append({PatternItem::Literal, fold(praw[i])});
        } else if (c == '%') {
            p.append({PatternItem::AnyRun, 0});
        } else if (c == '_') {
            p.append({PatternItem::AnyOne, 0});
        } else {
            p.append({PatternItem::Literal, fold(c)});
        }
    }

    // Greedy match with backtracking to the last '%'.
    qsizetype si = 0, pi = 0, starP = -1, starS = 0;
    while (si < s.size()) {
        if (pi < p.size() && p[pi].kind == PatternItem::AnyRun) {
            starP = pi++;
            starS = si;
        } else if (pi < p.size()
                   && (p[pi].kind == PatternItem::AnyOne || p[pi].ch == s[si])) {
            ++pi;
            ++si;
        } else if (starP >= 0) {
            pi = starP + 1;
            si = ++starS;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi].kind == PatternItem::AnyRun)
        ++pi;
    return pi == p.size();
}

bool registerSqliteFunctions(sqlite3* db)
{
    if (!db)
        return false;
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    struct Fn {
        const char* name;
        int args;
        void (*fn)(sqlite3_context*, int, sqlite3_value**);
    };
    const Fn fns[] = {
        {"lower", 1, sqlLower}, {"upper", 1, sqlUpper}, {"like", 2, sqlLike},
        {"like", 3, sqlLike},   {"cstr", 1, sqlCStr},
    };
    for (const Fn& f : fns) {
        if (sqlite3_create_function_v2(db, f.name, f.args, flags, nullptr, f.fn, nullptr, nullptr, nullptr)
            != SQLITE_OK)
            return false;
    }
    // floor() comes with SQLite's math functions, which some builds leave out.
    sqlite3_stmt* probe = nullptr;
    const bool hasFloor = sqlite3_prepare_v2(db, "SELECT floor(1.5)", -1, &probe, nullptr) == SQLITE_OK;
    sqlite3_finalize(probe);
    if (!hasFloor
        && sqlite3_create_function_v2(db, "floor", 1, flags, nullptr, sqlFloor, nullptr, nullptr, nullptr)
            != SQLITE_OK)
        return false;
    return true;
}

} // namespace vls
