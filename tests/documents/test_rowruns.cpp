/*
 * Runs the engine's row-expanding calls over small hand-built templates and checks the workbook
 * they leave on disk. A test builds a template, then Fill saves it, gives the engine its lines and
 * queued cells, makes one call and reopens the output. Line writes each field as its line and
 * field number, so a wrong cell text shows at once which source value landed there. The checks
 * below the filled block follow how rows, merges, formulas and names shift.
 */
#include "documents/creportgenerator.h"
#include "documents/spreadsheet/xlsxworkbook.h"
#include "xlsxtestutil.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vls::documents;

namespace {

// Answers that the document opened and starts nothing, so a run needs no spreadsheet program.
class OpeningDesktop : public DocumentDesktop {
 public:
  bool OpenDocument(const QString&) override { return true; }
};

// Runs one row run of an engine over `tpl` and gives the filled workbook.
struct RowRunFixture {
  QTemporaryDir dir;
  OpeningDesktop desktop;
  // Holds the address of the desktop member, so the fixture has to stay where it was built.
  DocumentServices services;

  RowRunFixture() {
    services.desktop = &desktop;
    services.shippedTemplates = dir.path();
  }

  // The EXPECT forms are needed here: gtest's ASSERT macros return without a value, which does not
  // compile in a function that returns a workbook.
  template <typename Run>
  XlsxWorkbook Fill(XlsxWorkbook& tpl, const QList<QStringList>& lines, Run run, const QList<celldata>& queued = {}) {
    EXPECT_TRUE(tpl.Save(dir.filePath(QStringLiteral("note.xlsx"))));
    CreportGenerator e(dir.filePath(QStringLiteral("out.xlsx")), QStringLiteral("note.xlsx"), dir.path(),
                       QStringLiteral("note"), true, services);
    e.SheetCount = 2;
    e.Lines = lines;
    e.Cells = queued;
    run(e);
    EXPECT_EQ(e.ResultCode, 0);
    XlsxWorkbook out;
    EXPECT_TRUE(out.Open(e.OutputFile));
    return out;
  }
};

// Line `i` with eleven fields "i:f".
QStringList Line(int i, int fields = 11) {
  QStringList l;
  for (int f = 0; f < fields; ++f) l.append(QStringLiteral("%1:%2").arg(i).arg(f));
  return l;
}

}  // namespace

// The argument 20 is the number of rows above the block, which is rows 21 and 22. Three lines need
// six rows, so four are added: the block ends at row 26 and the total moves from row 23 to 27.
TEST(RowRuns, DeliveryNoteLinesTakeTwoRowsEach) {
  RowRunFixture fx;
  XlsxWorkbook tpl = XlsxWorkbook::Create({QStringLiteral("Лист1"), QStringLiteral("Лист2")});
  XlsxSheet t = tpl.Sheet(0);
  t.SetText(21, 1, QStringLiteral("line"));
  t.SetText(22, 2, QStringLiteral("second row of the line"));
  t.Merge(CellRange{21, 4, 22, 20});
  t.SetText(23, 1, QStringLiteral("Итого"));
  // Column 35 is AI. The text goes in with its equals sign and is read back without it.
  t.SetFormula(23, 35, QStringLiteral("=SUM(AI21:AI22)"));
  // A cell queued below the block carries its row plus the added rows.
  XlsxWorkbook out = fx.Fill(tpl, {Line(0), Line(1), Line(2)}, [](CreportGenerator& e) { e.CopyTemplateRows(20); },
                             {celldata{0, 23 + 4, 2, 0, 0, QStringLiteral("total")}});
  XlsxSheet s = out.Sheet(0);
  const struct { int column, field; } map[] = {{2, 10}, {4, 0}, {24, 2}, {27, 1}, {30, 3}, {35, 4}};
  for (int i = 0; i < 3; ++i) {
    const int row = 21 + 2 * i;
    for (const auto& m : map)
      EXPECT_EQ(s.Cell(row, m.column).text, QStringLiteral("%1:%2").arg(i).arg(m.field)) << row << " " << m.column;
    EXPECT_EQ(s.Cell(row + 1, 2).text, "second row of the line");
    EXPECT_EQ(s.Cell(row, 1).text, "line");
  }
  EXPECT_EQ(s.Cell(27, 1).text, "Итого");
  EXPECT_EQ(s.Cell(27, 2).text, "total");
  EXPECT_EQ(s.Cell(27, 35).text, "SUM(AI21:AI26)");
  // The merge spans both rows of the block, so each line gets its own copy, two rows further down.
  EXPECT_EQ(s.Merges(),
            (QList<CellRange>{CellRange{21, 4, 22, 20}, CellRange{23, 4, 24, 20}, CellRange{25, 4, 26, 20}}));
}

// Three lines fill rows 13 to 15, so two rows are added: the merge in row 14 moves to 16 and the
// total in E20 to E22. The sum and the name Lines covered row 13 alone and grow to row 15.
TEST(RowRuns, InvoiceAndNoteLinesTakeOneRowEach) {
  RowRunFixture fx;
  // The growing table: prototype row 13, a merge B14:D14, a total E20.
  auto tableTemplate = [] {
    XlsxWorkbook tpl = XlsxWorkbook::Create({QStringLiteral("Лист1"), QStringLiteral("Лист2")});
    XlsxSheet t = tpl.Sheet(0);
    t.SetText(14, 2, QStringLiteral("Всего"));
    t.Merge(CellRange{14, 2, 14, 4});
    t.SetFormula(20, 5, QStringLiteral("=SUM(E13:E13)"));
    tpl.SetDefinedName(QStringLiteral("Lines"), QStringLiteral("'Лист1'!$A$13:$I$13"));
    return tpl;
  };
  {
    XlsxWorkbook tpl = tableTemplate();
    XlsxWorkbook out =
        fx.Fill(tpl, {Line(0, 8), Line(1, 8), Line(2, 8)}, [](CreportGenerator& e) { e.ExpandInvoiceRows(12); });
    XlsxSheet s = out.Sheet(0);
    const struct { int column, field; } map[] = {{1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 4}, {7, 7}, {9, 4}};
    for (int i = 0; i < 3; ++i)
      for (const auto& m : map) EXPECT_EQ(s.Cell(13 + i, m.column).text, QStringLiteral("%1:%2").arg(i).arg(m.field));
    EXPECT_EQ(s.Merges(), (QList<CellRange>{CellRange{16, 2, 16, 4}}));
    EXPECT_EQ(s.Cell(22, 5).text, "SUM(E13:E15)");
    EXPECT_EQ(out.DefinedName(QStringLiteral("Lines")), "'Лист1'!$A$13:$I$15");
  }
  {
    XlsxWorkbook tpl = tableTemplate();
    XlsxWorkbook out =
        fx.Fill(tpl, {Line(0, 8), Line(1, 8), Line(2, 8)}, [](CreportGenerator& e) { e.ExpandNoteRows(14); });
    XlsxSheet s = out.Sheet(0);
    const struct { int column, field; } map[] = {{3, 0}, {8, 1}, {17, 2}, {24, 3}, {26, 4}, {31, 7}, {37, 4}};
    for (int i = 0; i < 3; ++i) {
      // The running number is not among the line's fields. It counts from 1, so row 15 holds 1 and
      // row 17 holds 3.
      EXPECT_EQ(test::Typed(s.Cell(15 + i, 2)), QStringLiteral("#%1").arg(i + 1));
      for (const auto& m : map) EXPECT_EQ(s.Cell(15 + i, m.column).text, QStringLiteral("%1:%2").arg(i).arg(m.field));
    }
  }
}

TEST(RowRuns, EmptyOneAndShortLineTables) {
  RowRunFixture fx;
  auto tpl = [] {
    XlsxWorkbook book = XlsxWorkbook::Create({QStringLiteral("Лист1"), QStringLiteral("Лист2")});
    // No invoice field is expected in column 10, so this text shows whether an added row takes
    // over the content of the prototype row.
    book.Sheet(0).SetText(13, 10, QStringLiteral("block"));
    book.Sheet(0).SetText(14, 1, QStringLiteral("below"));
    return book;
  };
  {
    // No lines: nothing written or inserted; the queue is still written.
    XlsxWorkbook t = tpl();
    XlsxWorkbook out = fx.Fill(t, {}, [](CreportGenerator& e) { e.ExpandInvoiceRows(12); },
                               {celldata{1, 1, 1, 0, 0, QStringLiteral("AB-1")}});
    EXPECT_EQ(out.Sheet(0).Cell(14, 1).text, "below");
    EXPECT_EQ(out.Sheet(0).Cell(13, 1).kind, XlsxCell::Kind::Empty);
    EXPECT_EQ(out.Sheet(1).Cell(1, 1).text, "AB-1");
  }
  {
    // One line fills the block; nothing moves.
    XlsxWorkbook t = tpl();
    XlsxWorkbook out = fx.Fill(t, {Line(0)}, [](CreportGenerator& e) { e.ExpandInvoiceRows(12); });
    EXPECT_EQ(out.Sheet(0).Cell(13, 1).text, "0:0");
    EXPECT_EQ(out.Sheet(0).Cell(14, 1).text, "below");
  }
  {
    // A line with too few fields leaves those cells empty, and the lines after it still come.
    XlsxWorkbook t = tpl();
    // The first line has only fields 0 to 2. Column 3 takes field 2 and is filled; column 4 would
    // take field 3 and stays empty.
    XlsxWorkbook out = fx.Fill(t, {Line(0, 3), Line(1)}, [](CreportGenerator& e) { e.ExpandInvoiceRows(12); });
    EXPECT_EQ(out.Sheet(0).Cell(13, 3).text, "0:2");
    EXPECT_EQ(out.Sheet(0).Cell(13, 4).kind, XlsxCell::Kind::Empty);
    EXPECT_EQ(out.Sheet(0).Cell(14, 7).text, "1:7");
    EXPECT_EQ(out.Sheet(0).Cell(15, 1).text, "below");
    EXPECT_EQ(out.Sheet(0).Cell(14, 10).text, "block");
  }
}
