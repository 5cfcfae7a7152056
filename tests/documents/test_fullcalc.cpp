/*
 * Prints an estimate into an .xlsx calculation through CFullCalc, then opens the saved workbook
 * and checks it cell by cell. Each test fills an MCalcData and a FullCalcContext, calls Print with
 * the fixture's services and reads back OutputFile(). The first sheet carries the heading and,
 * from row 8 down, the print lines; the second carries the order's requisites in column A, filled
 * here for an order with a non-zero idServer. The fixture's dialog keeps what it was asked, so the
 * template names and its label can be checked after Print.
 */
#include "calc/estimate.h"
#include "documents/fullcalc.h"
#include "documents/templates/shippedtemplates.h"
#include "documents/spreadsheet/xlsxworkbook.h"
#include "platform/schema/schemabuilder.h"
#include "tests/support/dbtest.h"
#include "tests/support/qstring_print.h"
#include "documentdbtest.h"
#include "xlsxtestutil.h"
#include "documents/textids.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vls::documents;

namespace {

class FullCalcTest : public test::DocumentDbTest {
 protected:
  void SetUp() override {
    DocumentDbTest::SetUp();
    if (!Ready()) return;
    services.currency.clear();
    services.dialog = &dialog;
    // The plan date's label ends at its colon while the order's and date's end with a space, which
    // is why row 5 is expected with no gap before the date.
    services.text = test::TextsOf({{vls::txt::Order, "Заказ: "},
                                   {vls::txt::Date, "Дата: "},
                                   {vls::txt::ManufDatePlan, "Дата изготовления (план):"},
                                   {vls::txt::CalculationOrderAlreadyExists, "Калькуляция для заказа уже создана"}});
    // Server number 900 ties the first test's context to this row. Its nik, numzak and dvers give
    // the AB-15-2 expected on the second sheet.
    db().exec(
        QStringLiteral("INSERT INTO zakaz (id_server, id_client, fmultfakt, nik, numzak, dvers) "
                       "VALUES (900, 0, 0, 'AB', 15, '2')"));
  }

  // The calculation of the order the list shows as `number`, known to the
  // server as `idServer` (0: never uploaded), written to the temporary folder.
  FullCalcContext Context(const char* number, int idServer) {
    // The dates and langIndex keep their defaults here; a test that needs them sets them before
    // Print.
    FullCalcContext c;
    c.dataFolder = dir.path();
    c.displayedNumber = QString::fromUtf8(number);
    c.idServer = idServer;
    return c;
  }
};

}  // namespace

TEST_P(FullCalcTest, PrintLinesGoBelowTheHeading) {
  vls::calc::MCalcData e;
  e.total = 1234.5;
  e.AddPrintLine(0, 0, QStringLiteral("Пленка"), QString(), 0, 0, 0, 0);
  // 12.5 times 1250.5 is 15631.25. The sheet shows the two factors the other way round: 1250.5 in
  // column 3, 12.5 in column 4.
  e.AddPrintLine(1, 1, QStringLiteral("Пленка белая"), QStringLiteral("м2"), 12.5, 1250.5, 15631.25, 0);
  // The closing 1 makes the unit column read "%", with the 10 beside it; the closing 5 of the
  // discount below prints its amount alone, without the 500.
  e.AddPrintLine(0, 5, QStringLiteral("Наценка"), QString(), 10, 0, 120.4, 1);
  e.AddPrintLine(0, 6, QStringLiteral("Скидка"), QString(), 500, 0, -500, 5);
  e.AddPrintLine(0, 10, QStringLiteral("Итого"), QString(), 0, 0, 1234.5, 0);

  FullCalcContext context = Context("15/2", 900);
  context.orderDate = QStringLiteral("05.03.2024");
  context.planDate = QStringLiteral("10.03.2024");
  CFullCalc printer(true, e);
  ASSERT_EQ(printer.Print(db(), context, services), 0);
  // The slash of the shown number 15/2 is dropped in the file name, giving 152.
  EXPECT_EQ(printer.OutputFile(), QDir(dir.path()).filePath(QStringLiteral("калькуляция/калькуляция2.0_152.xlsx")));
  EXPECT_EQ(dialog.templates.value(0), "калькуляция2.0.xlsx");
  // Asked again, the dialog names the existing document by its shown number.
  CFullCalc again(true, e);
  // This print must follow the first with the same context, since the dialog's label depends on
  // the document already being there.
  ASSERT_EQ(again.Print(db(), context, services), 0);
  EXPECT_EQ(dialog.label, "Калькуляция для заказа уже создана: 15/2");

  XlsxWorkbook book;
  ASSERT_TRUE(book.Open(printer.OutputFile()));
  XlsxSheet s = book.Sheet(0);
  EXPECT_EQ(s.Cell(3, 1).text, "Заказ: 15/2");
  EXPECT_EQ(s.Cell(4, 1).text, "Дата: 05.03.2024");
  EXPECT_EQ(s.Cell(5, 1).text, "Дата изготовления (план):10.03.2024");
  // A "#" marks a cell stored as a number, and a single space is what a blank cell of a printed
  // line holds. The bold columns count from 1, so {4, 5} is the total's caption and amount.
  const struct {
    int row;
    std::vector<const char*> cells;
    std::vector<int> bold;
  } rows[] = {
      {8, {"Пленка", " ", " ", " ", " ", " "}, {1}},
      {9, {"Пленка белая", "м2", "#1250.5", "#12.5", "#15631.25", " "}, {}},
      {10, {"Наценка", "%", " ", "#10", "#120.4", " "}, {}},
      {11, {"Скидка", " ", " ", " ", "#-500", " "}, {}},
      {12, {" ", " ", " ", "Итого", "#1234.5", " "}, {4, 5}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.row);
    for (int c = 0; c < 6; ++c) {
      const XlsxCell cell = s.Cell(r.row, c + 1);
      EXPECT_EQ(test::Typed(cell), QString::fromUtf8(r.cells[c])) << c + 1;
      EXPECT_EQ(cell.bold, std::find(r.bold.begin(), r.bold.end(), c + 1) != r.bold.end()) << c + 1;
    }
  }
  // The requisites of the uploaded order, numbered nick-number-version, with
  // the estimate's own total.
  EXPECT_EQ(book.Sheet(1).Cell(1, 1).text, "AB-15-2");
  EXPECT_EQ(test::Typed(book.Sheet(1).Cell(7, 1)), "#1234.5");  // the amount of the data column is a number
  const auto dump = test::OpenpyxlDump(printer.OutputFile());
  // The dump may be absent, and then this check is passed over.
  if (dump) {
    EXPECT_FALSE(dump->startsWith(QStringLiteral("ERROR"))) << dump->toStdString();
  }
}

TEST_P(FullCalcTest, NeverUploadedOrderAndEnglishSlot) {
  vls::calc::MCalcData e;
  FullCalcContext context = Context("7", 0);
  // This slot changes both the folder and the template's name to "calculation".
  context.langIndex = 3;
  CFullCalc printer(true, e);
  ASSERT_EQ(printer.Print(db(), context, services), 0);
  EXPECT_EQ(printer.OutputFile(), QDir(dir.path()).filePath(QStringLiteral("calculation/calculation2.0_7.xlsx")));
  EXPECT_EQ(dialog.templates.value(0), "calculation2.0.xlsx");
  XlsxWorkbook book;
  ASSERT_TRUE(book.Open(printer.OutputFile()));
  EXPECT_TRUE(book.Sheet(1).Cell(1, 1).text.isEmpty());
  // An estimate without print lines leaves row 8, the first line's place, empty.
  EXPECT_TRUE(book.Sheet(0).Cell(8, 1).text.isEmpty());
}

// An order that has not received its server identifier keeps the template's
// requisites block, even though its card names a customer; the first sheet
// still reads the block through its formulas.
TEST_P(FullCalcTest, NeverUploadedOrderLeavesTheRequisitesBlock) {
  // With id_server 0 this row would match a lookup by the context's idServer of 0, so an empty
  // block shows that no such row was used.
  db().exec(
      QStringLiteral("INSERT INTO zakaz (id_server, id_client, fmultfakt, nik, numzak, name, gorod, ulica, tel) "
                     "VALUES (0, 0, 0, '', 16, 'Ivanov Ivan', 'Moskva', 'ul. Lenina, 1', '+7 900 1')"));
  vls::calc::MCalcData e;
  e.total = 5400;
  FullCalcContext context = Context("16", 0);
  CFullCalc printer(true, e);
  ASSERT_EQ(printer.Print(db(), context, services), 0);
  XlsxWorkbook book;
  ASSERT_TRUE(book.Open(printer.OutputFile()));
  // Row 7 is the amount, so even the estimate's total of 5400 stays out of the block.
  for (int row : {1, 5, 7, 12, 13, 14, 17}) EXPECT_TRUE(book.Sheet(1).Cell(row, 1).text.isEmpty()) << row;
  XlsxSheet first = book.Sheet(0);
  // A formula cell reads back as its formula's text, here one pointing at row 40 of the data
  // sheet.
  EXPECT_EQ(first.Cell(1, 4).text, QStringLiteral("\"\"&Данные!A40"));
  EXPECT_EQ(first.Cell(2, 3).text, "Адрес:");
  EXPECT_EQ(first.Cell(3, 3).text, "Телефон:");
  const auto dump = test::OpenpyxlDump(printer.OutputFile());
  if (dump) {
    EXPECT_FALSE(dump->startsWith(QStringLiteral("ERROR"))) << dump->toStdString();
  }
}

VLS_INSTANTIATE_BACKEND_TEST(FullCalcTest);
