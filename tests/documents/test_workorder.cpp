/*
 * Checks how estimates become work order lines and how those lines become an xlsx file. The table
 * tests build estimates in memory and compare the returned rows, whose six values are name,
 * quantity, unit, price, amount and kind, with kind 1 for goods lines and 0 for headings and
 * totals. The printing tests put orders and invoice lines into a database, run CNaryadPrint and
 * reopen the saved workbook. There the first sheet carries the line table and the second the
 * requisites, one per row in column A. These tests share the fixture's database, services and
 * temporary folder.
 */
#include "calc/estimate.h"
#include "documents/templates/shippedtemplates.h"
#include "documents/workorder.h"
#include "documents/spreadsheet/xlsxworkbook.h"
#include "platform/schema/schemabuilder.h"
#include "tests/support/dbtest.h"
#include "tests/support/qstring_print.h"
#include "documentdbtest.h"
#include "xlsxtestutil.h"
#include "orders/textids.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vls::documents;
using vls::calc::MCalcData;

namespace {

// Passed to the table builders as the heading of the components section. The expected lists spell
// the same text out, so a change here has to be made there too.
const QString kComponents = QStringLiteral("Комплектующие");

// Line names and kinds of a table, "name|kind" each.
QStringList NamesAndKinds(const WorkOrderTable& t) {
  QStringList out;
  // value() gives an invalid QVariant for a missing column, so a row that is too short shows up as
  // "name|" in the comparison instead of stopping the test.
  for (const QVariantList& l : t) out.append(l.value(0).toString() + u'|' + l.value(5).toString());
  return out;
}

// Appends the line only. The section sums and totals of the estimate are not updated, so each test
// sets the ones it needs itself.
void AddEstimateLine(MCalcData& e, const char* name, int kind, double quantity, double price, double amount,
                     int base = 0) {
  vls::calc::calcdataS l;
  l.name = QString::fromUtf8(name);
  l.unit = QStringLiteral("м2");
  l.kind = kind;
  l.base = base;
  l.quantity = quantity;
  l.price = price;
  l.amount = amount;
  e.lines.append(l);
}

}  // namespace

// The expected rows show how line kinds map to sections: 1 goes under film, 2 and 3 under
// components, 9 under mounting, 5 and 6 are markups and discounts. The estimate's title is joined
// to whichever heading comes first.
TEST(WorkOrderTable, SectionsHeadingsAndDiscounts) {
  const struct {
    const char* what;
    // Receives a fresh estimate that has its title but no lines yet.
    std::function<void(MCalcData&)> make;
    QStringList expected;
  } cases[] = {
      {"film and components: the title goes before the first heading only",
       [](MCalcData& e) {
         AddEstimateLine(e, "Пленка белая", 1, 12.5, 100, 1250);
         AddEstimateLine(e, "Багет", 3, 14, 50, 700);
         e.sumFilm = 1250;
         e.sumComp = 700;
       },
       {"Кухня Пленка|0", "Пленка белая|1", "Комплектующие|0", "Багет|1", "Авансовый платеж|0", "Итого по заказу|0"}},
      {"components only: the title stands before the components heading",
       [](MCalcData& e) {
         AddEstimateLine(e, "Гарпун", 2, 14, 20, 280);
         e.sumComp = 280;
       },
       {"Кухня Комплектующие|0", "Гарпун|1", "Авансовый платеж|0", "Итого по заказу|0"}},
      {"only a fixed discount: its line without the heading",
       [](MCalcData& e) {
         AddEstimateLine(e, "Монтаж потолка", 9, 12, 300, 3600);
         // Kind 6 with base 5 is the fixed discount: -500 appears both as the line's amount and in
         // absDisc. It stays directly below the mounting line, with no heading of its own.
         AddEstimateLine(e, "Скидка", 6, 500, 0, -500, 5);
         e.sumMount = 3600;
         e.absDisc = -500;
       },
       {"Кухня Монтаж|0", "Монтаж потолка|1", "Скидка|1", "Авансовый платеж|0", "Итого по заказу|0"}},
      {"a percentage discount adds the heading; markups come before discounts",
       [](MCalcData& e) {
         AddEstimateLine(e, "Пленка", 1, 10, 100, 1000);
         // The discount is added before the markup on purpose: the expected table has them the
         // other way round, which proves that the builder orders them and does not just keep the
         // order of insertion.
         AddEstimateLine(e, "Скидка 10%", 6, 10, 0, -100);
         AddEstimateLine(e, "Наценка", 5, 5, 0, 50);
         // A line of kind 4 gets no row at all, so this name is absent from the expected list.
         AddEstimateLine(e, "Работа цеха", 4, 1, 10, 10);
         e.sumFilm = 1000;
         // The share is a fraction, 0.1 for 10%.
         e.pctDiscFilm = 0.1;
       },
       {"Кухня Пленка|0", "Пленка|1", "Скидки и наценки|0", "Наценка|1", "Скидка 10%|1", "Авансовый платеж|0",
        "Итого по заказу|0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MCalcData e;
    e.title = QStringLiteral("Кухня");
    c.make(e);
    EXPECT_EQ(NamesAndKinds(OrderWorkOrderTable(e, true, -1, kComponents)), c.expected);
  }
  // An estimate without lines gives no lines at all.
  EXPECT_TRUE(OrderWorkOrderTable(MCalcData{}, true, -1, kComponents).isEmpty());
}

// Rows by index: 0 to 5 are the film, components and mounting headings, each followed by its line;
// 6 to 8 are the three section totals, 9 is the advance payment and 10 the order total.
TEST(WorkOrderTable, PricesTotalsAndRounding) {
  MCalcData e;
  AddEstimateLine(e, "Пленка", 1, 12.346, 100, 1234.56);
  AddEstimateLine(e, "Багет", 3, 3, 4.115, 12.345);
  AddEstimateLine(e, "Монтаж", 9, 1, 300.04, 300.04);
  e.sumFilm = 1234.56;
  e.sumComp = 12.345;
  e.sumMount = 300.04;
  e.totalCeiling = 1234.56;
  e.totalComp = 12.34;
  e.totalMount = 300.04;
  // The sum of the three totals, 1234.56 + 12.34 + 300.04 = 1546.94. It is rounded to tenths as
  // well and reads 1546,90 in the last row.
  e.total = 1546.94;

  const WorkOrderTable priced = OrderWorkOrderTable(e, true, -1, kComponents);
  // Stops the test here on a wrong count, because the checks below index rows up to 10.
  ASSERT_EQ(priced.size(), 11);
  // The film line: quantity to hundredths, price as stored, amount to tenths.
  EXPECT_EQ(priced[1], (QVariantList{QStringLiteral("Пленка"), 12.35, QStringLiteral("м2"), 100.0, 1234.6, 1}));
  // The components total keeps its hundredths; product and mounting totals are rounded to tenths.
  EXPECT_EQ(priced[6].value(4).toString(), "1234,60");
  // Totals are texts with a decimal comma, while amounts of goods lines are numbers. The printer
  // has to handle both.
  EXPECT_EQ(priced[7].value(4).toString(), "12,34");
  EXPECT_EQ(priced[8].value(4).toString(), "300,00");
  const QString sp = QStringLiteral(" ");
  // The unused columns hold a single space, not an empty value. The two differ in the printed
  // sheet, where a space is written as text and an invalid value leaves the cell empty.
  EXPECT_EQ(priced[9], (QVariantList{QStringLiteral("Авансовый платеж"), sp, sp, sp, sp, 0}));
  EXPECT_EQ(priced[10].value(4).toString(), "1546,90");

  // Without prices, price, amount and totals stay empty.
  const WorkOrderTable bare = OrderWorkOrderTable(e, false, -1, kComponents);
  // Leaving out prices empties cells but removes no rows, so the same indexes apply to both
  // tables.
  ASSERT_EQ(bare.size(), priced.size());
  EXPECT_FALSE(bare[1].value(3).isValid());
  EXPECT_FALSE(bare[1].value(4).isValid());
  EXPECT_FALSE(bare[10].value(4).isValid());
  EXPECT_EQ(bare[1].value(1).toDouble(), 12.35);
}

// The advance payment row stands once, before the invoice total, and not after every order. The
// invoice total is the number handed in by the caller.
TEST(WorkOrderTable, InvoiceBlocksCloseWithTheInvoiceTotal) {
  vls::calc::TSchetData invoice;
  MCalcData first;
  first.title = QStringLiteral("8/1");
  AddEstimateLine(first, "Пленка белая", 1, 10, 100, 1000);
  first.sumFilm = first.totalCeiling = first.total = 1000;
  MCalcData empty;  // an order without lines adds nothing
  MCalcData second;
  second.title = QStringLiteral("9/1");
  // 12.125 has an exact binary form, so it is a true half and really tests the tie rule. A value
  // such as 12.345 is stored slightly off and would not.
  AddEstimateLine(second, "Гарпун", 2, 12.125, 20, 246.9);
  second.sumComp = second.totalComp = 246.9;
  second.total = 246.94;
  // The order without lines stands between the other two, so a stray heading or total from it
  // would shift the rows that follow.
  invoice.estimates = {first, empty, second};

  const WorkOrderTable priced = InvoiceWorkOrderTable(invoice, 1246.9, true, -1, kComponents, QStringLiteral("Итого"));
  EXPECT_EQ(
      NamesAndKinds(priced),
      (QStringList{"8/1 Пленка|0", "Пленка белая|1", "Итого за изделие|0", "Итого по заказу|0", "9/1 Комплектующие|0",
                   "Гарпун|1", "Итого за комплектующие|0", "Итого по заказу|0", "Авансовый платеж|0", "Итого|0"}));
  // Each order closes with its own rounded total, the invoice with its own.
  EXPECT_EQ(priced[3].value(4).toString(), "1000,00");
  EXPECT_EQ(priced[7].value(4).toString(), "246,90");
  EXPECT_EQ(priced[9].value(4).toString(), "1246,90");
  // An exact half goes to the even hundredth: 12.125 reads 12.12.
  EXPECT_DOUBLE_EQ(priced[5].value(1).toDouble(), 12.12);

  // Without prices the totals are empty; an invoice without estimates gives
  // no lines, one whose estimates have no lines only the two closing lines.
  const WorkOrderTable plain = InvoiceWorkOrderTable(invoice, 1246.9, false, -1, kComponents, "Итого");
  EXPECT_FALSE(plain[1].value(3).isValid());
  EXPECT_FALSE(plain[9].value(4).isValid());
  EXPECT_TRUE(InvoiceWorkOrderTable({}, 0, true, -1, kComponents, "Итого").isEmpty());
  vls::calc::TSchetData bare;
  bare.estimates = {empty, empty};
  EXPECT_EQ(NamesAndKinds(InvoiceWorkOrderTable(bare, 0, true, -1, kComponents, "Итого")),
            (QStringList{"Авансовый платеж|0", "Итого|0"}));
}

namespace {

// Adds to the base fixture a templates folder, the "К-" text and order 41, which the tests below
// print.
class WorkOrderPrintTest : public test::DocumentDbTest {
 protected:
  void SetUp() override {
    DocumentDbTest::SetUp();
    // Leaving the base SetUp early does not leave this one, so the database must not be touched
    // unless the base reports it is ready.
    if (!Ready()) return;
    services.userTemplates = dir.filePath(QStringLiteral("templates"));
    services.text = test::TextsOf({{vls::txt::C, "К-"}});
    // The order has two keys. The context's orderId is matched with id_zakaz (41), while invoice
    // lines in pricedata refer to id_server (4100).
    db().exec(
        QStringLiteral("INSERT INTO zakaz (id_zakaz, id_server, id_client, fmultfakt, nik, numzak, dvers, "
                       "name, ulica, gorod, tel) VALUES (41, 4100, 77, 1, 'AB', 125, '', 'Иванов', "
                       "'ул. Мира, 1', 'Казань', '555')"));
    AddClient77();
  }
};

}  // namespace

// Covers one order from context to saved file: requisites on the data sheet, five lines on the
// form and the number format of a total.
TEST_P(WorkOrderPrintTest, FillsRequisitesAndGrowsTheLineTable) {
  WorkOrderContext context = OrderContext<WorkOrderContext>(41);
  // Read back twice from the data sheet: as the number in row 7 and in words in row 8, where the
  // .5 becomes 50 коп.
  context.documentTotal = 1234.5;
  const QString blank = QStringLiteral(" ");
  WorkOrderTable lines = {
      {QStringLiteral("Пленка"), blank, blank, blank, blank, 0},
      {QStringLiteral("Пленка белая"), 12.5, QStringLiteral("м2"), 100.0, 1250.0, 1},
      {QStringLiteral("Пленка синяя"), 2.0, QStringLiteral("м2"), QVariant(), QVariant(), 1},
      {QStringLiteral("Итого за изделие"), blank, blank, blank, QStringLiteral("1250,00"), 0},
      {QStringLiteral("Багет"), 14.0, QStringLiteral("м"), 50.0, 700.0, 1},
  };
  CNaryadPrint printer(true, lines);
  ASSERT_EQ(printer.Print(db(), context, services), 0);
  const QString expected = QDir(dir.path()).filePath(QStringLiteral("наряды/1205A.xlsx"));
  EXPECT_EQ(printer.OutputFile(), expected);
  // The finished file is handed to the desktop exactly once.
  EXPECT_EQ(desktop.opened, QStringList{expected});

  XlsxWorkbook book;
  ASSERT_TRUE(book.Open(expected));
  // Sheets count from 0, rows and columns from 1, so Cell(1, 1) here is the cell Данные!A1.
  XlsxSheet data = book.Sheet(1);
  EXPECT_EQ(data.Cell(1, 1).text, "К-AB-125");
  EXPECT_EQ(data.Cell(7, 1).kind, XlsxCell::Kind::Number);
  EXPECT_DOUBLE_EQ(data.Cell(7, 1).number, 1234.5);
  EXPECT_EQ(data.Cell(8, 1).text, "( одна тысяча двести тридцать четыре р. 50  коп)");
  EXPECT_EQ(data.Cell(10, 1).text, "Казань");
  EXPECT_EQ(data.Cell(14, 1).text, "AB");
  EXPECT_EQ(data.Cell(15, 1).text, "ООО Потолки");
  EXPECT_EQ(data.Cell(28, 1).text, "049205001");

  XlsxSheet s = book.Sheet(0);
  const struct {
    int row;
    // A value starting with # stands for a number cell, anything else for text. The running number
    // counts goods lines only: row 16 is a total and gets a space, so row 17 continues with 3.
    const char *number, *name, *quantity, *price, *amount;
  } rows[] = {
      {13, " ", "Пленка", " ", " ", " "},        {14, "#1", "Пленка белая", "#12.5", "#100", "#1250"},
      {15, "#2", "Пленка синяя", "#2", "", ""},  {16, " ", "Итого за изделие", " ", " ", "#1250"},
      {17, "#3", "Багет", "#14", "#50", "#700"},
  };
  // Numbers are numbers the reader sums; texts stay texts.
  for (const auto& r : rows) {
    SCOPED_TRACE(r.row);
    EXPECT_EQ(test::Typed(s.Cell(r.row, 1)), QString::fromUtf8(r.number));
    EXPECT_EQ(s.Cell(r.row, 5).text, QString::fromUtf8(r.name));
    EXPECT_EQ(test::Typed(s.Cell(r.row, 46)), QString::fromUtf8(r.quantity));
    EXPECT_EQ(test::Typed(s.Cell(r.row, 51)), QString::fromUtf8(r.price));
    EXPECT_EQ(test::Typed(s.Cell(r.row, 57)), QString::fromUtf8(r.amount));
  }
  // "1250,00" shows its two decimals.
  EXPECT_EQ(s.Cell(16, 57).format, "0.00");
  // What the template had below the prototype row moved down by four rows.
  EXPECT_EQ(s.Cell(19, 41).text, "Сумма заказа:");
  // The amount refers to the total on the data sheet. Moving the row from 15 to 19 (five lines in
  // place of one prototype row) must leave that reference at A7.
  EXPECT_EQ(s.Cell(19, 57).text, "Данные!A7");

  // A second reading of the file by openpyxl. Without a dump the check is passed over and the test
  // can still succeed.
  const auto dump = test::OpenpyxlDump(expected);
  if (dump) {
    EXPECT_FALSE(dump->startsWith(QStringLiteral("ERROR"))) << dump->toStdString();
    EXPECT_TRUE(dump->contains(QStringLiteral("Данные!A1=К-AB-125"))) << dump->toStdString();
  }
}

TEST_P(WorkOrderPrintTest, EnglishSlotsMissingOrderAndEmptyTable) {
  // Every slot but Russian writes into the English folder with the English template.
  WorkOrderContext context;
  context.langIndex = 5;
  context.dataFolder = dir.path();
  context.orderId = 999;  // no such order: no requisites, the lines are still written
  // The asterisk and the quotation mark, which Windows forbids in file names, are dropped, giving
  // 78.xlsx.
  context.displayedNumber = QStringLiteral("7*\"8");
  CNaryadPrint printer(true, {{QStringLiteral("Багет"), 1.0, QStringLiteral("м"), 5.0, 5.0, 1}});
  ASSERT_EQ(printer.Print(db(), context, services), 0);
  EXPECT_EQ(printer.OutputFile(), QDir(dir.path()).filePath(QStringLiteral("work_order/78.xlsx")));
  XlsxWorkbook book;
  ASSERT_TRUE(book.Open(printer.OutputFile()));
  EXPECT_EQ(book.Sheet(0).Cell(1, 1).text, "Work order");
  EXPECT_EQ(book.Sheet(0).Cell(13, 5).text, "Багет");
  EXPECT_TRUE(book.Sheet(1).Cell(1, 1).text.isEmpty());

  // An empty table writes the requisites only and leaves the prototype row alone.
  context.langIndex = 0;
  // The context is reused, so the data folder set above still applies.
  context.orderId = 41;
  context.displayedNumber = QString();
  CNaryadPrint empty(true, {});
  ASSERT_EQ(empty.Print(db(), context, services), 0);
  EXPECT_EQ(QFileInfo(empty.OutputFile()).fileName(), ".xlsx");
  XlsxWorkbook emptyBook;
  ASSERT_TRUE(emptyBook.Open(empty.OutputFile()));
  EXPECT_TRUE(emptyBook.Sheet(0).Cell(13, 5).text.isEmpty());
  // With no lines nothing is inserted, so the sum stays in row 15, its place in the template.
  EXPECT_EQ(emptyBook.Sheet(0).Cell(15, 41).text, "Сумма заказа:");
  EXPECT_EQ(emptyBook.Sheet(1).Cell(1, 1).text, "К-AB-125");
}

// With an invoice index set, the requisites come from the first live invoice line whose order
// exists, not from orderId.
TEST_P(WorkOrderPrintTest, InvoiceRequisitesComeFromItsFirstLineByKey) {
  db().exec(
      QStringLiteral("INSERT INTO zakaz (id_zakaz, id_server, id_client, fmultfakt, nik, numzak, dvers, name) "
                     "VALUES (42, 4200, 77, 0, 'AB', 126, '3', 'Сидоров')"));
  // Keys given out of the order the rows were written in: the lowest key is first.
  db().exec(
      QStringLiteral("INSERT INTO pricedata (id_index, id_zakaz, status, schindex) VALUES "
                     "(30, 4100, 0, 7), (20, 4200, 0, 7), (10, 4100, 1, 7)"));
  WorkOrderContext context;
  context.dataFolder = dir.path();
  context.orderId = 41;  // the order list's order names the file only
  context.invoiceIndex = 7;
  context.displayedNumber = QStringLiteral("AB-125");
  context.documentTotal = 300;
  CNaryadPrint printer(true, {});
  ASSERT_EQ(printer.Print(db(), context, services), 0);
  EXPECT_EQ(QFileInfo(printer.OutputFile()).fileName(), "AB-125.xlsx");
  XlsxWorkbook book;
  ASSERT_TRUE(book.Open(printer.OutputFile()));
  // Key 10 is the lowest but has status 1 and is passed over, so key 20 decides: it names server
  // id 4200, which is order 42. Its number has no "К-", unlike that of order 41, whose fmultfakt
  // is 1.
  EXPECT_EQ(book.Sheet(1).Cell(1, 1).text, "AB-126-3");
  EXPECT_EQ(book.Sheet(1).Cell(5, 1).text, "Сидоров");
  EXPECT_DOUBLE_EQ(book.Sheet(1).Cell(7, 1).number, 300);

  // A first line whose order is gone gives way to the next line's order.
  db().exec(
      QStringLiteral("INSERT INTO pricedata (id_index, id_zakaz, status, schindex) VALUES "
                     "(40, 999, 0, 6), (41, 4200, 0, 6)"));
  WorkOrderContext skipping = context;
  skipping.invoiceIndex = 6;
  CNaryadPrint next(true, {});
  ASSERT_EQ(next.Print(db(), skipping, services), 0);
  XlsxWorkbook nextBook;
  ASSERT_TRUE(nextBook.Open(next.OutputFile()));
  // Key 40 names order 999, which does not exist, so key 41 supplies order 42 again.
  EXPECT_EQ(nextBook.Sheet(1).Cell(1, 1).text, "AB-126-3");

  // An invoice without live lines, or none of whose lines names an existing
  // order, still gives its work order: the table, and the data sheet as the
  // template has it.
  db().exec(QStringLiteral("INSERT INTO pricedata (id_zakaz, status, schindex) VALUES (4100, 1, 8), (999, 0, 9)"));
  for (int invoice : {8, 9}) {
    SCOPED_TRACE(invoice);
    WorkOrderContext bare = context;
    // Both passes use the same displayed number, so a folder for each invoice keeps their files
    // apart.
    bare.dataFolder = dir.filePath(QStringLiteral("bare%1").arg(invoice));
    bare.invoiceIndex = invoice;
    CNaryadPrint table(true, {{QStringLiteral("Багет"), 1.0, QStringLiteral("м"), 5.0, 5.0, 1}});
    ASSERT_EQ(table.Print(db(), bare, services), 0);
    XlsxWorkbook made;
    ASSERT_TRUE(made.Open(table.OutputFile()));
    EXPECT_EQ(made.Sheet(0).Cell(13, 5).text, "Багет");
    EXPECT_TRUE(made.Sheet(1).Cell(1, 1).text.isEmpty());
    EXPECT_TRUE(made.Sheet(1).Cell(5, 1).text.isEmpty());
  }
}

// Runs the fixture's TEST_P cases for the database backends; without an instantiation they would
// have no parameters to run with.
VLS_INSTANTIATE_BACKEND_TEST(WorkOrderPrintTest);
