// The cut layout: seam record, vertex pairs, strips and pieces, curves and
// the cut figures, and the figures stored in the order row.

#include "construct/cut/cutcurves.h"
#include "construct/cut/cutfigures.h"
#include "construct/cut/figurestore.h"
#include "construct/cut/ordercut.h"
#include "construct/drawing/drawingstate.h"
#include "construct/cut/seampairs.h"
#include "construct/cut/seamrecord.h"
#include "construct/cut/striplayout.h"
#include "tests/support/schematest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

using namespace vls::cut;

namespace {

// --- seam record -----------------------------------------------------------

TEST(SeamRecord, WritersReplaceInPlaceOrAppend) {
  // The fields are written as layout 1, reference 3, pair 5, a 1 that none of these settings
  // supplies, side 1 and the offset. The next test shows the same 1 with default settings.
  SeamSettings s;
  s.layout = 1;
  s.reference = 3;
  s.pair = 5;
  s.side = 1;
  s.offsetText = QStringLiteral("12.5");
  const QString rec = SeamRecordText(s);
  EXPECT_EQ(rec, QStringLiteral("Shov(1,3,5,1,1,12.5);"));
  struct Case {
    const char* name;
    const char* text;
    const char* want;
  };
  // The text is a row of records ended by ";". Where a seam record exists it is replaced at its
  // place, also when blanks stand before it, and those blanks go. Without one the new record comes
  // after the last complete record.
  const Case cases[] = {
      {"appended after the last side record", "Last=4;0_1=300;1_2=400;2_3=300;3_0=400;",
       "Last=4;0_1=300;1_2=400;2_3=300;3_0=400;Shov(1,3,5,1,1,12.5);"},
      {"kept between two records", "Last=4;Shov(0,0,0,1,0,0);0_1=300;", "Last=4;Shov(1,3,5,1,1,12.5);0_1=300;"},
      {"every seam record replaced", "Last=4;Shov(0,1,2,1,0,7);0_1=300;  Shov(1,0,0,1,1,3);",
       "Last=4;Shov(1,3,5,1,1,12.5);0_1=300;Shov(1,3,5,1,1,12.5);"},
      {"text after the last ; dropped", "Last=4;0_1=300;tail", "Last=4;0_1=300;Shov(1,3,5,1,1,12.5);"},
      {"empty text", "", "Shov(1,3,5,1,1,12.5);"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WithSeamRecord(QString::fromUtf8(c.text), rec), QString::fromUtf8(c.want)) << c.name;
}

TEST(SeamRecord, OffsetKeepsItsDecimalsWhenWrittenAgain) {
  struct Case {
    const char* offset;
    const char* written;
  };
  // The offset goes out as the number read from the start of the text, so "7.25cm" is written as
  // 7.25. Text without a number gives 0, and so does 1e999, which is too large for a double.
  for (const Case& c : {Case{"12.5", "12.5"}, Case{"20", "20"}, Case{"", "0"}, Case{"abc", "0"}, Case{"7.25cm", "7.25"},
                        Case{"1e999", "0"}}) {
    SeamSettings s;
    s.offsetText = QString::fromUtf8(c.offset);
    EXPECT_EQ(SeamRecordText(s), QStringLiteral("Shov(0,0,0,1,0,%1);").arg(QString::fromUtf8(c.written))) << c.offset;
  }
}

TEST(SeamRecord, ReloadReadsEveryRecordFieldByField) {
  struct Case {
    const char* name;
    const char* text;
    int layout, reference, pair, side;
    const char* offset;
  };
  // A seam record in first place is passed over, which is why the other texts begin with a
  // different record. Without a seam record the offset text is empty, whereas a written 0 comes
  // back as "0". The offset is kept as text, so "r" survives although the number fields beside it
  // read as 0.
  const Case cases[] = {
      {"none: the reset values", "Last=4;0_1=300;", 0, 0, 0, 0, ""},
      {"right offset page", "Last=4;Shov(1,3,5,1,1,20);", 1, 3, 5, 1, "20"},
      {"offset text as it stands", "Last=4;Shov(0,0,0,1,0,12.5);", 0, 0, 0, 0, "12.5"},
      {"layout 2 reads as perpendicular", "Last=4;Shov(2,1,0,1,0,0);", 2, 1, 0, 0, "0"},
      {"four fields leave side and offset", "Last=4;Shov(1,2,3,1);", 1, 2, 3, 0, ""},
      {"the later record wins", "Last=4;Shov(0,1,2,1,0,7);0_1=3;Shov(1,0,4,1,1,3);", 1, 0, 4, 1, "3"},
      {"the first record is not a seam record", "Shov(1,1,1,1,1,1);0_1=300;", 0, 0, 0, 0, ""},
      // A blank before the tag: recognised, but the fields are read shifted by one character.
      {"leading blank", "Last=4; Shov(1,2,3,1,1,9);", 0, 1, 2, 1, "1"},
      {"non-numbers read as 0", "Last=4;Shov(x,y,z,1,q,r);", 0, 0, 0, 0, "r"},
  };
  for (const Case& c : cases) {
    const SeamSettings s = SeamSettingsOfText(QString::fromUtf8(c.text));
    EXPECT_EQ(s.layout, c.layout) << c.name;
    EXPECT_EQ(s.reference, c.reference) << c.name;
    EXPECT_EQ(s.pair, c.pair) << c.name;
    EXPECT_EQ(s.side, c.side) << c.name;
    EXPECT_EQ(s.offsetText, QString::fromUtf8(c.offset)) << c.name;
  }
  // The leading "L;" fills the first place, where a seam record would not be read. Layout 2 is the
  // value that means perpendicular, and offset() turns the kept text into a number.
  EXPECT_TRUE(SeamSettingsOfText(QStringLiteral("L;Shov(2,0,0,1,0,0);")).perpendicular());
  EXPECT_DOUBLE_EQ(SeamSettingsOfText(QStringLiteral("L;Shov(0,0,0,1,0,12.5);")).offset(), 12.5);
}

// --- vertex pairs and seam direction -----------------------------------------

std::vector<SeamRefRow> RowsOf(const Rows& x) {
  // The running number goes on from contour to contour. With a room of 4 points and a hole of 12,
  // the hole's points get 4 to 15.
  std::vector<SeamRefRow> rows;
  int n = 0;
  for (size_t c = 0; c < x.size(); ++c)
    for (size_t i = 0; i < x[c].size(); ++i) rows.push_back({n++, {static_cast<int>(c), static_cast<int>(i)}});
  return rows;
}

// A 400 x 600 room, its side AB along +y.
const Rows kRoomX{{0, 0, 400, 400}};
// Together with kRoomX this gives A (0, 0), B (0, 600), C (400, 600) and D (400, 0), clockwise
// with y upwards.
const Rows kRoomY{{0, 600, 600, 0}};

TEST(SeamPairs, QuadrilateralListsSidesThenDiagonals) {
  const auto rows = RowsOf(kRoomX);
  EXPECT_EQ(SeamPairCount(4), 7);
  // Four sides come first, then the pairs AC, AD and BD, which makes 7. A and D occur twice:
  // position 3 is the closing side from point 3 to point 0, position 5 runs from 0 to 3. Both are
  // named AD, so a name alone does not identify a position.
  const char* names[] = {"AB", "BC", "CD", "AD", "AC", "AD", "BD"};
  const int first[] = {0, 1, 2, 3, 0, 0, 1};
  const int second[] = {1, 2, 3, 0, 2, 3, 3};
  for (int p = 0; p < 7; ++p) {
    const auto pair = SeamPairAt(4, p);
    ASSERT_TRUE(pair) << p;
    EXPECT_EQ(SeamPairName(rows, *pair, false), QString::fromLatin1(names[p])) << p;
    EXPECT_EQ(pair->a, first[p]) << p;
    EXPECT_EQ(pair->b, second[p]) << p;
  }
  // Positions run from 0 to count - 1; outside them there is no pair, and the result must be
  // tested before use.
  EXPECT_FALSE(SeamPairAt(4, 7));
  EXPECT_FALSE(SeamPairAt(4, -1));
  // With the last argument true the vertices are named by number, counted from 1: A and C give
  // "13".
  EXPECT_EQ(SeamPairName(rows, *SeamPairAt(4, 4), true), QStringLiteral("13"));
}

TEST(SeamPairs, ChoiceGivesAngleMainPointAndCaptionRows) {
  const auto rows = RowsOf(kRoomX);
  struct Case {
    long long position;
    bool perpendicular;
    double theta;
    int mainPoint;
    int u, v;
  };
  const double pi = std::numbers::pi;
  // The angle is measured from +y towards +x, as atan2(dx, dy). AB has dx 0 and dy 600, so 0; BC
  // has dx 400 and dy 0, so pi / 2; A to C gives atan2(400, 600). The perpendicular choice takes
  // pi / 2 off. For the pairs beyond the sides the caption rows come in reverse, as 2, 0 for AC.
  const Case cases[] = {
      {0, false, 0.0, 0, 0, 1},          // AB straight up
      {1, false, pi / 2, 1, 1, 2},       // BC along +x
      {3, false, -pi / 2, 3, 3, 0},      // closing pair D -> A
      {5, false, pi / 2 - pi, 0, 3, 0},  // A -> D turned by pi: the closing side's direction
      {4, false, std::atan2(400, 600), 0, 2, 0},
      {0, true, -pi / 2, 0, 0, 1},
      {99, false, 0.0, 0, 0, 0},  // no pair: angle 0, main point (0, 0)
  };
  for (const Case& c : cases) {
    const SeamChoice ch = ChooseSeamPair(rows, kRoomX, kRoomY, c.position, c.perpendicular, false);
    EXPECT_NEAR(ch.theta, c.theta, 1e-12) << c.position;
    EXPECT_EQ(ch.main.point, c.mainPoint) << c.position;
    EXPECT_EQ(ch.captionU, c.u) << c.position;
    EXPECT_EQ(ch.captionV, c.v) << c.position;
  }
  // Position 5 lies on the closing side: the same direction as position 3.
  const double a = ChooseSeamPair(rows, kRoomX, kRoomY, 3, false, false).theta;
  const double b = ChooseSeamPair(rows, kRoomX, kRoomY, 5, false, false).theta;
  // Sine and cosine are compared instead of the angles, so two angles a full turn apart would
  // still count as one direction.
  EXPECT_NEAR(std::cos(a), std::cos(b), 1e-12);
  EXPECT_NEAR(std::sin(a), std::sin(b), 1e-12);
}

TEST(SeamPairs, ImportedSideNumberFindsItsPair) {
  const auto rows = RowsOf(kRoomX);
  // Side 1 stays position 1, but the closing side 3 becomes position 5 and not 3. A quadrilateral
  // has sides 0 to 3, so 4 finds nothing.
  EXPECT_EQ(PositionOfImportedSide(rows, kRoomX, 1, false), 1);
  EXPECT_EQ(PositionOfImportedSide(rows, kRoomX, 3, false), 5);  // the closing side's second occurrence
  EXPECT_FALSE(PositionOfImportedSide(rows, kRoomX, 4, false));
}

// --- strips and pieces -------------------------------------------------------

struct Room {
  // x[c][i] and y[c][i] are one vertex, so both tables need the same shape. Contour 0 is the room;
  // the tests add a hole as contour 1.
  Rows x, y;
};

// Starts at the origin with side AB going up, the same vertex order as the 400 x 600 room above.
Room Rect(double w, double h) { return {{{0, 0, w, w}}, {{0, h, h, 0}}}; }

// The flag given here replaces whatever st.perpendicular held, so that the seam choice and the
// strip settings agree. The pair is a position in the list of seam pairs; 0 is side AB and gives
// upright seams in a Rect.
CutLayout Lay(const Room& r, StripSettings st, long long pair = 0, bool perpendicular = false) {
  st.perpendicular = perpendicular;
  const SeamChoice choice = ChooseSeamPair(RowsOf(r.x), r.x, r.y, pair, perpendicular, false);
  return LayStrips(r.x, r.y, static_cast<int>(r.x.size()), choice, st);
}

// Piece coordinates are integers in thousandths of a centimetre, hence the division by 1000. The
// widths are sorted because the order of the pieces is not what the tests check. Each piece must
// have at least one point, as p[0] is read unasked.
std::vector<double> PieceWidths(const CutLayout& m) {
  std::vector<double> w;
  for (const auto& p : m.pieces) {
    ClipperLib::cInt lo = p[0].X, hi = p[0].X;
    for (const auto& q : p) lo = std::min(lo, q.X), hi = std::max(hi, q.X);
    w.push_back(static_cast<double>(hi - lo) / 1000.0);
  }
  std::sort(w.begin(), w.end());
  return w;
}

TEST(StripLayout, LaysStripsAndPieces) {
  struct Case {
    const char* name;
    Room room;
    StripSettings st;
    int seamCount;
    std::vector<double> seams;   // seam positions
    std::vector<double> pieces;  // piece widths, ascending
    // The width left for the last strip as a share of the roll: 80 of 320 gives 0.25. It is 0
    // where no seam is laid.
    double lastFraction;
  };
  StripSettings roll320;
  roll320.rollWidth = 320;
  StripSettings allowance5 = roll320;
  allowance5.seamAllowance = 5;
  StripSettings centre = roll320;
  // Reference 1 puts a seam on the centre line: at 200 in a 400 cm room, leaving 200 / 320 = 0.625
  // for the last strip.
  centre.reference = 1;
  StripSettings noTexture = roll320;
  noTexture.textureKnown = false;
  StripSettings offsetRight = roll320;
  offsetRight.offsetSide = 1;
  // On side 1 an offset of 20 moves the first seam to 20 and the next to 20 + 320 = 340. The rest
  // is 400 - 340 = 60, or 0.1875 of the roll.
  offsetRight.offset = 20;
  // With an allowance of 5 the first strip loses it on one edge and later ones on both: 320 - 5 =
  // 315, then steps of 310 to 625 and 935, with 65 left of 1000. An absorbed rest still counts its
  // seam: 640.5 has seams at 320 and 640 but two pieces, the second 320.5 wide.
  const Case cases[] = {
      {"600 x 400 on a 320 roll", Rect(400, 600), roll320, 1, {320}, {80, 320}, 0.25},
      {"allowance 5: steps 315 then 310",
       Rect(1000, 300),
       allowance5,
       3,
       {315, 625, 935},
       {65, 310, 310, 315},
       65.0 / 320},
      {"seam on the centre line", Rect(400, 600), centre, 1, {200}, {200, 200}, 0.625},
      {"offset to the right", Rect(400, 600), offsetRight, 2, {20, 340}, {20, 60, 320}, 0.1875},
      {"narrower than one strip", Rect(300, 200), roll320, 0, {}, {300}, 0},
      {"no texture: one sheet", Rect(1200, 200), noTexture, 0, {}, {1200}, 0},
      // The 0.5 cm rest joins the last strip: no piece narrower than it.
      {"narrow rest absorbed", Rect(640.5, 200), roll320, 2, {320, 640}, {320, 320.5}, 0.5 / 320},
  };
  for (const Case& c : cases) {
    const CutLayout m = Lay(c.room, c.st);
    ASSERT_FALSE(m.refused) << c.name;
    EXPECT_EQ(m.seamCount, c.seamCount) << c.name;
    ASSERT_EQ(m.seamPositions.size(), c.seams.size()) << c.name;
    for (size_t i = 0; i < c.seams.size(); ++i) EXPECT_NEAR(m.seamPositions[i], c.seams[i], 1e-9) << c.name;
    const auto widths = PieceWidths(m);
    ASSERT_EQ(widths.size(), c.pieces.size()) << c.name;
    // The tolerance is one thousandth here because the widths come from rounded integer
    // coordinates; the seam positions are doubles and are held to 1e-9.
    for (size_t i = 0; i < widths.size(); ++i) EXPECT_NEAR(widths[i], c.pieces[i], 1e-3) << c.name;
    EXPECT_NEAR(m.lastStripFraction, c.lastFraction, 1e-9) << c.name;
  }
}

TEST(StripLayout, SeamEndsLinesAndPieceNames) {
  const CutLayout m = Lay(Rect(400, 600), [] {
    StripSettings s;
    s.rollWidth = 320;
    return s;
  }());
  ASSERT_EQ(m.seamEnds.size(), 2u);
  for (const SeamEnd& e : m.seamEnds) {
    // A seam end is given in centimetres, while the seam line further down has the same 320 as
    // 320000 thousandths.
    EXPECT_EQ(e.x, 320);
    EXPECT_EQ(e.strip, 0);
    EXPECT_EQ(e.contour, 0);
  }
  // The seam crosses side BC (point 1) and side DA (point 3).
  std::vector<int> points{m.seamEnds[0].point, m.seamEnds[1].point};
  std::sort(points.begin(), points.end());
  EXPECT_EQ(points, (std::vector<int>{1, 3}));
  ASSERT_EQ(m.seamLines.size(), 1u);
  const SeamLine& l = m.seamLines[0];
  EXPECT_EQ(l.x1, 320000);
  EXPECT_EQ(l.x2, 320000);
  // Numbers and names are compared as sets, so it does not matter at which end the line starts.
  // Numbering goes on after vertices 0 to 3 and naming after D.
  EXPECT_EQ(std::set<int>({l.number1, l.number2}), std::set<int>({4, 5}));  // after the four vertices
  EXPECT_EQ(std::set<QString>({l.name1, l.name2}), std::set<QString>({"E", "F"}));
  EXPECT_NEAR(m.seamLength, 600, 1e-9);
  // Every point of both pieces is a vertex or a seam end, so all are named.
  for (const auto& piece : m.pieceOutlines)
    for (const CutPoint& p : piece) EXPECT_FALSE(p.name.isEmpty());
  // The seamed outline holds the two seam ends after the vertices they follow.
  ASSERT_EQ(m.seamedX.size(), 1u);
  // Four vertices and the two seam ends make six points.
  EXPECT_EQ(m.seamedX[0].size(), 6u);
}

TEST(StripLayout, OneSheetNamesTheVertices) {
  StripSettings s;
  s.rollWidth = 320;
  // A 300 cm room fits under the 320 roll, so the single piece is the room itself and its outline
  // keeps the vertex order.
  const CutLayout m = Lay(Rect(300, 200), s);
  ASSERT_EQ(m.pieceOutlines.size(), 1u);
  QStringList names;
  for (const CutPoint& p : m.pieceOutlines[0]) names.append(p.name);
  EXPECT_EQ(names, (QStringList{"A", "B", "C", "D"}));
}

TEST(StripLayout, AllowanceThatLeavesNoAdvanceStepsOneRoll) {
  // Regression: an allowance as wide as the roll laid no seam at all.
  struct Case {
    double width, roll, allowance, shrink;
    std::vector<double> seams;
    bool wrongData, reset;
  };
  // The first step is the roll less one allowance, later steps the roll less two: 320 with 100
  // gives 220, then 120 each up to 940. A step that comes to 0 or less is replaced by one roll, so
  // 300 gives 20 and then 340, 660, 980. The sign of the allowance does not matter. With shrink
  // 0.5 the strip is 640 and the allowance 320, hence 320 and then 960.
  const Case cases[] = {
      {500, 100, 100, 0, {100, 200, 300, 400}, true, false},  // every step one roll
      {1000, 320, 160, 0, {160, 480, 800}, true, false},      // half the roll: later steps one roll
      {1000, 320, -160, 0, {160, 480, 800}, true, false},
      {1000, 320, 300, 0, {20, 340, 660, 980}, true, false},
      {1000, 320, 100, 0, {220, 340, 460, 580, 700, 820, 940}, false, false},
      {1000, 320, 400, 0, {320, 640, 960}, true, true},  // wider than the roll: laid without allowance
      {1000, 320, 160, 0.5, {320, 960}, true, false},    // the shrink widens strip and allowance alike
  };
  for (const Case& c : cases) {
    StripSettings s;
    s.rollWidth = c.roll;
    s.seamAllowance = c.allowance;
    s.shrinkAcross = c.shrink;
    const CutLayout m = Lay(Rect(c.width, 300), s);
    ASSERT_FALSE(m.refused) << c.allowance;
    EXPECT_EQ(m.allowanceReset, c.reset) << c.allowance;
    // The message comes with a layout that was still made, so refused and messageText have to be
    // looked at separately.
    EXPECT_EQ(m.messageText, c.wrongData ? std::optional(WrongDataText) : std::nullopt) << c.allowance;
    ASSERT_EQ(m.seamPositions.size(), c.seams.size()) << c.allowance;
    for (size_t i = 0; i < c.seams.size(); ++i) EXPECT_NEAR(m.seamPositions[i], c.seams[i], 1e-6) << c.allowance;
  }
}

TEST(StripLayout, RollWidthThatIsNoNumberIsRefused) {
  // Regression: a roll width that is no number was quietly taken as 100 cm.
  for (double roll :
       {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(), std::nan("")}) {
    StripSettings s;
    s.rollWidth = roll;
    const CutLayout m = Lay(Rect(1000, 300), s);
    // Here the message goes with a refusal: no pieces are laid, unlike the allowance cases above,
    // which carry the same text.
    EXPECT_TRUE(m.refused) << roll;
    EXPECT_EQ(m.messageText, WrongDataText) << roll;
    EXPECT_TRUE(m.pieces.empty()) << roll;
  }
}

TEST(StripLayout, ExtremeSettingsStayBounded) {
  struct Case {
    double roll, allowance, offset;
  };
  // The allowance of 159.999999 leaves later steps of 320 - 319.999998 = 0.000002, which would
  // take some 420 million seams to cross 1000. A roll of 1e-300 or an offset of 1e300 would
  // likewise run without end if the strips were not limited.
  const Case cases[] = {{1e-300, 0, 0},
                        {320, 0, 1e300},
                        {320, 0, -1e300},
                        {320, 159.999999, 0},
                        {std::nan(""), 0, 0},
                        {std::numeric_limits<double>::infinity(), 0, 0},
                        {320, std::nan(""), std::nan("")}};
  for (const Case& c : cases) {
    StripSettings s;
    s.rollWidth = c.roll;
    s.seamAllowance = c.allowance;
    s.offset = c.offset;
    const CutLayout m = Lay(Rect(1000, 300), s);
    // Just the bound is checked, whether the settings were laid or refused.
    EXPECT_LE(m.seamCount, MaxStrips) << c.roll << " " << c.offset;
  }
}

TEST(StripLayout, RightEdgeReferenceStepsBackIntoTheCeiling) {
  StripSettings s;
  s.rollWidth = 320;
  s.reference = 4;
  // Perpendicular to AB: the turned room is 600 wide; x0 = 600 - 320 - 320 = -40, then 280.
  const CutLayout m = Lay(Rect(400, 600), s, 0, true);
  ASSERT_FALSE(m.seamPositions.empty());
  EXPECT_NEAR(m.width, 600, 1e-9);
  // The start at -40 lies outside the room and is not listed. The first seam is at 280, and 280 +
  // 320 = 600 ends the last strip on the right edge.
  EXPECT_NEAR(m.seamPositions[0], 280, 1e-9);
}

TEST(StripLayout, SeamEndsTakeTheEdgeTheyLieOn) {
  // An arrow: vertices (320, 300) and (320, 0) sit on the seam with the contour
  // going on through them in x; each seam end takes its own vertex.
  Room arrow{{{0, 0, 320, 640, 320}}, {{0, 300, 300, 150, 0}}};
  StripSettings s;
  // This width puts the seam at x = 320, straight through two vertices. Each of them belongs to
  // two sides, so the seam end could be credited to either.
  s.rollWidth = 320;
  const CutLayout m = Lay(arrow, s);
  ASSERT_EQ(m.seamEnds.size(), 2u);
  for (const SeamEnd& e : m.seamEnds) EXPECT_EQ(e.contour, 0);
  std::vector<int> points{m.seamEnds[0].point, m.seamEnds[1].point};
  std::sort(points.begin(), points.end());
  EXPECT_EQ(points, (std::vector<int>{2, 4}));  // the two vertices on the seam
}

// A hole given point by point (an imported one) has no corners to name: its
// points keep their running numbers but no names, and the seam ends, numbered
// after every contour point, are named on from the room's corners.
TEST(StripLayout, HolePointsGetNoNamesAndSeamEndsFollowTheCorners) {
  Room room = Rect(400, 600);
  room.x.push_back({});
  room.y.push_back({});
  for (int i = 0; i < 12; ++i) {
    // A circle of 12 points around (100, 300) with radius 20. It spans x 80 to 120, well left of
    // the seam at 320, so the seam still has one line.
    room.x[1].push_back(100 + 20 * std::cos(2 * std::numbers::pi * i / 12));
    room.y[1].push_back(300 + 20 * std::sin(2 * std::numbers::pi * i / 12));
  }
  for (const bool hole : {false, true}) {
    StripSettings s;
    s.rollWidth = 320;
    // One flag per contour: 0 for the room, 1 for the hole given by points.
    if (hole) s.pointListContours = {0, 1};
    const CutLayout m = Lay(room, s);
    ASSERT_EQ(m.seamLines.size(), 1u) << hole;
    // Four corners and 12 hole points take the numbers 0 to 15, so the first seam end is 16 in
    // both runs. Only the names differ: with the hole's points named, A to P are used up and Q
    // follows; without them E follows D.
    EXPECT_EQ(m.seamLines[0].number1, 16) << hole;
    EXPECT_EQ(m.seamLines[0].name1, hole ? "E" : "Q");
    EXPECT_EQ(m.seamLines[0].name2, hole ? "F" : "R");
    for (const auto& piece : m.pieceOutlines)
      for (const CutPoint& p : piece)
        if (p.number >= 4 && p.number < 16) {
          EXPECT_EQ(p.name.isEmpty(), hole) << p.number;
        }
  }
}

TEST(StripLayout, FilmSizeShrinksAcrossAndAlong) {
  StripSettings s;
  s.rollWidth = 320;
  s.shrinkAcross = 0.2;
  s.shrinkAlong = 0.1;
  CutLayout m = Lay(Rect(400, 600), s);
  // The strip is as wide as the room after stretching, so no seam is needed.
  EXPECT_NEAR(m.stripWidth, 400, 1e-9);  // 320 stretched by 1 / 0.8
  // Changes the layout in place, so the stretched width has to be checked before. Across, 400 x
  // 0.8 = 320; along, 600 x 0.9 = 540.
  ToFilmSize(m);
  EXPECT_NEAR(m.stripWidth, 320, 1e-9);
  EXPECT_NEAR(m.cutX[0][2], 320, 1e-9);
  EXPECT_NEAR(m.cutY[0][1], 540, 1e-9);
  EXPECT_TRUE(m.seamLines.empty());  // one strip covers the 400 cm
}

// --- curves ------------------------------------------------------------------

Room Polygon(int n, double r) {
  // A regular n-sided polygon around (r, r), which keeps its coordinates from going below 0. It
  // starts at (2r, r) and runs counterclockwise, the opposite way to Rect.
  Room p{{{}}, {{}}};
  for (int i = 0; i < n; ++i) {
    p.x[0].push_back(r + r * std::cos(2 * std::numbers::pi * i / n));
    p.y[0].push_back(r + r * std::sin(2 * std::numbers::pi * i / n));
  }
  return p;
}

TEST(CutCurves, AngleCountAndCurveLength) {
  const Room rect = Rect(400, 600);
  const Room circle = Polygon(36, 100);
  const Room hexagon = Polygon(6, 100);
  // The chord of a regular polygon is 2 r sin(pi / n), about 17.4 for 36 sides. For the hexagon it
  // equals the radius.
  const double side36 = 2 * 100 * std::sin(std::numbers::pi / 36);
  const double side6 = 100;
  struct Case {
    const char* name;
    const Room* room;
    CurveSettings st;
    int angles;
    double length;
    int inside;
  };
  CurveSettings plain;
  CurveSettings detect;
  // The 36-gon turns 10 degrees at each vertex and its sides are shorter than 50, so all of it
  // passes as one curve. The corners of the rectangle turn by 90 degrees.
  detect.detect = true;
  detect.window = 5;
  detect.maxSegment = 50;
  detect.maxTurn = 15;
  CurveSettings chosen;
  // Sides 2 and 3 meet in one vertex. That vertex lies inside the curve and is no angle, so 6 - 1
  // = 5 remain.
  chosen.chosenSides = QStringLiteral("2;3;");
  CurveSettings harpoon3 = chosen;
  // With type 3 the angle count is 0, while the length and the inside vertex stay as for the plain
  // choice.
  harpoon3.harpoonType = 3;
  CurveSettings inForce;
  // The curve points already known from the construction come off the corners: 4 - 2 = 2.
  inForce.curveVertexCount = 2;
  CurveSettings tail;
  tail.chosenSides = QStringLiteral("2;3");  // text after the last ";" is ignored
  CurveSettings whole;
  // Choosing the whole outline gives angle count -1, not 0, and all six vertices count as inside.
  // A whole outline found by detection gives 0 instead.
  whole.chosenSides = QStringLiteral("0;1;2;3;4;5;");
  const Case cases[] = {
      {"rectangle, no detection", &rect, plain, 4, 0, 0},
      {"36-gon detected as one curve", &circle, detect, 0, 36 * side36, 0},
      {"hexagon sides 2 and 3 chosen", &hexagon, chosen, 5, 2 * side6, 1},
      {"harpoon type 3", &hexagon, harpoon3, 0, 2 * side6, 1},
      {"construction's curve points in force", &rect, inForce, 2, 0, 2},
      {"unterminated number ignored", &hexagon, tail, 6, side6, 0},
      {"every side chosen", &hexagon, whole, -1, 6 * side6, 6},
  };
  for (const Case& c : cases) {
    const CurveResult r = CountCurves(c.room->x, c.room->y, 1, 1, c.st);
    EXPECT_EQ(r.angleCount, c.angles) << c.name;
    EXPECT_NEAR(r.length, c.length, 1e-6) << c.name;
    EXPECT_EQ(r.curveVertexCount, c.inside) << c.name;
  }
  // A hole given point by point (a 12-gon imported from a drawing) has no
  // corners of the room, whichever way they are counted: its vertices are
  // among the construction's curve points, the detection counts none of
  // them, and sides chosen on it take none away.
  Room holed = rect;
  const Room ring = Polygon(12, 20);
  holed.x.push_back(ring.x[0]);
  holed.y.push_back(ring.y[0]);
  // Moves the ring's centre from (20, 20) to (120, 120), so that it lies inside the 400 x 600
  // room.
  for (auto& v : holed.x[1]) v += 100;
  for (auto& v : holed.y[1]) v += 100;
  const auto withHole = [](CurveSettings st) {
    st.pointListContours = {0, 1};
    return st;
  };
  CurveSettings builtCurve = withHole(plain);
  builtCurve.curveVertexCount = 12;
  CurveSettings chosenOnHole = withHole(plain);
  // Side numbers run on through the contours: 0 to 3 are the room's, 4 to 15 the hole's. These two
  // add to the length but take no corner from the room's four.
  chosenOnHole.chosenSides = QStringLiteral("5;6;");
  // The room's sides 2 and 3 measure 600 + 400 = 1000 and share one corner, so 3 angles remain.
  // The inside count is then 12 hole points plus that corner, 13, although curveVertexCount was
  // not set for this case.
  const Case holes[] = {
      {"hole, no detection", &holed, builtCurve, 4, 0, 12},
      {"hole, detection", &holed, withHole(detect), 4, 0, 12},
      {"hole, the room's sides 2 and 3 chosen", &holed, withHole(chosen), 3, 1000, 13},
      {"hole, two of its sides chosen", &holed, chosenOnHole, 4, 2 * 2 * 20 * std::sin(std::numbers::pi / 12), 12},
  };
  for (const Case& c : holes) {
    const CurveResult r = CountCurves(c.room->x, c.room->y, 1, 1, c.st);
    EXPECT_EQ(r.angleCount, c.angles) << c.name;
    EXPECT_NEAR(r.length, c.length, 1e-6) << c.name;
    // With detection on, the inside count is left unchecked, so the 12 in the table's detection
    // case is not compared.
    if (!c.st.detect) {
      EXPECT_EQ(r.curveVertexCount, c.inside) << c.name;
    }
  }

  const CurveResult r = CountCurves(hexagon.x, hexagon.y, 1, 1, chosen);
  // Sides are named in running direction, so the closing one is FA; the seam pair list names its
  // closing side AD.
  EXPECT_EQ(r.sideNames, (QStringList{"AB", "BC", "CD", "DE", "EF", "FA"}));
  EXPECT_EQ(r.ticked, (std::vector<bool>{false, false, true, true, false, false}));
  EXPECT_EQ(r.chosenSegments.size(), 2u);
  const CurveResult many = CountCurves(hexagon.x, hexagon.y, 1, 1, [] {
    CurveSettings s;
    s.chosenSides = QStringLiteral("9;");
    return s;
  }());
  // A hexagon has no side 9. The number stays in the chosen list, yet no tick may be set for it.
  EXPECT_EQ(many.chosen, std::vector<int>{9});  // counted, not ticked
  EXPECT_EQ(std::count(many.ticked.begin(), many.ticked.end(), true), 0);
}

// --- figures -----------------------------------------------------------------

struct Figured {
  CutLayout layout;
  CutFigures figures;
  StoredCutFigures stored;
};

// `areaDecimals`: the length decimals (nDigit) the area to pay is stored with.
Figured Figure(const Room& room, StripSettings st, FigureSettings fs, int areaDecimals = 1) {
  // The order matters: the figures need the layout, and the curves are counted on the coordinates
  // that the layout has cut, with its scales. The default curve settings mean no detection and no
  // chosen sides. Rounding comes last, in StoredFigures.
  Figured f;
  f.layout = Lay(room, st);
  f.figures = ComputeCutFigures(room.x, room.y, f.layout, fs);
  const CurveResult curves = CountCurves(f.layout.cutX, f.layout.cutY, f.layout.sx, f.layout.sy, {});
  f.stored = StoredFigures(f.figures, f.layout, curves, areaDecimals);
  return f;
}

TEST(CutFigures, FilmWasteAndRemnant) {
  StripSettings roll320;
  roll320.rollWidth = 320;
  FigureSettings perStrip;
  // The default mode counts film per piece. Both modes agree on a rectangle, where the narrow
  // piece is as long as its strip.
  perStrip.filmCountMode = 0;
  FigureSettings perPiece;
  FigureSettings highThreshold;
  // The roll left beside the 80 cm piece is 240 x 600 cm = 14.4 m². Below a threshold of 20 it is
  // booked as lobrez, otherwise as lotxod.
  highThreshold.wasteAreaThreshold = 20;
  StripSettings noTexture = roll320;
  noTexture.textureKnown = false;
  struct Case {
    const char* name;
    Room room;
    StripSettings st;
    FigureSettings fs;
    double splen, splenm, lotxod, lobrez, sform;
  };
  // The ceiling is 4 x 6 m = 24 m², and two strips of 3.2 x 6 m take 38.4 m² of film. The
  // difference of 14.4 is what the cases book differently. Without a texture the sheet has the
  // ceiling's width and nothing is left over.
  const Case cases[] = {
      {"per strip", Rect(400, 600), roll320, perStrip, 24, 38.4, 14.4, 0, 24},
      {"per piece", Rect(400, 600), roll320, perPiece, 24, 38.4, 14.4, 0, 24},
      {"beside the piece below the threshold", Rect(400, 600), roll320, highThreshold, 24, 38.4, 0, 14.4, 24},
      {"no texture: the sheet as wide as the ceiling", Rect(400, 600), noTexture, perPiece, 24, 24, 0, 0, 24},
  };
  for (const Case& c : cases) {
    const Figured f = Figure(c.room, c.st, c.fs);
    EXPECT_DOUBLE_EQ(f.stored.splen, c.splen) << c.name;
    EXPECT_DOUBLE_EQ(f.stored.splenm, c.splenm) << c.name;
    EXPECT_DOUBLE_EQ(f.stored.lotxod, c.lotxod) << c.name;
    EXPECT_DOUBLE_EQ(f.stored.lobrez, c.lobrez) << c.name;
    EXPECT_DOUBLE_EQ(f.stored.sform, c.sform) << c.name;
    EXPECT_DOUBLE_EQ(f.stored.pform, 20) << c.name;
    EXPECT_DOUBLE_EQ(f.stored.pshov, c.st.textureKnown ? 6 : 0) << c.name;
  }
}

// The area to pay is stored to the length decimals (nDigit), not to two: the
// calculation prices the film from it.
TEST(CutFigures, PaidRemnantUsesTheOrdersTrimmingValues) {
  // 300 x 300 on one 320 strip with a 5 cm allowance: film (300 + 5) x 300,
  // 1500 cm² more than the ceiling.
  StripSettings st;
  st.rollWidth = 320;
  st.seamAllowance = 5;
  struct Case {
    double unpaid, percent, remnant;
    double sopl[3];  // stored with nDigit 0, 1, 2
  };
  // The surplus is 1500 cm² = 0.15 m². Under a limit of 1.5 m², 40 percent of it is paid: 600 cm²,
  // so 9 + 0.06 = 9.06. With a limit of 0.1 m² the payment is 1000 cm², so 9.1. A limit equal to
  // the surplus counts as reached, so 1500 is paid in full. The array index in the expected values
  // is the number of decimals.
  const Case cases[] = {
      {1.5, 40, 600, {9, 9.1, 9.06}},  // below the unpaid limit: that share of the surplus
      {0.1, 40, 1000, {9, 9.1, 9.1}},  // at or above the limit: the limit itself
      {0.15, 40, 1500, {9, 9.2, 9.15}},
      {1.5, 0, 0, {9, 9, 9}},
  };
  for (const Case& c : cases) {
    FigureSettings fs;
    fs.unpaidTrimArea = c.unpaid;
    fs.trimPercent = c.percent;
    for (int digits = 0; digits <= 2; ++digits) {
      const Figured f = Figure(Rect(300, 300), st, fs, digits);
      EXPECT_NEAR(f.figures.paidRemnant, c.remnant, 1e-6) << c.unpaid;
      EXPECT_DOUBLE_EQ(f.stored.sopl, c.sopl[digits]) << c.unpaid << " nDigit " << digits;
      // The other stored figures keep two decimals whatever nDigit says.
      EXPECT_DOUBLE_EQ(f.stored.splen, 9.15) << c.unpaid << " nDigit " << digits;
    }
  }
}

TEST(CutFigures, CutoutInsideOneStripIsAHole) {
  Room room = Rect(400, 600);
  room.x.push_back({50, 50, 150, 150});
  room.y.push_back({50, 150, 150, 50});
  StripSettings st;
  st.rollWidth = 320;
  FigureSettings fs;
  // The cutout is 1 x 1 m, so a threshold of 0.5 m² lets it count as waste.
  fs.wasteAreaThreshold = 0.5;
  const Figured f = Figure(room, st, fs);
  // 24 - 1 = 23 m² of ceiling. The cutout's edge of 4 m is part of pform as well: 20 + 4 = 24.
  EXPECT_DOUBLE_EQ(f.stored.sform, 23);
  EXPECT_DOUBLE_EQ(f.stored.pcut, 4);
  EXPECT_DOUBLE_EQ(f.stored.pform, 24);
  // The hole (1 m²) is waste, as is the roll left beside the narrow piece.
  EXPECT_DOUBLE_EQ(f.stored.lotxod, 15.4);
}

TEST(CutFigures, StoredValuesRoundHalfToEvenAndCountAngles) {
  // 0.125 and 0.375 are exact in binary, so both are true ties. They go to the even digit, one
  // down to 0.12 and one up to 0.38.
  EXPECT_DOUBLE_EQ(R2(0.125), 0.12);
  EXPECT_DOUBLE_EQ(R2(0.375), 0.38);
  CutLayout empty;
  CurveResult curves;
  // The -1 of a fully curved outline is stored as it is in nang, while dang gets 0.
  curves.angleCount = -1;
  const StoredCutFigures s = StoredFigures(CutFigures{}, empty, curves, 1);
  EXPECT_EQ(s.dang, 0);
  EXPECT_EQ(s.nang, -1);
}

// --- stored figures ------------------------------------------------------------

class CutFiguresStoreTest : public vls::test::BackendTest {
 protected:
  void SetUp() override {
    BackendTest::SetUp();
    // A skip in the base class ends just its own SetUp, so it has to be asked for here before the
    // database is used.
    if (IsSkipped()) return;
    vls::test::CreateTables(db(), {"zakaz"});
  }
  // Makes an order with sopl already 7.5 and canupdate 0. A later 7.5 therefore means that the
  // column was left alone, and a 1 that the row was marked.
  qint64 Order(bool spayk) {
    return db().insertReturningKey(
        QStringLiteral("insert into zakaz (bform, steps, spayk, sopl, canupdate, status) values (?, 28, ?, 7.5, 0, 0)"),
        {QStringLiteral("Last=4;0_1=300;"), spayk}, QStringLiteral("id_zakaz"));
  }
  QVariant Column(qint64 id, const char* column) {
    // The column name goes into the SQL text because a placeholder can stand for a value but not
    // for a name.
    return db().scalar(QStringLiteral("select %1 from zakaz where id_zakaz=?").arg(QLatin1StringView(column)), {id});
  }
  static StoredCutFigures Sample() {
    StoredCutFigures f;
    f.sform = 24;
    f.pform = 20;
    f.sopl = 24.12;
    f.splen = 24;
    f.splenm = 38.4;
    f.lotxod = 14.4;
    f.pshov = 6;
    f.dang = 4;
    f.nang = 4;
    return f;
  }
};

TEST_P(CutFiguresStoreTest, WritesOnlyWhatChangedAndLeavesTheUploadMark) {
  const qint64 id = Order(false);
  CutFiguresStore store(db());
  StoredCutFigures f = Sample();
  // The result tells whether anything was written. Storing figures alone leaves canupdate at 0.
  EXPECT_TRUE(store.Store(id, f, false));
  EXPECT_DOUBLE_EQ(Column(id, "splenm").toDouble(), 38.4);
  EXPECT_DOUBLE_EQ(Column(id, "sopl").toDouble(), 24.12);
  EXPECT_EQ(Column(id, "nang").toInt(), 4);
  EXPECT_EQ(Column(id, "canupdate").toInt(), 0);
  const auto read = store.Read(id);
  ASSERT_TRUE(read);
  const auto values = FigureValues(f);
  // FigureValues, the values read and CutFigureColumns share one order of 19 entries, so a new
  // column has to go to the same place in all of them. The values must come back equal, or the
  // next Store would take them for a change.
  for (int i = 0; i < 19; ++i) EXPECT_EQ(read->values[i], values[i]) << CutFigureColumns[i];
  EXPECT_FALSE(store.Store(id, f, false));  // nothing changed
  f.lobrez = 0.37;
  EXPECT_TRUE(store.Store(id, f, false));
  EXPECT_DOUBLE_EQ(Column(id, "lobrez").toDouble(), 0.37);
}

TEST_P(CutFiguresStoreTest, JoinedCeilingKeepsItsOwnAreaToPay) {
  const qint64 id = Order(true);
  CutFiguresStore store(db());
  // For a joined ceiling sopl keeps its 7.5 and splen stays null, while sform is written.
  EXPECT_TRUE(store.Store(id, Sample(), true));
  EXPECT_DOUBLE_EQ(Column(id, "sopl").toDouble(), 7.5);
  EXPECT_TRUE(Column(id, "splen").isNull());
  EXPECT_DOUBLE_EQ(Column(id, "sform").toDouble(), 24);
  // The sample's sopl of 24.12 still differs from the stored 7.5, but a column that is left alone
  // does not count as a change.
  EXPECT_FALSE(store.Store(id, Sample(), true));
}

TEST_P(CutFiguresStoreTest, RewrittenSeamRecordMarksTheRowForUpload) {
  const qint64 id = Order(false);
  CutFiguresStore store(db());
  const QString text = QStringLiteral("Last=4;0_1=300;Shov(0,0,5,1,0,12.5);");
  // The optional text replaces bform. It is this change, not the figures, that sets canupdate to
  // 1.
  EXPECT_TRUE(store.Store(id, Sample(), false, text));
  EXPECT_EQ(Column(id, "bform").toString(), text);
  EXPECT_EQ(Column(id, "canupdate").toInt(), 1);
  // The mark is cleared by hand so that the second call shows whether an unchanged text would set
  // it again.
  db().exec(QStringLiteral("update zakaz set canupdate=0 where id_zakaz=?"), {id});
  EXPECT_FALSE(store.Store(id, Sample(), false, text));
  EXPECT_EQ(Column(id, "canupdate").toInt(), 0);
  EXPECT_FALSE(store.Store(id + 1000, Sample(), false));  // no such row
}

VLS_INSTANTIATE_BACKEND_TEST(CutFiguresStoreTest);

// --- the stage of the drawing reload --------------------------------------------

class OrderCutStageTest : public vls::test::BackendTest {
 protected:
  void SetUp() override {
    BackendTest::SetUp();
    if (IsSkipped()) return;
    vls::test::CreateTables(db(), {"zakaz", "client"});
    // The built 400 x 600 room, AB along +y.
    drawing.DrawingValid = true;
    drawing.ContourX = kRoomX;
    drawing.ContourY = kRoomY;
    // One entry per vertex, all of them in contour 0.
    for (int i = 0; i < 4; ++i) drawing.ContourPointIndex.push_back({i, 0, i});
    // Just roll 7 has a width, and it is the one that Order gives by default.
    inputs.rollWidthOf = [](qint64 id) -> std::optional<double> {
      if (id == 7) return 320.0;
      return std::nullopt;
    };
  }
  // The defaults describe an order that the stage will lay: steps 28 and a roll of known width.
  // The allowance and both shrink columns are 0, and the trimming columns are left null.
  qint64 Order(const QString& bform, int steps = 28, qint64 faktura = 7) {
    return db().insertReturningKey(
        QStringLiteral("insert into zakaz (bform, steps, id_faktura, id_garpun, spayk, kusad, kusady, shovshift, "
                       "canupdate, status) values (?, ?, ?, 1, ?, 0, 0, 0, 0, 0)"),
        {bform, steps, faktura, false}, QStringLiteral("id_zakaz"));
  }
  QVariant Column(qint64 id, const char* column) {
    return db().scalar(QStringLiteral("select %1 from zakaz where id_zakaz=?").arg(QLatin1StringView(column)), {id});
  }
  vls::drawing::DrawingState drawing;
  CutStageSettings settings;
  CutStageInputs inputs;
};

TEST_P(OrderCutStageTest, ReloadStoresTheFiguresOnceAndTheCardShowsThem) {
  const qint64 id = Order(QStringLiteral("Last=4;Shov(0,0,0,1,0,0);"));
  const CutStageResult r = RunOrderCutStage(db(), id, drawing, settings, inputs);
  ASSERT_TRUE(r.ran);
  // stored_ tells whether the row was written, ran whether the layout was made. The second run
  // below makes the layout again but finds equal figures in the row.
  EXPECT_TRUE(r.stored_);
  EXPECT_DOUBLE_EQ(Column(id, "sform").toDouble(), 24);
  EXPECT_DOUBLE_EQ(Column(id, "splen").toDouble(), 24);
  EXPECT_DOUBLE_EQ(Column(id, "splenm").toDouble(), 38.4);
  EXPECT_DOUBLE_EQ(Column(id, "lotxod").toDouble(), 14.4);
  EXPECT_DOUBLE_EQ(Column(id, "pshov").toDouble(), 6);
  EXPECT_EQ(Column(id, "nang").toInt(), 4);
  EXPECT_EQ(Column(id, "canupdate").toInt(), 0);
  EXPECT_GT(drawing.CutShapes.size(), 0);
  // The next reload finds nothing changed.
  EXPECT_FALSE(RunOrderCutStage(db(), id, drawing, settings, inputs).stored_);
}

TEST_P(OrderCutStageTest, PendingAndTrialRunsStoreNothing) {
  const qint64 id = Order(QStringLiteral("Last=4;"));
  // Both modes work out the full figures, as the 38.4 shows, and hand them back without touching
  // the row.
  for (CutRunMode mode : {CutRunMode::Pending, CutRunMode::Trial}) {
    inputs.mode = mode;
    const CutStageResult r = RunOrderCutStage(db(), id, drawing, settings, inputs);
    EXPECT_TRUE(r.ran);
    EXPECT_DOUBLE_EQ(r.stored.splenm, 38.4);
    EXPECT_FALSE(r.stored_);
    EXPECT_TRUE(Column(id, "sform").isNull());
  }
}

TEST_P(OrderCutStageTest, NothingIsLaidBeforeTheDrawingIsBuilt) {
  // The fixture's drawing is valid throughout, so it is the order's steps that hold the stage
  // back. The rows get 0, 24 and 4, against the 28 of the tests that do lay strips.
  for (int steps : {0, 24, 12}) {
    const qint64 id = Order(QStringLiteral("Last=4;"), steps == 12 ? 4 : steps);
    EXPECT_FALSE(RunOrderCutStage(db(), id, drawing, settings, inputs).ran) << steps;
    EXPECT_TRUE(Column(id, "sform").isNull()) << steps;
  }
}

TEST_P(OrderCutStageTest, AllowanceOfHalfTheRollIsToldAndTheStripsStillLaid) {
  const qint64 id = Order(QStringLiteral("Last=4;"));
  // shovshift is the seam allowance. Half of the 320 roll leaves 320 - 2 x 160 = 0 for later
  // steps, so one roll is used instead and the message is given. The figures are stored all the
  // same.
  db().exec(QStringLiteral("update zakaz set shovshift=160 where id_zakaz=?"), {id});
  const CutStageResult r = RunOrderCutStage(db(), id, drawing, settings, inputs);
  EXPECT_TRUE(r.ran);
  EXPECT_EQ(r.messageText, WrongDataText);
  EXPECT_FALSE(Column(id, "sform").isNull());
}

TEST_P(OrderCutStageTest, ImportedSideIsTranslatedAndTheOffsetKeepsItsDecimals) {
  const qint64 id = Order(QStringLiteral("Last=4;0_1=600;Shov(0,0,3,1,1,12.5);"));
  // The flag makes the stage read the record's pair as an imported side number. Side 3 is the
  // closing side and becomes position 5, and the record is rewritten with it. Since bform changes,
  // the row is marked with canupdate 1.
  inputs.seamSideImported = true;
  const CutStageResult r = RunOrderCutStage(db(), id, drawing, settings, inputs);
  ASSERT_TRUE(r.ran);
  EXPECT_EQ(r.seam.pair, 5);
  EXPECT_EQ(Column(id, "bform").toString(), QStringLiteral("Last=4;0_1=600;Shov(0,0,5,1,1,12.5);"));
  EXPECT_EQ(Column(id, "canupdate").toInt(), 1);
}

TEST_P(OrderCutStageTest, TrimmingValuesOfOrderClientOrDefaults) {
  // This client has a value for sobr but none for ksobr, so one row shows both the client's value
  // and the fallback.
  db().exec(QStringLiteral("insert into client (id_server, sobr, ksobr) values (11, 2.5, null)"));
  struct Case {
    const char* name;
    bool clientDefaults;
    qint64 client;
    QVariant sobr, ksobr;
    double unpaid, percent;
  };
  // Each of the two values is looked up on its own: first the order, then the client if that is
  // switched on, then the defaults 1.5 and 50. Order 0.7 with a null percentage therefore gives
  // 0.7 and 50.
  const Case cases[] = {
      {"defaults", false, 11, QVariant(), QVariant(), 1.5, 50},
      {"the order's own", false, 11, 0.5, 30.0, 0.5, 30},
      {"the client's, defaults for its null", true, 11, QVariant(), QVariant(), 2.5, 50},
      {"the order's over the client's", true, 11, 0.7, QVariant(), 0.7, 50},
      {"no client row", true, 12, QVariant(), QVariant(), 1.5, 50},
  };
  for (const Case& c : cases) {
    const qint64 id = Order(QStringLiteral("Last=4;"));
    db().exec(QStringLiteral("update zakaz set id_client=?, sobr=?, ksobr=? where id_zakaz=?"),
              {c.client, c.sobr, c.ksobr, id});
    settings.clientTrimDefaults = c.clientDefaults;
    // The same switch is passed for reading and set in the settings, since both the row read and
    // TrimValues take it into account.
    const auto row = ReadCutOrderRow(db(), id, c.clientDefaults);
    ASSERT_TRUE(row);
    double unpaid = 0, percent = 0;
    TrimValues(*row, settings, unpaid, percent);
    EXPECT_DOUBLE_EQ(unpaid, c.unpaid) << c.name;
    EXPECT_DOUBLE_EQ(percent, c.percent) << c.name;
  }
}

VLS_INSTANTIATE_BACKEND_TEST(OrderCutStageTest);

}  // namespace
