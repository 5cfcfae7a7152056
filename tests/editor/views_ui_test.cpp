// The views of a ceiling welded from two parts inside the running main
// window: the order preview beside the card, the multi-texture page with its
// parts grid and the parent's weld length, the point-on-a-line dialog, and
// the buttons of the windows not built yet.

#include "app/shell/formmain.h"
#include "app/upgrade/startupupgrade.h"
#include "editor/ui/constructiontab.h"
#include "editor/ui/mountingtab.h"
#include "editor/ui/registerconstruction.h"
#include "editor/ui/registermounting.h"
#include "editor/views/ui/multitexturetab.h"
#include "editor/views/ui/pointdialogs.h"
#include "editor/views/ui/registermulti.h"
#include "orders/ui/orderlistpanel.h"
#include "orders/ui/orderpreviewwidget.h"
#include "orders/ui/orderstab.h"
#include "platform/database.h"
#include "shell/shellparts.h"
#include "shell/windowregistry.h"
#include "tests/support/dbtest.h"
#include "tests/support/mainwindowtest.h"
#include "editor/textids.h"

#include <QApplication>
#include <QComboBox>
#include <QScrollArea>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QSet>
#include <QSplitter>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>

using namespace vls::editor::ui;

TEST(DrawingViewsInMainWindow, JoinedCeilingShowsItsPreviewPartsAndWeldLength) {
  vls::test::RunningMainWindow run;
  ASSERT_TRUE(run.Start({RegisterConstructionTab, RegisterDrawingViews, RegisterMountingTab}));
  TFormMain& window = run.window;
  vls::Database& db = *window.Core.ADOConnection;
  auto* orders = run.orders();
  ASSERT_NE(orders, nullptr);

  // Two part orders (not in the order list) and their ceiling of 810 x 405 cm.
  auto child = [&](int steps) {
    return db.insertReturningKey(
        "insert into zakaz(numzak,numzaks,nsatzak,status,fmultfakt,id_man,zakdate,steps,sopl,nik,dvers) "
        "values(8,'8',1,0,1,?,45000,?,16.2,'P','1')",
        {window.State.Settings.UserId, steps}, "id_zakaz");
  };
  const qint64 first = child(31 | 32), second = child(31);
  const QString fpoint = QStringLiteral(
                             "Form1(1,405,405);Form2(1,405,0);Form3(2,0,0,0,0,%1,0,0,0,1,0,4,0,5,0);"
                             "Form4(2,0,0,0,0,%2,0,5,0,4,0,2,0,3,0);")
                             .arg(first)
                             .arg(second);
  const qint64 id = run.InsertOrder({.number = 7,
                                     .bform = "Last=4;0_1=405;1_2=810;2_3=405;0_3=810;0_2=905.5;",
                                     .dkoord = "0;0;0;405;810;405;810;0;",
                                     .steps = 31,
                                     .dom = "0",
                                     .more = {{"spayk", 1}, {"fpoint", fpoint}}});
  ASSERT_TRUE(run.ShowTab(window.TabInput));
  ASSERT_TRUE(run.RefreshOrders(id));

  // The preview beside the card shows the room on a white outline.
  vls::orders::ui::TOrderPreview* preview = orders->PreviewWidget();
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->objectName(), QStringLiteral("ImageSForm"));
  ASSERT_FALSE(preview->Picture.isNull());
  const QImage& picture = preview->Picture;
  const double scale = (std::min(picture.width(), picture.height()) - 150) / 810.0;
  // Inside the room (0..810 x 0..405 cm from 50 pixels left and above the bottom) the outline is white.
  int white = 0;
  for (int x = 52; x < 50 + int(810 * scale) - 2; ++x)
    for (int y = picture.height() - 50 - int(405 * scale) + 2; y < picture.height() - 52; ++y)
      if (picture.pixel(x, y) == QColor(255, 255, 255).rgb()) ++white;
  EXPECT_GT(white, 100);
  EXPECT_EQ(picture.pixel(5, 5), QColor(240, 240, 240).rgb());

  // The multi-texture page: enabled for the joined ceiling, one row per part and the totals.
  ASSERT_TRUE(window.PageControlMain->isTabEnabled(window.PageControlMain->indexOf(window.TabMulti)));
  window.PageControlMain->setCurrentWidget(window.TabMulti);
  MultiTextureTab* multi = FindMultiTextureTab(window.parts());
  ASSERT_NE(multi, nullptr);
  ASSERT_EQ(multi->StringMulti->rowCount(), 4);
  EXPECT_EQ(multi->StringMulti->item(0, 0)->text(), QStringLiteral("Части"));
  EXPECT_EQ(multi->StringMulti->item(1, 0)->text(), QStringLiteral("№1"));
  // Its cut is not accepted: no figures, on the pending colour.
  EXPECT_EQ(multi->StringMulti->item(2, 5)->text(), QString());
  EXPECT_EQ(multi->StringMulti->item(2, 0)->background().color(), QColor(255, 230, 180));
  const qint64 parent = orders->Controller().CurrentOrderId();
  EXPECT_DOUBLE_EQ(db.scalar("select lspayk from zakaz where id_zakaz=?", {parent}).toDouble(), 4.05);
  EXPECT_DOUBLE_EQ(db.scalar("select sopl from zakaz where id_zakaz=?", {parent}).toDouble(), 32.4);

  // Zoom and grid repaint the view at the new size.
  const int before = multi->ImageMulti->width();
  multi->ComboBoxZoom->setCurrentText(QStringLiteral("200%"));
  EXPECT_GT(multi->ImageMulti->width(), before);
  multi->ToolButtonGrid->click();
  EXPECT_GT(multi->LastPage().grid.step, 0);
  multi->ComboBoxZoom->setCurrentText(QStringLiteral("100%"));

  // One zoom for the multi-texture view and the mounting plan: chosen on
  // either page, the other applies it when it is next shown, while its own
  // zoom box keeps the text it showed.
  multi->ComboBoxZoom->setCurrentText(QStringLiteral("200%"));
  ASSERT_TRUE(window.PageControlMain->isTabEnabled(window.PageControlMain->indexOf(window.TabForms)));
  window.PageControlMain->setCurrentWidget(window.TabForms);
  QApplication::processEvents();
  MountingTab* mounting = FindMountingTab(window.parts());
  ASSERT_NE(mounting, nullptr);
  EXPECT_DOUBLE_EQ(mounting->ViewZoom, 2.0);
  EXPECT_EQ(mounting->ImageForms->width(), mounting->ScrollBoxForms->width() * 2 - 5);
  EXPECT_EQ(mounting->ComboBoxZoom->currentText(), QStringLiteral("100%"));
  mounting->ComboBoxZoom->setCurrentText(QStringLiteral("150%"));
  window.PageControlMain->setCurrentWidget(window.TabMulti);
  QApplication::processEvents();
  EXPECT_DOUBLE_EQ(multi->ViewZoom, 1.5);
  EXPECT_EQ(multi->ImageMulti->width(), int(multi->ScrollBoxMulti->viewport()->width() * 1.5) - 10);
  EXPECT_EQ(multi->ComboBoxZoom->currentText(), QStringLiteral("200%"));
  multi->ComboBoxZoom->setCurrentText(QStringLiteral("100%"));

  // The splitter gives the picture more room: the picture follows.
  auto* splitter = window.findChild<QSplitter*>(QStringLiteral("SplitterMulti"));
  ASSERT_NE(splitter, nullptr);
  const int shorter = multi->ImageMulti->height();
  const int total = splitter->sizes().value(0) + splitter->sizes().value(1);
  splitter->setSizes({total - 60, 60});
  EXPECT_TRUE(QTest::qWaitFor([&] { return multi->ImageMulti->height() > shorter + 20; }, 2000))
      << shorter << " " << multi->ImageMulti->height();
  EXPECT_EQ(multi->ImageMulti->Bitmap.size(), multi->ImageMulti->size());

  // Windows that are not part of the program yet: their buttons are off.
  // (The contour editor's button comes on with its own part, tests/contour.)
  EXPECT_FALSE(multi->ButtonDesign->isEnabled());
  // Those on the construction tab's bar, whose controls are made at its first
  // showing or by the lookup.
  ASSERT_NE(FindConstructionTab(window.parts()), nullptr);
  for (const vls::shell::CommandId id : {vls::cmd::CombinedCeiling}) {
    auto* button = window.findChild<QToolButton*>(id.toString());
    ASSERT_NE(button, nullptr) << id;
    EXPECT_FALSE(button->isEnabled()) << id;
  }
  ASSERT_NE(window.findChild<QToolButton*>(vls::cmd::ContourEditor.toString()), nullptr);

  // The point-on-a-line dialog names the lines of the built drawing.
  auto* online = qobject_cast<TFormPOnLine*>(window.parts().windows.window(QStringLiteral("TFormPOnLine"), &window));
  ASSERT_NE(online, nullptr);
  // The language pass names it the point on a side, by side number and indent.
  EXPECT_EQ(online->windowTitle(), window.State.TextTable.text(vls::txt::PointSide));
  EXPECT_EQ(online->LabelSide->text(), window.State.TextTable.text(vls::txt::Side));
  EXPECT_EQ(online->LabelIndent->text(), window.State.TextTable.text(vls::txt::IndentViews));
  online->UpDownSide->setMaximum(10);
  online->UpDownSide->setValue(1);
  EXPECT_EQ(online->EditSideName->text(), QStringLiteral("BC"));
  online->EditSideName->setText(QStringLiteral("BA"));
  QTest::keyClick(online->EditSideName, Qt::Key_Return);
  EXPECT_EQ(online->UpDownSide->value(), 0);
  EXPECT_EQ(online->EditSideName->text(), QStringLiteral("AB"));
  EXPECT_NE(window.parts().windows.window(QStringLiteral("TFormNewDot"), &window), nullptr);
  EXPECT_NE(window.parts().windows.window(QStringLiteral("TDlgExportContour"), &window), nullptr);

  EXPECT_EQ(run.prompt.unscripted(), 0);
}

// The order current when the program starts has its preview and scheme from
// the start's own build, as the same order has after a refresh of the list.
TEST(DrawingViewsInMainWindow, TheOrderCurrentAtTheStartHasItsPreview) {
  vls::test::RunningMainWindow run;
  qint64 id = 0;
  {
    // An installation that had the order before this start.
    vls::Database db(vls::test::uniqueConnectionName());
    ASSERT_TRUE(db.openSqlite(run.inst.database()));
    ASSERT_TRUE(RunStartupUpgrade(db, {}).ok);
    id = vls::test::InsertOrder(db,
                                {.number = 5,
                                 .bform = "Last=4;0_1=300;1_2=400;2_3=300;0_3=400;0_2=500;",
                                 .dkoord = "0;0;0;300;400;300;400;0;",
                                 .steps = 31,
                                 .dom = "0"},
                                run.window.State.Settings.UserId);
    ASSERT_GT(id, 0);
  }
  ASSERT_TRUE(run.Start({RegisterConstructionTab, RegisterDrawingViews}));
  TFormMain& window = run.window;
  auto* orders = run.orders();
  ASSERT_NE(orders, nullptr);
  ASSERT_EQ(orders->Controller().CurrentOrderId(), id);
  vls::orders::ui::TOrderPreview* preview = orders->PreviewWidget();
  ASSERT_NE(preview, nullptr);
  ASSERT_FALSE(preview->Picture.isNull()) << "the order shown at the start has no preview";
  DrawingViews* views = &FindDrawingViews(window.parts());
  ASSERT_NE(views, nullptr);
  EXPECT_FALSE(views->ImageBmp.isNull()) << "the order shown at the start has no scheme picture";
  const QImage atStart = preview->Picture;

  ASSERT_TRUE(run.RefreshOrders(id));
  EXPECT_EQ(preview->Picture, atStart);

  // Painted at the size it is shown, whenever the order list's panel moves
  // the picture's (as the window laid out after the start does), though the
  // window keeps its size: a picture of the size before showed the room cut
  // off at its right.
  QSet<int> widths;
  QSplitter* split = window.SplitterOrderList;
  const int total = split->width();
  for (const int list : {600, 150, 350}) {
    split->setSizes({total - list, list});
    QApplication::processEvents();
    widths << preview->width();
    EXPECT_EQ(preview->Picture.size(), preview->PictureSize()) << list;
  }
  EXPECT_GT(widths.size(), 1) << "the picture never took another size";
  EXPECT_EQ(run.prompt.unscripted(), 0);
}

// The preview beside the card follows the current order, also when the order
// changes while another page is shown: back on the card it never shows the
// room of the order before.
TEST(DrawingViewsInMainWindow, PreviewFollowsTheCurrentOrderFromAnyPage) {
  vls::test::RunningMainWindow run;
  ASSERT_TRUE(run.Start({RegisterConstructionTab, RegisterDrawingViews}));
  TFormMain& window = run.window;
  auto* orders = run.orders();
  ASSERT_NE(orders, nullptr);
  auto room = [&](int number, const char* bform, const char* dkoord) {
    return run.InsertOrder({.number = number,
                            .bform = QString::fromLatin1(bform),
                            .dkoord = QString::fromLatin1(dkoord),
                            .steps = 31,
                            .dom = "0"});
  };
  const qint64 wide = room(1, "Last=4;0_1=405;1_2=810;2_3=405;0_3=810;0_2=905.5;", "0;0;0;405;810;405;810;0;");
  const qint64 square = room(2, "Last=4;0_1=300;1_2=300;2_3=300;0_3=300;0_2=424.26;", "0;0;0;300;300;300;300;0;");
  const qint64 unsized = room(3, "Last=4;", "");
  ASSERT_TRUE(run.ShowTab(window.TabInput));
  ASSERT_TRUE(run.RefreshOrders(wide));
  vls::orders::OrdersController& list = orders->Controller();
  vls::orders::ui::TOrderPreview* preview = orders->PreviewWidget();
  ASSERT_NE(preview, nullptr);
  ASSERT_FALSE(preview->Picture.isNull());
  const QImage wideRoom = preview->Picture;

  // Another order becomes current while the construction page is shown.
  window.PageControlMain->setCurrentWidget(window.TabBaseForm);
  list.SetCurrentRow(list.Rows().RowOf(int(square)));
  ASSERT_EQ(list.CurrentOrderId(), square);
  window.PageControlMain->setCurrentWidget(window.TabInput);
  ASSERT_FALSE(preview->Picture.isNull());
  EXPECT_NE(preview->Picture, wideRoom) << "the card shows the room of the order before";

  // And back: the first room again.
  window.PageControlMain->setCurrentWidget(window.TabBaseForm);
  list.SetCurrentRow(list.Rows().RowOf(int(wide)));
  window.PageControlMain->setCurrentWidget(window.TabInput);
  EXPECT_EQ(preview->Picture, wideRoom);

  // An order without sizes has no room to show, not the one shown before.
  list.SetCurrentRow(list.Rows().RowOf(int(unsized)));
  ASSERT_EQ(list.CurrentOrderId(), unsized);
  EXPECT_TRUE(preview->Picture.isNull());
}
