// Speed of the orders tab on a large database: 100,000 generated orders with
// one client in twenty (5,000; 50,000 at a million orders), each order
// carrying its client's nick, name, company, address and phone as the
// program copies them, on a temporary SQLite file and, when VLS_PG_HOST and
// friends name a server (scripts/pg start), on a scratch PostgreSQL database.
//
// Figures, each the median of several runs:
//   open_list_first_screen  the list opened and its first 40 rows and the current order read
//   move_and_load_order     the current row moved far away and that order loaded
//   ctrl_end_first_time     Ctrl+End on a list just opened on a new connection: every
//                           key read, the last order current with the last screen (goal 300 ms)
//   search_client_name      a search by the client's name with its first screen (goal 100 ms)
//   search_number           a search by number with its first screen
//   search_production_number  a typed part of the production number
//   search_order_date       a day of the order date typed as dd.mm.yyyy
//   search_short_text       two typed characters of the phone, too few for trigrams
//   search_short_text_none  two characters that no order's phone holds
//   search_note_common      "Спальня", in a tenth of the notes (goal 300 ms; with
//                           `_rss_growth`, the memory kept after the searches: flat)
//   search_street_common    "Гагарина", in a tenth of the addresses (goal 300 ms)
//   search_mount_address    "Пушкина, д. 12", in 0.55 % of the mounting addresses (goal 100 ms)
//   search_company          "Уют-5", the company of 0.3 % of the clients (goal 300 ms)
//   day_of_searches_rss_growth  the memory the process keeps after every search above
//                           (goal 100 MB)
//   create_order            a new order written and joined to the list
//   new_order_dialog_open   the add-order dialog prepared and shown (goal 300 ms)
//   new_order_dialog_first_key, _next_key  "Смирнов" typed into its client
//                           search: the first key, the slowest of the others
//                           (goal 30 ms each)
//   picker_open, picker_first_key, _next_key  the client picker of the card's
//                           "..." opened on a client (goal 100 ms), then
//                           "Смирнов" typed into its search as above
//   loaded_order_client_open, _first_key, _next_key  the client dialog of a
//                           loaded order file opened on the client the file
//                           names (goal 300 ms), then "Смирнов" typed as above
// Each list figure comes with `<name>_raw`: the statements the program sent,
// recorded in the same run, run bare through QSqlQuery (for a new order its
// insert), and `<name>_ratio`, program / raw.
//
// Usage: bench_orders [order count] (else VLS_BENCH_ORDERS, else 100,000) [--million]
//   --million  afterwards the searches and new orders on a 1,000,000-order
//              database, SQLite and PostgreSQL (goal for a new order: 10 ms)
// VLS_BENCH_ORDERS_DB names an SQLite file and VLS_BENCH_ORDERS_PGDB a
// database on the VLS_PG_* server to keep: filled when they hold no order,
// measured as they are otherwise (a million orders take long to make);
// VLS_BENCH_ORDERS_ONLY runs only the groups it names: list, search, create, dialog;
// VLS_BENCH_CLIENTS sets the number of clients made.

#include "app/upgrade/startupupgrade.h"
#include "bench/support/benchdatabases.h"
#include "bench/support/figures.h"
#include "orders/orderscontext.h"
#include "orders/orderlookups.h"
#include "orders/orderscontroller.h"
#include "orders/ui/neworderdialog.h"
#include "bench/support/rawstatements.h"
#include "clients/ui/clientwindows.h"
#include "files/import/importclients.h"
#include "files/import/ui/importdialogs.h"
#include "platform/database.h"
#include "platform/freedmemory.h"
#include "platform/prompt.h"
#include "platform/settings.h"

#include "orders/orderlistrows.h"
#include "platform/transaction.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>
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

// One client in twenty orders: 5,000 at 100,000 orders, 50,000 at a million;
// VLS_BENCH_CLIENTS asks for another count (a large client base on fewer orders).
int ClientsFor(int orders) {
  const int asked = qEnvironmentVariableIntValue("VLS_BENCH_CLIENTS");
  return asked > 0 ? asked : std::max(kClients, orders / 20);
}

void Fill(Database& db, int orders) {
  // Rows made by the database itself from a number sequence.
  const QString numbers = db.dialect().isPostgres()
                              ? QStringLiteral("select n from generate_series(1, %1) as g(n)")
                              : QStringLiteral(
                                    "with recursive g(n) as (select 1 union all select n+1 from g "
                                    "where n < %1) select n from g");
  const int clients = ClientsFor(orders);
  // Names as people have them: twenty surnames, so a typed beginning of one
  // narrows the list to a twentieth; a tenth of the clients are companies
  // "Уют-0" to "Уют-399" (a typed "Уют-5" finds 11 of those names, 130-odd
  // clients at a million orders), the rest of 700 other names. A tenth of the
  // clients live in "ул. Гагарина".
  const QString surname = QStringLiteral(
      "case n % 20 when 0 then 'Иванов' when 1 then 'Петров' when 2 then 'Сидоров' when 3 then 'Смирнов' "
      "when 4 then 'Кузнецов' when 5 then 'Попов' when 6 then 'Васильев' when 7 then 'Соколов' "
      "when 8 then 'Михайлов' when 9 then 'Новиков' when 10 then 'Фёдоров' when 11 then 'Морозов' "
      "when 12 then 'Волков' when 13 then 'Алексеев' when 14 then 'Лебедев' when 15 then 'Семёнов' "
      "when 16 then 'Егоров' when 17 then 'Павлов' when 18 then 'Козлов' else 'Степанов' end");
  // Client n (1 to `clients`) as the program adds one: its key from the
  // counter, beside the seed row of the store's own client (key and server
  // identifier 1), and its own key as its server identifier, so client n is
  // known by n + 1.
  const auto clientColumns = [&](const QString& n) {
    return QStringLiteral(
               "'Ник' || %1, %2 || ' Клиент Фамилия' || %1, "
               "case when %1 % 10 = 0 then 'Уют-' || (%1 / 10 % 400) else 'ООО Компания ' || (%1 % 700) end, "
               "case when %1 % 10 = 5 then 'ул. Гагарина, д. ' || (%1 % 150) else 'улица Ленина ' || %1 end, "
               "'+7 900 ' || %1")
        .arg(n, QString(surname).replace(QLatin1String("n % 20"), n + QStringLiteral(" % 20")));
  };
  db.exec(QStringLiteral("insert into client(id_server,nik,name,company,ulica,tel,status,typeclient,numzak) "
                         "select 0, %2, 0, 0, 1 from (%1) s")
              .arg(numbers.arg(clients), clientColumns(QStringLiteral("n"))));
  db.exec(QStringLiteral("update client set id_server=id_client where id_server=0"));
  // Each order carries its client's nick, name, company, address and phone,
  // as the program copies them when the client is chosen. A tenth of the
  // notes hold the word "Спальня" and a tenth of the mounting addresses
  // "Пушкина, д. " with one of 200 house numbers: a common word's matches
  // are a hundred thousand at a million orders, spread over every date.
  const QString client = QStringLiteral("(1 + n % %1)").arg(clients);
  db.exec(QStringLiteral(
              "insert into zakaz(id_server,numzak,numzaks,id_client,nik,name,company,ulica,tel,zakulica,zakdate,"
              "nsatzak,status,fmultfakt,id_man,id_group,parent,canupdate,prim,bform,steps,id_garpun,proizvnum) "
              "select n, n, cast(n as text), 1 + %2, %3, "
              "case when n % 10 = 7 then 'Пушкина, д. ' || (n / 10 % 200) else 'проспект Мира, д. ' || (n % 300) end, "
              "44000 + n * 0.01, "
              "1 + n % 5, case when n % 25 = 0 then 1 else 0 end, 0, 1 + n % 3, 1, 0, n % 2, "
              "case when n % 10 = 3 then 'Спальня, потолок ' || (n % 97) else 'Потолок в комнате ' || (n % 97) end, "
              "'Last=4;0;1;0;350.5;0;0;420.25;0;0;0;0;0;0;0;0;0;Form1(1,0,0,1,50,40,20,30,1);' || n, 3, 2, n "
              "from (%1) s")
              .arg(numbers.arg(orders), client, clientColumns(client)));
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

// Whether the figures of `group` are asked for: VLS_BENCH_ORDERS_ONLY names
// the groups to run ("list", "search", "create", "dialog"), every one when unset.
bool Wanted(const char* group) {
  const QString only = qEnvironmentVariable("VLS_BENCH_ORDERS_ONLY");
  return only.isEmpty() || only.contains(QLatin1StringView(group));
}

// A surname typed key by key into a client search: the first key's time and
// the slowest of the next ones, each the median of the runs, each beside the
// statements that key sent run bare.
void TimeTypedSurname(Database& db, QLineEdit& search, const std::string& base) {
  const QString typed = QStringLiteral("Смирнов");
  std::vector<double> first;
  std::vector<std::vector<double>> next(size_t(typed.size() - 1));
  for (int run = 0; run < kRuns; ++run) {
    search.clear();
    QCoreApplication::processEvents();
    for (int k = 1; k <= typed.size(); ++k) {
      const double ms = TimeMs([&] {
        search.setText(typed.left(k));
        QCoreApplication::processEvents();
      });
      (k == 1 ? first : next[size_t(k - 2)]).push_back(ms);
    }
  }
  qsizetype slowestKey = 2;
  double slowest = 0;
  for (size_t k = 0; k < next.size(); ++k)
    if (Median(next[k]) > slowest) {
      slowest = Median(next[k]);
      slowestKey = qsizetype(k) + 2;
    }
  // The statements of a key, typed after the text before it, run bare.
  const auto raw = [&](qsizetype k) {
    search.setText(typed.left(k - 1));
    QCoreApplication::processEvents();
    const QList<vls::bench::RecordedStatement> statements = vls::bench::RecordStatements(db, [&] {
      search.setText(typed.left(k));
      QCoreApplication::processEvents();
    });
    return Median(Times(kRuns, [&] { vls::bench::RunBare(db, statements); }));
  };
  vls::bench::PrintWithRaw(base + "_first_key", Median(first), raw(1), "\"С\" typed; goal 30 ms");
  vls::bench::PrintWithRaw(
      base + "_next_key", slowest, raw(slowestKey),
      "the slowest of \"См\" to \"Смирнов\": \"" + typed.left(slowestKey).toStdString() + "\"; goal 30 ms");
}

// The add-order dialog on the database's clients: opened as the orders tab
// opens it, then a surname typed into its client search key by key.
void NewOrderDialog(Database& db, const char* backend) {
  const std::string base = std::string(backend) + "_new_order_dialog";
  ui::TInsertZakazDlg1 dlg;
  std::vector<double> open;
  for (int i = 0; i < kRuns; ++i) {
    open.push_back(TimeMs([&] {
      dlg.Prepare(LoadClientGroups(db), db, 0, false, 0, false);
      dlg.show();
      QCoreApplication::processEvents();
    }));
    dlg.hide();
    QCoreApplication::processEvents();
  }
  vls::bench::PrintFigure(base + "_open", Median(open), "ms", 1, "goal 300 ms");
  dlg.show();
  dlg.PageControlClient->setCurrentIndex(1);
  QCoreApplication::processEvents();
  TimeTypedSurname(db, *dlg.EditSearch, base);
  dlg.EditSearch->clear();
  dlg.hide();
  std::fflush(stdout);
}

// The card's client picker: opened on a client of the middle of the list as
// the card opens it, then a surname typed into its search key by key.
void ClientPicker(Database& db, const char* backend) {
  const std::string base = std::string(backend) + "_picker";
  ScriptedPrompt prompt;
  const vls::clients::ui::WindowEnv env{db, prompt};
  vls::clients::ui::TGetClient picker(env, nullptr);
  const int middle = variantToInt(db.scalar(QStringLiteral("select max(id_server)/2 from client")));
  std::vector<double> open;
  for (int i = 0; i < kRuns; ++i) {
    open.push_back(TimeMs([&] {
      picker.Start(middle);
      picker.show();
      QCoreApplication::processEvents();
    }));
    picker.hide();
    QCoreApplication::processEvents();
  }
  vls::bench::PrintFigure(base + "_open", Median(open), "ms", 1, "goal 100 ms");
  picker.show();
  QCoreApplication::processEvents();
  TimeTypedSurname(db, *picker.EditSearch, base);
  picker.hide();
  std::fflush(stdout);
}

// The client dialog of a loaded order file, as the import opens it on a
// client of the middle of the list that the file names by key and nick
// (its list read, the file's client found in it, the dialog shown), then a
// surname typed into its search as above.
void LoadedOrderClientDialog(Database& db, const char* backend) {
  const std::string base = std::string(backend) + "_loaded_order_client";
  ScriptedPrompt prompt;
  vls::files::import::ui::TGetClientZ dialog([](vls::TextId, const QString& russian) { return russian; }, prompt);
  const int middle = variantToInt(db.scalar(QStringLiteral("select max(id_server)/2 from client")));
  const QString nick = variantToString(db.scalar(QStringLiteral("select nik from client where id_server=?"), {middle}));
  std::vector<double> open;
  bool typed = false;
  for (int i = 0; i <= kRuns; ++i) {
    // The last opening times the typed surname instead.
    const bool typing = i == kRuns;
    QElapsedTimer t;
    t.start();
    vls::files::import::ImportClientList clients(db);
    clients.Find();
    vls::files::import::ClientRequest request;
    request.clients = &clients;
    request.currentRow =
        clients.RowOf(clients.FindFileClient({middle, nick, QString(), QString(), QString(), QString()}));
    request.typed.nik = nick;
    QTimer::singleShot(0, &dialog, [&] {
      QCoreApplication::processEvents();
      if (typing) {
        TimeTypedSurname(db, *dialog.EditSearch, base);
        typed = true;
      } else {
        open.push_back(double(t.nsecsElapsed()) / 1e6);
      }
      dialog.reject();
    });
    dialog.Choose(request);
    QCoreApplication::processEvents();
  }
  vls::bench::PrintFigure(base + "_open", Median(open), "ms", 1, "goal 300 ms");
  if (!typed) std::fprintf(stderr, "%s: the typed surname was not timed\n", base.c_str());
  std::fflush(stdout);
}

void Run(Database& db, const char* backend, int orders, bool searchesAndNewOrders = false) {
  const StartupUpgradeResult up = RunStartupUpgrade(db, {});
  if (!up.ok) {
    std::fprintf(stderr, "%s: upgrade failed: %s\n", backend, qPrintable(up.errorText));
    return;
  }
  // A kept database (VLS_BENCH_ORDERS_DB, VLS_BENCH_ORDERS_PGDB) that holds
  // orders is measured as an earlier run filled it.
  const bool filled = db.scalar(QStringLiteral("select count(*) from zakaz")).toLongLong() > 0;
  QElapsedTimer fill;
  fill.start();
  if (!filled) {
    Fill(db, orders);
    vls::bench::PrintFigure(std::string(backend) + "_generate_" + std::to_string(orders) + "_orders",
                            double(fill.elapsed()), "ms", 0);
  }
  if (Wanted("dialog")) NewOrderDialog(db, backend);
  if (Wanted("dialog")) ClientPicker(db, backend);
  if (Wanted("dialog")) LoadedOrderClientDialog(db, backend);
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
  const bool lists = Wanted("list");
  auto open = [&] {
    tab.ApplyOrderListMode();
    FirstScreen(tab);
  };
  open();  // warm the caches once
  const SqlStatement listKeys = tab.Query().ListStatement(OrderListQuery::Select::Keys);
  RawList(db, listKeys);
  if (!searchesAndNewOrders && lists) {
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

    // Ctrl+End the first time: the list opened on a connection just made,
    // as after the program's start, then every key read and the last order
    // made current with the last screen's rows.
    std::vector<double> ends;
    QList<vls::bench::RecordedStatement> endStatements;
    int listed = 0;
    for (int i = 0; i < kRuns; ++i) {
      if (!db.dialect().isPostgres()) {
        const QString path = db.filePath();
        db.close();
        if (!db.openSqlite(path)) {
          std::fprintf(stderr, "%s: %s\n", backend, qPrintable(db.errorText()));
          return;
        }
      }
      OrdersController fresh(ctx, prompt, nullptr);
      fresh.Query().AllGroups = true;
      fresh.ApplyOrderListMode();
      FirstScreen(fresh);
      const auto end = [&] {
        fresh.FetchMore();
        listed = fresh.Rows().Count();
        fresh.SetCurrentRow(listed - 1);
        for (int row = std::max(0, listed - kScreenRows); row < listed; ++row) (void)fresh.Rows().At(row).Verszak;
      };
      if (i + 1 < kRuns)
        ends.push_back(TimeMs(end));
      else
        endStatements = vls::bench::RecordStatements(db, end);
    }
    Print(backend, "ctrl_end_first_time", Median(ends),
          Median(Times(kRuns, [&] { vls::bench::RunBare(db, endStatements); })),
          QStringLiteral("%1 orders listed; goal 300 ms").arg(listed));
  }

  // A search as the user starts it, its first screen shown, beside the
  // statements it sent run bare; `_rss_growth`: what the process's resident
  // memory grew by over the runs.
  auto search = [&](const char* name, SearchField field, const QString& text) {
    if (!Wanted("search")) return;
    tab.SearchItem = field;
    tab.SearchText = text;
    vls::ReturnFreedMemory();
    const double before = double(vls::ResidentBytes());
    tab.Search();  // the first search finds out whether the database has the search index
    const QList<vls::bench::RecordedStatement> statements = vls::bench::RecordStatements(db, [&] {
      tab.Search();
      FirstScreen(tab);
    });
    const double program = Median(Times(kRuns, [&] {
      tab.Search();
      FirstScreen(tab);
    }));
    const int found = tab.Rows().Count();
    const double raw = Median(Times(kRuns, [&] { vls::bench::RunBare(db, statements); }));
    Print(backend, name, program, raw, QStringLiteral("%1 listed first").arg(found));
    vls::ReturnFreedMemory();
    vls::bench::PrintFigure(std::string(backend) + "_" + name + "_rss_growth",
                            (double(vls::ResidentBytes()) - before) / (1024.0 * 1024.0), "MB", 1);
  };
  // What the searches of a day leave in the process's memory.
  vls::ReturnFreedMemory();
  const double dayStart = double(vls::ResidentBytes());
  search("search_client_name", SearchField::Name, QStringLiteral("фамилия4711"));
  search("search_number", SearchField::Number, QStringLiteral("-4711"));
  search("search_production_number", SearchField::ProductionNo, QStringLiteral("47113"));
  search("search_order_date", SearchField::OrderDate, QStringLiteral("15.03.2024"));
  search("search_short_text", SearchField::Phone, QStringLiteral("77"));
  // Two characters no order's phone holds: every order is looked at.
  search("search_short_text_none", SearchField::Phone, QStringLiteral("q7"));
  // A word in a tenth of the notes, of the addresses; a house in 0.55 % of
  // the mounting addresses (goal 300 ms, memory flat).
  search("search_note_common", SearchField::Note, QStringLiteral("Спальня"));
  search("search_street_common", SearchField::Street, QStringLiteral("Гагарина"));
  search("search_mount_address", SearchField::MountAddress, QStringLiteral("Пушкина, д. 12"));
  // A company of 130-odd clients among the fifty thousand (goal 300 ms).
  search("search_company", SearchField::Company, QStringLiteral("Уют-5"));
  if (Wanted("search")) {
    vls::ReturnFreedMemory();
    vls::bench::PrintFigure(std::string(backend) + "_day_of_searches_rss_growth",
                            (double(vls::ResidentBytes()) - dayStart) / (1024.0 * 1024.0), "MB", 1,
                            "kept after every search above; goal 100 MB");
  }

  if (!Wanted("create")) return;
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
  // The timed orders go: a kept database stays as it was filled, whether
  // this run filled it or an earlier one.
  db.exec(QStringLiteral("delete from zakaz where name like 'Новый клиент %'"));
}

}  // namespace

int main(int argc, char** argv) {
  // The add-order dialog is measured offscreen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");  // figures with a decimal point whatever the locale
  int orders = std::max(100, vls::bench::OrdersToGenerate(100000));
  bool million = false;
  for (int i = 1; i < argc; ++i) {
    if (qstrcmp(argv[i], "--million") == 0)
      million = true;
    else
      orders = std::max(100, atoi(argv[i]));
  }

  // Kept databases, each measured alone when named.
  const QString keptFile = qEnvironmentVariable("VLS_BENCH_ORDERS_DB");
  const QString keptServer = qEnvironmentVariable("VLS_BENCH_ORDERS_PGDB").toLower();
  if (!keptFile.isEmpty() || !keptServer.isEmpty()) {
    const auto run = [orders](Database& db, const char* backend) { Run(db, backend, orders); };
    int code = 0;
    if (!keptFile.isEmpty()) code = std::max(code, vls::bench::RunOnKeptSqlite(keptFile, run));
    if (!keptServer.isEmpty()) code = std::max(code, vls::bench::RunOnKeptPostgres(keptServer, run));
    return code;
  }
  const int code = vls::bench::RunOnBackends(QStringLiteral("vls_bench_orders"),
                                             [orders](Database& db, const char* backend) { Run(db, backend, orders); });
  if (!million) return code;
  return std::max(code, vls::bench::RunOnBackends(QStringLiteral("vls_bench_orders_million"),
                                                  [](Database& db, const char* backend) {
                                                    Run(db, (std::string(backend) + "_1m").c_str(), 1000000, true);
                                                  }));
}
