#pragma once
// SQL functions registered on every SQLite connection so that SQLite compares
// text the way the application expects on both backends:
//   lower(x), upper(x)   Unicode case mapping (SQLite's own only maps ASCII)
//   x LIKE p [ESCAPE e]  case-insensitive for every alphabet ('ИВАНОВ' LIKE 'иван%')
//   cstr(x)              the value as text (NULL stays NULL)
//   vls_fold(x)          the text case-folded as LIKE folds it (the search index's content)
//   floor(x)             as SQLite's math functions give it, which some builds leave out

#include <QChar>
#include <QString>

struct sqlite3;

namespace vls {

// Registers the functions on an open SQLite handle. Returns false when SQLite
// refuses (the reason is sqlite3_errmsg of the handle).
bool registerSqliteFunctions(sqlite3* db);

// The LIKE match the registered function performs, for tests and for code that
// filters rows in memory the same way: % any run, _ one character, escape makes
// the next character literal; letters compare case-folded.
bool likeMatchNoCase(const QString& text, const QString& pattern, QChar escape = QChar());

// A literal (no wildcards) folded character by character exactly as LIKE folds
// the characters of its pattern: a folded text holds it as a substring when the
// LIKE with that literal between % matches. For the search index's queries.
QString foldForLike(const QString& literal);

}  // namespace vls
