#include "orders/ui/registerorders.h"

#include "catalog/datacatalog.h"
#include "catalog/ui/registercatalog.h"
#include "files/ui/registerfiles.h"
#include "orders/currentorder.h"
#include "orders/orderlistrows.h"
#include "orders/ordertabservices.h"
#include "orders/ui/neworderdialog.h"
#include "orders/ui/ordercard.h"
#include "orders/ui/orderpreviewwidget.h"
#include "orders/ui/orderlistpanel.h"
#include "orders/ui/orderstab.h"
#include "platform/database.h"
#include "platform/settingsstore.h"
#include "shell/commandbutton.h"
#include "shell/placedcommands.h"
#include "shell/places.h"
#include "shell/shell.h"
#include "shell/shellparts.h"
#include "shell/windowregistry.h"
#include "texts/textids.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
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

// The orders tab of the running program, once its first page made it.
struct OrdersTabSlot {
  QPointer<OrdersTab> tab;
};

}  // namespace

OrdersTab* FindOrdersTab(const vls::shell::ShellParts& parts) { return parts.hooks.of<OrdersTabSlot>().tab; }

void RegisterOrdersTab(vls::shell::ShellParts& parts) {
  vls::shell::Shell& shell = parts.shell;
  vls::shell::WindowRegistry& windows = parts.windows;
  QWidget* main = parts.mainWindow;
  const vls::shell::MainWindowParts pages = parts.main;
  const std::function<Prompt&()> prompt = parts.prompt;
  CurrentOrder* current = parts.currentOrder;
  CDataCatalog* catalogue = parts.catalogue;
  OrderTabHooks* hooks = &parts.hooks.of<OrderTabHooks>();
  StatusStepHooks* statusHooks = &parts.hooks.of<StatusStepHooks>();
  OrdersTabSlot* slot = &parts.hooks.of<OrdersTabSlot>();

  // The tab is made with its first page, after the login: then the database,
  // the user and the session are known.
  auto tab = [&shell, &windows, main, pages, prompt, current, catalogue, hooks, statusHooks, slot]() -> OrdersTab* {
    if (slot->tab) return slot->tab;
    if (!shell.ADOConnection || !shell.ADOConnection->isOpen()) return nullptr;
    OrderSession session;
    session.UserId = shell.State.Settings.UserId;
    session.UserGroup = shell.State.UserGroup;
    session.DealerCode = shell.State.DealerCode;
    auto* t = new OrdersTab(*shell.ADOConnection, shell.State.Settings, session, prompt(), &shell.State.TextTable,
                            OrdersTabParts{*current, *hooks, *statusHooks, *catalogue}, main);
    t->setObjectName(QStringLiteral("OrdersTab"));
    slot->tab = t;
    if (!hooks->OpenClientsForm && windows.hasWindow(kClientsWindow)) {
      hooks->OpenClientsForm = [&windows, main](int) {
        if (QWidget* w = windows.window(kClientsWindow, main)) ShowModal(w);
      };
    }
    if (!hooks->StatusWindow && windows.hasWindow(kStatusWindow)) {
      hooks->StatusWindow = [&windows, main](bool shown) {
        if (QWidget* w = windows.window(kStatusWindow, main)) w->setVisible(shown);
      };
    }
    // The nick of the last stored order is kept with the user's options.
    hooks->StoreDealerNick = [&shell](const QString& nik) {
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
    // Once the link to the server is back the card's text typed meanwhile
    // is stored, and a list that a read left empty while it was lost reads
    // again (the card then shows the order as stored).
    shell.LinkRestored << [t = QPointer<OrdersTab>(t)] {
      if (!t) return;
      t->StoreTypedWithoutLink();
      t->Attempt([&] { t->Controller().ReloadOrderListKeepPosition(); });
    };
    // Commands of the menu bar itself (not of a drop-down menu, which asks
    // when it opens) follow the current order at once.
    QObject::connect(current, &CurrentOrder::changed, t, [&shell] { shell.Commands.refresh(); });
    // The main tabs' change warns of a missing contract number.
    if (pages.tabControl)
      QObject::connect(pages.tabControl, &QTabWidget::currentChanged, t, [t] { t->CheckContractNumbers(); });
    return t;
  };
  // The card's picture, summary and copy dialog for the drawing tabs.
  OrderTabServices& services = parts.hooks.of<OrderTabServices>();
  services.previewSize = [slot] {
    TOrderPreview* preview = slot->tab ? slot->tab->PreviewWidget() : nullptr;
    return preview ? preview->PictureSize() : QSize();
  };
  services.showPreview = [slot](const QImage& picture) {
    if (TOrderPreview* preview = slot->tab ? slot->tab->PreviewWidget() : nullptr) preview->ShowPicture(picture);
  };
  services.showSummary = [slot](const QStringList& lines) {
    if (!slot->tab) return;
    const QList<QLabel*> labels = slot->tab->SummaryLabels();
    for (qsizetype i = 0; i < labels.size() && i < lines.size(); ++i)
      if (labels[i]) labels[i]->setText(lines[i]);
  };
  services.askCopyVersion = [slot, main](const QString& number, const QString& version) -> std::optional<QString> {
    if (!slot->tab) return std::nullopt;
    TFormNewVers dialog(slot->tab->TextLookup(), main);
    dialog.EditVers->setText(version);
    dialog.EditName->setText(number);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Version();
  };
  services.reloadCatalogue = [slot] {
    if (slot->tab) slot->tab->ReloadCatalog();
  };
  services.reloadLists = [slot] {
    if (!slot->tab) return;
    slot->tab->ReloadCatalog();
    slot->tab->ReloadLookups();
  };
  services.chosenOrders = [slot]() -> QList<int> { return slot->tab ? slot->tab->ChosenOrders() : QList<int>(); };
  services.enableList = [slot](bool enabled) {
    if (TOrderListPanel* list = slot->tab ? slot->tab->ListWidget() : nullptr) list->GridOrders->setEnabled(enabled);
  };
  services.runStatusStep = [slot](const zakaz_lstate& entry) {
    OrdersTab* t = slot->tab;
    if (!t) return;
    t->Attempt([&] {
      OrderStatusStep& step = t->StatusStep();
      step.PendingStatusList = {entry};
      step.Run();
    });
    t->Order().FollowList();
  };
  // The order file commands save the list's current order and join its pop-up menu.
  vls::files::ui::OrderFileHooks& files = parts.hooks.of<vls::files::ui::OrderFileHooks>();
  files.currentOrderId = [current] { return current->Id(); };
  files.currentOrderRow = [current]() -> std::optional<vls::files::ui::CurrentOrderRow> {
    if (current->Id() < 1) return std::nullopt;
    // The client by its one name: an order of a client with a nick alone has
    // no full name to put in front of its number.
    const vls::orders::OrderListRow& row = current->ListRow();
    return vls::files::ui::CurrentOrderRow{vls::orders::ListedClient(row), row.Verszak};
  };
  files.runOnOrderList = [slot](const std::function<void()>& work) {
    if (OrdersTab* t = slot->tab) t->Attempt(work);
  };
  files.refreshOrderRow = [current](int orderId) { current->Apply(OrderChange::OrderRow(orderId)); };
  // The catalogue commands show the catalogue this tab reads for its pickers.
  parts.hooks.of<::catalog::ui::CatalogHooks>().catalogue = [current, catalogue]() -> CDataCatalog* {
    return current->Attached() ? catalogue : nullptr;
  };
  // The list's pop-up menu runs the order-file load and the cloud download
  // of the main window, enabled as they are.
  using vls::shell::Placement;
  namespace places = vls::shell::places;
  shell.Commands.place({.place = places::OrderListMenu,
                        .name = QStringLiteral("menupopup_load_zak"),
                        .command = QStringLiteral("menu_load_zak"),
                        .textNumber = 520});
  shell.Commands.place({.place = places::OrderListMenu,
                        .name = QStringLiteral("menupopup_load_server"),
                        .command = QStringLiteral("ToolButton_load_server"),
                        .textNumber = 1086});
  // The controls other subsystems placed on the card's bar and the list's
  // row and menu, made with them.
  auto placed = std::make_shared<vls::shell::PlacedCommands>(
      shell.Commands, [&shell](int number) { return shell.State.TextTable.text(number); });
  windows.registerPage(QStringLiteral("TabInput"), [tab, &shell, placed](QWidget* page) {
    OrdersTab* t = tab();
    TOrderCard* card = t ? t->Card(page) : nullptr;
    if (!card) return;
    // The card's file buttons run the order-file commands of the main menu.
    vls::shell::BindCommandButton(card->ToolButtonLoadOrder, shell.Commands, QStringLiteral("menu_load_zak"));
    vls::shell::BindCommandButton(card->ToolButtonSaveOrder, shell.Commands, QStringLiteral("menu_save_zak"));
    placed->Build(*card->ToolBarOrders, places::OrderCardTools);
  });
  windows.registerPage(QStringLiteral("Panel18"), [tab, placed, &shell](QWidget* page) {
    OrdersTab* t = tab();
    if (!t) return;
    TOrderListPanel* list = t->ListPanel(page);
    placed->Build(*list->PopupMenuGrid, places::OrderListMenu);
    placed->Build(*list->ToolRow, list, places::OrderListTools);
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
  shell.TabChanged.append([slot, splitter = pages.orderListSplitter](int page) {
    OrdersTab* t = slot->tab;
    TOrderListPanel* list = t ? t->ListWidget() : nullptr;
    if (!list) return;
    const int width = list->FollowMainTab(page == 0);
    if (width < 0 || page == 0 || !splitter || splitter->count() != 2) return;
    const int total = splitter->sizes().value(0) + splitter->sizes().value(1);
    splitter->setSizes({qMax(0, total - width), width});
  });
  // The card and the list follow the dealer layout of the main window: the
  // networked dealer's add-sheet button loads an order file.
  shell.DealerLayout.append([slot, &shell, placed] {
    OrdersTab* t = slot->tab;
    if (!t) return;
    t->ApplyDealerLayout(qMax(0, shell.State.Settings.wide_val));
    if (TOrderListPanel* list = t->ListWidget()) {
      list->Tool_add_polotno->setVisible(true);
      if (shell.State.Settings.NetDealerMode != 0) {
        vls::shell::BindCommandButton(list->Tool_add_polotno, shell.Commands, QStringLiteral("menu_load_zak"));
        list->Tool_add_polotno->setToolTip(shell.text(txt::LoadOrderFile));
      }
    }
    placed->FollowLayout();
  });
  shell.MainBlock.append([slot, &shell] {
    if (OrdersTab* t = slot->tab) {
      t->Start();
      t->StartScanner(shell.State.DataFolder);
    }
  });

  auto exists = [slot] { return slot->tab != nullptr; };
  auto hasOrders = [slot] { return slot->tab && slot->tab->Controller().Rows().Count() > 0; };
  // A command of the tab, offered while the tab exists (or has orders).
  auto command = [&shell, slot](const char* id, std::function<void(OrdersTab&)> run,
                                vls::shell::CommandRegistry::Condition enabled) {
    shell.Commands.setHandler(
        QString::fromLatin1(id),
        [slot, run] {
          if (OrdersTab* t = slot->tab) run(*t);
        },
        std::move(enabled));
  };
  command(
      "menu_new_zak", [](OrdersTab& t) { t.NewOrder(); }, exists);
  command(
      "menu_del_zak", [](OrdersTab& t) { t.DeleteOrder(); }, hasOrders);
  command(
      "menu_copy_zak", [](OrdersTab& t) { t.CopyCurrent(CopyKind::Copy); }, hasOrders);
  command(
      "N16", [](OrdersTab& t) { t.ArchivePeriod(); }, exists);
  // Windows of other subsystems: their commands wait for the windows.
  auto windowCommand = [&shell, &windows, main, slot, exists](const char* id, const QString& window,
                                                              std::function<void(OrdersTab&, QWidget*)> run) {
    shell.Commands.setHandler(
        QString::fromLatin1(id),
        [main, slot, &windows, window, run] {
          OrdersTab* t = slot->tab;
          QWidget* w = windows.window(window, main);
          if (t && w) run(*t, w);
        },
        [&windows, window, exists] { return exists() && windows.hasWindow(window); });
  };
  windowCommand("N17", kArchiveWindow, [](OrdersTab& t, QWidget* w) {
    ShowModal(w);
    t.Attempt([&t] { t.Controller().ReloadOrderListKeepPosition(); });
  });
  windowCommand("menu_plan_mount", kMountPlanWindow, [](OrdersTab&, QWidget* w) { ShowModal(w); });
  command(
      "N14", [](OrdersTab& t) { t.OpenClients(0); },
      [&windows, exists] { return exists() && windows.hasWindow(kClientsWindow); });
}

}  // namespace vls::orders::ui
