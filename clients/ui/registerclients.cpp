#include "clients/ui/registerclients.h"

#include "catalog/ui/registercatalog.h"
#include "clients/clientbase.h"
#include "clients/ui/adminwindows.h"
#include "clients/ui/branchwindows.h"
#include "clients/ui/clientwindows.h"
#include "orders/currentorder.h"
#include "orders/orderscontroller.h"
#include "shell/commandtable.h"
#include "shell/shell.h"
#include "shell/shellparts.h"
#include "shell/windowregistry.h"

#include <QPointer>
#include <QPushButton>

#include <memory>
#include <optional>
#include <stdexcept>

namespace vls::clients::ui {

namespace {

// The card's client data window, made at its first showing.
constexpr const char* ClientInfoWindow = "TFormClientInfo";

template <typename Window>
Window* Registered(vls::shell::WindowRegistry& windows, const char* name, QWidget* main) {
  return qobject_cast<Window*>(windows.window(QString::fromLatin1(name), main));
}

// What the clients windows and commands need of the running program, made
// once by the registration and handed to each of them.
struct ClientsWiring {
  vls::shell::Shell& shell;
  vls::shell::WindowRegistry& windows;
  QWidget* main;
  std::function<Prompt&()> prompt;
  const ClientsHooks& hooks;
  // The windows' environment, made once the database is open and kept for the run.
  std::unique_ptr<WindowEnv> held;

  WindowEnv* Env() {
    if (held) return held.get();
    if (!shell.DatabaseOpen()) return nullptr;
    const vls::Settings& s = shell.State.Settings;
    WindowEnv e{*shell.ADOConnection, prompt(), &shell.State.TextTable};
    e.serverMode = s.SqlServerMode == 1;
    e.replication = s.mssql_replication;
    e.networked = s.NetDealerMode == 1;
    e.userId = s.UserId;
    e.addressColumn = s.adres_serach == 1;
    e.printBadge = hooks.printBadge;
    held = std::make_unique<WindowEnv>(e);
    return held.get();
  }
  WindowEnv& Need() {
    WindowEnv* e = Env();
    if (!e) throw std::runtime_error("the order database is not open");
    return *e;
  }
  template <typename Window>
  Window* Registered(const char* name) {
    return vls::clients::ui::Registered<Window>(windows, name, main);
  }
};

// The card's "i": the client data the order stores, shown beside the button
// or closed when shown already.
void ToggleClientData(ClientsWiring& w, const vls::orders::CurrentOrder& current, QPoint at) {
  QPointer<TFormClientInfo> info = w.Registered<TFormClientInfo>(ClientInfoWindow);
  if (!info) return;
  if (info->isVisible()) {
    info->close();
    return;
  }
  info->Fill(current.Row());
  info->move(at);
  info->show();
  info->raise();
}

// The order card's client windows: the client base, the picker and the
// client data stored in the order.
class OrderCardClients final : public vls::orders::OrderClientWindows {
 public:
  OrderCardClients(std::shared_ptr<ClientsWiring> w, vls::orders::CurrentOrder& current, bool dataWindow)
      : m_w(std::move(w)), m_current(current), m_dataWindow(dataWindow) {}

  // A new clients window for each opening, on the given client; the card's
  // lists follow what it wrote on their own.
  void OpenClientsForm(int serverId) override {
    WindowEnv* e = m_w->Env();
    if (!e) return;
    TFormClient2 window(*e, m_w->main);
    window.Open(serverId);
    window.exec();
  }
  // The card's "...": the picker on the order's client.
  bool CanPickClient() const override { return true; }
  std::optional<int> PickClient(int clientServerId) override {
    WindowEnv* e = m_w->Env();
    auto* picker = e ? m_w->Registered<TGetClient>("TGetClient") : nullptr;
    if (!picker) return std::nullopt;
    if (!e->Attempt([&] { picker->Start(clientServerId); })) return std::nullopt;
    if (picker->exec() != QDialog::Accepted || !picker->HasChoice()) return std::nullopt;
    return picker->ChosenServerId();
  }
  bool CanShowClientData() const override { return m_dataWindow; }
  void ShowClientData(QPoint at) override { ToggleClientData(*m_w, m_current, at); }

 private:
  std::shared_ptr<ClientsWiring> m_w;
  vls::orders::CurrentOrder& m_current;
  bool m_dataWindow;
};

// The card's client windows, and the client data window following the
// current order once made.
void ServeOrderCard(const std::shared_ptr<ClientsWiring>& w, vls::orders::OrderTabHooks& hooks,
                    vls::orders::CurrentOrder& current) {
  const QString infoName = QString::fromLatin1(ClientInfoWindow);
  const bool dataWindow = w->windows.hasWindow(infoName);
  hooks.clients = std::make_shared<OrderCardClients>(w, current, dataWindow);
  if (!dataWindow) return;
  QObject::connect(&current, &vls::orders::CurrentOrder::changed, w->main, [&current, w, infoName] {
    if (auto* info = qobject_cast<TFormClientInfo*>(w->windows.existingWindow(infoName))) info->Fill(current.Row());
  });
}

void RegisterClientWindows(const std::shared_ptr<ClientsWiring>& w) {
  vls::shell::WindowRegistry& windows = w->windows;
  windows.registerWindow(QStringLiteral("TFormClient2"), [w](QWidget* owner) -> QWidget* {
    auto* window = new TFormClient2(w->Need(), owner);
    window->hide();
    return window;
  });
  windows.registerWindow(QStringLiteral("TGetClient"),
                         [w](QWidget* owner) -> QWidget* { return new TGetClient(w->Need(), owner); });
  // The file import asks through it what becomes of a loaded order's client.
  windows.registerWindow(QStringLiteral("TGetClientZ"),
                         [w](QWidget* owner) -> QWidget* { return new TGetClientZ(w->Need(), owner); });
  windows.registerWindow(QString::fromLatin1(ClientInfoWindow),
                         [w](QWidget* owner) -> QWidget* { return new TFormClientInfo(w->Need(), owner); });
  windows.registerWindow(QStringLiteral("TFormAdmin"),
                         [w](QWidget* owner) -> QWidget* { return new TFormAdmin(w->Need(), owner); });
  windows.registerWindow(QStringLiteral("TFormAdmin1"), [w, &windows](QWidget* owner) -> QWidget* {
    auto* admin = new TFormAdmin1(w->Need(), owner);
    admin->OpenFullWindow = [&windows, owner] {
      if (auto* full = Registered<TFormAdmin>(windows, "TFormAdmin", owner)) {
        full->Reload();
        full->exec();
      }
    };
    return admin;
  });
  windows.registerWindow(QStringLiteral("TFormFilial"),
                         [w](QWidget* owner) -> QWidget* { return new TFormFilial(w->Need(), owner); });
}

bool ClientsOpen(ClientsWiring& w) { return w.shell.DatabaseOpen(); }

// "Пользователи": the users of this installation.
void OpenUsers(ClientsWiring& w) {
  if (auto* window = w.Registered<TFormAdmin1>("TFormAdmin1")) {
    window->Reload();
    window->exec();
  }
}

// "Филиалы", "Производства", "Склады", "Тип комплектующего": one window, on its page.
template <ReferencePage page>
void OpenReference(ClientsWiring& w) {
  if (auto* window = w.Registered<TFormFilial>("TFormFilial")) {
    window->Open(page);
    window->exec();
  }
}

// "Реквизиты дилера"
void OpenDealerDetails(ClientsWiring& w) {
  if (WindowEnv* e = w.Env()) {
    TFormClient1 window(*e, w.main);
    window.Open();
    window.exec();
  }
}

const vls::shell::CommandRow<ClientsWiring> ClientCommands[] = {
    {cmd::Users, &OpenUsers, &ClientsOpen},
    {cmd::Branches, &OpenReference<ReferencePage::Branches>, &ClientsOpen},
    {cmd::Factories, &OpenReference<ReferencePage::Factories>, &ClientsOpen},
    {cmd::Stores, &OpenReference<ReferencePage::Stores>, &ClientsOpen},
    {cmd::ComponentTypes, &OpenReference<ReferencePage::ComponentTypes>, &ClientsOpen},
    {cmd::DealerDetails, &OpenDealerDetails, &ClientsOpen},
};

}  // namespace

void RegisterClients(vls::shell::ShellParts& parts) {
  vls::shell::Shell& shell = parts.shell;
  auto w = std::shared_ptr<ClientsWiring>(
      new ClientsWiring{shell, parts.windows, parts.mainWindow, parts.prompt, parts.hooks.of<ClientsHooks>(), {}});
  RegisterClientWindows(w);
  // The price window's "save on the server" gives the client rows their identifiers again.
  parts.hooks.of<::catalog::ui::CatalogHooks>().fixClientIds = [&shell] {
    vls::clients::AdminContext admin{*shell.ADOConnection};
    admin.serverMode = shell.State.Settings.SqlServerMode == 1;
    admin.replication = shell.State.Settings.mssql_replication;
    vls::clients::FixClientIds(admin);
  };
  ServeOrderCard(w, parts.hooks.of<vls::orders::OrderTabHooks>(), *parts.currentOrder);
  vls::shell::AttachCommands(shell.Commands, w, ClientCommands);
}

}  // namespace vls::clients::ui
