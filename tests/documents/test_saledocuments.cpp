/*
 * Checks the data columns behind the acceptance act, the warranty and the contract, and the
 * workbooks printed from them. AddSaleOrder stores an order, Context turns its key into the input
 * of a document, and SaleDocumentRows gives the column as a list of texts, where index 0 is row 1
 * of the printed workbook's second sheet. CSalePrint writes that workbook into a folder that
 * depends on document kind and language. With an invoice index set, the contract describes the
 * invoice's first order instead of the current one.
 */
#include "documents/russianwords.h"
#include "documents/saledocuments.h"
#include "documents/templates/shippedtemplates.h"
#include "documents/spreadsheet/xlsxworkbook.h"
#include "platform/daynumber.h"
#include "platform/schema/schemabuilder.h"
#include "tests/support/dbtest.h"
#include "tests/support/qstring_print.h"
#include "documentdbtest.h"
#include "xlsxtestutil.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vls::documents;

namespace {

class SaleDocumentsTest : public test::DocumentDbTest {
 protected:
  void SetUp() override {
    DocumentDbTest::SetUp();
    // Orders go to client 77 unless a test says otherwise, and without the client's row their
    // columns would come out shorter.
    if (Ready()) AddClient77();
  }

  // A new order of client `client` with the amount `allprice` (null when invalid); its id_zakaz.
  int AddSaleOrder(const QVariant& allprice, int client = 77) {
    db().exec(QStringLiteral("INSERT INTO zakaz (id_client, fmultfakt, nik, numzak, proizvnum, ndogovor, name, "
                             "ulica, tel, allprice, datedost) VALUES (?, 0, 'AB', 5, 3, 'Д-1', 'Иванов', "
                             "'Ленина 5', '555', ?, ?)"),
              {client, allprice, vls::toDayNumber(QDate(2024, 4, 1))});
    // The highest key is taken as the new one, which holds as long as keys grow and nothing else
    // inserts in between.
    return db().scalar(QStringLiteral("SELECT max(id_zakaz) FROM zakaz")).toInt();
  }

  SaleDocumentContext Context(int order) {
    auto c = OrderContext<SaleDocumentContext>(order);
    c.colorText = QStringLiteral("белый");
    return c;
  }
};

}  // namespace

TEST_P(SaleDocumentsTest, DataColumnsOfTheActAndTheWarranty) {
  const int order = AddSaleOrder(1234.5);
  const QStringList act = SaleDocumentRows(db(), SaleDocument::Act, Context(order), services);
  ASSERT_EQ(act.size(), 27);
  EXPECT_EQ(act.mid(0, 7), (QStringList{"12/05:A", "3", "Д-1", "", "Иванов", "Ленина 5", "1234.5"}));
  EXPECT_EQ(act[7], u'(' + Words(1234.5) + u')');
  EXPECT_EQ(act[8], "555");
  EXPECT_EQ(act[9], " / белый");  // an empty texture box
  EXPECT_EQ(act[10], "(1234.50)" + Words(1234.5));
  EXPECT_EQ(act[11], "Иванов,Ленина 5");
  EXPECT_EQ(act[12], "AB");
  EXPECT_EQ(act[13], "ООО Потолки");
  EXPECT_EQ(act[26], "049205001");

  const QStringList warranty = SaleDocumentRows(db(), SaleDocument::Warranty, Context(order), services);
  ASSERT_EQ(warranty.size(), 24);
  // The two columns share their first eight rows. After them the act has four rows of its own and
  // the warranty one, the delivery date, before the fifteen client rows that end both.
  EXPECT_EQ(warranty.mid(0, 8), act.mid(0, 8));
  EXPECT_EQ(warranty[8], "01.04.2024");
  EXPECT_EQ(warranty[9], "AB");
  EXPECT_EQ(warranty[23], "049205001");
  // The contract of an order is the warranty's data column.
  EXPECT_EQ(SaleDocumentRows(db(), SaleDocument::Contract, Context(order), services), warranty);

  // Regression: the mounting hour kept with the delivery date was dropped.
  db().exec(QStringLiteral("UPDATE zakaz SET datedost = ? WHERE id_zakaz = ?"),
            {vls::toDayNumber(QDateTime(QDate(2024, 4, 1), QTime(18, 0))), order});
  // A delivery date without an hour prints as the date alone, one with an hour prints the time
  // too. value(8) gives an empty text on a short list, so a missing row fails the check without
  // reading past the end.
  EXPECT_EQ(SaleDocumentRows(db(), SaleDocument::Warranty, Context(order), services).value(8), "01.04.2024 18:00:00");
}

TEST_P(SaleDocumentsTest, AmountsMissingClientAndMissingOrder) {
  // Row 8 spells the amount as stored, row 11 the amount brought to hundredths first, so each case
  // carries two numbers. For the first case they are 0.125 and 0.12.
  const struct {
    QVariant allprice;
    const char* row7;
    double words, hundredths;
  } cases[] = {
      {0.125, "0.125", 0.125, 0.12},  // the exact half goes to the even kopeck
      {15000, "15000", 15000, 15000},
      {QVariant(), "0", 0, 0},  // no amount reads as 0
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row7);
    const QStringList act = SaleDocumentRows(db(), SaleDocument::Act, Context(AddSaleOrder(c.allprice)), services);
    ASSERT_EQ(act.size(), 27);
    EXPECT_EQ(act[6], QString::fromLatin1(c.row7));
    EXPECT_EQ(act[7], u'(' + Words(c.words) + u')');
    EXPECT_TRUE(act[10].endsWith(u')' + Words(c.hundredths))) << act[10].toStdString();
  }
  // No client 999 is stored, so the fifteen client rows drop out: 27 - 15 = 12 for the act and 24
  // - 15 = 9 for the warranty. An unknown order gives an empty list rather than an exception.
  const int orphan = AddSaleOrder(10, 999);
  EXPECT_EQ(SaleDocumentRows(db(), SaleDocument::Act, Context(orphan), services).size(), 12);
  EXPECT_EQ(SaleDocumentRows(db(), SaleDocument::Warranty, Context(orphan), services).size(), 9);
  EXPECT_TRUE(SaleDocumentRows(db(), SaleDocument::Act, Context(424242), services).isEmpty());
}

TEST_P(SaleDocumentsTest, DocumentsGoToTheirFoldersAndLoadOutside) {
  const int order = AddSaleOrder(1234.5);
  // Language 0 gives Russian folder names, the other indexes tried here English ones. The order
  // number 12/05:A loses its slash and colon, which cannot stand in a Windows file name.
  const struct {
    SaleDocument kind;
    int lang;
    const char* file;
  } cases[] = {
      {SaleDocument::Act, 0, "акт_сдачи_приемки/1205A.xlsx"}, {SaleDocument::Act, 3, "act_acceptance/1205A.xlsx"},
      {SaleDocument::Warranty, 0, "гарантии/1205A.xlsx"},     {SaleDocument::Warranty, 5, "warranty/1205A.xlsx"},
      {SaleDocument::Contract, 0, "договора/1205A.xlsx"},     {SaleDocument::Contract, 1, "contracts/1205A.xlsx"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    SaleDocumentContext context = Context(order);
    context.langIndex = c.lang;
    CSalePrint printer(c.kind, true);
    // A fatal failure inside the helper only leaves the helper; this wrapper makes the test stop
    // as well.
    ASSERT_NO_FATAL_FAILURE(ExpectPrintedAs(printer, context, c.file, 7, 1234.5));
    XlsxWorkbook book;
    ASSERT_TRUE(book.Open(printer.OutputFile()));
    EXPECT_EQ(book.Sheet(1).Cell(1, 1).text, "12/05:A");
  }
  // A file standing where the folder should be stops the document.
  SaleDocumentContext context = Context(order);
  context.dataFolder = dir.filePath(QStringLiteral("blocked"));
  QDir().mkpath(context.dataFolder);
  QFile file(QDir(context.dataFolder).filePath(QStringLiteral("договора")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  CSalePrint blocked(SaleDocument::Contract, true);
  EXPECT_THROW(blocked.Print(db(), context, services), DocumentError);
}

TEST_P(SaleDocumentsTest, ContractOfAnInvoiceDescribesItsFirstOrder) {
  const int first = AddSaleOrder(100);
  const int second = AddSaleOrder(200);
  // The invoice lines refer to orders by server key. Moving it 1000 away from the local key makes
  // a lookup by the wrong one miss.
  db().exec(QStringLiteral("UPDATE zakaz SET id_server = id_zakaz + 1000"));
  db().exec(QStringLiteral("UPDATE zakaz SET fmultfakt = 1, numzak = 125, name = 'Сидоров' WHERE id_zakaz = ?"),
            {second});
  // The second order's line has the lower key: it is the invoice's first line.
  db().exec(QStringLiteral("INSERT INTO pricedata (id_index, id_zakaz, status, schindex) VALUES (50, ?, 0, 3), "
                           "(40, ?, 0, 3)"),
            {first + 1000, second + 1000});
  // The context belongs to the first order, yet the rows describe the second. Row 1 is put
  // together from prefix, nik and number as К-AB-125, and the sum is the invoice total 1234.5, not
  // the order's own 200.
  SaleDocumentContext context = Context(first);
  context.invoiceIndex = 3;
  context.invoiceTotal = 1234.5;
  context.orderPrefix = QStringLiteral("К-");
  const QStringList rows = SaleDocumentRows(db(), SaleDocument::Contract, context, services);
  ASSERT_EQ(rows.size(), 24);
  EXPECT_EQ(rows[0], "К-AB-125");
  EXPECT_EQ(rows[4], "Сидоров");
  EXPECT_EQ(rows[6], "1234.5");
  EXPECT_EQ(rows[7], u'(' + Words(1234.5) + u')');
  EXPECT_EQ(rows[8], "01.04.2024");
  EXPECT_EQ(rows[9], "AB");
  // The file is named after the order list's order.
  CSalePrint printer(SaleDocument::Contract, true);
  ASSERT_EQ(printer.Print(db(), context, services), 0);
  EXPECT_EQ(printer.OutputFile(), QDir(dir.path()).filePath(QStringLiteral("договора/1205A.xlsx")));
  const auto dump = test::OpenpyxlDump(printer.OutputFile());
  // The dump can be absent, and then these two checks are skipped.
  if (dump) {
    EXPECT_FALSE(dump->startsWith(QStringLiteral("ERROR"))) << dump->toStdString();
    EXPECT_TRUE(dump->contains(QStringLiteral("Данные!A1=К-AB-125"))) << dump->toStdString();
  }

  // An invoice without an order is refused, never filled with the current order.
  context.invoiceIndex = 4;
  EXPECT_THROW(SaleDocumentRows(db(), SaleDocument::Contract, context, services), DocumentError);
}

VLS_INSTANTIATE_BACKEND_TEST(SaleDocumentsTest);
