// The order's sheets: label placement in free space, the dealer block, the
// title block and the fax sheet with its page break, the drawing sheet's fit,
// panel, lengths and diagonals, painted on the recording canvas; and each
// sheet of a fixed order on SQLite against a small golden picture.

#include "construct/cut/striplayout.h"
#include "construct/drawing/drawingstate.h"
#include "construct/drawing/multiparts.h"
#include "geometry/shape.h"
#include "platform/canvas.h"
#include "platform/database.h"
#include "platform/daynumber.h"
#include "platform/schema/ordersteps.h"
#include "platform/settings.h"
#include "print/cuttingsheet.h"
#include "print/dealerblock.h"
#include "print/drawingsheet.h"
#include "print/labelplacement.h"
#include "print/mountingsheet.h"
#include "print/partsdrawing.h"
#include "images/picturesource.h"
#include "print/sheetdata.h"
#include "print/sheetframe.h"
#include "print/sheetlines.h"
#include "print/sheetnotes.h"
#include "print/titleblock.h"
#include "print/unittables.h"
#include "print/warrantycard.h"
#include "tests/print/artpicture.h"
#include "tests/print/nordorder.h"
#include "tests/print/printdbtest.h"
#include "tests/support/dbtest.h"
#include "tests/support/goldenimage.h"
#include "tests/support/labelcells.h"
#include "tests/support/measuredlengths.h"
#include "tests/support/qstring_print.h"
#include "tests/support/testapp.h"
#include "texts/textdata.h"
#include "construct/textids.h"
#include "orders/textids.h"
#include "print/textids.h"
#include "texts/texttable.h"

#include <QDir>
#include <QHash>
#include <QLineF>
#include <QPainter>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

using namespace vls;
using namespace vls::print;

namespace {

TextTable EnglishSheetTexts() {
  TextTable t;
  const auto& english = BuiltInTexts::Embedded().slot(1);
  for (auto it = english.begin(); it != english.end(); ++it)
    t.setText(1, vls::TextId::FromNumber(it.key()), it.value());
  t.setSlot(1);
  return t;
}

SheetGeometry SheetAt(double dpi) {
  SheetGeometry g;
  g.PixelsPerCmX = g.PixelsPerCmY = dpi / CmPerInch;
  return g;
}

// A rectangular room of 180 x 240 cm (diagonal 300) with both diagonals
// measured, one seam, shrink 7 % across and 5 % along.
SheetData RoomSheet() {
  SheetData d = NordOrderSheet();
  d.kusady = 0.05;
  d.deltaform = 0.4;
  d.sopl = 4.32;
  d.perimeter = 8.4;
  d.cornerCount = 4;
  d.par.fstyle = {10, 10, 10, 0, 2};
  d.vertexCount = 4;
  d.vertexX = {0, 180, 180, 0};
  d.vertexY = {0, 0, 240, 240};
  d.measured =
      vls::test::MeasuredLengths(4, {{0, 1, 180}, {1, 2, 240}, {2, 3, 180}, {0, 3, 240}, {0, 2, 300}, {1, 3, 300}});
  d.contourX = {{0, 180, 180, 0}};
  d.contourY = {{0, 0, 240, 240}};
  d.pointLabels = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")};
  d.rotatedOutlineX = d.vertexX;
  d.rotatedOutlineY = d.vertexY;
  d.rotatedX = d.contourX;
  d.rotatedY = d.contourY;
  // The layout in film size.
  d.cutX = {{0, 180 * 0.93, 180 * 0.93, 0}};
  d.cutY = {{0, 0, 240 * 0.95, 240 * 0.95}};
  d.seamCount = 1;
  d.seams = {{0, 100 * 0.93, 0}, {0, 100 * 0.93, 240 * 0.95}};
  d.clients = {{1, QStringLiteral("Own Ceilings"), QStringLiteral("Riga"), QStringLiteral("Main 1"),
                QStringLiteral("555"), QStringLiteral("+371 1"), QStringLiteral("own@example.org"), QString()},
               {5, QStringLiteral("Nord Ltd"), QStringLiteral("Tartu"), QStringLiteral("Side 2"), QStringLiteral("777"),
                QStringLiteral("+372 2"), QString(), QString()}};
  return d;
}

int CountText(const RecordingCanvas& c, const QString& text) { return int(c.texts().count(text)); }

const CanvasOp* FindText(const RecordingCanvas& c, const QString& text) {
  for (const CanvasOp& op : c.Ops)
    if (op.kind == CanvasOp::Text && op.text == text) return &op;
  return nullptr;
}

// Paints the sheet `draw` of `d` onto `canvas` at 300 dpi, for the screen.
using DrawSheet = void (*)(SheetPage& page, const SheetData& data, const TextTable& texts);
void PaintSheet(RecordingCanvas& canvas, DrawSheet draw, const SheetData& d, const TextTable& texts) {
  SheetPage page;
  page.canvas = &canvas;
  page.geometry = SheetAt(300);
  draw(page, d, texts);
}

// A band along the whole first side of RoomSheet (180 cm at ceiling size)
// and 20 cm deep, a dashed measuring line across the room 120 cm along, and
// a line figure of 50 cm.
void AddBandDashAndLineFigure(SheetData& d) {
  d.bandEdgeX = {{0, 180}};
  d.bandEdgeY = {{0, 0}};
  d.bandOtherEdgeX = {{0, 180}};
  d.bandOtherEdgeY = {{20, 20}};
  d.dashLineX = {{0, 180}};
  d.dashLineY = {{120, 120}};
  d.lineFigures = {{0, 100, 0, 150}};
}

// The last hatched polygon painted: a level transition's band; null for none.
const CanvasOp* HatchedBand(const RecordingCanvas& canvas) {
  const CanvasOp* band = nullptr;
  for (const CanvasOp& op : canvas.Ops)
    if (op.kind == CanvasOp::Polygon && op.brush.Style == vls::BrushStyle::BDiagonal) band = &op;
  return band;
}

// Adds a hole given by its outline (cm) to the drawing, the turned contours
// and the film layout (shrunk 7 % across and 5 % along), its points
// labelled `labels`.
void AddHole(SheetData& d, const std::vector<double>& x, const std::vector<double>& y, const QStringList& labels) {
  d.contourX.push_back(x);
  d.contourY.push_back(y);
  d.rotatedX.push_back(x);
  d.rotatedY.push_back(y);
  std::vector<double> cx, cy;
  for (double v : x) cx.push_back(v * 0.93);
  for (double v : y) cy.push_back(v * 0.95);
  d.cutX.push_back(cx);
  d.cutY.push_back(cy);
  d.pointLabels << labels;
}

}  // namespace

// ---------------------------------------------------------------- label places

TEST(LabelPlaces, RingAndFallbackPlaces) {
  struct Case {
    const char* what;
    double angle;
    bool ringsTaken;
    QPoint expected;
  } cases[] = {
      {"angle 0: straight above", 0.0, false, {90, 83}},
      {"angle pi/2: to the right", std::numbers::pi / 2, false, {102, 95}},
      {"every ring taken: fallback entry 0", 0.0, true, {76, 99}},
  };
  for (const Case& c : cases) {
    LabelPlaces places;
    if (c.ringsTaken) {
      // Everything round the anchor except the box of fallback entry 0.
      places.AddLabelRegion(0, 0, 0, 200, 76, 200, 76, 0);
      places.AddLabelRegion(96, 0, 96, 200, 200, 200, 200, 0);
      places.AddLabelRegion(76, 0, 76, 99, 96, 99, 96, 0);
      places.AddLabelRegion(76, 109, 76, 200, 96, 200, 96, 109);
    }
    int x = 100, y = 100;
    EXPECT_TRUE(places.FindFreeLabelPlace(x, y, 20, 10, c.angle)) << c.what;
    EXPECT_EQ(QPoint(x, y), c.expected) << c.what;
    // The place found is taken now.
    EXPECT_TRUE(places.IsLabelPlaceTaken(x, y, x + 20, y + 10)) << c.what;
  }
}

TEST(LabelPlaces, NoPlaceLeavesAnchorAndLists) {
  LabelPlaces places;
  places.AddLabelRegion(-5000, -5000, -5000, 5000, 5000, 5000, 5000, -5000);
  int x = 100, y = 100;
  EXPECT_FALSE(places.FindFreeLabelPlace(x, y, 20, 10, 0.0));
  EXPECT_EQ(QPoint(x, y), QPoint(100, 100));
  EXPECT_EQ(places.Labels().size(), 1u);
}

TEST(LabelPlaces, SegmentBandReachesOnePixelOneSideThreeTheOther) {
  LabelPlaces places;
  places.AddSegmentRegion(10, 20, 110, 20);
  struct Case {
    int y;
    bool taken;
  } rows[] = {{17, false}, {19, true}, {20, true}, {22, true}, {24, false}};
  for (const Case& r : rows) EXPECT_EQ(places.IsLabelPlaceTaken(50, r.y, 51, r.y + 1), r.taken) << r.y;
  EXPECT_FALSE(places.IsLabelPlaceTaken(0, 19, 5, 23)) << "left of the segment";
  EXPECT_FALSE(places.IsPointLabelPlaceTaken(50, 20, 51, 21)) << "the point-label list stays apart";
  // Straight down the page the band lies 3 pixels left and 1 pixel right.
  places.AddSegmentRegion(300, 300, 300, 400);
  EXPECT_TRUE(places.IsLabelPlaceTaken(298, 350, 299, 351));
  EXPECT_FALSE(places.IsLabelPlaceTaken(295, 350, 296, 351));
  EXPECT_FALSE(places.IsLabelPlaceTaken(302, 350, 303, 351));
}

TEST(LabelPlaces, PointCaptionsTestEightyPercent) {
  LabelPlaces places;
  int x = 100, y = 100;
  ASSERT_TRUE(places.FindFreePointLabelPlace(x, y, 20, 10));
  EXPECT_EQ(QPoint(x, y), QPoint(80, 100));  // entry 0: left of the anchor
  // The same anchor again: entry 0 is taken, entry 1 (above left) is free.
  x = 100, y = 100;
  ASSERT_TRUE(places.FindFreePointLabelPlace(x, y, 20, 10));
  EXPECT_EQ(QPoint(x, y), QPoint(80, 90));
  // A caption whose tested 80 % clears a placed box may cover it with its
  // last fifth: entry 0 at (62, 100) reaches x 82 over the box from 80.
  x = 82, y = 100;
  ASSERT_TRUE(places.FindFreePointLabelPlace(x, y, 20, 10));
  EXPECT_EQ(QPoint(x, y), QPoint(62, 100));
  EXPECT_TRUE(places.Labels().empty());
}

TEST(SheetTables, TwoOfFivePatterns) {
  EXPECT_EQ(TwoOfFiveBars(TwoOfFiveStartStop), TwoOfFiveBars(0));
  EXPECT_EQ(TwoOfFiveSpaces(TwoOfFiveStartStop), QLatin1StringView("10000"));
  for (int digit = 0; digit < 10; ++digit) {
    EXPECT_EQ(TwoOfFiveBars(digit).count(u'1'), 2) << digit;
    EXPECT_EQ(TwoOfFiveSpaces(digit), QLatin1StringView("01000")) << digit;
  }
  EXPECT_TRUE(TwoOfFiveBars(11).isEmpty());
}

// ---------------------------------------------------------------- dealer block

TEST(DealerBlock, ContactLine) {
  struct Case {
    const char* telmob;
    const char* email;
    const char* line;
  } cases[] = {
      {" ", "a@b.c", "Email: a@b.c"},
      {"123", " ", "123"},
      {" ", " ", " "},
      {"", " x@y.z", "Email:  x@y.z"},
      {"123", "a@b.c", "123, Email: a@b.c"},
      {"\t1", "a@b.c", "Email: a@b.c"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ContactLine(QString::fromUtf8(c.telmob), QString::fromUtf8(c.email)), QString::fromUtf8(c.line))
        << c.telmob << "|" << c.email;
}

TEST(DealerBlock, LogoPlaces) {
  DealerBlockLayout left;
  left.right = false;
  DealerBlockLayout right;
  struct Case {
    const DealerBlockLayout* layout;
    int w, h;
    CmRect expected;
  } cases[] = {
      {&left, 300, 100, {2, 1 + 1 - 2.0 / 3, 6, 1 + 1 + 2.0 / 3}},
      {&right, 300, 100, {16, 1, 20, 1 + 4.0 / 3}},
      {&left, 100, 100, {2, 1, 4, 3}},
      {&right, 100, 100, {18, 1, 20, 3}},
  };
  for (const Case& c : cases) {
    const CmRect r = LogoPlace(*c.layout, c.w, c.h);
    EXPECT_NEAR(r.left, c.expected.left, 1e-9);
    EXPECT_NEAR(r.top, c.expected.top, 1e-9);
    EXPECT_NEAR(r.right, c.expected.right, 1e-9);
    EXPECT_NEAR(r.bottom, c.expected.bottom, 1e-9);
  }
  const CmRect large = LargeLogoPlace(6.0, 100, 200);
  EXPECT_NEAR(large.left, 17.0, 1e-9);
  EXPECT_NEAR(large.bottom, 7.0, 1e-9);
}

TEST(DealerBlock, ClientLookupNeverShowsAnotherClient) {
  const SheetGeometry g = SheetAt(300);
  SheetData d = RoomSheet();
  QImage logo;
  struct Case {
    const char* what;
    qint64 client;
    QString logoName;
    const char* company;
  } cases[] = {
      {"client without a logo: the own row", 5, QString(), "Own Ceilings"},
      {"client not found: the own row", 9, QString(), "Own Ceilings"},
      {"client with a logo: the client's row", 5, QStringLiteral("7.jpg"), "Nord Ltd"},
      {"one-character logo name counts as none", 5, QStringLiteral("7"), "Own Ceilings"},
  };
  for (const Case& c : cases) {
    d.clientId = c.client;
    d.clients[1].datalogo = c.logoName;
    RecordingCanvas canvas;
    DealerBlockLayout l;
    DrawDealerBlock(canvas, g, l, d, logo);
    ASSERT_FALSE(canvas.texts().isEmpty()) << c.what;
    EXPECT_EQ(canvas.texts().first(), QString::fromUtf8(c.company)) << c.what;
  }
  // The title block's client rows stay empty for a client that is not found.
  d.clientId = 9;
  RecordingCanvas canvas;
  DrawSheetTitle(canvas, g, d, EnglishSheetTexts());
  EXPECT_EQ(CountText(canvas, QStringLiteral("Tartu")), 0);
  EXPECT_EQ(CountText(canvas, QStringLiteral("777")), 0);
}

TEST(DealerBlock, RightSideLinesEndAtTwentyCentimetres) {
  const SheetGeometry g = SheetAt(300);
  SheetData d = RoomSheet();
  QImage logo;
  RecordingCanvas canvas;
  DrawDealerBlock(canvas, g, DealerBlockLayout{}, d, logo);
  const CanvasOp* company = FindText(canvas, QStringLiteral("Own Ceilings"));
  ASSERT_NE(company, nullptr);
  EXPECT_EQ(company->points.first().x(), g.MapX(20.0) - canvas.CharWidth * 12);
  EXPECT_NE(FindText(canvas, QStringLiteral("+371 1, Email: own@example.org")), nullptr);
}

// ---------------------------------------------------------------- title block and fax sheet

TEST(TitleBlock, FourVertexOrderOnTheRecordingCanvas) {
  vls::test::EnsureApplication();
  const SheetGeometry g = SheetAt(300);
  const TextTable texts = EnglishSheetTexts();
  SheetData d = RoomSheet();
  RecordingCanvas canvas;
  const double height = DrawSheetTitle(canvas, g, d, texts);
  EXPECT_NE(FindText(canvas, QStringLiteral("Fax")), nullptr);
  // Measured count: four sides and both diagonals; the last vertex's label.
  EXPECT_NE(FindText(canvas, QStringLiteral("Measurements[6][D]:")), nullptr);
  const CanvasOp* sides = FindText(canvas, QStringLiteral("AB=180.0; BC=240.0; CD=180.0; DA=240.0; "));
  ASSERT_NE(sides, nullptr);
  EXPECT_EQ(sides->points.first().x(), g.MapX(4.5));
  EXPECT_NE(FindText(canvas, QStringLiteral("AC=300.0; BD=300.0; ")), nullptr);
  EXPECT_NE(FindText(canvas, QStringLiteral("Tensions factor: transversal 7.00 %, longitudinal 5.00 %")), nullptr);
  EXPECT_NE(FindText(canvas, QStringLiteral("Construction Error: 0.4 %")), nullptr);
  // The client rows come from the order's client.
  EXPECT_NE(FindText(canvas, QStringLiteral("Nord Ltd")), nullptr);
  EXPECT_LT(height, 18.0);

  // Solved vertices replace the measured table once bit 64 is set.
  d.steps = 64;
  d.vertexX[1] = 300;
  d.measured[0][1] = 1;
  canvas.clear();
  DrawSheetTitle(canvas, g, d, texts);
  bool found = false;
  for (const QString& t : canvas.texts()) found |= t.startsWith(QStringLiteral("AB=300.0; "));
  EXPECT_TRUE(found);
}

// A text canvas whose bold letters are wider than its plain ones, as a real
// font's are.
class BoldWiderCanvas : public RecordingCanvas {
 protected:
  int doTextWidth(const QString& text) override { return int(text.size()) * (Font.Bold ? 40 : 30); }
};

// The fax's client line: the order date follows the client's name, drawn
// bold, and never stands over the end of a long name (it cut the last letter
// of «Константинопольская Александра Викторовна»); a short name keeps the
// date where it always stood.
TEST(TitleBlock, TheOrderDateFollowsTheClientsNameWhole) {
  vls::test::EnsureApplication();
  const SheetGeometry g = SheetAt(300);
  SheetData d = RoomSheet();
  d.orderDate = QStringLiteral("29.12.2026");
  for (const char* name : {"Konstantinopolskaya Aleksandra Viktorovna", "Ivanov"}) {
    d.client = QString::fromUtf8(name);
    BoldWiderCanvas canvas;
    DrawSheetTitle(canvas, g, d, EnglishSheetTexts());
    const CanvasOp* client = FindText(canvas, d.client);
    const CanvasOp* date = FindText(canvas, QStringLiteral("  <29.12.2026>"));
    ASSERT_NE(client, nullptr) << name;
    ASSERT_NE(date, nullptr) << name;
    EXPECT_TRUE(client->font.Bold) << name;
    EXPECT_GE(date->points[0].x(), client->points[0].x() + 40 * int(d.client.size())) << name;
    EXPECT_GE(date->points[0].x(), g.MapX(7.0) + 30 * int(d.client.size())) << name;
  }
}

TEST(TitleBlock, CommentWrap) {
  const auto width = [](const QString& s) { return int(s.size()) * 10; };
  struct Case {
    const char* what;
    const char* text;
    double limit;
    QStringList lines;
  } cases[] = {
      {"short lines join: CR kept, LF a blank", "ab\r\ncd", 1000, {QStringLiteral("ab\r cd")}},
      {"a line past the limit ends at the next separator",
       "abcdef gh\nij",
       50,
       {QStringLiteral("abcdef"), QStringLiteral("gh ij")}},
      {"no separator: one line whatever its width", "abcdefghijkl", 10, {QStringLiteral("abcdefghijkl")}},
      {"empty text: one empty line", "", 10, {QString()}},
  };
  for (const Case& c : cases) EXPECT_EQ(WrapComment(QString::fromUtf8(c.text), width, c.limit), c.lines) << c.what;
  EXPECT_EQ(CommentLines(QStringLiteral("a\r\nb")), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
  EXPECT_TRUE(CommentLines(QString()).isEmpty());
}

// The comment at the top of the drawing sheet is laid out as a word-breaking
// text box: no line grows past the box, so none is cut off at its edges.
TEST(DrawingSheetHeader, TopCommentLinesFitTheBox) {
  const auto width = [](const QString& s) { return int(s.size()) * 10; };
  struct Case {
    const char* what;
    const char* text;
    int limit;
    QStringList lines;
  } cases[] = {
      {"words move to the next line before it overflows",
       "aaa bbb ccc",
       70,
       {QStringLiteral("aaa bbb"), QStringLiteral("ccc")}},
      {"memo lines stay lines", "ab\r\ncd", 1000, {QStringLiteral("ab"), QStringLiteral("cd")}},
      {"a word wider than the box stands alone",
       "x abcdefghij y",
       50,
       {QStringLiteral("x"), QStringLiteral("abcdefghij"), QStringLiteral("y")}},
      {"empty memo: nothing", "", 50, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(FitCommentLines(QString::fromUtf8(c.text), width, c.limit), c.lines) << c.what;
}

TEST(FaxSheet, BreaksOnlyPastEighteenCentimetresWhenPrinting) {
  struct Case {
    double height;
    bool printing;
    bool breaks;
  } cases[] = {{18.0, true, false}, {18.1, true, true}, {18.1, false, false}, {25.0, false, false}};
  for (const Case& c : cases) EXPECT_EQ(FaxBreaks(c.height, c.printing), c.breaks) << c.height;
}

TEST(FaxSheet, TallTitleSendsTheLinesToASecondPage) {
  vls::test::EnsureApplication();
  const TextTable texts = EnglishSheetTexts();
  SheetData d = RoomSheet();
  for (int i = 0; i < 40; ++i) d.figures << QStringLiteral("Figure %1").arg(i);
  RecordingCanvas canvas;
  canvas.LineHeight = 60;  // tall rows make the title block pass 18 cm
  int pages = 0;
  qsizetype opsOnFirstPage = -1;
  SheetPage page;
  page.canvas = &canvas;
  page.geometry = SheetAt(300);
  page.printing = true;
  page.NextPage = [&] {
    ++pages;
    opsOnFirstPage = canvas.Ops.size();
    return true;
  };
  DrawFaxSheet(page, d, texts);
  EXPECT_EQ(pages, 1);
  const QString caption = QStringLiteral("Fax Order No. K-17, sheet 2");
  const CanvasOp* op = FindText(canvas, caption);
  ASSERT_NE(op, nullptr);
  EXPECT_TRUE(op->font.Bold);
  EXPECT_EQ(op->points.first(),
            QPoint(page.geometry.MapX(20.0) - canvas.CharWidth * int(caption.size()), page.geometry.MapY(1.0)));
  // The caption and the schemes come after the page break.
  EXPECT_GE(op - canvas.Ops.constData(), opsOnFirstPage);

  // On the screen the lines follow the title block on the same page.
  canvas.clear();
  pages = 0;
  page.printing = false;
  DrawFaxSheet(page, d, texts);
  EXPECT_EQ(pages, 0);
  EXPECT_EQ(FindText(canvas, caption), nullptr);
}

TEST(FaxSheet, SchemesStandOnOneBaseLine) {
  vls::test::EnsureApplication();
  const SheetGeometry g = SheetAt(300);
  SheetData d = RoomSheet();
  d.deltaform = 2.5;
  RecordingCanvas canvas;
  DrawSheetLines(canvas, g, d, EnglishSheetTexts(), 10.0);
  // Below a top of 10 cm both schemes are 8 cm and stand on 18 cm: the
  // outline's corner A at 2 cm, the layout's at 11 cm.
  bool left = false, right = false;
  for (const CanvasOp& op : canvas.opsOf(CanvasOp::Line)) {
    left |= op.points.first() == QPoint(g.MapX(2.0), g.MapY(18.0));
    right |= op.points.first() == QPoint(g.MapX(11.0), g.MapY(18.0));
  }
  EXPECT_TRUE(left);
  EXPECT_TRUE(right);
  // The taller side (240 cm) spans the 8 cm.
  bool top = false;
  for (const CanvasOp& op : canvas.opsOf(CanvasOp::Line)) top |= op.points.last().y() == g.MapY(10.0);
  EXPECT_TRUE(top);
  // The error above the allowed maximum is written at 3 cm, 20 cm down.
  const CanvasOp* caption = FindText(canvas, QStringLiteral("Construction Error: 2.5 %"));
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->points.first(), QPoint(g.MapX(3.0), g.MapY(20.0)));
  d.deltaform = d.options.pogrMax;
  canvas.clear();
  DrawSheetLines(canvas, g, d, EnglishSheetTexts(), 10.0);
  EXPECT_EQ(FindText(canvas, QStringLiteral("Construction Error: 1.0 %")), nullptr);
}

// The cut layout scheme carries the level transitions hatched, the measuring
// lines dashed and the shapes tab's lines with their lengths, like the
// drawing sheet; the shapes tab's lines only on a single-part order.
TEST(FaxSheet, LayoutSchemeShowsBandsMeasuringLinesAndLineFigures) {
  vls::test::EnsureApplication();
  const SheetGeometry g = SheetAt(300);
  SheetData d = RoomSheet();
  RecordingCanvas before;
  DrawSheetLines(before, g, d, EnglishSheetTexts(), 10.0);
  AddBandDashAndLineFigure(d);
  RecordingCanvas canvas;
  DrawSheetLines(canvas, g, d, EnglishSheetTexts(), 10.0);
  const CanvasOp* band = HatchedBand(canvas);
  ASSERT_NE(band, nullptr);
  ASSERT_EQ(band->points.size(), 4);
  // On the right scheme (from 11 cm), standing on its base line at 18 cm.
  EXPECT_GE(band->points[3].x(), g.MapX(11.0) - 1);
  EXPECT_EQ(band->points[3].y(), g.MapY(18.0));
  EXPECT_EQ(band->brush.Color, QColor(0, 128, 0));
  EXPECT_GT(canvas.opsOf(CanvasOp::Line).size(), before.opsOf(CanvasOp::Line).size() + 10);
  EXPECT_NE(FindText(canvas, QStringLiteral("50")), nullptr);

  d.spayk = true;
  canvas.clear();
  DrawSheetLines(canvas, g, d, EnglishSheetTexts(), 10.0);
  EXPECT_EQ(FindText(canvas, QStringLiteral("50")), nullptr);
}

TEST(FaxSheet, SchemeSizeAndNothingWithoutADrawing) {
  struct Case {
    double top, size;
  } cases[] = {{10, 8}, {18.5, 9}, {25, 3}, {30, 1}, {4, 8}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(SchemeSize(c.top), c.size) << c.top;
  SheetData d = RoomSheet();
  d.drawingBuilt = false;
  RecordingCanvas canvas;
  PaintSheet(canvas, &DrawFaxSheet, d, EnglishSheetTexts());
  EXPECT_TRUE(canvas.Ops.isEmpty());
}

// ---------------------------------------------------------------- drawing sheet

TEST(DrawingSheet, FitOfTheDrawing) {
  struct Case {
    double top, available;
  } heights[] = {{13.0, 14.0}, {13.5, 14.5}, {28.0, 0.0}, {30.0, 1.0}, {5.0, 14.0}};
  for (const Case& c : heights) EXPECT_DOUBLE_EQ(AvailableHeight(c.top), c.available) << c.top;

  const SheetGeometry g = SheetAt(300);
  const std::vector<double> wideX{0, 400, 400, 0}, wideY{0, 0, 300, 300};
  DrawingFit f = FitDrawing(g, 10.0, wideX, wideY, 0, 0);
  EXPECT_NEAR(f.scale, 4.1339, 1e-4);
  // The tall box takes the same scale from its height.
  EXPECT_NEAR(FitDrawing(g, 10.0, wideY, wideX, 0, 0).scale, 4.1339, 1e-4);
  // The shrunk box is measured.
  f = FitDrawing(g, 10.0, wideX, wideY, 0.07, 0.05);
  EXPECT_NEAR(f.kx, 1 / 0.93, 1e-12);
  EXPECT_NEAR(f.width, 400 / 0.93, 1e-9);
  // A drawing top at 28 cm leaves no height, yet the drawing keeps a scale.
  EXPECT_GT(FitDrawing(g, 28.0, wideX, wideY, 0, 0).scale, 0.0);
  // A shrink of exactly 1 leaves both factors at 1.
  f = FitDrawing(g, 10.0, wideX, wideY, 1.0, 0.05);
  EXPECT_EQ(f.kx, 1.0);
  EXPECT_EQ(f.ky, 1.0);
}

TEST(DrawingSheet, DiagonalsPrintUnshrunkAndMirroringLeavesTheData) {
  vls::test::EnsureApplication();
  const TextTable texts = EnglishSheetTexts();
  SheetData d = RoomSheet();
  d.diagonals = {{0, 2}};
  for (bool mirrored : {false, true}) {
    d.options.mirrored = mirrored;
    const Rows before = d.cutX;
    RecordingCanvas canvas;
    PaintSheet(canvas, &DrawDrawingSheet, d, texts);
    EXPECT_EQ(CountText(canvas, QStringLiteral("300.0")), 1) << mirrored;
    EXPECT_EQ(CountText(canvas, QStringLiteral("180.0")), 2) << mirrored;
    EXPECT_EQ(CountText(canvas, QStringLiteral("240.0")), 2) << mirrored;
    EXPECT_NE(FindText(canvas, texts.text(mirrored ? txt::ViewFaceSide : txt::ViewBackSide)), nullptr);
    EXPECT_EQ(d.cutX, before);
  }
}

// A round column cut out of the room: its 20 short sides asked for their
// lengths one on another ("30.630.6"). Every length written on the figure
// sheet lies on no other text; one that finds no place goes to the notes.
TEST(DrawingSheet, ACutOutCirclesLengthsKeepClearOfEveryOtherText) {
  vls::test::EnsureApplication();
  const TextTable texts = EnglishSheetTexts();
  SheetData d = RoomSheet();
  std::vector<double> hx, hy;
  QStringList labels;
  for (int i = 0; i < 20; ++i) {
    hx.push_back(90 + 19.6 * std::cos(2 * M_PI * i / 20));
    hy.push_back(120 + 19.6 * std::sin(2 * M_PI * i / 20));
    labels << QStringLiteral("P%1").arg(i);
  }
  AddHole(d, hx, hy, labels);
  RecordingCanvas canvas;
  PaintSheet(canvas, &DrawDrawingSheet, d, texts);
  const std::vector<vls::test::TextCell> cells = vls::test::TextCells(canvas);
  const QRegularExpression length(QStringLiteral("^\\d+\\.\\d$"));
  int lengths = 0;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (!length.match(cells[i].text).hasMatch()) continue;
    ++lengths;
    for (std::size_t k = 0; k < cells.size(); ++k)
      if (k != i) {
        EXPECT_EQ(vls::test::FirstOverlap({cells[k], cells[i]}).toStdString(), "");
      }
  }
  EXPECT_GE(lengths, 5);
}

TEST(DrawingSheet, LevelTransitionsShownInMetresAboveAHundredthOfACentimetre) {
  vls::test::EnsureApplication();
  const TextTable texts = EnglishSheetTexts();
  struct Case {
    double cm;
    const char* value;  // nullptr: no row
  } cases[] = {{250, "2.5 m"}, {0.5, "0.0 m"}, {0.01, nullptr}, {0, nullptr}};
  for (const Case& c : cases) {
    SheetData d = RoomSheet();
    d.levelsLength = c.cm;
    RecordingCanvas canvas;
    PaintSheet(canvas, &DrawDrawingSheet, d, texts);
    EXPECT_EQ(CountText(canvas, texts.text(txt::Levels)), c.value ? 1 : 0) << c.cm;
    if (c.value) {
      EXPECT_NE(FindText(canvas, QString::fromUtf8(c.value)), nullptr) << c.cm;
    }
  }
}

TEST(DrawingSheet, BandsDashedWallsAndLineFiguresAtCeilingSize) {
  vls::test::EnsureApplication();
  const TextTable texts = EnglishSheetTexts();
  auto paint = [&](const SheetData& d, RecordingCanvas& canvas) { PaintSheet(canvas, &DrawDrawingSheet, d, texts); };
  SheetData plain = RoomSheet();
  RecordingCanvas before;
  paint(plain, before);

  SheetData d = RoomSheet();
  AddBandDashAndLineFigure(d);
  RecordingCanvas canvas;
  paint(d, canvas);

  const QList<CanvasOp> outline = before.opsOf(CanvasOp::Line);
  const CanvasOp* band = HatchedBand(canvas);
  ASSERT_NE(band, nullptr);
  ASSERT_EQ(band->points.size(), 4);
  // The other edge first, then the edge from its last point back.
  EXPECT_LT(band->points[0].y(), band->points[3].y());
  EXPECT_EQ(band->points[2].x(), band->points[3].x() + (band->points[1].x() - band->points[0].x()));
  // The outline's first side (film size times the shrink factor) starts where
  // the band's edge starts and is as long.
  const CanvasOp* side = nullptr;
  for (const CanvasOp& op : outline)
    if (op.points[0] == band->points[3] && op.points[1].y() == op.points[0].y()) side = &op;
  ASSERT_NE(side, nullptr);
  EXPECT_NEAR(band->points[1].x() - band->points[0].x(), side->points[1].x() - side->points[0].x(), 1);
  EXPECT_EQ(band->brush.Color, QColor(0, 128, 0));
  // Dashes: more strokes than the plain sheet, the figure's length written.
  EXPECT_GT(canvas.opsOf(CanvasOp::Line).size(), outline.size() + 20);
  EXPECT_NE(FindText(canvas, QStringLiteral("50")), nullptr);

  // In black and white the hatch keeps the brush colour of the sheet.
  d.options.bwDraft = 1;
  canvas.clear();
  paint(d, canvas);
  for (const CanvasOp& op : canvas.Ops)
    if (op.kind == CanvasOp::Polygon && op.brush.Style == vls::BrushStyle::BDiagonal) {
      EXPECT_NE(op.brush.Color, QColor(0, 128, 0));
    }
}

TEST(SheetData, LevelAndWallLinesTurnWithTheLayout) {
  vls::drawing::DrawingState drawing;
  drawing.DrawingValid = true;
  drawing.LineX = {{10}};
  drawing.LineY = {{0}};
  drawing.GuideLineX = {{0, 10}};
  drawing.GuideLineY = {{0, 0}};
  drawing.TransitionWallLength = 42;
  SheetData d;
  CopyDrawing(d, drawing);
  EXPECT_EQ(d.levelsLength, 42);
  vls::cut::CutLayout layout;
  layout.theta = std::numbers::pi / 2;
  layout.shiftX = -5;
  layout.shiftY = 2;
  CopyCut(d, layout);
  ASSERT_EQ(d.bandEdgeX.size(), 1u);
  EXPECT_NEAR(d.bandEdgeX[0][0], 5, 1e-9);
  EXPECT_NEAR(d.bandEdgeY[0][0], 8, 1e-9);
  ASSERT_EQ(d.dashLineX[0].size(), 2u);
  EXPECT_NEAR(d.dashLineY[0][1], 8, 1e-9);
  EXPECT_TRUE(d.bandOtherEdgeX.empty());
}

TEST(DrawingSheet, NotesFollowTheSheetOrigin) {
  vls::test::EnsureApplication();
  SheetData d = RoomSheet();
  // Ten sides of length 0 at one anchor: once the six places round it are
  // taken, the lengths go to the note column.
  d.cutX = {std::vector<double>(10, 50.0)};
  d.cutY = {std::vector<double>(10, 50.0)};
  d.contourX = d.cutX;
  d.contourY = d.cutY;
  d.seams.clear();
  d.seamCount = 0;
  RecordingCanvas canvas;
  SheetPage page;
  page.canvas = &canvas;
  page.geometry = SheetAt(300);
  page.geometry.OriginX = 30;
  page.geometry.OriginY = 50;
  DrawDrawingSheet(page, d, EnglishSheetTexts());
  QList<CanvasOp> notes;
  for (const CanvasOp& op : canvas.Ops)
    if (op.kind == CanvasOp::Text && op.text.contains(u'=')) notes << op;
  ASSERT_FALSE(notes.isEmpty());
  EXPECT_EQ(notes.first().points.first().x(), page.geometry.MapX(18.5));
  // The first note stands at the drawing top, through the origin like every place.
  const CanvasOp* caption = FindText(canvas, EnglishSheetTexts().text(txt::ViewBackSide));
  ASSERT_NE(caption, nullptr);
  const int drawingTop = caption->points.first().y() + page.geometry.PixelsY(2.0);
  EXPECT_NEAR(notes.first().points.first().y(), drawingTop, 1);
}

// ---------------------------------------------------------------- cutting sheet

TEST(CuttingSheet, OrderCodeCharacters) {
  const QList<int> code = CuttingCodeCharacters(QStringLiteral("0000123"), QDate(2024, 3, 5));
  EXPECT_EQ(code, (QList<int>{10, 0, 0, 0, 0, 1, 2, 3, 0, 5, 0, 3, 2, 4, 10}));
  // A longer identifier gives its first seven digits; a non-digit counts 0.
  EXPECT_EQ(CuttingCodeCharacters(QStringLiteral("12345678x"), QDate()).mid(1, 7), (QList<int>{1, 2, 3, 4, 5, 6, 7}));
}

TEST(CuttingSheet, TablesStayOnThePage) {
  // The coordinates continue in a further column instead of running off.
  const TableCell first = CoordinateLine(0);
  EXPECT_DOUBLE_EQ(first.x, 18.2);
  EXPECT_DOUBLE_EQ(first.y, 5.4);
  int n = 0;
  while (CoordinateLine(n + 1).x == first.x) ++n;
  EXPECT_LT(CoordinateLine(n).y, 29.7);
  EXPECT_DOUBLE_EQ(CoordinateLine(n + 1).y, 5.4);
  EXPECT_LT(CoordinateLine(n + 1).x, first.x);
  struct Case {
    const char* cell;
    double area;
  } areas[] = {{"12.5", 12.5}, {"abc", 0}, {"", 0}, {"3,5", 3.5}};
  for (const Case& c : areas) EXPECT_DOUBLE_EQ(AreaOf(QString::fromUtf8(c.cell)), c.area) << c.cell;
}

TEST(CuttingSheet, StripsContoursAndTables) {
  vls::test::EnsureApplication();
  SheetData d = RoomSheet();
  d.steps = 4;
  d.mshov = QStringLiteral("1;");
  d.splitX = d.cutX;
  d.splitY = d.cutY;
  d.seamCount = 2;
  // The second seam has no point: its strip has no ends and is left out.
  d.cutList = {{QStringLiteral("1"), QStringLiteral("Satin"), QStringLiteral("320"), QStringLiteral("2.5"), QString()},
               {QStringLiteral("2"), QStringLiteral("Satin"), QStringLiteral("320"), QStringLiteral("n/a"), QString()}};
  d.options.coordinates = true;
  d.managerName = QStringLiteral("Anna");
  RecordingCanvas canvas;
  PaintSheet(canvas, &DrawCuttingSheet, d, EnglishSheetTexts());
  const QList<CanvasOp> rects = canvas.opsOf(CanvasOp::Rectangle);
  EXPECT_EQ(rects.size(), 2) << "two strips with ends, the third without points is skipped";
  // The texture sums: the unreadable area counts 0.
  EXPECT_NE(FindText(canvas, QStringLiteral("2.5")), nullptr);
  EXPECT_EQ(CountText(canvas, QStringLiteral("Satin")), 3);
  EXPECT_NE(FindText(canvas, QStringLiteral("Cut numbers")), nullptr);
  EXPECT_NE(FindText(canvas, QStringLiteral("Manager: Anna")), nullptr);
  // The layout is drawn as stored (film size): contour width W = 180 x 0.93.
  EXPECT_NE(FindText(canvas, QStringLiteral("W=") + SheetNumber(180 * 0.93, 1)), nullptr);
  // Coordinates: the vertex C at x 167.4 (film size), y from the top edge 0.
  EXPECT_NE(FindText(canvas, QStringLiteral("167.4")), nullptr);
  // A long client nick in the number pushes the date along instead of running into it.
  d.nick = QStringLiteral("Potolki Severo-Zapad Trade");
  d.orderDate = QStringLiteral("29.12.2026");
  canvas.clear();
  canvas.CharWidth = 35;  // a bold 11-point letter at 300 dpi
  PaintSheet(canvas, &DrawCuttingSheet, d, EnglishSheetTexts());
  canvas.CharWidth = 7;
  const QString number = d.nick + QStringLiteral("-K-17");
  const CanvasOp* numberOp = FindText(canvas, number);
  const CanvasOp* dateOp = FindText(canvas, QStringLiteral("Date: 29.12.2026"));
  ASSERT_NE(numberOp, nullptr);
  ASSERT_NE(dateOp, nullptr);
  EXPECT_GT(dateOp->points[0].x(), numberOp->points[0].x() + 35 * number.size());
  EXPECT_EQ(dateOp->points[0].y(), numberOp->points[0].y());
  // Nothing without the cut (steps without 4).
  d.steps = 0;
  canvas.clear();
  PaintSheet(canvas, &DrawCuttingSheet, d, EnglishSheetTexts());
  EXPECT_TRUE(canvas.Ops.isEmpty());
}

// The L room's cutting sheet: the overall length "L=" stands in the margin
// left of the layout, crossed by no line of it (the D-H line ran through it)
// and on no letter or other text (it sat on the "D").
TEST(CuttingSheet, TheOverallLengthStandsClearOfTheLayout) {
  vls::test::EnsureApplication();
  SheetData d = RoomSheet();
  d.steps = 4;
  d.mshov = QStringLiteral("1;");
  // A(0, 0) B(0, 372) C(200, 372) D(200, 186) E(500, 186) F(500, 0), the
  // seam at 320: the wall D-E runs level with the middle of the length.
  d.cutX = {{0, 0, 200, 200, 500, 500}};
  d.cutY = {{0, 372, 372, 186, 186, 0}};
  d.contourX = d.cutX;
  d.contourY = d.cutY;
  d.splitX = {{0, 0, 200, 200, 320, 500, 500, 320}};
  d.splitY = {{0, 372, 372, 186, 186, 186, 0, 0}};
  d.seamCount = 1;
  d.seams = {{0, 320, 186}, {0, 320, 0}};
  d.pointLabels.clear();
  RecordingCanvas canvas;
  PaintSheet(canvas, &DrawCuttingSheet, d, EnglishSheetTexts());
  const CanvasOp* length = nullptr;
  for (const CanvasOp& op : canvas.opsOf(CanvasOp::Text))
    if (op.text.startsWith(QStringLiteral("L="))) length = &op;
  ASSERT_NE(length, nullptr);
  EXPECT_EQ(length->text, QStringLiteral("L=372.0"));
  ASSERT_EQ(length->font.Orientation, 900);
  // The text runs upward from its point: its cell stands on end.
  const int w = canvas.CharWidth * int(length->text.size());
  const QRect cell(length->points[0].x(), length->points[0].y() - w, canvas.LineHeight, w);
  std::vector<QLineF> lines;
  for (const CanvasOp& op : canvas.opsOf(CanvasOp::Line)) lines.emplace_back(op.points[0], op.points[1]);
  for (const CanvasOp& op : canvas.opsOf(CanvasOp::Rectangle)) {
    const QRectF r(op.points[0], op.points[1]);
    lines.insert(lines.end(), {QLineF(r.topLeft(), r.topRight()), QLineF(r.topRight(), r.bottomRight()),
                               QLineF(r.bottomRight(), r.bottomLeft()), QLineF(r.bottomLeft(), r.topLeft())});
  }
  const QRectF area(cell);
  for (const QLineF& line : lines) {
    bool crosses = area.contains(line.p1()) || area.contains(line.p2());
    for (const QLineF& edge :
         {QLineF(area.topLeft(), area.topRight()), QLineF(area.topRight(), area.bottomRight()),
          QLineF(area.bottomRight(), area.bottomLeft()), QLineF(area.bottomLeft(), area.topLeft())})
      crosses = crosses || line.intersects(edge, nullptr) == QLineF::BoundedIntersection;
    EXPECT_FALSE(crosses) << "a line from (" << line.p1().x() << ", " << line.p1().y() << ") to (" << line.p2().x()
                          << ", " << line.p2().y() << ")";
  }
  for (const vls::test::TextCell& text : vls::test::TextCells(canvas))
    if (text.text != length->text && text.text.size() <= 3) {  // the letters and the short measures of the layout
      EXPECT_FALSE(text.box.intersects(cell)) << text.text.toStdString();
    }
}

namespace {

// ---------------------------------------------------------------- closed contours on every sheet

// The segments a sheet draws with its contour pen, as a graph of their end
// points: every point of a closed contour ends two of them, so no end is
// left with an odd count. An open contour leaves its two loose ends.
int LooseEnds(const RecordingCanvas& canvas, int contourPen) {
  QHash<QPair<int, int>, int> ends;
  for (const CanvasOp& op : canvas.opsOf(CanvasOp::Line)) {
    if (op.pen.Width != contourPen || op.pen.Style != PenStyle::Solid || op.points.size() < 2) continue;
    if (op.points[0] == op.points[1]) continue;
    for (const QPoint& p : {op.points[0], op.points[1]}) ++ends[{p.x(), p.y()}];
  }
  int loose = 0;
  for (int n : ends) loose += n % 2;
  return loose;
}

// The room of RoomSheet with a square cut-out, in the drawing, the turned
// contours and the film layout alike.
SheetData RoomWithCutOut() {
  SheetData d = RoomSheet();
  AddHole(d, {40, 80, 80, 40}, {60, 60, 100, 100}, {"E", "F", "G", "H"});
  d.steps = 4;
  return d;
}

}  // namespace

TEST(SheetContours, EverySheetClosesTheOutlineAndEachHole) {
  vls::test::EnsureApplication();
  const SheetData d = RoomWithCutOut();
  const struct {
    const char* name;
    std::function<void(SheetPage&)> paint;
  } sheets[] = {
      {"fax sheet", [&](SheetPage& p) { DrawFaxSheet(p, d, EnglishSheetTexts()); }},
      {"drawing sheet", [&](SheetPage& p) { DrawDrawingSheet(p, d, EnglishSheetTexts()); }},
      {"cutting sheet", [&](SheetPage& p) { DrawCuttingSheet(p, d, EnglishSheetTexts()); }},
  };
  for (const auto& s : sheets) {
    RecordingCanvas canvas;
    SheetPage page;
    page.canvas = &canvas;
    page.geometry = SheetAt(300);
    page.printing = true;
    s.paint(page);
    const int pen = ParameterPen(page.geometry, d.par.line[0], 2);
    int drawn = 0;
    for (const CanvasOp& op : canvas.opsOf(CanvasOp::Line))
      if (op.pen.Width == pen && op.pen.Style == PenStyle::Solid) ++drawn;
    EXPECT_GE(drawn, 8) << s.name << ": the outline and the cut-out in the contour pen";
    EXPECT_EQ(LooseEnds(canvas, pen), 0) << s.name << ": a contour is left open";
  }
}

// A hole given point by point (an imported one) is a curve on the sheets: its
// points carry no letters and are no corners, and the seam points are
// lettered on from the room's corners; the drawing sheet writes no length on
// its chords.
TEST(SheetData, AHoleGivenPointByPointIsNoCorners) {
  vls::drawing::DrawingState drawing;
  drawing.DrawingValid = true;
  drawing.ContourX = {{0, 0, 300, 300}, {100, 110, 120, 120, 110, 100}};
  drawing.ContourY = {{0, 200, 200, 0}, {100, 95, 100, 110, 115, 110}};
  drawing.PointListRows = {0, 1};
  drawing.CurvePointCount = 6;
  SheetData d;
  CopyDrawing(d, drawing);
  EXPECT_EQ(d.pointLabels, (QStringList{"A", "B", "C", "D", "", "", "", "", "", ""}));
  EXPECT_EQ(d.cornerCount, 4);
  EXPECT_EQ(d.PointLabel(10), "E") << "the first seam point";

  vls::test::EnsureApplication();
  SheetData sheet = RoomWithCutOut();
  sheet.pointListRows = {0, 1};
  sheet.pointListPoints = 4;
  for (qsizetype i = 4; i < sheet.pointLabels.size(); ++i) sheet.pointLabels[i].clear();
  RecordingCanvas canvas;
  PaintSheet(canvas, &DrawDrawingSheet, sheet, EnglishSheetTexts());
  // The room's corners, then its seam points from E on.
  QStringList want{"A", "B", "C", "D"};
  for (std::size_t j = 0; j < sheet.seams.size(); ++j) want << QString(QChar(u'E' + int(j)));
  QStringList letters;
  for (const QString& text : canvas.texts()) {
    if (text.size() == 1 && text[0].isLetter()) letters << text;
    EXPECT_FALSE(text.contains(u'=') && text.size() > 1 && text[0] >= u'E' && text[1] >= u'E') << text.toStdString();
  }
  letters.sort();
  EXPECT_EQ(letters, want);
}

// ---------------------------------------------------------------- a fixed order on SQLite

namespace {

class SheetsDbTest : public UpgradedDbTest {
 protected:
  void SetUp() override {
    UpgradedDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    db().exec(
        QStringLiteral("update printpar set namefont='DejaVu Sans',fstyle1=10,fstyle2=10,fstyle3=10,"
                       "fstyle5=2,line1=0.5,line2=0.3"));
    db().exec(QStringLiteral("delete from client"));
    db().exec(
        QStringLiteral("insert into client(id_server,nik,company,gorod,ulica,tel,telmob,email,status) "
                       "values(1,'own','Own Ceilings','Riga','Main 1','555','+371 1','own@example.org',0)"));
    db().exec(
        QStringLiteral("insert into client(id_server,nik,company,gorod,ulica,tel,status) "
                       "values(5,'Nord','Nord Ltd','Tartu','Side 2','777',0)"));
    db().exec(QStringLiteral("insert into faktura(id_server,name,sfakt,status) values(3,'Satin',320,0)"));
    m_order = db().insertReturningKey(
        QStringLiteral(
            "insert into zakaz(numzak,numzaks,nik,id_client,id_server,id_faktura,id_garpun,kusad,kusady,"
            "deltaform,sopl,pform,steps,prim,zakulica,mshov,zakdate,canupdate,status) "
            "values(17,'K-17','Nord',5,123,3,2,0.07,0.05,1.5,4.32,8.4,20,'Ring first','Lake 3','1;',45356,0,0)"),
        {}, QStringLiteral("id_zakaz"));
    db().exec(QStringLiteral("insert into movusers(id_man,name,status) values(42,'Anna',0)"));
    db().exec(QStringLiteral("update zakaz set id_man=42 where id_zakaz=?"), {m_order});
  }
  SheetData Load(int idPar) {
    SheetData d = RoomSheet();
    d.clients.clear();
    Settings settings;
    LoadOrderPart(d, db(), m_order, idPar, settings, QString(), false);
    return d;
  }
  qint64 m_order = 0;
};

// A sheet painted at 100 dpi and scaled to a quarter, compared with its
// golden picture: the mean grey difference and the share of pixels far off
// must stay small (fonts may differ a little between machines).
void CompareWithGolden(const QString& name, const std::function<void(SheetPage&)>& paint) {
  const double dpi = 100;
  const SheetGeometry g = SheetAt(dpi);
  QImage image(PageSize(g), QImage::Format_RGB32);
  image.setDotsPerMeterX(int(dpi / 0.0254));
  image.setDotsPerMeterY(int(dpi / 0.0254));
  image.fill(Qt::white);
  {
    PainterCanvas canvas(image);
    SheetPage page;
    page.canvas = &canvas;
    page.geometry = g;
    paint(page);
  }
  const QImage small = image.scaled(image.size() / 4, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                           .convertToFormat(QImage::Format_Grayscale8);
  vls::test::ExpectLikeGolden(small, QStringLiteral("print/") + name, {3.0, 0.01}, name.toStdString());
  if (qEnvironmentVariableIsSet("VLS_WRITE_GOLDEN")) return;
  // Something was painted at all. Thin text scaled down to a quarter greys out,
  // so a sheet of text alone keeps only a hundred or two dark pixels.
  int dark = 0;
  for (int y = 0; y < small.height(); ++y)
    for (int x = 0; x < small.width(); ++x) dark += qGray(small.pixel(x, y)) < 128;
  EXPECT_GT(dark, 100) << name.toStdString();
}

}  // namespace

TEST_P(SheetsDbTest, OrderValuesAreRead) {
  const SheetData d = Load(ParFax);
  EXPECT_EQ(d.number, "K-17");
  EXPECT_EQ(d.serverIdText, "0000123");
  EXPECT_EQ(d.texture, "Satin");
  EXPECT_EQ(d.harpoonIndex, 2);
  EXPECT_EQ(d.comment, "Ring first");
  EXPECT_EQ(d.par.namefont, "DejaVu Sans");
  EXPECT_EQ(d.par.fstyle[4], 2);
  ASSERT_NE(d.FindClient(5), nullptr);
  EXPECT_EQ(d.FindClient(5)->gorod, "Tartu");
  EXPECT_NE(d.FindClient(1), nullptr);
  EXPECT_NEAR(d.kusad, 0.07, 1e-9);
  EXPECT_EQ(d.managerName, "Anna");
}

// The order names the user who wrote it, also after that user was deleted.
TEST_P(SheetsDbTest, TheManagerStaysNamedAfterTheUserIsDeleted) {
  db().exec(QStringLiteral("update movusers set status=1 where id_man=42"));
  EXPECT_EQ(Load(ParPanels).managerName, "Anna");
  db().exec(QStringLiteral("delete from movusers"));
  EXPECT_EQ(Load(ParPanels).managerName, "");
}

// The dates as the program stores them, with their time of day: the sheets
// print the order's day as the card shows it, the delivery date with its
// mounting hour as the card shows it, and the plan with its time.
TEST_P(SheetsDbTest, DatesWithATimeOfDayPrintAsTheCardShowsThem) {
  const auto at = [](int h, int m, int s) { return vls::toDayNumber(QDateTime(QDate(2026, 12, 31), QTime(h, m, s))); };
  struct Case {
    const char* name;
    QVariant stored;
    const char* orderDate;
    const char* deliveryDate;
  };
  const Case cases[] = {
      {"afternoon", at(14, 37, 5), "31.12.2026", "31.12.2026 14:37"},
      {"last second", at(23, 59, 59), "31.12.2026", "31.12.2026 23:59"},
      {"midnight", at(0, 0, 0), "31.12.2026", "31.12.2026 00:00"},
      {"no date", QVariant(), "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    db().exec(QStringLiteral("update zakaz set zakdate=?,datedost=?,dateplan=?,dost='Montage' where id_zakaz=?"),
              {c.stored, c.stored, c.stored, m_order});
    const SheetData d = Load(ParFax);
    EXPECT_EQ(d.orderDate, c.orderDate);
    EXPECT_EQ(d.deliveryDate, c.deliveryDate);
    EXPECT_EQ(d.zakdate, c.stored.isNull() ? QDate() : QDate(2026, 12, 31));
    EXPECT_DOUBLE_EQ(d.dateplan, c.stored.isNull() ? 0.0 : c.stored.toDouble());
  }
}

// The print tab says what a sheet leaves out: always for the two white
// sheets; for the warranty card while its terms are empty and for the
// cutting sheet while its manager is unknown, as long as they print at all.
TEST(SheetNotes, TellWhatASheetLeavesOut) {
  const TextTable texts = EnglishSheetTexts();
  SheetData none;
  SheetData built;
  built.drawingBuilt = true;
  built.steps = OrderSteps::MeasurementsGiven;
  SheetData complete = built;
  complete.par.datatxt = QStringLiteral("Five years on the film.");
  complete.managerName = QStringLiteral("Anna");
  SheetData blankTerms = complete;
  blankTerms.par.datatxt = QStringLiteral(" \n");
  struct Case {
    SheetKind sheet;
    const SheetData& data;
    const char* note;  // empty: none
  };
  const Case cases[] = {
      {SheetKind::WorkingDrawing, none,
       "The “Draft” sheet prints blank: the ceiling drawing with its sizes is on the “Figure” sheet, the cutting on "
       "the “Parts” sheet."},
      {SheetKind::Coordinates, complete,
       "The “Coordinates” sheet prints blank: the coordinates of the panels’ points are on the “Parts” sheet."},
      {SheetKind::Warranty, built,
       "The warranty terms are empty: the sheet prints only its title, the order and the texture. Write them in "
       "“Print settings”, page “Guarantee”."},
      {SheetKind::Warranty, blankTerms, "The warranty terms are empty"},
      {SheetKind::Warranty, complete, ""},
      {SheetKind::Warranty, none, ""},
      {SheetKind::Panels, built,
       "The “Manager” line is empty: the user who wrote the order is not in the “Users” list. Add the user: "
       "“Databases” → “Users”."},
      {SheetKind::Panels, complete, ""},
      {SheetKind::Panels, none, ""},
      {SheetKind::Fax, built, ""},
      {SheetKind::Picture, built, ""},
      {SheetKind::Mounting, built, ""},
  };
  for (const Case& c : cases) {
    const QString note = SheetNote(c.sheet, c.data, texts);
    if (*c.note == 0)
      EXPECT_TRUE(note.isEmpty()) << int(c.sheet) << ": " << note.toStdString();
    else
      EXPECT_TRUE(note.startsWith(QString::fromUtf8(c.note))) << int(c.sheet) << ": " << note.toStdString();
  }
}

TEST_P(SheetsDbTest, SheetsMatchTheirGoldenPictures) {
  if (db().backend() != Backend::Sqlite) GTEST_SKIP() << "the pictures are checked once, on SQLite";
  vls::test::EnsureApplication();
  TextTable texts = EnglishSheetTexts();
  SheetData fax = Load(ParFax);
  CompareWithGolden(QStringLiteral("fax.png"), [&](SheetPage& page) { DrawFaxSheet(page, fax, texts); });
  SheetData drawing = Load(ParPicture);
  drawing.diagonals = {{0, 2}};
  CompareWithGolden(QStringLiteral("drawing.png"), [&](SheetPage& page) { DrawDrawingSheet(page, drawing, texts); });
  SheetData cutting = Load(ParPanels);
  cutting.splitX = cutting.cutX;
  cutting.splitY = cutting.cutY;
  cutting.options.coordinates = true;
  CompareWithGolden(QStringLiteral("cutting.png"), [&](SheetPage& page) { DrawCuttingSheet(page, cutting, texts); });
  WarrantyInput warranty{Load(ParWarranty), QDate(2026, 3, 5)};
  warranty.data.par.datatxt = QStringLiteral(
      "1. The film and the seams are guaranteed for ten years from the day of mounting, if the ceiling is used "
      "as agreed and no one has worked on it since.\n\n2. Lights, cornices and other parts fitted by the crew are "
      "guaranteed for two years.\n3. Keep this card with the order's papers.\n4. The warranty does not cover damage by "
      "sharp objects, heat above 60 degrees or water from the flat above.\n5. Call us before any other firm works on "
      "the ceiling: the film is mounted again by our crew only.");
  warranty.data.par.fstyle[0] = 11;
  CompareWithGolden(QStringLiteral("warranty.png"), [&](SheetPage& page) { DrawWarrantySheet(page, warranty, texts); });
  MountingSheetInput mounting;
  mounting.data = Load(ParMounting);
  mounting.verszak = mounting.data.number;
  mounting.notes = QStringLiteral("Call before coming");
  mounting.gridOn = true;
  mounting.drawingText = QStringLiteral("Last=4;Form1(20,0,1,0,90,120,5,3,0,60,0);Form2(20,0,0,1,40,80,4);");
  CompareWithGolden(QStringLiteral("mounting.png"), [&](SheetPage& page) { DrawMountingSheet(page, mounting, texts); });
  // Every element kind with its symbol, in colour and in black and white.
  mounting.gridOn = false;
  mounting.drawingText = QStringLiteral(
      "Last=4;Form1(20,0,1,0,20,20,4);Form2(21,0,1,0,60,40,40,20,0);Form3(21,1,1,0,130,40,30);"
      "Form4(22,0,1,0,30,200,4);Form5(23,0,1,0,150,200,8);Form6(24,0,1,0,90,110,60,30,20);"
      "Form7(25,0,1,0,10,230,170,230);Form8(26,0,0,1,20,40,10,100,90);Form9(27,0,1,0,40,150,10);"
      "Form10(28,0,1,0,140,150,10);Form11(29,0,0,0,3,0);Form12(30,0,1,0,90,200);Form13(31,1,1,0,60,200,10);"
      "Form14(31,0,1,0,150,100,20,30,15);Form15(32,0,1,0,100,60,40,20,0);Form16(33,0,0,0,1,0);"
      "Form17(34,0,1,0,120,200);Form18(35,0,0,0,2,0);");
  CompareWithGolden(QStringLiteral("mounting_symbols.png"),
                    [&](SheetPage& page) { DrawMountingSheet(page, mounting, texts); });
  mounting.data.options.bwDraft = 1;
  CompareWithGolden(QStringLiteral("mounting_symbols_bw.png"),
                    [&](SheetPage& page) { DrawMountingSheet(page, mounting, texts); });
}

// ------------------------------------------------------ multi-part drawing

namespace {

// A room 810 x 405 cm welded from two parts along x = 405 (free points E at
// (405, 405) and F at (405, 0)): part 1 A-B-E-F starts up the +y axis, part 2
// E-C-D-F starts along +x. %1..%4: the parts' local and server order keys.
const QString kTwoPartsText = QStringLiteral(
    "Form1(1,405,405);Form2(1,405,0);"
    "Form3(2,7,3,0.07,0.065,%1,%2,0,0,1,0,4,0,5,0);Form4(2,7,4,0,0,%3,%4,4,0,2,0,3,0,5,0);");

vls::drawing::FilmLookup PartFilms() {
  vls::drawing::FilmLookup films;
  films.texture = [](int id) -> std::optional<vls::drawing::PartFilm> {
    if (id == 7) return vls::drawing::PartFilm{QStringLiteral("Satin (320)"), 320};
    return std::nullopt;
  };
  return films;
}

SheetData PartsSheetData() {
  SheetData d = RoomSheet();
  d.spayk = true;
  d.contourX = {{0, 0, 810, 810}};
  d.contourY = {{0, 405, 405, 0}};
  d.lineFigures.clear();
  d.parts.fpoint = kTwoPartsText.arg(0).arg(0).arg(0).arg(0);
  d.parts.captions = {QStringLiteral("Part#1"), QStringLiteral("Part#2")};
  d.parts.seams.resize(2);
  return d;
}

struct PartsPaint {
  RecordingCanvas canvas;
  DrawingFit fit;
};

// The parts drawing below a drawing top of 8 cm, 14 cm available, at 300 dpi.
void PaintParts(PartsPaint& out, const SheetData& d) {
  out.fit.available = 14.0;
  out.fit.scale = 0.25;
  DrawPartsDrawing(out.canvas, SheetAt(300), d, EnglishSheetTexts(), 8.0, out.fit);
}

QList<CanvasOp> Lines(const RecordingCanvas& c) { return c.opsOf(CanvasOp::Line); }

// The extent of the lines that seams of `seams` add to the drawing.
QRect SeamExtent(const SheetData& base, const std::vector<PartSeams>& seams, DrawingFit* fit = nullptr) {
  PartsPaint without, with;
  PaintParts(without, base);
  SheetData d = base;
  d.parts.seams = seams;
  PaintParts(with, d);
  if (fit) *fit = with.fit;
  const QList<CanvasOp> a = Lines(without.canvas), b = Lines(with.canvas);
  QRect extent;
  for (qsizetype i = a.size(); i < b.size(); ++i)
    for (const QPoint& p : b[i].points)
      extent = extent.isNull() ? QRect(p, QSize(1, 1)) : extent.united(QRect(p, QSize(1, 1)));
  return extent;
}

}  // namespace

TEST(PartsDrawing, ReferenceAngleOfTheFirstSide) {
  struct Case {
    const char* what;
    double x0, y0, x1, y1, angle;
  } cases[] = {
      {"coinciding points", 5, 5, 5, 5, 0.0},           {"up the +y axis", 0, 0, 0, 10, 0.0},
      {"along +x", 2, 3, 12, 3, std::numbers::pi / 2},  {"down", 0, 0, 0, -4, std::numbers::pi},
      {"along -x", 0, 0, -4, 0, -std::numbers::pi / 2},
  };
  for (const Case& c : cases) EXPECT_NEAR(ReferenceAngle(c.x0, c.y0, c.x1, c.y1), c.angle, 1e-12) << c.what;
}

TEST(PartsDrawing, BoxAndScaleOfEveryContour) {
  const double px = 300 / CmPerInch;
  struct Case {
    const char* what;
    Rows x, y;
    double width, height, scale;
  } cases[] = {
      {"wider than high", {{0, 0, 810, 810}}, {{0, 405, 405, 0}}, 810, 405, 14 * px / 810},
      {"a square ties to the height", {{10, 10, 310, 310}}, {{0, 300, 300, 0}}, 300, 300, 14 * px / 300},
      {"a second contour widens the box",
       {{0, 0, 100}, {-50, 0, 0}},
       {{0, 400, 0}, {0, 1, 2}},
       150,
       400,
       14 * px / 400},
      {"no contour keeps the scale before", {}, {}, 0, 0, 0.5},
  };
  for (const Case& c : cases) {
    const PartsBox box = BoxOfContours(c.x, c.y);
    EXPECT_DOUBLE_EQ(box.width, c.width) << c.what;
    EXPECT_DOUBLE_EQ(box.height, c.height) << c.what;
    EXPECT_DOUBLE_EQ(PartsScale(box, 14, px, 0.5), c.scale) << c.what;
  }
}

TEST(PartsDrawing, OriginAndScaleOfTheSheet) {
  PartsPaint p;
  PaintParts(p, PartsSheetData());
  const double px = 300 / CmPerInch;
  const double s = 14 * px / 810;
  EXPECT_DOUBLE_EQ(p.fit.scale, s);
  EXPECT_EQ(p.fit.x0, 354.0);  // trunc(3 cm)
  EXPECT_EQ(p.fit.y0, double(int((8.0 + 405 * s / px) * px)));
}

TEST(PartsDrawing, SeamsLandOnTheirPartsFirstSide) {
  const SheetData base = PartsSheetData();
  struct Case {
    const char* what;
    int part;
    bool mirrored;
    double x1, y1, x2, y2;  // where a seam stored (0, 0)-(0, 100) lands, drawing cm
  } cases[] = {
      {"first side up +y: only shifted", 0, false, 0, 0, 0, 100},
      {"first side along +x: turned a quarter", 1, false, 405, 405, 505, 405},
      {"mirrored: turned, then mirrored with the drawing", 1, true, 405, 405, 305, 405},
  };
  for (const Case& c : cases) {
    SheetData d = base;
    d.options.mirrored = c.mirrored;
    std::vector<PartSeams> seams(2);
    seams[c.part].orderFound = true;
    seams[c.part].lines = {{0, 0, 0, 100}};
    DrawingFit fit;
    const QRect extent = SeamExtent(d, seams, &fit);
    auto pixel = [&](double x, double y) {
      return QPoint(vls::geo::ScreenCoord(fit.x0 + fit.scale * x), vls::geo::ScreenCoord(fit.y0 - fit.scale * y));
    };
    const QPoint a = pixel(c.x1, c.y1), b = pixel(c.x2, c.y2);
    const QRect expected(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                         QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
    EXPECT_EQ(extent, expected) << c.what;
  }
}

TEST(PartsDrawing, ViewCaptionAndColourFills) {
  struct Case {
    const char* what;
    bool mirrored, colorView;
    QHash<int, int> codes;
    QList<QColor> fills;  // per part; none when outlined
  } cases[] = {
      {"outlined", false, false, {{3, 0x0000FF}}, {}},
      {"filled in the colour's value",
       false,
       true,
       {{3, 0x0000FF}, {4, 0x00FF00}},
       {QColor(255, 0, 0), QColor(0, 255, 0)}},
      {"a missing colour and a value of 0 fill white", true, true, {{4, 0}}, {QColor(vcl::White), QColor(vcl::White)}},
  };
  const TextTable texts = EnglishSheetTexts();
  for (const Case& c : cases) {
    SheetData d = PartsSheetData();
    d.options.mirrored = c.mirrored;
    d.options.colorView = c.colorView;
    d.parts.colourCodes = c.codes;
    PartsPaint p;
    PaintParts(p, d);
    EXPECT_EQ(CountText(p.canvas, texts.text(c.mirrored ? txt::ViewFaceSide : txt::ViewBackSide)), 1) << c.what;
    EXPECT_EQ(CountText(p.canvas, texts.text(c.mirrored ? txt::ViewBackSide : txt::ViewFaceSide)), 0) << c.what;
    QList<QColor> fills;
    for (const CanvasOp& op : p.canvas.opsOf(CanvasOp::Polygon)) fills << op.brush.Color;
    EXPECT_EQ(fills, c.fills) << c.what;
    EXPECT_GE(CountText(p.canvas, QStringLiteral("Part#2")), 1) << c.what;
  }
}

TEST(PartsDrawing, TableOfThePartsBelowTheBox) {
  const QStringList titles{QStringLiteral("Parts"), QStringLiteral("Order"), QStringLiteral("Film")};
  const QStringList part{QStringLiteral("#1"), QStringLiteral("N-5-1"), QStringLiteral("Satin (320) / White")};
  const QStringList total{QStringLiteral("Total"), QString(), QString()};
  struct Case {
    const char* what;
    QList<QStringList> grid;
    bool partRow;
  } cases[] = {
      {"titles, one part, totals", {titles, part, total}, true},
      {"titles and totals only", {titles, total}, false},
  };
  const TextTable texts = EnglishSheetTexts();
  const SheetGeometry g = SheetAt(300);
  for (const Case& c : cases) {
    SheetData d = PartsSheetData();
    d.parts.grid = c.grid;
    PartsPaint p;
    PaintParts(p, d);
    // Rows stand below the box, from 1 cm under its bottom, 0.6 cm apart.
    const double below = 405 * p.fit.scale / g.PixelsPerCmY;
    const CanvasOp* title = FindText(p.canvas, texts.text(txt::Parts));
    const CanvasOp* header = FindText(p.canvas, texts.text(txt::OrdersNumber));
    ASSERT_TRUE(title && header) << c.what;
    EXPECT_EQ(title->points[0], g.Map(9.0, 9.0 + below)) << c.what;
    EXPECT_EQ(header->points[0], g.Map(5.0, 9.0 + 0.6 + below)) << c.what;
    EXPECT_EQ(CountText(p.canvas, texts.text(txt::NumberSignText) + u' ' + texts.text(txt::Part)), 1) << c.what;
    const CanvasOp* film = FindText(p.canvas, part[2]);
    EXPECT_EQ(film != nullptr, c.partRow) << c.what;
    if (film) {
      EXPECT_EQ(film->points[0], g.Map(10.0, 9.0 + 0.6 + 0.6 + below)) << c.what;
    }
    EXPECT_EQ(CountText(p.canvas, QStringLiteral("Total")), 0) << c.what;
  }
}

TEST(PartsDrawing, TheSheetOfAMultiPartOrder) {
  const TextTable texts = EnglishSheetTexts();
  SheetData d = PartsSheetData();
  RecordingCanvas canvas;
  PaintSheet(canvas, &DrawDrawingSheet, d, texts);
  EXPECT_EQ(CountText(canvas, texts.text(txt::Parts)), 1);
  EXPECT_GE(CountText(canvas, QStringLiteral("Part#1")), 1);
  // No single-part labels: the signature line belongs to the single drawing.
  EXPECT_EQ(CountText(canvas, texts.text(txt::ClientsSignature)), 0);

  // Without the parts text the sheet ends after its panel.
  d.parts.fpoint.clear();
  RecordingCanvas bare;
  PaintSheet(bare, &DrawDrawingSheet, d, texts);
  EXPECT_EQ(CountText(bare, texts.text(txt::Parts)), 0);
  EXPECT_EQ(CountText(bare, texts.text(txt::ViewBackSide)), 0);
  EXPECT_TRUE(bare.opsOf(CanvasOp::Polygon).isEmpty());
}

// A divided ceiling's sheets print no shrink of its own (its parts are
// shrunk by their own films), and its customer's drawing letters the extra
// points the parts meet at, not every point of an arc between them.
TEST(PartsDrawing, ADividedCeilingPrintsNoShrinkOfItsOwnAndNoArcPointLetters) {
  const TextTable texts = EnglishSheetTexts();
  SheetData d = PartsSheetData();
  d.kusad = d.kusady = 0.07;
  d.options.disUsadRis = 0;
  const auto shrinkShown = [&](DrawSheet draw, const SheetData& data) {
    RecordingCanvas canvas;
    PaintSheet(canvas, draw, data, texts);
    for (const QString& text : canvas.texts())
      if (text.startsWith(texts.text(txt::TensionsFactor))) return true;
    return false;
  };
  for (DrawSheet draw : {&DrawDrawingSheet, &DrawFaxSheet}) {
    EXPECT_FALSE(shrinkShown(draw, d));
    SheetData single = d;
    single.spayk = false;
    EXPECT_TRUE(shrinkShown(draw, single)) << "a ceiling of one film prints its shrink";
  }

  // An arc of ten points from E bulging to the right and back to F instead
  // of the straight cut: the drawing letters no more points than without it.
  PartsPaint straight, arced;
  PaintParts(straight, d);
  SheetData withArc = d;
  withArc.parts.fpoint = d.parts.fpoint + QStringLiteral("Form9(3,405,405,500,202.5,405,0,10);");
  PaintParts(arced, withArc);
  EXPECT_EQ(arced.canvas.texts().size(), straight.canvas.texts().size())
      << arced.canvas.texts().join(u' ').toStdString();
}

// The fax sheet's scheme of a divided ceiling's layout draws no seam of the
// ceiling's own layout, which is never cut; a ceiling of one film draws its
// seams.
TEST(PartsDrawing, TheFaxOfADividedCeilingDrawsNoSeamOfItsOwnLayout) {
  const TextTable texts = EnglishSheetTexts();
  SheetData d = PartsSheetData();
  d.rotatedX = {{0, 0, 400, 400}};
  d.rotatedY = {{0, 300, 300, 0}};
  d.seamCount = 1;
  d.seams = {{0, 320, 0}, {0, 320, 300}};
  const auto lines = [&](const SheetData& data) {
    RecordingCanvas canvas;
    PaintSheet(canvas, &DrawFaxSheet, data, texts);
    return canvas.opsOf(CanvasOp::Line).size();
  };
  SheetData single = d;
  single.spayk = false;
  d.seamCount = 0;
  const qsizetype unseamed = lines(d);
  d.seamCount = 1;
  EXPECT_EQ(lines(d), unseamed) << "no dashes of the ceiling's own seam";
  EXPECT_GT(lines(single), lines(d)) << "a ceiling of one film dashes its seam";
}

TEST(PartsDrawing, MeasuringLinesTurnWithTheDrawingsFirstSide) {
  SheetData d = PartsSheetData();
  // The outline's first side runs along +x here: a line stored up +y lies along +x.
  d.contourX = {{0, 810, 810, 0}};
  d.contourY = {{0, 0, 405, 405}};
  d.parts.fpoint = QStringLiteral("Form1(1,0,0);");
  d.lineFigures = {{0, 0, 0, 200}};
  PartsPaint p;
  PaintParts(p, d);
  const QList<CanvasOp> lines = Lines(p.canvas);
  ASSERT_FALSE(lines.isEmpty());
  const CanvasOp& last = lines.back();
  const QPoint a = vls::geo::ToScreen(int(p.fit.x0), int(p.fit.y0), p.fit.scale, 0, 0);
  const QPoint b = vls::geo::ToScreen(int(p.fit.x0), int(p.fit.y0), p.fit.scale, 200, 0);
  EXPECT_EQ(last.points, (QList<QPoint>{a, b}));
  EXPECT_EQ(last.pen.Color, QColor(128, 128, 128));
  EXPECT_GE(CountText(p.canvas, QStringLiteral("200")), 1);
}

TEST_P(SheetsDbTest, PartOrdersGiveTheirSeams) {
  vls::test::EnsureApplication();
  const TextTable texts = EnglishSheetTexts();
  const QString square = QStringLiteral("Last=4;0_1=405;1_2=405;2_3=405;0_3=405;0_2=572.76;Shov(0,0,1,1,0,0);");
  auto child = [&](int status, int steps, qint64 server, const QString& bform) {
    return db().insertReturningKey(
        QStringLiteral("insert into zakaz(status,steps,bform,kusad,kusady,shovshift,id_server,canupdate) "
                       "values(?,?,?,0,0,0,?,0)"),
        {status, steps, bform, server}, QStringLiteral("id_zakaz"));
  };
  const qint64 accepted = child(0, 31 | 32, 0, square);
  child(0, 31, 777, square);                          // live, cut not accepted
  child(1, 31 | 32, 778, square);                     // deleted
  child(0, 31 | 32, 779, QStringLiteral("Last=2;"));  // accepted, but its drawing does not build
  db().exec(QStringLiteral("insert into mcolor(id_server,name,cod,status) values(3,'Red',255,0)"));
  db().exec(QStringLiteral("insert into mcolor(id_server,name,cod,status) values(3,'Again',9,0)"));

  struct Case {
    const char* what;
    qint64 local2, server2;
    bool films;
    bool found1, seams1, found2, seams2;
  } cases[] = {
      {"by local key; a 320 cm roll needs a seam", accepted, 0, true, true, true, true, true},
      {"a server key is looked up alone, even beside a local key with seams", accepted, 777, true, true, true, true,
       false},
      {"an unknown film lays 1000 cm rolls: no seam", accepted, 0, false, true, false, true, false},
      {"a deleted part order is not found", accepted, 778, true, true, true, false, false},
      {"a drawing that does not build gives no seams, not those of the part before", accepted, 779, true, true, true,
       true, false},
  };
  for (const Case& c : cases) {
    SheetData d = PartsSheetData();
    d.parts.fpoint = kTwoPartsText.arg(accepted).arg(0).arg(c.local2).arg(c.server2);
    const QList<QStringList> grid{{QStringLiteral("t")}, {QStringLiteral("p")}};
    LoadPartsSheet(d, db(), texts, c.films ? PartFilms() : vls::drawing::FilmLookup{}, grid, true);
    ASSERT_EQ(d.parts.seams.size(), 2u) << c.what;
    EXPECT_EQ(d.parts.seams[0].orderFound, c.found1) << c.what;
    EXPECT_EQ(!d.parts.seams[0].lines.empty(), c.seams1) << c.what;
    EXPECT_EQ(d.parts.seams[1].orderFound, c.found2) << c.what;
    EXPECT_EQ(!d.parts.seams[1].lines.empty(), c.seams2) << c.what;
    EXPECT_EQ(d.parts.colourCodes.value(3), 255) << c.what;
    EXPECT_EQ(d.parts.grid, grid) << c.what;
    ASSERT_EQ(d.parts.captions.size(), 2) << c.what;
    EXPECT_TRUE(d.parts.captions[0].contains(c.films ? QStringLiteral("Satin (320)") : QStringLiteral("#1"))) << c.what;
  }

  // An order of one film gets no parts.
  SheetData single = PartsSheetData();
  single.spayk = false;
  LoadPartsSheet(single, db(), texts, PartFilms(), {}, true);
  EXPECT_TRUE(single.parts.seams.empty());
}

TEST_P(SheetsDbTest, MultiPartSheetMatchesItsGoldenPicture) {
  if (db().backend() != Backend::Sqlite) GTEST_SKIP() << "the picture is checked once, on SQLite";
  vls::test::EnsureApplication();
  const TextTable texts = EnglishSheetTexts();
  const qint64 part = db().insertReturningKey(
      QStringLiteral("insert into zakaz(status,steps,bform,kusad,kusady,shovshift,id_server,canupdate) "
                     "values(0,63,'Last=4;0_1=405;1_2=405;2_3=405;0_3=405;0_2=572.76;Shov(0,0,1,1,0,0);',0,0,0,0,0)"),
      {}, QStringLiteral("id_zakaz"));
  db().exec(QStringLiteral("insert into mcolor(id_server,name,cod,status) values(3,'Sky',16761035,0)"));
  db().exec(QStringLiteral("update zakaz set spayk=1, fpoint=? where id_zakaz=?"),
            {kTwoPartsText.arg(part).arg(0).arg(0).arg(0), m_order});
  SheetData d = Load(ParPicture);
  ASSERT_TRUE(d.spayk);
  d.contourX = {{0, 0, 810, 810}};
  d.contourY = {{0, 405, 405, 0}};
  d.lineFigures = {{0, 0, 0, 405}};
  d.options.colorView = true;
  LoadPartsSheet(d, db(), texts, PartFilms(),
                 {{QStringLiteral("Part"), QStringLiteral("Order"), QStringLiteral("Film")},
                  {QStringLiteral("#1"), QStringLiteral("N-5-1"), QStringLiteral("Satin (320)")},
                  {QStringLiteral("#2"), QString(), QString()},
                  {QStringLiteral("Total"), QString(), QString()}},
                 true);
  CompareWithGolden(QStringLiteral("parts.png"), [&](SheetPage& page) { DrawDrawingSheet(page, d, texts); });
}

VLS_INSTANTIATE_BACKEND_TEST(SheetsDbTest);

TEST(PartsDrawing, ArtPrintLaidIntoTheDrawingAndCutToItsOutline) {
  vls::test::EnsureApplication();
  const OneArtPicture pictures(Qt::black);
  // A 600 x 300 cm picture centred on the first corner: its quarter inside the room shows.
  SheetData base = PartsSheetData();
  base.drawingText = QStringLiteral("Last=4;Form9(16,2,4,0,0,0,0,300,2,1,,0);");
  struct Case {
    const char* what;
    bool fotoprint, mirrored;
    double x, y;  // drawing cm, unmirrored
    bool dark;
  } cases[] = {
      {"inside the room, near the corner", true, false, 100, 50, true},
      {"inside the room, beyond the picture", true, false, 500, 300, false},
      {"switched off", false, false, 100, 50, false},
      {"mirrored with the drawing", true, true, 100, 50, true},
  };
  for (const Case& c : cases) {
    SheetData d = base;
    d.options.flFotoprint = c.fotoprint;
    d.options.mirrored = c.mirrored;
    QImage page(2480, 2000, QImage::Format_RGB32);
    page.fill(Qt::white);
    DrawingFit fit;
    fit.available = 14.0;
    {
      PainterCanvas canvas(page);
      DrawPartsDrawing(canvas, SheetAt(300), d, EnglishSheetTexts(), 8.0, fit);
    }
    const double x = c.mirrored ? 810 - c.x : c.x;
    const QPoint at(int(fit.x0 + fit.scale * x), int(fit.y0 - fit.scale * c.y));
    EXPECT_EQ(qGray(page.pixel(at)) < 128, c.dark) << c.what;
  }
}

// An art print over the whole room, on the fax sheet's layout and on the
// drawing sheet: with a cut-out in the room, its pixels leave the cut-out
// (the print lies on the film only), so the sheet holds fewer dark pixels by
// about the cut-out's share of the room.
TEST(SheetContours, AnArtPrintShowsOnTheFilmOnly) {
  vls::test::EnsureApplication();
  const OneArtPicture pictures(Qt::black);
  SheetData plain = RoomSheet();
  plain.steps = 4;
  // A 600 x 300 cm print centred on the room's middle (90, 120).
  plain.drawingText = QStringLiteral("Last=4;Form9(16,2,4,0,90,-120,0,300,2,1,,0);");
  plain.options.flFotoprint = true;
  SheetData holed = plain;
  AddHole(holed, {50, 130, 130, 50}, {70, 70, 170, 170}, {"E", "F", "G", "H"});  // 80 x 100 cm
  const auto dark = [](const SheetData& d, bool fax) {
    QImage image(2480, 3507, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      PainterCanvas canvas(image);
      SheetPage page;
      page.canvas = &canvas;
      page.geometry = SheetAt(300);
      page.printing = true;
      if (fax)
        DrawFaxSheet(page, d, EnglishSheetTexts());
      else
        DrawDrawingSheet(page, d, EnglishSheetTexts());
    }
    qint64 n = 0;
    for (int y = 0; y < image.height(); ++y) {
      const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
      for (int x = 0; x < image.width(); ++x) n += qGray(line[x]) < 100;
    }
    return n;
  };
  for (const bool fax : {true, false}) {
    SheetData without = plain;
    without.options.flFotoprint = false;
    const qint64 base = dark(without, fax), printed = dark(plain, fax), cut = dark(holed, fax);
    ASSERT_GT(printed - base, 10000) << (fax ? "fax" : "drawing") << ": the print shows on the room";
    // The cut-out takes 8000 of the room's 43200 cm²; half of its share
    // must have gone, whatever its outline adds.
    EXPECT_LT(cut, printed - (printed - base) * 8000 / 43200 / 2) << (fax ? "fax" : "drawing");
  }
}

namespace {

// An order of client `clientId` among `clients` whose card recorded a
// customer of its own: Ivanov Ivan, Moskva, ul. Lenina, 1, +7 900 123-45-67.
SheetData OrderWithCardCustomer(std::vector<ClientRow> clients, qint64 clientId) {
  SheetData d;
  d.clients = std::move(clients);
  d.clientId = clientId;
  d.name = QStringLiteral("Ivanov Ivan");
  d.gorod = QStringLiteral("Moskva");
  d.ulica = QStringLiteral("ul. Lenina, 1");
  d.tel = QStringLiteral("+7 900 123-45-67");
  return d;
}

// A private client of the base: a name, a street and a mobile phone only.
ClientRow PrivateClient() {
  ClientRow person;
  person.id_server = 6;
  person.name = QStringLiteral("Sidorov");
  person.ulica = QStringLiteral("Pikk 3");
  person.telmob = QStringLiteral("+372 5");
  return person;
}

}  // namespace

// Regression: an order whose customer is not in the client base printed empty
// customer, address and phone rows, and "-1" for its number without a nick.
TEST(SheetCustomer, TheOrdersClientOrWhatTheOrderCardRecorded) {
  ClientRow company;
  company.id_server = 5;
  company.company = QStringLiteral("Nord Ltd");
  company.name = QStringLiteral("Petrov");
  company.gorod = QStringLiteral("Tartu");
  company.ulica = QStringLiteral("Riia 2");
  company.tel = QStringLiteral("777");
  const ClientRow person = PrivateClient();
  // A networked dealer's new client before the upload gives it its number;
  // its phone changed in the clients window since the order was made.
  ClientRow waiting;
  waiting.id_server = -4;
  waiting.name = QStringLiteral("Smirnov");
  waiting.ulica = QStringLiteral("Turu 4");
  waiting.tel = QStringLiteral("888");
  const struct {
    const char* what;
    qint64 clientId;
    const char* company;
    const char* address;
    const char* phone;
  } cases[] = {
      {"a company of the base", 5, "Nord Ltd", "Tartu, Riia 2", "777"},
      {"a person of the base: his name and mobile", 6, "Sidorov", "Pikk 3", "+372 5"},
      {"a client waiting for its server number", -4, "Smirnov", "Turu 4", "888"},
      {"no client row: the order card", 0, "Ivanov Ivan", "Moskva, ul. Lenina, 1", "+7 900 123-45-67"},
      {"a client the base lost: the order card", 9, "Ivanov Ivan", "Moskva, ul. Lenina, 1", "+7 900 123-45-67"},
  };
  for (const auto& c : cases) {
    const SheetCustomer customer = CustomerOf(OrderWithCardCustomer({company, person, waiting}, c.clientId));
    EXPECT_EQ(customer.company, QString::fromUtf8(c.company)) << c.what;
    EXPECT_EQ(customer.Address(), QString::fromUtf8(c.address)) << c.what;
    EXPECT_EQ(customer.phone, QString::fromUtf8(c.phone)) << c.what;
  }

  SheetData d;
  d.number = QStringLiteral("17");
  EXPECT_EQ(NickedNumber(d), "17");
  d.nick = QStringLiteral("Nord");
  EXPECT_EQ(NickedNumber(d), "Nord-17");
}

// The drawing sheet's panel and the fax title show the client row's fields as
// stored: a private client without a company shows an empty customer row, the
// phone row holds `tel` (never the mobile) and the address row the street.
TEST(SheetCustomer, PanelRowsAreTheClientRowAsStored) {
  ClientRow person = PrivateClient();
  person.gorod = QStringLiteral("Tartu");
  const struct {
    const char* what;
    qint64 clientId;
    const char* company;
    const char* city;
    const char* street;
    const char* phone;
  } cases[] = {
      {"the client row", 6, "", "Tartu", "Pikk 3", ""},
      {"no client row: the order card", 0, "Ivanov Ivan", "Moskva", "ul. Lenina, 1", "+7 900 123-45-67"},
  };
  for (const auto& c : cases) {
    const SheetCustomer rows = ClientRowsOf(OrderWithCardCustomer({person}, c.clientId));
    EXPECT_EQ(rows.company, QString::fromUtf8(c.company)) << c.what;
    EXPECT_EQ(rows.city, QString::fromUtf8(c.city)) << c.what;
    EXPECT_EQ(rows.street, QString::fromUtf8(c.street)) << c.what;
    EXPECT_EQ(rows.phone, QString::fromUtf8(c.phone)) << c.what;
  }
}
