// The construction tab inside the running main window, driven as a person
// would: an order is chosen, its room typed into the measurement memo, and the
// solved outline shows on the canvas; undo and redo take it away and back.

#include "app/shell/formmain.h"
#include "editor/drawingreload.h"
#include "editor/heldorder.h"
#include "editor/ui/constructiontab.h"
#include "editor/ui/registerconstruction.h"
#include "geometry/geometralg.h"
#include "images/loadeddrawing.h"
#include "orders/currentorder.h"
#include "orders/ui/orderlistpanel.h"
#include "orders/ui/orderstab.h"
#include "orders/ui/registerorders.h"
#include "platform/canvas.h"
#include "platform/database.h"
#include "platform/schema/ordersteps.h"
#include "shell/shellparts.h"
#include "tests/editor/constructionwindow.h"
#include "tests/support/mainwindowtest.h"
#include "construct/textids.h"
#include "editor/textids.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <utility>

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

TEST_F(ConstructionTabInMainWindow, TypedMemoShowsTheSolvedRoomAndUndoTakesItBack) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(run.RefreshOrders(run.InsertOrder({.number = 7, .bform = "Last=4;", .steps = 3, .dom = "12"})));
  EXPECT_TRUE(window.PageControlMain->isTabEnabled(window.PageControlMain->indexOf(window.TabBaseForm)));
  EXPECT_FALSE(window.PageControlMain->isTabEnabled(window.PageControlMain->indexOf(window.TabSquare)));
  EXPECT_TRUE(Outline(*tab).isEmpty());

  window.PageControlMain->setCurrentWidget(window.TabBaseForm);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // Typed on a Russian keyboard: the memo turns the capitals into vertex
  // labels; small letters are only shown in upper case, as typed.
  tab->MemoLength->clear();
  tab->MemoLength->setFocus();
  Type(tab->MemoLength, QStringLiteral("фи,5"));
  EXPECT_EQ(tab->MemoLength->toPlainText(), "ФИ.5");
  tab->MemoLength->clear();
  Type(tab->MemoLength, QStringLiteral("ФИ=350;ИС=420;СВ=350;ВФ=420;ФС=546;"));
  EXPECT_EQ(tab->MemoLength->toPlainText(), "AB=350;BC=420;CD=350;DA=420;AC=546;");
  tab->ButtonApplyLength->click();

  const QList<QPoint> outline = Outline(*tab);
  ASSERT_EQ(outline.size(), 4) << prompt.texts().join(u'|').toStdString();
  EXPECT_TRUE(tab->Reload().Drawing().DrawingValid);
  EXPECT_TRUE(window.PageControlMain->isTabEnabled(window.PageControlMain->indexOf(window.TabSquare)));
  EXPECT_TRUE(tab->ToolUndo->isEnabled());
  EXPECT_EQ(tab->MemoLength->toPlainText(), "AB=350.00;AC=546.00;AD=420.00;BC=420.00;CD=350.00;");
  EXPECT_EQ(tab->TreeView->topLevelItem(0)->text(0), "AB:350.0");

  // View switches repaint without touching the order.
  tab->ToolButtonGrid->click();
  EXPECT_TRUE(tab->PanelStep->isVisible());
  tab->ToolButtonMirror->click();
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
}

namespace {

bool TabOpen(TFormMain& window, QWidget* page) {
  return window.PageControlMain->isTabEnabled(window.PageControlMain->indexOf(page));
}

QStringList CanvasTexts(ConstructionTab& tab) {
  vls::RecordingCanvas canvas;
  tab.PaintTo(canvas);
  QStringList texts;
  for (const auto& op : canvas.opsOf(vls::CanvasOp::Text)) texts << op.text;
  return texts;
}

}  // namespace

// Regression: the memo of an L-shaped room typed on a four-corner order built
// a four-corner room from the first four vertices; the deviation of a solved
// room reached neither the tree nor the canvas; and an order that stopped
// building kept its cutting, mounting and print tabs open.
// A tab made while a reload runs (its page shown because the reload closed
// the page on screen) missed that reload's stages: its stage runs once the
// reload is through, on the order that reload built, and not before.
TEST_F(ConstructionTabInMainWindow, AStageCaughtUpWhileAReloadRunsRunsAfterIt) {
  ASSERT_TRUE(Start());
  const qint64 id = run.InsertOrder(
      {.number = 7, .bform = "Last=4;0_1=300;1_2=400;2_3=300;3_0=400;0_2=500;1_3=500;", .steps = 3, .dom = "12"});
  ASSERT_TRUE(run.RefreshOrders(id));

  vls::editor::ReloadStages& stages = tab->Reload().Stages();
  QList<qint64> caughtUp;
  bool made = false;
  stages.Add(QStringLiteral("maketab"), vls::editor::RankPrintPages + 1, [&](const vls::editor::ReloadContext&) {
    if (std::exchange(made, true)) return;
    stages.Add(QStringLiteral("late"), vls::editor::RankPrintPages + 2,
               [&](const vls::editor::ReloadContext& c) { caughtUp << c.orderId; });
    tab->CatchUpStage(QStringLiteral("late"));
    EXPECT_TRUE(caughtUp.isEmpty()) << "caught up before the reload's outcome was known";
  });
  tab->LoadOrderDrawing();
  ASSERT_TRUE(tab->LastReload().ran);
  EXPECT_EQ(caughtUp, QList<qint64>{id});
  // The next reload runs the stage as one of its own.
  tab->LoadOrderDrawing();
  EXPECT_EQ(caughtUp, (QList<qint64>{id, id}));
}

TEST_F(ConstructionTabInMainWindow, LShapedMemoRaisesTheCountAndShowsItsDeviation) {
  ASSERT_TRUE(Start());
  vls::orders::ui::OrdersTab* orders = run.orders();
  ASSERT_NE(orders, nullptr);

  ASSERT_TRUE(run.ShowOrderInTab(run.InsertOrder({.number = 8, .bform = "Last=4;", .steps = 3, .dom = "12"}),
                                 window.TabBaseForm));

  // The L: (0,0) (0,400) (300,400) (300,200) (500,200) (500,0), fanned from
  // A, and one more diagonal BE measured 1.5 cm long (538.5 in the room).
  tab->MemoLength->setPlainText("AB=400;BC=300;CD=200;DE=200;EF=200;FA=500;AC=500;AD=360.5551;AE=538.5165;BE=540;");
  prompt.answer(vls::PromptAnswer::Yes);
  tab->ButtonApplyLength->click();

  ASSERT_EQ(prompt.texts().size(), 1);
  EXPECT_TRUE(prompt.texts().first().contains(u'F')) << prompt.texts().first().toStdString();
  EXPECT_TRUE(db().scalar("select bform from zakaz where numzak=8").toString().startsWith("Last=6;0_1=400.0000;"));
  EXPECT_EQ(Outline(*tab).size(), 6) << "every typed vertex is in the room";
  EXPECT_EQ(tab->EditUD->text(), "6");

  // The pairs the layout cannot meet show their layout length and deviation
  // ("AE:538.5=> 539.9 [+0.3 %]"); the others their measure alone.
  QStringList deviating, fitting;
  for (QTreeWidgetItemIterator it(tab->TreeView); *it; ++it) {
    const QString text = (*it)->text(0);
    if (text.contains("=>"))
      deviating << text;
    else if (text.contains(u':'))
      fitting << text;
  }
  ASSERT_FALSE(deviating.isEmpty()) << fitting.join(u'|').toStdString();
  EXPECT_FALSE(fitting.isEmpty());
  static const QRegularExpression shown(QStringLiteral("^[A-F]{2}:\\d+\\.\\d=> \\d+\\.\\d \\[[+-]\\d+\\.\\d %\\]$"));
  for (const QString& text : deviating) EXPECT_TRUE(shown.match(text).hasMatch()) << text.toStdString();
  const QString caption = tab->LabelPogr->text();
  EXPECT_TRUE(caption.startsWith(window.State.TextTable.text(vls::txt::ConstructionError))) << caption.toStdString();
  EXPECT_TRUE(CanvasTexts(*tab).contains(caption)) << "the deviation is written on the canvas too";
  // A language pass of the window puts the label's design caption back; the
  // deviation of the shown room returns at once.
  window.applyMainWindowTexts();
  EXPECT_EQ(tab->LabelPogr->text(), caption);
  // The coordinates page lists every vertex of the built room under "X" and "Y".
  ASSERT_EQ(tab->StringGridPoints->rowCount(), 7);
  EXPECT_EQ(tab->PageControlBase->tabText(tab->PageControlBase->indexOf(tab->TabSheetPoints)),
            window.State.TextTable.text(vls::txt::CoordinatesEditor));
  EXPECT_EQ(tab->StringGridPoints->item(0, 1)->text(), "X");
  EXPECT_EQ(tab->StringGridPoints->item(0, 2)->text(), "Y");
  EXPECT_EQ(tab->StringGridPoints->item(1, 0)->text(), "A");
  EXPECT_EQ(tab->StringGridPoints->item(6, 0)->text(), "F");
  EXPECT_TRUE(TabOpen(window, window.TabSquare));
  EXPECT_TRUE(TabOpen(window, window.TabForms));
  EXPECT_TRUE(TabOpen(window, window.TabDopForms));

  // The cut is accepted elsewhere; then the measurements no longer place the
  // room (another workstation left one side), the stored steps untouched.
  db().exec("update zakaz set steps=63 where numzak=8");
  run.RefreshOrders();
  EXPECT_TRUE(TabOpen(window, window.TabPrint));
  db().exec("update zakaz set dkoord=null, bform='Last=6;0_1=400;' where numzak=8");
  run.RefreshOrders();
  EXPECT_FALSE(tab->Reload().Drawing().DrawingValid);
  EXPECT_FALSE(TabOpen(window, window.TabSquare));
  EXPECT_FALSE(TabOpen(window, window.TabForms));
  EXPECT_FALSE(TabOpen(window, window.TabDopForms));
  EXPECT_FALSE(TabOpen(window, window.TabPrint));
  EXPECT_TRUE(TabOpen(window, window.TabBaseForm)) << "the measurements can still be mended";
  EXPECT_EQ(prompt.unscripted(), 0) << prompt.texts().join(u'|').toStdString();
}

namespace {

// Shows `order` on the construction tab, types `memo` there and applies it,
// answering the question about the vertex count it raises with `answer`.
void ApplyMemoAnswering(vls::test::RunningMainWindow& run, ConstructionTab& tab, qint64 order, const char* memo,
                        vls::PromptAnswer answer) {
  ASSERT_TRUE(run.ShowOrderInTab(order, run.window.TabBaseForm));
  tab.MemoLength->setPlainText(QString::fromUtf8(memo));
  run.prompt.answer(answer);
  tab.ButtonApplyLength->click();
  EXPECT_EQ(run.prompt.texts().size(), 1);
}

}  // namespace

TEST_F(ConstructionTabInMainWindow, MemoBeyondTheCountAnsweredNoStoresNothing) {
  ASSERT_TRUE(Start());
  ApplyMemoAnswering(run, *tab,
                     run.InsertOrder({.number = 9, .bform = "Last=4;0_1=300.0000;", .steps = 3, .dom = "12"}),
                     "AB=400;BC=300;CD=400;DE=300;", vls::PromptAnswer::No);
  EXPECT_EQ(db().scalar("select bform from zakaz where numzak=9").toString(), "Last=4;0_1=300.0000;");
  EXPECT_EQ(tab->MemoLength->toPlainText(), "AB=400;BC=300;CD=400;DE=300;") << "the typed text stays to be mended";
}

// Regression: an order without a drawing text (one made elsewhere) asked to
// raise its vertex count for the typed measurements, and stored nothing after
// Yes, without a word.
TEST_F(ConstructionTabInMainWindow, MemoOnAnOrderWithoutADrawingAnsweredYesStoresCountAndMeasurements) {
  ASSERT_TRUE(Start());
  const qint64 order = run.InsertOrder({.number = 9, .steps = 1, .dom = "12"});
  ASSERT_TRUE(db().scalar("select bform from zakaz where numzak=9").toString().isEmpty());
  ApplyMemoAnswering(run, *tab, order, "AB=400;BC=600;CD=400;DA=600;AC=721.11;", vls::PromptAnswer::Yes);
  const QString bform = db().scalar("select bform from zakaz where numzak=9").toString();
  EXPECT_TRUE(bform.startsWith("Last=4;")) << bform.toStdString();
  const int steps = db().scalar("select steps from zakaz where numzak=9").toInt();
  EXPECT_TRUE(steps & vls::OrderSteps::VertexCountGiven) << steps;
  EXPECT_TRUE(steps & vls::OrderSteps::MeasurementsGiven) << steps;
  EXPECT_TRUE(tab->Reload().Drawing().DrawingValid) << "the room is solved from them";
}

// Component and return orders have no drawing: switching the list to them
// closes the drawing tabs at once, even when that list is empty; the ceiling
// list opens them again.
TEST_F(ConstructionTabInMainWindow, ComponentAndReturnListsCloseTheDrawingTabs) {
  ASSERT_TRUE(Start());
  vls::orders::ui::OrdersTab* orders = run.orders();
  ASSERT_NE(orders, nullptr);
  auto enabled = [&](QWidget* page) {
    return window.PageControlMain->isTabEnabled(window.PageControlMain->indexOf(page));
  };
  vls::orders::ui::TOrderListPanel* list = orders->ListWidget();
  // Regression: going back to the ceiling list opened the drawing tabs of an
  // empty list, with no order to draw.
  list->CheckBoxComponents->click();
  list->CheckBoxComponents->click();
  EXPECT_FALSE(enabled(window.TabBaseForm)) << "an empty list opens no drawing tab";
  ASSERT_TRUE(run.RefreshOrders(run.InsertOrder({.number = 7, .bform = "Last=4;", .steps = 3})));
  ASSERT_TRUE(enabled(window.TabBaseForm));

  for (QCheckBox* box : {list->CheckBackCompl, list->CheckBoxComponents}) {
    SCOPED_TRACE(box->objectName().toStdString());
    box->click();
    EXPECT_EQ(orders->Controller().Rows().Count(), 0);
    for (QWidget* page : {window.TabBaseForm, window.TabSquare, window.TabForms, window.TabMulti, window.TabPrint})
      EXPECT_FALSE(enabled(page)) << page->objectName().toStdString();
    box->click();
    EXPECT_EQ(orders->Controller().Rows().Count(), 1);
    EXPECT_TRUE(enabled(window.TabBaseForm));
  }
}

// Regression: an order that closes the page in front (a new order, made by
// another program through the automation service or in the list, has no
// drawing to cut) moved the window on to the calculation page; it goes to
// the orders page, where the order is shown.
TEST_F(ConstructionTabInMainWindow, APageTheCurrentOrderClosesGivesWayToTheOrdersPage) {
  ASSERT_TRUE(Start());
  const qint64 built = run.InsertOrder({.number = 1,
                                        .bform = "Last=4;0_1=400;1_2=300;2_3=400;3_0=300;0_2=500;",
                                        .dkoord = "0;0;0;300;400;300;400;0;",
                                        .steps = 31});
  ASSERT_TRUE(run.ShowOrderInTab(built, window.TabSquare));
  ASSERT_EQ(window.PageControlMain->currentWidget(), window.TabSquare);
  const qint64 fresh = run.InsertOrder({.number = 2, .bform = "Last=4;", .steps = 3});
  ASSERT_TRUE(run.RefreshOrders(fresh));
  EXPECT_FALSE(window.PageControlMain->isTabEnabled(window.PageControlMain->indexOf(window.TabSquare)));
  EXPECT_EQ(window.PageControlMain->currentWidget(), window.TabInput);
  StartupComplete = false;
}

// Regression: on a fresh install "Построение без самопересечения контура"
// was off (no setting stored yet), and this L room typed with its diagonals
// solved to an outline whose side FA crosses CD, without a word. It starts on;
// switched off, the same room is built crossed, and the picture says so.
TEST_F(ConstructionTabInMainWindow, AFreshInstallBuildsTheLRoomWithoutItsSidesCrossing) {
  ASSERT_TRUE(Start());
  EXPECT_TRUE(window.State.Settings.f_Peres) << "a fresh install checks for self-crossing";
  const char* memo = "AB=300;BC=250;CD=100;DE=150;EF=200;FA=400;AC=391;AD=320;CE=180;";
  const auto crosses = [&] {
    const QList<QPoint> outline = Outline(*tab);
    QList<double> x, y;
    for (const QPoint& p : outline) {
      x << p.x();
      y << -p.y();
    }
    return outline.size() == 6 && ::PolygonSelfIntersects(x, y, int(x.size()), true);
  };
  const QString warning = window.State.TextTable.text(vls::txt::DraftSelfIntersecting);
  const auto told = [&] {
    for (const QString& t : CanvasTexts(*tab))
      if (t.startsWith(warning)) return true;
    return false;
  };
  for (const bool check : {true, false}) {
    SCOPED_TRACE(check ? "checked" : "not checked");
    window.State.Settings.f_Peres = check;
    ASSERT_TRUE(run.ShowOrderInTab(run.InsertOrder({.number = check ? 1 : 2, .bform = "Last=6;", .steps = 3}),
                                   window.TabBaseForm));
    tab->MemoLength->setPlainText(QString::fromLatin1(memo));
    tab->ButtonApplyLength->click();
    ASSERT_EQ(Outline(*tab).size(), 6);
    EXPECT_EQ(crosses(), !check);
    EXPECT_EQ(told(), !check) << "a crossed outline is told, a sound one not";
  }
  StartupComplete = false;
}

namespace {

// What the construction tab shows of the current order: its measures, its
// vertex count, its sides, its coordinates, its deviation and the texts on
// its picture.
QStringList ShownDrawing(ConstructionTab& tab) {
  QStringList shown{tab.MemoLength->toPlainText(), QString::number(tab.UpDown->value()), tab.LabelPogr->text()};
  for (QTreeWidgetItemIterator it(tab.TreeView); *it; ++it) shown << (*it)->text(0);
  for (int r = 0; r < tab.StringGridPoints->rowCount(); ++r)
    for (int c = 0; c < tab.StringGridPoints->columnCount(); ++c)
      shown << (tab.StringGridPoints->item(r, c) ? tab.StringGridPoints->item(r, c)->text() : QString());
  shown << CanvasTexts(tab);
  return shown;
}

}  // namespace

// The tab's controls are made at its page's first showing; until then, and
// while the page is hidden, the current order's drawing is reloaded all the
// same. Another order made current meanwhile is the one the page shows when
// it is shown: the same as when that order is opened on the tab itself.
TEST(ConstructionControlsMadeWhenShown, ShowTheOrderMadeCurrentWhileHidden) {
  enum class Before { Opened, NeverShown, ShownOnTheFirstOrder };
  QStringList opened;
  for (const Before before : {Before::Opened, Before::NeverShown, Before::ShownOnTheFirstOrder}) {
    SCOPED_TRACE(int(before));
    vls::test::RunningMainWindow run;
    ASSERT_TRUE(run.Start({RegisterConstructionTab}));
    TFormMain& window = run.window;
    ConstructionTab* tab = EditorTabsOf(window.parts()).construction;
    ASSERT_NE(tab, nullptr);
    EXPECT_FALSE(tab->ControlsMade()) << "the start makes the tab, not its controls";
    // Two rooms that differ in every figure the tab shows.
    const qint64 first =
        run.InsertOrder({.number = 1, .bform = "Last=4;0_1=300;1_2=400;2_3=300;3_0=400;0_2=500;", .steps = 3});
    const qint64 second = run.InsertOrder(
        {.number = 2,
         .bform = "Last=6;0_1=400;1_2=300;2_3=200;3_4=200;4_5=200;5_0=500;0_2=500;0_3=360.5551;0_4=538.5165;1_4=540;",
         .steps = 3});
    switch (before) {
      case Before::Opened:
        ASSERT_TRUE(run.ShowOrderInTab(second, window.TabBaseForm));
        opened = ShownDrawing(*tab);
        continue;
      case Before::NeverShown:
        ASSERT_TRUE(run.ShowOrderInTab(first, window.TabInput));
        break;
      case Before::ShownOnTheFirstOrder:
        ASSERT_TRUE(run.ShowOrderInTab(first, window.TabBaseForm));
        ASSERT_TRUE(run.ShowTab(window.TabInput));
        break;
    }
    ASSERT_TRUE(run.ShowOrderInTab(second, window.TabInput));
    EXPECT_EQ(tab->ControlsMade(), before == Before::ShownOnTheFirstOrder);
    EXPECT_EQ(window.parts().loadedDrawing->Order(), second) << "the drawing follows the order, shown or not";
    ASSERT_TRUE(run.ShowTab(window.TabBaseForm));
    ASSERT_TRUE(tab->ControlsMade());
    EXPECT_EQ(ShownDrawing(*tab), opened);
  }
  ASSERT_GT(opened.size(), 10);
  EXPECT_TRUE(opened.first().startsWith("AB=400")) << opened.first().toStdString();
}

// What the editor's windows read of an order beside its drawing: the current
// order as the model holds it (what the windows show), another order and the
// current one while an action runs (which reads what it wrote) as stored.
TEST_F(ConstructionTabInMainWindow, WindowsReadTheHeldOrderAndAnActionReadsTheStoredOne) {
  ASSERT_TRUE(Start());
  const qint64 shown = run.InsertOrder(
      {.number = 3, .bform = QStringLiteral("Last=4;"), .more = {{"id_faktura", 5}, {"spayk", 1}, {"fpoint", "A;"}}});
  const qint64 other = run.InsertOrder({.number = 4, .more = {{"id_faktura", 8}}});
  ASSERT_TRUE(run.ShowOrderInTab(shown, window.TabBaseForm));
  vls::orders::CurrentOrder& current = *window.parts().currentOrder;
  // Another workstation stores another texture and parts record.
  db().exec("update zakaz set id_faktura=6, fpoint='B;' where id_zakaz=?", {shown});

  const vls::editor::HeldOrderFields held = vls::editor::ReadHeldOrder(current, db(), shown);
  EXPECT_EQ(held.id_faktura, std::optional<qint64>(5));
  EXPECT_TRUE(held.spayk);
  EXPECT_EQ(held.fpoint, "A;");
  EXPECT_EQ(vls::editor::ReadHeldOrder(current, db(), other).id_faktura, std::optional<qint64>(8));

  std::optional<vls::editor::HeldOrderFields> during;
  ASSERT_TRUE(current.Run([&](int id) {
    during = vls::editor::ReadHeldOrder(current, db(), id);
    return vls::orders::OrderChange();
  }));
  ASSERT_TRUE(during.has_value());
  EXPECT_EQ(during->id_faktura, std::optional<qint64>(6));
  EXPECT_EQ(during->fpoint, "B;");
}
