// The multi-texture window in the running main window: opened from the
// multi-texture page, a part made of three vertices by clicks, saved, and
// the page then lists the part.

#include "app/shell/formmain.h"
#include "editor/multi/childorders.h"
#include "editor/multi/multisave.h"
#include "editor/multi/ui/formmulti.h"
#include "editor/multi/ui/registermultiwindow.h"
#include "editor/ui/constructiontab.h"
#include "editor/ui/editortabs.h"
#include "editor/ui/figuredialog.h"
#include "editor/ui/registershapes.h"
#include "editor/ui/shapestab.h"
#include "editor/ui/registerconstruction.h"
#include "editor/views/ui/multitexturetab.h"
#include "editor/views/ui/pointdialogs.h"
#include "editor/views/ui/registermulti.h"
#include "images/ui/registerimages.h"
#include "orders/ui/orderlistpanel.h"
#include "orders/ui/orderstab.h"
#include "platform/database.h"
#include "print/ui/registerprint.h"
#include "shell/shellparts.h"
#include "tests/multi/mainwindowkeys.h"
#include "tests/multi/multi_room.h"
#include "tests/multi/multiwindows.h"
#include "tests/support/mainwindowtest.h"
#include "tests/support/qstring_print.h"
#include "editor/textids.h"
#include "view3d/textids.h"
#include "view3d/ui/register3d.h"
#include "view3d/ui/tformopengl.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimer>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

using vls::editor::multi::ui::TFormMulti;
using vls::test::multi::InsertCeilingWithoutParts;
using vls::test::multi::OpenDesignWindow;
using vls::test::multi::ShowOnMultiPage;
using vls::test::multi::StartMultiWindows;

namespace {

// Texture 5 "Film" of a 320 cm roll with a shrink of 7 % (the catalogue keeps
// it as the fraction 0.07), and colour 21 "White".
void AddWhiteFilm(vls::Database& db) {
  db.exec("insert into faktura (id_server, name, sfakt, kpr, status) values (5, 'Film', 320, 0.07, 0)");
  db.exec("insert into mcolor (id_server, name, status, cod) values (21, 'White', 0, 16777215)");
}

// Order 8: a room of 400 x 500 cm joined of two parts of 250 x 400 cm, the
// film of AddWhiteFilm on both, with no part order made yet.
qint64 InsertCeilingOfTwoParts(vls::test::RunningMainWindow& run) {
  return vls::test::multi::InsertJoinedCeiling(
      run, 8, "Last=4;0_1=400;1_2=500;2_3=400;0_3=500;0_2=640.31;", "0;0;0;400;500;400;500;0;",
      QStringLiteral("Form1(1,250,400);Form2(1,250,0);Form3(2,5,21,0.07,0.07,0,0,0,0,1,0,4,0,5,0);"
                     "Form4(2,5,21,0.07,0.07,0,0,5,0,4,0,2,0,3,0);"));
}

// Each test starts its own program on a private installation.
class MultiWindowInMainWindow : public vls::test::MainWindowTest {};

}  // namespace

TEST_F(MultiWindowInMainWindow, APartOfThreeClickedVerticesIsSavedAndListed) {
  ASSERT_TRUE(StartMultiWindows(run, vls::view3d::ui::RegisterView3D));
  vls::Database& db = *window.Core.ADOConnection;

  AddWhiteFilm(db);
  db.exec("insert into faktwc (id_faktura, id_color, status, typechange) values (5, 21, 0, 0)");
  const qint64 id = InsertCeilingWithoutParts(run);
  auto* page = ShowOnMultiPage(run, id);
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->ButtonDesign->isEnabled());
  auto* form = OpenDesignWindow(run, *page);
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
  EXPECT_LE(form->width(), 1366);
  EXPECT_LE(form->height(), 768);
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Многофактурность"));
  EXPECT_TRUE(form->ToolButtonChildOrders->isEnabled());

  // "3D" shows the ceiling in the 3D window over this one, with its own texts;
  // the window stays as it was when the 3D window closes.
  ASSERT_TRUE(form->ToolButton3D->isEnabled());
  bool shown3D = false;
  QTimer::singleShot(0, [&] {
    auto* view = qobject_cast<vls::view3d::ui::TFormOpenGL*>(QApplication::activeModalWidget());
    ASSERT_NE(view, nullptr);
    shown3D = true;
    EXPECT_EQ(view->parentWidget(), form);
    EXPECT_EQ(view->windowTitle(), window.State.TextTable.text(vls::txt::ThreeDDraft));
    EXPECT_EQ(view->ToolButtonPrint->toolTip(), window.State.TextTable.text(vls::txt::PrintMulti));
    EXPECT_EQ(view->CheckBoxMounting->text(), window.State.TextTable.text(vls::txt::MountingComponents));
    view->close();
  });
  form->ToolButton3D->click();
  EXPECT_TRUE(shown3D);
  EXPECT_TRUE(form->isVisible());
  EXPECT_FALSE(form->ToolUndo->isEnabled());

  // Texture and colour, then A, B and C clicked in turn (clockwise, y up).
  ASSERT_EQ(form->ComboFaktura->count(), 1);
  form->ComboFaktura->setCurrentIndex(0);
  ASSERT_EQ(form->ComboColor->count(), 1);
  form->ComboColor->setCurrentIndex(0);
  for (const auto& [x, y] : {std::pair{0.0, 0.0}, {0.0, 405.0}, {810.0, 405.0}})
    QTest::mouseClick(form->ImageForms, Qt::LeftButton, {}, form->Design().ToScreen(x, y));
  EXPECT_EQ(form->Editor().PickedShapes, (QList<int>{0, 1, 2}));
  form->BitBtnAddPart->click();
  ASSERT_EQ(form->ListBoxOtrez->count(), 1);
  EXPECT_EQ(form->ListBoxOtrez->item(0)->text(), QStringLiteral("Часть№1: Film (320) - White  -  7% (7%)"));
  EXPECT_TRUE(form->ToolUndo->isEnabled());

  // Each write of the window is one action on the order: one transaction,
  // nothing outside it, one notice.
  const auto oneAction = [this](QAbstractButton* button) {
    vls::test::multi::ExpectOneAction(run, [button] { button->click(); });
  };
  // Save: the part text and the upload mark in one write; the history is gone.
  oneAction(form->ToolButtonSave);
  EXPECT_FALSE(form->ToolUndo->isEnabled());
  const QString stored = vls::editor::multi::StoredMultiText(db, id);
  EXPECT_TRUE(stored.contains(QStringLiteral("(2,5,21,0.07,0.07,0,0,0,0,1,0,2,0);"))) << stored.toStdString();
  EXPECT_EQ(db.scalar("select canupdate from zakaz where id_zakaz=?", {id}).toInt(), 1);

  // "Создать заказы для частей": one child order, recorded in the part text,
  // and the user is told its number.
  oneAction(form->ToolButtonChildOrders);
  EXPECT_EQ(run.prompt.texts().last(),
            window.State.TextTable.text(vls::txt::OrdersMadeParts).arg(QStringLiteral("7-1")));
  const vls::RowSet child = db.query("select id_zakaz, dvers, numzak, steps from zakaz where partm=1");
  ASSERT_EQ(child.recordCount(), 1);
  EXPECT_EQ(child.asString("dvers"), QStringLiteral("1"));
  EXPECT_EQ(child.asInt("numzak"), 7);
  EXPECT_EQ(form->Editor().Drawing().Parts[0]->PartAttr1, child.asInt("id_zakaz"));
  EXPECT_EQ(vls::editor::multi::StoredMultiText(db, id), form->Editor().Drawing().Text);
  // Run again: the live child is rewritten after the question, not doubled.
  run.prompt.answer(vls::PromptAnswer::Yes);
  form->ToolButtonChildOrders->click();
  EXPECT_EQ(db.scalar("select count(*) from zakaz where partm=1").toInt(), 1);
  EXPECT_EQ(run.prompt.texts().last(),
            window.State.TextTable.text(vls::txt::OrdersPartsRewritten).arg(QStringLiteral("7-1")));

  // Closing asks nothing after a save; the page lists the part.
  form->ToolButtonExit->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(window.findChild<TFormMulti*>(), nullptr);
  ASSERT_GE(page->StringMulti->rowCount(), 3);
  EXPECT_EQ(page->StringMulti->item(1, 0)->text(), QStringLiteral("№1"));

  EXPECT_EQ(run.prompt.unscripted(), 0);
}

TEST_F(MultiWindowInMainWindow, ClosingWithoutSavingGivesTheStoredDrawingBack) {
  ASSERT_TRUE(StartMultiWindows(run));
  vls::Database& db = *window.Core.ADOConnection;
  const qint64 id = InsertCeilingWithoutParts(run);
  auto* page = ShowOnMultiPage(run, id);
  ASSERT_NE(page, nullptr);
  auto* form = OpenDesignWindow(run, *page);
  ASSERT_NE(form, nullptr);
  EXPECT_FALSE(form->ToolButton3D->isEnabled()) << "a program without the 3D view offers no 3D command";

  // An extra point on the first side, then the window closed with "No".
  form->PageControlElements->setCurrentIndex(1);
  form->EditX->setText(QStringLiteral("0"));
  form->EditY->setText(QStringLiteral("100,5"));
  form->BitBtnAddDot->click();
  ASSERT_EQ(form->ListBoxDot->count(), 1);
  EXPECT_EQ(form->ListBoxDot->item(0)->text(), QStringLiteral("E: x=0.00,y=100.50"));

  // The point on a line: "Отмена" records nothing; "OK" places the point 30 cm along BC.
  QTimer::singleShot(0, [] {
    if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
  });
  form->BitBtnDotOnSide->click();
  EXPECT_EQ(form->Editor().History.UndoPos, 1);
  QTimer::singleShot(0, [] {
    auto* d = qobject_cast<vls::editor::ui::TFormPOnLine*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->EditSideName->text(), QStringLiteral("AB"));
    d->UpDownSide->setValue(1);
    d->EditIndent->setText(QStringLiteral("30"));
    d->accept();
  });
  form->BitBtnDotOnSide->click();
  ASSERT_EQ(form->ListBoxDot->count(), 2);
  EXPECT_EQ(form->ListBoxDot->item(1)->text(), QStringLiteral("F: x=30.00,y=405.00"));

  run.prompt.answer(vls::PromptAnswer::No);
  form->ToolButtonExit->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(window.findChild<TFormMulti*>(), nullptr);
  EXPECT_EQ(vls::editor::multi::StoredMultiText(db, id), QString());
  auto* drawing = vls::editor::ui::FindConstructionTab(window.parts());
  ASSERT_NE(drawing, nullptr);
  EXPECT_EQ(drawing->Reload().Drawing().MultiDrawing.Text, QString());
  EXPECT_EQ(page->StringMulti->rowCount(), 2);  // the title and the totals: no part, no point
  EXPECT_EQ(run.prompt.unscripted(), 0);
}

// A 500 x 400 cm ceiling divided at x = 250 into two parts of 250 x 400 cm.
// "Создать заказы для частей" says which part orders it made; once the
// window closes they stand in the order list, and the parts grid shows each
// part's number, corners, perimeter and area before any part is cut.
TEST_F(MultiWindowInMainWindow, PartOrdersRightAfterTheyAreMadeAwaitTheirCut) {
  ASSERT_TRUE(StartMultiWindows(run));
  vls::Database& db = *window.Core.ADOConnection;
  AddWhiteFilm(db);
  const qint64 id = InsertCeilingOfTwoParts(run);
  auto* page = ShowOnMultiPage(run, id);
  ASSERT_NE(page, nullptr);
  auto* form = OpenDesignWindow(run, *page);
  ASSERT_NE(form, nullptr);
  auto* orders = run.orders();
  ASSERT_EQ(form->ListBoxOtrez->count(), 2);
  // The wheel over the picture zooms it; the parts tab's "Отмена" has no
  // picked shapes to drop.
  const QPoint inside(40, 40);
  QWheelEvent wheel(inside, form->ScrollBoxDrawing->viewport()->mapToGlobal(inside), QPoint(), QPoint(0, 120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(form->ScrollBoxDrawing->viewport(), &wheel);
  EXPECT_EQ(form->ComboBoxMash->currentText(), QStringLiteral("105%"));
  EXPECT_FALSE(form->BitBtnCancelPart->isEnabled());
  form->ToolButtonChildOrders->click();
  EXPECT_EQ(run.prompt.texts().last(),
            window.State.TextTable.text(vls::txt::OrdersMadeParts).arg(QStringLiteral("8-1, 8-2")));
  const vls::RowSet children = db.query("select id_zakaz, kusad from zakaz where partm=1 order by dvers");
  ASSERT_EQ(children.recordCount(), 2);
  EXPECT_DOUBLE_EQ(children.asDouble("kusad"), 0.07);

  // "Отмена" closes the window; nothing was changed since the orders were made.
  form->ButtonCancel->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(window.findChild<TFormMulti*>(), nullptr);
  // The part orders stand in the list, and the list stays on the ceiling.
  for (int r = 0; r < children.recordCount(); ++r)
    EXPECT_GE(orders->Controller().Rows().RowOf(children.valueAt(r, "id_zakaz").toInt()), 0) << r;
  EXPECT_EQ(orders->Controller().CurrentOrderId(), id);

  const QList<QStringList> grid = vls::editor::ui::MultiPartsGrid(window.parts());
  ASSERT_EQ(grid.size(), 4);
  // Not cut yet: the rows name the part orders and leave their figures
  // empty; the totals are the orders' stored figures, none yet.
  const struct {
    int row;
    QStringList cells;  // number, corners, perimeter, area
  } expected[] = {
      {1, {"8-1", "", "", ""}},
      {2, {"8-2", "", "", ""}},
      {3, {"", "0", "0.0", "0.0(0.0)"}},
  };
  for (const auto& e : expected)
    EXPECT_EQ((QStringList{grid[e.row][1], grid[e.row][3], grid[e.row][4], grid[e.row][5]}), e.cells) << e.row;
  EXPECT_EQ(run.prompt.unscripted(), 0);
}

// The multi-texture page waits for its first showing; the print tab's parts
// sheet, asking for the parts grid sooner, has the page made with the
// ceiling the last reload built, as the page then shows it.
TEST_F(MultiWindowInMainWindow, PartsGridForThePrintTabBeforeThePageIsOpened) {
  ASSERT_TRUE(run.Start({vls::editor::ui::RegisterConstructionTab, vls::editor::ui::RegisterDrawingViews}));
  AddWhiteFilm(*window.Core.ADOConnection);
  const qint64 id = InsertCeilingOfTwoParts(run);
  ASSERT_TRUE(run.ShowTab(window.TabInput));
  ASSERT_TRUE(run.RefreshOrders(id));
  EXPECT_TRUE(window.parts().main.waits(TFormMain::PageMulti));
  EXPECT_EQ(vls::editor::ui::FindMultiTextureTab(window.parts()), nullptr);

  const auto& drawingTabs = window.parts().hooks.of<vls::print::ui::PrintHooks>().drawingTabs;
  ASSERT_TRUE(drawingTabs);
  const QList<QStringList> made = drawingTabs->PartsGrid();
  EXPECT_FALSE(window.parts().main.waits(TFormMain::PageMulti));
  EXPECT_TRUE(window.parts().main.isCurrent(TFormMain::PageInput));
  ASSERT_EQ(made.size(), 4);
  // Each part by its name and the sides it shares (no part order made yet).
  EXPECT_EQ((QStringList{made[1][0], made[1][6]}), (QStringList{"№1", "CD "}));
  EXPECT_EQ((QStringList{made[2][0], made[2][6]}), (QStringList{"№2", "AB "}));

  window.PageControlMain->setCurrentWidget(window.TabMulti);
  EXPECT_EQ(vls::editor::ui::MultiPartsGrid(window.parts()), made);
  EXPECT_EQ(run.prompt.unscripted(), 0);
}

// An art print 20 cm from the wall AB, one metre high, shows on the design
// picture where it lies in the room, and nothing of it beyond the wall.
TEST_F(MultiWindowInMainWindow, TheDesignPictureShowsTheArtPrints) {
  ASSERT_TRUE(StartMultiWindows(run, vls::images::ui::RegisterPictureWindows));
  const qint64 seeded = vls::test::multi::InsertJoinedCeiling(
      run, 8, "Last=4;0_1=300;1_2=400;2_3=300;3_0=400;0_2=500;1_3=500;Form1(16,2,4,0,150,20,0,100,1,7,ab12,3);",
      "0;0;0;300;400;300;400;0;");
  auto* page = ShowOnMultiPage(run, seeded);
  ASSERT_NE(page, nullptr);
  auto* form = OpenDesignWindow(run, *page);
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
  form->PaintDesign();

  // The placeholder picture's yellow-green ground.
  const auto green = [](QRgb c) { return qGreen(c) > qRed(c) + 25 && qGreen(c) > qBlue(c) + 80; };
  const QImage& picture = form->ImageForms->Picture;
  int inside = 0, beyond = 0;
  for (double y = 120; y <= 180; y += 5) {
    for (double x = 5; x <= 60; x += 5) inside += green(picture.pixel(form->Design().ToScreen(x, y)));
    for (double x = -25; x <= -5; x += 5) beyond += green(picture.pixel(form->Design().ToScreen(x, y)));
  }
  EXPECT_GT(inside, 60);
  EXPECT_EQ(beyond, 0);

  form->ToolButtonExit->click();
  EXPECT_EQ(run.prompt.unscripted(), 0);
}

// However the multi-texture window closes (its Cancel, Escape, the window's
// close button, its exit after the 3D window was open over it), the main
// window takes the keys again.
TEST_F(MultiWindowInMainWindow, TheMainWindowTakesTheKeysAfterEveryWayOfClosing) {
  ASSERT_TRUE(StartMultiWindows(run, vls::view3d::ui::RegisterView3D));
  auto* page = ShowOnMultiPage(run, InsertCeilingWithoutParts(run));
  ASSERT_NE(page, nullptr);
  // Before any window opens over it the keys arrive.
  ASSERT_TRUE(vls::test::KeysReachTheMainWindow(run));

  std::vector<vls::test::ClosingWay<TFormMulti>> ways = vls::test::DialogClosings<TFormMulti>();
  ways.push_back({"exit after the 3D window", [](TFormMulti& f) {
                    QTimer::singleShot(0, [] {
                      if (QWidget* view = QApplication::activeModalWidget()) view->close();
                    });
                    f.ToolButton3D->click();
                    f.ToolButtonExit->click();
                  }});
  for (const auto& way : ways) {
    ASSERT_TRUE(page->ButtonDesign->isEnabled()) << way.name;
    auto* form = OpenDesignWindow(run, *page);
    ASSERT_NE(form, nullptr) << way.name;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form)) << way.name;
    EXPECT_TRUE(QTest::qWaitForWindowActive(form)) << way.name;
    way.close(*form);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(window.findChild<TFormMulti*>(), nullptr) << way.name;
    EXPECT_TRUE(vls::test::KeysReachTheMainWindow(run)) << way.name;
  }
  EXPECT_EQ(run.prompt.unscripted(), 0);
}

// A cut corner at B added on the shapes tab of a divided ceiling takes a
// corner of part 1: asked and answered Yes, part 1 goes from the ceiling and
// its order stays. One undo on the shapes tab brings back the drawing, the
// part text and both part orders as they were.
TEST_F(MultiWindowInMainWindow, OneUndoBringsBackThePartACutOutDropped) {
  ASSERT_TRUE(run.Start({vls::editor::ui::RegisterConstructionTab, vls::editor::ui::RegisterShapesTab}));
  vls::Database& db = *window.Core.ADOConnection;
  AddWhiteFilm(db);
  const qint64 id = InsertCeilingOfTwoParts(run);
  {
    vls::test::multi::MultiRoom room({0, 0, 500, 500}, {0, 400, 400, 0});
    room.f.Text = db.scalar("select fpoint from zakaz where id_zakaz=?", {id}).toString();
    room.Rebuild();
    ASSERT_EQ(room.f.Parts.size(), 2);
    vls::editor::multi::WeldedSides welded;
    vls::editor::multi::ChildOrderSession session;
    session.userId = window.State.Settings.UserId;
    const auto made = vls::editor::multi::MakeChildOrders(
        db, session, id, room.f, vls::editor::multi::LiveChildren(db, id, room.f), QStringLiteral("Стороны"), welded);
    ASSERT_EQ(made.inserted, 2);
  }
  const auto state = [&] {
    QStringList s{db.scalar("select bform from zakaz where id_zakaz=?", {id}).toString(),
                  db.scalar("select fpoint from zakaz where id_zakaz=?", {id}).toString()};
    const vls::RowSet parts = db.query(
        "select id_zakaz, status, bform, steps, dvers from zakaz where partm=1 "
        "order by id_zakaz");
    for (int r = 0; r < parts.recordCount(); ++r)
      for (const char* c : {"id_zakaz", "status", "bform", "steps", "dvers"})
        s << parts.valueAt(r, QLatin1StringView(c)).toString();
    return s;
  };
  const QStringList before = state();
  ASSERT_TRUE(run.ShowOrderInTab(id, window.TabDopForms));
  auto* shapes = vls::editor::ui::FindShapesTab(window.parts());
  ASSERT_NE(shapes, nullptr);

  run.prompt.answer(vls::PromptAnswer::Yes);
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<vls::editor::ui::TFormEditF*>(QApplication::activeModalWidget());
    if (!dialog) return;
    dialog->CornerBox(5)->setCurrentIndex(1);
    dialog->CornerBox(5)->activated(1);
    dialog->Field(5, 0)->setText("50");
    dialog->Field(5, 1)->setText("50");
    dialog->ButtonOk->click();
    if (dialog->isVisible()) dialog->reject();
  });
  shapes->RunShapeTool(5, false);
  const QString fpoint = db.scalar("select fpoint from zakaz where id_zakaz=?", {id}).toString();
  ASSERT_NE(fpoint, before[1]) << run.prompt.texts().join(u'|').toStdString();
  EXPECT_EQ(CMultiFactory::PartRecordsOf(fpoint).size(), 1) << "part 1 went with corner B";
  EXPECT_EQ(db.scalar("select count(*) from zakaz where partm=1 and status=0").toInt(), 2) << "its order stays";

  ASSERT_TRUE(shapes->ToolUndo->isEnabled());
  shapes->ToolUndo->click();
  EXPECT_EQ(state(), before);
}
