// The contour editor opened from the construction tab of the running main
// window: a corner is dragged with the mouse, the outline is saved into the
// order and the order's drawing text holds the new length.

#include "app/shell/formmain.h"
#include "editor/contour/ui/registercontour.h"
#include "editor/contour/ui/tformfdesign.h"
#include "editor/ui/constructiontab.h"
#include "editor/ui/registerconstruction.h"
#include "editor/ui/registershapes.h"
#include "editor/views/ui/pointdialogs.h"
#include "editor/views/ui/registermulti.h"
#include "orders/currentorder.h"
#include "orders/ui/neworderdialog.h"
#include "orders/ui/orderlistpanel.h"
#include "orders/ui/orderstab.h"
#include "platform/database.h"
#include "tests/support/mainwindowtest.h"
#include "tests/support/testapp.h"
#include "shell/commandids.h"
#include "editor/textids.h"
#include "tests/support/modalanswers.h"
#include "tests/support/qstring_print.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cmath>

using namespace vls::editor::contour;

namespace {

void SendPointer(QWidget* view, QEvent::Type type, QPoint at) {
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
  QMouseEvent e(type, QPointF(at), view->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
  QApplication::sendEvent(view, &e);
}

}  // namespace

TEST(ContourEditorInMainWindow, DraggedCornerIsSavedIntoTheOrder) {
  vls::test::RunningMainWindow run;
  ASSERT_TRUE(run.Start({vls::editor::ui::RegisterConstructionTab, vls::editor::ui::RegisterDrawingViews,
                         vls::editor::ui::RegisterShapesTab, ui::RegisterContourEditor}));
  TFormMain& window = run.window;
  vls::Database& db = run.db();
  ASSERT_TRUE(run.ShowOrderInTab(
      run.InsertOrder({.number = 8,
                       .bform = QString("Last=4;0_1=400;1_2=300;2_3=400;0_3=300;0_2=500;1_3=500;Form3(25,1,0,0,0,5);"),
                       .steps = 7}),
      window.TabBaseForm));
  auto* open = window.findChild<QToolButton*>(vls::cmd::ContourEditor.toString());
  ASSERT_NE(open, nullptr);
  ASSERT_TRUE(open->isEnabled());
  // One length applied on the tab: an edit the history can undo.
  vls::editor::ui::ConstructionTab* tab = vls::editor::ui::FindConstructionTab(window.parts());
  ASSERT_NE(tab, nullptr);
  tab->TreeView->setCurrentItem(tab->TreeView->topLevelItem(0));
  tab->TreeViewClick();
  tab->EditOrt->setText("400");
  tab->ButtonApply->click();
  ASSERT_TRUE(tab->ToolUndo->isEnabled());

  QString expected;
  bool seen = false;
  vls::test::WhenShown<ui::TFormFDesign>([&](ui::TFormFDesign* editor) {
    seen = true;
    QTest::qWait(50);
    ContourDesign& d = editor->Design;
    ASSERT_EQ(d.ContX.size(), 1u);
    ASSERT_EQ(d.ContX[0].size(), 4u);
    ASSERT_GT(d.MouseScale, 0);
    EXPECT_EQ(editor->ListBoxDot->count(), 4);
    // Corner C moves 40 pixels to the right.
    auto dragC = [&] {
      const QPoint c(d.ToPixelX(d.ContX[0][2], d.MouseScale), d.ToPixelY(d.ContY[0][2], d.MouseScale));
      SendPointer(editor->ScrollBoxContour, QEvent::MouseMove, c);
      SendPointer(editor->ScrollBoxContour, QEvent::MouseButtonPress, c);
      SendPointer(editor->ScrollBoxContour, QEvent::MouseMove, c + QPoint(40, 0));
      SendPointer(editor->ScrollBoxContour, QEvent::MouseButtonRelease, c + QPoint(40, 0));
    };
    dragC();
    EXPECT_EQ(d.UndoCount, 1);
    EXPECT_TRUE(editor->ToolUndo->isEnabled());
    const double bc = std::hypot(d.ContX[0][2] - d.ContX[0][1], d.ContY[0][2] - d.ContY[0][1]);
    expected = "1_2=" + FormatNumber(4, bc) + ";";
    run.prompt.answer(vls::PromptAnswer::Yes);
    editor->ToolButtonSaveToOrder->click();
    EXPECT_TRUE(editor->Wrote);
    EXPECT_EQ(d.UndoCount, 0);
    // The save leaves the buttons alone: undo now has nothing to return to,
    // keeps the saved points and gives up its button.
    EXPECT_TRUE(editor->ToolUndo->isEnabled());
    const DoubleRows saved = d.ContX;
    editor->ToolUndo->click();
    EXPECT_FALSE(editor->ToolUndo->isEnabled());
    EXPECT_EQ(d.ContX[0].size(), saved[0].size());
    EXPECT_EQ(d.UndoCount, 0);
    // A further change is left unsaved at the question of the close.
    dragC();
    EXPECT_EQ(d.UndoCount, 1);
    run.prompt.answer(vls::PromptAnswer::No);
    editor->close();
  });
  open->click();
  ASSERT_TRUE(seen);
  const QString bform = db.scalar("select bform from zakaz where numzak=8").toString();
  EXPECT_TRUE(bform.contains(expected)) << bform.toStdString() << " / " << expected.toStdString();
  EXPECT_TRUE(bform.contains("Form3(25,1,0,0,0,5);")) << "the mounting element is kept";
  EXPECT_EQ(db.scalar("select steps from zakaz where numzak=8").toInt(), 31);
  EXPECT_TRUE(run.prompt.texts().contains(window.State.TextTable.text(vls::txt::AllDimensionsConvertedAll)));
  EXPECT_TRUE(run.prompt.texts().contains(window.State.TextTable.text(vls::txt::SaveChanges)));
  EXPECT_EQ(run.prompt.pending(), 0);
  // The saved outline loaded the order anew: the history before it is gone
  // (undoing it would pass over the editor's save).
  EXPECT_FALSE(tab->ToolUndo->isEnabled());
  EXPECT_FALSE(tab->ToolRedo->isEnabled());

  // The shapes tab's button opens the same editor.
  window.PageControlMain->setCurrentWidget(window.TabDopForms);
  auto* fromShapes = window.findChild<QToolButton*>(vls::cmd::ContourEditorShapes.toString());
  ASSERT_NE(fromShapes, nullptr);
  ASSERT_TRUE(fromShapes->isEnabled());
  bool opened = false;
  vls::test::WhenShown<ui::TFormFDesign>([&](ui::TFormFDesign* editor) {
    opened = true;
    editor->close();
  });
  fromShapes->click();
  EXPECT_TRUE(opened);
}

// The new-point dialog of the editor names the running point its spin box
// stands on and selects that point's contour; without labels the name is
// left as the editor wrote it.
TEST(NewPointDialog, NamesTheChosenPointAndSelectsItsContour) {
  vls::TextTable texts;
  const struct {
    const char* name;
    QStringList labels;
    int point;
    const char* shown;
    int contour;
  } cases[] = {
      {"first contour", {"A", "B", "C", "D", "E", "F"}, 1, "B", 0},
      {"second contour", {"A", "B", "C", "D", "E", "F"}, 4, "E", 1},
      {"no labels", {}, 4, "typed", 1},
  };
  vls::test::EnsureApplication();
  for (const auto& c : cases) {
    vls::editor::ui::TFormNewDot dialog(texts);
    dialog.PointLabels = c.labels;
    dialog.ContourSizes = {3, 2};
    dialog.ComboBoxContour->addItems({"1", "2", "new"});
    dialog.UpDownPoint->setRange(0, 5);
    dialog.EditPointName->setText(QStringLiteral("typed"));
    dialog.UpDownPoint->setValue(c.point);
    EXPECT_EQ(dialog.EditPointName->text(), QString::fromLatin1(c.shown)) << c.name;
    EXPECT_EQ(dialog.ComboBoxContour->currentIndex(), c.contour) << c.name;
  }
}

// A new order made after an order with a room has no room of its own: the
// editor opens empty on it, and a save of the empty editor stores nothing,
// neither in the new order nor in the order shown before.
TEST(ContourEditorInMainWindow, ANewOrderOpensEmptyAndStoresNoRoomOfTheOrderBefore) {
  vls::test::RunningMainWindow run;
  ASSERT_TRUE(run.Start({vls::editor::ui::RegisterConstructionTab, vls::editor::ui::RegisterDrawingViews,
                         vls::editor::ui::RegisterShapesTab, ui::RegisterContourEditor}));
  TFormMain& window = run.window;
  vls::Database& db = run.db();
  const QString room("Last=4;0_1=400;1_2=300;2_3=400;0_3=300;0_2=500;1_3=500;");
  const qint64 before = run.InsertOrder({.number = 8, .bform = room, .steps = 7});
  ASSERT_TRUE(run.ShowOrderInTab(before, window.TabBaseForm));
  vls::test::WhenShown<vls::orders::ui::TInsertZakazDlg1>([&](vls::orders::ui::TInsertZakazDlg1* dlg) {
    QTest::keyClicks(dlg->Editfio, "Kuznetsov");
    dlg->findChild<QPushButton*>("OKBtn")->click();
  });
  ASSERT_TRUE(window.Commands.trigger(vls::cmd::NewOrder));
  const qint64 made = window.parts().currentOrder->Id();
  ASSERT_NE(made, before);
  const QString madeText = db.scalar("select bform from zakaz where id_zakaz=?", {made}).toString();
  window.PageControlMain->setCurrentWidget(window.TabBaseForm);
  auto* open = window.findChild<QToolButton*>(vls::cmd::ContourEditor.toString());
  ASSERT_NE(open, nullptr);
  bool seen = false;
  vls::test::WhenShown<ui::TFormFDesign>([&](ui::TFormFDesign* editor) {
    seen = true;
    EXPECT_TRUE(editor->Design.ContX.empty());
    EXPECT_EQ(editor->ListBoxDot->count(), 0);
    EXPECT_EQ(editor->Design.OrderId, made);
    run.prompt.answer(vls::PromptAnswer::Yes);
    editor->ToolButtonSaveToOrder->click();
    EXPECT_FALSE(editor->Wrote);
    editor->close();
  });
  open->click();
  ASSERT_TRUE(seen);
  EXPECT_EQ(db.scalar("select bform from zakaz where id_zakaz=?", {made}).toString(), madeText);
  EXPECT_EQ(db.scalar("select bform from zakaz where id_zakaz=?", {before}).toString(), room);
  EXPECT_EQ(run.prompt.unscripted(), 0) << run.prompt.texts().join(u'|').toStdString();
}

// The editor writes only the order it was opened on: once another order is
// shown (made current while the editor is open), its save is refused and
// told, and neither order is written.
TEST(ContourEditorInMainWindow, ASaveAfterAnotherOrderIsShownIsRefused) {
  vls::test::RunningMainWindow run;
  ASSERT_TRUE(run.Start({vls::editor::ui::RegisterConstructionTab, vls::editor::ui::RegisterDrawingViews,
                         vls::editor::ui::RegisterShapesTab, ui::RegisterContourEditor}));
  TFormMain& window = run.window;
  vls::Database& db = run.db();
  const QString room("Last=4;0_1=400;1_2=300;2_3=400;0_3=300;0_2=500;1_3=500;");
  const QString triangle("Last=3;0_1=300;1_2=400;0_2=500;");
  const qint64 other = run.InsertOrder({.number = 9, .bform = triangle, .steps = 7});
  const qint64 opened = run.InsertOrder({.number = 8, .bform = room, .steps = 7});
  ASSERT_TRUE(run.ShowOrderInTab(opened, window.TabBaseForm));
  auto* open = window.findChild<QToolButton*>(vls::cmd::ContourEditor.toString());
  ASSERT_NE(open, nullptr);
  vls::orders::ui::OrdersTab* orders = vls::orders::ui::FindOrdersTab(window.parts());
  ASSERT_NE(orders, nullptr);
  bool seen = false;
  vls::test::WhenShown<ui::TFormFDesign>([&](ui::TFormFDesign* editor) {
    seen = true;
    EXPECT_EQ(editor->Design.OrderId, opened);
    vls::orders::OrdersController& list = orders->Controller();
    list.SetCurrentRow(list.Rows().RowOf(int(other)));
    ASSERT_EQ(window.parts().currentOrder->Id(), other);
    run.prompt.answer(vls::PromptAnswer::Yes);
    editor->ToolButtonSaveToOrder->click();
    EXPECT_FALSE(editor->Wrote);
    editor->close();
  });
  open->click();
  ASSERT_TRUE(seen);
  EXPECT_TRUE(run.prompt.texts().contains(window.State.TextTable.text(vls::txt::ContourEditorOrderGone)))
      << run.prompt.texts().join(u'|').toStdString();
  EXPECT_EQ(db.scalar("select bform from zakaz where id_zakaz=?", {opened}).toString(), room);
  EXPECT_EQ(db.scalar("select bform from zakaz where id_zakaz=?", {other}).toString(), triangle);
}
