// The CAD drawing import: curves turned into points within the chord
// deviation, the outline assembly (chaining by either end, open chains, the
// room by exact area, clockwise rings, labels and texts) and small DXF texts
// for each entity and trap the reader meets in files of CAD programs, with
// the rooms they must give. The files of other programs are in the table of
// import_drawing_files_test.cpp.

#include "files/cadimport.h"

#include "construct/drawing/pointlabels.h"
#include "construct/vlsconstructunit.h"
#include "geometry/contour.h"
#include "tests/support/curvedistance.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <random>

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace vls::files;
using vls::test::EnclosedArea;

namespace {

constexpr double kPi = std::numbers::pi;

QString CadLabel(int i) { return vls::drawing::PointLabel(i, false); }

// The largest distance of a chord's middle from the circle it stands for.
double WorstSagitta(const CadPath& p, QPointF centre, double radius) {
  double worst = 0;
  for (size_t i = 0; i + 1 < p.size(); ++i) {
    const QPointF mid = (p[i] + p[i + 1]) / 2;
    worst = std::max(worst, radius - std::hypot(mid.x() - centre.x(), mid.y() - centre.y()));
  }
  return worst;
}

double DistanceToPath(QPointF q, const CadPath& p) {
  double best = 1e300;
  for (size_t i = 0; i + 1 < p.size(); ++i) {
    const QPointF a = p[i], d = p[i + 1] - p[i];
    const double length2 = QPointF::dotProduct(d, d);
    const double t = length2 > 0 ? std::clamp(QPointF::dotProduct(q - a, d) / length2, 0.0, 1.0) : 0.0;
    const QPointF foot = a + t * d;
    best = std::min(best, std::hypot(q.x() - foot.x(), q.y() - foot.y()));
  }
  return best;
}

TEST(CadCurves, ArcsStayWithinTheChordDeviation) {
  // From a slot end of 3 mm to a curved wall of 50 m.
  for (double radius : {0.3, 5.0, 50.0, 500.0, 5000.0}) {
    const CadPath circle = ArcPath(10, 20, radius, 0.3, 2 * kPi);
    ASSERT_GE(circle.size(), 3u) << radius;
    EXPECT_LE(WorstSagitta(circle, {10, 20}, radius), ChordDeviation(radius) * 1.0001) << radius;
    EXPECT_LE(ChordDeviation(radius), 0.1) << "never more than a millimetre";
    EXPECT_LE(ChordDeviation(radius), radius / 1000 * 1.0001) << radius;
    CadPath ring(circle.begin(), circle.end() - 1);
    EXPECT_NEAR(EnclosedArea(ring), kPi * radius * radius, 0.002 * kPi * radius * radius) << radius;
    for (const QPointF& p : circle) EXPECT_NEAR(std::hypot(p.x() - 10, p.y() - 20), radius, 1e-9 * radius);
  }
  // Both ends exactly where the angles put them, the short way round.
  const CadPath quarter = ArcPath(0, 0, 100, kPi / 2, -kPi / 2);
  EXPECT_NEAR(quarter.front().x(), 0, 1e-9);
  EXPECT_NEAR(quarter.front().y(), 100, 1e-9);
  EXPECT_NEAR(quarter.back().x(), 100, 1e-9);
  EXPECT_NEAR(quarter.back().y(), 0, 1e-9);
  for (const QPointF& p : quarter) EXPECT_GE(p.x(), -1e-9);
}

TEST(CadCurves, BulgedSides) {
  const struct {
    const char* name;
    QPointF from, to;
    double bulge;
    QPointF middle;  // the point of the arc halfway
    double radius;   // 0: straight
  } cases[] = {
      {"a half circle to the right", {0, 0}, {200, 0}, 1, {100, -100}, 100},
      {"a negative bulge turns the other way", {0, 0}, {200, 0}, -1, {100, 100}, 100},
      {"a quarter of a turn", {0, 0}, {100, 0}, std::tan(kPi / 8), {50, -50 * std::tan(kPi / 8)}, 50 * std::sqrt(2.0)},
      {"no bulge: straight", {0, 0}, {0, 50}, 0, {0, 25}, 0},
      {"a 3 mm slot end", {0, 0}, {0, 0.6}, 1, {0.3, 0.3}, 0.3},
  };
  for (const auto& c : cases) {
    const CadPath p = BulgePath(c.from, c.to, c.bulge);
    ASSERT_GE(p.size(), 2u) << c.name;
    EXPECT_EQ(p.front(), c.from) << c.name;
    EXPECT_EQ(p.back(), c.to) << c.name;
    if (c.radius == 0) {
      EXPECT_EQ(p.size(), 2u) << c.name;
      continue;
    }
    // The arc's middle lies within the deviation of the points' chords.
    EXPECT_LE(DistanceToPath(c.middle, p), ChordDeviation(c.radius) * 1.0001) << c.name;
  }

  // A closed polyline of two half circles and two straight sides: a slot
  // 100 × 20 whose area is 80 · 20 + π · 10².
  const CadPath slot = PolylinePath({{0, 0}, {80, 0}, {80, 20}, {0, 20}}, {0, 1, 0, 1}, true);
  EXPECT_NEAR(EnclosedArea(slot), 1600 + kPi * 100, 0.001 * (1600 + kPi * 100));
  EXPECT_NE(slot.back(), slot.front()) << "the first vertex is not repeated";
  const CadPath open = PolylinePath({{0, 0}, {80, 0}, {80, 20}}, {}, false);
  EXPECT_EQ(open, (CadPath{{0, 0}, {80, 0}, {80, 20}}));
}

TEST(CadCurves, Splines) {
  // A rational quadratic spline that is a circle of radius 100.
  const double w = std::sqrt(0.5);
  const std::vector<QPointF> square{{100, 0},     {100, 100}, {0, 100},    {-100, 100}, {-100, 0},
                                    {-100, -100}, {0, -100},  {100, -100}, {100, 0}};
  const std::vector<double> weights{1, w, 1, w, 1, w, 1, w, 1};
  const std::vector<double> knots{0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 4};
  const CadPath circle = SplinePath(2, square, weights, knots);
  ASSERT_GT(circle.size(), 8u);
  for (const QPointF& p : circle) EXPECT_NEAR(std::hypot(p.x(), p.y()), 100, 1e-6);
  EXPECT_LE(WorstSagitta(circle, {0, 0}, 100), 0.12);
  EXPECT_NEAR(EnclosedArea(CadPath(circle.begin(), circle.end() - 1)), kPi * 1e4, 0.002 * kPi * 1e4);

  // A clamped cubic over straight control points stays on their line and
  // runs from the first to the last.
  const CadPath straight =
      SplinePath(3, {{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}}, {}, {0, 0, 0, 0, 0.5, 1, 1, 1, 1});
  ASSERT_GE(straight.size(), 2u);
  EXPECT_EQ(straight.front(), QPointF(0, 0));
  EXPECT_NEAR(straight.back().x(), 40, 1e-9);
  for (const QPointF& p : straight) EXPECT_NEAR(p.y(), 0, 1e-12);

  const struct {
    const char* name;
    int degree;
    std::vector<QPointF> control;
    std::vector<double> knots;
  } broken[] = {
      {"too few knots", 3, {{0, 0}, {1, 1}, {2, 0}, {3, 1}}, {0, 0, 0, 1, 1, 1}},
      {"falling knots", 2, {{0, 0}, {1, 1}, {2, 0}}, {0, 0, 1, 0.5, 1, 1}},
      {"degree 0", 0, {{0, 0}, {1, 1}}, {0, 1, 2}},
      {"fewer control points than the degree needs", 3, {{0, 0}, {1, 1}}, {0, 0, 0, 0, 1, 1}},
      {"no domain", 1, {{0, 0}, {1, 1}}, {0, 0, 0, 0}},
  };
  for (const auto& b : broken) EXPECT_TRUE(SplinePath(b.degree, b.control, {}, b.knots).empty()) << b.name;

  // A curve through fit points passes through every one of them.
  std::vector<QPointF> fit;
  for (int k = 0; k < 12; ++k) fit.emplace_back(100 * std::cos(2 * kPi * k / 12), 100 * std::sin(2 * kPi * k / 12));
  const CadPath through = FitPointPath(fit, true);
  for (const QPointF& f : fit)
    EXPECT_TRUE(
        std::any_of(through.begin(), through.end(), [&](QPointF p) { return (p - f).manhattanLength() < 1e-9; }));
  EXPECT_NEAR(through.back().x(), fit.front().x(), 1e-9) << "closed back to the first point";
  EXPECT_NEAR(EnclosedArea(through), kPi * 1e4, 0.01 * kPi * 1e4);
}

// ---- the outline assembly

CadShapes Pieces(const QList<CadPath>& pieces) {
  CadShapes s;
  for (const CadPath& p : pieces) s.pieces.push_back(p);
  return s;
}

CadPath Line(double x1, double y1, double x2, double y2) { return {{x1, y1}, {x2, y2}}; }

double RingArea(const CShape& ring) { return std::fabs(SignedArea2(ring)) / 2; }

TEST(OutlineAssembly, PiecesChainIntoRings) {
  const CadPath bay = ArcPath(200, 300, 100, 0, kPi);  // from (300, 300) over the top to (100, 300)
  CadPath bayBackwards(bay.rbegin(), bay.rend());
  const struct {
    const char* name;
    QList<CadPath> pieces;
    int rings;
    int openChains;
    double mainArea;
  } cases[] = {
      {"four lines head to tail",
       {Line(0, 0, 400, 0), Line(400, 0, 400, 300), Line(400, 300, 0, 300), Line(0, 300, 0, 0)},
       1,
       0,
       120000},
      {"drawn in any order and direction",
       {Line(400, 300, 400, 0), Line(0, 0, 0, 300), Line(400, 0, 0, 0), Line(0, 300, 400, 300)},
       1,
       0,
       120000},
      {"the first piece in the middle of the ring",
       {Line(400, 0, 400, 300), Line(0, 0, 400, 0), Line(0, 300, 0, 0), Line(400, 300, 0, 300)},
       1,
       0,
       120000},
      {"corners 0.3 mm apart still meet",
       {Line(0, 0, 400, 0), Line(400.03, 0, 400, 300), Line(400, 300.02, 0, 300), Line(0, 300, 0, 0.03)},
       1,
       0,
       120000},
      {"corners 2 mm apart do not",
       {Line(0, 0, 400, 0), Line(400.2, 0, 400, 300), Line(400, 300, 0, 300), Line(0, 300, 0, 0)},
       0,
       1,
       0},
      {"a line drawn twice",
       {Line(0, 0, 400, 0), Line(400, 0, 0, 0), Line(400, 0, 400, 300), Line(400, 300, 0, 300), Line(0, 300, 0, 0),
        Line(0, 0, 400, 0)},
       1,
       0,
       120000},
      {"a round bay between the walls",
       {Line(0, 0, 400, 0), Line(400, 0, 400, 300), Line(400, 300, 300, 300), bayBackwards, Line(100, 300, 0, 300),
        Line(0, 300, 0, 0)},
       1,
       0,
       120000 + kPi * 1e4 / 2},
      {"a laser meter's open chain of 11 corners",
       {{{0, 0},
         {100, 0},
         {100, 50},
         {150, 50},
         {150, 200},
         {120, 200},
         {120, 260},
         {60, 260},
         {60, 200},
         {0, 200},
         {0, 10}}},
       0,
       1,
       0},
      {"two rooms and a stray line: the smaller room is left out",
       {Line(0, 0, 100, 0), Line(100, 0, 100, 100), Line(100, 100, 0, 100), Line(0, 100, 0, 0), Line(500, 0, 800, 0),
        Line(800, 0, 800, 100), Line(800, 100, 500, 100), Line(500, 100, 500, 0), Line(0, 500, 50, 600)},
       1,
       1,
       30000},
      // Two leader lines end on the hole's corner, where four lines meet: the
      // chaining must not follow them off the hole.
      {"a hole touched by leader lines",
       {Line(0, 0, 400, 0), Line(400, 0, 400, 300), Line(400, 300, 0, 300), Line(0, 300, 0, 0),
        Line(100, 100, 150, 100), Line(150, 150, 250, 250), Line(150, 150, 250, 200), Line(150, 100, 150, 150),
        Line(150, 150, 100, 150), Line(100, 150, 100, 100)},
       2,
       1,
       120000},
      // A leader from the room's corner to the round hole's seam, where its
      // two arcs meet: it joins the two rings and lies on neither.
      {"a round hole reached by a leader",
       {Line(0, 0, 400, 0), Line(0, 0, 180, 150), Line(400, 0, 400, 300), Line(400, 300, 0, 300), Line(0, 300, 0, 0),
        ArcPath(200, 150, 20, kPi, kPi), ArcPath(200, 150, 20, 0, kPi)},
       2,
       1,
       120000},
      {"a T joint: the ring closes, the spur is left",
       {Line(0, 0, 200, 0), Line(200, 0, 200, 200), Line(200, 200, 0, 200), Line(0, 200, 0, 0),
        Line(200, 200, 300, 300)},
       1,
       1,
       40000},
  };
  for (const auto& c : cases) {
    CadShapes s = Pieces(c.pieces);
    const AssembledOutline o = AssembleOutline(s, CadLabel);
    EXPECT_EQ(int(s.contours.size()), c.rings) << c.name;
    EXPECT_EQ(o.openChains, c.openChains) << c.name;
    if (c.rings == 0) {
      EXPECT_EQ(o.status, AssembledOutline::Status::NoClosedContour) << c.name;
      continue;
    }
    ASSERT_EQ(o.status, AssembledOutline::Status::Ok) << c.name;
    EXPECT_NEAR(o.mainArea, c.mainArea, 0.005 * c.mainArea) << c.name;
    EXPECT_NEAR(RingArea(*s.contours[size_t(o.mainContour)]), c.mainArea, 0.005 * c.mainArea) << c.name;
  }
}

TEST(OutlineAssembly, RoomByExactAreaTurnedClockwise) {
  // Two rings of 0.49 m² and 0.4935 m²: equal to the hundredth of a square
  // metre, the second is still the room.
  CadShapes s =
      Pieces({{{0, 0}, {70, 0}, {70, 70}, {0, 70}, {0, 0}}, {{100, 0}, {170, 0}, {170, 70.5}, {100, 70.5}, {100, 0}}});
  const AssembledOutline o = AssembleOutline(s, CadLabel);
  ASSERT_EQ(o.status, AssembledOutline::Status::Ok);
  EXPECT_EQ(o.mainContour, 0);
  EXPECT_DOUBLE_EQ(o.mainLength, 70.5);
  EXPECT_EQ(o.outside, 1) << "the other room lies beside it";
  // Drawn counter-clockwise, the room comes out clockwise from the same
  // first point, moved to its own corner and labelled alone.
  ASSERT_EQ(s.contours.size(), 1u);
  const CShape& room = *s.contours[0];
  EXPECT_LT(SignedArea2(room), 0);
  EXPECT_DOUBLE_EQ(room.Points[0].x, 0);
  EXPECT_DOUBLE_EQ(room.Points[0].y, 0);
  EXPECT_DOUBLE_EQ(room.Points[1].y, 70.5);
  EXPECT_EQ(room.Points[0].name, "A");
  EXPECT_EQ(o.pointCount, 4);
  EXPECT_DOUBLE_EQ(o.width, 70);
}

TEST(OutlineAssembly, MainContourAndElementRecords) {
  CadShapes s;
  s.pieces.push_back({{1100, 1100}, {1150, 1100}, {1150, 1150}, {1100, 1150}, {1100, 1100}});  // column
  s.pieces.push_back({{1000, 1000}, {1000, 1400}, {1500, 1400}, {1500, 1000}, {1000, 1000}});  // room
  const AssembledOutline outline = AssembleOutline(s, CadLabel);
  ASSERT_EQ(outline.status, AssembledOutline::Status::Ok);
  EXPECT_EQ(outline.mainContour, 0);
  EXPECT_EQ(outline.holes, 1);
  EXPECT_DOUBLE_EQ(outline.width, 500);
  EXPECT_DOUBLE_EQ(outline.length, 400);
  EXPECT_EQ(outline.pointCount, 4) << "the room's corners alone";
  const OutlineTexts texts = BuildOutlineTexts(s, outline);
  EXPECT_EQ(texts.coordinates, "0;0;0;400;500;400;500;0;");
  EXPECT_TRUE(texts.drawing.startsWith("Last=4;0_1=400;")) << texts.drawing.toStdString();
  // the column's corner (100, 100) of the room, whose first side runs up:
  // along 100, across 100 to its right
  const qsizetype record = texts.drawing.indexOf("Form1(15,2,4,0,4,");
  ASSERT_GT(record, 0) << texts.drawing.toStdString();
  EXPECT_TRUE(texts.drawing.mid(record).startsWith("Form1(15,2,4,0,4,100,100,")) << texts.drawing.toStdString();
}

// The sides of the written outline, from its measurement text.
QList<double> WrittenSides(const QString& drawing) {
  QList<double> sides;
  const QStringList records = drawing.split(';', Qt::SkipEmptyParts);
  const int n = records.value(0).section('=', 1).toInt();
  for (int i = 1; i <= n && i < records.size(); ++i) sides << records[i].section('=', 1).toDouble();
  return sides;
}

TEST(OutlineAssembly, WrittenSidesAreLongerThanACentimetre) {
  const struct {
    const char* name;
    CadPath ring;
    int corners;  // written
  } cases[] = {
      {"a step of 5 mm in a wall", {{0, 0}, {0, 200}, {299.5, 200}, {299.5, 100}, {300, 100}, {300, 0}, {0, 0}}, 5},
      {"a round bay of 1 m keeps its points",
       [] {
         CadPath p{{0, 0}, {0, 300}, {100, 300}};
         const CadPath bay = ArcPath(200, 300, 100, kPi, -kPi);
         p.insert(p.end(), bay.begin() + 1, bay.end());
         p.insert(p.end(), {{400, 300}, {400, 0}, {0, 0}});
         return p;
       }(),
       -1},
  };
  for (const auto& c : cases) {
    CadShapes s = Pieces({c.ring});
    const AssembledOutline o = AssembleOutline(s, CadLabel);
    ASSERT_EQ(o.status, AssembledOutline::Status::Ok) << c.name;
    const qsizetype read = s.contours[0]->Points.size();
    const QList<double> sides = WrittenSides(BuildOutlineTexts(s, o).drawing);
    if (c.corners >= 0)
      EXPECT_EQ(sides.size(), c.corners) << c.name;
    else
      EXPECT_EQ(sides.size(), read) << c.name;
    for (double side : sides) EXPECT_GT(side, 1.0) << c.name;
  }
}

TEST(OutlineAssembly, NothingToAssemble) {
  CadShapes empty;
  EXPECT_EQ(AssembleOutline(empty, CadLabel).status, AssembledOutline::Status::NoShapes);
  CadShapes dots = Pieces({Line(5, 5, 5, 5), {{1, 1}}});
  EXPECT_EQ(AssembleOutline(dots, CadLabel).status, AssembledOutline::Status::NoClosedContour);
  CadShapes flat = Pieces({{{0, 0}, {100, 0}, {200, 0}, {0, 0}}});
  EXPECT_EQ(AssembleOutline(flat, CadLabel).status, AssembledOutline::Status::NoClosedContour)
      << "a ring folded flat has no area";
}

// ---- DXF texts

using Pairs = QList<std::pair<int, QByteArray>>;

QByteArray NumText(double v) { return QByteArray::number(v, 'g', 15); }

// A DXF text of (code, value) pairs; group codes right-aligned in three
// characters as CAD programs write them, or left-aligned.
QByteArray DxfOf(const Pairs& pairs, bool leftAligned = false) {
  QByteArray out;
  for (const auto& [code, value] : pairs) {
    const QByteArray c = QByteArray::number(code);
    out += (leftAligned ? c : QByteArray(qMax<qsizetype>(0, 3 - c.size()), ' ') + c) + "\r\n" + value + "\r\n";
  }
  return out;
}

struct DxfParts {
  DxfParts(Pairs e = {}, int units = -1, Pairs b = {}, bool left = false)
      : entities(std::move(e)), insunits(units), blocks(std::move(b)), leftAligned(left) {}
  Pairs entities;
  int insunits;
  Pairs blocks;  // BLOCK ... ENDBLK entries
  bool leftAligned;
};

QByteArray DxfText(const DxfParts& d) {
  Pairs p;
  if (d.insunits >= 0)
    p += {{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1018"}, {9, "$INSUNITS"}, {70, NumText(d.insunits)},
          {0, "ENDSEC"}};
  if (!d.blocks.isEmpty()) {
    p += {{0, "SECTION"}, {2, "BLOCKS"}};
    p += d.blocks;
    p += {{0, "ENDSEC"}};
  }
  p += {{0, "SECTION"}, {2, "ENTITIES"}};
  p += d.entities;
  p += {{0, "ENDSEC"}, {0, "EOF"}};
  return DxfOf(p, d.leftAligned);
}

Pairs DLine(double x1, double y1, double x2, double y2) {
  return {{0, "LINE"}, {8, "0"},          {10, NumText(x1)}, {20, NumText(y1)},
          {30, "0.0"}, {11, NumText(x2)}, {21, NumText(y2)}, {31, "0.0"}};
}

Pairs Rect4(double x0, double y0, double x1, double y1) {
  return DLine(x0, y0, x1, y0) + DLine(x1, y0, x1, y1) + DLine(x1, y1, x0, y1) + DLine(x0, y1, x0, y0);
}

Pairs Lw(const QList<QPointF>& vertices, const QList<double>& bulges = {}, bool closed = true,
         const Pairs& extra = {}) {
  Pairs p{{0, "LWPOLYLINE"}, {100, "AcDbEntity"}, {8, "0"}};
  p += extra;
  p += {{100, "AcDbPolyline"}, {90, NumText(vertices.size())}, {70, closed ? "1" : "0"}};
  for (qsizetype i = 0; i < vertices.size(); ++i) {
    p += {{10, NumText(vertices[i].x())}, {20, NumText(vertices[i].y())}};
    if (i < bulges.size() && bulges[i] != 0) p += {{42, NumText(bulges[i])}};
  }
  return p;
}

Pairs LwRect(double x0, double y0, double x1, double y1, const Pairs& extra = {}) {
  return Lw({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, {}, true, extra);
}

Pairs Arc(double cx, double cy, double r, double a0, double a1, const Pairs& extra = {}) {
  return Pairs{{0, "ARC"}, {8, "0"}, {10, NumText(cx)}, {20, NumText(cy)}, {30, "0"}, {40, NumText(r)}} + extra +
         Pairs{{100, "AcDbArc"}, {50, NumText(a0)}, {51, NumText(a1)}};
}

Pairs Circle(double cx, double cy, double r, const Pairs& extra = {}) {
  return Pairs{{0, "CIRCLE"}, {8, "0"}, {10, NumText(cx)}, {20, NumText(cy)}, {30, "0"}, {40, NumText(r)}} + extra;
}

Pairs HeavyPolyline(const QList<QPointF>& vertices, int flags, const QList<double>& bulges = {}, double z = 0) {
  Pairs p{{0, "POLYLINE"}, {8, "0"}, {66, "1"}, {10, "0"}, {20, "0"}, {30, NumText(z)}, {70, NumText(flags)}};
  for (qsizetype i = 0; i < vertices.size(); ++i) {
    p += {{0, "VERTEX"}, {8, "0"}, {10, NumText(vertices[i].x())}, {20, NumText(vertices[i].y())}, {30, NumText(z)}};
    if (i < bulges.size() && bulges[i] != 0) p += {{42, NumText(bulges[i])}};
    if (flags & 8) p += {{70, "32"}};
  }
  p += {{0, "SEQEND"}, {8, "0"}};
  return p;
}

Pairs Block(const QByteArray& name, double bx, double by, const Pairs& content) {
  return Pairs{{0, "BLOCK"},      {8, "0"},          {2, name}, {70, "0"},
               {10, NumText(bx)}, {20, NumText(by)}, {30, "0"}, {3, name}} +
         content + Pairs{{0, "ENDBLK"}, {8, "0"}};
}

Pairs InsertOf(const QByteArray& name, double x, double y, double sx = 1, double sy = 1, double rotation = 0,
               const Pairs& extra = {}) {
  return Pairs{{0, "INSERT"}, {8, "0"},          {2, name},         {10, NumText(x)},       {20, NumText(y)},
               {30, "0"},     {41, NumText(sx)}, {42, NumText(sy)}, {50, NumText(rotation)}} +
         extra;
}

const Pairs kBelow{{210, "0.0"}, {220, "0.0"}, {230, "-1.0"}};  // drawn in a plane seen from below

struct DxfCase {
  const char* name;
  QByteArray dxf;
  CadDrawing::Problem problem;
  int rings;
  double mainWidth, mainLength, mainArea;
  QList<double> otherAreas = {};
  int openChains = 0;
  double drawingWidth = 0, drawingLength = 0;  // 0: as the room's
  int mainPoints = -1;                         // -1: not counted
};

void ExpectDrawing(const DxfCase& c) {
  SCOPED_TRACE(c.name);
  CadDrawing d = ReadCadDrawing(c.dxf, CadLabel);
  ASSERT_EQ(d.problem, c.problem);
  if (c.rings == 0) return;
  ASSERT_EQ(int(d.shapes.contours.size()), c.rings);
  const AssembledOutline& o = d.outline;
  auto near = [](double got, double want) { return std::fabs(got - want) <= 0.005 * std::fabs(want) + 1e-9; };
  EXPECT_PRED2(near, o.mainWidth, c.mainWidth);
  EXPECT_PRED2(near, o.mainLength, c.mainLength);
  EXPECT_PRED2(near, o.mainArea, c.mainArea);
  EXPECT_EQ(o.openChains, c.openChains);
  EXPECT_PRED2(near, o.width, c.drawingWidth > 0 ? c.drawingWidth : c.mainWidth);
  EXPECT_PRED2(near, o.length, c.drawingLength > 0 ? c.drawingLength : c.mainLength);
  if (c.mainPoints >= 0) {
    EXPECT_EQ(d.shapes.contours[size_t(o.mainContour)]->Points.size(), c.mainPoints);
  }
  QList<double> others;
  for (size_t i = 0; i < d.shapes.contours.size(); ++i)
    if (int(i) != o.mainContour) others << RingArea(*d.shapes.contours[i]);
  ASSERT_EQ(others.size(), c.otherAreas.size());
  for (qsizetype i = 0; i < others.size(); ++i) EXPECT_PRED2(near, others[i], c.otherAreas[i]) << "ring " << i;
}

using P = CadDrawing::Problem;

TEST(DxfReader, EntitiesGiveTheRoomsTheyDraw) {
  const double bayArea = 120000 + kPi * 1e4 / 2;
  std::vector<QPointF> fit;
  Pairs fitSpline{{0, "SPLINE"}, {8, "0"}, {100, "AcDbSpline"}, {70, "1"}, {71, "3"}, {74, "36"}};
  for (int k = 0; k < 36; ++k)
    fitSpline +=
        {{11, NumText(100 * std::cos(2 * kPi * k / 36))}, {21, NumText(100 * std::sin(2 * kPi * k / 36))}, {31, "0"}};
  const double w = std::sqrt(0.5);
  Pairs nurbsCircle{{0, "SPLINE"}, {8, "0"}, {100, "AcDbSpline"}, {70, "12"}, {71, "2"}, {72, "12"}, {73, "9"}};
  for (double k : {0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 4}) nurbsCircle += {{40, NumText(k)}};
  const QList<QPointF> square{{100, 0},     {100, 100}, {0, 100},    {-100, 100}, {-100, 0},
                              {-100, -100}, {0, -100},  {100, -100}, {100, 0}};
  for (qsizetype i = 0; i < square.size(); ++i) nurbsCircle += {{41, NumText(i % 2 ? w : 1.0)}};
  for (const QPointF& p : square) nurbsCircle += {{10, NumText(p.x())}, {20, NumText(p.y())}, {30, "0"}};

  // A unit code far beyond any int is no known unit: the drawing stands as it is.
  const QByteArray hugeUnitCode = DxfOf(Pairs{{0, "SECTION"},
                                              {2, "HEADER"},
                                              {9, "$INSUNITS"},
                                              {70, "1e30"},
                                              {0, "ENDSEC"},
                                              {0, "SECTION"},
                                              {2, "ENTITIES"}} +
                                            Rect4(0, 0, 400, 300) + Pairs{{0, "ENDSEC"}, {0, "EOF"}},
                                        false);

  const DxfCase cases[] = {
      {"four lines head to tail", DxfText({Rect4(0, 0, 400, 300)}), P::None, 1, 400, 300, 120000},
      {"a unit code beyond any unit", hugeUnitCode, P::None, 1, 400, 300, 120000},
      {"left-aligned group codes", DxfText({Rect4(0, 0, 400, 300), -1, {}, true}), P::None, 1, 400, 300, 120000},
      {"lines in any order and direction",
       DxfText({DLine(400, 300, 400, 0) + DLine(0, 0, 0, 300) + DLine(400, 0, 0, 0) + DLine(0, 300, 400, 300)}),
       P::None, 1, 400, 300, 120000},
      {"a round bay of an arc between lines",
       DxfText({DLine(0, 0, 400, 0) + DLine(400, 0, 400, 300) + DLine(400, 300, 300, 300) + Arc(200, 300, 100, 0, 180) +
                DLine(100, 300, 0, 300) + DLine(0, 300, 0, 0)}),
       P::None, 1, 400, 400, bayArea},
      {"the bay's arc drawn in a plane seen from below",
       DxfText({DLine(0, 0, 400, 0) + DLine(400, 0, 400, 300) + DLine(400, 300, 300, 300) +
                Arc(-200, 300, 100, 0, 180, kBelow) + DLine(100, 300, 0, 300) + DLine(0, 300, 0, 0)}),
       P::None, 1, 400, 400, bayArea},
      {"a column seen from below lands inside the room",
       DxfText({LwRect(0, 0, 400, 300) + Circle(-200, 150, 50, kBelow)}),
       P::None,
       2,
       400,
       300,
       120000,
       {kPi * 2500}},
      {"a slot with bulged ends", DxfText({Lw({{0, 0}, {80, 0}, {80, 20}, {0, 20}}, {0, 1, 0, 1})}), P::None, 1, 100,
       20, 1600 + kPi * 100},
      // The drawing model holds no side of 1 cm or less: the step of 5 mm
      // goes, as the room is stored and shown.
      {"a step of 5 mm in a wall",
       DxfText({Lw({{0, 0}, {300, 0}, {300, 100}, {299.5, 100}, {299.5, 200}, {0, 200}})}),
       P::None,
       1,
       300,
       200,
       59950,
       {},
       0,
       0,
       0,
       5},
      {"a slot hole of 14 × 6 mm keeps its area",
       DxfText({LwRect(0, 0, 300, 200) + Lw({{100, 100}, {101.4, 100}, {101.4, 100.6}, {100, 100.6}}, {0, 1, 0, 1})}),
       P::None,
       2,
       300,
       200,
       60000,
       {0.84 + kPi * 0.09}},
      {"a polyline of vertices closed by its flag",
       DxfText({HeavyPolyline({{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}}, 1), 4}), P::None, 1, 300, 200, 60000},
      {"closed by repeating its first vertex, without a header",
       DxfText({HeavyPolyline({{0, 0}, {300, 0}, {300, 200}, {0, 200}, {0, 0}}, 0)}),
       P::None,
       1,
       300,
       200,
       60000,
       {},
       0,
       0,
       0,
       4},
      {"a polyline of vertices with a bulge",
       DxfText({HeavyPolyline({{0, 0}, {200, 0}, {200, 100}, {0, 100}}, 1, {0, 1, 0, 0})}), P::None, 1, 250, 100,
       20000 + kPi * 2500 / 2},
      {"a 3D polyline", DxfText({HeavyPolyline({{0, 0}, {300, 0}, {300, 200}, {0, 200}}, 9, {}, 25)}), P::None, 1, 300,
       200, 60000},
      {"a polyface mesh draws no outline", DxfText({HeavyPolyline({{0, 0}, {300, 0}, {300, 200}, {0, 200}}, 64)}),
       P::NothingToRead, 0, 0, 0, 0},
      {"a block inserted mirrored, scaled and turned",
       DxfText({InsertOf("ROOM", 500, 500, -2, 3, 90), -1, Block("ROOM", 10, 10, LwRect(10, 10, 110, 60))}), P::None, 1,
       150, 200, 30000},
      {"blocks within blocks",
       DxfText({InsertOf("OUTER", 1000, 1000, 1, 1, 180), -1,
                Block("INNER", 0, 0, Rect4(0, 0, 100, 100)) + Block("OUTER", 0, 0, InsertOf("inner", 50, 0, 2, 2))}),
       P::None, 1, 200, 200, 40000},
      // Six equal rooms side by side: the first is the room, the others lie
      // outside it and are left out.
      {"a block inserted as an array of 2 × 3",
       DxfText({InsertOf("ROOM", 0, 0, 1, 1, 0, {{70, "2"}, {71, "3"}, {44, "300"}, {45, "100"}}), -1,
                Block("ROOM", 0, 0, LwRect(0, 0, 100, 50))}),
       P::None, 1, 100, 50, 5000},
      {"a block inserted in a plane seen from below",
       DxfText({LwRect(-400, 0, 0, 300) + InsertOf("COLUMN", 200, 150, 1, 1, 0, kBelow), -1,
                Block("COLUMN", 0, 0, Circle(0, 0, 50))}),
       P::None,
       2,
       400,
       300,
       120000,
       {kPi * 2500}},
      {"a block that inserts itself",
       DxfText({InsertOf("LOOP", 0, 0), -1, Block("LOOP", 0, 0, DLine(0, 0, 100, 0) + InsertOf("LOOP", 0, 0))}),
       P::NoClosedContour, 0, 0, 0, 0},
      {"an ellipse",
       DxfText({{{0, "ELLIPSE"},
                 {10, "200"},
                 {20, "100"},
                 {30, "0"},
                 {11, "200"},
                 {21, "0"},
                 {31, "0"},
                 {40, "0.5"},
                 {41, "0"},
                 {42, NumText(2 * kPi)}}}),
       P::None, 1, 400, 200, kPi * 200 * 100},
      {"half an ellipse closed by a line",
       DxfText({Pairs{{0, "ELLIPSE"},
                      {10, "0"},
                      {20, "0"},
                      {30, "0"},
                      {11, "200"},
                      {21, "0"},
                      {31, "0"},
                      {40, "0.5"},
                      {41, "0"},
                      {42, NumText(kPi)}} +
                DLine(-200, 0, 200, 0)}),
       P::None, 1, 400, 100, kPi * 200 * 100 / 2},
      {"a rational spline that is a circle", DxfText({nurbsCircle}), P::None, 1, 200, 200, kPi * 1e4},
      {"a spline through its fit points alone", DxfText({fitSpline}), P::None, 1, 200, 200, kPi * 1e4},
      {"paper space is left out", DxfText({LwRect(0, 0, 400, 300) + LwRect(-1000, -1000, 1000, 1000, {{67, "1"}})}),
       P::None, 1, 400, 300, 120000},
      {"a drawing in millimetres", DxfText({LwRect(0, 0, 4000, 3000), 4}), P::None, 1, 400, 300, 120000},
      {"a drawing in metres", DxfText({LwRect(0, 0, 4, 3), 6}), P::None, 1, 400, 300, 120000},
      {"a drawing in inches", DxfText({LwRect(0, 0, 100, 50), 1}), P::None, 1, 254, 127, 254 * 127},
      {"a room beside a stray line, which is left out",
       DxfText({LwRect(0, 0, 400, 300) + DLine(500, 0, 600, 100)}),
       P::None,
       1,
       400,
       300,
       120000,
       {},
       1},
      {"equal rooms to the hundredth of a square metre", DxfText({LwRect(0, 0, 70, 70) + LwRect(100, 0, 170, 70.5)}),
       P::None, 1, 70, 70.5, 4935},
      // Refused, with the reason.
      {"a laser meter's open chain",
       DxfText({Lw({{0, 0},
                    {100, 0},
                    {100, 50},
                    {150, 50},
                    {150, 200},
                    {120, 200},
                    {120, 260},
                    {60, 260},
                    {60, 200},
                    {0, 200},
                    {0, 10}},
                   {}, false)}),
       P::NoClosedContour, 0, 0, 0, 0},
      {"a decimal comma",
       DxfText({DLine(0, 0, 400, 0) + Pairs{{0, "LINE"}, {10, "2,5"}, {20, "0"}, {11, "3"}, {21, "0"}}}),
       P::DecimalComma, 0, 0, 0, 0},
      {"nothing but text", DxfText({{{0, "TEXT"}, {10, "0"}, {20, "0"}, {1, "room"}}}), P::NothingToRead, 0, 0, 0, 0},
      {"a block never inserted", DxfText({{}, -1, Block("ROOM", 0, 0, LwRect(0, 0, 400, 300))}), P::NothingToRead, 0, 0,
       0, 0},
      {"an outline of 5 × 5 cm", DxfText({LwRect(0, 0, 5, 5), 5}), P::TooSmall, 1, 5, 5, 25},
      // A file without a unit is read in the unit its size suggests.
      {"a drawing in metres that says no unit", DxfText({LwRect(0, 0, 4, 3)}), P::None, 1, 400, 300, 120000},
      {"a binary file", QByteArray("AutoCAD Binary DXF\r\n\x1a\0", 22) + QByteArray(40, '\0'), P::Binary, 0, 0, 0, 0},
  };
  for (const DxfCase& c : cases) ExpectDrawing(c);
}

TEST(DxfReader, RefusalsSayWhy) {
  const auto text = [](vls::TextId n) { return QStringLiteral("<%1 %2 %3>").arg(n.number()); };
  const struct {
    const char* name;
    QByteArray dxf;
    QString message;
  } cases[] = {
      {"no entity", DxfText({}), "<1140 %2 %3>"},
      {"open lines", DxfText({DLine(0, 0, 100, 0) + DLine(100, 0, 100, 100) + DLine(500, 0, 600, 0)}), "<2503 2 %3>"},
      {"too small", DxfText({LwRect(0, 0, 4, 3.26), 5}), "<2504 4.0 3.3>"},
      {"too small in any unit, the file naming none", DxfText({LwRect(0, 0, 0.04, 0.03)}),
       "<2504 4.0 3.0>. <2302 <2305 %2 %3> %3>"},
      {"a decimal comma", DxfText({{{0, "CIRCLE"}, {10, "0"}, {20, "0"}, {40, "2,5"}}}), "<2501 %2 %3>"},
      {"binary", "AutoCAD Binary DXF\r\n", "<1714 %2 %3>"},
      {"a room", DxfText({LwRect(0, 0, 400, 300)}), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(CadProblemMessage(ReadCadDrawing(c.dxf, CadLabel), text), c.message) << c.name;
}

// ---- limits and stopping

// A DXF of many lines that close many small rooms, as big drawings hold.
QByteArray ManyRooms(int rooms) {
  Pairs entities;
  for (int k = 0; k < rooms; ++k) {
    const double x = 200.0 * (k % 100), y = 200.0 * (k / 100);
    entities += Rect4(x, y, x + 150, y + 120);
  }
  return DxfText({entities});
}

class StopAfter : public CadProgress {
 public:
  explicit StopAfter(int polls) : m_polls(polls) {}
  bool Continue(double done) override {
    EXPECT_GE(done, m_last) << "the share done never goes back";
    EXPECT_LE(done, 1.0);
    m_last = done;
    return ++m_seen < m_polls;
  }
  int Seen() const { return m_seen; }
  double Last() const { return m_last; }

 private:
  int m_polls;
  int m_seen = 0;
  double m_last = 0;
};

TEST(DxfReader, LargeDrawingsAreBoundedAndCanBeStopped) {
  const QByteArray big = ManyRooms(2000);  // 8,000 lines, some 90,000 lines of text
  {
    StopAfter never(1 << 30);
    const CadDrawing d = ReadCadDrawing(big, CadLabel, &never);
    EXPECT_EQ(d.problem, P::None);
    EXPECT_EQ(d.shapes.contours.size(), 1u);
    EXPECT_EQ(d.outline.outside, 1999) << "the other rooms lie beside the first";
    EXPECT_GT(never.Seen(), 3) << "the reading and the joining are both polled";
    EXPECT_GT(never.Last(), 0.7);
  }
  for (int polls : {1, 3}) {
    StopAfter soon(polls);
    EXPECT_EQ(ReadCadDrawing(big, CadLabel, &soon).problem, P::Cancelled) << polls;
  }
  // One room drawn as 300,000 segments, its walls straight runs of 75,000
  // points each: read whole it is the room of 4 corners; a stop asked for at
  // any poll from half-way on, the last one included, is a stop (the
  // merging of the walls once took minutes without a poll, and its preview
  // came after the user's "Отмена").
  {
    QList<QPointF> walls;
    const QPointF corners[] = {{0, 0}, {0, 2000}, {3000, 2000}, {3000, 0}};
    for (int c = 0; c < 4; ++c)
      for (int i = 0; i < 75000; ++i) walls << corners[c] + (corners[(c + 1) % 4] - corners[c]) * (i / 75000.0);
    const QByteArray rectangle = DxfText({Lw(walls), 5});
    StopAfter never(1 << 30);
    const CadDrawing whole = ReadCadDrawing(rectangle, CadLabel, &never);
    ASSERT_EQ(whole.problem, P::None);
    EXPECT_EQ(whole.outline.pointCount, 4);
    // The corners stay where they are drawn: a straight run that took in
    // the next wall's first point half a millimetre past the corner gives
    // the corner back.
    EXPECT_NEAR(whole.outline.mainArea, 6e6, 1e-6 * 6e6);
    const int polls = never.Seen();
    for (int stop : {polls / 2, polls - 1, polls}) {
      StopAfter halfWay(stop);
      EXPECT_EQ(ReadCadDrawing(rectangle, CadLabel, &halfWay).problem, P::Cancelled) << stop << " of " << polls;
    }
  }
  // A room with 20,000 specks (lines of up to 0.3 mm) crowded within 5 mm
  // in its middle, as a converter draws a detail: their ends, which almost
  // meet by the thousand, join apart from the room's walls, which come in
  // as the room; and a stop asked for at any of its polls from half-way on
  // is a stop (the joining of the crowded ends once ran for seconds
  // between two polls).
  {
    Pairs specks = Rect4(0, 0, 400, 300);
    std::mt19937 random(4242);
    std::uniform_real_distribution<double> place(-0.25, 0.25), step(-0.03, 0.03);
    for (int i = 0; i < 20000; ++i) {
      const double x = 200 + place(random), y = 150 + place(random);
      specks += DLine(x, y, x + step(random), y + step(random));
    }
    const QByteArray crowded = DxfText({specks});
    StopAfter never(1 << 30);
    const CadDrawing whole = ReadCadDrawing(crowded, CadLabel, &never);
    ASSERT_EQ(whole.problem, P::None);
    EXPECT_EQ(whole.outline.pointCount, 4);
    EXPECT_NEAR(whole.outline.mainArea, 120000, 1e-6 * 120000);
    const int polls = never.Seen();
    for (int stop : {polls / 2, (polls + polls / 2) / 2, polls - 1, polls}) {
      StopAfter halfWay(stop);
      EXPECT_EQ(ReadCadDrawing(crowded, CadLabel, &halfWay).problem, P::Cancelled) << stop << " of " << polls;
    }
  }
  const struct {
    const char* name;
    QByteArray dxf;
    CadLimits limits;
  } tooLarge[] = {
      {"too many bytes", big, {.bytes = 1000}},
      {"too many points", big, {.points = 1000}},
      {"too many entities", big, {.entities = 1000}},
      {"a block inserting itself three times",
       DxfText({InsertOf("LOOP", 0, 0), -1,
                Block("LOOP", 0, 0,
                      DLine(0, 0, 1, 0) + InsertOf("LOOP", 0, 0) + InsertOf("LOOP", 1, 0) + InsertOf("LOOP", 2, 0))}),
       {.entities = 100000}},
      {"an array of a billion inserts",
       DxfText({InsertOf("ROOM", 0, 0, 1, 1, 0, {{70, "32767"}, {71, "32767"}, {44, "10"}, {45, "10"}}), -1,
                Block("ROOM", 0, 0, {})}),
       {.entities = 100000}},
  };
  for (const auto& c : tooLarge) {
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(ReadCadDrawing(c.dxf, CadLabel, nullptr, c.limits).problem, P::TooLarge) << c.name;
    EXPECT_LT(clock.elapsed(), 20000) << c.name;
  }
}

// ---- the room among the drawing's outlines

// Small drawings, each of a way real files came in wrong: the room's own
// numbers, the cut-outs taken and what was left out.
TEST(DrawingRoom, EachDrawingComesInAsItsRoom) {
  // A closed spline of degree 1 through the corners and the middles of a
  // room's walls: straight runs of many points.
  Pairs spline{{0, "SPLINE"}, {8, "0"}, {100, "AcDbSpline"}, {70, "1"}, {71, "1"}, {72, "11"}, {73, "9"}};
  for (double k : {0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 8}) spline += {{40, NumText(k)}};
  for (const QPointF& p :
       QList<QPointF>{{0, 0}, {0, 150}, {0, 300}, {200, 300}, {400, 300}, {400, 150}, {400, 0}, {200, 0}, {0, 0}})
    spline += {{10, NumText(p.x())}, {20, NumText(p.y())}, {30, "0"}};
  const struct {
    const char* name;
    QByteArray dxf;
    double width, length, area;
    int corners, holes, leftOut, openChains;
  } cases[] = {
      {"a square beside an L",
       DxfText({Lw({{0, 0}, {0, 300}, {200, 300}, {200, 150}, {400, 150}, {400, 0}}) + LwRect(500, 0, 600, 100), 5}),
       400, 300, 90000, 6, 0, 1, 0},
      {"a ring across the wall and one inside",
       DxfText({LwRect(0, 0, 400, 300) + LwRect(350, 100, 450, 200) + LwRect(100, 100, 150, 150), 5}), 400, 300, 120000,
       4, 1, 1, 0},
      {"a frame around a room",
       DxfText({LwRect(-100, -100, 600, 500) + LwRect(0, 0, 400, 300) + LwRect(100, 100, 130, 130), 5}), 400, 300,
       120000, 4, 1, 1, 0},
      {"a room whose hole touches its walls is no frame", DxfText({LwRect(0, 0, 400, 300) + Circle(150, 150, 150), 5}),
       400, 300, 120000, 4, 1, 0, 0},
      {"a spline with straight runs", DxfText({spline, 5}), 400, 300, 120000, 4, 0, 0, 0},
      {"a hole touched by leader lines",
       DxfText({LwRect(0, 0, 400, 300) + DLine(100, 100, 150, 100) + DLine(150, 150, 250, 250) +
                    DLine(150, 150, 250, 200) + DLine(150, 100, 150, 150) + DLine(150, 150, 100, 150) +
                    DLine(100, 150, 100, 100),
                5}),
       400, 300, 120000, 4, 1, 0, 1},
      {"a file in metres without a unit", DxfText({LwRect(0, 0, 4, 3)}), 400, 300, 120000, 4, 0, 0, 0},
      // A leader runs from the room's corner to where the round hole's two
      // arcs meet: at either end three strokes meet, and the leader lies on
      // no ring. Followed at the corner, it used to take the hole into the
      // room's chain, which then closed neither.
      {"a round hole of two arcs reached by a leader from the room's corner",
       DxfText({Rect4(0, 0, 400, 300) + Arc(200, 150, 20, 0, 180) + Arc(200, 150, 20, 180, 360) + DLine(0, 0, 180, 150),
                5}),
       400, 300, 120000, 4, 1, 0, 1},
      {"the same leader drawn from the hole to the corner",
       DxfText({DLine(180, 150, 0, 0) + Arc(200, 150, 20, 180, 360) + Rect4(0, 0, 400, 300) + Arc(200, 150, 20, 0, 180),
                5}),
       400, 300, 120000, 4, 1, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CadDrawing d = ReadCadDrawing(c.dxf, CadLabel);
    ASSERT_EQ(d.problem, P::None);
    const AssembledOutline& o = d.outline;
    EXPECT_NEAR(o.width, c.width, 1e-6 * c.width);
    EXPECT_NEAR(o.length, c.length, 1e-6 * c.length);
    EXPECT_NEAR(o.mainArea, c.area, 1e-3 * c.area);
    EXPECT_EQ(o.pointCount, c.corners);
    EXPECT_EQ(o.holes, c.holes);
    EXPECT_EQ(o.crossing + o.outside, c.leftOut);
    EXPECT_EQ(o.openChains, c.openChains);
    ASSERT_EQ(int(d.shapes.contours.size()), 1 + c.holes);
    // Only the room's corners are named.
    for (size_t k = 1; k < d.shapes.contours.size(); ++k)
      for (const pointdata& p : d.shapes.contours[k]->Points) EXPECT_TRUE(p.name.isEmpty());
  }
}

// A box against the walls is cut from the room with the box's own corners
// (the room's wall taken through, not a hair's widening of the box), drawn
// exactly or a few tenths of a millimetre off the walls.
TEST(DrawingRoom, ANotchTakesTheCornersOfItsBox) {
  const struct {
    const char* name;
    Pairs box;
    const char* coordinates;
  } cases[] = {
      {"in the corner", LwRect(0, 0, 100, 100), "0;100;0;300;400;300;400;0;100;0;100;100;"},
      {"in the corner 0.3 mm off the walls", LwRect(0.03, 0.03, 100, 100), "0;100;0;300;400;300;400;0;100;0;100;100;"},
      {"on one wall", LwRect(150, 0, 250, 50), "0;0;0;300;400;300;400;0;250;0;250;50;150;50;150;0;"},
  };
  for (const auto& c : cases) {
    CadDrawing d = ReadCadDrawing(DxfText({LwRect(0, 0, 400, 300) + c.box, 5}), CadLabel);
    ASSERT_EQ(d.problem, P::None) << c.name;
    EXPECT_EQ(d.outline.holes, 0) << c.name;
    EXPECT_EQ(BuildOutlineTexts(d.shapes, d.outline).coordinates, c.coordinates) << c.name;
  }
}

// A file without a unit is shown in the unit its size suggests; another unit
// chosen scales it and says anew whether it is a room.
TEST(DrawingRoom, AFileWithoutAUnitTakesTheUnitItsSizeSuggests) {
  const struct {
    double w, h;
    DrawingUnit unit;
  } guesses[] = {{4, 3, DrawingUnit::Metre},
                 {400, 300, DrawingUnit::Centimetre},
                 {4000, 3000, DrawingUnit::Millimetre},
                 {0.04, 0.03, DrawingUnit::Metre}};
  for (const auto& g : guesses) {
    const CadDrawing d = ReadCadDrawing(DxfText({LwRect(0, 0, g.w, g.h)}), CadLabel);
    EXPECT_TRUE(d.unitless) << g.w;
    EXPECT_EQ(d.unit, g.unit) << g.w;
  }
  EXPECT_FALSE(ReadCadDrawing(DxfText({LwRect(0, 0, 4, 3), 6}), CadLabel).unitless);

  CadDrawing d = ReadCadDrawing(DxfText({LwRect(0, 0, 4, 3)}), CadLabel);
  const auto text = [](vls::TextId n) { return QStringLiteral("<%1>").arg(n.number()); };
  SetDrawingUnit(d, DrawingUnit::Centimetre, CadLabel);
  EXPECT_EQ(d.problem, P::TooSmall);
  EXPECT_DOUBLE_EQ(d.outline.width, 4);
  EXPECT_EQ(CadProblemMessage(d, text), "<2504>. <2302>") << "the refusal tells the unit it was read in";
  SetDrawingUnit(d, DrawingUnit::Inch, CadLabel);
  EXPECT_EQ(d.problem, P::TooSmall);
  SetDrawingUnit(d, DrawingUnit::Millimetre, CadLabel);
  EXPECT_NEAR(d.outline.width, 0.4, 1e-12);
  SetDrawingUnit(d, DrawingUnit::Metre, CadLabel);
  EXPECT_EQ(d.problem, P::None);
  EXPECT_NEAR(d.outline.mainArea, 120000, 1e-6);
  const OutlineTexts texts = BuildOutlineTexts(d.shapes, d.outline);
  EXPECT_TRUE(texts.drawing.startsWith("Last=4;0_1=300;1_2=400;")) << texts.drawing.toStdString();
}

// The polygon of a stored cut-out record, in the room's frame.
QList<QPointF> FormPoints(const QString& drawing, int number) {
  const QString head = QStringLiteral("Form%1(").arg(number);
  const qsizetype at = drawing.indexOf(head);
  if (at < 0) return {};
  const QString body = drawing.mid(at + head.size()).section(')', 0, 0);
  const QStringList values = body.split(',');
  QList<QPointF> out;
  for (qsizetype i = 5; i + 1 < values.size(); i += 2) out << QPointF(values[i].toDouble(), values[i + 1].toDouble());
  return out;
}

// A hole is stored with every point its curve needs: within a millimetre of
// the curve it was drawn as (thinning by area kept a slot's area and made its
// rounded ends single corners) and within 0.5 % of its area; the
// construction builds it with all its points, short sides and all (it used
// to drop every side of a centimetre or less, and with them small holes
// whole).
TEST(DrawingRoom, HolesKeepTheirShapeWhenStoredAndBuilt) {
  using vls::test::ArcPoints;
  using vls::test::BulgedRing;
  const QList<QPointF> slot{{195, 149}, {201, 149}, {201, 151}, {195, 151}};
  // Half a ring 1 cm wide with round ends, bent as the fixture's slots are.
  const QList<QPointF> bent{{190, 150}, {191, 150}, {209, 150}, {210, 150}};
  const QList<double> bentBulges{-1, 1, -1, -1};
  const struct {
    const char* name;
    Pairs hole;
    QList<QPointF> curve;  // the hole as drawn, finely
    int fewestPoints;
  } cases[] = {
      {"a round hole of 1 cm", Circle(200, 150, 0.5), ArcPoints({200, 150}, 0.5, 0, 2 * kPi), 8},
      {"a round hole of 1.5 cm", Circle(200, 150, 0.75), ArcPoints({200, 150}, 0.75, 0, 2 * kPi), 8},
      {"a round hole of 10 cm", Circle(200, 150, 5), ArcPoints({200, 150}, 5, 0, 2 * kPi), 8},
      {"a round hole of 1 m", Circle(200, 150, 50), ArcPoints({200, 150}, 50, 0, 2 * kPi), 8},
      {"a slot of 8 × 2 cm", Lw(slot, {0, 1, 0, 1}), BulgedRing(slot, {0, 1, 0, 1}), 6},
      {"a bent slot 1 cm wide", Lw(bent, bentBulges), BulgedRing(bent, bentBulges), 12},
      {"a square hole of 3 cm", LwRect(100, 100, 103, 103), {{100, 100}, {103, 100}, {103, 103}, {100, 103}}, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CadDrawing d = ReadCadDrawing(DxfText({LwRect(0, 0, 400, 300) + c.hole, 5}), CadLabel);
    ASSERT_EQ(d.problem, P::None);
    ASSERT_EQ(d.outline.holes, 1);
    EXPECT_EQ(d.outline.pointCount, 4) << "the room's corners alone";
    const OutlineTexts texts = BuildOutlineTexts(d.shapes, d.outline);
    // The record holds the hole across and along the room's upright side AB
    // from A, which is the room's corner (0, 0).
    const QList<QPointF> stored = FormPoints(texts.drawing, 1);
    ASSERT_GE(stored.size(), c.fewestPoints);
    EXPECT_LE(vls::test::RingsApart(stored, c.curve), 0.1);
    EXPECT_NEAR(EnclosedArea(stored), EnclosedArea(c.curve), 0.005 * EnclosedArea(c.curve));

    CVLSConstruct engine;
    ASSERT_TRUE(engine.BuildDrawing(texts.drawing, QString(), texts.coordinates, 0, true));
    ASSERT_EQ(engine.ContourX.size(), 2u);
    QList<QPointF> built;
    for (size_t i = 0; i < engine.ContourX[1].size(); ++i)
      built << QPointF(engine.ContourX[1][i], engine.ContourY[1][i]);
    EXPECT_EQ(built.size(), stored.size());
    EXPECT_LE(vls::test::RingsApart(built, c.curve), 0.1);
  }
}

// The drawing is built with side AB upright: an imported room starts at its
// upright wall, so that it keeps the orientation of its file, also when the
// file's first side is a short chord of a rounded corner.
TEST(DrawingRoom, AnImportedRoomKeepsItsOrientation) {
  const double b = std::tan(kPi / 8);  // a quarter turn
  const QByteArray rounded =
      DxfText({Lw({{380, 0}, {400, 20}, {400, 280}, {380, 300}, {20, 300}, {0, 280}, {0, 20}, {20, 0}},
                  {b, 0, b, 0, b, 0, b, 0}),
               5});
  CadDrawing d = ReadCadDrawing(rounded, CadLabel);
  ASSERT_EQ(d.problem, P::None);
  const OutlineTexts texts = BuildOutlineTexts(d.shapes, d.outline);
  CVLSConstruct engine;
  ASSERT_TRUE(engine.BuildDrawing(texts.drawing, QString(), texts.coordinates, 0, true));
  ASSERT_FALSE(engine.ContourX.empty());
  const auto [minX, maxX] = std::minmax_element(engine.ContourX[0].begin(), engine.ContourX[0].end());
  const auto [minY, maxY] = std::minmax_element(engine.ContourY[0].begin(), engine.ContourY[0].end());
  // Turned by 1°, the room would be 5 cm wider.
  EXPECT_NEAR(*maxX - *minX, 400, 0.5);
  EXPECT_NEAR(*maxY - *minY, 300, 0.5);
}

}  // namespace
