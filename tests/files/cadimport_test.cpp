// The CAD drawing import: the entities turned into pieces and rings (arc,
// circle, bulge and spline point counts), the outline assembly (joining,
// arcs laid over sides, the main contour, the move and the labels, the
// texts) and DXF files written by other programs.

#include "files/cadimport.h"

#include "construct/drawing/pointlabels.h"
#include "geometry/arcshape.h"
#include "geometry/contour.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace vls::files;

namespace {

constexpr double kDeg = std::numbers::pi / 180;

QString CadLabel(int i) { return vls::drawing::PointLabel(i, false); }

const CArcShape& ArcAt(const CadShapes& s, size_t i) { return dynamic_cast<const CArcShape&>(*s.segments.at(i)); }

TEST(CadEntities, ArcPointsAndMiddle)
{
  CadShapes s;
  AddCadArc(s, 0, 0, 100, 350 * kDeg, 10 * kDeg);
  const CArcShape& arc = ArcAt(s, 0);
  EXPECT_NEAR(arc.BasePoints[1].x, 100, 1e-9);
  EXPECT_NEAR(arc.BasePoints[1].y, 0, 1e-9);
  ASSERT_EQ(arc.Points.size(), 10);
  for (const pointdata& p : arc.Points) EXPECT_GT(p.x, 98) << "the short way through angle 0";

  const struct {
    double radius;
    int points;
  } counts[] = {{50, 10}, {100, 10}, {200, 20}, {500, 36}};
  for (const auto& c : counts) {
    CadShapes t;
    AddCadArc(t, 0, 0, c.radius, 0, 90 * kDeg);
    EXPECT_EQ(ArcAt(t, 0).Points.size(), c.points) << c.radius;
  }
}

TEST(CadEntities, CirclePointCounts)
{
  const struct {
    double radius;
    int points;
  } cases[] = {{20, 12}, {100, 25}, {1000, 250}};
  for (const auto& c : cases) {
    CadShapes s;
    AddCadCircle(s, 5, 5, c.radius);
    ASSERT_EQ(s.contours.size(), 1u);
    EXPECT_EQ(s.contours[0]->Points.size(), c.points) << c.radius;
    EXPECT_NEAR(s.contours[0]->Points[0].x, 5 + c.radius, 1e-9);  // from the point right of the centre
  }
}

TEST(CadEntities, PolylineBulgesAndDroppedVertices)
{
  {
    CadShapes s;
    AddCadPolyline(s, {{0, 0}, {200, 0}, {200, 100}}, {1, 0, 0});
    ASSERT_EQ(s.segments.size(), 1u);
    const CArcShape& arc = ArcAt(s, 0);
    EXPECT_NEAR(arc.BasePoints[1].x, 100, 1e-9);
    EXPECT_NEAR(arc.BasePoints[1].y, -100, 1e-9);
    EXPECT_NEAR(arc.Radius, 100, 1e-6);
    EXPECT_EQ(arc.Points.size(), 24);  // 25 cut to 24
  }
  {
    // A closing repeat of the first vertex and one 0.5 cm from the vertex
    // before are dropped.
    CadShapes s;
    AddCadPolyline(s, {{0, 0}, {100, 0}, {100.5, 0}, {100, 100}, {0.3, 0.2}}, {});
    ASSERT_EQ(s.contours.size(), 1u);
    EXPECT_EQ(s.contours[0]->Points.size(), 3);
  }
  {
    // Regression: a dropped vertex moved every later bulge onto the side
    // before its own.
    CadShapes s;
    AddCadPolyline(s, {{0, 0}, {0.5, 0}, {200, 0}, {200, 100}, {0, 100}}, {0, 0, 0, 0.5, 0});
    ASSERT_EQ(s.segments.size(), 1u);
    const CArcShape& arc = ArcAt(s, 0);
    EXPECT_DOUBLE_EQ(arc.BasePoints[0].x, 200);
    EXPECT_DOUBLE_EQ(arc.BasePoints[0].y, 100);
    EXPECT_DOUBLE_EQ(arc.BasePoints[2].x, 0);
    EXPECT_DOUBLE_EQ(arc.BasePoints[2].y, 100);
  }
}

// A clamped cubic with control points evenly along a straight line.
void StraightSpline(CadShapes& s, int m, double length)
{
  std::vector<double> control, knots{0, 0, 0, 0};
  for (int i = 0; i < m; ++i) control.insert(control.end(), {length * i / (m - 1), 0, 0});
  for (int i = 1; i <= m - 4; ++i) knots.push_back(double(i) / (m - 3));
  knots.insert(knots.end(), {1, 1, 1, 1});
  AddCadSpline(s, control, knots);
}

TEST(CadEntities, SplineSampling)
{
  const struct {
    const char* name;
    int controls;
    double length;
    int points;  // 0: no ring
  } cases[] = {
      {"10 cm or less gives nothing", 4, 9.5, 0},
      {"400 cut to 200", 12, 2000, 200},
      {"6 raised to 10", 4, 30, 10},
      {"raised to the control count", 40, 60, 40},
  };
  for (const auto& c : cases) {
    CadShapes s;
    StraightSpline(s, c.controls, c.length);
    if (c.points == 0) {
      EXPECT_TRUE(s.contours.empty()) << c.name;
      continue;
    }
    ASSERT_EQ(s.contours.size(), 1u) << c.name;
    const qsizetype n = s.contours[0]->Points.size();
    // t runs from 0 by T/N up to the last knot: N steps, the end point kept
    // unless the added steps pass it.
    EXPECT_TRUE(n == c.points || n == c.points + 1) << c.name << " " << n;
    EXPECT_NEAR(s.contours[0]->Points[0].x, 0, 1e-9) << c.name;
  }
  CadShapes none;
  AddCadSpline(none, {1, 2}, {0, 1});
  AddCadSpline(none, {1, 2, 3}, {});
  EXPECT_TRUE(none.contours.empty());
}

QList<QPointF> PointsOf(const CShape& c)
{
  QList<QPointF> out;
  for (const pointdata& p : c.Points) out.append({p.x, p.y});
  return out;
}

TEST(OutlineAssembly, JoiningLines)
{
  {
    CadShapes s;
    AddCadLine(s, 0, 0, 400, 0);
    AddCadLine(s, 400, 0, 400, 300);
    AddCadLine(s, 400, 300, 0, 300);
    AddCadLine(s, 0, 300, 0, 0);
    const auto outline = AssembleOutline(s, CadLabel);
    ASSERT_TRUE(outline);
    ASSERT_EQ(s.contours.size(), 1u);
    EXPECT_EQ(PointsOf(*s.contours[0]), (QList<QPointF>{{0, 0}, {400, 0}, {400, 300}, {0, 300}}));
    EXPECT_EQ(s.contours[0]->Points[3].name, "D");
    const OutlineTexts texts = BuildOutlineTexts(s, *outline);
    EXPECT_TRUE(texts.drawing.startsWith("Last=4;")) << texts.drawing.toStdString();
    EXPECT_EQ(texts.coordinates, "0;0;400;0;400;300;0;300;");
  }
  {
    // The second line drawn backwards starts at no point of the ring yet.
    CadShapes s;
    AddCadLine(s, 0, 0, 400, 0);
    AddCadLine(s, 400, 300, 400, 0);
    AddCadLine(s, 400, 300, 0, 300);
    AddCadLine(s, 0, 300, 0, 0);
    const auto outline = AssembleOutline(s, CadLabel);
    ASSERT_TRUE(outline);
    EXPECT_EQ(s.contours[0]->Points.size(), 2);
    EXPECT_TRUE(BuildOutlineTexts(s, *outline).drawing.isEmpty());
  }
  {
    CadShapes s;
    AddCadLine(s, 0, 0, 400, 0);
    EXPECT_FALSE(AssembleOutline(s, CadLabel));
    CadShapes empty;
    EXPECT_FALSE(AssembleOutline(empty, CadLabel));
  }
}

TEST(OutlineAssembly, BulgedSidesGiveWayToTheirArcs)
{
  const struct {
    const char* name;
    QList<double> bulges;
    int points;
  } cases[] = {
      // first side (0,0)->(200,0): its arc's 24 points replace both ends
      {"first side", {1, 0, 0, 0}, 24 + 2},
      // closing side (0,200)->(0,0): the arc ends on the first point, which stays
      {"closing side", {0, 0, 0, 1}, 3 + 23},
  };
  for (const auto& c : cases) {
    CadShapes s;
    AddCadPolyline(s, {{0, 0}, {200, 0}, {200, 200}, {0, 200}}, c.bulges);
    const auto outline = AssembleOutline(s, CadLabel);
    ASSERT_TRUE(outline) << c.name;
    const CShape& ring = *s.contours[0];
    EXPECT_EQ(ring.Points.size(), c.points) << c.name;
    // the bulge bends the side outwards (to the right of its direction), so
    // the drawing is moved up by the arc's 100 cm below the first side or
    // right by the arc left of the closing side
    EXPECT_GT(outline->width * outline->length, 200.0 * 200.0) << c.name;
    for (qsizetype i = 1; i < ring.Points.size(); ++i)
      EXPECT_FALSE(SamePoint(ring.Points[i].x, ring.Points[i].y, ring.Points[i - 1].x, ring.Points[i - 1].y))
          << c.name << " point " << i;
  }
}

TEST(OutlineAssembly, MainContourAndElementRecords)
{
  CadShapes s;
  AddCadPolyline(s, {{1100, 1100}, {1150, 1100}, {1150, 1150}, {1100, 1150}}, {});  // column
  AddCadPolyline(s, {{1000, 1000}, {1500, 1000}, {1500, 1400}, {1000, 1400}}, {});  // room
  const auto outline = AssembleOutline(s, CadLabel);
  ASSERT_TRUE(outline);
  EXPECT_EQ(outline->mainContour, 1);
  EXPECT_DOUBLE_EQ(outline->width, 500);
  EXPECT_DOUBLE_EQ(outline->length, 400);
  EXPECT_EQ(outline->pointCount, 8);
  EXPECT_EQ(s.contours[1]->Points[0].name, "E");
  const OutlineTexts texts = BuildOutlineTexts(s, *outline);
  EXPECT_EQ(texts.coordinates, "0;0;500;0;500;400;0;400;");
  const qsizetype record = texts.drawing.indexOf("Form1(15,2,4,0,4,");
  ASSERT_GT(record, 0) << texts.drawing.toStdString();
  EXPECT_TRUE(texts.drawing.endsWith(");"));
  // the column's corner (100, 100) of the room: across -100, along 100
  EXPECT_TRUE(texts.drawing.mid(record).startsWith("Form1(15,2,4,0,4,-100,100,")) << texts.drawing.toStdString();
}

TEST(OutlineAssembly, LabelsAndNarrowDrawings)
{
  CadShapes s;
  AddCadCircle(s, 0, 0, 20);  // 12
  AddCadCircle(s, 100, 0, 20);
  QList<QPointF> vertical{{7, 0}, {7, 10}, {7, 20}, {7, 30}, {7, 40}, {7, 50}};
  AddCadPolyline(s, vertical, {});
  const auto outline = AssembleOutline(s, CadLabel);
  ASSERT_TRUE(outline);
  EXPECT_EQ(outline->pointCount, 30);
  EXPECT_EQ(s.contours[2]->Points.last().name, "D1");
  EXPECT_EQ(s.contours[1]->Points[0].name, "M");

  CadShapes line;
  AddCadPolyline(line, vertical, {});
  const auto narrow = AssembleOutline(line, CadLabel);
  ASSERT_TRUE(narrow);
  EXPECT_DOUBLE_EQ(narrow->width, 1);
  EXPECT_DOUBLE_EQ(narrow->length, 50);
  EXPECT_EQ(narrow->mainContour, -1);
}

QByteArray DataFile(const char* name)
{
  QFile f(qEnvironmentVariable("VLS_TEST_DATA") + "/files/" + name);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
  return f.readAll();
}

TEST(DxfReader, EntitiesOfTheModelSpace)
{
  const QByteArray dxf =
      "  0\r\nSECTION\r\n  2\r\nBLOCKS\r\n  0\r\nLINE\r\n 10\r\n0\r\n 20\r\n0\r\n 11\r\n9\r\n 21\r\n9\r\n"
      "  0\r\nENDSEC\r\n"
      "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n"
      "  0\r\nLINE\r\n  8\r\n0\r\n 10\r\n0.0\r\n 20\r\n0.0\r\n 30\r\n0.0\r\n 11\r\n400.0\r\n 21\r\n0.0\r\n"
      "  0\r\nLINE\r\n 67\r\n1\r\n 10\r\n0\r\n 20\r\n0\r\n 11\r\n1\r\n 21\r\n1\r\n"
      "  0\r\nLINE\r\n 10\r\nabc\r\n 20\r\n0\r\n 11\r\n1\r\n 21\r\n1\r\n"
      "  0\r\nARC\r\n 10\r\n0\r\n 20\r\n0\r\n 40\r\n100\r\n 50\r\n350\r\n 51\r\n10\r\n"
      "  0\r\nCIRCLE\r\n 10\r\n0\r\n 20\r\n0\r\n 40\r\n100\r\n"
      "  0\r\nTEXT\r\n  1\r\nhello\r\n"
      "  0\r\nLWPOLYLINE\r\n 90\r\n3\r\n 70\r\n1\r\n 10\r\n0\r\n 20\r\n0\r\n 42\r\n1\r\n"
      " 10\r\n200\r\n 20\r\n0\r\n 10\r\n200\r\n 20\r\n100\r\n"
      "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
  const CadShapes s = ReadDxfDrawing(dxf);
  ASSERT_EQ(s.segments.size(), 3u);  // the line, the arc, the bulge's arc
  EXPECT_DOUBLE_EQ(s.segments[0]->Points[1].x, 400);
  EXPECT_NEAR(ArcAt(s, 1).BasePoints[1].x, 100, 1e-9);
  EXPECT_EQ(ArcAt(s, 2).Points.size(), 24);
  ASSERT_EQ(s.contours.size(), 2u);
  EXPECT_EQ(s.contours[0]->Points.size(), 25);
  EXPECT_EQ(s.contours[1]->Points.size(), 3);

  EXPECT_TRUE(ReadDxfDrawing("").contours.empty());
  EXPECT_TRUE(ReadDxfDrawing("  0\nSECTION\n  2\nENTITIES\n  0\nCIRCLE\n 10\n").contours.empty());
}

TEST(DxfReader, FilesOfOtherPrograms)
{
  {
    // A rectangle and two slots whose round ends are bulges.
    CadShapes s = ReadDxfDrawing(DataFile("rect_with_bulge_slot_holes_lwpoly_mm.dxf"));
    ASSERT_EQ(s.contours.size(), 3u);
    EXPECT_GE(s.segments.size(), 4u);
    const auto outline = AssembleOutline(s, CadLabel);
    ASSERT_TRUE(outline);
    ASSERT_GE(outline->mainContour, 0);
    for (size_t i = 0; i < s.contours.size(); ++i)
      if (int(i) != outline->mainContour) EXPECT_GT(s.contours[i]->Points.size(), 4) << "slot " << i;
    const OutlineTexts texts = BuildOutlineTexts(s, *outline);
    EXPECT_TRUE(texts.drawing.contains("Form2(15,2,"));
  }
  {
    // The letter A as two closed splines: the outline and its hole.
    CadShapes s = ReadDxfDrawing(DataFile("letter_A_closed_splines_cm.dxf"));
    ASSERT_EQ(s.contours.size(), 2u);
    for (const auto& c : s.contours) EXPECT_GE(c->Points.size(), 10);
    const auto outline = AssembleOutline(s, CadLabel);
    ASSERT_TRUE(outline);
    EXPECT_GE(outline->mainContour, 0);
  }
  EXPECT_TRUE(IsBinaryDxf(DataFile("binary_dxf_r12_three_lines.dxf")));
  EXPECT_FALSE(IsBinaryDxf(DataFile("letter_A_closed_splines_cm.dxf")));
  EXPECT_TRUE(ReadDxfDrawing(DataFile("binary_dxf_r12_three_lines.dxf")).segments.empty());
}


// A DXF text of (code, value) pairs; group codes right-aligned in three
// characters as CAD programs write them, or left-aligned.
QByteArray DxfOf(const QList<std::pair<int, QByteArray>>& pairs, bool leftAligned = false)
{
  QByteArray out;
  for (const auto& [code, value] : pairs) {
    const QByteArray c = QByteArray::number(code);
    out += (leftAligned ? c : QByteArray(qMax<qsizetype>(0, 3 - c.size()), ' ') + c) + "\r\n" + value + "\r\n";
  }
  return out;
}

QList<std::pair<int, QByteArray>> DxfEntities(const QList<std::pair<int, QByteArray>>& entities, int insunits = -1)
{
  QList<std::pair<int, QByteArray>> p;
  if (insunits >= 0) p += {{0, "SECTION"}, {2, "HEADER"}, {9, "$INSUNITS"}, {70, QByteArray::number(insunits)}, {0, "ENDSEC"}};
  p += {{0, "SECTION"}, {2, "ENTITIES"}};
  p += entities;
  p += {{0, "ENDSEC"}, {0, "EOF"}};
  return p;
}

QList<std::pair<int, QByteArray>> DxfRect(double w, double h, double x0 = 0, double y0 = 0)
{
  auto n = [](double v) { return QByteArray::number(v, 'g', 12); };
  return {{0, "LWPOLYLINE"}, {100, "AcDbPolyline"}, {90, "4"}, {70, "1"},
          {10, n(x0)},       {20, n(y0)},           {10, n(x0 + w)}, {20, n(y0)},
          {10, n(x0 + w)},   {20, n(y0 + h)},       {10, n(x0)},     {20, n(y0 + h)}};
}

TEST(DxfReader, DrawingsMeasuredInCentimetres)
{
  const struct {
    const char* name;
    QByteArray dxf;
    double width, length;
    int corners;
  } cases[] = {
      {"a 200 x 100 rectangle", DxfOf(DxfEntities(DxfRect(200, 100))), 200, 100, 4},
      {"left-aligned group codes", DxfOf(DxfEntities(DxfRect(200, 100)), true), 200, 100, 4},
      {"a millimetre drawing", DxfOf(DxfEntities(DxfRect(2000, 1000), 4)), 200, 100, 4},
      {"a metre drawing", DxfOf(DxfEntities(DxfRect(2, 1), 6)), 200, 100, 4},
      {"an inch drawing", DxfOf(DxfEntities(DxfRect(100, 50), 1)), 254, 127, 4},
      {"a unitless drawing", DxfOf(DxfEntities(DxfRect(200, 100), 0)), 200, 100, 4},
      {"far from the origin", DxfOf(DxfEntities(DxfRect(200, 100, 5e6, -3e6))), 200, 100, 4},
  };
  for (const auto& c : cases) {
    CadShapes s = ReadDxfDrawing(c.dxf);
    const auto outline = AssembleOutline(s, CadLabel);
    ASSERT_TRUE(outline) << c.name;
    EXPECT_NEAR(outline->width, c.width, 1e-6) << c.name;
    EXPECT_NEAR(outline->length, c.length, 1e-6) << c.name;
    EXPECT_EQ(outline->pointCount, c.corners) << c.name;
    EXPECT_NEAR(s.contours[0]->Points[0].x, 0, 1e-6) << c.name;
  }
}

TEST(DxfReader, EntitiesReadOneByOne)
{
  using Pairs = QList<std::pair<int, QByteArray>>;
  const Pairs circle40{{0, "CIRCLE"}, {10, "0"}, {20, "0"}, {40, "40"}};
  const Pairs circle100{{0, "CIRCLE"}, {10, "0"}, {20, "0"}, {40, "100"}};
  const Pairs noRadius{{0, "CIRCLE"}, {10, "500"}, {20, "0"}};
  const Pairs huge{{0, "CIRCLE"}, {10, "0"}, {20, "0"}, {40, "1e12"}};
  const Pairs bulge{{0, "LWPOLYLINE"}, {90, "2"}, {10, "0"}, {20, "0"}, {42, "1"}, {10, "2"}, {20, "0"}};
  Pairs closedSpline{{0, "SPLINE"}, {100, "AcDbSpline"}, {74, "8"}};
  Pairs openSpline = closedSpline;
  for (int k = 0; k < 8; ++k) {
    const double a = 2 * std::numbers::pi * k / 7;  // the eighth repeats the first
    closedSpline += {{11, QByteArray::number(300 * std::cos(a), 'f', 6)}, {21, QByteArray::number(200 * std::sin(a), 'f', 6)}};
    openSpline += {{11, QByteArray::number(40 * k)}, {21, QByteArray::number(k % 2 * 30)}};
  }
  const struct {
    const char* name;
    Pairs entities;
    QList<int> ringPoints;
    QList<int> arcPoints;
  } cases[] = {
      {"circle r40", circle40, {12}, {}},
      {"circle r100", circle100, {25}, {}},
      {"no radius carried over", circle40 + noRadius, {12}, {}},
      {"a huge circle is capped", huge, {10000}, {}},
      {"bulge 1 on a chord of 2", bulge, {2}, {6}},
      {"open spline through fit points", openSpline, {}, {}},
  };
  for (const auto& c : cases) {
    const CadShapes s = ReadDxfDrawing(DxfOf(DxfEntities(c.entities)));
    QList<int> rings, arcs;
    for (const auto& r : s.contours) rings << int(r->Points.size());
    for (const auto& a : s.segments) arcs << int(a->Points.size());
    EXPECT_EQ(rings, c.ringPoints) << c.name;
    EXPECT_EQ(arcs, c.arcPoints) << c.name;
  }
  {
    // The half circle of the bulge runs from its vertex to the next one,
    // bending to the right of the chord.
    const CadShapes s = ReadDxfDrawing(DxfOf(DxfEntities(bulge)));
    const CArcShape& arc = ArcAt(s, 0);
    EXPECT_NEAR(arc.Radius, 1, 1e-9);
    EXPECT_NEAR(arc.Points.first().x, 0, 1e-9);
    EXPECT_NEAR(arc.Points.last().x, 2, 1e-9);
    EXPECT_NEAR(arc.BasePoints[1].y, -1, 1e-9);
  }
  {
    // A closed spline of 8 fit points: 24 curve points, the last repeating
    // the first and dropped.
    const CadShapes s = ReadDxfDrawing(DxfOf(DxfEntities(closedSpline)));
    ASSERT_EQ(s.contours.size(), 1u);
    EXPECT_LE(s.contours[0]->Points.size(), 23);
    EXPECT_GE(s.contours[0]->Points.size(), 20);
    EXPECT_NEAR(s.contours[0]->Points[0].x, 300, 1e-6);
  }
}

}  // namespace
