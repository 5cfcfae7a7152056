// Labels, the measurement reader, the memo and the rewrites of the drawing
// text that the construction tab's tools store.

#include "construct/drawing/pointlabels.h"
#include "editor/measurements.h"
#include "geometry/measuretext.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vls::editor;

namespace {

MeasureState Square(int n = 4) {
  MeasureState m;
  m.VertexCount = n;
  m.Clear();
  return m;
}

}  // namespace

// The letter is index % 26 and the cycle index / 26, written only from the second round on: 51 =
// 26 + 25 gives Z1 and 77 = 2 * 26 + 25 gives Z2.
TEST(VertexLabels, LettersThenLetterAndCycle) {
  const struct {
    int index;
    const char* label;
  } cases[] = {{0, "A"}, {25, "Z"}, {26, "A1"}, {51, "Z1"}, {52, "A2"}, {77, "Z2"}, {-1, ""}};
  for (const auto& c : cases)
    EXPECT_EQ(vls::drawing::PointLabel(c.index, false), QString::fromLatin1(c.label)) << c.index;
  EXPECT_EQ(vls::drawing::PointLabel(0, true), "1");
  EXPECT_EQ(vls::drawing::PointLabel(25, true), "26");
  // Numbers are the index + 1 whatever the index: -1 shows "0", not nothing.
  EXPECT_EQ(vls::drawing::PointLabel(-1, true), "0");
}

// Vertices count from 0, so with four of them 0_9 names one that does not exist. 2_1 is read as
// the pair (1, 2), and the angle is in radians.
TEST(Measurements, ReaderTakesPairsAnglesAndSkipsOtherRecords) {
  const MeasureState m =
      ReadMeasurements("Last=4;0_1=350;2_1=420.5;1:1.5707963;Form1(10,1,0,2);Shov(0,0,0,0,0,0);0_9=5;3_0=-2;");
  ASSERT_EQ(m.VertexCount, 4);
  EXPECT_EQ(m.Distance(0, 1), 350);
  EXPECT_EQ(m.Distance(1, 0), 350);
  EXPECT_EQ(m.Distance(1, 2), 420.5);
  EXPECT_EQ(m.Distance(0, 3), 0) << "a distance not above 0 is not a measurement";
  EXPECT_EQ(m.GivenAngles[1].flag, 1.0);
  EXPECT_NEAR(m.GivenAngles[1].angle, 1.5707963, 1e-12);
  EXPECT_EQ(ReadMeasurements("").VertexCount, 0);
}

// Regression: the construction tab and the engine split the drawing text
// apart and disagreed (no count record: 0 vertices against 3, a blank before
// "Last", several count records); every text now reads the same in both.
TEST(Measurements, TabAndEngineReadEveryTextAlike) {
  const char* texts[] = {
      "Last=4;0_1=350;2_1=420.5;1:1.5707963;Form1(10,1,0,2);Shov(0,0,0,0,0,0);0_9=5;3_0=-2;",
      "0_1=10;1_2=20;",                    // no count record
      "0_1=400;1_2=300;4_5=200;5_0=500;",  // no count record, six vertices named
      "Last=3;Last=5;3_4=9;",              // the last count wins
      "Last=4;\nLast=6;5_0=7;",            // a line break before the count record
      "Last=4;;;0_1=350,5;1_2=1e2;",       // empty pieces, a decimal comma, an exponent
      "Last=4;0_2=30;2_0=40;3:1;3:2;",     // a later record overrides
      "Last=4;4_1=30;1_4=30;",             // beyond the count
  };
  for (const char* text : texts) {
    const QString t = QString::fromUtf8(text);
    const MeasureState tab = ReadMeasurements(t);
    CVLSConstruct engine;
    ASSERT_TRUE(engine.ParseMeasureText(t)) << text;
    // A differing count has to stop the test here, because the loops index the engine's tables
    // with the tab's count. The values are compared without a tolerance: both readers must turn
    // the same digits into the same double.
    ASSERT_EQ(tab.VertexCount, engine.VertexCount) << text;
    for (int i = 0; i < tab.VertexCount; ++i) {
      EXPECT_EQ(tab.GivenAngles[i].flag, engine.AngleTable[i].flag) << text << " angle " << i;
      EXPECT_EQ(tab.GivenAngles[i].angle, engine.AngleTable[i].angle) << text << " angle " << i;
      for (int j = 0; j < tab.VertexCount; ++j)
        EXPECT_EQ(tab.Distance(i, j), engine.Distances[i][j]) << text << " " << i << "_" << j;
    }
  }
}

// A count of n admits vertices 0 to n - 1, so 4_5 needs a count of 6. Without a count record the
// highest vertex named sets it, here 5 + 1 = 6, and nothing lies beyond.
TEST(Measurements, TextReaderTellsAMeasurementBeyondTheCount) {
  const struct {
    const char* text;
    int count;
    bool beyond;
    bool malformed;
  } cases[] = {
      {"Last=4;0_1=400;4_5=200;", 4, true, false},
      {"Last=6;0_1=400;4_5=200;", 6, false, false},
      {"Last=4;4_5=0;", 4, false, false},  // stores nothing, loses nothing
      {"Last=4;5:1.5;", 4, true, false},
      {"0_1=400;4_5=200;", 6, false, false},
      {"Last=4;-1_2=5;", 4, false, true},
      {"Last=4;2_3;", 4, false, true},
      {"Last=3000;", 3000, false, true},
      // A vertex at the top of the integer range once overflowed the count it names.
      {"2147483647_1=100;1_2=100;", 2001, true, true},
      {"0_1=100;2147483647:90;", 2001, true, true},
  };
  for (const auto& c : cases) {
    const vls::geo::MeasureText m = vls::geo::ReadMeasureText(QString::fromUtf8(c.text));
    EXPECT_EQ(m.vertexCount, c.count) << c.text;
    EXPECT_EQ(m.NamesVertexBeyondCount(), c.beyond) << c.text;
    EXPECT_EQ(m.malformed, c.malformed) << c.text;
  }
  // The count record is exchanged where it stands, or put in front when there is none; the other
  // records pass through untouched.
  EXPECT_EQ(vls::geo::WithVertexCount("Last=4;0_1=5;Form1(1);", 6), "Last=6;0_1=5;Form1(1);");
  EXPECT_EQ(vls::geo::WithVertexCount("0_1=5;", 6), "Last=6;0_1=5;");
}

TEST(Measurements, MemoNamesTheHighestVertexWhateverTheCount) {
  EXPECT_EQ(MemoHighestVertex("AB=400;BC=200;CD=200;DE=200;EF=200;FA=400;AE=500;"), 5);
  EXPECT_EQ(MemoHighestVertex("AB=400;F:90;"), 5);
  EXPECT_EQ(MemoHighestVertex("AB=400;BC=0;"), 1) << "a value not above 0 names nothing";
  // A1 is one label, index 26, and B is index 1, so the higher is 26. A pair without a value names
  // nothing, and the answer is then -1.
  EXPECT_EQ(MemoHighestVertex("A1B=10;"), 26);
  EXPECT_EQ(MemoHighestVertex("XY;"), -1);
}

TEST(Measurements, SidesTreeListsSidesWithThePairsSeenFromTheirFirstVertex) {
  // Four sides with two further pairs each make 12 nodes. BC lists BA and BD, the remaining ends
  // in rising order, so the same pair can appear under both of its vertices.
  const std::vector<SideNode> tree = SidesTree(4);
  QStringList names;
  for (const SideNode& n : tree)
    names << (n.parent < 0 ? QString() : QStringLiteral(" ")) + vls::drawing::PointLabel(n.first, false) +
                 vls::drawing::PointLabel(n.second, false);
  EXPECT_EQ(names, (QStringList{"AB", " AC", " AD", "BC", " BA", " BD", "CD", " CA", " CB", "DA", " DB", " DC"}));
}

// Records come out by rising vertex pair, distances with four decimals and angles in radians with
// eight. A value is read up to its first foreign character, so 3,5 counts as 3, and the later of
// two values for one pair wins.
TEST(MeasurementMemo, MemoReplacesEveryMeasurementKeepingCountElementsAndSeam) {
  const struct {
    const char* memo;
    const char* records;
  } cases[] = {
      {"AB=350;BC=420;CD=350;DA=420;AC=546;", "0_1=350.0000;0_2=546.0000;0_3=420.0000;1_2=420.0000;2_3=350.0000;"},
      {"A:90;", "0:1.57079633;"},
      {"D:90;", "3:1.57079633;"},
      {"BA=300;", "0_1=300.0000;"},
      {"AB=350; BC=420;", "0_1=350.0000;"},  // the blank begins the next name
      {"AB=350;BC=420", "0_1=350.0000;"},    // no ";" after BC
      {"AB=350cm;BC=3,5;", "0_1=350.0000;1_2=3.0000;"},
      {"AB=0;AC=-5;XY=3;", ""},
      {"AB=100;AB=200;", "0_1=200.0000;"},
      {"", ""},
  };
  for (const auto& c : cases) {
    MeasureState m = Square();
    m.SetDistance(2, 3, 77);  // cleared by every memo
    EXPECT_EQ(MemoMeasurementRecords(QString::fromUtf8(c.memo), m), QString::fromLatin1(c.records)) << c.memo;
  }
  const QString old = "Last=4;0_1=1;Form1(10,1,0,2);2_3=5;Shov(1,0,0,0,0,0);Form2(20,1,0,1);";
  // The new records go in right behind the count, the elements keep their order and Shov moves to
  // the end.
  EXPECT_EQ(ReplaceMeasurementRecords(old, "0_1=350.0000;"),
            "Last=4;0_1=350.0000;Form1(10,1,0,2);Form2(20,1,0,1);Shov(1,0,0,0,0,0);");
}

TEST(MeasurementMemo, MemoTextAndKeyFilter) {
  MeasureState m = Square(3);
  m.SetDistance(0, 1, 350);
  m.SetDistance(1, 2, 420);
  m.GivenAngles[1] = {1.0, M_PI / 2};
  // The pair without a distance, AC, is left out, and radians turn into degrees: pi / 2 becomes
  // 90.00.
  EXPECT_EQ(MeasureMemoText(m), "AB=350.00;BC=420.00;B:90.00;");
  // Ф and И lie on the A and B keys of the Russian keyboard. The comma becomes a point because the
  // memo reader stops at a comma.
  EXPECT_EQ(MemoKey(u'Ф'), QChar(u'A'));
  EXPECT_EQ(MemoKey(u'И'), QChar(u'B'));
  EXPECT_EQ(MemoKey(u','), QChar(u'.'));
  EXPECT_EQ(MemoKey(u'Ж'), QChar(u'Ж'));
}

TEST(StepsBits, MeasurementChangeAndVertexCount) {
  // A measurement change clears 32 and 64 and sets 4: 104 becomes 8 + 4 = 12. A new vertex count
  // clears the same two but sets the low five bits and keeps 4096: 4096 + 31 = 4127.
  EXPECT_EQ(StepsAfterMeasurementChange(32 + 64 + 8), 12);
  EXPECT_EQ(StepsAfterMeasurementChange(4), 4);
  EXPECT_EQ(StepsAfterVertexCount(4096 + 64 + 32), 4127);
  EXPECT_EQ(StepsAfterVertexCount(0), 31);
}

TEST(LengthEntry, PairRewriteKeepsRecordOrderAndRefusesNonNumbers) {
  // A pair is found in either order and keeps its spelling; a new one goes to the end, and a
  // length of 0 adds no record. TypedLength tells a typed 0 from no number at all, which comes
  // back empty.
  EXPECT_EQ(RewritePairLength("Last=4;2_0=480;0_1=3;", 0, 2, 546), "Last=4;2_0=546.0000;0_1=3;");
  EXPECT_EQ(RewritePairLength("Last=4;0_1=3;", 1, 2, 420), "Last=4;0_1=3;1_2=420.0000;");
  EXPECT_EQ(RewritePairLength("Last=4;0_1=3;", 1, 2, 0), "Last=4;0_1=3;");
  EXPECT_EQ(TypedLength("350.5"), 350.5);
  EXPECT_EQ(TypedLength(" 12abc"), 12);
  EXPECT_EQ(TypedLength("0"), 0);
  // Regression: a typed word used to be read as 0 and erased the measurement.
  EXPECT_FALSE(TypedLength("abc"));
  EXPECT_FALSE(TypedLength(""));
}

TEST(VertexAngle, DiagonalBetweenNeighboursReplacesOrAppends) {
  MeasureState m = Square();
  m.SetDistance(0, 1, 300);
  m.SetDistance(1, 2, 400);
  // The angle is stored as the diagonal between the two neighbours, by the law of cosines: 300 and
  // 400 at pi / 2 give 500. It is appended as 2_0, next vertex first, and also written into m.
  const auto rewrite = RewriteVertexAngle("Last=4;0_1=300;1_2=400;", m, 1, false, M_PI / 2);
  ASSERT_TRUE(rewrite && rewrite->text);
  EXPECT_EQ(*rewrite->text, "Last=4;0_1=300;1_2=400;2_0=500.0000;");
  EXPECT_NEAR(m.MeasuredDistances[2][0], 500, 1e-9);

  const auto replaced = RewriteVertexAngle("Last=4;0_1=300;1_2=400;0_2=480.0000;1:1.0;", m, 1, true, M_PI / 2);
  EXPECT_EQ(*replaced->text, "Last=4;0_1=300;1_2=400;0_2=500.0000;1:1.57079633;");
  // At pi the two sides lie in line, so the diagonal is 300 + 400 = 700. With the flag false the
  // old angle record stays as it was.
  const auto kept = RewriteVertexAngle("Last=4;0_1=300;1_2=400;1:1.0;", m, 1, false, M_PI);
  EXPECT_EQ(*kept->text, "Last=4;0_1=300;1_2=400;1:1.0;2_0=700.0000;");

  // Neighbours at the ends of the outline.
  const auto first = RewriteVertexAngle("Last=4;", m, 0, false, 1.0);
  EXPECT_EQ(first->previous, 3);
  EXPECT_EQ(first->next, 1);
  const auto last = RewriteVertexAngle("Last=4;", m, 3, false, 1.0);
  EXPECT_EQ(last->previous, 2);
  EXPECT_EQ(last->next, 0);
  // An unknown vertex gives no result at all, while an empty text gives a result that holds no
  // text.
  EXPECT_FALSE(RewriteVertexAngle("Last=4;", m, 4, false, 1.0));
  EXPECT_FALSE(RewriteVertexAngle("", m, 1, false, M_PI / 2)->text);
}

TEST(VertexCount, NewCountDropsElementsSeamAndVerticesBeyond) {
  // With a count of 5 the vertices 0 to 4 remain, so 4_5 and 5:1.0 go and 3_4 stays.
  EXPECT_EQ(RewriteVertexCount("Last=6;0_1=1;4_5=2;3_4=3;5:1.0;Form1(1,1,0,2);Shov(0,0,0,0,0,0);2:1.0;", 5),
            "Last=5;0_1=1;3_4=3;2:1.0;");
  EXPECT_EQ(LastVertexOfLabel("E"), 4);
  EXPECT_FALSE(LastVertexOfLabel("B"));
}

TEST(TriangleCheck, ImpossibleTriangleIsNamed) {
  MeasureState m = Square(3);
  // 3 + 4 = 7 is shorter than 8, so these sides cannot close; with 5 as the third side they can.
  m.SetDistance(0, 1, 3);
  m.SetDistance(1, 2, 4);
  m.SetDistance(0, 2, 8);
  const auto bad = ImpossibleTriangle(m);
  ASSERT_TRUE(bad);
  EXPECT_EQ(*bad, (std::vector<int>{0, 1, 2}));
  m.SetDistance(0, 2, 5);
  EXPECT_FALSE(ImpossibleTriangle(m));
}
