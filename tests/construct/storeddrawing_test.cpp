// Another order's drawing rebuilt from its stored texts for the pickers'
// previews: stored rows (coordinate text, drawing text, construction state)
// in, contours out; then the preview's frame, scale and painting.

#include "construct/drawing/storeddrawing.h"
#include "platform/canvas.h"
#include "tests/drawing/drawingtexts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

using namespace vls::drawing;

namespace {

struct StoredPt {
  double x, y;
};
using StoredContour = std::vector<StoredPt>;

// Indexes y by the shape of x, so both must have the same number of contours and of points in
// each. The text goes into the failure messages, where one wrong index rarely shows what happened
// to the whole drawing.
std::string StoredDescribe(const DoubleRows& x, const DoubleRows& y) {
  std::ostringstream s;
  for (size_t c = 0; c < x.size(); ++c) {
    s << "[";
    for (size_t i = 0; i < x[c].size(); ++i) s << "(" << x[c][i] << ", " << y[c][i] << ") ";
    s << "] ";
  }
  return s.str();
}

// A 400 x 300 room measured, and its corners stored counter-clockwise with
// the first side along +x from the origin.
constexpr char kStoredRoom[] = "Last=4;0_1=400;1_2=300;2_3=400;3_0=300;0_2=500;";
// Flat list of x;y pairs, here (0,0), (400,0), (400,300), (0,300). The rebuilt outline is expected
// in this same frame and order, so the wanted contours can be written straight from this text.
constexpr char kStoredRoomCoords[] = "0;0;400;0;400;300;0;300;";
constexpr StoredContour::value_type kA{0, 0}, kB{400, 0}, kC{400, 300}, kD{0, 300};
// Built, with its figures applied.
constexpr int kBuiltSteps = 31;
// 8192 is a single bit above the low five that make up 31, so this state still counts as built and
// differs from kBuiltSteps in that one bit.
constexpr int kOrthogonalSteps = 31 + 8192;

// One stored row and the contours it must give. A want with a single hand-written contour needs
// double braces, the outer pair for the list of contours and the inner one for its points. The
// default tolerance suits points that follow exactly from the record; the two curve cases set a
// wider one because their wanted points are rounded.
struct StoredCase {
  const char* name;
  const char* dkoord;
  const char* bform;
  int steps;
  std::vector<StoredContour> want;  // every contour; empty: no outline
  double tolerance = 1e-6;
};

// Cases in pairs show what the step state decides: the same triangle record gives a second contour
// with 31 and only the outline with 7.
class StoredRows : public ::testing::TestWithParam<StoredCase> {};

// Points are compared index by index, so the start vertex and the direction of a contour count as
// well as its shape: the same polygon begun at another corner fails. The outline is contour 0 and
// the figures follow it.
TEST_P(StoredRows, RebuildTheDrawingTheOrderShows) {
  const StoredCase& c = GetParam();
  StoredDrawingReader reader;
  const StoredDrawing d = reader.Rebuild({QString::fromUtf8(c.dkoord), QString::fromUtf8(c.bform), c.steps});
  const std::string got = StoredDescribe(d.ContourX, d.ContourY);
  // A drawing without an outline still holds one contour, which has no points. The general
  // comparison below would ask for zero contours here, hence the separate branch and the early
  // return.
  if (c.want.empty()) {
    ASSERT_EQ(d.ContourX.size(), 1u) << got;
    EXPECT_TRUE(d.ContourX[0].empty()) << got;
    return;
  }
  // The size checks are assertions because the loops run over the wanted contours and index the
  // rebuilt ones; going on after a mismatch could read past their end.
  ASSERT_EQ(d.ContourX.size(), c.want.size()) << got;
  for (size_t k = 0; k < c.want.size(); ++k) {
    ASSERT_EQ(d.ContourX[k].size(), c.want[k].size()) << "contour " << k << ": " << got;
    for (size_t i = 0; i < c.want[k].size(); ++i) {
      EXPECT_NEAR(d.ContourX[k][i], c.want[k][i].x, c.tolerance) << "contour " << k << " point " << i << ": " << got;
      EXPECT_NEAR(d.ContourY[k][i], c.want[k][i].y, c.tolerance) << "contour " << k << " point " << i << ": " << got;
    }
  }
}

const StoredContour kStoredOutline{kA, kB, kC, kD};

// Figure offsets count along a side and across it, and across is to the right of the side's
// direction. On the side from (0,0) to (400,0) the pairs 30,50, 30,150 and 60,100 therefore give
// (50,-30), (150,-30) and (100,-60). Neighbouring points up to and including 1 cm apart merge: of
// (1,300) and (0,300) the latter stays, while 1.0001 keeps both. In the decimal comma case the
// result is 400.5 although the measurements say 400, so stored coordinates win over lengths. The
// name function's result becomes part of the test name, so names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Pickers, StoredRows,
    ::testing::Values(
        StoredCase{"EightValuesGiveTheRectangle", kStoredRoomCoords, kStoredRoom, kBuiltSteps, {kStoredOutline}},
        StoredCase{"EveryPairWithoutMeasurements", kStoredRoomCoords, "", 0, {kStoredOutline}},
        // Two points along and across the side: a contour of fewer than three
        // points, which the drawing drops.
        StoredCase{"TwoPointPolygonIsDropped",
                   kStoredRoomCoords,
                   "Last=4;0_1=400;1_2=300;2_3=400;3_0=300;0_2=500;Form1(15,2,0,0,0,30,50,30,150);",
                   kBuiltSteps,
                   {kStoredOutline}},
        StoredCase{"TwoValuesWithoutMeasurementsGiveNothing", "0;0;", "", kBuiltSteps, {}},
        StoredCase{"DecimalCommaIsRead",
                   "0;0;400,5;0;400,5;300;0;300;",
                   kStoredRoom,
                   kBuiltSteps,
                   {{kA, {400.5, 0}, {400.5, 300}, kD}}},
        StoredCase{"PolygonByPointsAlongAndAcross",
                   kStoredRoomCoords,
                   "Last=4;0_1=400;1_2=300;2_3=400;3_0=300;0_2=500;Form1(15,2,0,0,0,30,50,30,150,60,100);",
                   kBuiltSteps,
                   {kStoredOutline, {{50, -30}, {150, -30}, {100, -60}}}},
        StoredCase{"RectangleByOffsets",
                   kStoredRoomCoords,
                   "Last=4;0_1=400;1_2=300;2_3=400;3_0=300;0_2=500;Form1(1,2,0,0,10,20,20,100,50);",
                   kOrthogonalSteps,
                   {kStoredOutline, {{10, -20}, {110, -20}, {110, -70}, {10, -70}}}},
        StoredCase{"Parallelogram",
                   kStoredRoomCoords,
                   "Last=4;0_1=400;1_2=300;2_3=400;3_0=300;0_2=500;Form1(2,2,0,0,0,10,0,60,100,60);",
                   kBuiltSteps,
                   {kStoredOutline, {{0, -10}, {100, -10}, {100, -60}, {0, -60}}}},
        StoredCase{"CircleByOffsetsTouchesTheOffsetPoint",
                   kStoredRoomCoords,
                   "Last=4;0_1=400;1_2=300;2_3=400;3_0=300;0_2=500;Form1(6,2,0,0,50,30,0,10,1,4);",
                   kBuiltSteps,
                   {kStoredOutline, {{50, -30}, {60, -40}, {50, -50}, {40, -40}}}},
        StoredCase{"FiguresOfAnUnbuiltDrawingAreNotShown",
                   kStoredRoomCoords,
                   "Last=4;0_1=400;1_2=300;2_3=400;3_0=300;0_2=500;Form1(15,2,0,0,0,30,50,30,150,60,100);",
                   7,
                   {kStoredOutline}},
        StoredCase{"RecordLackingValuesIsSkipped",
                   kStoredRoomCoords,
                   "Last=4;0_1=400;1_2=300;2_3=400;3_0=300;0_2=500;Form1(1,2,0,0,10);Form2(50,0,0,0);",
                   kBuiltSteps,
                   {kStoredOutline}},
        StoredCase{"PointsOneCentimetreApartMerge",
                   "0;0;400;0;400;300;1;300;0;300;",
                   "Last=5;Form1(50,0,0,0,1);",
                   kBuiltSteps,
                   {kStoredOutline}},
        StoredCase{"PointsJustOverOneCentimetreApartStay",
                   "0;0;400;0;400;300;1.0001;300;0;300;",
                   "Last=5;Form1(50,0,0,0,1);",
                   kBuiltSteps,
                   {{kA, kB, kC, {1.0001, 300}, kD}}},
        StoredCase{"SidePointAtOneCentimetreAddsNothing",
                   kStoredRoomCoords,
                   "Last=4;Form1(50,0,0,0,1);",
                   kBuiltSteps,
                   {kStoredOutline}},
        StoredCase{"SidePointJustBeyondOneCentimetre",
                   kStoredRoomCoords,
                   "Last=4;Form1(50,0,0,0,1.01);",
                   kBuiltSteps,
                   {{kA, {1.01, 0}, kB, kC, kD}}},
        StoredCase{"SplineAlongASideOfThreeMetres",
                   "0;0;300;0;300;200;0;200;",
                   "Last=4;Form1(52,0,0,0,1,2,150,20);",
                   kBuiltSteps,
                   {{kA, {100, -16.30}, {200, -18.67}, {300, 0}, {300, 200}, {0, 200}}},
                   0.005},
        StoredCase{"CatmullRomAlongASideOfThreeMetres",
                   "0;0;300;0;300;200;0;200;",
                   "Last=4;Form1(52,1,0,0,1,2,150,20);",
                   kBuiltSteps,
                   {{kA, {98.5, -16.1}, {199.7, -16.3}, {300, 0}, {300, 200}, {0, 200}}},
                   0.1}),
    [](const ::testing::TestParamInfo<StoredCase>& info) { return std::string(info.param.name); });

TEST(StoredDrawing, WithoutCoordinatesTheRoomIsSolvedFromItsMeasurements) {
  StoredDrawingReader reader;
  // Saved by the contour editor, a child order or a combined ceiling: no coordinate text.
  const StoredDrawing d = reader.Rebuild({QString(), QString::fromUtf8(kStoredRoom), kBuiltSteps});
  // Tells that the outline came from the solver and not from stored coordinates.
  EXPECT_TRUE(d.solved);
  ASSERT_EQ(d.ContourX.size(), 1u);
  // Copies, because ToPreviewFrame below turns and moves the points in place and the drawing is
  // const.
  std::vector<double> x = d.ContourX[0], y = d.ContourY[0];
  ASSERT_EQ(x.size(), 4u) << StoredDescribe(d.ContourX, d.ContourY);
  // Lengths are checked and not positions, since the measurements fix the shape of the room but
  // not where it lies or how it is turned.
  const double sides[] = {400, 300, 400, 300};
  for (size_t i = 0; i < 4; ++i)
    EXPECT_NEAR(std::hypot(x[(i + 1) % 4] - x[i], y[(i + 1) % 4] - y[i]), sides[i], 1e-3) << i;
  // The four sides alone would also fit a slanted parallelogram. A frame of exactly 300 by 400
  // shows that the 500 diagonal was used too, as 300 and 400 with a right angle between them give
  // 500.
  const PreviewExtent e = ToPreviewFrame(x, y);
  EXPECT_NEAR(e.width, 300, 1e-3);
  EXPECT_NEAR(e.height, 400, 1e-3);
}

TEST(StoredDrawing, CountZeroGivesATenPointCircle) {
  StoredDrawingReader reader;
  // The record equals the one of the circle case above except for its last value, the number of
  // points: 4 there gives four points, 0 here falls back to ten. It can be appended directly
  // because the room's text ends with a semicolon.
  const StoredDrawing d =
      reader.Rebuild({QString::fromUtf8(kStoredRoomCoords),
                      QString::fromUtf8(kStoredRoom) + "Form1(6,2,0,0,50,30,0,10,1,0);", kBuiltSteps});
  ASSERT_EQ(d.ContourX.size(), 2u);
  EXPECT_EQ(d.ContourX[1].size(), 10u);
}

// A figure break joins the second contour into the outline after the vertex:
// A, B, the square walked back from its point 2, B and A again; the square
// itself is gone. The build keeps the two lanes of the cut 0.01 cm apart.
TEST(StoredDrawing, FigureBreakJoinsTheSquareAndDropsIt) {
  StoredDrawingReader reader;
  // The square's points are (100,-100), (200,-100), (200,-200) and (100,-200). Running numbers go
  // on from the outline's 0 to 3, so the 6 in the second record is the square's point 2,
  // (200,-200). The 20 puts the cut at (20,0) on the outline, and the 10 puts its other end at
  // (190,-200), 10 cm from point 2 towards point 3.
  const QString bform =
      QString::fromUtf8(kStoredRoom) + "Form1(15,2,0,0,0,100,100,100,200,200,200,200,100);Form2(51,0,0,0,0,6,20,10);";
  const StoredDrawing d = reader.Rebuild({QString::fromUtf8(kStoredRoomCoords), bform, kBuiltSteps});
  ASSERT_EQ(d.ContourX.size(), 1u) << StoredDescribe(d.ContourX, d.ContourY);
  // Twelve points: four of the outline, four of the square and both ends of the cut twice, once
  // for each lane. The two lanes are written with the same coordinates here, so the tolerance
  // below has to be a little more than the 0.01 cm between them.
  const StoredContour want{kA,          {20, 0},     {190, -200}, {200, -200}, {200, -100}, {100, -100},
                           {100, -200}, {190, -200}, {20, 0},     kB,          kC,          kD};
  ASSERT_EQ(d.ContourX[0].size(), want.size()) << StoredDescribe(d.ContourX, d.ContourY);
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(d.ContourX[0][i], want[i].x, 0.011) << i << ": " << StoredDescribe(d.ContourX, d.ContourY);
    EXPECT_NEAR(d.ContourY[0][i], want[i].y, 0.011) << i << ": " << StoredDescribe(d.ContourX, d.ContourY);
  }
}

// The polygon cut-out by sides and diagonals is a contour of its own, so the
// running numbers of a later figure count its points.
TEST(StoredDrawing, PolygonCutOutCountsAsAContour) {
  StoredDrawingReader reader;
  // Four vertices with sides of 100 and both diagonals of 141.421356, which is 100 times the
  // square root of 2, so the cut-out is a square.
  const QString polygon = QStringLiteral(
      "Form1(7,2,4,1,50,50,50,0,1,100,1,2,100,2,3,100,3,0,100,0,2,141.421356,1,3,141.421356,555,555,1);");
  const StoredDrawing d =
      reader.Rebuild({QString::fromUtf8(kStoredRoomCoords),
                      QString::fromUtf8(kStoredRoom) + polygon + "Form2(12,3,0,4,0,-5);", kBuiltSteps});
  ASSERT_EQ(d.ContourX.size(), 2u) << StoredDescribe(d.ContourX, d.ContourY);
  ASSERT_EQ(d.ContourX[1].size(), 4u);
  // The same drawing without the shift serves as the baseline, so the test need not know where the
  // cut-out is placed. Using the same reader again also shows that nothing of the first rebuild
  // carries over.
  const StoredDrawing plain =
      reader.Rebuild({QString::fromUtf8(kStoredRoomCoords), QString::fromUtf8(kStoredRoom) + polygon, kBuiltSteps});
  // Running number 4 is the cut-out's first point: the shift moves it, not the outline.
  EXPECT_NEAR(d.ContourY[1][0], plain.ContourY[1][0] - 5, 1e-6);
  // Compared exactly, because a shift of another contour must not touch the outline at all.
  EXPECT_EQ(d.ContourY[0], plain.ContourY[0]);
}

// Curves through base points of equal x, and a polygon of no length, leave
// no point that is not a number.
TEST(StoredDrawing, DegenerateCurvesAndPolygonsGiveNoNaN) {
  StoredDrawingReader reader;
  // The number of contours is left open: a degenerate figure may be dropped or kept, as long as
  // the coordinates that remain are finite. Infinity fails the check as well as NaN.
  for (const char* records : {"Form1(52,0,0,0,2,4,100,20,100,30);", "Form1(52,1,0,0,2,4,100,20,100,30);",
                              "Form1(15,2,0,0,0,0,0,0,0,0,0);", "Form1(7,2,3,0,0,0,0,0,1,0,1,2,0,0,2,0);"}) {
    const StoredDrawing d =
        reader.Rebuild({QString::fromUtf8(kStoredRoomCoords), QString::fromUtf8(kStoredRoom) + records, kBuiltSteps});
    for (size_t c = 0; c < d.ContourX.size(); ++c)
      for (size_t i = 0; i < d.ContourX[c].size(); ++i)
        EXPECT_TRUE(std::isfinite(d.ContourX[c][i]) && std::isfinite(d.ContourY[c][i]))
            << records << ": " << StoredDescribe(d.ContourX, d.ContourY);
  }
}

// --- the preview -------------------------------------------------------------

TEST(StoredPreview, RoomWithItsFirstSideAlongXStandsUpAndFillsThePicture) {
  std::vector<double> x{0, 400, 400, 0}, y{0, 0, 300, 300};
  const PreviewExtent e = ToPreviewFrame(x, y);
  EXPECT_NEAR(e.width, 300, 1e-9);
  EXPECT_NEAR(e.height, 400, 1e-9);
  // The first side now points along +y from the lowest corner.
  EXPECT_NEAR(x[1] - x[0], 0, 1e-9);
  EXPECT_NEAR(y[1] - y[0], 400, 1e-9);
  EXPECT_NEAR(*std::min_element(x.begin(), x.end()), 0, 1e-9);
  EXPECT_NEAR(*std::min_element(y.begin(), y.end()), 0, 1e-9);
  // The picture is 287 by 289. Its smaller side less a 5 pixel margin at both ends leaves 277, and
  // the larger extent, 400, decides the scale: 0.6925 pixels per centimetre.
  const double scale = PreviewScale(e, 287, 289);
  EXPECT_DOUBLE_EQ(scale, 277.0 / 400);
  // Two decimals hide the tiny rounding error that the turn may leave in the extents.
  EXPECT_EQ(PreviewWidthText(vls::test::RussianTexts(), e.width), QStringLiteral("Ширина=300.00 см"));
  EXPECT_EQ(PreviewHeightText(vls::test::RussianTexts(), e.height), QStringLiteral("Высота=400.00 см"));

  // The canvas records its drawing calls, so pixel positions and colours can be checked without
  // rendering. The triangle is written by hand, which keeps the expected pixels independent of the
  // turned room above.
  vls::RecordingCanvas canvas;
  EXPECT_TRUE(PaintPreview(canvas, 287, 289, {100, 0, 0}, {0, 0, 400}, scale));
  const auto fills = canvas.opsOf(vls::CanvasOp::FillRect);
  ASSERT_EQ(fills.size(), 1);
  EXPECT_EQ(fills[0].points, QList<QPoint>({QPoint(0, 0), QPoint(287, 289)}));
  const auto polygons = canvas.opsOf(vls::CanvasOp::Polygon);
  ASSERT_EQ(polygons.size(), 1);
  // x = 100 cm: trunc(69.25) + 5.
  EXPECT_EQ(polygons[0].points.value(0), QPoint(74, 289 - 5));
  // Picture rows count downwards, so y is subtracted from the height: 400 cm is 277 pixels, and
  // 289 - 277 - 5 puts the point at row 7.
  EXPECT_EQ(polygons[0].points.value(2), QPoint(5, 289 - 277 - 5));
  EXPECT_EQ(polygons[0].pen.Color, QColor(vls::vcl::Blue));
  EXPECT_EQ(polygons[0].pen.Width, 2);
  EXPECT_EQ(polygons[0].brush.Color, QColor(vls::vcl::White));
}

// Outlines that are only moved are compared exactly, since whole numbers are just subtracted; the
// one that is turned gets a tolerance for the rounding of the rotation.
TEST(StoredPreview, FramesOfSpecialOutlines) {
  // Already along +y: only moved.
  std::vector<double> x{10, 10, 60}, y{20, 120, 20};
  ToPreviewFrame(x, y);
  EXPECT_EQ(x, (std::vector<double>{0, 0, 50}));
  EXPECT_EQ(y, (std::vector<double>{0, 100, 0}));
  // Along -y: half a turn.
  x = {0, 0, 50};
  y = {100, 0, 100};
  ToPreviewFrame(x, y);
  EXPECT_NEAR(y[1] - y[0], 100, 1e-9);
  // First two points equal: not turned.
  x = {5, 5, 105};
  // Two equal points give no direction to turn to, so the first side is ignored and the outline
  // keeps its extent of 100 by 50.
  y = {5, 5, 55};
  const PreviewExtent e = ToPreviewFrame(x, y);
  EXPECT_EQ(x, (std::vector<double>{0, 0, 100}));
  EXPECT_DOUBLE_EQ(e.width, 100);
  // All points on one spot: scale 1, drawn as a dot in the corner.
  x = {3, 3, 3};
  // Both extents are 0 here, so a scale computed by dividing by them would not be a usable number.
  y = {4, 4, 4};
  EXPECT_DOUBLE_EQ(PreviewScale(ToPreviewFrame(x, y), 287, 289), 1.0);
}

TEST(StoredPreview, FewerThanTwoPointsPaintOnlyTheBackground) {
  vls::RecordingCanvas canvas;
  // The background is painted even when the function returns false, so an empty preview does not
  // keep the previous picture.
  EXPECT_FALSE(PaintPreview(canvas, 287, 289, {5}, {5}, 1.0));
  EXPECT_TRUE(canvas.opsOf(vls::CanvasOp::Polygon).isEmpty());
  EXPECT_EQ(canvas.opsOf(vls::CanvasOp::FillRect).size(), 1);
  std::vector<double> x{1}, y{2};
  const PreviewExtent e = ToPreviewFrame(x, y);
  EXPECT_EQ(e.width, 0);
  // With fewer than two points the frame leaves the input as it is: x stays 1 and is not moved to
  // 0.
  EXPECT_EQ(x, std::vector<double>{1});
}

}  // namespace
