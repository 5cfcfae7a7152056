// The construction tab inside the running main window, driven as a person
// would: an order is chosen, its room typed into the measurement memo, and the
// solved outline shows on the canvas; undo and redo take it away and back.

#include "app/shell/formmain.h"
#include "app/shell/shellparts.h"
#include "editor/ui/constructiontab.h"
#include "editor/ui/registerconstruction.h"
#include "orders/ui/orderlistpanel.h"
#include "orders/ui/orderstab.h"
#include "orders/ui/registerorders.h"
#include "platform/canvas.h"
#include "platform/database.h"
#include "tests/support/mainwindowtest.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace vls::editor::ui;

namespace {

QList<QPoint> Outline(ConstructionTab& tab) {
  vls::RecordingCanvas canvas;
  tab.PaintTo(canvas);
  const auto polygons = canvas.opsOf(vls::CanvasOp::Polygon);
  return polygons.isEmpty() ? QList<QPoint>{} : polygons.first().points;
}

// Types as a keyboard does, one key press per character (any script).
using vls::test::Type;

}  // namespace

TEST(ConstructionTabInMainWindow, TypedMemoShowsTheSolvedRoomAndUndoTakesItBack) {
  vls::test::RunningMainWindow run;
  ASSERT_TRUE(run.Start({RegisterConstructionTab}));
  TFormMain& window = run.window;
  vls::ScriptedPrompt& prompt = run.prompt;

  ConstructionTab* tab = FindConstructionTab(&window);
  ASSERT_NE(tab, nullptr);
  vls::orders::ui::OrdersTab* orders = vls::orders::ui::FindOrdersTab(&window);
  ASSERT_NE(orders, nullptr);

  // A new order as the order card makes it: four corners, nothing measured.
  window.Core.ADOConnection->exec(
      "insert into zakaz(numzak,numzaks,nsatzak,status,fmultfakt,id_man,zakdate,bform,steps,dom) "
      "values(7,'7',1,0,0,?,45000,'Last=4;',3,'12')",
      {window.State.Settings.UserId});
  orders->ListWidget()->ToolButtonupdate_order->click();
  ASSERT_GT(orders->Controller().CurrentOrderId(), 0);
  EXPECT_TRUE(window.PageControl1->isTabEnabled(window.PageControl1->indexOf(window.TabBaseForm)));
  EXPECT_FALSE(window.PageControl1->isTabEnabled(window.PageControl1->indexOf(window.TabSquare)));
  EXPECT_TRUE(Outline(*tab).isEmpty());

  window.PageControl1->setCurrentWidget(window.TabBaseForm);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // Typed on a Russian keyboard: the memo turns the letters into vertex labels.
  tab->MemoLength->clear();
  tab->MemoLength->setFocus();
  Type(tab->MemoLength, QStringLiteral("ФИ=350;ИС=420;СВ=350;ВФ=420;ФС=546;"));
  EXPECT_EQ(tab->MemoLength->toPlainText(), "AB=350;BC=420;CD=350;DA=420;AC=546;");
  tab->ButtonApplyLength->click();

  const QList<QPoint> outline = Outline(*tab);
  ASSERT_EQ(outline.size(), 4) << prompt.texts().join(u'|').toStdString();
  EXPECT_TRUE(tab->Reload().Drawing().DrawingValid);
  EXPECT_TRUE(window.PageControl1->isTabEnabled(window.PageControl1->indexOf(window.TabSquare)));
  EXPECT_TRUE(tab->ToolUndo->isEnabled());
  EXPECT_EQ(tab->MemoLength->toPlainText(), "AB=350.00;AC=546.00;AD=420.00;BC=420.00;CD=350.00;");
  EXPECT_EQ(tab->TreeView->topLevelItem(0)->text(0), "AB:350.0");

  // View switches repaint without touching the order.
  tab->ToolButton33->click();
  EXPECT_TRUE(tab->Panel4->isVisible());
  tab->ToolButton97->click();
  EXPECT_EQ(Outline(*tab).size(), 4);

  tab->ToolUndo->click();
  EXPECT_TRUE(Outline(*tab).isEmpty());
  EXPECT_TRUE(tab->ToolRedo->isEnabled());
  tab->ToolRedo->click();
  EXPECT_EQ(Outline(*tab).size(), 4);

  // A word typed as a length changes nothing.
  tab->TreeView->setCurrentItem(tab->TreeView->topLevelItem(0));
  tab->TreeViewClick();
  tab->EditOrt->setText("abc");
  tab->ButtonApply->click();
  EXPECT_EQ(window.Core.ADOConnection->scalar("select bform from zakaz where numzak=7").toString(),
            "Last=4;0_1=350.0000;0_2=546.0000;0_3=420.0000;1_2=420.0000;2_3=350.0000;");
  EXPECT_EQ(prompt.unscripted(), 0);
  // The window is destroyed while shown: its tabs go before the shell state
  // they read (the order list reads the texts as it hides).
  StartupComplete = false;
}
