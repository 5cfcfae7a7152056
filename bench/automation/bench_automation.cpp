// Speed of the automation service as another program meets it: calls over a
// private session bus (a dbus-daemon of the run's own) to the service on a
// temporary SQLite database of 100,000 generated orders.
//
// Figures: `getdata` (one order's XML among them) and `neworder` (a new
// numbered order for a client), the median of the calls in milliseconds.
// Targets: GetData under 30 ms and NewOrder under 60 ms.
//
// Usage: bench_automation [order count] (else VLS_BENCH_ORDERS, else 100,000)

#include "app/upgrade/startupupgrade.h"
#include "automation/comoperations.h"
#include "automation/serviceregistration.h"
#include "automation/vls3server.h"
#include "bench/support/benchdatabases.h"
#include "bench/support/figures.h"
#include "files/accounting/orderxml.h"
#include "orders/orderscontext.h"
#include "platform/database.h"
#include "platform/settings.h"
#include "platform/transaction.h"
#include "tests/automation/privatebus.h"

#include <QCoreApplication>
#include <QDBusPendingCall>
#include <QElapsedTimer>

#include <clocale>
#include <cstdio>
#include <memory>
#include <vector>

using namespace vls;

namespace {

constexpr int kCalls = 30;

void Fill(Database& db, int orders) {
  Transaction tx(db);
  db.exec(
      QStringLiteral("insert into client(id_server,nik,name,company,status,typeclient,numzak) "
                     "values(500,'Nik','Client','Company',0,0,1)"));
  db.exec(QStringLiteral("with recursive g(n) as (select 1 union all select n+1 from g where n < %1) "
                         "insert into zakaz(id_server,numzak,numzaks,nik,id_client,zakdate,nsatzak,status,"
                         "id_faktura,kusady,sopl,bform) "
                         "select n, n, 'N' || n, 'Nik', 500, 45000 + n % 700, 1 + n % 5, 0, 1, 2, 10.5, "
                         "'Last=4;' from g")
              .arg(orders));
  tx.commit();
}

// Sends a call and serves the bus until it is answered; the time in ms.
double TimedCall(QDBusConnection& caller, const QString& method, const QVariantList& args, bool* ok) {
  QDBusMessage call = QDBusMessage::createMethodCall(automation::ServiceName, automation::ObjectPath,
                                                     automation::InterfaceName, method);
  call.setArguments(args);
  QElapsedTimer timer;
  timer.start();
  QDBusPendingCall pending = caller.asyncCall(call, 30000);
  while (!pending.isFinished()) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
  const double ms = timer.nsecsElapsed() / 1e6;
  *ok = *ok && !pending.isError();
  return ms;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  std::setlocale(LC_ALL, "C");
  const int orders = argc > 1 ? std::atoi(argv[1]) : vls::bench::OrdersToGenerate(100000);
  automationtest::PrivateBus bus;
  if (!bus.isValid()) {
    std::fprintf(stderr, "dbus-daemon did not start\n");
    return 1;
  }
  bool ok = true;
  const bool opened =
      vls::bench::RunOnSqlite(QStringLiteral("bench-automation"), "sqlite", [&](Database& db, const char*) {
        const StartupUpgradeResult up = RunStartupUpgrade(db, {});
        if (!up.ok) {
          std::fprintf(stderr, "upgrade failed: %s\n", qPrintable(up.errorText));
          ok = false;
          return;
        }
        Fill(db, orders);
        Settings settings;
        settings.type_k = 6;
        orders::OrdersContext ctx(db, settings);
        // What the two timed methods serve, as the program serves them.
        struct BenchOperations final : automation::AutomationOperations {
          Database& db;
          orders::OrdersContext& ctx;
          BenchOperations(Database& d, orders::OrdersContext& c) : db(d), ctx(c) {}
          QString data(int id) override {
            files::accounting::OrderXmlOptions options;
            options.text = [](vls::TextId) { return QString(); };
            return files::accounting::OrderToXml(db, id, options, true);
          }
          int newOrder(int id) override {
            automation::ComOrderSetup setup;
            setup.paymentForms = QStringList{QStringLiteral("cash")};
            return automation::CreateOrderFromCom(ctx, setup, id, true).orderId;
          }
        };
        automation::VLS3Server server(std::make_shared<BenchOperations>(db, ctx), bus.connect());
        if (!server.Register()) {
          ok = false;
          return;
        }
        QDBusConnection caller = bus.connect();
        std::vector<double> getData, newOrder;
        for (int i = 0; i < kCalls; ++i)
          getData.push_back(TimedCall(caller, QStringLiteral("GetData"), {orders / 2 + i}, &ok));
        for (int i = 0; i < kCalls; ++i) newOrder.push_back(TimedCall(caller, QStringLiteral("NewOrder"), {500}, &ok));
        const std::string note = std::to_string(orders) + " orders";
        vls::bench::PrintFigure("getdata", vls::bench::Median(getData), "ms", 2, note);
        vls::bench::PrintFigure("neworder", vls::bench::Median(newOrder), "ms", 2, note);
      });
  return opened && ok ? 0 : 1;
}
