#pragma once
// What differs between the two database backends, written in one place.
//
// The application keeps its SQL in the subset SQLite and PostgreSQL share; every
// piece that cannot be shared comes from a SqlDialect chosen by the server-mode
// flag (`mssql_conn`): the local mode is an SQLite file, the server mode a
// PostgreSQL database. Conventions both backends keep:
//   - dates are day numbers (double days since 1899-12-30, fraction = time of day),
//     so the date shift is 0 on both;
//   - yes/no columns are integers 0/1;
//   - text comparison and LIKE are case-insensitive for Cyrillic too (on SQLite
//     through the functions that vls::Database registers on every connection);
//   - outside input never goes into SQL text: it is bound as a parameter. The
//     helpers below take SQL expressions written by the program, never user text.

#include <QString>
#include <QStringList>

namespace vls {

enum class Backend { Sqlite, Postgres };

class SqlDialect {
 public:
  // Column types in the vocabulary the schema declares.
  enum class ColumnType {
    Counter,     // auto-increment integer key (primary key)
    Int,         // 32-bit integer
    BigInt,      // 64-bit integer
    Float,       // double
    Varchar,     // text of at most n characters (nvarchar(n) as well)
    Memo,        // long text (nvarchar(max) as well)
    LongBinary,  // bytes
    DateTime,    // day number (date and datetime are one kind)
    Logical,     // yes/no as integer 0/1
  };

  // Parts of a day number that datePart() extracts, each as an integer.
  enum class DatePart { Year, Month, Day, Hour, Minute, Second, DayOfWeek /* 0 = Sunday */ };

  explicit SqlDialect(Backend backend = Backend::Sqlite);
  // The dialect of the server-mode flag: true = PostgreSQL, false = SQLite.
  static SqlDialect forServerMode(bool serverMode);

  Backend backend() const { return m_backend; }
  bool isPostgres() const { return m_backend == Backend::Postgres; }

  // --- tokens pasted into SQL text the way the application's statements use them
  // Written directly before a parenthesised expression, turns it into text:
  // sqlCStr() + "(zakaz.numzaks)". A function on both backends (SQLite: the
  // registered `cstr`; PostgreSQL: the function-style cast `text`).
  QString sqlCStr() const;
  // Written before a parenthesised day number, drops its time of day: "floor".
  QString sqlDateValue() const;
  QString sqlTrue() const { return QStringLiteral("1"); }
  QString sqlFalse() const { return QStringLiteral("0"); }
  // Days subtracted from a day number written into SQL: 0 on both backends.
  int sqlDateShift() const { return 0; }

  // --- expressions (arguments are SQL expressions, e.g. column names or "?")
  QString cstr(const QString& expr) const;       // CAST(expr AS TEXT)
  QString dateValue(const QString& expr) const;  // floor(expr): the whole day
  // String concatenation: (a || b || c). NULL in any part gives NULL, as before.
  QString concat(const QStringList& parts) const;
  // " LIMIT n": the first n rows (the application's "TOP n"), appended after ORDER BY.
  QString limit(int n) const;
  QString lower(const QString& expr) const;
  QString upper(const QString& expr) const;
  // Case-insensitive equality of two text expressions, Unicode-aware.
  QString equalsNoCase(const QString& a, const QString& b) const;
  // Whether the text `expr` holds the text `value` as it is, case and all
  // (both SQL expressions): a built-in search of the text on both backends,
  // with no pattern to read and no index of trigrams to consult.
  QString holdsText(const QString& expr, const QString& value) const;
  // The same comparison for a scan that no index of trigrams serves (a list
  // of clients): on PostgreSQL both sides lowered and compared with LIKE,
  // about twice as fast as ILIKE over tens of thousands of rows; ILIKE is
  // the form the trigram indexes serve.
  QString likeFolded(const QString& expr, const QString& pattern) const;
  // Case-insensitive LIKE with the escape character of escapeLike():
  // "expr LIKE pattern ESCAPE '!'" (SQLite) or "expr ILIKE pattern ESCAPE '!'".
  QString likeNoCase(const QString& expr, const QString& pattern) const;
  // An integer part of a day-number expression.
  QString datePart(DatePart part, const QString& dayNumberExpr) const;
  // A day-number expression as text. The format uses yyyy, mm, dd, hh (24 h),
  // nn (minutes), ss and the separators . - / : and blank, e.g. "dd.mm.yyyy".
  // Throws std::invalid_argument for any other character (formats are constants).
  QString dateToText(const QString& dayNumberExpr, const QString& format) const;
  // The SQL type of a column of the given kind; length only for Varchar
  // (0 = no limit). Counter includes the primary key.
  QString columnType(ColumnType type, int length = 0) const;
  // The same from a declared type text such as "counter", "int", "float",
  // "double", "varchar(50)", "nvarchar(max)", "memo", "long binary",
  // "datetime", "date", "logical" (any case). Empty for an unknown type.
  QString columnType(const QString& declaredType) const;
  // `sql` (an INSERT statement without a terminating ';') followed by the
  // clause that returns the new key; keyColumn must be a plain identifier.
  QString returning(const QString& sql, const QString& keyColumn) const;

  // --- identifiers and LIKE patterns
  // A table or column name from the program's fixed list, checked to be a plain
  // identifier and written lower-case in double quotes (PostgreSQL folds unquoted
  // names to lower case, so this names the same object on both backends).
  // Throws std::invalid_argument for anything else.
  static QString identifier(const QString& name);
  static bool isPlainIdentifier(const QString& name);
  // The escape character of likeNoCase() patterns.
  static QChar likeEscape() { return QLatin1Char('!'); }
  // User text made literal inside a LIKE pattern: %, _ and ! are escaped.
  static QString escapeLike(const QString& text);
  // Patterns for bound parameters: text anywhere / at the start, matched literally.
  static QString likeContains(const QString& text);
  static QString likeStartsWith(const QString& text);
  // "?,?,?": a mark for each of `count` bound values.
  static QString bindMarks(qsizetype count);

 private:
  Backend m_backend;
};

class Database;

// The dialect of a connection, for code that shapes values for it (a day
// number, a choice of backend) without running a statement itself, and so
// without the connection's header.
const SqlDialect& DialectOf(const Database& db);

}  // namespace vls
