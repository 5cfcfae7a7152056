// Speed of the orders tab on a large database: 100,000 generated orders with
// 5,000 clients, on a temporary SQLite file and, when VLS_PG_HOST and friends
// name a server (scripts/pg start), on a scratch PostgreSQL database.
//
// Figures, each the median of several runs:
//   open_list_first_screen  the list opened and its first 40 rows and the current order read
//   move_and_load_order     the current row moved far away and that order loaded
//   search_client_name      a search by the client's name with its first screen
//   search_number           a search by number with its first screen
//   create_order            a new order written and the list rebuilt on it
//
// Usage: bench_orders [order count]

#include "app/upgrade/startupupgrade.h"
#include "bench/support/figures.h"
#include "orders/orderscontext.h"
#include "orders/orderscontroller.h"
#include "platform/database.h"
#include "platform/prompt.h"
#include "platform/settings.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

using namespace vls;
using namespace vls::orders;

namespace {

constexpr int kClients = 5000;
constexpr int kScreenRows = 40;
constexpr int kRuns = 7;

void Fill(Database& db, int orders) {
  // Rows made by the database itself from a number sequence.
  const QString numbers = db.dialect().isPostgres()
                              ? QStringLiteral("select n from generate_series(1, %1) as g(n)")
                              : QStringLiteral("with recursive g(n) as (select 1 union all select n+1 from g "
                                               "where n < %1) select n from g");
  db.exec(QStringLiteral("insert into client(id_server,nik,name,company,ulica,tel,status,typeclient,numzak) "
                         "select n, 'Ник' || n, 'Клиент Фамилия' || n, 'ООО Компания ' || (n % 700), "
                         "'улица Ленина ' || n, '+7 900 ' || n, 0, 0, 1 from (%1) s")
              .arg(numbers.arg(kClients)));
  db.exec(QStringLiteral(
              "insert into zakaz(id_server,numzak,numzaks,id_client,nik,name,company,ulica,tel,zakdate,"
              "nsatzak,status,fmultfakt,id_man,id_group,parent,canupdate,prim,bform,steps,id_garpun) "
              "select n, n, cast(n as text), 1 + n % %2, 'Дилер' || (n % 40), 'Клиент Фамилия' || (1 + n % %2), "
              "'ООО Компания ' || (n % 700), 'улица Ленина ' || n, '+7 900 ' || n, 44000 + n * 0.01, "
              "1 + n % 5, case when n % 25 = 0 then 1 else 0 end, 0, 1 + n % 3, 1, 0, n % 2, "
              "'Потолок в комнате ' || (n % 97), "
              "'Last=4;0;1;0;350.5;0;0;420.25;0;0;0;0;0;0;0;0;0;Form1(1,0,0,1,50,40,20,30,1);' || n, 3, 2 "
              "from (%1) s")
              .arg(numbers.arg(orders))
              .arg(kClients));
  db.exec(QStringLiteral("analyze"));
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

double TimeMs(const std::function<void()>& work) {
  QElapsedTimer t;
  t.start();
  work();
  return double(t.nsecsElapsed()) / 1e6;
}

void FirstScreen(OrdersController& tab) {
  for (int r = 0; r < std::min(kScreenRows, tab.Rows().Count()); ++r) (void)tab.Rows().At(r).Verszak;
}

void Run(Database& db, const char* backend, int orders) {
  const StartupUpgradeResult up = RunStartupUpgrade(db, {});
  if (!up.ok) {
    std::fprintf(stderr, "%s: upgrade failed: %s\n", backend, qPrintable(up.errorText));
    return;
  }
  QElapsedTimer fill;
  fill.start();
  Fill(db, orders);
  vls::bench::PrintFigure(std::string(backend) + "_generate_" + std::to_string(orders) + "_orders", double(fill.elapsed()), "ms", 0);

  Settings settings;
  settings.type_k = 6;
  OrdersContext ctx(db, settings);
  ScriptedPrompt prompt;
  OrdersController tab(ctx, prompt, nullptr);
  tab.Query().AllGroups = true;
  auto open = [&] {
    tab.ApplyOrderListMode();
    FirstScreen(tab);
  };
  open();  // warm the caches once
  std::vector<double> t;
  for (int i = 0; i < kRuns; ++i) t.push_back(TimeMs(open));
  vls::bench::PrintFigure(std::string(backend) + "_open_list_first_screen", Median(t), "ms", 1,
                          std::to_string(tab.Rows().Count()) + " rows listed");

  std::mt19937 random(7);
  t.clear();
  for (int i = 0; i < kRuns; ++i) {
    const int row = int(random() % unsigned(tab.Rows().Count()));
    t.push_back(TimeMs([&] {
      tab.SetCurrentRow(row);
      FirstScreen(tab);
    }));
  }
  vls::bench::PrintFigure(std::string(backend) + "_move_and_load_order", Median(t), "ms");

  auto search = [&](SearchField field, const QString& text) {
    std::vector<double> s;
    for (int i = 0; i < kRuns; ++i) {
      tab.SearchItem = field;
      tab.SearchText = text;
      s.push_back(TimeMs([&] {
        tab.Search();
        FirstScreen(tab);
      }));
    }
    return Median(s);
  };
  const double byName = search(SearchField::Name, QStringLiteral("фамилия4711"));
  vls::bench::PrintFigure(std::string(backend) + "_search_client_name", byName, "ms", 1,
                          std::to_string(tab.Rows().Count()) + " found");
  const double byNumber = search(SearchField::Number, QStringLiteral("-4711"));
  vls::bench::PrintFigure(std::string(backend) + "_search_number", byNumber, "ms", 1,
                          std::to_string(tab.Rows().Count()) + " found");

  tab.SearchText.clear();
  tab.ApplyOrderListMode();
  t.clear();
  for (int i = 0; i < kRuns; ++i) {
    NewOrderRequest r;
    r.page = NewOrderRequest::Page::NewClient;
    r.newClient.name = QStringLiteral("Новый клиент %1").arg(i);
    t.push_back(TimeMs([&] {
      tab.CreateOrder(r);
      FirstScreen(tab);
    }));
  }
  vls::bench::PrintFigure(std::string(backend) + "_create_order", Median(t), "ms");
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int orders = argc > 1 ? std::max(100, atoi(argv[1])) : 100000;

  {
    QTemporaryDir dir;
    Database db(QStringLiteral("bench_sqlite"));
    if (!db.openSqlite(dir.filePath(QStringLiteral("vqrm.db")))) {
      std::fprintf(stderr, "sqlite: %s\n", qPrintable(db.errorText()));
      return 1;
    }
    Run(db, "sqlite", orders);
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
  const QString scratch = QStringLiteral("vls_bench_orders");
  {
    Database a(QStringLiteral("bench_admin"));
    if (!a.openPostgres(admin)) {
      std::fprintf(stderr, "postgres: %s\n", qPrintable(a.errorText()));
      return 1;
    }
    a.exec(QStringLiteral("drop database if exists ") + scratch);
    a.exec(QStringLiteral("create database ") + scratch);
  }
  {
    PgConnectParams p = admin;
    p.database = scratch;
    Database db(QStringLiteral("bench_pg"));
    if (!db.openPostgres(p)) {
      std::fprintf(stderr, "postgres: %s\n", qPrintable(db.errorText()));
      return 1;
    }
    Run(db, "postgres", orders);
  }
  Database a(QStringLiteral("bench_admin_drop"));
  if (a.openPostgres(admin)) a.exec(QStringLiteral("drop database if exists ") + scratch);
  return 0;
}
