#include "documents/cashdocuments.h"
#include "documents/russianwords.h"
#include "documents/templates/shippedtemplates.h"
#include "documents/spreadsheet/xlsxworkbook.h"
#include "platform/daynumber.h"
#include "platform/schema/schemabuilder.h"
#include "tests/support/dbtest.h"
#include "tests/support/qstring_print.h"
#include "documentdbtest.h"
#include "xlsxtestutil.h"
#include "print/textids.h"

#include <QDate>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vls::documents;

namespace {

class CashDocumentsTest : public test::DocumentDbTest {
 protected:
  void SetUp() override {
    DocumentDbTest::SetUp();
    if (!Ready()) return;
    services.text = test::TextsOf({{vls::txt::CompanyDocuments, "ЗАКАЗЧИК"}});
    AddClient77(QStringLiteral("Мира 1"));
  }

  // An order of client 77 known to the invoices by `server`; its id_zakaz.
  int AddCashOrder(int server, int number, double allprice, int multi = 0, const QString& dvers = QString()) {
    db().exec(QStringLiteral("INSERT INTO zakaz (id_server, id_client, fmultfakt, nik, numzak, dvers, proizvnum, "
                             "ndogovor, name, ulica, allprice, formopl, datedost, datedogovor) "
                             "VALUES (?, 77, ?, 'AB', ?, ?, 3, 'Д-1', 'Иванов', 'Ленина 5', ?, 'нал', ?, ?)"),
              {server, multi, number, dvers, allprice, vls::toDayNumber(QDate(2024, 4, 1)),
               vls::toDayNumber(QDate(2024, 3, 2))});
    return db().scalar(QStringLiteral("SELECT max(id_zakaz) FROM zakaz")).toInt();
  }
  void AddInvoiceLine(int invoice, int orderServer, int status = 0) {
    db().exec(QStringLiteral("INSERT INTO pricedata (id_zakaz, status, schindex) VALUES (?, ?, ?)"),
              {orderServer, status, invoice});
  }

  CashDocumentContext Context(int order) {
    auto c = OrderContext<CashDocumentContext>(order);
    c.orderPrefix = QStringLiteral("К-");
    return c;
  }

  static QString Row(const QList<DataCell>& cells, int row) {
    for (const DataCell& c : cells)
      if (c.row == row) return c.text;
    return QStringLiteral("<none>");
  }
};

}  // namespace

TEST(CashDocumentVat, RoundsToKopecksAtTheGivenRate) {
  const struct {
    double amount, percent, vat;
  } cases[] = {{123.45, 18, 22.22}, {1000, 18, 180}, {1000, 20, 200}, {0.25, 10, 0.02}, {0, 20, 0}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(VatOf(c.amount, c.percent), c.vat) << c.amount << " at " << c.percent;
}

TEST_P(CashDocumentsTest, CashOrderOfTheCurrentOrder) {
  const int order = AddCashOrder(500, 5, 1234.5);
  const QList<DataCell> cells = CashOrderCells(db(), Context(order), services);
  EXPECT_EQ(Row(cells, 1), "Заказ 12/05:A");
  EXPECT_EQ(Row(cells, 2), "3");
  EXPECT_EQ(Row(cells, 4), "02.03.2024");
  EXPECT_EQ(Row(cells, 7), "1234.5");
  EXPECT_EQ(Row(cells, 8), u'(' + Words(1234.5) + u')');
  EXPECT_EQ(Row(cells, 9), "01.04.2024");
  // The default rate is 20 %: 246.90.
  EXPECT_EQ(Row(cells, 26), "НДС (20%) 246р. 90 коп");
  EXPECT_EQ(Row(cells, 10), "AB");
  EXPECT_EQ(Row(cells, 24), "049205001");
  EXPECT_EQ(Row(cells, 25), "<none>");

  CashDocumentContext at18 = Context(order);
  at18.vatPercent = 18;
  EXPECT_EQ(Row(CashOrderCells(db(), at18, services), 26), "НДС (18%) 222р. 21 коп");
  // A missing order writes nothing.
  EXPECT_TRUE(CashOrderCells(db(), Context(424242), services).isEmpty());

  // An order without a client (0) names none, whatever client row an older
  // version left without its server key.
  db().exec(QStringLiteral("INSERT INTO client (id_server, nik, company) VALUES (0, 'Чужой', 'ООО Чужой')"));
  db().exec(QStringLiteral("UPDATE zakaz SET id_client = 0 WHERE id_zakaz = ?"), {order});
  EXPECT_EQ(Row(CashOrderCells(db(), Context(order), services), 10), "<none>");
}

TEST_P(CashDocumentsTest, InvoiceTakesItsFirstLineByKeyAndItsOwnTotal) {
  const int first = AddCashOrder(601, 6, 100);
  AddCashOrder(602, 7, 200, 1);
  AddCashOrder(603, 8, 300, 0, QStringLiteral("2"));
  AddInvoiceLine(15, 999);     // a line whose order is gone
  AddInvoiceLine(15, 601, 1);  // a removed line
  AddInvoiceLine(15, 601);
  AddInvoiceLine(15, 602);
  AddInvoiceLine(15, 603);
  db().exec(QStringLiteral("UPDATE zakaz SET name = 'Сидоров' WHERE id_zakaz = ?"), {first});

  CashDocumentContext context = Context(0);
  context.invoiceIndex = 15;
  context.invoiceNumber = QStringLiteral("15/2");
  context.invoiceTotal = 600;
  // The first live line's order is missing: nothing of the invoice can be
  // shown; both documents keep their template's data sheet.
  EXPECT_TRUE(CashOrderCells(db(), context, services).isEmpty());
  EXPECT_TRUE(SalesReceiptCells(db(), context, services).isEmpty());
  db().exec(QStringLiteral("UPDATE pricedata SET status = 1 WHERE id_zakaz = 999"));

  const QList<DataCell> order = CashOrderCells(db(), context, services);
  EXPECT_EQ(Row(order, 1), "Счет №15/2");
  EXPECT_EQ(Row(order, 5), "Сидоров");
  EXPECT_EQ(Row(order, 7), "600");
  EXPECT_EQ(Row(order, 26), "НДС (20%) 120р. 00 коп");

  const QList<DataCell> receipt = SalesReceiptCells(db(), context, services);
  EXPECT_EQ(Row(receipt, 2), "AB-6;К-AB-7;AB-8-2");
  EXPECT_EQ(Row(receipt, 4), "600");
  EXPECT_EQ(Row(receipt, 6), "ЗАКАЗЧИК  ____________ /Сидоров /");

  // Regression guard: an invoice without lines refused the cash order. Both
  // documents are made, the template with its data sheet untouched.
  context.invoiceIndex = 16;
  for (CashDocument kind : {CashDocument::CashOrder, CashDocument::SalesReceipt}) {
    CCashPrint printer(kind, true);
    ASSERT_EQ(printer.Print(db(), context, services), 0);
    XlsxWorkbook book;
    ASSERT_TRUE(book.Open(printer.OutputFile()));
    for (int row = 1; row <= 26; ++row) EXPECT_TRUE(book.Sheet(1).Cell(row, 1).text.isEmpty()) << row;
  }
}

TEST_P(CashDocumentsTest, SalesReceiptOfTheCurrentOrder) {
  const int order = AddCashOrder(500, 5, 1500);
  const QList<DataCell> cells = SalesReceiptCells(db(), Context(order), services);
  const QStringList expected = {
      "Д-1",        "12/05:A",    "нал",      "1500", u'(' + Words(1500) + u')', "ЗАКАЗЧИК  ____________ /Иванов /",
      "01.04.2024", "02.03.2024", "Ленина 5", "AB"};
  for (int row = 1; row <= expected.size(); ++row) EXPECT_EQ(Row(cells, row), expected[row - 1]) << row;
  for (const DataCell& c : cells) EXPECT_EQ(c.number, c.row == 4) << c.row;
}

// The card stores the delivery with its mounting hour: both cash documents
// write the dates as the columns' texts, the time of day after the day
// unless it is midnight.
TEST_P(CashDocumentsTest, BothDocumentsWriteTheDeliveryWithItsMountingHour) {
  const int order = AddCashOrder(500, 5, 1500);
  const auto at = [](int h, int m, int s) { return vls::toDayNumber(QDateTime(QDate(2024, 4, 1), QTime(h, m, s))); };
  struct Case {
    const char* name;
    QVariant stored;
    const char* text;
  };
  const Case cases[] = {
      {"afternoon", at(14, 37, 5), "01.04.2024 14:37:05"},
      {"last second", at(23, 59, 59), "01.04.2024 23:59:59"},
      {"midnight", at(0, 0, 0), "01.04.2024"},
      {"no date", QVariant(), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    db().exec(QStringLiteral("UPDATE zakaz SET datedost = ?, datedogovor = ? WHERE id_zakaz = ?"),
              {c.stored, c.stored, order});
    const QList<DataCell> cash = CashOrderCells(db(), Context(order), services);
    const QList<DataCell> receipt = SalesReceiptCells(db(), Context(order), services);
    EXPECT_EQ(Row(cash, 9), c.text);
    EXPECT_EQ(Row(cash, 4), c.text);
    EXPECT_EQ(Row(receipt, 7), c.text);
    EXPECT_EQ(Row(receipt, 8), c.text);
  }
}

TEST_P(CashDocumentsTest, SalesReceiptOfAPayment) {
  AddCashOrder(500, 5, 999);  // the current order's amount plays no part
  db().exec(QStringLiteral("INSERT INTO opldata (id_index, id_client, opldate, allprice, formopl, id_formopl, status, "
                           "prim, typeopl) VALUES (5, 77, ?, 1500, 'старая', 2, 0, 'Оплата счета 15', 0)"),
            {vls::toDayNumber(QDate(2024, 5, 6))});
  CashDocumentContext context = Context(0);
  context.paymentMode = true;
  context.paymentIndex = 5;
  context.paymentClient = 77;
  context.paymentFormName = [](int code) { return code == 2 ? QStringLiteral("безнал") : QString(); };
  const QList<DataCell> cells = SalesReceiptCells(db(), context, services);
  const QStringList expected = {
      " ", "Оплата счета 15", "безнал", "1500", u'(' + Words(1500) + u')', "ЗАКАЗЧИК  ____________ /Петров /",
      " ", "06.05.2024",      "Мира 1", "AB"};
  for (int row = 1; row <= expected.size(); ++row) EXPECT_EQ(Row(cells, row), expected[row - 1]) << row;
  EXPECT_EQ(Row(cells, 24), "049205001");

  // A client that is not found: only the payment's own rows.
  context.paymentClient = 78;
  context.paymentFormName = nullptr;
  QList<int> rows;
  for (const DataCell& c : SalesReceiptCells(db(), context, services)) rows << c.row;
  EXPECT_EQ(rows, (QList<int>{1, 2, 3, 8}));
  EXPECT_EQ(Row(SalesReceiptCells(db(), context, services), 3), "старая");

  // No payment selected, or a deleted one: refused, nothing made.
  for (int payment : {0, 6}) {
    db().exec(
        QStringLiteral("INSERT INTO opldata (id_index, id_client, allprice, status, typeopl) "
                       "VALUES (6, 77, 10, 1, 0)"));
    context.paymentIndex = payment;
    CCashPrint printer(CashDocument::SalesReceipt, true);
    EXPECT_THROW(printer.Print(db(), context, services), DocumentError) << payment;
    db().exec(QStringLiteral("DELETE FROM opldata WHERE id_index = 6"));
  }
  EXPECT_FALSE(QDir(dir.path()).exists(QStringLiteral("чеки")));
}

TEST_P(CashDocumentsTest, DocumentsGoToTheirFoldersAndLoadOutside) {
  const int order = AddCashOrder(500, 5, 1234.5);
  const struct {
    CashDocument kind;
    int lang;
    const char* file;
    int amountRow;
  } cases[] = {
      {CashDocument::CashOrder, 0, "ордера/1205A.xlsx", 7},
      {CashDocument::CashOrder, 6, "check_order/1205A.xlsx", 7},
      {CashDocument::SalesReceipt, 0, "чеки/1205A.xlsx", 4},
      {CashDocument::SalesReceipt, 1, "checks/1205A.xlsx", 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    CashDocumentContext context = Context(order);
    context.langIndex = c.lang;
    CCashPrint printer(c.kind, true);
    ExpectPrintedAs(printer, context, c.file, c.amountRow, 1234.5);
  }
}

VLS_INSTANTIATE_BACKEND_TEST(CashDocumentsTest);
