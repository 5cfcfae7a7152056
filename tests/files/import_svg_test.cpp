// The SVG drawing reader and what its contours become: elements, units,
// transforms and skipped parts of the file, the path grammar, curve and ring
// point counts, cleaning, orientation, scaling, the drawing text's side,
// angle and figure records, and a drawing that the construction engine
// builds with its figure inside the outline.

#include "construct/vlsconstructunit.h"
#include "files/import/svgcontours.h"
#include "files/import/svgimport.h"
#include "files/import/svgreader.h"
#include "tests/support/curvedistance.h"

#include <QFile>
#include <QPolygonF>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace vls::files::import;

namespace {

// A root in which one user unit is one centimetre.
QByteArray SvgCm(const char* body) {
  return QByteArray(
             "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1000cm\" height=\"1000cm\" "
             "viewBox=\"0 0 1000 1000\">") +
         body + "</svg>";
}

QByteArray SvgFixture(const char* name) {
  QFile f(qEnvironmentVariable("VLS_TEST_DATA") + "/files/svg/" + name);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool SvgNear(const SvgContour& got, const SvgContour& want, double tolerance = 1e-6) {
  if (got.size() != want.size()) return false;
  for (qsizetype i = 0; i < got.size(); ++i)
    if (std::abs(got[i].x() - want[i].x()) > tolerance || std::abs(got[i].y() - want[i].y()) > tolerance) return false;
  return true;
}

std::string SvgShow(const SvgContour& c) {
  std::string s;
  for (const QPointF& p : c) s += "(" + std::to_string(p.x()) + "," + std::to_string(p.y()) + ")";
  return s;
}

TEST(SvgReader, ElementsInCentimetresWithYUp) {
  const struct {
    const char* body;
    QList<SvgContour> want;
  } cases[] = {
      {"<rect x=\"10\" y=\"20\" width=\"30\" height=\"40\"/>", {{{10, -60}, {10, -20}, {40, -20}, {40, -60}}}},
      {"<rect height=\"40\" width=\"30\" y=\"20\" x=\"10\" rx=\"0\" ry=\"4\" stroke-width=\"2\"/>",
       {{{10, -60}, {10, -20}, {40, -20}, {40, -60}}}},
      {"<polygon points=\"0,0 100,0 100,50\"/>", {{{0, 0}, {100, 0}, {100, -50}}}},
      {"<polyline points=\"0 0 100 0 100 50 \"/>", {{{0, 0}, {100, 0}, {100, -50}}}},
      {"<polygon points=\"0, 0 100, 0\n100,50\"/>", {{{0, 0}, {100, 0}, {100, -50}}}},
      // Each element reads its own attributes only: no x here, so 0.
      {"<rect y=\"0\" width=\"10\" height=\"10\"/><circle cx=\"5\" cy=\"5\" r=\"1\"/>",
       {{{0, -10}, {0, 0}, {10, 0}, {10, -10}}, EllipseRing(5, -5, 1, -1)}},
      // Nothing drawn: defs, clip paths, comments, an empty rect.
      {"<defs><polygon points=\"0,0 1,0 1,1\"/></defs><clipPath><rect width=\"5\" height=\"5\"/></clipPath>"
       "<!-- <polygon points=\"0,0 1,0 1,1\"/> --><rect width=\"0\" height=\"5\"/>",
       {}},
  };
  for (const auto& c : cases) {
    const SvgDrawing d = ReadSvgDrawing(SvgCm(c.body));
    ASSERT_TRUE(d.ok) << c.body << d.error.toStdString();
    ASSERT_EQ(d.contours.size(), c.want.size()) << c.body;
    for (qsizetype k = 0; k < c.want.size(); ++k)
      EXPECT_TRUE(SvgNear(d.contours[k], c.want[k])) << c.body << " " << SvgShow(d.contours[k]);
  }
}

// A rect with rounded corners is a room with round corners: each corner a
// quarter of an ellipse, within a millimetre of it, as a path drawing the same
// shape would give; the radius not given takes the other one, and neither is
// more than half its side.
TEST(SvgReader, RoundedRectanglesKeepTheirCornersAsArcs) {
  const struct {
    const char* body;
    double rx, ry;  // in force
  } cases[] = {
      {"<rect x=\"10\" y=\"20\" width=\"400\" height=\"300\" rx=\"50\" ry=\"30\"/>", 50, 30},
      {"<rect x=\"10\" y=\"20\" width=\"400\" height=\"300\" rx=\"40\"/>", 40, 40},
      {"<rect x=\"10\" y=\"20\" width=\"400\" height=\"300\" ry=\"25mm\"/>", 2.5 * 96 / 2.54, 2.5 * 96 / 2.54},
      {"<rect x=\"10\" y=\"20\" width=\"400\" height=\"300\" rx=\"300\"/>", 200, 150},
      {"<rect x=\"10\" y=\"20\" width=\"400\" height=\"300\" rx=\"-5\" ry=\"20\"/>", 20, 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    const SvgDrawing d = ReadSvgDrawing(SvgCm(c.body));
    ASSERT_TRUE(d.ok);
    ASSERT_EQ(d.contours.size(), 1);
    EXPECT_FALSE(d.open[0]);
    // The outline as drawn, y up: straight sides between quarter ellipses.
    const double x0 = 10, y0 = -20, w = 400, h = 300;
    QList<QPointF> curve;
    const QPointF centres[] = {
        {x0 + w - c.rx, y0 - c.ry}, {x0 + c.rx, y0 - c.ry}, {x0 + c.rx, y0 - h + c.ry}, {x0 + w - c.rx, y0 - h + c.ry}};
    for (int k = 0; k < 4; ++k)
      for (int i = 0; i <= 500; ++i) {
        const double t = (k + i / 500.0) * std::numbers::pi / 2;
        curve << centres[k] + QPointF(c.rx * std::cos(t), c.ry * std::sin(t));
      }
    EXPECT_LE(vls::test::RingsApart(d.contours[0], curve), 0.1);
    // Made a room, its round corners are more than four.
    const std::optional<SvgRoom> room = PrepareSvgContours(d);
    ASSERT_TRUE(room);
    const QByteArray text = SvgDrawingText(room->contours);
    EXPECT_GT(QString::fromLatin1(text).section(u';', 0, 0).mid(5).toInt(), 4) << text.left(80).constData();
  }
}

TEST(SvgReader, TransformsUnitsAndViewBox) {
  const struct {
    const char* svg;
    SvgContour want;
  } cases[] = {
      // 96 px to the inch without units.
      {"<svg xmlns=\"http://www.w3.org/2000/svg\"><polygon points=\"0,0 96,0 96,96\"/></svg>",
       {{0, 0}, {2.54, 0}, {2.54, -2.54}}},
      // A millimetre page: one user unit is a millimetre.
      {"<svg width=\"210mm\" height=\"297mm\" viewBox=\"0 0 210 297\"><polygon points=\"0,0 100,0 100,50\"/></svg>",
       {{0, 0}, {10, 0}, {10, -5}}},
      // The viewBox origin is the page's corner.
      {"<svg width=\"100cm\" height=\"100cm\" viewBox=\"50 50 100 100\"><polygon points=\"50,50 60,50 60,60\"/></svg>",
       {{0, 0}, {10, 0}, {10, -10}}},
      // Element lengths with units in a px page.
      {"<svg><rect x=\"0\" y=\"0\" width=\"1in\" height=\"2.54cm\"/></svg>",
       {{0, -2.54}, {0, 0}, {2.54, 0}, {2.54, -2.54}}},
      // Group and element transforms, the element's own first.
      {"<svg width=\"100cm\" height=\"100cm\" viewBox=\"0 0 100 100\"><g transform=\"translate(10 20)\">"
       "<polygon transform=\"scale(2)\" points=\"0,0 5,0 5,5\"/></g></svg>",
       {{10, -20}, {20, -20}, {20, -30}}},
      {"<svg width=\"100cm\" height=\"100cm\" viewBox=\"0 0 100 100\">"
       "<polygon transform=\"rotate(90 10 10)\" points=\"10,10 20,10 20,20\"/></svg>",
       {{10, -10}, {10, -20}, {0, -20}}},
      {"<svg width=\"100cm\" height=\"100cm\" viewBox=\"0 0 100 100\">"
       "<polygon transform=\"matrix(1 0 0 1 5 6),scale(3)\" points=\"1,1 2,1 2,2\"/></svg>",
       {{8, -9}, {11, -9}, {11, -12}}},
  };
  for (const auto& c : cases) {
    const SvgDrawing d = ReadSvgDrawing(QByteArray(c.svg));
    ASSERT_TRUE(d.ok) << c.svg;
    ASSERT_EQ(d.contours.size(), 1) << c.svg;
    EXPECT_TRUE(SvgNear(d.contours[0], c.want, 1e-9)) << c.svg << " " << SvgShow(d.contours[0]);
  }
}

TEST(SvgReader, FilesThatAreNoDrawing) {
  for (const char* bytes : {"", "not xml at all", "<html><body/></html>", "<svg><polygon points=\"0,0 1,0\"></svg>",
                            "<svg><polygon points=\"0,0 1,0 1,1\"/>"}) {
    const SvgDrawing d = ReadSvgDrawing(QByteArray(bytes));
    EXPECT_FALSE(d.ok) << bytes;
    EXPECT_TRUE(d.contours.isEmpty()) << bytes;
  }
}

TEST(SvgPathData, CommandsRelativeAbsoluteAndImplicit) {
  const struct {
    const char* d;
    QList<SvgContour> want;
  } cases[] = {
      {"m 10,20 l 5,5 5,-5", {{{10, 20}, {15, 25}, {20, 20}}}},
      {"M 10,20 L 30,40 50,60 ", {{{10, 20}, {30, 40}, {50, 60}}}},
      {"M10,20L30,40", {{{10, 20}, {30, 40}}}},
      {"M 10,20 30,40 Z", {{{10, 20}, {30, 40}}}},  // further pairs of a move are lines
      {"m 10 20 5 5", {{{10, 20}, {15, 25}}}},
      {"M 10 , 20 L 30 40", {{{10, 20}, {30, 40}}}},  // blanks around commas
      {"M1.5.5L-1-2e1", {{{1.5, 0.5}, {-1, -20}}}},   // numbers that run together
      {"M 0 0 H 10 V 5 h -10 v -5", {{{0, 0}, {10, 0}, {10, 5}, {0, 5}, {0, 0}}}},
      {"M 0 0 L 10 0 L 10 10 Z m 20 0 l 5 0 l 0 5 z",  // a second move from the closed start
       {{{0, 0}, {10, 0}, {10, 10}}, {{20, 0}, {25, 0}, {25, 5}}}},
      {"M 0 0 L 10 0 10 10 z L 0 10", {{{0, 0}, {10, 0}, {10, 10}}, {{0, 0}, {0, 10}}}},  // drawing on after close
      {"M 0 0 L 10 0 L 10 10 X 5 5", {{{0, 0}, {10, 0}, {10, 10}}}},                      // an error ends the data
      {"M 0 0 L 10", {{{0, 0}}}},
      {"L 10 10 M 0 0", {}},  // no move first: nothing
      {"", {}},
  };
  for (const auto& c : cases) {
    const QList<SvgContour> got = ReadSvgPathData(QString::fromLatin1(c.d));
    ASSERT_EQ(got.size(), c.want.size()) << c.d;
    for (qsizetype k = 0; k < got.size(); ++k) EXPECT_TRUE(SvgNear(got[k], c.want[k])) << c.d << " " << SvgShow(got[k]);
  }
}

TEST(SvgPathData, CurvesAndArcsAreFlattened) {
  // A cubic that runs straight has no points between its ends, however long
  // it is: its points are those its curve needs, not steps of so many of the
  // file's units (which would put 2 to 30 points on these, each the middle of
  // its neighbours). A segment's first point is the one it starts from,
  // written once, also right after a move.
  for (double length : {60.0, 150.0, 615.0, 1500.0}) {
    const QList<SvgContour> cubic = ReadSvgPathData(
        QStringLiteral("M 5,5 C %1,5 %2,5 %3,5").arg(5 + length / 3).arg(5 + 2 * length / 3).arg(5 + length));
    ASSERT_EQ(cubic.size(), 1) << length;
    EXPECT_TRUE(SvgNear(cubic[0], {{5, 5}, {5 + length, 5}})) << length << " " << SvgShow(cubic[0]);
  }
  // Relative: all six numbers from the segment's start; a second segment
  // from the first one's end.
  const QList<SvgContour> rel = ReadSvgPathData(u"m 10,10 c 0,0 0,100 100,100 0,0 0,0 0,0");
  ASSERT_EQ(rel.size(), 1);
  EXPECT_EQ(rel[0].last(), QPointF(110, 110));
  // Smooth cubic, quadratic, smooth quadratic and arcs end where they say.
  const struct {
    const char* d;
    QPointF end;
  } ends[] = {
      {"M 0 0 C 0 10 10 10 10 0 S 20 -10 20 0", {20, 0}},
      {"M 0 0 Q 5 10 10 0 T 20 0", {20, 0}},
      {"M 0 0 q 5 10 10 0 t 10 0", {20, 0}},
      {"M 0 0 A 10 10 0 0 1 20 0", {20, 0}},
      {"M 0 0 a 10 5 30 1 0 20 0", {20, 0}},
      {"M 0 0 A 1 1 0 0 1 100 0", {100, 0}},        // radii too small grow to reach
      {"M 0 0 A 0 10 0 0 1 20 0", {20, 0}},         // a zero radius is a line
      {"M 0 0 A 1e300 1e300 0 0 1 20 0", {20, 0}},  // radii beyond range: a line
  };
  for (const auto& e : ends) {
    const QList<SvgContour> got = ReadSvgPathData(QString::fromLatin1(e.d));
    ASSERT_EQ(got.size(), 1) << e.d;
    EXPECT_NEAR(got[0].last().x(), e.end.x(), 1e-9) << e.d;
    EXPECT_NEAR(got[0].last().y(), e.end.y(), 1e-9) << e.d;
  }
  // A half circle of radius 10 stays on its circle, with points between.
  const QList<SvgContour> arc = ReadSvgPathData(u"M 0 0 A 10 10 0 0 1 20 0");
  EXPECT_GT(arc[0].size(), 3);
  for (const QPointF& p : arc[0]) EXPECT_NEAR(std::hypot(p.x() - 10, p.y()), 10.0, 0.05);
  // Sweep flag 1 runs toward growing angles: from (0,0) to (20,0) about
  // (10,0) through (10,-10).
  EXPECT_LT(arc[0][arc[0].size() / 2].y(), 0);
}

QPointF CubicPoint(QPointF p0, QPointF p1, QPointF p2, QPointF p3, double t) {
  const double u = 1 - t;
  return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}

double ChordDistance(QPointF p, QPointF a, QPointF b) {
  const QPointF d = b - a;
  const double length = std::hypot(d.x(), d.y());
  return length > 0 ? std::abs((p.x() - a.x()) * d.y() - (p.y() - a.y()) * d.x()) / length
                    : std::hypot(p.x() - a.x(), p.y() - a.y());
}

TEST(SvgFlattening, CurvesStayWithinTheDeviationOfTheirRealSize) {
  // A quarter circle as one cubic, in files whose unit is a tenth of a
  // millimetre, a millimetre, a centimetre and a metre: the chords keep
  // within 1 mm of the real curve, and within a thousandth of its size.
  const double k = 0.5523;
  const QPointF p0(10, 0), p1(10, 10 * k), p2(10 * k, 10), p3(0, 10);
  for (double cmPerUnit : {0.01, 0.1, 1.0, 100.0}) {
    const QList<QPointF> p = FlattenCubicCurve(p0, p1, p2, p3, cmPerUnit);
    ASSERT_GE(p.size(), 3) << cmPerUnit;
    EXPECT_EQ(p.first(), p0);
    EXPECT_EQ(p.last(), p3);
    const int n = int(p.size()) - 1;
    double worst = 0;
    for (int i = 0; i < n; ++i)
      worst = std::max(worst, ChordDistance(CubicPoint(p0, p1, p2, p3, (i + 0.5) / n), p[i], p[i + 1]));
    const double realSize = 10 * cmPerUnit;
    EXPECT_LE(worst * cmPerUnit, 0.1 + 1e-9) << cmPerUnit;
    EXPECT_LE(worst * cmPerUnit, realSize * 0.002) << cmPerUnit;
  }
  const QList<QPointF> still = FlattenCubicCurve({10, 10}, {10, 10}, {10, 10}, {10, 10});
  EXPECT_EQ(still, (QList<QPointF>{{10, 10}, {10, 10}}));
}

TEST(SvgRings, RingsStayWithinTheDeviation) {
  for (double r : {0.5, 5.0, 100.0, 5000.0})
    for (double cmPerUnit : {0.1, 1.0}) {
      const QList<QPointF> ring = EllipseRing(10, 20, r, r, cmPerUnit);
      ASSERT_GE(ring.size(), 8) << r;
      EXPECT_NEAR(ring[0].x(), 10 + r, 1e-9);
      EXPECT_NEAR(ring[0].y(), 20, 1e-9);
      EXPECT_GT(ring[1].y(), 20) << "turning from +x toward +y";
      const QPointF mid = (ring[0] + ring[1]) / 2;
      const double sagitta = (r - std::hypot(mid.x() - 10, mid.y() - 20)) * cmPerUnit;
      EXPECT_LE(sagitta, std::min(0.1, r * cmPerUnit / 1000) * 1.0001) << r << " " << cmPerUnit;
    }
  EXPECT_EQ(EllipseRing(0, 0, 0, 0).size(), 8) << "a circle of radius 0 is a point, however many times";
}

TEST(SvgReader, SmallUnitsKeepTheAreaOfCurves) {
  // A circle of radius 1 cm drawn as two arcs in a millimetre file, and a
  // 5 × 3 m room with a round bay in a metre file.
  const struct {
    const char* name;
    QByteArray svg;
    double area;  // cm²
  } cases[] = {
      {"millimetres",
       "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20mm\" height=\"20mm\" viewBox=\"0 0 20 20\">"
       "<path d=\"M 20 10 A 10 10 0 0 1 0 10 A 10 10 0 0 1 20 10 z\"/></svg>",
       std::numbers::pi},
      {"metres",
       "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"500cm\" height=\"500cm\" viewBox=\"0 0 5 5\">"
       "<path d=\"M 0 0 H 5 V 3 H 3.5 C 3.5 4.3 1.5 4.3 1.5 3 H 0 z\"/></svg>",
       0},  // compared with a fine flattening of the same curve below
  };
  for (const auto& c : cases) {
    const SvgDrawing d = ReadSvgDrawing(c.svg);
    ASSERT_TRUE(d.ok) << c.name;
    ASSERT_EQ(d.contours.size(), 1) << c.name;
    double area = 0;
    const SvgContour& ring = d.contours[0];
    for (qsizetype i = 0; i < ring.size(); ++i)
      area += ring[i].x() * ring[(i + 1) % ring.size()].y() - ring[(i + 1) % ring.size()].x() * ring[i].y();
    area = std::abs(area) / 2;
    double want = c.area;
    if (want == 0) {
      // The bay's cubic sampled finely, in metres, then in cm².
      QPolygonF fine{{0, 0}, {5, 0}, {5, 3}};
      for (int i = 0; i <= 10000; ++i) fine << CubicPoint({3.5, 3}, {3.5, 4.3}, {1.5, 4.3}, {1.5, 3}, i / 10000.0);
      fine << QPointF(0, 3);
      double sum = 0;
      for (qsizetype i = 0; i < fine.size(); ++i)
        sum += fine[i].x() * fine[(i + 1) % fine.size()].y() - fine[(i + 1) % fine.size()].x() * fine[i].y();
      want = std::abs(sum) / 2 * 1e4;
    }
    EXPECT_NEAR(area, want, 0.005 * want) << c.name;
  }
}

TEST(SvgOutline, TheRoomIsTheFirstUsableContourAndOpenLinesAreNoCutOuts) {
  const struct {
    const char* name;
    const char* body;
    QList<QSizeF> sizes;  // of the contours the preview gets, room first
  } cases[] = {
      {"a circle of radius 0 before the room",
       "<circle cx=\"5\" cy=\"5\" r=\"0\"/><rect x=\"0\" y=\"0\" width=\"400\" height=\"300\"/>",
       {{400, 300}}},
      {"a polygon folded flat before the room",
       "<polygon points=\"0,0 50,0 100,0\"/><rect x=\"0\" y=\"0\" width=\"400\" height=\"300\"/>",
       {{400, 300}}},
      {"an open subpath is a line, not a cut-out",
       "<rect x=\"0\" y=\"0\" width=\"400\" height=\"300\"/><path d=\"M 10 10 L 60 10 L 60 40\"/>",
       {{400, 300}}},
      {"a subpath closed by its command or by ending at its start is one",
       "<rect x=\"0\" y=\"0\" width=\"400\" height=\"300\"/>"
       "<path d=\"M 10 10 L 60 10 L 60 40 z M 100 100 L 150 100 L 150 120 L 100 100\"/>",
       {{400, 300}, {50, 30}, {50, 20}}},
      {"an open first subpath is still the room", "<path d=\"M 0 0 L 400 0 L 400 300 L 0 300\"/>", {{400, 300}}},
      {"nothing with an area", "<circle r=\"0\"/><path d=\"M 0 0 L 10 10\"/>", {}},
  };
  for (const auto& c : cases) {
    const std::optional<SvgRoom> room = PrepareSvgContours(ReadSvgDrawing(SvgCm(c.body)));
    const std::optional<QList<SvgContour>> got = room ? std::optional(room->contours) : std::nullopt;
    if (c.sizes.isEmpty()) {
      EXPECT_FALSE(got) << c.name;
      continue;
    }
    ASSERT_TRUE(got) << c.name;
    ASSERT_EQ(got->size(), c.sizes.size()) << c.name;
    for (qsizetype k = 0; k < got->size(); ++k) {
      const QRectF box = QPolygonF((*got)[k]).boundingRect();
      EXPECT_NEAR(box.width(), c.sizes[k].width(), 1e-6) << c.name << " " << k;
      EXPECT_NEAR(box.height(), c.sizes[k].height(), 1e-6) << c.name << " " << k;
    }
  }
  // A gzip-compressed file is told apart from a broken one.
  const SvgDrawing packed = ReadSvgDrawing(QByteArray("\x1f\x8b\x08\x00", 4) + QByteArray(20, 'x'));
  EXPECT_TRUE(packed.compressed);
  EXPECT_FALSE(packed.ok);
  EXPECT_FALSE(ReadSvgDrawing("<svg").compressed);
}

TEST(SvgCleaning, MiddlePointsCloseStepsAndShortContours) {
  const struct {
    const char* name;
    QList<SvgContour> in;
    QList<SvgContour> want;
  } cases[] = {
      {"middle of a side",
       {{{0, 0}, {50, 0}, {100, 0}, {100, 100}, {0, 100}}},
       {{{0, 0}, {100, 0}, {100, 100}, {0, 100}}}},
      {"middles as read", {{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 3}, {0, 3}}}, {{{0, 0}, {3, 0}, {3, 3}, {0, 3}}}},
      {"last point between its neighbours",
       {{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 5}}},
       {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}}},
      {"repeated first point",
       {{{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}},
       {{{0, 0}, {100, 0}, {100, 100}, {0, 100}}}},
      {"two points are no contour",
       {{{0, 0}, {10, 0}}, {{0, 0}, {100, 0}, {100, 100}}},
       {{{0, 0}, {100, 0}, {100, 100}}}},
      // A thousandth of the drawing's size: on a 1000-unit drawing 1.0
      // apart is dropped, 1.0001 kept.
      {"close steps on a large drawing",
       {{{0, 0}, {1000, 0}, {1000, 1000}, {1, 1000}, {0, 1000}}, {{500, 500}, {501.0001, 500}, {501, 600}}},
       {{{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}, {{500, 500}, {501.0001, 500}, {501, 600}}}},
      // A drawing in small units keeps its points.
      {"small units",
       {{{0, 0}, {0.5, 0}, {0.5, 0.5}, {0.2, 0.7}, {0, 0.5}}},
       {{{0, 0}, {0.5, 0}, {0.5, 0.5}, {0.2, 0.7}, {0, 0.5}}}},
  };
  for (const auto& c : cases) {
    const QList<SvgContour> got = CleanSvgContours(c.in);
    ASSERT_EQ(got.size(), c.want.size()) << c.name;
    for (qsizetype k = 0; k < got.size(); ++k)
      EXPECT_TRUE(SvgNear(got[k], c.want[k])) << c.name << " " << SvgShow(got[k]);
  }
}

TEST(SvgContoursTest, OrientationMirrorAndScale) {
  // Counter-clockwise (y up) outlines turn clockwise about point 0.
  QList<SvgContour> ccw{{{0, 0}, {300, 0}, {300, 200}, {0, 200}}};
  OrientOutlineClockwise(ccw);
  EXPECT_EQ(ccw[0], (SvgContour{{0, 0}, {0, 200}, {300, 200}, {300, 0}}));
  OrientOutlineClockwise(ccw);
  EXPECT_EQ(ccw[0], (SvgContour{{0, 0}, {0, 200}, {300, 200}, {300, 0}}));
  // Mirroring keeps the outline clockwise, started at its upright wall, and
  // the figure's side lengths.
  QList<SvgContour> m{{{0, 0}, {0, 200}, {300, 200}, {300, 0}}, {{10, 10}, {20, 10}, {20, 30}}};
  MirrorSvgContours(m);
  EXPECT_EQ(m[0], (SvgContour{{0, 0}, {0, 200}, {300, 200}, {300, 0}}));
  EXPECT_EQ(m[1], (SvgContour{{290, 10}, {280, 10}, {280, 30}}));

  const struct {
    const char* typed;
    std::optional<double> length;
  } typed[] = {{"", std::nullopt}, {"0", std::nullopt}, {"abc", std::nullopt}, {"-5", std::nullopt},   {"250", 250.0},
               {"12,5", 12.5},     {" 300 ", 300.0},    {"12.5 cm", 12.5},     {"cm 12", std::nullopt}};
  for (const auto& t : typed) EXPECT_EQ(ParseSideLength(QString::fromUtf8(t.typed)), t.length) << t.typed;

  QList<SvgContour> s{{{0, 0}, {100, 0}, {100, 50}}, {{10, 10}, {20, 20}, {0, 5}}};
  ASSERT_TRUE(ScaleSvgContours(s, 250));
  EXPECT_EQ(s[0], (SvgContour{{0, 0}, {250, 0}, {250, 125}}));
  EXPECT_EQ(s[1], (SvgContour{{25, 25}, {50, 50}, {0, 12.5}}));
  QList<SvgContour> flat{{{5, 5}, {5, 5}, {6, 6}}};
  EXPECT_FALSE(ScaleSvgContours(flat, 100));
}

TEST(SvgDrawingTextTest, SideAndAngleRecords) {
  EXPECT_EQ(SideRecords({{0, 0}, {300, 0}, {300, 200}, {0, 200}}),
            "Last=4;0_1=300.00;1_2=200.00;2_3=300.00;0_3=200.00;");
  EXPECT_EQ(SideRecords({{0, 0}, {123.4567, 0}, {123.4567, 5}, {123.4567, 5.004}}),
            "Last=4;0_1=123.46;1_2=5.00;2_3=0.00;0_3=123.56;");
  const struct {
    SvgContour outline;
    const char* want;
  } angles[] = {
      {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}, "0:1.57079633;1:1.57079633;2:1.57079633;3:1.57079633;"},
      {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, "0:4.71238898;1:4.71238898;2:4.71238898;3:4.71238898;"},
      {{{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}},
       "0:1.57079633;1:1.57079633;2:1.57079633;3:4.71238898;4:1.57079633;5:1.57079633;"},
      {{{0, 0}, {10, 0}, {5, 0}}, "0:0.00000000;1:6.28318531;2:3.14159265;"},
      {{{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}}, "0:1.57079633;1:1.57079633;2:1.57079633;3:1.57079633;4:0.00000000;"},
  };
  for (const auto& a : angles) EXPECT_EQ(CornerAngleRecords(a.outline), a.want) << a.want;
}

TEST(SvgDrawingTextTest, FigureRecordsAcrossToTheRightOfTheFirstSide) {
  const struct {
    int number;
    SvgContour outline, figure;
    const char* want;
  } cases[] = {
      // Clockwise outline along +x: its inside lies below the first side.
      {1,
       {{0, 0}, {300, 0}, {300, -200}, {0, -200}},
       {{100, -50}, {150, -50}, {150, -80}, {100, -80}},
       "Form1(15,2,4,0,4,50.00,100.00,50.00,150.00,80.00,150.00,80.00,100.00);"},
      // First side along +y (clockwise): inside lies toward +x.
      {1,
       {{0, 0}, {0, 300}, {200, 300}, {200, 0}},
       {{50, 100}, {150, 100}, {150, 250}},
       "Form1(15,2,3,0,3,50.00,100.00,150.00,100.00,150.00,250.00);"},
      {1, {{0, 0}, {100, 100}, {0, 200}}, {{100, 0}, {0, 100}}, "Form1(15,2,2,0,2,70.71,70.71,-70.71,70.71);"},
      {2, {{10, 20}, {310, 20}, {310, -180}}, {{110, -30}}, "Form2(15,2,1,0,1,50.00,100.00);"},
      {3, {{0, 0}, {300, 0}}, {}, "Form3(15,2,0,0,0,);"},
      // First two points alike: measured from point 0, not turned.
      {1, {{5, 5}, {5, 5}, {0, 0}}, {{6, 4}}, "Form1(15,2,1,0,1,1.00,1.00);"},
  };
  for (const auto& c : cases) EXPECT_EQ(PolygonFigureRecord(c.number, c.outline, c.figure), c.want) << c.want;

  const QList<SvgContour> drawing{
      {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, {{0.2, 0.2}, {0.4, 0.2}, {0.4, 0.4}}, {{0.6, 0.6}, {0.8, 0.6}, {0.8, 0.8}}};
  const QByteArray text = SvgDrawingText(drawing);
  EXPECT_TRUE(text.startsWith("Last=4;0_1=1.00;1_2=1.00;2_3=1.00;0_3=1.00;0:1.57079633;")) << text.constData();
  EXPECT_TRUE(text.contains(");Form2(15,2,3,0,3,")) << text.constData();
  EXPECT_EQ(text.count("Form"), 2);
}

bool SvgInside(const QPolygonF& poly, QPointF p) { return poly.containsPoint(p, Qt::OddEvenFill); }

TEST(SvgDrawingTextTest, BuiltFigureLandsInsideItsOutline) {
  // The hand-written millimetre file: an L-shaped room drawn clockwise on
  // the screen and a square lamp in its wide arm.
  const SvgDrawing drawing = ReadSvgDrawing(SvgFixture("room_mm_transforms.svg"));
  ASSERT_TRUE(drawing.ok) << drawing.error.toStdString();
  ASSERT_EQ(drawing.contours.size(), 2) << "defs and clip paths draw nothing";
  QList<SvgContour> contours = CleanSvgContours(drawing.contours);
  OrientOutlineClockwise(contours);
  ASSERT_EQ(contours[0].size(), 6);
  // The room is 30 x 20 cm on the page: side AB typed as 300 makes it 300 x 200.
  for (bool mirrored : {false, true}) {
    QList<SvgContour> c = contours;
    if (mirrored) MirrorSvgContours(c);
    const double ab = std::hypot(c[0][1].x() - c[0][0].x(), c[0][1].y() - c[0][0].y());
    ASSERT_TRUE(ScaleSvgContours(c, ab * 10));
    const QByteArray text = SvgDrawingText(c);
    CVLSConstruct engine;
    ASSERT_TRUE(engine.BuildDrawing(QString::fromLatin1(text), QString(), QString(), 0, true)) << text.constData();
    ASSERT_EQ(engine.ContourX.size(), 2u) << text.constData();
    QPolygonF room;
    for (size_t i = 0; i < engine.ContourX[0].size(); ++i)
      room << QPointF(engine.ContourX[0][i], engine.ContourY[0][i]);
    double area = 0;
    for (qsizetype i = 0; i < room.size(); ++i)
      area += room[i].x() * room[(i + 1) % room.size()].y() - room[(i + 1) % room.size()].x() * room[i].y();
    EXPECT_NEAR(std::abs(area) / 2, 300.0 * 100 + 150.0 * 100, 1.0) << "the L's area";
    ASSERT_EQ(engine.ContourX[1].size(), 4u);
    for (size_t i = 0; i < engine.ContourX[1].size(); ++i)
      EXPECT_TRUE(SvgInside(room, {engine.ContourX[1][i], engine.ContourY[1][i]}))
          << "mirrored " << mirrored << " point " << i << " " << text.constData();
  }
}

TEST(SvgReader, HandWrittenFilesOfDrawingPrograms) {
  // px export: the polygon room, a rotated rectangle, a circle of 60 px.
  const SvgDrawing px = ReadSvgDrawing(SvgFixture("plan_px_shapes.svg"));
  ASSERT_TRUE(px.ok) << px.error.toStdString();
  ASSERT_EQ(px.contours.size(), 3);
  const double cm = 2.54 / 96;
  EXPECT_TRUE(SvgNear(px.contours[0],
                      {{50 * cm, -50 * cm}, {550 * cm, -50 * cm}, {550 * cm, -350 * cm}, {50 * cm, -350 * cm}}));
  // The rectangle's sides keep their lengths under the rotation.
  const SvgContour& r = px.contours[1];
  EXPECT_NEAR(std::hypot(r[1].x() - r[0].x(), r[1].y() - r[0].y()), 40 * cm, 1e-3);
  EXPECT_NEAR(std::hypot(r[2].x() - r[1].x(), r[2].y() - r[1].y()), 80 * cm, 1e-3);
  // The circle of 1.59 cm: on its circle, close enough to keep its area.
  const SvgContour& circle = px.contours[2];
  for (const QPointF& p : circle) EXPECT_NEAR(std::hypot(p.x() - 400 * cm, p.y() + 200 * cm), 60 * cm, 1e-9);
  double area = 0;
  for (qsizetype i = 0; i < circle.size(); ++i)
    area += circle[i].x() * circle[(i + 1) % circle.size()].y() - circle[(i + 1) % circle.size()].x() * circle[i].y();
  EXPECT_NEAR(std::abs(area) / 2, std::numbers::pi * 60 * cm * 60 * cm, 0.002 * std::numbers::pi * 60 * cm * 60 * cm);

  // Curves and arcs in centimetres: the outline closes at its start and
  // stays within the page.
  const SvgDrawing curves = ReadSvgDrawing(SvgFixture("curves_relative.svg"));
  ASSERT_TRUE(curves.ok) << curves.error.toStdString();
  ASSERT_EQ(curves.contours.size(), 1);
  const SvgContour& c = curves.contours[0];
  EXPECT_GT(c.size(), 20);
  EXPECT_EQ(c.first(), QPointF(0, 0));
  EXPECT_NEAR(c.last().x(), 0, 1e-9);
  EXPECT_NEAR(c.last().y(), -200, 1e-9);
  for (const QPointF& p : c) {
    EXPECT_GE(p.x(), -1e-9);
    EXPECT_LE(p.x(), 500 + 1e-9);
    EXPECT_LE(p.y(), 1e-9);
    EXPECT_GE(p.y(), -300 - 1e-9);
  }
}

}  // namespace
