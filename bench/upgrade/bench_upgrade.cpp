// The first start of this version on a large office's database that the
// previous version made: the indexes this version adds over the positions and
// the orders, and the search index's parts, are missing, and the upgrade
// builds them in one transaction while the splash tells how far it got.
//
// The database is one that bench_reports keeps (a million orders take long
// to generate): the SQLite file named by VLS_BENCH_UPGRADE_DB, the database
// on the VLS_PG_* server named by VLS_BENCH_UPGRADE_PGDB. Each is made as the
// previous version left it, upgraded as the start upgrades it, made so again
// and the upgrade's statements run bare (`_raw`, `_ratio`). The database is
// left upgraded.
//
// Figures per backend:
//   upgrade               the whole upgrade, to its commit
//   upgrade_first_told    until the progress first has work to tell
//   upgrade_longest_still the longest time the bar stood still
//   upgrade_steps         how many times the bar moved

#include "app/upgrade/startupupgrade.h"
#include "bench/support/figures.h"
#include "bench/support/rawstatements.h"
#include "platform/database.h"
#include "platform/schema/upgradeprogress.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <string>

namespace {

// What the previous version's database lacks, by kind.
const char* const kNewIndexes[] = {
    "cost_speccomp",           "stamp_speccomp",        "period_label_zakaz",    "brak_zakaz",
    "prefix_zakaz_gorod_list", "prefix_zakaz_numschet", "prefix_zakaz_ndogovor", "prefix_zakaz_proizvnum"};
const char* const kSqliteSearchTriggers[] = {"zakaz_trgm_insert", "zakaz_trgm_delete", "zakaz_trgm_update",
                                             "zakaz_short_insert", "zakaz_short_update"};
const char* const kSqliteSearchTables[] = {"zakaz_trgm", "zakaz_short", "zakaz_short_pos"};
const char* const kServerSearchIndexes[] = {
    "trg_zakaz_number_label", "trg_zakaz_name", "trg_zakaz_prim",     "trg_zakaz_dvers",    "trg_zakaz_ulica",
    "trg_zakaz_numschet",     "trg_zakaz_tel",  "trg_zakaz_zakulica", "trg_client_company", "trg_zakaz_proizvnum"};

void MakePrevious(vls::Database& db) {
  const bool pg = db.dialect().isPostgres();
  const auto all = [&db](const QString& sql, const auto& names) {
    for (const char* name : names) db.exec(sql.arg(QLatin1StringView(name)));
  };
  if (pg) {
    all(QStringLiteral("drop trigger if exists %1 on zakaz"),
        std::initializer_list<const char*>{"zakaz_short_insert", "zakaz_short_update"});
    db.exec(QStringLiteral("drop function if exists zakaz_short_add()"));
    db.exec(QStringLiteral("drop table if exists zakaz_short"));
    all(QStringLiteral("drop index if exists %1"), kServerSearchIndexes);
  } else {
    all(QStringLiteral("drop trigger if exists %1"), kSqliteSearchTriggers);
    all(QStringLiteral("drop table if exists %1"), kSqliteSearchTables);
  }
  all(QStringLiteral("drop index if exists %1"), kNewIndexes);
  db.exec(QStringLiteral("update regpar set data10='20'"));
  if (!pg) db.exec(QStringLiteral("pragma wal_checkpoint(truncate)"));
}

void Measure(vls::Database& db, const std::string& backend) {
  MakePrevious(db);
  QElapsedTimer clock;
  qint64 firstTold = -1, lastMove = 0, longestStill = 0;
  int moves = 0;
  vls::schema::UpgradeProgress progress([&](int) {
    const qint64 now = clock.elapsed();
    if (firstTold < 0) firstTold = now;
    longestStill = std::max(longestStill, now - lastMove);
    lastMove = now;
    ++moves;
  });
  StartupUpgradeOptions options;
  options.buildNumber = 21;
  options.progress = &progress;
  StartupUpgradeResult result;
  clock.start();
  const QList<vls::bench::RecordedStatement> statements =
      vls::bench::RecordStatements(db, [&] { result = RunStartupUpgrade(db, options); });
  const double programMs = double(clock.elapsed());
  if (!result.ok) {
    std::fprintf(stderr, "%s: the upgrade failed: %s\n", backend.c_str(), qPrintable(result.errorText));
    return;
  }
  vls::bench::PrintFigure(backend + " upgrade_first_told", double(firstTold), "ms", 0);
  vls::bench::PrintFigure(backend + " upgrade_longest_still", double(longestStill), "ms", 0);
  vls::bench::PrintFigure(backend + " upgrade_steps", double(moves), "", 0);

  // The same statements bare (its transaction's among them).
  MakePrevious(db);
  const double rawMs = vls::bench::RunBare(db, statements);
  vls::bench::PrintWithRaw(backend + " upgrade", programMs, rawMs, std::to_string(statements.size()) + " statements");
  // Left as the program leaves it.
  if (!RunStartupUpgrade(db, {}).ok) std::fprintf(stderr, "%s: the last upgrade failed\n", backend.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  const QString file = qEnvironmentVariable("VLS_BENCH_UPGRADE_DB");
  if (!file.isEmpty()) {
    vls::Database db(QStringLiteral("bench_upgrade"));
    if (!db.openSqlite(file)) {
      std::fprintf(stderr, "%s: %s\n", qPrintable(file), qPrintable(db.errorText()));
      return 1;
    }
    Measure(db, "sqlite");
  }
  const QString server = qEnvironmentVariable("VLS_BENCH_UPGRADE_PGDB");
  if (!server.isEmpty() && qEnvironmentVariableIsSet("VLS_PG_HOST")) {
    vls::PgConnectParams p;
    p.host = qEnvironmentVariable("VLS_PG_HOST");
    p.port = qEnvironmentVariableIntValue("VLS_PG_PORT");
    p.database = server;
    p.user = qEnvironmentVariable("VLS_PG_USER");
    p.password = qEnvironmentVariable("VLS_PG_PASSWORD");
    vls::Database db(QStringLiteral("bench_upgrade_pg"));
    if (!db.openPostgres(p)) {
      std::fprintf(stderr, "%s: %s\n", qPrintable(server), qPrintable(db.errorText()));
      return 1;
    }
    Measure(db, "postgres");
  }
  if (file.isEmpty() && server.isEmpty())
    std::fprintf(stderr, "name the database: VLS_BENCH_UPGRADE_DB (SQLite file), VLS_BENCH_UPGRADE_PGDB (server)\n");
  return 0;
}
