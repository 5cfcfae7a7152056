// Row sets: cursor, fields by name in any case, locate by key.
#include "platform/database.h"
#include "platform/rowset.h"
#include "tests/support/dbtest.h"

#include <gtest/gtest.h>

using vls::DatabaseError;
using vls::LocateOption;
using vls::LocateOptions;
using vls::RowSet;

namespace {

// Several tests rely on these exact rows and their order. Rows 1 and 2 hold the same name in
// different case, row 1 has a null LOst and a null dateLast, and row 2 keeps its LOst as text with
// a decimal comma. Changing a row shifts the indexes and values expected below.
RowSet clients() {
  return RowSet({"id_client", "Name", "LOst", "dateLast"},
                {
                    {1, QStringLiteral("Иванов"), 2.5, 45292.5},
                    {2, QStringLiteral("ПЕТРОВ"), QVariant(), QVariant()},
                    {3, QStringLiteral("петров"), QStringLiteral("7,25"), 45300.0},
                    {4, QStringLiteral("Ёлкин-Палкин"), 0, 45301.0},
                });
}

}  // namespace

TEST(RowSet, CursorWalksRowsAndStopsAtTheEnds) {
  RowSet rs = clients();
  ASSERT_EQ(rs.recordCount(), 4);
  EXPECT_TRUE(rs.bof());
  QList<int> seen;
  for (rs.first(); !rs.eof(); rs.next()) seen.append(rs.asInt("id_client"));
  EXPECT_EQ(seen, (QList<int>{1, 2, 3, 4}));
  rs.next();  // past the end stays at eof
  EXPECT_TRUE(rs.eof());
  EXPECT_TRUE(rs.isNull("name"));  // past the end every field is null
  rs.last();
  EXPECT_EQ(rs.asInt("ID_CLIENT"), 4);
  // From row 3 three steps reach row 0; the fourth has nowhere to go and must leave the cursor
  // there.
  rs.prior();
  rs.prior();
  rs.prior();
  rs.prior();
  EXPECT_EQ(rs.currentRow(), 0);
  // A row number beyond the four rows is not an error: it puts the cursor past the end.
  rs.setCurrentRow(99);
  EXPECT_TRUE(rs.eof());
}

TEST(RowSet, FieldsReadInAnyCaseWithNullsAsZeroAndEmpty) {
  RowSet rs = clients();
  for (const char* name : {"LOst", "Lost", "lost", "LOST"})
    EXPECT_DOUBLE_EQ(rs.asDouble(QString::fromLatin1(name)), 2.5) << name;
  EXPECT_EQ(rs.asString("NAME"), QStringLiteral("Иванов"));
  rs.next();
  EXPECT_TRUE(rs.isNull("lost"));
  EXPECT_EQ(rs.asInt("lost"), 0);
  EXPECT_EQ(rs.asDouble("lost"), 0.0);
  EXPECT_EQ(rs.asString("lost"), QString());
  rs.next();
  EXPECT_DOUBLE_EQ(rs.asDouble("lost"), 7.25);  // a stored number text with a decimal comma
  EXPECT_EQ(rs.asInt("datelast"), 45300);
}

TEST(RowSet, UnknownFieldIsAnError) {
  RowSet rs = clients();
  // Asking for the index reports an unknown name as -1, while reading or locating by that name
  // throws.
  EXPECT_EQ(rs.fieldIndex("nosuch"), -1);
  EXPECT_THROW(rs.value("nosuch"), DatabaseError);
  EXPECT_THROW(rs.asInt("nosuch"), DatabaseError);
  EXPECT_THROW(rs.locate("nosuch", 1), DatabaseError);
  // Columns are numbered 0 to 3, so 4 is the first index out of range.
  EXPECT_THROW(rs.value(4), DatabaseError);
  EXPECT_THROW(rs.locate(QStringList{}, {}), DatabaseError);
}

TEST(RowSet, Locate) {
  const LocateOptions ci = LocateOption::CaseInsensitive;
  const LocateOptions partial = LocateOption::PartialKey;
  struct Case {
    const char* what;
    const char* field;
    QVariant key;
    LocateOptions options;
    int row;  // -1: not found
  };
  // Rows 1 and 2 both match the name when case is ignored, so the expected row 1 shows that the
  // earliest match wins; with exact case only row 2 fits.
  const Case cases[] = {
      {"number key", "id_client", 3, {}, 2},
      {"number key given as double", "id_client", 3.0, {}, 2},
      {"number key given as text", "id_client", QStringLiteral("4"), {}, 3},
      {"exact case", "name", QStringLiteral("петров"), {}, 2},
      {"case-insensitive finds the first", "name", QStringLiteral("петров"), ci, 1},
      {"Cyrillic Ё in any case", "name", QStringLiteral("ЁЛКИН-ПАЛКИН"), ci, 3},
      {"whole key does not match a prefix", "name", QStringLiteral("Ёлкин"), ci, -1},
      {"partial key matches a prefix", "name", QStringLiteral("ёлкин"), ci | partial, 3},
      {"partial key is case-sensitive without the option", "name", QStringLiteral("ёлкин"), partial, -1},
      {"null finds null", "lost", QVariant(), {}, 1},
      {"missing value", "id_client", 42, {}, -1},
  };
  for (const Case& c : cases) {
    RowSet rs = clients();
    // Starting on the last row shows that a search covers the rows before the cursor too, and
    // gives a miss a position to keep that is not the default row 0.
    rs.setCurrentRow(3);
    const bool found = rs.locate(QString::fromLatin1(c.field), c.key, c.options);
    EXPECT_EQ(found, c.row >= 0) << c.what;
    EXPECT_EQ(rs.currentRow(), c.row >= 0 ? c.row : 3) << c.what << " (a miss keeps the current row)";
  }
}

TEST(RowSet, LocateOnSeveralKeys) {
  RowSet rs = clients();
  // The name alone would stop at row 1; the id 3 rules that row out, so both keys must match in
  // the same row.
  EXPECT_TRUE(
      rs.locate(QStringList{"NAME", "id_client"}, {QStringLiteral("ПЕТРОВ"), 3}, LocateOption::CaseInsensitive));
  EXPECT_EQ(rs.currentRow(), 2);
  // Two fields with one value is refused, not searched by the first field alone.
  EXPECT_THROW(rs.locate(QStringList{"name", "id_client"}, {QStringLiteral("x")}), DatabaseError);
}

TEST(RowSet, SetValueChangesOnlyTheCurrentRowInMemory) {
  RowSet rs = clients();
  rs.setCurrentRow(1);
  rs.setValue("Lost", 9);
  EXPECT_EQ(rs.asInt("lost"), 9);
  // Row 0 is read by its number while the cursor stays on row 1.
  EXPECT_EQ(rs.valueAt(0, "lost").toDouble(), 2.5);
}

TEST(RowSet, AsBoolReadsNumbersAndWords) {
  // The -1 shows that a number other than 1 can also read as true; a null reads as false.
  RowSet rs({"f"}, {{1}, {0}, {QStringLiteral("True")}, {QStringLiteral("false")}, {QVariant()}, {-1}});
  QList<bool> got;
  for (rs.first(); !rs.eof(); rs.next()) got.append(rs.asBool("F"));
  EXPECT_EQ(got, (QList<bool>{true, false, true, false, false, true}));
}

using RowSetQueryTest = vls::test::BackendTest;

// PostgreSQL gives result names in lower case, SQLite as the statement spells them:
// readers name them either way.
TEST_P(RowSetQueryTest, ResultNamesReadInAnyCase) {
  RowSet rs = db().query("SELECT 2.5 AS LOst, 'x' AS Name, CAST(NULL AS integer) AS NoValue");
  ASSERT_EQ(rs.recordCount(), 1);
  EXPECT_DOUBLE_EQ(rs.asDouble("Lost"), 2.5);
  EXPECT_DOUBLE_EQ(rs.asDouble("lost"), 2.5);
  EXPECT_DOUBLE_EQ(rs.asDouble("LOst"), 2.5);
  EXPECT_EQ(rs.asString("NAME"), "x");
  EXPECT_TRUE(rs.isNull("novalue"));
  EXPECT_EQ(rs.asInt("NoValue"), 0);
}

TEST_P(RowSetQueryTest, EmptyResultIsAtEofWithNullFields) {
  // The condition removes the row but the result still has its column, so reading "a" gives null
  // instead of the unknown-field error.
  RowSet rs = db().query("SELECT 1 AS a WHERE 1 = 0");
  EXPECT_TRUE(rs.isEmpty());
  EXPECT_TRUE(rs.eof());
  EXPECT_TRUE(rs.isNull("a"));
  EXPECT_FALSE(rs.locate("a", 1));
}

// GoogleTest runs TEST_P bodies only for an instantiated suite, so the two query tests above
// depend on this line.
VLS_INSTANTIATE_BACKEND_TEST(RowSetQueryTest);
