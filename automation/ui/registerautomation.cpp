/*
 * Connects the automation object on the bus with the running program. RegisterAutomation decides
 * whether the service is offered, OfferAutomation creates the server around a ProgramOperations,
 * and each bus call then reaches the shell's database and current order through that object. The
 * server is kept in a hook slot, where FindAutomationServer looks it up.
 */
#include "automation/ui/registerautomation.h"

#include "automation/comoperations.h"
#include "automation/serviceregistration.h"
#include "automation/vls3server.h"
#include "files/accounting/orderxml.h"
#include "files/accounting/ui/getordersdialog.h"
#include "files/accounting/ui/orderchoice.h"
#include "images/loadeddrawing.h"
#include "orders/currentorder.h"
#include "orders/orderscontext.h"
#include "platform/database.h"
#include "platform/prompt.h"
#include "shell/shell.h"
#include "shell/shellparts.h"
#include "automation/textids.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

#include <cstdio>

namespace vls::automation::ui {

namespace {

constexpr TextId TextServerWarning = txt::COMServerWarning;  // "COM Server Warning"
constexpr TextId TextCallersRemain =
    txt::OtherProgramsStillUsing;  // other programs still use the service: close anyway?

const QString kServerObjectName = QStringLiteral("VLS3Server");

// The service of the running program, once it is offered.
struct ServerSlot {
  // Turns null by itself when the server is deleted, whether after a refused registration or
  // together with its parent, the main window.
  QPointer<VLS3Server> server;
};

files::accounting::OrderXmlOptions XmlOptions(vls::shell::Shell& shell) {
  files::accounting::OrderXmlOptions options;
  options.nDigit = shell.State.Settings.nDigit;
  // The callback holds the shell by reference, so the options must not outlive it.
  options.text = [&shell](vls::TextId n) { return shell.text(n); };
  return options;
}

// The art-print area of the built drawing, when it is the current order
// with the server key `serverId`; 0 for any other order.
double ShownArtPrintArea(const vls::shell::ShellParts& parts, qint64 serverId) {
  const vls::orders::CurrentOrder& current = *parts.currentOrder;
  // Two keys are in play: callers pass the server's key, compared with id_server, while the
  // drawing is looked up below by the order's own Id().
  if (current.Id() <= 0 || current.ListRow().id_server != serverId) return 0.0;
  return files::accounting::ui::LoadedArtPrintArea(*parts.loadedDrawing, current.Id());
}

// Callers test this before they dereference ADOConnection.
bool Ready(vls::shell::Shell& shell) { return StartupComplete && shell.DatabaseOpen(); }

int NewOrder(vls::shell::Shell& shell, vls::orders::CurrentOrder& current, int clientServerId) {
  if (!Ready(shell)) return 0;
  vls::orders::OrdersContext ctx(*shell.ADOConnection, shell.State.Settings);
  // The session comes from the orders context of the current order when there is one; otherwise
  // user, group and dealer code are taken from the shell's settings and state.
  if (const vls::orders::OrdersContext* tab = current.Context()) {
    ctx.session = tab->session;
  } else {
    ctx.session.UserId = shell.State.Settings.UserId;
    ctx.session.UserGroup = shell.State.UserGroup;
    ctx.session.DealerCode = shell.State.DealerCode;
  }
  ComOrderSetup setup = ComOrderListsOf([&shell](vls::TextId n) { return shell.text(n); });
  setup.factoryId = shell.State.FactoryId;
  // Start-up was already checked by Ready, hence the true. Exceptions such as UnknownClient pass
  // through to VLS3Server, which turns them into D-Bus error replies.
  const ComOrderResult made = CreateOrderFromCom(ctx, setup, clientServerId, true);
  // The new order becomes the main window's current order.
  if (made.orderId > 0) current.Open(made.orderId, true);
  // The answer is not the key used for opening: in local mode an order with orderId 12 is opened
  // in the main window, yet the caller gets 0.
  return made.result;
}

QString ChooseOrder(const vls::shell::ShellParts& parts) {
  vls::shell::Shell& shell = parts.shell;
  // Only the open database is tested here, as the picker needs the connection; StartupComplete is
  // handed on to ChooseOrderAsXml.
  if (!shell.DatabaseOpen()) return QString();
  files::accounting::ui::TFormGetOrders picker(
      *shell.ADOConnection, [&shell](vls::TextId n, const char*) { return shell.text(n); }, parts.mainWindow);
  const vls::shell::ShellParts* running = &parts;
  return files::accounting::ui::ChooseOrderAsXml(
      *shell.ADOConnection, picker, XmlOptions(shell), StartupComplete,
      [running](qint64 serverId) { return ShownArtPrintArea(*running, serverId); });
}

// The methods served by the running program.
class ProgramOperations final : public AutomationOperations {
 public:
  // Only references are kept, so the shell parts must live as long as the server that owns this
  // object.
  explicit ProgramOperations(const vls::shell::ShellParts& parts) : m_parts(parts), m_shell(parts.shell) {}

  QString clients() override { return Ready(m_shell) ? ClientsToXml(*m_shell.ADOConnection, true) : QString(); }
  int newOrder(int id_client) override { return automation::ui::NewOrder(m_shell, *m_parts.currentOrder, id_client); }
  QString data(int id_zakaz) override {
    if (!Ready(m_shell)) return QString();
    files::accounting::OrderXmlOptions options = XmlOptions(m_shell);
    options.artPrintArea = ShownArtPrintArea(m_parts, id_zakaz);
    return files::accounting::OrderToXml(*m_shell.ADOConnection, id_zakaz, options, true);
  }
  QString chooseOrder() override { return automation::ui::ChooseOrder(m_parts); }
  // Without a connection there can be no transaction, so the answer is not busy.
  bool busy() const override { return m_shell.ADOConnection && m_shell.ADOConnection->inTransaction(); }

 private:
  const vls::shell::ShellParts& m_parts;
  vls::shell::Shell& m_shell;
};

}  // namespace

VLS3Server* OfferAutomation(vls::shell::ShellParts& parts, const QDBusConnection& bus, bool automationStart) {
  vls::shell::Shell& shell = parts.shell;
  QWidget* main = parts.mainWindow;
  auto* server = new VLS3Server(std::make_shared<ProgramOperations>(parts), bus, main);
  server->setObjectName(kServerObjectName);
  // Stored before registration is tried; if that fails, the delete below empties the slot again.
  parts.hooks.of<ServerSlot>().server = server;
  QString error;
  if (!server->Register(&error)) {
    std::fprintf(stderr, "vlsdealer: the automation service is not offered: %s\n", qPrintable(error));
    delete server;
    return nullptr;
  }
  // Only a program started for automation ends with its last caller. The queued connection lets
  // the server finish handling the departure before quit runs from the event loop.
  if (automationStart)
    QObject::connect(server, &VLS3Server::lastCallerLeft, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
  auto prompt = parts.prompt;
  QPointer<VLS3Server> watched(server);
  // The closure may outlive the server, so it watches it through a QPointer: with no server or no
  // callers left, closing goes ahead unasked. Otherwise only an explicit Yes lets the window
  // close.
  shell.MayClose << [watched, prompt, &shell] {
    if (!watched || !watched->HasCallers()) return true;
    return prompt().question(shell.text(TextServerWarning), shell.text(TextCallersRemain),
                             PromptButtons::YesNoNoFirst) == PromptAnswer::Yes;
  };
  return server;
}

VLS3Server* FindAutomationServer(const vls::shell::ShellParts& parts) { return parts.hooks.of<ServerSlot>().server; }

void RegisterAutomation(vls::shell::ShellParts& parts) {
  // An installation of its own (tests, benchmarks: they leave the desktop
  // alone) never offers the service on the user's bus.
  if (!parts.shell.options().desktopDataHome.isEmpty()) return;
  QDBusConnection bus = QDBusConnection::sessionBus();
  // Without a session bus the program simply runs on without the service.
  if (!bus.isConnected()) return;
  OfferAutomation(parts, bus, HasAutomationSwitch(QCoreApplication::arguments()));
}

}  // namespace vls::automation::ui
