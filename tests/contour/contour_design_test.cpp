// The contour editor's data and tools without a window: labels and number
// texts, the contours text, undo and redo, the view fit and zoom, the grid,
// the point tools, the pointer state machine and the painters on a
// recording canvas.

#include "editor/contour/contourdesign.h"
#include "editor/contour/contourpainter.h"
#include "editor/contour/contourpointer.h"
#include "platform/canvas.h"
#include "tests/support/qstring_print.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vls::editor::contour;

namespace {

// The view size has to be set before FitAndZoom, because the fit derives the scale from it; a view
// of 700 with a drawing 400 high gives 600 / 400 = 1.5 pixels per unit. The design is returned by
// value, so a ContourPointer is built by the caller on its own variable, whose later changes it
// then sees.
ContourDesign DesignOf(const DoubleRows& x, const DoubleRows& y, int view = 700) {
  ContourDesign d;
  d.Open(1, QString(), x, y);
  d.ViewWidth = d.ViewHeight = view;
  d.FitAndZoom();
  return d;
}

// A 300 x 400 room with a square inside from (100, 100).
ContourDesign RoomWithSquare() {
  return DesignOf({{0, 300, 300, 0}, {100, 200, 200, 100}}, {{0, 0, 400, 400}, {100, 100, 200, 200}});
}

// Takes drawing coordinates and turns them into pixels with MouseScale, the scale used for pointer
// input. The trip through pixels loses fractions, so a point dragged this way is compared with a
// tolerance of 1 unit; at 1.5 pixels per unit one pixel is about 0.67.
PointerOutcome At(ContourPointer& p, PointerEvent::Kind kind, const ContourDesign& d, double x, double y) {
  return p.Handle({kind, d.ToPixelX(x, d.MouseScale), d.ToPixelY(y, d.MouseScale)});
}

}  // namespace

TEST(ContourTexts, LabelsAndFixedNumbers) {
  // The letter is the index modulo 26 and the number after it is the index divided by 26, left out
  // when zero: 1000 = 38 * 26 + 12 gives M38, and 99 = 3 * 26 + 21 gives V3.
  const std::pair<int, const char*> labels[] = {{0, "A"},   {25, "Z"},  {26, "A1"},  {51, "Z1"},
                                                {52, "A2"}, {99, "V3"}, {100, "W3"}, {1000, "M38"}};
  for (const auto& [index, label] : labels) EXPECT_EQ(PointLabel(index), QString::fromLatin1(label)) << index;
  EXPECT_EQ(FormatNumber(2, 3.14159), "3.14");
  // Seven asked digits still give four decimals, while 0 digits drops the decimal point
  // altogether.
  EXPECT_EQ(FormatNumber(7, 1.5), "1.5000");
  EXPECT_EQ(FormatNumber(0, 12.4), "12");
  EXPECT_EQ(FormatNumber(2, -3), "-3.00");
  // The comma is read as a decimal separator whatever the locale, and text that is no number reads
  // as 0 instead of failing. A caller therefore can't tell a typed "0" from a typing error by this
  // value.
  EXPECT_EQ(ReadTypedNumber("12,5"), 12.5);
  EXPECT_EQ(ReadTypedNumber("abc"), 0);
}

TEST(ContourTexts, ContoursTextRoundTripAndShortText) {
  ContourDesign d;
  // The letter a starts a contour and the numbers after it are taken in x, y pairs. The 3 has no
  // partner, so it is dropped and one point (1.5, 2) remains.
  d.ContoursText = "a1.5;2;3";
  d.LoadContoursText();
  ASSERT_EQ(d.ContX.size(), 1u);
  ASSERT_EQ(d.ContX[0].size(), 1u);
  EXPECT_EQ(d.ContX[0][0], 1.5);
  EXPECT_EQ(d.ContY[0][0], 2);

  const QString text =
      "a0.0000;0.0000;300.0000;0.0000;300.0000;250.0000;"
      "a100.0000;100.0000;150.0000;100.0000;150.0000;150.0000;100.0000;150.0000;";
  d.ContoursText = text;
  d.LoadContoursText();
  EXPECT_EQ(d.BuildContoursText(), text);
  // Point numbers run on through the contours: the first has three points, A to C, so number 4 is
  // the second point of the other contour and gets the letter E.
  EXPECT_EQ(d.PointListLines().at(4), "E: x=150.00, y=100.00");
}

TEST(ContourHistory, ChangeAfterUndoDropsTheAbandonedBranch) {
  ContourDesign d = DesignOf({{0, 100, 100}}, {{0, 0, 100}});
  const QString first = d.ContoursText;
  // Three changes make three steps. Two undos leave one, and the next change adds its own, so two
  // steps remain and the third Undo below finds nothing to return to.
  for (double x : {110.0, 120.0, 130.0}) d.SetPoint(1, x, 0);
  EXPECT_TRUE(d.Undo());
  EXPECT_TRUE(d.Undo());
  d.SetPoint(2, 100, 150);
  EXPECT_EQ(d.UndoStates.size(), 2);
  EXPECT_FALSE(d.CanRedo());
  EXPECT_FALSE(d.Redo()) << "the undone changes are gone";
  EXPECT_TRUE(d.Undo());
  EXPECT_TRUE(d.Undo());
  EXPECT_FALSE(d.Undo());
  EXPECT_EQ(d.ContoursText, first);
}

TEST(ContourView, GridStepsAndLineLimit) {
  struct Case {
    double height, width, step;
    int rows;
  };
  // The step is a tenth of the height rounded up to one leading digit: 523 gives 52.3 and so 60,
  // and 1001 gives 100.1 and so 200. The rows are rounded up as well, 523 / 60 = 8.7 to 9 and 1001
  // / 200 = 5.005 to 6. A height of zero falls back to a step of 50 with no rows.
  const Case cases[] = {{0, 0, 50, 0}, {523, 0, 60, 9}, {1000, 500, 100, 10}, {1001, 0, 200, 6}};
  for (const Case& c : cases) {
    ContourDesign d;
    d.GridHeight = c.height;
    d.GridWidth = c.width;
    d.ComputeGrid();
    EXPECT_EQ(d.GridStep, c.step) << c.height;
    EXPECT_EQ(d.GridRows, c.rows) << c.height;
  }
  ContourDesign wide;
  // A very flat and wide grid: a step suited to a height of 10 would give many thousands of
  // columns to draw, so the number of columns has its own limit.
  wide.GridHeight = 10;
  wide.GridWidth = 100000;
  wide.ComputeGrid();
  EXPECT_LE(wide.GridCols, 200);
  // "12,5" is twelve and a half everywhere.
  EXPECT_TRUE(wide.SetGridWidth("12,5"));
  EXPECT_EQ(wide.GridWidth, 12.5);
  // A zero width is refused through the return value, which the caller has to look at.
  EXPECT_FALSE(wide.SetGridWidth("0"));
}

TEST(ContourView, BackgroundPictureFitsByItsKindsProportion) {
  struct Case {
    int width, height;
    bool jpeg;
    QSize fitted;  // on a 1000 x 500 layer
  };
  const Case cases[] = {
      {800, 600, false, {666, 500}},   // exactly 4:3: by the height
      {801, 600, false, {1000, 749}},  // wider: by the width
      {1000, 600, true, {833, 500}},   // exactly 5:3: by the height
      {1001, 600, true, {1000, 599}},  // wider: by the width
      {900, 600, true, {750, 500}},    // 3:2 is wide for a bitmap, not for a JPEG
      {900, 600, false, {1000, 666}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PictureSize(c.width, c.height, c.jpeg, 1000, 500), c.fitted) << c.width << "x" << c.height << c.jpeg;
}

TEST(ContourView, FitWithEmptyOutlineAndSmallView) {
  ContourDesign d;
  // The first contour is the outline and is empty here, so the bounding box has to come from the
  // second one. Its lower left corner (500, 700) moves to the origin, which turns y = 800 into
  // 100.
  d.ContX = {{}, {500, 600, 600}};
  d.ContY = {{}, {700, 700, 800}};
  // In a view of 700 the fit leaves 600 pixels for the drawing. Taking the same 100 pixels off a
  // view of 80 would leave less than nothing, and a zero or negative scale would collapse or flip
  // the drawing.
  d.ViewWidth = d.ViewHeight = 80;
  d.FitToView();
  EXPECT_EQ(d.ContX[1][0], 0) << "the box of every point, not the start values of an empty outline";
  EXPECT_EQ(d.ContY[1][2], 100);
  EXPECT_GT(d.Scale, 0);
  EXPECT_EQ(d.MouseScale, d.Scale);

  ContourDesign room = DesignOf({{50, 350, 350}}, {{20, 20, 420}});
  EXPECT_EQ(room.ContX[0][0], 0);
  EXPECT_EQ(room.ContY[0][0], 0);
  // The larger extent decides: the room is 300 wide and 400 high, so the height sets the scale.
  // GridHeight takes the same 400.
  EXPECT_DOUBLE_EQ(room.Scale, 600.0 / 400.0);
  EXPECT_EQ(room.GridHeight, 400);
}

TEST(ContourView, ZoomLimitsAndPan) {
  ContourDesign d = RoomWithSquare();
  d.ZoomText = "30%";
  // The first turn reaches the lower limit of 25% and the second has to stay there.
  d.Wheel(false);
  d.Wheel(false);
  EXPECT_EQ(d.ZoomText, "25%");
  d.ZoomText = "998%";
  d.Wheel(true);
  EXPECT_EQ(d.ZoomText, "1000%");
  // Text that is no number ends at the lower limit, as a value too small would, so the zoom can't
  // become zero.
  d.ZoomChosen("abc");
  EXPECT_EQ(d.ZoomText, "25%");
  d.ZoomChosen("5000");
  EXPECT_EQ(d.ZoomText, "1000%");

  d.OffsetX = 40;
  d.OffsetY = -7;
  d.ZoomText = "95%";
  d.Wheel(true);
  EXPECT_EQ(d.ZoomText, "100%");
  EXPECT_EQ(d.OffsetX, 40) << "the wheel keeps the pan";
  // The zoom already stands at 100%, yet choosing it again still clears the pan. Choosing a zoom
  // from the list is the way back to the unshifted view, unlike the wheel.
  d.ZoomChosen("100%");
  EXPECT_EQ(d.OffsetX, 0);
  EXPECT_EQ(d.OffsetY, 0);
}

TEST(ContourTools, ScaleMirrorDeleteAndDimensions) {
  ContourDesign d = RoomWithSquare();
  const DoubleRows x0 = d.ContX, y0 = d.ContY;
  for (const char* refused : {"0", "-3", "word", ""})
    EXPECT_EQ(d.ScaleToSide(refused), ContourDesign::ScaleResult::Unchanged) << refused;
  // A readable number can still be too large. This gets a result of its own, apart from Unchanged,
  // and like the refused texts it leaves the points and the history alone.
  EXPECT_EQ(d.ScaleToSide("1e9"), ContourDesign::ScaleResult::OutOfRange);
  EXPECT_EQ(d.ContX, x0);
  EXPECT_EQ(d.UndoCount, 0);

  ASSERT_EQ(d.ScaleToSide("250,5"), ContourDesign::ScaleResult::Scaled);
  // The typed length is meant for the first side, AB, which is 300 long. The one factor 0.835
  // applies to all contours: the diagonal AC goes from 500 to 417.5 and the square's side from 100
  // to 83.5.
  const double k = 250.5 / 300;
  EXPECT_NEAR(std::hypot(d.ContX[0][2] - d.ContX[0][0], d.ContY[0][2] - d.ContY[0][0]), 500 * k, 1e-9);
  EXPECT_NEAR(d.ContX[1][1] - d.ContX[1][0], 100 * k, 1e-9);
  EXPECT_EQ(d.ContX[0][0], 0) << "A stays (the fit keeps it at the origin)";

  ContourDesign m = RoomWithSquare();
  const QString before = m.ContoursText;
  ASSERT_TRUE(m.Mirror());
  EXPECT_NE(m.ContoursText, before);
  ASSERT_TRUE(m.Mirror());
  // Mirroring twice must give back the very same text, so no rounding error or shift may build up.
  // Each mirroring is still a step of its own in the history.
  EXPECT_EQ(m.ContoursText, before);
  EXPECT_EQ(m.UndoCount, 2);

  // A ruler record between B and F follows F when A goes, and goes with B.
  ContourDesign r = RoomWithSquare();
  // The last four numbers are the contour and point of each end: B is contour 0, point 1 and F is
  // contour 1, point 1. They are indices, so deleting a point has to renumber the records that
  // name later points of the same contour.
  r.Dimensions.push_back({0, 0, 0, 0, 0, 0, 1, 1, 1, "BF"});
  r.Dimensions.push_back({0, 0, 0, 0, 0, 1, 0, 1, 2, "EG"});
  // DeletePoint takes the running number over all contours: 4 is the first point after the room's
  // four. The record EG loses its end and goes, while BF stays.
  ASSERT_TRUE(r.DeletePoint(4));  // E, point 0 of the square
  ASSERT_EQ(r.Dimensions.size(), 1u);
  EXPECT_EQ(r.Dimensions[0].point2, 0) << "F moved down one place with its point";
  ASSERT_TRUE(r.DeletePoint(1));
  EXPECT_TRUE(r.Dimensions.empty());
  EXPECT_FALSE(r.DeletePoint(99));

  // Deleting everything is one step back.
  r.DeleteAll();
  EXPECT_TRUE(r.ContX.empty());
  r.Undo();
  EXPECT_EQ(r.PointCount(), 6);
}

// Both ends of the range -20 to 20 are still accepted and the next number beyond each is not. An
// empty text counts as 0.
TEST(ContourTools, RoundingCounts) {
  EXPECT_EQ(ParseRoundingCount(""), 0);
  EXPECT_EQ(ParseRoundingCount("-2"), -2);
  EXPECT_EQ(ParseRoundingCount("4"), 4);
  EXPECT_EQ(ParseRoundingCount("20"), 20);
  EXPECT_EQ(ParseRoundingCount("-20"), -20);
  EXPECT_FALSE(ParseRoundingCount("21"));
  EXPECT_FALSE(ParseRoundingCount("-21"));
}

TEST(ContourPointer, DragOnHotPointIsOneStep) {
  ContourDesign d = RoomWithSquare();
  ContourPointer p(d);
  At(p, PointerEvent::Move, d, 300, 400);
  EXPECT_EQ(d.HotContour, 0);
  EXPECT_EQ(d.HotPoint, 2);
  // The neighbours are kept with the hot point because the drag preview needs the sides that meet
  // in it.
  EXPECT_EQ(d.HotPrev, 1);
  EXPECT_EQ(d.HotNext, 3);
  At(p, PointerEvent::Press, d, 300, 400);
  EXPECT_FALSE(d.Panning);
  // During the drag only the preview is painted; the point gets its new place and the history its
  // single step at the release.
  EXPECT_EQ(At(p, PointerEvent::Move, d, 340, 420).paint, PointerPaint::DragPreview);
  const PointerOutcome done = At(p, PointerEvent::Release, d, 340, 420);
  EXPECT_TRUE(done.pointListChanged);
  EXPECT_NEAR(d.ContX[0][2], 340, 1);
  EXPECT_NEAR(d.ContY[0][2], 420, 1);
  EXPECT_EQ(d.UndoCount, 1);

  // Empty canvas pans by the pointer's pixels and records nothing.
  At(p, PointerEvent::Move, d, 150, 250);
  // These events give raw pixels. Moving by (10, -20) adds 10 to OffsetX but 20 to OffsetY, since
  // pixel y grows downwards and the drawing's y upwards.
  p.Handle({PointerEvent::Press, 400, 300});
  EXPECT_TRUE(d.Panning);
  p.Handle({PointerEvent::Move, 410, 280});
  EXPECT_EQ(d.OffsetX, 10);
  EXPECT_EQ(d.OffsetY, 20);
  EXPECT_EQ(p.Handle({PointerEvent::Release, 410, 280}).paint, PointerPaint::GridAndRefresh);
  EXPECT_EQ(d.UndoCount, 1);

  // The preview of a one-point contour draws no side.
  ContourDesign single = DesignOf({{0, 300, 300}, {100}}, {{0, 0, 300}, {100}});
  ContourPointer sp(single);
  At(sp, PointerEvent::Move, single, 100, 100);
  // With one point in the contour the previous neighbour is the point itself, index 0, so a side
  // drawn to it would have no meaning.
  EXPECT_EQ(single.HotPrev, 0);
  At(sp, PointerEvent::Press, single, 100, 100);
  At(sp, PointerEvent::Move, single, 120, 110);
  vls::RecordingCanvas canvas;
  PaintDragPreview(canvas, single, 10, 10);
  EXPECT_TRUE(canvas.opsOf(vls::CanvasOp::Line).isEmpty());
}

// A press on a point takes it at once in point editing, without the pointer
// passing over it first; with no editing mode on the same press pans the view
// and moves nothing. The release reports the point put down, for the X and Y
// boxes.
TEST(ContourPointer, APressOnAPointDragsItWithoutHoveringFirst) {
  const struct {
    const char* name;
    bool editMode;
  } cases[] = {{"point editing", true}, {"no mode", false}};
  for (const auto& c : cases) {
    ContourDesign d = RoomWithSquare();
    d.EditPointMode = c.editMode;
    ContourPointer p(d);
    const PointerOutcome pressed = At(p, PointerEvent::Press, d, 300, 400);
    EXPECT_EQ(d.Panning, !c.editMode) << c.name;
    EXPECT_EQ(d.EditPointMode, c.editMode) << c.name;
    EXPECT_FALSE(pressed.modesChanged) << c.name;
    EXPECT_EQ(At(p, PointerEvent::Move, d, 340, 420).paint,
              c.editMode ? PointerPaint::DragPreview : PointerPaint::Refresh)
        << c.name;
    const PointerOutcome done = At(p, PointerEvent::Release, d, 340, 420);
    if (c.editMode) {
      EXPECT_NEAR(d.ContX[0][2], 340, 1) << c.name;
      EXPECT_NEAR(d.ContY[0][2], 420, 1) << c.name;
      // droppedPoint is the number of the point put down, and -1 stands for none, since 0 is
      // already point A.
      EXPECT_EQ(done.droppedPoint, 2) << c.name;
      EXPECT_EQ(d.UndoCount, 1) << c.name;
    } else {
      EXPECT_EQ(d.ContX[0][2], 300) << c.name;
      EXPECT_EQ(done.droppedPoint, -1) << c.name;
      EXPECT_EQ(d.UndoCount, 0) << c.name;
    }
  }

  // Placing new points keeps its meaning: a press on a point moves nothing.
  ContourDesign d = RoomWithSquare();
  d.EditPointMode = false;
  d.NewPointMode = true;
  ContourPointer p(d);
  At(p, PointerEvent::Press, d, 300, 400);
  At(p, PointerEvent::Move, d, 340, 420);
  const PointerOutcome done = At(p, PointerEvent::Release, d, 340, 420);
  EXPECT_EQ(d.ContX[0][2], 300);
  EXPECT_EQ(done.droppedPoint, -1);
  EXPECT_FALSE(d.EditPointMode);
}

TEST(ContourPointer, NewContourSnapAndRounding) {
  ContourDesign d = DesignOf({{0, 300, 300, 0}}, {{0, 0, 400, 400}});
  ContourPointer p(d);
  d.ToggleNewContour();
  d.RoundingCount = 0;  // an empty "Округление до знака"
  d.PointerX = 100.37;
  d.PointerY = 100.61;
  // The release takes the position from PointerX and PointerY, which a move keeps up to date, so
  // its own pixels (0, 0) don't matter. This lets the test set fractions that no whole pixel could
  // give.
  p.Handle({PointerEvent::Release, 0, 0});
  EXPECT_EQ(d.ContX[1][0], 100.37) << "the first point is stored unrounded";
  EXPECT_EQ(d.CurDimension.x1, 100);
  EXPECT_EQ(d.CurDimension.y1, 101);
  // |dx| = |dy|: x is the fixed axis.
  d.MouseScale = d.Scale = 1;
  p.Handle({PointerEvent::Move, d.ToPixelX(150.4, 1), d.ToPixelY(151.4, 1)});
  EXPECT_EQ(d.PointerX, 100);
  EXPECT_EQ(d.PointerY, 151);
  p.Handle({PointerEvent::Move, d.ToPixelX(180.4, 1), d.ToPixelY(120.4, 1)});
  EXPECT_EQ(d.PointerX, 180);
  EXPECT_EQ(d.PointerY, 101);
  EXPECT_EQ(p.Handle({PointerEvent::Release, 0, 0}).paint, PointerPaint::Refresh);
  EXPECT_EQ(d.ContX[1].size(), 2u);
  EXPECT_EQ(d.UndoCount, 2);
}

TEST(ContourPointer, InsertionCasesAndCancel) {
  ContourDesign d;
  d.ViewWidth = d.ViewHeight = 700;
  d.FitAndZoom();
  d.ToggleNewPoint();
  ContourPointer p(d);
  std::optional<NewPointChoice> answer;
  int asked = 0;
  // Stands in for the dialog and counts its calls. It captures answer by reference, so the test
  // can change the reply between releases; an empty answer means the dialog was cancelled.
  p.ChooseInsertion = [&](int, int) {
    ++asked;
    return answer;
  };
  d.PointerX = 10;
  p.Handle({PointerEvent::Release, 0, 0});
  d.PointerX = 20;
  p.Handle({PointerEvent::Release, 0, 0});
  // The first two points can only follow each other, so they are added without a question. From
  // the third on the place is ambiguous and has to be chosen.
  EXPECT_EQ(d.ContX, (DoubleRows{{10, 20}}));
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(d.UndoCount, 2);

  d.PointerX = 30;
  p.Handle({PointerEvent::Release, 0, 0});
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(d.UndoCount, 2) << "a cancelled dialog records no step";
  // The choice puts the point into contour 0 at place 1, between 10 and 20. PointerX is still 30
  // from the cancelled attempt.
  answer = NewPointChoice{false, 0, 1};
  p.Handle({PointerEvent::Release, 0, 0});
  EXPECT_EQ(d.ContX, (DoubleRows{{10, 30, 20}}));
  answer = NewPointChoice{true, 0, 0};
  d.PointerX = 40;
  p.Handle({PointerEvent::Release, 0, 0});
  EXPECT_EQ(d.ContX, (DoubleRows{{10, 30, 20}, {40}}));

  // One point outside the empty outline: the second joins it.
  ContourDesign lone;
  lone.ContX = {{}, {5}};
  lone.ContY = {{}, {5}};
  lone.NewPointMode = true;
  lone.EditPointMode = false;
  ContourPointer lp(lone);
  lone.PointerX = 8;
  lp.Handle({PointerEvent::Release, 0, 0});
  EXPECT_EQ(lone.ContX, (DoubleRows{{}, {5, 8}}));
}

TEST(ContourPointer, RulerMeasuresBetweenPoints) {
  ContourDesign d = RoomWithSquare();
  d.ToggleMeasure();
  ContourPointer p(d);
  At(p, PointerEvent::Press, d, 150, 200);  // no point: nothing
  EXPECT_FALSE(d.CurDimension.HasFirstEnd());
  At(p, PointerEvent::Release, d, 150, 200);
  At(p, PointerEvent::Press, d, 300, 400);
  EXPECT_TRUE(d.CurDimension.HasFirstEnd());
  At(p, PointerEvent::Press, d, 300, 400);  // its own first end: nothing
  EXPECT_TRUE(d.Dimensions.empty());
  const PointerOutcome done = At(p, PointerEvent::Press, d, 0, 0);
  EXPECT_TRUE(done.dimensionsChanged);
  ASSERT_EQ(d.Dimensions.size(), 1u);
  // The ruler was set on C first and on A second, yet the name comes out as AC. The length is the
  // diagonal of the 300 x 400 room.
  EXPECT_EQ(d.Dimensions[0].name, "AC");
  EXPECT_EQ(d.Dimensions[0].length, 500);
  EXPECT_EQ(ContourPointer::MemoLines(d, "Линейка:"), (QStringList{"Линейка:", "AC=500"}));
  d.ToggleMeasure();
  // Leaving the ruler mode clears the measured lines, so MemoLines must be read before that.
  EXPECT_TRUE(d.Dimensions.empty());
}

TEST(ContourPainting, LabelOffsetsOfTheSquare) {
  ContourDesign d = DesignOf({{0, 100, 100, 0}}, {{0, 0, 100, 100}});
  vls::RecordingCanvas canvas;
  PaintDrawing(canvas, d, nullptr, QImage());
  const auto texts = canvas.opsOf(vls::CanvasOp::Text);
  ASSERT_EQ(texts.size(), 4);
  const int w = canvas.CharWidth, h = canvas.LineHeight;
  // The offsets are in pixels from each corner and are built from the canvas's own character size,
  // so they hold for any font measure. int() cuts towards zero, which has to match the painter's
  // rounding for odd sizes.
  const QPoint expected[] = {{-w / 2, 0}, {-w, -h}, {0, 0}, {int(-1.2 * w), int(-1.2 * h)}};
  for (int k = 0; k < 4; ++k) {
    const QPoint at(d.ToPixelX(d.ContX[0][k], d.Scale), d.ToPixelY(d.ContY[0][k], d.Scale));
    EXPECT_EQ(texts[k].points.first() - at, expected[k]) << k;
    EXPECT_EQ(texts[k].text, PointLabel(k));
  }
}

TEST(ContourPainting, NewContourIsOpenWithDottedClosingSide) {
  ContourDesign d = RoomWithSquare();
  d.NewContourMode = true;
  d.EditPointMode = false;
  vls::RecordingCanvas full;
  PaintDrawing(full, d, nullptr, QImage());
  // The room is drawn closed as a polygon, while the last contour, still being built, is an open
  // polyline. PaintLight makes no such difference and closes both.
  EXPECT_EQ(full.opsOf(vls::CanvasOp::Polygon).size(), 1);
  EXPECT_EQ(full.opsOf(vls::CanvasOp::Polyline).size(), 1);
  vls::RecordingCanvas light;
  PaintLight(light, d);
  EXPECT_EQ(light.opsOf(vls::CanvasOp::Polygon).size(), 2);
}

// The point panel's OK and "Удалить построение" on a room of three contours:
// a point typed beyond the view keeps its coordinates and every other point
// stays, the view showing them all again; deleting the construction takes
// every contour and leaves the dimension lines, one step back.
TEST(ContourTools, TypedPointAndDeleteAllOnThreeContours) {
  ContourDesign d = DesignOf({{0, 300, 300, 0}, {100, 200, 200, 100}, {40, 80, 60}},
                             {{0, 0, 400, 400}, {100, 100, 200, 200}, {300, 300, 350}});
  d.Dimensions.push_back({0, 0, 0, 0, 0, 0, 1, 1, 1, "BF"});
  const DoubleRows x0 = d.ContX, y0 = d.ContY;
  // Captures the design by reference, so each call uses the scale and offsets left by the latest
  // SetPoint. The right and lower edges are outside: a pixel equal to the view size is no longer
  // visible.
  const auto inView = [&](double x, double y) {
    const int X = d.ToPixelX(x, d.Scale), Y = d.ToPixelY(y, d.Scale);
    return X >= 0 && Y >= 0 && X < d.ViewWidth && Y < d.ViewHeight;
  };
  struct Case {
    const char* name;
    int index;
    double x, y;
  };
  // The indices run through contours of 4, 4 and 3 points: 5 is point 1 of the second, 8 and 9 are
  // points 0 and 1 of the third.
  const Case typed[] = {
      {"the outline's C far to the right", 2, 2000, 400},
      {"a point of the second contour below the room", 5, 200, -900},
      {"a point of the third contour far up and left", 9, -1500, 2500},
      {"a point inside the view", 8, 70, 320},
  };
  for (const Case& c : typed) {
    ASSERT_TRUE(d.SetPoint(c.index, c.x, c.y)) << c.name;
    int contour = 0, point = 0;
    ASSERT_TRUE(d.Locate(c.index, contour, point));
    EXPECT_EQ(d.ContX[size_t(contour)][size_t(point)], c.x) << c.name << ": the typed x stays";
    EXPECT_EQ(d.ContY[size_t(contour)][size_t(point)], c.y) << c.name;
    for (size_t k = 0; k < d.ContX.size(); ++k)
      for (size_t i = 0; i < d.ContX[k].size(); ++i) {
        EXPECT_TRUE(inView(d.ContX[k][i], d.ContY[k][i])) << c.name << ": point " << k << "/" << i << " in view";
        // SetPoint may change the scale and offsets but not shift the drawing to the origin as
        // FitToView does; otherwise a typed x of -1500 would move every other point.
        if (int(k) != contour || int(i) != point) {
          EXPECT_EQ(d.ContX[k][i], x0[k][i]) << c.name;
        }
      }
    EXPECT_EQ(d.MouseScale, d.Scale) << c.name;
    // The point is put back directly and not with Undo, so every case starts from the same
    // coordinates while the history keeps growing. That is why the step count is read afterwards
    // and not assumed to be zero.
    d.ContX[size_t(contour)][size_t(point)] = x0[size_t(contour)][size_t(point)];
    d.ContY[size_t(contour)][size_t(point)] = y0[size_t(contour)][size_t(point)];
  }

  const int steps = d.UndoCount;
  d.DeleteAll();
  EXPECT_TRUE(d.ContX.empty());
  EXPECT_EQ(d.PointCount(), 0);
  ASSERT_EQ(d.Dimensions.size(), 1u) << "the dimension lines are not the construction";
  EXPECT_EQ(d.UndoCount, steps + 1);
  d.Undo();
  EXPECT_EQ(d.ContX.size(), 3u);
  EXPECT_EQ(d.PointCount(), 11);
}
