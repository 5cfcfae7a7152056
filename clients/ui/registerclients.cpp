#include "clients/ui/registerclients.h"

#include "catalog/ui/registercatalog.h"
#include "clients/clientbase.h"
#include "clients/ui/adminwindows.h"
#include "clients/ui/branchwindows.h"
#include "clients/ui/clientwindows.h"
#include "orders/currentorder.h"
#include "orders/orderscontroller.h"
#include "platform/database.h"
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

bool DatabaseOpen(const vls::shell::Shell& shell) { return shell.ADOConnection && shell.ADOConnection->isOpen(); }

template <typename Window>
Window* Registered(vls::shell::WindowRegistry& windows, const char* name, QWidget* main) {
  return qobject_cast<Window*>(windows.window(QString::fromLatin1(name), main));
}

// The order card's client windows: the client base, the picker and the
// client data stored in the order, which follows the current order once made.
void ServeOrderCard(vls::orders::OrderTabHooks& hooks, vls::orders::CurrentOrder* current,
                    const std::function<WindowEnv*()>& env, vls::shell::WindowRegistry& windows, QWidget* main) {
  // A new clients window for each opening, on the given client; the card's
  // lists follow what it wrote on their own.
  hooks.OpenClientsForm = [env, main](int serverId) {
    WindowEnv* e = env();
    if (!e) return;
    TFormClient2 window(*e, main);
    window.Open(serverId);
    window.exec();
  };
  // The card's "...": the picker on the order's client.
  hooks.PickClient = [env, &windows, main](int clientServerId) -> std::optional<int> {
    WindowEnv* e = env();
    auto* picker = e ? Registered<TGetClient>(windows, "TGetClient", main) : nullptr;
    if (!picker) return std::nullopt;
    if (!e->Attempt([&] { picker->Start(clientServerId); })) return std::nullopt;
    if (picker->exec() != QDialog::Accepted || !picker->HasChoice()) return std::nullopt;
    return picker->ChosenServerId();
  };
  // The card's "i": the client data the order stores, shown beside the button.
  const QString infoName = QString::fromLatin1(ClientInfoWindow);
  if (!windows.hasWindow(infoName)) return;
  hooks.ShowClientData = [current, &windows, main](QPoint at) {
    QPointer<TFormClientInfo> info = Registered<TFormClientInfo>(windows, ClientInfoWindow, main);
    if (!info) return;
    if (info->isVisible()) {
      info->close();
      return;
    }
    info->Fill(current->Row());
    info->move(at);
    info->show();
    info->raise();
  };
  QObject::connect(current, &vls::orders::CurrentOrder::changed, main, [current, &windows, infoName] {
    if (auto* info = qobject_cast<TFormClientInfo*>(windows.existingWindow(infoName))) info->Fill(current->Row());
  });
}

}  // namespace

void RegisterClients(vls::shell::ShellParts& parts) {
  vls::shell::Shell& shell = parts.shell;
  vls::shell::WindowRegistry& windows = parts.windows;
  QWidget* main = parts.mainWindow;
  const std::function<Prompt&()> prompt = parts.prompt;

  const ClientsHooks* hooks = &parts.hooks.of<ClientsHooks>();

  // The windows' environment, made once the database is open and kept for the run.
  auto held = std::make_shared<std::unique_ptr<WindowEnv>>();
  std::function<WindowEnv*()> env = [&shell, prompt, hooks, held]() -> WindowEnv* {
    if (*held) return held->get();
    if (!DatabaseOpen(shell)) return nullptr;
    const vls::Settings& s = shell.State.Settings;
    WindowEnv e{*shell.ADOConnection, prompt(), &shell.State.TextTable};
    e.serverMode = s.SqlServerMode == 1;
    e.replication = s.mssql_replication;
    e.networked = s.NetDealerMode == 1;
    e.userId = s.UserId;
    e.addressColumn = s.adres_serach == 1;
    e.printBadge = hooks->printBadge;
    *held = std::make_unique<WindowEnv>(e);
    return held->get();
  };
  auto need = [env]() -> WindowEnv& {
    WindowEnv* e = env();
    if (!e) throw std::runtime_error("the order database is not open");
    return *e;
  };

  windows.registerWindow(QStringLiteral("TFormClient2"), [need](QWidget* owner) -> QWidget* {
    auto* w = new TFormClient2(need(), owner);
    w->hide();
    return w;
  });
  windows.registerWindow(QStringLiteral("TGetClient"),
                         [need](QWidget* owner) -> QWidget* { return new TGetClient(need(), owner); });
  // The file import asks through it what becomes of a loaded order's client.
  windows.registerWindow(QStringLiteral("TGetClientZ"),
                         [need](QWidget* owner) -> QWidget* { return new TGetClientZ(need(), owner); });
  windows.registerWindow(QString::fromLatin1(ClientInfoWindow),
                         [need](QWidget* owner) -> QWidget* { return new TFormClientInfo(need(), owner); });
  windows.registerWindow(QStringLiteral("TFormAdmin"),
                         [need](QWidget* owner) -> QWidget* { return new TFormAdmin(need(), owner); });
  windows.registerWindow(QStringLiteral("TFormAdmin1"), [need, &windows](QWidget* owner) -> QWidget* {
    auto* w = new TFormAdmin1(need(), owner);
    w->OpenFullWindow = [&windows, owner] {
      if (auto* full = Registered<TFormAdmin>(windows, "TFormAdmin", owner)) {
        full->Reload();
        full->exec();
      }
    };
    return w;
  });
  windows.registerWindow(QStringLiteral("TFormFilial"),
                         [need](QWidget* owner) -> QWidget* { return new TFormFilial(need(), owner); });

  // The price window's "save on the server" gives the client rows their identifiers again.
  parts.hooks.of<::catalog::ui::CatalogHooks>().fixClientIds = [&shell] {
    vls::clients::AdminContext admin{*shell.ADOConnection};
    admin.serverMode = shell.State.Settings.SqlServerMode == 1;
    admin.replication = shell.State.Settings.mssql_replication;
    vls::clients::FixClientIds(admin);
  };
  ServeOrderCard(parts.hooks.of<vls::orders::OrderTabHooks>(), parts.currentOrder, env, windows, main);

  auto open = [&shell] { return DatabaseOpen(shell); };
  shell.Commands.setHandler(
      QStringLiteral("N22"),
      [&windows, main] {
        if (auto* w = Registered<TFormAdmin1>(windows, "TFormAdmin1", main)) {
          w->Reload();
          w->exec();
        }
      },
      open);
  const struct {
    const char* command;
    ReferencePage page;
  } references[] = {{"N26", ReferencePage::Branches},
                    {"N66", ReferencePage::Factories},
                    {"N67", ReferencePage::Stores},
                    {"menu_typecompl", ReferencePage::ComponentTypes}};
  for (const auto& r : references) {
    const ReferencePage page = r.page;
    shell.Commands.setHandler(
        QString::fromLatin1(r.command),
        [&windows, main, page] {
          if (auto* w = Registered<TFormFilial>(windows, "TFormFilial", main)) {
            w->Open(page);
            w->exec();
          }
        },
        open);
  }
  shell.Commands.setHandler(
      QStringLiteral("N57"),
      [env, main] {
        if (WindowEnv* e = env()) {
          TFormClient1 window(*e, main);
          window.Open();
          window.exec();
        }
      },
      open);
}

}  // namespace vls::clients::ui
