#include "automation/ui/registerautomation.h"

#include "automation/comoperations.h"
#include "automation/serviceregistration.h"
#include "automation/vls3server.h"
#include "files/accounting/orderxml.h"
#include "files/accounting/ui/orderchoice.h"
#include "orders/orderlistrows.h"
#include "orders/orderscontext.h"
#include "orders/orderscontroller.h"
#include "orders/ui/getordersdialog.h"
#include "orders/ui/orderstab.h"
#include "orders/ui/registerorders.h"
#include "platform/database.h"
#include "platform/prompt.h"
#include "shell/shell.h"
#include "shell/shellparts.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

#include <cstdio>

namespace vls::automation::ui {

namespace {

enum : int {
  TextServerWarning = 1978,  // "COM Server Warning"
  TextCallersRemain = 1979,  // other programs still use the service: close anyway?
};

const QString kServerObjectName = QStringLiteral("VLS3Server");

files::accounting::OrderXmlOptions XmlOptions(vls::shell::Shell& shell) {
  files::accounting::OrderXmlOptions options;
  options.nDigit = shell.State.Settings.nDigit;
  options.text = [&shell](int n) { return shell.text(n); };
  return options;
}

// The art-print area of the drawing the main window shows, when that drawing
// is the order with the server key `serverId`; 0 for any other order.
double ShownArtPrintArea(QWidget* main, qint64 serverId) {
  auto* tab = vls::orders::ui::FindOrdersTab(main);
  if (!tab) return 0.0;
  vls::orders::OrdersController& c = tab->Controller();
  if (c.CurrentRow() < 0 || c.Rows().At(c.CurrentRow()).id_server != serverId) return 0.0;
  return files::accounting::ui::LoadedArtPrintArea(c.CurrentOrderId());
}

bool Ready(vls::shell::Shell& shell) { return StartupComplete && shell.ADOConnection && shell.ADOConnection->isOpen(); }

// The new order becomes the main window's current order.
void ShowNewOrder(QWidget* main, int orderId) {
  auto* tab = vls::orders::ui::FindOrdersTab(main);
  if (!tab || orderId <= 0) return;
  vls::orders::OrdersController& list = tab->Controller();
  list.ReloadOrderListKeepPosition();
  const int row = list.Rows().RowOf(orderId);
  if (row >= 0) list.SetCurrentRow(row);
}

int NewOrder(vls::shell::Shell& shell, QWidget* main, int clientServerId) {
  if (!Ready(shell)) return 0;
  vls::orders::OrdersContext ctx(*shell.ADOConnection, shell.State.Settings);
  if (auto* tab = vls::orders::ui::FindOrdersTab(main)) {
    ctx.session = tab->Context().session;
  } else {
    ctx.session.UserId = shell.State.Settings.UserId;
    ctx.session.UserGroup = shell.State.UserGroup;
    ctx.session.DealerCode = shell.State.DealerCode;
  }
  ComOrderSetup setup = ComOrderListsOf([&shell](int n) { return shell.text(n); });
  setup.factoryId = shell.State.FactoryId;
  const ComOrderResult made = CreateOrderFromCom(ctx, setup, clientServerId, true);
  ShowNewOrder(main, made.orderId);
  return made.result;
}

QString ChooseOrder(vls::shell::Shell& shell, QWidget* main) {
  if (!shell.ADOConnection || !shell.ADOConnection->isOpen()) return QString();
  vls::orders::ui::TFormGetOrders picker(
      *shell.ADOConnection, [&shell](int n, const char*) { return shell.text(n); }, main);
  return files::accounting::ui::ChooseOrderAsXml(*shell.ADOConnection, picker, XmlOptions(shell), StartupComplete,
                                                 [main](qint64 serverId) { return ShownArtPrintArea(main, serverId); });
}

}  // namespace

VLS3Server* OfferAutomation(vls::shell::ShellParts& parts, const QDBusConnection& bus, bool automationStart) {
  vls::shell::Shell& shell = parts.shell;
  QWidget* main = parts.mainWindow;
  AutomationOperations ops;
  ops.clients = [&shell] { return Ready(shell) ? ClientsToXml(*shell.ADOConnection, true) : QString(); };
  ops.newOrder = [&shell, main](int id) { return NewOrder(shell, main, id); };
  ops.data = [&shell, main](int id) {
    if (!Ready(shell)) return QString();
    files::accounting::OrderXmlOptions options = XmlOptions(shell);
    options.artPrintArea = ShownArtPrintArea(main, id);
    return files::accounting::OrderToXml(*shell.ADOConnection, id, options, true);
  };
  ops.chooseOrder = [&shell, main] { return ChooseOrder(shell, main); };
  ops.busy = [&shell] { return shell.ADOConnection && shell.ADOConnection->inTransaction(); };

  auto* server = new VLS3Server(std::move(ops), bus, main);
  server->setObjectName(kServerObjectName);
  QString error;
  if (!server->Register(&error)) {
    std::fprintf(stderr, "vlsdealer: the automation service is not offered: %s\n", qPrintable(error));
    delete server;
    return nullptr;
  }
  if (automationStart)
    QObject::connect(server, &VLS3Server::lastCallerLeft, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
  auto prompt = parts.prompt;
  QPointer<VLS3Server> watched(server);
  shell.MayClose << [watched, prompt, &shell] {
    if (!watched || !watched->HasCallers()) return true;
    return prompt().question(shell.text(TextServerWarning), shell.text(TextCallersRemain),
                             PromptButtons::YesNoNoFirst) == PromptAnswer::Yes;
  };
  return server;
}

VLS3Server* FindAutomationServer(QObject* mainWindow) {
  return mainWindow ? mainWindow->findChild<VLS3Server*>(kServerObjectName, Qt::FindDirectChildrenOnly) : nullptr;
}

void RegisterAutomation(vls::shell::ShellParts& parts) {
  // An installation of its own (tests, benchmarks: they leave the desktop
  // alone) never offers the service on the user's bus.
  if (!parts.shell.options().desktopDataHome.isEmpty()) return;
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return;
  OfferAutomation(parts, bus, HasAutomationSwitch(QCoreApplication::arguments()));
}

}  // namespace vls::automation::ui
