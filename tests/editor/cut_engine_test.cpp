// The cutting tab's engine: the view fit, zoom and grid, the painters on a
// recording canvas, the settings fields, the search for a better cut driven
// headless, and the acceptance, notes and curves on a real SQLite file and a
// real PostgreSQL database.

#include "construct/drawing/drawingstate.h"
#include "construct/drawing/progress.h"
#include "editor/cut/cutaccept.h"
#include "editor/cut/cutsearch.h"
#include "editor/cut/cutsettings.h"
#include "editor/cut/cutview.h"
#include "editor/cut/cutwrites.h"
#include "editor/cut/piecepainter.h"
#include "editor/drawingedits.h"
#include "geometry/contour.h"
#include "geometry/lineshape.h"
#include "platform/canvas.h"
#include "platform/prompt.h"
#include "platform/schema/schemabuilder.h"
#include "texts/texttable.h"
#include "tests/editor/editortables.h"
#include "tests/support/dbtest.h"
#include "tests/support/labelcells.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using namespace vls::editor::cut;

namespace {

// Each text reads as "t" plus its number, so a test can tell from the recorded prompt or caption
// which text was used: 1554 comes out as "t1554".
vls::TextTable CutTexts() {
  vls::TextTable t;
  for (int n : {52, 124, 916, 1553, 1554, 1555, 1556, 2970})
    t.setText(0, vls::TextId::FromNumber(n), QStringLiteral("t%1").arg(n));
  return t;
}

}  // namespace

// ---------------------------------------------------------------- view

TEST(CutViewFit, ScaleFollowsTheBitmapsShorterSideAndTheShrink) {
  // kusad is the shrink handed to Fit. scale and W are the expected results, and W is the width
  // after the shrink is undone, so it differs from extentX only in the row with shrink 0.1.
  struct Case {
    int bw, bh;
    double extentX, extentY, kusad;
    double scale, W;
  } cases[] = {
      {600, 400, 500, 300, 0.0, 0.6, 500},  // wide bitmap: (400 - 100) / 500
      // Tall bitmap: the full width / 500 would put the right side 50 pixels
      // past the edge; the drawing keeps its margins: (400 - 100) / 500.
      {400, 600, 500, 300, 0.0, 0.6, 500},
      // A deep room in a picture a little taller than wide: 800 / 400 would put
      // its top above the picture; (850 - 100) / 400 keeps it.
      {800, 850, 300, 400, 0.0, 750.0 / 400, 300},
      {600, 400, 450, 300, 0.1, 300.0 / 500, 500},  // 450 / 0.9 = 500
      {600, 400, 500, 300, 1.0, 0.6, 500},          // a shrink of 1 or more counts as none
  };
  for (const Case& c : cases) {
    CutView v;
    v.bitmapWidth = c.bw;
    v.bitmapHeight = c.bh;
    // The outline starts at (10, 5), away from the origin, so the zero checks below show that Fit
    // moves the rows it is given in place.
    Rows x{{10, 10, 10 + c.extentX, 10 + c.extentX}}, y{{5, 5 + c.extentY, 5 + c.extentY, 5}};
    v.Fit(x, y, c.kusad, 0);
    EXPECT_NEAR(v.scale, c.scale, 1e-12) << c.bw << "x" << c.bh << " kusad " << c.kusad;
    EXPECT_NEAR(v.W, c.W, 1e-9);
    EXPECT_DOUBLE_EQ(x[0][0], 0);  // moved so the box starts at (0, 0)
    EXPECT_DOUBLE_EQ(y[0][0], 0);
  }
  // An outline of two points keeps the extents and scale 1.
  CutView v;
  // 77 matches neither extent of the outline, which is 100 by 100, so a W that Fit overwrote would
  // show.
  v.W = 77;
  Rows x{{0, 100}}, y{{0, 100}};
  v.Fit(x, y, 0, 0);
  EXPECT_DOUBLE_EQ(v.scale, 1.0);
  EXPECT_DOUBLE_EQ(v.W, 77);
}

TEST(CutViewGrid, StepIsTypedOrAutomaticAndNeverBelowOneCentimetre) {
  // step is the value returned and written is what the text holds afterwards; the two can differ.
  // A 10 by 8 box writes "0.5" but returns 1, and a typed "2.5" stays as typed while 2 is used.
  struct Case {
    const char* typed;
    double W, H;
    double step;
    const char* written;
  } cases[] = {
      {"", 300, 437, 25, "25"},   {"abc", 300, 437, 25, "25"}, {"0", 1000, 10, 50, "50"}, {"2.5", 300, 437, 2, "2.5"},
      {"10", 300, 437, 10, "10"}, {"", 10, 8, 1, "0.5"},       {"", 0, 0, 20, "20"},
  };
  for (const Case& c : cases) {
    // The text goes in by reference and comes back changed: empty, "abc" and "0" are all replaced
    // by the automatic step. For a box 1000 wide that is 50, a twentieth of the longer side, while
    // 437 gives 25 and not 21.85.
    QString text = QString::fromUtf8(c.typed);
    EXPECT_DOUBLE_EQ(CutGridStep(text, c.W, c.H), c.step) << c.typed << " " << c.W << "x" << c.H;
    EXPECT_EQ(text, QString::fromUtf8(c.written));
  }
}

TEST(CutViewZoom, TypedWheelAndPanReset) {
  CutView v;
  // The origin that 100 % restores is measured from the bottom of the picture: with a height of
  // 400 the expected y is 340.
  v.bitmapHeight = 400;
  EXPECT_TRUE(v.ChooseZoom(QStringLiteral("80")));
  EXPECT_EQ(v.zoomText, "80%");
  // 20 and 2000 lie outside the zoom range and "abc" is no number. A refusal must leave the last
  // good text in place, so the field never shows a zoom that is not in force.
  for (const char* refused : {"20", "2000", "abc"}) {
    EXPECT_FALSE(v.ChooseZoom(QString::fromLatin1(refused)));
    EXPECT_EQ(v.zoomText, "80%");
  }
  // The text is set straight to each end of the range, and a wheel step that would leave the range
  // changes nothing: 25% is the lower end, 1000% the upper.
  v.zoomText = QStringLiteral("25%");
  v.Wheel(false);
  EXPECT_EQ(v.zoomText, "25%");
  v.zoomText = QStringLiteral("1000%");
  v.Wheel(true);
  EXPECT_EQ(v.zoomText, "1000%");
  // A drag moves the origin; choosing 100 % brings it back.
  v.MouseDown(10, 10);
  EXPECT_TRUE(v.MouseMove(40, 30));
  v.MouseUp();
  // The drag from x 10 to x 40 adds 30 to an origin of 50.
  EXPECT_DOUBLE_EQ(v.originX, 80);
  EXPECT_TRUE(v.ChooseZoom(QStringLiteral("100%")));
  EXPECT_DOUBLE_EQ(v.originX, 50);
  EXPECT_DOUBLE_EQ(v.originY, 340);
  // Zoom scales the fitted picture.
  v.bitmapWidth = 600;
  v.ChooseZoom(QStringLiteral("200"));
  Rows x{{0, 0, 500, 500}}, y{{0, 300, 300, 0}};
  // 500 by 300 in a 600 by 400 picture fits at (400 - 100) / 500 = 0.6, and 200 % doubles that to
  // 1.2. The bitmap width had to be set first, because the fit depends on both sides.
  v.Refit(x, y, 0, 0);
  EXPECT_NEAR(v.scale, 1.2, 1e-12);
  // The grid switched off forgets its step.
  v.grid = true;
  v.stepText = QStringLiteral("30");
  // CutGridStep reads an empty text as a request for the automatic step, so the typed 30 does not
  // outlive the grid it was typed for.
  v.ToggleGrid();
  EXPECT_TRUE(v.stepText.isEmpty());
}

TEST(CutViewPainter, OutlineWhiteGridOverItInnerContoursGreyOnTop) {
  vls::drawing::OwnedShapes shapes;
  // Hands back a raw pointer that goes straight into OwnedShapes; the test itself deletes none of
  // the contours.
  auto contour = [](std::initializer_list<std::pair<double, double>> pts) {
    auto* c = new CContour();
    for (auto [x, y] : pts) c->AddPoint(QString(), x, y);
    return c;
  };
  shapes.append(contour({{0, 0}, {0, 300}, {500, 300}, {500, 0}}));
  shapes.append(contour({{10, 10}, {10, 20}, {20, 20}}));
  shapes.append(contour({{30, 30}, {30, 40}, {40, 40}}));
  auto* piece = contour({{0, 0}, {0, 300}, {250, 300}, {250, 0}});
  // Kind 17 marks a cut piece among the room's contours. Its outline is not painted, but its sides
  // are what the lengths are written for. Its 250 wide sides match no side of the other contours.
  piece->Kind = 17;
  shapes.append(piece);

  CutView v;
  v.bitmapWidth = 600;
  v.bitmapHeight = 400;
  // Paint is called here without Fit, so the size the grid is built from has to be set by hand.
  v.W = 500;
  v.H = 300;
  v.grid = true;
  v.showSizes = false;
  vls::RecordingCanvas canvas;
  v.Paint(canvas, shapes.list(), nullptr);
  const auto polygons = canvas.opsOf(vls::CanvasOp::Polygon);
  ASSERT_EQ(polygons.size(), 3);  // the piece itself is never drawn
  EXPECT_EQ(polygons[0].brush.Color, QColor(vls::vcl::White));
  EXPECT_EQ(polygons[1].brush.Color, QColor(240, 240, 240));
  // The grid's dotted lines come after the outline and before the inner contours.
  qsizetype firstGrid = -1, secondContour = -1;
  // The recorded operations stand in drawing order, so comparing indexes compares layers. If the
  // inner contour were not found, its index would stay -1 and the comparison below would fail.
  for (qsizetype i = 0; i < canvas.Ops.size(); ++i) {
    const auto& op = canvas.Ops[i];
    if (firstGrid < 0 && op.kind == vls::CanvasOp::Line && op.pen.Style == vls::PenStyle::Dot) firstGrid = i;
    if (op.kind == vls::CanvasOp::Polygon && op.points == polygons[1].points) secondContour = i;
  }
  ASSERT_GE(firstGrid, 0);
  EXPECT_LT(firstGrid, secondContour);
  EXPECT_EQ(v.lastGrid.countX, 21);  // 500 / 25 + 1
  // 300 / 25 + 1: the lines at both edges are counted, as across the width.
  EXPECT_EQ(v.lastGrid.countY, 13);
  // No side lengths without dimensions; with them the piece's lengths appear.
  EXPECT_FALSE(canvas.texts().contains(QStringLiteral("250.0")));
  v.showSizes = true;
  // Without this the texts of the first painting would still be on the canvas and mix with those
  // of the second.
  canvas.clear();
  v.Paint(canvas, shapes.list(), nullptr);
  EXPECT_TRUE(canvas.texts().join(u'|').contains(QStringLiteral("250")));
}

// The cutting tab's picture of a room with a 100-point circle cut out: the
// circle's letters piled on one another and its chord lengths ringed it.
// Every letter and length written lies on no other, the room keeps its own.
TEST(CutViewPainter, AManyPointCircleKeepsTheLabelsThatFit) {
  vls::drawing::OwnedShapes shapes;
  auto* room = new CContour();
  const QStringList corners{"A", "B", "C", "D"};
  const std::pair<double, double> at[] = {{0, 0}, {0, 300}, {400, 300}, {400, 0}};
  for (int i = 0; i < 4; ++i) room->AddPoint(corners[i], at[i].first, at[i].second);
  shapes.append(room);
  auto* circle = new CContour();
  // 100 points on a radius of 30 stand about 1.9 cm apart (2 * 30 * sin(pi / 100)), far too close
  // for a letter and a length at each one, so the painter has to leave some out.
  for (int i = 0; i < 100; ++i)
    circle->AddPoint(QStringLiteral("P%1").arg(i), 200 + 30 * std::cos(2 * M_PI * i / 100),
                     150 + 30 * std::sin(2 * M_PI * i / 100));
  shapes.append(circle);
  // Side lengths are written for shapes of Kind 17, so the room and the circle each get such a
  // copy with the same points. The circle's copy brings in the hundred short lengths that compete
  // for space.
  for (CShape* s : {static_cast<CShape*>(room), static_cast<CShape*>(circle)}) {
    auto* piece = new CContour();
    piece->Points = s->Points;
    piece->Kind = 17;
    shapes.append(piece);
  }
  CutView v;
  v.bitmapWidth = 600;
  v.bitmapHeight = 400;
  v.W = 400;
  v.H = 300;
  v.showSizes = true;
  v.originX = 50;
  v.originY = 350;
  vls::RecordingCanvas canvas;
  v.Paint(canvas, shapes.list(), nullptr);
  // An empty result means no two labels overlap; otherwise the text goes into the failure message,
  // which is why it is converted to a printable string.
  EXPECT_EQ(vls::test::FirstOverlap(canvas).toStdString(), "");
  const QStringList texts = canvas.texts();
  // The Kind 17 copy shares the room's points, yet each corner letter is expected once, not twice.
  // Leaving labels out must not cost the room its own.
  for (const QString& corner : corners) EXPECT_EQ(texts.count(corner), 1) << corner.toStdString();
  // Two sides of 400 and two of 300, each written once.
  EXPECT_EQ(texts.count(QStringLiteral("400")), 2);
  EXPECT_EQ(texts.count(QStringLiteral("300")), 2);
}

// ---------------------------------------------------------------- piece painter

namespace {

// A is (0, 0), B (0, 300), C (400, 300) and D (400, 0), so the sides counted from 0 are AB, BC, CD
// and the closing DA. The curve and seam tests rely on this order.
PiecePicture Rectangle() {
  PiecePicture p;
  p.cutX = {{0, 0, 400, 400}};  // A B C D
  p.cutY = {{0, 300, 300, 0}};
  p.closedContourCount = 1;
  p.cutHeight = 300;
  return p;
}

// Picks the vertical dotted lines on one pixel column, in drawing order. Both ends must lie on
// that column, so a dotted line that merely crosses it is left out.
QList<vls::CanvasOp> DottedLinesAt(const vls::RecordingCanvas& c, int x) {
  QList<vls::CanvasOp> out;
  for (const auto& op : c.opsOf(vls::CanvasOp::Line))
    if (op.pen.Style == vls::PenStyle::Dot && op.points[0].x() == x && op.points[1].x() == x) out << op;
  return out;
}

}  // namespace

TEST(PiecePainter, CornersLandOnTheirPixels) {
  PieceView v;
  v.scale = 1.0;
  v.height = 500;
  v.width = 600;
  vls::RecordingCanvas c;
  const PiecePicture p = Rectangle();
  v.Paint(c, p);
  const auto polygons = c.opsOf(vls::CanvasOp::Polygon);
  ASSERT_FALSE(polygons.isEmpty());
  // At scale 1 a point lands on pixel (50 + x, height - 50 - y): A at (50, 450), C (400, 300) at
  // (450, 150). The y axis is turned over, since pixels count downwards.
  EXPECT_EQ(polygons[0].points, (QList<QPoint>{{50, 450}, {50, 150}, {450, 150}, {450, 450}}));
}

TEST(PiecePainter, SeamLinesPairTheirEndsFromTheTop) {
  // The ends are given unsorted in the first case, and the painter has to order them. Four ends on
  // one seam make two stretches: 300 to 200 is pixels 150 to 250 and 100 to 0 is 350 to 450, with
  // nothing drawn between them.
  struct Case {
    std::vector<double> ends;
    QList<std::pair<int, int>> lines;  // pixel y of the two ends
    QStringList labels;
  } cases[] = {
      {{0, 300}, {{150, 450}}, {"300"}},
      {{300, 200, 100, 0}, {{150, 250}, {350, 450}}, {"100", "100"}},
  };
  for (const Case& k : cases) {
    PiecePicture p = Rectangle();
    p.seamCount = 1;
    // 200 and y are the place of the seam end in centimetres; at scale 1 x = 200 falls on pixel
    // 250, the column searched below.
    for (double y : k.ends) p.seamEnds.push_back({-1, -1, 0, 200, y});
    PieceView v;
    v.scale = 1.0;
    v.height = 500;
    v.lengthDecimals = 0;
    vls::RecordingCanvas c;
    v.Paint(c, p);
    const auto lines = DottedLinesAt(c, 250);
    ASSERT_EQ(lines.size(), k.lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].points[0].y(), k.lines[i].first);
      EXPECT_EQ(lines[i].points[1].y(), k.lines[i].second);
    }
    for (const QString& label : k.labels) EXPECT_TRUE(c.texts().contains(label)) << label.toStdString();
  }
}

// The text lists side positions counted from 0, each closed by a semicolon. "2;" is CD, from (450,
// 150) to (450, 450), and "3;" is the closing side DA, which has to wrap round to the first
// corner.
TEST(PiecePainter, CurveSidesFollowTheRunningNumbers) {
  for (auto [text, from, to] :
       {std::tuple{"2;", QPoint(450, 150), QPoint(450, 450)}, std::tuple{"3;", QPoint(450, 450), QPoint(50, 450)}}) {
    PiecePicture p = Rectangle();
    p.angcurv = QString::fromLatin1(text);
    PieceView v;
    v.scale = 1.0;
    v.height = 500;
    vls::RecordingCanvas c;
    v.Paint(c, p);
    // The checks inside the loop run only for lines in the curve colour, so without this flag a
    // painter that drew no curve side at all would pass.
    bool found = false;
    for (const auto& op : c.opsOf(vls::CanvasOp::Line))
      if (op.pen.Color == QColor(240, 170, 120)) {
        EXPECT_EQ(op.points[0], from);
        EXPECT_EQ(op.points[1], to);
        found = true;
      }
    EXPECT_TRUE(found) << text;
  }
}

TEST(PiecePainter, UnsetScaleDrawsNoGridAndTheFirstRulerClickOnlySetsIt) {
  PiecePicture p = Rectangle();
  PieceView v;  // scale 0
  v.grid = true;
  v.rulerOn = true;
  vls::RecordingCanvas c;
  v.Paint(c, p);
  EXPECT_EQ(v.lastGrid.countX, 0);
  EXPECT_EQ(v.lastGrid.countY, 0);
  // The click that finds the scale unset puts it to 1 and reports false: it picks no corner, and
  // the distance has to be started with another click.
  EXPECT_FALSE(v.RulerDown(p, 50, 50));
  EXPECT_DOUBLE_EQ(v.scale, 1.0);
}

TEST(PiecePainter, RulerListsUnshrunkDistances) {
  PiecePicture p;
  p.cutX = {{0, 0, 400, 400}};
  p.cutY = {{0, 90, 90, 0}};
  p.closedContourCount = 1;
  // The second shrink value is the one along y, the direction in which AB runs.
  p.kusady = 0.1;
  PieceView v;
  v.scale = 1.0;
  v.height = 500;
  v.rulerOn = true;
  // A at (50, 450), B at (50, 350): 90 cm of film are 100 cm of ceiling.
  ASSERT_TRUE(v.RulerDown(p, 51, 449));
  EXPECT_TRUE(v.started);
  ASSERT_TRUE(v.RulerDown(p, 50, 350));
  EXPECT_FALSE(v.started);
  v.lengthDecimals = 0;
  EXPECT_EQ(v.RulerLines(p), QStringList{QStringLiteral("AB=100")});
  // A third corner starts a new pair.
  ASSERT_TRUE(v.RulerDown(p, 451, 449));
  // The pair opened at D has one end so far, so the list still holds the finished AB and nothing
  // else.
  EXPECT_EQ(v.RulerLines(p).size(), 1);
}

// ---------------------------------------------------------------- settings

TEST(CutSettingsFields, ShrinkAllowanceAndNumbers) {
  // The first text is the shrink across, the second along. A decimal comma is read as well as a
  // point, and the result is a share: 7,5 becomes 0.075.
  const auto shrink = ShrinkFromPercent(QStringLiteral("7,5"), QStringLiteral("7"));
  ASSERT_TRUE(shrink);
  EXPECT_DOUBLE_EQ(shrink->first, 0.075);
  EXPECT_DOUBLE_EQ(shrink->second, 0.07);
  // A shrink of 100 % is refused, as is a negative one in either field, while 99.9 passes. Undoing
  // a shrink divides by 1 minus its share, which would be zero at 100 %.
  EXPECT_FALSE(ShrinkFromPercent(QStringLiteral("100"), QStringLiteral("5")));
  EXPECT_FALSE(ShrinkFromPercent(QStringLiteral("5"), QStringLiteral("-1")));
  EXPECT_DOUBLE_EQ(ShrinkFromPercent(QStringLiteral("99.9"), QString())->second, 0.0);  // empty reads 0
  // A negative allowance is refused with an empty result, but text that is no number counts as 0,
  // so the two cases must be told apart before the value is read.
  EXPECT_FALSE(SeamAllowanceFrom(QStringLiteral("-5")));
  EXPECT_DOUBLE_EQ(*SeamAllowanceFrom(QStringLiteral("abc")), 0);
  EXPECT_EQ(ReferenceTexts(true).size(), 7);
  EXPECT_EQ(ReferenceTexts(false), (QList<int>{37, 38, 39}));
  // 0.07 * 100 is 7.000000000000001 in double arithmetic, and the field must still show a plain 7.
  EXPECT_EQ(ShrinkPercentText(0.07), "7");
}

TEST(CutSettingsFields, PairByNameTakesTheLastMatch) {
  std::vector<vls::cut::SeamRefRow> rows;
  // Four corners, A to D, make seven positions: the three neighbours, the closing side, then the
  // diagonals. A and D occur twice, as side 3 and again as 5, and this is why the last match and
  // the list of all matches are tested separately.
  for (int i = 0; i < 4; ++i) rows.push_back({i, {0, i}});
  // 0 AB, 1 BC, 2 CD, 3 DA (closing), 4 AC, 5 AD, 6 BD
  EXPECT_EQ(PairPositionOfName(rows, QStringLiteral("DA")), 5);
  // Neither case nor the order of the letters matters: "ab" finds AB and "db" finds BD.
  EXPECT_EQ(PairPositionOfName(rows, QStringLiteral("ab")), 0);
  EXPECT_EQ(PairPositionOfName(rows, QStringLiteral("db")), 6);
  EXPECT_FALSE(PairPositionOfName(rows, QStringLiteral("AE")));
  // The closing side is named by both of its positions.
  EXPECT_EQ(PairPositionsOfName(rows, QStringLiteral("ad")), (std::vector<long long>{3, 5}));
  EXPECT_TRUE(PairPositionsOfName(rows, QStringLiteral("AE")).empty());
}

TEST(CutSettingsFields, SeamCaptionNamesDirectionPairReferenceAndOffset) {
  // The English direction words end in a blank, the Russian ones do not: the
  // caption puts one blank before the side name and around the offset either way.
  const std::map<int, QString> english{
      {23, "Parallel "}, {24, "Perpendicular "},       {25, "Left"}, {26, "Right"},
      {27, "cm"},        {28, " from the main point"}, {29, " R29"}, {37, " from the side"}};
  // Not only the blanks after 23 and 24 go: "Left" gains one, so the caption must cope with a
  // missing blank and with a surplus one. Both tables have to give the same captions.
  std::map<int, QString> unpadded = english;  // the Russian way
  unpadded[23] = "Parallel";
  unpadded[24] = "Perpendicular";
  unpadded[25] = "Left ";
  std::vector<vls::cut::SeamRefRow> rows;
  for (int i = 0; i < 4; ++i) rows.push_back({i, {0, i}});
  const vls::cut::Rows x{{0, 100, 100, 0}}, y{{0, 0, 100, 100}};
  struct Case {
    int layout, reference, pair, side;
    const char* offset;
    const char* caption;
  };
  // Side 0 reads left and 1 right, but the side appears only with an offset that is not zero: an
  // empty text and "0" both leave it out. Position 3 is captioned AD, not DA, since its main point
  // is A.
  const Case cases[] = {
      {0, 0, 0, 0, "", "Parallel AB. from the side."},
      // From the main point: the first row of neighbours, the far row of the
      // closing pair and of a diagonal.
      {1, 0, 0, 0, "", "Perpendicular AB. from the main point(A)."},
      {1, 0, 1, 0, "", "Perpendicular BC. from the main point(B)."},
      {1, 0, 3, 0, "", "Perpendicular AD. from the main point(A)."},
      {1, 0, 6, 0, "", "Perpendicular BD. from the main point(B)."},
      {1, 1, 1, 0, "", "Perpendicular BC. R29."},
      {0, 0, 0, 1, "12.5", "Parallel AB. from the side. Right 12.5 cm"},
      {0, 0, 0, 0, "7", "Parallel AB. from the side. Left 7 cm"},
      {0, 0, 0, 1, "0", "Parallel AB. from the side."},
      {0, 0, 99, 0, "", ""},  // a position that names no pair
  };
  // as_const gives both pointers the same type; without it the braced list would mix pointers to
  // const and non-const maps, and the loop would not compile.
  for (const std::map<int, QString>* words : {&english, &std::as_const(unpadded)}) {
    vls::TextTable texts;
    for (const auto& [n, t] : *words) texts.setText(0, vls::TextId::FromNumber(n), t);
    for (const Case& c : cases) {
      vls::cut::SeamSettings seam;
      seam.layout = c.layout;
      seam.reference = c.reference;
      seam.pair = c.pair;
      seam.side = c.side;
      seam.offsetText = QString::fromUtf8(c.offset);
      // The caption does not look up the pair itself but takes the choice made here. For position
      // 99 there is no pair to choose, and the caption comes out empty.
      const auto choice = vls::cut::ChooseSeamPair(rows, x, y, c.pair, seam.perpendicular(), false);
      EXPECT_EQ(SeamCaption(seam, choice, rows, false, texts), QString::fromUtf8(c.caption))
          << c.pair << " " << c.layout << " " << (words == &english ? "english" : "unpadded");
    }
  }
}

TEST(CutAcceptChecks, ShrinkQuestionOutsideFiveToFifteenPercent) {
  // The accepted range includes 0.05 and excludes 0.15, and one value outside it is enough to ask:
  // 0.07 across with 0.049 along asks, 0.07 with 0.1499 does not.
  struct Case {
    double across, along;
    bool asks;
  } cases[] = {{0.15, 0.07, true}, {0.05, 0.05, false}, {0.0, 0.07, true}, {0.07, 0.1499, false}, {0.07, 0.049, true}};
  for (const Case& c : cases) EXPECT_EQ(ShrinkNeedsQuestion(c.across, c.along), c.asks) << c.across << " " << c.along;
}

// ---------------------------------------------------------------- search

namespace {

// Records the progress window.
class RecordingProgress : public vls::drawing::BuildProgress {
 public:
  QString text;
  std::vector<int> positions;
  // Counted separately so that a test can check that each window shown was also closed.
  int shown = 0, closed = 0;
  void SetText(const QString& t) override { text = t; }
  void SetPosition(int p) override { positions.push_back(p); }
  void Show() override { ++shown; }
  void Close() override { ++closed; }
};

// Stands in for the real layout: the search sees only the results set here, so a test decides
// which position is better and by how much.
struct FakeLayouts {
  // (candidate, position) -> run; anything else: seam 500, film 10.
  std::map<std::pair<int, int>, TrialRun> runs;
  // Each request in the order it was made, for counting the passes and checking the shrink they
  // were laid with.
  std::vector<TrialRequest> asked;
  TrialPass Pass() {
    // The function holds a pointer to this object, not a copy, so the object must outlive the
    // search. Several functions taken from one object share the same record of requests.
    return [this](const TrialRequest& r) {
      asked.push_back(r);
      const auto it = runs.find({r.candidate, r.position});
      return it == runs.end() ? TrialRun{500, 10, 4, 0.5} : it->second;
    };
  }
};

SearchInputs Inputs(int maxPosition, int start = 2) {
  SearchInputs in;
  in.candidates.push_back({1, 10, 5, 320, 0.07, 0.07});
  in.startPosition = start;
  // The start's shrink differs from the candidate's 0.07 on purpose: the outcome then shows
  // whether the tab's values were kept or the texture's were taken.
  in.startShrinkAcross = 0.06;
  in.startShrinkAlong = 0.065;
  in.maxPosition = maxPosition;
  in.shrinkStepPercent = 2;
  return in;
}

}  // namespace

TEST(CutSearch, EqualSeamWithBarelyLessFilmKeepsTheStartAndAsksNothing) {
  FakeLayouts f;
  // The seam is as long as the start's and the film 9.99 against 10, a gain of a thousandth. That
  // is too little to trouble the user with a question.
  f.runs[{0, 4}] = {500, 9.99, 4, 0.5};
  vls::ScriptedPrompt prompt;
  RecordingProgress progress;
  const vls::TextTable texts = CutTexts();
  const SearchOutcome out = SearchCut(Inputs(6), f.Pass(), prompt, &progress, texts);
  EXPECT_EQ(out.position, 2);
  EXPECT_DOUBLE_EQ(out.shrinkAcross, 0.06);
  EXPECT_TRUE(prompt.asked().isEmpty());
  EXPECT_EQ(progress.text, "t2970");
  // An unequal count would mean a progress window left open, or closed twice, after the search.
  EXPECT_EQ(progress.shown, progress.closed);
  EXPECT_EQ(out.trialPasses, 8);  // the start, then positions 0..6
}

TEST(CutSearch, ShorterSeamElsewhereIsOfferedAndTheAnswerDecides) {
  for (auto [answer, position] : {std::pair{vls::PromptAnswer::Yes, 4}, std::pair{vls::PromptAnswer::No, 2}}) {
    FakeLayouts f;
    f.runs[{0, 4}] = {300, 12, 4, 0.5};  // a shorter seam wins even with more film
    vls::ScriptedPrompt prompt;
    prompt.answer(answer);
    const vls::TextTable texts = CutTexts();
    // The progress window is optional; null runs the search without one.
    const SearchOutcome out = SearchCut(Inputs(6), f.Pass(), prompt, nullptr, texts);
    EXPECT_EQ(prompt.texts(), QList<QString>{QStringLiteral("t1556")});
    EXPECT_EQ(out.position, position);
    EXPECT_EQ(out.candidate, 0);
  }
}

TEST(CutSearch, FirstPassStopsAt200SecondPassCoversEveryPosition) {
  FakeLayouts f;
  SearchInputs in = Inputs(300);
  // The second candidate has its own shrink, 0.1 and 0.08, unlike the start's or the first
  // candidate's, so the checks at the end can tell whose was used.
  in.candidates.push_back({2, 11, 6, 500, 0.1, 0.08});
  f.runs[{1, 7}] = {0, 8, 1, 0.9};  // the wider roll needs no seam
  vls::ScriptedPrompt prompt;
  prompt.answer(vls::PromptAnswer::Yes).answer(vls::PromptAnswer::Yes);
  RecordingProgress progress;
  const vls::TextTable texts = CutTexts();
  const SearchOutcome out = SearchCut(in, f.Pass(), prompt, &progress, texts);
  std::map<int, std::map<int, int>> seen;  // candidate -> position -> passes
  for (const TrialRequest& r : f.asked) ++seen[r.candidate][r.position];
  // The positions run to 300, but the first candidate is tried only up to 200: the first pass
  // stops there, and the full pass that follows is made for the winning candidate alone.
  EXPECT_EQ(seen[0].rbegin()->first, 200);
  // Position 150 lies within the first pass and is laid again in the second; 250 lies beyond the
  // first and is laid once.
  EXPECT_EQ(seen[1][150], 2);  // both passes
  EXPECT_EQ(seen[1][250], 1);  // the second pass only
  EXPECT_EQ(seen[1].rbegin()->first, 300);
  EXPECT_EQ(prompt.texts(),
            (QList<QString>{QStringLiteral("t1554"), QStringLiteral("t1553"), QStringLiteral("t1555")}));
  EXPECT_EQ(out.candidate, 1);
  EXPECT_EQ(out.position, 7);
  // The other texture is laid, and kept, with its own shrink.
  for (const TrialRequest& r : f.asked)
    if (r.candidate == 1) {
      EXPECT_DOUBLE_EQ(r.shrinkAcross, 0.1);
      EXPECT_DOUBLE_EQ(r.shrinkAlong, 0.08);
    }
  EXPECT_DOUBLE_EQ(out.shrinkAcross, 0.1);
  EXPECT_DOUBLE_EQ(out.shrinkAlong, 0.08);
  // Two passes over different ranges feed one bar, and it must not run past its end.
  for (int p : progress.positions) EXPECT_LE(p, 100);
}

TEST(CutSearch, NearlyEmptyLastStripIsTriedWithMoreShrink) {
  FakeLayouts f;
  // Only the start position leaves so little of its last strip in use, 0.015, which is what makes
  // the search try it again with more shrink.
  f.runs[{0, 2}] = {500, 10, 4, 0.015};
  vls::ScriptedPrompt prompt;
  const vls::TextTable texts = CutTexts();
  int raised = 0;
  auto pass = [&](const TrialRequest& r) {
    // Ordinary requests carry 0.06 or 0.07, so anything above 0.08 is the raised attempt. It
    // answers with less film, 9 against 10, so the raised shrink is worth keeping.
    if (r.shrinkAcross > 0.08) {
      ++raised;
      EXPECT_NEAR(r.shrinkAcross, 0.07 + 0.015, 1e-12);  // the texture's shrink plus the unused share
      return TrialRun{500, 9, 4, 0};
    }
    return f.Pass()(r);
  };
  const SearchOutcome out = SearchCut(Inputs(6), pass, prompt, nullptr, texts);
  // One attempt, not one for every position, and the outcome keeps the start's position with the
  // raised shrink of 0.085.
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(out.position, 2);
  EXPECT_NEAR(out.shrinkAcross, 0.085, 1e-12);
  // Without a shrink step nothing is raised.
  raised = 0;
  SearchInputs in = Inputs(6);
  in.shrinkStepPercent = 0;
  SearchCut(in, pass, prompt, nullptr, texts);
  EXPECT_EQ(raised, 0);
}

TEST(CutSearch, AnOrderWithoutPairsSearchesPositionZeroOnly) {
  FakeLayouts f;
  vls::ScriptedPrompt prompt;
  RecordingProgress progress;
  const vls::TextTable texts = CutTexts();
  // Start and highest position are both 0, so progress cannot be worked out as a share of the
  // highest position; the bar must still end at 100.
  const SearchOutcome out = SearchCut(Inputs(0, 0), f.Pass(), prompt, &progress, texts);
  EXPECT_EQ(out.position, 0);
  EXPECT_EQ(progress.positions.back(), 100);
}

// ---------------------------------------------------------------- curves

TEST(CurveSides, TextsInListOrder) {
  EXPECT_EQ(CurveSidesText({true, false, false, true}), QStringLiteral("0;3;"));
  // With no side chosen the result is empty, not an empty text. StoreCurveSides writes such a
  // missing value as null, which is how the column says that there are no curves.
  EXPECT_FALSE(CurveSidesText({false, false}));
  EXPECT_EQ(AllCurveSides(4), QStringLiteral("0;1;2;3;"));
  EXPECT_FALSE(AllCurveSides(0));
}

TEST(CurveSides, RangeSelectionKeepsItsAnchor) {
  CurveRangeSelection r;
  EXPECT_FALSE(r.MouseUp(false, 2));
  // The first plain click on 2 set the anchor, and extending to 5 takes both ends and everything
  // between. Extending to 0, before the anchor, yields no range.
  EXPECT_EQ(r.MouseUp(true, 5), QStringLiteral("2;3;4;5;"));
  EXPECT_FALSE(r.MouseUp(true, 0));  // a new anchor, nothing written
  CurveRangeSelection s;
  s.MouseUp(false, 2);
  // This second plain click does not move the anchor from 2 to 6, so extending to 4 gives 2 to 4
  // and not an attempt to run backwards from 6.
  s.MouseUp(false, 6);
  EXPECT_EQ(s.MouseUp(true, 4), QStringLiteral("2;3;4;"));
}

// ---------------------------------------------------------------- database

namespace {

class CutDbTest : public vls::editor::test::EditorTablesTest {
 protected:
  void SetUp() override {
    // Leaves before the first insert when the tables could not be set up, since the statements
    // below need them.
    if (!SetUpTables({"zakaz", "client", "faktura", "mcolor", "faktwc"})) return;
    // Two textures of one interchangeability list in colour 21: 320 cm and 500 cm rolls.
    db().exec(
        QStringLiteral("insert into faktura (id_server, name, sfakt, kpr, status) values (5, 'A', 320, 0.07, 0)"));
    db().exec(QStringLiteral("insert into faktura (id_server, name, sfakt, kpr, status) values (6, 'B', 500, 0.1, 0)"));
    db().exec(QStringLiteral("insert into mcolor (id_server, name, status) values (21, 'white', 0)"));
    // Both textures share colour 21 and typechange 3. That puts them in one list, so an order laid
    // in texture 5 can be offered 6.
    db().exec(QStringLiteral("insert into faktwc (id_faktura, id_color, status, typechange) values (5, 21, 0, 3)"));
    db().exec(QStringLiteral("insert into faktwc (id_faktura, id_color, status, typechange) values (6, 21, 0, 3)"));
    drawing.DrawingValid = true;
    // The room is 400 by 600. The 320 cm roll cannot cover either side in one width and needs a
    // seam, while the 500 cm roll spans the 400 side; this makes the other texture win the search.
    drawing.ContourX = {{0, 0, 400, 400}};
    drawing.ContourY = {{0, 600, 600, 0}};
    for (int i = 0; i < 4; ++i) drawing.ContourPointIndex.push_back({i, 0, i});
  }
  // steps starts at 28 and canupdate at 0, so the tests can tell an order that was written to from
  // one left alone. The key comes back from the insert, because both databases number the rows
  // themselves.
  qint64 Order(qint64 texture, const QString& bform = QStringLiteral("Last=4;0_1=600;")) {
    return db().insertReturningKey(
        QStringLiteral("insert into zakaz (bform, steps, id_faktura, id_color, id_garpun, spayk, kusad, kusady, "
                       "shovshift, fmirror, canupdate, status) values (?, 28, ?, 21, 1, ?, 0.07, 0.07, 0, 1, 0, 0)"),
        {bform, texture, false}, QStringLiteral("id_zakaz"));
  }
  AcceptInputs Accept(qint64 id) {
    AcceptInputs in;
    in.orderId = id;
    in.settings.shrinkAcross = 0.07;
    in.settings.shrinkAlong = 0.07;
    in.settings.unpaidTrimArea = 1.5;
    in.settings.trimPercent = 40;
    in.settings.panelsFromBelow = true;
    // Typed with a decimal comma; the drawing text must hold it as 12.5, since commas separate the
    // values there.
    in.settings.seam.offsetText = QStringLiteral("12,5");
    // The last of the seven positions that four corners make.
    in.maxPosition = 6;
    // Pointers into the fixture, which lives as long as the test, so the inputs may be passed
    // about by value.
    in.drawing = &drawing;
    in.host = &catalogue;
    return in;
  }
  // Textures 5 (320 cm) and 6 (500 cm, of catalogue 9); counts the trial passes.
  struct Catalogue final : AcceptHost {
    std::optional<double> RollWidthOf(qint64 t) const override {
      if (t == 5) return 320.0;
      if (t == 6) return 500.0;
      // A texture without a known width has no value here, which is different from a width of 0.
      return std::nullopt;
    }
    int CatalogOf(int t) const override { return t == 6 ? 9 : 0; }
    // Called at the start and at the end of a trial; counting the start alone makes one per trial
    // pass.
    void TrialRunning(bool running) override { trials += running ? 1 : 0; }
    int trials = 0;
  } catalogue;
  vls::drawing::DrawingState drawing;
  vls::TextTable texts = CutTexts();
};

using CutAcceptDbTest = CutDbTest;
using CutWritesDbTest = CutDbTest;

}  // namespace

TEST_P(CutAcceptDbTest, AcceptedCutIsStoredWithTheOtherTextureAndOneUndoStep) {
  const qint64 id = Order(5);
  vls::editor::DrawingEdits edits(db());
  vls::ScriptedPrompt prompt;
  prompt.answer(vls::PromptAnswer::Yes);  // the 500 cm roll needs no seam
  const AcceptResult r = AcceptCut(db(), edits, Accept(id), AcceptOptions{}, prompt, nullptr, texts);
  ASSERT_EQ(r.status, AcceptStatus::Accepted);
  // Two textures at seven positions each are already 14 passes, and the start adds at least one
  // more.
  EXPECT_GT(catalogue.trials, 14);
  EXPECT_EQ(prompt.texts(), (QList<QString>{QStringLiteral("t1554"), QStringLiteral("t1553")}));
  EXPECT_EQ(Column(id, "id_faktura").toInt(), 6);
  EXPECT_EQ(Column(id, "id_color").toInt(), 21);
  EXPECT_EQ(Column(id, "id_catalog").toInt(), 9);
  // The winner's own shrink is stored, across and along.
  EXPECT_DOUBLE_EQ(Column(id, "kusad").toDouble(), 0.1);
  EXPECT_DOUBLE_EQ(Column(id, "kusady").toDouble(), 0.1);
  // Accepting sets bit 32 and keeps the bits already there: 28 becomes 60.
  EXPECT_EQ(Column(id, "steps").toInt(), 28 | 32);
  EXPECT_EQ(Column(id, "canupdate").toInt(), 1);
  EXPECT_EQ(Column(id, "fmirror").toInt(), 1);
  EXPECT_DOUBLE_EQ(Column(id, "sobr").toDouble(), 1.5);
  EXPECT_DOUBLE_EQ(Column(id, "ksobr").toDouble(), 40);
  // The seam entry is appended to the drawing text. The search decides which pair position goes
  // in, so the test compares what stands before and after it.
  EXPECT_TRUE(Column(id, "bform").toString().startsWith(QStringLiteral("Last=4;0_1=600;Shov(0,0,")));
  EXPECT_TRUE(Column(id, "bform").toString().endsWith(QStringLiteral(",1,0,12.5);")));
  // Texture, shrink, steps and drawing text are stored together as one step, so a single undo has
  // to bring back both the text and the steps.
  EXPECT_EQ(edits.History.UndoPosition, 1);
  ASSERT_TRUE(edits.Undo(id));
  EXPECT_EQ(Column(id, "bform").toString(), QStringLiteral("Last=4;0_1=600;"));
  EXPECT_EQ(Column(id, "steps").toInt(), 28);
}

TEST_P(CutAcceptDbTest, OwnTextureWithoutSearchStoresThePositionOnTheTab) {
  const qint64 id = Order(5);
  vls::editor::DrawingEdits edits(db());
  vls::ScriptedPrompt prompt;
  AcceptInputs in = Accept(id);
  in.settings.seam.pair = 3;
  // Different from the texture's own 0.07: without a search the value on the tab is stored, not
  // the one from the catalogue.
  in.settings.shrinkAcross = 0.08;
  AcceptOptions options;
  options.optimise = false;
  const AcceptResult r = AcceptCut(db(), edits, in, options, prompt, nullptr, texts);
  ASSERT_EQ(r.status, AcceptStatus::Accepted);
  EXPECT_TRUE(prompt.asked().isEmpty());
  // The third value is the pair position, here the 3 from the tab, and the last is the offset.
  EXPECT_EQ(Column(id, "bform").toString(), QStringLiteral("Last=4;0_1=600;Shov(0,0,3,1,0,12.5);"));
  EXPECT_DOUBLE_EQ(Column(id, "kusad").toDouble(), 0.08);
  EXPECT_EQ(Column(id, "id_faktura").toInt(), 5);
}

TEST_P(CutAcceptDbTest, RefusalsChangeNothing) {
  vls::editor::DrawingEdits edits(db());
  {
    // Texture 0 stands for an order without one; it is refused before anything is laid or written.
    const qint64 id = Order(0);
    vls::ScriptedPrompt prompt;
    EXPECT_EQ(AcceptCut(db(), edits, Accept(id), AcceptOptions{}, prompt, nullptr, texts).status,
              AcceptStatus::NoTexture);
    EXPECT_EQ(prompt.texts(), QList<QString>{QStringLiteral("t124")});
    EXPECT_EQ(Column(id, "steps").toInt(), 28);
  }
  {
    const qint64 id = Order(5);
    vls::ScriptedPrompt prompt;
    prompt.answer(vls::PromptAnswer::No);
    AcceptInputs in = Accept(id);
    // 0.15 is just outside the accepted range, so the question comes up, and the answer No ends
    // the acceptance.
    in.settings.shrinkAcross = 0.15;
    EXPECT_EQ(AcceptCut(db(), edits, in, AcceptOptions{}, prompt, nullptr, texts).status, AcceptStatus::ShrinkRefused);
    EXPECT_EQ(prompt.texts(), QList<QString>{QStringLiteral("t916")});
    EXPECT_EQ(Column(id, "canupdate").toInt(), 0);
  }
  {
    // An empty drawing text stores nothing and is not shown as accepted.
    const qint64 id = Order(5, QString());
    vls::ScriptedPrompt prompt;
    AcceptOptions options;
    // With the search off, acceptance goes on to storing without any question, and it is the
    // missing drawing text that stops it.
    options.optimise = false;
    EXPECT_EQ(AcceptCut(db(), edits, Accept(id), options, prompt, nullptr, texts).status, AcceptStatus::NoDrawingText);
    EXPECT_EQ(Column(id, "steps").toInt(), 28);
  }
  // The same history served all three refusals, so this shows that none of them left an undo step
  // behind.
  EXPECT_EQ(edits.History.UndoPosition, 0);
}

TEST_P(CutWritesDbTest, CuttingNoteIsKeptAsTypedWithinItsColumn) {
  const qint64 id = Order(5);
  // The apostrophe and the line break must survive storing unchanged, and a note five characters
  // too long is cut to the width of the column instead of failing.
  struct Case {
    QString typed, stored;
  } cases[] = {
      {QStringLiteral("l'atelier"), QStringLiteral("l'atelier")},
      {QStringLiteral("one\ntwo"), QStringLiteral("one\ntwo")},
      {QString(QChar(u'x')).repeated(CuttingNoteWidth() + 5), QString(QChar(u'x')).repeated(CuttingNoteWidth())},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(StoreCuttingNote(db(), id, c.typed));
    EXPECT_EQ(Column(id, "primproiz").toString(), c.stored);
  }
  EXPECT_EQ(Column(id, "canupdate").toInt(), 1);
  ASSERT_TRUE(StoreCuttingNote(db(), id, QString()));
  // A null QString would normally be bound as SQL NULL, so the note has to be turned into an empty
  // text first; the column must not become null when a note is cleared.
  const QVariant empty = Column(id, "primproiz");
  EXPECT_FALSE(empty.isNull());
  EXPECT_EQ(empty.toString(), QString());
  // No order has key 0, so no row is changed, and the caller is told so.
  EXPECT_FALSE(StoreCuttingNote(db(), 0, QStringLiteral("no order")));
}

TEST_P(CutWritesDbTest, CurveSidesNullTheDerivedFigures) {
  const qint64 id = Order(5);
  // Gives the derived figures values first, otherwise finding them null afterwards would prove
  // nothing.
  db().exec(QStringLiteral("update zakaz set dang=4, dcut=1, dscut=1 where id_zakaz=?"), {id});
  // The last argument decides whether canupdate is raised: with false it stays 0, with true below
  // it becomes 1.
  StoreCurveSides(db(), id, QStringLiteral("2;3;4;5;"), false);
  EXPECT_EQ(Column(id, "angcurv").toString(), QStringLiteral("2;3;4;5;"));
  EXPECT_TRUE(Column(id, "dang").isNull());
  EXPECT_TRUE(Column(id, "dscut").isNull());
  EXPECT_EQ(Column(id, "canupdate").toInt(), 0);
  StoreCurveSides(db(), id, std::nullopt, true);
  EXPECT_TRUE(Column(id, "angcurv").isNull());
  EXPECT_EQ(Column(id, "canupdate").toInt(), 1);
}

// The order card's summary with the client's perimeter of the day: live
// orders of that client dated that day count, the one at midnight too.
TEST_P(CutWritesDbTest, CardSummaryAddsTheClientsPerimetersOfTheDay) {
  const qint64 id = Order(5);
  // A date is a day number with the time as its fraction, so day + 0.5 is noon and day + 1 is
  // already the next midnight.
  const double day = 45000;
  // The film-size figures (dscut, dcut) differ from the ceiling's (pdug,
  // pcut): the card shows the ceiling's, as the sheets do.
  db().exec(QStringLiteral("update zakaz set id_client=7, zakdate=?, dang=4, sopl=25.5, pform=20, dscut=1.17, "
                           "pdug=1.26, dcut=6.5, pcut=7 where id_zakaz=?"),
            {day + 0.5, id});
  struct Other {
    double zakdate;
    int client, status;
    double pform;
  };
  // The first two count, at midnight and just before the next one. The others fail on the day, the
  // client or the status, and their 100 would stand out in the sum at once.
  for (const Other& o : {Other{day, 7, 0, 3}, Other{day + 0.99, 7, 0, 4}, Other{day + 1, 7, 0, 100},
                         Other{day + 0.2, 8, 0, 100}, Other{day + 0.2, 7, 1, 100}})
    db().exec(QStringLiteral("insert into zakaz (id_client, zakdate, status, pform) values (?, ?, ?, ?)"),
              {o.client, o.zakdate, o.status, o.pform});
  vls::TextTable t;
  for (int n : {1, 2, 3, 4, 5, 445, 446}) t.setText(0, vls::TextId::FromNumber(n), QStringLiteral("<%1>").arg(n));
  CardSummaryOptions options;
  // One decimal turns the ceiling figure 1.26 into 1.3; the film-size 1.17 would have given 1.2,
  // so the text shows which was used.
  options.decimals = 1;
  CardSummary shown = OrderCardSummary(db(), id, true, t, options);
  EXPECT_EQ(shown.angles, "<1>4");
  EXPECT_EQ(shown.area, "<2>25.5<445>") << "the area, as the sheets and the order lists name it";
  EXPECT_EQ(shown.perimeter, "<3>20.0<446>");
  EXPECT_EQ(shown.curves, "<4>1.3<446>");
  EXPECT_EQ(shown.cutouts, "<5>7.0<446>");
  options.clientDayPerimeter = true;
  // 20 + 3 + 4 = 27: the order's own perimeter is part of the day's sum.
  EXPECT_EQ(OrderCardSummary(db(), id, true, t, options).perimeter, "<3>20.0 (27.0) <446>");
  // No laid cut: the bare captions.
  shown = OrderCardSummary(db(), id, false, t, options);
  EXPECT_EQ(shown.angles, "<1>");
  EXPECT_EQ(shown.cutouts, "<5>");
  // A figure a change of the curves nulled shows neither number nor unit
  // (never "Кривые:  м").
  db().exec(QStringLiteral("update zakaz set pdug=null, pcut=null where id_zakaz=?"), {id});
  shown = OrderCardSummary(db(), id, true, t, options);
  EXPECT_EQ(shown.curves, "<4>");
  EXPECT_EQ(shown.cutouts, "<5>");
}

// The two aliases give one fixture two suite names, and GoogleTest registers parameterised tests
// by suite name, so each needs its own instantiation for its tests to run on the databases.
VLS_INSTANTIATE_BACKEND_TEST(CutAcceptDbTest);
VLS_INSTANTIATE_BACKEND_TEST(CutWritesDbTest);
