#include "documents/spreadsheet/cellref.h"

#include <gtest/gtest.h>

using namespace vls::documents;

TEST(CellNames, ColumnsAndCellsBothWays) {
  const struct {
    int column;
    const char* letters;
  } cases[] = {{1, "A"}, {26, "Z"}, {27, "AA"}, {28, "AB"}, {52, "AZ"}, {703, "AAA"}, {16384, "XFD"}};
  for (const auto& c : cases) {
    EXPECT_EQ(ColumnLetters(c.column), QString::fromLatin1(c.letters));
    EXPECT_EQ(ColumnNumber(QString::fromLatin1(c.letters)), c.column);
  }
  EXPECT_EQ(CellName(14, 2), "B14");
  auto a = ParseCellName(u"$B$14");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->row, 14);
  EXPECT_EQ(a->column, 2);
  EXPECT_TRUE(a->rowAbsolute && a->columnAbsolute);
  for (const char* bad : {"", "14", "B", "B0", "ABCD1", "XFE1", "A1048577", "A1x", "Б1"})
    EXPECT_FALSE(ParseCellName(QString::fromUtf8(bad))) << bad;
  auto r = ParseRange(u"D14:B16");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->name(), "B14:D16");
}

TEST(FormulaReferences, RowInsertionMovesAndGrowsReferences) {
  // Rows go into "Sheet1"; `own` is the sheet the text belongs to.
  const struct {
    const char* text;
    const char* own;
    int at, count, growFirst;
    const char* expected;
  } cases[] = {
      // References below the insertion move, those above stay.
      {"=A12+A13+A14", "Sheet1", 13, 2, 0, "=A12+A15+A16"},
      {"=$E$20*2", "Sheet1", 14, 1, 0, "=$E$21*2"},
      // A range that starts above and ends at or below the insertion grows;
      // one that starts at or below it moves.
      {"=SUM(E10:E13)", "Sheet1", 13, 1, 0, "=SUM(E10:E14)"},
      {"=SUM(E13:E15)", "Sheet1", 13, 1, 0, "=SUM(E14:E16)"},
      // A plain insertion right below a range leaves it; a copy of its last
      // rows placed there makes it grow.
      {"=SUM(E13:E13)", "Sheet1", 14, 1, 0, "=SUM(E13:E13)"},
      {"=SUM(E13:E13)", "Sheet1", 14, 1, 13, "=SUM(E13:E14)"},
      {"=SUM(E14:E14)", "Sheet1", 14, 1, 13, "=SUM(E15:E15)"},
      // Other sheets' references stay; prefixed references to this sheet move.
      {"=Sheet2!A20+'Лист 1'!A20+A20", "Sheet2", 5, 1, 0, "=Sheet2!A20+'Лист 1'!A20+A20"},
      {"=Sheet1!A20+'Sheet1'!B20", "Other", 5, 3, 0, "=Sheet1!A23+'Sheet1'!B23"},
      // Unprefixed references of a defined name (no own sheet) stay.
      {"Sheet1!$A$13:$E$13", "", 14, 2, 13, "Sheet1!$A$13:$E$15"},
      {"$A$13", "", 1, 2, 0, "$A$13"},
      // Texts, function names and numbers are never references.
      {"=IF(A20>0,\"A20\",LOG10(A20))&\"x\"\"B30\"", "Sheet1", 1, 1, 0, "=IF(A21>0,\"A20\",LOG10(A21))&\"x\"\"B30\""},
      {"=1E5+A1.5", "Sheet1", 1, 1, 0, "=1E5+A1.5"},
      // Range lists of conditional formats.
      {"A1:A3", "Sheet1", 2, 1, 0, "A1:A4"},
  };
  for (const auto& c : cases) {
    const RowInsertion ins{QStringLiteral("Sheet1"), c.at, c.count, c.growFirst};
    EXPECT_EQ(ShiftRows(QString::fromUtf8(c.text), QString::fromUtf8(c.own), ins), QString::fromUtf8(c.expected))
        << c.text;
  }
}

TEST(FormulaReferences, CopiedFormulaMovesOnlyRelativeParts) {
  EXPECT_EQ(OffsetRelative("=C13*D13+$F$1+G$2+$H3", 2, 0), "=C15*D15+$F$1+G$2+$H5");
  EXPECT_EQ(OffsetRelative("=SUM(A1:B2)", 1, 1), "=SUM(B2:C3)");
  // Nothing is moved off the sheet.
  EXPECT_EQ(OffsetRelative("=A1", -1, 0), "=A1");
}

TEST(FormulaReferences, R1C1BecomesA1OfTheCell) {
  const struct {
    const char* r1c1;
    int row, column;
    const char* a1;
  } cases[] = {
      {"=SUM(R[-3]C:R[-1]C)", 13, 5, "=SUM(E10:E12)"},
      {"=RC[-2]*RC[-1]", 13, 5, "=C13*D13"},
      {"=R5C3", 1, 1, "=$C$5"},
      {"=R[1]C[1]&\"RC\"", 2, 2, "=C3&\"RC\""},
      {"=ROUND(RC[-1],2)", 4, 3, "=ROUND(B4,2)"},
      {"=Report!RC", 7, 2, "=Report!B7"},
      {"=СУММ(R[-10]C:R[-1]C)", 18, 5, "=SUM(E8:E17)"},
      {"=Лист2!R[29]C[-1]", 3, 2, "=Лист2!A32"},
      {"=ОКРУГЛ(RC[-1];2)", 4, 3, "=ROUND(B4,2)"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormulaFromR1C1(QString::fromUtf8(c.r1c1), c.row, c.column), QString::fromUtf8(c.a1)) << c.r1c1;
}
