#include "platform/database.h"

#include "platform/answerwatch.h"
#include "platform/aside.h"
#include "platform/daynumber.h"
#include "platform/indexorder.h"
#include "platform/nativerows.h"
#include "platform/sqlitefunctions.h"
#include "platform/transaction.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>
#include <type_traits>
#include <utility>

namespace vls {

namespace {

Q_LOGGING_CATEGORY(lcServer, "vls.database")

// The server's notices go to the program's log, not to the console.
void LogServerNotice(const QString& notice) { qCInfo(lcServer).noquote() << "server:" << notice; }

// A lost link is opened anew by a statement at most this often; the shell
// asks the server meanwhile without holding the window.
constexpr qint64 kRestoreIntervalMs = 10000;
// The page cache, in KiB, of a connection opened for one long pass.
constexpr qint64 kStreamingCacheKiB = 32 * 1024;
// The most the program's own connection caches, in KiB: what its lists and
// searches read again soon fits (the list's keys, a period's index, a
// search's pages), and a day's searches and reports over a large file do not
// leave the program holding hundreds of megabytes of pages.
constexpr qint64 kProgramCacheKiB = 64 * 1024;
// A new link to a server that was gone waits this long for it at most.
constexpr int kRestoreTimeoutSeconds = 3;

qint64 SteadyMs() {
  static const QElapsedTimer clock = [] {
    QElapsedTimer t;
    t.start();
    return t;
  }();
  return clock.elapsed();
}

// The statement reads and changes nothing.
bool IsRead(const QString& sql) {
  static const QRegularExpression read(
      QStringLiteral("^\\s*(select|with|show|values)\\b(?!.*\\b(insert|update|delete)\\b)"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
  return read.match(sql).hasMatch();
}

bool IsCommit(const QString& sql) { return sql.trimmed().compare(QLatin1String("COMMIT"), Qt::CaseInsensitive) == 0; }

// A transaction's start stores nothing.
bool IsBegin(const QString& sql) { return sql.trimmed().startsWith(QLatin1String("BEGIN"), Qt::CaseInsensitive); }

// The server ended the session itself (shut down, restarted, or an
// administrator ended it): it tells so with an error of class 57P, and a
// statement it ended then was not stored.
bool EndedByServer(const DatabaseError& e) { return e.sqlState().startsWith(QLatin1String("57P")); }

QString sqlErrorText(const QSqlError& e) {
  QString text = e.databaseText().trimmed();
  if (text.isEmpty()) text = e.driverText().trimmed();
  if (text.isEmpty()) text = QStringLiteral("unknown error");
  return text;
}

// A bound value in the form both backends store: yes/no as 0/1, dates as day numbers.
QVariant storable(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::Bool:
      return QVariant(v.toBool() ? 1 : 0);
    case QMetaType::QDate:
      return v.toDate().isValid() ? QVariant(toDayNumber(v.toDate())) : QVariant();
    case QMetaType::QDateTime:
      return v.toDateTime().isValid() ? QVariant(toDayNumber(v.toDateTime())) : QVariant();
    default:
      return v;
  }
}

// The values of a statement run on the database's own library, which binds
// them as they come.
QVariantList storableValues(const QVariantList& params) {
  QVariantList values;
  values.reserve(params.size());
  for (const QVariant& p : params) values << storable(p);
  return values;
}

sqlite3* sqliteHandle(const QSqlDatabase& db) {
  const QVariant v = db.driver()->handle();
  if (v.isValid() && qstrcmp(v.typeName(), "sqlite3*") == 0) return *static_cast<sqlite3* const*>(v.constData());
  return nullptr;
}

bool isReadOnlyFile(const QFileInfo& fi) {
  // The permission bits count even for a user (root) whom the system would let
  // write: a file marked read-only is not one to open for writing.
  const auto writeBits = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;  // mode bits, not access()
  return !fi.isWritable() || !(fi.permissions() & writeBits);
}

}  // namespace

Database::Database(const QString& connectionName)
    : m_name(connectionName),
      m_notices(std::make_unique<detail::PgNotices>(detail::PgNotices{LogServerNotice, false})),
      m_changes(std::make_shared<TableChanges>()) {}

Database::~Database() { close(); }

bool Database::isOpen() const {
  if (m_owner && m_serverOpen) return true;  // a lost link included
  // A name no longer registered gives an invalid connection, which is not open.
  return m_owner && QSqlDatabase::database(m_name, false).isOpen();
}

QSqlDatabase Database::connection() const {
  if (!m_owner) return {};
  return QSqlDatabase::database(m_name, false);
}

void Database::releaseCachedPages() {
  if (!isOpen() || m_dialect.isPostgres() || m_txDepth > 0 || m_streaming) return;
  const QSqlDatabase db = connection();
  sqlite3* handle = sqliteHandle(db);
  if (!handle) return;
  sqlite3_db_release_memory(handle);
  // A new mapping limit unmaps the file; the old one maps it again, with no
  // page of it resident until a statement reads one.
  sqlite3_stmt* read = nullptr;
  if (sqlite3_prepare_v2(handle, "PRAGMA mmap_size", -1, &read, nullptr) != SQLITE_OK) return;
  const sqlite3_int64 mapped = sqlite3_step(read) == SQLITE_ROW ? sqlite3_column_int64(read, 0) : 0;
  sqlite3_finalize(read);
  if (mapped <= 0) return;
  sqlite3_exec(handle, "PRAGMA mmap_size=0", nullptr, nullptr, nullptr);
  const QByteArray again = "PRAGMA mmap_size=" + QByteArray::number(qint64(mapped));
  sqlite3_exec(handle, again.constData(), nullptr, nullptr, nullptr);
}

void Database::close() {
  if (!m_owner)  // the name may belong to another object's connection
    return;
  if (m_txDepth > 0) {
    rollbackTransaction();
    m_txDepth = 0;
    m_txRollbackOnly = false;
  }
  m_owner = false;
  m_serverOpen = false;
  m_linkLost = false;
  m_unanswered = false;
  m_probeSentMs = -1;
  m_linkReason.clear();
  m_reasonLogged.clear();
  // A server frees the statements of a session as it ends it: they are not
  // freed one by one first, which a lost link could not carry at all.
  if (m_dialect.isPostgres() && QSqlDatabase::contains(m_name)) QSqlDatabase::removeDatabase(m_name);
  m_statements.clear();
  m_scratch.reset();
  m_openTransaction = false;
  m_written.clear();
  if (QSqlDatabase::contains(m_name)) {
    {
      QSqlDatabase db = QSqlDatabase::database(m_name, false);
      db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
  }
}

bool Database::failOpen(const QString& message) {
  m_error = message;
  close();
  return false;
}

bool Database::openSqlite(const QString& path, int busyTimeoutMs, SqliteCache cache) {
  close();
  m_error.clear();
  m_dialect = SqlDialect(Backend::Sqlite);
  m_path = QFileInfo(path).absoluteFilePath();
  if (QSqlDatabase::contains(m_name))
    return failOpen(QStringLiteral("The connection name %1 is already in use.").arg(m_name));

  const QFileInfo fi(m_path);
  if (fi.exists()) {
    if (!fi.isFile()) return failOpen(QStringLiteral("%1 is not a database file.").arg(m_path));
    if (isReadOnlyFile(fi))
      return failOpen(QStringLiteral("The database file %1 is read-only; it must be writable.").arg(m_path));
  } else {
    const QString dir = fi.absolutePath();
    if (!QDir().mkpath(dir)) return failOpen(QStringLiteral("The folder %1 cannot be created.").arg(dir));
    const QFileInfo di(dir);
    if (!di.isWritable())
      return failOpen(
          QStringLiteral("The database file %1 cannot be created: the folder is not writable.").arg(m_path));
  }

  const QString setupError = [&]() -> QString {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    m_owner = true;
    db.setDatabaseName(m_path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs));
    db.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    if (!db.open())
      return QStringLiteral("The database file %1 cannot be opened: %2").arg(m_path, sqlErrorText(db.lastError()));
    sqlite3* handle = sqliteHandle(db);
    if (!handle) return QStringLiteral("The SQLite driver gives no handle for %1.").arg(m_path);
    if (sqlite3_db_readonly(handle, "main") == 1)
      return QStringLiteral("The database file %1 is read-only; it must be writable.").arg(m_path);
    if (!registerSqliteFunctions(handle))
      return QStringLiteral("SQL functions cannot be registered on %1: %2")
          .arg(m_path, QString::fromUtf8(sqlite3_errmsg(handle)));
    return {};
  }();
  if (!setupError.isEmpty()) return failOpen(setupError);

  // The first statements read the file: here a foreign file or a lock shows.
  const char* probes[] = {
      "SELECT count(*) FROM sqlite_master",
      "PRAGMA journal_mode=WAL",
      "PRAGMA synchronous=NORMAL",
  };
  for (const char* probe : probes) {
    QSqlError e;
    {
      QSqlQuery q(connection());
      if (q.exec(QString::fromLatin1(probe))) continue;
      e = q.lastError();
    }
    const int code = e.nativeErrorCode().toInt() & 0xff;  // primary result code
    if (code == SQLITE_NOTADB) return failOpen(QStringLiteral("The file %1 is not a database.").arg(m_path));
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
      return failOpen(QStringLiteral("The database file %1 is locked by another program.").arg(m_path));
    if (code == SQLITE_READONLY)
      return failOpen(QStringLiteral("The database file %1 is read-only; it must be writable.").arg(m_path));
    return failOpen(QStringLiteral("The database file %1 cannot be opened: %2").arg(m_path, sqlErrorText(e)));
  }
  // The program's own connection: a page cache of the whole file up to
  // kProgramCacheKiB, so that what its lists read again comes from memory.
  // A long pass: a smaller cache; it reads each page about once. Neither
  // maps the file: the pages come as fast through the kernel's file cache,
  // and every mapped page a scan touched would count in the program's
  // resident size (a million orders' scans left hundreds of megabytes there).
  const qint64 fileKiB = QFileInfo(m_path).size() / 1024;
  const qint64 wholeKiB = std::clamp<qint64>(fileKiB + fileKiB / 4, 8 * 1024, kProgramCacheKiB);
  const bool streaming = cache == SqliteCache::Streaming;
  const qint64 cacheKiB = streaming ? std::min(wholeKiB, kStreamingCacheKiB) : wholeKiB;
  QSqlQuery tune(connection());
  tune.exec(QStringLiteral("PRAGMA cache_size=-%1").arg(cacheKiB));
  tune.exec(QStringLiteral("PRAGMA mmap_size=0"));
  return true;
}

bool IsPgSslMode(const QString& mode) {
  static const QStringList modes = {QStringLiteral("disable"),   QStringLiteral("allow"),
                                    QStringLiteral("prefer"),    QStringLiteral("require"),
                                    QStringLiteral("verify-ca"), QStringLiteral("verify-full")};
  return modes.contains(mode);
}

bool IsLocalPgHost(const QString& host) {
  const QString h = host.trimmed();
  if (h.isEmpty() || h.startsWith(QLatin1Char('/'))) return true;  // libpq's Unix socket
  if (h.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
  const QByteArray text =
      (h.startsWith(QLatin1Char('[')) && h.endsWith(QLatin1Char(']')) ? h.mid(1, h.size() - 2) : h).toLatin1();
  in_addr v4{};
  if (inet_pton(AF_INET, text.constData(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;  // 127.0.0.0/8
  in6_addr v6{};
  if (inet_pton(AF_INET6, text.constData(), &v6) == 1) return IN6_IS_ADDR_LOOPBACK(&v6);
  return false;
}

QString PgSslModeFor(const QString& host, const QString& chosen) {
  if (!chosen.trimmed().isEmpty()) return chosen.trimmed();
  return IsLocalPgHost(host) ? QStringLiteral("prefer") : QStringLiteral("require");
}

QString PgConnectOptions(const PgConnectParams& params) {
  // Keepalive probes make a link cut without a word from the server (a cable,
  // a firewall, a host switched off) a closed socket within about ten seconds
  // of quiet, which the idle link check then sees as any other outage.
  return QStringLiteral(
             "connect_timeout=%1;sslmode=%2;keepalives=1;keepalives_idle=5;keepalives_interval=2;"
             "keepalives_count=3")
      .arg(qMax(1, params.connectTimeoutSeconds))
      .arg(PgSslModeFor(params.host, params.sslMode));
}

bool Database::openPostgres(const PgConnectParams& params) {
  close();
  m_error.clear();
  m_path.clear();
  m_dialect = SqlDialect(Backend::Postgres);
  const QString where = QStringLiteral("%1:%2, database %3").arg(params.host).arg(params.port).arg(params.database);
  if (QSqlDatabase::contains(m_name))
    return failOpen(QStringLiteral("The connection name %1 is already in use.").arg(m_name));
  if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
    return failOpen(QStringLiteral("The PostgreSQL driver of Qt is not installed."));
  // Only a value of the fixed list reaches the options text (it must not add options of its own).
  if (!IsPgSslMode(PgSslModeFor(params.host, params.sslMode)))
    return failOpen(QStringLiteral("The TLS mode \"%1\" is unknown; use disable, allow, prefer, require, "
                                   "verify-ca or verify-full.")
                        .arg(params.sslMode));

  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_name);
  m_owner = true;
  db.setHostName(params.host);
  db.setPort(params.port);
  db.setDatabaseName(params.database);
  db.setUserName(params.user);
  db.setPassword(params.password);
  db.setConnectOptions(PgConnectOptions(params));
  db.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
  const bool ok = db.open();
  db.setPassword(QString());  // the open connection no longer needs it
  if (!ok) {
    QString reason = sqlErrorText(db.lastError());
    if (!params.password.isEmpty()) reason.replace(params.password, QStringLiteral("***"));
    db = QSqlDatabase();
    return failOpen(QStringLiteral("Cannot connect to the PostgreSQL server %1: %2").arg(where, reason));
  }
  m_notices->farewell = false;
  detail::PgRouteNotices(db, m_notices.get());
  m_serverOpen = true;
  m_serverParams = params;
  m_serverParams.password.clear();
  if (!m_answerWatch) m_answerWatch = std::make_unique<detail::AnswerWatch>();
  m_lastAnswerMs = SteadyMs();
  return true;
}

std::optional<PgConnectParams> Database::serverParams() const {
  if (!m_owner || !m_serverOpen || m_linkLost) return std::nullopt;
  const QSqlDatabase db = connection();
  const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
  PGconn* conn = nullptr;
  // The PostgreSQL driver names the handle's type by libpq's struct (pg_conn).
  if (handle.isValid() && (qstrcmp(handle.typeName(), "pg_conn*") == 0 || qstrcmp(handle.typeName(), "PGconn*") == 0))
    conn = *static_cast<PGconn* const*>(handle.constData());
  if (!conn || PQstatus(conn) != CONNECTION_OK) return std::nullopt;
  PgConnectParams params = m_serverParams;
  // libpq keeps the password of the open link (given at the open, or taken
  // from the user's password file) until the link closes.
  if (const char* password = PQpass(conn)) params.password = QString::fromUtf8(password);
  return params;
}

FurtherConnectionTarget::FurtherConnectionTarget(const Database& db) {
  if (db.backend() == Backend::Sqlite)
    m_sqlitePath = db.filePath();  // empty for a database in memory
  else
    m_server = db.serverParams();  // none while the link is lost
}

void FurtherConnectionTarget::forgetPassword() noexcept {
  if (!m_server) return;
  m_server->password.fill(QChar(u'\0'));
  m_server->password.clear();
}

std::unique_ptr<Database> FurtherConnectionTarget::open(const QString& name, QString* error) {
  auto db = std::make_unique<Database>(name);
  bool opened = false;
  if (m_server)
    opened = db->openPostgres(*m_server);
  else if (!m_sqlitePath.isEmpty())
    opened = db->openSqlite(m_sqlitePath, 5000, SqliteCache::Streaming);
  forgetPassword();
  if (!opened) {
    // openPostgres leaves the password out of its reason.
    QString why = db->errorText();
    if (why.isEmpty() && !known()) why = QStringLiteral("There is no open database for a further connection to reach.");
    if (error) *error = why;
    return nullptr;
  }
  return db;
}

bool Database::restoreLink() {
  if (!m_owner || !m_dialect.isPostgres()) return isOpen();
  if (m_txDepth > 0 || m_openTransaction) return false;  // the transaction's statements are gone with the link
  if (m_streaming) return false;                         // a reader still holds rows of the old link
  if (!m_linkLost) {
    if (detail::PgLinkAlive(connection(), m_notices.get())) return true;
    markLinkLost(QStringLiteral("the server closed the connection"));
  }
  m_written.clear();
  const bool ok = renewLostConnection(true);
  m_nextRestoreMs = SteadyMs() + kRestoreIntervalMs;
  if (!ok) {
    const QString reason = sqlErrorText(connection().lastError());
    if (!reason.isEmpty()) m_linkReason = reason;
    // Written once for each reason: a long outage would otherwise fill the
    // log with an attempt every few seconds.
    if (m_linkReason != m_reasonLogged) {
      qCInfo(lcServer).noquote() << "the link to the server is not back:" << m_linkReason;
      m_reasonLogged = m_linkReason;
    }
    return false;
  }
  m_notices->farewell = false;
  detail::PgRouteNotices(connection(), m_notices.get());
  m_linkLost = false;
  m_unanswered = false;
  m_lastAnswerMs = SteadyMs();
  m_linkReason.clear();
  m_reasonLogged.clear();
  qCInfo(lcServer) << "the link to the server is back";
  if (m_linkObserver) m_linkObserver(true);
  return true;
}

bool Database::renewLostConnection(bool open) {
  QString options;
  {
    const QSqlDatabase old = connection();
    options = old.isValid() ? old.connectOptions() : PgConnectOptions(m_serverParams);
  }
  // The driver goes first, and with it the libpq connection: the statements
  // kept on it (here and in the callers' PreparedQuery) then forget their
  // prepared names without a DEALLOCATE that the dead link cannot carry,
  // which Qt's driver would warn of once for each.
  QSqlDatabase::removeDatabase(m_name);
  m_statements.clear();
  m_scratch.reset();
  m_streaming = false;
  m_probeSentMs = -1;
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_name);
  db.setHostName(m_serverParams.host);
  db.setPort(m_serverParams.port);
  db.setDatabaseName(m_serverParams.database);
  db.setUserName(m_serverParams.user);
  db.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
  db.setConnectOptions(options);
  if (!open) return false;
  static const QRegularExpression timeout(QStringLiteral("connect_timeout=\\d+"));
  QString quick = options;
  quick.replace(timeout, QStringLiteral("connect_timeout=%1").arg(kRestoreTimeoutSeconds));
  db.setConnectOptions(quick);
  db.setPassword(m_passwordSource ? m_passwordSource() : QString());
  const bool ok = db.open();
  db.setPassword(QString());
  db.setConnectOptions(options);
  return ok;
}

void Database::ensureLink() {
  if (!isOpen()) throw DatabaseError(QStringLiteral("The database connection %1 is not open.").arg(m_name));
  keepLink();
}

namespace {

// A link quiet this long is asked whether the server still answers.
constexpr qint64 kQuietBeforeProbeMs = 1500;

QString UnansweredReason() {
  return QStringLiteral("the server gave no answer for %1 seconds, nor when it was asked whether it is there")
      .arg(detail::AnswerWaitMs / 1000);
}

}  // namespace

bool Database::checkLink() {
  if (!m_owner || !m_dialect.isPostgres() || !m_serverOpen) return true;
  if (m_linkLost) return false;
  if (m_txDepth > 0 || m_openTransaction || m_streaming) return true;
  const qint64 now = SteadyMs();
  if (m_probeSentMs >= 0) {
    switch (detail::PgProbeState(connection())) {
      case detail::PgProbe::Answered:
        m_probeSentMs = -1;
        m_lastAnswerMs = now;
        break;
      case detail::PgProbe::Lost:
        m_probeSentMs = -1;
        markLinkLost(QStringLiteral("the server closed the connection"));
        return false;
      case detail::PgProbe::Waiting:
        if (now - m_probeSentMs < detail::AnswerWaitMs) return true;
        // An idle server answers an empty statement at once: this one does
        // not answer.
        markLinkLost(QStringLiteral("the server gave no answer for %1 seconds").arg(detail::AnswerWaitMs / 1000), true);
        return false;
    }
  }
  if (!detail::PgLinkAlive(connection(), m_notices.get())) {
    markLinkLost(QStringLiteral("the server closed the connection"));
    return false;
  }
  // A stopped or hung machine says no farewell: after a quiet spell the
  // server is asked, and the answer read at the next look.
  if (now - m_lastAnswerMs >= kQuietBeforeProbeMs && detail::PgSendProbe(connection())) m_probeSentMs = now;
  return true;
}

void Database::finishProbe(const QString& sql) {
  if (m_probeSentMs < 0 || m_linkLost) return;
  const qint64 left = std::max<qint64>(0, detail::AnswerWaitMs - (SteadyMs() - m_probeSentMs));
  const detail::PgProbe state = detail::PgAwaitProbe(connection(), int(left));
  m_probeSentMs = -1;
  if (state == detail::PgProbe::Answered) {
    m_lastAnswerMs = SteadyMs();
    return;
  }
  if (state == detail::PgProbe::Lost)
    markLinkLost(QStringLiteral("the server closed the connection"));
  else
    markLinkLost(QStringLiteral("the server gave no answer for %1 seconds").arg(detail::AnswerWaitMs / 1000), true);
  // Nothing of the statement was sent.
  throw LinkLost(QStringLiteral("The link to the database server is lost: %1\nStatement: %2").arg(m_linkReason, sql),
                 LinkLost::Outcome::NothingStored);
}

Database::AnswerScope::AnswerScope(Database& db) : m_db(db) {
  if (m_db.m_answerDepth++ > 0 || !m_db.m_answerWatch || !m_db.m_serverOpen || m_db.m_linkLost) return;
  const int socket = detail::PgSocketOf(m_db.connection());
  if (socket < 0) return;
  const PgConnectParams& p = m_db.m_serverParams;
  m_db.m_answerWatch->arm(socket, detail::PgAddress{p.host, p.port, p.database, p.connectTimeoutSeconds});
  m_armed = true;
}

Database::AnswerScope::~AnswerScope() {
  --m_db.m_answerDepth;
  if (!m_armed) return;
  if (m_db.m_answerWatch->disarm())
    m_db.m_answerGaveUp = true;
  else
    m_db.m_lastAnswerMs = SteadyMs();
}

bool Database::takeUnanswered() {
  if (!std::exchange(m_answerGaveUp, false)) return false;
  markLinkLost(UnansweredReason(), true);
  return true;
}

void Database::throwUnanswered(const QString& sql, bool read) {
  const bool inTransaction = m_txDepth > 0 || m_openTransaction;
  // A read stored nothing, nor did a transaction the server never answered;
  // a write on its own, or a commit, may have been stored before the server
  // stopped answering.
  const LinkLost::Outcome outcome = read || (inTransaction && !IsCommit(sql)) || IsRead(sql) || IsBegin(sql)
                                        ? LinkLost::Outcome::NothingStored
                                        : LinkLost::Outcome::MayBeStored;
  throw LinkLost(
      QStringLiteral("The link to the database server was lost: %1\nStatement: %2").arg(UnansweredReason(), sql),
      outcome);
}

void Database::markLinkLost(const QString& reason, bool unanswered) {
  m_linkReason = reason.trimmed();
  if (m_linkLost) return;
  m_linkLost = true;
  m_unanswered = unanswered;
  m_probeSentMs = -1;
  // The transaction under way died with the link: its scopes only unwind now.
  m_openTransaction = false;
  m_written.clear();
  // The first attempt at once: the server may be back already. Not when it
  // did not answer: a new link would wait for it as long.
  m_nextRestoreMs = unanswered ? SteadyMs() + kRestoreIntervalMs : SteadyMs();
  qCWarning(lcServer).noquote() << "the link to the server is lost:" << m_linkReason;
  if (m_linkObserver) m_linkObserver(false);
}

void Database::keepLink() {
  if (!m_dialect.isPostgres() || !m_serverOpen) return;
  finishProbe(QString());
  const bool inTransaction = m_txDepth > 0 || m_openTransaction;
  if (!m_linkLost) {
    if (detail::PgLinkAlive(connection(), m_notices.get())) return;
    markLinkLost(QStringLiteral("the server closed the connection"));
    if (inTransaction)
      throw LinkLost(QStringLiteral("The link to the database server was lost; the transaction under way is "
                                    "undone."),
                     LinkLost::Outcome::NothingStored);
  }
  if (m_txDepth > 0)
    throw LinkLost(QStringLiteral("The link to the database server was lost; the transaction under way is undone."),
                   LinkLost::Outcome::NothingStored);
  // A server that did not answer would keep a new link waiting as long: it
  // is opened by whoever asks the server aside.
  const bool waitsForAnswer = m_unanswered && m_restoresAside;
  if (!waitsForAnswer && SteadyMs() >= m_nextRestoreMs && restoreLink()) return;
  throw LinkLost(QStringLiteral("The link to the database server is lost: %1").arg(m_linkReason),
                 LinkLost::Outcome::NothingStored);
}

template <typename Work>
auto Database::onLink(const QString& sql, Work&& work) -> decltype(work()) {
  for (int attempt = 0;; ++attempt) {
    try {
      std::optional<AnswerScope> watched(std::in_place, *this);
      if constexpr (std::is_void_v<decltype(work())>) {
        work();
        watched.reset();
        takeUnanswered();  // answered just as it was given up: the link is gone all the same
        return;
      } else {
        auto result = work();
        watched.reset();
        takeUnanswered();
        return result;
      }
    } catch (const LinkLost&) {
      throw;
    } catch (const DatabaseError& e) {
      // The server gave no answer: the statement was given up.
      if (takeUnanswered()) throwUnanswered(sql);
      // A server that ends the session says so in the statement's error;
      // the end of the stream may not have come yet.
      if (!m_dialect.isPostgres() || !m_serverOpen || m_linkLost ||
          (!EndedByServer(e) && detail::PgLinkAlive(connection(), m_notices.get())))
        throw;
      const bool inTransaction = m_txDepth > 0 || m_openTransaction;
      markLinkLost(e.reason());
      using Outcome = LinkLost::Outcome;
      Outcome outcome = Outcome::MayBeStored;
      // A farewell the server said before it took the statement (it came
      // while the statement was being sent) means the statement never ran.
      if ((inTransaction && !IsCommit(sql)) || IsRead(sql) || EndedByServer(e) || m_notices->farewell)
        outcome = Outcome::NothingStored;
      if (attempt == 0 && !inTransaction && outcome == Outcome::NothingStored) continue;  // keepLink opens it anew
      throw LinkLost(QStringLiteral("The link to the database server was lost: %1\nStatement: %2").arg(e.reason(), sql),
                     outcome);
    }
  }
}

std::future<bool> Database::serverAnswersAside() const {
  if (!m_owner || !m_dialect.isPostgres()) {
    std::promise<bool> answer;
    answer.set_value(isOpen());
    return answer.get_future();
  }
  return RunAside([address = detail::PgAddressOf(connection())] { return detail::PgServerAnswers(address); });
}

std::future<bool> Database::openPostgresAside(PgConnectParams params, std::function<void(Database&)> then) {
  QThread* const caller = QThread::currentThread();
  return RunAside([this, caller, params = std::move(params), then = std::move(then)]() mutable {
    const bool opened = openPostgres(params);
    params.password.clear();
    if (!opened) return false;
    try {
      if (then) then(*this);
    } catch (const std::exception& e) {
      return failOpen(QString::fromUtf8(e.what()));
    } catch (...) {
      return failOpen(QStringLiteral("The work on the new connection to the PostgreSQL server failed."));
    }
    // What `then` kept on the connection goes with its thread.
    m_statements.clear();
    m_scratch.reset();
    // QtSql lets a connection be used only by the thread its driver belongs
    // to; the driver was made on this one.
    bool handed = false;
    {
      QSqlDriver* const driver = QSqlDatabase::database(m_name, false).driver();
      if (driver->thread() != caller) driver->moveToThread(caller);
      handed = driver->thread() == caller;
    }
    return handed || failOpen(QStringLiteral("The connection to the PostgreSQL server could not be handed over to "
                                             "the thread that asked for it."));
  });
}

bool Database::adopt(Database& opened) {
  if (!opened.m_owner) {
    m_error = opened.m_error.isEmpty() ? QStringLiteral("The connection was not opened.") : opened.m_error;
    return false;
  }
  if (m_owner || opened.m_name != m_name) {
    m_error = QStringLiteral("The connection %1 cannot take over the connection %2.").arg(m_name, opened.m_name);
    return false;
  }
  m_owner = true;
  m_serverOpen = opened.m_serverOpen;
  m_serverParams = opened.m_serverParams;
  m_answerWatch = std::move(opened.m_answerWatch);
  m_lastAnswerMs = opened.m_lastAnswerMs;
  m_dialect = opened.m_dialect;
  m_path = opened.m_path;
  m_error.clear();
  opened.m_owner = false;
  opened.m_serverOpen = false;
  // The notices now go to this object, which outlives the one that opened it.
  if (m_serverOpen) detail::PgRouteNotices(connection(), m_notices.get());
  return true;
}

namespace {

[[noreturn]] void throwStatementError(const QSqlQuery& q, const QString& sql) {
  const QSqlError error = q.lastError();
  throw DatabaseError(QStringLiteral("%1\nStatement: %2").arg(sqlErrorText(error), sql), error.nativeErrorCode());
}

bool bindAndExec(QSqlQuery& q, const QVariantList& params) {
  for (int i = 0; i < params.size(); ++i) q.bindValue(i, storable(params.at(i)));
  return q.exec();
}

// Writes with parameters are prepared once and kept: bulk inserts and
// updates run them many times. Statements with a result are prepared afresh
// each time, because a kept one keeps its old columns when a table changes
// under it (the SQLite driver of Qt even reads past them). A kept write is
// prepared again by the database itself when its table changes.
bool IsKeptWrite(const QString& sql) {
  static const QRegularExpression keepable(
      QStringLiteral("^\\s*(insert|update|delete)\\b(?!.*\\breturning\\s*\\*)"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
  return keepable.match(sql).hasMatch();
}

// A write that matched no row changed nothing. A statement that returns rows
// may not know its count yet, so it always counts.
bool ChangedNothing(const QSqlQuery& q) { return !q.isSelect() && q.numRowsAffected() == 0; }

// PostgreSQL cannot hold a NUL in a text (its driver cuts the statement
// there) while SQLite would store it: both refuse it alike, before anything runs.
void refuseNul(const QString& sql, const QVariantList& params) {
  for (const QVariant& p : params)
    if (p.typeId() == QMetaType::QString && p.toString().contains(QChar(0)))
      throw DatabaseError(QStringLiteral("A text holds a NUL character (code 0), which the database cannot "
                                         "store; nothing of it was written.\nStatement: %1")
                              .arg(sql));
}

// A statement refused because a stream still reads from its connection
// (named when known).
DatabaseError StreamStillOpen(const QString& sql, const QString& connection = QString()) {
  const QString which =
      connection.isEmpty() ? QStringLiteral("its connection") : QStringLiteral("the connection ") + connection;
  return DatabaseError(
      QStringLiteral("A statement was run while the rows of another were still being read from %1.\nStatement: %2")
          .arg(which, sql));
}

}  // namespace

void Database::requireReady(const QString& sql) {
  if (!isOpen()) throw DatabaseError(QStringLiteral("The database connection %1 is not open.").arg(m_name));
  if (m_streaming) throw StreamStillOpen(sql, m_name);
  keepLink();
}

void Database::admit(const QString& sql, const QVariantList& params) {
  requireReady(sql);
  refuseNul(sql, params);
  if (m_observer) m_observer(sql, params);
}

void Database::noteUnkept(const QString& sql, bool changedNothing) {
  QString table;
  const TableChanges::Statement kind = TableChanges::Classify(sql, &table);
  noteStatement(kind, table, changedNothing);
}

QSqlQuery& Database::run(const QString& sql, const QVariantList& params) {
  admit(sql, params);
  // A kept statement is found before the text is matched: the match reads
  // the whole statement, on every run of a bulk write.
  auto it = params.isEmpty() ? m_statements.end() : m_statements.find(sql);
  if (it != m_statements.end() && !it->second.query) {
    // Kept as SQLite's own statement for exec(); a caller that reads its
    // result gets a QtSql one instead.
    m_statements.erase(it);
    it = m_statements.end();
  }
  if (it == m_statements.end() && (params.isEmpty() || !IsKeptWrite(sql))) {
    m_scratch = std::make_unique<QSqlQuery>(connection());
    m_scratch->setForwardOnly(true);
    const bool ok =
        params.isEmpty() ? m_scratch->exec(sql) : m_scratch->prepare(sql) && bindAndExec(*m_scratch, params);
    if (!ok) throwStatementError(*m_scratch, sql);
    noteUnkept(sql, ChangedNothing(*m_scratch));
    return *m_scratch;
  }

  if (it == m_statements.end()) {
    KeptStatement kept;
    kept.query = std::make_unique<QSqlQuery>(connection());
    kept.query->setForwardOnly(true);
    if (!kept.query->prepare(sql)) throwStatementError(*kept.query, sql);
    it = keep(sql, std::move(kept));
  }
  KeptStatement& kept = it->second;
  QSqlQuery& q = *kept.query;
  if (!bindAndExec(q, params)) {
    // On a link that is gone the statement stays kept: it goes with the
    // link, without asking the server to free it.
    if (m_dialect.isPostgres() && !detail::PgLinkAlive(connection(), m_notices.get())) throwStatementError(q, sql);
    const auto failed = std::move(kept.query);
    m_statements.erase(it);  // prepared afresh next time
    throwStatementError(*failed, sql);
  }
  noteStatement(kept.kind, kept.table, ChangedNothing(q));
  return q;
}

Database::KeptStatement::KeptStatement() = default;
Database::KeptStatement::KeptStatement(KeptStatement&&) noexcept = default;
Database::KeptStatement& Database::KeptStatement::operator=(KeptStatement&&) noexcept = default;
Database::KeptStatement::~KeptStatement() = default;

std::map<QString, Database::KeptStatement>::iterator Database::keep(const QString& sql, KeptStatement kept) {
  if (m_statements.size() >= kStatementCacheSize) m_statements.clear();
  kept.kind = TableChanges::Classify(sql, &kept.table);
  return m_statements.emplace(sql, std::move(kept)).first;
}

bool Database::execNative(const QString& sql, const QVariantList& params, QVariant* first) {
  if (m_dialect.isPostgres() || params.isEmpty()) return false;
  auto it = m_statements.find(sql);
  if (it != m_statements.end() && !it->second.native) return false;  // kept for QtSql
  if (it == m_statements.end()) {
    static const QRegularExpression returning(QStringLiteral("\\breturning\\b"),
                                              QRegularExpression::CaseInsensitiveOption);
    if (!IsKeptWrite(sql) || (!first && returning.match(sql).hasMatch())) return false;
  }
  // Checked and shown to the observer before anything is prepared, as run() does.
  admit(sql, params);
  if (it == m_statements.end()) {
    KeptStatement kept;
    kept.native = detail::PrepareNativeWrite(connection(), sql);
    if (!kept.native) return false;
    it = keep(sql, std::move(kept));
  }
  KeptStatement& kept = it->second;
  const int changed = kept.native->run(storableValues(params));
  // rowsAffected() tells of exec(); a write with a result always counts, as
  // through QtSql.
  if (first)
    *first = kept.native->firstValue();
  else
    m_rowsAffected = changed;
  noteStatement(kept.kind, kept.table, changed == 0 && !kept.native->firstValue().isValid());
  return true;
}

void Database::noteStatement(TableChanges::Statement kind, const QString& table, bool changedNothing) {
  switch (kind) {
    case TableChanges::Statement::Write:
      // A write that matched no row changed nothing: the lists that follow
      // the table keep their rows (a start-up's tidy-up updates would
      // otherwise reload every client list each start).
      if (changedNothing) break;
      if (m_openTransaction)
        m_written.insert(table);
      else
        m_changes->Touch({table});
      break;
    case TableChanges::Statement::Begin:
      m_openTransaction = true;
      m_written.clear();
      break;
    case TableChanges::Statement::Commit:
      m_openTransaction = false;
      m_changes->Touch(m_written);
      m_written.clear();
      break;
    case TableChanges::Statement::Rollback:
      m_openTransaction = false;
      m_written.clear();
      break;
    case TableChanges::Statement::Other:
      break;
  }
}

void Database::exec(const QString& sql, const QVariantList& params) {
  onLink(sql, [&] {
    if (execNative(sql, params)) return;
    QSqlQuery& q = run(sql, params);
    m_rowsAffected = q.numRowsAffected();
    q.finish();
  });
}

bool Database::tryExec(const QString& sql, const QVariantList& params, QString* error) noexcept {
  // Inside a transaction the statement runs under a savepoint: a failed
  // statement would otherwise leave a PostgreSQL transaction unable to go on.
  const bool guarded = inTransaction() && isOpen();
  try {
    if (guarded) exec(QStringLiteral("SAVEPOINT vls_try"));
    exec(sql, params);
    if (guarded) exec(QStringLiteral("RELEASE SAVEPOINT vls_try"));
    return true;
  } catch (const std::exception& e) {
    if (error) *error = QString::fromUtf8(e.what());
    if (guarded) {
      try {
        exec(QStringLiteral("ROLLBACK TO SAVEPOINT vls_try"));
        exec(QStringLiteral("RELEASE SAVEPOINT vls_try"));
      } catch (const std::exception&) {
        // the transaction itself is gone; its commit will report that
      }
    }
    return false;
  }
}

RowReader::RowReader(std::unique_ptr<QSqlQuery> query, bool* streamOpen)
    : m_query(std::move(query)), m_stream(streamOpen) {}
RowReader::RowReader(std::unique_ptr<detail::NativeRows> rows, bool* streamOpen, Database* watched)
    : m_native(std::move(rows)), m_stream(streamOpen), m_watched(watched) {}
RowReader::RowReader(RowReader&&) noexcept = default;
RowReader& RowReader::operator=(RowReader&&) noexcept = default;
RowReader::~RowReader() {
  // The statement goes (and reads off what is left of its result) before
  // the connection is marked free of it.
  if (m_watched && m_native) {
    Database::AnswerScope watched(*m_watched);
    m_native.reset();
  }
  m_native.reset();
  m_query.reset();
  m_stream.reset();
  if (m_watched) m_watched->takeUnanswered();
}

bool RowReader::next() {
  bool more = false;
  try {
    // The rows of a server's stream come as the server sends them.
    std::optional<Database::AnswerScope> watched;
    if (m_watched && m_native) watched.emplace(*m_watched);
    more = m_native ? m_native->next() : m_query && m_query->next();
    watched.reset();
    if (m_watched && m_watched->takeUnanswered()) m_watched->throwUnanswered(QString(), true);
  } catch (const LinkLost&) {
    m_native.reset();
    m_stream.reset();
    throw;
  } catch (const DatabaseError&) {
    m_native.reset();
    m_stream.reset();
    // The server gave no answer: the rows were given up.
    if (m_watched && m_watched->takeUnanswered()) m_watched->throwUnanswered(QString(), true);
    throw;
  } catch (...) {
    m_native.reset();
    m_stream.reset();
    throw;
  }
  if (!more && m_stream) {
    // Past the last row: the connection is free for other statements. The
    // field count stays for a reader asked after its end.
    m_fieldsAfterEnd = fieldCount();
    m_native.reset();
    m_query.reset();
    m_stream.reset();
  }
  return more;
}
QVariant RowReader::value(int column) const {
  if (m_native) return m_native->value(column);
  return m_query ? m_query->value(column) : QVariant();
}
int RowReader::fieldCount() const {
  if (m_native) return m_native->fieldCount();
  return m_query ? m_query->record().count() : m_fieldsAfterEnd;
}
bool RowReader::isNull(int column) const {
  if (m_native) return m_native->isNull(column);
  return !m_query || m_query->isNull(column);
}
qint64 RowReader::int64At(int column) const {
  return m_native ? m_native->int64At(column) : variantToInt64(value(column));
}
double RowReader::doubleAt(int column) const {
  return m_native ? m_native->doubleAt(column) : variantToDouble(value(column));
}
QString RowReader::textAt(int column) const {
  return m_native ? m_native->textAt(column) : variantToString(value(column));
}

RowReader Database::read(const QString& sql, const QVariantList& params) {
  return onLink(sql, [&] { return readOnce(sql, params); });
}

RowReader Database::readOnce(const QString& sql, const QVariantList& params) {
  if (std::optional<RowSet> rows = readInOneTrip(sql, params))
    return RowReader(detail::RowsOf(std::move(*rows)), nullptr);
  requireReady(sql);
  if (m_observer) m_observer(sql, params);
  auto q = std::make_unique<QSqlQuery>(connection());
  // The PostgreSQL driver reads a forward-only result row by row from the
  // server and loses it when another statement runs on the connection, so
  // there the reader takes the whole result at once; SQLite steps its own
  // statement either way.
  q->setForwardOnly(!m_dialect.isPostgres());
  const bool ok = params.isEmpty() ? q->exec(sql) : q->prepare(sql) && bindAndExec(*q, params);
  if (!ok) throwStatementError(*q, sql);
  return RowReader(std::move(q));
}

RowReader Database::stream(const QString& sql, const QVariantList& params) {
  return onLink(sql, [&] { return streamOnce(sql, params); });
}

RowReader Database::streamOnce(const QString& sql, const QVariantList& params) {
  admit(sql, params);
  const QVariantList values = storableValues(params);
  if (std::unique_ptr<detail::NativeRows> rows = detail::OpenNativeRows(connection(), sql, values)) {
    m_streaming = true;
    return RowReader(std::move(rows), &m_streaming, m_dialect.isPostgres() ? this : nullptr);
  }
  auto q = std::make_unique<QSqlQuery>(connection());
  q->setForwardOnly(true);
  const bool ok = params.isEmpty() ? q->exec(sql) : q->prepare(sql) && bindAndExec(*q, params);
  if (!ok) throwStatementError(*q, sql);
  m_streaming = true;
  return RowReader(std::move(q), &m_streaming);
}

void Database::readTogether(const std::vector<TogetherRead>& reads) {
  // A read whose taker has run is not read again: the loss is told instead.
  bool taken = false;
  onLink(reads.empty() ? QString() : reads.front().sql, [&] {
    if (taken)
      throw LinkLost(QStringLiteral("The link to the database server was lost."), LinkLost::Outcome::NothingStored);
    readTogetherOnce(reads, taken);
  });
}

void Database::readTogetherOnce(const std::vector<TogetherRead>& reads, bool& taken) {
  size_t at = 0;  // the read under way, for the error
  try {
    if (backend() == Backend::Postgres && reads.size() > 1) {
      QStringList sqls;
      for (const TogetherRead& r : reads) {
        admit(r.sql, {});
        sqls << r.sql;
      }
      if (std::optional<detail::ReadsTogether> got = detail::ReadTogether(connection(), sqls)) {
        for (; at < got->rows.size(); ++at) {
          noteUnkept(sqls[qsizetype(at)], false);
          RowReader rows(std::move(got->rows[at]), nullptr);
          taken = true;
          reads[at].take(rows);
        }
        if (got->failedAt >= 0) throw DatabaseError(got->failure);
        return;
      }
    }
    for (; at < reads.size(); ++at) {
      RowReader rows = streamOnce(reads[at].sql, {});
      taken = true;
      reads[at].take(rows);
    }
  } catch (const LinkLost&) {
    throw;
  } catch (const DatabaseError& e) {
    throw ReadFailed(e.message(), at, e.sqlState());
  }
}

std::optional<RowSet> Database::readInOneTrip(const QString& sql, const QVariantList& params) {
  // A statement without values is sent once already, and a kept statement
  // was prepared to be run many times.
  if (params.isEmpty() || backend() != Backend::Postgres || m_statements.count(sql) || IsKeptWrite(sql))
    return std::nullopt;
  // A lost link is opened anew before its connection is taken: opening it
  // puts a new connection in place of the old one.
  requireReady(sql);
  const QVariantList values = storableValues(params);
  if (!detail::ReadsWholeResultInOneTrip(connection(), values)) return std::nullopt;
  admit(sql, params);
  // Admitting looks at the link once more and may open it anew, which puts a
  // new connection in place of the one looked at above: the read takes the
  // one in place now.
  int changed = -1;
  RowSet rows = detail::ReadWholeResult(connection(), sql, values, &changed);
  noteUnkept(sql, changed == 0);
  return rows;
}

RowSet Database::query(const QString& sql, const QVariantList& params) {
  return onLink(sql, [&] {
    if (std::optional<RowSet> rows = readInOneTrip(sql, params)) return std::move(*rows);
    QSqlQuery& q = run(sql, params);
    RowSet rows = RowSet::fromQuery(q);
    q.finish();  // an SQLite statement left running would hold its snapshot
    return rows;
  });
}

PreparedQuery::PreparedQuery() = default;
PreparedQuery::PreparedQuery(PreparedQuery&&) noexcept = default;
PreparedQuery& PreparedQuery::operator=(PreparedQuery&&) noexcept = default;
PreparedQuery::~PreparedQuery() = default;
PreparedQuery::PreparedQuery(std::unique_ptr<QSqlQuery> query, QString sql, const Observer* observer,
                             const bool* streaming, Database* db)
    : m_query(std::move(query)), m_db(db), m_sql(std::move(sql)), m_observer(observer), m_streaming(streaming) {}

RowSet PreparedQuery::query(const QVariantList& params) {
  if (!m_query) throw DatabaseError(QStringLiteral("A statement that was never prepared was run."));
  // Prepared on a connection whose link was lost and opened anew since.
  if (!m_query->driver())
    throw LinkLost(QStringLiteral("The connection this statement was prepared on is gone."),
                   LinkLost::Outcome::NothingStored);
  if (m_streaming && *m_streaming) throw StreamStillOpen(m_sql);
  if (m_observer && *m_observer) (*m_observer)(m_sql, params);
  bool ran = false;
  {
    std::optional<Database::AnswerScope> watched;
    if (m_db) watched.emplace(*m_db);
    ran = bindAndExec(*m_query, params);
  }
  if (m_db && m_db->takeUnanswered()) m_db->throwUnanswered(m_sql);
  if (!ran) throwStatementError(*m_query, m_sql);
  RowSet rows = RowSet::fromQuery(*m_query);
  m_query->finish();  // an SQLite statement left running would hold its snapshot
  return rows;
}

PreparedQuery Database::prepare(const QString& sql) {
  return onLink(sql, [&] {
    requireReady(sql);
    auto q = std::make_unique<QSqlQuery>(connection());
    q->setForwardOnly(true);
    if (!q->prepare(sql)) throwStatementError(*q, sql);
    return PreparedQuery(std::move(q), sql, &m_observer, &m_streaming, this);
  });
}

QVariant Database::scalar(const QString& sql, const QVariantList& params) {
  return onLink(sql, [&] {
    if (std::optional<RowSet> rows = readInOneTrip(sql, params))
      return rows->isEmpty() || rows->fieldCount() == 0 ? QVariant() : rows->value(0);
    QSqlQuery& q = run(sql, params);
    const QVariant v = q.next() ? q.value(0) : QVariant();
    q.finish();
    return v;
  });
}

qint64 Database::insertReturningKey(const QString& sql, const QVariantList& params, const QString& keyColumn) {
  QString statement;
  try {
    statement = m_dialect.returning(sql, keyColumn);
  } catch (const std::invalid_argument&) {
    throw DatabaseError(QStringLiteral("Not a key column name: %1").arg(keyColumn));
  }
  QVariant key;
  if (!execNative(statement, params, &key)) key = scalar(statement, params);
  if (!key.isValid() || key.isNull())
    throw DatabaseError(QStringLiteral("The insert returned no key.\nStatement: %1").arg(sql));
  return key.toLongLong();
}

QStringList Database::tables() {
  const QString sql = backend() == Backend::Postgres
                          ? QStringLiteral(
                                "SELECT relname FROM pg_class "
                                "WHERE relnamespace = current_schema()::regnamespace AND relkind IN ('r', 'p') "
                                "ORDER BY 1")
                          : QStringLiteral(
                                "SELECT name FROM sqlite_master "
                                "WHERE type = 'table' AND substr(name, 1, 7) <> 'sqlite_' ORDER BY 1");
  RowSet rs = query(sql);
  QStringList out;
  for (rs.first(); !rs.eof(); rs.next()) out.append(rs.value(0).toString().toLower());
  return out;
}

QStringList Database::columns(const QString& table) {
  // The server's own catalogue: the information schema's views take some
  // 15 ms to answer this on every start.
  const QString sql = backend() == Backend::Postgres
                          ? QStringLiteral(
                                "SELECT a.attname FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid "
                                "WHERE c.relnamespace = current_schema()::regnamespace "
                                "AND c.relkind IN ('r', 'p', 'v', 'm', 'f') AND lower(c.relname) = lower(?) "
                                "AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum")
                          : QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid");
  RowSet rs = query(sql, {table});
  QStringList out;
  for (rs.first(); !rs.eof(); rs.next()) out.append(rs.value(0).toString().toLower());
  return out;
}

bool Database::tableExists(const QString& table) { return tables().contains(table.toLower()); }

bool Database::columnExists(const QString& table, const QString& column) {
  return columns(table).contains(column.toLower());
}

bool Database::indexExists(const QString& index) {
  const QString sql =
      backend() == Backend::Postgres
          ? QStringLiteral(
                "SELECT 1 FROM pg_indexes WHERE schemaname = current_schema() AND lower(indexname) = lower(?)")
          : QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND lower(name) = lower(?)");
  return scalar(sql, {index}).isValid();
}

void Database::beginTransaction() {
  // SQLite: take the write lock at once, so two writers wait for each other
  // (busy timeout) instead of failing when a reader turns writer.
  exec(backend() == Backend::Sqlite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
}

void Database::commitTransaction() {
  const QString commit = QStringLiteral("COMMIT");
  const bool rolledBack = onLink(commit, [&] {
    QSqlQuery& q = run(commit, {});
    // A PostgreSQL transaction in which a statement failed (one its caller
    // caught) is rolled back whatever COMMIT asks: the server answers with
    // the tag "ROLLBACK", as a success, and nothing of the transaction is stored.
    const bool back = detail::PgCommandTag(q) == "ROLLBACK";
    q.finish();
    return back;
  });
  if (rolledBack)
    throw DatabaseError(
        QStringLiteral("The transaction was rolled back: a statement in it failed.\nStatement: COMMIT"));
}

void Database::rollbackTransaction() noexcept {
  // Whether or not the statement runs, nothing of the transaction is stored.
  m_openTransaction = false;
  m_written.clear();
  if (m_linkLost) return;  // the server dropped the transaction with the link
  try {
    exec(QStringLiteral("ROLLBACK"));
  } catch (const std::exception&) {
    // nothing to roll back (the connection is gone or the transaction ended)
  }
}

const SqlDialect& DialectOf(const Database& db) { return db.dialect(); }

TableChanges& ChangesOf(Database& db) { return db.changes(); }

Transaction::Transaction(Database& db) : m_db(db) {
  m_outermost = db.m_txDepth == 0;
  if (m_outermost) {
    db.beginTransaction();  // throws: nothing to undo yet
    db.m_txRollbackOnly = false;
  }
  ++db.m_txDepth;
}

Transaction::~Transaction() {
  if (!m_done) rollback();
}

void Transaction::commit() {
  if (m_done) return;
  m_done = true;
  if (m_db.m_txDepth > 0)  // close() may have ended the transaction already
    --m_db.m_txDepth;
  if (!m_outermost) return;
  if (m_db.m_txRollbackOnly) {
    m_db.m_txRollbackOnly = false;
    m_db.rollbackTransaction();
    throw DatabaseError(QStringLiteral("The transaction was rolled back: an inner step did not finish."));
  }
  try {
    m_db.commitTransaction();
  } catch (...) {
    m_db.rollbackTransaction();
    throw;
  }
}

void Transaction::rollback() noexcept {
  if (m_done) return;
  m_done = true;
  if (m_db.m_txDepth > 0) --m_db.m_txDepth;
  if (m_outermost) {
    m_db.m_txRollbackOnly = false;
    m_db.rollbackTransaction();
  } else {
    m_db.m_txRollbackOnly = true;
  }
}

namespace {

enum class Reading { Whole, Streamed };

// Reads `sql` on PostgreSQL with one planner setting of a fixed list for its
// time alone: the setting ends with the transaction, or is put back at once
// where the read is part of a longer one. SQLite reads it as it is.
void ReadWithSetting(Database& db, const QString& setting, Reading reading, const QString& sql,
                     const QVariantList& params, const std::function<void(RowReader&)>& rows) {
  const auto read = [&] {
    RowReader r = reading == Reading::Streamed ? db.stream(sql, params) : db.read(sql, params);
    rows(r);
  };
  if (!db.dialect().isPostgres()) {
    read();
    return;
  }
  const QString name = setting.section(QLatin1Char(' '), 0, 0);
  Transaction tx(db);
  db.exec(QStringLiteral("set local ") + setting);
  read();
  db.exec(QStringLiteral("set local %1 to default").arg(name));
  tx.commit();
}

}  // namespace

void ReadInIndexOrder(Database& db, const QString& sql, const QVariantList& params,
                      const std::function<void(RowReader&)>& rows) {
  ReadWithSetting(db, QStringLiteral("enable_sort = off"), Reading::Whole, sql, params, rows);
}

void ReadWithoutWorkers(Database& db, const QString& sql, const QVariantList& params,
                        const std::function<void(RowReader&)>& rows) {
  ReadWithSetting(db, QStringLiteral("max_parallel_workers_per_gather = 0"), Reading::Streamed, sql, params, rows);
}

QList<int> SearchKeys::Read(Database& db, const QString& sql, const QVariantList& params, bool whole, int head) {
  QList<int> keys;
  const auto take = [&](RowReader& r) {
    while (r.next()) keys.append(r.intAt(0));
  };
  Clear();
  if (whole) {
    ReadInIndexOrder(db, sql, params, take);
    return keys;
  }
  ReadInIndexOrder(db, sql + QStringLiteral(" limit ?"), QVariantList(params) << head, take);
  if (keys.size() >= head) {
    m_rest = sql;
    m_params = params;
  }
  return keys;
}

QList<int> SearchKeys::Rest(Database& db) const {
  QList<int> keys;
  ReadInIndexOrder(db, m_rest, m_params, [&](RowReader& r) {
    while (r.next()) keys.append(r.intAt(0));
  });
  return keys;
}

}  // namespace vls
