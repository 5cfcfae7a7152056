#include "platform/nativerows.h"

#include "platform/databaseerror.h"
#include "platform/rowset.h"

#include <QByteArray>
#include <QLocale>
#include <QSqlDatabase>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlResult>
#include <QUuid>

#include <libpq-fe.h>
#include <poll.h>
#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

namespace vls::detail {

namespace {

QString FailureText(const QString& reason, const QString& sql) {
  return QStringLiteral("%1\nStatement: %2").arg(reason.trimmed(), sql);
}

[[noreturn]] void Fail(const QString& reason, const QString& sql, const QString& sqlState = QString()) {
  throw DatabaseError(FailureText(reason, sql), sqlState);
}

// A failure of SQLite's, with its result code as the driver of QtSql gives
// it (a full disk is told by it).
[[noreturn]] void FailSqlite(sqlite3* db, const QString& sql) {
  Fail(QString::fromUtf8(sqlite3_errmsg(db)), sql, QString::number(sqlite3_extended_errcode(db)));
}

// A value QtSql binds as null: none at all, a null text or byte string, a
// time or date that is not one.
bool IsNullValue(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return true;
  switch (v.typeId()) {
    case QMetaType::QString:
      return v.toString().isNull();
    case QMetaType::QByteArray:
      return v.toByteArray().isNull();
    case QMetaType::QTime:
      return !v.toTime().isValid();
    case QMetaType::QDate:
      return !v.toDate().isValid();
    case QMetaType::QDateTime:
      return !v.toDateTime().isValid();
    case QMetaType::QUuid:
      return v.toUuid().isNull();
    default:
      return false;
  }
}

// As the QtSql driver binds: numbers as numbers, bytes as a blob, a null
// (or a null text) as null, anything else as its text.
int SqliteBind(sqlite3_stmt* stmt, int index, const QVariant& v) {
  if (IsNullValue(v)) return sqlite3_bind_null(stmt, index);
  switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::Bool:
      return sqlite3_bind_int(stmt, index, v.toInt());
    case QMetaType::UInt:
    case QMetaType::LongLong:
      return sqlite3_bind_int64(stmt, index, v.toLongLong());
    case QMetaType::Double:
      return sqlite3_bind_double(stmt, index, v.toDouble());
    case QMetaType::QByteArray: {
      const QByteArray bytes = v.toByteArray();
      return sqlite3_bind_blob(stmt, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    }
    default: {
      const QString text = v.toString();
      return sqlite3_bind_text16(stmt, index, text.utf16(), int(text.size() * sizeof(QChar)), SQLITE_TRANSIENT);
    }
  }
}

struct SqliteFinalize {
  void operator()(sqlite3_stmt* s) const noexcept { sqlite3_finalize(s); }
};

// One statement prepared on `db`; refuses a text that holds more than one.
std::unique_ptr<sqlite3_stmt, SqliteFinalize> SqlitePrepare(sqlite3* db, const QString& sql) {
  const QByteArray text = sql.toUtf8();
  const char* tail = nullptr;
  sqlite3_stmt* stmt = nullptr;
  const int rc = sqlite3_prepare_v2(db, text.constData(), int(text.size()), &stmt, &tail);
  std::unique_ptr<sqlite3_stmt, SqliteFinalize> kept(stmt);
  if (rc != SQLITE_OK) FailSqlite(db, sql);
  if (tail && !QByteArrayView(tail, text.constData() + text.size() - tail).trimmed().isEmpty())
    Fail(QStringLiteral("Unable to execute multiple statements at a time"), sql);
  return kept;
}

// Binds `params` to the statement's placeholders in order; refuses a count
// that does not match them.
void SqliteBindAll(sqlite3* db, sqlite3_stmt* stmt, const QVariantList& params, const QString& sql) {
  if (params.size() != (stmt ? sqlite3_bind_parameter_count(stmt) : 0))
    Fail(QStringLiteral("Parameter count mismatch"), sql);
  for (int i = 0; i < params.size(); ++i)
    if (SqliteBind(stmt, i + 1, params.at(i)) != SQLITE_OK) FailSqlite(db, sql);
}

// Column `c` of the current row as a stream reads it: the text as stored
// (the program stores UTF-8), decoded by Qt, where SQLite's UTF-16 form,
// which the QtSql driver reads, costs a second copy.
QVariant SqliteColumnValue(sqlite3_stmt* stmt, int c) {
  switch (sqlite3_column_type(stmt, c)) {
    case SQLITE_INTEGER:
      return QVariant(qint64(sqlite3_column_int64(stmt, c)));
    case SQLITE_FLOAT:
      return QVariant(sqlite3_column_double(stmt, c));
    case SQLITE_TEXT:
      return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)),
                                        sqlite3_column_bytes(stmt, c)));
    case SQLITE_BLOB:
      return QVariant(
          QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, c)), sqlite3_column_bytes(stmt, c)));
    default:
      return QVariant();
  }
}

// ---- SQLite: the statement stepped on the connection's own handle.

class SqliteRows final : public NativeRows {
 public:
  SqliteRows(sqlite3* db, const QString& sql, const QVariantList& params)
      : m_db(db), m_sql(sql), m_stmt(SqlitePrepare(db, sql)) {
    SqliteBindAll(db, m_stmt.get(), params, sql);
    m_columns = m_stmt ? sqlite3_column_count(m_stmt.get()) : 0;
    // The first step runs the statement, so that its failure is the caller's
    // at once, as it is when QtSql runs a statement.
    m_hasRow = m_stmt && Step();
  }

  bool next() override {
    if (m_first) {
      m_first = false;
      return m_hasRow;
    }
    // Never stepped again after the end: SQLite would run the statement anew.
    if (m_hasRow) m_hasRow = Step();
    return m_hasRow;
  }
  int fieldCount() const override { return m_columns; }

  bool isNull(int c) const override { return Type(c) == SQLITE_NULL; }
  qint64 int64At(int c) const override {
    switch (Type(c)) {
      case SQLITE_INTEGER:
        return sqlite3_column_int64(m_stmt.get(), c);
      case SQLITE_NULL:
        return 0;
      default:  // a real truncates and a text is read as a stored text is
        return variantToInt64(value(c));
    }
  }
  double doubleAt(int c) const override {
    switch (Type(c)) {
      case SQLITE_INTEGER:
        return double(sqlite3_column_int64(m_stmt.get(), c));
      case SQLITE_FLOAT:
        return sqlite3_column_double(m_stmt.get(), c);
      case SQLITE_NULL:
        return 0.0;
      default:
        return variantToDouble(value(c));
    }
  }
  QString textAt(int c) const override {
    switch (Type(c)) {
      case SQLITE_TEXT:
        return Text(c);
      case SQLITE_NULL:
        return QString();
      default:
        return variantToString(value(c));
    }
  }
  QVariant value(int c) const override {
    return Type(c) == SQLITE_NULL ? QVariant() : SqliteColumnValue(m_stmt.get(), c);
  }

 private:
  bool Step() {
    const int rc = sqlite3_step(m_stmt.get());
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    FailSqlite(m_db, m_sql);
  }
  // SQLITE_NULL for a column out of range or when there is no current row.
  int Type(int c) const {
    if (!m_hasRow || m_first || c < 0 || c >= m_columns) return SQLITE_NULL;
    return sqlite3_column_type(m_stmt.get(), c);
  }
  // The text as stored (the program stores UTF-8), decoded by Qt: SQLite's
  // UTF-16 form, which the QtSql driver reads, costs a second copy.
  QString Text(int c) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt.get(), c));
    return QString::fromUtf8(text, sqlite3_column_bytes(m_stmt.get(), c));
  }

  sqlite3* m_db;
  QString m_sql;
  std::unique_ptr<sqlite3_stmt, SqliteFinalize> m_stmt;
  int m_columns = 0;
  bool m_first = true;
  bool m_hasRow = false;
};

class SqliteWrite final : public NativeWrite {
 public:
  SqliteWrite(sqlite3* db, const QString& sql) : m_db(db), m_sql(sql), m_stmt(SqlitePrepare(db, sql)) {}
  int run(const QVariantList& params) override {
    if (!m_stmt) return 0;  // a text of nothing but a comment or blanks
    // Reset and unbound whatever happens, so that the next run starts clean
    // and no bound text outlives the run.
    struct Ready {
      sqlite3_stmt* stmt;
      ~Ready() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
      }
    } ready{m_stmt.get()};
    SqliteBindAll(m_db, m_stmt.get(), params, m_sql);
    m_first = QVariant();
    int rc = sqlite3_step(m_stmt.get());
    if (rc == SQLITE_ROW && sqlite3_column_count(m_stmt.get()) > 0) m_first = SqliteColumnValue(m_stmt.get(), 0);
    while (rc == SQLITE_ROW) rc = sqlite3_step(m_stmt.get());
    if (rc != SQLITE_DONE) {
      m_first = QVariant();
      FailSqlite(m_db, m_sql);
    }
    return sqlite3_changes(m_db);
  }
  QVariant firstValue() const override { return m_first; }

 private:
  sqlite3* m_db;
  QString m_sql;
  std::unique_ptr<sqlite3_stmt, SqliteFinalize> m_stmt;
  QVariant m_first;
};

// ---- PostgreSQL: the statement sent on the connection's own handle, its rows
// taken one at a time as the server sends them (libpq's single-row mode).

// The type codes of pg_type that the schema's columns and their sums use.
enum PgType : Oid {
  PgBool = 16,
  PgBytea = 17,
  PgInt8 = 20,
  PgInt2 = 21,
  PgInt4 = 23,
  PgRegproc = 24,
  PgOid = 26,
  PgXid = 28,
  PgCid = 29,
  PgFloat4 = 700,
  PgFloat8 = 701,
  PgAbstime = 702,
  PgReltime = 703,
  PgDate = 1082,
  PgTime = 1083,
  PgTimestamp = 1114,
  PgTimestamptz = 1184,
  PgTimetz = 1266,
  PgNumeric = 1700,
};

// The largest whole number a double holds exactly.
constexpr double kExactWhole = 9007199254740992.0;

bool IsExactWhole(double d) { return std::isfinite(d) && std::trunc(d) == d && std::fabs(d) <= kExactWhole; }

// A value as the text the server reads for it. A whole number goes in
// digits, so that it reads where an integer stands as QtSql's literal does
// (100000 would otherwise go as "1e+05", which no integer takes); bytes go
// in the server's hex form, which reads as bytes where bytes stand and as
// that text where a text does, as QtSql's quoted literal reads.
QByteArray PgValueText(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::QByteArray:
      return QByteArrayLiteral("\\x") + v.toByteArray().toHex();
    case QMetaType::Double: {
      const double d = v.toDouble();
      if (IsExactWhole(d)) return QByteArray::number(qlonglong(d));
      return QByteArray::number(d, 'g', QLocale::FloatingPointShortest);
    }
    default:
      return v.toString().toUtf8();
  }
}

// Sends `sql` with its values apart from its text. Each value goes as text,
// its type left to the server to infer from where it stands, as it infers
// the types of a statement that QtSql prepares.
bool SendPgWithValues(PGconn* conn, const QString& sql, const QVariantList& params) {
  const int n = int(params.size());
  std::vector<QByteArray> texts(static_cast<size_t>(n));
  std::vector<const char*> values(size_t(n), nullptr);
  std::vector<int> lengths(size_t(n), 0);
  for (int i = 0; i < n; ++i) {
    const QVariant& v = params.at(i);
    if (IsNullValue(v)) continue;
    texts[size_t(i)] = PgValueText(v);
    values[size_t(i)] = texts[size_t(i)].constData();
    lengths[size_t(i)] = int(texts[size_t(i)].size());
  }
  return PQsendQueryParams(conn, NumberedPlaceholders(sql).toUtf8().constData(), n, nullptr, values.data(),
                           lengths.data(), nullptr, 0) != 0;
}

// A float's or numeric's text as a double: the server's "NaN", "Infinity"
// and "-Infinity" by name; a numeric beyond a double's range (or any other
// text that is no double) gives none, which QtSql's driver reads as a null.
std::optional<double> PgFloat(const char* value, qsizetype length) {
  double d = 0;
  const char* end = value + length;
  if (const auto r = std::from_chars(value, end, d); r.ec == std::errc() && r.ptr == end) return d;
  return std::nullopt;
}

// The bytes of a bytea value as the server writes it (escaped or hex).
QByteArray PgBytes(const char* value) {
  size_t size = 0;
  unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(value), &size);
  QByteArray out(reinterpret_cast<const char*>(bytes), qsizetype(size));
  PQfreemem(bytes);
  return out;
}

// Reads off whatever results the connection still holds.
void PgDrain(PGconn* conn) {
  while (PGresult* r = PQgetResult(conn)) PQclear(r);
}

// The reason a statement failed. A statement sent with values gets the
// server's context line, which may quote them: the reason is then the
// error's own message alone.
QString PgFailure(const PGresult* result, bool withValues) {
  const char* primary = withValues ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
  const QString reason = primary ? QStringLiteral("ERROR:  ") + QString::fromUtf8(primary)
                                 : QString::fromUtf8(PQresultErrorMessage(result));
  return reason.isEmpty() ? QStringLiteral("unknown error") : reason;
}

// The server's code of a failure (SQLSTATE); empty when libpq made the
// error itself (a connection that broke without a word).
QString PgSqlState(const PGresult* result) {
  const char* state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
  return state ? QString::fromLatin1(state) : QString();
}

class PgRows final : public NativeRows {
 public:
  PgRows(PGconn* conn, const QString& sql, const QVariantList& params)
      : m_conn(conn), m_sql(sql), m_withValues(!params.isEmpty()) {
    // A result that nobody read to its end is dropped first, as the QtSql
    // driver drops it before each statement it sends.
    Drain();
    if (params.isEmpty() ? !PQsendQuery(conn, sql.toUtf8().constData()) : !SendPgWithValues(conn, sql, params))
      Fail(QString::fromUtf8(PQerrorMessage(conn)), sql);
    // Without single-row mode the rows still come, all in one result.
    PQsetSingleRowMode(conn);
    FetchFirst();
  }
  // The rows of results read before (a read of a pipeline), in order, which
  // the rows now own; the connection is not theirs.
  PgRows(std::vector<PGresult*> results, const QString& sql)
      : m_conn(nullptr), m_sql(sql), m_withValues(false), m_later(std::move(results)) {
    std::reverse(m_later.begin(), m_later.end());
    FetchFirst();
  }
  ~PgRows() override {
    for (PGresult* r : m_later) PQclear(r);
    PQclear(m_result);
    // The rest of an unfinished result is read off, so the connection is free
    // for the next statement.
    Drain();
  }

  bool next() override {
    ++m_row;
    while (m_result && m_row >= m_rows) {
      Fetch();
      m_row = 0;
    }
    return m_result != nullptr;
  }
  int fieldCount() const override { return int(m_types.size()); }

  bool isNull(int c) const override { return !Current(c); }
  qint64 int64At(int c) const override {
    const char* v = Current(c);
    if (!v) return 0;
    switch (m_types[size_t(c)]) {
      case PgInt2:
      case PgInt4:
      case PgInt8:
      case PgOid:
        if (const std::optional<qint64> i = Integer(v, c)) return *i;
        break;
      case PgBool:
        return *v == 't' ? 1 : 0;
      default:
        break;
    }
    return variantToInt64(value(c));
  }
  double doubleAt(int c) const override {
    const char* v = Current(c);
    if (!v) return 0.0;
    switch (m_types[size_t(c)]) {
      case PgInt2:
      case PgInt4:
      case PgInt8:
      case PgOid:
        if (const std::optional<qint64> i = Integer(v, c)) return double(*i);
        break;
      case PgFloat4:
      case PgFloat8:
      case PgNumeric:
        return PgFloat(v, Length(c)).value_or(0.0);
      case PgBool:
        return *v == 't' ? 1.0 : 0.0;
      default:
        break;
    }
    return variantToDouble(value(c));
  }
  QString textAt(int c) const override {
    const char* v = Current(c);
    if (!v) return QString();
    switch (m_types[size_t(c)]) {
      case PgBool:
      case PgBytea:
      case PgInt2:
      case PgInt4:
      case PgInt8:
      case PgOid:
      case PgFloat4:
      case PgFloat8:
      case PgNumeric:
        return variantToString(value(c));
      default:
        return QString::fromUtf8(v, Length(c));
    }
  }
  QVariant value(int c) const override {
    const char* v = Current(c);
    if (!v) return QVariant();
    const QByteArrayView text(v, Length(c));
    switch (m_types[size_t(c)]) {
      case PgBool:
        return QVariant(*v == 't');
      case PgInt2:
      case PgInt4:
        return QVariant(text.toInt());
      case PgInt8:
        return QVariant(qlonglong(text.toLongLong()));
      case PgOid:
        return QVariant(text.toUInt());
      case PgFloat4:
      case PgFloat8:
      case PgNumeric:
        if (const std::optional<double> d = PgFloat(v, text.size())) return QVariant(*d);
        return QVariant();
      case PgBytea:
        return QVariant(PgBytes(v));
      default:
        return QVariant(QString::fromUtf8(text));
    }
  }

 private:
  // The first result, and the column types every later one shares.
  void FetchFirst() {
    Fetch();
    if (!m_result) return;
    m_types.resize(size_t(PQnfields(m_result)));
    for (size_t c = 0; c < m_types.size(); ++c) m_types[c] = PQftype(m_result, int(c));
  }
  // The next result of the statement, or none after its last.
  void Fetch() {
    PQclear(m_result);
    if (m_conn) {
      m_result = PQgetResult(m_conn);
    } else if (m_later.empty()) {
      m_result = nullptr;
    } else {
      m_result = m_later.back();
      m_later.pop_back();
    }
    m_rows = 0;
    if (!m_result) return;
    switch (PQresultStatus(m_result)) {
      case PGRES_SINGLE_TUPLE:
      case PGRES_TUPLES_OK:
        m_rows = PQntuples(m_result);
        return;
      case PGRES_COMMAND_OK:
      case PGRES_EMPTY_QUERY:
        return;
      default: {
        const QString reason = PgFailure(m_result, m_withValues);
        const QString state = PgSqlState(m_result);
        PQclear(m_result);
        m_result = nullptr;
        Drain();
        Fail(reason, m_sql, state);
      }
    }
  }
  void Drain() {
    if (m_conn) PgDrain(m_conn);
  }
  // The current row's value text; null for a null, a column out of range or no row.
  const char* Current(int c) const {
    // A later result of the statement's text may have fewer columns than the first.
    if (!m_result || m_row < 0 || m_row >= m_rows || c < 0 || c >= int(m_types.size()) || c >= PQnfields(m_result))
      return nullptr;
    // A null reads as an empty text: only an empty one needs asking which it is.
    const char* v = PQgetvalue(m_result, m_row, c);
    return *v == '\0' && PQgetisnull(m_result, m_row, c) ? nullptr : v;
  }
  int Length(int c) const { return PQgetlength(m_result, m_row, c); }
  // The value text `v` of column `c` read as a whole integer, if it is one.
  std::optional<qint64> Integer(const char* v, int c) const {
    qint64 i = 0;
    if (std::from_chars(v, v + Length(c), i).ec != std::errc()) return std::nullopt;
    return i;
  }

  PGconn* m_conn;
  QString m_sql;
  bool m_withValues;
  PGresult* m_result = nullptr;
  std::vector<PGresult*> m_later;  // without a connection: the results after m_result, the next last
  std::vector<Oid> m_types;
  int m_rows = 0;  // rows in m_result
  int m_row = -1;  // the current one of them
};

// ---- PostgreSQL: a whole result read in one round trip, each value as the
// QtSql driver reads it.

// The type the QtSql driver gives a column of a pg_type; its nulls carry it.
// (An oid comes as its text.)
QMetaType QtSqlTypeOf(Oid type) {
  switch (type) {
    case PgBool:
      return QMetaType::fromType<bool>();
    case PgInt8:
      return QMetaType::fromType<qlonglong>();
    case PgInt2:
    case PgInt4:
    case PgRegproc:
    case PgXid:
    case PgCid:
      return QMetaType::fromType<int>();
    case PgNumeric:
    case PgFloat4:
    case PgFloat8:
      return QMetaType::fromType<double>();
    case PgAbstime:
    case PgReltime:
    case PgDate:
      return QMetaType::fromType<QDate>();
    case PgTime:
    case PgTimetz:
      return QMetaType::fromType<QTime>();
    case PgTimestamp:
    case PgTimestamptz:
      return QMetaType::fromType<QDateTime>();
    case PgBytea:
      return QMetaType::fromType<QByteArray>();
    default:
      return QMetaType::fromType<QString>();
  }
}

// One value as the driver reads it on a connection that reads numerics as
// doubles: a null keeps its column's type, a whole number of eight bytes that
// is not negative comes as an unsigned one, a number that is none comes as
// no value.
QVariant QtSqlValue(const PGresult* result, int row, int column, QMetaType type) {
  if (PQgetisnull(result, row, column)) return QVariant(type, nullptr);
  const char* v = PQgetvalue(result, row, column);
  const int length = PQgetlength(result, row, column);
  switch (type.id()) {
    case QMetaType::Bool:
      return QVariant(v[0] == 't');
    case QMetaType::LongLong: {
      const QByteArrayView text(v, length);
      return v[0] == '-' ? QVariant(text.toLongLong()) : QVariant(text.toULongLong());
    }
    case QMetaType::Int:
      return QVariant(int(std::strtol(v, nullptr, 10)));
    case QMetaType::Double: {
      double d = 0;
      if (std::from_chars(v, v + length, d).ec != std::errc()) return QVariant();
      return QVariant(d);
    }
    case QMetaType::QDate:
      return QVariant(QDate::fromString(QString::fromLatin1(v, length), Qt::ISODate));
    case QMetaType::QTime:
      return QVariant(QTime::fromString(QString::fromLatin1(v, length), Qt::ISODate));
    case QMetaType::QDateTime: {
      // In local time; a zone the server writes as hours alone ("+03")
      // gets its minutes for the ISO reading.
      QString text = QString::fromLatin1(v, length);
      if (text.size() < 10) return QVariant(QDateTime());
      const QChar sign = text.at(text.size() - 3);
      if (sign == u'+' || sign == u'-') text += QStringLiteral(":00");
      return QVariant(QDateTime::fromString(text, Qt::ISODate).toLocalTime());
    }
    case QMetaType::QByteArray:
      return QVariant(PgBytes(v));
    default:
      return QVariant(QString::fromUtf8(v, length));
  }
}

// Whether each value goes to the server as the QtSql driver sends it. A
// number with a fraction may stand where an integer does, which QtSql's
// driver rounds and a value sent as text is refused; a type other than a
// number, a text or bytes may be written otherwise.
bool PgSendsAsQtSql(const QVariantList& params) {
  for (const QVariant& v : params) {
    if (IsNullValue(v)) continue;
    switch (v.typeId()) {
      case QMetaType::Int:
      case QMetaType::UInt:
      case QMetaType::LongLong:
      case QMetaType::ULongLong:
      case QMetaType::Short:
      case QMetaType::UShort:
      case QMetaType::QString:
      case QMetaType::QByteArray:
        break;
      case QMetaType::Double:
        if (!IsExactWhole(v.toDouble())) return false;
        break;
      default:
        return false;
    }
  }
  return true;
}

struct PgResultOwner {
  PGresult* result;
  ~PgResultOwner() { PQclear(result); }
};

// The rows of a result read whole, walked as a stream is.
class ResultRows final : public NativeRows {
 public:
  explicit ResultRows(RowSet rows) : m_rows(std::move(rows)) {}
  bool next() override {
    if (m_row < m_rows.recordCount()) ++m_row;
    return m_row < m_rows.recordCount();
  }
  int fieldCount() const override { return m_rows.fieldCount(); }
  bool isNull(int c) const override { return value(c).isNull(); }
  qint64 int64At(int c) const override { return variantToInt64(value(c)); }
  double doubleAt(int c) const override { return variantToDouble(value(c)); }
  QString textAt(int c) const override { return variantToString(value(c)); }
  QVariant value(int c) const override {
    if (m_row < 0 || m_row >= m_rows.recordCount() || c < 0 || c >= m_rows.fieldCount()) return QVariant();
    return m_rows.row(m_row).at(c);
  }

 private:
  RowSet m_rows;
  int m_row = -1;
};

template <typename Handle>
Handle HandleOf(const QVariant& v, const char* type) {
  if (v.isValid() && qstrcmp(v.typeName(), type) == 0) return *static_cast<Handle const*>(v.constData());
  return nullptr;
}

// The driver's own connection handle; invalid for a connection not open.
QVariant DriverHandle(const QSqlDatabase& db) { return db.driver() ? db.driver()->handle() : QVariant(); }

PGconn* PgHandleOf(const QVariant& handle) {
  // The PostgreSQL driver names the handle's type by libpq's struct (pg_conn).
  if (PGconn* p = HandleOf<PGconn*>(handle, "pg_conn*")) return p;
  return HandleOf<PGconn*>(handle, "PGconn*");
}

void ReceiveNotice(void* sink, const PGresult* notice) {
  auto* notices = static_cast<PgNotices*>(sink);
  if (!notices) return;
  const char* severity = PQresultErrorField(notice, PG_DIAG_SEVERITY_NONLOCALIZED);
  if (!severity) severity = PQresultErrorField(notice, PG_DIAG_SEVERITY);
  if (severity && (qstrcmp(severity, "FATAL") == 0 || qstrcmp(severity, "PANIC") == 0)) notices->farewell = true;
  if (notices->log) notices->log(QString::fromUtf8(PQresultErrorMessage(notice)).trimmed());
}

}  // namespace

bool PgLinkAlive(const QSqlDatabase& db, const PgNotices* notices) {
  PGconn* conn = PgHandleOf(DriverHandle(db));
  if (!conn || PQstatus(conn) != CONNECTION_OK) return false;
  // An idle connection has nothing to read; what is there is the server's
  // farewell (or a notice), which reading hands to the notice receiver.
  pollfd p{PQsocket(conn), POLLIN, 0};
  if (p.fd < 0) return false;
  if (::poll(&p, 1, 0) > 0) {
    if (!PQconsumeInput(conn)) return false;
    PQisBusy(conn);  // parses what came
  }
  return PQstatus(conn) == CONNECTION_OK && !(notices && notices->farewell);
}

int PgSocketOf(const QSqlDatabase& db) {
  PGconn* conn = PgHandleOf(DriverHandle(db));
  return conn && PQstatus(conn) == CONNECTION_OK ? PQsocket(conn) : -1;
}

bool PgSendProbe(const QSqlDatabase& db) {
  PGconn* conn = PgHandleOf(DriverHandle(db));
  if (!conn || PQstatus(conn) != CONNECTION_OK || PQisBusy(conn)) return false;
  // A result QtSql left unread (it drops it before its next statement) goes
  // first: it has come whole, so this waits for nothing.
  PgDrain(conn);
  return PQsendQuery(conn, "") == 1;
}

PgProbe PgProbeState(const QSqlDatabase& db) {
  PGconn* conn = PgHandleOf(DriverHandle(db));
  if (!conn || PQstatus(conn) != CONNECTION_OK) return PgProbe::Lost;
  if (!PQconsumeInput(conn)) return PgProbe::Lost;
  if (PQisBusy(conn)) return PgProbe::Waiting;
  // Its results have come whole: read, the connection is idle again.
  PgDrain(conn);
  return PQstatus(conn) == CONNECTION_OK ? PgProbe::Answered : PgProbe::Lost;
}

PgProbe PgAwaitProbe(const QSqlDatabase& db, int ms) {
  PGconn* conn = PgHandleOf(DriverHandle(db));
  if (!conn) return PgProbe::Lost;
  QDeadlineTimer deadline(ms);
  for (;;) {
    const PgProbe state = PgProbeState(db);
    if (state != PgProbe::Waiting) return state;
    const qint64 left = deadline.remainingTime();
    if (left <= 0) return PgProbe::Waiting;
    pollfd p{PQsocket(conn), POLLIN, 0};
    if (p.fd < 0) return PgProbe::Lost;
    ::poll(&p, 1, int(left));
  }
}

void PgRouteNotices(const QSqlDatabase& db, PgNotices* notices) {
  if (PGconn* conn = PgHandleOf(DriverHandle(db))) PQsetNoticeReceiver(conn, ReceiveNotice, notices);
}

PgAddress PgAddressOf(const QSqlDatabase& db) {
  PgAddress address;
  address.host = db.hostName();
  address.port = db.port() > 0 ? db.port() : 5432;
  address.database = db.databaseName();
  for (const QString& option : db.connectOptions().split(u';', Qt::SkipEmptyParts))
    if (option.trimmed().startsWith(QLatin1String("connect_timeout=")))
      address.connectTimeoutSeconds = qMax(1, option.section(u'=', 1).trimmed().toInt());
  return address;
}

bool PgServerAnswers(const PgAddress& address) {
  const QByteArray host = address.host.toUtf8();
  const QByteArray port = QByteArray::number(address.port);
  const QByteArray database = address.database.toUtf8();
  const QByteArray timeout = QByteArray::number(address.connectTimeoutSeconds);
  const char* keys[] = {"host", "port", "dbname", "connect_timeout", nullptr};
  const char* values[] = {host.constData(), port.constData(), database.constData(), timeout.constData(), nullptr};
  return PQpingParams(keys, values, 0) == PQPING_OK;
}

std::unique_ptr<NativeRows> OpenNativeRows(const QSqlDatabase& db, const QString& sql, const QVariantList& params) {
  const QVariant handle = DriverHandle(db);
  if (sqlite3* s = HandleOf<sqlite3*>(handle, "sqlite3*")) return std::make_unique<SqliteRows>(s, sql, params);
  if (PGconn* p = PgHandleOf(handle)) return std::make_unique<PgRows>(p, sql, params);
  return nullptr;
}

bool ReadsWholeResultInOneTrip(const QSqlDatabase& db, const QVariantList& params) {
  return db.numericalPrecisionPolicy() == QSql::LowPrecisionDouble && PgHandleOf(DriverHandle(db)) &&
         PgSendsAsQtSql(params);
}

RowSet ReadWholeResult(const QSqlDatabase& db, const QString& sql, const QVariantList& params, int* changed) {
  PGconn* conn = PgHandleOf(DriverHandle(db));
  if (!conn) Fail(QStringLiteral("Not a PostgreSQL connection."), sql);
  // A result nobody read to its end is dropped first, as the driver does.
  PgDrain(conn);
  if (!SendPgWithValues(conn, sql, params)) Fail(QString::fromUtf8(PQerrorMessage(conn)), sql);
  const PgResultOwner owner{PQgetResult(conn)};
  PgDrain(conn);  // a statement sent with values has one result
  const PGresult* result = owner.result;
  if (!result) Fail(QString::fromUtf8(PQerrorMessage(conn)), sql);
  switch (PQresultStatus(result)) {
    case PGRES_TUPLES_OK:
      break;
    case PGRES_COMMAND_OK:
    case PGRES_EMPTY_QUERY:
      *changed = QByteArrayView(PQcmdTuples(const_cast<PGresult*>(result))).toInt();
      return RowSet();
    default:
      Fail(PgFailure(result, true), sql, PgSqlState(result));
  }
  *changed = -1;
  const int columns = PQnfields(result);
  QStringList names;
  std::vector<QMetaType> types;
  names.reserve(columns);
  types.reserve(size_t(columns));
  for (int c = 0; c < columns; ++c) {
    names.append(QString::fromUtf8(PQfname(result, c)));
    types.push_back(QtSqlTypeOf(PQftype(result, c)));
  }
  const int count = PQntuples(result);
  QVector<QVariantList> rows;
  rows.reserve(count);
  for (int r = 0; r < count; ++r) {
    QVariantList row;
    row.reserve(columns);
    for (int c = 0; c < columns; ++c) row.append(QtSqlValue(result, r, c, types[size_t(c)]));
    rows.append(std::move(row));
  }
  return RowSet(std::move(names), std::move(rows));
}

namespace {

// Reads off what a pipeline still holds, up to its end, and leaves pipeline
// mode. A connection that broke meanwhile stops the reading.
void EndPipeline(PGconn* conn, bool synced) {
  for (int empty = 0; synced && empty < 2 && PQstatus(conn) == CONNECTION_OK;) {
    PGresult* r = PQgetResult(conn);
    if (!r) {
      ++empty;  // the end of one read's results; twice: nothing is left
      continue;
    }
    empty = 0;
    const bool end = PQresultStatus(r) == PGRES_PIPELINE_SYNC;
    PQclear(r);
    if (end) break;
  }
  PQexitPipelineMode(conn);
}

}  // namespace

std::optional<ReadsTogether> ReadTogether(const QSqlDatabase& db, const QStringList& sqls) {
  PGconn* conn = PgHandleOf(DriverHandle(db));
  if (!conn) return std::nullopt;
  ReadsTogether got;
  // A result nobody read to its end is dropped first, as the driver does.
  PgDrain(conn);
  if (!PQenterPipelineMode(conn)) Fail(QString::fromUtf8(PQerrorMessage(conn)), sqls.value(0));
  // A statement before may have left single-row mode on (the driver's
  // forward-only reads and every stream set it), and libpq clears it only on
  // moving from one statement of a pipeline to the next: the first read would
  // come as a result a row, some 3 KB each, ten times the memory of its rows.
  // An empty sync goes first, so that the first read, too, follows another.
  const bool cleared = PQpipelineSync(conn) != 0;
  // The texts go out together and the server answers them in turn: a few
  // small reads fill neither side's buffer, so the blocking connection
  // cannot stall on them.
  qsizetype sent = 0;
  for (; sent < sqls.size(); ++sent) {
    if (!PQsendQueryParams(conn, sqls[sent].toUtf8().constData(), 0, nullptr, nullptr, nullptr, nullptr, 0)) {
      got.failure = QString::fromUtf8(PQerrorMessage(conn));
      got.failedAt = sent;
      break;
    }
  }
  const bool synced = PQpipelineSync(conn) != 0;
  if (!synced && got.failedAt < 0) {
    got.failure = QString::fromUtf8(PQerrorMessage(conn));
    got.failedAt = 0;
  }
  // The empty sync's own result comes first; in its place, a connection
  // that broke tells why, and no read comes.
  for (PGresult* r; synced && cleared && (r = PQgetResult(conn));) {
    const bool end = PQresultStatus(r) == PGRES_PIPELINE_SYNC;
    if (!end && got.failedAt < 0) {
      got.failure = PgFailure(r, false);
      got.failedAt = 0;
    }
    PQclear(r);
    if (end) break;
  }
  for (qsizetype i = 0; synced && i < sent; ++i) {
    // A read's results up to the null that ends them.
    std::vector<PGresult*> results;
    while (PGresult* r = PQgetResult(conn)) results.push_back(r);
    QString failure;
    bool aborted = results.empty();  // the connection broke
    if (aborted) {
      failure = QString::fromUtf8(PQerrorMessage(conn));
      if (failure.trimmed().isEmpty()) failure = QStringLiteral("The server sent no result.");
    }
    for (PGresult* r : results) {
      switch (PQresultStatus(r)) {
        case PGRES_TUPLES_OK:
        case PGRES_SINGLE_TUPLE:
        case PGRES_COMMAND_OK:
        case PGRES_EMPTY_QUERY:
          break;
        case PGRES_PIPELINE_ABORTED:  // after the read that failed
          aborted = true;
          break;
        default:
          if (failure.isEmpty()) failure = PgFailure(r, false);
          aborted = true;
          break;
      }
    }
    if (!aborted && got.failedAt < 0) {
      got.rows.push_back(std::make_unique<PgRows>(std::move(results), sqls[i]));
      continue;
    }
    for (PGresult* r : results) PQclear(r);
    if (got.failedAt < 0 && !failure.isEmpty()) {
      got.failure = failure;
      got.failedAt = i;
    }
    if (results.empty()) break;
  }
  EndPipeline(conn, synced);
  if (got.failedAt >= 0) got.failure = FailureText(got.failure, sqls[got.failedAt]);
  return got;
}

QByteArray PgCommandTag(const QSqlQuery& query) {
  const QSqlResult* result = query.result();
  if (!result) return {};
  // The PostgreSQL driver names the handle's type by libpq's struct (pg_result) or its typedef.
  const QVariant handle = result->handle();
  PGresult* r = HandleOf<PGresult*>(handle, "pg_result*");
  if (!r) r = HandleOf<PGresult*>(handle, "PGresult*");
  return r ? QByteArray(PQcmdStatus(r)) : QByteArray();
}

std::unique_ptr<NativeRows> RowsOf(RowSet rows) { return std::make_unique<ResultRows>(std::move(rows)); }

std::unique_ptr<NativeWrite> PrepareNativeWrite(const QSqlDatabase& db, const QString& sql) {
  if (sqlite3* s = HandleOf<sqlite3*>(DriverHandle(db), "sqlite3*")) return std::make_unique<SqliteWrite>(s, sql);
  return nullptr;
}

QString NumberedPlaceholders(const QString& sql) {
  QString out;
  out.reserve(sql.size() + 16);
  QChar quote;
  int count = 0;
  for (const QChar ch : sql) {
    if (!quote.isNull()) {
      // A doubled quote inside a quoted text closes and opens it again,
      // which leaves the text quoted either way.
      if (ch == quote) quote = QChar();
      out += ch;
    } else if (ch == u'?') {
      out += u'$' + QString::number(++count);
    } else {
      if (ch == u'\'' || ch == u'"') quote = ch;
      out += ch;
    }
  }
  return out;
}

}  // namespace vls::detail
