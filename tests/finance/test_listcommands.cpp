// The smaller list commands on both backends: the price refresh of an order's
// positions, the orders of an invoice for the payments tab's pop-up, and the
// payments tab's invoice list written into a workbook.

#include "documents/spreadsheet/documentservices.h"
#include "platform/daytext.h"
#include "documents/spreadsheet/xlsxworkbook.h"
#include "finance/balances.h"
#include "finance/invoicelistexport.h"
#include "finance/invoicerecords.h"
#include "finance/orderprices.h"
#include "platform/daynumber.h"
#include "tests/finance/financetestutil.h"
#include "tests/support/recordingdesktop.h"
#include "documents/spreadsheet/textids.h"
#include "orders/textids.h"

#include <QDir>
#include <QLocale>
#include <QTemporaryDir>

using financetest::FinanceDbTest;
using orderstest::Insert;
using namespace vls::finance;

namespace {

class ListCommandsTest : public FinanceDbTest {
 protected:
  double PriceOf(int position) {
    return db().scalar("select sprice from speccomp where id_index=?", {position}).toDouble();
  }
  int ChangedOf(int position) { return Int("select canupdate from speccomp where id_index=?", {position}); }
  int Pos(int order, int kind, double price, QMap<QString, QVariant> more) {
    Position(order, kind, 1, price, more);
    return Int("select max(id_index) from speccomp");
  }
};

// Each kind takes its catalogue entry's price at the level, less the client's
// own reduction; kinds without a new price keep theirs untouched.
TEST_P(ListCommandsTest, RepricingTakesTheCatalogueAndTheClientsReductions) {
  Insert(db(), "faktura", "id_faktura", {{"id_server", 40}, {"price", 500}, {"priced", 450}, {"status", 0}});
  Insert(db(), "components", "id_index",
         {{"id_comp", 7}, {"typecomp", 2}, {"sprice", 30}, {"sprice1", 25}, {"status", 5}});
  Insert(db(), "components", "id_index",
         {{"id_comp", 8}, {"typecomp", 3}, {"sprice", 12}, {"sprice1", 10}, {"status", 5}});
  Insert(db(), "components", "id_index",
         {{"id_comp", 9}, {"typecomp", 4}, {"sprice", 200}, {"sprice1", 150}, {"status", 5}});
  Insert(db(), "clientprice", "id_index", {{"id_client", client}, {"id_comp", 8}, {"typecomp", 3}, {"sprice", 4}});
  const int order = Order(client, 0);
  const int film = Pos(order, 1, 1, {{"id_fakt", 40}, {"id_spec", 1}});
  const int harpoon = Pos(order, 2, 1, {{"id_compnm", 7}, {"id_spec", 2}});
  const int bare = Pos(order, 2, 1, {{"id_compnm", 0}, {"id_spec", 3}});
  const int component = Pos(order, 3, 1, {{"id_compnm", 8}, {"id_spec", 4}});
  const int returned = Pos(order, 3, 1, {{"id_compnm", 8}, {"id_spec", 5}, {"status", 3}});
  const int work = Pos(order, 4, 1, {{"id_comp", 9}, {"id_spec", 6}});
  const int markup = Pos(order, 5, 10, {{"id_compnm", 9}, {"id_spec", 7}});
  const int gone = Pos(order, 3, 1, {{"id_compnm", 99}, {"id_spec", 8}});
  // A deleted position is repriced too, but the estimate does not list it.
  const int deleted = Pos(order, 1, 1, {{"id_fakt", 40}, {"id_spec", 9}, {"status", 1}});

  struct Case {
    int level;
    int position;
    double price;
    int changed;
  };
  const Case cases[] = {
      {0, film, 500, 1},    {0, harpoon, 30, 1}, {0, bare, 1, 0},    {0, component, 8, 1}, {0, returned, 8, 1},
      {0, work, 200, 1},    {0, markup, 10, 0},  {0, gone, 0, 1},    {1, film, 450, 1},    {1, harpoon, 25, 1},
      {1, component, 6, 1}, {1, work, 150, 1},   {1, markup, 10, 0}, {1, deleted, 450, 1},
  };
  int level = -1;
  for (const Case& c : cases) {
    if (c.level != level) {
      level = c.level;
      db().exec("update speccomp set canupdate=0");
      // The count is of the positions the estimate lists whose price was
      // taken anew: film, harpoon, component, returned, work and gone.
      EXPECT_EQ(RepriceOrderPositions(db(), order, client, level), 6);
    }
    EXPECT_DOUBLE_EQ(PriceOf(c.position), c.price) << "level " << c.level << " position " << c.position;
    EXPECT_EQ(ChangedOf(c.position), c.changed) << "level " << c.level << " position " << c.position;
  }

  // An order without positions: nothing written, nothing to recompute.
  EXPECT_EQ(RepriceOrderPositions(db(), Order(client, 0), client, 0), 0);
}

TEST_P(ListCommandsTest, ThePopUpListsTheInvoicesOrdersByTheirNumberTexts) {
  const int multi = Order(client, 120.5, {{"fmultfakt", 1}, {"numzaks", "5"}});
  const int versioned = Order(client, 80, {{"numzaks", "6"}, {"dvers", "2"}});
  const int removed = Order(client, 10, {{"numzaks", "7"}});
  const int invoice = Invoice(client, 0, "3");
  for (int order : {multi, versioned, removed})
    Insert(db(), "pricedata", "id_index", {{"id_zakaz", order}, {"schindex", invoice}, {"status", 0}});
  db().exec("update pricedata set status=1 where id_zakaz=?", {removed});
  Insert(db(), "pricedata", "id_index", {{"id_zakaz", 9999}, {"schindex", invoice}, {"status", 0}});

  const QList<QStringList> rows = InvoiceRecords(db(), session).OrdersOf(invoice, "К-", "р.");
  ASSERT_EQ(rows.size(), 3);
  EXPECT_EQ(rows[0], (QStringList{"К-Иванов-5", "120.5р."}));
  EXPECT_EQ(rows[1], (QStringList{"Иванов-6-2", "80р."}));
  EXPECT_EQ(rows[2], (QStringList{QString(), QString()}));  // its order is gone
  EXPECT_TRUE(InvoiceRecords(db(), session).OrdersOf(Invoice(client, 0, "4"), "К-", "р.").isEmpty());
}

TEST_P(ListCommandsTest, TheExportWritesTheTitlesAndOneRowPerInvoiceFromRowThree) {
  const int paid = Invoice(client, 1234.5, "11");
  db().exec("update schetdata set stateopl=1,priceopl=1234.5,dateopl=45010 where id_index=?", {paid});
  const int part = Invoice(client, 300, "12");
  db().exec("update schetdata set stateopl=2,priceopl=100.25 where id_index=?", {part});
  Invoice(client, 50, "13");
  BalanceView view;
  view.client = client;
  view.period = false;
  const vls::RowSet invoices = Balances(db()).Invoices(view, "numschet asc");
  const InvoiceListSheet sheet = InvoiceListCells(
      invoices,
      financetest::TextsOrNumbers(
          {{vls::txt::Unpaid, "не оплачен"}, {vls::txt::Paid, "оплачен"}, {vls::txt::Underpaid, "недоплачен"}}));
  ASSERT_EQ(sheet.rows.size(), 3);
  EXPECT_EQ(sheet.titles, (QStringList{"603", "1203", "1247", "527", "524", "1273", "1249", "1248"}));
  // The dates as the documents write them, which the workbook takes as dates.
  const QString paidDay = vls::dateFromDayNumber(45010).toString("dd.MM.yyyy");
  EXPECT_EQ(sheet.rows[0], (QStringList{"Иванов", "11", vls::dateFromDayNumber(45000).toString("dd.MM.yyyy"), "1234,5",
                                        "оплачен", "1234,5", paidDay, "0"}));
  EXPECT_EQ(sheet.rows[1][4], "недоплачен");
  EXPECT_EQ(sheet.rows[1][7], "199,75");
  EXPECT_EQ(sheet.rows[2][4], "не оплачен");
  EXPECT_TRUE(sheet.rows[2][6].isEmpty());  // no paid date

  QTemporaryDir dir;
  vls::test::RecordingDesktop desktop;
  vls::documents::DocumentServices services;
  services.desktop = &desktop;
  // The list's one sheet is named in the interface language (it read
  // «Лист1» in every one).
  services.text = [](vls::TextId n) { return n == vls::txt::NewSheetName ? QStringLiteral("Feuil1") : QString(); };
  QString file;
  EXPECT_EQ(ExportInvoiceList(sheet, services, dir.path(), &file), 0);
  EXPECT_EQ(file, QDir(dir.path()).filePath("temp1.xlsx"));
  ASSERT_EQ(desktop.opened, QStringList{file});
  vls::documents::XlsxWorkbook book;
  ASSERT_TRUE(book.Open(file));
  EXPECT_EQ(book.SheetName(0), "Feuil1");
  vls::documents::XlsxSheet s = book.Sheet(0);
  for (int column = 1; column <= 8; ++column) {
    EXPECT_TRUE(s.Cell(2, column).bold) << column;
    EXPECT_TRUE(s.Cell(2, column).border) << column;
    for (int row = 3; row <= 5; ++row) EXPECT_TRUE(s.Cell(row, column).border) << row << " " << column;
  }
  // Numbers and dates are numbers and dates the reader sums and sorts.
  EXPECT_DOUBLE_EQ(s.Cell(2, 1).number, 603);  // the test's "title" is a number text
  EXPECT_DOUBLE_EQ(s.Cell(3, 4).number, 1234.5);
  EXPECT_DOUBLE_EQ(s.Cell(3, 3).number, 45000);
  EXPECT_EQ(s.Cell(3, 3).format, "dd\\.mm\\.yyyy");
  EXPECT_DOUBLE_EQ(s.Cell(5, 2).number, 13);
  EXPECT_EQ(s.LastRow(), 5);

  // An empty list writes nothing.
  EXPECT_EQ(ExportInvoiceList(InvoiceListSheet{sheet.titles, {}}, services, dir.path()), -1);
  EXPECT_EQ(desktop.opened.size(), 1);
}

VLS_INSTANTIATE_BACKEND_TEST(ListCommandsTest);

}  // namespace
