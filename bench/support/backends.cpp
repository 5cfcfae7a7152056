#include "bench/support/backends.h"

#include "platform/database.h"

#include <QTemporaryDir>

#include <cstdio>

namespace vls::bench {

int RunOnBothBackends(const QString& scratchName, const std::function<void(Database&, const char* backend)>& run)
{
  {
    QTemporaryDir dir;
    Database db(QStringLiteral("bench_sqlite"));
    if (!db.openSqlite(dir.filePath(QStringLiteral("vqrm.db")))) {
      std::fprintf(stderr, "sqlite: %s\n", qPrintable(db.errorText()));
      return 1;
    }
    run(db, "sqlite");
  }
  const QByteArray host = qgetenv("VLS_PG_HOST");
  if (host.isEmpty()) {
    std::printf("postgres: skipped (no VLS_PG_HOST; run `eval \"$(scripts/pg start)\"`)\n");
    return 0;
  }
  PgConnectParams admin;
  admin.host = QString::fromUtf8(host);
  admin.port = qEnvironmentVariableIntValue("VLS_PG_PORT");
  admin.user = QString::fromUtf8(qgetenv("VLS_PG_USER"));
  admin.database = QString::fromUtf8(qgetenv("VLS_PG_DB"));
  {
    Database a(QStringLiteral("bench_admin"));
    if (!a.openPostgres(admin)) {
      std::fprintf(stderr, "postgres: %s\n", qPrintable(a.errorText()));
      return 1;
    }
    a.exec(QStringLiteral("drop database if exists ") + scratchName);
    a.exec(QStringLiteral("create database ") + scratchName);
  }
  {
    PgConnectParams p = admin;
    p.database = scratchName;
    Database db(QStringLiteral("bench_pg"));
    if (!db.openPostgres(p)) {
      std::fprintf(stderr, "postgres: %s\n", qPrintable(db.errorText()));
      return 1;
    }
    run(db, "postgres");
  }
  Database a(QStringLiteral("bench_admin_drop"));
  if (a.openPostgres(admin)) a.exec(QStringLiteral("drop database if exists ") + scratchName);
  return 0;
}

}  // namespace vls::bench
