/*
 * Checks the statement of materials for one order or a whole invoice, and the workbook printed
 * from it. SetUp stores a small catalogue, a linked extra work and two orders; StatementRows turns
 * them into title and material rows. CVedMaterPrint receives those rows ready-made and adds the
 * order's data on the second sheet, so it can print lines even when its order is not found. A
 * quantity brought by a link is rounded before it is multiplied by the price, and the expected
 * sums depend on that.
 */
#include "documents/statement.h"
#include "documents/templates/shippedtemplates.h"
#include "documents/spreadsheet/xlsxworkbook.h"
#include "platform/schema/schemabuilder.h"
#include "tests/support/dbtest.h"
#include "tests/support/qstring_print.h"
#include "documentdbtest.h"
#include "xlsxtestutil.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vls::documents;

namespace {

// Two orders of one invoice (15): the first (client 77, a multi-texture
// order) with a film, a harpoon and an extra work whose expense-statement
// link brings a dowel along; the second (client 78, who pays 0.4 less for
// the dowel) with the extra work only.
class StatementTest : public test::DocumentDbTest {
 protected:
  void SetUp() override {
    DocumentDbTest::SetUp();
    // Leaves before the first insert when the base fixture is not ready, so first and second stay
    // 0.
    if (!Ready()) return;
    services.currency.clear();
    db().exec(QStringLiteral("INSERT INTO client (id_server, nik, company) VALUES (77, 'AB', 'ООО Потолки')"));
    // Some price columns of rows 30 and 31 hold references: 12 on the head is the article, 30 and
    // 20 on the member are the head and the dowel. The last row takes 0.4 off the dowel's price of
    // 2 for client 78.
    const char* components[] = {
        "INSERT INTO components (id_comp, typecomp, status, namecomp, edizmer, sprice) "
        "VALUES (10, 1, 0, 'Сатин', 'м2', 100)",
        "INSERT INTO components (id_comp, typecomp, status, namecomp, edizmer, sprice) "
        "VALUES (11, 2, 0, 'Гарпун', 'м', 10)",
        "INSERT INTO components (id_comp, typecomp, status, namecomp, edizmer, sprice) "
        "VALUES (12, 4, 0, 'Закладная', 'шт', 50)",
        "INSERT INTO components (id_comp, typecomp, status, namecomp, edizmer, sprice) "
        "VALUES (20, 3, 0, 'Дюбель', '', 2)",
        // The link of article 12: head 30, member 31 (0.35 a unit, one decimal).
        "INSERT INTO components (id_comp, typecomp, status, namecomp, sprice) VALUES (30, 16, 6, 'Связь', 12)",
        "INSERT INTO components (id_comp, typecomp, status, namecomp, sprice, sprice1, sprice3, sprice4) "
        "VALUES (31, 16, 7, 'Дюбели', 0.35, 1, 30, 20)",
        "INSERT INTO clientprice (id_client, id_comp, typecomp, sprice, status) VALUES (78, 20, 3, 0.4, 0)",
    };
    for (const char* sql : components) db().exec(QString::fromUtf8(sql));
    // Server key 700 makes the order number 5 (700 - 695), and with the version 2 the title
    // becomes К-AB-5-2. The film stored next is not among the rows expected for this order.
    first = AddStatementOrder(700, 77, 1, QStringLiteral("2"));
    AddPosition(first, 1, 1, 10, 12.5, 100);
    AddPosition(first, 3, 4, 12, 12.3, 50);
    AddPosition(first, 2, 2, 11, 12.3, 10);
    // Status 1 keeps this position out: the harpoon is expected at 12.3, not 13.3.
    AddPosition(first, 4, 2, 11, 1, 10, 1);  // removed
    second = AddStatementOrder(701, 78, 0, QString());
    AddPosition(second, 1, 4, 12, 10, 50);
    // Invoice lines name their orders by server key, 700 and 701, while the context's orderId is
    // the local key.
    db().exec(QStringLiteral("INSERT INTO pricedata (id_zakaz, status, schindex) VALUES (700, 0, 15)"));
    db().exec(QStringLiteral("INSERT INTO pricedata (id_zakaz, status, schindex) VALUES (701, 0, 15)"));
  }

  int AddStatementOrder(int server, int client, int multi, const QString& dvers) {
    db().exec(QStringLiteral("INSERT INTO zakaz (id_server, id_client, fmultfakt, nik, numzak, numzaks, dvers, "
                             "allprice) VALUES (?, ?, ?, 'AB', ?, ?, ?, 555)"),
              {server, client, multi, server - 695, QString::number(server - 695), dvers});
    return db().scalar(QStringLiteral("SELECT max(id_zakaz) FROM zakaz")).toInt();
  }
  void AddPosition(int order, int spec, int kind, int article, double need, double price, int status = 0) {
    db().exec(QStringLiteral("INSERT INTO speccomp (id_zakaz, id_spec, typecomp, id_compnm, Lprezerv, edizm, "
                             "sprice, status) VALUES (?, ?, ?, ?, ?, 'м', ?, ?)"),
              {order, spec, kind, article, need, price, status});
  }

  // The invoice index keeps its default, so the statement covers the first order alone until a
  // test sets one.
  StatementContext Context(bool prices) {
    StatementContext c;
    c.orderId = first;
    c.showPrices = prices;
    c.orderPrefix = QStringLiteral("К-");
    return c;
  }

  int first = 0, second = 0;
};

}  // namespace

TEST_P(StatementTest, OrderRowsWithAndWithoutPrices) {
  const QString blank = QStringLiteral(" ");
  const StatementTable priced = StatementRows(db(), Context(true));
  ASSERT_TRUE(priced.found);
  // A row is name, quantity, unit, price, sum and a mark that is 0 for the title and 1 for a
  // material. A value that is absent is a single space, not an empty text.
  const WorkOrderTable expected = {
      {"К-AB-5-2", blank, blank, blank, blank, 0},
      {"Гарпун", 12.3, "м", 10.0, 123.0, 1},
      // The extra work is not listed; the dowels its link brings are
      // (12.3 x 0.35 = 4.305 to one decimal), at the catalogue price.
      {"Дюбель", 4.3, blank, 2.0, 8.6, 1},
  };
  ASSERT_EQ(priced.rows.size(), expected.size());
  for (int i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    for (int v = 0; v < 6; ++v) {
      // Decimal fractions such as 12.3 are not exact in binary, so doubles are compared with a
      // tolerance and the rest as text.
      if (expected[i][v].typeId() == QMetaType::Double)
        EXPECT_NEAR(priced.rows[i][v].toDouble(), expected[i][v].toDouble(), 1e-9) << v;
      else
        EXPECT_EQ(priced.rows[i][v].toString(), expected[i][v].toString()) << v;
    }
  }
  // Without prices the three rows remain, with a space for price and sum. The loop starts at 1
  // because the title has spaces there anyway.
  const StatementTable plain = StatementRows(db(), Context(false));
  ASSERT_EQ(plain.rows.size(), 3);
  for (int i = 1; i < 3; ++i) {
    EXPECT_EQ(plain.rows[i][3].toString(), blank);
    EXPECT_EQ(plain.rows[i][4].toString(), blank);
  }
  // An order without a number text is named by its number, as the order list names it.
  db().exec(QStringLiteral("UPDATE zakaz SET numzaks = NULL WHERE id_zakaz = ?"), {first});
  EXPECT_EQ(StatementRows(db(), Context(false)).rows.value(0).value(0).toString(), "К-AB-5-2");
  StatementContext missing = Context(true);
  missing.orderId = 424242;
  EXPECT_FALSE(StatementRows(db(), missing).found);
}

TEST_P(StatementTest, InvoiceOrdersArePricedForTheirOwnClients) {
  StatementContext c = Context(true);
  c.invoiceIndex = 15;
  const StatementTable table = StatementRows(db(), c);
  // The invoice index takes over from the order id: three rows of the first order, then one of the
  // second. The dowel costs 2 - 0.4 = 1.6 there, and 3.5 x 1.6 = 5.6.
  ASSERT_EQ(table.rows.size(), 4);
  EXPECT_EQ(table.rows[0][0].toString(), "К-AB-5-2");
  // The second order lists nothing of its own: no title, only its link's dowels
  // (10 x 0.35 = 3.5) at its client's price 1.6.
  EXPECT_EQ(table.rows[3][0].toString(), "Дюбель");
  EXPECT_DOUBLE_EQ(table.rows[3][1].toDouble(), 3.5);
  EXPECT_DOUBLE_EQ(table.rows[3][3].toDouble(), 1.6);
  EXPECT_DOUBLE_EQ(table.rows[3][4].toDouble(), 5.6);
  c.invoiceIndex = 16;
  EXPECT_FALSE(StatementRows(db(), c).found);
}

TEST_P(StatementTest, MaterialsOrderDocument) {
  const StatementTable table = StatementRows(db(), Context(true));
  MaterialsOrderContext context = OrderContext<MaterialsOrderContext>(first);
  context.numberText = QStringLiteral("5");
  context.today = QStringLiteral("17.12.2026");
  context.documentTotal = 555;
  const struct {
    int lang;
    const char* file;
  } cases[] = {{0, "материалы_комплектующие/1205A.xlsx"}, {7, "data_order/1205A.xlsx"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    context.langIndex = c.lang;
    CVedMaterPrint printer(true, table.rows);
    ASSERT_EQ(printer.Print(db(), context, services), 0);
    EXPECT_EQ(printer.OutputFile(), QDir(dir.path()).filePath(QString::fromUtf8(c.file)));
    XlsxWorkbook book;
    ASSERT_TRUE(book.Open(printer.OutputFile()));
    XlsxSheet data = book.Sheet(1);
    // This number carries no prefix; the К- in row 19 of the first sheet is already part of the
    // table's title.
    EXPECT_EQ(data.Cell(1, 1).text, "AB-5-2");
    EXPECT_DOUBLE_EQ(data.Cell(7, 1).number, 555);
    EXPECT_EQ(data.Cell(14, 1).text, "AB");
    EXPECT_EQ(data.Cell(30, 1).text, "5");
    EXPECT_EQ(data.Cell(31, 1).text, "17.12.2026");
    XlsxSheet s = book.Sheet(0);
    // The number text and the date share one merge: a long number is never cut by the date.
    EXPECT_EQ(s.Cell(1, 4).text, "\"№ \"&Данные!A30&\"  \"&Данные!A31");
    EXPECT_EQ(s.Cell(1, 6).kind, XlsxCell::Kind::Empty);
    // The table begins at row 19. A title gets a space instead of a running number, so counting
    // starts at 1 with the harpoon in row 20.
    EXPECT_EQ(s.Cell(19, 2).text, " ");
    EXPECT_EQ(s.Cell(19, 3).text, "К-AB-5-2");
    EXPECT_EQ(test::Typed(s.Cell(20, 2)), "#1");
    EXPECT_EQ(s.Cell(20, 3).text, "Гарпун");
    EXPECT_EQ(test::Typed(s.Cell(20, 5)), "#12.3");
    EXPECT_EQ(test::Typed(s.Cell(21, 2)), "#2");
    EXPECT_EQ(test::Typed(s.Cell(21, 7)), "#8.6");
    EXPECT_FALSE(s.Cell(21, 2).bold);
    EXPECT_TRUE(s.Cell(21, 2).border);
    // The total row below the table moved down with it.
    EXPECT_EQ(s.Cell(23, 7).text, "Данные!A7");
    const auto dump = test::OpenpyxlDump(printer.OutputFile());
    if (dump) {
      EXPECT_FALSE(dump->startsWith(QStringLiteral("ERROR"))) << dump->toStdString();
    }
  }
  // Without an order the document still carries rows 30 and 31 and the lines.
  context.orderId = 424242;
  // The loop above left language 7 in the context, so it is set back here.
  context.langIndex = 0;
  context.displayedNumber = QStringLiteral("x");
  CVedMaterPrint orphan(true, table.rows);
  ASSERT_EQ(orphan.Print(db(), context, services), 0);
  XlsxWorkbook book;
  ASSERT_TRUE(book.Open(orphan.OutputFile()));
  // Row 1 comes from the order and stays empty, row 30 comes from the context, and the lines come
  // from the table passed in.
  EXPECT_EQ(book.Sheet(1).Cell(1, 1).kind, XlsxCell::Kind::Empty);
  EXPECT_EQ(book.Sheet(1).Cell(30, 1).text, "5");
  EXPECT_EQ(book.Sheet(0).Cell(20, 3).text, "Гарпун");
}

VLS_INSTANTIATE_BACKEND_TEST(StatementTest);
