// "Рассчитать" and "Удалить все" on the calculation tab of the running main
// window: an order chosen in the order list is calculated from its stored
// figures and its loaded drawing, its estimate and total follow, and clearing
// it empties both.

#include "app/shell/formmain.h"
#include "calc/ui/calccommandsui.h"
#include "calc/ui/calctab.h"
#include "calc/ui/registercalc.h"
#include "documents/ui/registerdocuments.h"
#include "editor/ui/constructiontab.h"
#include "editor/ui/registerconstruction.h"
#include "finance/ui/registerfinance.h"
#include "orders/ui/orderlistpanel.h"
#include "orders/cardfields.h"
#include "orders/ui/orderstab.h"
#include "platform/ui/longlistbox.h"
#include "platform/database.h"
#include "tests/support/calctab.h"
#include "tests/support/mainwindowtest.h"
#include "tests/support/rowtexts.h"
#include "images/textids.h"
#include "calc/textids.h"
#include "documents/textids.h"

#include <QAction>
#include <QCoreApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace vls::calc::ui;

TEST(CalcCommandsInMainWindow, CalculateThenDeleteAll) {
  vls::test::RunningMainWindow run;
  ASSERT_TRUE(run.Start({RegisterCalcTab, RegisterCalcCommands}));
  TFormMain& window = run.window;
  auto* orders = vls::orders::ui::FindOrdersTab(window.parts());
  ASSERT_NE(orders, nullptr);
  // The command row joins the tab when its page is made.
  ASSERT_NE(vls::test::FilledCalcTab(&window), nullptr);
  auto* calculate = window.findChild<QToolButton*>(vls::cmd::Calculate.toString());
  auto* deleteAll = window.findChild<QToolButton*>(vls::cmd::DeleteAllPositions.toString());
  ASSERT_NE(calculate, nullptr);
  ASSERT_NE(deleteAll, nullptr);
  EXPECT_EQ(calculate->text(), window.Core.text(vls::txt::Calculate));
  EXPECT_EQ(deleteAll->text(), window.Core.text(vls::txt::DeleteAll));

  vls::Database& db = *window.Core.ADOConnection;
  // Six corners, four of them in the price: two corner works at 150.
  const qint64 order = run.InsertOrder({.number = 8, .client = "Петров", .more = {{"dang", 6}, {"id_garpun", 3}}});
  db.exec("insert into components(id_comp,typecomp,status,namecomp,numord,sprice) values(30,4,0,'Угол','1',150)");
  ASSERT_TRUE(run.ShowOrderInTab(order, window.TabCalc));
  ASSERT_TRUE(calculate->isVisible());
  ASSERT_TRUE(calculate->isEnabled());

  calculate->click();
  EXPECT_EQ(db.scalar("select count(*) from speccomp where status=0 and numcomp=1 and id_zakaz=?", {order}).toInt(), 1);
  EXPECT_DOUBLE_EQ(db.scalar("select allprice from zakaz where id_zakaz=?", {order}).toDouble(), 300);
  CalcTab* tab = vls::test::FindCalcTab(&window);
  ASSERT_NE(tab, nullptr);
  bool shown = false;
  for (int r = 0; r < tab->StringCalc->rowCount(); ++r)
    shown = shown || (tab->StringCalc->item(r, 0) && tab->StringCalc->item(r, 0)->text() == "Угол");
  EXPECT_TRUE(shown);

  run.prompt.answer(vls::PromptAnswer::Yes);
  deleteAll->click();
  EXPECT_EQ(db.scalar("select count(*) from speccomp where status=0 and id_zakaz=?", {order}).toInt(), 0);
  EXPECT_DOUBLE_EQ(db.scalar("select allprice from zakaz where id_zakaz=?", {order}).toDouble(), 0);
  // The order has no texture: the calculation said why no film came with it.
  EXPECT_EQ(run.prompt.texts(),
            (QList<QString>{window.Core.text(vls::txt::NoTextureChosenOrder), window.Core.text(vls::txt::Delete)}));
  // Nothing automatic left: accepted seams would calculate the order again,
  // when the setting asks for it (what the cutting tab calls once its cut is accepted).
  ASSERT_TRUE(orders->Controller().Hooks.SeamsAccepted);
  orders->Controller().Hooks.SeamsAccepted();
  EXPECT_EQ(db.scalar("select count(*) from speccomp where status=0 and id_zakaz=?", {order}).toInt(), 0);
  window.State.Settings.auto_solve_calc = 1;
  orders->Controller().Hooks.SeamsAccepted();
  EXPECT_EQ(db.scalar("select count(*) from speccomp where status=0 and id_zakaz=?", {order}).toInt(), 1);
}

// A client's own prices: the calculation of that client's order takes them
// and says so; choosing another client on the card and refreshing the prices
// or calculating again gives the price list's prices, and choosing the first
// one back its own.
TEST(CalcCommandsInMainWindow, ChangingTheClientOnTheCardSwitchesTheClientPrices) {
  vls::test::RunningMainWindow run;
  ASSERT_TRUE(run.Start({RegisterCalcTab, RegisterCalcCommands, vls::finance::ui::RegisterFinanceTabs}));
  TFormMain& window = run.window;
  ASSERT_NE(vls::test::FilledCalcTab(&window), nullptr);
  vls::Database& db = *window.Core.ADOConnection;
  db.exec(
      "insert into client(id_server,nik,name,status,typeclient) values "
      "(101,'Свой','Свой',0,0),(102,'Чужой','Чужой',0,0)");
  // Two corner works at 150; client 101 pays 50 less for each.
  db.exec("insert into components(id_comp,typecomp,status,namecomp,numord,sprice) values(30,4,0,'Угол','1',150)");
  db.exec("insert into clientprice(id_client,id_comp,typecomp,sprice,status) values(101,30,4,50,0)");
  const qint64 order =
      run.InsertOrder({.number = 8, .client = "Свой", .more = {{"dang", 6}, {"id_garpun", 3}, {"id_client", 101}}});
  ASSERT_TRUE(run.ShowOrderInTab(order, window.TabCalc));
  CalcTab* tab = vls::test::FindCalcTab(&window);
  ASSERT_NE(tab, nullptr);
  auto* calculate = window.findChild<QToolButton*>(vls::cmd::Calculate.toString());
  ASSERT_NE(calculate, nullptr);
  auto* clients = window.findChild<vls::ui::LongListBox*>(vls::orders::card::Client);
  ASSERT_NE(clients, nullptr);
  const auto choose = [&](const QString& name) {
    ASSERT_TRUE(run.ShowTab(window.TabInput));
    clients->fillNow();
    const int index = clients->findText(name);
    ASSERT_GT(index, 0) << name.toStdString();
    clients->setCurrentIndex(index);
    emit clients->activated(index);
    ASSERT_TRUE(run.ShowTab(window.TabCalc));
  };

  const struct {
    const char* client;  // chosen on the card before calculating; null: as inserted
    int idClient;
    double total;
    vls::TextId caption;
  } steps[] = {
      {nullptr, 101, 200, vls::txt::PricesPriceListClient},
      {"Чужой", 102, 300, vls::txt::PricesDeterminedMainPrice},
      {"Свой", 101, 200, vls::txt::PricesPriceListClient},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.client ? s.client : "as inserted");
    const auto corners = [&] {
      return vls::test::RowTexts(db, "select sprice from speccomp where status=0 and numcomp=1 and id_zakaz=?",
                                 {order});
    };
    if (s.client) {
      choose(QString::fromUtf8(s.client));
      // "Обновить цены" reprices the positions for the client now chosen.
      ASSERT_TRUE(window.Core.Commands.trigger(vls::cmd::UpdateOrderPrices));
      EXPECT_EQ(corners(), QStringList{QString::number(s.total / 2)}) << "refreshed";
    }
    EXPECT_EQ(db.scalar("select id_client from zakaz where id_zakaz=?", {order}).toInt(), s.idClient);
    calculate->click();
    EXPECT_EQ(corners(), QStringList{QString::number(s.total / 2)});
    EXPECT_DOUBLE_EQ(db.scalar("select allprice from zakaz where id_zakaz=?", {order}).toDouble(), s.total);
    EXPECT_EQ(tab->LabelPriceSource->text(), window.Core.text(s.caption));
  }
}

namespace {

// A 4 x 3 m room whose 4 m side B-C lies under a level transition, priced
// at 200 a metre; no film and no harpoon, so the transition's work is the
// whole specification.
qint64 InsertRoomUnderALevelTransition(vls::test::RunningMainWindow& run) {
  const qint64 order =
      run.InsertOrder({.number = 9,
                       .client = "Сидоров",
                       .bform = "Last=4;0_1=300;1_2=400;2_3=300;3_0=400;0_2=500;1_3=500;Form1(11,0,2,1,2,20,20);",
                       .dkoord = "0;0;0;300;400;300;400;0;",
                       .steps = 28,
                       .more = {{"id_garpun", 3}}});
  run.window.Core.ADOConnection->exec(
      "insert into components(id_comp,typecomp,status,namecomp,numord,sprice) values(31,4,0,'Переход','4',200)");
  QCoreApplication::processEvents();  // the pick lists follow the price list
  return order;
}

}  // namespace

// Regression: "Рассчитать" in the running program never saw the loaded
// order's level transitions, so their work was left out of the estimate and
// the extra-payment page proposed 0.00 for it.
TEST(CalcCommandsInMainWindow, LevelTransitionsOfTheLoadedDrawingAreWorked) {
  vls::test::RunningMainWindow run;
  ASSERT_TRUE(run.Start({vls::editor::ui::RegisterConstructionTab, RegisterCalcTab, RegisterCalcCommands}));
  TFormMain& window = run.window;
  auto* orders = vls::orders::ui::FindOrdersTab(window.parts());
  ASSERT_NE(orders, nullptr);
  vls::Database& db = *window.Core.ADOConnection;
  const qint64 order = InsertRoomUnderALevelTransition(run);
  ASSERT_TRUE(run.ShowOrderInTab(order, window.TabCalc));

  window.findChild<QToolButton*>(vls::cmd::Calculate.toString())->click();
  const vls::RowSet work = db.query("select * from speccomp where id_zakaz=? and status=0 and id_spec=6", {order});
  ASSERT_FALSE(work.isEmpty()) << run.prompt.texts().join(u'|').toStdString();
  EXPECT_EQ(work.asInt("id_compnm"), 31);
  EXPECT_DOUBLE_EQ(work.asDouble("Lprezerv"), 4);
  EXPECT_DOUBLE_EQ(db.scalar("select allprice from zakaz where id_zakaz=?", {order}).toDouble(), 800);

  // The extra-payment page proposes the same length for the work.
  CalcTab* tab = vls::test::FindCalcTab(&window);
  ASSERT_NE(tab, nullptr);
  tab->PageControlLists->setCurrentWidget(tab->TabSheetExtraWorks);
  int row = -1;
  for (int r = 0; r < tab->DBGridExtraWorks->rowCount(); ++r)
    if (tab->DBGridExtraWorks->item(r, 0)->text() == "Переход") row = r;
  ASSERT_GE(row, 0);
  tab->DBGridExtraWorks->setCurrentCell(row, 0);
  emit tab->DBGridExtraWorks->cellClicked(row, 0);
  EXPECT_EQ(tab->EditExtraQuantity->text(), "4.00");
}

// The construction tab's controls wait for its page's first showing, the
// drawing of the current order does not: "Рассчитать" on an order whose
// construction tab was never shown prices it as it does once that tab was
// shown, the level transition of its drawing included.
TEST(CalcCommandsInMainWindow, CalculateWithTheConstructionTabNeverShown) {
  QStringList priced[2];
  for (const bool shown : {false, true}) {
    SCOPED_TRACE(shown ? "construction tab shown" : "never shown");
    vls::test::RunningMainWindow run;
    ASSERT_TRUE(run.Start({vls::editor::ui::RegisterConstructionTab, RegisterCalcTab, RegisterCalcCommands}));
    TFormMain& window = run.window;
    vls::Database& db = *window.Core.ADOConnection;
    const qint64 order = InsertRoomUnderALevelTransition(run);
    ASSERT_TRUE(run.ShowOrderInTab(order, shown ? window.TabBaseForm : window.TabInput));
    ASSERT_TRUE(run.ShowTab(window.TabInput));
    ASSERT_TRUE(window.Core.Commands.trigger(vls::cmd::Calculate)) << run.prompt.texts().join(u'|').toStdString();
    const auto* construction = vls::editor::ui::EditorTabsOf(window.parts()).construction.data();
    ASSERT_NE(construction, nullptr);
    EXPECT_EQ(construction->ControlsMade(), shown);
    priced[shown] = vls::test::RowTexts(
        db, "select id_spec,id_compnm,Lprezerv,sprice from speccomp where id_zakaz=? and status=0 order by id_spec",
        {order});
    priced[shown] << db.scalar("select allprice from zakaz where id_zakaz=?", {order}).toString();
  }
  EXPECT_EQ(priced[false], priced[true]);
  EXPECT_EQ(priced[false].last(), "800") << priced[false].join(u'|').toStdString();
}

// The calculation tab's bar holds the commands the documents and the finance
// place on it in the order of its own layout, whichever subsystem registers
// first: each placement names its neighbour, which may come later.
TEST(CalcCommandsInMainWindow, PlacedCommandsKeepTheBarsOrderWhicheverRegistersFirst) {
  using vls::documents::ui::RegisterDocumentsMenu;
  using vls::finance::ui::RegisterFinanceTabs;
  const QStringList expected{"ToolButton5",  "CommandAnchor", "CheckBoxDealer", "ToolButton76",   "DeleteClientButton",
                             "ToolButton72", "BitBtn40",      "ToolButton69",   "Tool_calc_sclad"};
  for (const bool calcFirst : {true, false}) {
    SCOPED_TRACE(calcFirst ? "the calculation first" : "the finance and the documents first");
    vls::test::RunningMainWindow run;
    ASSERT_TRUE(calcFirst
                    ? run.Start({RegisterCalcTab, RegisterCalcCommands, RegisterDocumentsMenu, RegisterFinanceTabs})
                    : run.Start({RegisterFinanceTabs, RegisterDocumentsMenu, RegisterCalcCommands, RegisterCalcTab}));
    CalcTab* tab = vls::test::FilledCalcTab(&run.window);
    ASSERT_NE(tab, nullptr);
    QStringList names;
    for (QAction* a : tab->ToolBarCalc->actions()) {
      const QWidget* w = tab->ToolBarCalc->widgetForAction(a);
      names << (w && !w->objectName().isEmpty() ? w->objectName() : a->objectName());
    }
    EXPECT_EQ(names, expected);
    // The calculation sheet's button says where the sheet is made.
    ASSERT_NE(tab->ToolButtonOfficeCalc, nullptr);
    EXPECT_EQ(tab->ToolButtonOfficeCalc->text(), run.window.Core.text(vls::txt::Calculation));
    EXPECT_EQ(tab->ToolButtonOfficeCalc->toolTip(), run.window.Core.text(vls::txt::CalculationOfficeProgram));
    // The price refresh waits for an order, as the tab's own controls do.
    ASSERT_NE(tab->ToolButtonUpdatePrices, nullptr);
    EXPECT_FALSE(tab->ToolButtonUpdatePrices->isEnabled());
  }
}
