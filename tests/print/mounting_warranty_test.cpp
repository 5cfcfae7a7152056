// The mounting sheet and the warranty card on the recording canvas: the logo
// box, the title lines, the drawing box and its grid, vertex labels, element
// positions and numbers, the light captions and layouts, the coordinate
// table, the element list's page breaks, the page names of the JPEG export
// and of the print jobs, the wrapped terms and the card's lines and pages.

#include "mounting/mountelements.h"
#include "platform/canvas.h"
#include "print/memolines.h"
#include "images/picturesource.h"
#include "print/mountingsheet.h"
#include "print/printjobs.h"
#include "print/printrun.h"
#include "print/sheetimages.h"
#include "print/sheetpainters.h"
#include "print/warrantycard.h"
#include "tests/print/artpicture.h"
#include "tests/print/mountingfixture.h"
#include "tests/support/labelcells.h"
#include "tests/support/pdfpages.h"
#include "tests/support/testapp.h"
#include "texts/textdata.h"
#include "texts/texttable.h"
#include "print/textids.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <stdexcept>

using namespace vls;
using namespace vls::print;

namespace {

namespace mt = vls::mounting;

QString MwLights(int count) {
  QString text = QStringLiteral("Last=4;");
  for (int i = 0; i < count; ++i) text += QStringLiteral("Form%1(20,0,1,0,10,10,1);").arg(i + 1);
  return text;
}

}  // namespace

// ---------------------------------------------------------------- title block

TEST(MountingTitle, LogoBoxFollowsItsAspect) {
  SheetGeometry g;
  g.PixelsPerCmX = g.PixelsPerCmY = 100;
  const struct {
    int w, h, width, height;
  } cases[] = {{200, 100, 400, 200}, {100, 100, 200, 200}, {400, 100, 400, 100}, {50, 100, 100, 200}};
  for (const auto& c : cases) {
    const QRect box = SheetLogoBox(g, c.w, c.h);
    EXPECT_EQ(box.topLeft(), QPoint(240, 70));
    EXPECT_EQ(box.right() - box.left(), c.width) << c.w << "x" << c.h;
    EXPECT_EQ(box.bottom() - box.top(), c.height) << c.w << "x" << c.h;
  }
}

TEST(MountingTitle, LinesOfTheOrder) {
  const TextTable texts = MwTexts(1);
  MountingSheetInput in = MwInput();
  in.data.contourX = {{0, 100, 100, 0}, {10, 20, 20}};
  in.data.contourY = {{0, 0, 100, 100}, {10, 10, 20}};
  MwRun plain;
  MwPaint(plain, in, texts);
  const QStringList t = plain.canvas.texts();
  EXPECT_TRUE(t.contains(QStringLiteral("Tensions factor: transversal 7.00 %, longitudinal 6.50 %")));
  // Not among the order list's records: the order row's number and client.
  EXPECT_TRUE(t.contains(QStringLiteral("K-17    Manufact. Num  P5")));
  EXPECT_TRUE(t.contains(QStringLiteral("Nord      <>")));
  EXPECT_TRUE(t.contains(QStringLiteral("Nord Ltd")));
  EXPECT_TRUE(t.contains(QStringLiteral("Satin / White")));
  // Two contours of 4 and 3 points without curve points: 7 angles.
  const CanvasOp* angles = MwText(plain.canvas, QStringLiteral("*Angles"));
  ASSERT_NE(angles, nullptr);
  const CanvasOp* seven = MwText(plain.canvas, QStringLiteral("7"));
  ASSERT_NE(seven, nullptr);
  EXPECT_EQ(seven->points[0].y(), angles->points[0].y());
  EXPECT_EQ(seven->points[0].x(), MwGeometry().MapX(5.0));

  // The order list's texts; the contact lines push the later lines 2L down.
  in.listedNumber = QStringLiteral("L-1");
  in.listedClient = QStringLiteral("Listed");
  in.data.options.showClientTel = 1;
  in.data.name = QStringLiteral("Ivan");
  MwRun contact;
  MwPaint(contact, in, texts);
  EXPECT_TRUE(contact.canvas.texts().contains(QStringLiteral("L-1    Manufact. Num  P5")));
  EXPECT_TRUE(contact.canvas.texts().contains(QStringLiteral("Ivan")));
  const CanvasOp* later = MwText(contact.canvas, QStringLiteral("*Angles"));
  ASSERT_NE(later, nullptr);
  EXPECT_EQ(later->points[0].y() - angles->points[0].y(), 26);

  // A client that the base does not hold prints what the order card recorded
  // (the customer's name and phone), never the dealer's, under "Customer".
  // The mounting address is the order's own; an order without one sends the
  // crew to the customer's, named as his, not passed off as a mounting address.
  in.data.clientId = 99;
  in.data.tel = QStringLiteral("+7 900 1");
  in.data.gorod = QStringLiteral("Riga");
  in.data.ulica = QStringLiteral("Brivibas 1");
  const auto valueAfter = [](const RecordingCanvas& canvas, const char* label) -> std::optional<QString> {
    const QList<CanvasOp>& ops = canvas.Ops;
    for (qsizetype i = 0; i + 1 < ops.size(); ++i)
      if (ops[i].kind == CanvasOp::Text && ops[i].text == QLatin1StringView(label)) return ops[i + 1].text;
    return std::nullopt;
  };
  for (const char* mountingAddress : {"", "Tartu, Pikk 3"}) {
    in.data.zakulica = QString::fromUtf8(mountingAddress);
    MwRun lost;
    MwPaint(lost, in, texts);
    EXPECT_FALSE(lost.canvas.texts().contains(QStringLiteral("Own Ceilings")));
    EXPECT_FALSE(lost.canvas.texts().contains(QStringLiteral("555")));
    const char* crewGoesTo =
        *mountingAddress ? mountingAddress : "Riga, Brivibas 1 (the customer's address: no mounting address given)";
    const struct {
      const char* label;
      const char* value;
    } lines[] = {{"Customer", "Ivan"}, {"Phone", "+7 900 1"}, {"Montage Address", crewGoesTo}};
    for (const auto& line : lines) {
      const std::optional<QString> value = valueAfter(lost.canvas, line.label);
      ASSERT_TRUE(value.has_value()) << line.label;
      EXPECT_EQ(*value, QString::fromUtf8(line.value)) << line.label << " / " << mountingAddress;
    }
  }
}

TEST(MountingTitle, LogoAndFontsFallBack) {
  const TextTable texts = MwTexts(1);
  MountingSheetInput in = MwInput();
  in.data.baseLogo = MwPicture(10, 10);  // what an earlier load left: never drawn
  in.data.loadLogo = [](const QString&) { return QImage(); };
  in.data.par = PrintParRow{};  // no print parameters row
  MwRun run;
  MwPaint(run, in, texts);
  EXPECT_TRUE(run.canvas.opsOf(CanvasOp::Image).isEmpty());
  const CanvasOp* company = MwText(run.canvas, QStringLiteral("Nord Ltd"));
  ASSERT_NE(company, nullptr);
  EXPECT_EQ(company->font.Size, 10);

  in.data.loadLogo = [](const QString&) { return MwPicture(200, 100); };
  in.data.options.bwDraft = 1;
  MwRun logo;
  MwPaint(logo, in, texts);
  ASSERT_EQ(logo.canvas.opsOf(CanvasOp::Image).size(), 1);
  EXPECT_EQ(logo.canvas.opsOf(CanvasOp::Image)[0].points[0], SheetLogoBox(MwGeometry(), 200, 100).topLeft());
  // Painting twice paints the same.
  MwRun again;
  MwPaint(again, in, texts);
  EXPECT_EQ(again.canvas.texts(), logo.canvas.texts());
}

TEST(MountingTitle, NothingWithoutADrawing) {
  MountingSheetInput in = MwInput();
  in.data.drawingBuilt = false;
  MwRun run;
  MwPaint(run, in, MwTexts(1));
  EXPECT_FALSE(run.result.painted);
  EXPECT_TRUE(run.canvas.Ops.isEmpty());
}

// ---------------------------------------------------------------- drawing area

TEST(MountingDrawing, BoxSideBelowTheTitle) {
  const struct { double y0, side; } cases[] = {{10, 14}, {13, 14}, {20, 8}, {27.5, 0.5}, {28.5, 1}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(DrawingBoxSide(c.y0), c.side) << c.y0;
}

TEST(MountingDrawing, GridStepsAndLines) {
  const TextTable texts = MwTexts(1);
  const struct {
    double w, h;
    const char* field;
    double step;
    int columns, rows;
  } cases[] = {
      {450, 300, "", 25, 19, 13},     {100, 50, "", 5, 21, 11},     {999, 10, "", 50, 21, 2},
      {15, 15, "", 1, 16, 16},        {8, 4, "", 1, 9, 5},          {450, 300, "25", 25, 19, 13},
      {450, 300, "25.5", 25, 19, 13}, {450, 300, "10", 10, 46, 31}, {450, 300, "x", 25, 19, 13},
      {450, 300, "0", 25, 19, 13},    {450, 300, "-5", 25, 19, 13},
  };
  for (const auto& c : cases) {
    MountingSheetInput in = MwInput();
    in.data.contourX = {{0, c.w, c.w, 0}};
    in.data.contourY = {{0, 0, c.h, c.h}};
    in.gridOn = true;
    in.gridStepText = QLatin1StringView(c.field);
    MwRun run;
    MwPaint(run, in, texts);
    EXPECT_DOUBLE_EQ(run.result.gridStep, c.step) << c.w << " " << c.field;
    EXPECT_EQ(run.result.gridLinesX, c.columns) << c.w << " " << c.field;
    EXPECT_EQ(run.result.gridLinesY, c.rows) << c.w << " " << c.field;
    // On the screen every grid line is one dotted grey line.
    int grey = 0;
    for (const CanvasOp& op : run.canvas.opsOf(CanvasOp::Line))
      grey += op.pen.Color == QColor(0xffc8c8c8) && op.pen.Style == PenStyle::Dot;
    EXPECT_EQ(grey, c.columns + c.rows) << c.w << " " << c.field;
  }
}

TEST(MountingDrawing, ExtentFromTheVerticesAndLabelsRunOn) {
  const TextTable texts = MwTexts(1);
  MountingSheetInput in = MwInput();
  in.data.contourX = {{-500, -100, -100, -500}};
  in.data.contourY = {{-300, -300, -100, -100}};
  MwRun room;
  MwPaint(room, in, texts);
  EXPECT_DOUBLE_EQ(room.result.map.W, 400);
  EXPECT_DOUBLE_EQ(room.result.map.H, 200);
  // The room's first corner is marked at the drawing origin.
  ASSERT_FALSE(room.canvas.opsOf(CanvasOp::Ellipse).isEmpty());
  EXPECT_EQ(room.canvas.opsOf(CanvasOp::Ellipse)[0].points[0],
            QPoint(int(room.result.map.OX) - 2, int(room.result.map.OY) - 2));

  in.data.contourX = {{0, 300, 300, 200, 200, 0}, {10, 20, 20, 10}};
  in.data.contourY = {{0, 0, 100, 100, 200, 200}, {10, 10, 20, 20}};
  MwRun two;
  MwPaint(two, in, texts);
  for (const char* label : {"A", "F", "G", "H", "I", "J"}) EXPECT_TRUE(two.canvas.texts().contains(label)) << label;
  EXPECT_FALSE(two.canvas.texts().contains(QStringLiteral("K")));
}

TEST(MountingDrawing, VertexLabelOffsets) {
  const int w = 10, h = 20;
  // A clockwise rectangle in the y-up drawing, and the turns the table names.
  const struct {
    QPointF prev, v, next;
    QPoint offset;
  } cases[] = {
      {{-1, -1}, {0, 0}, {1, 1}, {-w, -h}},  {{1, -1}, {0, 0}, {1, 1}, {-12, -10}},
      {{-1, -1}, {0, 0}, {-1, 1}, {0, 0}},   {{-1, 1}, {0, 0}, {1, 1}, {-5, 0}},
      {{1, 1}, {0, 0}, {1, -1}, {-13, -10}}, {{1, -1}, {0, 0}, {-1, -1}, {-5, -h}},
  };
  for (const auto& c : cases) EXPECT_EQ(VertexLabelOffset(c.prev, c.v, c.next, w, h), c.offset);
}

// ---------------------------------------------------------------- element pass

// The art print lies under the outline and its vertex markers, so the
// markers keep their fill and the labels are never covered.
TEST(MountingDrawing, ArtPrintUnderTheOutline) {
  test::EnsureApplication();
  MountingSheetInput in = MwInput();
  in.drawingText = QStringLiteral("Last=4;Form9(16,2,4,0,0,0,0,300,2,1,,0);");
  MwRun run;
  {
    const OneArtPicture pictures(Qt::blue);
    MwPaint(run, in, MwTexts(1));
  }
  const QList<CanvasOp>& ops = run.canvas.Ops;
  qsizetype picture = -1, firstMarker = -1;
  for (qsizetype i = 0; i < ops.size(); ++i) {
    if (ops[i].kind == CanvasOp::Image && picture < 0) picture = i;
    if (ops[i].kind == CanvasOp::Ellipse && firstMarker < 0) firstMarker = i;
  }
  ASSERT_GE(picture, 0);
  ASSERT_GE(firstMarker, 0);
  EXPECT_LT(picture, firstMarker);
  EXPECT_EQ(ops[firstMarker].brush, ops[0].brush);
}

TEST(MountingElements, CornerPositionsOnAClockwiseRectangle) {
  const TextTable texts = MwTexts(1);
  const struct {
    const char* record;
    QPointF at;
  } cases[] = {
      {"Form1(20,0,0,0,50,100,4);", {50, 100}}, {"Form1(20,0,0,1,50,100,4);", {100, 250}},
      {"Form1(20,0,0,3,50,100,4);", {300, 50}}, {"Form1(20,0,0,4,50,100,4);", {0, 0}},
      {"Form1(20,0,2,0,50,100,4);", {50, 100}}, {"Form1(20,0,1,0,50,100,4);", {50, 100}},
  };
  for (const auto& c : cases) {
    MountingSheetInput in = MwInput();
    in.data.contourX = {{0, 0, 400, 400}};
    in.data.contourY = {{0, 300, 300, 0}};
    in.drawingText = QStringLiteral("Last=4;") + QLatin1StringView(c.record);
    MwRun run;
    MwPaint(run, in, texts);
    const QList<CanvasOp> discs = run.canvas.opsOf(CanvasOp::Ellipse);
    ASSERT_EQ(discs.size(), 5) << c.record;  // four vertex marks, one light
    const DrawingMap& m = run.result.map;
    EXPECT_EQ(discs.last().points[0], QPoint(m.X(c.at.x() - 4), m.Y(c.at.y() + 4))) << c.record;
  }
  // A corner record with a single value stands at the ceiling origin.
  MountingSheetInput in = MwInput();
  in.drawingText = QStringLiteral("Last=4;Form1(20,0,0,1,50);");
  MwRun run;
  MwPaint(run, in, texts);
  EXPECT_EQ(run.canvas.opsOf(CanvasOp::Ellipse).last().points[0], run.result.map.Map({0, 0}));
}

TEST(MountingElements, NumbersSkipDimensionsAndFigures) {
  MountingSheetInput in = MwInput();
  in.drawingText = QStringLiteral(
      "Last=4;Form1(20,0,1,0,10,10,2);Form2(8,0,0,0,1);Form3(20,0,1,0,20,20,2);Form4(25,0,1,0,0,0,100,0);"
      "Form5(26,0,1,0,50,50,10,20,0);form6(20,0,1,0,5,5,1);");
  MwRun run;
  MwPaint(run, in, MwTexts(1));
  EXPECT_EQ(run.result.numbers, std::vector<int>({1, 0, 2, 0, 3}));
  EXPECT_EQ(run.result.formCount, 5);
  EXPECT_TRUE(run.canvas.texts().contains(QStringLiteral("2")));
  // The dimension adds no line; the cornice is the third.
  ASSERT_EQ(run.result.elements.size(), 3);
  EXPECT_TRUE(run.result.elements[2].startsWith(QStringLiteral("3: Ledge")));
}

TEST(MountingElements, LightCaptions) {
  const TextTable russian = MwTexts(0), english = MwTexts(1);
  const auto ru = [&](vls::TextId n) { return russian.text(n); };
  const auto en = [&](vls::TextId n) { return english.text(n); };
  const auto group = mt::ReadMountElement(QStringLiteral("Form7(20,0,1,0,100,50,4,3,60,0,0);"));
  ASSERT_TRUE(group);
  const auto lights = mt::LightPositions(*group, mt::FrameOf(*group, {}, {}));
  EXPECT_EQ(LightLines(*group, lights, 5, ru, QStringLiteral("A"), 0),
            QStringList({"5: Группа светильников =[X=100,Y=50,R=4,Количество=3,DX=60,DY=0,Дуга R=0]",
                         " Светильник 1: X=100,Y=50", " Светильник 2: X=130,Y=50", " Светильник 3: X=160,Y=50"}));
  const auto single = mt::ReadMountElement(QStringLiteral("Form3(20,0,0,0,50,100,4);"));
  ASSERT_TRUE(single);
  EXPECT_EQ(LightLines(*single, {{50, 100}}, 3, ru, QStringLiteral("A"), 0),
            QStringList({"3: Светильник =[Относительно  A X=50,Y=100,R=4]"}));
  EXPECT_EQ(LightLines(*single, {{50, 100}}, 3, en, QStringLiteral("A"), 0),
            QStringList({"3: Lamp =[Relative to  A X=50,Y=100,R=4]"}));
  const auto cornerGroup = mt::ReadMountElement(QStringLiteral("Form3(20,0,0,1,50,100,4,2,0,30,0);"));
  ASSERT_TRUE(cornerGroup);
  EXPECT_EQ(LightLines(*cornerGroup, {{0, 0}, {0, 30}}, 4, en, QStringLiteral("B"), 1).first(),
            "4: Spotlights group =[Relative to  B R=4.0,Count=2,DX=0.0,DY=30.0,Arc R=0.0]");
  // A group counts at most a thousand lights, as on the plan.
  const auto huge = mt::ReadMountElement(QStringLiteral("Form1(20,0,1,0,0,0,1,1000000,100,0,0);"));
  ASSERT_TRUE(huge);
  EXPECT_EQ(LightLines(*huge, mt::LightPositions(*huge, mt::FrameOf(*huge, {}, {})), 1, en, {}, 0).size(), 1001);
}

TEST(MountingElements, LightLayoutsOnTheSheet) {
  const TextTable texts = MwTexts(1);
  const struct {
    const char* record;
    std::vector<QPointF> lights;
  } cases[] = {
      {"Form1(20,0,1,0,0,0,1,4,0,0,10);", {{0, 0}, {-10, 10}, {-20, 0}, {-10, -10}}},
      {"Form1(20,0,1,0,0,0,1,4,0,0,-10);", {{0, 0}, {10, -10}, {20, 0}, {10, 10}}},
      {"Form1(20,0,1,0,0,0,1,3,10,0,10);", {{0, 0}, {5, 1.33975}, {10, 0}}},
      {"Form1(20,0,1,0,0,0,1,3,10,0,-10);", {{0, 0}, {5, -18.66025}, {10, 0}}},
      {"Form1(20,0,1,0,0,0,1,3,10,0,5);", {{0, 0}, {5, 5}, {10, 0}}},
      {"Form1(20,0,1,0,0,0,1,3,10,0,4.9);", {{0, 0}}},
  };
  for (const auto& c : cases) {
    const auto e = mt::ReadMountElement(QLatin1StringView(c.record));
    ASSERT_TRUE(e);
    const std::vector<QPointF> layout = mt::LightLayout({0, 0}, mt::LightGroupOf(*e));
    ASSERT_EQ(layout.size(), c.lights.size()) << c.record;
    for (std::size_t i = 0; i < layout.size(); ++i) {
      EXPECT_NEAR(layout[i].x(), c.lights[i].x(), 1e-4) << c.record << " " << i;
      EXPECT_NEAR(layout[i].y(), c.lights[i].y(), 1e-4) << c.record << " " << i;
    }
    MountingSheetInput in = MwInput();
    in.drawingText = QStringLiteral("Last=4;") + QLatin1StringView(c.record);
    MwRun run;
    MwPaint(run, in, texts);
    const QList<CanvasOp> discs = run.canvas.opsOf(CanvasOp::Ellipse).mid(4);
    ASSERT_EQ(discs.size(), qsizetype(layout.size())) << c.record;
    const DrawingMap& m = run.result.map;
    for (std::size_t i = 0; i < layout.size(); ++i)
      EXPECT_EQ(discs[qsizetype(i)].points[0], QPoint(m.X(layout[i].x() - 1), m.Y(layout[i].y() + 1))) << c.record;
    // Every record here is a group: its first light is numbered "1(1)" in bold.
    const CanvasOp* first = MwText(run.canvas, QStringLiteral("1(1)"));
    ASSERT_NE(first, nullptr) << c.record;
    EXPECT_TRUE(first->font.Bold);
  }
}

// ---------------------------------------------------------------- coordinate table and list

TEST(MountingTable, ReferenceColumnsAndSecondColumn) {
  const TextTable texts = MwTexts(1);
  const auto tableOf = [](const RecordingCanvas& c) {
    QStringList out;
    bool in = false;
    for (const CanvasOp& op : c.opsOf(CanvasOp::Text)) {
      if (op.text == "Coordinates")
        in = true;
      else if (op.text.startsWith(QStringLiteral("Mounting elements")))
        in = false;
      else if (in)
        out << op.text;
    }
    return out;
  };
  MountingSheetInput in = MwInput();
  MwRun absolute;
  MwPaint(absolute, in, texts);
  EXPECT_EQ(tableOf(absolute.canvas),
            QStringList({"x", "y", "A", "0", "0", "B", "104", "0", "C", "104", "104", "D", "0", "104"}));
  in.referenceVertex = 1;
  MwRun fromB;
  MwPaint(fromB, in, texts);
  EXPECT_EQ(tableOf(fromB.canvas),
            QStringList({"x", "y", "A", "-104", "0", "B", "0", "0", "C", "0", "104", "D", "-104", "104"}));

  // Columns are sized by "000.0" for 0 and 5 decimals alike.
  const auto headerX = [&](int digits) {
    MountingSheetInput d = MwInput();
    d.data.options.decimalDigits = digits;
    MwRun run;
    MwPaint(run, d, texts);
    const CanvasOp* x = MwText(run.canvas, QStringLiteral("x"));
    return x ? x->points[0].x() : -1;
  };
  EXPECT_EQ(headerX(0), headerX(1));
  EXPECT_EQ(headerX(5), headerX(1));
  EXPECT_GT(headerX(2), headerX(1));

  // 80 vertices: the column at the right edge holds what the page has room
  // for beside the drawing; the rest, which no place clear of the drawing
  // holds, is told to continue on the next page.
  in.referenceVertex = -1;
  std::vector<double> xs, ys;
  for (int i = 0; i < 80; ++i) {
    xs.push_back(100 + 100 * std::cos(-i * 2 * M_PI / 80));
    ys.push_back(100 + 100 * std::sin(-i * 2 * M_PI / 80));
  }
  in.data.contourX = {xs};
  in.data.contourY = {ys};
  MwRun many;
  MwPaint(many, in, texts);
  QSet<int> columns;
  int lowest = 0;
  const SheetGeometry g = MwGeometry();
  bool table = false;
  for (const CanvasOp& op : many.canvas.opsOf(CanvasOp::Text)) {
    if (op.text == "Coordinates") table = true;
    if (!table || op.text != "x") continue;
    columns.insert(op.points[0].x());
  }
  for (const CanvasOp& op : many.canvas.opsOf(CanvasOp::Text))
    if (op.font.Size == 8) lowest = std::max(lowest, op.points[0].y());
  EXPECT_EQ(columns.size(), 1);
  EXPECT_NE(MwText(many.canvas, texts.text(txt::ContinuedOnNextPage)), nullptr);
  EXPECT_LE(lowest, g.MapY(MountingPageBottomCm));
}

// A table too long for the page never writes over the drawing: its further
// columns stand clear of the drawing's box (its walls, art prints and grid,
// not only its letters: the column lay over the wall R-S and the art print)
// and of every text on the page, and the rows that find no such place
// continue in columns on the next pages. Rooms of many corners round a
// circle, with lights by the outline, printed page by page.
TEST(MountingTable, FurtherColumnsStandClearOfTheDrawingOrGoToTheNextPage) {
  const TextTable texts = MwTexts(1);
  for (const int corners : {36, 45, 60, 80, 120, 260}) {
    SCOPED_TRACE(corners);
    MountingSheetInput in = MwInput();
    std::vector<double> xs, ys;
    for (int i = 0; i < corners; ++i) {
      xs.push_back(100 + 100 * std::cos(-i * 2 * M_PI / corners));
      ys.push_back(100 + 100 * std::sin(-i * 2 * M_PI / corners));
    }
    in.data.contourX = {xs};
    in.data.contourY = {ys};
    in.drawingText = QStringLiteral("Last=%1;Form1(20,0,1,0,20,100,4);Form2(20,0,1,0,100,190,4);").arg(corners);
    MwRun run;
    MwPaint(run, in, texts, true);
    const DrawingMap& map = run.result.map;
    const QRect drawing = QRect(QPoint(map.X(0), map.Y(map.H)), QPoint(map.X(map.W), map.Y(0))).normalized();
    // The first page's texts; the table's columns from its heading on.
    RecordingCanvas first;
    const qsizetype firstEnd = run.pageStarts.empty() ? run.canvas.Ops.size() : run.pageStarts.front();
    first.Ops = run.canvas.Ops.mid(0, firstEnd);
    const std::vector<test::TextCell> cells = test::TextCells(first);
    std::size_t table = cells.size();
    for (std::size_t i = 0; i < cells.size(); ++i)
      if (cells[i].text == "Coordinates") table = i;
    ASSERT_LT(table, cells.size());
    QString overlap;
    bool pastFirstColumn = false;
    for (std::size_t i = table + 1; i < cells.size() && overlap.isEmpty(); ++i) {
      if (cells[i].text.startsWith(QStringLiteral("Mounting elements"))) break;
      if (cells[i].text == "x" && cells[i].box.x() < cells[table].box.x() - 20) pastFirstColumn = true;
      for (std::size_t k = 0; k < table && overlap.isEmpty(); ++k) overlap = test::FirstOverlap({cells[k], cells[i]});
      if (pastFirstColumn && cells[i].box.intersects(drawing))
        overlap = QStringLiteral("\"%1\" on the drawing").arg(cells[i].text);
    }
    EXPECT_EQ(overlap.toStdString(), "");
    // Every corner is listed once, on one page or another.
    const QStringList all = run.canvas.texts();
    for (int r : {0, corners / 2, corners - 1}) EXPECT_TRUE(all.contains(in.data.PointLabel(r))) << "row " << r;
    // The further pages hold the table alone, its columns side by side.
    for (std::size_t p = 0; p < run.pageStarts.size(); ++p) {
      RecordingCanvas page;
      const qsizetype end = p + 1 < run.pageStarts.size() ? run.pageStarts[p + 1] : run.canvas.Ops.size();
      page.Ops = run.canvas.Ops.mid(run.pageStarts[p], end - run.pageStarts[p]);
      EXPECT_EQ(test::FirstOverlap(page).toStdString(), "") << "page " << p + 2;
    }
    // Kept in one picture, the sheet has no next page: every corner is
    // listed on it, and nothing says the table goes on elsewhere.
    MwRun one;
    MwPaint(one, in, texts, true, false);
    const QStringList listed = one.canvas.texts();
    for (int r = 0; r < corners; ++r) EXPECT_TRUE(listed.contains(in.data.PointLabel(r))) << "one picture, row " << r;
    EXPECT_EQ(MwText(one.canvas, texts.text(txt::ContinuedOnNextPage)), nullptr);
  }
}

TEST(MountingList, BreaksPagesOnlyWhereALineFollows) {
  const TextTable texts = MwTexts(1);
  const SheetGeometry g = MwGeometry();
  const struct {
    int lights;
    bool printing, pages;
    int breaks;
    int listed;  // list lines written
  } cases[] = {
      {0, true, true, 0, 0},                           // the heading only
      {3, true, true, 0, 3},                           // the second line ends at exactly 28 cm; no trailing empty page
      {4, true, true, 1, 4},  {4, false, true, 0, 4},  // the screen runs on
      {4, true, false, 0, 3},                          // one picture: nothing is written over the top
  };
  for (const auto& c : cases) {
    MountingSheetInput in = MwInput();
    in.drawingText = MwLights(c.lights);
    MwRun run;
    MwPaint(run, in, texts, c.printing, c.pages);
    EXPECT_DOUBLE_EQ(run.result.titleBottom + run.result.map.Hs + 1, 26.5);
    EXPECT_EQ(run.breaks, c.breaks) << c.lights;
    EXPECT_EQ(run.result.pagesBroken, c.breaks) << c.lights;
    int listed = 0;
    for (const QString& t : run.canvas.texts()) listed += t.contains(QStringLiteral(": Lamp =["));
    EXPECT_EQ(listed, c.listed) << c.lights << " " << c.printing << c.pages;
    const CanvasOp* heading = MwText(run.canvas, QStringLiteral("Mounting elements:"));
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->points[0].y(), g.MapY(26.5));
    if (c.breaks == 1) {
      const CanvasOp* fourth = MwText(run.canvas, QStringLiteral("4: Lamp =[X=10,Y=10,R=1]"));
      ASSERT_NE(fourth, nullptr);
      EXPECT_EQ(fourth->points[0].y(), g.MapY(MountingContinueTopCm));
    }
  }
  // A printer that cannot start a page is reported, not left silently.
  MountingSheetInput in = MwInput();
  in.drawingText = MwLights(5);
  MwRun failed;
  EXPECT_THROW(MwPaint(failed, in, texts, true, true, true), std::runtime_error);
}

TEST(MountingList, BreakPagesAreQueuedBeforeTheLast) {
  vls::test::EnsureApplication();
  QTemporaryDir dir;
  SheetPainterRegistry painters;
  painters.Register(SheetKind::Mounting, [](SheetPage& page) {
    ASSERT_TRUE(page.NextPage());
    ASSERT_TRUE(page.NextPage());
  });
  const QString pdfFolder = dir.filePath(QStringLiteral("pdf"));
  PrintJobQueue queue{[pdfFolder](const Printstruct&) { return std::make_unique<PdfJobPrinter>(pdfFolder); }};
  QStringList errors;
  QObject::connect(&queue, &PrintJobQueue::JobFinished,
                   [&](const Printstruct&, const QString& error) { errors << error; });
  PrintSetup setup;
  setup.imageFolder = dir.filePath(QStringLiteral("images/img"));
  SheetProducer producer(painters, &queue, {});
  const SheetResult r = producer.Produce(SheetKind::Mounting, {42, QStringLiteral("42")}, setup);
  ASSERT_EQ(r.files.size(), 3);
  QStringList titles;
  for (const Printstruct& job : queue.Jobs()) titles << job.title;
  EXPECT_EQ(titles, QStringList({"42_mont_1", "42_mont_2", "42_mont"}));
  // A printer prints the three jobs; a PDF file holds the whole sheet, its
  // pages in their order, under the sheet's own name.
  const QList<Printstruct>& jobs = queue.Jobs();
  EXPECT_TRUE(jobs[0].leadsOn);
  EXPECT_TRUE(jobs[1].leadsOn);
  EXPECT_FALSE(jobs[2].leadsOn);
  EXPECT_EQ(jobs[2].earlierPages, QStringList({r.files[0], r.files[1]}));
  EXPECT_EQ(jobs[2].DocumentTitle(), "42_mont");
  for (int i = 0; i < 3; ++i) {
    queue.Tick();
    queue.WaitForRunning();
  }
  EXPECT_EQ(errors, QStringList({QString(), QString(), QString()}));
  EXPECT_EQ(vls::test::PdfPageCount(PdfJobPrinter::OutputPath(pdfFolder, QStringLiteral("42_mont"))), 3);
  for (const char* page : {"42_mont_1", "42_mont_2"})
    EXPECT_FALSE(QFile::exists(PdfJobPrinter::OutputPath(pdfFolder, QLatin1StringView(page)))) << page;
}

TEST(SheetImages, JpegPageNames) {
  const struct {
    const char* chosen;
    int n;
    const char* page;
  } cases[] = {
      {"/out/plan.jpg", 0, "/out/plan.jpg"},    {"/out/plan.jpg", 3, "/out/plan_3.jpg"},
      {"/out/plan.jpeg", 3, "/out/plan_3.jpg"}, {"/out/ab", 3, "/out/ab_3.jpg"},
      {"/out/a.b.jpg", 1, "/out/a.b_1.jpg"},
  };
  for (const auto& c : cases) EXPECT_EQ(JpegPageName(QLatin1StringView(c.chosen), c.n), c.page);
  QTemporaryDir dir;
  QImage page(20, 20, QImage::Format_RGB32);
  page.fill(Qt::black);
  const QString chosen = dir.filePath(QStringLiteral("plan.jpeg"));
  EXPECT_TRUE(SaveSheetJpeg(page, chosen, 2));
  EXPECT_FALSE(QImage(dir.filePath(QStringLiteral("plan_2.jpg"))).isNull());
  EXPECT_FALSE(SaveSheetJpeg(page, dir.filePath(QStringLiteral("missing/plan.jpg")), 0));
}

// ---------------------------------------------------------------- warranty card

TEST(WarrantyTerms, WrapLikeTheBox) {
  const auto chars = [](const QString& s) { return int(s.size()); };
  const struct {
    const char* text;
    int width;
    QStringList lines;
  } cases[] = {
      {"", 10, {}},
      {"short", 10, {"short"}},
      {"aaa bbb ccc", 7, {"aaa bbb", "ccc"}},
      {"first\n\nthird", 10, {"first", "", "third"}},
      {"abcdefghijkl xy", 5, {"abcde", "fghij", "kl xy"}},
  };
  for (const auto& c : cases) EXPECT_EQ(WrapMemoLines(QLatin1StringView(c.text), c.width, chars), c.lines) << c.text;
}

TEST(WarrantyCard, LinesDateAndPages) {
  vls::test::EnsureApplication();
  const TextTable texts = MwTexts(1);
  WarrantyInput in;
  in.data = MwInput().data;
  in.data.par.fstyle = {0, 0, 0, 0, 0};
  in.data.loadLogo = [](const QString&) { return MwPicture(100, 100); };
  in.today = QDate(2026, 3, 5);
  RecordingCanvas canvas;
  SheetPage page;
  page.canvas = &canvas;
  page.geometry = MwGeometry();
  EXPECT_EQ(DrawWarrantySheet(page, in, texts), 0);
  EXPECT_EQ(canvas.texts(), QStringList({"Guarantee", "On stretch ceiling of number Nord-K-17    05.03.2026",
                                         "texture-  Satin, color- White"}));
  EXPECT_EQ(canvas.opsOf(CanvasOp::Image).size(), 1);
  EXPECT_EQ(canvas.opsOf(CanvasOp::Text)[1].font.Size, 10);

  // Terms longer than the page continue on a second page when printed.
  QString terms;
  for (int i = 0; i < 60; ++i) terms += QStringLiteral("Term %1\n").arg(i);
  in.data.par.datatxt = terms;
  RecordingCanvas printed;
  int pages = 0;
  page.canvas = &printed;
  page.printing = true;
  page.NextPage = [&pages] { return ++pages > 0; };
  EXPECT_EQ(DrawWarrantySheet(page, in, texts), 1);
  EXPECT_EQ(pages, 1);
  const QStringList written = printed.texts();
  EXPECT_TRUE(written.contains(QStringLiteral("Term 59")));
  const int firstOnPage2 = int(written.indexOf(QStringLiteral("Term 0"))) + 1;
  bool continued = false;
  for (const CanvasOp& op : printed.opsOf(CanvasOp::Text))
    continued =
        continued || (op.text.startsWith(QStringLiteral("Term ")) && op.points[0].y() == MwGeometry().MapY(2.0));
  EXPECT_TRUE(continued);
  EXPECT_GT(firstOnPage2, 0);
  // On the screen the terms run on without a page.
  RecordingCanvas screen;
  page.canvas = &screen;
  page.printing = false;
  EXPECT_EQ(DrawWarrantySheet(page, in, texts), 0);
}
