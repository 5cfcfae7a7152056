// The calculation tab inside the running main window: an order with film,
// extra works and a markup is chosen in the order list, and the tab shows its
// estimate and totals, which the order row then carries.

#include "app/shell/formmain.h"
#include "app/shell/shellparts.h"
#include "calc/ui/calctab.h"
#include "calc/ui/registercalc.h"
#include "orders/ui/orderlistpanel.h"
#include "orders/ui/orderstab.h"
#include "orders/ui/registerorders.h"
#include "platform/database.h"
#include "tests/support/mainwindowtest.h"

#include <QLabel>
#include <QTableWidget>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace vls::calc::ui;

TEST(CalcTabInMainWindow, ChosenOrderShowsItsEstimateAndStoresItsTotal) {
  vls::test::RunningMainWindow run;
  ASSERT_TRUE(run.Start({RegisterCalcTab}));
  TFormMain& window = run.window;
  CalcTab* tab = FindCalcTab(&window);
  ASSERT_NE(tab, nullptr);
  auto* orders = vls::orders::ui::FindOrdersTab(&window);
  ASSERT_NE(orders, nullptr);

  vls::Database& db = *window.Core.ADOConnection;
  db.exec("insert into zakaz(numzak,numzaks,nsatzak,status,fmultfakt,id_man,zakdate,nik) "
          "values(7,'7',1,0,0,?,45000,'Иванов')",
          {window.State.Settings.UserId});
  const int order = db.scalar("select max(id_zakaz) from zakaz").toInt();
  db.exec("insert into components(id_comp,typecomp,status,namecomp,edizmer,sprice4) values(20,4,0,'Вырез','шт',0)");
  db.exec("insert into components(id_comp,typecomp,status,namecomp,sprice4) values(22,5,0,'Срочность',1)");
  db.exec("insert into speccomp(id_zakaz,id_spec,status,typecomp,id_fakt,id_col,sopl,sprice) values(?,1,0,1,40,9,10,100)",
          {order});
  db.exec("insert into speccomp(id_zakaz,id_spec,status,typecomp,id_compnm,Lprezerv,sprice) values(?,3,0,4,20,2,100)",
          {order});
  db.exec("insert into speccomp(id_zakaz,id_spec,status,typecomp,id_compnm,Lprezerv) values(?,4,0,5,22,10)", {order});
  orders->ListWidget()->ToolButtonupdate_order->click();
  ASSERT_EQ(orders->Controller().CurrentOrderId(), order);

  window.PageControl1->setCurrentWidget(window.TabCalc);
  ASSERT_EQ(tab->StringCalc->rowCount(), 6);
  EXPECT_EQ(tab->StringCalc->item(1, 0)->text(), window.Core.text(1185));
  EXPECT_EQ(tab->StringCalc->item(4, 0)->text(), "Вырез");
  EXPECT_EQ(tab->StringCalc->item(5, 3)->text().section(' ', 0, 0), "120");
  EXPECT_TRUE(tab->SummaryLabels["LabelItogo"]->text().contains("=1 320.00")) << tab->SummaryLabels["LabelItogo"]->text().toStdString();
  EXPECT_DOUBLE_EQ(db.scalar("select allprice from zakaz where id_zakaz=?", {order}).toDouble(), 1320);
  EXPECT_TRUE(tab->isVisible());
}
