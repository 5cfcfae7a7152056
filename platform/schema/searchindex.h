#pragma once

// The trigram index of the order search: it narrows the rows a search text can
// be in, and the search's own case-insensitive LIKE stays the final filter, so
// the index changes how fast a search is, never what it finds.
//
// SQLite: an FTS5 table with the trigram tokenizer (`zakaz_trgm`, one row per
// order, rowid = id_zakaz) holding each searched text case-folded as LIKE
// folds it (the registered vls_fold), and the order label that the
// order-state lists filter on; triggers on `zakaz` keep it in step with every
// insert, update and delete, and an index of an earlier layout is made anew. PostgreSQL: GIN indexes with the `pg_trgm`
// operator class on the searched columns and expressions, which ILIKE uses by
// itself. Where the library or the server lacks the feature (no FTS5 or no
// trigram tokenizer, no pg_trgm extension or no right to create it) the index
// is left out and searches scan as before.

#include <QLatin1StringView>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace vls {
class Database;
class SqlDialect;
}  // namespace vls

namespace vls::schema {

class UpgradeProgress;

// One searched text of an order: the index column and the SQL expression of
// the `zakaz` row it holds on each backend; no server expression when another
// server index holds the same text.
struct SearchIndexColumn {
  QLatin1StringView name;
  QLatin1StringView sqliteExpression;
  QLatin1StringView postgresExpression;
};

// The FTS5 table of the SQLite index.
inline constexpr QLatin1StringView OrderSearchTable{"zakaz_trgm"};
// Texts shorter than this have no trigram; their searches scan.
inline constexpr int SearchIndexMinLength = 3;

// The distinct pieces of one and two characters (`piece`) of each searched
// text (`col`, a column name of OrderSearchColumns but the label), folded as
// the search compares them, kept by triggers on `zakaz` on both backends. A
// search shorter than a trigram first looks for its first two characters
// here: none there, and no order can hold the text. Pieces are only ever
// added, so the table may hold more than the orders do, never less.
inline constexpr QLatin1StringView OrderShortTextTable{"zakaz_short"};

// The condition "and exists(...)" that the short-text table holds the first
// one or two characters of `column`'s typed text, with its one parameter.
QString ShortTextCondition(const SqlDialect& dialect, QLatin1StringView column);

const std::vector<SearchIndexColumn>& OrderSearchColumns();
// The column of that name, or null.
const SearchIndexColumn* FindOrderSearchColumn(QLatin1StringView name);

// Creates whatever part of the index is missing (and fills a new SQLite index
// from the orders there are). Runs inside the caller's transaction; a part the
// database cannot make is left out without an error. True when the index is
// there afterwards. `progress`, when given, counts SearchIndexSteps() steps
// of it, the fills by the orders read.
bool CreateSearchIndex(Database& db, UpgradeProgress* progress = nullptr);
// The steps of CreateSearchIndex's progress on the backend of `dialect`.
int SearchIndexSteps(const SqlDialect& dialect);
// The names of the indexes (PostgreSQL) or triggers (SQLite, besides the
// table) the index is made of, for the schema probe.
QStringList SearchIndexObjects(const SqlDialect& dialect);
// Whether the index is there (one catalogue read).
bool HasSearchIndex(Database& db);
// The columns of the SQLite index (one catalogue read); none on PostgreSQL
// or where SQLite has no index.
QStringList SqliteSearchIndexColumns(Database& db);

// The order columns that the order-state lists narrow by a typed beginning
// ("starts with"), as the lists write them: each has an index of its text
// folded as the lists compare it, so a typed beginning reads the matching
// orders only. SQLite: on vls_fold(column), which the lists ask for the range
// of folded texts that begin with the folded typed text (FoldedPrefixRange);
// PostgreSQL: on lower(column) in the pattern operator class, which the lists'
// lower(column) LIKE lower(?) uses by itself.
const QStringList& PrefixIndexedExpressions();

// The folded texts that begin with `folded` (a text folded as LIKE folds):
// from `folded` up to, not including, the end returned; no end when every
// text from `folded` on begins with it.
std::optional<QString> FoldedPrefixEnd(const QString& folded);

// The FTS5 query that finds `literal` (no wildcards) in `column` of the SQLite
// index: the literal folded as LIKE folds it, in quotes, so it is one string of
// trigrams whatever it holds. Bound as a parameter of "zakaz_trgm match ?".
QString SearchIndexQuery(QLatin1StringView column, const QString& literal);

}  // namespace vls::schema
