// Every workbook the program writes besides the reports (those are read the
// same way in test_reports.cpp), written from one small order database and
// read by an outside reader as a person who computes with it and prints it
// would: no amount, quantity, area or date left as text on a shown sheet, one
// named cell holding its number, and every shown sheet fitted to one page
// across with its print area holding its rows.

#include "calc/estimate.h"
#include "catalog/clientname.h"
#include "catalog/datacatalog.h"
#include "catalog/priceexport.h"
#include "catalog/priceitems.h"
#include "catalog/pricelist.h"
#include "documents/calcsheet.h"
#include "documents/cashdocuments.h"
#include "documents/fullcalc.h"
#include "documents/orderbuyer.h"
#include "documents/saledocuments.h"
#include "documents/statement.h"
#include "documents/templates/shippedtemplates.h"
#include "documents/workorder.h"
#include "finance/balances.h"
#include "finance/invoicedocument.h"
#include "finance/invoicelistexport.h"
#include "finance/reconciliation.h"
#include "finance/shippingdocuments.h"
#include "orders/planning/planconfig.h"
#include "orders/planning/planexport.h"
#include "orders/statelistexport.h"
#include "orders/stateliststore.h"
#include "platform/database.h"
#include "platform/daynumber.h"
#include "platform/rowset.h"
#include "stock/movements/consumption.h"
#include "stock/movements/waybill.h"
#include "stock/warehouse/receiptinvoice.h"
#include "stock/warehouse/stockbaseworkbook.h"
#include "tests/support/schematest.h"
#include "tests/support/qstring_print.h"
#include "xlsxtestutil.h"
#include "tests/support/numbertext.h"
#include "documents/spreadsheet/textids.h"

#include <QDir>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

using namespace vls::documents;

namespace {

// The date literals in the tests repeat this day as "05.03.2024", and the intake sheet's file name
// and the printed invoice date are built on it too. Moving the day means changing those texts with
// it.
const QDate kDay(2024, 3, 5);
// The client's company as a person types it: quotes of both kinds and an ampersand.
const QString kCompany = QStringLiteral("ООО «Потолки» \"Север\" & Ко");

// Holds a seeded database, the services a printer takes, and one estimate with the invoice made of
// it. The order exists twice, as the rows SetUp inserts and as the structures it fills, because
// some printers read the database and others take their lines ready made. gtest builds a new
// fixture for each test, so files and changes to the estimate do not pass from one test to
// another.
class WorkbooksTest : public vls::test::SchemaTest {
 protected:
  void SetUp() override {
    SchemaTest::SetUp();
    // The inserts below need a working database. On this early return the estimate, the invoice
    // and the services stay as they were constructed, so nothing after it may be counted on.
    if (!Ready()) return;
    for (int status = 1; status <= 5; ++status)
      db().exec(QStringLiteral("INSERT INTO statuszak (id_statzak, statuszak) VALUES (?, 's')"), {status});
    // The services keep a bare pointer, so the desktop has to live as long as they are used. Both
    // are members, and desktop is declared first, hence destroyed after services.
    services.desktop = &desktop;
    services.shippedTemplates = ShippedTemplatesFolder();
    // SetUp puts nothing into this folder, which leaves the shipped templates as the ones at hand.
    services.userTemplates = dir.filePath(QStringLiteral("templates"));
    services.currency = QStringLiteral("р.");
    // The company goes in as a bound value because it holds double quotes, guillemets and an
    // ampersand. The client's id_server, 77, is the key by which the order, the invoice and the
    // payment below point to him.
    db().exec(QStringLiteral("INSERT INTO client (id_server, nik, company, name, gorod, codbik) "
                             "VALUES (77, 'AB', ?, 'Петров', 'Казань', '049205001')"),
              {kCompany});
    // The order has two keys, id_zakaz 41 and id_server 4100. The work order, sale and cash
    // printers are given 41, while the full calculation and the invoice are given 4100, so a
    // mixed-up key finds no order of this fixture. The 0.4 added to zakdate is a part of a day,
    // 9:36, and datedost falls on 10.03.2024.
    db().exec(QStringLiteral("INSERT INTO zakaz (id_zakaz, id_server, id_client, fmultfakt, nik, numzak, numzaks, "
                             "proizvnum, ndogovor, datedogovor, name, ulica, tel, allprice, sopl, pform, dang, "
                             "zakdate, datedost, nsatzak, status) VALUES (41, 4100, 77, 0, 'AB', 5, '5', 12, 'Д-1', ?, "
                             "'Иванов', 'Ленина 5', '555', 9600, 12.5, 14.2, 6, ?, ?, 3, 0)"),
              {vls::toDayNumber(kDay), vls::toDayNumber(kDay) + 0.4, vls::toDayNumber(kDay.addDays(5))});
    // Of 9600 the invoice has 4000 paid, so 5600 is left, which is what the invoice list's query
    // works out as ost_sol.
    db().exec(QStringLiteral("INSERT INTO schetdata (id_index, id_server, id_client, numschet, schetdate, allprice, "
                             "priceopl, stateopl, dateopl, status) VALUES (3, 3, 77, 'С-12', ?, 9600, 4000, 2, ?, 0)"),
              {vls::toDayNumber(kDay), vls::toDayNumber(kDay.addDays(1))});
    // The payment belongs to invoice 3 through id_schet and equals that invoice's priceopl and
    // dateopl: 4000 on the following day. Change the two rows together, or the invoice and its
    // payment disagree.
    db().exec(QStringLiteral("INSERT INTO opldata (id_index, id_client, allprice, opldate, typeopl, id_schet, status, "
                             "prim) VALUES (1, 77, 4000, ?, 1, 3, 0, 'аванс')"),
              {vls::toDayNumber(kDay.addDays(1))});
    db().exec(
        QStringLiteral("INSERT INTO components (id_comp, typecomp, status, namecomp, edizmer, LAll, LOst, sprice, "
                       "sprice2, datepost) VALUES (40, 3, 0, 'Профиль', 'м', 25.5, 20.25, 120.5, 95, ?)"),
        {vls::toDayNumber(kDay)});

    estimate.title = QStringLiteral("AB-5 Производство");
    // The returned reference is used for the amount at once, before the next AddLine makes the
    // list grow. The amount is not left to AddLine: it is the quantity by the price, 12.5 * 768.4
    // = 9605.
    vls::calc::calcdataS& film = estimate.AddLine(QStringLiteral("AB-5: Сатин / белый"), QStringLiteral(" м2"), 11, 1,
                                                  0, 12.5, 768.4, 650, 0, 0);
    film.amount = 9605;
    // Two lines without name or price, of kinds 2 and 3, carry just a quantity. The first, 14.2,
    // is the same figure as pform in the order's row, as 12.5 above is its sopl.
    estimate.AddLine(QString(), QString(), 0, 2, 0, 14.2, 0, 0, 0, 0);
    estimate.AddLine(QString(), QString(), 0, 3, 0, 2, 0, 0, 0, 0);
    // A component line, for the documents that list components.
    vls::calc::calcdataS& corner = estimate.AddLine(QStringLiteral("Угол"), QStringLiteral("шт"), 30,
                                                    vls::calc::KindComponent, 0, 2, 150.25, 0, 0, 0);
    // 2 pieces at 150.25 make 300.5, and sumComp below has to repeat the sum, since these totals
    // are set by hand.
    corner.amount = 300.5;
    estimate.sumComp = 300.5;
    estimate.totalCeiling = 9605;
    estimate.AddPrintLine(0, 0, QStringLiteral("Пленка"), QString(), 0, 0, 0, 0);
    estimate.AddPrintLine(1, 1, QStringLiteral("Сатин белый"), QStringLiteral("м2"), 12.5, 768.4, 9605, 0);
    estimate.AddPrintLine(2, 1, QStringLiteral("Угол"), QStringLiteral("шт"), 2, 150.25, 300.5, 0);
    estimate.AddPrintLine(0, 10, QStringLiteral("Итого"), QString(), 0, 0, 9905.5, 0);
    // 9605 for the ceiling and 300.5 for the components give 9905.5. The order's row says 9600, so
    // a figure on a sheet tells whether it came from the estimate or from the database.
    estimate.total = 9905.5;
    // The invoice takes the estimate as it is at this point, so the lines and totals have to be
    // complete before this assignment.
    invoice.estimates = {estimate};
    invoice.total = 9905.5;
    invoice.number = QStringLiteral("12");
    // This is the order's id_server, not its id_zakaz 41.
    invoice.id_zakaz = 4100;
    invoice.date = QDateTime(kDay, QTime(0, 0));
  }

  QString Folder() const { return dir.path(); }

  // The ready-made table for the work order and the materials statement. Its cells mix types: a
  // blank cell is one space, the film line's figures are doubles, and the total's amount is the
  // text "9605,00". A printer that copied that text as it came would leave an amount as text on
  // the sheet, which the outside reader's check is there to find.
  WorkOrderTable Lines() const {
    const QString blank = QStringLiteral(" ");
    return {{QStringLiteral("Пленка"), blank, blank, blank, blank, 0},
            {QStringLiteral("Сатин белый"), 12.5, QStringLiteral("м2"), 768.4, 9605.0, 1},
            {QStringLiteral("Итого за изделие"), blank, blank, blank, QStringLiteral("9605,00"), 0}};
  }

  // The writer of a sale or cash document of `kind` for the order of the
  // table (41, shown as AB-5) in the language of `langIndex`.
  template <class Printer, class Context, class Kind>
  std::function<QString()> OrderDocument(Kind kind, int langIndex = 0) {
    // Nothing is printed here: the returned function does it when the loop over the table calls
    // it, so a failure falls under that writer's trace. Kind and language are captured by value,
    // as this method's arguments are gone by then.
    return [this, kind, langIndex] {
      Printer printer(kind, true);
      Context c;
      c.langIndex = langIndex;
      c.dataFolder = Folder();
      c.orderId = 41;
      c.displayedNumber = QStringLiteral("AB-5");
      printer.Print(db(), c, services);
      return printer.OutputFile();
    };
  }

  // For exports that return a workbook instead of writing a file. Fitting comes before saving,
  // since the page setup and print area have to be in the file for the outside reader. A failed
  // save is recorded, and the path is returned all the same.
  QString Saved(XlsxWorkbook book, const QString& name) {
    const QString path = dir.filePath(name);
    book.FitSheetsToPage();
    EXPECT_TRUE(book.Save(path)) << name.toStdString();
    return path;
  }

  // The folder and all files in it vanish with the fixture, so whatever reads the written
  // workbooks has to do so before the test ends.
  QTemporaryDir dir;
  test::AcceptingDesktop desktop;
  DocumentServices services;
  vls::calc::MCalcData estimate;
  vls::calc::TSchetData invoice;
};

// A workbook writer of the table and the shown cell (sheet, row, column)
// that must hold a number; the row of the first sheet's column headings
// that prints atop every page, when the list can run over pages.
struct Writer {
  const char* what;
  // Writes the workbook and returns its path; an empty path ends the test as a failure.
  std::function<QString()> write;
  // The sheet counts from 0, the row and column from 1. A sheet of -1 means that no single cell is
  // named and the workbook gets just the checks of the whole file.
  int sheet, row, column;
  // Left at 0, the check for repeated headings is not made.
  int headingRow = 0;
};

}  // namespace

// Each entry of the table is written, searched for columns too narrow for their numbers, reopened
// to check the named cell and the heading row, and then given to the outside reader. The printed
// look is checked in one call over the paths gathered on the way. To cover a new workbook, add an
// entry to the table.
TEST_P(WorkbooksTest, NumbersAreNumbersAndEverySheetFitsItsPageWidth) {
  using vls::finance::ShippingDocument;
  // Given a kind, this returns the function that writes that document. The inner function captures
  // the kind by value, because the outer call has returned long before the loop runs it. The three
  // makers here work alike.
  const auto shipping = [this](ShippingDocument kind) {
    return [this, kind] {
      vls::finance::ShippingDocumentInput in;
      // The id_server of the fixture's client, whose company is also given as the name in the next
      // line.
      in.clientServerId = 77;
      in.clientName = kCompany;
      in.waybillNumber = QStringLiteral("7");
      in.waybillDate = QDateTime(kDay, QTime(0, 0));
      in.sfNumber = QStringLiteral("8");
      in.sfDate = in.waybillDate;
      in.dataFolder = Folder();
      vls::finance::CNakladPotPrint printer(true, invoice, kind);
      printer.Print(db(), in, services);
      return printer.OutputFile();
    };
  };
  const auto stateList = [this](vls::orders::StateListKind kind, QList<int> chosen) {
    return [this, kind, chosen] {
      vls::orders::StateListExportInput in;
      in.config = &vls::orders::StateListConfigOf(kind);
      vls::orders::StateListFilter filter(kind, kDay);
      in.rows = vls::orders::ReadStateList(db(), *in.config, filter, QStringLiteral("К-"));
      // The totals are counted from the rows just read, so this has to follow the reading.
      in.totals = vls::orders::TotalsOf(*in.config, in.rows);
      in.chosenColumns = chosen;
      in.dataFolder = Folder();
      // The kind's number becomes the minute, so that each list has a stamp of its own: a kind
      // numbered 2 gives 10:02. Minutes end at 59, which is ample for an enumeration of this size.
      in.stamp = QDateTime(kDay, QTime(10, int(kind)));
      return vls::orders::WriteStateListExport(in, services);
    };
  };
  const auto waybill = [this](vls::stock::WaybillKind kind) {
    return [this, kind] {
      vls::stock::TransferRow transfer;
      // Issue and receipt carry different numbers, so the two waybills can be told apart by
      // number.
      transfer.numnakl = kind == vls::stock::WaybillKind::Issue ? QStringLiteral("5") : QStringLiteral("6");
      transfer.datenakl = vls::toDayNumber(kDay);
      vls::stock::TransferPosition p;
      p.namecomp = QStringLiteral("Профиль");
      p.edizm = QStringLiteral("м");
      p.Kol = 12.5;
      p.sprice = 120.5;
      // Set by hand as quantity by price: 12.5 * 120.5 = 1506.25.
      p.Allprice = 1506.25;
      return vls::stock::MakeWaybill(kind, services, Folder(), transfer, {p},
                                     {QStringLiteral("Склад"), QStringLiteral("Цех")});
    };
  };
  // The plan workbooks take their orders from memory, so this repeats by hand what the order's row
  // holds: AB-5, production number 12, an area of 12.5 and 3 in nsatzak.
  vls::orders::planning::PlanOrder planned;
  planned.nik = QStringLiteral("AB");
  planned.numzak = 5;
  planned.numzaks = QStringLiteral("5");
  planned.proizvnum = 12;
  planned.sopl = 12.5;
  planned.susad = 13.25;
  planned.texture = QStringLiteral("Сатин");
  planned.colour = QStringLiteral("белый");
  // The planned moment has a time of day, 10:00, while day.day below is the bare day number; the
  // two share the day and differ by the fraction.
  planned.planDate = vls::toDayNumber(QDateTime(kDay, QTime(10, 0)));
  planned.dateproiz = vls::toDayNumber(kDay);
  planned.nsatzak = 3;
  vls::orders::planning::DayList day;
  day.day = vls::toDayNumber(kDay);
  day.orders = {planned};
  // The load of the same day, in step with its one order: a count of 1, the area equal to susad
  // and the pay equal to sopl.
  vls::orders::planning::LoadRow load;
  load.day = day.day;
  load.key = kDay.toString(QStringLiteral("dd.MM.yyyy"));
  load.count = 1;
  load.area = 13.25;
  load.pay = 12.5;
  // Turns a text's number into a visible word, such as t15 for text 15, so captions are not empty
  // and do not depend on a language.
  const auto planText = [](vls::TextId n) { return QStringLiteral("t%1").arg(n.number()); };

  // The functions that capture by reference use day, load and planText, locals of this test that
  // outlive the loop. An entry moved out of this test would have to capture them by value.
  const Writer writers[] = {
      {"work order",
       [this] {
         CNaryadPrint printer(true, Lines());
         // The first value of the braces is the language, 0 for Russian and 1 for English, and 41
         // is the order's id_zakaz. The braces fill the fields by position, so their order
         // matters.
         printer.Print(db(), {0, Folder(), 41, 0, QStringLiteral("AB-5"), 9605}, services);
         return printer.OutputFile();
       },
       0, 14, 57},
      {"work order in English",
       [this] {
         CNaryadPrint printer(true, Lines());
         printer.Print(db(), {1, Folder(), 41, 0, QStringLiteral("AB-5"), 9605}, services);
         return printer.OutputFile();
       },
       0, 14, 57},
      {"materials statement",
       [this] {
         CVedMaterPrint printer(true, Lines());
         // By position again, but with the shown number before the order's id, the other way round
         // from the work order.
         printer.Print(
             db(),
             {0, Folder(), QStringLiteral("AB-5"), 41, 0, QStringLiteral("5"), QStringLiteral("05.03.2024"), 9605},
             services);
         return printer.OutputFile();
       },
       0, 20, 7},
      {"full calculation",
       [this] {
         CFullCalc printer(true, estimate);
         // The last value is the order's id_server, 4100, where the two printers above take 41.
         printer.Print(
             db(),
             {0, Folder(), QStringLiteral("AB-5"), QStringLiteral("05.03.2024"), QStringLiteral("10.03.2024"), 4100},
             services);
         return printer.OutputFile();
       },
       0, 9, 5},
      {"full calculation in English",
       [this] {
         CFullCalc printer(true, estimate);
         printer.Print(
             db(),
             {1, Folder(), QStringLiteral("AB-5"), QStringLiteral("05.03.2024"), QStringLiteral("10.03.2024"), 4100},
             services);
         return printer.OutputFile();
       },
       0, 9, 5},
      {"calculation sheet in Russian",
       [this] {
         CEasyCalc printer(true, estimate);
         printer.Print({0, Folder(), QStringLiteral("AB-5"), QStringLiteral("05.03.2024"), QStringLiteral("Иванов")},
                       services);
         return printer.OutputFile();
       },
       0, 8, 3},
      // A full-name number with a long texture and colour: the name prints
      // whole, not "… / Белы".
      {"calculation sheet of a long film name",
       [this] {
         // A copy, so that the long name does not reach the entries after this one, which print
         // the fixture's own estimate.
         vls::calc::MCalcData longName = estimate;
         // Built like the fixture's "AB-5: Сатин / белый": the order's number, a colon, the
         // texture, a slash and the colour.
         longName.lines[0].name = QStringLiteral("Сидоров Иван Петрович-2: Матовый белый 320 / Слоновая кость");
         CEasyCalc printer(true, longName);
         printer.Print(
             {0, Folder(), QStringLiteral("Сидоров Иван Петрович-2"), QStringLiteral("05.03.2024"), QString()},
             services);
         return printer.OutputFile();
       },
       0, 8, 3},
      {"calculation sheet",
       [this] {
         CEasyCalc printer(true, estimate);
         printer.Print({1, Folder(), QStringLiteral("AB-5"), QStringLiteral("05.03.2024"), QStringLiteral("Иванов")},
                       services);
         return printer.OutputFile();
       },
       0, 8, 3},
      {"warehouse calculation sheet",
       [this] {
         CScladCalc printer(true, estimate);
         printer.Print({0, Folder(), QStringLiteral("AB-5s"), QString(), QString()}, services);
         return printer.OutputFile();
       },
       0, 2, 27},
      {"act of acceptance", OrderDocument<CSalePrint, SaleDocumentContext>(SaleDocument::Act), 1, 7, 1},
      {"act of acceptance in English", OrderDocument<CSalePrint, SaleDocumentContext>(SaleDocument::Act, 1), 1, 7, 1},
      {"warranty", OrderDocument<CSalePrint, SaleDocumentContext>(SaleDocument::Warranty), 1, 7, 1},
      {"warranty in English", OrderDocument<CSalePrint, SaleDocumentContext>(SaleDocument::Warranty, 1), 1, 7, 1},
      {"contract in Russian", OrderDocument<CSalePrint, SaleDocumentContext>(SaleDocument::Contract), 1, 7, 1},
      {"contract", OrderDocument<CSalePrint, SaleDocumentContext>(SaleDocument::Contract, 1), 1, 7, 1},
      {"cash order", OrderDocument<CCashPrint, CashDocumentContext>(CashDocument::CashOrder), 1, 7, 1},
      {"cash order in English", OrderDocument<CCashPrint, CashDocumentContext>(CashDocument::CashOrder, 1), 1, 7, 1},
      {"sales receipt", OrderDocument<CCashPrint, CashDocumentContext>(CashDocument::SalesReceipt), -1, 0, 0},
      {"sales receipt in English", OrderDocument<CCashPrint, CashDocumentContext>(CashDocument::SalesReceipt, 1), -1, 0,
       0},
      {"invoice in English",
       [this] {
         vls::finance::CSchetPrint printer(true, invoice);
         printer.Print(db(), services, Folder(), 1, false);
         return printer.OutputFile();
       },
       0, 20, 7},
      {"invoice",
       [this] {
         vls::finance::CSchetPrint printer(true, invoice);
         printer.Print(db(), services, Folder(), 0, false);
         return printer.OutputFile();
       },
       0, 20, 7},
      {"shipment specification",
       [this] {
         vls::finance::CSpecPrint printer(true, invoice);
         // The value after the false is the specification's index. It is 0 here, and SetUp inserts
         // no speczak row; the buyer test below passes the index of a row it has inserted.
         printer.Print(db(), services, Folder(), 1, false, 0, QStringLiteral("12"), invoice.date);
         return printer.OutputFile();
       },
       0, 20, 7},
      {"shipment specification in Russian",
       [this] {
         vls::finance::CSpecPrint printer(true, invoice);
         printer.Print(db(), services, Folder(), 0, false, 0, QStringLiteral("12"), invoice.date);
         return printer.OutputFile();
       },
       0, 20, 7},
      {"delivery note", shipping(ShippingDocument::CeilingNote), -1, 0, 0},
      {"components delivery note", shipping(ShippingDocument::ComponentsNote), -1, 0, 0},
      {"invoice-factura", shipping(ShippingDocument::InvoiceFactura), -1, 0, 0},
      {"TORG-12", shipping(ShippingDocument::Torg12), -1, 0, 0},
      {"reconciliation act",
       [this] {
         // This printer gets no database, so its rows repeat the invoice of 9600 and the payment
         // of 4000, the later one first. The invoice's row has a null value where the payment's
         // names its type.
         vls::finance::CActPayPrint printer(
             true,
             {{QStringLiteral("06.03.2024"), QStringLiteral("Наличные"), 0.0, 4000.0, 0.0, QStringLiteral("аванс")},
              {QStringLiteral("05.03.2024"), QVariant(), 9600.0, 0.0, 0.0, QStringLiteral("Счет: С-12")}});
         printer.Print(services, Folder(), 0, kCompany, kDay);
         return printer.OutputFile();
       },
       0, 4, 5},
      {"payment statement",
       [this] {
         vls::finance::BalanceView view;
         view.client = 77;
         view.period = false;
         QString out;
         // The cells are made from the database first, and the printing works from them alone; the
         // path comes back through the last argument.
         vls::finance::PrintPaymentStatement(
             vls::finance::PaymentStatementCells(db(), view, kCompany, 100, QStringLiteral("р.")), services, Folder(),
             kCompany, false, kDay, &out);
         return out;
       },
       0, 4, 4},
      {"invoice list",
       [this] {
         // The column names and the alias ost_sol are what InvoiceListCells is handed, so keep
         // them when changing the query. With the one seeded invoice it gives one row, with 9600 -
         // 4000 = 5600 left.
         const vls::RowSet rows = db().query(QStringLiteral(
             "select c.nik, s.numschet, s.schetdate, s.allprice, s.stateopl, s.priceopl, s.dateopl, "
             "s.allprice - s.priceopl as ost_sol from schetdata s join client c on c.id_server = s.id_client"));
         QString out;
         vls::finance::ExportInvoiceList(vls::finance::InvoiceListCells(rows, vls::test::NumberText), services,
                                         Folder(), &out);
         return out;
       },
       0, 3, 4, 2},
      {"orders state", stateList(vls::orders::StateListKind::OrdersState, {}), 0, 5, 6, 4},
      {"contracts", stateList(vls::orders::StateListKind::Contracts, {0, 1, 7}), -1, 0, 0, 2},
      {"defects", stateList(vls::orders::StateListKind::Defects, {}), -1, 0, 0},
      {"installation plan day",
       [&] {
         return vls::orders::planning::SaveExport(
             vls::orders::planning::DayWorkbook(
                 vls::orders::planning::MountingPlan(), day,
                 TemplatePath(services, vls::orders::planning::MountingPlan().templateName), planText),
             Folder(), QStringLiteral("day"), planText);
       },
       0, 4, 6, 3},
      {"planned load",
       [&] {
         return vls::orders::planning::SaveExport(vls::orders::planning::LoadWorkbook({load}, planText), Folder(),
                                                  QStringLiteral("load"), planText);
       },
       0, 4, 3, 3},
      {"day analysis",
       [&] {
         return vls::orders::planning::SaveExport(
             vls::orders::planning::AnalysisWorkbook(vls::orders::planning::ProductionPlan(), day, planText), Folder(),
             QStringLiteral("analysis"), planText);
       },
       0, 3, 10, 2},
      {"consumption",
       [this] {
         // The five headings below follow the order of these fields, so the checked cell in row 2,
         // column 5 stands under the written-off heading and not under the reserve.
         vls::stock::ConsumptionRow row;
         row.verszak = QStringLiteral("AB-5");
         row.proizvnum = QStringLiteral("12");
         row.datespis = vls::toDayNumber(kDay);
         row.Lrezerv = 2.5;
         row.Lspisan = 12.25;
         const QStringList heads{QStringLiteral("Заказ"), QStringLiteral("№"), QStringLiteral("Дата"),
                                 QStringLiteral("Резерв"), QStringLiteral("Списано")};
         // The export returns a workbook without saving it, so Saved fits and writes it; the other
         // entries take a path from their writer or name it themselves.
         return Saved(vls::stock::ExportConsumption(vls::stock::ConsumptionKind::Film, {row}, heads,
                                                    QStringLiteral("Итого"), QStringLiteral("Лист1")),
                      QStringLiteral("consumption.xlsx"));
       },
       0, 2, 5, 1},
      {"issue waybill", waybill(vls::stock::WaybillKind::Issue), -1, 0, 0},
      {"receipt waybill", waybill(vls::stock::WaybillKind::Receipt), -1, 0, 0},
      {"receipt invoice",
       [this] {
         vls::stock::ReceiptLine line{QStringLiteral("12"),
                                      vls::toDayNumber(kDay),
                                      QStringLiteral("ООО Пленка"),
                                      QStringLiteral("Профиль"),
                                      QStringLiteral("м"),
                                      12.5,
                                      100};
         vls::stock::PrintReceiptInvoice(line, Folder(), services);
         // The path is spelled out here because the call above is not asked for one. The file's
         // name ends in the receipt line's number, 12, so the two change together.
         return QDir(Folder()).filePath(QStringLiteral("накладные_приход/накладная_приход-12.xlsx"));
       },
       0, 11, 30},
      {"intake sheet",
       [this] {
         vls::stock::PrintIntakeSheet({{QStringLiteral("Профиль"), QStringLiteral("м"), 12.5, 100, 100}}, kDay,
                                      QStringLiteral("ООО Пленка"), Folder(), services);
         // An intake sheet is named by its day instead of a number, so this name has to follow
         // kDay.
         return QDir(Folder()).filePath(QStringLiteral("накладные_приход/накладная_приход-05.03.2024.xlsx"));
       },
       0, 11, 30},
      {"price list",
       [this] {
         ::catalog::PriceExportRequest request;
         request.rows = {{QStringLiteral("Сатин"), QStringLiteral("м2"), 768.4, 650.0}};
         request.dateLine = QStringLiteral("от 05.03.2024");
         request.headings = {QString(), QStringLiteral("Ед."), QStringLiteral("Цена"), QStringLiteral("Цена 2")};
         request.outputPath = dir.filePath(QStringLiteral("price.xlsx"));
         QString why;
         // EXPECT and not ASSERT: a fatal gtest check returns without a value, which does not
         // compile in a function that returns a path. If the export fails, the reason is in the
         // message and the loop still receives the path.
         EXPECT_TRUE(::catalog::WritePriceExport(request, &why)) << why.toStdString();
         return request.outputPath;
       },
       0, 5, 3},
      {"stock base",
       [this] {
         const QString path = dir.filePath(QStringLiteral("base.xlsx"));
         QString why;
         EXPECT_TRUE(vls::stock::ExportStockBase(db(), nullptr, 0, path, &why)) << why.toStdString();
         return path;
       },
       -1, 0, 0},
  };
  QStringList written;
  // Every number, date and date-time shows whole in print, not as "###", and
  // every text whole, not cut off by the value beside it; the client's
  // company, where a document shows it, whole with its quotes.
  const auto printedWhole = [&written] {
    // Without a program to print with, the result is empty and this check passes over in silence,
    // leaving the other checks of the test in force.
    if (const auto faults = test::PrintedFaults(written, {kCompany})) {
      EXPECT_TRUE(faults->isEmpty()) << faults->join(u'\n').toStdString();
    }
  };
  for (const Writer& w : writers) {
    SCOPED_TRACE(w.what);
    const QString path = w.write();
    // Without a file none of the checks below has anything to read, so the failure is fatal and
    // ends the whole test, not just this entry.
    ASSERT_FALSE(path.isEmpty());
    written << path;
    // Returns a plain list and not an optional one, so this check is made whether or not an
    // outside reader is installed.
    const QStringList narrow = test::NumbersTooNarrow(path);
    EXPECT_TRUE(narrow.isEmpty()) << path.toStdString() << "\n" << narrow.join(u'\n').toStdString();
    XlsxWorkbook book;
    ASSERT_TRUE(book.Open(path)) << path.toStdString();
    if (w.sheet >= 0) {
      // The kind is what counts, not the value: a figure written as text would look the same on
      // paper but could not be summed.
      EXPECT_EQ(book.Sheet(w.sheet).Cell(w.row, w.column).kind, XlsxCell::Kind::Number);
    }
    if (w.headingRow > 0) {
      // The pair is the first and last repeated row, equal here because one row of headings is
      // repeated.
      EXPECT_EQ(book.TitleRows(0), std::make_optional(std::pair{w.headingRow, w.headingRow}));
      // A repeated row that is blank would satisfy the check above, so at least one of its first
      // 30 cells has to hold something.
      bool heading = false;
      for (int c = 1; c <= 30; ++c)
        heading = heading || book.Sheet(0).Cell(w.headingRow, c).kind != XlsxCell::Kind::Empty;
      EXPECT_TRUE(heading) << "row " << w.headingRow << " holds no heading";
    }
    const auto faults = test::WorkbookFaults(path);
    if (!faults) {
      // GTEST_SKIP returns from the test at once, so the files written up to here get their print
      // check before it.
      printedWhole();
      GTEST_SKIP() << "python3-openpyxl is not installed: the outside reader check is skipped";
    }
    EXPECT_TRUE(faults->isEmpty()) << path.toStdString() << "\n" << faults->join(u'\n').toStdString();
  }
  // One call for all gathered files, after the loop, so the faults of all of them come in one
  // message.
  printedWhole();
}

// The price export as a person opens it: every name and price of the price
// list printed whole, each price as the price list window shows it.
TEST_P(WorkbooksTest, PriceExportPrintsEveryNameAndPriceAsTheWindowShowsThem) {
  ::catalog::PriceList list(db());
  // 33 characters with three sorts of quotes, then 116 times the wide letter Ж, 149 in all. The
  // run of letters has no blank at which a line could be broken.
  const QString longName = QStringLiteral("Светильник «Люкс» \"GX53\" 'белый' ") + QString(116, QChar(0x0416));
  const struct {
    int page;
    // Prices are texts as a person types them, with a point or a comma. A null wholesale means
    // that there is no price, which is not the same as "0", a price that has to be printed.
    QString name, retail, wholesale;
  } items[] = {
      {::catalog::kComponentsPage, longName, QStringLiteral("98765.4321098765"), QStringLiteral("0.000123456789")},
      {::catalog::kHarpoonPage, QStringLiteral("Гарпун & Ко"), QStringLiteral("0"), QString()},
      {::catalog::kExtraWorksPage, QStringLiteral("Криволинейная стена"), QStringLiteral("1234567.89"),
       QStringLiteral("12,5")},
      {::catalog::kMountingPage, QStringLiteral("Люстра"), QStringLiteral("350.125"), QString()},
  };
  for (const auto& item : items) {
    ::catalog::ItemFields f;
    f.name = item.name;
    f.retail = item.retail;
    f.wholesale = item.wholesale;
    // The page decides both the kind of item and how its fields become values, so the same page
    // has to go to both calls.
    list.Insert(::catalog::KindOfPage(item.page), ::catalog::ItemValues(item.page, f));
  }
  CDataCatalog catalog;
  ::catalog::PriceExportRequest request;
  // Reads the list back from the database, so it has to come after the inserts. The function given
  // here names the pages, page 3 as "Стр 3".
  request.rows =
      ::catalog::CollectPriceExport(db(), catalog, [](int page) { return QStringLiteral("Стр %1").arg(page); });
  request.dateLine = QStringLiteral("от 05.03.2024");
  request.headings = {QString(), QStringLiteral("Наименование"), QStringLiteral("Розница"), QStringLiteral("Опт")};
  request.outputPath = dir.filePath(QStringLiteral("prices.xlsx"));
  QString why;
  ASSERT_TRUE(::catalog::WritePriceExport(request, &why)) << why.toStdString();
  const auto printed = test::PrintedTexts({request.outputPath});
  if (!printed) GTEST_SKIP() << "no LibreOffice";
  // Runs of blanks and line breaks become one space, here and in the names compared below, so a
  // name that wraps at a blank in its cell still matches.
  const QString page = printed->first().simplified();
  for (const ::catalog::PriceExportRow& row : request.rows) {
    // Rows with a single space in the first cell are the ones compared as items; rows with another
    // text there are passed over.
    if (row[0].toString() != QStringLiteral(" ")) continue;
    EXPECT_TRUE(page.contains(row[1].toString().simplified())) << row[1].toString().toStdString();
    for (int c : {2, 3})
      if (!row[c].isNull()) {
        // The expected text comes from the formatting for the price list's number boxes and not
        // from the stored value, so print and window are held to the same digits.
        const QString shown = ::catalog::NumberBoxText(row[c]);
        EXPECT_TRUE(page.contains(shown)) << shown.toStdString();
      }
  }
}

// Every shipped template that names the buyer names him as the client base
// holds him, whatever kind of client the program made: his company, else
// his full name, else his nick, with his address after him (on the line
// itself or the one below); the invoice names the order by the number the
// list shows and its date "от" the number.
TEST_P(WorkbooksTest, EveryTemplateNamesTheBuyerOfEveryKindOfClient) {
  using vls::finance::ShippingDocument;
  // The last field is the name expected in print, the first one present among company, full name
  // and nick. With all three given it is the company, "ООО Север".
  const struct Client {
    const char *kind, *nik, *name, *company, *buyer;
  } clients[] = {
      {"full name only", "", "Сидоров Иван Петрович", "", "Сидоров Иван Петрович"},
      {"nick only", "Кузя", "", "", "Кузя"},
      {"company only", "", "", "ООО Север", "ООО Север"},
      {"all three", "Кузя", "Сидоров Иван Петрович", "ООО Север", "ООО Север"},
      // A long company name in quotes prints whole, smaller, never cut at
      // the page's edge (the order's number carries it too).
      {"long company in quotes", "", "", "ООО \"НАТЯЖНЫЕ ПОТОЛКИ «СЕВЕРО-ЗАПАД» И ПАРТНЁРЫ\"",
       "ООО \"НАТЯЖНЫЕ ПОТОЛКИ «СЕВЕРО-ЗАПАД» И ПАРТНЁРЫ\""},
  };
  // The city and the street of the rows inserted below, joined by a comma and a blank; change them
  // together.
  const QString address = QStringLiteral("Казань, ул. Ленина, 5");
  // A document of one client: what it prints before the buyer, and whether
  // the buyer's address follows on the same line.
  struct Document {
    const char* what;
    const char* caption;
    // True where the buyer and the address are looked for as one unbroken text; false where the
    // address may stand anywhere on the page.
    bool addressOnTheLine;
    // One signature for all printers, each using the key it needs: order is the order's id_zakaz,
    // serverId the same order's id_server, and client the id_server of the client's row. All are
    // plain ints, so the compiler does not notice a swap.
    std::function<QString(const QString& folder, int order, int serverId, int client)> write;
  };
  const auto sale = [this](SaleDocument kind, int lang) {
    return [this, kind, lang](const QString& folder, int order, int, int) {
      CSalePrint printer(kind, true);
      SaleDocumentContext c;
      c.langIndex = lang;
      c.dataFolder = folder;
      c.orderId = order;
      c.displayedNumber = QStringLiteral("N-1");
      printer.Print(db(), c, services);
      return printer.OutputFile();
    };
  };
  const auto shipping = [this](ShippingDocument kind) {
    return [this, kind](const QString& folder, int, int serverId, int client) {
      // Ties the order to the index that the input passes on. For the first client this is 6901,
      // apart from the specification's 6801. Each of the three shipping documents adds the same
      // pair again for a client, so this insert has to stay repeatable.
      db().exec(QStringLiteral("INSERT INTO speczak (id_zakaz, schindex, status) VALUES (?, ?, 0)"),
                {serverId, 900 + serverId});
      vls::finance::ShippingDocumentInput in;
      in.specIndex = 900 + serverId;
      in.clientServerId = client;
      // None of the expected buyers, so a document that took this name instead of the one in the
      // client base would fail.
      in.clientName = QStringLiteral("listed name");
      in.waybillNumber = QStringLiteral("7");
      in.waybillDate = QDateTime(kDay, QTime(0, 0));
      in.sfNumber = QStringLiteral("8");
      in.sfDate = in.waybillDate;
      in.dataFolder = folder;
      // A copy with the order's key replaced; the fixture's invoice keeps 4100, the order of
      // another client.
      vls::calc::TSchetData data = invoice;
      data.id_zakaz = serverId;
      vls::finance::CNakladPotPrint printer(true, data, kind);
      printer.Print(db(), in, services);
      return printer.OutputFile();
    };
  };
  const auto bill = [this](int lang) {
    return [this, lang](const QString& folder, int, int serverId, int) {
      vls::calc::TSchetData data = invoice;
      data.id_zakaz = serverId;
      vls::finance::CSchetPrint printer(true, data);
      printer.Print(db(), services, folder, lang, false);
      return printer.OutputFile();
    };
  };
  const Document documents[] = {
      {"invoice", "Покупатель:", true, bill(0)},
      {"invoice in English", "Customer:", true, bill(1)},
      {"shipment specification", "Покупатель:", true,
       [this](const QString& folder, int, int serverId, int) {
         db().exec(QStringLiteral("INSERT INTO speczak (id_zakaz, schindex, status) VALUES (?, ?, 0)"),
                   {serverId, 800 + serverId});
         // The invoice still points to order 4100 here, so the expected buyer can be reached just
         // through the specification's index, by the speczak row inserted above. Taking the order
         // from the invoice would print the fixture's client.
         vls::finance::CSpecPrint printer(true, invoice);
         printer.Print(db(), services, folder, 0, false, 800 + serverId, QStringLiteral("12"), invoice.date);
         return printer.OutputFile();
       }},
      {"act of acceptance", "Заказчик:", false, sale(SaleDocument::Act, 0)},
      {"act of acceptance in English", "Customer:", false, sale(SaleDocument::Act, 1)},
      {"warranty", "Заказчик:", false, sale(SaleDocument::Warranty, 0)},
      {"contract", "Заказчик:", false, sale(SaleDocument::Contract, 0)},
      {"delivery note", "Покупатель:", false, shipping(ShippingDocument::CeilingNote)},
      {"invoice-factura", "Покупатель:", false, shipping(ShippingDocument::InvoiceFactura)},
      {"TORG-12", "Плательщик", true, shipping(ShippingDocument::Torg12)},
      {"work order", "Заказчик:", false,
       [this](const QString& folder, int order, int, int) {
         CNaryadPrint printer(true, Lines());
         printer.Print(db(), {0, folder, order, 0, QStringLiteral("N-1"), 9605}, services);
         return printer.OutputFile();
       }},
      {"full calculation", "Заказчик:", false,
       [this](const QString& folder, int, int serverId, int) {
         // Takes the order's id_server, while the work order above and the materials statement
         // below take its id_zakaz.
         CFullCalc printer(true, estimate);
         printer.Print(db(), {0, folder, QStringLiteral("N-1"), QStringLiteral("05.03.2024"), QString(), serverId},
                       services);
         return printer.OutputFile();
       }},
      {"materials statement", "Заказчик:", false,
       [this](const QString& folder, int order, int, int) {
         CVedMaterPrint printer(true, Lines());
         printer.Print(db(), {0, folder, QStringLiteral("N-1"), order, 0, QStringLiteral("1"), QString(), 0}, services);
         return printer.OutputFile();
       }},
  };

  // What the second loop needs to judge a printed page. The pointers lead into the clients and
  // documents arrays, which stay in place until the test ends.
  struct Written {
    QString path;
    const Client* client;
    const Document* document;
    QString number;
  };
  QList<Written> written;
  int key = 0;
  for (const Client& c : clients) {
    ++key;
    // The first client gets 501, his order 61 and 6001. The ranges stay clear of each other and of
    // the fixture's 77, 41 and 4100, so a printer that looks up the wrong key does not find the
    // right buyer by chance.
    const int client = 500 + key, order = 60 + key, serverId = 6000 + key;
    db().exec(QStringLiteral("INSERT INTO client (id_server, nik, name, company, gorod, ulica) VALUES (?, ?, ?, ?, "
                             "'Казань', 'ул. Ленина, 5')"),
              {client, QString::fromUtf8(c.nik), QString::fromUtf8(c.name), QString::fromUtf8(c.company)});
    // As the local mode makes the order: no dealer's nick, the client's
    // name, company and street copied, the number text with the name in it.
    const QString number =
        catalog::ClientDisplayName(QString::fromUtf8(c.nik), QString::fromUtf8(c.name), QString::fromUtf8(c.company)) +
        QStringLiteral("-1");
    db().exec(QStringLiteral("INSERT INTO zakaz (id_zakaz, id_server, id_client, fmultfakt, nik, numzak, numzaks, "
                             "name, company, gorod, ulica, allprice, nsatzak, status) VALUES (?, ?, ?, 0, '', 1, ?, ?, "
                             "?, 'Казань', 'ул. Ленина, 5', 9600, 3, 0)"),
              {order, serverId, client, number, QString::fromUtf8(c.name), QString::fromUtf8(c.company)});
    // A folder for each client: the documents carry the same numbers, such as N-1 and 12, for all
    // of them, and in one folder a later client's file could replace an earlier one before it is
    // printed.
    const QString folder = dir.filePath(QStringLiteral("kind%1").arg(key));
    for (const Document& d : documents) {
      SCOPED_TRACE(std::string(c.kind) + " / " + d.what);
      const QString path = d.write(folder, order, serverId, client);
      ASSERT_FALSE(path.isEmpty());
      written.append({path, &c, &d, number});
    }
  }
  QStringList paths;
  for (const Written& w : written) paths << w.path;
  // All files are printed in one go after the writing, and the texts come back in the order of the
  // paths.
  const auto printed = test::PrintedTexts(paths);
  if (!printed) GTEST_SKIP() << "LibreOffice or pdftotext is not installed: the printed buyer is not read";
  // The loop below pairs texts and documents by index, so a different count has to stop the test
  // before at(i) is reached.
  ASSERT_EQ(printed->size(), written.size());
  for (qsizetype i = 0; i < written.size(); ++i) {
    const Written& w = written[i];
    SCOPED_TRACE(std::string(w.client->kind) + " / " + w.document->what);
    const QString page = printed->at(i).simplified();
    // For the client with just a nick, the invoice is searched for "Покупатель: Кузя, Казань, ул.
    // Ленина, 5" and the act for "Заказчик: Кузя".
    const QString buyer = QString::fromUtf8(w.document->caption) + u' ' + QString::fromUtf8(w.client->buyer);
    EXPECT_TRUE(page.contains(w.document->addressOnTheLine ? buyer + QStringLiteral(", ") + address : buyer))
        << page.toStdString();
    // Asked of every document, which also covers those that print the address on a line of its
    // own.
    EXPECT_TRUE(page.contains(address)) << page.toStdString();
    // An exact comparison, so the English invoice, with captions of its own, is left out.
    if (QString::fromUtf8(w.document->what) == QLatin1String("invoice")) {
      EXPECT_TRUE(page.contains(QStringLiteral("Заказ: ") + w.number)) << page.toStdString();
      EXPECT_TRUE(page.contains(QStringLiteral("Счет № 12 от 05.03.2024 г."))) << page.toStdString();
    }
  }
}

// A networked dealer's order is booked to the dealer's own client row, which
// holds the dealer's own details: the documents name the order's customer
// by the order's own copy of his fields, never the dealer as his own buyer.
TEST_P(WorkbooksTest, AnOrderBookedToTheDealersOwnRowNamesItsOwnCustomer) {
  // Clears the dealer's place first, so the insert below cannot clash with a row already there
  // under id 1.
  db().exec(QStringLiteral("DELETE FROM client WHERE id_server = 1"));
  db().exec(
      QStringLiteral("INSERT INTO client (id_server, nik, name, company, gorod, ulica) VALUES (1, 'Дилер', "
                     "'Иванов Иван', 'ООО Потолки', 'Москва', 'ул. Садовая, 1')"));
  // The company is left empty, so the order's customer has to be named by his full name.
  vls::documents::OrderCustomer order;
  order.name = QStringLiteral("Кузнецова Анна");
  order.city = QStringLiteral("Казань");
  order.street = QStringLiteral("ул. Ленина, 5");
  // Id 1 is the dealer's own row, so the answer has to come from the order's fields although a
  // complete client row exists: "Казань, ул. Ленина, 5" and not the address in Москва.
  const vls::documents::DocumentBuyer own = vls::documents::OrderBuyer(db(), 1, order);
  EXPECT_EQ(own.name, QStringLiteral("Кузнецова Анна"));
  EXPECT_EQ(own.address, QStringLiteral("Казань, ул. Ленина, 5"));
  // Another client of the base is named as the base holds him.
  db().exec(
      QStringLiteral("INSERT INTO client (id_server, nik, name, company, gorod, ulica) VALUES (2, '', "
                     "'Сидоров Иван', '', 'Тула', 'ул. Мира, 2')"));
  // The same order with id 2 gives the client row's name and address, so it is the id that decides
  // between the two sources.
  const vls::documents::DocumentBuyer listed = vls::documents::OrderBuyer(db(), 2, order);
  EXPECT_EQ(listed.name, QStringLiteral("Сидоров Иван"));
  EXPECT_EQ(listed.address, QStringLiteral("Тула, ул. Мира, 2"));
}

// TEST_P bodies run through an instantiation, which this line supplies for the tests above. The
// test below needs no database and is a plain TEST.
VLS_INSTANTIATE_BACKEND_TEST(WorkbooksTest);

// A workbook made without a template names its one sheet in the interface
// language, as the reports do: the plans' load and analysis, the consumption
// and the price list without the user's template read "Sheet1" in every one.
TEST(WorkbooksWithoutTemplate, NameTheirSheetInTheInterfaceLanguage) {
  // Answers the sheet name's id alone and gives an empty text for the others. "Feuil1" is neither
  // "Sheet1" nor "Лист1", so a name fixed in the code cannot pass.
  const auto text = [](vls::TextId n) { return n == vls::txt::NewSheetName ? QStringLiteral("Feuil1") : QString(); };
  QTemporaryDir dir;
  const struct {
    const char* what;
    std::function<XlsxWorkbook()> make;
  } cases[] = {
      {"planned load",
       [&] {
         vls::orders::planning::LoadRow load;
         load.key = QStringLiteral("05.03.2024");
         return vls::orders::planning::LoadWorkbook({load}, text);
       }},
      {"day analysis",
       [&] { return vls::orders::planning::AnalysisWorkbook(vls::orders::planning::ProductionPlan(), {}, text); }},
      {"consumption",
       [&] {
         // Called with no rows, as the sheet's name must not depend on data. This export takes the
         // finished name, so the text function is applied here; the plan workbooks above are given
         // the function itself.
         return vls::stock::ExportConsumption(vls::stock::ConsumptionKind::Film, {}, {"1", "2", "3", "4", "5"},
                                              QStringLiteral("Total"), NewSheetName(text));
       }},
      {"price list",
       [&] {
         ::catalog::PriceExportRequest request;
         request.rows = {{QStringLiteral("Satin"), QStringLiteral("m2"), 768.4, 650.0}};
         request.outputPath = dir.filePath(QStringLiteral("price.xlsx"));
         // The request has a field for the name, and the language is settled before the export
         // sees it.
         request.sheetName = NewSheetName(text);
         QString why;
         EXPECT_TRUE(::catalog::WritePriceExport(request, &why)) << why.toStdString();
         // This export writes a file and returns no workbook, so the file is opened again to give
         // the loop the same kind of object as the other cases.
         XlsxWorkbook book;
         EXPECT_TRUE(book.Open(request.outputPath));
         return book;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const XlsxWorkbook book = c.make();
    // Fatal, because the name of sheet 0 is read next and a workbook without sheets has none.
    ASSERT_EQ(book.SheetCount(), 1);
    EXPECT_EQ(book.SheetName(0), QStringLiteral("Feuil1"));
  }
  // Without texts the sheet keeps the name a spreadsheet program gives.
  EXPECT_EQ(NewSheetName(std::function<QString(vls::TextId)>()), QStringLiteral("Sheet1"));
}
