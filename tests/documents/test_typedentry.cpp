// Numbers and dates in the cells: what a text becomes when it is typed in, the
// number formats that show it as it was written, and how a sheet prints
// (fitted to its page width, its print area) as an outside reader sees it.

#include "documents/spreadsheet/typedentry.h"
#include "documents/spreadsheet/xlsxworkbook.h"
#include "tests/support/qstring_print.h"
#include "xlsxtestutil.h"

#include <QDate>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vls::documents;

namespace {

double Day(int y, int m, int d) { return double(QDate(1899, 12, 30).daysTo(QDate(y, m, d))); }

const QString kDotted = QString::fromUtf16(kDateFormat);

}  // namespace

TEST(TypedEntries, NumbersAndDatesAsTypedOthersStayTexts) {
  using K = TypedEntry::Kind;
  const struct {
    const char* text;
    const char* currency;
    K kind;
    double value;
    QString format;
  } cases[] = {
      {"450", "", K::Number, 450, ""},
      {"12,50", "", K::Number, 12.5, "0.00"},
      {"12.5", "", K::Number, 12.5, "0.0"},
      {"  -3,00 ", "", K::Number, -3, "0.00"},
      {"0,125", "", K::Number, 0.125, "0.000"},
      {"1 250,5", "", K::Number, 1250.5, "#,##0.0"},
      {"1\u00A0250", "", K::Number, 1250, "#,##0"},
      {"12 345 678", "", K::Number, 12345678, "#,##0"},
      {"1,5E3", "", K::Number, 1500, ""},
      {"0", "", K::Number, 0, ""},
      {"15.03.2024", "", K::Date, Day(2024, 3, 15), kDotted},
      {"5.3.2024", "", K::Date, Day(2024, 3, 5), kDotted},
      {"15/03/2024", "", K::Date, Day(2024, 3, 15), "dd/mm/yyyy"},
      {"15.03.2024 9:30", "", K::Date, Day(2024, 3, 15) + 9.5 / 24, kDotted + " hh:mm"},
      {"15.03.2024 10:20:30", "", K::Date, Day(2024, 3, 15) + (10 * 3600 + 20 * 60 + 30) / 86400.0,
       kDotted + " hh:mm:ss"},
      // The installation's currency after a number, with or without a blank.
      {"1250,00р.", "р.", K::Number, 1250, "0.00\"р.\""},
      {"1 250 ₽", "₽", K::Number, 1250, "#,##0 \"₽\""},
      {"12 шт", "р.", K::Text, 0, ""},
      {"р.", "р.", K::Text, 0, ""},
      // A number would change these: codes, account numbers, phones, words.
      {"0012", "", K::Text, 0, ""},
      {"40702810900000012345", "", K::Text, 0, ""},
      {"+7 916 123", "", K::Text, 0, ""},
      {"+5", "", K::Text, 0, ""},
      {"12 шт", "", K::Text, 0, ""},
      {"12 34", "", K::Text, 0, ""},
      {"1 2345", "", K::Text, 0, ""},
      {"1.2.3", "", K::Text, 0, ""},
      {"12,", "", K::Text, 0, ""},
      {"=A1", "", K::Text, 0, ""},
      {"К-12", "", K::Text, 0, ""},
      {"31.02.2024", "", K::Text, 0, ""},
      {"15.03.24", "", K::Text, 0, ""},
      {"15.03/2024", "", K::Text, 0, ""},
      {"15.03.2024 25:00", "", K::Text, 0, ""},
      {"15.03.2024 г.", "", K::Text, 0, ""},
      {"", "", K::Text, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const TypedEntry e = ReadTypedEntry(QString::fromUtf8(c.text), QString::fromUtf8(c.currency));
    EXPECT_EQ(int(e.kind), int(c.kind));
    if (c.kind == K::Text) continue;
    EXPECT_NEAR(e.value, c.value, 1e-9);
    EXPECT_EQ(e.format, c.format);
  }
}

TEST(TypedEntries, FormatsComeWithTheValueOnlyWhereTheCellHasNone) {
  XlsxWorkbook book = XlsxWorkbook::Create();
  XlsxSheet s = book.Sheet(0);
  s.SetTyped(1, 1, QStringLiteral("12,50"));
  // A cell formatted by the template keeps its format.
  s.SetNumber(2, 1, 1, QStringLiteral("#,##0.000"));
  s.SetTyped(2, 1, QStringLiteral("7,5"));
  s.SetDate(3, 1, QDate(2024, 3, 15));
  s.SetNumber(4, 1, 0, QStringLiteral("dd/mm/yyyy"));
  s.SetDate(4, 1, QDate(2024, 3, 16));
  s.SetDateTime(5, 1, QDateTime(QDate(2024, 3, 15), QTime(9, 30)));
  s.SetTyped(6, 1, QStringLiteral("0012"));
  // Styled cells keep their bold and border under the format.
  s.SetStyle(7, 1, true, true);
  s.SetTyped(7, 1, QStringLiteral("3,25"));

  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("typed.xlsx"));
  ASSERT_TRUE(book.Save(path));
  XlsxWorkbook again;
  ASSERT_TRUE(again.Open(path));
  const XlsxSheet r = again.Sheet(0);
  EXPECT_EQ(test::Typed(r.Cell(1, 1)), "#12.5");
  EXPECT_EQ(r.Cell(1, 1).format, "0.00");
  EXPECT_EQ(r.Cell(2, 1).format, "#,##0.000");
  EXPECT_EQ(test::Typed(r.Cell(3, 1)), "@2024-03-15");
  EXPECT_EQ(r.Cell(3, 1).format, kDotted);
  EXPECT_EQ(r.Cell(4, 1).format, "dd/mm/yyyy");
  EXPECT_EQ(test::Typed(r.Cell(5, 1)), "@2024-03-15 09:30");
  EXPECT_EQ(r.Cell(6, 1).text, "0012");
  EXPECT_TRUE(r.Cell(7, 1).bold);
  EXPECT_TRUE(r.Cell(7, 1).border);
  EXPECT_EQ(r.Cell(7, 1).format, "0.00");

  // The outside reader takes the numbers as numbers and the dates as dates.
  const auto dump = test::OpenpyxlDump(path);
  if (!dump) GTEST_SKIP() << "python3-openpyxl is not installed: the outside reader check is skipped";
  for (const char* line :
       {"Sheet1!A1=12.5", "Sheet1!A3=2024-03-15 00:00:00", "Sheet1!A5=2024-03-15 09:30:00", "Sheet1!A6=0012"})
    EXPECT_TRUE(dump->contains(QString::fromUtf8(line))) << line << "\n" << dump->toStdString();
}

TEST(PrintedSheets, EachShownSheetFitsItsPageWidthAndPrintsWhatItHolds) {
  XlsxWorkbook book =
      XlsxWorkbook::Create({QStringLiteral("Узкий"), QStringLiteral("Широкий"), QStringLiteral("Данные"),
                            QStringLiteral("Свой"), QStringLiteral("Пустой")});
  XlsxSheet narrow = book.Sheet(0);
  narrow.SetText(1, 1, QStringLiteral("Заголовок"));
  narrow.SetNumber(5, 3, 450);
  narrow.SetBorder(6, 4);  // a bordered empty cell prints too
  XlsxSheet wide = book.Sheet(1);
  for (int c = 1; c <= 20; ++c) wide.SetNumber(2, c, c);
  book.Sheet(2).SetText(1, 1, QStringLiteral("реквизиты"));
  book.SetSheetHidden(2, true);
  XlsxSheet own = book.Sheet(3);
  own.SetText(1, 1, QStringLiteral("свой"));
  own.Merge(CellRange{2, 1, 2, 6});
  own.SetPageSetup(PageSetup{true, 1, 1});
  book.SetPrintArea(3, CellRange{1, 1, 10, 8});

  book.FitSheetsToPage();
  EXPECT_EQ(narrow.PageSetupOf(), (PageSetup{false, 1, 0}));
  EXPECT_EQ(book.PrintArea(0), (CellRange{1, 1, 6, 4}));
  EXPECT_EQ(wide.PageSetupOf(), (PageSetup{true, 1, 0}));  // twenty columns go landscape
  EXPECT_EQ(book.PrintArea(1), (CellRange{1, 1, 2, 20}));
  EXPECT_FALSE(book.Sheet(2).PageSetupOf());  // hidden: never printed
  EXPECT_FALSE(book.PrintArea(2));
  EXPECT_EQ(own.PageSetupOf(), (PageSetup{true, 1, 1}));  // the template's own setup stays
  EXPECT_EQ(book.PrintArea(3), (CellRange{1, 1, 10, 8}));
  EXPECT_FALSE(book.Sheet(4).PageSetupOf());
  // Rows inserted into a print area make it grow.
  own.InsertRows(5, 3);
  EXPECT_EQ(book.PrintArea(3), (CellRange{1, 1, 13, 8}));

  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("printed.xlsx"));
  ASSERT_TRUE(book.Save(path));
  XlsxWorkbook again;
  ASSERT_TRUE(again.Open(path));
  EXPECT_EQ(again.Sheet(1).PageSetupOf(), (PageSetup{true, 1, 0}));
  EXPECT_EQ(again.PrintArea(0), (CellRange{1, 1, 6, 4}));

  // The outside reader finds every shown sheet fitted and printing its values.
  const auto faults = test::WorkbookFaults(path);
  if (!faults) GTEST_SKIP() << "python3-openpyxl is not installed: the outside reader check is skipped";
  EXPECT_TRUE(faults->isEmpty()) << faults->join(u'\n').toStdString();
}
