#pragma once
// One named database connection: the local SQLite file or the PostgreSQL server.
//
// The application opens two: "orders" (the order database) and "pictures" (the
// picture database); tests use unique names. Opening never crashes and never
// throws: it returns false and errorText() says what went wrong in words a user
// can act on (file not writable, not a database, locked by another program,
// server refused the connection, ...). The password is never logged nor kept in
// an error text.
//
// Statements take their outside values only as bound positional parameters ("?").
// exec(), query(), scalar() and insertReturningKey() throw vls::DatabaseError on
// failure (message + statement text, never the parameter values); tryExec()
// reports failure by its result instead, for steps whose errors are expected
// (an ALTER TABLE of a column that may already exist). Bound QDate/QDateTime
// values are stored as day numbers and bools as 0/1. Parameterised INSERT,
// UPDATE and DELETE statements are prepared once per connection and reused.
//
// Threads: a connection belongs to the thread that opened it (a QtSql rule).
// A worker thread opens its own Database with its own connection name on the
// same file or server and closes it before the thread ends. SQLite files are
// opened in WAL mode with a busy timeout, so the main thread and workers can
// read and write the same file concurrently.
//
// SQLite connections get Unicode-aware lower(), upper() and a case-insensitive
// LIKE (with ESCAPE) registered, plus cstr() (text of a value) and, where the
// library lacks it, floor(); see sqlitefunctions.h.

#include "platform/databaseerror.h"
#include "platform/rowset.h"
#include "platform/rowreader.h"
#include "platform/sqldialect.h"
#include "platform/tablechanges.h"
#include "platform/togetherread.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QSet>
#include <QVariantList>

#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace vls {

class Database;

namespace detail {
class AnswerWatch;
class NativeRows;
class NativeWrite;
struct PgNotices;
}  // namespace detail

// Where the PostgreSQL server is. The password is held only as long as needed to
// open the connection; nothing writes it anywhere.
struct PgConnectParams {
  QString host;
  int port = 5432;
  QString database;
  QString user;
  QString password;
  int connectTimeoutSeconds = 10;
  // TLS of the connection, as libpq's sslmode: "disable", "allow", "prefer",
  // "require", "verify-ca" or "verify-full" (certificate and host name checked
  // against the root certificates in ~/.postgresql/root.crt). Empty: chosen by
  // the host (PgSslModeFor).
  QString sslMode;
};

// Whether `mode` is one of libpq's sslmode values.
bool IsPgSslMode(const QString& mode);
// Whether `host` is this machine: a loopback address, "localhost", or a
// socket folder (a path).
bool IsLocalPgHost(const QString& host);
// The TLS mode of a connection to `host` when none is chosen: "require" for
// every host but this machine, so that a server (or whatever answers in its
// place) that declines TLS never receives the password in the clear; "prefer"
// for this machine, where nothing crosses the network. A mode chosen
// explicitly ("disable" too) is kept.
QString PgSslModeFor(const QString& host, const QString& chosen = QString());
// The connection options handed to the PostgreSQL driver (time-out, TLS mode).
QString PgConnectOptions(const PgConnectParams& params);

// A statement with a result prepared once and run many times with new values:
// the look-ups of a bulk write, one per written row. On PostgreSQL each run is
// then one round trip instead of a prepare, a run and a release. Keep it for
// one pass of work only, while the tables it reads keep their columns (a kept
// statement would go on reading the old ones); it must not outlive its
// Database. Runs throw vls::DatabaseError on failure.
class PreparedQuery {
 public:
  PreparedQuery();
  PreparedQuery(PreparedQuery&&) noexcept;
  PreparedQuery& operator=(PreparedQuery&&) noexcept;
  ~PreparedQuery();
  bool isPrepared() const { return m_query != nullptr; }
  // Every row of a run with `params`.
  RowSet query(const QVariantList& params);

 private:
  friend class Database;
  using Observer = std::function<void(const QString&, const QVariantList&)>;
  PreparedQuery(std::unique_ptr<QSqlQuery> query, QString sql, const Observer* observer, const bool* streaming,
                Database* db);
  std::unique_ptr<QSqlQuery> m_query;
  Database* m_db = nullptr;
  QString m_sql;
  const Observer* m_observer = nullptr;
  const bool* m_streaming = nullptr;  // the connection's mark of an open stream
};

// How much of an SQLite file a connection keeps in its page cache. The
// program's own connection holds what its lists read again soon (the whole
// file of a small office, 64 MB of a large one's); a connection opened for
// one long pass (a report, an import, a download) reads each page about
// once, so a large cache of its own would only add to the program's memory,
// and SQLite bounds the memory of an ORDER BY's sorter by the same size
// (spilling the rest to a temporary file). Neither maps the file, whose
// mapped pages would count in the program's resident size.
enum class SqliteCache { WholeFile, Streaming };

class Database {
 public:
  // Nothing is opened yet. The name must be unique among open connections.
  explicit Database(const QString& connectionName);
  ~Database();  // closes and removes the connection
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Opens (creating when missing) an SQLite file. False with errorText() set when
  // the file cannot be opened for writing, is not a database or is locked.
  bool openSqlite(const QString& path, int busyTimeoutMs = 5000, SqliteCache cache = SqliteCache::WholeFile);
  // Opens a PostgreSQL database. False with errorText() set on refusal, bad
  // credentials or a missing database.
  bool openPostgres(const PgConnectParams& params);
  // Opens a PostgreSQL database as openPostgres does, on a thread of its own,
  // and returns at once: the caller goes on (builds and shows its windows)
  // while the server is reached. `then` runs on that thread once the
  // connection is open, for work that would otherwise wait for the server
  // next. Nothing of this object may be touched until the future is ready;
  // it tells whether the connection opened, and the connection then belongs
  // to the thread that called this.
  std::future<bool> openPostgresAside(PgConnectParams params, std::function<void(Database&)> then = {});
  // Takes over the connection `opened` holds, under the same name, while this
  // object holds none: it is this object's from then on, and `opened` lets go
  // of it. False with `opened`'s errorText() when it holds none.
  bool adopt(Database& opened);
  void close();
  // Gives back the memory an SQLite connection holds for pages it read: its
  // page cache, and the pages of the file it mapped (they count in the
  // program's resident size). The next statements read the file again,
  // through the kernel's file cache. Nothing on a server, nor inside a
  // transaction or while a stream is open, which still hold pages.
  void releaseCachedPages();

  // Open from a successful open to close(): a server connection whose link
  // is lost (see below) stays open and comes back by itself.
  bool isOpen() const;
  QString errorText() const { return m_error; }
  QString connectionName() const { return m_name; }
  Backend backend() const { return m_dialect.backend(); }
  const SqlDialect& dialect() const { return m_dialect; }
  // The QtSql connection, for code that needs a QSqlQuery or a model of its
  // own. Never close it directly: close() first lets go of the statements
  // kept on it, which SQLite will not close under.
  QSqlDatabase connection() const;
  // The SQLite file path (empty for PostgreSQL).
  QString filePath() const { return m_path; }

  // --- statements (positional "?" parameters)
  void exec(const QString& sql, const QVariantList& params = {});
  // Runs a statement; on failure returns false and puts the reason in *error.
  // Inside a transaction a failed statement is undone alone (a savepoint), so
  // the transaction goes on, on PostgreSQL too.
  bool tryExec(const QString& sql, const QVariantList& params = {}, QString* error = nullptr) noexcept;
  RowSet query(const QString& sql, const QVariantList& params = {});
  // The rows of a statement one at a time (see RowReader); throws
  // vls::DatabaseError when the statement fails.
  RowReader read(const QString& sql, const QVariantList& params = {});
  // The same for a large result read straight through: on PostgreSQL the
  // rows come from the server as they are read, in a fraction of the time
  // and memory of read(). Until the reader has passed its last row or is
  // gone, any other statement on this connection throws vls::DatabaseError
  // (on PostgreSQL it would drop the rest of the rows), on both backends
  // alike so that a test on either finds the mistake.
  RowReader stream(const QString& sql, const QVariantList& params = {});
  // Reads without values that a caller needs together, each handed to its
  // own taker in turn, as stream() reads it. On PostgreSQL they go to the
  // server together and come back in one round trip, where reads one after
  // another wait for a trip each; each result is read whole first. When a
  // read fails, the takers of the reads before it have run, and
  // ReadFailed is thrown: it tells which read it was.
  class ReadFailed : public DatabaseError {
   public:
    ReadFailed(const QString& message, size_t failedAt, const QString& sqlState = QString())
        : DatabaseError(message, sqlState), failedAt(failedAt) {}
    size_t failedAt;  // the read's place among those asked for
  };
  void readTogether(const std::vector<TogetherRead>& reads);
  // The first column of the first row; a null QVariant when there is no row.
  QVariant scalar(const QString& sql, const QVariantList& params = {});
  // Prepares a statement with a result for many runs (see PreparedQuery);
  // throws vls::DatabaseError when the statement is refused.
  PreparedQuery prepare(const QString& sql);
  // Runs an INSERT (no terminating ';') and returns the new row's key read back
  // through RETURNING in the same statement. keyColumn must be a plain identifier.
  qint64 insertReturningKey(const QString& sql, const QVariantList& params, const QString& keyColumn);
  // Rows changed by the last exec()/tryExec().
  int rowsAffected() const { return m_rowsAffected; }

  // --- schema probes (names compared without regard to case)
  QStringList tables();                       // user tables, lower-case
  QStringList columns(const QString& table);  // lower-case, in table order
  bool tableExists(const QString& table);
  bool columnExists(const QString& table, const QString& column);
  bool indexExists(const QString& index);

  // The tables this connection wrote, for the lists that keep rows in
  // memory (see tablechanges.h).
  TableChanges& changes() { return *m_changes; }
  // Counts this connection's writes with `other`'s, so that a worker's
  // connection writing for the window (an import run off its thread)
  // reaches the lists that follow the window's connection.
  void shareChangesWith(const Database& other) { m_changes = other.m_changes; }

  // --- the link to a PostgreSQL server
  // A server that stops, restarts or cannot be reached leaves the connection
  // open with its link lost. Before each statement the link is checked
  // (without waiting: a stopped server says farewell to its idle
  // connections); a lost link is opened anew at once, and while that fails,
  // at most every few seconds, every statement meanwhile throwing
  // vls::LinkLost at once. A statement that the loss broke is run again on
  // the new link only where that is safe: a read, or a write that the server
  // ended before storing it, outside a transaction. In a transaction nothing
  // is run again: the transaction is gone, the statement throws LinkLost
  // with NothingStored, and so does every statement of it until its scope
  // ends. SQLite connections have no link to lose.
  bool linkLost() const { return m_linkLost; }
  // Why the link was lost, in the words of the server or of libpq.
  QString linkLossReason() const { return m_linkReason; }
  // Opens the lost link anew now, whatever the last attempt; true when the
  // link is up. Not inside a transaction or while a stream reads (false).
  // The statements kept on the lost link go with it without asking the
  // server to free them, which it cannot answer.
  bool restoreLink();
  // Looks, without waiting, whether the link is still up while the
  // connection is idle: the farewell of a server that stopped or restarted
  // is read, and a link found lost is told to the observer, as the next
  // statement would find and tell it. After a quiet spell the server is
  // asked too (an empty statement, read at the next look): one that has
  // not answered it within detail::AnswerWaitMs counts as lost, as a
  // statement of the window that gets no answer does (answerwatch.h). False
  // while the link is lost. Nothing is looked at in a transaction or while
  // a stream reads (true): their statements find a loss themselves.
  bool checkLink();
  // Someone opens a lost link anew aside (the program's link notice, which
  // asks the server on a thread of its own): a statement never waits for
  // a server that did not answer to open a new link, it throws LinkLost
  // at once.
  void setRestoresAside(bool aside) { m_restoresAside = aside; }
  // Before work that must not begin without the link (a read that replaces
  // what a window shows): a lost link is opened anew when a statement would
  // open it, and LinkLost (NothingStored) is thrown while that fails.
  void ensureLink();
  // Where a new link takes its password from (read at each attempt, kept no longer).
  void setPasswordSource(std::function<QString()> source) { m_passwordSource = std::move(source); }
  // What a further connection to the same server database opens with (a
  // worker's own): the server, database, user, TLS mode and time-out this
  // connection was opened with, and the password of its open link as libpq
  // holds it for that link. The program keeps no password of its own; the
  // caller clears it as soon as the further connection opened. Nothing while
  // this is no open server connection or its link is lost. On the thread the
  // connection belongs to.
  std::optional<PgConnectParams> serverParams() const;
  // Told when the link is lost (false) and when it is up again (true), from
  // inside the statement that found it: it must run no statement itself.
  using LinkObserver = std::function<void(bool up)>;
  void setLinkObserver(LinkObserver observer) { m_linkObserver = std::move(observer); }
  // Whether the server answers (without logging in), asked on a thread of
  // its own: the caller waits for the network only when it wants the answer.
  std::future<bool> serverAnswersAside() const;

  // --- diagnostics
  // Hands every statement run on this connection, with its values, to
  // `observer` before it runs (the benchmarks run the same statements bare
  // beside the program's work); an empty function stops it. Nothing sets it
  // in the program: the values may be anything a user typed.
  using StatementObserver = std::function<void(const QString& sql, const QVariantList& params)>;
  void setStatementObserver(StatementObserver observer) { m_observer = std::move(observer); }

  // --- transactions (use vls::Transaction rather than these directly)
  bool inTransaction() const { return m_txDepth > 0; }
  void beginTransaction();
  void commitTransaction();
  void rollbackTransaction() noexcept;

 private:
  friend class Transaction;
  friend class PreparedQuery;
  friend class RowReader;
  // Arms the connection's answer watch for the statement of its scope (the
  // outermost one), on a server connection whose link is up.
  class AnswerScope {
   public:
    explicit AnswerScope(Database& db);
    ~AnswerScope();
    AnswerScope(const AnswerScope&) = delete;
    AnswerScope& operator=(const AnswerScope&) = delete;

   private:
    Database& m_db;
    bool m_armed = false;
  };
  // The watch gave the statement up: the link is lost, as the server does
  // not answer. True once per given-up statement.
  bool takeUnanswered();
  // Throws LinkLost for statement `sql` that the server left without an
  // answer; `read`: the rest of a read's rows.
  [[noreturn]] void throwUnanswered(const QString& sql, bool read = false);
  // An idle probe sent and not answered yet is read now, waiting for it as
  // long as it may still take; LinkLost when it gets no answer.
  void finishProbe(const QString& sql);
  bool failOpen(const QString& message);
  // Runs a statement; parameterised statements are prepared once and kept.
  QSqlQuery& run(const QString& sql, const QVariantList& params);
  // On PostgreSQL, a statement with values that is not kept, run and read in
  // one round trip instead of the three of QtSql's prepared statement;
  // nothing when it goes through run().
  std::optional<RowSet> readInOneTrip(const QString& sql, const QVariantList& params);
  // The statement calls as one attempt each, for onLink to run again.
  RowReader readOnce(const QString& sql, const QVariantList& params);
  RowReader streamOnce(const QString& sql, const QVariantList& params);
  void readTogetherOnce(const std::vector<TogetherRead>& reads, bool& taken);
  // Throws when the connection is closed, a stream is being read or the
  // link to the server is lost and cannot be opened anew (keepLink).
  void requireReady(const QString& sql);
  // Finds a lost link before a statement and opens it anew; throws LinkLost
  // when that is not possible now.
  void keepLink();
  // `unanswered`: the server left a statement or the idle probe without an
  // answer (a new link waits for someone who asks aside, when there is one).
  void markLinkLost(const QString& reason, bool unanswered = false);
  // Puts a connection of the same name and settings in place of the one
  // whose link is lost: its driver goes, and with it every statement kept
  // on it (here and by callers) without a word to the server; opened when
  // `open`. False when the new one did not open.
  bool renewLostConnection(bool open);
  // Runs `work`, the whole of a public statement call; when the link broke
  // under it, runs it once more on a new link where that is safe, and
  // throws LinkLost otherwise.
  template <typename Work>
  auto onLink(const QString& sql, Work&& work) -> decltype(work());
  // Lets a statement run: the connection ready, no NUL in a text, the
  // observer told. Throws otherwise.
  void admit(const QString& sql, const QVariantList& params);
  // noteStatement for a statement that is not kept, classified from its text.
  void noteUnkept(const QString& sql, bool changedNothing);
  // Counts the table of a write that succeeded and changed a row, at once or
  // at the commit; `kind` and `table` as TableChanges::Classify gives them.
  void noteStatement(TableChanges::Statement kind, const QString& table, bool changedNothing);
  // A parameterised write prepared once, with its kind and table read from
  // its text once: a bulk write runs it thousands of times. On SQLite a write
  // without a result is the library's own statement (`native`), elsewhere a
  // QtSql one (`query`).
  struct KeptStatement {
    KeptStatement();
    KeptStatement(KeptStatement&&) noexcept;
    KeptStatement& operator=(KeptStatement&&) noexcept;
    ~KeptStatement();
    std::unique_ptr<QSqlQuery> query;
    std::unique_ptr<detail::NativeWrite> native;
    TableChanges::Statement kind = TableChanges::Statement::Other;
    QString table;
  };
  // Runs a parameterised write on SQLite as the library's own statement,
  // kept from its first run, and returns true; false (nothing run) where the
  // write goes through QtSql: another backend, a statement kept for QtSql
  // already, or a write with a result unless `first` asks for the first
  // value of the row it returns.
  bool execNative(const QString& sql, const QVariantList& params, QVariant* first = nullptr);
  // Keeps a prepared statement under its text with its kind and table; a
  // full cache starts over.
  std::map<QString, KeptStatement>::iterator keep(const QString& sql, KeptStatement kept);
  // Room for the statements of a whole download (its batched inserts take a
  // text for each size of batch, some ninety in all) besides the program's
  // own: a cache that starts over in every pass prepares them all again.
  static constexpr std::size_t kStatementCacheSize = 256;

  QString m_name;
  QString m_path;
  QString m_error;
  SqlDialect m_dialect;
  bool m_owner = false;       // this object added the named connection
  bool m_serverOpen = false;  // a PostgreSQL connection was opened and not closed since
  bool m_linkLost = false;
  QString m_linkReason;
  std::function<QString()> m_passwordSource;
  PgConnectParams m_serverParams;  // as opened, without the password
  LinkObserver m_linkObserver;
  qint64 m_nextRestoreMs = 0;  // the earliest moment (steady clock) a statement opens a lost link anew
  QString m_reasonLogged;      // why the link is not back, as last written to the log
  std::unique_ptr<detail::PgNotices> m_notices;        // the server's notices and farewell, for the link
  std::unique_ptr<detail::AnswerWatch> m_answerWatch;  // a server connection's statements without an answer
  int m_answerDepth = 0;                               // statement calls under way (one is watched)
  bool m_answerGaveUp = false;                         // the watch gave the last statement up
  bool m_unanswered = false;                           // the link was lost for want of an answer
  bool m_restoresAside = false;                        // see setRestoresAside
  qint64 m_probeSentMs = -1;                           // the idle probe under way (steady clock), -1: none
  qint64 m_lastAnswerMs = 0;                           // the last answer the server gave (steady clock)
  int m_rowsAffected = 0;
  std::map<QString, KeptStatement> m_statements;  // prepared, by statement text
  std::unique_ptr<QSqlQuery> m_scratch;           // the last unparameterised statement
  StatementObserver m_observer;
  int m_txDepth = 0;              // open Transaction scopes
  bool m_txRollbackOnly = false;  // an inner scope ended without commit
  std::shared_ptr<TableChanges> m_changes;
  bool m_openTransaction = false;  // a BEGIN ran and no COMMIT or ROLLBACK yet
  bool m_streaming = false;        // a reader of stream() has rows left
  QSet<QString> m_written;         // tables written in that transaction
};

// Where a further connection to the database `db` is connected to goes (a
// worker's own, for long work off the thread of `db`): the same file, or the
// same server, database and user with the TLS mode, time-out and password of
// its open link (serverParams; no stored password is read, so a password
// typed at the login or changed since it was stored does not matter). Read
// on the thread `db` belongs to; opened once, on any thread, after which the
// password is overwritten. The password goes into no error text or log. On
// SQLite the further connection gets the small page cache of a long pass
// (SqliteCache::Streaming): its work streams rows once, and the program's
// own connection keeps the large one.
class FurtherConnectionTarget {
 public:
  explicit FurtherConnectionTarget(const Database& db);
  ~FurtherConnectionTarget() { forgetPassword(); }
  FurtherConnectionTarget(const FurtherConnectionTarget&) = delete;
  FurtherConnectionTarget& operator=(const FurtherConnectionTarget&) = delete;

  // False for a database held in memory, and for a server connection that is
  // not open or whose link is lost: nothing to open.
  bool known() const { return !m_sqlitePath.isEmpty() || m_server.has_value(); }
  bool onServer() const { return m_server.has_value(); }
  QString filePath() const { return m_sqlitePath; }  // the file's, on SQLite
  // A connection named `name` to the target, or null with the reason (the
  // server's or the file's words); the password is gone either way.
  std::unique_ptr<Database> open(const QString& name, QString* error);
  // Overwritten before it is let go, so that this copy does not stay in freed
  // memory (the database driver keeps its own while it connects).
  void forgetPassword() noexcept;

 private:
  QString m_sqlitePath;
  std::optional<PgConnectParams> m_server;
};

}  // namespace vls
