#include "geometry/contour.h"
#include "geometry/lineshape.h"
#include "platform/canvas.h"
#include "geometry/labelplacer.h"
#include "tests/support/labelcells.h"
#include "shapes_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <climits>
#include <cmath>
#include <limits>

using vls::CanvasOp;
using vls::RecordingCanvas;

namespace {
CContour makeContour(std::initializer_list<Pt> pts, const QString& names = QStringLiteral("ABCDEFGH")) {
  return shapeOf<CContour>(pts, names);
}
}  // namespace

TEST(ShapeMeasures, AreaPerimeterAndOrientation) {
  struct Case {
    const char* what;
    std::initializer_list<Pt> pts;
    double area, perimeter;
    bool clockwise;
  };
  const Case cases[] = {
      {"rectangle counter-clockwise", {{0, 0}, {400, 0}, {400, 300}, {0, 300}}, 12, 14, false},
      {"rectangle clockwise", {{0, 300}, {400, 300}, {400, 0}, {0, 0}}, 12, 14, true},
      {"empty", {}, 0, 0, true},
      {"one point", {{5, 5}}, 0, 0, true},
      {"two points both ways counted", {{0, 0}, {100, 0}}, 0, 2, true},
      // 0.125 m² rounds half to even down, 0.375 up
      {"area 0.125", {{0, 0}, {125, 0}, {125, 10}, {0, 10}}, 0.12, 2.7, false},
      {"area 0.375", {{0, 0}, {375, 0}, {375, 10}, {0, 10}}, 0.38, 7.7, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CContour s = makeContour(c.pts);
    EXPECT_DOUBLE_EQ(s.GetArea(), c.area);
    EXPECT_DOUBLE_EQ(s.GetPerimeter(), c.perimeter);
    EXPECT_EQ(s.IsClockwise(), c.clockwise);
  }
}

TEST(ShapeMirror, TogglesAndRestores) {
  CContour s = makeContour({{100, 0}, {600, 20}, {-50, 7}});
  EXPECT_TRUE(s.Mirror(500));
  EXPECT_DOUBLE_EQ(s.Points[0].x, 400);
  EXPECT_DOUBLE_EQ(s.Points[1].x, -100);
  EXPECT_DOUBLE_EQ(s.Points[2].x, 550);
  EXPECT_DOUBLE_EQ(s.Points[1].y, 20);
  EXPECT_FALSE(s.Mirror(500));
  EXPECT_DOUBLE_EQ(s.Points[0].x, 100);
  EXPECT_DOUBLE_EQ(s.Points[1].x, 600);
  EXPECT_DOUBLE_EQ(s.Points[2].x, -50);
}

TEST(ShapeMapping, TruncatesTowardsZero) {
  EXPECT_EQ(vls::geo::ToScreen(10, 100, 0.5, 3, 3), QPoint(11, 99));
  EXPECT_EQ(vls::geo::ToScreen(10, 100, 0.5, -3, -3), QPoint(9, 101));
  // Far beyond any device: kept within range, so that markers around it never overflow.
  EXPECT_EQ(vls::geo::ToScreen(0, 0, 1, std::nan(""), 1e300), QPoint(0, -vls::geo::MaxScreenCoord));
  EXPECT_EQ(vls::geo::ToScreen(-2000000000, 0, 1, -1e300, 0).x(), -vls::geo::MaxScreenCoord);
}

TEST(ShapeDrawing, OutlineIsAClosedRing) {
  RecordingCanvas canvas;
  CContour s = makeContour({{0, 0}, {10, 0}, {10, 10}});
  s.DrawOutline(canvas, 5, 50, 2);
  const auto lines = canvas.opsOf(CanvasOp::Line);
  ASSERT_EQ(lines.size(), 3);
  EXPECT_EQ(lines[0].points, (QList<QPoint>{{5, 50}, {25, 50}}));
  EXPECT_EQ(lines[1].points, (QList<QPoint>{{25, 50}, {25, 30}}));
  EXPECT_EQ(lines[2].points, (QList<QPoint>{{25, 30}, {5, 50}}));

  for (auto pts : {std::initializer_list<Pt>{}, std::initializer_list<Pt>{{1, 1}}}) {
    RecordingCanvas empty;
    CContour few = makeContour(pts);
    few.DrawOutline(empty, 0, 0, 1);
    few.DrawPointNames(empty, 0, 0, 1);
    few.DrawSideLengths(empty, 0, 0, 1, 2);
    EXPECT_TRUE(empty.Ops.isEmpty());
  }
}

TEST(ShapeDrawing, PointNamesSitOutsideTheCorners) {
  RecordingCanvas canvas;  // names are 7 x 13 pixels
  CContour s = makeContour({{0, 0}, {400, 0}, {400, 300}, {0, 300}});
  s.DrawPointNames(canvas, 10, 400, 1);
  const auto texts = canvas.opsOf(CanvasOp::Text);
  ASSERT_EQ(texts.size(), 4);
  // A: only dy1 negative -> ((-W)/2, 0); B: all non-negative -> (-W, -H);
  // C: dx2 negative -> (0, 0); D: dx1 and dy2 negative -> (trunc(-1.2W), trunc(-1.2H)).
  EXPECT_EQ(texts[0].points[0], QPoint(10 - 3, 400));
  EXPECT_EQ(texts[1].points[0], QPoint(410 - 7, 400 - 13));
  EXPECT_EQ(texts[2].points[0], QPoint(410, 100));
  EXPECT_EQ(texts[3].points[0], QPoint(10 - 8, 100 - 15));
  for (const CanvasOp& t : texts) EXPECT_EQ(t.brush.Style, vls::BrushStyle::Clear);
  const auto markers = canvas.opsOf(CanvasOp::Ellipse);
  ASSERT_EQ(markers.size(), 4);
  EXPECT_EQ(markers[0].points, (QList<QPoint>{{8, 398}, {12, 402}}));
  EXPECT_EQ(canvas.Brush.Style, vls::BrushStyle::Solid);
}

TEST(ShapeDrawing, NameOffsetTable) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double dx1, dx2, dy1, dy2;
    QPoint offset;
  };
  const int W = 10, H = 20;
  const Case cases[] = {
      {1, 1, 1, 1, {-10, -20}},    {-1, 1, 1, 1, {-12, -10}},  {1, -1, 1, 1, {0, 0}},      {1, 1, -1, 1, {-5, 0}},
      {1, 1, 1, -1, {-10, -20}},   {-1, -1, 1, 1, {-10, 0}},   {-1, 1, -1, 1, {-12, -10}}, {-1, 1, 1, -1, {-12, -24}},
      {1, -1, -1, 1, {0, 0}},      {1, -1, 1, -1, {0, -20}},   {1, 1, -1, -1, {0, -20}},   {1, -1, -1, -1, {0, 0}},
      {-1, 1, -1, -1, {-13, -10}}, {-1, -1, 1, -1, {-5, -20}}, {-1, -1, -1, 1, {0, 0}},    {-1, -1, -1, -1, {0, 0}},
      {0, 0, 0, 0, {-10, -20}},    {nan, -1, -1, -1, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx1 << ' ' << c.dx2 << ' ' << c.dy1 << ' ' << c.dy2);
    EXPECT_EQ(vls::geo::PointNameOffset(c.dx1, c.dx2, c.dy1, c.dy2, W, H), c.offset);
  }
}

TEST(ShapeDrawing, EmptyNameStillGetsItsMarker) {
  RecordingCanvas canvas;
  CContour s = makeContour({{0, 0}, {10, 0}, {10, 10}}, QStringLiteral(" "));
  s.Points[1].name.clear();
  s.DrawPointNames(canvas, 0, 0, 1);
  EXPECT_EQ(canvas.opsOf(CanvasOp::Ellipse).size(), 3);
  EXPECT_EQ(canvas.texts()[1], QString());
}

TEST(ShapeDrawing, SideLengthLabels) {
  struct Case {
    const char* what;
    std::initializer_list<Pt> pts;
    int decimals;
    QStringList labels;
  };
  const Case cases[] = {
      {"0 decimals round up", {{0, 0}, {350.6, 0}}, 0, {"351"}},
      {"no trailing zero", {{0, 0}, {350.6, 0}}, 2, {"350.6"}},
      {"coincident points", {{5, 5}, {5, 5}}, 2, {}},
      {"closed ring", {{0, 0}, {300, 0}, {300, 400}}, 1, {"300", "400", "500"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingCanvas canvas;
    CContour s = makeContour(c.pts);
    s.DrawSideLengths(canvas, 0, 100, 1, c.decimals);
    EXPECT_EQ(canvas.texts(), c.labels);
    EXPECT_EQ(canvas.opsOf(CanvasOp::Rectangle).size(), c.labels.size());
  }

  // The frame lies above and to the left of the midpoint.
  RecordingCanvas canvas;
  CContour s = makeContour({{0, 0}, {350.6, 0}});
  s.DrawSideLengths(canvas, 0, 100, 1, 0);
  const CanvasOp frame = canvas.opsOf(CanvasOp::Rectangle)[0];
  EXPECT_EQ(frame.points, (QList<QPoint>{{175 - 21 - 4, 100 - 13 - 4}, {175, 100}}));
  EXPECT_EQ(canvas.opsOf(CanvasOp::Ellipse)[0].points, (QList<QPoint>{{173, 98}, {177, 102}}));
  const CanvasOp text = canvas.opsOf(CanvasOp::Text)[0];
  EXPECT_EQ(text.points[0], QPoint(175 - 21 - 2, 100 - 13 - 2));
  EXPECT_EQ(text.brush.Style, vls::BrushStyle::Clear);
  EXPECT_EQ(canvas.Brush.Style, vls::BrushStyle::Solid);
}

// The short chords of a circle or an ellipse, drawn small, asked for their
// lengths one on another ("30.630.6"): with a placer each stands clear of the
// rest, the first at its own place, a moved one beside its chord's midpoint,
// and one that finds no room there is left out, its midpoint still marked.
TEST(ShapeDrawing, ACurvesSideLengthsKeepClearOfEachOther) {
  struct Case {
    const char* what;
    double rx, ry, scale;
    int points;
  };
  const Case cases[] = {
      {"circle of 97.5 cm, 20 chords of 30.6", 97.5, 97.5, 1.0, 20},
      {"the same circle at a quarter of the size", 97.5, 97.5, 0.25, 20},
      {"ellipse 160 x 60 cm", 160, 60, 0.6, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CContour curve;
    for (int i = 0; i < c.points; ++i) {
      const double a = 2 * M_PI * i / c.points;
      curve.AddPoint(QString(), 200 + c.rx * std::cos(a), 200 + c.ry * std::sin(a));
    }
    RecordingCanvas unplaced;
    curve.DrawSideLengths(unplaced, 0, 400, c.scale, 1);
    RecordingCanvas canvas;
    vls::geo::LabelPlacer places;
    curve.DrawSideLengths(canvas, 0, 400, c.scale, 1, &places);
    EXPECT_EQ(vls::test::FirstOverlap(canvas), QString());
    EXPECT_GE(canvas.texts().size(), 1);
    EXPECT_EQ(canvas.opsOf(CanvasOp::Ellipse).size(), c.points) << "every midpoint is marked";
    // The first written (the longest chord's: the walls before the chords)
    // stands where its side asks, as without a placer.
    const auto asked = unplaced.opsOf(CanvasOp::Text);
    EXPECT_TRUE(std::any_of(asked.begin(), asked.end(),
                            [&](const CanvasOp& op) { return op.points == canvas.opsOf(CanvasOp::Text)[0].points; }));
    // Every written length stands near its own chord.
    const auto marks = canvas.opsOf(CanvasOp::Ellipse);
    for (const CanvasOp& frame : canvas.opsOf(CanvasOp::Rectangle)) {
      const QRect box = QRect(frame.points[0], frame.points[1]);
      int nearest = INT_MAX;
      for (const CanvasOp& m : marks)
        nearest = std::min(nearest, (QRect(m.points[0], m.points[1]).center() - box.center()).manhattanLength());
      EXPECT_LT(nearest, 120);
    }
  }
}

// A room's walls keep their lengths where a curve's chords are thinned: the
// three 30 cm walls of a column's notch each say their length, moved off the
// wall on a leader where the place beside it is taken, although they stand
// within a few lines of one another; a measured length the construction tab
// writes (no reach given) does the same.
TEST(ShapeDrawing, WallsOfEqualLengthEachKeepTheirLength) {
  for (const double scale : {1.0, 0.76, 0.5}) {
    SCOPED_TRACE(scale);
    // A(0, 0) B(0, 300) C(400, 300) D(400, 0), the notch E(230, 0) F(230, 30)
    // G(200, 30) H(200, 0) in the wall D-A.
    CContour room = makeContour({{0, 0}, {0, 300}, {400, 300}, {400, 0}, {230, 0}, {230, 30}, {200, 30}, {200, 0}});
    RecordingCanvas canvas;
    vls::geo::LabelPlacer places;
    room.DrawSideLengths(canvas, 20, 20 + int(300 * scale), scale, 0, &places);
    EXPECT_EQ(vls::test::FirstOverlap(canvas), QString());
    const QStringList texts = canvas.texts();
    EXPECT_EQ(texts.count(QStringLiteral("30")), 3) << texts.join(u' ').toStdString();
    for (const char* wall : {"300", "400", "170", "200"}) EXPECT_GE(texts.count(QString::fromLatin1(wall)), 1) << wall;
  }
  // The chords of round cut-outs of the points the figure dialog proposes
  // (8 and 12) still thin out: each length beside its chord, none on a
  // leader, and not every one of the equal chords says it.
  for (const int points : {8, 12}) {
    SCOPED_TRACE(points);
    CContour circle;
    for (int k = 0; k < points; ++k) {
      const double a = 2 * M_PI * k / points;
      circle.AddPoint(QString(), 100 + 30 * std::cos(a), 150 + 30 * std::sin(a));
    }
    RecordingCanvas canvas;
    vls::geo::LabelPlacer places;
    circle.DrawSideLengths(canvas, 20, 260, 0.76, 1, &places);
    EXPECT_LT(canvas.texts().size(), points);
    EXPECT_TRUE(canvas.opsOf(CanvasOp::Line).isEmpty());
  }
  // Every place beside the midpoint taken: the length stands further off,
  // joined to its midpoint by a leader.
  RecordingCanvas canvas;
  vls::geo::LabelPlacer crowded;
  crowded.Take(QRect(QPoint(60, 70), QPoint(140, 130)));
  EXPECT_TRUE(vls::geo::DrawFramedLength(canvas, QPoint(100, 100), 3, QStringLiteral("502"), &crowded));
  EXPECT_EQ(canvas.texts(), QStringList{"502"});
  EXPECT_EQ(canvas.opsOf(CanvasOp::Line).size(), 1u);
}

TEST(ShapeDrawing, PrintedSideLengthsAreUnframed) {
  RecordingCanvas canvas;
  CContour s = makeContour({{0, 0}, {100.125, 0}});
  s.DrawSideLengthsPrint(canvas, 0, 0, 2);
  EXPECT_TRUE(canvas.opsOf(CanvasOp::Rectangle).isEmpty());
  ASSERT_EQ(canvas.texts(), QStringList{"100.12"});
  EXPECT_EQ(canvas.opsOf(CanvasOp::Text)[0].points[0], QPoint(100 + 3, 0 + 3));
}

TEST(ShapeBase, ShiftAndDefaults) {
  CContour s = makeContour({{10, 20}});
  s.Shift(3, 5);
  EXPECT_DOUBLE_EQ(s.Points[0].x, 7);
  EXPECT_DOUBLE_EQ(s.Points[0].y, 15);
  EXPECT_EQ(s.Points[0].ref1, -1);
  EXPECT_EQ(s.Base(), &s);
  EXPECT_FALSE(s.HitBasePoint(7, 15, 1));
  EXPECT_EQ(s.HitPointIndex(7, 15, 1), -1);
  EXPECT_EQ(s.HitPointHalf(7, 15, 1), -1);

  RecordingCanvas canvas;
  canvas.Brush.Style = vls::BrushStyle::Clear;
  s.AddPoint("B", 0, 0);
  s.DrawPoints(canvas, 0, 0, 1);
  EXPECT_EQ(canvas.Brush.Style, vls::BrushStyle::Solid);
  EXPECT_TRUE(canvas.Ops.isEmpty());
}
