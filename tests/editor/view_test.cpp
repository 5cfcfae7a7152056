// The construction canvas's view state and painter, on the recording canvas.

#include "editor/constructionview.h"
#include "platform/canvas.h"
#include "tests/support/labelcells.h"
#include "tests/support/measuredlengths.h"

#include <gtest/gtest.h>

using namespace vls::editor;

namespace {

// Builds a solved outline with the corners in the order A (0,0), B (0,h), C (w,h), D (w,0), so AB
// and CD are the heights and BC and DA the widths. The picture only points at `measured`: the rows
// must outlive each paint of it.
ConstructionPicture Rectangle(double w, double h, DoubleRows* measured = nullptr) {
  ConstructionPicture p;
  p.outlineBuilt = true;
  p.x = {0, 0, w, w};
  p.y = {0, h, h, 0};
  p.measured = measured;
  return p;
}

// Tells grid lines from other strokes by the pen's dotted style alone, whatever their colour or
// direction.
QList<vls::CanvasOp> DottedLines(const vls::RecordingCanvas& canvas) {
  QList<vls::CanvasOp> lines;
  for (const auto& op : canvas.opsOf(vls::CanvasOp::Line))
    if (op.pen.Style == vls::PenStyle::Dot) lines << op;
  return lines;
}

}  // namespace

// The grid covers the outline in whole steps, rounded up: 734 / 40 = 18.35 gives 19 steps ending
// at 760, and 420 / 40 = 10.5 gives 11 ending at 440. Line zero is drawn too, hence 20 + 12 lines,
// and 800 would be one step too far.
TEST(ConstructionGrid, AutomaticStepForAnOutline734By420) {
  ConstructionView view;
  view.bitmapWidth = 900;
  view.bitmapHeight = 600;
  view.grid = true;
  view.showSizes = false;
  const ConstructionPicture p = Rectangle(734, 420);
  view.Refit(p);
  vls::RecordingCanvas canvas;
  view.Paint(canvas, p);
  EXPECT_EQ(view.lastGrid.step, 40);
  EXPECT_EQ(view.stepText, "40") << "the automatic step is written back";
  EXPECT_EQ(view.lastGrid.countX, 19);
  EXPECT_EQ(view.lastGrid.countY, 11);
  EXPECT_EQ(DottedLines(canvas).size(), 20 + 12);
  const QStringList texts = canvas.texts();
  EXPECT_TRUE(texts.contains("760"));
  EXPECT_TRUE(texts.contains("440"));
  EXPECT_FALSE(texts.contains("800"));
  // An extent of zero still yields a usable step, so nothing divides by it.
  EXPECT_EQ(AutomaticGridStep(0), 20);
}

// A positive number is kept as typed. Zero, an empty text and a non-number are replaced by the
// automatic step, and the text is overwritten with it. As painting changes `stepText`, each case
// needs a view of its own.
TEST(ConstructionGrid, TypedStepStaysAndBadTextsGiveTheAutomaticOne) {
  const struct {
    const char* typed;
    const char* after;
    double step;
  } cases[] = {{"15", "15", 15}, {"0", "40", 40}, {"", "40", 40}, {"abc", "40", 40}};
  for (const auto& c : cases) {
    ConstructionView view;
    view.grid = true;
    view.stepText = QString::fromLatin1(c.typed);
    vls::RecordingCanvas canvas;
    view.Refit(Rectangle(734, 420));
    view.Paint(canvas, Rectangle(734, 420));
    EXPECT_EQ(view.stepText, QString::fromLatin1(c.after)) << c.typed;
    EXPECT_EQ(view.lastGrid.step, c.step) << c.typed;
  }
}

TEST(ConstructionView, FitZoomWheelAndRecentre) {
  ConstructionView view;
  view.bitmapWidth = 700;
  view.bitmapHeight = 700;
  view.Fit(Rectangle(1000, 500));
  EXPECT_EQ(view.scale, 1.0) << "(700 - 100) / 1000 is below 1";
  // The tighter side decides: 600 / 300 = 2 against 600 / 200 = 3, so the scale is 2.
  view.Fit(Rectangle(300, 200));
  EXPECT_DOUBLE_EQ(view.scale, 2.0);
  // A degenerate box keeps the extents.
  ConstructionPicture line = Rectangle(300, 0);
  // With no height to divide by, the scale drops from the 2.0 of the previous fit to 1.0.
  view.Fit(line);
  EXPECT_EQ(view.W, 300);
  EXPECT_EQ(view.scale, 1.0);

  // Zooms from 25 to 1000 % are accepted; a refused one returns false. The percentage multiplies
  // the fit scale of the picture passed in, here 2.0 * 1.5 = 3.0, and the text is stored without
  // the typed space.
  const ConstructionPicture p = Rectangle(300, 200);
  EXPECT_FALSE(view.ChooseZoom("24%", p));
  EXPECT_FALSE(view.ChooseZoom("1001%", p));
  EXPECT_TRUE(view.ChooseZoom("150 %", p));
  EXPECT_EQ(view.zoomText, "150%");
  EXPECT_DOUBLE_EQ(view.scale, 3.0);

  // At either end of the range a further wheel step changes nothing.
  view.zoomText = "25%";
  view.Wheel(false, p);
  EXPECT_EQ(view.zoomText, "25%");
  view.zoomText = "1000%";
  view.Wheel(true, p);
  EXPECT_EQ(view.zoomText, "1000%");

  // Panning moves the origin; the wheel keeps it, choosing 100 % recentres.
  view.MouseDown(10, 10);
  // The origin follows the pointer's travel: 50 + 20 = 70 across and 50 - 5 = 45 down. Once the
  // button is up, moves are refused and the origin stays.
  EXPECT_TRUE(view.MouseMove(30, 5));
  view.MouseUp();
  EXPECT_FALSE(view.MouseMove(100, 100));
  EXPECT_EQ(view.originX, 70);
  EXPECT_EQ(view.originY, 45);
  view.Wheel(false, p);
  EXPECT_EQ(view.originX, 70);
  EXPECT_TRUE(view.ChooseZoom("100%", p));
  EXPECT_EQ(view.originX, 50);
  EXPECT_EQ(view.originY, 650);
}

// The fit scale never goes below 1, so a large room is made to fit through the zoom instead: 600 /
// 1000 gives 60 %, and 600 / 1300 = 0.4615 gives 46 %. For 5000 cm it would take 12 %, which stops
// at the 25 % limit.
TEST(ConstructionView, ANewRoomIsShownWholeFromTheHomeOrigin) {
  struct Case {
    const char* name;
    double w, h;
    const char* zoom;
  };
  const Case cases[] = {
      {"fits at the fit scale", 300, 200, "100%"},
      {"just fits at one pixel per cm", 600, 300, "100%"},
      {"wider than the view", 1000, 500, "60%"},
      {"taller than the view", 400, 1300, "46%"},
      {"far too large for the smallest zoom", 5000, 300, "25%"},
  };
  for (const Case& c : cases) {
    ConstructionView view;
    view.bitmapWidth = 700;
    view.bitmapHeight = 700;
    // Starting zoomed in and panned away shows that both are reset, not merely left at their
    // defaults.
    view.zoomText = "200%";
    view.originX = 300;  // panned away
    view.ShowWhole(Rectangle(c.w, c.h));
    EXPECT_EQ(view.zoomText, c.zoom) << c.name;
    EXPECT_EQ(view.originX, 50) << c.name;
    EXPECT_EQ(view.originY, 650) << c.name;
    // At the 25 % limit the room may still overflow the view (5000 * 0.25 = 1250 pixels), so the
    // 50 pixel margins are checked only above it.
    if (view.ZoomInteger() > 25) {
      EXPECT_LE(50 + c.w * view.scale, 650.0 + 1e-9) << c.name;
      EXPECT_GE(650 - c.h * view.scale, 50.0 - 1e-9) << c.name;
    }
  }
}

TEST(ConstructionPainter, OutlineLabelsMirrorAndMeasuredLines) {
  // AB; AD, the closing side: a label, no measured line; the diagonal AC
  // measured 300, solved 360.6: red.
  DoubleRows measured = vls::test::MeasuredLengths(4, {{0, 1, 200}, {0, 3, 300}, {0, 2, 300}});
  ConstructionView view;
  view.bitmapWidth = 700;
  view.bitmapHeight = 700;
  const ConstructionPicture p = Rectangle(300, 200, &measured);
  view.Refit(p);
  // Pixel y runs downwards from the origin: at scale 2 corner B lies at 450 - 200 * 2 = 50.
  view.originY = 450;

  vls::RecordingCanvas canvas;
  view.Paint(canvas, p);
  const auto polygons = canvas.opsOf(vls::CanvasOp::Polygon);
  ASSERT_EQ(polygons.size(), 1);
  EXPECT_EQ(polygons[0].points, (QList<QPoint>{{50, 450}, {50, 50}, {650, 50}, {650, 450}}));
  QStringList texts = canvas.texts();
  // The diagonal is labelled with its solved length, the root of 300² + 200², not with the
  // measured 300.
  for (const char* label : {"A", "B", "C", "D", "200.0", "300.0", "360.6"}) EXPECT_TRUE(texts.contains(label)) << label;
  int red = 0, silver = 0;
  for (const auto& op : canvas.opsOf(vls::CanvasOp::Line)) {
    if (op.pen.Color == QColor(vls::vcl::Red)) ++red;
    if (op.pen.Color == QColor(vls::vcl::Silver)) ++silver;
  }
  EXPECT_EQ(red, 1);
  EXPECT_EQ(silver, 1) << "AB only; the closing side DA is not drawn as a measured line";

  // The recording accumulates over paints, so it is emptied before the next one is examined.
  canvas.clear();
  view.indexLabels = true;
  view.mirror = true;
  view.Paint(canvas, p);
  texts = canvas.texts();
  EXPECT_TRUE(texts.contains("1"));
  EXPECT_FALSE(texts.contains("A"));
  // Mirroring flips x within the outline's width: A moves from 50 to 50 + 300 * 2 = 650, while its
  // y stays.
  EXPECT_EQ(canvas.opsOf(vls::CanvasOp::Polygon)[0].points.first(), QPoint(650, 450));

  // Nothing built: the background, and the unsolved vertices when there are any.
  canvas.clear();
  ConstructionPicture none;
  none.unsolvedText = "Нерассчитанные Углы:A B ";
  view.Paint(canvas, none);
  EXPECT_TRUE(canvas.opsOf(vls::CanvasOp::Polygon).isEmpty());
  EXPECT_EQ(canvas.texts(), QStringList{"Нерассчитанные Углы:A B "});
}

// A rectangle's two diagonals meet at its centre, where both lengths ask for
// the same place (AC hid under BD's "500.0"), and a 20 cm grid at one pixel a
// centimetre runs its distances together: every label keeps clear of the
// rest, every measured length is written, the first of the two diagonals
// where it asks to be, and the grid keeps its first distances at their lines.
TEST(ConstructionPainter, MeasuredLengthsAndGridNumbersKeepClearOfEachOther) {
  // A 3-4-5 rectangle, so each measured length equals the solved one and the expected texts are
  // exact.
  DoubleRows measured =
      vls::test::MeasuredLengths(4, {{0, 1, 300}, {1, 2, 400}, {2, 3, 300}, {0, 3, 400}, {0, 2, 500}, {1, 3, 500}});
  struct Case {
    const char* what;
    bool grid;
    QString step;
    int size;
  };
  const Case cases[] = {
      {"lengths alone", false, "", 700},
      {"a 20 cm grid at one pixel a centimetre", true, "20", 300},
      {"a 10 cm grid", true, "10", 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ConstructionView view;
    // At 300 pixels, 200 / 400 would be 0.5, but the scale is held at 1, which crowds the labels;
    // at 700 pixels it is 1.5.
    view.bitmapWidth = c.size;
    view.bitmapHeight = c.size;
    view.grid = c.grid;
    view.stepText = c.step;
    const ConstructionPicture p = Rectangle(400, 300, &measured);
    view.Refit(p);
    view.originY = c.size - 50;
    vls::RecordingCanvas canvas;
    view.Paint(canvas, p);
    EXPECT_EQ(vls::test::FirstOverlap(canvas), QString());
    const QStringList texts = canvas.texts();
    // Exact counts matter here: a label dropped to avoid an overlap would pass the overlap check
    // alone.
    EXPECT_EQ(texts.count("500.0"), 2) << "both diagonals";
    EXPECT_EQ(texts.count("300.0"), 2);
    EXPECT_EQ(texts.count("400.0"), 2);
    for (const char* label : {"A", "B", "C", "D"}) EXPECT_EQ(texts.count(label), 1) << label;
    if (c.grid) {
      EXPECT_TRUE(texts.contains("0"));
      EXPECT_TRUE(texts.contains(c.step));
    }
    // AC, the first diagonal, keeps the place its midpoint asks for.
    const int tw = 5 * canvas.CharWidth, th = canvas.LineHeight;
    // The label's corner is set so that the text ends 2 pixels left of and above the midpoint. At
    // scale 1 and 300 pixels the midpoint is (250, 100).
    const QPoint centre(int(50 + 200 * view.scale), int(view.originY - 150 * view.scale));
    EXPECT_TRUE(canvas.texts().contains("500.0"));
    for (const vls::CanvasOp& op : canvas.opsOf(vls::CanvasOp::Text))
      if (op.text == "500.0") {
        EXPECT_EQ(op.points[0], centre - QPoint(tw + 2, th + 2));
        // Texts are recorded in drawing order, so the first "500.0" is AC's; BD's, which had to
        // give way, is not held to this place.
        break;
      }
  }
}
