#include "platform/sqlitefunctions.h"

#include <QList>
#include <QVarLengthArray>

#include <sqlite3.h>

#include <cmath>

namespace vls {

namespace {

QString argText(sqlite3_value* v) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
  return QString::fromUtf8(text, sqlite3_value_bytes(v));
}

void resultText(sqlite3_context* ctx, const QString& s) {
  const QByteArray utf8 = s.toUtf8();
  sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

bool anyNull(int argc, sqlite3_value** argv) {
  for (int i = 0; i < argc; ++i)
    if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return true;
  return false;
}

void sqlLower(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
  resultText(ctx, argText(argv[0]).toLower());
}

void sqlUpper(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
  resultText(ctx, argText(argv[0]).toUpper());
}

void sqlCStr(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
  resultText(ctx, argText(argv[0]));
}

// floor(x) as SQLite's math functions give it: a whole number stays as it
// is, a real number (or a text that reads as one) gives the real number
// below it, anything else (null, a text that is no number, bytes) null.
void sqlFloor(sqlite3_context* ctx, int, sqlite3_value** argv) {
  switch (sqlite3_value_numeric_type(argv[0])) {
    case SQLITE_INTEGER:
      return sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]));
    case SQLITE_FLOAT:
      return sqlite3_result_double(ctx, std::floor(sqlite3_value_double(argv[0])));
    default:
      return sqlite3_result_null(ctx);
  }
}

struct PatternItem {
  enum Kind { Literal, AnyOne, AnyRun } kind;
  char32_t ch;
};

// A LIKE pattern made ready once: its characters case-folded, its escapes and
// wildcards resolved. `valid` is false for a pattern that ends in its escape
// character (it matches nothing).
struct CompiledPattern {
  QList<PatternItem> items;
  QChar escape;
  bool valid = true;
};

// One code point case-folded as Qt folds a whole text (simple folding, one
// code point for one, which the tests hold it to).
char32_t foldOne(uint c) {
  if (c < 0x80) return (c >= 'A' && c <= 'Z') ? char32_t(c + 32) : char32_t(c);
  return QChar::toCaseFolded(char32_t(c));
}

// Decodes well-formed UTF-8 into folded code points; false for anything else
// (a broken sequence, an overlong form, a surrogate), which the caller leaves
// to Qt's own decoding so that such a text matches as it always did.
template <typename Out>
bool decodeFolded(const unsigned char* s, qsizetype bytes, Out& out) {
  for (qsizetype i = 0; i < bytes;) {
    const unsigned c = s[i];
    char32_t cp;
    int more;
    if (c < 0x80) {
      out.append(foldOne(c));
      ++i;
      continue;
    } else if (c >= 0xC2 && c <= 0xDF) {
      cp = c & 0x1F;
      more = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
      cp = c & 0x0F;
      more = 2;
    } else if (c >= 0xF0 && c <= 0xF4) {
      cp = c & 0x07;
      more = 3;
    } else {
      return false;
    }
    if (i + more >= bytes) return false;  // cut short
    for (int k = 1; k <= more; ++k) {
      const unsigned t = s[i + k];
      if ((t & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (t & 0x3F);
    }
    if ((more == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) || (more == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
      return false;  // overlong, a surrogate or beyond Unicode
    out.append(foldOne(cp));
    i += more + 1;
  }
  return true;
}

CompiledPattern compilePattern(const QString& pattern, QChar escape) {
  CompiledPattern out;
  out.escape = escape;
  const QList<uint> praw = pattern.toUcs4();
  const uint esc = escape.isNull() ? 0xFFFFFFFFu : escape.unicode();
  out.items.reserve(praw.size());
  for (qsizetype i = 0; i < praw.size(); ++i) {
    const uint c = praw[i];
    if (c == esc) {
      if (++i == praw.size()) {
        out.valid = false;  // an escape with nothing to escape matches nothing
        return out;
      }
      out.items.append({PatternItem::Literal, foldOne(praw[i])});
    } else if (c == '%') {
      out.items.append({PatternItem::AnyRun, 0});
    } else if (c == '_') {
      out.items.append({PatternItem::AnyOne, 0});
    } else {
      out.items.append({PatternItem::Literal, foldOne(c)});
    }
  }
  return out;
}

// Greedy match with backtracking to the last '%' over any sequence of folded
// code points.
template <typename Text>
bool matchFolded(const Text& s, qsizetype size, const QList<PatternItem>& p) {
  qsizetype si = 0, pi = 0, starP = -1, starS = 0;
  while (si < size) {
    if (pi < p.size() && p[pi].kind == PatternItem::AnyRun) {
      starP = pi++;
      starS = si;
    } else if (pi < p.size() && (p[pi].kind == PatternItem::AnyOne || p[pi].ch == char32_t(s[si]))) {
      ++pi;
      ++si;
    } else if (starP >= 0) {
      pi = starP + 1;
      si = ++starS;
    } else {
      return false;
    }
  }
  while (pi < p.size() && p[pi].kind == PatternItem::AnyRun) ++pi;
  return pi == p.size();
}

bool matchCompiled(const char* utf8, qsizetype bytes, const CompiledPattern& pattern) {
  if (!pattern.valid) return false;
  // Each row's text is decoded and folded code point by code point on the
  // stack: a scan of a large table calls this for every row. A text that is
  // no well-formed UTF-8 goes through Qt's decoding and folding.
  QVarLengthArray<char32_t, 256> folded;
  if (decodeFolded(reinterpret_cast<const unsigned char*>(utf8), bytes, folded))
    return matchFolded(folded, folded.size(), pattern.items);
  const QList<uint> s = QString::fromUtf8(utf8, bytes).toCaseFolded().toUcs4();
  return matchFolded(s, s.size(), pattern.items);
}

void deletePattern(void* p) { delete static_cast<CompiledPattern*>(p); }

// SQLite calls like(pattern, text [, escape]) for "text LIKE pattern [ESCAPE escape]".
// The pattern is compiled once per statement: SQLite keeps the compiled form
// as the argument's auxiliary data while the argument stays the same.
void sqlLike(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
  QChar escape;
  if (argc == 3) {
    const QString e = argText(argv[2]);
    if (e.size() != 1) {
      sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
      return;
    }
    escape = e.at(0);
  }
  const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
  const int bytes = sqlite3_value_bytes(argv[1]);
  auto* cached = static_cast<CompiledPattern*>(sqlite3_get_auxdata(ctx, 0));
  if (!cached || cached->escape != escape) {
    sqlite3_set_auxdata(ctx, 0, new CompiledPattern(compilePattern(argText(argv[0]), escape)), deletePattern);
    // SQLite may drop the data at once (a pattern that changes per row).
    cached = static_cast<CompiledPattern*>(sqlite3_get_auxdata(ctx, 0));
    if (!cached) {
      const CompiledPattern once = compilePattern(argText(argv[0]), escape);
      return sqlite3_result_int(ctx, matchCompiled(text, bytes, once) ? 1 : 0);
    }
  }
  sqlite3_result_int(ctx, matchCompiled(text, bytes, *cached) ? 1 : 0);
}

// The case-folded text (Qt's Unicode folding, the one LIKE uses), for the
// search index's content.
void sqlFold(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
  resultText(ctx, argText(argv[0]).toCaseFolded());
}

}  // namespace

bool likeMatchNoCase(const QString& text, const QString& pattern, QChar escape) {
  const QByteArray utf8 = text.toUtf8();
  return matchCompiled(utf8.constData(), utf8.size(), compilePattern(pattern, escape));
}

QString foldForLike(const QString& literal) {
  QString out;
  out.reserve(literal.size());
  for (const uint c : literal.toUcs4()) {
    const char32_t f = foldOne(c);
    out += QString::fromUcs4(&f, 1);
  }
  return out;
}

bool registerSqliteFunctions(sqlite3* db) {
  if (!db) return false;
  const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
  struct Fn {
    const char* name;
    int args;
    void (*fn)(sqlite3_context*, int, sqlite3_value**);
  };
  // floor() comes with SQLite's math functions, which some builds leave out;
  // ours, registered on every connection, takes the built-in's place where
  // there is one and gives what it gives.
  const Fn fns[] = {
      {"lower", 1, sqlLower}, {"upper", 1, sqlUpper},   {"like", 2, sqlLike},   {"like", 3, sqlLike},
      {"cstr", 1, sqlCStr},   {"vls_fold", 1, sqlFold}, {"floor", 1, sqlFloor},
  };
  for (const Fn& f : fns) {
    if (sqlite3_create_function_v2(db, f.name, f.args, flags, nullptr, f.fn, nullptr, nullptr, nullptr) != SQLITE_OK)
      return false;
  }
  return true;
}

}  // namespace vls
