// The picture of an unsolved room, the rulers and their dimension records,
// the angles page's writes and the shapes view's fit and element placement;
// the writes on a real SQLite file and a real PostgreSQL database.

#include "editor/anglespage.h"
#include "editor/drawingedits.h"
#include "editor/partialconstruction.h"
#include "editor/placement.h"
#include "editor/rulers.h"
#include "editor/viewswitches.h"
#include "geometry/contour.h"
#include "geometry/lineshape.h"
#include "geometry/multifactory.h"
#include "platform/canvas.h"
#include "platform/schema/schemabuilder.h"
#include "tests/editor/editortables.h"
#include "tests/support/dbtest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace vls::editor;

namespace {

constexpr double Pi = std::numbers::pi;

// An n x n matrix with the given pairs measured both ways.
DoubleRows Measured(int n, std::initializer_list<std::tuple<int, int, double>> pairs) {
  DoubleRows d(static_cast<size_t>(n), std::vector<double>(static_cast<size_t>(n), 0.0));
  for (const auto& [i, j, v] : pairs)
    d[static_cast<size_t>(i)][static_cast<size_t>(j)] = d[static_cast<size_t>(j)][static_cast<size_t>(i)] = v;
  return d;
}

std::vector<AngleRecord> NoAngles(int n) { return std::vector<AngleRecord>(static_cast<size_t>(n)); }

double Dist(const PartialLayout& l, int i, int j) {
  return std::hypot(l.x[static_cast<size_t>(i)] - l.x[static_cast<size_t>(j)],
                    l.y[static_cast<size_t>(i)] - l.y[static_cast<size_t>(j)]);
}

QStringList TextsAt(const vls::RecordingCanvas& canvas, int x, int y) {
  QStringList out;
  for (const auto& op : canvas.opsOf(vls::CanvasOp::Text))
    if (op.points.value(0) == QPoint(x, y)) out << op.text;
  return out;
}

const PartialTexts Texts{QStringLiteral("Нерассчитанные Углы:"), QStringLiteral("Фигура имеет самопересечение!"),
                         QStringLiteral("ADVICE"), false, false};

}  // namespace

// ---------------------------------------------------------------- partial construction

TEST(PartialConstruction, ConsistentRoomPlacesEveryVertexAndWritesNoList) {
  // A 300 x 400 rectangle with one diagonal, and an L-shaped room fully triangulated.
  const DoubleRows rect = Measured(4, {{0, 1, 300}, {1, 2, 400}, {2, 3, 300}, {0, 3, 400}, {0, 2, 500}});
  const PartialLayout l = PlacePartial(rect, NoAngles(4), 4);
  ASSERT_TRUE(l.AllPlaced());
  for (const auto& [i, j, d] : {std::tuple{0, 1, 300.0}, {1, 2, 400.0}, {2, 3, 300.0}, {0, 3, 400.0}, {0, 2, 500.0}})
    EXPECT_NEAR(Dist(l, i, j), d, 1e-6) << i << "-" << j;
  EXPECT_NEAR(std::max(l.width, l.height), 400, 1e-6);
  EXPECT_EQ(UnsolvedLine(l, Texts), QString());

  vls::RecordingCanvas canvas;
  PaintPartial(canvas, l, 500, 500, Texts);
  EXPECT_TRUE(TextsAt(canvas, 10, 5).isEmpty());
  EXPECT_EQ(canvas.opsOf(vls::CanvasOp::Line).size(), 4) << "every side between placed vertices";
  EXPECT_EQ(canvas.opsOf(vls::CanvasOp::Ellipse).size(), 4) << "a marker at every vertex with both neighbours";
  EXPECT_EQ(PartialAngleText(l, 1, 1), "90.0");
}

TEST(PartialConstruction, SidesOnlyPlaceTheFirstSideAndListTheRest) {
  const DoubleRows sides = Measured(5, {{0, 1, 300}, {1, 2, 200}, {2, 3, 250}, {3, 4, 100}, {0, 4, 150}});
  const PartialLayout l = PlacePartial(sides, NoAngles(5), 5);
  EXPECT_EQ(l.placed, (std::vector<int>{1, 1, 0, 0, 0}));
  EXPECT_EQ(l.PlacedPrefix(), 2);
  EXPECT_EQ(UnsolvedLine(l, Texts), "Нерассчитанные Углы:C D E ");

  vls::RecordingCanvas canvas;
  PaintPartial(canvas, l, 400, 300, Texts);
  EXPECT_EQ(TextsAt(canvas, 10, 5), QStringList{"Нерассчитанные Углы:C D E "});
  EXPECT_EQ(canvas.opsOf(vls::CanvasOp::Line).size(), 1) << "only side AB has both ends placed";
  EXPECT_TRUE(canvas.opsOf(vls::CanvasOp::Ellipse).isEmpty());
  EXPECT_EQ(PartialAngleText(l, 1, 1), QString());
}

TEST(PartialConstruction, SmallOutlinesClearOrLeaveThePicture) {
  struct Case {
    int n;
    int fills;  // the picture cleared
  };
  for (const Case c : {Case{0, 0}, Case{1, 1}, Case{2, 1}}) {
    const DoubleRows d = c.n == 2 ? Measured(2, {{0, 1, 200}}) : Measured(c.n, {});
    const PartialLayout l = PlacePartial(d, NoAngles(c.n), c.n);
    vls::RecordingCanvas canvas;
    PaintPartial(canvas, l, 300, 300, Texts);
    EXPECT_EQ(canvas.opsOf(vls::CanvasOp::FillRect).size(), c.fills) << c.n;
    EXPECT_TRUE(canvas.opsOf(vls::CanvasOp::Text).isEmpty()) << c.n;
    EXPECT_TRUE(canvas.opsOf(vls::CanvasOp::Line).isEmpty()) << c.n;
  }
}

TEST(PartialConstruction, GivenAngleAtANeighbourPlacesTheVertexByTheAngle) {
  // A pentagon: A, B and C by the first side and the diagonal AC; D next to B
  // and C, whose angle is given as 90 degrees. The diagonal BD (350 cm) would
  // put D elsewhere: the angle decides.
  const DoubleRows d = Measured(
      5, {{0, 1, 300}, {1, 2, 300}, {2, 3, 300}, {3, 4, 200}, {0, 4, 200}, {0, 2, 300 * std::sqrt(2.0)}, {1, 3, 350}});
  std::vector<AngleRecord> angles = NoAngles(5);
  angles[2] = {1.0, Pi / 2};
  const PartialLayout l = PlacePartial(d, angles, 5);
  ASSERT_EQ(l.placed, (std::vector<int>{1, 1, 1, 1, 0}));
  EXPECT_NEAR(Dist(l, 2, 3), 300, 1e-6);
  const double ux = l.x[1] - l.x[2], uy = l.y[1] - l.y[2], vx = l.x[3] - l.x[2], vy = l.y[3] - l.y[2];
  EXPECT_NEAR(ux * vx + uy * vy, 0.0, 1e-6) << "B-C-D is a right angle";
  EXPECT_GT(std::fabs(Dist(l, 1, 3) - 350), 10);
  EXPECT_EQ(UnsolvedLine(l, Texts), "Нерассчитанные Углы:E ");

  // Built from the sides alone (as the solve then is), the angle is not used:
  // the diagonal BD places D.
  const PartialLayout sides = PlacePartial(d, angles, 5, true);
  ASSERT_TRUE(sides.placed[3]);
  EXPECT_NEAR(Dist(sides, 1, 3), 350, 1e-6);
  EXPECT_NEAR(Dist(sides, 2, 3), 300, 1e-6);
}

TEST(PartialConstruction, SelfCrossingPrefixIsWarnedWithAdviceWhenTheCheckIsOn) {
  // A bow tie: A(0,0) B(0,300) C(300,0) D(300,300) by its sides and diagonals.
  const double diag = 300 * std::sqrt(2.0);
  const DoubleRows d = Measured(4, {{0, 1, 300}, {1, 2, diag}, {2, 3, 300}, {0, 3, diag}, {0, 2, 300}, {1, 3, 300}});
  const PartialLayout l = PlacePartial(d, NoAngles(4), 4);
  ASSERT_TRUE(l.AllPlaced());
  for (const bool check : {false, true}) {
    PartialTexts texts = Texts;
    texts.checkSelfCrossing = check;
    vls::RecordingCanvas canvas;
    PaintPartial(canvas, l, 400, 400, texts);
    const QStringList warning = TextsAt(canvas, 10, 20);
    ASSERT_EQ(warning.size(), 1);
    EXPECT_EQ(warning[0], check ? "Фигура имеет самопересечение! ADVICE" : "Фигура имеет самопересечение!");
  }
}

TEST(PartialConstruction, CoincidentVerticesKeepTheScaleAtOne) {
  PartialLayout l;
  l.n = 3;
  l.placed = {1, 1, 1};
  l.x = l.y = {0, 0, 0};
  EXPECT_EQ(PartialScale(l, 800, 600), 1.0);
  l.height = 400;
  EXPECT_DOUBLE_EQ(PartialScale(l, 800, 600), 500.0 / 400);
}

// ---------------------------------------------------------------- rulers

namespace {

// A view 50 px from the left and 450 px from the top, 2 px per cm.
RulerViewGeometry View(bool mirror = false) { return RulerViewGeometry{50, 450, 2.0, 400, mirror}; }

// A frame along a first side from (100, 50) turned by 30 degrees.
void Frame(CMultiFactory& c) {
  c.OriginX = 100;
  c.OriginY = 50;
  c.Angle = Pi / 6;
}

QList<QLine> PaintedLines(CMultiFactory& c, int kind, int index, const RulerViewGeometry& view) {
  vls::RecordingCanvas canvas;
  PaintRulers(canvas, c, kind, index, view);
  QList<QLine> lines;
  for (const auto& op : canvas.opsOf(vls::CanvasOp::Line)) lines << QLine(op.points.value(0), op.points.value(1));
  return lines;
}

}  // namespace

TEST(Rulers, ClickWithinFivePixelsSnapsToTheVertex) {
  const std::vector<double> vx{100, 250}, vy{100, 40};
  // Vertex B (250, 40) is at pixel (550, 370); the 2.5 cm window is cut to
  // whole centimetres: x from 247 to 252, y from 37 to 42.
  struct Case {
    QPoint click;
    bool snaps;
  };
  for (const Case c :
       {Case{{553, 366}, true}, Case{{554, 375}, true}, Case{{545, 375}, true}, Case{{555, 370}, false},
        Case{{556, 370}, false}, Case{{550, 363}, false}, Case{{544, 370}, true}, Case{{543, 370}, false}}) {
    CMultiFactory container;
    RulerTool ruler(RulerConstruction);
    ruler.On = true;
    // Two contours of one vertex each: B is vertex 0 of the second contour.
    ASSERT_TRUE(ruler.Click(container, View(), c.click.x(), c.click.y(), vx, vy, {1, 1}));
    const pointdata& start = container.Shapes.last()->Points[0];
    if (c.snaps) {
      EXPECT_EQ(start.x, 250) << c.click.x() << "," << c.click.y();
      EXPECT_EQ(start.y, 40);
      EXPECT_EQ(start.ref1, 1);
      EXPECT_EQ(start.ref2, 0);
    } else {
      EXPECT_DOUBLE_EQ(start.x, (c.click.x() - 50) / 2.0) << c.click.x() << "," << c.click.y();
      EXPECT_DOUBLE_EQ(start.y, (450 - c.click.y()) / 2.0);
      EXPECT_EQ(start.ref1, -1);
      EXPECT_EQ(start.ref2, -1);
    }
  }
  // A mirrored view snaps to the vertex where it is shown.
  CMultiFactory container;
  RulerTool ruler(RulerConstruction);
  ruler.Click(container, View(true), 50 + 2 * 150, 370, vx, vy);
  EXPECT_EQ(container.Shapes.last()->Points[0].x, 150);
}

// The cutting view snaps contour by contour: where a cut-out's corner lies
// within the window of an outline corner, the point ends on the cut-out's
// corner (the last contour that moves it), and a contour out of reach of the
// click can still take the point once an earlier one moved it into reach.
TEST(Rulers, CuttingViewSnapsContourByContour) {
  // View(): origin (50, 450), 2 pixels per cm: 5 pixels are 2.5 cm.
  struct Case {
    const char* what;
    std::vector<std::vector<double>> x, y;
    QPoint click;
    double endX, endY;
  };
  const Case cases[] = {
      {"outline then cut-out", {{100, 300}, {102}}, {{100, 40}, {101}}, {252, 250}, 102, 101},
      {"chained", {{100}, {102.2}}, {{100}, {100}}, {248, 250}, 102.2, 100},
      {"first vertex of a contour", {{100, 101}}, {{100, 100}}, {252, 250}, 100, 100},
      {"nothing near", {{100}, {200}}, {{100}, {200}}, {300, 250}, 125, 100},
  };
  for (const Case& c : cases) {
    CMultiFactory container;
    RulerTool ruler(RulerCutting);
    ruler.On = true;
    ASSERT_TRUE(ruler.Click(container, View(), c.click.x(), c.click.y(), c.x, c.y));
    const pointdata& start = container.Shapes.last()->Points[0];
    EXPECT_DOUBLE_EQ(start.x, c.endX) << c.what;
    EXPECT_DOUBLE_EQ(start.y, c.endY) << c.what;
  }
}

TEST(Rulers, RecordsAreNumberedAndSwitchingOffStartsAgain) {
  CMultiFactory container;
  container.Angle = Pi / 2;  // a first side along +y: records in the drawing's own frame
  RulerTool ruler(RulerConstruction);
  ruler.Toggle(container);
  ASSERT_TRUE(ruler.On);
  const std::vector<double> none;
  ruler.Click(container, View(), 50, 450, none, none);  // (0, 0)
  EXPECT_EQ(ruler.LineIndex, 0);
  ruler.Move(container, View(), 90, 430);
  EXPECT_EQ(container.Shapes[0]->Points[1].x, 20);
  ruler.Click(container, View(), 75, 450, none, none);  // (12.5, 0): the line ends
  EXPECT_EQ(ruler.LineIndex, -1);
  EXPECT_EQ(ruler.Text, "Form1(56,0,3,0,0.0000,0.0000,12.5000,0.0000);");
  ruler.Click(container, View(), 50, 450, none, none);
  ruler.Click(container, View(), 50, 430, none, none);
  EXPECT_TRUE(ruler.Text.startsWith("Form1(56,0,3,0,0.0000,0.0000,12.5000,0.0000);Form2(56,0,3,0,"));
  EXPECT_EQ(container.Shapes.size(), 2);

  ruler.Toggle(container);
  EXPECT_FALSE(ruler.On);
  EXPECT_TRUE(ruler.Text.isEmpty());
  EXPECT_TRUE(container.Shapes.isEmpty());
  ruler.Toggle(container);
  ruler.Click(container, View(), 50, 450, none, none);
  ruler.Click(container, View(), 60, 450, none, none);
  EXPECT_TRUE(ruler.Text.startsWith("Form1(56,"));

  // A zoom that reads as 0 leaves the ruler without effect.
  RulerViewGeometry flat = View();
  flat.scale = 0;
  EXPECT_FALSE(ruler.Click(container, flat, 10, 10, none, none));
  EXPECT_FALSE(ruler.Move(container, flat, 10, 10));
}

TEST(Rulers, StoredLineIsRedrawnWhereItWasDrawnInEveryView) {
  const std::vector<double> none;
  for (const bool mirror : {false, true})
    for (const int kind : {int(RulerConstruction), int(RulerCutting)}) {
      CMultiFactory container;
      Frame(container);
      RulerTool ruler(kind);
      ruler.On = true;
      ruler.Click(container, View(mirror), 130, 250, none, none);
      ruler.Click(container, View(mirror), 370, 90, none, none);
      const QList<QLine> lines = PaintedLines(container, kind, ruler.LineIndex, View(mirror));
      ASSERT_EQ(lines.size(), 1);
      EXPECT_LE((lines[0].p1() - QPoint(130, 250)).manhattanLength(), 2) << mirror << kind;
      EXPECT_LE((lines[0].p2() - QPoint(370, 90)).manhattanLength(), 2) << mirror << kind;
    }
}

TEST(Rulers, StoredLineTurnsWithTheOutline) {
  // The outline's first side from (100, 50) at 30 degrees; a point 10 cm along
  // it is stored as (0, 10): the records' second axis runs along the side.
  CMultiFactory container;
  Frame(container);
  double x = 100 + 10 * std::cos(Pi / 6), y = 50 + 10 * std::sin(Pi / 6);
  ToRulerFrame(container, RulerConstruction, x, y);
  EXPECT_NEAR(x, 0, 1e-9);
  EXPECT_NEAR(y, 10, 1e-9);
  // The drawing turned a quarter clockwise (as the build turns it): the frame
  // follows the side, and the stored point lands on the turned drawing.
  const auto turn = [](double& px, double& py) {
    const double ox = px;
    px = py;
    py = -ox;
  };
  double px = 130, py = 70;
  double u = px, w = py;
  ToRulerFrame(container, RulerConstruction, u, w);
  double ox = container.OriginX, oy = container.OriginY;
  turn(ox, oy);
  container.OriginX = ox;
  container.OriginY = oy;
  container.Angle = Pi / 6 - Pi / 2;
  FromRulerFrame(container, RulerConstruction, u, w);
  turn(px, py);
  EXPECT_NEAR(u, px, 1e-9);
  EXPECT_NEAR(w, py, 1e-9);
}

TEST(Rulers, ShapesRecordCarriesReferencesAndIsNumberedAboveEveryElement) {
  CMultiFactory container;
  container.AddLine();
  CShape* line = container.Shapes.last();
  line->AddPoint(" ", 12.5, 0);
  line->AddPoint(" ", 0, 40);
  line->Points[0].ref1 = 0;
  line->Points[0].ref2 = 2;
  container.Angle = Pi / 2;  // a first side along +y: the frame is the drawing's own
  const QString bform = "Last=4;Form7(16,2,0,1,1,1,1,1,1,3,ab,5);0_1=300;Form2(50,0,0,1,5);";
  const QString text = AppendShapesDimension(bform, 1, container, View());
  EXPECT_EQ(text, bform + "Form8(55,0,3,0,12.5000,0.0000,0.0000,40.0000,0,2,-1,-1);");
  // Nothing to store: the text stays.
  CMultiFactory empty;
  EXPECT_EQ(AppendShapesDimension(bform, 1, empty, View()), bform);
  EXPECT_EQ(NextElementNumber({"Form9(1,2);"}, 1), 1) << "the count record is not examined";
}

// ---------------------------------------------------------------- angles page and placement

TEST(AnglesPage, QuestionTextAndAngles) {
  EXPECT_EQ(AngleQuestionText({true, false, false, true}), "0,3,");
  EXPECT_EQ(AngleQuestionText({false, false}), "");
  EXPECT_DOUBLE_EQ(*ButtonAngle(3), Pi);
  EXPECT_DOUBLE_EQ(*ButtonAngle(4), 4.71238898038469);
  EXPECT_FALSE(ButtonAngle(1));
  EXPECT_NEAR(*TypedAngle("120"), 2 * Pi / 3, 1e-12);
  for (const char* refused : {"", "abc", "0"}) EXPECT_FALSE(TypedAngle(refused)) << refused;
}

TEST(ShapesPlacement, FitScaleFollowsTheBitmapShape) {
  struct Case {
    int w, h;
    double scale;
  };
  for (const Case c : {Case{800, 600, 1.25}, Case{600, 800, 1.5}}) {
    DoubleRows x{{10, 410, 410, 10}}, y{{-20, -20, 280, 280}};
    double fitScale = 7;
    const ShapesFit fit = FitShapesView(x, y, c.w, c.h, fitScale);
    EXPECT_DOUBLE_EQ(fit.scale, c.scale);
    EXPECT_DOUBLE_EQ(fitScale, c.scale);
    EXPECT_EQ(fit.W, 400);
    EXPECT_EQ(fit.H, 300);
    EXPECT_EQ(x[0][0], 0);
    EXPECT_EQ(y[0][0], 0);
  }
  DoubleRows x{{0, 10}}, y{{0, 10}};
  double fitScale = 7;
  const ShapesFit fit = FitShapesView(x, y, 800, 600, fitScale);
  EXPECT_FALSE(fit.fitted);
  EXPECT_EQ(fit.scale, 1.0);
  EXPECT_EQ(fitScale, 7);
}

namespace {
ElementPictures Picture() {
  ElementPictures p;
  p.idImage = "77";
  p.md5 = "abc";
  p.idServer = "5";
  return p;
}
// Two contours: a 400 x 300 room and a small second contour.
const DoubleRows RoomX{{0, 0, 400, 400}, {100, 120, 120}};
const DoubleRows RoomY{{0, 300, 300, 0}, {100, 100, 120}};
}  // namespace

TEST(ShapesPlacement, PictureOffsetsAlongAndAcrossItsSideInBothViews) {
  // Corner 3 is the last vertex of the room: its side closes back to (0, 0).
  const QString bform = "Last=4;0_1=300;Form4(16,2,9,3,0,0,0,30,20,77,abc,5);";
  ElementFields fields{3, "0", "0", "1.5", "30", "20"};
  ElementDrag drag;
  drag.anchorX = 350;
  drag.anchorY = 20;
  drag.startX = 0;
  drag.endX = -50;  // 50 cm towards the room's start
  const PlacementOutcome plain = PlaceShapeElement(bform, 4, drag, fields, RoomX, RoomY, Picture(), 1);
  ASSERT_TRUE(plain.rewritten);
  EXPECT_EQ(plain.fields.l1, "100.0");
  EXPECT_EQ(plain.fields.l2, "20.0");
  EXPECT_EQ(plain.bform, "Last=4;0_1=300;Form4(16,2,9,3,100.0000,20.0000,1.5000,30.0000,20.0000,77,abc,5);");

  ElementDrag mirrored = drag;
  mirrored.mirror = true;
  mirrored.W = 400;
  mirrored.anchorX = 400 - 350;
  mirrored.endX = 50;
  const PlacementOutcome seen = PlaceShapeElement(bform, 4, mirrored, fields, RoomX, RoomY, Picture(), 1);
  EXPECT_EQ(seen.fields.l1, plain.fields.l1);
  EXPECT_EQ(seen.fields.l2, plain.fields.l2);

  // Another drag mode keeps the dialog's offsets.
  ElementDrag resize = drag;
  resize.mode = 3;
  EXPECT_EQ(PlaceShapeElement(bform, 4, resize, fields, RoomX, RoomY, Picture(), 1).fields.l1, "0");
  // No such element, or a kind not placed here: nothing to store.
  EXPECT_FALSE(PlaceShapeElement(bform, 5, drag, fields, RoomX, RoomY, {}, 1).rewritten);
  EXPECT_FALSE(PlaceShapeElement("Last=4;Form4(50,0,0,3,5);", 4, drag, fields, RoomX, RoomY, {}, 1).rewritten);
  // Centring anchors the element at the middle of the drawing.
  const PlacementOutcome centred =
      PlaceShapeElement(bform, 4, CentredDrag(400, 300), {0, "", "", "", "", ""}, RoomX, RoomY, {}, 0);
  EXPECT_EQ(centred.fields.l1, "150");
  EXPECT_EQ(centred.fields.l2, "200") << "positive to the right of the side's direction";
}

TEST(ShapesPlacement, ApplyStripShorterThanItsPictureIsLengthened) {
  const QString bform = "Last=4;Form2(54,2,0,1,0,0,0,150,10,9,0);";
  ElementDrag drag;
  drag.mode = 1;
  ElementPictures pictures;
  pictures.applyMinMetres = 2;
  pictures.applyIdServer = "9";
  const PlacementOutcome out =
      PlaceShapeElement(bform, 2, drag, {1, "5", "6", "0", "150", "10"}, RoomX, RoomY, pictures, 1);
  EXPECT_TRUE(out.minimumLengthSet);
  EXPECT_EQ(out.fields.a, "200");
  EXPECT_EQ(out.bform, "Last=4;Form2(54,2,0,1,5.0000,6.0000,0.0000,200.0000,10.0000,9,0);");
  const PlacementOutcome longer =
      PlaceShapeElement(bform, 2, drag, {1, "5", "6", "0", "250", "10"}, RoomX, RoomY, pictures, 1);
  EXPECT_FALSE(longer.minimumLengthSet);
  EXPECT_EQ(longer.fields.a, "250");
}

TEST(ViewSwitches, MountGridCornerModeAndSheetCentring) {
  bool grid = true;
  QString step = "25";
  ToggleMountGrid(grid, step);
  EXPECT_FALSE(grid);
  EXPECT_TRUE(step.isEmpty()) << "the plan falls back to the painter's own step";
  ToggleMountGrid(grid, step);
  EXPECT_TRUE(grid);
  EXPECT_TRUE(StepKeyRepaints(13));
  EXPECT_FALSE(StepKeyRepaints(65));

  const CornerField corner = CoordinateMode(0, 27, false);
  EXPECT_TRUE(corner.visible);
  EXPECT_EQ(corner.label, "B1");
  EXPECT_EQ(CoordinateMode(0, 27, true).label, "28");
  EXPECT_FALSE(CoordinateMode(1, 27, false).visible);

  struct Case {
    int box, image, left;
  };
  for (const Case c : {Case{800, 400, 200}, Case{400, 800, 0}, Case{401, 400, 0}, Case{403, 400, 1}})
    EXPECT_EQ(CentredSheetLeft(c.box, c.image), c.left) << c.box << " " << c.image;
  EXPECT_TRUE(RecentresPrintPage(8));
  EXPECT_FALSE(RecentresPrintPage(5));
}

// ---------------------------------------------------------------- writes

namespace {

class AnglesRulersDbTest : public vls::editor::test::EditorTablesTest {
 protected:
  void SetUp() override { SetUpTables({"zakaz"}); }
  qint64 Order(const QString& bform, int steps) {
    return db().insertReturningKey(
        QStringLiteral("insert into zakaz (bform, steps, canupdate, status, dkoord, dcut, qang) "
                       "values (?, ?, 0, 0, '1;2;', 12.5, '1,')"),
        {bform, steps}, QStringLiteral("id_zakaz"));
  }
};

const QString kRoom = QStringLiteral("Last=4;0_1=300;1_2=400;2_3=300;0_3=400;");

}  // namespace

TEST_P(AnglesRulersDbTest, AngleQuestionsAreStoredWithoutAnUndoStep) {
  const qint64 id = Order(kRoom, 31);
  StoreAngleQuestions(db(), id, AngleQuestionText({true, false, false, true}));
  EXPECT_EQ(Column(id, "qang").toString(), "0,3,");
  EXPECT_TRUE(Column(id, "dkoord").isNull());
  EXPECT_TRUE(Column(id, "dcut").isNull());
  EXPECT_EQ(Column(id, "canupdate").toInt(), 0);
  StoreAngleQuestions(db(), id, AngleQuestionText({false, false}));
  EXPECT_EQ(Column(id, "qang").toString(), "");
}

TEST_P(AnglesRulersDbTest, StraightAngleGivesTheSumOfTheSidesAsOneUndoStep) {
  const qint64 id = Order(kRoom, 31);
  DrawingEdits edits(db());
  MeasureState m = ReadMeasurements(kRoom);
  ASSERT_TRUE(ApplyVertexAngle(edits, id, m, 2, Pi));
  const QString bform = Column(id, "bform").toString();
  EXPECT_TRUE(bform.contains("1_3=700.0000;") || bform.contains("3_1=700.0000;")) << bform.toStdString();
  EXPECT_TRUE(bform.contains("2:3.14159265;")) << bform.toStdString();
  EXPECT_EQ(edits.History.UndoPosition, 1);
  EXPECT_EQ(Column(id, "canupdate").toInt(), 1);
  ASSERT_TRUE(edits.Undo(id));
  EXPECT_EQ(Column(id, "bform").toString(), kRoom);

  MeasureState single;
  single.VertexCount = 1;
  EXPECT_FALSE(ApplyVertexAngle(edits, id, single, 0, Pi));
}

TEST_P(AnglesRulersDbTest, SavedShapesDimensionIsOneUndoStepMarkedForUpload) {
  const QString start = kRoom + "Form3(16,2,0,1,1,1,1,1,1,3,ab,5);";
  const qint64 id = Order(start, 31);
  DrawingEdits edits(db());
  CMultiFactory container;
  container.Angle = Pi / 2;
  container.AddLine();
  container.Shapes.last()->AddPoint(" ", 1, 2);
  container.Shapes.last()->AddPoint(" ", 3, 4);
  StoreShapesDimension(db(), edits, id, container, View());
  EXPECT_EQ(Column(id, "bform").toString(), start + "Form4(55,0,3,0,1.0000,2.0000,3.0000,4.0000,-1,-1,-1,-1);");
  EXPECT_EQ(Column(id, "canupdate").toInt(), 1);
  EXPECT_EQ(edits.History.UndoPosition, 1);
  ASSERT_TRUE(edits.Undo(id));
  EXPECT_EQ(Column(id, "bform").toString(), start);

  // A failed write records no undo step.
  DrawingEdits failing(db());
  db().exec("drop table zakaz");
  container.AddLine();
  container.Shapes.last()->AddPoint(" ", 1, 2);
  container.Shapes.last()->AddPoint(" ", 3, 4);
  EXPECT_THROW(StoreShapesDimension(db(), failing, id, container, View()), vls::DatabaseError);
  EXPECT_TRUE(failing.History.UndoList.isEmpty());
}

TEST_P(AnglesRulersDbTest, PlacementSetsStepsBitFourAsOneUndoStep) {
  const qint64 id = Order(kRoom, 27);
  DrawingEdits edits(db());
  StorePlacement(db(), edits, id, kRoom + "Form1(16,2,0,1,1,1,1,1,1,3,ab,5);");
  EXPECT_EQ(Column(id, "steps").toInt(), 31);
  EXPECT_EQ(Column(id, "canupdate").toInt(), 1);
  EXPECT_EQ(edits.History.UndoPosition, 1);
}

VLS_INSTANTIATE_BACKEND_TEST(AnglesRulersDbTest);
