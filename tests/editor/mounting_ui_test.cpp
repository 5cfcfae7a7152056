// The mounting tab inside the running main window, as a person uses it: a
// room with mounting elements is measured on the construction tab, the
// mounting tab lists every element and names every side, the zoom box sizes
// the plan, the grid button and the ruler switch.

#include "app/shell/formmain.h"
#include "construct/drawing/drawingstate.h"
#include "editor/ui/constructiontab.h"
#include "editor/ui/mountingpages.h"
#include "editor/ui/mountingtab.h"
#include "editor/ui/registerconstruction.h"
#include "editor/ui/registercut.h"
#include "editor/ui/registermounting.h"
#include "orders/ordercopy.h"
#include "orders/ui/orderlistpanel.h"
#include "orders/ui/orderstab.h"
#include "platform/database.h"
#include "shell/commandids.h"
#include "tests/editor/mountingroom.h"
#include "tests/support/actionwatch.h"
#include "tests/support/dbtest.h"
#include "tests/support/mainwindowtest.h"
#include "construct/textids.h"
#include "editor/textids.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace vls::editor::ui;

namespace {

QStringList MountListTexts(const QListWidget& list) {
  QStringList texts;
  for (int i = 0; i < list.count(); ++i) texts << list.item(i)->text();
  return texts;
}

}  // namespace

TEST(MountingTabInMainWindow, ShowsTheElementsOfTheMeasuredRoom) {
  MountingRoom room;
  ASSERT_TRUE(
      room.Open("Last=4;Form1(20,0,1,0,100,100,4,3,200,0,0);Form2(25,0,0,0,0,0,300,400);Form3(29,0,0,0,0,2,);"
                "Form4(33,0,0,0,1,);Form5(31,1,0,0,40,60,15,0,0);"));
  TFormMain& window = room.window;
  MountingTab* mounting = room.mounting;
  ConstructionTab* construction = room.construction;
  const QStringList lines = MountListTexts(*mounting->ListBoxMont);
  ASSERT_EQ(lines.size(), 5) << lines.join(u'|').toStdString();
  const QString& ru41 = window.State.TextTable.text(vls::txt::Relative);
  EXPECT_TRUE(lines[0].startsWith("1: ")) << lines[0].toStdString();
  EXPECT_TRUE(lines[0].contains(",Количество=3,")) << lines[0].toStdString();
  EXPECT_TRUE(lines[1].endsWith(":[L=500.0]")) << lines[1].toStdString();
  EXPECT_TRUE(lines[2].startsWith("2: ") && lines[2].endsWith("=[AB CD ]")) << lines[2].toStdString();
  EXPECT_TRUE(lines[3].startsWith("3: ") && lines[3].endsWith("=[BC ]")) << lines[3].toStdString();
  EXPECT_TRUE(lines[4].contains(ru41)) << lines[4].toStdString();
  EXPECT_EQ(mounting->MountElemNumbers, (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_GT(mounting->MountPlanScale, 0);
  EXPECT_EQ(mounting->MountPickScale, mounting->MountPlanScale);
  EXPECT_DOUBLE_EQ(mounting->TiledWallLength, 6.0);

  // The wall lists name every side; the records tick theirs.
  EXPECT_EQ(MountListTexts(*mounting->CheckWall), QStringList({"AB", "BC", "CD", "DA"}));
  EXPECT_EQ(mounting->CheckWall->item(0)->checkState(), Qt::Checked);
  EXPECT_EQ(mounting->CheckWall->item(1)->checkState(), Qt::Unchecked);
  EXPECT_EQ(mounting->CheckWallBold->item(1)->checkState(), Qt::Checked);
  EXPECT_EQ(mounting->CheckGVL->count(), 4);

  // The plan works on its own copy: the drawing's contours are not moved.
  const auto& drawing = construction->Reload().Drawing();
  const auto contours = drawing.ContourX;
  mounting->DrawMountingPlan();
  EXPECT_EQ(construction->Reload().Drawing().ContourX, contours);

  // The image follows its scroll box at the zoom; a zoom out of range changes nothing.
  const QSize box = mounting->ScrollBoxForms->size();
  EXPECT_EQ(mounting->ImageForms->size(), QSize(box.width() - 5, box.height() - 5));
  mounting->ComboBoxZoom->setCurrentText(QStringLiteral("150%"));
  emit mounting->ComboBoxZoom->lineEdit()->returnPressed();
  EXPECT_DOUBLE_EQ(mounting->ViewZoom, 1.5);
  EXPECT_EQ(mounting->ImageForms->width(), int(box.width() * 1.5) - 5);
  EXPECT_EQ(mounting->Picture.width(), int(box.width() * 1.5));
  mounting->ComboBoxZoom->setCurrentText(QStringLiteral("100000"));
  emit mounting->ComboBoxZoom->lineEdit()->returnPressed();
  EXPECT_DOUBLE_EQ(mounting->ViewZoom, 1.5);

  // The grid button shows the grid with its automatic step and empties the step when it goes off.
  const bool gridWasOn = mounting->MountGridOn;
  if (gridWasOn) mounting->ToolButtonGrid->click();
  EXPECT_TRUE(mounting->EditStep->text().isEmpty());
  mounting->ToolButtonGrid->click();
  EXPECT_TRUE(mounting->MountGridOn);
  EXPECT_EQ(mounting->EditStep->text(), "30");
  // A step typed into the field is drawn with Enter, not when the field loses the focus.
  const QImage withAutomaticStep = mounting->MountPlanBitmap;
  mounting->EditStep->setFocus();
  mounting->EditStep->setText(QStringLiteral("50"));
  mounting->ListBoxMont->setFocus();
  emit mounting->EditStep->editingFinished();
  EXPECT_EQ(mounting->MountPlanBitmap, withAutomaticStep);
  QTest::keyClick(mounting->EditStep, Qt::Key_Return);
  EXPECT_NE(mounting->MountPlanBitmap, withAutomaticStep);
  EXPECT_EQ(mounting->EditStep->text(), "50");

  // The ruler and protractor are reachable and show their panel.
  EXPECT_TRUE(mounting->ToolLine->isVisible());
  EXPECT_TRUE(mounting->ToolAng->isVisible());
  mounting->ToolLine->click();
  EXPECT_TRUE(mounting->RulerMode);
  EXPECT_TRUE(mounting->PanelLine->isVisible());
  mounting->ToolLine->click();
  EXPECT_FALSE(mounting->PanelLine->isVisible());
}

// The numbers mode of the construction tab names the corners on its own
// canvas only; the mounting pages name the corner they measure from by its
// letter in either mode.
TEST(MountingTabInMainWindow, ThePagesNameTheirCornerByItsLetterInEitherLabelMode) {
  MountingRoom room;
  ASSERT_TRUE(room.Open("Last=4;Form1(3,2,0,1,5);"));
  MountingTab* mounting = room.mounting;
  auto* spin = mounting->PageControlElements->findChild<QSpinBox*>("UpDownF1");
  auto* label = mounting->PageControlElements->findChild<QLineEdit*>("EditAngF1");
  ASSERT_TRUE(spin && label);
  QAction* letters = room.construction->ToolButtonLetters->defaultAction();
  for (const bool numbers : {false, true}) {
    SCOPED_TRACE(numbers ? "numbers" : "letters");
    if (letters->isChecked() != numbers) letters->trigger();
    ASSERT_EQ(letters->isChecked(), numbers);
    spin->setValue(2);
    mounting->ToolSvet->click();
    EXPECT_EQ(label->text(), "C");
    mounting->ToolSvet->click();
  }
}

TEST(MountingTabInMainWindow, AddsALightSelectsItAcceptsANewRadiusAndUndoes) {
  MountingRoom room;
  ASSERT_TRUE(room.Open("Last=4;Form1(3,2,0,1,5);"));
  MountingTab* mounting = room.mounting;
  auto bform = [&] { return room.Bform(); };

  // Two clicks on the light tool arm and release it; the page shows and gets its radius.
  mounting->ToolSvet->click();
  EXPECT_EQ(mounting->ArmedTool, 20);
  EXPECT_TRUE(mounting->ToolSvet->isChecked());
  mounting->ToolSvet->click();
  EXPECT_EQ(mounting->ArmedTool, 0);
  EXPECT_FALSE(mounting->ToolSvet->isChecked());
  auto* x = mounting->PageControlElements->findChild<QLineEdit*>("EditMontXF1");
  auto* y = mounting->PageControlElements->findChild<QLineEdit*>("EditMontYF1");
  auto* r = mounting->PageControlElements->findChild<QLineEdit*>("EditRF1");
  ASSERT_TRUE(x && y && r);
  EXPECT_EQ(r->text(), "4");
  // The corner chooser ranges over the room's four vertices.
  auto* corner = mounting->PageControlElements->findChild<QSpinBox*>("UpDownF1");
  ASSERT_NE(corner, nullptr);
  EXPECT_EQ(corner->maximum(), 3);

  QTest::keyClicks(x, "100");
  QTest::keyClicks(y, "50");
  mounting->ButtonNewSvet->click();
  // The measurements stand before the records; the figure 1 keeps its place.
  const QString added = "Form1(3,2,0,1,5);Form2(20,0,0,0,100.0000,50.0000,4.0000,0.0000,0.0000,0.0000,0.0000);";
  EXPECT_TRUE(bform().endsWith(added)) << bform().toStdString();
  ASSERT_EQ(mounting->ListBoxMont->count(), 1);
  EXPECT_EQ(mounting->ListBoxMont->currentRow(), 0);

  // The list line brings the light back; a new radius is accepted in its place.
  r->clear();
  mounting->ListBoxMont->setCurrentRow(0);
  mounting->ListBoxMontClick();
  EXPECT_EQ(r->text(), "4.0");
  EXPECT_TRUE(mounting->Mouse->MountPressed);
  r->setText("10");
  mounting->ButtonAcceptLight->click();
  const QString accepted = "Form1(3,2,0,1,5);Form2(20,0,0,0,100.0000,50.0000,10.0000,0.0000,0.0000,0.0000,0.0000);";
  EXPECT_TRUE(bform().endsWith(accepted)) << bform().toStdString();
  EXPECT_EQ(mounting->ListBoxMont->currentRow(), 0);

  // Undo and redo of the mounting tool bar walk the drawing tabs' history.
  ASSERT_TRUE(mounting->ToolUndo->isEnabled());
  mounting->ToolUndo->click();
  QApplication::processEvents();
  EXPECT_TRUE(bform().endsWith(added)) << bform().toStdString();
  ASSERT_TRUE(mounting->ToolRedo->isEnabled());
  mounting->ToolRedo->click();
  QApplication::processEvents();
  EXPECT_TRUE(bform().endsWith(accepted)) << bform().toStdString();

  // The plan's popup offers "Удалить", which deletes the chosen element after the question.
  ASSERT_NE(mounting->PopupMenuPlan, nullptr);
  EXPECT_EQ(mounting->ImageForms->contextMenuPolicy(), Qt::CustomContextMenu);
  mounting->ListBoxMont->setCurrentRow(0);
  room.run.prompt.answer(vls::PromptAnswer::Yes);
  mounting->MenuItemDelete->trigger();
  QApplication::processEvents();
  EXPECT_TRUE(bform().endsWith(";Form1(3,2,0,1,5);")) << bform().toStdString();
  EXPECT_FALSE(bform().contains("Form2(20")) << bform().toStdString();
  EXPECT_EQ(mounting->ListBoxMont->count(), 0);

  // "Удалить все размеры" on a drawing without dimensions still stores the
  // text, marks the row for the upload and makes an undo step, which ends the redo.
  mounting->ToolUndo->click();
  QApplication::processEvents();
  ASSERT_TRUE(mounting->ToolRedo->isEnabled());
  const QString before = bform();
  room.window.Core.ADOConnection->exec("update zakaz set canupdate=0");
  room.run.prompt.answer(vls::PromptAnswer::Yes);
  mounting->PageControlElements->Page(6).removeAll->click();
  QApplication::processEvents();
  EXPECT_EQ(bform(), before);
  EXPECT_EQ(room.window.Core.ADOConnection->query("select canupdate from zakaz").asInt(QStringLiteral("canupdate")), 1);
  EXPECT_TRUE(mounting->ToolUndo->isEnabled());
  EXPECT_FALSE(mounting->ToolRedo->isEnabled());
}

// Placing a mounting element is one action on the current order: one
// transaction, no write outside it, the order row written once and one
// notice. Refused by the database, the drawing stays as stored and the user
// is told once.
TEST(MountingTabInMainWindow, PlacingAnElementIsOneActionOnTheOrder) {
  MountingRoom room;
  ASSERT_TRUE(room.Open("Last=4;Form1(3,2,0,1,5);"));
  MountingTab* mounting = room.mounting;
  vls::orders::CurrentOrder& current = *room.window.parts().currentOrder;
  ASSERT_TRUE(TypeNewLight(*mounting, "100", "50"));
  const QString before = room.Bform();
  {
    vls::test::ActionWatch watch(room.db(), current);
    room.db().setStatementObserver([](const QString& sql, const QVariantList&) {
      const QString s = sql.simplified().toLower();
      if (s.startsWith(QLatin1String("update zakaz set")) && s.contains(QLatin1String("bform=?")))
        throw vls::DatabaseError(QStringLiteral("the drawing refused"));
    });
    const qsizetype told = room.run.prompt.asked().size();
    mounting->ButtonNewSvet->click();
    watch.Stop();
    EXPECT_EQ(room.Bform(), before);
    ASSERT_EQ(room.run.prompt.asked().size(), told + 1) << room.run.prompt.texts().join(u'|').toStdString();
    EXPECT_EQ(room.run.prompt.asked().back().kind, vls::ScriptedPrompt::Kind::Error);
    EXPECT_EQ(mounting->ListBoxMont->count(), 0);
  }
  vls::test::ActionWatch watch(room.db(), current);
  mounting->ButtonNewSvet->click();
  watch.Stop();
  EXPECT_TRUE(room.Bform().endsWith("Form2(20,0,0,0,100.0000,50.0000,4.0000,0.0000,0.0000,0.0000,0.0000);"))
      << room.Bform().toStdString();
  EXPECT_EQ(watch.writingTransactions, 1) << watch.seen.join(u'\n').toStdString();
  EXPECT_EQ(watch.writesOutside, 0) << watch.seen.join(u'\n').toStdString();
  EXPECT_EQ(watch.orderWrites, 1) << watch.seen.join(u'\n').toStdString();
  EXPECT_EQ(watch.notices, 1);
  EXPECT_EQ(mounting->ListBoxMont->count(), 1);
}

TEST(MountingTabInMainWindow, AListPageAcceptOnARowOfAnotherKindStoresTheTextAsItIs) {
  MountingRoom room;
  ASSERT_TRUE(room.Open("Last=4;Form1(20,0,1,0,100,100,4);Form2(33,0,0,0,1,);"));
  MountingTab* mounting = room.mounting;
  ASSERT_EQ(mounting->ListBoxMont->count(), 2);
  const QString before = room.Bform();
  room.window.Core.ADOConnection->exec("update zakaz set canupdate=0");
  // The light's row, the tiled walls page's accept: the text is stored
  // unchanged, the row is marked for the upload and the step can be undone.
  mounting->ListBoxMont->setCurrentRow(0);
  mounting->CheckWallBold->item(3)->setCheckState(Qt::Checked);
  mounting->PageControlElements->Page(14).accept->click();
  QApplication::processEvents();
  EXPECT_EQ(room.Bform(), before);
  EXPECT_EQ(room.window.Core.ADOConnection->query("select canupdate from zakaz").asInt(QStringLiteral("canupdate")), 1);
  EXPECT_TRUE(mounting->ToolUndo->isEnabled());
  EXPECT_FALSE(mounting->ToolRedo->isEnabled());
  EXPECT_EQ(mounting->ListBoxMont->currentRow(), 0);

  // Choosing the tiled walls' row brings up their page and check list and
  // leaves an armed tool armed; their accept takes the checked sides.
  mounting->WallLists->setCurrentWidget(mounting->CheckWall);
  mounting->ToolSvet->click();
  ASSERT_EQ(mounting->ArmedTool, 20);
  mounting->ListBoxMont->setCurrentRow(1);
  mounting->ListBoxMontClick();
  EXPECT_EQ(mounting->PageControlElements->CurrentPage(), 14);
  EXPECT_EQ(mounting->WallLists->currentWidget(), mounting->CheckWallBold);
  EXPECT_EQ(mounting->ArmedTool, 20);
  EXPECT_TRUE(mounting->ToolSvet->isChecked());
  mounting->CheckWallBold->item(3)->setCheckState(Qt::Checked);
  mounting->PageControlElements->Page(14).accept->click();
  QApplication::processEvents();
  EXPECT_TRUE(room.Bform().endsWith("Form2(33,0,0,0,1,3,);")) << room.Bform().toStdString();
  EXPECT_EQ(mounting->ArmedTool, 0);
  EXPECT_FALSE(mounting->ToolSvet->isChecked());
}

// The wall and sheet list tools add no empty element: a list is stored with
// its first side, so that no "n: ... =[]" line takes a number from the
// elements after it. Accepted with no side ticked, the page tells the user to
// tick one and stores nothing; a second click on the tool chooses the element.
TEST(MountingTabInMainWindow, AWallOrSheetListIsStoredWithItsFirstSide) {
  MountingRoom room;
  ASSERT_TRUE(room.Open("Last=4;Form1(20,0,1,0,100,100,4);Form2(25,0,0,0,0,0,300,400);"));
  MountingTab* mounting = room.mounting;
  struct Case {
    QToolButton* tool;
    int kind;
    QListWidget* list;
  };
  const Case cases[] = {{mounting->ToolWall, 29, mounting->CheckWall},
                        {mounting->ToolWallBold, 33, mounting->CheckWallBold},
                        {mounting->ToolButtonGypsumSheets, 35, mounting->CheckGVL}};
  int next = 3;  // the light is 1 and the dimension 2
  for (const Case& c : cases) {
    ASSERT_NE(c.tool, nullptr) << c.kind;
    const QString before = room.Bform();
    const int lines = mounting->ListBoxMont->count();
    const int page = c.kind - 19;
    c.tool->click();
    QApplication::processEvents();
    EXPECT_EQ(room.Bform(), before) << c.kind;
    EXPECT_EQ(mounting->ListBoxMont->count(), lines) << c.kind;
    EXPECT_EQ(mounting->PageControlElements->currentIndex(), page) << c.kind;

    const qsizetype told = room.run.prompt.asked().size();
    mounting->PageControlElements->Page(page).accept->click();
    QApplication::processEvents();
    EXPECT_EQ(room.Bform(), before) << c.kind;
    ASSERT_EQ(room.run.prompt.asked().size(), told + 1) << c.kind;
    // The message names the page's own accept button.
    EXPECT_EQ(room.run.prompt.asked().last().text,
              room.window.State.TextTable.text(vls::txt::TickLeastOneSide)
                  .arg(mounting->PageControlElements->Page(page).accept->text().trimmed()))
        << c.kind;
    EXPECT_TRUE(room.run.prompt.asked().last().text.contains(
        mounting->PageControlElements->Page(page).accept->text().trimmed()));

    ASSERT_GE(c.list->count(), 4) << c.kind;
    c.list->item(0)->setCheckState(Qt::Checked);
    c.list->item(2)->setCheckState(Qt::Checked);
    mounting->PageControlElements->Page(page).accept->click();
    QApplication::processEvents();
    EXPECT_EQ(room.Bform(), before + QStringLiteral("Form%1(%2,0,0,0,0,2,);").arg(next).arg(c.kind)) << c.kind;
    ASSERT_EQ(mounting->ListBoxMont->count(), lines + 1) << c.kind;
    EXPECT_EQ(mounting->ListBoxMont->currentRow(), lines) << c.kind;
    EXPECT_TRUE(c.list->item(0)->checkState() == Qt::Checked && c.list->item(2)->checkState() == Qt::Checked);
    EXPECT_TRUE(mounting->ToolUndo->isEnabled());

    // The element exists: the tool chooses its line and stores nothing.
    mounting->ListBoxMont->setCurrentRow(0);
    const QString stored = room.Bform();
    c.tool->click();
    QApplication::processEvents();
    EXPECT_EQ(room.Bform(), stored) << c.kind;
    EXPECT_EQ(mounting->ListBoxMont->currentRow(), lines) << c.kind;
    ++next;
  }
  // The lines are numbered on without a gap (the dimension takes no number),
  // every list with its sides.
  const QStringList texts = MountListTexts(*mounting->ListBoxMont);
  ASSERT_EQ(texts.size(), 5);
  for (int line : {2, 3, 4}) {
    EXPECT_TRUE(texts[line].startsWith(QStringLiteral("%1: ").arg(line))) << texts[line].toStdString();
    EXPECT_FALSE(texts[line].contains(QStringLiteral("=[]"))) << texts[line].toStdString();
  }
  EXPECT_EQ(room.run.prompt.unscripted(), 0);
}

// A light or a fitting set into the film is refused at typed coordinates off
// the ceiling as a click there is: "Новый" adds nothing and "Принять" leaves
// the element where it stood, the drawing text and the undo history as they
// were, and the user is told why. What hangs beside the ceiling (a cornice)
// is stored wherever it is typed.
TEST(MountingTabInMainWindow, TypedCoordinatesOffTheCeilingAreRefused) {
  MountingRoom room;
  ASSERT_TRUE(room.OpenPlan("Last=4;Form1(3,2,0,1,5);"));
  MountingTab* mounting = room.mounting;
  const vls::editor::UndoHistory& history = room.construction->Edits().History;
  const QString refusal = room.window.State.TextTable.text(vls::txt::PointOutsideCeilingTyped);
  const struct {
    const char* what;
    int page;
    int coords;  // 0 from a corner, 1 absolute
    const char *x, *y;
    bool stored;
  } cases[] = {
      {"a light left of the room", 1, 1, "-20", "100", false},
      {"a light before corner A on its side's line", 1, 0, "0", "-30", false},
      {"a surface chandelier above the room", 2, 1, "100", "5000", false},
      {"a pipe bypass right of the room", 4, 1, "5000", "100", false},
      {"a speaker below the room", 12, 1, "100", "-1", false},
      {"a cornice beside the room", 7, 1, "-20", "100", true},
      {"a light inside", 1, 1, "100", "100", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MountPage& page = mounting->PageControlElements->Page(c.page);
    mounting->PageControlElements->setCurrentIndex(c.page);
    page.coords->button(c.coords)->click();
    page.corner->setValue(0);
    page.values[0]->setText(c.x);
    page.values[1]->setText(c.y);
    const QString before = room.Bform();
    const int lines = mounting->ListBoxMont->count();
    const qsizetype steps = history.UndoList.size();
    const qsizetype told = room.run.prompt.asked().size();
    ASSERT_NE(page.create, nullptr);
    page.create->click();
    QApplication::processEvents();
    if (c.stored) {
      EXPECT_NE(room.Bform(), before);
      EXPECT_EQ(mounting->ListBoxMont->count(), lines + 1);
      EXPECT_EQ(history.UndoList.size(), steps + 1);
      EXPECT_EQ(room.run.prompt.asked().size(), told);
      continue;
    }
    EXPECT_EQ(room.Bform(), before);
    EXPECT_EQ(mounting->ListBoxMont->count(), lines);
    EXPECT_EQ(history.UndoList.size(), steps);
    ASSERT_EQ(room.run.prompt.asked().size(), told + 1);
    EXPECT_EQ(room.run.prompt.asked().last().text, refusal);
  }

  // The light inside, chosen and typed off the ceiling, stays where it stood.
  const int line = mounting->ListBoxMont->count() - 1;
  mounting->ListBoxMont->setCurrentRow(line);
  mounting->ListBoxMontClick();
  MountPage& light = mounting->PageControlElements->Page(1);
  const QString placed = "Form3(20,0,1,0,100.0000,100.0000,4.0000,0.0000,0.0000,0.0000,0.0000);";
  ASSERT_TRUE(room.Bform().endsWith(placed)) << room.Bform().toStdString();
  const QString before = room.Bform();
  const qsizetype steps = history.UndoList.size();
  const qsizetype told = room.run.prompt.asked().size();
  light.values[0]->setText("-20");
  light.accept->click();
  QApplication::processEvents();
  EXPECT_EQ(room.Bform(), before);
  EXPECT_EQ(history.UndoList.size(), steps);
  ASSERT_EQ(room.run.prompt.asked().size(), told + 1);
  EXPECT_EQ(room.run.prompt.asked().last().text, refusal);
  EXPECT_EQ(mounting->ListBoxMont->currentRow(), line);
  // Typed back onto the ceiling, it is accepted.
  light.values[0]->setText("150");
  light.accept->click();
  QApplication::processEvents();
  EXPECT_TRUE(room.Bform().endsWith("Form3(20,0,1,0,150.0000,100.0000,4.0000,0.0000,0.0000,0.0000,0.0000);"))
      << room.Bform().toStdString();
  EXPECT_EQ(history.UndoList.size(), steps + 1);
}

// Elements made with the tab's own commands come back as they were: a
// deletion and an edit undone restore the text and the list, and the order
// reopened, its copy, and the order saved to its file and loaded again carry
// the same element records and list the same elements.
class MountingRoundTrip : public ::testing::TestWithParam<vls::Backend> {};

TEST_P(MountingRoundTrip, ElementsMadeOnTheTabSurviveUndoReopeningCopyingAndTheOrderFile) {
  std::unique_ptr<vls::test::PgTestDatabase> pg;  // outlives the window on it
  MountingRoom room;
  if (GetParam() == vls::Backend::Postgres) {
    VLS_REQUIRE_PG_SERVER();
    pg = std::make_unique<vls::test::PgTestDatabase>();
    ASSERT_TRUE(pg->isValid()) << pg->errorText().toStdString();
    room.run.UseServerDatabase(pg->params());
  }
  room.withOrderFiles = true;
  ASSERT_TRUE(room.OpenPlan("Last=4;"));
  MountingTab* mounting = room.mounting;
  MountingPages& pages = *mounting->PageControlElements;
  const auto settle = [] { QApplication::processEvents(); };
  // "Новый" on a page with its values typed.
  const auto addNew = [&](int page, int coords, int corner, std::vector<const char*> values, int shape = -1) {
    pages.setCurrentIndex(page);
    MountPage& p = pages.Page(page);
    p.coords->button(coords)->click();
    p.corner->setValue(corner);
    if (shape >= 0) p.shape->button(shape)->click();
    ASSERT_LE(values.size(), p.values.size()) << page;
    for (size_t i = 0; i < values.size(); ++i) p.values[i]->setText(values[i]);
    p.create->click();
    settle();
  };
  addNew(1, 1, 0, {"100", "100", "5", "3", "200", "0", "0"});  // a group of three lights
  addNew(2, 1, 0, {"200", "300", "50", "0", "0"}, 1);          // a round surface chandelier
  addNew(7, 1, 0, {"-5", "300", "10", "500", "90"});           // a cornice along a wall
  addNew(11, 0, 2, {"10", "20"});                              // a transformer from corner C
  // An installation dimension laid with the mouse.
  mounting->ToolRazm->click();
  QTest::mouseClick(room.plan, Qt::LeftButton, {}, room.Pixel(50, 50));
  QTest::mouseClick(room.plan, Qt::LeftButton, {}, room.Pixel(250, 50));
  settle();
  // Loose walls on two sides.
  mounting->ToolWall->click();
  mounting->CheckWall->item(0)->setCheckState(Qt::Checked);
  mounting->CheckWall->item(2)->setCheckState(Qt::Checked);
  pages.Page(10).accept->click();
  settle();
  const QString placed = room.Bform();
  // The lights get a larger radius.
  mounting->ListBoxMont->setCurrentRow(0);
  mounting->ListBoxMontClick();
  pages.Page(1).values[2]->setText("8");
  pages.Page(1).accept->click();
  settle();
  ASSERT_TRUE(room.run.prompt.texts().isEmpty()) << room.run.prompt.texts().join(u'|').toStdString();

  const QString made = room.Bform();
  const QStringList lines = MountListTexts(*mounting->ListBoxMont);
  ASSERT_EQ(lines.size(), 6) << lines.join(u'|').toStdString();
  for (const char* record : {"Form1(20,0,1,0,100.0000,100.0000,8.0000,3.0000,200.0000,0.0000,0.0000);",
                             "Form2(21,1,1,0,200.0000,300.0000,50.0000,0.0000,0.0000);",
                             "Form3(26,0,1,0,-5.0000,300.0000,10.0000,500.0000,90.0000);",
                             "Form4(30,0,0,2,10.0000,20.0000);", "Form6(29,0,0,0,0,2,);"})
    EXPECT_TRUE(made.contains(QLatin1String(record))) << record << " in " << made.toStdString();
  EXPECT_TRUE(made.contains(QLatin1String("Form5(25,0,0,0,"))) << made.toStdString();

  // The cornice deleted and the deletion undone, then the edit undone and redone.
  mounting->ListBoxMont->setCurrentRow(2);
  room.run.prompt.answer(vls::PromptAnswer::Yes);
  mounting->ToolMontDel->click();
  settle();
  EXPECT_FALSE(room.Bform().contains(QLatin1String("(26,"))) << room.Bform().toStdString();
  EXPECT_EQ(mounting->ListBoxMont->count(), 5);
  mounting->ToolUndo->click();
  settle();
  EXPECT_EQ(room.Bform(), made);
  EXPECT_EQ(MountListTexts(*mounting->ListBoxMont), lines);
  mounting->ToolUndo->click();
  settle();
  EXPECT_EQ(room.Bform(), placed);
  mounting->ToolRedo->click();
  settle();
  ASSERT_EQ(room.Bform(), made);

  // What the tab shows of an order: its drawing text and its element lines.
  const auto shownOrder = [&](qint64 order, const char* where) {
    SCOPED_TRACE(where);
    EXPECT_EQ(room.db().scalar("select bform from zakaz where id_zakaz=?", {order}).toString(), made);
    EXPECT_EQ(room.window.parts().currentOrder->Id(), order);
    ASSERT_TRUE(room.run.ShowTab(room.window.TabForms));
    settle();
    EXPECT_EQ(MountListTexts(*mounting->ListBoxMont), lines);
  };
  // Reopened after another order.
  const qint64 other = room.run.InsertOrder({.number = 10, .bform = "Last=4;", .steps = 3});
  ASSERT_TRUE(room.run.ShowOrderInTab(other, room.window.TabBaseForm));
  ASSERT_TRUE(room.run.RefreshOrders(room.id));
  shownOrder(room.id, "reopened");

  // Copied by the order list's copy command, its dialog accepted.
  room.window.PageControlMain->setCurrentWidget(room.window.TabInput);
  QTimer::singleShot(0, [] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->accept();
  });
  room.orders->CopyCurrent(vls::orders::CopyKind::Copy);
  settle();
  const qint64 copy = room.window.parts().currentOrder->Id();
  ASSERT_NE(copy, room.id);
  shownOrder(copy, "copied");

  // Saved to its file and loaded back as a new order.
  ASSERT_TRUE(room.run.RefreshOrders(room.id));
  QTemporaryDir dir;
  const QString path = dir.filePath("mounting.vlq");
  room.run.window.Commands.refresh();
  room.run.prompt.answerPath(path);
  ASSERT_TRUE(room.window.Commands.trigger(vls::cmd::SaveOrderFile));
  ASSERT_TRUE(QFile::exists(path));
  room.run.prompt.answerPath(path);
  // The import's choice of the client accepted as offered.
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->accept();
  });
  answer.start(50);
  ASSERT_TRUE(room.window.Commands.trigger(vls::cmd::LoadOrderFile));
  answer.stop();
  settle();
  const qint64 loaded = room.window.parts().currentOrder->Id();
  ASSERT_NE(loaded, room.id);
  ASSERT_NE(loaded, copy);
  shownOrder(loaded, "loaded from its file");
}

VLS_INSTANTIATE_BACKEND_TEST(MountingRoundTrip);
