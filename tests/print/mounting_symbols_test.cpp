// The symbols of the mounting elements on the mounting sheet: the hand-made
// dashes of chandeliers, split units and speakers, the side marks of the wall
// kinds, the caption of every kind, the sizes that stay fixed on the device,
// the pen and font that every element starts from, and hostile records.

#include "mounting/mountelements.h"
#include "platform/canvas.h"
#include "print/mountingsheet.h"
#include "print/mountsymbols.h"
#include "tests/print/mountingfixture.h"
#include "tests/support/testapp.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>

using namespace vls;
using namespace vls::print;

namespace {

namespace mt = vls::mounting;

// One element painted on its own: the sheet's 104 cm room drawn at D pixels
// per cm with its origin at (50, 500).
struct Symbol {
  explicit Symbol(int slot = 1, double D = 2.0, double ppcm = 26) : texts(MwTexts(slot)) {
    g.PixelsPerCmX = g.PixelsPerCmY = ppcm;
    map.OX = 50;
    map.OY = 500;
    map.D = D;
  }
  // Paints the record; returns its caption (empty for none).
  QString Paint(const QString& record) {
    const auto e = mt::ReadMountElement(record);
    if (!e) return {};
    ElementPass pass{canvas, g, map, in, texts, in.data.contourX, in.data.contourY, elements, number, record};
    const qsizetype before = elements.size();
    SymbolPainter(e->kind)(pass, *e, mt::FrameOf(*e, in.data.contourX, in.data.contourY));
    return elements.size() > before ? elements.last() : QString();
  }
  QList<CanvasOp> Of(CanvasOp::Kind kind) const { return canvas.opsOf(kind); }

  RecordingCanvas canvas;
  MountingSheetInput in = MwInput();
  SheetGeometry g;
  DrawingMap map;
  TextTable texts;
  QStringList elements;
  int number = 1;
};

void ExpectNear(QPointF a, QPointF b, const std::string& what) {
  EXPECT_NEAR(a.x(), b.x(), 1e-9) << what;
  EXPECT_NEAR(a.y(), b.y(), 1e-9) << what;
}

}  // namespace

// ---------------------------------------------------------------- dashes

TEST(MountingSymbols, DashRunsOfChandeliersSplitUnitsAndSpeakers) {
  const auto chandelier = RectangleDashRuns(mt::CentredRectangle({0, 0}, 66, 33, 0), 66, 33, 0);
  const auto square0 = RectangleDashRuns(mt::CentredRectangle({0, 0}, 0, 0, 0), 0, 0, 0);
  const auto split = SplitUnitDashRuns(mt::CentredRectangle({0, 0}, 80, 30, 0), 80, 30, 0);
  const auto narrow = SplitUnitDashRuns(mt::CentredRectangle({0, 0}, 12, 30, 0), 12, 30, 0);
  const auto flat = SplitUnitDashRuns(mt::CentredRectangle({0, 0}, 0, 30, 0), 0, 30, 0);
  const auto speaker = RectangleDashRuns(mt::CentredRectangle({0, 0}, 22, 44, 0), 22, 44, 0);
  const struct {
    const char* name;
    DashRun run;
    double steps;
    QPointF first, last;  // where step 0 and the last step land
  } cases[] = {
      // P0 (-33, -16.5), P1 (33, -16.5), P2 (33, 16.5), P3 (-33, 16.5); d = 3.
      {"chandelier side 1 ends on P1", chandelier[0], 22, {-30, -16.5}, {33, -16.5}},
      {"chandelier side 2: a 3.3 cm dash, 0.3 beyond P2", chandelier[1], 11, {33, -13.2}, {33, 16.8}},
      {"chandelier side 3: a 3 cm gap first", chandelier[2], 22, {33, 16.5}, {-30, 16.5}},
      {"chandelier side 4 ends 3 cm before P0", chandelier[3], 11, {-33, 16.5}, {-33, -13.5}},
      {"chandelier of side 0", square0[0], 0, {}, {}},
      {"chandelier of side 0, side 2", square0[1], 0, {}, {}},
      // P0 (-40, -15), P1 (40, -15); 5 cm steps.
      {"split run 1", split[0], 16, {-35, -15}, {40, -15}},
      {"split run 2: a first stroke of 4 cm", split[1], 6, {40, -11}, {40, 14}},
      {"split diagonal P0-P2",
       split[4],
       18,
       {-40 + 5 * 80 / std::sqrt(7300.0), -15 + 5 * 30 / std::sqrt(7300.0)},
       {-40 + 90 * 80 / std::sqrt(7300.0), -15 + 90 * 30 / std::sqrt(7300.0)}},
      {"split diagonal P3-P1",
       split[5],
       18,
       {-40 + 5 * 80 / std::sqrt(7300.0), 15 - 5 * 30 / std::sqrt(7300.0)},
       {-40 + 90 * 80 / std::sqrt(7300.0), 15 - 90 * 30 / std::sqrt(7300.0)}},
      // Width 12: P0 (-6, -15), P3 (-6, 15).
      {"narrow split run 1 ends 3 cm beyond P1", narrow[0], 3, {-1, -15}, {9, -15}},
      {"narrow split run 3: one stroke from 7 to 2 cm of P3", narrow[2], 3, {6, 15}, {-4, 15}},
      // Width 0: no division, both diagonals along the width direction.
      {"flat split run 1", flat[0], 0, {}, {}},
      {"flat split run 2 starts with a stroke of 0", flat[1], 6, {0, -15}, {0, 10}},
      {"flat split run 3", flat[2], 0, {}, {}},
      {"flat split diagonal 1", flat[4], 6, {5, -15}, {30, -15}},
      {"flat split diagonal 2", flat[5], 6, {5, 15}, {30, 15}},
      // Speaker 22 x 44: d = 2; P0 (-11, -22), P1 (11, -22).
      {"speaker side 1 ends on P1", speaker[0], 11, {-9, -22}, {11, -22}},
      {"speaker side 2: a 1.1 cm dash, 43.1 cm along", speaker[1], 22, {11, -20.9}, {11, 21.1}},
  };
  for (const auto& c : cases) {
    const DashPlan plan = PlanDashRun(c.run, 1e-3);
    EXPECT_EQ(plan.steps, c.steps) << c.name;
    if (plan.steps == 0) continue;
    ExpectNear(plan.At(0), c.first, c.name);
    ExpectNear(plan.At(plan.steps - 1), c.last, c.name);
  }
  // On the canvas: one move to the start, then a line or a move per step.
  Symbol s;
  const double made = DrawDashRun(s.canvas, s.map, QRectF(-1e4, -1e4, 2e4, 2e4), narrow[2]);
  EXPECT_EQ(made, 3);
  ASSERT_EQ(s.canvas.Ops.size(), 4);
  EXPECT_EQ(s.canvas.Ops[1].kind, CanvasOp::Line);
  EXPECT_EQ(s.canvas.Ops[1].points[0], s.canvas.Ops[1].points[1]);  // the zero stroke at P2
  EXPECT_EQ(s.canvas.Ops[2].kind, CanvasOp::Move);
  EXPECT_EQ(s.canvas.Ops[3].kind, CanvasOp::Line);
  EXPECT_EQ(s.canvas.Ops[3].points[0], s.map.Map({1, 15}));
  EXPECT_EQ(s.canvas.Ops[3].points[1], s.map.Map({-4, 15}));
}

TEST(MountingSymbols, DashesNeverStepBelowAPixelNorWalkOffThePage) {
  // 300 x 0.0001 cm: d is 0.0001 / 11 cm, raised to one pixel.
  const auto thin = RectangleDashRuns(mt::CentredRectangle({0, 0}, 300, 0.0001, 0), 300, 0.0001, 0);
  const DashPlan plan = PlanDashRun(thin[0], 0.5);
  EXPECT_EQ(plan.run.step, 0.5);
  EXPECT_EQ(plan.steps, 600);
  // A 1e9 cm split unit on the sheet: only the steps near the page are made,
  // and those that show are where the whole run puts them.
  Symbol s(1, 2.0);
  s.Paint(QStringLiteral("Form1(24,0,1,0,50,50,1000000000,30,0);"));
  EXPECT_LT(s.canvas.Ops.size(), 20000);
  const QRectF page(-21 * 26, -29.7 * 26, 63 * 26, 3 * 29.7 * 26);
  const double step = 5.0 * 2.0;  // device pixels per step along the width
  for (const CanvasOp& op : s.Of(CanvasOp::Line)) {
    const QPoint a = op.points[0], b = op.points[1];
    if (a.y() != b.y() || !page.contains(a)) continue;  // the width sides only
    // Run 1 and run 3 put their points on the 5 cm grid of their own corner.
    const double fromLeft = (a.x() - s.map.OX - (50 - 5e8) * 2.0) / step;
    EXPECT_NEAR(fromLeft - std::round(fromLeft), 0, 0.6) << a.x();
  }
}

// ---------------------------------------------------------------- captions

TEST(MountingSymbols, CaptionsOfEveryKind) {
  const TextTable english = MwTexts(1), russian = MwTexts(0);
  const auto en = [&](vls::TextId n) { return english.text(n); };
  const auto ru = [&](vls::TextId n) { return russian.text(n); };
  const struct {
    const char* record;
    int number, digits;
    bool russianSlot;
    const char* label;
    const char* sides;
    const char* caption;
  } cases[] = {
      {"Form1(21,0,1,0,100,100,60,40,0);", 1, 1, false, "A", "",
       "1: Ceiling-mounted chandelier[X=100.00,Y=100.00,Width=60.00,Length=40.00]"},
      {"Form1(21,0,0,1,10,20,60,40,0);", 2, 1, false, "B", "",
       "2: Ceiling-mounted chandelier[Relative to  B X=10.00,Y=20.00,Width=60.00,Length=40.00]"},
      {"Form1(21,1,1,0,10,20,60);", 2, 1, false, "A", "",
       "2: Ceiling-mounted chandelier (round)[X=10.00,Y=20.00,D=60.00]"},
      {"Form1(22,0,0,1,20,35.5,4);", 3, 1, false, "B", "", "3: Chandelier on a hook[Relative to  B X=20.00,Y=35.50]"},
      {"Form1(23,0,1,0,120,85.5,5);", 4, 1, false, "A", "", "4: Edging of the pipe[X=120.00,Y=85.50,D=5.00]"},
      {"Form1(24,0,1,0,200,150,80,30,0);", 7, 1, false, "A", "",
       "7: Split [X=200.00,Y=150.00,Width=80.00,Length=30.00]"},
      {"Form1(26,0,1,0,120,45,5,300,90);", 3, 1, false, "A", "",
       "3: Ledge  =[X=120.0,Y=45.0,Width=5.0,Length=300.0,Angle=90.0]"},
      {"Form1(26,0,0,2,1,2,5,300,90);", 3, 0, false, "C", "",
       "3: Ledge Relative to  C  =[X=1,Y=2,Width=5,Length=300,Angle=90]"},
      {"Form1(27,0,0,1,50,30,10);", 3, 1, false, "B", "", "3: Fan =[Relative to  B X=50.0,Y=30.0,R=10.0]"},
      {"Form1(28,0,1,0,50,30,10);", 3, 2, false, "B", "", "3: Alarm =[X=50.00,Y=30.00,R=10.00]"},
      {"Form1(30,0,1,0,50,30);", 3, 1, false, "B", "", "3: Transformer =[X=50.0,Y=30.0]"},
      {"Form1(29,0,0,0,3,0,0);", 5, 1, false, "A", "DA AB ", "5: Soft-Wall =[DA AB ]"},
      {"Form1(33,0,0,0,0,2,0);", 5, 1, false, "A", "AB CD ", "5: Hard-Wall =[AB CD ]"},
      {"Form1(35,0,0,0);", 6, 1, true, "A", "", "6: Гипсоволоконный лист =[]"},
      {"Form1(31,1,1,0,10,20,7);", 2, 1, false, "A", "", "2: Speaker =[X=10.0,Y=20.0,R=7.0]"},
      {"Form1(31,0,0,0,10,20,22,44,30);", 2, 1, false, "A", "",
       "2: Speaker[Relative to  A X=10.00,Y=20.00,Width=22.00,Length=44.00]"},
      {"Form1(32,0,0,0,30,40,60,200,0);", 4, 1, false, "A", "",
       "4: Furniture [Relative to  A X=30.00,Y=40.00,Width=60.00,Length=200.00]"},
      {"Form1(34,0,1,0,100,50.5);", 3, 2, true, "A", "", "3: Закладная под переход уровня =[X=100.00,Y=50.50]"},
      {"Form1(34,0,0,3,100,50.5);", 3, 2, false, "D", "", "3: Fixing part =[Relative to  D X=100.00,Y=50.50]"},
      {"Form1(25,0,1,0,0,0,100,0);", 3, 2, false, "A", "", ""},
  };
  for (const auto& c : cases) {
    const auto e = mt::ReadMountElement(QLatin1StringView(c.record));
    ASSERT_TRUE(e) << c.record;
    const QString caption = SymbolCaption(*e, c.number, c.russianSlot ? std::function<QString(vls::TextId)>(ru) : en,
                                          QString::fromUtf8(c.label), c.digits, QString::fromUtf8(c.sides));
    EXPECT_EQ(caption, QString::fromUtf8(c.caption)) << c.record;
  }
}

TEST(MountingSymbols, TheSheetListsEveryElementInTurn) {
  MountingSheetInput in = MwInput();
  in.data.options.decimalDigits = 1;
  in.drawingText = QStringLiteral(
      "Last=4;Form1(21,0,1,0,50,50,20,10,0);Form2(25,0,1,0,0,0,100,0);Form3(23,0,1,0,30,30,4);"
      "Form4(29,0,0,0,3,0,0);Form5(33,0,0,0,0,2,0);Form6(35,0,0,0);Form7(32,0,0,0,30,40,60,200,0);");
  MwRun run;
  MwPaint(run, in, MwTexts(1));
  EXPECT_EQ(run.result.elements,
            QStringList({"1: Ceiling-mounted chandelier[X=50.00,Y=50.00,Width=20.00,Length=10.00]",
                         "2: Edging of the pipe[X=30.00,Y=30.00,D=4.00]", "3: Soft-Wall =[DA AB ]",
                         "4: Hard-Wall =[AB CD ]", "5: Gypsum fiber sheet =[]",
                         "6: Furniture [Relative to  A X=30.00,Y=40.00,Width=60.00,Length=200.00]"}));
  EXPECT_EQ(run.result.numbers, std::vector<int>({1, 0, 2, 3, 4, 5, 6}));
  for (const char* shown : {"1", "2", "6"}) EXPECT_NE(MwText(run.canvas, QLatin1StringView(shown)), nullptr) << shown;
  // The wall kinds write their numbers only in the list.
  for (const char* hidden : {"3", "5"}) EXPECT_EQ(MwText(run.canvas, QLatin1StringView(hidden)), nullptr);
}

// ---------------------------------------------------------------- symbols

TEST(MountingSymbols, ShapesNumbersAndPictures) {
  {  // A round chandelier: 32 dashes, the number unshifted, bold only in corner mode.
    Symbol s;
    s.canvas.Font.Bold = false;
    s.Paint(QStringLiteral("Form1(21,1,1,0,50,50,20);"));
    EXPECT_EQ(s.Of(CanvasOp::Arc).size(), 32);
    const QList<CanvasOp> texts = s.Of(CanvasOp::Text);
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(texts[0].points[0], s.map.Map({50, 50}));
    EXPECT_FALSE(texts[0].font.Bold);
    Symbol corner;
    corner.Paint(QStringLiteral("Form1(21,1,0,0,50,50,20);"));
    EXPECT_TRUE(corner.Of(CanvasOp::Text)[0].font.Bold);
  }
  {  // A chandelier of side 0 draws no dash but keeps its number.
    Symbol s;
    s.Paint(QStringLiteral("Form1(21,0,1,0,50,50,0,0,0);"));
    EXPECT_TRUE(s.Of(CanvasOp::Line).isEmpty());
    EXPECT_EQ(s.canvas.texts(), QStringList({"1"}));
  }
  {  // The pipe at the plan's size: radius half the stored diameter, arms 3 cm beyond.
    Symbol s;
    s.Paint(QStringLiteral("Form1(23,0,1,0,50,50,10);"));
    ASSERT_EQ(s.Of(CanvasOp::Ellipse).size(), 1);
    EXPECT_EQ(s.Of(CanvasOp::Ellipse)[0].points, QList<QPoint>({s.map.Map({45, 55}), s.map.Map({55, 45})}));
    const QList<CanvasOp> lines = s.Of(CanvasOp::Line);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].points, QList<QPoint>({s.map.Map({50, 42}), s.map.Map({50, 58})}));
    EXPECT_EQ(s.canvas.texts().first(), "1");
    EXPECT_TRUE(s.Of(CanvasOp::Text)[0].font.Bold);
    EXPECT_FALSE(s.canvas.Font.Bold);
  }
  {  // Tall furniture: the inner rectangle 4 cm inside, 52 x 192.
    Symbol s;
    s.Paint(QStringLiteral("Form1(32,0,1,0,100,200,60,200,0);"));
    const QList<CanvasOp> lines = s.Of(CanvasOp::Line);
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines[4].points[0], s.map.Map({74, 104}));
    EXPECT_EQ(lines[5].points[0], s.map.Map({126, 104}));
    EXPECT_EQ(lines[6].points[0], s.map.Map({126, 296}));
  }
  {  // The cornice's number: 5 device units off in absolute mode, 0.05 cm from a corner.
    Symbol a;
    a.Paint(QStringLiteral("Form1(26,0,1,0,100,40,20,10,0);"));
    EXPECT_EQ(a.Of(CanvasOp::Text)[0].points[0], a.map.Map({110, 45}) + QPoint(5, 5));
    EXPECT_EQ(a.Of(CanvasOp::Line).size(), 14);
    EXPECT_EQ(a.Of(CanvasOp::Text)[0].brush.Style, BrushStyle::Clear);
    EXPECT_EQ(a.canvas.Brush.Style, BrushStyle::Solid);
    Symbol c;
    c.in.data.contourX = {{0, 104, 104, 0}};
    c.in.data.contourY = {{0, 0, 104, 104}};
    c.Paint(QStringLiteral("Form1(26,0,0,0,0,0,20,10,90);"));  // from A along AB, so width runs along x
    const QPoint expected(int(c.map.OX + 0.05 * 26 + 10 * c.map.D), int(c.map.OY + 0.05 * 26 - 5 * c.map.D));
    EXPECT_EQ(c.Of(CanvasOp::Text)[0].points[0], expected);
  }
  {  // A rectangular speaker: its picture a square of the smaller side, upright when turned.
    for (const char* record : {"Form1(31,0,1,0,100,100,22,44,0);", "Form1(31,0,1,0,100,100,22,44,30);"}) {
      Symbol s;
      s.Paint(QLatin1StringView(record));
      const QList<CanvasOp> images = s.Of(CanvasOp::Image);
      ASSERT_EQ(images.size(), 1) << record;
      EXPECT_EQ(images[0].points, QList<QPoint>({s.map.Map({89, 111}), s.map.Map({111, 89})})) << record;
      EXPECT_EQ(s.canvas.ImageMode, CopyMode::SrcCopy);
    }
  }
}

TEST(MountingSymbols, SizesFixedOnTheDevice) {
  // At 37.8 pixels per cm the transformer's square is 0.8 cm and the level
  // mount's 0.4 cm (15.12 pixels), whatever the drawing's scale.
  for (const double D : {0.5, 3.0, 11.0}) {
    for (const auto& [record, side] :
         {std::pair{"Form1(30,0,1,0,50,50);", 0.8 * 37.8}, std::pair{"Form1(34,0,1,0,50,50);", 0.4 * 37.8}}) {
      Symbol s(1, D, 37.8);
      s.Paint(QLatin1StringView(record));
      const QList<CanvasOp> boxes = s.Of(CanvasOp::Rectangle);
      ASSERT_EQ(boxes.size(), 1) << record;
      EXPECT_NEAR(boxes[0].points[1].x() - boxes[0].points[0].x(), side, 1.01) << record << " " << D;
      EXPECT_NEAR(boxes[0].points[1].y() - boxes[0].points[0].y(), side, 1.01) << record << " " << D;
    }
  }
  // A level mount from a corner is hollow, an absolute one filled.
  Symbol filled, hollow;
  filled.Paint(QStringLiteral("Form1(34,0,1,0,50,50);"));
  hollow.Paint(QStringLiteral("Form1(34,0,0,0,50,50);"));
  EXPECT_EQ(filled.Of(CanvasOp::Rectangle)[0].brush.Style, BrushStyle::Solid);
  EXPECT_EQ(hollow.Of(CanvasOp::Rectangle)[0].brush.Style, BrushStyle::Clear);
}

TEST(MountingSymbols, SideMarks) {
  // The room's sides are 104 cm; at D 1 and 10 pixels per cm a loose-wall
  // stroke is 2 cm (52 per side: 26 strokes), a sheet's 1 cm (104: 52).
  const struct {
    const char* record;
    int lines;
    const char* caption;
  } cases[] = {
      {"Form1(29,0,0,0,0,0);", 26, "1: Soft-Wall =[AB ]"},
      {"Form1(35,0,0,0,0,0);", 52, "1: Gypsum fiber sheet =[AB ]"},
      {"Form1(33,0,0,0,0,0);", 52, "1: Hard-Wall =[AB ]"},  // two lines a tooth
      {"Form1(29,0,0,0,0,0,0);", 52, "1: Soft-Wall =[AB AB ]"},
      {"Form1(29,0,0,0,2.7,0);", 26, "1: Soft-Wall =[CD ]"},
      {"Form1(29,0,0,0,3,0);", 26, "1: Soft-Wall =[DA ]"},
      {"Form1(29,0,0,0,9,-1,0);", 0, "1: Soft-Wall =[]"},
      {"Form1(29,0,0,0,1e999,-1e999,0);", 0, "1: Soft-Wall =[]"},
      {"Form1(29,0,0,0,99999999999999999999,0);", 0, "1: Soft-Wall =[]"},
      {"Form1(29,0,0,0,4,0);", 0, "1: Soft-Wall =[EE ]"},  // a contour of one vertex
      {"Form1(29,0,0,0);", 0, "1: Soft-Wall =[]"},
  };
  for (const auto& c : cases) {
    Symbol s(1, 1.0, 10);
    s.in.data.contourX = {{0, 104, 104, 0}, {50}};
    s.in.data.contourY = {{0, 0, 104, 104}, {50}};
    EXPECT_EQ(s.Paint(QLatin1StringView(c.record)), QString::fromUtf8(c.caption)) << c.record;
    EXPECT_EQ(s.Of(CanvasOp::Line).size(), c.lines) << c.record;
  }
  // Strokes lie on the parallel at distance s on the side's right; teeth return to the side.
  Symbol s;
  const double made = MarkSide(s.canvas, s.map, QRectF(-1e4, -1e4, 2e4, 2e4), {0, 0}, {10, 0}, 1, SideMark::Strokes);
  EXPECT_EQ(made, 5);
  const QList<CanvasOp> strokes = s.Of(CanvasOp::Line);
  ASSERT_EQ(strokes.size(), 5);
  EXPECT_EQ(strokes[0].points, QList<QPoint>({s.map.Map({1, -1}), s.map.Map({2, -1})}));
  Symbol t;
  MarkSide(t.canvas, t.map, QRectF(-1e4, -1e4, 2e4, 2e4), {0, 0}, {10, 0}, 1, SideMark::Sawtooth);
  const QList<CanvasOp> teeth = t.Of(CanvasOp::Line);
  ASSERT_EQ(teeth.size(), 10);
  EXPECT_EQ(teeth[0].points, QList<QPoint>({t.map.Map({0, 0}), t.map.Map({1, -1})}));
  EXPECT_EQ(teeth[1].points[1], t.map.Map({2, 0}));
}

TEST(MountingSymbols, ColourAndBlackAndWhite) {
  for (const int bw : {0, 1}) {
    Symbol s;
    s.in.data.options.bwDraft = bw;
    s.canvas.Brush = {QColor(bw ? vcl::Black : vcl::Green), BrushStyle::Solid};
    s.Paint(QStringLiteral("Form1(27,0,1,0,50,50,10);"));
    const QList<CanvasOp> discs = s.Of(CanvasOp::Ellipse);
    ASSERT_EQ(discs.size(), 1);
    EXPECT_EQ(discs[0].brush.Color, QColor(bw ? vcl::Black : vcl::Green));
    EXPECT_EQ(s.canvas.Brush.Color, QColor(bw ? vcl::Black : vcl::Green));
    EXPECT_EQ(s.Of(CanvasOp::Image).size(), 1);
  }
}

// Numbers stand on a clear ground, readable beside and over the element
// colour's fills (black on black in black and white otherwise); the element
// keeps its fill and the brush is the element's again after the number.
TEST(MountingSymbols, NumbersStandOnAClearGround) {
  const char* records[] = {"Form1(21,0,1,0,100,100,60,40,0);", "Form1(21,1,1,0,10,20,60);",
                           "Form1(22,0,0,1,20,35.5,4);",       "Form1(23,0,1,0,120,85.5,5);",
                           "Form1(24,0,1,0,200,150,80,30,0);", "Form1(32,0,0,0,30,40,60,200,0);"};
  for (const int bw : {0, 1})
    for (const char* record : records) {
      Symbol s;
      s.in.data.options.bwDraft = bw;
      const CanvasBrush element{QColor(bw ? vcl::Black : vcl::Green), BrushStyle::Solid};
      s.canvas.Brush = element;
      s.Paint(QString::fromLatin1(record));
      const QList<CanvasOp> texts = s.Of(CanvasOp::Text);
      ASSERT_FALSE(texts.isEmpty()) << record;
      for (const CanvasOp& text : texts) EXPECT_EQ(text.brush.Style, BrushStyle::Clear) << record << " bw " << bw;
      EXPECT_EQ(s.canvas.Brush.Style, BrushStyle::Solid) << record;
      EXPECT_EQ(s.canvas.Brush.Color, element.Color) << record;
    }
}

// ---------------------------------------------------------------- the pass

TEST(MountingSymbols, EveryElementStartsFromTheElementPenAndFont) {
  MountingSheetInput in = MwInput();
  in.data.par.line = {1.0, 0.3, 0};
  // A dimension (its own thin black pen), then a hook chandelier (bold number),
  // then a split unit: the hook and the split draw with the element pen.
  in.drawingText = QStringLiteral(
      "Last=4;Form1(25,0,1,0,10,10,90,10);Form2(22,0,1,0,50,50,4);Form3(24,0,1,0,60,60,40,20,0);"
      "Form4(27,0,1,0,30,30,5);");
  MwRun run;
  MwPaint(run, in, MwTexts(1));
  const int elementPen = int(1.0 * 26 * 0.1);  // line1 of the print parameters
  const int dimensionPen = int(0.4 * 26 * 0.1);
  ASSERT_NE(elementPen, dimensionPen);
  const DrawingMap& m = run.result.map;
  bool hookSeen = false, splitSeen = false;
  for (const CanvasOp& op : run.canvas.opsOf(CanvasOp::Line)) {
    if (op.points[0] == m.Map({50, 43})) {
      hookSeen = true;
      EXPECT_EQ(op.pen.Width, elementPen);
    }
    if (op.points[0] == m.Map({40, 50})) {
      splitSeen = true;
      EXPECT_EQ(op.pen.Width, elementPen);
    }
    if (op.points[0] == m.Map({10, 10}) && op.points[1] == m.Map({90, 10})) {
      EXPECT_EQ(op.pen.Width, dimensionPen);
    }
  }
  EXPECT_TRUE(hookSeen);
  EXPECT_TRUE(splitSeen);
  const CanvasOp* fan = MwText(run.canvas, QStringLiteral("3"));
  ASSERT_NE(fan, nullptr);
  EXPECT_FALSE(fan->font.Bold);
  // The dimension's length beside its middle, no number and no line in the list.
  EXPECT_NE(MwText(run.canvas, QStringLiteral("80")), nullptr);
  EXPECT_EQ(run.result.elements.size(), 3);
}

// Lights, point marks, pipes and a speaker set close together near the
// corner labels and a dimension: every number is on the sheet, and none covers
// another number, a caption of the drawing or an element's filled mark, in
// colour and in black and white.
TEST(MountingSymbols, NumbersOfACrowdedSheetStandClearOfEachOther) {
  for (const int bw : {0, 1}) {
    MountingSheetInput in = MwInput();
    in.data.options.bwDraft = bw;
    in.gridStepText = QStringLiteral("1000");  // grid captions 0 and 1000 only
    in.drawingText = QStringLiteral(
        "Last=4;Form1(20,0,1,0,10,10,4,1,0,0,0);Form2(20,0,1,0,16,12,4,1,0,0,0);Form3(20,0,1,0,12,18,4,1,0,0,0);"
        "Form4(27,0,1,0,20,20,4);Form5(28,0,1,0,24,16,3);Form6(30,0,1,0,18,26);Form7(23,0,1,0,6,24,3);"
        "Form8(23,0,1,0,8,28,3);Form9(31,1,1,0,26,8,3);Form10(22,0,1,0,14,6,2);Form11(25,0,1,0,0,14,80,14);"
        "Form12(20,0,1,0,2,2,4,1,0,0,0);Form13(34,0,1,0,30,30);");
    MwRun run;
    MwPaint(run, in, MwTexts(1));
    const RecordingCanvas& c = run.canvas;
    QStringList expected;
    for (int n = 1; n <= 12; ++n) expected << QString::number(n);
    std::vector<std::pair<QString, QRect>> numbers;
    std::vector<QRect> captions, marks;
    const QColor element(bw ? vcl::Black : vcl::Green);
    for (const CanvasOp& op : c.Ops) {
      if (op.kind == CanvasOp::Text) {
        const QRect cell(op.points[0], QSize(c.CharWidth * int(op.text.size()), c.LineHeight));
        // The title block above the drawing and the element list below it.
        if (op.points[0].y() < run.result.titleBottom * 26 || op.text.contains(u':')) continue;
        if (expected.contains(op.text))
          numbers.push_back({op.text, cell});
        else
          captions.push_back(cell);
      } else if ((op.kind == CanvasOp::Ellipse || op.kind == CanvasOp::Rectangle) &&
                 op.brush.Style == BrushStyle::Solid && op.brush.Color == element) {
        marks.push_back(QRect(op.points[0], op.points[1]).normalized());
      }
    }
    QStringList written;
    for (const auto& [text, cell] : numbers) written << text;
    written.sort();
    expected.sort();
    EXPECT_EQ(written, expected) << "bw " << bw;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
      const auto& [text, cell] = numbers[i];
      for (std::size_t j = i + 1; j < numbers.size(); ++j)
        EXPECT_FALSE(cell.intersects(numbers[j].second))
            << text.toStdString() << " and " << numbers[j].first.toStdString() << " bw " << bw;
      for (const QRect& t : captions) EXPECT_FALSE(cell.intersects(t)) << text.toStdString() << " bw " << bw;
      for (const QRect& m : marks) EXPECT_FALSE(cell.intersects(m)) << text.toStdString() << " bw " << bw;
    }
  }
}

TEST(MountingSymbols, AValueARecordDoesNotCarryReadsZero) {
  MountingSheetInput in = MwInput();
  in.drawingText = QStringLiteral("Last=4;Form1(24,0,1,0,10,10,80,30,0);Form2(24,0,1,0,50,50);Form3(23,0,1,0,5,5);");
  MwRun run;
  MwPaint(run, in, MwTexts(1));
  ASSERT_EQ(run.result.elements.size(), 3);
  EXPECT_EQ(run.result.elements[1], "2: Split [X=50.00,Y=50.00,Width=0.00,Length=0.00]");
  EXPECT_EQ(run.result.elements[2], "3: Edging of the pipe[X=5.00,Y=5.00,D=0.00]");
}

TEST(MountingSymbols, HostileRecordsFinish) {
  MountingSheetInput in = MwInput();
  QString text = QStringLiteral(
      "Last=4;Form1(24,0,1,0,50,50,1000000000,1000000000,45);"
      "Form2(21,0,1,0,50,50,300,0.0001,0);Form3(21,0,0,0,50,50,0.0001,300,33);"
      "Form4(31,0,1,0,1e300,-1e300,1e308,1e308,1e308);Form5(29,0,0,0,1e308,0);"
      "Form6(26,0,1,0,nan,inf,1e300,1e300,7);Form7(32,0,1,0,0,0,-1e200,1e200,1);"
      "Form8(24,0,1,0,5e19,50,1e20,30,0);");
  for (int kind = 20; kind <= 35; ++kind) text += QStringLiteral("Form9(%1,1,2,99999999999);").arg(kind);
  in.drawingText = text;
  for (const bool printing : {false, true}) {
    MwRun run;
    MwPaint(run, in, MwTexts(1), printing);
    EXPECT_EQ(run.result.elements.size(), 23);  // every record but the dimension
    EXPECT_LT(run.canvas.Ops.size(), 200000);
  }
  // The same on a real page picture.
  vls::test::EnsureApplication();
  QImage image(546, 772, QImage::Format_RGB32);
  image.fill(Qt::white);
  PainterCanvas canvas(image);
  SheetPage page;
  page.canvas = &canvas;
  page.geometry = MwGeometry();
  EXPECT_EQ(DrawMountingSheet(page, in, MwTexts(1)).elements.size(), 23);
}
