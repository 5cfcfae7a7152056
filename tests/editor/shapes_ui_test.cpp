// The shapes tab inside the running main window, driven as a person would: the
// list names each element of the order's drawing, "Удалить" removes the chosen
// element after the question and undo brings it back; the zoom box and the
// wheel change the canvas's scale.

#include "app/shell/formmain.h"
#include "editor/ui/constructiontab.h"
#include "editor/ui/registerconstruction.h"
#include "editor/ui/registershapes.h"
#include "editor/ui/shapestab.h"
#include "orders/ui/orderlistpanel.h"
#include "orders/ui/orderstab.h"
#include "platform/database.h"
#include "tests/support/mainwindowtest.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace vls::editor::ui;

namespace {

void ShapesWheel(QWidget* canvas, bool up) {
  const QPointF at(20, 20);
  QWheelEvent wheel(at, canvas->mapToGlobal(at), QPoint(), QPoint(0, up ? 120 : -120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(canvas, &wheel);
}

void ShapesZoomTyped(QComboBox* box, const QString& text) {
  box->setEditText(text);
  QTest::keyClick(box->lineEdit(), Qt::Key_Return);
}

}  // namespace

TEST(ShapesTabInMainWindow, DeleteAnElementAndUndoIt) {
  vls::test::RunningMainWindow run;
  ASSERT_TRUE(run.Start({RegisterConstructionTab, RegisterShapesTab}));
  TFormMain& window = run.window;
  vls::ScriptedPrompt& prompt = run.prompt;
  vls::Database& db = *window.Core.ADOConnection;
  ShapesTab* shapes = FindShapesTab(&window);
  ASSERT_NE(shapes, nullptr);
  auto* orders = vls::orders::ui::FindOrdersTab(&window);
  ASSERT_NE(orders, nullptr);

  const QString start = "Last=4;0_1=300;1_2=400;2_3=300;3_0=400;0_2=500;1_3=500;Form1(10,1,0,2);"
                        "Form3(6,2,0,1,50,30,0,10,2,4);";
  db.exec("insert into zakaz(numzak,numzaks,nsatzak,status,fmultfakt,id_man,zakdate,bform,dkoord,steps,dom,canupdate) "
          "values(8,'8',1,0,0,?,45000,?,'0;0;0;300;400;300;400;0;',4,'12',0)",
          {window.State.Settings.UserId, start});
  orders->ListWidget()->ToolButtonupdate_order->click();
  const qint64 id = orders->Controller().CurrentOrderId();
  ASSERT_GT(id, 0);
  ASSERT_TRUE(window.PageControl1->isTabEnabled(window.PageControl1->indexOf(window.TabDopForms)));
  window.PageControl1->setCurrentWidget(window.TabDopForms);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  ASSERT_EQ(shapes->ListBoxForms->count(), 2) << prompt.texts().join(u'|').toStdString();
  EXPECT_EQ(shapes->FormsElementNumbers(), (std::vector<int>{1, 3}));
  EXPECT_FALSE(shapes->ToolButton48->isEnabled());
  EXPECT_FALSE(shapes->ToolButton28->isEnabled()) << "no figure dialog yet";
  const QString bform = db.scalar("select bform from zakaz where id_zakaz=?", {id}).toString();

  // Without a chosen line the command says so.
  shapes->ToolButton14Click();
  EXPECT_EQ(prompt.texts().last(), window.State.TextTable.text(150));

  // The circle: chosen, asked, answered No: nothing happens.
  shapes->ListBoxForms->setCurrentRow(1);
  ASSERT_TRUE(shapes->ToolButton48->isEnabled());
  prompt.answer(vls::PromptAnswer::No);
  shapes->ToolButton48->click();
  EXPECT_EQ(prompt.texts().last(), window.State.TextTable.text(51));
  EXPECT_EQ(db.scalar("select bform from zakaz where id_zakaz=?", {id}).toString(), bform);

  // Yes: the record goes, the list follows, the line stays chosen where it still exists.
  prompt.answer(vls::PromptAnswer::Yes);
  shapes->ToolButton48->click();
  const QString after = db.scalar("select bform from zakaz where id_zakaz=?", {id}).toString();
  EXPECT_FALSE(after.contains("Form3(")) << after.toStdString();
  EXPECT_TRUE(after.contains("Form1(10,1,0,2);"));
  EXPECT_EQ(db.scalar("select steps from zakaz where id_zakaz=?", {id}).toInt() & (4 | 32 | 64), 4);
  EXPECT_EQ(shapes->ListBoxForms->count(), 1);
  EXPECT_EQ(shapes->FormsElementNumbers(), std::vector<int>{1});
  ASSERT_TRUE(shapes->ToolUndo3->isEnabled());

  // Undo brings it back, redo removes it again.
  shapes->ToolUndo3->click();
  EXPECT_EQ(db.scalar("select bform from zakaz where id_zakaz=?", {id}).toString(), bform);
  EXPECT_EQ(shapes->ListBoxForms->count(), 2);
  ASSERT_TRUE(shapes->ToolRedo3->isEnabled());
  shapes->ToolRedo3->click();
  EXPECT_EQ(db.scalar("select bform from zakaz where id_zakaz=?", {id}).toString(), after);
  EXPECT_EQ(shapes->ListBoxForms->count(), 1);

  // Zoom: the box and the wheel.
  const double fit = shapes->View().fitScale;
  ShapesZoomTyped(shapes->ComboBoxMash, "400%");
  EXPECT_DOUBLE_EQ(shapes->View().scale, 4 * fit);
  ShapesWheel(shapes->Image, true);
  EXPECT_EQ(shapes->ComboBoxMash->currentText(), "401%");
  ShapesZoomTyped(shapes->ComboBoxMash, "abc");
  ShapesWheel(shapes->Image, false);
  EXPECT_EQ(shapes->ComboBoxMash->currentText(), "400%");
  EXPECT_DOUBLE_EQ(shapes->View().scale, 4 * fit);
  for (const auto& asked : prompt.asked()) EXPECT_NE(asked.kind, vls::ScriptedPrompt::Kind::Warning) << asked.text.toStdString();
  StartupComplete = false;
}
