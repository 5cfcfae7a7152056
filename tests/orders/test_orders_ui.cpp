// The orders tab's windows offscreen: the grid shows the list's rows with
// their colours and texts, the grid and the list agree on the current order,
// the card shows it, and the panel's boxes, search and keys run the commands.

#include "orders/ui/ordercard.h"
#include "orders/ui/orderlistmodel.h"
#include "orders/ui/orderlistpanel.h"
#include "orders/ui/orderstab.h"
#include "platform/prompt.h"
#include "tests/support/testapp.h"
#include "tests/orders/ordertestutil.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>
#include <QMenu>

using namespace vls::orders;
using namespace vls::orders::ui;
using orderstest::OrdersDbTest;

class OrdersUiTest : public OrdersDbTest {
 protected:
  void SetUp() override {
    vls::test::EnsureApplication();
    OrdersDbTest::SetUp();
  }
  void Open() {
    listHost = std::make_unique<QWidget>();
    cardHost = std::make_unique<QWidget>();
    tab = std::make_unique<OrdersTab>(db(), settings, ctx->session, prompt, nullptr);
    tab->Context().now = ctx->now;
    tab->Controller().Query().AllGroups = true;
    panel = tab->ListPanel(listHost.get());
    card = tab->Card(cardHost.get());
    tab->Controller().ApplyOrderListMode();
  }
  QString Cell(int row, int column) {
    return tab->Model()->data(tab->Model()->index(row, column), Qt::DisplayRole).toString();
  }
  vls::ScriptedPrompt prompt;
  std::unique_ptr<OrdersTab> tab;  // outlives nothing it made: the hosts below go first
  std::unique_ptr<QWidget> listHost, cardHost;
  TOrderListPanel* panel = nullptr;
  TOrderCard* card = nullptr;
};

TEST_P(OrdersUiTest, GridAndCardFollowTheCurrentOrder) {
  const int client = AddClient({{"name", "Клиент из базы"}, {"ulica", "Ленина 1"}});
  const int older = AddOrder({{"numzaks", "10"}, {"dvers", "2"}, {"name", "Имя в заказе"}, {"prim", "Кухня"},
                              {"id_client", client}, {"zakdate", QDateTime(QDate(2024, 3, 1), QTime(9, 0))}});
  AddOrder({{"numzaks", "11"}, {"name", "Сам"}, {"ndogovor", "Д-1"}, {"dateplan", QDateTime(QDate(2024, 4, 2), QTime(12, 30))}});
  Open();
  ASSERT_EQ(tab->Model()->rowCount(), 2);
  EXPECT_EQ(Cell(0, OrderListModel::ColDate), "15.03.2024");
  EXPECT_EQ(Cell(0, OrderListModel::ColNik), "Сам");  // a client not in the base: the order's own name
  EXPECT_EQ(Cell(1, OrderListModel::ColNik), "Клиент из базы");
  EXPECT_EQ(Cell(1, OrderListModel::ColNumber), "10-2");
  EXPECT_EQ(Cell(1, OrderListModel::ColNote), "Кухня");
  EXPECT_EQ(card->DBEdit1->text(), "11");
  EXPECT_EQ(card->DBEdit49->text(), "Д-1");
  EXPECT_EQ(card->ComboBox10->currentText(), "12:30");
  EXPECT_EQ(card->DatePlan->date(), QDate(2024, 4, 2));
  EXPECT_TRUE(card->DBEdit1->isEnabled());

  panel->DBGrid1->selectRow(1);
  EXPECT_EQ(tab->Controller().CurrentOrderId(), older);
  EXPECT_EQ(card->DBEdit1->text(), "10");
  EXPECT_EQ(card->DBEdit28->text(), "2");
  EXPECT_EQ(card->DBMemoPrim->toPlainText(), "Кухня");
  EXPECT_EQ(card->DBEdit2->currentText(), "Клиент из базы");
  EXPECT_EQ(card->Edit40->text(), "Ленина 1");
  EXPECT_EQ(card->Edit17->text(), "Имя в заказе");
  EXPECT_EQ(card->DatePlan->date(), QDate(2024, 3, 15));  // no plan date: today
  EXPECT_EQ(card->ComboBox10->currentIndex(), 0);
}

TEST_P(OrdersUiTest, NetworkedColoursAndChildPrefix) {
  settings.NetDealerMode = 1;
  AddOrder({{"nik", "Дилер"}, {"nsatzak", 3}, {"numzaks", "1"}});
  AddOrder({{"nik", "Дилер"}, {"nsatzak", 3}, {"status", 7}, {"parent", 5},
            {"zakdate", QDateTime(QDate(2024, 3, 1), QTime(9, 0))}});
  Open();
  ASSERT_EQ(tab->Model()->rowCount(), 2);
  auto role = [&](int row, int r) { return tab->Model()->data(tab->Model()->index(row, 1), r).value<QColor>(); };
  EXPECT_EQ(role(0, Qt::ForegroundRole), QColor(0, 150, 40));
  EXPECT_EQ(role(0, Qt::BackgroundRole), QColor(Qt::white));
  EXPECT_EQ(role(1, Qt::BackgroundRole), OrderListModel::UploadColor);
  EXPECT_EQ(Cell(1, OrderListModel::ColNik), ">> Дилер");
  EXPECT_FALSE(card->DBEdit1->isEnabled());  // in production: the card stays as it is
}

TEST_P(OrdersUiTest, PanelRunsTheListCommands) {
  AddOrder({{"nik", "Б"}, {"prim", "50% скидка"}});
  AddOrder({{"nik", "А"}, {"prim", "50 рублей"}});
  AddOrder({{"nik", "Г"}, {"fmultfakt", 1}});
  const int returned = AddOrder({{"nik", "В"}, {"status", 4}});
  Open();
  EXPECT_EQ(tab->Model()->rowCount(), 2);

  // Components and returns exclude each other.
  panel->CheckBox1->click();
  EXPECT_EQ(tab->Model()->rowCount(), 1);
  EXPECT_EQ(Cell(0, OrderListModel::ColNumber).left(2), "К-");
  panel->CheckBackCompl->click();
  EXPECT_FALSE(panel->CheckBox1->isChecked());
  ASSERT_EQ(tab->Model()->rowCount(), 1);
  EXPECT_EQ(tab->Controller().CurrentOrderId(), returned);
  panel->CheckBackCompl->click();

  // Search with a literal per cent sign, then the plain list again.
  panel->ComboSearch->setCurrentIndex(1);
  panel->EditSearch->setText("50%");
  QTest::keyClick(panel->EditSearch, Qt::Key_Return);
  ASSERT_EQ(tab->Model()->rowCount(), 1);
  EXPECT_EQ(Cell(0, OrderListModel::ColNote), "50% скидка");
  panel->EditSearch->clear();
  panel->SpeedButton1->click();
  EXPECT_EQ(tab->Model()->rowCount(), 2);

  // A title click sorts and shows its arrow.
  panel->DBGrid1->horizontalHeader()->sectionClicked(OrderListModel::ColNik);
  EXPECT_TRUE(panel->DBGrid1->horizontalHeader()->isSortIndicatorShown());
  EXPECT_EQ(panel->DBGrid1->horizontalHeader()->sortIndicatorSection(), int(OrderListModel::ColNik));
  EXPECT_EQ(panel->DBGrid1->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);

  // Delete asks; No keeps the order.
  prompt.answer(vls::PromptAnswer::No);
  QTest::keyClick(panel->DBGrid1, Qt::Key_Delete);
  EXPECT_EQ(prompt.texts().size(), 1);
  EXPECT_EQ(tab->Model()->rowCount(), 2);
  EXPECT_EQ(Cell(0, OrderListModel::ColNote), "50% скидка");  // nick Б before А
}

TEST_P(OrdersUiTest, EmptyListEmptiesAndDisablesTheCard) {
  const int id = AddOrder({{"numzaks", "5"}, {"prim", "Текст"}});
  Open();
  EXPECT_EQ(card->DBEdit1->text(), "5");
  db().exec("update zakaz set status=1 where id_zakaz=?", {id});
  panel->ToolButtonupdate_order->click();
  EXPECT_EQ(tab->Model()->rowCount(), 0);
  EXPECT_TRUE(card->DBEdit1->text().isEmpty());
  EXPECT_TRUE(card->DBMemoPrim->toPlainText().isEmpty());
  EXPECT_FALSE(card->Panel29->isEnabled());
}

TEST_P(OrdersUiTest, CardControlsWriteTheirColumnAtOnce) {
  const int id = AddOrder({{"numzaks", "5"}, {"canupdate", 0}, {"zakulica", "старый"}});
  Open();
  // Showing the card writes nothing.
  EXPECT_EQ(OrderValue(id, "canupdate").toInt(), 0);
  EXPECT_EQ(card->DBEdit5->text(), "старый");

  card->DBEdit1->clear();
  QTest::keyClicks(card->DBEdit1, "15");
  EXPECT_EQ(OrderValue(id, "numzaks").toString(), "15");
  EXPECT_EQ(OrderValue(id, "numzak").toInt(), 15);
  EXPECT_EQ(OrderValue(id, "canupdate").toInt(), 1);
  EXPECT_EQ(Cell(0, OrderListModel::ColNumber), "15");  // the grid shows it at once
  EXPECT_EQ(card->DBEdit1->text(), "15");                // typing is not disturbed

  card->DBEdit5->setText("ул. О'Нила");
  EXPECT_EQ(OrderValue(id, "zakulica").toString(), "ул. О'Нила");
  card->DBMemoPrim->setPlainText("Скидка 50% 'до пятницы'");
  EXPECT_EQ(OrderValue(id, "prim").toString(), "Скидка 50% 'до пятницы'");

  card->DBLookupComboBox4->activated(2);
  EXPECT_EQ(OrderValue(id, "id_garpun").toInt(), 3);
  card->DBCheckBox2->click();
  EXPECT_EQ(OrderValue(id, "flbrak").toInt(), 1);
  EXPECT_TRUE(card->DBCheckBox2->isChecked());
  card->ComboBox5->activated(1);
  EXPECT_EQ(OrderValue(id, "stateopl").toInt(), 1);
  EXPECT_FALSE(OrderValue(id, "schetdate").isNull());

  // Popup commands on the current order: the defect mark and restoring.
  QAction* brak = panel->PopupMenu2->findChild<QAction*>("menu_brak");
  ASSERT_NE(brak, nullptr);
  brak->trigger();
  EXPECT_EQ(OrderValue(id, "flbrak").toInt(), 0);
  EXPECT_FALSE(card->DBCheckBox2->isChecked());
}

// The scanner's actions as the tab supplies them.
TEST_P(OrdersUiTest, ScansMoveOrdersAndShowTheBadgeState) {
  db().exec("insert into movusers(id_man,name,status) values(41,'Сборщик',0)");
  const int order = AddOrder({{"id_server", 77}, {"nsatzak", 2}});
  Open();
  QList<bool> window;
  tab->StatusWindow = [&](bool shown) { window << shown; };
  tab->showStatusWindow();
  tab->setStatusByScan(77, 4, 41);
  EXPECT_EQ(OrderValue(order, "nsatzak").toInt(), 4);
  EXPECT_EQ(OrderValue(order, "nameizg").toString(), "Сборщик");
  EXPECT_EQ(window, QList<bool>({true, false}));
  EXPECT_EQ(Cell(0, OrderListModel::ColNik), "");  // the list was reloaded on the order
  EXPECT_TRUE(tab->isBadgeUser(41));
  EXPECT_FALSE(tab->isBadgeUser(42));
  tab->showBadgeState(true);
  EXPECT_EQ(card->Label3->text(), "Статус");
  tab->showBadgeState(false);
  EXPECT_EQ(card->Label3->text(), "Заказ");
}

VLS_INSTANTIATE_BACKEND_TEST(OrdersUiTest);
