// The print parameters (read by id_par, the dialog's fields read as numbers,
// written together), the diagonal choice of an order and the printed mark of
// its construction state, on SQLite and PostgreSQL.
#include "construct/drawing/pointlabels.h"
#include "platform/database.h"
#include "print/diagonals.h"
#include "print/printparams.h"
#include "print/printstore.h"
#include "print/printrun.h"
#include "tests/print/printdbtest.h"

#include <gtest/gtest.h>

using namespace vls;
using namespace vls::print;

namespace {

// Value-parameterised fixture: each TEST_P body below runs once per database backend that the
// suite is instantiated with, so the SQL in it has to be valid on all of them.
class PrintDbTest : public UpgradedDbTest {
 protected:
  // Orders start with canupdate 0, so a later 1 can only come from the call under test.
  qint64 NewOrder(int steps) {
    return db().insertReturningKey(QStringLiteral("insert into zakaz(numzak,steps,canupdate,status) values(1,?,0,0)"),
                                   {steps}, QStringLiteral("id_zakaz"));
  }
};

}  // namespace

TEST_P(PrintDbTest, RowsAreReadByTheirId) {
  // Without rows 7 and 8 a reader by position would take the warranty row for row 7.
  db().exec(QStringLiteral("delete from printpar where id_par in (7,8)"));
  db().exec(QStringLiteral("update printpar set datatxt=?,fstyle1=12 where id_par=9"),
            {QStringLiteral("Warranty 'A'")});
  const auto rows = ReadPrintParams(db());
  // Stops the test here if row 9 is absent, since at(9) below needs the key.
  ASSERT_EQ(rows.count(9), 1u);
  EXPECT_EQ(rows.at(9).datatxt, "Warranty 'A'");
  EXPECT_EQ(ReadPrintParRow(db(), 9).fstyle[0], 12);
  // Row 8 was deleted above, yet the reader still returns a row carrying the requested id, with
  // its other fields at defaults such as an empty font name.
  EXPECT_EQ(ReadPrintParRow(db(), 8).id_par, 8);
  EXPECT_TRUE(ReadPrintParRow(db(), 8).namefont.isEmpty());
}

TEST_P(PrintDbTest, ThePackHoldsTheSheetsMarkedForIt) {
  // Clears the mark on every row first, because a single marked sheet is enough to make the answer
  // true.
  db().exec(QStringLiteral("update printpar set line5=0"));
  EXPECT_FALSE(AnySheetInPack(db()));
  db().exec(QStringLiteral("update printpar set line5=1 where id_par=?"), {ParMounting});
  EXPECT_TRUE(AnySheetInPack(db()));
}

TEST_P(PrintDbTest, SavedChangesWriteOnlyTheirColumns) {
  PrintParChange fax;
  fax.id_par = ParFax;
  fax.namefont = QStringLiteral("Liberation Sans");
  fax.fstyle[0] = SizeFieldValue(QStringLiteral("12pt"));
  fax.fstyle[1] = SizeFieldValue(QStringLiteral("0"));
  // Set directly, because SizeFieldValue yields no value for negative text; the -1 must still
  // reach the column.
  fax.fstyle[4] = -1;
  fax.line[0] = LineWidthValue(QStringLiteral("2 mm"));
  fax.line[1] = LineWidthValue(QStringLiteral("abc"));
  fax.line5 = 1;
  PrintParChange warranty;
  warranty.id_par = ParWarranty;
  warranty.datatxt = QStringLiteral("It's guaranteed");
  SavePrintParams(db(), {fax, warranty});
  const PrintParRow row = ReadPrintParRow(db(), ParFax);
  EXPECT_EQ(row.namefont, "Liberation Sans");
  EXPECT_EQ(row.fstyle[0], 12);
  // The 10 is the value the row already held: "0" gives an empty optional, which leaves the column
  // alone.
  EXPECT_EQ(row.fstyle[1], 10);  // 0 is not stored
  EXPECT_EQ(row.fstyle[4], -1);
  EXPECT_DOUBLE_EQ(row.line[0], 2.0);
  EXPECT_DOUBLE_EQ(row.line[1], 0.5);  // text without a number is not stored
  EXPECT_EQ(row.line5, 1);
  EXPECT_EQ(ReadPrintParRow(db(), ParWarranty).datatxt, "It's guaranteed");
}

TEST_P(PrintDbTest, DiagonalChoiceAndPrintedMarkFlagTheOrderForUpload) {
  const qint64 id = NewOrder(3);
  StoreDiagonalChoice(db(), id, QStringLiteral("2;6;"));
  EXPECT_EQ(db().scalar(QStringLiteral("select pdiag from zakaz where id_zakaz=?"), {id}).toString(), "2;6;");
  EXPECT_EQ(db().scalar(QStringLiteral("select canupdate from zakaz where id_zakaz=?"), {id}).toInt(), 1);
  // A null string clears the choice to SQL NULL, not to an empty text.
  StoreDiagonalChoice(db(), id, QString());
  EXPECT_TRUE(db().scalar(QStringLiteral("select pdiag from zakaz where id_zakaz=?"), {id}).isNull());

  // StoreDiagonalChoice left the flag at 1; without this reset the check after MarkPrinted would
  // pass even if it wrote nothing.
  db().exec(QStringLiteral("update zakaz set canupdate=0 where id_zakaz=?"), {id});
  // The mark adds 256 to the steps passed in and keeps the lower bits: 3 + 256 = 259.
  EXPECT_EQ(MarkPrinted(db(), id, 3), 259);
  EXPECT_EQ(db().scalar(QStringLiteral("select steps from zakaz where id_zakaz=?"), {id}).toInt(), 259);
  EXPECT_EQ(db().scalar(QStringLiteral("select canupdate from zakaz where id_zakaz=?"), {id}).toInt(), 1);
  // Already marked: nothing is written.
  db().exec(QStringLiteral("update zakaz set canupdate=0 where id_zakaz=?"), {id});
  EXPECT_EQ(MarkPrinted(db(), id, 259), 259);
  EXPECT_EQ(db().scalar(QStringLiteral("select canupdate from zakaz where id_zakaz=?"), {id}).toInt(), 0);
}

VLS_INSTANTIATE_BACKEND_TEST(PrintDbTest);

// The two readers differ on purpose: a size must start with a digit and be a positive whole
// number, so " 9" and "0.3 mm" give none, while a width accepts both as 9.0 and 0.3.
TEST(PrintParams, FieldTextsAsNumbers) {
  const struct {
    const char* text;
    std::optional<int> size;
    std::optional<double> width;
  } cases[] = {{"12", 12, 12.0},
               {"12 letters", 12, 12.0},
               {"0.3 mm", std::nullopt, 0.3},
               {" 9", std::nullopt, 9.0},
               {"0", std::nullopt, std::nullopt},
               {"-2", std::nullopt, std::nullopt},
               {"abc", std::nullopt, std::nullopt},
               {"", std::nullopt, std::nullopt}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<int> size = SizeFieldValue(QString::fromLatin1(c.text));
    EXPECT_EQ(size, c.size);
    EXPECT_EQ(LineWidthValue(QString::fromLatin1(c.text)), c.width);
  }
}

TEST(DiagonalTree, NodesIndexesAndStoredText) {
  // Each point is followed by its pairs with later points, so 4 points give 4 + 6 = 10 nodes.
  const QList<DiagonalNodeData> nodes = DiagonalNodes(4, [](int k) { return vls::drawing::PointLabel(k, false); });
  QStringList names;
  // A negative second marks a node for a single point, whose label is built here from first.
  for (const DiagonalNodeData& n : nodes) names << (n.second < 0 ? vls::drawing::PointLabel(n.first, false) : n.name);
  EXPECT_EQ(names, QStringList({"A", "AB", "AC", "AD", "B", "BC", "BD", "C", "CD", "D"}));
  EXPECT_EQ(DiagonalNodeIndex(4, 0, 2), 2);
  // Point 0 takes indexes 0 to 3 (A, AB, AC, AD), B is 4 and BC is 5, so BD is 6.
  EXPECT_EQ(DiagonalNodeIndex(4, 1, 3), 6);
  EXPECT_EQ(DiagonalNodeIndex(4, 3), 9);
  QList<bool> ticked(nodes.size(), false);
  ticked[2] = ticked[6] = true;
  EXPECT_EQ(DiagonalChoiceText(ticked), "2;6;");
  EXPECT_EQ(nodes[6].first, 1);
  EXPECT_EQ(nodes[6].second, 3);

  // Only pieces closed by a semicolon count, so "2;6" loses the 6. An empty or non-numeric piece
  // reads as 0, and an index outside the 10 nodes, such as 99, is dropped.
  const struct {
    const char* pdiag;
    QList<int> indexes;
  } cases[] = {{"2;6;", {2, 6}}, {"2;6", {2}}, {";", {0}}, {"99;3;", {3}}, {" 4;x;", {0, 4}}, {"", {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pdiag);
    const QSet<int> read = ParseDiagonalChoice(QString::fromLatin1(c.pdiag), 10);
    EXPECT_EQ(read, QSet<int>(c.indexes.begin(), c.indexes.end()));
  }
}
