// Labels, the measurement reader, the memo and the rewrites of the drawing
// text that the construction tab's tools store.

#include "construct/drawing/pointlabels.h"
#include "editor/measurements.h"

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

TEST(VertexLabels, LettersThenLetterAndCycle) {
  const struct {
    int index;
    const char* label;
  } cases[] = {{0, "A"}, {25, "Z"}, {26, "A1"}, {51, "Z1"}, {52, "A2"}, {77, "Z2"}, {-1, ""}};
  for (const auto& c : cases) EXPECT_EQ(vls::drawing::PointLabel(c.index, false), QString::fromLatin1(c.label)) << c.index;
  EXPECT_EQ(vls::drawing::PointLabel(0, true), "1");
  EXPECT_EQ(vls::drawing::PointLabel(25, true), "26");
}

TEST(Measurements, ReaderTakesPairsAnglesAndSkipsOtherRecords) {
  const MeasureState m = ReadMeasurements(
      "Last=4;0_1=350;2_1=420.5;1:1.5707963;Form1(10,1,0,2);Shov(0,0,0,0,0,0);0_9=5;3_0=-2;");
  ASSERT_EQ(m.VertexCount, 4);
  EXPECT_EQ(m.Distance(0, 1), 350);
  EXPECT_EQ(m.Distance(1, 0), 350);
  EXPECT_EQ(m.Distance(1, 2), 420.5);
  EXPECT_EQ(m.Distance(0, 3), 0) << "a distance not above 0 is not a measurement";
  EXPECT_EQ(m.GivenAngles[1].flag, 1.0);
  EXPECT_NEAR(m.GivenAngles[1].angle, 1.5707963, 1e-12);
  EXPECT_EQ(ReadMeasurements("").VertexCount, 0);
}

TEST(Measurements, SidesTreeListsSidesWithThePairsSeenFromTheirFirstVertex) {
  const std::vector<SideNode> tree = SidesTree(4);
  QStringList names;
  for (const SideNode& n : tree)
    names << (n.parent < 0 ? QString() : QStringLiteral(" ")) + vls::drawing::PointLabel(n.first, false) +
                 vls::drawing::PointLabel(n.second, false);
  EXPECT_EQ(names, (QStringList{"AB", " AC", " AD", "BC", " BA", " BD", "CD", " CA", " CB", "DA", " DB", " DC"}));
}

TEST(MeasurementMemo, MemoReplacesEveryMeasurementKeepingCountElementsAndSeam) {
  const struct {
    const char* memo;
    const char* records;
  } cases[] = {
      {"AB=350;BC=420;CD=350;DA=420;AC=546;",
       "0_1=350.0000;0_2=546.0000;0_3=420.0000;1_2=420.0000;2_3=350.0000;"},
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
  EXPECT_EQ(ReplaceMeasurementRecords(old, "0_1=350.0000;"),
            "Last=4;0_1=350.0000;Form1(10,1,0,2);Form2(20,1,0,1);Shov(1,0,0,0,0,0);");
}

TEST(MeasurementMemo, MemoTextAndKeyFilter) {
  MeasureState m = Square(3);
  m.SetDistance(0, 1, 350);
  m.SetDistance(1, 2, 420);
  m.GivenAngles[1] = {1.0, M_PI / 2};
  EXPECT_EQ(MeasureMemoText(m), "AB=350.00;BC=420.00;B:90.00;");
  EXPECT_EQ(MemoKey(u'Ф'), QChar(u'A'));
  EXPECT_EQ(MemoKey(u'И'), QChar(u'B'));
  EXPECT_EQ(MemoKey(u','), QChar(u'.'));
  EXPECT_EQ(MemoKey(u'Ж'), QChar(u'Ж'));
}

TEST(StepsBits, MeasurementChangeAndVertexCount) {
  EXPECT_EQ(StepsAfterMeasurementChange(32 + 64 + 8), 12);
  EXPECT_EQ(StepsAfterMeasurementChange(4), 4);
  EXPECT_EQ(StepsAfterVertexCount(4096 + 64 + 32), 4127);
  EXPECT_EQ(StepsAfterVertexCount(0), 31);
}

TEST(LengthEntry, PairRewriteKeepsRecordOrderAndRefusesNonNumbers) {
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
  const auto rewrite = RewriteVertexAngle("Last=4;0_1=300;1_2=400;", m, 1, false, M_PI / 2);
  ASSERT_TRUE(rewrite && rewrite->text);
  EXPECT_EQ(*rewrite->text, "Last=4;0_1=300;1_2=400;2_0=500.0000;");
  EXPECT_NEAR(m.MeasuredDistances[2][0], 500, 1e-9);

  const auto replaced = RewriteVertexAngle("Last=4;0_1=300;1_2=400;0_2=480.0000;1:1.0;", m, 1, true, M_PI / 2);
  EXPECT_EQ(*replaced->text, "Last=4;0_1=300;1_2=400;0_2=500.0000;1:1.57079633;");
  const auto kept = RewriteVertexAngle("Last=4;0_1=300;1_2=400;1:1.0;", m, 1, false, M_PI);
  EXPECT_EQ(*kept->text, "Last=4;0_1=300;1_2=400;1:1.0;2_0=700.0000;");

  // Neighbours at the ends of the outline.
  const auto first = RewriteVertexAngle("Last=4;", m, 0, false, 1.0);
  EXPECT_EQ(first->previous, 3);
  EXPECT_EQ(first->next, 1);
  const auto last = RewriteVertexAngle("Last=4;", m, 3, false, 1.0);
  EXPECT_EQ(last->previous, 2);
  EXPECT_EQ(last->next, 0);
  EXPECT_FALSE(RewriteVertexAngle("Last=4;", m, 4, false, 1.0));
  EXPECT_FALSE(RewriteVertexAngle("", m, 1, false, M_PI / 2)->text);
}

TEST(VertexCount, NewCountDropsElementsSeamAndVerticesBeyond) {
  EXPECT_EQ(RewriteVertexCount("Last=6;0_1=1;4_5=2;3_4=3;5:1.0;Form1(1,1,0,2);Shov(0,0,0,0,0,0);2:1.0;", 5),
            "Last=5;0_1=1;3_4=3;2:1.0;");
  EXPECT_EQ(LastVertexOfLabel("E"), 4);
  EXPECT_FALSE(LastVertexOfLabel("B"));
}

TEST(TriangleCheck, ImpossibleTriangleIsNamed) {
  MeasureState m = Square(3);
  m.SetDistance(0, 1, 3);
  m.SetDistance(1, 2, 4);
  m.SetDistance(0, 2, 8);
  const auto bad = ImpossibleTriangle(m);
  ASSERT_TRUE(bad);
  EXPECT_EQ(*bad, (std::vector<int>{0, 1, 2}));
  m.SetDistance(0, 2, 5);
  EXPECT_FALSE(ImpossibleTriangle(m));
}
