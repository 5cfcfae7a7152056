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
#include "platform/settingsstore.h"
#include "shell/commandbutton.h"
#include "shell/commandtable.h"
#include "shell/placedcommands.h"
#include "shell/places.h"
#include "shell/shell.h"
#include "shell/shellparts.h"
#include "shell/windowregistry.h"
#include "orders/textids.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QWidget>

#include <memory>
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

// The order list as the order file commands use it: the current order and
// the tab's guard of its writes.
class OrderListForFiles final : public vls::files::ui::OrderListAccess {
 public:
  explicit OrderListForFiles(CurrentOrder& current) : m_current(current) {}
  int CurrentOrderId() const override { return m_current.Id(); }
  std::optional<vls::files::ui::CurrentOrderRow> CurrentRow() const override {
    if (m_current.Id() < 1) return std::nullopt;
    // The client by its one name: an order of a client with a nick alone has
    // no full name to put in front of its number.
    const vls::orders::OrderListRow& row = m_current.ListRow();
    return vls::files::ui::CurrentOrderRow{vls::orders::ListedClient(row), row.Verszak};
  }
  bool RunOnOrder(const std::function<void()>& write) override {
    return m_current.Run([&](int orderId) {
      write();
      return OrderChange::OrderRow(orderId);
    });
  }

 private:
  CurrentOrder& m_current;
};

// What the orders tab's wiring needs of the running program, made once by
// the registration and handed to its commands and hooks.
struct OrdersWiring {
  vls::shell::Shell& shell;
  vls::shell::WindowRegistry& windows;
  QWidget* main;
  vls::shell::MainWindowParts pages;
  std::function<Prompt&()> prompt;
  CurrentOrder& current;
  CDataCatalog* catalogue;
  OrderTabHooks& hooks;
  StatusStepHooks& statusHooks;
  OrdersTabSlot& slot;
  // The controls other subsystems placed on the card's bar and the list's
  // row and menu, made with them.
  vls::shell::PlacedCommands placed;
  OrderListForFiles fileList{current};

  // The tab is made with its first page, after the login: then the database,
  // the user and the session are known.
  OrdersTab* Tab();
};

// The client base window alone, where no client subsystem serves the card:
// the card's client base button opens it.
class RegisteredClientsWindow final : public OrderClientWindows {
 public:
  RegisteredClientsWindow(vls::shell::WindowRegistry& windows, QWidget* main) : m_windows(windows), m_main(main) {}
  void OpenClientsForm(int) override {
    if (QWidget* window = m_windows.window(kClientsWindow, m_main)) ShowModal(window);
  }

 private:
  vls::shell::WindowRegistry& m_windows;
  QWidget* m_main;
};

// The hooks the tab calls into the windows of other subsystems, set once it is made.
void JoinTabHooks(OrdersWiring& w, OrdersTab* t) {
  vls::shell::Shell& shell = w.shell;
  vls::shell::WindowRegistry& windows = w.windows;
  QWidget* main = w.main;
  if (!w.hooks.clients && windows.hasWindow(kClientsWindow))
    w.hooks.clients = std::make_shared<RegisteredClientsWindow>(windows, main);
  if (windows.hasWindow(kStatusWindow))
    QObject::connect(t, &OrdersTab::statusWindowShown, main, [&windows, main](bool shown) {
      if (QWidget* window = windows.window(kStatusWindow, main)) window->setVisible(shown);
    });
  // The nick of the last stored order is kept with the user's options.
  QObject::connect(&t->Controller(), &OrdersController::dealerNickStored, t, [&shell](const QString& nik) {
    if (!shell.Store) return;
    shell.Store->setValue(QStringLiteral("nikdealer"), nik);
    shell.Store->sync();
  });
  // What did not reach the database is named at the close.
  QObject::connect(t, &OrdersTab::editNotSaved, t, [&shell](const QString& key, const QString& edit) {
    if (edit.isEmpty())
      shell.EditsNotSaved.remove(key);
    else
      shell.EditsNotSaved.insert(key, edit);
  });
}

OrdersTab* OrdersWiring::Tab() {
  if (slot.tab) return slot.tab;
  if (!shell.DatabaseOpen()) return nullptr;
  OrderSession session;
  session.UserId = shell.State.Settings.UserId;
  session.UserGroup = shell.State.UserGroup;
  session.DealerCode = shell.State.DealerCode;
  auto* t = new OrdersTab(*shell.ADOConnection, shell.State.Settings, session, prompt(), &shell.State.TextTable,
                          OrdersTabParts{current, hooks, statusHooks, *catalogue}, main);
  t->setObjectName(QStringLiteral("OrdersTab"));
  slot.tab = t;
  JoinTabHooks(*this, t);
  // Once the link to the server is back the card's text typed meanwhile
  // is stored, and a list that a read left empty while it was lost reads
  // again (the card then shows the order as stored).
  shell.LinkRestored << [t = QPointer<OrdersTab>(t)] {
    if (!t) return;
    t->StoreTypedWithoutLink();
    t->Order().FollowList();
  };
  // Commands of the menu bar itself (not of a drop-down menu, which asks
  // when it opens) follow the current order at once.
  QObject::connect(&current, &CurrentOrder::changed, t, [commands = &shell.Commands] { commands->refresh(); });
  // The main tabs' change warns of a missing contract number.
  if (pages.tabControl)
    QObject::connect(pages.tabControl, &QTabWidget::currentChanged, t, [t] { t->CheckContractNumbers(); });
  return t;
}

// The card's picture, summary and copy dialog for the drawing tabs, the
// list's choice and the status step for the later subsystems; nothing while
// the tab is not made.
class TabWindowsInSlot final : public OrderTabWindows {
 public:
  TabWindowsInSlot(const OrdersTabSlot& slot, QWidget* main) : m_slot(slot), m_main(main) {}

  // The picture's widget is the tab's, made after this: watched from the
  // first picture on (or from the repaint given, when the tab is there).
  void WatchPreviewSize(TOrderPreview* preview) {
    if (m_watched == preview) return;
    m_watched = preview;
    QObject::connect(preview, &TOrderPreview::resized, preview, [repaint = m_repaint] {
      if (*repaint) (*repaint)();
    });
  }

  QSize PreviewSize() const override {
    TOrderPreview* preview = m_slot.tab ? m_slot.tab->PreviewWidget() : nullptr;
    return preview ? preview->PictureSize() : QSize();
  }
  void ShowPreview(const QImage& picture) override {
    if (TOrderPreview* preview = m_slot.tab ? m_slot.tab->PreviewWidget() : nullptr) {
      WatchPreviewSize(preview);
      preview->ShowPicture(picture);
    }
  }
  void FollowPreviewSize(std::function<void()> repaint) override {
    *m_repaint = std::move(repaint);
    if (TOrderPreview* preview = m_slot.tab ? m_slot.tab->PreviewWidget() : nullptr) WatchPreviewSize(preview);
  }
  void ShowSummary(const QStringList& lines) override {
    if (!m_slot.tab) return;
    const QList<QLabel*> labels = m_slot.tab->SummaryLabels();
    for (qsizetype i = 0; i < labels.size() && i < lines.size(); ++i)
      if (labels[i]) labels[i]->setText(lines[i]);
  }
  std::optional<QString> AskCopyVersion(const QString& number, const QString& version) override {
    if (!m_slot.tab) return std::nullopt;
    TFormNewVers dialog(m_slot.tab->TextLookup(), m_main);
    dialog.EditVers->setText(version);
    dialog.EditName->setText(number);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Version();
  }
  void ReloadCatalogue() override {
    if (m_slot.tab) m_slot.tab->ReloadCatalog();
  }
  void ReloadLists() override {
    if (!m_slot.tab) return;
    m_slot.tab->ReloadCatalog();
    m_slot.tab->ReloadLookups();
  }
  QList<int> ChosenOrders() const override { return m_slot.tab ? m_slot.tab->ChosenOrders() : QList<int>(); }
  void EnableList(bool enabled) override {
    if (TOrderListPanel* list = m_slot.tab ? m_slot.tab->ListWidget() : nullptr) list->GridOrders->setEnabled(enabled);
  }
  bool RunStatusStep(const zakaz_lstate& entry) override {
    OrdersTab* t = m_slot.tab;
    if (!t) return false;
    OrderStatusStep& step = t->StatusStep();
    step.PendingStatusList = {entry};
    return step.Run();
  }

 private:
  const OrdersTabSlot& m_slot;
  QWidget* m_main;
  // Shared with the connection, which may outlive this.
  std::shared_ptr<std::function<void()>> m_repaint = std::make_shared<std::function<void()>>();
  QPointer<TOrderPreview> m_watched;
};

// The catalogue the tab reads for its pickers, once the tab attached its list.
CDataCatalog* AttachedCatalogue(OrdersWiring& w) { return w.current.Attached() ? w.catalogue : nullptr; }

// The order file commands save the list's current order and join its pop-up
// menu; the catalogue commands show the catalogue this tab reads for its pickers.
void SetLowerHooks(const vls::shell::ShellParts& parts, OrdersWiring& w) {
  parts.hooks.of<vls::files::ui::OrderFileHooks>().orderList = &w.fileList;
  parts.hooks.of<::catalog::ui::CatalogHooks>().catalogue = [&w] { return AttachedCatalogue(w); };
}

// The card's page: its file buttons run the order-file commands of the main
// menu, and its bar gets the controls other subsystems placed there.
void FillCardPage(OrdersWiring& w, QWidget* page) {
  OrdersTab* t = w.Tab();
  TOrderCard* card = t ? t->Card(page) : nullptr;
  if (!card) return;
  vls::shell::BindCommandButton(card->ToolButtonLoadOrder, w.shell.Commands, cmd::LoadOrderFile);
  vls::shell::BindCommandButton(card->ToolButtonSaveOrder, w.shell.Commands, cmd::SaveOrderFile);
  w.placed.Build(*card->ToolBarOrders, vls::shell::places::OrderCardTools);
  // Another interface language is applied at once: the card's own texts follow it.
  QPointer<TOrderCard> shown(card);
  QPointer<OrdersTab> tab(t);
  CurrentOrder* current = &w.current;
  w.shell.TextsApplied.append([shown, tab, current] {
    if (tab) tab->FollowLanguage();
    if (shown) shown->ApplyOwnTexts();
    current->FollowLanguage();
  });
}

// The order list's panel, with its placed controls and the kept "Все Заказы":
// the next start lists what this one did.
void FillListPage(OrdersWiring& w, QWidget* page) {
  OrdersTab* t = w.Tab();
  if (!t) return;
  vls::shell::Shell& shell = w.shell;
  TOrderListPanel* list = t->ListPanel(page);
  w.placed.Build(*list->PopupMenuGrid, vls::shell::places::OrderListMenu);
  w.placed.Build(*list->ToolRow, list, vls::shell::places::OrderListTools);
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
}

// The order list follows the main tab when the installation asks for it.
void FollowMainTab(OrdersWiring& w, int page) {
  OrdersTab* t = w.slot.tab;
  TOrderListPanel* list = t ? t->ListWidget() : nullptr;
  if (!list) return;
  QSplitter* splitter = w.pages.orderListSplitter;
  const int width = list->FollowMainTab(page == 0);
  if (width < 0 || page == 0 || !splitter || splitter->count() != 2) return;
  const int total = splitter->sizes().value(0) + splitter->sizes().value(1);
  splitter->setSizes({qMax(0, total - width), width});
}

// The card and the list follow the dealer layout of the main window: the
// networked dealer's add-sheet button loads an order file.
void FollowDealerLayout(OrdersWiring& w) {
  OrdersTab* t = w.slot.tab;
  if (!t) return;
  vls::shell::Shell& shell = w.shell;
  t->ApplyDealerLayout(qMax(0, shell.State.Settings.wide_val));
  if (TOrderListPanel* list = t->ListWidget()) {
    list->Tool_add_polotno->setVisible(true);
    if (shell.State.Settings.NetDealerMode != 0) {
      vls::shell::BindCommandButton(list->Tool_add_polotno, shell.Commands, cmd::LoadOrderFile);
      list->Tool_add_polotno->setToolTip(shell.text(txt::LoadOrderFile));
    }
  }
  w.placed.FollowLayout();
}

void StartTab(OrdersWiring& w) {
  if (OrdersTab* t = w.slot.tab) {
    t->Start();
    t->StartScanner(w.shell.State.DataFolder);
  }
}

// The commands of the tab run while it exists (or has orders); those that
// open a window of another subsystem wait for that window.
void NewOrder(OrdersWiring& w) {
  if (OrdersTab* t = w.slot.tab) t->NewOrder();
}
void DeleteOrder(OrdersWiring& w) {
  if (OrdersTab* t = w.slot.tab) t->DeleteOrder();
}
void CopyOrder(OrdersWiring& w) {
  if (OrdersTab* t = w.slot.tab) t->CopyCurrent(CopyKind::Copy);
}
void ArchivePeriod(OrdersWiring& w) {
  if (OrdersTab* t = w.slot.tab) t->ArchivePeriod();
}
void OpenArchive(OrdersWiring& w) {
  OrdersTab* t = w.slot.tab;
  QWidget* window = w.windows.window(kArchiveWindow, w.main);
  if (!t || !window) return;
  ShowModal(window);
  // Orders the window took out of the archive join the list.
  w.current.Follow(OrderChange::ListRows());
}
void OpenMountPlan(OrdersWiring& w) {
  QWidget* window = w.windows.window(kMountPlanWindow, w.main);
  if (w.slot.tab && window) ShowModal(window);
}
void OpenClients(OrdersWiring& w) {
  if (OrdersTab* t = w.slot.tab) t->OpenClients(0);
}

bool TabExists(OrdersWiring& w) { return w.slot.tab != nullptr; }
bool HasOrders(OrdersWiring& w) { return w.slot.tab && w.slot.tab->Controller().Rows().Count() > 0; }
bool ArchiveWindowThere(OrdersWiring& w) { return TabExists(w) && w.windows.hasWindow(kArchiveWindow); }
bool MountPlanThere(OrdersWiring& w) { return TabExists(w) && w.windows.hasWindow(kMountPlanWindow); }
bool ClientsWindowThere(OrdersWiring& w) { return TabExists(w) && w.windows.hasWindow(kClientsWindow); }

const vls::shell::CommandRow<OrdersWiring> OrderCommands[] = {
    {cmd::NewOrder, &NewOrder, &TabExists},
    {cmd::DeleteOrder, &DeleteOrder, &HasOrders},
    {cmd::CopyOrder, &CopyOrder, &HasOrders},
    {cmd::ArchivePeriod, &ArchivePeriod, &TabExists},
    {cmd::OpenArchive, &OpenArchive, &ArchiveWindowThere},
    {cmd::PlanMounting, &OpenMountPlan, &MountPlanThere},
    {cmd::Clients, &OpenClients, &ClientsWindowThere},
};

// The list's pop-up menu runs the order-file load and the cloud download
// of the main window, enabled as they are.
void PlaceListMenuCommands(vls::shell::CommandRegistry& commands) {
  namespace places = vls::shell::places;
  commands.place({.place = places::OrderListMenu,
                  .name = QStringLiteral("menupopup_load_zak"),
                  .command = cmd::LoadOrderFile,
                  .text = vls::txt::LoadOrderFile});
  commands.place({.place = places::OrderListMenu,
                  .name = QStringLiteral("menupopup_load_server"),
                  .command = cmd::LoadOrderFromServer,
                  .text = vls::txt::DownloadDataServer2});
}

}  // namespace

OrdersTab* FindOrdersTab(const vls::shell::ShellParts& parts) { return parts.hooks.of<OrdersTabSlot>().tab; }

void RegisterOrdersTab(vls::shell::ShellParts& parts) {
  vls::shell::Shell& shell = parts.shell;
  OrdersTabSlot* slot = &parts.hooks.of<OrdersTabSlot>();
  auto w = std::shared_ptr<OrdersWiring>(new OrdersWiring{
      shell, parts.windows, parts.mainWindow, parts.main, parts.prompt, *parts.currentOrder, parts.catalogue,
      parts.hooks.of<OrderTabHooks>(), parts.hooks.of<StatusStepHooks>(), *slot,
      vls::shell::PlacedCommands(shell.Commands,
                                 [&shell](vls::TextId number) { return shell.State.TextTable.text(number); })});
  parts.hooks.of<OrderTabServices>().tab = std::make_shared<TabWindowsInSlot>(*slot, parts.mainWindow);
  SetLowerHooks(parts, *w);
  PlaceListMenuCommands(shell.Commands);
  parts.windows.registerPage(QStringLiteral("TabInput"), [w](QWidget* page) { FillCardPage(*w, page); });
  parts.windows.registerPage(QStringLiteral("Panel18"), [w](QWidget* page) { FillListPage(*w, page); });
  shell.TabChanged.append([w](int page) { FollowMainTab(*w, page); });
  shell.DealerLayout.append([w] { FollowDealerLayout(*w); });
  shell.MainBlock.append([w] { StartTab(*w); });
  vls::shell::AttachCommands(shell.Commands, w, OrderCommands);
}

}  // namespace vls::orders::ui
