#include "orders/ui/registerorders.h"

#include "catalog/ui/registercatalog.h"
#include "files/ui/registerfiles.h"
#include "orders/orderlistrows.h"
#include "orders/ui/ordercard.h"
#include "orders/ui/orderlistpanel.h"
#include "orders/ui/orderstab.h"
#include "platform/database.h"
#include "platform/settingsstore.h"
#include "shell/commandbutton.h"
#include "shell/shell.h"
#include "shell/shellparts.h"
#include "shell/windowregistry.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QMenu>
#include <QPointer>
#include <QSplitter>
#include <QTabWidget>
#include <QWidget>

#include <optional>

namespace vls::orders::ui {

namespace {

// Windows of other subsystems that the orders tab opens.
const QString kClientsWindow = QStringLiteral("TFormClient2");
const QString kClientData = QStringLiteral("TFormClientInfo");
const QString kArchiveWindow = QStringLiteral("TFormZakArch");
const QString kMountPlanWindow = QStringLiteral("TFormPlan1");
const QString kStatusWindow = QStringLiteral("TFormStatusChange");
// The stored option of the order list's "Все Заказы" box.
const QString kAllGroupsKey = QStringLiteral("orders_all_groups");

// Shows a window of another subsystem modally.
void ShowModal(QWidget* window) {
  if (auto* dialog = qobject_cast<QDialog*>(window)) {
    dialog->exec();
    return;
  }
  window->setWindowModality(Qt::ApplicationModal);
  window->show();
}

// The set-ups other subsystems added for the tab, kept with the main window.
class TabSetUps : public QObject {
 public:
  using QObject::QObject;
  QList<std::function<void(OrdersTab&)>> list;
};
const QString kTabSetUps = QStringLiteral("OrdersTabSetUps");

TabSetUps* SetUpsOf(QWidget* main) {
  return static_cast<TabSetUps*>(main->findChild<QObject*>(kTabSetUps, Qt::FindDirectChildrenOnly));
}

// Items of the order list's pop-up menu that run a command of the main
// window (loading an order file, the cloud download), enabled as it is.
void AddCommandItems(vls::shell::Shell& shell, QMenu& menu) {
  const struct {
    const char* item;
    const char* command;
    int text;
  } items[] = {{"menupopup_load_zak", "menu_load_zak", 520}, {"menupopup_load_server", "ToolButton_load_server", 1086}};
  for (const auto& i : items) {
    if (menu.findChild<QAction*>(QLatin1String(i.item))) continue;
    const QString command = QLatin1String(i.command);
    QAction* action = menu.addAction(shell.text(i.text), &menu, [&shell, command] { shell.Commands.trigger(command); });
    action->setObjectName(QLatin1String(i.item));
    QObject::connect(&menu, &QMenu::aboutToShow, action,
                     [&shell, action, command] { action->setEnabled(shell.Commands.isEnabled(command)); });
  }
}

}  // namespace

void AddOrdersTabSetUp(QWidget* mainWindow, std::function<void(OrdersTab&)> setUp) {
  TabSetUps* setUps = SetUpsOf(mainWindow);
  if (!setUps) {
    setUps = new TabSetUps(mainWindow);
    setUps->setObjectName(kTabSetUps);
  }
  setUps->list.append(std::move(setUp));
}

OrdersTab* FindOrdersTab(QObject* mainWindow) {
  return mainWindow ? mainWindow->findChild<OrdersTab*>(QStringLiteral("OrdersTab"), Qt::FindDirectChildrenOnly)
                    : nullptr;
}

int CurrentOrderOf(OrdersTab* tab) { return tab ? tab->Controller().CurrentOrderId() : 0; }

bool OrderListHasRows(OrdersTab* tab) { return tab && tab->Controller().ListHasRows(); }

vls::drawing::FilmLookup OrdersTabFilms(QObject* mainWindow) {
  vls::drawing::FilmLookup films;
  films.texture = [mainWindow](int id) -> std::optional<vls::drawing::PartFilm> {
    OrdersTab* orders = FindOrdersTab(mainWindow);
    if (!orders) return std::nullopt;
    const int at = orders->Catalog().IndexOfFactura(id);
    if (at < 0) return std::nullopt;
    const CFactura& f = orders->Catalog().Factura(at);
    return vls::drawing::PartFilm{f.displayname, f.sfakt};
  };
  films.colourName = [mainWindow](int id) -> std::optional<QString> {
    OrdersTab* orders = FindOrdersTab(mainWindow);
    if (!orders) return std::nullopt;
    const int at = orders->Catalog().IndexOfColor(id);
    if (at < 0) return std::nullopt;
    return orders->Catalog().Color(at).name;
  };
  return films;
}

void RegisterOrdersTab(vls::shell::ShellParts& parts) {
  vls::shell::Shell& shell = parts.shell;
  vls::shell::WindowRegistry& windows = parts.windows;
  QWidget* main = parts.mainWindow;
  const vls::shell::MainWindowParts pages = parts.main;
  const std::function<Prompt&()> prompt = parts.prompt;

  // The tab is made with its first page, after the login: then the database,
  // the user and the session are known.
  auto tab = [&shell, &windows, main, pages, prompt]() -> OrdersTab* {
    if (OrdersTab* existing = FindOrdersTab(main)) return existing;
    if (!shell.ADOConnection || !shell.ADOConnection->isOpen()) return nullptr;
    OrderSession session;
    session.UserId = shell.State.Settings.UserId;
    session.UserGroup = shell.State.UserGroup;
    session.DealerCode = shell.State.DealerCode;
    auto* t =
        new OrdersTab(*shell.ADOConnection, shell.State.Settings, session, prompt(), &shell.State.TextTable, main);
    t->setObjectName(QStringLiteral("OrdersTab"));
    if (windows.hasWindow(kClientsWindow)) {
      t->OpenClientsForm = [&windows, main](int) {
        if (QWidget* w = windows.window(kClientsWindow, main)) ShowModal(w);
      };
    }
    if (windows.hasWindow(kStatusWindow)) {
      t->StatusWindow = [&windows, main](bool shown) {
        if (QWidget* w = windows.window(kStatusWindow, main)) w->setVisible(shown);
      };
    }
    if (windows.hasWindow(kClientData)) {
      t->ShowClientData = [&windows, main] {
        if (QWidget* w = windows.window(kClientData, main)) w->setVisible(!w->isVisible());
      };
    }
    // The nick of the last stored order is kept with the user's options.
    t->Controller().Hooks.StoreDealerNick = [&shell](const QString& nik) {
      if (!shell.Store) return;
      shell.Store->setValue(QStringLiteral("nikdealer"), nik);
      shell.Store->sync();
    };
    // What did not reach the database is named at the close.
    t->EditNotSaved = [&shell](const QString& key, const QString& edit) {
      if (edit.isEmpty())
        shell.EditsNotSaved.remove(key);
      else
        shell.EditsNotSaved.insert(key, edit);
    };
    // A list that a read left empty while the link to the server was lost
    // reads again (and the card shows the order as stored) once it is back.
    shell.LinkRestored << [t = QPointer<OrdersTab>(t)] {
      if (t) t->Run([&] { t->Controller().ReloadOrderListKeepPosition(); });
    };
    if (TabSetUps* setUps = SetUpsOf(main))
      for (const auto& setUp : setUps->list) setUp(*t);
    // Commands of the menu bar itself (not of a drop-down menu, which asks
    // when it opens) follow the loaded order at once.
    QObject::connect(&t->Controller(), &OrdersController::currentOrderLoaded, t,
                     [&shell] { shell.Commands.refresh(); });
    // The main tabs' change warns of a missing contract number.
    if (pages.tabControl)
      QObject::connect(pages.tabControl, &QTabWidget::currentChanged, t, [t] { t->CheckContractNumbers(); });
    return t;
  };
  // The order file commands save the list's current order and join its pop-up menu.
  vls::files::ui::OrderFileHooks& files = parts.hooks.of<vls::files::ui::OrderFileHooks>();
  files.currentOrderId = [main] { return CurrentOrderOf(FindOrdersTab(main)); };
  files.currentOrderRow = [main]() -> std::optional<vls::files::ui::CurrentOrderRow> {
    OrdersTab* t = FindOrdersTab(main);
    if (!t || t->Controller().CurrentRow() < 0) return std::nullopt;
    const OrderListRow& row = t->Controller().Rows().At(t->Controller().CurrentRow());
    return vls::files::ui::CurrentOrderRow{row.name, row.Verszak};
  };
  files.runOnOrderList = [main](const std::function<void()>& work) {
    if (OrdersTab* t = FindOrdersTab(main)) t->Run(work);
  };
  files.refreshOrderRow = [main](int orderId) {
    if (OrdersTab* t = FindOrdersTab(main)) t->Controller().Rows().Refresh(orderId);
  };
  files.orderListMenu = [main]() -> QMenu* {
    OrdersTab* t = FindOrdersTab(main);
    return t && t->ListWidget() ? t->ListWidget()->PopupMenuGrid : nullptr;
  };
  // The catalogue commands show the catalogue this tab keeps for its pickers.
  parts.hooks.of<::catalog::ui::CatalogHooks>().catalogue = [main]() -> CDataCatalog* {
    OrdersTab* t = FindOrdersTab(main);
    return t ? &t->Catalog() : nullptr;
  };
  windows.registerPage(QStringLiteral("TabInput"), [tab, &shell](QWidget* page) {
    OrdersTab* t = tab();
    TOrderCard* card = t ? t->Card(page) : nullptr;
    if (!card) return;
    // The card's file buttons run the order-file commands of the main menu.
    vls::shell::BindCommandButton(card->ToolButtonLoadOrder, shell.Commands, QStringLiteral("menu_load_zak"));
    vls::shell::BindCommandButton(card->ToolButtonSaveOrder, shell.Commands, QStringLiteral("menu_save_zak"));
  });
  windows.registerPage(QStringLiteral("Panel18"), [tab, &shell](QWidget* page) {
    OrdersTab* t = tab();
    if (!t) return;
    TOrderListPanel* list = t->ListPanel(page);
    AddCommandItems(shell, *list->PopupMenuGrid);
    // "Все Заказы" is kept with the user's options: the next start lists
    // what this one did.
    if (shell.Store && shell.Store->isReadable()) {
      const bool all = shell.Store->text(kAllGroupsKey) == QLatin1String("1");
      list->CheckBoxAllGroups->setChecked(all);
      t->Controller().Query().AllGroups = all;
    }
    QObject::connect(list->CheckBoxAllGroups, &QCheckBox::clicked, list, [&shell](bool checked) {
      if (!shell.Store || !shell.Store->isReadable()) return;
      shell.Store->setValue(kAllGroupsKey, checked ? QStringLiteral("1") : QStringLiteral("0"));
      shell.Store->sync();
    });
  });
  // The order list follows the main tab when the installation asks for it.
  shell.TabChanged.append([main, splitter = pages.orderListSplitter](int page) {
    OrdersTab* t = FindOrdersTab(main);
    TOrderListPanel* list = t ? t->ListWidget() : nullptr;
    if (!list) return;
    const int width = list->FollowMainTab(page == 0);
    if (width < 0 || page == 0 || !splitter || splitter->count() != 2) return;
    const int total = splitter->sizes().value(0) + splitter->sizes().value(1);
    splitter->setSizes({qMax(0, total - width), width});
  });
  // The card follows the dealer layout of the main window.
  shell.DealerLayout.append([main, &shell] {
    if (OrdersTab* t = FindOrdersTab(main)) t->ApplyDealerLayout(qMax(0, shell.State.Settings.wide_val));
  });
  shell.MainBlock.append([main, &shell] {
    if (OrdersTab* t = FindOrdersTab(main)) {
      t->Start();
      t->StartScanner(shell.State.DataFolder);
    }
  });

  auto exists = [main] { return FindOrdersTab(main) != nullptr; };
  shell.Commands.setHandler(
      QStringLiteral("menu_new_zak"),
      [main] {
        if (OrdersTab* t = FindOrdersTab(main)) t->NewOrder();
      },
      exists);
  auto hasOrders = [main] {
    OrdersTab* t = FindOrdersTab(main);
    return t && t->Controller().Rows().Count() > 0;
  };
  shell.Commands.setHandler(
      QStringLiteral("menu_del_zak"),
      [main] {
        if (OrdersTab* t = FindOrdersTab(main)) t->DeleteOrder();
      },
      hasOrders);
  auto command = [&shell, main, exists](const char* id, std::function<void(OrdersTab&)> run) {
    shell.Commands.setHandler(
        QString::fromLatin1(id),
        [main, run] {
          if (OrdersTab* t = FindOrdersTab(main)) run(*t);
        },
        exists);
  };
  shell.Commands.setHandler(
      QStringLiteral("menu_copy_zak"),
      [main] {
        if (OrdersTab* t = FindOrdersTab(main)) t->CopyCurrent(CopyKind::Copy);
      },
      hasOrders);
  command("N16", [](OrdersTab& t) { t.ArchivePeriod(); });
  // Windows of other subsystems: their commands wait for the windows.
  auto windowCommand = [&shell, &windows, main, exists](const char* id, const QString& window,
                                                        std::function<void(OrdersTab&, QWidget*)> run) {
    shell.Commands.setHandler(
        QString::fromLatin1(id),
        [main, &windows, window, run] {
          OrdersTab* t = FindOrdersTab(main);
          QWidget* w = windows.window(window, main);
          if (t && w) run(*t, w);
        },
        [&windows, window, exists] { return exists() && windows.hasWindow(window); });
  };
  windowCommand("N17", kArchiveWindow, [](OrdersTab& t, QWidget* w) {
    ShowModal(w);
    t.Run([&t] { t.Controller().ReloadOrderListKeepPosition(); });
  });
  windowCommand("menu_plan_mount", kMountPlanWindow, [](OrdersTab&, QWidget* w) { ShowModal(w); });
  shell.Commands.setHandler(
      QStringLiteral("N14"),
      [main] {
        if (OrdersTab* t = FindOrdersTab(main)) t->OpenClients(0);
      },
      [&windows, exists] { return exists() && windows.hasWindow(kClientsWindow); });
}

}  // namespace vls::orders::ui
