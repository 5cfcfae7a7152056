// The mouse on the mounting plan inside the running main window, as a person
// uses it: the light tool armed, a click on the plan places the light, a
// press selects it, a further press and a drag move it, and undo puts it back.

#include "app/shell/formmain.h"
#include "editor/ui/constructiontab.h"
#include "editor/ui/mountingpages.h"
#include "editor/ui/mountingtab.h"
#include "editor/ui/registerconstruction.h"
#include "editor/ui/registercut.h"
#include "editor/ui/registermounting.h"
#include "orders/ui/orderlistpanel.h"
#include "orders/ui/orderstab.h"
#include "platform/database.h"
#include "tests/editor/mountingroom.h"
#include "tests/support/mainwindowtest.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace vls::editor::ui;

TEST(MountingMouseInMainWindow, PlacesPicksDragsAndUndoesALight) {
  MountingRoom room;
  ASSERT_TRUE(room.OpenPlan("Last=4;Form1(3,2,0,1,5);"));
  MountingTab* mounting = room.mounting;
  auto bform = [&] { return room.Bform(); };
  const double s = mounting->MountPickScale;
  QWidget* plan = room.plan;

  // The light tool armed in absolute coordinates: the light follows the pointer in green.
  mounting->ToolSvet->click();
  mounting->PageControlElements->Page(1).coords->button(1)->click();
  auto* x = mounting->PageControlElements->findChild<QLineEdit*>("EditMontXF1");
  auto* y = mounting->PageControlElements->findChild<QLineEdit*>("EditMontYF1");
  ASSERT_TRUE(x && y);
  const QPoint at = room.Pixel(100, 150);
  QTest::mouseMove(plan, at);
  const QPointF p = room.PlanPoint(at);
  EXPECT_EQ(x->text(), QString::number(p.x(), 'f', 1));
  EXPECT_TRUE(mounting->StatusStrip.endsWith(QStringLiteral("X=%1,  Y=%2").arg(p.x(), 0, 'f', 2).arg(p.y(), 0, 'f', 2)))
      << mounting->StatusStrip.toStdString();

  // A click places it and raises the tool.
  const QString before = bform();
  QTest::mouseClick(plan, Qt::LeftButton, {}, at);
  QApplication::processEvents();
  const QString placed = QStringLiteral("Form2(20,0,1,0,%1,%2,4.0000,0.0000,0.0000,0.0000,0.0000);")
                             .arg(p.x(), 0, 'f', 4)
                             .arg(p.y(), 0, 'f', 4);
  EXPECT_TRUE(bform().endsWith(placed)) << bform().toStdString();
  EXPECT_FALSE(mounting->ToolSvet->isChecked());
  EXPECT_EQ(mounting->ArmedTool, 0);
  ASSERT_EQ(mounting->ListBoxMont->count(), 1);

  // A click selects it and writes nothing; a further press on it arms the
  // drag, which moves it 30 cm.
  mounting->ListBoxMont->setCurrentRow(-1);
  QTest::mouseClick(plan, Qt::LeftButton, {}, at);
  EXPECT_EQ(mounting->ListBoxMont->currentRow(), 0);
  EXPECT_EQ(mounting->Mouse->MountDragState, 1);
  EXPECT_EQ(bform(), before + placed);
  QTest::mousePress(plan, Qt::LeftButton, {}, at);
  EXPECT_EQ(mounting->Mouse->MountDragState, 2) << "the press on the selected element arms the drag";
  EXPECT_EQ(mounting->ListBoxMont->currentRow(), 0);
  const QPoint to = at + QPoint(int(30 * s), 0);
  QTest::mouseMove(plan, to);
  QTest::mouseRelease(plan, Qt::LeftButton, {}, to);
  QApplication::processEvents();
  // The drag starts from the stored position, four decimals of the click.
  const QPointF stored(QString::number(p.x(), 'f', 4).toDouble(), QString::number(p.y(), 'f', 4).toDouble());
  const QPointF moved = stored + room.PlanPoint(to) - room.PlanPoint(at);
  const QString dragged = QStringLiteral("Form2(20,0,1,0,%1,%2,4.0000,0.0000,0.0000,0.0000,0.0000);")
                              .arg(moved.x(), 0, 'f', 4)
                              .arg(moved.y(), 0, 'f', 4);
  EXPECT_TRUE(bform().endsWith(dragged)) << bform().toStdString();
  EXPECT_EQ(mounting->ListBoxMont->currentRow(), 0);
  EXPECT_EQ(mounting->Mouse->MountDragState, 1);
  EXPECT_EQ(x->text(), QString::number(moved.x(), 'f', 1));

  // One undo step puts the light back where it was placed.
  ASSERT_TRUE(mounting->ToolUndo->isEnabled());
  mounting->ToolUndo->click();
  QApplication::processEvents();
  EXPECT_TRUE(bform().endsWith(placed)) << bform().toStdString();
}

// A light placed by a click shows in its fields as the list shows it: in
// absolute coordinates, or from the corner the page names.
TEST(MountingMouseInMainWindow, APlacedLightsFieldsAgreeWithItsListLine) {
  MountingRoom room;
  ASSERT_TRUE(room.OpenPlan("Last=4;Form1(3,2,0,1,5);"));
  MountingTab* mounting = room.mounting;
  MountPage& page = mounting->PageControlElements->Page(1);
  auto* x = page.values[0];
  auto* y = page.values[1];
  const struct {
    const char* mode;
    int coords;  // 0 from a corner, 1 absolute
    int corner;
    double atX, atY;  // where the click falls, cm
  } cases[] = {{"absolute", 1, 0, 155, 150}, {"from corner A", 0, 0, 120, 200}, {"from corner C", 0, 2, 155, 150}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    mounting->ToolSvet->click();
    page.coords->button(c.coords)->click();
    page.corner->setValue(c.corner);
    const QPoint at = room.Pixel(c.atX, c.atY);
    QTest::mouseMove(room.plan, at);
    QTest::mouseClick(room.plan, Qt::LeftButton, {}, at);
    QApplication::processEvents();
    ASSERT_GT(mounting->ListBoxMont->count(), 0);
    const QString line = mounting->ListBoxMont->item(mounting->ListBoxMont->count() - 1)->text();
    EXPECT_TRUE(line.contains(QStringLiteral("X=%1,Y=%2").arg(x->text(), y->text())))
        << line.toStdString() << " / fields " << x->text().toStdString() << ", " << y->text().toStdString();
    // The pointer moving on with the tool raised leaves the fields as placed.
    QTest::mouseMove(room.plan, at + QPoint(30, 30));
    EXPECT_TRUE(line.contains(QStringLiteral("X=%1,Y=%2").arg(x->text(), y->text()))) << x->text().toStdString();
  }
}

// A light clicked just beside the room is refused in the interface language:
// the order's drawing text stays as it was and the plan lists no element;
// a click inside places it.
TEST(MountingMouseInMainWindow, ALightClickedBesideTheCeilingIsRefused) {
  MountingRoom room;
  ASSERT_TRUE(room.OpenPlan("Last=4;"));
  MountingTab* mounting = room.mounting;
  mounting->ToolSvet->click();
  mounting->PageControlElements->Page(1).coords->button(1)->click();
  const QString before = room.Bform();
  QTest::mouseClick(room.plan, Qt::LeftButton, {}, room.Pixel(-13.7, 150));
  EXPECT_EQ(room.Bform(), before);
  EXPECT_EQ(mounting->ListBoxMont->count(), 0);
  ASSERT_EQ(room.run.prompt.texts().size(), 1);
  EXPECT_TRUE(room.run.prompt.texts()[0].contains(QStringLiteral("вне потолка")))
      << room.run.prompt.texts()[0].toStdString();

  mounting->ToolSvet->click();
  QTest::mouseClick(room.plan, Qt::LeftButton, {}, room.Pixel(100, 150));
  EXPECT_NE(room.Bform(), before);
  EXPECT_EQ(mounting->ListBoxMont->count(), 1);
  EXPECT_EQ(room.run.prompt.texts().size(), 1);
}
