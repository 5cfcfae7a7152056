#include "clients/ui/registerclients.h"

#include "catalog/ui/registercatalog.h"
#include "clients/clientbase.h"
#include "clients/ui/adminwindows.h"
#include "clients/ui/branchwindows.h"
#include "clients/ui/clientwindows.h"
#include "orders/cardwrites.h"
#include "orders/ui/ordercard.h"
#include "orders/ui/orderstab.h"
#include "orders/ui/registerorders.h"
#include "platform/database.h"
#include "shell/shell.h"
#include "shell/shellparts.h"
#include "shell/windowregistry.h"

#include <QPointer>
#include <QPushButton>

#include <stdexcept>

namespace vls::clients::ui {

namespace {

// The windows' environment, kept with the main window once the database is open.
class EnvHolder : public QObject {
 public:
  EnvHolder(QObject* parent, const WindowEnv& env) : QObject(parent), env(env) {}
  WindowEnv env;
};
const QString kEnvHolder = QStringLiteral("ClientsWindowEnv");
// The card's client data window, made at its first showing.
constexpr const char* ClientInfoWindow = "TFormClientInfo";

bool DatabaseOpen(const vls::shell::Shell& shell) { return shell.ADOConnection && shell.ADOConnection->isOpen(); }

template <typename Window>
Window* Registered(vls::shell::WindowRegistry& windows, const char* name, QWidget* main) {
  return qobject_cast<Window*>(windows.window(QString::fromLatin1(name), main));
}

void SetUpOrdersTab(orders::ui::OrdersTab& t, WindowEnv* e, vls::shell::WindowRegistry& windows, QWidget* main) {
  orders::ui::OrdersTab* tab = &t;
  // A new clients window for each opening, on the given client.
  t.OpenClientsForm = [e, main, tab](int serverId) {
    TFormClient2 window(*e, main);
    window.Open(serverId);
    window.exec();
    tab->ReloadLookups();
  };
  // The card's "...": the picker on the order's client; the chosen client
  // becomes the order's.
  t.PickClient = [e, tab, &windows, main]() -> bool {
    auto* picker = Registered<TGetClient>(windows, "TGetClient", main);
    if (!picker || tab->Controller().CurrentOrderId() < 1) return false;
    const int current = variantToInt(tab->Controller().Current(QStringLiteral("id_client")));
    if (!e->Run([&] { picker->Start(PickerClients(e->db), current); })) return false;
    if (picker->exec() != QDialog::Accepted || picker->GridClients->rowCount() == 0) return false;
    const int server = picker->ChosenServerId();
    if (server <= 0) {
      e->prompt.warning(QString(),
                        e->T(1615, "Данные клиента не сохранены на сервере!\nСохраните в справочнике Клиенты."));
      return false;
    }
    tab->Write([&](int id) { orders::ChooseClient(tab->Context(), id, server, orders::ClientChoice::Picker); });
    return true;
  };
  // The card's "i": the client data the order stores, shown beside the button.
  // The window is made at its first showing and follows the current order
  // from then on.
  const QString infoName = QString::fromLatin1(ClientInfoWindow);
  if (!windows.hasWindow(infoName)) return;
  t.ShowClientData = [tab, &windows, main] {
    // A window that cannot be made is told, not thrown out of the button's click.
    tab->Run([&] {
      QPointer<TFormClientInfo> info = Registered<TFormClientInfo>(windows, ClientInfoWindow, main);
      if (!info) return;
      if (info->isVisible()) {
        info->close();
        return;
      }
      info->Fill(tab->Controller().TableZakaz());
      if (orders::ui::TOrderCard* card = tab->CardWidget())
        info->move(card->ButtonClientData->mapToGlobal(QPoint(40, 90)));
      info->show();
      info->raise();
    });
  };
  QObject::connect(&t.Controller(), &orders::OrdersController::currentOrderLoaded, tab, [tab, &windows, infoName] {
    if (auto* info = qobject_cast<TFormClientInfo*>(windows.existingWindow(infoName)))
      info->Fill(tab->Controller().TableZakaz());
  });
}

}  // namespace

void RegisterClients(vls::shell::ShellParts& parts) {
  vls::shell::Shell& shell = parts.shell;
  vls::shell::WindowRegistry& windows = parts.windows;
  QWidget* main = parts.mainWindow;
  const std::function<Prompt&()> prompt = parts.prompt;

  const ClientsHooks* hooks = &parts.hooks.of<ClientsHooks>();

  auto env = [&shell, main, prompt, hooks]() -> WindowEnv* {
    if (QObject* held = main->findChild<QObject*>(kEnvHolder, Qt::FindDirectChildrenOnly))
      return &static_cast<EnvHolder*>(held)->env;
    if (!DatabaseOpen(shell)) return nullptr;
    const vls::Settings& s = shell.State.Settings;
    WindowEnv e{*shell.ADOConnection, prompt(), &shell.State.TextTable};
    e.serverMode = s.SqlServerMode == 1;
    e.replication = s.mssql_replication;
    e.networked = s.NetDealerMode == 1;
    e.userId = s.UserId;
    e.addressColumn = s.adres_serach == 1;
    e.printBadge = hooks->printBadge;
    auto* holder = new EnvHolder(main, e);
    holder->setObjectName(kEnvHolder);
    return &holder->env;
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
  orders::ui::AddOrdersTabSetUp(main, [env, &windows, main](orders::ui::OrdersTab& t) {
    if (WindowEnv* e = env()) SetUpOrdersTab(t, e, windows, main);
  });

  auto open = [&shell] { return DatabaseOpen(shell); };
  shell.Commands.setHandler(
      QStringLiteral("N22"),
      [&windows, main] {
        if (auto* w = Registered<TFormAdmin1>(windows, "TFormAdmin1", main)) {
          w->Reload();
          w->exec();
          // The card's installer list follows the staff changes at once.
          if (orders::ui::OrdersTab* t = orders::ui::FindOrdersTab(main)) t->ReloadLookups();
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
