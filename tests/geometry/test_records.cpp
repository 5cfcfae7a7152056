/*
 * Checks the text readers: SplitBySemicolon cuts a text into records, ParseShapeRecord reads the
 * leading integers of one, and RecordParser also collects the real values behind them. The parser
 * keeps those reals in RecordValues, a buffer shared by successive calls, so the returned count
 * tells how many entries belong to the latest record. The tests also cover the ValueCells buffer
 * itself, overlong records and malformed input.
 */
#include "geometry/recordparser.h"

#include <gtest/gtest.h>

TEST(SplitBySemicolon, KeepsEachRecordWithItsSemicolon) {
  struct Case {
    QString text;
    QStringList records;
  };
  // A record ends at its semicolon, so "C" and "no end" are dropped. Empty records and leading
  // spaces are kept.
  const Case cases[] = {
      {"A;B;;C", {"A;", "B;", ";"}},
      {"", {}},
      {"no end", {}},
      {" Form1(1,2); Last=3;", {" Form1(1,2);", " Last=3;"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    // The list starts with an entry of its own to show that records are appended, while the
    // returned count covers just the new ones.
    QStringList list{"kept"};
    EXPECT_EQ(SplitBySemicolon(list, c.text), c.records.size());
    EXPECT_EQ(list, QStringList{"kept"} + c.records);
  }
}

namespace {
struct Ints {
  // No case expects -7 as a parsed value, so an output that still holds it was not written.
  int kind = -7, v2 = -7, v3 = -7, v4 = -7, number = -7;
};
}  // namespace

TEST(ParseShapeRecord, IntegersAndTheFifthValue) {
  struct Case {
    QString text;
    Ints expect;
    int result;
  };
  // The result is 1 when a fifth value follows the four integers, otherwise 0. The number comes
  // from the digits before the bracket. In the Form12 case -12.75 is cut to -12, " +7 " gives 7,
  // and "abc" and "x9" give 0.
  const Case cases[] = {
      {"Form3(1,2,3,4,5.5,6);", {1, 2, 3, 4, 3}, 1},
      {"Form3(1,2,3,4);", {1, 2, 3, 4, 3}, 0},
      {"Form3(1,2", {1, -7, -7, -7, 3}, 0},  // cut short: value2 keeps the caller's value
      {"Form12(-12.75,abc, +7 ,x9,1);", {-12, 0, 7, 0, 12}, 1},
      {"Form", {}, 0},
      {"", {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    Ints got;
    EXPECT_EQ(ParseShapeRecord(c.text, got.kind, got.v2, got.v3, got.v4, got.number), c.result);
    EXPECT_EQ(got.kind, c.expect.kind);
    EXPECT_EQ(got.v2, c.expect.v2);
    EXPECT_EQ(got.v3, c.expect.v3);
    EXPECT_EQ(got.v4, c.expect.v4);
    EXPECT_EQ(got.number, c.expect.number);
  }
}

// The readers' buffers: a cell reads 0 until written, and again once its
// cells are dropped or the buffer starts over.
TEST(ValueCells, ReadZeroUntilWrittenAndAfterTheyAreDropped) {
  vls::geo::ValueCells cells(5);
  EXPECT_EQ(cells.size(), 5u);
  EXPECT_EQ(cells[4], 0.0);
  cells.set(2, 7.5);
  EXPECT_EQ(cells[1], 0.0);
  EXPECT_EQ(cells[2], 7.5);
  EXPECT_EQ(cells[4], 0.0);
  // Cells 0 to 3, with the unwritten ones filled in as 0.
  EXPECT_EQ(cells.first(4), (std::vector<double>{0, 0, 7.5, 0}));
  cells.set(7, 1);  // beyond the size: the buffer grows to hold it
  EXPECT_EQ(cells.size(), 8u);
  EXPECT_EQ(cells.back(), 1);
  // Shrinking to 3 drops cell 7, which held 1. Growing again must not bring that value back, while
  // cell 2 lies below the cut and keeps its 7.5.
  cells.resize(3);
  cells.resize(8);
  EXPECT_EQ(cells[7], 0.0);
  EXPECT_EQ(cells[2], 7.5);
  cells.clear(5);
  EXPECT_EQ(cells.size(), 5u);
  EXPECT_EQ(cells[2], 0.0);
}

TEST(ParseShapeRecordEx, RealsGoToTheSharedBuffer) {
  RecordParser parser;
  ASSERT_EQ(parser.RecordValues.size(), 100000u);
  EXPECT_EQ(parser.RecordValues[99999], 0.0) << "a cell no record wrote reads 0";
  Ints got;
  QString text = "untouched";
  // The four integers go to the arguments and the count covers the reals after them, here 5.5 and
  // 6.
  EXPECT_EQ(parser.ParseShapeRecordEx("Form3(1,2,3,4,5.5,6);", got.kind, got.v2, got.v3, got.v4, got.number, text), 2);
  EXPECT_EQ(got.number, 3);
  EXPECT_EQ(got.kind, 1);
  EXPECT_EQ(got.v2, 2);
  EXPECT_EQ(got.v3, 3);
  EXPECT_EQ(got.v4, 4);
  EXPECT_DOUBLE_EQ(parser.RecordValues[0], 5.5);
  EXPECT_DOUBLE_EQ(parser.RecordValues[1], 6);
  EXPECT_EQ(text, "untouched");  // no value 11

  // Value 11 (the seventh real) comes back exactly as written.
  EXPECT_EQ(parser.ParseShapeRecordEx("Form9(52,0,1,2,10,20,30,40,50,60,300.25,80);", got.kind, got.v2, got.v3, got.v4,
                                      got.number, text),
            8);
  // Counted from the kind, 300.25 is the eleventh value: four integers, then the seventh real. It
  // is handed back as text besides being counted among the 8 reals.
  EXPECT_EQ(text, "300.25");
  EXPECT_DOUBLE_EQ(parser.RecordValues[7], 80);

  // A shorter record leaves the later entries of the buffer as they were.
  EXPECT_EQ(parser.ParseShapeRecordEx("Form1(1,0,0,0,7,);", got.kind, got.v2, got.v3, got.v4, got.number, text), 2);
  EXPECT_DOUBLE_EQ(parser.RecordValues[0], 7);
  EXPECT_DOUBLE_EQ(parser.RecordValues[1], 0);  // the empty token before ")" is a value 0
  // This 30 is left over from the Form9 record. A caller must read no further than the returned
  // count, here 2.
  EXPECT_DOUBLE_EQ(parser.RecordValues[2], 30);
}

TEST(ParseShapeRecordEx, GrowsForLongRecords) {
  RecordParser parser;
  QString text = "Form1(1,2,3,4";
  const int reals = 100003;
  // Each real adds the two characters ",1" and the end adds ");", so the text is built without
  // growing again.
  text.reserve(text.size() + reals * 2 + 2);
  for (int i = 0; i < reals; ++i) text += QStringLiteral(",1");
  text += QStringLiteral(");");
  Ints got;
  QString v11;
  // Three reals more than the 100000 cells the buffer starts with, so it has to grow while
  // reading, and it ends at exactly the number needed.
  EXPECT_EQ(parser.ParseShapeRecordEx(text, got.kind, got.v2, got.v3, got.v4, got.number, v11), reals);
  EXPECT_EQ(parser.RecordValues.size(), std::size_t(reals));
  EXPECT_DOUBLE_EQ(parser.RecordValues.back(), 1);
}

TEST(ParseShapeRecordEx, BadInputNeverFails) {
  // For these texts the test asks just that all three readers return and that the count is not
  // negative; the values are checked further down.
  const QString texts[] = {
      "",
      "F",
      "Form",
      "Form(",
      "Form()))((,,,;",
      "Form1(1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24",
      "Form99999999999999999999(99999999999999999999,-99999999999999999999,1e999,-1e999,1e999,-1e-999,nan,inf);",
      "Form1(1,2,3,4,1.2.3,--5,+.5,.e5,5e,5e+,0x1A);",
      "Форма1(1,2,3,4,5);",
      QString(QChar(0)) + "Form1(1,\0,2);",
  };
  RecordParser parser;
  for (const QString& t : texts) {
    SCOPED_TRACE(t.toStdString());
    Ints got;
    QString v11;
    const int count = parser.ParseShapeRecordEx(t, got.kind, got.v2, got.v3, got.v4, got.number, v11);
    EXPECT_GE(count, 0);
    ParseShapeRecord(t, got.kind, got.v2, got.v3, got.v4, got.number);
    QStringList list;
    SplitBySemicolon(list, t);
  }
  Ints got;
  QString v11;
  // Integers too large for int stop at INT_MAX or INT_MIN, and reals too large for double become
  // infinite with their sign kept. "+.5" reads as 0.5, and "5e", an exponent without digits, as 5.
  parser.ParseShapeRecordEx(
      "Form99999999999999999999(99999999999999999999,-99999999999999999999,0,0,1e999,-1e999,+.5,5e);", got.kind, got.v2,
      got.v3, got.v4, got.number, v11);
  EXPECT_EQ(got.number, INT_MAX);
  EXPECT_EQ(got.kind, INT_MAX);
  EXPECT_EQ(got.v2, INT_MIN);
  EXPECT_TRUE(std::isinf(parser.RecordValues[0]) && parser.RecordValues[0] > 0);
  EXPECT_TRUE(std::isinf(parser.RecordValues[1]) && parser.RecordValues[1] < 0);
  EXPECT_DOUBLE_EQ(parser.RecordValues[2], 0.5);
  EXPECT_DOUBLE_EQ(parser.RecordValues[3], 5);
}
