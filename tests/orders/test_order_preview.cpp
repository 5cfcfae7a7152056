// The picture of the current order's ceiling beside the order card: its scale
// and grid, the colours of the outline and of a joined ceiling's parts, and
// the whole picture.

#include "geometry/contour.h"
#include "geometry/multifactory.h"
#include "geometry/partcontour.h"
#include "orders/orderpreview.h"
#include "platform/canvas.h"
#include "tests/drawing/goldenimage.h"
#include "tests/support/labelcells.h"
#include "tests/support/testapp.h"

#include <gtest/gtest.h>

#include <cmath>

using vls::orders::PaintOrderPreview;
using vls::orders::PreviewGridOf;

namespace {

void Room(vls::drawing::DrawingState& s, double w, double h) {
  s.ContourX = {{0, 0, w, w}, {w / 4, w / 4, w / 2, w / 2}};
  s.ContourY = {{0, h, h, 0}, {h / 4, h / 2, h / 2, h / 4}};
  s.DrawingWidth = w;
  s.DrawingHeight = h;
}

// The room with its outer contour drawn as the outline.
void RoomWithItsOutline(vls::drawing::DrawingState& s, double w, double h) {
  Room(s, w, h);
  auto* outline = new CContour();
  for (size_t i = 0; i < 4; ++i) outline->AddPoint(QString(), s.ContourX[0][i], s.ContourY[0][i]);
  s.OutlineContours.append(outline);
}

// An order whose preview shows its side lengths.
vls::orders::PreviewOrder ShowingSides() {
  vls::orders::PreviewOrder order;
  order.showDimensions = true;
  return order;
}

}  // namespace

TEST(OrderPreview, GridStepAndCounts) {
  struct Case {
    const char* what;
    double w, h;
    int width, height;
    double scale, step;
    int countX, countY;
  } cases[] = {
      // Taller than wide: the height fits (230 px for 537 cm); 42.8 px for
      // 100 cm keeps the labels apart; five rows fit of the six it needs.
      {"300 x 537 cm", 300, 537, 400, 300, 230.0 / 537, 100, 3, 5},
      // Wider: the width fits; 50 cm steps, ten across, four up.
      {"500 x 200 cm", 500, 200, 600, 600, 530.0 / 500, 50, 10, 4},
      // 1234 cm at 0.27 px/cm: 200 cm steps; six of the seven fit.
      {"1234 x 600 cm", 1234, 600, 400, 400, 330.0 / 1234, 200, 6, 3},
      // No extent: scale 1, a 50 cm step, one cell.
      {"no extent", 0, 0, 400, 300, 1.0, 50, 1, 1},
      // The order card's picture of the walked room: the room fills it.
      {"380 x 478 cm in 220 x 300", 380, 478, 220, 300, 150.0 / 380, 100, 4, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const vls::orders::PreviewGrid g = PreviewGridOf(c.w, c.h, c.width, c.height);
    EXPECT_DOUBLE_EQ(g.scale, c.scale);
    EXPECT_DOUBLE_EQ(g.step, c.step);
    EXPECT_EQ(g.countX, c.countX);
    EXPECT_EQ(g.countY, c.countY);
  }
}

// A round room on the card: its 24 short sides asked for their lengths one
// on another ("30.630.6") and on the point labels; each stands clear.
TEST(OrderPreview, ARoundRoomsSideLengthsKeepClearOfEachOtherAndThePointLabels) {
  vls::drawing::DrawingState s;
  s.ContourX = {{}};
  s.ContourY = {{}};
  auto* outline = new CContour();
  for (int i = 0; i < 24; ++i) {
    const double a = 2 * M_PI * i / 24;
    s.ContourX[0].push_back(120 + 117.3 * std::cos(a));
    s.ContourY[0].push_back(120 + 117.3 * std::sin(a));
    outline->AddPoint(QString(), s.ContourX[0].back(), s.ContourY[0].back());
  }
  s.OutlineContours.append(outline);
  s.DrawingWidth = s.DrawingHeight = 240;
  const vls::orders::PreviewOrder order = ShowingSides();
  vls::RecordingCanvas canvas;
  PaintOrderPreview(canvas, 220, 300, s, order, {});
  EXPECT_EQ(vls::test::FirstOverlap(canvas).toStdString(), "");
  EXPECT_TRUE(canvas.texts().contains(QStringLiteral("30.6")));
  EXPECT_TRUE(canvas.texts().contains(QStringLiteral("A")));
}

TEST(OrderPreview, PaintsContoursGridLabelsAndSides) {
  vls::drawing::DrawingState s;
  RoomWithItsOutline(s, 300, 537);
  vls::RecordingCanvas canvas;
  const vls::orders::PreviewOrder order = ShowingSides();
  const auto grid = PaintOrderPreview(canvas, 400, 300, s, order, {});

  const auto polygons = canvas.opsOf(vls::CanvasOp::Polygon);
  ASSERT_EQ(polygons.size(), 2);
  EXPECT_EQ(polygons[0].brush.Color, QColor(255, 255, 255));
  EXPECT_EQ(polygons[1].brush.Color, QColor(240, 240, 240));
  EXPECT_EQ(polygons[0].pen.Color, QColor(100, 100, 250));
  // (300, 537) sits at (50 + trunc(300 s), 250 - trunc(537 s)): the room
  // fills the picture's height less its margins.
  EXPECT_EQ(polygons[0].points[2], QPoint(50 + int(300 * grid.scale), 250 - int(537 * grid.scale)));
  EXPECT_GE(int(537 * grid.scale), 229);

  // 21 vertical and 15 horizontal grid lines in dotted light grey.
  int gridLines = 0;
  for (const vls::CanvasOp& op : canvas.opsOf(vls::CanvasOp::Line))
    if (op.pen.Color == QColor(200, 200, 200) && op.pen.Style == vls::PenStyle::Dot) ++gridLines;
  EXPECT_EQ(gridLines, (grid.countX + 1) + (grid.countY + 1));
  const QStringList texts = canvas.texts();
  // Round distances a cell apart, as far as the room reaches.
  EXPECT_TRUE(texts.contains(QStringLiteral("300")));
  EXPECT_TRUE(texts.contains(QStringLiteral("500")));
  EXPECT_FALSE(texts.contains(QStringLiteral("600")));
  // Point labels run over both contours; the inner square's first point is E.
  EXPECT_TRUE(texts.contains(QStringLiteral("E")));
  // A hole given point by point (an imported one) is a curve: its points
  // carry no letters, and the labels after it keep their numbers.
  s.PointListRows = {0, 1};
  vls::RecordingCanvas curved;
  PaintOrderPreview(curved, 400, 300, s, order, {});
  for (const char* label : {"A", "B", "C", "D"}) EXPECT_TRUE(curved.texts().contains(QLatin1String(label)));
  for (const char* label : {"E", "F", "G", "H"}) EXPECT_FALSE(curved.texts().contains(QLatin1String(label)));
  // Side lengths of the outline contour (dimensions shown).
  EXPECT_TRUE(texts.contains(QStringLiteral("537")) || texts.contains(QStringLiteral("537.0")));
}

TEST(OrderPreview, PicturesGoUnderTheSideLengths) {
  vls::drawing::DrawingState s;
  RoomWithItsOutline(s, 300, 537);
  vls::RecordingCanvas canvas;
  const vls::orders::PreviewOrder order = ShowingSides();
  double pictureScale = 0;
  PaintOrderPreview(canvas, 400, 300, s, order, {}, [&](vls::Canvas& on, const vls::orders::PreviewGrid& grid) {
    pictureScale = grid.scale;
    on.FillRect(60, 60, 200, 200);
  });
  EXPECT_DOUBLE_EQ(pictureScale, 230.0 / 537);
  auto indexOf = [&](auto&& match) {
    for (qsizetype i = 0; i < canvas.Ops.size(); ++i)
      if (match(canvas.Ops[i])) return i;
    return qsizetype(-1);
  };
  const qsizetype picture = indexOf([](const vls::CanvasOp& op) {
    return op.kind == vls::CanvasOp::FillRect && op.points.value(0) == QPoint(60, 60);
  });
  const qsizetype lastLabel = indexOf([](const vls::CanvasOp& op) { return op.text == QStringLiteral("H"); });
  const qsizetype length = indexOf([](const vls::CanvasOp& op) { return op.text.startsWith(QStringLiteral("537")); });
  ASSERT_GE(picture, 0);
  EXPECT_LT(lastLabel, picture);
  EXPECT_LT(picture, length);
}

TEST(OrderPreview, JoinedPartsOnlyWithAPartText) {
  vls::drawing::DrawingState s;
  Room(s, 400, 200);
  s.MultiDrawing.AddBaseContour();
  for (auto [x, y] : {std::pair{0.0, 0.0}, {0.0, 200.0}, {400.0, 200.0}, {400.0, 0.0}}) {
    s.MultiDrawing.Contours[0]->AddPoint(QString(), x, y);
    s.MultiDrawing.AddPoint(false, x, y);
  }
  s.MultiDrawing.AddPartContour({0, 1, 2, 3}, 4, {0, 0, 0, 0});
  s.MultiDrawing.Parts[0]->ColorId = 5;
  const vls::drawing::ColourCodes colours{{5, 0x00ff00}};

  for (const bool withText : {false, true}) {
    vls::RecordingCanvas canvas;
    vls::orders::PreviewOrder order;
    order.spayk = true;
    order.fpoint = withText ? QStringLiteral("Form1(2,1,5,0,0,0,0,0,0,1,0,2,0,3,0);") : QString();
    PaintOrderPreview(canvas, 300, 300, s, order, colours);
    const auto polygons = canvas.opsOf(vls::CanvasOp::Polygon);
    ASSERT_EQ(polygons.size(), withText ? 3 : 2);
    if (withText) {
      EXPECT_EQ(polygons[2].brush.Color, QColor(0, 255, 0));
      EXPECT_EQ(polygons[2].pen.Style, vls::PenStyle::Dot);
    }
  }
}

TEST(OrderPreview, WholePicture) {
  vls::test::EnsureApplication();
  vls::drawing::DrawingState s;
  Room(s, 300, 537);
  QImage image(240, 220, QImage::Format_RGB32);
  {
    vls::PainterCanvas canvas(image);
    PaintOrderPreview(canvas, image.width(), image.height(), s, {}, {});
  }
  EXPECT_TRUE(vls::test::MatchesGolden(image, QStringLiteral("preview")));
}
