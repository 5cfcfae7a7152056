// Vertex coordinates, angle questions, grids and the deviation report of the
// drawing build.

#include "construct/drawing/anglegrids.h"
#include "construct/drawing/coordinates.h"
#include "construct/drawing/deviation.h"
#include "construct/drawing/progress.h"
#include "tests/drawing/drawingtexts.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vls::drawing;

namespace {

// N x N distances from "i j d" triples, stored both ways.
DoubleRows Measured(int n, std::initializer_list<std::tuple<int, int, double>> pairs) {
  // Pairs that are not listed stay 0, which the tests below use for a distance that was not
  // measured.
  DoubleRows d(static_cast<size_t>(n), std::vector<double>(static_cast<size_t>(n), 0.0));
  for (const auto& [i, j, v] : pairs)
    d[static_cast<size_t>(i)][static_cast<size_t>(j)] = d[static_cast<size_t>(j)][static_cast<size_t>(i)] = v;
  return d;
}

TEST(CoordinateText, WritesFourDecimalsAndReadsBack) {
  // The third x rounds to zero and must be written without a minus sign, as "0.0000"; it then
  // reads back as exactly 0.
  const QString text = CoordinateText({0, 10.5, -0.00001}, {0, -3.25, 7});
  EXPECT_EQ(text, QStringLiteral("0.0000;0.0000;10.5000;-3.2500;0.0000;7.0000;"));
  std::vector<double> x, y;
  std::vector<bool> placed;
  ASSERT_TRUE(ReadCoordinateText(text, 3, x, y, placed));
  EXPECT_EQ(x, (std::vector<double>{0, 10.5, 0}));
  EXPECT_EQ(y, (std::vector<double>{0, -3.25, 7}));
}

TEST(CoordinateText, ReadingCases) {
  struct Case {
    const char* text;
    int n;
    bool complete;
    double x1;  // x of vertex 1 when complete
  };
  // An incomplete text marks no vertex as placed, not even those whose pairs were read whole. In
  // the last case the fields read as 0, 0, 1, 2, 3, 4, so vertex 1 is at (1, 2).
  const Case cases[] = {
      {"0;0;300;0;300;400;0;400;", 4, true, 300},
      {"0;0;10,5;1;2;3;", 3, true, 10.5},    // a decimal comma
      {"0;0;1;1;2;2;3;3;9;9;", 4, true, 1},  // further pairs ignored
      {"0;0;1;1;2;2;3;", 4, false, 0},       // the last vertex lacks its y
      {"0;0;1;1;2;2;3;3", 4, false, 0},      // the last field is not closed
      {"", 3, false, 0},
      {"a;b;1x;2;3;4;", 3, true, 1},  // leading numbers, 0 when none
  };
  for (const Case& c : cases) {
    std::vector<double> x, y;
    std::vector<bool> placed;
    EXPECT_EQ(ReadCoordinateText(QString::fromUtf8(c.text), c.n, x, y, placed), c.complete) << c.text;
    // The flags have one entry per vertex asked for, also when the text is empty.
    ASSERT_EQ(placed.size(), static_cast<size_t>(c.n));
    for (bool p : placed) EXPECT_EQ(p, c.complete) << c.text;
    // An incomplete text promises no coordinates, so x is looked at only after a complete one.
    if (c.complete) {
      EXPECT_DOUBLE_EQ(x[1], c.x1) << c.text;
    }
  }
}

TEST(Triangle, ThreeFourFiveStandsClockwiseOnSideAB) {
  std::vector<double> x, y;
  std::vector<bool> placed;
  // A is the origin and B lies straight along the y axis at (0, 3). With the right angle at B, C
  // comes to (4, 3), five from A.
  ASSERT_EQ(PlaceTriangle(Measured(3, {{0, 1, 3}, {1, 2, 4}, {0, 2, 5}}), x, y, placed), TriangleLayout::Placed);
  EXPECT_EQ(placed, (std::vector<bool>{true, true, true}));
  EXPECT_NEAR(x[1], 0, 1e-12);
  EXPECT_NEAR(y[1], 3, 1e-12);
  EXPECT_NEAR(x[2], 4, 1e-12);  // to the right of AB
  EXPECT_NEAR(y[2], 3, 1e-12);
}

TEST(Triangle, BrokenOrMissingSides) {
  std::vector<double> x, y;
  std::vector<bool> placed;
  // Sides of 1 and 1 cannot span 5, so the third vertex has no place.
  EXPECT_EQ(PlaceTriangle(Measured(3, {{0, 1, 1}, {1, 2, 1}, {0, 2, 5}}), x, y, placed), TriangleLayout::Contradictory);
  EXPECT_FALSE(placed[2]);
  // Without BC the side AB can still be laid down, so A and B are placed and only C is open.
  EXPECT_EQ(PlaceTriangle(Measured(3, {{0, 1, 3}, {0, 2, 5}}), x, y, placed), TriangleLayout::Incomplete);
  EXPECT_EQ(placed, (std::vector<bool>{true, true, false}));
  // Without AB there is nothing to lay the triangle on, and only A is placed.
  EXPECT_EQ(PlaceTriangle(Measured(3, {{1, 2, 3}, {0, 2, 5}}), x, y, placed), TriangleLayout::Incomplete);
  EXPECT_EQ(placed, (std::vector<bool>{true, false, false}));
}

TEST(Degeneracy, AllVerticesOnOneVerticalLine) {
  // Only x values are passed. Four equal ones give 4, the number of vertices, while the two
  // upright sides of a rectangle give 2.
  EXPECT_EQ(DegeneracyCount({0, 0, 0, 0}), 4);
  EXPECT_EQ(DegeneracyCount({0, 0, 400, 400}), 2);
}

// A recorder of the progress window.
struct ProgressLog : BuildProgress {
  // The text keeps its last value, while positions are kept in order so that a test can look at
  // the first.
  void SetText(const QString& t) override { text = t; }
  void SetPosition(int p) override { positions.push_back(p); }
  void Show() override { ++shown; }
  void Close() override { ++closed; }
  QString text;
  std::vector<int> positions;
  int shown = 0, closed = 0;
};

TEST(Refinement, ConvergesOnAPerturbedRectangle) {
  const DoubleRows d = Measured(4, {{0, 1, 300}, {1, 2, 400}, {2, 3, 300}, {3, 0, 400}, {0, 2, 500}, {1, 3, 500}});
  // The true corner is (400, 300). From (403, 298) the side BC measures about 403 for 400 and CD
  // about 298 for 300, while the distances that do not touch C still fit.
  std::vector<double> x{0, 0, 403, 400}, y{0, 300, 298, 0};  // vertex C off by (3, -2)
  ProgressLog progress;
  const RefineOutcome outcome = RefineLayout(d, x, y, &progress, QStringLiteral("минимизация ошибки"));
  EXPECT_TRUE(outcome.ran);
  EXPECT_GT(outcome.errorBefore, 0.5);
  EXPECT_LT(outcome.errorAfter, 0.01);
  EXPECT_NEAR(x[2], 400, 0.5);
  EXPECT_NEAR(y[2], 300, 0.5);
  EXPECT_EQ(progress.text, QStringLiteral("минимизация ошибки"));
  // The window must be opened and closed exactly once, with the bar starting at 0.
  EXPECT_EQ(progress.shown, 1);
  EXPECT_EQ(progress.closed, 1);
  EXPECT_EQ(progress.positions.front(), 0);
}

TEST(Refinement, LeavesANearlyExactLayoutAlone) {
  const DoubleRows d = Measured(4, {{0, 1, 300}, {1, 2, 400}, {2, 3, 300}, {3, 0, 400}, {0, 2, 500}});
  // An offset of 0.0001 on a side of 400 is 0.000025 percent, too little to start the refinement.
  // The coordinates are therefore compared for exact equality, and no progress window is needed.
  std::vector<double> x{0, 0, 400.0001, 400}, y{0, 300, 300, 0};
  const std::vector<double> before = x;
  const RefineOutcome outcome = RefineLayout(d, x, y, nullptr, QString());
  EXPECT_FALSE(outcome.ran);
  EXPECT_EQ(x, before);
}

TEST(AngleQuestions, StoredTextAndDiagonals) {
  EXPECT_EQ(ReadAngleQuestionText(QStringLiteral("0,2,")), (std::vector<int>{0, 2}));
  // A field that is no number reads as 0, and the 7 is dropped because no comma closes it.
  EXPECT_EQ(ReadAngleQuestionText(QStringLiteral(" 3,abc,7")), (std::vector<int>{3, 0}));
  EXPECT_TRUE(ReadAngleQuestionText(QString()).empty());
  // Both diagonals of a rectangle; the pair (0, 3) is its closing side.
  EXPECT_EQ(DiagonalCounts(Measured(4, {{0, 2, 5}, {1, 3, 5}, {0, 3, 4}}), 4), (std::vector<int>{1, 1, 1, 1}));
  // Vertices with a count of 0, here A and C, become the lines. The stored numbers are places
  // among these lines and not vertices: 1 ticks C, although vertex 1 is B.
  const AngleQuestions q = BuildAngleQuestions({0, 1, 0, 2}, {1, 5}, false);
  EXPECT_EQ(q.lines, (QStringList{"A", "C"}));
  EXPECT_EQ(q.checked, (std::vector<bool>{false, true}));  // line 5 does not exist
  EXPECT_EQ(q.vertices, (std::vector<int>{0, 2}));
}

TEST(AngleQuestions, MirrorPutsTheVertexAcrossItsNeighbours) {
  std::vector<double> x{0, 0, 100, 100}, y{0, 100, 100, 0};
  // B is (0, 100) and D is (100, 0), so the mirror line is x + y = 100 and C goes from (100, 100)
  // to the origin.
  MirrorVertex(x, y, 2);  // C mirrored in the line BD
  EXPECT_NEAR(x[2], 0, 1e-9);
  EXPECT_NEAR(y[2], 0, 1e-9);
  std::vector<double> cx{0, 0, 0, 100}, cy{0, 100, 100, 0};
  MirrorVertex(cx, cy, 2);  // coincides with its previous vertex: stays
  EXPECT_EQ(cx[2], 0);
  EXPECT_EQ(cy[2], 100);
}

TEST(Grids, PointsAndAnglesOfAClockwiseSquare) {
  const std::vector<double> x{0, 0, 100, 100}, y{0, 100, 100, 0};
  const auto angles = VertexAnglesOf(x, y);
  for (double a : angles) EXPECT_NEAR(a, M_PI / 2, 1e-12);
  // The rows are a heading and one per vertex, so row 3 is C. The angles come in radians and are
  // written in degrees.
  const auto rows = AnglesGridRows(angles, 1, false, QStringLiteral("Угол"), QStringLiteral("Градусы"));
  ASSERT_EQ(rows.size(), 5);
  EXPECT_EQ(rows[0], (QStringList{"Угол", "Градусы"}));
  EXPECT_EQ(rows[3], (QStringList{"C", "90.0"}));
  // With the last argument true the rows are labelled by number, counted from 1, so row 2 is
  // vertex B at (0, 100).
  const auto points = PointsGridRows(x, y, 2, true);
  EXPECT_EQ(points[0], (QStringList{"", "X", "Y"}));
  EXPECT_EQ(points[2], (QStringList{"2", "0.00", "100.00"}));
  // A vertex on its previous vertex takes the direction 0 for that side: the
  // turn to the next vertex, 45 degrees below it, is read as 315 degrees.
  const auto dup = VertexAnglesOf({0, 0, 0, 100}, {0, 100, 100, 0});
  EXPECT_NEAR(dup[2], 7 * M_PI / 4, 1e-12);
}

// Vertices on the x axis at the given positions.
DeviationReport Report(const DoubleRows& d, std::vector<double> x, int mode = 0, double limit = 1.0) {
  // All y are 0, so the built length of a pair is simply the difference of its x values.
  return MeasureDeviationReport(d, x, std::vector<double>(x.size(), 0.0), mode, limit, 1, vls::test::RussianTexts());
}

TEST(DeviationReport, MeanOverSignificantPairsAndLargest) {
  // Pairs deviating by 0.005 % and 0.5 %.
  const DoubleRows d = Measured(3, {{0, 1, 1000}, {1, 2, 1000}});
  // AB is built as 1000.05, off by 0.005 percent, and BC as 1005, off by 0.5. Just the second
  // counts as significant, yet the first still adds to the sum: (0.005 + 0.5) / 1 = 0.505. Mode 1
  // reports the largest deviation instead, 0.5.
  const std::vector<double> x{0, 1000.05, 2005.05};
  const DeviationReport mean = Report(d, x);
  EXPECT_EQ(mean.significant, 1);
  EXPECT_NEAR(mean.reported, 0.505, 1e-9);
  EXPECT_EQ(mean.caption, QStringLiteral("Ошибка построения: 0.5 %"));
  EXPECT_NEAR(Report(d, x, 1).reported, 0.5, 1e-9);
}

TEST(DeviationReport, NothingSignificantReportsZero) {
  // The single pair is off by 0.005 percent, below what counts, so the result is a plain zero and
  // no line on the canvas.
  const DeviationReport r = Report(Measured(2, {{0, 1, 1000}}), {0, 1000.05});
  EXPECT_EQ(r.caption, QStringLiteral("Ошибка построения: 0 %"));
  EXPECT_EQ(r.reported, 0);
  EXPECT_FALSE(r.canvasLine);
}

TEST(DeviationReport, CanvasRedFromOnePercentLabelRedAboveTheLimit) {
  const DoubleRows d = Measured(2, {{0, 1, 100}});
  // 101 for 100 is exactly 1 percent. That is enough for the red canvas line, but the label turns
  // red only above its limit, which is 1 here and 0.5 in the next call.
  const DeviationReport atOne = Report(d, {0, 101});
  EXPECT_TRUE(atOne.canvasRed);
  EXPECT_FALSE(atOne.labelRed);
  EXPECT_TRUE(Report(d, {0, 101}, 0, 0.5).labelRed);
  EXPECT_FALSE(Report(d, {0, 100.5}).canvasRed);
}

TEST(DeviationReport, SidesTreeTexts) {
  const DoubleRows d = Measured(3, {{0, 1, 350}, {1, 2, 300}, {0, 2, 651.505}});
  // AB is 0.5 short of 350, or -0.14 percent, and BC is 2 over 300, or +0.67 percent. AC is off by
  // 0.005 in 651.505, too little to show, so its text holds the measured length alone. The
  // trailing blanks are part of each expected text.
  const std::vector<double> x{0, 349.5, 651.5}, y(3, 0.0);
  EXPECT_EQ(*PairDeviationText(d, x, y, 0, 1, 1, false),
            QStringLiteral("AB:350.0=> 349.5 [-0.1 %]") + QString(14, u' '));
  EXPECT_EQ(*PairDeviationText(d, x, y, 1, 2, 1, false),
            QStringLiteral("BC:300.0=> 302.0 [+0.7 %]") + QString(13, u' '));
  EXPECT_EQ(*PairDeviationText(d, x, y, 0, 2, 1, false), QStringLiteral("AC:651.5") + QString(44, u' '));
  // A pair without a measured distance has no text at all, which is why the result is an optional.
  EXPECT_FALSE(PairDeviationText(Measured(3, {}), x, y, 0, 1, 1, false).has_value());
}

}  // namespace
