/*
 * Builds the pieces of SQL text that SQLite and PostgreSQL write differently, and runs no
 * statement itself. Methods paste the caller's expressions unchanged into a template, picked where
 * needed by the backend the object was built with. Dates pass first through one of two helpers
 * that turn a day number into a PostgreSQL timestamp or an SQLite Julian day. The pattern builders
 * and the LIKE expressions share likeEscape(), so a pattern and its ESCAPE clause agree. A bad
 * identifier or date format throws, while an unknown declared column type gives an empty string.
 */
#include "platform/sqldialect.h"

#include <QRegularExpression>

#include <stdexcept>

namespace vls {

namespace {

// Day number 0 (1899-12-30 00:00) as a Julian day, for SQLite's date functions.
const QString kJulianOfEpoch = QStringLiteral("2415018.5");

// A day number as a timestamp, rounded to the millisecond as SQLite does, so both
// backends print the same seconds for the same stored double.
QString pgTimestamp(const QString& expr) {
  // Day 1.5 becomes 129600000 ms after the epoch, which is 1899-12-31 12:00. The cast also gives a
  // bound "?" a definite type.
  return QStringLiteral(
             "(timestamp '1899-12-30' + round(CAST(%1 AS double precision) * 86400000) * interval '1 millisecond')")
      .arg(expr);
}

// The parentheses keep a compound expression whole before the shift. Day 1.5 becomes 2415020.0,
// noon of 1899-12-31, because Julian days begin at noon.
QString sqliteJulian(const QString& expr) { return QStringLiteral("(%1) + %2").arg(expr, kJulianOfEpoch); }

}  // namespace

SqlDialect::SqlDialect(Backend backend) : m_backend(backend) {}

SqlDialect SqlDialect::forServerMode(bool serverMode) {
  return SqlDialect(serverMode ? Backend::Postgres : Backend::Sqlite);
}

QString SqlDialect::sqlCStr() const { return isPostgres() ? QStringLiteral("text") : QStringLiteral("cstr"); }

QString SqlDialect::sqlDateValue() const { return QStringLiteral("floor"); }

QString SqlDialect::cstr(const QString& expr) const { return QStringLiteral("CAST(%1 AS TEXT)").arg(expr); }

// Floor goes down for negative day numbers too: -0.25 (1899-12-29 18:00) gives -1, where cutting
// the fraction would give 0, the next day.
QString SqlDialect::dateValue(const QString& expr) const { return QStringLiteral("floor(%1)").arg(expr); }

// Needs at least one part: an empty list gives "()", which is no expression.
QString SqlDialect::concat(const QStringList& parts) const {
  return QLatin1Char('(') + parts.join(QStringLiteral(" || ")) + QLatin1Char(')');
}

// Both functions take the searched text first and return a position counted from 1, or 0 when the
// value is absent.
QString SqlDialect::holdsText(const QString& expr, const QString& value) const {
  return QStringLiteral("(%1(%2,%3)>0)")
      .arg(isPostgres() ? QStringLiteral("strpos") : QStringLiteral("instr"), expr, value);
}

// A negative count becomes 0, so no rows come back. SQLite would read a negative LIMIT as no limit
// at all, and PostgreSQL would raise an error.
QString SqlDialect::limit(int n) const { return QStringLiteral(" LIMIT %1").arg(n < 0 ? 0 : n); }

QString SqlDialect::lower(const QString& expr) const { return QStringLiteral("lower(%1)").arg(expr); }

QString SqlDialect::upper(const QString& expr) const { return QStringLiteral("upper(%1)").arg(expr); }

QString SqlDialect::equalsNoCase(const QString& a, const QString& b) const {
  return QStringLiteral("(lower(%1) = lower(%2))").arg(a, b);
}

QString SqlDialect::likeNoCase(const QString& expr, const QString& pattern) const {
  const QString op = isPostgres() ? QStringLiteral("ILIKE") : QStringLiteral("LIKE");
  return QStringLiteral("(%1 %2 %3 ESCAPE '%4')").arg(expr, op, pattern, QString(likeEscape()));
}

// Lowering the pattern leaves %, _ and the escape character as they are, so escapes made by
// escapeLike() still work.
QString SqlDialect::likeFolded(const QString& expr, const QString& pattern) const {
  if (!isPostgres()) return likeNoCase(expr, pattern);
  return QStringLiteral("(lower(%1) LIKE lower(%2) ESCAPE '%3')").arg(expr, pattern, QString(likeEscape()));
}

// On PostgreSQL the floor must come before the cast, which rounds: 59.7 seconds would otherwise
// become 60. DOW and %w both count from Sunday as 0.
QString SqlDialect::datePart(DatePart part, const QString& expr) const {
  if (isPostgres()) {
    const char* field = "YEAR";
    switch (part) {
      case DatePart::Year:
        field = "YEAR";
        break;
      case DatePart::Month:
        field = "MONTH";
        break;
      case DatePart::Day:
        field = "DAY";
        break;
      case DatePart::Hour:
        field = "HOUR";
        break;
      case DatePart::Minute:
        field = "MINUTE";
        break;
      case DatePart::Second:
        field = "SECOND";
        break;
      case DatePart::DayOfWeek:
        field = "DOW";
        break;
    }
    // floor: EXTRACT(SECOND) carries the milliseconds as a fraction.
    return QStringLiteral("CAST(floor(EXTRACT(%1 FROM %2)) AS INTEGER)").arg(QLatin1String(field), pgTimestamp(expr));
  }
  const char* spec = "%Y";
  switch (part) {
    case DatePart::Year:
      spec = "%Y";
      break;
    case DatePart::Month:
      spec = "%m";
      break;
    case DatePart::Day:
      spec = "%d";
      break;
    case DatePart::Hour:
      spec = "%H";
      break;
    case DatePart::Minute:
      spec = "%M";
      break;
    case DatePart::Second:
      spec = "%S";
      break;
    case DatePart::DayOfWeek:
      spec = "%w";
      break;
  }
  // The cast turns strftime's zero-padded text into a number, "05" into 5.
  return QStringLiteral("CAST(strftime('%1', %2) AS INTEGER)").arg(QLatin1String(spec), sqliteJulian(expr));
}

// Translates the format from left to right: "dd.mm.yyyy hh:nn" becomes "%d.%m.%Y %H:%M" or
// "DD.MM.YYYY HH24:MI". Letters match in any case, and mm is the month wherever it stands; minutes
// are nn.
QString SqlDialect::dateToText(const QString& expr, const QString& format) const {
  struct Token {
    const char* text;
    const char* sqlite;
    const char* postgres;
  };
  // No token is the beginning of another, so their order does not matter.
  static const Token tokens[] = {
      {"yyyy", "%Y", "YYYY"}, {"mm", "%m", "MM"}, {"dd", "%d", "DD"},
      {"hh", "%H", "HH24"},   {"nn", "%M", "MI"}, {"ss", "%S", "SS"},
  };
  QString out;
  for (int i = 0; i < format.size();) {
    bool matched = false;
    for (const Token& t : tokens) {
      const QLatin1String text(t.text);
      if (format.mid(i, text.size()).compare(text, Qt::CaseInsensitive) == 0) {
        out += QLatin1String(isPostgres() ? t.postgres : t.sqlite);
        i += int(text.size());
        matched = true;
        break;
      }
    }
    if (matched) continue;
    const QChar c = format.at(i);
    // A lone or unknown letter, as in "yy", ends here. So do a quote, which would close the SQL
    // literal around the format, and a percent sign, which strftime would interpret.
    if (!QStringLiteral(".-/: ").contains(c)) throw std::invalid_argument("date format: unsupported character");
    out += c;
    ++i;
  }
  if (isPostgres()) return QStringLiteral("to_char(%1, '%2')").arg(pgTimestamp(expr), out);
  return QStringLiteral("strftime('%1', %2)").arg(out, sqliteJulian(expr));
}

QString SqlDialect::columnType(ColumnType type, int length) const {
  const bool pg = isPostgres();
  switch (type) {
    case ColumnType::Counter:
      // "By default" lets an INSERT supply its own key value. SQLite accepts autoincrement only on
      // a column declared exactly as integer primary key.
      return pg ? QStringLiteral("integer generated by default as identity primary key")
                : QStringLiteral("integer primary key autoincrement");
    case ColumnType::Int:
    case ColumnType::Logical:
      return QStringLiteral("integer");
    case ColumnType::BigInt:
      return QStringLiteral("bigint");
    case ColumnType::Float:
    case ColumnType::DateTime:
      // PostgreSQL's real has four bytes and near day 45000 moves in steps of 1/256 day, over five
      // minutes; SQLite's real has eight.
      return pg ? QStringLiteral("double precision") : QStringLiteral("real");
    case ColumnType::Varchar:
      // The length limit exists on PostgreSQL only; SQLite gets plain text.
      if (pg && length > 0) return QStringLiteral("varchar(%1)").arg(length);
      return QStringLiteral("text");
    case ColumnType::Memo:
      return QStringLiteral("text");
    case ColumnType::LongBinary:
      return pg ? QStringLiteral("bytea") : QStringLiteral("blob");
  }
  return {};
}

// Spacing and case are evened out first, so " NVARCHAR ( 50 )" gives a Varchar of 50. A bare
// "varchar" is found in the table below and has no limit.
QString SqlDialect::columnType(const QString& declaredType) const {
  static const QRegularExpression sized(QStringLiteral("^n?(?:var)?char\\s*\\(\\s*(\\d+|max)\\s*\\)$"),
                                        QRegularExpression::CaseInsensitiveOption);
  const QString t = declaredType.simplified().toLower();
  if (const auto m = sized.match(t); m.hasMatch()) {
    if (m.captured(1) == QLatin1String("max")) return columnType(ColumnType::Memo);
    return columnType(ColumnType::Varchar, m.captured(1).toInt());
  }
  struct Name {
    const char* name;
    ColumnType type;
  };
  static const Name names[] = {
      {"counter", ColumnType::Counter},
      {"autoincrement", ColumnType::Counter},
      {"int", ColumnType::Int},
      {"integer", ColumnType::Int},
      {"long", ColumnType::Int},
      {"smallint", ColumnType::Int},
      {"bigint", ColumnType::BigInt},
      {"float", ColumnType::Float},
      {"double", ColumnType::Float},
      {"real", ColumnType::Float},
      {"varchar", ColumnType::Varchar},
      {"nvarchar", ColumnType::Varchar},
      {"text", ColumnType::Memo},
      {"memo", ColumnType::Memo},
      {"long binary", ColumnType::LongBinary},
      {"longbinary", ColumnType::LongBinary},
      {"image", ColumnType::LongBinary},
      {"blob", ColumnType::LongBinary},
      {"datetime", ColumnType::DateTime},
      {"date", ColumnType::DateTime},
      {"logical", ColumnType::Logical},
      {"bit", ColumnType::Logical},
      {"yesno", ColumnType::Logical},
  };
  // The whole text must equal a name, so "int not null" is unknown.
  for (const Name& n : names) {
    if (t == QLatin1String(n.name)) return columnType(n.type);
  }
  return {};
}

QString SqlDialect::returning(const QString& sql, const QString& keyColumn) const {
  return sql + QStringLiteral(" RETURNING ") + identifier(keyColumn);
}

bool SqlDialect::isPlainIdentifier(const QString& name) {
  // One character plus up to 62 more makes 63, the length at which PostgreSQL cuts names.
  static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}$"));
  return plain.match(name).hasMatch();
}

QString SqlDialect::identifier(const QString& name) {
  if (!isPlainIdentifier(name)) throw std::invalid_argument("not a plain SQL identifier");
  // The quotes let a reserved word such as order serve as a name. SQLite ignores case in names, so
  // lowering changes nothing there.
  return QLatin1Char('"') + name.toLower() + QLatin1Char('"');
}

QString SqlDialect::escapeLike(const QString& text) {
  const QChar esc = likeEscape();
  QString out;
  out.reserve(text.size() + 4);
  for (const QChar c : text) {
    // The escape character is escaped as well, or one typed by the user would act on the character
    // after it: "5%!" becomes "5!%!!".
    if (c == esc || c == QLatin1Char('%') || c == QLatin1Char('_')) out += esc;
    out += c;
  }
  return out;
}

// Empty text gives "%%", which matches every text that is not NULL.
QString SqlDialect::likeContains(const QString& text) { return QLatin1Char('%') + escapeLike(text) + QLatin1Char('%'); }

QString SqlDialect::likeStartsWith(const QString& text) { return escapeLike(text) + QLatin1Char('%'); }

// A count of 0 gives an empty string, and PostgreSQL rejects the "IN ()" that would result.
QString SqlDialect::bindMarks(qsizetype count) {
  return QStringList(count, QStringLiteral("?")).join(QLatin1Char(','));
}

}  // namespace vls
