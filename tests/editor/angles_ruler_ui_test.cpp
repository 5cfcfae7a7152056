// The construction tab's angles page, the picture of a room that cannot be
// solved yet and the ruler, inside the running main window, driven as a
// person would.

#include "app/shell/formmain.h"
#include "editor/ui/anglespage.h"
#include "editor/ui/constructiontab.h"
#include "editor/ui/registerconstruction.h"
#include "editor/ui/rulertool.h"
#include "orders/ui/orderlistpanel.h"
#include "orders/ui/orderstab.h"
#include "platform/canvas.h"
#include "platform/database.h"
#include "construct/textids.h"
#include "texts/texttable.h"
#include "tests/editor/constructionwindow.h"
#include "tests/support/mainwindowtest.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cmath>

using namespace vls::editor::ui;

namespace {

QStringList TextsAt(ConstructionTab& tab, QPoint at) {
  vls::RecordingCanvas canvas;
  tab.PaintTo(canvas);
  QStringList out;
  for (const auto& op : canvas.opsOf(vls::CanvasOp::Text))
    if (op.points.value(0) == at) out << op.text;
  return out;
}

QString Bform(TFormMain& window) {
  return window.Core.ADOConnection->scalar("select bform from zakaz where numzak=8").toString();
}

void TypeMemo(ConstructionTab& tab, const QString& text) {
  tab.MemoLength->setPlainText(text);
  tab.ButtonApplyLength->click();
}

}  // namespace

TEST_F(ConstructionTabInMainWindow, UnsolvedRoomAnglesPageAndRuler) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(run.ShowOrderInTab(run.InsertOrder({.number = 8, .bform = "Last=4;", .steps = 3, .dom = "12"}),
                                 window.TabBaseForm));

  // Sides only: the first side is placed, the rest is listed.
  TypeMemo(*tab, "AB=300;BC=400;CD=300;DA=400;");
  ASSERT_EQ(tab->Partial().n, 4);
  EXPECT_EQ(TextsAt(*tab, {10, 5}), QStringList{window.text(vls::txt::UnsolvedAngles) + "C D "});

  // The diagonal solves the room: the picture is the outline again.
  TypeMemo(*tab, "AB=300;BC=400;CD=300;DA=400;AC=500;");
  EXPECT_EQ(tab->Partial().n, 0);
  EXPECT_TRUE(tab->Reload().Drawing().DrawingValid);
  EXPECT_TRUE(TextsAt(*tab, {10, 5}).isEmpty());

  // The angles page: a row per vertex with its degrees, the questions of the
  // corners without a diagonal.
  AnglesPage* angles = tab->Angles;
  tab->PageControlBase->setCurrentWidget(angles->TabSheetAngles);
  QTableWidget* grid = angles->StringGridAng;
  ASSERT_EQ(grid->rowCount(), 4);
  EXPECT_TRUE(grid->item(1, 1)->text() == "90.0" || grid->item(1, 1)->text() == "270.0")
      << grid->item(1, 1)->text().toStdString();
  EXPECT_EQ(grid->item(1, 3)->text(), "180");
  ASSERT_EQ(angles->QAngtBox->count(), 2);
  angles->QAngtBox->item(1)->setCheckState(Qt::Checked);
  QTest::qWait(1);
  EXPECT_EQ(window.Core.ADOConnection->scalar("select qang from zakaz where numzak=8").toString(), "1,");
  EXPECT_EQ(angles->QAngtBox->item(1)->checkState(), Qt::Checked) << "the rebuilt list keeps the answer";

  // The spinner moves the current vertex and selects its side in the tree.
  angles->UpDownAng->setValue(1);
  EXPECT_EQ(angles->EditBaseAng->text(), "B");
  ASSERT_NE(tab->TreeView->currentItem(), nullptr);
  EXPECT_TRUE(tab->TreeView->currentItem()->text(0).startsWith("BC"));
  angles->UpDownAng->setValue(3);
  EXPECT_EQ(tab->TreeView->currentItem(), nullptr) << "the last vertex selects no side";

  // "180" in the row of C: a straight angle at C as one undo step.
  const QRect cell = grid->visualItemRect(grid->item(2, 3));
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
  QTest::qWait(1);
  EXPECT_TRUE(Bform(window).contains("2:3.14159265;")) << Bform(window).toStdString();
  EXPECT_EQ(angles->UpDownAng->value(), 2);
  EXPECT_TRUE(tab->ToolUndo->isEnabled());
  tab->ToolUndo->click();
  EXPECT_FALSE(Bform(window).contains("2:"));

  // The ruler: a click near vertex A starts the line there, a second ends it.
  tab->PageControlBase->setCurrentIndex(0);
  tab->LoadOrderDrawing();
  ASSERT_TRUE(tab->Reload().Drawing().DrawingValid);
  ViewRuler* ruler = tab->BaseRuler;
  ruler->Button->click();
  EXPECT_TRUE(ruler->Panel->isVisible());
  const auto& view = tab->View();
  const auto& drawing = tab->Reload().Drawing();
  const QPoint a(static_cast<int>(view.originX + view.scale * drawing.VertexX[0]) + 2,
                 static_cast<int>(view.originY - view.scale * drawing.VertexY[0]) - 1);
  QTest::mouseClick(tab->ImageBaseForm, Qt::LeftButton, {}, a);
  QTest::mouseClick(tab->ImageBaseForm, Qt::LeftButton, {}, a + QPoint(60, -40));
  const QString records = ruler->Tool.Text;
  ASSERT_TRUE(records.startsWith("Form1(56,0,3,0,")) << records.toStdString();
  const QStringList numbers = records.mid(15).chopped(2).split(u',');
  ASSERT_EQ(numbers.size(), 4);
  EXPECT_NEAR(numbers[0].toDouble(), 0.0, 1e-4) << "the line starts on vertex A, the frame's origin";
  EXPECT_NEAR(numbers[1].toDouble(), 0.0, 1e-4);
  EXPECT_EQ(Bform(window).contains("Form"), false) << "construction records stay in memory";
  ruler->Button->click();
  EXPECT_TRUE(ruler->Tool.Text.isEmpty());
  EXPECT_EQ(run.prompt.unscripted(), 0);
}
