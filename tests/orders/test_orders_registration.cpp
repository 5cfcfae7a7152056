// The orders tab inside the real main window: its pages are filled at
// start-up, the list opens, and the order commands of the menu are attached
// (the clients command stays off while the clients window does not exist).

#include "app/shell/formmain.h"
#include "app/shell/menubar.h"
#include "orders/currentorder.h"
#include "orders/orderlistquery.h"
#include "orders/ordernumbering.h"
#include "orders/ui/neworderdialog.h"
#include "orders/ui/ordercard.h"
#include "orders/ui/orderlistmodel.h"
#include "orders/ui/orderlistpanel.h"
#include "orders/ui/orderstab.h"
#include "orders/ui/registerorders.h"
#include "platform/database.h"
#include "platform/settingsstore.h"
#include "platform/transaction.h"
#include "shell/shellparts.h"
#include "tests/support/mainwindowtest.h"
#include "tests/support/qstring_print.h"
#include "orders/textids.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QFormLayout>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace vls::orders::ui;

TEST(OrdersTabInMainWindow, PagesCommandsAndListAtStartUp) {
  vls::test::RunningMainWindow run;
  TFormMain& window = run.window;
  ASSERT_TRUE(run.Construct({}));
  EXPECT_EQ(FindOrdersTab(window.parts()), nullptr);
  ASSERT_TRUE(run.StartUp());

  OrdersTab* tab = FindOrdersTab(window.parts());
  ASSERT_NE(tab, nullptr);
  EXPECT_NE(window.TabInput->findChild<TOrderCard*>(), nullptr);
  EXPECT_NE(window.PanelOrderList->findChild<TOrderListPanel*>(), nullptr);
  EXPECT_TRUE(tab->Controller().Rows().IsOpen());
  EXPECT_TRUE(window.Commands.isEnabled(vls::cmd::NewOrder));
  // Delete and copy need an order.
  EXPECT_FALSE(window.Commands.isEnabled(vls::cmd::DeleteOrder));
  EXPECT_FALSE(window.Commands.isEnabled(vls::cmd::CopyOrder));
  EXPECT_TRUE(window.Commands.isEnabled(vls::cmd::ArchivePeriod));
  // Windows of other subsystems that do not exist yet keep their commands off.
  for (const vls::shell::CommandId id :
       {vls::cmd::Clients, vls::cmd::OpenArchive, vls::cmd::DefectInspection, vls::cmd::PlanMounting})
    EXPECT_FALSE(window.Commands.isEnabled(id)) << id;

  // An order made by another workstation shows after a refresh.
  run.InsertOrder({.number = 5});
  run.RefreshOrders();
  EXPECT_EQ(tab->Controller().Rows().Count(), 1);
  EXPECT_EQ(tab->CardWidget()->EditNumber->text(), "5");
  EXPECT_TRUE(window.Commands.isEnabled(vls::cmd::DeleteOrder));
  EXPECT_TRUE(window.Commands.isEnabled(vls::cmd::CopyOrder));
  EXPECT_TRUE(run.prompt.asked().isEmpty())
      << (run.prompt.texts().isEmpty() ? "" : run.prompt.texts().first().toStdString());
}

namespace {

bool HasCyrillic(const QString& text) {
  for (QChar c : text)
    if (c.unicode() >= 0x0400 && c.unicode() <= 0x04FF) return true;
  return false;
}

// Every caption a person reads on `root` and below: window titles, labels,
// buttons, boxes, tab texts, group titles, list items of fixed lists, column
// titles, actions and menus, tool tips. Data shown in fields is not a caption.
QStringList CyrillicCaptions(QWidget* root) {
  QStringList found;
  auto check = [&](const QObject* where, const QString& what, const QString& text) {
    if (HasCyrillic(text)) found << where->objectName() + " " + what + ": " + text;
  };
  QList<QWidget*> widgets = root->findChildren<QWidget*>();
  widgets.prepend(root);
  // Lists filled from the database hold data, not captions.
  const QStringList dataLists{vls::orders::card::Client, vls::orders::card::Catalogue, vls::orders::card::Texture,
                              vls::orders::card::Colour, vls::orders::card::Mounter,   "ComboGrClient"};
  for (QWidget* w : widgets) {
    if (w->isWindow()) check(w, "title", w->windowTitle());
    check(w, "tool tip", w->toolTip());
    if (auto* l = qobject_cast<QLabel*>(w)) check(w, "label", l->text());
    if (auto* b = qobject_cast<QAbstractButton*>(w)) check(w, "button", b->text());
    if (auto* g = qobject_cast<QGroupBox*>(w)) check(w, "group", g->title());
    if (auto* t = qobject_cast<QTabWidget*>(w))
      for (int i = 0; i < t->count(); ++i) check(w, "tab", t->tabText(i));
    if (auto* c = qobject_cast<QComboBox*>(w); c && !dataLists.contains(c->objectName()))
      for (int i = 0; i < c->count(); ++i) check(w, "item", c->itemText(i));
    if (auto* v = qobject_cast<QAbstractItemView*>(w); v && v->model())
      for (int i = 0; i < v->model()->columnCount(); ++i)
        check(w, "column", v->model()->headerData(i, Qt::Horizontal).toString());
    for (QAction* a : w->actions()) {
      check(a, "action", a->text());
      check(a, "action tip", a->toolTip() == a->text() ? QString() : a->toolTip());
    }
  }
  for (QAction* a : root->findChildren<QAction*>()) check(a, "action", a->text());
  for (QMenu* m : root->findChildren<QMenu*>()) check(m, "menu", m->title());
  return found;
}

}  // namespace

// The main window in English as a new user finds it: no Russian caption on
// the orders tab, its list, menus and dialogs; it fits a 1366x768 screen.
TEST(OrdersTabInMainWindow, EnglishWindowFitsASmallScreenWithoutRussianCaptions) {
  vls::test::RunningMainWindow run(QLocale::English);
  TFormMain& window = run.window;
  ASSERT_TRUE(run.Start({}));
  ASSERT_EQ(window.State.TextTable.slot(), 1);
  OrdersTab* tab = FindOrdersTab(window.parts());
  ASSERT_NE(tab, nullptr);

  const QSize least = window.minimumSizeHint().expandedTo(window.minimumSize());
  EXPECT_LE(least.width(), 1366) << least.width();
  EXPECT_LE(least.height(), 768 - 40) << least.height();  // room for the desktop's panel
  // Shrunk to the small screen, the card's sections are reached by scrolling.
  window.resize(1366, 728);
  QApplication::processEvents();
  TOrderCard* card = tab->CardWidget();
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->ScrollCard->isVisible());
  QWidget* defect = card->findChild<QWidget*>("PanelBrak");
  ASSERT_NE(defect, nullptr);
  card->ScrollCard->ensureWidgetVisible(card->ButtonDefectOk);
  QApplication::processEvents();
  EXPECT_TRUE(card->ScrollCard->viewport()->rect().contains(
      card->ButtonDefectOk->mapTo(card->ScrollCard->viewport(), card->ButtonDefectOk->rect().center())));

  // An order to see; the search box shows what is typed.
  run.InsertOrder({.number = 5});
  run.RefreshOrders();
  QTest::keyClicks(tab->ListWidget()->EditSearch, "12345");
  EXPECT_EQ(tab->ListWidget()->EditSearch->text(), "12345");
  EXPECT_GE(tab->ListWidget()->EditSearch->width(), 60);

  // The orders tab's page, the order list with its popup menu, the tab texts.
  QStringList russian = CyrillicCaptions(window.TabInput) + CyrillicCaptions(window.PanelOrderList);
  for (int i = 0; i < window.PageControlMain->count(); ++i)
    if (HasCyrillic(window.PageControlMain->tabText(i))) russian << window.PageControlMain->tabText(i);
  EXPECT_TRUE(russian.isEmpty()) << russian.join("\n").toStdString();
  // The status bar's panel names the page in English too.
  auto* panel = window.StatusBarMain->findChild<QLabel*>(QStringLiteral("StatusPanel0"));
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->isVisible());
  EXPECT_EQ(panel->text(), "Order");

  // Every entry of the main menu and of its sub-menus, hidden ones included.
  QStringList inMenu;
  std::function<void(const QList<QAction*>&)> walkMenu = [&](const QList<QAction*>& actions) {
    for (QAction* a : actions) {
      if (a->isSeparator()) continue;
      if (a->text().isEmpty() || HasCyrillic(a->text())) inMenu << a->objectName() + ": " + a->text();
      if (a->menu()) walkMenu(a->menu()->actions());
    }
  };
  walkMenu(window.MainMenuBar()->actions());
  EXPECT_TRUE(inMenu.isEmpty()) << inMenu.join("\n").toStdString();
  // The walk reached the entries deep in the sub-menus.
  const std::pair<vls::shell::CommandId, const char*> deep[] = {
      {vls::cmd::DealerCeilingsReport, "Dealer ceilings report"},
      {vls::cmd::SalaryReport, "Salary report"},
      {vls::cmd::ComponentTypes, "Type of component"}};
  for (const auto& [id, caption] : deep)
    EXPECT_EQ(window.MainMenuBar()->findChild<QAction*>(id.toString())->text().remove(u'&'), caption) << id;

  // The dialogs of the order commands.
  QStringList dialogs;
  auto walkAndClose = [&] {
    QTimer::singleShot(0, [&] {
      QWidget* d = QApplication::activeModalWidget();
      if (!d) return;
      dialogs << d->objectName();
      if (d->objectName() == "DlgDateArch") {
        EXPECT_EQ(d->windowTitle().trimmed(), "Add the orders to the archive");
      }
      const QStringList inDialog = CyrillicCaptions(d);
      EXPECT_TRUE(inDialog.isEmpty()) << d->objectName().toStdString() << "\n" << inDialog.join("\n").toStdString();
      if (auto* dialog = qobject_cast<QDialog*>(d)) dialog->reject();
    });
  };
  walkAndClose();
  tab->NewOrder();
  walkAndClose();
  tab->FilterOrders();
  walkAndClose();
  tab->CopyCurrent(vls::orders::CopyKind::Copy);
  walkAndClose();
  tab->ArchivePeriod();
  EXPECT_EQ(dialogs, (QStringList{"InsertZakazDlg1", "FormSortZak", "FormNewVers", "DlgDateArch"}));
}

// A client named as markup made the main window 20616 x 20185 pixels (the
// caption took the name as HTML), and a 49-character nick made it 1385
// pixels wide: stored text stays text, and a long caption is shortened
// within the window.
TEST(OrdersTabInMainWindow, HostileAndLongClientTextsStayTextWithinTheWindow) {
  vls::test::RunningMainWindow run;
  ASSERT_TRUE(run.Start({}));
  TFormMain& window = run.window;
  const QString hostile = QStringLiteral("<img width=20000 height=20000 src=a>");
  const QString nick = QString(49, QChar(u'Ш'));
  const qint64 id = run.InsertOrder({.number = 5, .client = nick, .more = {{"name", hostile}, {"company", hostile}}});
  ASSERT_TRUE(run.RefreshOrders(id));
  ASSERT_TRUE(run.ShowTab(window.TabInput));
  QApplication::processEvents();
  TOrderCard* card = FindOrdersTab(window.parts())->CardWidget();
  ASSERT_NE(card, nullptr);
  ASSERT_TRUE(card->LabelClientNumber->text().contains(nick));

  const QSize least = window.minimumSizeHint().expandedTo(window.minimumSize());
  EXPECT_LE(least.width(), 1366);
  EXPECT_LE(least.height(), 768);
  EXPECT_LE(window.width(), 1366);
  EXPECT_LE(card->LabelClientNumber->width(), card->width());
  // Every label on screen shows its text as text, and so does a tool tip.
  QStringList rich;
  for (const QLabel* label : window.findChildren<QLabel*>())
    if (label->isVisible() && label->textFormat() != Qt::PlainText) rich << label->objectName() + ": " + label->text();
  EXPECT_TRUE(rich.isEmpty()) << rich.join("\n").toStdString();
  QToolTip::showText(window.mapToGlobal(QPoint(100, 100)), hostile, &window);
  const QLabel* tip = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->inherits("QTipLabel")) tip = qobject_cast<const QLabel*>(w);
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->textFormat(), Qt::PlainText);
  EXPECT_LT(tip->sizeHint().width(), 1366);
  QToolTip::hideText();
  StartupComplete = false;
}

// Deleted orders are listed by the search keyword, only the user's own, and
// the list's "Восстановить" brings the current one back to the normal list.
TEST(OrdersTabInMainWindow, DeletedOrdersAreListedAndRestored) {
  vls::test::RunningMainWindow run;
  ASSERT_TRUE(run.Start({}));
  TFormMain& window = run.window;
  vls::ScriptedPrompt& prompt = run.prompt;
  OrdersTab* tab = FindOrdersTab(window.parts());
  ASSERT_NE(tab, nullptr);
  vls::Database& db = *window.Core.ADOConnection;
  const int user = window.State.Settings.UserId;
  const int live = int(run.InsertOrder({.number = 5, .parts = 3}));
  const int deleted = int(run.InsertOrder({.number = 6, .parts = 3, .status = 1}));
  run.InsertOrder({.number = 7, .parts = 3, .status = 1, .manager = user + 1});  // another user's deleted order

  TOrderListPanel* list = tab->ListWidget();
  run.RefreshOrders();
  vls::orders::OrdersController& c = tab->Controller();
  EXPECT_EQ(c.Rows().Count(), 1);
  EXPECT_EQ(c.CurrentOrderId(), live);

  QTest::keyClicks(list->EditSearch, "qelvin482");
  QTest::keyClick(list->EditSearch, Qt::Key_Return);
  EXPECT_EQ(c.Rows().Count(), 1);
  EXPECT_EQ(c.CurrentOrderId(), deleted);
  EXPECT_EQ(tab->CardWidget()->EditNumber->text(), "6");

  QAction* restore = list->PopupMenuGrid->findChild<QAction*>("N13");
  ASSERT_NE(restore, nullptr);
  emit list->PopupMenuGrid->aboutToShow();
  EXPECT_TRUE(restore->isEnabled());
  restore->trigger();
  EXPECT_EQ(c.Rows().Count(), 0) << "the restored order left the deleted orders";

  list->EditSearch->clear();
  list->ToolButtonSearch->click();
  EXPECT_EQ(c.Rows().Count(), 2);
  EXPECT_GE(c.Rows().RowOf(deleted), 0);
  EXPECT_EQ(db.scalar("select nsatzak from zakaz where id_zakaz=?", {deleted}).toInt(), 1);
  // A live order offers nothing to restore (it would only lose its production status).
  c.SetCurrentRow(c.Rows().RowOf(live));
  emit list->PopupMenuGrid->aboutToShow();
  EXPECT_FALSE(restore->isEnabled());
  tab->RestoreCurrent();
  EXPECT_EQ(db.scalar("select nsatzak from zakaz where id_zakaz=?", {live}).toInt(), 3);
  EXPECT_TRUE(prompt.asked().isEmpty()) << (prompt.texts().isEmpty() ? "" : prompt.texts().first().toStdString());
}

// "Все Заказы" was forgotten at every start: the start lists what the user
// chose last, and the choice is kept again.
TEST(OrdersTabInMainWindow, AllGroupsChoiceIsKeptForTheNextStart) {
  vls::test::RunningMainWindow run;
  {
    vls::SettingsStore store(run.inst.settingsPath());
    store.setValue(QStringLiteral("orders_all_groups"), QStringLiteral("1"));
    store.sync();
  }
  ASSERT_TRUE(run.Start({}));
  OrdersTab* tab = FindOrdersTab(run.window.parts());
  ASSERT_NE(tab, nullptr);
  vls::Database& db = *run.window.Core.ADOConnection;
  db.exec(
      "insert into zakaz(numzak,numzaks,nsatzak,status,fmultfakt,id_man,id_group,zakdate) "
      "values(8,'8',3,0,0,?,?,45000)",
      {run.window.State.Settings.UserId, run.window.State.UserGroup + 7});
  TOrderListPanel* list = tab->ListWidget();
  EXPECT_TRUE(list->CheckBoxAllGroups->isChecked());
  list->ToolButtonupdate_order->click();
  EXPECT_EQ(tab->Controller().Rows().Count(), 1) << "the order of another group is listed";
  list->CheckBoxAllGroups->click();
  EXPECT_EQ(vls::SettingsStore(run.inst.settingsPath()).text(QStringLiteral("orders_all_groups")), "0");
  StartupComplete = false;
}

// The main window whose order-file command only counts how often it ran.
class OrdersTabCountingFileLoads : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(run.Start({[this](vls::shell::ShellParts& parts) {
      parts.shell.Commands.setHandler(vls::cmd::LoadOrderFile, [this] { ++loads; });
    }}));
    tab = FindOrdersTab(run.window.parts());
    ASSERT_NE(tab, nullptr);
  }

  int loads = 0;
  vls::test::RunningMainWindow run;
  OrdersTab* tab = nullptr;
};

// The list's pop-up menu offers only what can run: the commands on an order
// need one, clearing the replication flag needs several chosen, and the items
// of other subsystems' commands (an order file, the cloud download) follow
// those commands.
TEST_F(OrdersTabCountingFileLoads, PopupItemsAreOnlyEnabledWhenTheyCanRun) {
  TOrderListPanel* list = tab->ListWidget();
  QMenu* menu = list->PopupMenuGrid;
  auto item = [menu](const char* name) {
    QAction* a = menu->findChild<QAction*>(name);
    EXPECT_NE(a, nullptr) << name;
    return a;
  };
  const char* onOrder[] = {"menupopup_copy_zak", "Menu_add_polotno", "MenuItem1", "Menu_setnumzak", "menu_brak"};
  QAction* load = item("menupopup_load_zak");
  QAction* download = item("menupopup_load_server");
  QAction* clearFlag = item("N54");
  ASSERT_TRUE(load && download && clearFlag);
  EXPECT_EQ(load->text(), "Загрузить заказ из файла");

  run.RefreshOrders();
  ASSERT_EQ(tab->Controller().Rows().Count(), 0);
  // Without an order nothing on the card takes a payment, a shipment or a defect.
  QGroupBox* defects = tab->CardWidget()->findChild<QGroupBox*>("PanelBrak");
  QGroupBox* payment = tab->CardWidget()->findChild<QGroupBox*>("Panel2");
  QGroupBox* shipment = tab->CardWidget()->findChild<QGroupBox*>("PanelShip");
  ASSERT_TRUE(defects && payment && shipment);
  for (QGroupBox* group : {defects, payment, shipment})
    EXPECT_FALSE(group->isEnabled()) << group->title().toStdString() << " without an order";
  emit menu->aboutToShow();
  for (const char* name : onOrder) EXPECT_FALSE(item(name)->isEnabled()) << name << " without an order";
  EXPECT_TRUE(load->isEnabled());
  EXPECT_FALSE(download->isEnabled()) << "no cloud download in this program";
  load->trigger();
  EXPECT_EQ(loads, 1);

  for (int n : {1, 2}) run.InsertOrder({.number = n});
  run.RefreshOrders();
  ASSERT_EQ(tab->Controller().Rows().Count(), 2);
  // The first row alone chosen, whatever keys an earlier test left held.
  list->GridOrders->selectionModel()->select(list->GridOrders->model()->index(0, 0),
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  emit menu->aboutToShow();
  for (const char* name : onOrder) EXPECT_TRUE(item(name)->isEnabled()) << name;
  for (QGroupBox* group : {defects, payment, shipment}) EXPECT_TRUE(group->isEnabled()) << group->title().toStdString();
  EXPECT_FALSE(clearFlag->isEnabled()) << "one order is no selection";
  list->GridOrders->selectionModel()->select(list->GridOrders->model()->index(1, 0),
                                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
  emit menu->aboutToShow();
  EXPECT_TRUE(clearFlag->isEnabled());
}

// In the networked dealer layout the add-film button of the list loads an
// order file and nothing else; in the local layout it adds a sheet.
TEST_F(OrdersTabCountingFileLoads, AddFilmButtonLoadsAnOrderFileInTheNetworkedLayout) {
  TFormMain& window = run.window;
  run.InsertOrder({.number = 3});
  TOrderListPanel* list = tab->ListWidget();
  run.RefreshOrders();
  ASSERT_EQ(tab->Controller().Rows().Count(), 1);
  int dialogs = 0;
  auto clickAddFilm = [&] {
    QTimer::singleShot(0, [&dialogs] {
      if (QWidget* dialog = QApplication::activeModalWidget()) {
        ++dialogs;
        dialog->close();
      }
    });
    list->Tool_add_polotno->click();
    QApplication::processEvents();
  };

  clickAddFilm();
  EXPECT_EQ(loads, 0);
  EXPECT_EQ(dialogs, 1) << "the sheet's version dialog";

  window.State.Settings.NetDealerMode = 1;
  window.ApplyUserInterface(1, 0);
  clickAddFilm();
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(dialogs, 1) << "no sheet is asked for";
}

// Archiving the chosen rows from the list's menu: the question counts them
// with "order" in the form the count takes in the interface language.
TEST(OrdersTabInMainWindow, ArchiveQuestionCountsTheChosenOrders) {
  struct Case {
    QLocale::Language language;
    int chosen;
    const char* says;
  };
  const Case cases[] = {
      {QLocale::Russian, 1, "Перенести в архив 1 заказ?"},    {QLocale::Russian, 3, "Перенести в архив 3 заказа?"},
      {QLocale::Russian, 5, "Перенести в архив 5 заказов?"},  {QLocale::English, 1, "Move 1 order to the archive?"},
      {QLocale::English, 2, "Move 2 orders to the archive?"},
  };
  for (const Case& c : cases) {
    vls::test::RunningMainWindow run(c.language);
    ASSERT_TRUE(run.Start({}));
    TFormMain& window = run.window;
    OrdersTab* tab = FindOrdersTab(window.parts());
    ASSERT_NE(tab, nullptr);
    vls::Database& db = *window.Core.ADOConnection;
    for (int n = 1; n <= 5; ++n) run.InsertOrder({.number = n, .parts = 3});
    TOrderListPanel* list = tab->ListWidget();
    run.RefreshOrders();
    ASSERT_EQ(tab->Controller().Rows().Count(), 5);
    list->GridOrders->selectRow(0);
    for (int row = 1; row < c.chosen; ++row)
      list->GridOrders->selectionModel()->select(list->GridOrders->model()->index(row, 0),
                                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
    run.prompt.answer(vls::PromptAnswer::No);
    QAction* archive = list->PopupMenuGrid->findChild<QAction*>("MenuItem1");
    ASSERT_NE(archive, nullptr);
    emit list->PopupMenuGrid->aboutToShow();
    archive->trigger();
    ASSERT_EQ(run.prompt.texts().size(), 1);
    EXPECT_TRUE(run.prompt.texts().first().startsWith(QString::fromUtf8(c.says)))
        << run.prompt.texts().first().toStdString();
    EXPECT_EQ(db.scalar("select count(*) from zakaz where status=0").toInt(), 5) << "answered No";
  }
}

// "Назначить номер заказа с сервера" asks before it renumbers, naming the
// number now and the one to come, and numbers as the local mode numbers
// every order: the client's name stays in the number.
TEST(OrdersTabInMainWindow, RenumberingAsksFirstAndKeepsTheNameInTheNumber) {
  vls::test::RunningMainWindow run;
  ASSERT_TRUE(run.Start({}));
  TFormMain& window = run.window;
  vls::Database& db = *window.Core.ADOConnection;
  window.State.Settings.type_k = vls::orders::GlobalNumbering;
  window.State.Settings.nikdealer.clear();
  db.exec("update sdparam set numzak=4");
  const qint64 id = run.InsertOrder({.number = 1,
                                     .numberText = QStringLiteral("Ivan Petrov-1"),
                                     .more = {{QStringLiteral("name"), QStringLiteral("Ivan Petrov")}}});
  run.RefreshOrders();
  OrdersTab* tab = FindOrdersTab(window.parts());
  ASSERT_NE(tab, nullptr);
  TOrderListPanel* list = tab->ListWidget();
  QAction* renumber = list->PopupMenuGrid->findChild<QAction*>("Menu_setnumzak");
  ASSERT_NE(renumber, nullptr);
  emit list->PopupMenuGrid->aboutToShow();
  ASSERT_TRUE(renumber->isEnabled());
  const auto number = [&] { return db.scalar("select numzaks from zakaz where id_zakaz=?", {id}).toString(); };

  run.prompt.answer(vls::PromptAnswer::No);
  renumber->trigger();
  ASSERT_EQ(run.prompt.texts().size(), 1);
  EXPECT_EQ(run.prompt.texts().first(),
            QStringLiteral("Заказ «Ivan Petrov-1» получит следующий номер счётчика: «Ivan Petrov-4». Новый номер "
                           "покажут его листы, документы и письма, а прежний номер не вернуть. Перенумеровать заказ?"));
  EXPECT_EQ(number(), "Ivan Petrov-1") << "answered No: nothing changed";
  EXPECT_EQ(db.scalar("select numzak from sdparam").toInt(), 4) << "no number taken";

  run.prompt.answer(vls::PromptAnswer::Yes);
  renumber->trigger();
  EXPECT_EQ(number(), "Ivan Petrov-4");
  EXPECT_EQ(db.scalar("select numzak from sdparam").toInt(), 5);
}

// A new order for a new client typed into the dialog and added to the base:
// the client row is made and the order is booked to it.
TEST(OrdersTabInMainWindow, NewOrderAddsTheTypedClientToTheBase) {
  vls::test::RunningMainWindow run;
  ASSERT_TRUE(run.Start({}));
  TFormMain& window = run.window;
  vls::Database& db = *window.Core.ADOConnection;
  const int clients = db.scalar("select count(*) from client").toInt();
  QTimer::singleShot(0, [&] {
    auto* dlg = qobject_cast<TInsertZakazDlg1*>(QApplication::activeModalWidget());
    ASSERT_NE(dlg, nullptr);
    // The dialog starts on the new client, to be added to the base; an
    // apostrophe is not typed.
    EXPECT_EQ(dlg->PageControlClient->currentWidget(), dlg->TabSheetNewClient);
    EXPECT_EQ(dlg->focusWidget(), dlg->Editfio) << "the name is typed at once";
    EXPECT_TRUE(dlg->CheckBoxAddToBase->isChecked());
    // The captions the language pass gives the dialog.
    EXPECT_EQ(dlg->PageControlClient->tabText(0), QStringLiteral("Новый клиент"));
    EXPECT_EQ(dlg->GridClients->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("ФИО"));
    auto* fio =
        qobject_cast<QLabel*>(static_cast<QFormLayout*>(dlg->TabSheetNewClient->layout())->labelForField(dlg->Editfio));
    ASSERT_NE(fio, nullptr);
    EXPECT_EQ(fio->text(), QStringLiteral("ФИО"));
    QTest::keyClicks(dlg->Editfio, "Kuznetsov'");
    dlg->Edittel->setFocus();
    QTest::keyClicks(dlg->Edittel, "555-12");
    dlg->findChild<QPushButton*>("OKBtn")->click();
  });
  window.Commands.refresh();
  ASSERT_TRUE(window.Commands.trigger(vls::cmd::NewOrder));
  // The next new order starts empty, typed from the name again.
  bool emptyAtName = false;
  QTimer::singleShot(0, [&] {
    auto* dlg = qobject_cast<TInsertZakazDlg1*>(QApplication::activeModalWidget());
    ASSERT_NE(dlg, nullptr);
    emptyAtName =
        dlg->focusWidget() == dlg->Editfio && dlg->Editfio->text().isEmpty() && dlg->Edittel->text().isEmpty();
    dlg->reject();
  });
  ASSERT_TRUE(window.Commands.trigger(vls::cmd::NewOrder));
  EXPECT_TRUE(emptyAtName);
  ASSERT_EQ(db.scalar("select count(*) from client").toInt(), clients + 1);
  const vls::RowSet client = db.query("select id_client,id_server,tel,numzak from client where name='Kuznetsov'");
  ASSERT_EQ(client.recordCount(), 1);
  const int order = FindOrdersTab(window.parts())->Controller().CurrentOrderId();
  ASSERT_GT(order, 0);
  const vls::RowSet row = db.query("select id_client,name,numzak from zakaz where id_zakaz=?", {order});
  EXPECT_EQ(row.asString("name"), "Kuznetsov");
  EXPECT_EQ(row.asInt("id_client"), client.asInt("id_server"));
  EXPECT_GT(row.asInt("id_client"), 0);
  EXPECT_EQ(row.asInt("numzak"), 1);
  EXPECT_TRUE(run.prompt.asked().isEmpty())
      << (run.prompt.texts().isEmpty() ? "" : run.prompt.texts().first().toStdString());
}

// A new order on an order counter at the end of the numbers is refused with
// what happened and what to do, in the interface language; no order, no
// client is made and the counter stays (it never wraps to a negative number).
TEST(OrdersTabInMainWindow, ANewOrderOnACounterAtItsEndIsRefusedAndSaysWhatToDo) {
  vls::test::RunningMainWindow run;
  ASSERT_TRUE(run.Start({}));
  TFormMain& window = run.window;
  vls::Database& db = *window.Core.ADOConnection;
  window.State.Settings.type_k = vls::orders::GlobalNumbering;
  db.exec("update sdparam set numzak=2147483647");
  const int clients = db.scalar("select count(*) from client").toInt();
  const int orders = db.scalar("select count(*) from zakaz").toInt();
  QTimer::singleShot(0, [&] {
    auto* dlg = qobject_cast<TInsertZakazDlg1*>(QApplication::activeModalWidget());
    ASSERT_NE(dlg, nullptr);
    QTest::keyClicks(dlg->Editfio, "Kuznetsov");
    dlg->findChild<QPushButton*>("OKBtn")->click();
  });
  window.Commands.refresh();
  window.Commands.trigger(vls::cmd::NewOrder);
  const QString told = run.prompt.texts().join(u'|');
  EXPECT_TRUE(told.contains(window.Core.text(vls::txt::OrderNumbersRunOut).arg("2147483647"))) << told.toStdString();
  EXPECT_EQ(db.scalar("select count(*) from zakaz").toInt(), orders);
  EXPECT_EQ(db.scalar("select count(*) from client").toInt(), clients);
  EXPECT_EQ(db.scalar("select numzak from sdparam").toLongLong(), 2147483647);
}

// A client of the base chosen in the add-order dialog by typing a part of its
// name: the list narrows key by key as the database finds the clients, a
// group narrows it further, and the order is booked to the client chosen.
TEST(OrdersTabInMainWindow, NewOrderFindsTheClientTypedIntoTheDialogsSearch) {
  vls::test::RunningMainWindow run;
  ASSERT_TRUE(run.Start({}));
  TFormMain& window = run.window;
  vls::Database& db = *window.Core.ADOConnection;
  const std::pair<const char*, int> clients[] = {
      {"Smirnov Oleg", 71}, {"Smirnova Anna", 72}, {"Petrov Ivan", 71}, {"Sidorov Piotr", 72}};
  for (const auto& [name, group] : clients)
    db.exec("insert into client(name,nik,company,status,typeclient,id_clgroup) values(?,?,'',0,0,?)",
            {QString::fromUtf8(name), QString::fromUtf8(name), group});
  db.exec("update client set id_server=id_client where id_server is null or id_server=0");
  db.exec("insert into clgroup(id_clgroup,name,status) values(71,'Первая',0),(72,'Вторая',0)");
  const int anna = db.scalar("select id_server from client where name=?", {QStringLiteral("Smirnova Anna")}).toInt();
  QStringList shown, inGroup;
  QTimer::singleShot(0, [&] {
    auto* dlg = qobject_cast<TInsertZakazDlg1*>(QApplication::activeModalWidget());
    ASSERT_NE(dlg, nullptr);
    dlg->PageControlClient->setCurrentWidget(dlg->TabSheetClientBase);
    QTest::keyClicks(dlg->EditSearch, QStringLiteral("SMIRN"));
    QAbstractItemModel* m = dlg->GridClients->model();
    for (int r = 0; r < m->rowCount(); ++r) shown << m->index(r, 0).data().toString();
    dlg->ComboGrClient->setCurrentIndex(int(dlg->GroupIds.indexOf(72)));
    for (int r = 0; r < m->rowCount(); ++r) inGroup << m->index(r, 0).data().toString();
    dlg->findChild<QPushButton*>("OKBtn")->click();
  });
  window.Commands.refresh();
  ASSERT_TRUE(window.Commands.trigger(vls::cmd::NewOrder));
  EXPECT_EQ(shown, QStringList({"Smirnov Oleg", "Smirnova Anna"}));
  EXPECT_EQ(inGroup, QStringList({"Smirnova Anna"}));
  const int order = FindOrdersTab(window.parts())->Controller().CurrentOrderId();
  ASSERT_GT(order, 0);
  EXPECT_EQ(db.scalar("select id_client from zakaz where id_zakaz=?", {order}).toInt(), anna);
  EXPECT_TRUE(run.prompt.asked().isEmpty())
      << (run.prompt.texts().isEmpty() ? "" : run.prompt.texts().first().toStdString());
}

// The order filter opened from the list's tool bar is wide enough for the
// window manager to show its whole caption beside the title bar buttons.
TEST(OrdersTabInMainWindow, OrderFilterShowsItsWholeCaption) {
  for (QLocale::Language language : {QLocale::Russian, QLocale::English}) {
    vls::test::RunningMainWindow run(language);
    ASSERT_TRUE(run.Start({}));
    TOrderListPanel* list = FindOrdersTab(run.window.parts())->ListWidget();
    int width = 0, caption = 0;
    QTimer::singleShot(0, [&] {
      auto* dlg = qobject_cast<TFormSortZak*>(QApplication::activeModalWidget());
      ASSERT_NE(dlg, nullptr);
      QFont bold = dlg->font();
      bold.setBold(true);
      caption = QFontMetrics(bold).horizontalAdvance(dlg->windowTitle());
      // Every step and state starts ticked.
      for (QCheckBox* box : dlg->Check) EXPECT_TRUE(box->isChecked()) << box->objectName().toStdString();
      width = dlg->width();
      // The boxes carry the names of the production steps and order states.
      if (language == QLocale::Russian) {
        EXPECT_EQ(dlg->Check[0]->text(), QStringLiteral("новый"));
        EXPECT_EQ(dlg->Check[4]->text(), QStringLiteral("отгружен/установлен"));
        EXPECT_EQ(dlg->Check[5]->text(), QStringLiteral("отложен"));
      }
      dlg->reject();
    });
    list->ToolButtonOrderFilter->click();
    ASSERT_GT(caption, 0);
    EXPECT_GE(width, caption + 100) << QLocale::languageToString(language).toStdString();
  }
}

// An installation with show_client_tel and extended_main_table: the card
// shows the mounting contact's two fields, and the order list narrows on the
// other tabs and widens again on the orders tab.
TEST(OrdersTabInMainWindow, ContactFieldsAndListFollowTheIniSwitches) {
  vls::test::RunningMainWindow run;
  run.inst.writeIni("show_client_tel=1\nextended_main_table=1\n");
  TFormMain& window = run.window;
  ASSERT_TRUE(run.Start({}));
  OrdersTab* tab = FindOrdersTab(window.parts());
  ASSERT_NE(tab, nullptr);
  TOrderCard* card = tab->CardWidget();
  EXPECT_TRUE(card->EditContactName->isVisible());
  EXPECT_TRUE(card->EditContactPhone->isVisible());
  EXPECT_EQ(card->findChild<QLabel*>("Label115")->text(), "ФИО монтаж:");

  OrderGrid* grid = tab->ListWidget()->GridOrders;
  EXPECT_FALSE(grid->isColumnHidden(OrderListModel::ColNote));
  window.PageControlMain->setCurrentIndex(TFormMain::PageCalc);
  EXPECT_TRUE(grid->isColumnHidden(OrderListModel::ColNote));
  EXPECT_TRUE(grid->isColumnHidden(OrderListModel::ColDate));
  // The list's panel keeps room for its own controls.
  EXPECT_EQ(window.PanelOrderList->width(),
            qMax(window.PanelOrderList->minimumSizeHint().width(),
                 40 + grid->columnWidth(OrderListModel::ColNik) + grid->ContentWidth(OrderListModel::ColNumber)));
  window.PageControlMain->setCurrentIndex(TFormMain::PageInput);
  EXPECT_FALSE(grid->isColumnHidden(OrderListModel::ColDate));
  EXPECT_FALSE(grid->isColumnHidden(OrderListModel::ColNote));
}

// The order list shows every client and number whole (on one line, or
// wrapped where the panel is narrow), also those it did not measure when it
// opened: a row read again with a new client and a number
// made of a full name, and a long number far down the list, scrolled to.
TEST(OrdersTabInMainWindow, TheListWidensItsColumnsForRowsReadAgainOrScrolledTo) {
  for (const QLocale::Language language : {QLocale::Russian, QLocale::English}) {
    SCOPED_TRACE(QLocale::languageToString(language).toStdString());
    vls::test::RunningMainWindow run(language);
    ASSERT_TRUE(run.Start({}));
    // Newest first: the order read again heads the list, the long number of
    // the oldest order stands below the rows measured at opening.
    const qint64 renamed = run.InsertOrder({.number = 1, .client = QStringLiteral("Кузя"), .date = 45100});
    for (int i = 0; i < 80; ++i)
      run.InsertOrder({.number = 100 + i, .client = QStringLiteral("Кузя"), .date = 45090.0 - i});
    const QString farNumber = QStringLiteral("Кузнецова Анна Викторовна-12");
    run.InsertOrder({.number = 12, .numberText = farNumber, .client = QStringLiteral("Кузя"), .date = 44000});
    run.RefreshOrders();
    OrdersTab* tab = FindOrdersTab(run.window.parts());
    ASSERT_NE(tab, nullptr);
    OrderGrid* grid = tab->ListWidget()->GridOrders;
    QCoreApplication::processEvents();
    const QAbstractItemModel* model = grid->model();
    // What a cell needs to show its text whole, as the window's own font draws it.
    const auto needs = [&](int row, int column) {
      const QModelIndex at = model->index(row, column);
      const QVariant font = at.data(Qt::FontRole);
      const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : grid->font());
      return metrics.horizontalAdvance(at.data().toString()) +
             2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
    };
    // Whole on one line, or wrapped over the lines its row was made tall for
    // (a narrow panel: the client column gives way, the number wraps last).
    const auto whole = [&](int row, int column) {
      if (grid->columnWidth(column) + 1 >= needs(row, column)) return true;
      const QModelIndex at = model->index(row, column);
      const QFontMetrics metrics(at.data(Qt::FontRole).value<QFont>());
      const int inner =
          grid->columnWidth(column) - (needs(row, column) - metrics.horizontalAdvance(at.data().toString()));
      const QRect lines = metrics.boundingRect(QRect(0, 0, inner, 1 << 20), Qt::TextWordWrap, at.data().toString());
      return lines.width() <= inner && lines.height() <= grid->rowHeight(row);
    };
    const auto rowOf = [&](const QString& number) {
      for (int r = 0; r < model->rowCount(); ++r)
        if (model->index(r, OrderListModel::ColNumber).data().toString() == number) return r;
      return -1;
    };

    const QString client = QStringLiteral("ООО «Натяжные потолки Северо-Запад и партнёры»");
    const QString number = QStringLiteral("Кузнецова Анна Петровна-1");
    run.db().exec(QStringLiteral("insert into client(id_server,name,status,typeclient) values(77,?,0,0)"), {client});
    run.db().exec(QStringLiteral("update zakaz set id_client=77, numzaks=? where id_zakaz=?"), {number, renamed});
    tab->Controller().RefreshRow(int(renamed));
    QCoreApplication::processEvents();
    const int row = rowOf(number);
    ASSERT_GE(row, 0);
    EXPECT_EQ(model->index(row, OrderListModel::ColNik).data().toString(), client);
    EXPECT_GE(grid->WholeWidth(OrderListModel::ColNik) + 1, needs(row, OrderListModel::ColNik)) << "measured anew";
    EXPECT_TRUE(whole(row, OrderListModel::ColNik));
    EXPECT_TRUE(whole(row, OrderListModel::ColNumber));
    // A second row given the same client and a number as long: its columns
    // are wide enough already, but its row grows to the lines its texts need.
    const QString second = QStringLiteral("Кузнецова Анна Петровна-2");
    const qint64 next = run.db().scalar(QStringLiteral("select id_zakaz from zakaz where numzak=100")).toLongLong();
    run.db().exec(QStringLiteral("update zakaz set id_client=77, numzaks=? where id_zakaz=?"), {second, next});
    tab->Controller().RefreshRow(int(next));
    QCoreApplication::processEvents();
    const int secondRow = rowOf(second);
    ASSERT_GE(secondRow, 0);
    EXPECT_TRUE(whole(secondRow, OrderListModel::ColNik));
    EXPECT_TRUE(whole(secondRow, OrderListModel::ColNumber));
    EXPECT_EQ(grid->rowHeight(secondRow), grid->rowHeight(row)) << "as tall as the row its texts match";

    while (model->canFetchMore(QModelIndex())) const_cast<QAbstractItemModel*>(model)->fetchMore(QModelIndex());
    grid->scrollToBottom();
    QCoreApplication::processEvents();
    const int far = rowOf(farNumber);
    ASSERT_GE(far, 0);
    EXPECT_TRUE(whole(far, OrderListModel::ColNumber));
  }
}

// A long list keeps its speed while its columns widen: the rest of its keys
// arriving at once, or a scroll, measures the rows in sight, never every
// order of the list (each read from the database to be measured).
TEST(OrdersTabInMainWindow, TheListMeasuresOnlyTheRowsInSightOfALongList) {
  vls::test::RunningMainWindow run;
  ASSERT_TRUE(run.Start({}));
  {
    vls::Transaction tx(run.db());
    for (int i = 0; i < 900; ++i) run.InsertOrder({.number = 1 + i, .date = 45000.0 - i});
    tx.commit();
  }
  run.RefreshOrders();
  OrdersTab* tab = FindOrdersTab(run.window.parts());
  ASSERT_NE(tab, nullptr);
  OrderGrid* grid = tab->ListWidget()->GridOrders;
  QCoreApplication::processEvents();
  QAbstractItemModel* model = grid->model();
  ASSERT_TRUE(model->canFetchMore(QModelIndex())) << "the case is one of a list read a head at a time";
  int reads = 0;
  run.db().setStatementObserver([&](const QString& sql, const QVariantList&) {
    if (sql.contains(QStringLiteral("select"), Qt::CaseInsensitive)) ++reads;
  });
  while (model->canFetchMore(QModelIndex())) model->fetchMore(QModelIndex());
  QCoreApplication::processEvents();
  EXPECT_LE(reads, 2) << "the rest of the keys, not the rows beyond sight";
  reads = 0;
  grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->value() + 3);
  QCoreApplication::processEvents();
  EXPECT_LE(reads, 1) << "a scroll of three rows reads no more than their block";
  run.db().setStatementObserver({});
  EXPECT_GT(model->rowCount(), 800);
}

// The warning about a missing contract number speaks the interface language,
// once per chosen order.
TEST(OrdersTabInMainWindow, MissingContractNumberIsWarnedInTheInterfaceLanguage) {
  vls::test::RunningMainWindow run(QLocale::English);
  ASSERT_TRUE(run.Start({}));
  TFormMain& window = run.window;
  window.State.Settings.test_dogovor = 1;
  run.InsertOrder({.number = 5});
  OrdersTab* tab = FindOrdersTab(window.parts());
  ASSERT_NE(tab, nullptr);
  run.RefreshOrders();
  ASSERT_GT(tab->Controller().CurrentOrderId(), 0);
  auto* pages = window.findChild<QTabWidget*>("PageControl1");
  ASSERT_NE(pages, nullptr);
  pages->setCurrentIndex(pages->count() - 1);
  pages->setCurrentIndex(0);
  EXPECT_EQ(run.prompt.texts(), QList<QString>{"The contract number is not filled in!"});
}

// The search box and the list say the same: after "Новый" → OK, a title
// click or the filter dialog the list shows the plain list, so the box that
// kept the text of a search no longer in force ("12345" by the extended
// number) is emptied; the new order stands current in the plain list.
TEST(OrdersTabInMainWindow, TheSearchBoxNeverShowsASearchTheListDropped) {
  vls::test::RunningMainWindow run;
  ASSERT_TRUE(run.Start({}));
  for (int n = 1; n <= 3; ++n)
    run.InsertOrder({.number = n, .date = 46380.0 + n + 0.4, .dvers = n == 2 ? QStringLiteral("12345") : QString()});
  OrdersTab* tab = FindOrdersTab(run.window.parts());
  TOrderListPanel* panel = tab->ListWidget();
  const auto search = [&] {
    panel->ComboSearch->setCurrentIndex(int(vls::orders::SearchField::Version));
    panel->EditSearch->setText(QStringLiteral("12345"));
    panel->ToolButtonSearch->click();
    ASSERT_EQ(tab->Model()->rowCount(), 1);
  };
  const struct {
    const char* what;
    std::function<void()> act;
    int rows;  // the plain list's
  } cases[] = {
      {"a new order",
       [&] {
         QTimer::singleShot(0, [] {
           auto* dlg = qobject_cast<TInsertZakazDlg1*>(QApplication::activeModalWidget());
           ASSERT_NE(dlg, nullptr);
           QTest::keyClicks(dlg->Editfio, "Orlov");
           dlg->findChild<QPushButton*>("OKBtn")->click();
         });
         ASSERT_TRUE(run.window.Commands.trigger(vls::cmd::NewOrder));
       },
       4},
      {"a title click", [&] { panel->GridOrders->horizontalHeader()->sectionClicked(OrderListModel::ColNumber); }, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    search();
    const int before = tab->Controller().CurrentOrderId();
    c.act();
    EXPECT_EQ(tab->Model()->rowCount(), c.rows) << "the plain list";
    EXPECT_TRUE(panel->EditSearch->text().isEmpty()) << panel->EditSearch->text().toStdString();
    EXPECT_TRUE(tab->Controller().SearchText.isEmpty());
    if (QLatin1String(c.what) == QLatin1String("a new order")) {
      const int made = tab->Controller().CurrentOrderId();
      EXPECT_NE(made, before);
      EXPECT_EQ(run.db().scalar("select name from zakaz where id_zakaz=?", {made}).toString(), "Orlov")
          << "the new order is the current one";
    }
  }
  // A search typed again runs as before.
  search();
}

// The search box's clear button (or its text deleted key by key) shows the
// whole list at once, as the search button on an empty box does, with an
// order on the card again; the list's refresh then reads the whole list
// too, not the search cleared. Also after the deleted-orders keyword, which
// here finds nothing and leaves the card empty.
TEST(OrdersTabInMainWindow, ClearingTheSearchBoxShowsTheWholeListAgain) {
  vls::test::RunningMainWindow run;
  ASSERT_TRUE(run.Start({}));
  for (int n = 1; n <= 3; ++n)
    run.InsertOrder({.number = n, .date = 46380.0 + n + 0.4, .dvers = n == 2 ? QStringLiteral("12345") : QString()});
  OrdersTab* tab = FindOrdersTab(run.window.parts());
  TOrderListPanel* panel = tab->ListWidget();
  run.RefreshOrders();
  // The box's clear button, as a person clicks it.
  QAction* clearAction = panel->EditSearch->findChild<QAction*>(QStringLiteral("_q_qlineeditclearaction"));
  ASSERT_NE(clearAction, nullptr) << "the box has its clear button";
  const auto clearButton = [&]() -> QToolButton* {
    for (QToolButton* b : panel->EditSearch->findChildren<QToolButton*>())
      if (b->defaultAction() == clearAction) return b;
    return nullptr;
  };
  const auto clear = [&] {
    QToolButton* button = clearButton();
    ASSERT_NE(button, nullptr);
    button->click();
  };
  const struct {
    const char* what;
    vls::orders::SearchField field;
    QString text;
    int found;
    std::function<void()> clearBox;
  } cases[] = {
      {"a search, its clear button", vls::orders::SearchField::Version, QStringLiteral("12345"), 1, clear},
      {"the deleted orders, the clear button", vls::orders::SearchField::Number,
       QString(vls::orders::DeletedOrdersKeyword), 0, clear},
      {"a search, its text deleted", vls::orders::SearchField::Version, QStringLiteral("12"), 1,
       [&] {
         panel->EditSearch->setFocus();
         panel->EditSearch->end(false);
         QTest::keyClick(panel->EditSearch, Qt::Key_Backspace);
         QTest::keyClick(panel->EditSearch, Qt::Key_Backspace);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    panel->ComboSearch->setCurrentIndex(int(c.field));
    panel->EditSearch->setText(c.text);
    panel->ToolButtonSearch->click();
    ASSERT_EQ(tab->Model()->rowCount(), c.found);
    EXPECT_EQ(run.window.parts().currentOrder->Id() > 0, c.found > 0);
    c.clearBox();
    EXPECT_TRUE(panel->EditSearch->text().isEmpty());
    EXPECT_EQ(tab->Model()->rowCount(), 3) << "the whole list";
    EXPECT_GT(run.window.parts().currentOrder->Id(), 0) << "an order on the card";
    run.RefreshOrders();
    EXPECT_EQ(tab->Model()->rowCount(), 3) << "the refresh reads the whole list, not the search cleared";
  }
  EXPECT_EQ(run.prompt.unscripted(), 0);
}

// Ctrl+End went to the last order read so far (the list reads its rows a
// block at a time), a second press to the real last one: one press goes to
// the last order of the list.
TEST(OrdersTabInMainWindow, CtrlEndGoesToTheLastOrderAtOnce) {
  vls::test::RunningMainWindow run;
  ASSERT_TRUE(run.Start({}));
  {
    vls::Transaction tx(run.db());
    for (int n = 1; n <= 300; ++n) run.InsertOrder({.number = n, .date = 46000.0 + n + 0.25});
    tx.commit();
  }
  OrdersTab* tab = FindOrdersTab(run.window.parts());
  run.RefreshOrders();
  ASSERT_LT(tab->Model()->rowCount(), 300) << "the list reads a head first";
  QAbstractItemView* grid = tab->ListWidget()->GridOrders;
  grid->setFocus();
  QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(tab->Model()->rowCount(), 300);
  EXPECT_EQ(tab->Controller().CurrentRow(), 299);
  // The oldest order is last (the list is newest first).
  EXPECT_EQ(run.db().scalar("select numzak from zakaz where id_zakaz=?", {tab->Controller().CurrentOrderId()}).toInt(),
            1);
}
