// Speed of the orders tab on a large database: 100,000 generated orders with
// 5,000 clients, on a temporary SQLite file and, when VLS_PG_HOST and friends
// name a server (scripts/pg start), on a scratch PostgreSQL database.
//
// Figures, each the median of several runs:
//   open_list_first_screen  the list opened and its first 40 rows and the current order read
//   move_and_load_order     the current row moved far away and that order loaded
//   search_client_name      a search by the client's name with its first screen
//   search_number           a search by number with its first screen
//   search_production_number  a typed part of the production number
//   search_order_date       a day of the order date typed as dd.mm.yyyy
//   search_short_text       two typed characters of the phone, too few for trigrams
//   search_short_text_none  two characters that no order's phone holds
//   create_order            a new order written and joined to the list
// Each figure comes with `<name>_raw`: the same statements run bare through
// QSqlQuery in the same run (the keys, the first block of rows, the order
// row; for a new order its insert), and `<name>_ratio`, program / raw.
//
// Usage: bench_orders [order count] (else VLS_BENCH_ORDERS, else 100,000) [--million]
//   --million  afterwards the searches and new orders on a 1,000,000-order
//              database, SQLite and PostgreSQL (goal for a new order: 10 ms)

#include "app/upgrade/startupupgrade.h"
#include "bench/support/benchdatabases.h"
#include "bench/support/figures.h"
#include "orders/orderscontext.h"
#include "orders/orderscontroller.h"
#include "platform/database.h"
#include "platform/prompt.h"
#include "platform/settings.h"

#include "orders/orderlistrows.h"
#include "platform/transaction.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

using namespace vls;
using namespace vls::orders;

namespace {

constexpr int kClients = 5000;
constexpr int kScreenRows = 40;
constexpr int kHeadRows = 256;  // the keys the list reads first
constexpr int kRuns = 7;

void Fill(Database& db, int orders) {
  // Rows made by the database itself from a number sequence.
  const QString numbers = db.dialect().isPostgres()
                              ? QStringLiteral("select n from generate_series(1, %1) as g(n)")
                              : QStringLiteral(
                                    "with recursive g(n) as (select 1 union all select n+1 from g "
                                    "where n < %1) select n from g");
  db.exec(QStringLiteral("insert into client(id_server,nik,name,company,ulica,tel,status,typeclient,numzak) "
                         "select n, 'Ник' || n, 'Клиент Фамилия' || n, 'ООО Компания ' || (n % 700), "
                         "'улица Ленина ' || n, '+7 900 ' || n, 0, 0, 1 from (%1) s")
              .arg(numbers.arg(kClients)));
  db.exec(
      QStringLiteral("insert into zakaz(id_server,numzak,numzaks,id_client,nik,name,company,ulica,tel,zakdate,"
                     "nsatzak,status,fmultfakt,id_man,id_group,parent,canupdate,prim,bform,steps,id_garpun,proizvnum) "
                     "select n, n, cast(n as text), 1 + n % %2, 'Дилер' || (n % 40), 'Клиент Фамилия' || (1 + n % %2), "
                     "'ООО Компания ' || (n % 700), 'улица Ленина ' || n, '+7 900 ' || n, 44000 + n * 0.01, "
                     "1 + n % 5, case when n % 25 = 0 then 1 else 0 end, 0, 1 + n % 3, 1, 0, n % 2, "
                     "'Потолок в комнате ' || (n % 97), "
                     "'Last=4;0;1;0;350.5;0;0;420.25;0;0;0;0;0;0;0;0;0;Form1(1,0,0,1,50,40,20,30,1);' || n, 3, 2, n "
                     "from (%1) s")
          .arg(numbers.arg(orders))
          .arg(kClients));
  // Statistics and, on PostgreSQL, the visibility map as a database in use
  // has them (the server's autovacuum makes them shortly after a bulk insert).
  db.exec(db.dialect().isPostgres() ? QStringLiteral("vacuum analyze") : QStringLiteral("analyze"));
}

using vls::bench::Median;

double TimeMs(const std::function<void()>& work) {
  QElapsedTimer t;
  t.start();
  work();
  return double(t.nsecsElapsed()) / 1e6;
}

void FirstScreen(OrdersController& tab) {
  for (int r = 0; r < std::min(kScreenRows, tab.Rows().Count()); ++r) (void)tab.Rows().At(r).Verszak;
}

// The bare statements: every row of `sql` read forward-only; the number of rows.
int RawRows(Database& db, const QString& sql, const QVariantList& params, QVector<int>* firstColumn = nullptr) {
  QSqlQuery q(db.connection());
  q.setForwardOnly(true);
  q.prepare(sql);
  for (const QVariant& v : params) q.addBindValue(v);
  if (!q.exec()) {
    std::fprintf(stderr, "raw statement failed: %s\n", qPrintable(sql));
    return 0;
  }
  int n = 0;
  const int columns = q.record().count();
  while (q.next()) {
    if (firstColumn)
      firstColumn->append(q.value(0).toInt());
    else
      for (int c = 0; c < columns; ++c) (void)q.value(c);
    ++n;
  }
  return n;
}

// The keys of a list statement's head (or of the whole list with no limit),
// then the first block of its rows and the first order's whole row: what the
// program reads to show a list.
void RawList(Database& db, const SqlStatement& keys, int limit = kHeadRows) {
  QVector<int> ids;
  QVariantList params = keys.params;
  if (limit > 0) params << limit;
  RawRows(db, limit > 0 ? keys.sql + QStringLiteral(" limit ?") : keys.sql, params, &ids);
  QVariantList block;
  for (int i = 0; i < std::min<int>(64, int(ids.size())); ++i) block << ids[i];
  if (block.isEmpty()) return;
  RawRows(db, OrderListRows::RowsSql(int(block.size())), block);
  RawRows(db, QStringLiteral("select * from zakaz where id_zakaz=?"), {ids.first()});
}

void Print(const char* backend, const char* name, double program, double raw, const QString& note = {}) {
  const std::string base = std::string(backend) + "_" + name;
  vls::bench::PrintFigure(base, program, "ms", 1, note.toStdString());
  vls::bench::PrintFigure(base + "_raw", raw, "ms");
  vls::bench::PrintFigure(base + "_ratio", raw > 0 ? program / raw : 0.0, "x", 2);
  std::fflush(stdout);
}

std::vector<double> Times(int runs, const std::function<void()>& work) {
  std::vector<double> t;
  for (int i = 0; i < runs; ++i) t.push_back(TimeMs(work));
  return t;
}

void Run(Database& db, const char* backend, int orders, bool searchesAndNewOrders = false) {
  const StartupUpgradeResult up = RunStartupUpgrade(db, {});
  if (!up.ok) {
    std::fprintf(stderr, "%s: upgrade failed: %s\n", backend, qPrintable(up.errorText));
    return;
  }
  QElapsedTimer fill;
  fill.start();
  Fill(db, orders);
  vls::bench::PrintFigure(std::string(backend) + "_generate_" + std::to_string(orders) + "_orders",
                          double(fill.elapsed()), "ms", 0);
  if (!db.dialect().isPostgres()) {
    // Opened again as the program opens an existing file (its page cache is
    // sized for the file when it is opened).
    const QString path = db.filePath();
    db.close();
    if (!db.openSqlite(path)) {
      std::fprintf(stderr, "%s: %s\n", backend, qPrintable(db.errorText()));
      return;
    }
  }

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
  const SqlStatement listKeys = tab.Query().ListStatement(OrderListQuery::Select::Keys);
  RawList(db, listKeys);
  if (!searchesAndNewOrders) {
    const double program = Median(Times(kRuns, open));
    const double raw = Median(Times(kRuns, [&] { RawList(db, listKeys); }));
    Print(backend, "open_list_first_screen", program, raw,
          QStringLiteral("%1 rows listed first").arg(tab.Rows().Count()));
    // The rest of the keys, read when the grid scrolls past the head or an
    // order beyond it is looked up.
    const double rest = Median(Times(kRuns, [&] {
      open();
      tab.FetchMore();
    }));
    const double rawRest = Median(Times(kRuns, [&] { RawList(db, listKeys, 0); }));
    Print(backend, "open_list_and_read_every_key", rest, rawRest,
          QStringLiteral("%1 rows listed").arg(tab.Rows().Count()));

    tab.FetchMore();  // moves go anywhere in the list
    std::mt19937 random(7);
    std::vector<double> t, r;
    for (int i = 0; i < kRuns; ++i) {
      const int row = int(random() % unsigned(tab.Rows().Count()));
      t.push_back(TimeMs([&] {
        tab.SetCurrentRow(row);
        FirstScreen(tab);
      }));
      const int other = int(random() % unsigned(tab.Rows().Count()));
      r.push_back(TimeMs([&] {
        const int first = other / 64 * 64;
        QVariantList block;
        for (int k = first; k < std::min(first + 64, tab.Rows().Count()); ++k) block << tab.Rows().KeyAt(k);
        RawRows(db, OrderListRows::RowsSql(int(block.size())), block);
        RawRows(db, QStringLiteral("select * from zakaz where id_zakaz=?"), {tab.Rows().KeyAt(other)});
      }));
    }
    Print(backend, "move_and_load_order", Median(t), Median(r));
  }

  auto search = [&](const char* name, SearchField field, const QString& text) {
    tab.SearchItem = field;
    tab.SearchText = text;
    tab.Search();  // the first search finds out whether the database has the search index
    const SqlStatement keys =
        tab.Query().SearchStatement(db.dialect(), field, text, settings.type_search, OrderListQuery::Select::Keys);
    const double program = Median(Times(kRuns, [&] {
      tab.Search();
      FirstScreen(tab);
    }));
    const int found = tab.Rows().Count();
    const double raw = Median(Times(kRuns, [&] { RawList(db, keys); }));
    Print(backend, name, program, raw, QStringLiteral("%1 found").arg(found));
  };
  search("search_client_name", SearchField::Name, QStringLiteral("фамилия4711"));
  search("search_number", SearchField::Number, QStringLiteral("-4711"));
  search("search_production_number", SearchField::ProductionNo, QStringLiteral("47113"));
  search("search_order_date", SearchField::OrderDate, QStringLiteral("15.03.2024"));
  search("search_short_text", SearchField::Phone, QStringLiteral("77"));
  // Two characters no order's phone holds: every order is looked at.
  search("search_short_text_none", SearchField::Phone, QStringLiteral("q7"));

  tab.SearchText.clear();
  tab.ApplyOrderListMode();
  // Every key of the list read first, as a list scrolled through has them: a
  // new order dated today falls in the middle of the generated dates, far
  // beyond the head.
  tab.FetchMore();
  std::vector<double> t, r;
  for (int i = 0; i < kRuns; ++i) {
    NewOrderRequest req;
    req.page = NewOrderRequest::Page::NewClient;
    req.newClient.name = QStringLiteral("Новый клиент %1").arg(i);
    t.push_back(TimeMs([&] {
      tab.CreateOrder(req);
      FirstScreen(tab);
    }));
    r.push_back(TimeMs([&] {
      Transaction tx(db);
      const qint64 id = db.insertReturningKey(
          QStringLiteral("insert into zakaz(id_client,numzak,zakdate,id_man,id_group,nik,name,fmultfakt,canupdate,"
                         "nsatzak,status,bform) values(?,?,?,?,?,?,?,0,1,1,0,?)"),
          {1, 0, 46000.5, 1, 1, QStringLiteral("Дилер"), req.newClient.name, QStringLiteral("Last=4;")},
          QStringLiteral("id_zakaz"));
      tx.commit();
      RawRows(db, OrderListRows::RowsSql(1), {int(id)});
    }));
  }
  Print(backend, "create_order", Median(t), Median(r));
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");  // figures with a decimal point whatever the locale
  int orders = std::max(100, vls::bench::OrdersToGenerate(100000));
  bool million = false;
  for (int i = 1; i < argc; ++i) {
    if (qstrcmp(argv[i], "--million") == 0)
      million = true;
    else
      orders = std::max(100, atoi(argv[i]));
  }

  const int code = vls::bench::RunOnBackends(QStringLiteral("vls_bench_orders"),
                                             [orders](Database& db, const char* backend) { Run(db, backend, orders); });
  if (!million) return code;
  return std::max(code, vls::bench::RunOnBackends(QStringLiteral("vls_bench_orders_million"),
                                                  [](Database& db, const char* backend) {
                                                    Run(db, (std::string(backend) + "_1m").c_str(), 1000000, true);
                                                  }));
}
