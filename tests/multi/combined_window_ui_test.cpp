// The combined-ceiling window in the running main window: opened by the
// construction tab's "Комбинированный потолок", two stored rectangles joined
// "Плюс" along their 400 cm sides, and the current order becomes the room of
// 400 x 1300 cm, turned as the window showed it and shown whole.

#include "app/shell/formmain.h"
#include "editor/multi/ui/formcombpot.h"
#include "editor/multi/ui/registermultiwindow.h"
#include "editor/constructionview.h"
#include "editor/ui/constructiontab.h"
#include "editor/ui/registerconstruction.h"
#include "editor/views/ui/registermulti.h"
#include "orders/ui/orderlistpanel.h"
#include "orders/ui/orderstab.h"
#include "platform/database.h"
#include "shell/shellparts.h"
#include "tests/multi/mainwindowkeys.h"
#include "tests/multi/multiwindows.h"
#include "tests/support/mainwindowtest.h"
#include "tests/support/screenfit.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

using vls::editor::multi::Outline;
using vls::editor::multi::ui::TFormCombpot;

namespace {

qint64 Rectangle(vls::Database& db, int userId, int number, int a, int b) {
  const QString bform =
      QStringLiteral("Last=4;0_1=%1;1_2=%2;2_3=%1;3_0=%2;0_2=%3;").arg(a).arg(b).arg(std::hypot(a, b), 0, 'f', 4);
  const QString dkoord = QStringLiteral("0;0;0;%1;%2;%1;%2;0;").arg(a).arg(b);
  return vls::test::InsertOrder(db,
                                {.number = number,
                                 .client = "R",
                                 .date = 45000.0 + number,
                                 .bform = bform,
                                 .dkoord = dkoord,
                                 .steps = 31,
                                 .dom = "0",
                                 .canupdate = 0},
                                userId);
}

// The corners moved so that the box starts at (0, 0), rounded to whole cm and
// sorted: the room as it stands, whatever corner it begins at.
std::vector<std::pair<double, double>> StandingCorners(const std::vector<double>& x, const std::vector<double>& y) {
  std::vector<std::pair<double, double>> p;
  if (x.empty() || x.size() != y.size()) return p;
  const double minX = *std::min_element(x.begin(), x.end()), minY = *std::min_element(y.begin(), y.end());
  for (size_t k = 0; k < x.size(); ++k) p.push_back({std::round(x[k] - minX), std::round(y[k] - minY)});
  std::sort(p.begin(), p.end());
  return p;
}

// Each test starts its own program on a private installation.
class CombinedCeilingInMainWindow : public vls::test::MainWindowTest {};

}  // namespace

TEST_F(CombinedCeilingInMainWindow, TwoRectanglesJoinedPlusBecomeTheCurrentRoom) {
  ASSERT_TRUE(vls::test::multi::StartMultiWindows(run));
  vls::Database& db = *window.Core.ADOConnection;
  auto* orders = vls::orders::ui::FindOrdersTab(window.parts());
  ASSERT_NE(orders, nullptr);
  const int user = window.State.Settings.UserId;
  // An order without stored coordinates, the oldest: the last row of the lists.
  run.InsertOrder({.number = 9,
                   .client = "R",
                   .date = 44000,
                   .bform = "Last=4;0_1=100;1_2=100;2_3=100;3_0=100;0_2=141.42;",
                   .steps = 31,
                   .dom = "0",
                   .canupdate = 0});
  // Together longer than the construction view is wide at one pixel per cm.
  const qint64 second = Rectangle(db, user, 1, 400, 1000);
  const qint64 first = Rectangle(db, user, 2, 300, 400);  // the newest: the current order
  ASSERT_TRUE(run.ShowTab(window.TabInput));
  run.RefreshOrders();
  ASSERT_EQ(orders->Controller().CurrentOrderId(), first);

  window.PageControlMain->setCurrentWidget(window.TabBaseForm);
  auto* construction = vls::editor::ui::FindConstructionTab(window.parts());
  ASSERT_NE(construction, nullptr);
  ASSERT_EQ(construction->Order(), first);
  const CVLSConstruct& engine = construction->Reload().Engine();
  const double roll = engine.RollWidth, shrink = engine.ShrinkX, seam = engine.SeamShift;
  const bool skip = engine.SkipKind11;

  QToolButton* button = vls::test::multi::CombinedCeilingButton(run);
  ASSERT_NE(button, nullptr);

  bool joined = false;
  Outline shown;
  QTimer::singleShot(0, [&] {
    auto* form = qobject_cast<TFormCombpot*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    // OK and Cancel stay on a 1366x768 screen below a title bar.
    EXPECT_EQ(vls::test::FitFindings(form), QStringList());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Комбинированный плюс/минус потолок"));
    // Contour 1 is the current order, drawn; contour 2 waits for its order
    // (the newest is the current order itself): nothing joined, OK is off.
    ASSERT_EQ(form->GridFirstContours->currentRow(), 0);
    EXPECT_EQ(form->ComboBoxFirstSide->count(), 4);
    EXPECT_EQ(form->ComboBoxFirstSide->itemText(3), QStringLiteral("DA"));
    EXPECT_EQ(form->GridSecondContours->currentRow(), -1);
    EXPECT_EQ(form->ComboBoxSecondSide->count(), 0);
    EXPECT_FALSE(form->Joined.joined);
    EXPECT_FALSE(form->ButtonOk->isEnabled());
    // The current order chosen for contour 2 too is not joined with itself
    // (its room twice over): OK stays off.
    form->GridSecondContours->setCurrentCell(0, 0);
    ASSERT_EQ(form->GridSecondContours->item(0, 2)->text(), form->GridFirstContours->item(0, 2)->text());
    EXPECT_EQ(form->ComboBoxSecondSide->count(), 4);
    EXPECT_FALSE(form->Joined.joined);
    EXPECT_FALSE(form->ButtonOk->isEnabled());
    // An order without coordinates clears contour 2: nothing to join, OK is off.
    form->GridSecondContours->setCurrentCell(2, 0);
    EXPECT_EQ(form->ComboBoxSecondSide->count(), 0);
    EXPECT_FALSE(form->ButtonOk->isEnabled());
    // Contour 2: the other rectangle.
    form->GridSecondContours->setCurrentCell(1, 0);
    EXPECT_EQ(form->ComboBoxSecondSide->count(), 4);
    // The 400 cm sides of both, laid "Плюс".
    const std::vector<double>& x1 = form->Model.Contour(1).outline.x;
    const std::vector<double>& y1 = form->Model.Contour(1).outline.y;
    int side1 = 0;
    for (int s = 0; s < 4; ++s)
      if (std::abs(std::hypot(x1[(s + 1) % 4] - x1[s], y1[(s + 1) % 4] - y1[s]) - 400) < 0.01) side1 = s;
    const std::vector<double>& x2 = form->Model.Contour(2).outline.x;
    const std::vector<double>& y2 = form->Model.Contour(2).outline.y;
    int side2 = 0;
    for (int s = 0; s < 4; ++s)
      if (std::abs(std::hypot(x2[(s + 1) % 4] - x2[s], y2[(s + 1) % 4] - y2[s]) - 400) < 0.01) side2 = s;
    form->ComboBoxFirstSide->setCurrentIndex(side1);
    form->ComboBoxSecondSide->setCurrentIndex(side2);
    form->RadioTypes->button(2)->click();
    // Where the two met the walls run on straight: a rectangle of four corners.
    joined = form->Joined.joined && form->Joined.result.size() == 4;
    shown = form->Joined.result;
    EXPECT_TRUE(form->ButtonOk->isEnabled());
    run.prompt.answer(vls::PromptAnswer::Yes);  // every point of the main contour is replaced
    form->ButtonOk->click();
  });
  // The joined room and the figures of its build are one action on the order.
  vls::test::multi::ExpectOneAction(run, [button] { button->click(); });
  ASSERT_TRUE(joined);

  // The current order now holds the joined room, solved from its lengths.
  const vls::RowSet row = db.query("select bform, steps, dkoord, canupdate from zakaz where id_zakaz=?", {first});
  EXPECT_TRUE(row.asString("bform").startsWith(QStringLiteral("Last=4;")));
  EXPECT_EQ(row.asInt("steps"), 31);
  EXPECT_EQ(row.asInt("canupdate"), 1);
  const auto& outline = construction->Reload().Drawing().ContourX;
  const auto& outlineY = construction->Reload().Drawing().ContourY;
  ASSERT_FALSE(outline.empty());
  ASSERT_EQ(outline[0].size(), 4u);
  const auto [minX, maxX] = std::minmax_element(outline[0].begin(), outline[0].end());
  const auto [minY, maxY] = std::minmax_element(outlineY[0].begin(), outlineY[0].end());
  std::vector<double> extents{std::round(*maxX - *minX), std::round(*maxY - *minY)};
  std::sort(extents.begin(), extents.end());
  EXPECT_EQ(extents, (std::vector<double>{400, 1300}));
  // Turned as the window showed it: the long walls run up, as they did there.
  EXPECT_EQ(StandingCorners(outline[0], outlineY[0]), StandingCorners(shown.x, shown.y));
  // The construction view shows the whole room.
  const vls::editor::ConstructionView& view = construction->View();
  const auto& vx = construction->Reload().Drawing().VertexX;
  const auto& vy = construction->Reload().Drawing().VertexY;
  ASSERT_EQ(vx.size(), 4u);
  for (size_t k = 0; k < vx.size(); ++k) {
    const double px = vx[k] * view.scale + view.originX, py = view.originY - vy[k] * view.scale;
    EXPECT_TRUE(px >= 0 && px <= construction->ImageBaseForm->width() && py >= 0 &&
                py <= construction->ImageBaseForm->height())
        << k << ": " << px << ", " << py;
  }
  EXPECT_EQ(construction->ComboBaseZoom->currentText(), view.zoomText);
  EXPECT_LT(view.ZoomInteger(), 100);
  EXPECT_EQ(db.scalar("select bform from zakaz where id_zakaz=?", {second}).toString().left(9),
            QStringLiteral("Last=4;0_"));

  // The main window's engine kept its build settings.
  EXPECT_EQ(engine.RollWidth, roll);
  EXPECT_EQ(engine.ShrinkX, shrink);
  EXPECT_EQ(engine.SeamShift, seam);
  EXPECT_EQ(engine.SkipKind11, skip);
  EXPECT_EQ(run.prompt.unscripted(), 0);
}

// The lists open on the first thousand live orders, so the current order is
// the one contour 1 stands on even when a hundred newer orders were made
// since; a typed search narrows them to the pickers' usual newest hundred.
TEST_F(CombinedCeilingInMainWindow, OpensOnTheCurrentOrderBehindAHundredNewerOnes) {
  ASSERT_TRUE(vls::test::multi::StartMultiWindows(run));
  vls::Database& db = *window.Core.ADOConnection;
  const int user = window.State.Settings.UserId;
  const qint64 current = Rectangle(db, user, 2, 300, 400);
  for (int n = 10; n < 111; ++n)
    run.InsertOrder({.number = n, .client = "N", .date = 46000, .steps = 0, .dom = "0", .canupdate = 0});
  ASSERT_TRUE(run.ShowTab(window.TabInput));
  ASSERT_TRUE(run.ShowOrderInTab(current, window.TabBaseForm));
  QToolButton* button = vls::test::multi::CombinedCeilingButton(run);
  ASSERT_NE(button, nullptr);

  bool seen = false;
  QTimer::singleShot(0, [&] {
    auto* form = qobject_cast<TFormCombpot*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    seen = true;
    ASSERT_EQ(form->GridFirstContours->rowCount(), 102);
    // Of the newer orders of one day, the lowest number first.
    EXPECT_EQ(form->GridSecondContours->item(0, 2)->text(), QStringLiteral("10"));
    const int row = form->GridFirstContours->currentRow();
    ASSERT_EQ(row, 101);
    EXPECT_EQ(form->GridFirstContours->item(row, 2)->text(), QStringLiteral("2"));
    // Contour 1 is the current order's 300 x 400 room.
    const Outline& o = form->Model.Contour(1).outline;
    ASSERT_EQ(o.size(), 4);
    const auto [minX, maxX] = std::minmax_element(o.x.begin(), o.x.end());
    const auto [minY, maxY] = std::minmax_element(o.y.begin(), o.y.end());
    std::vector<double> extents{std::round(*maxX - *minX), std::round(*maxY - *minY)};
    std::sort(extents.begin(), extents.end());
    EXPECT_EQ(extents, (std::vector<double>{300, 400}));
    // A search, cleared again: the newest hundred, the highest number first.
    form->EditSearch->setText(QStringLiteral("N"));
    form->EditSearch->clear();
    EXPECT_EQ(form->GridFirstContours->rowCount(), 100);
    EXPECT_EQ(form->GridFirstContours->item(0, 2)->text(), QStringLiteral("110"));
    form->ButtonCancel->click();
  });
  button->click();
  EXPECT_TRUE(seen);
  EXPECT_EQ(run.prompt.unscripted(), 0);
}

// However the combined-ceiling window closes (Cancel, Escape, the window's
// close button, OK with a join), the main window takes the keys again: the
// order search and the order's description get what is typed.
TEST_F(CombinedCeilingInMainWindow, TheMainWindowTakesTheKeysAfterEveryWayOfClosing) {
  ASSERT_TRUE(vls::test::multi::StartMultiWindows(run));
  vls::Database& db = *window.Core.ADOConnection;
  const int user = window.State.Settings.UserId;
  Rectangle(db, user, 1, 300, 200);
  const qint64 first = Rectangle(db, user, 2, 300, 400);
  ASSERT_TRUE(run.ShowOrderInTab(first, window.TabBaseForm));
  QToolButton* button = vls::test::multi::CombinedCeilingButton(run);
  ASSERT_NE(button, nullptr);
  // Before any window opens over it the keys arrive.
  ASSERT_TRUE(vls::test::KeysReachTheMainWindow(run));

  std::vector<vls::test::ClosingWay<TFormCombpot>> ways = vls::test::DialogClosings<TFormCombpot>();
  ways.push_back({"OK with a join", [this](TFormCombpot& f) {
                    f.GridSecondContours->setCurrentCell(1, 0);
                    f.RadioTypes->button(2)->click();
                    run.prompt.answer(vls::PromptAnswer::Yes);
                    f.ButtonOk->click();
                  }});
  for (const auto& way : ways) {
    bool shown = false;
    QTimer::singleShot(0, [&] {
      auto* form = qobject_cast<TFormCombpot*>(QApplication::activeModalWidget());
      if (!form) return;
      shown = true;
      // The person sees the window before closing it.
      EXPECT_TRUE(QTest::qWaitForWindowActive(form)) << way.name;
      way.close(*form);
      if (form->isVisible()) {
        ADD_FAILURE() << way.name << " left the window open";
        form->reject();
      }
    });
    button->click();
    ASSERT_TRUE(shown) << way.name;
    EXPECT_TRUE(vls::test::KeysReachTheMainWindow(run)) << way.name;
  }
  EXPECT_EQ(run.prompt.unscripted(), 0);
}
