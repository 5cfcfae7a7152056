// The design picture of the multi-texture window: zoom, grid, the pointer's
// snap and grab rules, picking shapes for a part, and the overlay over the
// backdrop.

#include "tests/multi/multi_room.h"

#include "platform/canvas.h"

#include <gtest/gtest.h>

using namespace vls::editor::multi;
using vls::test::multi::MultiRoom;

namespace {

// A picture of 600 x 500 pixels: the room fits 400 pixels, 4 per cm, origin (50, 450).
void Fit(MultiRoom& room) {
  room.design.Resized(QSize(600, 500), false);
  // The recording is thrown away. Sizing and painting once are the set-up, so tests that aim the
  // pointer call this before they turn centimetres into pixels.
  vls::RecordingCanvas canvas;
  room.design.PaintDesign(canvas, 600, 500);
}

// The position goes in as centimetres; dx and dy then shift it in screen pixels, y downwards.
// After Fit a shift of 3 pixels is 0.75 cm, and At(room, 100, 0, 3, 1) gives (453, 451).
PointerEvent At(MultiRoom& room, double x, double y, int dx = 0, int dy = 0) {
  const QPoint s = room.design.ToScreen(x, y);
  return {s.x() + dx, s.y() + dy, true};
}

void Click(MultiRoom& room, const PointerEvent& e) {
  room.design.Down(e);
  room.design.Up(e);
}

}  // namespace

TEST(MultiGrid, StepFollowsTheDrawingUnlessTyped) {
  // When nothing usable is typed, the longer side sets the step: the values fit 5 for each started
  // 100, so 523 gives 6 × 5 = 30 and 1000 gives 50. A typed number loses its fraction; zero,
  // negative and unreadable text fall back to the rule for the longer side.
  const struct {
    const char* typed;
    double width, height, step;
  } cases[] = {{"", 523, 100, 30},  {"", 1000, 1000, 50}, {"", 100, 250, 15},   {"", 99, 10, 5},
               {"", 101, 10, 10},   {"", 400, 300, 20},   {"25", 400, 300, 25}, {"12.7", 400, 300, 12},
               {"0", 400, 300, 20}, {"-5", 400, 300, 20}, {"abc", 400, 300, 20}};
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(GridStepOf(QString::fromUtf8(c.typed), c.width, c.height), c.step) << c.typed << " " << c.width;
  // The redraw check sees the fraction that the step drops: 1.5 redraws although its step is 1,
  // while a plain 1 does not.
  EXPECT_FALSE(GridStepRedraws(QStringLiteral("1")));
  EXPECT_TRUE(GridStepRedraws(QStringLiteral("1.5")));
  EXPECT_DOUBLE_EQ(GridStepOf(QStringLiteral("1.5"), 400, 300), 1);
}

TEST(MultiGrid, LinesCoverTheOutlineInWholeSteps) {
  MultiRoom room({0, 400, 400, 0}, {0, 0, 300, 300});
  room.design.Resized(QSize(600, 500), false);
  room.design.GridText = QStringLiteral("50");
  vls::RecordingCanvas canvas;
  room.design.DrawGrid(canvas, 600, 500);
  EXPECT_EQ(room.design.Grid.cols, 8);
  EXPECT_EQ(room.design.Grid.rows, 6);
  // Both edges get a line, so there is one more than the cells: 400 / 50 = 8 columns need 9 lines,
  // 300 / 50 = 6 rows need 7.
  EXPECT_EQ(canvas.opsOf(vls::CanvasOp::Line).size(), 9 + 7);
  const QStringList labels = canvas.texts();
  EXPECT_EQ(labels.first(), QStringLiteral("0"));
  EXPECT_TRUE(labels.contains(QStringLiteral("400")));
  EXPECT_EQ(labels.last(), QStringLiteral("300"));
}

TEST(MultiZoom, PictureIsTheScrollBoxLessFortyTimesTheZoom) {
  // The 40 comes off before the zoom is applied: (840 - 40) × 2 = 1600. Unreadable zoom text
  // counts as 100%.
  EXPECT_EQ(PictureSize(QSize(840, 640), QStringLiteral("200%")), QSize(1600, 1200));
  EXPECT_EQ(PictureSize(QSize(840, 640), QStringLiteral("abc")), QSize(800, 600));
  EXPECT_EQ(PictureSize(QSize(840, 640), QStringLiteral("150%")), QSize(1200, 900));
}

TEST(MultiZoom, TheWheelStepsFivePointsWithinItsLimits) {
  // A step that would pass a limit stops on it: 27 - 5 = 22 becomes 25, and 998 + 5 = 1003 becomes
  // 1000. Unreadable text steps from 100.
  const struct {
    const char* zoom;
    bool up;
    const char* after;
  } cases[] = {
      {"100%", true, "105%"}, {"100%", false, "95%"},  {"27%", false, "25%"},
      {"25%", false, "25%"},  {"998%", true, "1000%"}, {"abc", true, "105%"},
  };
  for (const auto& c : cases) EXPECT_EQ(WheelZoomText(c.zoom, c.up), QString(c.after)) << c.zoom;
}

TEST(MultiPointer, ManualPickTakesEachShapeOnceWithItsHalf) {
  MultiRoom room;
  Fit(room);
  MultiEditor& e = room.editor;
  e.Fields.ArcX1 = "0", e.Fields.ArcY1 = "50", e.Fields.ArcX2 = "10", e.Fields.ArcY2 = "90";
  e.Fields.ArcX3 = "50", e.Fields.ArcY3 = "100";
  ASSERT_EQ(e.AddArc(), std::nullopt);  // shape 4, 10 points from (0,50) to (50,100)
  Click(room, At(room, 0, 0));
  Click(room, At(room, 0, 0, 1, 1));  // the same shape again
  const CShape* arc = e.ShapeAt(4);
  // Index 8 of 0 to 9 lies in the arc's second half, so this pick gets direction 1; the corner's
  // pick gets 0.
  Click(room, At(room, arc->Points[8].x, arc->Points[8].y));  // near its end
  EXPECT_EQ(e.PickedShapes, (QList<int>{0, 4}));
  EXPECT_EQ(e.PickedDirs, (QList<int>{0, 1}));

  // Automatic capture picks what the pointer passes, once each.
  e.CancelPicks();
  e.ManualPick = false;
  // Moving is enough here, no press is needed. Coming back to C, one pixel off, adds nothing, and
  // the list keeps the order of passing.
  room.design.Move(At(room, 100, 100));
  room.design.Move(At(room, 0, 0));
  room.design.Move(At(room, 100, 100, 1, 0));
  EXPECT_EQ(e.PickedShapes, (QList<int>{2, 0}));
}

TEST(MultiPointer, ArcClicksSnapWithinThreePixelsAndDragsNeedTwoPresses) {
  MultiRoom room;
  Fit(room);
  MultiEditor& e = room.editor;
  e.SetPage(MultiPage::Arcs);
  room.design.Down(At(room, 0, 0, 3, 0));    // snaps onto A
  room.design.Down(At(room, 100, 0, 3, 1));  // 3² + 1² is not below 10: no snap
  room.design.Move(At(room, 50, 40));
  EXPECT_FALSE(e.Fields.Chord.isEmpty());
  // The third press gives the base point, after the start and the end, and stores the arc at once
  // as one undo step.
  const PointerResult stored = room.design.Down(At(room, 50, 40));
  EXPECT_EQ(stored.repaint, Repaint::Full);
  ASSERT_EQ(e.ArcRows.shapes.size(), 1);
  auto* arc = dynamic_cast<CArcShape*>(e.ShapeAt(e.ArcRows.shapes[0]));
  ASSERT_NE(arc, nullptr);
  EXPECT_DOUBLE_EQ(arc->BasePoints[0].x, 0);
  EXPECT_DOUBLE_EQ(arc->BasePoints[0].y, 0);
  // Without a snap the 3 pixels stay in the end point: 100 + 3 / 4 = 100.75.
  EXPECT_NEAR(arc->BasePoints[2].x, 100.75, 1e-9);
  EXPECT_FALSE(e.NewArc.Active);
  EXPECT_EQ(e.History.UndoPos, 1);

  // Edit mode: press once to select, press again to grab the end point,
  // release within 3 pixels of C: the end lands on C.
  e.SetArcMode(true);
  const PointerEvent end = At(room, arc->BasePoints[2].x, arc->BasePoints[2].y);
  room.design.Down(end);
  room.design.Up(end);
  EXPECT_EQ(e.ClickCount, 1);
  room.design.Down(end);
  EXPECT_EQ(e.ClickCount, 2);
  // 2² + 2² = 8 is below 10, so the release at this spot is near enough to C.
  room.design.Move(At(room, 100, 100, 2, 2));
  room.design.Up(At(room, 100, 100, 2, 2));
  EXPECT_EQ(e.ClickCount, 0);
  EXPECT_EQ(e.History.UndoPos, 2);
  // Looked up again by its row, since the pointer from before the change may no longer be the
  // stored shape.
  arc = dynamic_cast<CArcShape*>(e.ShapeAt(e.ArcRows.shapes[0]));
  ASSERT_NE(arc, nullptr);
  EXPECT_NEAR(arc->BasePoints[2].x, 100, 1e-9);
  EXPECT_NEAR(arc->BasePoints[2].y, 100, 1e-9);
}

TEST(MultiPointer, ExtraPointsAddOnReleaseAndDragUnsnapped) {
  MultiRoom room;
  Fit(room);
  MultiEditor& e = room.editor;
  e.SetPage(MultiPage::Dots);
  const PointerResult hover = room.design.Move(At(room, 10, 20));
  EXPECT_EQ(hover.hint, QStringLiteral("x=10.00 ,y=20.00"));
  Click(room, At(room, 10, 20));
  ASSERT_EQ(e.DotRows.shapes.size(), 1);
  EXPECT_EQ(e.DotRows.texts[0], QStringLiteral("E: x=10.00,y=20.00"));

  e.SetDotMode(true);
  room.design.Down(At(room, 10, 20));
  // The second press comes without a release between: the first selects the point, this one grabs
  // it.
  room.design.Down(At(room, 10, 20));
  room.design.Move(At(room, 0, 0, 2, 0));  // near A, but a dragged point is not snapped
  room.design.Up(At(room, 0, 0, 2, 0));
  EXPECT_EQ(e.DotRows.texts[0], QStringLiteral("E: x=0.50,y=0.00"));
}

TEST(MultiPointer, RulerMeasuresFromAVertexAndGoesWithTheToggle) {
  MultiRoom room;
  Fit(room);
  MultiEditor& e = room.editor;
  room.design.ToggleRuler();
  // The first press starts the measuring line and the second fixes it, after which RulerLine is
  // -1. The line stands in the drawing as a shape behind the four corners, so its index is 4.
  room.design.Down(At(room, 0, 0));
  room.design.Move(At(room, 30, 40));
  room.design.Down(At(room, 30, 40));
  ASSERT_EQ(e.Drawing().Shapes.size(), 5);
  const CShape* line = e.Drawing().Shapes[4];
  EXPECT_EQ(line->Points[0].name, QStringLiteral("A"));
  EXPECT_EQ(e.RulerLine, -1);
  vls::RecordingCanvas canvas;
  room.design.PaintOverlay(canvas, 0, 0);
  // Legs of 30 and 40 give a length of √(900 + 1600) = 50.
  EXPECT_TRUE(canvas.texts().contains(QStringLiteral("50")));
  room.design.ToggleRuler();
  EXPECT_EQ(e.Drawing().Shapes.size(), 4);
}

TEST(MultiOverlay, RestoresTheBackdropAndDrawsOnlyTheMode) {
  MultiRoom room;
  Fit(room);
  room.design.Backdrop = QImage(600, 500, QImage::Format_RGB32);
  MultiEditor& e = room.editor;
  vls::RecordingCanvas canvas;
  room.design.PaintOverlay(canvas, 100, 100);
  ASSERT_FALSE(canvas.Ops.isEmpty());
  EXPECT_EQ(canvas.Ops.first().kind, vls::CanvasOp::Image);  // the backdrop
  EXPECT_TRUE(canvas.opsOf(vls::CanvasOp::FrameRect).isEmpty()) << "manual capture shows no marker";
  e.ManualPick = false;
  canvas.clear();
  room.design.PaintOverlay(canvas, 100, 100);
  EXPECT_EQ(canvas.opsOf(vls::CanvasOp::FrameRect).size(), 1);

  // Arcs tab, edit mode with no row: only the backdrop.
  e.SetPage(MultiPage::Arcs);
  e.SetArcMode(true);
  canvas.clear();
  room.design.PaintOverlay(canvas, 100, 100);
  EXPECT_EQ(canvas.Ops.size(), 1);
}
