// The mounting element model and the mounting plan painter, without windows:
// record reading and writing, the plan frame and the fit, the corner frame,
// the grid step, the side lists, vertex labels, light layouts, turned
// rectangles, captions, numbering, the tiled-wall length, the zoom, hostile
// records and one whole picture.

#include "mounting/mountelements.h"
#include "mounting/planpainter.h"
#include "platform/canvas.h"
#include "tests/drawing/goldenimage.h"
#include "tests/editor/mounting_cases.h"
#include "texts/textdata.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vls::mounting;

namespace {

// A rectangle drawn clockwise: A(0,0), B(0,300), C(400,300), D(400,0).
Rows MountRectX() { return {{0, 0, 400, 400}}; }
// One inner list stands for one contour, and it runs parallel to the rows of MountRectX. The sides
// measure AB = 300, BC = 400, CD = 300 and DA = 400, and the scales, wall lengths and corner
// positions expected below rest on these figures.
Rows MountRectY() { return {{0, 300, 300, 0}}; }

// The Russian texts the program ships, or each text's number ("t1464").
class MountTextsOf final : public PlanHost {
 public:
  // Stores just the flag. The texts are looked up when Text is called, so the two namespace-scope
  // hosts below don't depend on another static object being set up first.
  explicit MountTextsOf(bool russian) : m_russian(russian) {}
  QString Text(vls::TextId id) const override {
    const int n = id.number();
    // Slot 0 holds the Russian texts here. The numbered form answers with the id itself, so a
    // result built with it doesn't change when a wording does.
    return m_russian ? vls::BuiltInTexts::Embedded().slot(0).value(n) : QStringLiteral("t%1").arg(n);
  }

 private:
  bool m_russian;
};
// PlanInput keeps a pointer to its host, so both hosts live for the whole run and a plan input can
// be passed around freely.
const MountTextsOf MountRussian(true), MountNumbered(false);

// Builds the usual input: the 400 x 300 rectangle, Russian texts and room for a scale of 1.25.
// Tests change single fields of the returned value before painting.
PlanInput MountInput(const QString& drawingText, QSize image = QSize(737, 600)) {
  PlanInput in;
  in.drawingText = drawingText;
  in.contourX = MountRectX();
  in.contourY = MountRectY();
  // The vertex count is set apart from the "Last=" record in the text, so a test that wants no
  // vertices must clear this field as well.
  in.vertexCount = 4;
  in.imageSize = image;
  in.host = &MountRussian;
  return in;
}

// Reads one record that must parse. ASSERT_TRUE can't be used in a function that returns a value,
// so a failure is reported here and an empty element is handed back to let the test go on.
MountElement MountRecord(const QString& text) {
  auto e = ReadMountElement(text);
  EXPECT_TRUE(e.has_value()) << text.toStdString();
  return e.value_or(MountElement{});
}

QList<vls::CanvasOp> MountOps(const vls::RecordingCanvas& c, vls::CanvasOp::Kind kind) { return c.opsOf(kind); }

}  // namespace

// ---------------------------------------------------------------- records

TEST(MountRecords, ReadAndWriteKeepTheTokensAndFourDecimals) {
  // After the name come kind, variant, mode and corner, then the values. This light is measured
  // from corner 2 and has three values, too few to make a group.
  const MountElement light = MountRecord("Form5(20,0,0,2,100.0000,50.0000,4.0000);");
  EXPECT_EQ(light.number, 5);
  EXPECT_EQ(light.kind, 20);
  EXPECT_FALSE(light.absolute());
  EXPECT_EQ(light.corner, 2);
  EXPECT_EQ(light.valueCount(), 3);
  EXPECT_FALSE(LightGroupOf(light).group());
  EXPECT_DOUBLE_EQ(light.value(5), 0.0);  // not carried: 0, never another record's value

  MountElement e;
  e.number = 7;
  e.kind = KindSplitUnit;
  e.mode = 1;
  // Values are written with four decimals, rounded: 1.23456 becomes 1.2346, while whole numbers
  // get four zeros. The corner was not set and is written as 0.
  e.values = {1.23456, -12, 0};
  EXPECT_EQ(FormatMountElement(e), "Form7(24,0,1,0,1.2346,-12.0000,0.0000);");
  EXPECT_DOUBLE_EQ(MountRecord(FormatMountElement(e)).value(1), -12.0);

  // Wall records carry side indices in place of measures. They are written back as plain integers
  // with the closing comma kept, and an empty list must not gain a comma.
  const MountElement walls = MountRecord("Form8(29,0,0,0,1,3,);");
  EXPECT_EQ(walls.sides(), (std::vector<int>{1, 3}));
  EXPECT_EQ(FormatMountElement(walls), "Form8(29,0,0,0,1,3,);");
  const MountElement none = MountRecord("Form8(29,0,0,0);");
  EXPECT_TRUE(none.sides().empty());
  EXPECT_EQ(FormatMountElement(none), "Form8(29,0,0,0);");

  const MountElement round = MountRecord("Form3(21,1,0,0,50.0000,60.0000,40.0000,0.0000,0.0000);");
  // The second field is what makes a chandelier round: it is 1 here.
  EXPECT_TRUE(round.round());
  // A record under another name yields no element at all, not an empty one.
  EXPECT_FALSE(ReadMountElement("Shov(1,2);").has_value());
}

// The next number is one above the highest found after the first record. Whatever stands first is
// passed over, even when it is a Form record, so a text that holds a single Form record still
// gives 1.
TEST(MountRecords, NextNumberSkipsTheFirstRecordAndCountsFigures) {
  EXPECT_EQ(NextElementNumber(""), 1);
  EXPECT_EQ(NextElementNumber("Form9(20,0,1,0,0,0,4);"), 1);  // the only element is the first record
  EXPECT_EQ(NextElementNumber("Last=4;Form99999999999(20,0,1,0,0,0,4);"), 2147483647);  // no overflow
  // Form12 has kind 50, which MountElementsOf leaves out below, yet its number counts here: the
  // highest is 12, so the next is 13. Numbers stay unique across kinds that are not mounting
  // elements.
  EXPECT_EQ(NextElementNumber("Last=4;Form3(20,0,1,0,0,0,4);Form12(50,0,0,0,1);Form-4(20,0,1,0,0,0,4);"), 13);
  // Of three Form records two remain, because kind 50 is dropped. The size is asserted before the
  // second element is read.
  const auto elements = MountElementsOf("Last=4;Form3(20,0,1,0,0,0,4);Form12(50,0,0,0,1);Form4(33,0,0,0,0,);");
  ASSERT_EQ(elements.size(), 2u);
  EXPECT_EQ(elements[1].kind, KindTiledWalls);
}

// ---------------------------------------------------------------- fit and frame

TEST(MountPlanFit, ScaleFitsTheLargerExtentIntoTheSmallerSide) {
  struct Case {
    double w, h;
    QSize image;
    double scale;
  };
  // The picture's smaller side loses 50 pixels at either end, and the larger extent is fitted into
  // the rest: (600 - 100) / 400 = 1.25. A drawing without extent gets scale 1, which avoids
  // dividing by zero. A side of 100 pixels or less leaves no room and gives 0.
  const Case cases[] = {
      {400, 300, {737, 600}, 1.25}, {400, 300, {500, 900}, 1.0}, {300, 400, {737, 600}, 1.25}, {0, 0, {737, 600}, 1.0},
      {400, 0, {600, 700}, 1.25},   {400, 300, {90, 600}, 0.0},  {400, 300, {737, 100}, 0.0},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(FitScale(c.w, c.h, c.image), c.scale) << c.w << "x" << c.h << " in " << c.image.width();
}

// A width of 90 is less than the two margins of 50, so the scale is 0. The plan still counts as
// painted, but the background fill is its one operation and the light in the text gets no line.
TEST(MountPlanFit, AnImageTooSmallPaintsOnlyItsBackground) {
  vls::RecordingCanvas canvas;
  const PlanResult plan = PaintPlan(MountInput("Last=4;Form1(20,0,1,0,10,10,4);", QSize(90, 400)), canvas);
  EXPECT_TRUE(plan.painted);
  EXPECT_EQ(plan.scale, 0.0);
  ASSERT_EQ(canvas.Ops.size(), 1);
  EXPECT_EQ(canvas.Ops[0].kind, vls::CanvasOp::FillRect);
  EXPECT_TRUE(plan.lines.isEmpty());
}

TEST(MountPlanFit, NoOrderOrNoContourTouchesNothing) {
  vls::RecordingCanvas canvas;
  PlanInput in = MountInput("Last=4;");
  in.orderLoaded = false;
  EXPECT_FALSE(PaintPlan(in, canvas).painted);
  // The order flag is restored first, so the second refusal can come from the empty contour alone.
  // In both cases not even the background is drawn.
  in.orderLoaded = true;
  in.contourX.clear();
  in.contourY.clear();
  EXPECT_FALSE(PaintPlan(in, canvas).painted);
  EXPECT_TRUE(canvas.Ops.isEmpty());
}

TEST(MountPlanFrame, ADrawingAtNegativeCoordinatesStartsAtZero) {
  PlanInput in = MountInput("Last=4;Form1(22,0,1,0,0,0,4);");
  // The lowest corner is (-500, -300). Taking it away from each vertex gives the usual rectangle:
  // -100 - (-500) = 400 across and 0 - (-300) = 300 up.
  in.contourX = {{-500, -500, -100, -100}};
  in.contourY = {{-300, 0, 0, -300}};
  // The shifted contour belongs to the result. This copy shows that the caller's own rows keep
  // their negative coordinates after painting.
  const Rows keptX = in.contourX;
  vls::RecordingCanvas canvas;
  const PlanResult plan = PaintPlan(in, canvas);
  EXPECT_EQ(plan.planX, MountRectX());
  EXPECT_EQ(plan.planY, MountRectY());
  EXPECT_DOUBLE_EQ(plan.widthCm, 400);
  EXPECT_DOUBLE_EQ(plan.heightCm, 300);
  EXPECT_EQ(in.contourX, keptX);
  // The absolute element at (0, 0) stands on the plan's corner, the pixel (50, H - 50).
  const auto lines = MountOps(canvas, vls::CanvasOp::Line);
  ASSERT_GE(lines.size(), 2);
  // The hook is the sole element, so the two strokes of its cross are the last lines recorded.
  // Plan y grows upwards and pixel y downwards, hence 600 - 50 = 550 for a height of 0.
  const auto cross = lines.mid(lines.size() - 2);
  EXPECT_EQ(cross[1].points[0].y(), 550);
  EXPECT_EQ((cross[0].points[0].x()), 50);
}

// ---------------------------------------------------------------- corner frame

TEST(MountCornerFrame, OffsetsFollowTheSideThatLeavesTheCorner) {
  struct Case {
    const char* what;
    Rows x, y;
    int corner;
    QPointF expected;
  };
  // The second offset runs along the side that leaves the corner, the first to the right of it. At
  // B the side goes along +x, so (10, 30) lands 30 further right and 10 lower, at (30, 290). At D
  // the side closes back to A, giving (370, 10). A side of no length is treated as running along
  // +x.
  const Case cases[] = {
      {"side along +y", MountRectX(), MountRectY(), 0, {10, 30}},
      {"side along +x", MountRectX(), MountRectY(), 1, {0 + 30, 300 - 10}},
      {"last vertex turns to the first", MountRectX(), MountRectY(), 3, {400 - 30, 0 + 10}},
      {"zero-length side", {{50, 50, 200}}, {{20, 20, 300}}, 0, {50 + 30, 20 - 10}},
      {"last vertex of the second contour",
       {{0, 0, 400, 400}, {100, 100, 200}},
       {{0, 300, 300, 0}, {50, 150, 50}},
       6,
       {200 - 30, 50 + 10}},
      {"no such vertex", MountRectX(), MountRectY(), 99, {0, 0}},
  };
  for (const Case& c : cases) {
    // Corners are numbered on through the contours: with four vertices in the first, corner 6 is
    // the third vertex of the second, and its side returns to vertex 4, not to A.
    const CornerFrame f = CornerFrameAt(c.x, c.y, c.corner);
    const QPointF p = f.place(10, 30);
    EXPECT_NEAR(p.x(), c.expected.x(), 1e-9) << c.what;
    EXPECT_NEAR(p.y(), c.expected.y(), 1e-9) << c.what;
    // offsets undoes place only for a corner that exists. For a missing one place answers the
    // origin, from which 10 and 30 can't be recovered.
    if (f.found) {
      const QPointF back = f.offsets(p);
      EXPECT_NEAR(back.x(), 10, 1e-9) << c.what;
      EXPECT_NEAR(back.y(), 30, 1e-9) << c.what;
    }
  }
}

// The record names corner 99, so its offsets 10 and 30 have no effect. The number is written 5
// pixels right of and below the origin's pixel (50, 550), and it is the last text of the plan.
TEST(MountCornerFrame, AnElementAtAMissingCornerIsDrawnAtThePlanOrigin) {
  vls::RecordingCanvas canvas;
  PaintPlan(MountInput("Last=4;Form1(22,0,0,99,10,30,4);"), canvas);
  const auto texts = MountOps(canvas, vls::CanvasOp::Text);
  ASSERT_FALSE(texts.isEmpty());
  EXPECT_EQ(texts.last().text, "1");
  EXPECT_EQ(texts.last().points[0], QPoint(50 + 5, 550 + 5));
}

// ---------------------------------------------------------------- grid and sides

TEST(MountGrid, StepFromTheFieldOrFromTheExtent) {
  struct Case {
    QString field;
    double w, h;
    double step;
    bool automatic;
    QString text;
  };
  // A leading positive number in the field wins, so "25abc" gives 25. Text without a number, or a
  // negative one, falls back to the step worked out from the extent. For the 8 x 5 drawing the
  // step is held at 1 while the text says 0.4, so the two must be checked apart.
  const Case cases[] = {
      {"", 523, 300, 30, true, "30"},     {"", 45, 30, 2.5, true, "2.5"},    {"", 8, 5, 1, true, "0.4"},
      {"25abc", 523, 300, 25, false, ""}, {"abc", 45, 30, 2.5, true, "2.5"}, {"-5", 45, 30, 2.5, true, "2.5"},
      {"", 0, 0, 1, true, "1"},
  };
  for (const Case& c : cases) {
    const GridStep g = GridStepOf(c.field, c.w, c.h);
    EXPECT_DOUBLE_EQ(g.step, c.step) << c.field.toStdString() << " " << c.w;
    EXPECT_EQ(g.automatic, c.automatic) << c.field.toStdString();
    // The text matters just for an automatic step. In the row with a typed step the empty string
    // is a filler that is not compared.
    if (c.automatic) {
      EXPECT_EQ(g.text, c.text) << c.w;
    }
  }
}

TEST(MountGrid, PaintedGridHandsBackItsStepAndCounts) {
  PlanInput in = MountInput("Last=4;");
  in.gridShown = true;
  // Widening the rectangle to 523 makes the automatic step 30 and the scale 500 / 523, about
  // 0.956.
  in.contourX = {{0, 0, 523, 523}};
  vls::RecordingCanvas canvas;
  const PlanResult plan = PaintPlan(in, canvas);
  EXPECT_TRUE(plan.gridStepTextSet);
  EXPECT_EQ(plan.gridStepText, "30");
  EXPECT_DOUBLE_EQ(plan.gridStep, 30);
  const double s = plan.scale;
  // Only the left margin is taken off, so the grid runs on to the picture's right edge: 687 /
  // 0.956 / 30 is about 23.95, cut to 23 columns.
  EXPECT_EQ(plan.gridColumns, int(std::trunc((737 - 50) / s / 30)));
  EXPECT_TRUE(canvas.texts().contains("60"));
}

TEST(MountSides, EveryContourNamesItsSidesInRunningOrder) {
  PlanInput in = MountInput("Last=7;");
  // Letters run on from one contour to the next, but each contour closes on its own first vertex:
  // the last side is GE, not GA.
  in.contourX = {{0, 0, 400, 400}, {100, 100, 200}};
  in.contourY = {{0, 300, 300, 0}, {50, 150, 50}};
  vls::RecordingCanvas canvas;
  const PlanResult plan = PaintPlan(in, canvas);
  QStringList names;
  for (const PlanSideItem& s : plan.sides) names << s.name;
  EXPECT_EQ(names, QStringList({"AB", "BC", "CD", "DA", "EF", "FG", "GE"}));
}

TEST(MountVertexLabels, LabelsSitOffTheCornerByTheirSides) {
  vls::RecordingCanvas canvas;  // 7 pixels a character, 13 a line
  const PlanResult plan = PaintPlan(MountInput("Last=4;"), canvas);
  const double s = plan.scale;
  // Finds the first text equal to the label. A label that was not drawn gives (-1, -1), which
  // matches none of the expected places and so fails the check.
  const auto at = [&](const QString& label) {
    for (const auto& op : canvas.opsOf(vls::CanvasOp::Text))
      if (op.text == label) return op.points[0];
    return QPoint(-1, -1);
  };
  // At scale 1.25 the rectangle is 500 x 375 pixels, so C is expected at (550, 162): 600 - 50 -
  // 375, less one text line of 13. D moves left by 3, half a character of 7 cut to a whole pixel.
  const int h = 600;
  EXPECT_EQ(at("A"), QPoint(50 - 8, h - 50 - 6));                             // left of its corner
  EXPECT_EQ(at("B"), QPoint(50 - 7, h - 50 - int(s * 300) - 13));             // above, left
  EXPECT_EQ(at("C"), QPoint(50 + int(s * 400), h - 50 - int(s * 300) - 13));  // above, right
  EXPECT_EQ(at("D"), QPoint(50 + int(s * 400) - 3, h - 50));                  // centred below
}

// ---------------------------------------------------------------- shapes

TEST(MountShapes, LightLayouts) {
  for (const auto& c : vls::test::LightLayoutCases()) {
    const MountElement e = MountRecord(c.record);
    // The frame is built without contours, so no corner can be found and the expected positions
    // don't depend on a drawing.
    const auto lights = LightPositions(e, FrameOf(e, {}, {}));
    // The loop indexes both lists by the same number, so a difference in length has to stop the
    // test here.
    ASSERT_EQ(lights.size(), c.lights.size()) << c.what;
    for (size_t i = 0; i < lights.size(); ++i) {
      EXPECT_NEAR(lights[i].x(), c.lights[i].x(), 1e-3) << c.what << " light " << i;
      EXPECT_NEAR(lights[i].y(), c.lights[i].y(), 1e-3) << c.what << " light " << i;
    }
  }
}

TEST(MountShapes, CornerGroupsTurnWithTheirSide) {
  // Along +y the layout is the absolute one moved to V + (X, Y); along +x it runs towards -y.
  const MountElement alongY = MountRecord("Form1(20,0,0,0,10,20,4,3,200,0,0);");
  // DX is the span from the first light to the last, not the gap between neighbours. Three lights
  // with DX = 200 starting at X = 10 end at 210.
  const auto a = LightPositions(alongY, FrameOf(alongY, MountRectX(), MountRectY()));
  ASSERT_EQ(a.size(), 3u);
  EXPECT_NEAR(a[2].x(), 210, 1e-9);
  EXPECT_NEAR(a[2].y(), 20, 1e-9);
  // From B the side runs along +x, so the layout's X axis points to -y: the third light lies at
  // 300 - 200 = 100, straight below the corner.
  const MountElement alongX = MountRecord("Form1(20,0,0,1,0,0,4,3,200,0,0);");
  const auto b = LightPositions(alongX, FrameOf(alongX, MountRectX(), MountRectY()));
  EXPECT_NEAR(b[2].x(), 0, 1e-9);
  EXPECT_NEAR(b[2].y(), 100, 1e-9);
}

TEST(MountShapes, TurnedRectangles) {
  struct Case {
    const char* what;
    std::array<QPointF, 4> corners;
    std::array<QPointF, 4> expected;
  };
  // The angle is passed in radians, a quarter turn here. It carries the chandelier's corner (70,
  // 80), which is (-30, -20) from the centre, to (20, -30), that is (120, 70). The order of the
  // corners is kept, so they can be compared one by one.
  const double quarter = 3.14159265358979323846 / 2;
  const Case cases[] = {
      {"chandelier 60 x 40", CentredRectangle({100, 100}, 60, 40, 0), {{{70, 80}, {130, 80}, {130, 120}, {70, 120}}}},
      {"chandelier at 90",
       CentredRectangle({100, 100}, 60, 40, quarter),
       {{{120, 70}, {120, 130}, {80, 130}, {80, 70}}}},
      {"split unit 80 x 20", CentredRectangle({100, 100}, 80, 20, 0), {{{60, 90}, {140, 90}, {140, 110}, {60, 110}}}},
      {"cornice 10 x 100", CornerRectangle({0, 0}, 10, 100, 0), {{{0, 0}, {10, 0}, {10, 100}, {0, 100}}}},
  };
  for (const Case& c : cases)
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(c.corners[i].x(), c.expected[i].x(), 1e-9) << c.what << " corner " << i;
      EXPECT_NEAR(c.corners[i].y(), c.expected[i].y(), 1e-9) << c.what << " corner " << i;
    }
  // The first four points are left out and the zigzag after them is compared. It swings between 0
  // and the width of 10 and moves on by 10 at a time, so a length of 100 takes ten steps and
  // eleven points.
  const auto zigzag = CornicePolyline({0, 0}, 10, 100, 0);
  const std::vector<QPointF> tail(zigzag.begin() + 4, zigzag.end());
  const std::vector<QPointF> expected{{0, 0},  {10, 10}, {0, 20}, {10, 30}, {0, 40}, {10, 50},
                                      {0, 60}, {10, 70}, {0, 80}, {10, 90}, {0, 100}};
  ASSERT_EQ(tail.size(), expected.size());
  for (size_t i = 0; i < tail.size(); ++i) {
    EXPECT_NEAR(tail[i].x(), expected[i].x(), 1e-9) << i;
    EXPECT_NEAR(tail[i].y(), expected[i].y(), 1e-9) << i;
  }
}

// ---------------------------------------------------------------- captions and numbering

TEST(MountCaptions, RussianSlotOneDecimal) {
  // Each record is Form9 while the display number varies, which proves that the caption shows the
  // number passed in and not the record's own.
  struct Case {
    QString record;
    int display;
    double scale;
    QString caption;
  };
  // The strings are compared exactly, including the double spaces that differ between kinds and
  // between a light with group values and one without. A dimension has no number and shows the
  // distance between its ends: 300 and 400 give L = 500.0. Kinds 30 and 34 carry no radius, yet
  // their captions show one.
  const Case cases[] = {
      {"Form9(20,0,0,1,30,45,4,1,0,0,0);", 4, 1, "4: Светильник =[Относительно  B X=30.0,Y=45.0,R=4.0]"},
      {"Form9(20,0,0,1,30,45,4);", 4, 1, "4: Светильник =[Относительно B X=30.0,Y=45.0,R=4.0]"},
      {"Form9(20,0,1,0,100,50,4,5,200,0,0);", 2, 1,
       "2: Группа светильников =[X=100.0,Y=50.0,R=4.0,Количество=5,DX=200.0,DY=0.0,Дуга R=0.0]"},
      {"Form9(21,0,0,2,120,80,60,40,30);", 6, 1,
       "6: Люстра потолочного крепления Относительно  C  =[X=120.0,Y=80.0,Ширина=60.0,Длина=40.0,Угол=30.0]"},
      {"Form9(21,1,1,0,150,150,50,0,0);", 7, 1, "7: Люстра потолочного крепления(круглая) =[X=150.0,Y=150.0,D=50.0]"},
      {"Form9(22,0,0,1,20,35.5,4);", 3, 1, "3: Люстра на крючке Относительно  B =[X=20.0,Y=35.5]"},
      {"Form9(23,0,1,0,120,80,11);", 5, 1, "5: Обвод трубы =[X=120.0,Y=80.0,D=11.0]"},
      {"Form9(26,0,1,0,0,250,10,300,0);", 2, 1, "2: Карниз  =[X=0.0,Y=250.0,Ширина=10.0,Длина=300.0,Угол=0.0]"},
      {"Form9(25,0,0,0,0,0,300,400);", 1, 1, " Установочные размеры:[L=500.0]"},
      {"Form9(27,0,0,2,30,50,10);", 4, 1, "4: Элемент вентиляции =[Относительно  C X=30.0,Y=50.0,R=10.0]"},
      {"Form9(29,0,0,0,0,2,);", 5, 1, "5: Рыхлые стены =[AB CD ]"},
      {"Form9(33,0,0,0);", 5, 1, "5: Стены кафель/керамогранит =[]"},
      {"Form9(31,1,0,0,40,60,15,0,0);", 2, 1, "2: Музыкальная колонка Относительно  A  =[X=40.0,Y=60.0,R=15.0]"},
      {"Form9(30,0,1,0,10,20);", 1, 2, "1: Трансформатор =[X=10.0,Y=20.0,R=5.0]"},
      {"Form9(34,0,1,0,10,20);", 1, 2, "1: Закладная под переход уровня =[X=10.0,Y=20.0,R=5.0]"},
      {"Form9(34,0,0,0,10,20);", 1, 2, "1: Закладная под переход уровня =[Относительно  A X=10.0,Y=20.0,R=1.5]"},
      // A short record shows 0 for what it lacks.
      {"Form9(24,0,1,0,10,20);", 1, 1, "1: Сплит  =[X=10.0,Y=20.0,Ширина=0.0,Длина=0.0,Угол=0.0]"},
  };
  for (const Case& c : cases) {
    // The context is rebuilt for each case because the scale changes. The label function turns
    // corner 1 into B and side 2 into CD.
    CaptionContext cx{&MountRussian, LetterLabel, 1, c.scale, MountRectX(), MountRectY()};
    EXPECT_EQ(Caption(MountRecord(c.record), c.display, cx), c.caption) << c.record.toStdString();
  }
}

TEST(MountNumbering, DimensionsHaveNoNumberAndOtherKindsAreNotListed) {
  vls::RecordingCanvas canvas;
  // Kinds 19, 36 and 50 and the Shov record get neither a line nor a number. The dimension gets a
  // line but uses up no number, so the element after it is 2.
  const PlanResult plan = PaintPlan(
      MountInput("Last=4;Form4(20,0,1,0,10,10,4);Form8(25,0,0,0,0,0,300,400);Form2(27,0,1,0,50,50,10);"
                 "Form5(19,0,0,0,1);Form6(36,0,0,0,1);Form7(50,0,0,0,1);Shov(1,2,3);Form11(28,0,1,0,60,60,5);"),
      canvas);
  ASSERT_EQ(plan.lines.size(), 4);
  EXPECT_TRUE(plan.lines[0].startsWith("1: "));
  EXPECT_TRUE(plan.lines[1].startsWith(" Установочные размеры"));
  EXPECT_TRUE(plan.lines[2].startsWith("2: "));
  EXPECT_TRUE(plan.lines[3].startsWith("3: "));
  // One entry per line, in line order, leads back to the record's own number. The dimension must
  // have its entry too, or the lines after it would point to the wrong record.
  EXPECT_EQ(plan.elementNumbers, (std::vector<int>{4, 8, 2, 11}));
  // This counts the Form records of the text, including the three that are not listed, but not
  // Last or Shov.
  EXPECT_EQ(plan.formRecordCount, 7);
}

TEST(MountNumbering, TheMapGrowsWithTheLinesWithoutAVertexCount) {
  PlanInput in = MountInput("Last=0;Form4(20,0,1,0,10,10,4);Form5(20,0,1,0,20,10,4);");
  // With no vertices the record count stays 0 although two elements are listed, so the number map
  // can't be sized from that count.
  in.vertexCount = 0;
  vls::RecordingCanvas canvas;
  const PlanResult plan = PaintPlan(in, canvas);
  EXPECT_EQ(plan.formRecordCount, 0);
  EXPECT_EQ(plan.elementNumbers, (std::vector<int>{4, 5}));
}

// ---------------------------------------------------------------- walls

TEST(MountWalls, TiledWallLengthSumsEveryListedSide) {
  // `painted` is what the plan leaves for the calculation: the sides of the
  // last tiled-walls record painted, nothing without such a record.
  struct Case {
    const char* what;
    QString text;
    double metres;
    std::optional<double> painted;
  };
  // Plan units are centimetres and the result is in metres: AB and BC give 3 + 4 = 7, and BC
  // listed twice counts twice. Two records add up to 7 in the text, while painting leaves 4, the
  // last record's length. An empty tiled record leaves 0, which differs from having no such
  // record. Indices 9 and -1 add nothing.
  const Case cases[] = {
      {"two sides", "Last=4;Form1(33,0,0,0,0,1,);", 7.00, 7.00},
      {"a side listed twice", "Last=4;Form1(33,0,0,0,1,1,);", 8.00, 8.00},
      {"two records", "Last=4;Form1(33,0,0,0,0,);Form2(33,0,0,0,1,);", 7.00, 4.00},
      {"no sides", "Last=4;Form1(33,0,0,0);", 0, 0.0},
      {"a side that names no vertex", "Last=4;Form1(33,0,0,0,9,-1,);", 0, 0.0},
      {"loose walls do not count", "Last=4;Form1(29,0,0,0,0,1,);", 0, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(TiledWallLength(c.text, MountRectX(), MountRectY()), c.metres) << c.what;
    vls::RecordingCanvas canvas;
    const auto painted = PaintPlan(MountInput(c.text), canvas).tiledWallLength;
    // Presence is compared first, because reading the expected value is valid only when both sides
    // hold one.
    ASSERT_EQ(painted.has_value(), c.painted.has_value()) << c.what;
    if (painted) {
      EXPECT_NEAR(*painted, *c.painted, 1e-9) << c.what;
    }
  }
}

TEST(MountWalls, ListedSidesAreTickedAndPatternedOnTheirRight) {
  vls::RecordingCanvas canvas;
  // The loose record lists side 0 and the gypsum record side 2, so AB and CD are marked and BC
  // must stay free of all three flags.
  const PlanResult plan = PaintPlan(MountInput("Last=4;Form1(29,0,0,0,0,);Form2(35,0,0,0,2,);"), canvas);
  ASSERT_EQ(plan.sides.size(), 4u);
  EXPECT_TRUE(plan.sides[0].loose);
  EXPECT_FALSE(plan.sides[0].gypsum);
  EXPECT_TRUE(plan.sides[2].gypsum);
  EXPECT_FALSE(plan.sides[1].loose || plan.sides[1].tiled || plan.sides[1].gypsum);
  // AB runs up the left side: its dashes lie to its right, inside the room (x > 50).
  bool maroon = false;
  // The flag guards against a loop that finds no thin maroon line and would pass without checking
  // anything.
  for (const auto& op : canvas.opsOf(vls::CanvasOp::Line))
    if (op.pen.Color == QColor(vls::vcl::Maroon) && op.pen.Width == 1) {
      maroon = true;
      EXPECT_GT(op.points[0].x(), 50);
    }
  EXPECT_TRUE(maroon);
}

// ---------------------------------------------------------------- canvas state and hostile records

TEST(MountPainter, EachElementSetsItsOwnPen) {
  vls::RecordingCanvas canvas;
  // The loudspeaker is painted before the light, so a pen left over from it would show up in the
  // light's ellipse, which is the last one recorded.
  PaintPlan(MountInput("Last=4;Form1(31,0,1,0,100,100,40,30,0);Form2(20,0,1,0,200,200,4);"), canvas);
  const auto ellipses = canvas.opsOf(vls::CanvasOp::Ellipse);
  ASSERT_FALSE(ellipses.isEmpty());
  const auto& light = ellipses.last();
  EXPECT_EQ(light.pen.Style, vls::PenStyle::Solid);
  EXPECT_EQ(light.pen.Width, 2);
  EXPECT_EQ(light.pen.Color, QColor(vls::vcl::Green));
}

TEST(MountPainter, HostileRecordsPaintCleanly) {
  // Covers values that overflow, are not numbers, or don't fit an int, as well as an unknown mode
  // and a short record. All eleven still get a line. A light count of 1e99 is cut to 1000, which
  // bounds the number of lights to lay out.
  const QString text =
      "Last=4;Form1(20,0,1,0,10,10,4,1e99,10,0,0);Form2(20,0,1,0,10,10,4,1e9,10,0,0);Form3(20,0,1,0,nan,1e308,4);"
      "Form4(24,0,1,0,100,100,80,20,30);Form5(24,0,1,0,50,50);Form6(21,0,0,1e308,1e308,-1e308,1e308,1e308,1e308);"
      "Form7(33,0,0,0,1e99,nan,-1e99,);Form8(20,0,1,0,0,0,1e308,5,0,0,1e308);Form9(31,1,0,3,1e300,1e300,1e300);"
      "Form10(25,0,0,0,1e308,1e308,-1e308,-1e308);Form11(34,0,7,99999999999,1,1);";
  vls::RecordingCanvas canvas;
  const PlanResult plan = PaintPlan(MountInput(text), canvas);
  ASSERT_EQ(plan.lines.size(), 11);
  EXPECT_TRUE(plan.lines[0].contains("Количество=1000")) << plan.lines[0].toStdString();
  // The short split unit does not borrow the sizes of the one before it.
  EXPECT_TRUE(plan.lines[4].contains("Ширина=0.0,Длина=0.0,Угол=0.0")) << plan.lines[4].toStdString();
  // Drawing text into a QImage needs a running QGuiApplication, so it must exist before the
  // picture is painted.
  vls::test::EnsureGuiApplication();
  QImage image;
  PaintPlanImage(MountInput(text, QSize(300, 240)), image);
  // The image goes in empty and takes its size from the plan input.
  EXPECT_EQ(image.size(), QSize(300, 240));
}

// ---------------------------------------------------------------- number places

namespace {

// The text cells of the element numbers a plan wrote (bold green), and the
// filled marks of its elements (green pen, solid brush).
struct MountWritten {
  // Rectangles in pixels, sorted by what may not be covered: numbers, all other texts, and filled
  // element marks.
  std::vector<QRect> numbers, otherTexts, marks;
};

MountWritten MountWrittenOf(const vls::RecordingCanvas& c) {
  MountWritten w;
  for (const vls::CanvasOp& op : c.Ops) {
    if (op.kind == vls::CanvasOp::Text) {
      // Rebuilds the space a text takes from the canvas's fixed metrics: a two-digit number is 14
      // x 13 pixels, starting at the recorded point.
      const QRect cell(op.points[0], QSize(c.CharWidth * int(op.text.size()), c.LineHeight));
      const bool number = op.font.Bold && op.font.Color == QColor(vls::vcl::Green);
      (number ? w.numbers : w.otherTexts).push_back(cell);
    } else if ((op.kind == vls::CanvasOp::Ellipse || op.kind == vls::CanvasOp::Rectangle) &&
               op.pen.Color == QColor(vls::vcl::Green) && op.brush.Style == vls::BrushStyle::Solid) {
      // The two corners may come in either order, and intersects needs a normalized rectangle to
      // compare. A QRect made from two points includes both of them.
      w.marks.push_back(QRect(op.points[0], op.points[1]).normalized());
    }
  }
  return w;
}

}  // namespace

// Lights, point marks and pipes set close together, near a vertex label and a
// dimension: every number is written, and none covers another, a caption or
// an element's filled mark.
TEST(MountNumberPlaces, ACrowdedPlanWritesEveryNumberClearOfTheRest) {
  // Thirteen records give thirteen lines but twelve numbers, since the dimension, Form11, is not
  // numbered. Form13 sits near vertex B, so its number also has to keep clear of that label.
  const QString text =
      "Last=4;Form1(20,0,1,0,40,40,10,1,0,0,0);Form2(20,0,1,0,60,45,10,1,0,0,0);Form3(20,0,1,0,50,60,10,1,0,0,0);"
      "Form4(20,0,1,0,70,70,10,1,0,0,0);Form5(22,0,1,0,80,50,4);Form6(27,0,1,0,100,60,10);"
      "Form7(28,0,1,0,90,80,8);Form8(30,0,1,0,110,40);Form9(23,0,1,0,150,150,5);Form10(23,0,1,0,160,160,5);"
      "Form11(25,0,1,0,0,100,300,100);Form12(31,1,1,0,20,20,7);Form13(20,0,1,0,10,290,10,1,0,0,0);";
  vls::RecordingCanvas canvas;
  const PlanResult plan = PaintPlan(MountInput(text), canvas);
  ASSERT_EQ(plan.lines.size(), 13);
  const MountWritten w = MountWrittenOf(canvas);
  ASSERT_EQ(w.numbers.size(), 12u);
  for (std::size_t i = 0; i < w.numbers.size(); ++i) {
    // Starting at i + 1 compares each pair once and keeps a number from being tested against
    // itself. Cells may touch, as intersects needs a shared pixel.
    for (std::size_t j = i + 1; j < w.numbers.size(); ++j)
      EXPECT_FALSE(w.numbers[i].intersects(w.numbers[j])) << i + 1 << " and " << j + 1;
    for (const QRect& t : w.otherTexts) EXPECT_FALSE(w.numbers[i].intersects(t)) << "number " << i + 1;
    for (const QRect& m : w.marks) EXPECT_FALSE(w.numbers[i].intersects(m)) << "number " << i + 1;
  }
}

// ---------------------------------------------------------------- zoom

TEST(MountZoom, TypedZoomAnyPositiveUpTo800Percent) {
  struct Case {
    QString text;
    std::optional<double> zoom;
  };
  // The number is read as percent with or without the sign, so "2" means 0.02 and not double size.
  // Zero, negative values and anything above 800 are refused, not clamped; the empty braces stand
  // for no zoom.
  const Case cases[] = {{"150%", 1.5}, {"250", 2.5},   {"25", 0.25}, {"800%", 8.0}, {"abc", {}},    {"0", {}},
                        {"-50%", {}},  {"100000", {}}, {"2", 0.02},  {"1e3", {}},   {" 100 %", 1.0}};
  for (const Case& c : cases) {
    const auto z = ZoomOfText(c.text);
    ASSERT_EQ(z.has_value(), c.zoom.has_value()) << c.text.toStdString();
    if (z) {
      EXPECT_DOUBLE_EQ(*z, *c.zoom) << c.text.toStdString();
    }
  }
  // 737 x 1.5 = 1105.5 and 753 x 1.5 = 1129.5 are cut to whole pixels for the bitmap. The image
  // size comes out 5 less each way, so the two functions can't be swapped.
  EXPECT_EQ(ZoomedImageSize(QSize(737, 753), 1.5), QSize(1100, 1124));
  EXPECT_EQ(ZoomedBitmapSize(QSize(737, 753), 1.5), QSize(1105, 1129));
}

// ---------------------------------------------------------------- one whole picture

TEST(MountPainter, PlanOfAFixedOrderMatchesItsPicture) {
  vls::test::EnsureGuiApplication();
  // One record for each kind from 20 to 35, with kind 21 twice to show both its square and its
  // round form. At 420 x 340 the scale is (340 - 100) / 400 = 0.6.
  PlanInput in = MountInput(
      "Last=4;Form1(20,0,1,0,60,60,4,3,200,0,0);Form2(21,0,1,0,200,150,60,40,30);Form3(21,1,0,2,60,60,50,0,0);"
      "Form4(22,0,1,0,300,250,4);Form5(23,0,0,1,40,60,11);Form6(24,0,1,0,320,60,80,20,0);"
      "Form7(25,0,0,0,20,280,380,280);Form8(26,0,0,3,15,50,10,100,0);Form9(27,0,1,0,120,230,12);"
      "Form10(28,0,1,0,170,230,8);Form11(29,0,0,0,0,);Form12(30,0,1,0,230,60);Form13(31,0,1,0,120,120,40,30,0);"
      "Form14(32,0,1,0,300,170,60,40,15);Form15(33,0,0,0,1,);Form16(34,0,0,0,30,200);Form17(35,0,0,0,2,);",
      QSize(420, 340));
  in.gridShown = true;
  // Text numbers replace the Russian wording, so a changed translation doesn't alter the stored
  // picture.
  in.host = &MountNumbered;
  QImage image;
  const PlanResult plan = PaintPlanImage(in, image);
  EXPECT_EQ(plan.lines.size(), 17);
  EXPECT_TRUE(vls::test::MatchesGolden(image, QStringLiteral("mounting"), 0.04));
}
