/*
 * Opens the databases a benchmark measures on and hands each to the callback with its backend's
 * name. The scratch path runs SQLite first, then creates, uses and drops a PostgreSQL database;
 * the kept path opens one lasting database and leaves it in place. Failures to open go to standard
 * error and become the exit code.
 */
#include "bench/support/benchdatabases.h"

#include "platform/sqldialect.h"

#include <QTemporaryDir>
#include <QtGlobal>

#include <cstdio>

namespace vls::bench {

bool RunOnSqlite(const QString& connectionName, const char* backend, const BackendRun& run) {
  // Declared before `db`, so it is destroyed after it: the folder is removed only once the
  // database object is gone.
  QTemporaryDir dir;
  vls::Database db(connectionName);
  if (!db.openSqlite(dir.filePath(QStringLiteral("vqrm.db")))) {
    std::fprintf(stderr, "%s: %s\n", backend, qPrintable(db.errorText()));
    return false;
  }
  run(db, backend);
  return true;
}

int RunOnBackends(const QString& scratchName, const BackendRun& run) {
  // A failure here ends the run with 1 before PostgreSQL is tried.
  if (!RunOnSqlite(QStringLiteral("bench_sqlite"), "sqlite", run)) return 1;
  const QByteArray host = qgetenv("VLS_PG_HOST");
  if (host.isEmpty()) {
    std::printf("postgres: skipped (no VLS_PG_HOST; run `eval \"$(scripts/pg start)\"`)\n");
    return 0;
  }
  vls::PgConnectParams admin;
  admin.host = QString::fromUtf8(host);
  admin.port = qEnvironmentVariableIntValue("VLS_PG_PORT");
  admin.user = QString::fromUtf8(qgetenv("VLS_PG_USER"));
  admin.database = QString::fromUtf8(qgetenv("VLS_PG_DB"));
  // The scratch name is the benchmark's own constant, never outside input.
  const QString scratch = vls::SqlDialect::identifier(scratchName);
  {
    vls::Database a(QStringLiteral("bench_admin"));
    if (!a.openPostgres(admin)) {
      std::fprintf(stderr, "postgres: %s\n", qPrintable(a.errorText()));
      return 1;
    }
    // Clears what a run that ended early left under this name, since create database fails on an
    // existing one.
    a.exec(QStringLiteral("drop database if exists ") + scratch);
    a.exec(QStringLiteral("create database ") + scratch);
  }
  {
    vls::PgConnectParams p = admin;
    // A connection parameter is not folded by the server as an unquoted SQL name is, so the lower
    // case is made here.
    p.database = scratchName.toLower();
    vls::Database db(QStringLiteral("bench_pg"));
    if (!db.openPostgres(p)) {
      std::fprintf(stderr, "postgres: %s\n", qPrintable(db.errorText()));
      return 1;
    }
    run(db, "postgres");
  }
  vls::Database a(QStringLiteral("bench_admin_drop"));
  // A failed reopening leaves the scratch database behind and the exit code at 0, as the
  // measurements are already done.
  if (a.openPostgres(admin)) a.exec(QStringLiteral("drop database if exists ") + scratch);
  return 0;
}

int RunOnKeptSqlite(const QString& file, const BackendRun& run) {
  vls::Database db(QStringLiteral("bench_kept"));
  if (!db.openSqlite(file)) {
    std::fprintf(stderr, "sqlite: %s\n", qPrintable(db.errorText()));
    return 1;
  }
  run(db, "sqlite");
  return 0;
}

// Unlike the scratch run, an unset VLS_PG_HOST does not skip this one: the connection is tried
// with an empty host.
int RunOnKeptPostgres(const QString& name, const BackendRun& run) {
  vls::PgConnectParams p;
  p.host = qEnvironmentVariable("VLS_PG_HOST");
  p.port = qEnvironmentVariableIntValue("VLS_PG_PORT");
  p.user = qEnvironmentVariable("VLS_PG_USER");
  p.database = qEnvironmentVariable("VLS_PG_DB");
  {
    vls::Database admin(QStringLiteral("bench_kept_admin"));
    if (!admin.openPostgres(p)) {
      std::fprintf(stderr, "postgres: %s\n", qPrintable(admin.errorText()));
      return 1;
    }
    // PostgreSQL has no "create database if not exists", so the catalogue is asked first; no row
    // gives an invalid value, and the database is created.
    if (!admin.scalar(QStringLiteral("select 1 from pg_database where datname=?"), {name}).isValid())
      admin.exec(QStringLiteral("create database ") + vls::SqlDialect::identifier(name));
  }
  p.database = name;
  vls::Database db(QStringLiteral("bench_kept_pg"));
  if (!db.openPostgres(p)) {
    std::fprintf(stderr, "postgres: %s\n", qPrintable(db.errorText()));
    return 1;
  }
  run(db, "postgres");
  return 0;
}

}  // namespace vls::bench
