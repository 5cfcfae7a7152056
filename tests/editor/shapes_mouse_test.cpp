// The mouse on the shapes canvas as a state machine: presses, moves and
// releases in pixels pick a picture's edit frame, move it, pull its grips and
// turn it, pan the view elsewhere, and store once at the release; the frame
// is painted on the recording canvas.

#include "editor/shapes/shapesmouse.h"
#include "geometry/contour.h"
#include "platform/canvas.h"

#include <gtest/gtest.h>

#include <memory>

using namespace vls::editor::shapes;

namespace {

// A 400 x 300 room drawn clockwise from A (0, 300): the side AB runs along x,
// so a picture's l2 measures downwards into the room.
const DoubleRows MouseRoomX = {{0, 400, 400, 0}};
const DoubleRows MouseRoomY = {{300, 300, 0, 0}};

// Picture element 2 centred at (150, 200), 100 long and 50 wide.
const QString MouseBform = "Last=4;0_1=400;Form2(16,2,4,0,150,100,0,100,0.5,7,ab12,3);";

MouseView MouseTestView(bool mirror = false) {
  MouseView view;
  view.originX = 10;
  view.originY = 400;
  view.scale = 1;
  view.extentX = 400;
  view.mirror = mirror;
  return view;
}

ShapesMouse::Scene MouseScene(int selectedLine, bool mirror = false) {
  ShapesMouse::Scene scene;
  scene.bform = MouseBform;
  scene.lineNumbers = {2};
  scene.selectedLine = selectedLine;
  scene.contourX = &MouseRoomX;
  scene.contourY = &MouseRoomY;
  scene.view = MouseTestView(mirror);
  return scene;
}

// Pixel of a drawing point in the test view.
QPoint MousePixel(double x, double y) { return {static_cast<int>(10 + x), static_cast<int>(400 - y)}; }

}  // namespace

TEST(ShapesMouse, FrameGeometryAndGrips) {
  const MouseView view = MouseTestView();
  const CanvasPoint c = FrameCentre(MouseRoomX, MouseRoomY, 0, 150, 100, view);
  EXPECT_DOUBLE_EQ(c.x, 150);
  EXPECT_DOUBLE_EQ(c.y, 200);
  // A corner without a vertex puts the frame at the origin.
  const CanvasPoint none = FrameCentre(MouseRoomX, MouseRoomY, 9, 150, 100, view);
  EXPECT_DOUBLE_EQ(none.x, 0);
  EXPECT_DOUBLE_EQ(none.y, 0);

  const FrameShape shape{0, 0, 100, 0.5};
  const auto corners = FrameCorners(c, 0, shape, false);
  EXPECT_DOUBLE_EQ(corners[0].x, 100);
  EXPECT_DOUBLE_EQ(corners[0].y, 225);
  EXPECT_DOUBLE_EQ(corners[2].x, 200);
  EXPECT_DOUBLE_EQ(corners[2].y, 175);

  struct GripCase {
    double x, y;
    int grip;
  };
  const GripCase grips[] = {
      {150, 200, 0},  // the centre moves the frame
      {100, 225, 1},  {150, 225, 2},  {200, 225, 3}, {200, 200, 4}, {200, 175, 5},
      {150, 175, 6},  {100, 175, 7},  {100, 200, 8}, {120, 210, 0},  // inside, away from the grips
      {204, 200, -1}, {150, 229, -1},                                // beyond the 3-pixel margin
  };
  for (const GripCase& g : grips) EXPECT_EQ(FrameGripAt({g.x, g.y}, c, 0, shape, view), g.grip) << g.x << "," << g.y;
  // Turned a quarter, the frame stands upright.
  EXPECT_EQ(FrameGripAt({150, 250}, c, 0, FrameShape{0, 90, 100, 0.5}, view), 8);
  EXPECT_EQ(FrameGripAt({150, 250}, c, 0, shape, view), -1);
}

TEST(ShapesMouse, PickMoveAndStoreAFrame) {
  ShapesMouse mouse;
  const MouseView view = MouseTestView();
  const QPoint centre = MousePixel(150, 200);

  // First press: the element is picked, its page loaded, the frame painted.
  ShapesMouse::Action a = mouse.Press(centre.x(), centre.y(), MouseScene(-1));
  ASSERT_TRUE(a.pick.has_value());
  EXPECT_EQ(a.pick->line, 0);
  EXPECT_EQ(a.pick->fields.kind, 16);
  EXPECT_EQ(mouse.FramePressCount, 1);
  EXPECT_TRUE(mouse.EditFrameOn);
  ASSERT_TRUE(a.paintFrameAt.has_value());

  vls::RecordingCanvas canvas;
  PaintEditFrame(canvas, MouseRoomX, MouseRoomY, mouse.Frame, *a.paintFrameAt, view);
  const auto lines = canvas.opsOf(vls::CanvasOp::Line);
  ASSERT_EQ(lines.size(), 4);
  EXPECT_EQ(lines[0].points, (QList<QPoint>{MousePixel(100, 225), MousePixel(200, 225)}));
  EXPECT_EQ(lines[0].pen.Color, QColor(Qt::red));
  const auto grips = canvas.opsOf(vls::CanvasOp::Polygon);
  ASSERT_EQ(grips.size(), 8);
  EXPECT_EQ(grips[0].points.first(), MousePixel(100, 225) + QPoint(-3, 3));
  EXPECT_EQ(grips[1].points.first(), MousePixel(150, 225) + QPoint(-3, 3));

  // A move after the first press changes nothing, the release stores nothing.
  EXPECT_FALSE(mouse.Move(centre.x() + 30, centre.y(), false, view).paintFrameAt.has_value());
  a = mouse.Release(centre.x() + 30, centre.y(), view);
  EXPECT_EQ(a.storeNumber, 0);
  EXPECT_FALSE(a.repaint) << "the frame stays shown";

  // Second press on the selected element: the drag moves the frame.
  a = mouse.Press(centre.x(), centre.y(), MouseScene(0));
  EXPECT_EQ(mouse.FramePressCount, 2);
  EXPECT_EQ(mouse.EditFrameGrip, 0);
  a = mouse.Move(centre.x() + 20, centre.y() - 10, false, view);
  ASSERT_TRUE(a.paintFrameAt.has_value());
  EXPECT_DOUBLE_EQ(a.paintFrameAt->x, 170);
  EXPECT_DOUBLE_EQ(a.paintFrameAt->y, 210);
  a = mouse.Release(centre.x() + 20, centre.y() - 10, view);
  EXPECT_EQ(a.storeNumber, 2);
  EXPECT_TRUE(a.repaint);
  EXPECT_FALSE(mouse.EditFrameOn);
  EXPECT_EQ(mouse.FramePressCount, 0);
  const StoredFrame stored = StoreReleasedFrame(MouseBform, a, mouse.Frame, MouseRoomX, MouseRoomY, view, 1);
  EXPECT_EQ(stored.bform, "Last=4;0_1=400;Form2(16,2,4,0,170.0000,90.0000,0.0000,100.0000,0.5000,7,ab12,3);");
}

TEST(ShapesMouse, GripsResizeAndTheRightButtonTurns) {
  const MouseView view = MouseTestView();
  struct ResizeCase {
    const char* name;
    CanvasPoint grip;    // where the press takes the frame
    CanvasPoint pulled;  // where the move takes it: twice the grip's distance
    double length, proportion;
  };
  const ResizeCase cases[] = {
      {"corner keeps the proportion", {100, 225}, {50, 250}, 200, 0.5},
      {"side middle widens", {150, 225}, {150, 250}, 100, 1},
      {"end middle lengthens, keeps the width", {200, 200}, {250, 200}, 200, 0.25},
  };
  for (const ResizeCase& c : cases) {
    SCOPED_TRACE(c.name);
    ShapesMouse mouse;
    const QPoint at = MousePixel(c.grip.x, c.grip.y);
    mouse.Press(at.x(), at.y(), MouseScene(-1));
    mouse.Release(at.x(), at.y(), view);
    mouse.Press(at.x(), at.y(), MouseScene(0));
    ASSERT_EQ(mouse.FramePressCount, 2);
    const QPoint to = MousePixel(c.pulled.x, c.pulled.y);
    const ShapesMouse::Action moved = mouse.Move(to.x(), to.y(), false, view);
    ASSERT_TRUE(moved.frame.has_value());
    EXPECT_NEAR(moved.frame->length, c.length, 1e-9);
    EXPECT_NEAR(moved.frame->proportion, c.proportion, 1e-9);
    ASSERT_TRUE(moved.paintFrameAt.has_value());
    EXPECT_DOUBLE_EQ(moved.paintFrameAt->x, 150) << "resized about its centre";
    const ShapesMouse::Action released = mouse.Release(to.x(), to.y(), view);
    const StoredFrame stored = StoreReleasedFrame(MouseBform, released, mouse.Frame, MouseRoomX, MouseRoomY, view, 1);
    // The centre stays where it was.
    EXPECT_TRUE(stored.bform.contains("Form2(16,2,4,0,150.0000,100.0000,")) << stored.bform.toStdString();
  }

  // The right button turns the frame by the angle the mouse goes round its
  // centre: a quarter clockwise from the end middle to below the centre.
  ShapesMouse mouse;
  const QPoint end = MousePixel(200, 200);
  mouse.Press(end.x(), end.y(), MouseScene(-1));
  mouse.Release(end.x(), end.y(), view);
  mouse.Press(end.x(), end.y(), MouseScene(0));
  const QPoint below = MousePixel(150, 150);
  ShapesMouse::Action turned = mouse.Move(below.x(), below.y(), true, view);
  ASSERT_TRUE(turned.frame.has_value());
  EXPECT_NEAR(turned.frame->turn, 90, 1e-9);
  EXPECT_EQ(mouse.EditFrameGrip, 10);
  // Without the button the rest of that drag does nothing.
  EXPECT_FALSE(mouse.Move(end.x(), end.y(), false, view).frame.has_value());
  // Mirrored, the same mouse path turns it the other way.
  ShapesMouse mirrored;
  const MouseView flipped = MouseTestView(true);
  const CanvasPoint c = FrameCentre(MouseRoomX, MouseRoomY, 0, 150, 100, flipped);
  const QPoint start = MousePixel(c.x + 50, c.y);
  mirrored.Press(start.x(), start.y(), MouseScene(-1, true));
  mirrored.Release(start.x(), start.y(), flipped);
  mirrored.Press(start.x(), start.y(), MouseScene(0, true));
  ASSERT_EQ(mirrored.FramePressCount, 2);
  const QPoint under = MousePixel(c.x, c.y - 50);
  turned = mirrored.Move(under.x(), under.y(), true, flipped);
  ASSERT_TRUE(turned.frame.has_value());
  EXPECT_NEAR(turned.frame->turn, -90, 1e-9);
}

TEST(ShapesMouse, ALockedApplyStripKeepsItsProportionUnderTheGrips) {
  const MouseView view = MouseTestView();
  ShapesMouse::Scene scene = MouseScene(-1);
  scene.bform = "Last=4;0_1=400;Form3(54,2,4,0,150,100,0,100,0.5,33,0);";
  scene.lineNumbers = {3};
  struct Case {
    CanvasPoint grip, pulled;
    double length;
  };
  // The side middle changes nothing; the end middle the length alone.
  for (const Case c : {Case{{150, 225}, {150, 250}, 100}, Case{{200, 200}, {250, 200}, 200}}) {
    ShapesMouse mouse;
    mouse.ApplyProportionFixed = true;
    const QPoint at = MousePixel(c.grip.x, c.grip.y);
    mouse.Press(at.x(), at.y(), scene);
    mouse.Release(at.x(), at.y(), view);
    scene.selectedLine = 0;
    mouse.Press(at.x(), at.y(), scene);
    scene.selectedLine = -1;
    ASSERT_EQ(mouse.FramePressCount, 2);
    const QPoint to = MousePixel(c.pulled.x, c.pulled.y);
    mouse.Move(to.x(), to.y(), false, view);
    EXPECT_NEAR(mouse.Frame.length, c.length, 1e-9);
    EXPECT_NEAR(mouse.Frame.proportion, 0.5, 1e-9);
  }
}

TEST(ShapesMouse, CentringMovesAPictureToTheMiddleOfTheDrawing) {
  // The 400 x 300 room's middle is (200, 150): 200 along AB and 150 across it.
  const StoredFrame centred = CentreElement(MouseBform, 2, MouseRoomX, MouseRoomY, 400, 300, false, 1);
  EXPECT_EQ(centred.bform, "Last=4;0_1=400;Form2(16,2,4,0,200.0000,150.0000,0.0000,100.0000,0.5000,7,ab12,3);");
  // The middle of a mirrored view is the same point.
  EXPECT_EQ(CentreElement(MouseBform, 2, MouseRoomX, MouseRoomY, 400, 300, true, 1).bform, centred.bform);
  // Only pictures and Apply strips are centred.
  EXPECT_TRUE(CentreElement("Last=4;Form2(6,2,2,0,1,1,0,5,0,8);", 2, MouseRoomX, MouseRoomY, 400, 300, false, 1)
                  .bform.isEmpty());
  EXPECT_TRUE(CentreElement(MouseBform, 5, MouseRoomX, MouseRoomY, 400, 300, false, 1).bform.isEmpty());
}

TEST(ShapesMouse, PressesElsewherePanAndDoubleClickOpens) {
  const MouseView view = MouseTestView();
  ShapesMouse mouse;
  // Empty canvas: the press pans; the moves shift the origin in pixels.
  ShapesMouse::Action a = mouse.Press(300, 300, MouseScene(-1));
  EXPECT_FALSE(a.pick.has_value());
  EXPECT_TRUE(mouse.PanOn);
  a = mouse.Move(320, 295, false, view);
  EXPECT_TRUE(a.moveView);
  EXPECT_EQ(a.originX, 30);
  EXPECT_EQ(a.originY, 395);
  mouse.Release(320, 295, view);
  EXPECT_FALSE(mouse.PanOn);

  // With no line in the list every press pans, even over an element.
  ShapesMouse::Scene empty = MouseScene(-1);
  empty.lineNumbers.clear();
  const QPoint centre = MousePixel(150, 200);
  EXPECT_FALSE(mouse.Press(centre.x(), centre.y(), empty).pick.has_value());
  EXPECT_TRUE(mouse.PanOn);
  mouse.Release(centre.x(), centre.y(), view);

  // A picked frame is switched off by a press that picks nothing.
  mouse.Press(centre.x(), centre.y(), MouseScene(-1));
  EXPECT_TRUE(mouse.EditFrameOn);
  mouse.Press(5, 5, MouseScene(0));
  EXPECT_FALSE(mouse.EditFrameOn);
  EXPECT_EQ(mouse.FramePressCount, 0);
  mouse.Release(5, 5, view);

  // The double click uses the last mouse position.
  mouse.Move(centre.x(), centre.y(), false, view);
  EXPECT_EQ(mouse.DoubleClick(MouseScene(-1)), 0);
  mouse.Move(5, 5, false, view);
  EXPECT_EQ(mouse.DoubleClick(MouseScene(-1)), -1);
}

TEST(ShapesMouse, StoredFrameKeepsOnlyValidPictureKeys) {
  ShapesMouse::Action release;
  release.storeNumber = 2;
  release.storeCentre = release.storeStart = release.storeEnd = {150, 200};
  const FrameShape frame{0, 0, 100, 0.5};
  const MouseView view = MouseTestView();
  EXPECT_FALSE(StoreReleasedFrame(MouseBform, release, frame, MouseRoomX, MouseRoomY, view, 1).bform.isEmpty());
  // A digest that is no plain text of letters and digits is not written back.
  const QString odd = "Last=4;Form2(16,2,4,0,150,100,0,100,0.5,7,a-b,3);";
  EXPECT_TRUE(StoreReleasedFrame(odd, release, frame, MouseRoomX, MouseRoomY, view, 1).bform.isEmpty());
  // Other kinds are no frames.
  EXPECT_TRUE(StoreReleasedFrame("Last=4;Form2(6,2,2,0,1,1,0,5,0,8);", release, frame, MouseRoomX, MouseRoomY, view, 1)
                  .bform.isEmpty());
}

// ------------------------------------------------------------ polygon elements

namespace {

// A square polygon element of 100 cm with its lower left corner at (x, y).
std::unique_ptr<CContour> SquareElement(int number, double x, double y) {
  auto c = std::make_unique<CContour>();
  c->ElementNumber = number;
  c->AddPoint("", x, y);
  c->AddPoint("", x, y + 100);
  c->AddPoint("", x + 100, y + 100);
  c->AddPoint("", x + 100, y);
  return c;
}

struct PolygonScene {
  std::unique_ptr<CContour> first = SquareElement(3, 50, 50), second = SquareElement(5, 220, 20);
  QList<CShape*> contours{first.get(), second.get()};
  ShapesMouse::Scene Scene(std::vector<int> lines = {3, 5}) {
    ShapesMouse::Scene scene = MouseScene(-1);
    scene.lineNumbers = std::move(lines);
    scene.elementContours = &contours;
    return scene;
  }
};

}  // namespace

TEST(ShapesMouse, PolygonElementIsPickedAndDraggedInOneGesture) {
  // Regression: the first press only picked an element, so a user's drag
  // moved nothing.
  PolygonScene s;
  ShapesMouse mouse;
  const QPoint inside = MousePixel(100, 100);
  // A click: picked and drawn hatched at once; nothing is stored.
  ShapesMouse::Action a = mouse.Press(inside.x(), inside.y(), s.Scene());
  EXPECT_EQ(a.pickedContour, s.first.get());
  EXPECT_FALSE(mouse.PanOn);
  EXPECT_DOUBLE_EQ(s.first->PivotX, 100);
  EXPECT_DOUBLE_EQ(s.first->PivotY, 100);
  a = mouse.Release(inside.x(), inside.y(), MouseTestView(), &s.contours, {3, 5});
  EXPECT_EQ(a.storeContour, nullptr);
  EXPECT_EQ(a.selectLines, std::vector<int>{0});
  EXPECT_EQ(s.first->PickCount, 1) << "still picked, not dragging";
  a = mouse.Move(inside.x() + 30, inside.y(), false, MouseTestView(), &s.contours);
  EXPECT_DOUBLE_EQ(s.first->OffsetX, 0) << "a mouse that moves with no button drags nothing";

  // A press and a drag: shifted by the mouse's offset in cm, stored once.
  mouse.Press(inside.x(), inside.y(), s.Scene());
  a = mouse.Move(inside.x() + 30, inside.y() - 10, false, MouseTestView(), &s.contours);
  EXPECT_TRUE(a.repaint);
  EXPECT_DOUBLE_EQ(s.first->OffsetX, 30);
  EXPECT_DOUBLE_EQ(s.first->OffsetY, 10);
  a = mouse.Release(inside.x() + 30, inside.y() - 10, MouseTestView(), &s.contours, {3, 5});
  EXPECT_EQ(a.storeContour, s.first.get());
  EXPECT_EQ(a.selectLines, std::vector<int>{0});
  EXPECT_EQ(a.storeNumber, 0) << "no frame is stored";
}

TEST(ShapesMouse, PolygonElementTurnsWithTheRightButtonAboutItsBoxCentre) {
  PolygonScene s;
  ShapesMouse mouse;
  const QPoint inside = MousePixel(140, 100);
  for (int press = 0; press < 2; ++press) mouse.Press(inside.x(), inside.y(), s.Scene());
  EXPECT_DOUBLE_EQ(s.first->TurnFromX, 140);
  mouse.Move(inside.x() - 40, inside.y() - 40, true, MouseTestView(), &s.contours);
  EXPECT_DOUBLE_EQ(s.first->TurnToX, 100);
  EXPECT_DOUBLE_EQ(s.first->TurnToY, 140);
  EXPECT_DOUBLE_EQ(s.first->OffsetX, 0);
  // Drawn a quarter turn counter-clockwise about (100, 100): (50, 50) goes to (150, 50).
  vls::RecordingCanvas canvas;
  s.first->DrawTurnedPreview(canvas, 0, 0, 1);
  const auto polygons = canvas.opsOf(vls::CanvasOp::Polygon);
  ASSERT_EQ(polygons.size(), 1);
  EXPECT_NEAR(polygons[0].points[0].x(), 150, 1);
  EXPECT_NEAR(polygons[0].points[0].y(), -50, 1);
}

TEST(ShapesMouse, PolygonPicksAddUpAndWithoutListLinesEveryPressPans) {
  {
    PolygonScene s;
    ShapesMouse mouse;
    const QPoint inside = MousePixel(100, 100);
    mouse.Press(inside.x(), inside.y(), s.Scene({}));
    EXPECT_TRUE(mouse.PanOn);
    EXPECT_EQ(s.first->PickCount, 0);
  }
  // Two elements picked one after the other; the next press on the second
  // drags it alone, and the release stores it and selects both lines.
  PolygonScene s;
  ShapesMouse mouse;
  const QPoint first = MousePixel(100, 100), second = MousePixel(270, 70);
  for (QPoint p : {first, second}) {
    mouse.Press(p.x(), p.y(), s.Scene());
    mouse.Release(p.x(), p.y(), MouseTestView(), &s.contours, {3, 5});
  }
  mouse.Press(second.x(), second.y(), s.Scene());
  EXPECT_EQ(s.first->PickCount, 1);
  EXPECT_EQ(s.second->PickCount, 2);
  mouse.Move(second.x() + 5, second.y(), false, MouseTestView(), &s.contours);
  EXPECT_DOUBLE_EQ(s.first->OffsetX, 0);
  EXPECT_DOUBLE_EQ(s.second->OffsetX, 5);
  const ShapesMouse::Action a = mouse.Release(second.x() + 5, second.y(), MouseTestView(), &s.contours, {3, 5});
  EXPECT_EQ(a.storeContour, s.second.get());
  EXPECT_EQ(a.selectLines, (std::vector<int>{0, 1}));
  // A press beside every element picks nothing and pans.
  const QPoint outside = MousePixel(390, 290);
  mouse.Press(outside.x(), outside.y(), s.Scene());
  EXPECT_TRUE(mouse.PanOn);
}

TEST(ShapesMouse, ReleasedPolygonIsWrittenWhereTheDragTookIt) {
  PolygonScene s;
  CContour outline;
  outline.AddPoint("A", 0, 300);
  outline.AddPoint("B", 400, 300);
  outline.AddPoint("C", 400, 0);
  outline.AddPoint("D", 0, 0);
  const QString head = "Last=4;0_1=400;", picture = MouseBform.mid(head.size());
  const QString bform = head + "Form3(15,2,2,0,4,0,0,0,100,100,100,100,0);" + picture;
  ShapesMouse mouse;
  const QPoint inside = MousePixel(100, 100);
  for (int press = 0; press < 2; ++press) mouse.Press(inside.x(), inside.y(), s.Scene());
  mouse.Move(inside.x() + 30, inside.y() - 10, false, MouseTestView(), &s.contours);
  const ShapesMouse::Action release =
      mouse.Release(inside.x() + 30, inside.y() - 10, MouseTestView(), &s.contours, {3, 5});

  // The same square moved by hand, written the same way.
  std::unique_ptr<CContour> expected = SquareElement(3, 80, 60);
  const QString record = expected->FormRecordText(3, 400, 300, 0);
  const QString stored = StoreReleasedContour(bform, release, s.contours, &outline);
  EXPECT_EQ(stored, head + record + picture);
  EXPECT_EQ(s.first->PickCount, 0);
  EXPECT_DOUBLE_EQ(s.first->OffsetX, 0);

  // Nothing dragged, or the element's record is gone: nothing to store.
  EXPECT_EQ(StoreReleasedContour(bform, ShapesMouse::Action{}, s.contours, &outline), QString());
  ShapesMouse::Action other;
  other.storeContour = s.second.get();
  EXPECT_EQ(StoreReleasedContour(bform, other, s.contours, &outline), QString());
}
