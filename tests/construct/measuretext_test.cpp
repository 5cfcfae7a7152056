// Reading the drawing text: vertex count, sides, diagonals, angles, and the
// tokens of the element records.

#include "construct/vlsconstructunit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct StoredDistance {
  int i, j;
  double d;
};

struct MeasureCase {
  const char* name;
  const char* text;
  int vertexCount;
  std::vector<StoredDistance> distances;  // every measured pair, each way checked
};

class MeasureTextCases : public testing::TestWithParam<MeasureCase> {};

TEST_P(MeasureTextCases, StoresTheMeasuredPairsOnly) {
  const MeasureCase& c = GetParam();
  CVLSConstruct e;
  ASSERT_TRUE(e.ParseMeasureText(QString::fromUtf8(c.text)));
  EXPECT_EQ(e.VertexCount, c.vertexCount);
  ASSERT_EQ(static_cast<int>(e.Distances.size()), c.vertexCount + 1);
  int stored = 0;
  for (int i = 0; i < c.vertexCount; ++i)
    for (int j = 0; j < c.vertexCount; ++j)
      if (e.Distances[i][j] != 0) ++stored;
  EXPECT_EQ(stored, 2 * static_cast<int>(c.distances.size()));
  for (const StoredDistance& d : c.distances) {
    EXPECT_DOUBLE_EQ(e.Distances[d.i][d.j], d.d) << d.i << "_" << d.j;
    EXPECT_DOUBLE_EQ(e.Distances[d.j][d.i], d.d) << d.j << "_" << d.i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, MeasureTextCases,
    testing::Values(MeasureCase{"NoCountGivesThree", "0_1=10;1_2=20;", 3, {{0, 1, 10}, {1, 2, 20}}},
                    MeasureCase{"CountAnywhereWins", "10_11=55;Last=12;0_11=7;", 12, {{10, 11, 55}, {0, 11, 7}}},
                    MeasureCase{"LastCountWins", "Last=3;Last=5;3_4=9;", 5, {{3, 4, 9}}},
                    // A count record with a blank before it is kept but names no count.
                    MeasureCase{"BlankBeforeLastIsNoCount", "Last=4; Last=9;2_3=5;", 4, {{2, 3, 5}}},
                    // Without a count record every measured vertex is kept.
                    MeasureCase{"NoCountTakesEveryVertexNamed", "0_1=400;4_5=200;", 6, {{0, 1, 400}, {4, 5, 200}}},
                    MeasureCase{"DecimalCommaStopsTheNumber", "Last=4;0_1=350,5;", 4, {{0, 1, 350}}},
                    MeasureCase{"DecimalPoint", "Last=4;0_1=350.5;", 4, {{0, 1, 350.5}}},
                    MeasureCase{"ZeroOrNegativeLengthStoresNothing", "Last=4;0_1=0;1_2=-5;2_3=abc;", 4, {}},
                    MeasureCase{"IndexAtCountIgnored", "Last=4;4_1=30;1_4=30;0_1=2;", 4, {{0, 1, 2}}},
                    MeasureCase{"LaterRecordOverwrites", "Last=4;0_2=30;2_0=40;", 4, {{0, 2, 40}}},
                    MeasureCase{"TooLargeNumberReadsAsZero", "Last=4;0_1=1e999;1_2=8;", 4, {{1, 2, 8}}},
                    MeasureCase{
                        "FormAndSeamRecordsAreNotMeasurements", "Last=4;Form1(0,2,3,1_2=5,4);Shov(0_1=3);", 4, {}},
                    MeasureCase{"TextAfterLastSemicolonIsNoRecord", "Last=4;0_1=10;1_2=20", 4, {{0, 1, 10}}}),
    [](const testing::TestParamInfo<MeasureCase>& info) { return std::string(info.param.name); });

TEST(MeasureText, AnglesAreGivenPerVertexAndTheLaterWins) {
  CVLSConstruct e;
  ASSERT_TRUE(e.ParseMeasureText("Last=4;1:1.5708;2:0.5;2:0.75;3:2;"));
  EXPECT_EQ(e.AngleTable[0].flag, 0.0);
  EXPECT_EQ(e.AngleTable[1].flag, 1.0);
  EXPECT_DOUBLE_EQ(e.AngleTable[1].angle, 1.5708);
  EXPECT_DOUBLE_EQ(e.AngleTable[2].angle, 0.75);
  EXPECT_DOUBLE_EQ(e.AngleTable[3].angle, 2.0);
  // An angle at vertex N is out of range and ignored.
  ASSERT_TRUE(e.ParseMeasureText("Last=3;1:0.5;3:1.5708;"));
  EXPECT_EQ(e.VertexCount, 3);
  EXPECT_EQ(e.AngleTable[1].flag, 1.0);
  EXPECT_EQ(e.AngleTable[2].flag, 0.0);
  EXPECT_EQ(e.AngleTable[3].flag, 0.0);
  // Without a count record the angle's vertex is counted.
  ASSERT_TRUE(e.ParseMeasureText("1:0.5;3:1.5708;"));
  EXPECT_EQ(e.VertexCount, 4);
  EXPECT_EQ(e.AngleTable[3].flag, 1.0);
  // Nothing of an earlier parse survives.
  ASSERT_TRUE(e.ParseMeasureText("Last=4;0_1=5;"));
  EXPECT_EQ(e.AngleTable[1].flag, 0.0);
}

TEST(MeasureText, RecordsKeepEveryPieceLongerThanTwoCharacters) {
  CVLSConstruct e;
  ASSERT_TRUE(e.ParseMeasureText("Last=4;A;;xy;Form1(1,2,3,4,5); Shov(0,1,0,1,0,0);tail"));
  EXPECT_EQ(e.Records, QStringList({"Last=4;", "xy;", "Form1(1,2,3,4,5);", " Shov(0,1,0,1,0,0);"}));
}

TEST(MeasureText, MalformedTextsAreRefusedWithoutSizingAnything) {
  const char* malformed[] = {
      "Last=4;-1_2=50;",  // negative index in a record that stores
      "Last=4;1_-2=50;",
      "Last=4;-1:1.5;",  // negative angle index
      "Last=4;2_3;",     // a side without its length part
      "Last=4;abc=5;",
      "Last=-3;",          // negative vertex count
      "Last=2000000000;",  // a count far beyond any room
      "Last=99999999999999;",
  };
  for (const char* text : malformed) {
    CVLSConstruct e;
    EXPECT_FALSE(e.ParseMeasureText(text)) << text;
    EXPECT_FALSE(e.BuildDrawing(text, "", "", 0, true)) << text;
  }
  // A negative index whose record stores nothing is no error.
  CVLSConstruct e;
  EXPECT_TRUE(e.ParseMeasureText("Last=4;-1_2=0;"));
  EXPECT_TRUE(e.ParseMeasureText(QString("Last=%1;").arg(CVLSConstruct::MaxVertexCount)));
}

TEST(NumberList, ReadsTheTokensOfAnElementRecord) {
  CVLSConstruct e;
  int number = -1, kind = -1, t2 = -1, t3 = -1, t4 = -1;
  EXPECT_EQ(e.ParseNumberList("Form3(0,1,2,5,7,120.5,30);", number, kind, t2, t3, t4), 3);
  EXPECT_EQ(number, 3);
  EXPECT_EQ(kind, 0);
  EXPECT_EQ(t2, 1);
  EXPECT_EQ(t3, 2);
  EXPECT_EQ(t4, 5);
  EXPECT_EQ(e.ValueBuffer[0], 7);
  EXPECT_EQ(e.ValueBuffer[1], 120.5);
  EXPECT_EQ(e.ValueBuffer[2], 30);

  // Only the five integers: no values, the buffer keeps the earlier ones.
  EXPECT_EQ(e.ParseNumberList("Form4(9,8,7,6);", number, kind, t2, t3, t4), 0);
  EXPECT_EQ(kind, 9);
  EXPECT_EQ(t4, 6);
  EXPECT_EQ(e.ValueBuffer[1], 120.5);

  // A value no separator closes is not read; missing outputs keep their value.
  t4 = 77;
  EXPECT_EQ(e.ParseNumberList("Form7(1,0,3,2,5.5;", number, kind, t2, t3, t4), 0);
  EXPECT_EQ(t4, 2);
  kind = 55;
  EXPECT_EQ(e.ParseNumberList("Form8(", number, kind, t2, t3, t4), 0);
  EXPECT_EQ(number, 8);
  EXPECT_EQ(kind, 55);
}

TEST(NumberList, BufferTakesTheLengthOfALongerRecord) {
  auto record = [](int values) {
    QString r = "Form1(0,2,3,0";
    for (int i = 0; i < values; ++i) r += ",1";
    return r + ");";
  };
  CVLSConstruct e;
  EXPECT_EQ(e.ValueBuffer.size(), 100000u);
  int number, kind, t2, t3, t4;
  EXPECT_EQ(e.ParseNumberList(record(100002), number, kind, t2, t3, t4), 100002);
  EXPECT_EQ(e.ValueBuffer.size(), 100002u);
  EXPECT_EQ(e.ParseNumberList(record(100001), number, kind, t2, t3, t4), 100001);
  EXPECT_EQ(e.ValueBuffer.size(), 100001u);
  EXPECT_EQ(e.ParseNumberList(record(5), number, kind, t2, t3, t4), 5);
  EXPECT_EQ(e.ValueBuffer.size(), 100001u);
  EXPECT_EQ(e.ValueBuffer[100000], 1) << "a shorter record leaves the longer one's values";
}

}  // namespace
