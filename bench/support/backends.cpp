/*
 * Runs a benchmark's callback on a database that exists only for the call. The SQLite half works
 * in a temporary folder; the PostgreSQL half uses one connection to make the database, a second
 * for the callback and a third to drop it.
 */
#include "bench/support/backends.h"

#include "platform/database.h"

#include <QTemporaryDir>

#include <cstdio>

namespace vls::bench {

bool RunOnSqlite(const QString& connection, const std::function<void(vls::Database&)>& run) {
  QTemporaryDir dir;
  Database db(connection);
  if (!db.openSqlite(dir.filePath(QStringLiteral("vqrm.db")))) {
    std::fprintf(stderr, "sqlite: %s\n", qPrintable(db.errorText()));
    return false;
  }
  run(db);
  return true;
}

bool RunOnScratchPostgres(const QString& scratch, const std::function<void(vls::Database&)>& run) {
  const QByteArray host = qgetenv("VLS_PG_HOST");
  if (host.isEmpty()) {
    std::printf("postgres: skipped (no VLS_PG_HOST; run `eval \"$(scripts/pg start)\"`)\n");
    return true;
  }
  PgConnectParams admin;
  admin.host = QString::fromUtf8(host);
  admin.port = qEnvironmentVariableIntValue("VLS_PG_PORT");
  admin.user = QString::fromUtf8(qgetenv("VLS_PG_USER"));
  admin.database = QString::fromUtf8(qgetenv("VLS_PG_DB"));
  {
    Database a(scratch + QStringLiteral("_admin"));
    if (!a.openPostgres(admin)) {
      std::fprintf(stderr, "postgres: %s\n", qPrintable(a.errorText()));
      return false;
    }
    // The name goes into the SQL unquoted, where the server folds it to lower case, but the
    // connection below takes it unchanged, so it must be lower case: Bench_A would create bench_a
    // and then ask for Bench_A.
    a.exec(QStringLiteral("drop database if exists ") + scratch);
    a.exec(QStringLiteral("create database ") + scratch);
  }
  {
    PgConnectParams p = admin;
    p.database = scratch;
    Database db(scratch);
    if (!db.openPostgres(p)) {
      std::fprintf(stderr, "postgres: %s\n", qPrintable(db.errorText()));
      return false;
    }
    run(db);
  }
  // Opened only after the block above has destroyed `db`: PostgreSQL refuses to drop a database
  // that still has sessions.
  Database a(scratch + QStringLiteral("_drop"));
  if (a.openPostgres(admin)) a.exec(QStringLiteral("drop database if exists ") + scratch);
  return true;
}

}  // namespace vls::bench
