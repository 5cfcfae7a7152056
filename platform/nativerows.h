#pragma once
// The rows of one statement read straight through the database's own client
// library (the SQLite C interface, libpq) on the connection QtSql opened. The
// QtSql drivers turn every value of a row into a QVariant, through a text on
// PostgreSQL, before anyone asks for it; reading the columns in place takes
// about half the time of a large result. Only Database makes these (its
// streams, its kept writes on SQLite and its reads with values on
// PostgreSQL), and only while nothing else runs on the connection.

#include "platform/rowset.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

class QSqlDatabase;
class QSqlQuery;

namespace vls::detail {

class NativeRows {
 public:
  virtual ~NativeRows() = default;
  // Moves to the next row; false after the last one. Throws DatabaseError
  // when the database fails part way (a damaged file, a dropped server).
  virtual bool next() = 0;
  virtual int fieldCount() const = 0;
  // The current row's values, each as variantToInt64, variantToDouble and
  // variantToString give the value QtSql would have read.
  virtual bool isNull(int column) const = 0;
  virtual qint64 int64At(int column) const = 0;
  virtual double doubleAt(int column) const = 0;
  virtual QString textAt(int column) const = 0;
  // The value as QtSql reads it (a null is an invalid QVariant).
  virtual QVariant value(int column) const = 0;
};

// Runs `sql` on the connection with `params` bound to its `?` placeholders in
// order (values already in the form the database stores: see
// Database::stream); null when its driver has no native handle (the caller
// then reads through QtSql). Each value is bound as the QtSql driver binds
// it, so a statement finds the same rows either way, with one difference on
// PostgreSQL: a value goes as text in the type the server infers for its
// place, so a fractional number where an integer stands is refused there
// (QtSql would round it). Throws DatabaseError,
// with the statement but none of the values in its text, when the statement
// fails.
std::unique_ptr<NativeRows> OpenNativeRows(const QSqlDatabase& db, const QString& sql, const QVariantList& params = {});

// A write (INSERT, UPDATE or DELETE) prepared once on the
// SQLite connection's own handle and run many times: a bulk write binds each
// value straight into the statement, where QtSql names every positional value
// anew on each run and converts it once more. Values are bound as
// OpenNativeRows binds them. Must not outlive the connection.
class NativeWrite {
 public:
  virtual ~NativeWrite() = default;
  // Runs the statement with `params` (in stored form) and returns the rows it
  // changed. Throws DatabaseError, with the statement but none of the values
  // in its text, when it fails; the statement is ready to run again after.
  virtual int run(const QVariantList& params) = 0;
  // The first value of the first row the last run returned (an INSERT's
  // RETURNING); an invalid QVariant when it returned none.
  virtual QVariant firstValue() const = 0;
};

// The write prepared on an SQLite connection; null on any other (the caller
// then runs it through QtSql). Throws DatabaseError when SQLite refuses it.
std::unique_ptr<NativeWrite> PrepareNativeWrite(const QSqlDatabase& db, const QString& sql);

// Whether ReadWholeResult reads this statement's result on `db`: a
// PostgreSQL connection that reads numerics as doubles, with values that go
// to the server as the QtSql driver sends them (`params` in stored form).
bool ReadsWholeResultInOneTrip(const QSqlDatabase& db, const QVariantList& params);

// Runs `sql` with `params` on a PostgreSQL connection and reads its whole
// result in one round trip, where the QtSql driver prepares the statement,
// runs it and frees it in three. Each value comes as the driver reads it,
// a null with its column's type. `changed`: the rows a write changed, -1
// for a result with rows. Throws DatabaseError, with the statement in its
// text but not the server's context line that quotes the values, when the
// statement fails.
RowSet ReadWholeResult(const QSqlDatabase& db, const QString& sql, const QVariantList& params, int* changed);

// The rows of several reads sent together, as far as they went: `rows` of
// the reads before the one that failed (all of them when none did), and
// that read's position and what failed (with its statement).
struct ReadsTogether {
  std::vector<std::unique_ptr<NativeRows>> rows;
  qsizetype failedAt = -1;
  QString failure;
};

// Sends the reads `sqls` (without values) to a PostgreSQL server together
// and reads their whole results in one round trip (libpq's pipeline mode),
// where reads one after another wait for a trip each; none when `db` is no
// PostgreSQL connection. The rows read as OpenNativeRows reads them and do
// not hold the connection. Throws DatabaseError when the connection cannot
// take a pipeline. For a few small reads: their texts go out before any
// result is read.
std::optional<ReadsTogether> ReadTogether(const QSqlDatabase& db, const QStringList& sqls);

// The command tag of the statement `query` ran last on a PostgreSQL
// connection ("COMMIT", "ROLLBACK", "UPDATE 3", ...); empty elsewhere.
QByteArray PgCommandTag(const QSqlQuery& query);

// --- the link of a PostgreSQL connection

// Where the server's notices (NOTICE, WARNING of a statement that
// succeeded, and the farewell of a server that ends the session while it is
// idle) go instead of the standard error, where libpq writes them.
using PgNoticeReceiver = void (*)(const QString& notice);
struct PgNotices {
  PgNoticeReceiver log = nullptr;  // the notices' texts
  bool farewell = false;           // the server said it ends the session
};
// Routes the notices of the connection open now to `notices`, which must
// outlive it: set again after each reopening.
void PgRouteNotices(const QSqlDatabase& db, PgNotices* notices);

// Whether the PostgreSQL connection of `db` still reaches its server: libpq
// holds it as good and the server has not ended it meanwhile (a stopped
// server says farewell to its idle connections before it goes; that is read
// here without waiting). False when `db` holds no open PostgreSQL connection.
bool PgLinkAlive(const QSqlDatabase& db, const PgNotices* notices = nullptr);

// The socket of the open PostgreSQL connection of `db`, -1 without one.
int PgSocketOf(const QSqlDatabase& db);

// The probe of an idle connection: an empty statement sent without waiting
// for its answer, which is read when it has come. Until then no other
// statement may be sent on the connection (PgAwaitProbe first).
enum class PgProbe { Answered, Waiting, Lost };
// Sends the probe; false when the connection cannot take it.
bool PgSendProbe(const QSqlDatabase& db);
// What came of the probe sent, read without waiting.
PgProbe PgProbeState(const QSqlDatabase& db);
// Waits up to `ms` for the probe's answer.
PgProbe PgAwaitProbe(const QSqlDatabase& db, int ms);

// Whether a PostgreSQL server answers at the address `db` names (host, port,
// database, connect time-out), asked without logging in. Safe on any thread:
// it opens no connection of QtSql.
struct PgAddress {
  QString host;
  int port = 5432;
  QString database;
  int connectTimeoutSeconds = 10;
};
PgAddress PgAddressOf(const QSqlDatabase& db);
bool PgServerAnswers(const PgAddress& address);

// The rows of a result read whole, walked one at a time.
std::unique_ptr<NativeRows> RowsOf(RowSet rows);

// `sql` with its `?` placeholders written as PostgreSQL's numbered ones ($1,
// $2, ...), a `?` inside a quoted text or name left as it is, as QtSql
// numbers them.
QString NumberedPlaceholders(const QString& sql);

}  // namespace vls::detail
