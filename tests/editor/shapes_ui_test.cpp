// The shapes tab inside the running main window, driven as a person would: the
// list names each element of the order's drawing, "Удалить" removes the chosen
// element after the question and undo brings it back; the zoom box and the
// wheel change the canvas's scale; a circle cut-out is added and edited
// through the figure dialog; the pages with grids and second corners (the
// polygon's tree, the level transition's run, the shifts' sub-pages) write
// their records.

#include "app/shell/formmain.h"
#include "editor/ui/constructiontab.h"
#include "geometry/contour.h"
#include "editor/ui/figuredialog.h"
#include "editor/ui/registerconstruction.h"
#include "editor/ui/registershapes.h"
#include "editor/ui/shapestab.h"
#include "editor/views/ui/registermulti.h"
#include "images/ui/registerimages.h"
#include "orders/ui/orderlistpanel.h"
#include "orders/ui/orderstab.h"
#include "platform/canvas.h"
#include "platform/database.h"
#include "tests/support/actionwatch.h"
#include "tests/support/mainwindowtest.h"
#include "tests/editor/shapeswindow.h"
#include "tests/support/qstring_print.h"
#include "texts/textids.h"
#include "editor/textids.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <functional>

#include <gtest/gtest.h>

#include <algorithm>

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

// Answers the next modal dialog: `fill` sets its fields, then it is accepted.
void ShapesAcceptNextDialog(std::function<void(QDialog&)> fill) {
  QTimer::singleShot(0, [fill] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    fill(*dialog);
    dialog->accept();
    // A refused figure keeps the dialog open with what was typed: the user
    // then cancels it.
    if (dialog->isVisible()) dialog->reject();
  });
}

// Answers the figure dialog shown next: `fill` sets its fields, then it is
// accepted as ShapesAcceptNextDialog does.
void ShapesAcceptNextFigure(std::function<void(TFormEditF&)> fill) {
  ShapesAcceptNextDialog([fill](QDialog& d) {
    auto* dialog = qobject_cast<TFormEditF*>(&d);
    ASSERT_NE(dialog, nullptr);
    fill(*dialog);
  });
}

// Points the shapes picture draws as lines and polygons.
int ShapesDrawnPoints(ShapesTab& tab) {
  vls::RecordingCanvas canvas;
  tab.PaintTo(canvas);
  int points = 0;
  for (const vls::CanvasOp& op : canvas.Ops)
    if (op.kind == vls::CanvasOp::Line || op.kind == vls::CanvasOp::Polyline || op.kind == vls::CanvasOp::Polygon)
      points += static_cast<int>(op.points.size());
  return points;
}

void SendMouse(QWidget* canvas, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
  QMouseEvent event(type, at, canvas->mapToGlobal(at), button, held, Qt::NoModifier);
  QApplication::sendEvent(canvas, &event);
}

// A left click on the canvas at `at`: pressed and released there.
void ShapesClick(QWidget* canvas, QPoint at) {
  SendMouse(canvas, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
  SendMouse(canvas, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

// The left button pressed at `at` and dragged by `by` through its middle,
// where `halfway` runs, then released at the end.
void ShapesDrag(QWidget* canvas, QPoint at, QPoint by, const std::function<void()>& halfway = {}) {
  SendMouse(canvas, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
  SendMouse(canvas, QEvent::MouseMove, at + by / 2, Qt::NoButton, Qt::LeftButton);
  if (halfway) halfway();
  SendMouse(canvas, QEvent::MouseMove, at + by, Qt::NoButton, Qt::LeftButton);
  SendMouse(canvas, QEvent::MouseButtonRelease, at + by, Qt::LeftButton, Qt::NoButton);
}

// How many polygons the shapes picture paints with a brush `counts` takes.
int ShapesPolygons(ShapesTab& tab, const std::function<bool(const vls::CanvasBrush&)>& counts) {
  vls::RecordingCanvas painted;
  tab.PaintTo(painted);
  int n = 0;
  for (const vls::CanvasOp& op : painted.opsOf(vls::CanvasOp::Polygon)) n += counts(op.brush);
  return n;
}

// The middle of an element contour's points, in the plan's centimetres.
QPointF ShapesMiddle(const CShape& shape) {
  double x = 0, y = 0;
  for (const pointdata& p : shape.Points) {
    x += p.x / shape.Points.size();
    y += p.y / shape.Points.size();
  }
  return QPointF(x, y);
}

class ShapesTabInMainWindow : public ShapesWindowTest {};

}  // namespace

TEST_F(ShapesTabInMainWindow, AddAndEditFiguresThroughTheFigureDialog) {
  const QString start = kShapesRoomSides + "Form1(10,1,0,2);";
  ShapesTab* shapes = StartOnRoom(9, start);
  ASSERT_NE(shapes, nullptr);
  ASSERT_EQ(shapes->ListBoxForms->count(), 1) << prompt.texts().join(u'|').toStdString();
  const int pointsBefore = ShapesDrawnPoints(*shapes);

  // "Добавить", the circle chosen in the selector, radius typed with a comma.
  bool fits = false;
  ShapesAcceptNextFigure([&fits](TFormEditF& dialog) {
    EXPECT_TRUE(dialog.ComboBoxF->isVisible());
    fits = dialog.frameGeometry().width() <= 1366 && dialog.frameGeometry().height() <= 768;
    dialog.ComboBoxF->setCurrentIndex(13);  // rhombus first, then the circle
    EXPECT_EQ(dialog.ActivePage(), TFormEditF::PageOfKind(9));
    dialog.ComboBoxF->setCurrentIndex(6);
    ASSERT_EQ(dialog.ActivePage(), TFormEditF::PageOfKind(6));
    EXPECT_EQ(dialog.CornerBox(6)->currentText(), "A");
    dialog.CornerBox(6)->setCurrentIndex(1);
    QTest::keyClicks(dialog.Field(6, 0), "250");
    QTest::keyClicks(dialog.Field(6, 1), "300");
    QTest::keyClicks(dialog.Field(6, 3), "20,5");
    // The radius proposes its number of points; the user types another.
    EXPECT_EQ(dialog.Field(6, 4)->text(), "8");
    dialog.Field(6, 4)->clear();
    QTest::keyClicks(dialog.Field(6, 4), "16");
  });
  shapes->ToolButtonAdd->click();
  EXPECT_TRUE(fits);
  const QString added = start + "Form2(6,2,2,1,250.0000,300.0000,0.0000,20.5000,0,16);";
  ASSERT_EQ(Bform(), added) << prompt.texts().join(u'|').toStdString();
  ASSERT_EQ(shapes->ListBoxForms->count(), 2);
  EXPECT_EQ(shapes->FormsElementNumbers(), (std::vector<int>{1, 2}));
  EXPECT_EQ(shapes->ListBoxForms->currentRow(), 0) << "the line that was last before the add stays selected";
  EXPECT_GE(ShapesDrawnPoints(*shapes), pointsBefore + 16) << "the cut-out is drawn";

  // One undo step per change.
  shapes->ToolUndo->click();
  EXPECT_EQ(Bform(), start);
  shapes->ToolRedo->click();
  ASSERT_EQ(Bform(), added);

  // The removed corner opens on its own page with its stored corner; another vertex is written.
  shapes->ListBoxForms->setCurrentRow(0);
  ASSERT_TRUE(shapes->ToolButtonEdit->isEnabled());
  ShapesAcceptNextFigure([](TFormEditF& dialog) {
    EXPECT_EQ(dialog.ActivePage(), TFormEditF::PageOfKind(10));
    EXPECT_EQ(dialog.CornerBox(10)->currentText(), "C");
    // Only the outline's three corners: the cut-out's points are no corner.
    EXPECT_EQ(dialog.CornerBox(10)->count(), 3);
    dialog.CornerBox(10)->setCurrentIndex(1);
  });
  shapes->ToolButtonEdit->click();
  ASSERT_EQ(Bform(), kShapesRoomSides +
                         "Form1(10,1,0,1);"
                         "Form2(6,2,2,1,250.0000,300.0000,0.0000,20.5000,0,16);");
  shapes->ToolUndo->click();
  ASSERT_EQ(Bform(), added);

  // Edit: the stored values come back; a radius of 5 is taken; the record
  // stays in place. (A radius of 0.5 cm is refused since its circle would
  // leave the drawing: every side of it is shorter than 1 cm.)
  shapes->ListBoxForms->setCurrentRow(1);
  ASSERT_TRUE(shapes->ToolButtonEdit->isEnabled());
  ShapesAcceptNextFigure([](TFormEditF& dialog) {
    EXPECT_FALSE(dialog.ComboBoxF->isVisible());
    EXPECT_EQ(dialog.Field(6, 3)->text(), "20.5");
    EXPECT_EQ(dialog.Field(6, 4)->text(), "16");
    EXPECT_EQ(dialog.CornerBox(6)->currentText(), "B");
    dialog.Field(6, 3)->setText("5");
    dialog.ModeGroup(6)->button(3)->setChecked(true);
  });
  shapes->ToolButtonEdit->click();
  EXPECT_EQ(Bform(), start + "Form2(6,2,0,1,250.0000,300.0000,0.0000,5.0000,3,16);");

  // The circle button with no radius: the message, and the dialog stays open
  // with what was typed (the refusals of every kind: RefusedFiguresLeaveTheOrderAsItWas).
  const QString edited = Bform();
  bool stayedOpen = false;
  QTimer::singleShot(0, [&stayedOpen] {
    auto* dialog = qobject_cast<TFormEditF*>(QApplication::activeModalWidget());
    if (!dialog) return;
    EXPECT_FALSE(dialog->ComboBoxF->isVisible());
    EXPECT_EQ(dialog->ActivePage(), TFormEditF::PageOfKind(6));
    EXPECT_TRUE(dialog->Field(6, 3)->text().isEmpty()) << "the add clears the fields";
    dialog->CornerBox(8)->setCurrentIndex(2);  // the ellipse's corner, kept for its next use
    dialog->Field(6, 0)->setText("40");
    dialog->ButtonOk->click();
    stayedOpen = dialog->isVisible() && dialog->Field(6, 0)->text() == "40";
    dialog->reject();
  });
  shapes->ToolButtonCircleCut->click();
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(prompt.texts().last(), window.State.TextTable.text(vls::txt::RadiusMustDefine));
  EXPECT_EQ(Bform(), edited);

  // The triangle button: its own page; the boxes only a cut-out uses follow the position.
  ShapesAcceptNextFigure([this](TFormEditF& dialog) {
    EXPECT_EQ(dialog.ActivePage(), TFormEditF::PageOfKind(0));
    // Its corners are the outline's three, not the circle cut-out's points.
    EXPECT_EQ(dialog.CornerBox(0)->count(), 3);
    // Each field under its own caption: the base (value 3) is "a", the sides b and c.
    const auto captionOf = [&dialog](QLineEdit* field) {
      for (QLabel* label : dialog.findChildren<QLabel*>())
        if (label->buddy() == field) return label->text();
      return QString();
    };
    EXPECT_EQ(captionOf(dialog.Field(0, 3)), window.State.TextTable.text(vls::txt::BaseA));
    EXPECT_EQ(captionOf(dialog.Field(0, 4)), window.State.TextTable.text(vls::txt::SideB));
    EXPECT_EQ(captionOf(dialog.Field(0, 5)), window.State.TextTable.text(vls::txt::SideC));
    EXPECT_EQ(dialog.CornerBox(9)->currentIndex(), -1) << "the rhombus corner starts without a label";
    EXPECT_EQ(dialog.CornerBox(8)->currentText(), "C") << "the ellipse keeps the corner of its last use";
    EXPECT_FALSE(dialog.Field(0, 1)->isEnabled());
    dialog.ModeGroup(0)->button(2)->setChecked(true);
    EXPECT_TRUE(dialog.Field(0, 1)->isEnabled());
    dialog.ModeGroup(0)->button(0)->setChecked(true);
    EXPECT_FALSE(dialog.Field(0, 2)->isEnabled());
    dialog.CornerBox(0)->setCurrentIndex(2);
    dialog.Field(0, 0)->setText("30");
    dialog.Field(0, 3)->setText("100");
    dialog.Field(0, 4)->setText("60");
    dialog.Field(0, 5)->setText("50");
  });
  shapes->ToolButtonTriangle->click();
  EXPECT_EQ(Bform(), edited + "Form3(0,0,3,2,30.0000,0.0000,0.0000,100.0000,60.0000,50.0000);");

  // The segment button with an empty chord: the chord is the side from B, which
  // runs to D now that C is removed (the 500 cm diagonal).
  const QString withTriangle = Bform();
  ShapesAcceptNextFigure([](TFormEditF& dialog) {
    EXPECT_EQ(dialog.ActivePage(), TFormEditF::PageOfKind(4));
    dialog.CornerBox(4)->setCurrentIndex(1);
    // The height typed proposes the number of points for the 500 cm side and
    // leaves no arc length to give.
    QTest::keyClicks(dialog.Field(4, 0), "30");
    EXPECT_EQ(dialog.Field(4, 3)->text(), "5");
    EXPECT_FALSE(dialog.Field(4, 4)->isEnabled());
    dialog.Field(4, 3)->setText("10");
  });
  shapes->ToolButtonSegment->click();
  EXPECT_EQ(Bform(), withTriangle + "Form4(4,0,4,1,30.0000,500.0000,0.0000,10,0.0000);");
}

TEST_F(ShapesTabInMainWindow, DeleteAnElementAndUndoIt) {
  ASSERT_TRUE(Start());
  const QString start = kShapesRoomSides +
                        "Form1(10,1,0,2);"
                        "Form3(6,2,0,1,50,30,0,10,2,4);";
  id = run.InsertOrder(ShapesRoomSeed(8, start));
  // Chosen in the list, then its tab opened.
  ASSERT_TRUE(run.RefreshOrders(id));
  ASSERT_TRUE(window.PageControlMain->isTabEnabled(window.PageControlMain->indexOf(window.TabDopForms)));
  window.PageControlMain->setCurrentWidget(window.TabDopForms);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  ShapesTab* shapes = FindShapesTab(window.parts());
  ASSERT_NE(shapes, nullptr);

  // Every control of the tab's rows is on a 1366-pixel screen.
  EXPECT_LE(window.width(), 1366);
  for (QWidget* w : std::initializer_list<QWidget*>{shapes->ButtonCenter, shapes->ToolButtonExportContour,
                                                    shapes->EditStep, shapes->ComboBoxMash,
                                                    shapes->CheckBoxvis_image_shift, shapes->ToolButtonCornerCut}) {
    EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
    EXPECT_LE(w->mapTo(&window, QPoint(w->width(), 0)).x(), window.width()) << w->objectName().toStdString();
  }

  ASSERT_EQ(shapes->ListBoxForms->count(), 2) << prompt.texts().join(u'|').toStdString();
  EXPECT_EQ(shapes->FormsElementNumbers(), (std::vector<int>{1, 3}));
  EXPECT_FALSE(shapes->ToolButtonDelete->isEnabled());
  EXPECT_TRUE(shapes->ToolButtonAdd->isEnabled());
  const QString bform = Bform();

  // Without a chosen line the command says so.
  shapes->ToolButtonDeleteClick();
  EXPECT_EQ(prompt.texts().last(), window.State.TextTable.text(vls::txt::CheckAddInsList));

  // The circle: chosen, asked, answered No: nothing happens.
  shapes->ListBoxForms->setCurrentRow(1);
  ASSERT_TRUE(shapes->ToolButtonDelete->isEnabled());
  prompt.answer(vls::PromptAnswer::No);
  shapes->ToolButtonDelete->click();
  EXPECT_EQ(prompt.texts().last(), window.State.TextTable.text(vls::txt::RemoveAddIns));
  EXPECT_EQ(Bform(), bform);

  // Yes: the record goes, the list follows, the line stays chosen where it
  // still exists. One action on the order: the drawing written in a
  // transaction and one notice (the drawing's reload that follows stores the
  // figures it computes on its own).
  prompt.answer(vls::PromptAnswer::Yes);
  vls::test::ActionWatch watch(db(), *window.parts().currentOrder);
  shapes->ToolButtonDelete->click();
  watch.Stop();
  const auto drawing = [](const QString& s) { return s.contains(QLatin1String("bform=?")); };
  EXPECT_EQ(std::count_if(watch.writtenInside.cbegin(), watch.writtenInside.cend(), drawing), 1)
      << watch.seen.join(u'\n').toStdString();
  EXPECT_EQ(std::count_if(watch.writtenOutside.cbegin(), watch.writtenOutside.cend(), drawing), 0)
      << watch.seen.join(u'\n').toStdString();
  EXPECT_EQ(watch.notices, 1);
  const QString after = Bform();
  EXPECT_FALSE(after.contains("Form3(")) << after.toStdString();
  EXPECT_TRUE(after.contains("Form1(10,1,0,2);"));
  EXPECT_EQ(db().scalar("select steps from zakaz where id_zakaz=?", {id}).toInt() & (4 | 32 | 64), 4);
  EXPECT_EQ(shapes->ListBoxForms->count(), 1);
  EXPECT_EQ(shapes->FormsElementNumbers(), std::vector<int>{1});
  ASSERT_TRUE(shapes->ToolUndo->isEnabled());

  // Undo brings it back, redo removes it again.
  shapes->ToolUndo->click();
  EXPECT_EQ(Bform(), bform);
  EXPECT_EQ(shapes->ListBoxForms->count(), 2);
  ASSERT_TRUE(shapes->ToolRedo->isEnabled());
  shapes->ToolRedo->click();
  EXPECT_EQ(Bform(), after);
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
  for (const auto& asked : prompt.asked())
    EXPECT_NE(asked.kind, vls::ScriptedPrompt::Kind::Warning) << asked.text.toStdString();
}

TEST_F(ShapesTabInMainWindow, SwitchesRulerAndContourIntoANewOrder) {
  ASSERT_TRUE(Start(RegisterDrawingViews));
  auto* orders = run.orders();
  ASSERT_NE(orders, nullptr);

  vls::test::OrderSeed seed = ShapesRoomSeed(8, kShapesRoomSides);
  seed.dvers = "v1";
  ShapesTab* shapes = Open(seed);
  ASSERT_NE(shapes, nullptr);

  // Grid and mirror are the construction tab's switches too.
  const bool grid = construction->View().grid;
  shapes->ToolButtonGrid->click();
  EXPECT_EQ(construction->View().grid, !grid);
  EXPECT_EQ(shapes->ToolButtonGrid->isChecked(), !grid);
  if (grid) {
    EXPECT_TRUE(shapes->EditStep->text().isEmpty());
  }
  shapes->ToolButtonMirror->click();
  EXPECT_TRUE(construction->View().mirror);
  EXPECT_TRUE(construction->ToolButtonMirror->isChecked());
  EXPECT_TRUE(shapes->ToolButtonMirror->isChecked());
  EXPECT_TRUE(construction->Reload().Drawing().ShapesRulers.Mirrored);
  shapes->ToolButtonMirror->click();
  EXPECT_FALSE(construction->View().mirror);
  // Switched on the construction tab, the shapes tab's buttons follow, and a
  // grid switched off there forgets the step typed here.
  if (!construction->View().grid) construction->ToolButtonGrid->click();
  shapes->EditStep->setText("50");
  construction->ToolButtonGrid->click();
  EXPECT_FALSE(shapes->ToolButtonGrid->isChecked());
  EXPECT_TRUE(shapes->EditStep->text().isEmpty());
  // The shapes view is laid out mirrored by the build, which runs again.
  construction->ToolButtonMirror->click();
  EXPECT_TRUE(shapes->ToolButtonMirror->isChecked());
  EXPECT_TRUE(construction->Reload().Drawing().ShapesRulers.Mirrored);
  construction->ToolButtonMirror->click();
  EXPECT_FALSE(shapes->ToolButtonMirror->isChecked());
  EXPECT_FALSE(construction->Reload().Drawing().ShapesRulers.Mirrored);

  // The picture settings follow the check mark, by mouse or by keyboard.
  const bool automeasure = window.State.Settings.fl_automeasure;
  shapes->CheckBoxfl_automeasure->setFocus();
  QTest::keyClick(shapes->CheckBoxfl_automeasure, Qt::Key_Space);
  EXPECT_EQ(window.State.Settings.fl_automeasure, !automeasure);
  EXPECT_EQ(shapes->CheckBoxfl_automeasure->isChecked(), !automeasure);
  QTest::keyClick(shapes->CheckBoxvis_image_shift, Qt::Key_Space);
  shapes->CheckBoxvis_image_shift->click();
  EXPECT_EQ(window.State.Settings.vis_image_shift, shapes->CheckBoxvis_image_shift->isChecked() ? 1 : 0);

  // The ruler: two clicks lay a line, kept in memory while "save_measures" is 0.
  ASSERT_TRUE(shapes->ToolLine->isEnabled());
  shapes->ToolLine->click();
  ASSERT_TRUE(shapes->FormsRuler->Tool.On);
  QTest::mouseClick(shapes->Image, Qt::LeftButton, {}, QPoint(60, 60));
  QTest::mouseMove(shapes->Image, QPoint(160, 90));
  QTest::mouseClick(shapes->Image, Qt::LeftButton, {}, QPoint(160, 90));
  EXPECT_TRUE(shapes->FormsRuler->Tool.Text.contains("(55,"));
  EXPECT_FALSE(Bform().contains("Form"));
  // With "save_measures" the next line joins the order's drawing text, one undo step.
  window.State.Settings.save_measures = 1;
  QTest::mouseClick(shapes->Image, Qt::LeftButton, {}, QPoint(70, 200));
  QTest::mouseMove(shapes->Image, QPoint(200, 220));
  QTest::mouseClick(shapes->Image, Qt::LeftButton, {}, QPoint(200, 220));
  EXPECT_TRUE(Bform().contains("Form1(55,"));
  EXPECT_TRUE(shapes->ToolUndo->isEnabled());
  // The stored line survives switching the ruler off and on.
  shapes->ToolLine->click();
  shapes->ToolLine->click();
  EXPECT_EQ(construction->Reload().Drawing().ShapesRulers.Shapes.size(), 1);
  window.State.Settings.save_measures = 0;
  shapes->ToolLine->click();
  EXPECT_FALSE(shapes->FormsRuler->Tool.On);

  // The outline into a new order: contour and version chosen, the new order
  // opens with the room measured again from its solved corners.
  ASSERT_TRUE(shapes->ToolButtonExportContour->isEnabled());
  ShapesAcceptNextDialog([](QDialog& contours) {
    if (auto* box = contours.findChild<QComboBox*>("ComboCont")) box->setCurrentIndex(0);
    ShapesAcceptNextDialog([](QDialog& version) {
      if (auto* edit = version.findChild<QLineEdit*>("EditVers")) edit->setText("copy 'A'");
    });
  });
  shapes->ToolButtonExportContour->click();
  const qint64 copy = orders->Controller().CurrentOrderId();
  ASSERT_NE(copy, id);
  EXPECT_EQ(db().scalar("select bform from zakaz where id_zakaz=?", {copy}).toString(),
            "Last=4;0_1=300.00000;0_2=500.00000;0_3=400.00000;1_3=500.00000;1_2=400.00000;2_3=300.00000;"
            "3_0=400.00000;");
  EXPECT_EQ(db().scalar("select dvers from zakaz where id_zakaz=?", {copy}).toString(), "copy  A ");
}

TEST_F(ShapesTabInMainWindow, GridPagesAndSubPagesOfTheFigureDialog) {
  const QString start = kShapesRoomSides;
  ShapesTab* shapes = StartOnRoom(9, start);
  ASSERT_NE(shapes, nullptr);

  // The level transition from B to D: the run offers three rows; "set all"
  // fills them, one is typed over with a decimal comma.
  ShapesAcceptNextFigure([&](TFormEditF& dialog) {
    ASSERT_EQ(dialog.ActivePage(), TFormEditF::PageOfKind(11));
    EXPECT_EQ(dialog.CornerBox(11)->currentIndex(), -1);
    dialog.CornerBox(11)->setCurrentIndex(1);
    dialog.CornerBox(11)->activated(1);
    dialog.SecondBox(11)->setCurrentIndex(3);
    dialog.SecondBox(11)->activated(3);
    QTableWidget* grid = dialog.Grid(11);
    ASSERT_EQ(grid->rowCount(), 3);
    dialog.findChild<QLineEdit*>("EditDefOtst")->setText("20");
    dialog.findChild<QPushButton*>("Button3")->click();
    grid->item(2, 1)->setText("12,5");
    dialog.FlagBox(11)->setChecked(true);
    // The offset mode shows its picture alone.
    const auto shown = [&dialog] {
      QStringList names;
      for (const char* name : {"Image11_3", "Image11_2", "Image11"})
        if (auto* picture = dialog.findChild<QLabel*>(name); picture && !picture->isHidden()) names << name;
      return names;
    };
    EXPECT_EQ(shown(), QStringList{"Image11_3"});
    dialog.findChild<QGroupBox*>("RadioOtstV")->findChildren<QRadioButton*>().value(2)->click();
    EXPECT_EQ(shown(), QStringList{"Image11"});
    dialog.findChild<QGroupBox*>("RadioOtstV")->findChildren<QRadioButton*>().value(0)->click();
  });
  shapes->ToolButtonLevel->click();
  const QString withTransition = start + "Form1(11,1,0,1,3,20,20,12.5);";
  ASSERT_EQ(Bform(), withTransition) << prompt.texts().join(u'|').toStdString();
  ASSERT_EQ(shapes->ListBoxForms->count(), 1);

  // Edited: the run is fixed, the offsets come back and are rewritten.
  shapes->ListBoxForms->setCurrentRow(0);
  ASSERT_TRUE(shapes->ToolButtonEdit->isEnabled());
  ShapesAcceptNextFigure([&](TFormEditF& dialog) {
    EXPECT_FALSE(dialog.CornerBox(11)->isEnabled());
    QTableWidget* grid = dialog.Grid(11);
    ASSERT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(grid->item(2, 1)->text(), "12.5");
    grid->item(0, 1)->setText("25");
  });
  shapes->ToolButtonEdit->click();
  ASSERT_EQ(Bform(), start + "Form1(11,1,0,1,3,25,20,12.5);");

  // The polygon: a count of four gives the tree of six pairs, the closing side DA last.
  const QString edited = Bform();
  ShapesAcceptNextFigure([&](TFormEditF& dialog) {
    ASSERT_EQ(dialog.ActivePage(), TFormEditF::PageOfKind(7));
    EXPECT_EQ(dialog.findChild<QLabel*>("LabelPogrF9")->text(), window.State.TextTable.text(vls::txt::Error))
        << "no polygon solved yet";
    EXPECT_TRUE(dialog.CornerBox(11)->isEnabled()) << "a new transition chooses its corners again";
    QTest::keyClicks(dialog.Field(7, 3), "4");
    QTableWidget* tree = dialog.Grid(7);
    ASSERT_EQ(tree->rowCount(), 6);
    EXPECT_EQ(tree->item(5, 0)->text(), "DA");
    const char* lengths[] = {"100", "128.06", "80", "", "100", "80"};
    for (int r = 0; r < 6; ++r) tree->item(r, 1)->setText(lengths[r]);
    // Placed inside the room, 100 cm along AB and across it (a polygon
    // against the wall is refused).
    dialog.Field(7, 0)->setText("100");
    dialog.Field(7, 1)->setText("100");
    dialog.Field(7, 2)->setText("100");
    dialog.FlagBox(7)->setChecked(true);
  });
  shapes->ToolButtonPolygonCut->click();
  ASSERT_EQ(Bform(), edited +
                         "Form2(7,2,4,0,100.0000,100.0000,100.0000,0,1,100.0000,0,2,128.0600,1,2,80.0000,2,3,"
                         "100.0000,0,3,80.0000,555,555,1);");

  // "Сдвиг, вращение" on the contour shift sub-page writes a contour shift.
  const QString withPolygon = Bform();
  ShapesAcceptNextFigure([&](TFormEditF& dialog) {
    ASSERT_EQ(dialog.ActivePage(), 12);
    // The polygon page tells how far the polygon the build solved departs
    // from its lengths.
    EXPECT_EQ(dialog.findChild<QLabel*>("LabelPogrF9")->text(),
              window.State.TextTable.text(vls::txt::Deviation) + " 0.00%");
    EXPECT_EQ(dialog.PageControlShifts->currentIndex(), 0);
    EXPECT_EQ(dialog.CornerBox(18)->currentText(), "AB");
    dialog.RadioFreeHand->button(1)->setChecked(true);
    ASSERT_GE(dialog.SecondBox(13)->count(), 1);
    dialog.SecondBox(13)->setCurrentIndex(0);
    dialog.Field(13, 0)->setText("10");
  });
  shapes->ToolButtonShiftRotate->click();
  ASSERT_EQ(Bform(), withPolygon + "Form3(13,3,0,0,10.0000,0.0000);");
  EXPECT_EQ(shapes->ListBoxForms->count(), 3);

  // Edited on its own sub-page; switching to the point shift before OK keeps
  // it a contour shift, written from its own sub-page.
  shapes->ListBoxForms->setCurrentRow(2);
  ShapesAcceptNextFigure([&](TFormEditF& dialog) {
    EXPECT_EQ(dialog.PageControlShifts->currentIndex(), 1);
    EXPECT_EQ(dialog.Field(13, 0)->text(), "10");
    dialog.Field(13, 1)->setText("-2,5");
    dialog.RadioFreeHand->button(0)->setChecked(true);
  });
  shapes->ToolButtonEdit->click();
  ASSERT_EQ(Bform(), withPolygon + "Form3(13,3,0,0,10.0000,-2.5000);");

  // The new point 1 cm from its corner is refused with its message.
  ShapesAcceptNextFigure([&](TFormEditF& dialog) { dialog.Field(50, 0)->setText("1"); });
  shapes->ToolButtonAddPoint->click();
  EXPECT_EQ(prompt.texts().last(), window.State.TextTable.text(vls::txt::ShiftPointMustLonger));
  EXPECT_EQ(Bform(), withPolygon + "Form3(13,3,0,0,10.0000,-2.5000);");

  // An Apply strip from the Apply list: raised to its picture's minimum
  // length with the notice; the typed width sets the proportion.
  db().exec("insert into applyimage(id_server,filname,lmin,blocksize,status) values(33,'strip',1.5,0,0)");
  const QString beforeApply = Bform();
  ShapesAcceptNextFigure([&](TFormEditF& dialog) {
    ASSERT_EQ(dialog.ActivePage(), TFormEditF::PageOfKind(54));
    ASSERT_EQ(dialog.PictureList(54)->count(), 1);
    EXPECT_EQ(dialog.Field(54, 3)->text(), "150") << "the minimum length";
    dialog.Field(54, 0)->setText("50");
    dialog.Field(54, 1)->setText("60");
    dialog.Field(54, 3)->setText("100");
    dialog.Field(54, 5)->setText("75");
  });
  shapes->ToolApply->click();
  EXPECT_EQ(prompt.texts().last(), window.State.TextTable.text(vls::txt::MinimumAllowedLengthSet));
  EXPECT_EQ(Bform(), beforeApply + "Form4(54,2,4,0,50.0000,60.0000,0.0000,150.0000,0.5000,33,0);");

  // Choosing a picture of a longer minimum lengthens the strip at once; a
  // strip already long enough keeps its length.
  db().exec("insert into applyimage(id_server,filname,lmin,blocksize,status) values(34,'long strip',2.5,0,0)");
  ShapesAcceptNextFigure([&](TFormEditF& dialog) {
    QListWidget* list = dialog.PictureList(54);
    ASSERT_EQ(list->count(), 2);
    const int strip = list->item(0)->text() == "strip" ? 0 : 1;
    list->setCurrentRow(strip);
    dialog.Field(54, 3)->setText("100");
    list->setCurrentRow(1 - strip);
    EXPECT_EQ(dialog.Field(54, 3)->text(), "250");
    dialog.Field(54, 3)->setText("300");
    list->setCurrentRow(strip);
    EXPECT_EQ(dialog.Field(54, 3)->text(), "300");
  });
  shapes->ToolApply->click();
}

TEST_F(ShapesTabInMainWindow, DragsAPictureByItsEditFrame) {
  const QString start = kShapesRoomSides + "Form1(16,2,4,0,150,100,0,100,0.5,7,ab12,3);";
  ShapesTab* shapes = StartOnRoom(7, start);
  ASSERT_NE(shapes, nullptr);
  ASSERT_EQ(shapes->ListBoxForms->count(), 1) << prompt.texts().join(u'|').toStdString();

  // The side AB runs up from (0, 0): the picture's centre lies at (100, 150).
  const vls::editor::shapes::ShapesView& view = shapes->View();
  const QPoint centre(view.PixelX(100), view.PixelY(150));
  const auto send = [shapes](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
    SendMouse(shapes->Image, type, at, button, held);
  };
  const auto redPolygons = [shapes] {
    return ShapesPolygons(*shapes, [](const vls::CanvasBrush& b) { return b.Color == QColor(Qt::red); });
  };
  const int redBefore = redPolygons();
  EXPECT_FALSE(shapes->ButtonCenter->isEnabled()) << "centring waits for a chosen picture";
  // First click picks it: the line is selected and the frame is painted.
  ShapesClick(shapes->Image, centre);
  EXPECT_EQ(shapes->ListBoxForms->currentRow(), 0);
  EXPECT_TRUE(shapes->Mouse().EditFrameOn);
  EXPECT_EQ(redPolygons(), redBefore + 8) << "the frame's eight grips";
  EXPECT_EQ(Bform(), start) << "nothing is stored by a pick";

  // Second press and a drag 30 pixels to the right: stored once at the release.
  ShapesDrag(shapes->Image, centre, QPoint(30, 0),
             [&] { EXPECT_EQ(Bform(), start) << "nothing is stored while the mouse moves"; });
  const QString moved = Bform();
  ASSERT_NE(moved, start);
  ASSERT_TRUE(moved.contains("Form1(16,2,4,0,150.0000,")) << moved.toStdString();
  EXPECT_TRUE(moved.endsWith(",0.0000,100.0000,0.5000,7,ab12,3);")) << moved.toStdString();
  EXPECT_FALSE(shapes->Mouse().EditFrameOn);

  // One undo step brings it back.
  shapes->ToolUndo->click();
  EXPECT_EQ(Bform(), start);

  // A double click over the picture opens its edit flow on its page; the
  // picture keeps its keys although the picture list has no row.
  send(QEvent::MouseMove, centre, Qt::NoButton, Qt::NoButton);
  EXPECT_NEAR(shapes->Mouse().MousePoint.x, 100, 2);
  EXPECT_NEAR(shapes->Mouse().MousePoint.y, 150, 2);
  ShapesAcceptNextFigure([](TFormEditF& dialog) {
    EXPECT_EQ(dialog.ActivePage(), TFormEditF::PageOfKind(16));
    EXPECT_EQ(dialog.Field(16, 3)->text(), "100");
    EXPECT_EQ(dialog.Field(16, 5)->text(), "50");
    dialog.Field(16, 2)->setText("15");
  });
  send(QEvent::MouseButtonDblClick, centre, Qt::LeftButton, Qt::LeftButton);
  EXPECT_EQ(shapes->ListBoxForms->currentRow(), 0) << prompt.texts().join(u'|').toStdString();
  EXPECT_EQ(Bform(), kShapesRoomSides + "Form1(16,2,4,0,150.0000,100.0000,15.0000,100.0000,0.5000,7,ab12,3);");

  // "Центрировать": the picture's centre goes to the middle of the 400 x 300
  // room, 150 up AB and 200 to its right; one undo step takes it back.
  const QString turned = Bform();
  ASSERT_TRUE(shapes->ButtonCenter->isEnabled());
  shapes->ButtonCenter->click();
  EXPECT_EQ(Bform(), kShapesRoomSides + "Form1(16,2,4,0,150.0000,200.0000,15.0000,100.0000,0.5000,7,ab12,3);");
  EXPECT_EQ(shapes->ListBoxForms->currentRow(), 0);
  shapes->ToolUndo->click();
  EXPECT_EQ(Bform(), turned);
}

TEST_F(ShapesTabInMainWindow, DragsAPolygonElementInsideItsOutline) {
  const QString start = kShapesRoomSides + "Form1(15,2,2,0,4,100,100,100,200,200,200,200,100);";
  ShapesTab* shapes = StartOnRoom(7, start);
  ASSERT_NE(shapes, nullptr);
  ASSERT_EQ(shapes->ListBoxForms->count(), 1) << prompt.texts().join(u'|').toStdString();
  const auto& elements = construction->Reload().Drawing().ElementContours;
  ASSERT_EQ(elements.size(), 1);
  // The middle of the element's points, on the canvas.
  const QPointF before = ShapesMiddle(*elements.at(0));
  const vls::editor::shapes::ShapesView& view = shapes->View();
  const QPoint inside(view.PixelX(before.x()), view.PixelY(before.y()));
  const auto hatched = [shapes] {
    return ShapesPolygons(*shapes, [](const vls::CanvasBrush& b) { return b.Style == vls::BrushStyle::BDiagonal; });
  };
  const int hatchedBefore = hatched();
  shapes->ListBoxForms->setCurrentRow(-1);
  // A click picks it: shown hatched, its line selected, nothing stored.
  ShapesClick(shapes->Image, inside);
  EXPECT_EQ(hatched(), hatchedBefore + 1);
  EXPECT_EQ(shapes->ListBoxForms->currentRow(), 0);
  EXPECT_EQ(Bform(), start);

  // One drag moves it (the view does not pan): stored once at the release,
  // the element moved by the mouse's offset, no contour picked afterwards.
  ShapesDrag(shapes->Image, inside, QPoint(40, 0),
             [&] { EXPECT_EQ(Bform(), start) << "nothing is stored while the mouse moves"; });
  const QString moved = Bform();
  ASSERT_NE(moved, start);
  EXPECT_TRUE(moved.contains("Form1(15,")) << moved.toStdString();
  ASSERT_EQ(elements.size(), 1);
  EXPECT_NEAR(ShapesMiddle(*elements.at(0)).x() - before.x(), 40 / view.scale, 1.0);
  EXPECT_EQ(hatched(), hatchedBefore);
  EXPECT_EQ(shapes->ListBoxForms->currentRow(), 0);

  // One undo step brings it back.
  shapes->ToolUndo->click();
  EXPECT_EQ(Bform(), start);
}

// Regression: dragging a rectangle or circle cut-out panned the view and left
// the figure where it was.
TEST_F(ShapesTabInMainWindow, DragsCutOutsPlacedFromACorner) {
  // From corner A (0,0) the side AB runs up to (0,300): along is up, across
  // is into the room. A rectangle by orthogonal offsets, a circle about its
  // centre by offsets, and a circle by its distances from A and B (its edge
  // 300 cm into the room), clear of one another before and after the drags.
  const QString start = kShapesRoomSides +
                        "Form1(1,2,4,0,100.0000,50.0000,50.0000,100.0000,60.0000,1);"
                        "Form2(6,2,2,0,150.0000,200.0000,0.0000,30.0000,2,12);"
                        "Form3(6,2,2,0,335.4102,335.4102,0.0000,20.0000,0,12);";
  ShapesTab* shapes = StartOnRoom(7, start);
  ASSERT_NE(shapes, nullptr);
  const auto record = [&](int n) {
    const QString text = Bform();
    const qsizetype at = text.indexOf(QStringLiteral("Form%1(").arg(n));
    return at < 0 ? QString() : text.mid(at, text.indexOf(u';', at) - at + 1);
  };
  const auto values = [&](int n) {
    const QString r = record(n);
    QList<double> out;
    const QStringList tokens = r.mid(r.indexOf(u'(') + 1).chopped(2).split(u',');
    for (qsizetype i = 4; i < tokens.size(); ++i) out << tokens[i].toDouble();
    return out;
  };
  const vls::editor::shapes::ShapesView& view = shapes->View();
  const auto centreOf = [&](int n) {
    const auto& elements = construction->Reload().Drawing().ElementContours;
    for (int k = 0; k < elements.size(); ++k) {
      const auto* contour = dynamic_cast<const CContour*>(elements.at(k));
      if (contour && contour->ElementNumber == n) return ShapesMiddle(*contour);
    }
    return QPointF(-1, -1);
  };
  const auto drag = [&](QPointF from, QPoint by) {
    ShapesDrag(shapes->Image, QPoint(view.PixelX(from.x()), view.PixelY(from.y())), by);
  };
  ASSERT_EQ(construction->Reload().Drawing().ElementContours.size(), 3);
  const double scale = view.scale;

  // The rectangle 40 pixels to the right: further into the room, as far along.
  const QPointF rectangle = centreOf(1);
  const double originX = view.originX;
  drag(rectangle, QPoint(40, 0));
  QList<double> v = values(1);
  ASSERT_EQ(v.size(), 6) << record(1).toStdString();
  EXPECT_NEAR(v[0], 100, 0.01);
  EXPECT_NEAR(v[1], 50 + 40 / scale, 0.01);
  EXPECT_NEAR(v[2], 50 + 40 / scale, 0.01);
  EXPECT_NEAR(centreOf(1).x() - rectangle.x(), 40 / scale, 0.5) << "the rectangle is drawn where it was dropped";
  EXPECT_DOUBLE_EQ(view.originX, originX) << "the view did not pan";

  // The circle by offsets 30 pixels up: further along AB.
  const QPointF circle = centreOf(2);
  drag(circle, QPoint(0, -30));
  v = values(2);
  EXPECT_NEAR(v[0], 150 + 30 / scale, 0.01);
  EXPECT_NEAR(v[1], 200, 0.01);
  EXPECT_NEAR(centreOf(2).y() - circle.y(), 30 / scale, 0.5);

  // The circle by distances: measured again from A and B where it now stands.
  const QPointF distant = centreOf(3);
  drag(distant, QPoint(-20, 0));
  EXPECT_NEAR(centreOf(3).x() - distant.x(), -20 / scale, 0.5);
  EXPECT_NEAR(centreOf(3).y(), distant.y(), 0.5);
  EXPECT_TRUE(record(3).endsWith(",0.0000,20.0000,0,12);")) << record(3).toStdString();

  // One undo step per drag.
  shapes->ToolUndo->click();
  shapes->ToolUndo->click();
  shapes->ToolUndo->click();
  EXPECT_EQ(Bform(), start);
}

// A cut-out dragged over another or across a wall is refused as the figure
// dialog refuses it: told why, nothing stored, no undo step, the cut-out
// drawn where it was (it was stored and both areas were counted).
TEST_F(ShapesTabInMainWindow, ACutOutIsNotDroppedOverAnotherOrAcrossAWall) {
  // Two circles of radius 30 about their centres, 150 cm up AB: 100 and
  // 250 cm into the room.
  const QString start = kShapesRoomSides +
                        "Form1(6,2,2,0,150.0000,100.0000,0.0000,30.0000,2,12);"
                        "Form2(6,2,2,0,150.0000,250.0000,0.0000,30.0000,2,12);";
  ShapesTab* shapes = StartOnRoom(7, start);
  ASSERT_NE(shapes, nullptr);
  const vls::editor::shapes::ShapesView& view = shapes->View();
  const auto centre = [&] {
    const auto& elements = construction->Reload().Drawing().ElementContours;
    for (int k = 0; k < elements.size(); ++k)
      if (const auto* c = dynamic_cast<const CContour*>(elements.at(k)); c && c->ElementNumber == 2)
        return ShapesMiddle(*c);
    return QPointF(-1, -1);
  };
  const QPointF before = centre();
  const QPoint at(view.PixelX(before.x()), view.PixelY(before.y()));
  const vls::TextTable& texts = window.State.TextTable;
  const struct {
    const char* name;
    double byCm;  // to the right
    vls::TextId message;
  } drops[] = {
      {"onto the other circle", -140, vls::txt::CutOutOverlapsCutOut},
      {"across the wall CD", 130, vls::txt::CutOutCrossesWall},
  };
  for (const auto& d : drops) {
    SCOPED_TRACE(d.name);
    const qsizetype told = prompt.texts().size();
    const qsizetype history = construction->Edits().History.UndoList.size();
    ShapesDrag(shapes->Image, at, QPoint(int(d.byCm * view.scale), 0));
    EXPECT_EQ(Bform(), start);
    EXPECT_EQ(construction->Edits().History.UndoList.size(), history);
    ASSERT_GT(prompt.texts().size(), told);
    EXPECT_TRUE(prompt.texts().last().startsWith(texts.text(d.message).section(u'%', 0, 0)))
        << prompt.texts().last().toStdString();
    EXPECT_NEAR(centre().x(), before.x(), 0.5);
  }
  // A drop clear of both is stored as before.
  ShapesDrag(shapes->Image, at, QPoint(int(40 * view.scale), 0));
  EXPECT_NE(Bform(), start);
}

namespace {

// A pixel of the placeholder picture: its yellow-green ground, as laid by
// AND over the white ceiling or the grey beyond the walls.
bool PlaceholderGreen(QRgb c) { return qGreen(c) > qRed(c) + 25 && qGreen(c) > qBlue(c) + 80; }

}  // namespace

// An art print placed 20 cm from the wall AB, one metre high: half of it
// would hang beyond the wall. On the shapes and construction views it is
// clipped to the ceiling: green inside, nothing beyond the wall.
TEST_F(ShapesTabInMainWindow, AnArtPrintNearAWallIsClippedToTheCeiling) {
  ShapesTab* shapes = StartOnRoom(7, kShapesRoomSides + "Form1(16,2,4,0,150,20,0,100,1,7,ab12,3);",
                                  vls::images::ui::RegisterPictureWindows);
  ASSERT_NE(shapes, nullptr);

  // The picture's centre lies 150 cm up the wall AB and 20 cm into the room.
  const auto check = [](const QImage& picture, const std::function<QPoint(double, double)>& pixel, const char* view) {
    int inside = 0, beyond = 0;
    for (double y = 120; y <= 180; y += 5) {
      for (double x = 5; x <= 60; x += 5) inside += PlaceholderGreen(picture.pixel(pixel(x, y)));
      for (double x = -25; x <= -5; x += 5) beyond += PlaceholderGreen(picture.pixel(pixel(x, y)));
    }
    EXPECT_GT(inside, 60) << view << ": the print shows inside the room";
    EXPECT_EQ(beyond, 0) << view << ": nothing of it lies beyond the wall";
  };

  const vls::editor::shapes::ShapesView& forms = shapes->View();
  QImage shapesPicture(forms.width, forms.height, QImage::Format_RGB32);
  {
    vls::PainterCanvas canvas(shapesPicture);
    shapes->PaintTo(canvas);
  }
  check(
      shapesPicture, [&forms](double x, double y) { return QPoint(forms.PixelX(x), forms.PixelY(y)); }, "shapes");

  window.PageControlMain->setCurrentWidget(window.TabBaseForm);
  const vls::editor::ConstructionView& base = construction->View();
  QImage basePicture(base.bitmapWidth, base.bitmapHeight, QImage::Format_RGB32);
  {
    vls::PainterCanvas canvas(basePicture);
    construction->PaintTo(canvas);
  }
  check(
      basePicture,
      [&base](double x, double y) {
        return QPoint(int(base.originX) + int(base.scale * x), int(base.originY) - int(base.scale * y));
      },
      "construction");
}

// A figure the dialog refuses is told while the dialog stays open with what
// was typed; the order stays exactly as it was: its drawing text, its accepted
// cut (steps), its upload mark and the undo history. One case per kind that
// refuses, through the add flow and the edit flow.
TEST_F(ShapesTabInMainWindow, RefusedFiguresLeaveTheOrderAsItWas) {
  // A circle from B, and one of radius 30 centred 150 cm along AB and 150 cm across it.
  const QString start = kShapesRoomSides + "Form1(6,2,0,1,250.0000,100.0000,0.0000,20.0000,0,16);" +
                        "Form2(6,2,2,0,150.0000,150.0000,0.0000,30.0000,2,20);";
  ShapesTab* shapes = StartOnRoom(9, start);
  ASSERT_NE(shapes, nullptr);
  const auto row = [&] { return db().query("select bform, steps, canupdate from zakaz where id_zakaz=?", {id}); };
  // The cut accepted: what a refused figure must not take away.
  db().exec("update zakaz set steps=63, canupdate=0 where id_zakaz=?", {id});
  const vls::TextTable& texts = window.State.TextTable;

  struct Case {
    const char* name;
    int tool;  // -1: the edit flow on the first element
    std::function<void(TFormEditF&)> fill;
    QLineEdit* (*typed)(TFormEditF&);  // a field whose text must survive the refusal
    QString typedText;
    int message;
    QString said{};  // the whole message, when it carries values of its own
  };
  const Case cases[] = {
      {"cut-out rectangle by distances, l2 empty", 1,
       [](TFormEditF& d) {
         d.ModeGroup(1)->button(2)->setChecked(true);
         d.Field(1, 0)->setText("100");
         d.Field(1, 3)->setText("50");
         d.Field(1, 4)->setText("40");
       },
       [](TFormEditF& d) { return d.Field(1, 0); }, "100", 2103},
      {"cut-out rectangle, distances that do not meet", 1,
       [](TFormEditF& d) {
         d.ModeGroup(1)->button(2)->setChecked(true);
         d.Field(1, 0)->setText("100");
         d.Field(1, 1)->setText("50");
         d.Field(1, 3)->setText("50");
         d.Field(1, 4)->setText("40");
       },
       [](TFormEditF& d) { return d.Field(1, 1); }, "50", 2103},
      {"triangle without sides", 0, [](TFormEditF& d) { d.Field(0, 0)->setText("30"); },
       [](TFormEditF& d) { return d.Field(0, 0); }, "30", 139},
      {"parallelogram without sides", 2, [](TFormEditF& d) { d.Field(2, 0)->setText("30"); },
       [](TFormEditF& d) { return d.Field(2, 0); }, "30", 141},
      {"trapezium without sides", 3, [](TFormEditF& d) { d.Field(3, 0)->setText("30"); },
       [](TFormEditF& d) { return d.Field(3, 0); }, "30", 141},
      {"segment without height or arc", 4, [](TFormEditF& d) { d.Field(4, 1)->setText("120"); },
       [](TFormEditF& d) { return d.Field(4, 1); }, "120", 143},
      {"segment with every field empty", 4, [](TFormEditF&) {}, nullptr, QString(), 143},
      {"circle without radius", 6, [](TFormEditF& d) { d.Field(6, 0)->setText("40"); },
       [](TFormEditF& d) { return d.Field(6, 0); }, "40", 144},
      {"polygon of no points", 7, [](TFormEditF& d) { d.Field(7, 0)->setText("40"); },
       [](TFormEditF& d) { return d.Field(7, 0); }, "40", 146},
      {"ellipse without radius", 8, [](TFormEditF& d) { d.Field(8, 0)->setText("40"); },
       [](TFormEditF& d) { return d.Field(8, 0); }, "40", 144},
      {"rhombus with a diagonal longer than two sides", 9,
       [](TFormEditF& d) {
         d.Field(9, 3)->setText("10");
         d.Field(9, 4)->setText("30");
       },
       [](TFormEditF& d) { return d.Field(9, 4); }, "30", 18},
      {"polygon by points without points", 15, [](TFormEditF&) {}, nullptr, QString(), 147},
      {"picture without a picture", 16, [](TFormEditF& d) { d.Field(16, 3)->setText("80"); },
       [](TFormEditF& d) { return d.Field(16, 3); }, "80", 148},
      {"rounding without radius", 17, [](TFormEditF& d) { d.Field(17, 0)->setText("20"); },
       [](TFormEditF& d) { return d.Field(17, 0); }, "20", 141},
      {"level transition along the contour without offset", 19, [](TFormEditF&) {}, nullptr, QString(), 141},
      {"Apply strip without a picture", 20, [](TFormEditF& d) { d.Field(54, 3)->setText("80"); },
       [](TFormEditF& d) { return d.Field(54, 3); }, "80", 148},
      {"new point at the corner", 50, [](TFormEditF& d) { d.Field(50, 0)->setText("0.5"); },
       [](TFormEditF& d) { return d.Field(50, 0); }, "0.5", 910},
      {"edited circle without radius", -1, [](TFormEditF& d) { d.Field(6, 3)->setText("0"); },
       [](TFormEditF& d) { return d.Field(6, 0); }, "250", 144},
      // A circle of more points than stay 1 cm apart would be listed and
      // never drawn: the limit is named.
      {"circle of 200 points on a radius of 30", 6,
       [](TFormEditF& d) {
         d.Field(6, 0)->setText("150");
         d.Field(6, 1)->setText("200");
         d.Field(6, 3)->setText("30");
         d.Field(6, 4)->setText("200");
       },
       [](TFormEditF& d) { return d.Field(6, 4); }, "200", 4540,
       texts.text(vls::txt::CirclePointsApart).arg("30").arg(188)},
      // A large circle keeps its points apart up to the most points a
      // record builds: that limit is named, not their distance.
      {"circle of 1500 points on a radius of 200", 6,
       [](TFormEditF& d) {
         d.Field(6, 0)->setText("150");
         d.Field(6, 1)->setText("200");
         d.Field(6, 3)->setText("200");
         d.Field(6, 4)->setText("1500");
       },
       [](TFormEditF& d) { return d.Field(6, 4); }, "1500", 4860,
       texts.text(vls::txt::RoundCutOutAtMostPoints).arg(1000)},
      {"ellipse of 1500 points on radii of 300 and 200", 8,
       [](TFormEditF& d) {
         d.Field(8, 0)->setText("150");
         d.Field(8, 1)->setText("200");
         d.Field(8, 3)->setText("300");
         d.Field(8, 4)->setText("200");
         d.Field(8, 5)->setText("1500");
       },
       [](TFormEditF& d) { return d.Field(8, 5); }, "1500", 4860,
       texts.text(vls::txt::RoundCutOutAtMostPoints).arg(1000)},
      // An arc on a side of more points than stay 1 cm apart would lose its
      // points and the corner it starts at: the drawing drops its short sides.
      {"segment of 400 points over the side AB", 4,
       [](TFormEditF& d) {
         d.Field(4, 0)->setText("20");
         d.Field(4, 3)->setText("400");
       },
       [](TFormEditF& d) { return d.Field(4, 3); }, "400", 4861},
      {"rounded corner of 40 points on 20 cm", 17,
       [](TFormEditF& d) {
         d.Field(17, 0)->setText("20");
         d.Field(17, 1)->setText("20");
         d.Field(17, 2)->setText("40");
       },
       [](TFormEditF& d) { return d.Field(17, 2); }, "40", 4861},
      // The radius typed proposes 8 points; entering the count field with the
      // mouse selects them, so that typing replaces them ("200", not "8200").
      {"count typed over the proposed one", 6,
       [](TFormEditF& d) {
         d.Field(6, 0)->setText("150");
         d.Field(6, 1)->setText("200");
         QTest::keyClicks(d.Field(6, 3), "30");
         EXPECT_EQ(d.Field(6, 4)->text(), "8");
         d.activateWindow();
         EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
         QTest::mouseClick(d.Field(6, 4), Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
         QTest::qWait(20);  // the focus arrives with the window's activation
         EXPECT_EQ(d.Field(6, 4)->selectedText(), "8");
         QTest::keyClicks(d.Field(6, 4), "200");
       },
       [](TFormEditF& d) { return d.Field(6, 4); }, "200", 4540,
       texts.text(vls::txt::CirclePointsApart).arg("30").arg(188)},
      {"circle cut-out over the circle there is", 6,
       [](TFormEditF& d) {
         d.ModeGroup(6)->button(2)->setChecked(true);
         d.Field(6, 0)->setText("170");
         d.Field(6, 1)->setText("150");
         d.Field(6, 3)->setText("20");
       },
       [](TFormEditF& d) { return d.Field(6, 0); }, "170", 4543},
      {"circle cut-out touching the circle there is", 6,
       [](TFormEditF& d) {
         d.ModeGroup(6)->button(2)->setChecked(true);
         d.Field(6, 0)->setText("210");
         d.Field(6, 1)->setText("150");
         d.Field(6, 3)->setText("30");
         d.Field(6, 4)->setText("4");
       },
       [](TFormEditF& d) { return d.Field(6, 0); }, "210", 4543},
      {"circle cut-out across the wall", 6,
       [](TFormEditF& d) {
         d.ModeGroup(6)->button(2)->setChecked(true);
         d.Field(6, 0)->setText("100");
         d.Field(6, 1)->setText("10");
         d.Field(6, 3)->setText("30");
       },
       [](TFormEditF& d) { return d.Field(6, 1); }, "10", 4542},
  };
  for (const Case& c : cases) {
    const vls::RowSet before = row();
    const qsizetype history = construction->Edits().History.UndoList.size();
    const bool undoOn = shapes->ToolUndo->isEnabled();
    const qsizetype told = prompt.texts().size();
    bool open = false;
    QString kept;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<TFormEditF*>(QApplication::activeModalWidget());
      if (!dialog) return;
      c.fill(*dialog);
      dialog->ButtonOk->click();
      open = dialog->isVisible();
      if (c.typed) kept = c.typed(*dialog)->text();
      dialog->reject();
    });
    if (c.tool >= 0) {
      shapes->RunShapeTool(c.tool, false);
    } else {
      shapes->ListBoxForms->setCurrentRow(0);
      shapes->ListBoxFormsDblClick();
    }
    EXPECT_TRUE(open) << c.name << ": the dialog stays open";
    EXPECT_EQ(kept, c.typedText) << c.name << ": what was typed stays";
    ASSERT_GT(prompt.texts().size(), told) << c.name;
    if (c.said.isEmpty())
      EXPECT_TRUE(prompt.texts().last().startsWith(texts.text(vls::TextId::FromNumber(c.message)).section(u'%', 0, 0)))
          << c.name << ": " << prompt.texts().last().toStdString();
    else
      EXPECT_EQ(prompt.texts().last(), c.said) << c.name;
    const vls::RowSet after = row();
    EXPECT_EQ(after.asString("bform"), before.asString("bform")) << c.name;
    EXPECT_EQ(after.asInt("steps"), 63) << c.name << ": the accepted cut stays";
    EXPECT_EQ(after.asInt("canupdate"), 0) << c.name;
    EXPECT_EQ(construction->Edits().History.UndoList.size(), history) << c.name << ": no undo step";
    EXPECT_EQ(shapes->ToolUndo->isEnabled(), undoOn) << c.name;
  }

  // The input put right, the same dialog adds the figure as one undo step.
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<TFormEditF*>(QApplication::activeModalWidget());
    if (!dialog) return;
    dialog->ModeGroup(1)->button(2)->setChecked(true);
    dialog->Field(1, 0)->setText("100");
    dialog->Field(1, 3)->setText("50");
    dialog->Field(1, 4)->setText("40");
    dialog->ButtonOk->click();  // refused: l2 is missing
    // The second corner lies at a from the first and at l3 from B.
    dialog->Field(1, 1)->setText("250");
    dialog->Field(1, 2)->setText("230");
    dialog->ButtonOk->click();
    if (dialog->isVisible()) dialog->reject();  // still refused: the check below tells
  });
  const qsizetype history = construction->Edits().History.UndoList.size();
  shapes->RunShapeTool(1, false);
  EXPECT_TRUE(row().asString("bform").startsWith(start + "Form3(1,2,")) << row().asString("bform").toStdString();
  EXPECT_EQ(construction->Edits().History.UndoList.size(), history + 1);
}
