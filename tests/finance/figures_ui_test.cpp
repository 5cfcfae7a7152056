// One order as a back office carries it, in the running main window on both
// databases: the sample catalogue imported, a 4 x 3 m room measured, cut and
// priced, a 100 m roll of its film in the store, the order invoiced and paid
// in part, part of the film written off. Then every window, sheet, workbook
// and report that shows one of the order's figures must show the figure the
// engines compute: area, total, invoiced, paid, remainder, the client's
// balance, the film written off and the film left.

#include "app/shell/formmain.h"
#include "calc/ui/calccommandsui.h"
#include "calc/ui/calctab.h"
#include "calc/ui/registercalc.h"
#include "catalog/ui/registercatalog.h"
#include "clients/clientmoneystore.h"
#include "documents/reports/ui/dlgdatemater.h"
#include "documents/reports/ui/registerreports.h"
#include "documents/spreadsheet/xlsxworkbook.h"
#include "editor/ui/constructiontab.h"
#include "editor/ui/cuttab.h"
#include "editor/ui/registerconstruction.h"
#include "editor/ui/registercut.h"
#include "finance/ui/invoicestab.h"
#include "finance/ui/paymentdialogs.h"
#include "finance/ui/paymentstab.h"
#include "finance/ui/registerfinance.h"
#include "platform/database.h"
#include "platform/daynumber.h"
#include "platform/numtext.h"
#include "stock/ui/registermovements.h"
#include "stock/ui/registerwarehouse.h"
#include "stock/ui/warehousewindow.h"
#include "stock/ui/writeofftab.h"
#include "orders/ui/orderstab.h"
#include "catalog/datacatalog.h"
#include "tests/documents/documentcatcher.h"
#include "tests/support/dbtest.h"
#include "tests/support/calctab.h"
#include "tests/support/mainwindowtest.h"
#include "tests/support/measuredroom.h"
#include "stock/textids.h"
#include "finance/textids.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace {

using vls::finance::ui::FindInvoicesTab;
using vls::finance::ui::FindPaymentsTab;
using vls::stock::StockKind;

// The first number a text shows, its decimal point or comma alike ("Баланс
// клиента Сидоров = -2400.00р." reads -2400, "S=12 м2" reads 12); nothing
// when it shows none.
std::optional<double> NumberIn(const QString& text) {
  // The first match wins, so a digit in a caption ahead of the figure would be read in its place,
  // and a "-" directly before a digit counts as a minus sign: "R-100" reads -100. Digits grouped
  // by spaces end at the first space. Callers pass text in which the wanted figure comes first.
  static const QRegularExpression number(QStringLiteral("-?\\d+(?:[.,]\\d+)?"));
  const QRegularExpressionMatch m = number.match(text);
  if (!m.hasMatch()) return std::nullopt;
  return vls::ParseNumberText(m.captured());
}

// Gives an empty text for a null grid, a cell without an item, or a row or column out of range
// such as the -1 of ColumnTitled. NumberIn turns that into nullopt, so a missing grid row or
// column ends as a "not shown" failure rather than a crash.
QString Cell(const QTableWidget* grid, int row, int column) {
  const QTableWidgetItem* item = grid ? grid->item(row, column) : nullptr;
  return item ? item->text() : QString();
}

// The column of a grid under the title `title`, -1 when it has none.
int ColumnTitled(const QTableWidget* grid, const QString& title) {
  // Columns whose header was never given an item return null, hence the check before the title is
  // compared. The title must match exactly.
  for (int c = 0; c < grid->columnCount(); ++c)
    if (grid->horizontalHeaderItem(c) && grid->horizontalHeaderItem(c)->text() == title) return c;
  return -1;
}

// A workbook cell as a number: a number cell's value, a text cell's number.
std::optional<double> CellNumber(const vls::documents::XlsxSheet& sheet, int row, int column) {
  // Sheets hold some figures as numbers and may hold others inside a text, so the cell's kind
  // decides. Only a number cell skips the text parsing and keeps its full precision.
  const vls::documents::XlsxCell cell = sheet.Cell(row, column);
  if (cell.kind == vls::documents::XlsxCell::Kind::Number) return cell.number;
  return NumberIn(cell.text);
}

// The first row of a sheet at or after `from` whose column `column` reads `text`.
int RowReading(const vls::documents::XlsxSheet& sheet, int column, const QString& text, int from = 1) {
  // Lets searches be nested: when an inner search returns -1 and is passed on as `from`, the outer
  // one answers -1 too instead of starting at a row that does not exist.
  if (from < 1) return -1;
  // The search is bounded, as a missing text would otherwise never end it: from row 11 it looks at
  // rows 11 to 410.
  for (int row = from; row < from + 400; ++row)
    if (sheet.Cell(row, column).text.trimmed() == text) return row;
  return -1;
}

// Runs `act` on the next modal window once the event loop shows it.
void OnNextModal(std::function<void(QWidget*)> act) {
  // Must be called before the command that opens the window. A modal window blocks its caller, so
  // the zero timer fires inside the window's own event loop. With no modal window active at that
  // moment `act` is not run at all, and whatever it should have filled stays empty.
  QTimer::singleShot(0, [act] {
    if (QWidget* modal = QApplication::activeModalWidget()) act(modal);
  });
}

// Answers the period dialog of a report with `from`..`to` once it shows.
void AnswerPeriod(const QDate& from, const QDate& to) {
  // Set up before the report command for the same reason as OnNextModal, but it looks for the
  // dialog by its class among the visible top-level windows, so an unrelated window is left alone.
  QTimer::singleShot(0, [from, to] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<vls::documents::reports::ui::TDlgDateMater*>(w); d && d->isVisible()) {
        d->DateBeg->setDate(from);
        d->DateEnd->setDate(to);
        d->OKBtn->click();
        return;
      }
    // Reached only when the loop found no visible period dialog, since a found one returns above.
    ADD_FAILURE() << "the period dialog did not show";
  });
}

// The fixture holds nothing of its own. The parameter is the database backend, and all state lives
// in the locals of the test.
class FiguresInMainWindow : public ::testing::TestWithParam<vls::Backend> {};

// The steps build on each other: measuring gives the area, pricing gives the total, the invoice
// takes the total, the payment needs the invoice, and the write-off needs the roll and the priced
// order. After the last change the engine figures are read once, the documents and windows are
// opened, and one table compares them all.
TEST_P(FiguresInMainWindow, OneOrderShowsTheSameFiguresInEveryWindowAndDocument) {
  // Declared before `run` so that it is destroyed after it: the main window and its connection go
  // first, the server database last.
  std::unique_ptr<vls::test::PgTestDatabase> pg;
  vls::test::RunningMainWindow run;
  if (GetParam() == vls::Backend::Postgres) {
    VLS_REQUIRE_PG_SERVER();
    pg = std::make_unique<vls::test::PgTestDatabase>();
    ASSERT_TRUE(pg->isValid()) << pg->errorText().toStdString();
    run.UseServerDatabase(pg->params());
  }
  vls::test::CaughtDocuments caught;
  ASSERT_TRUE(
      run.Start({catalog::ui::RegisterCatalogWindows, vls::editor::ui::RegisterConstructionTab,
                 vls::editor::ui::RegisterCutTab, vls::calc::ui::RegisterCalcTab, vls::calc::ui::RegisterCalcCommands,
                 vls::finance::ui::RegisterFinanceTabs, vls::stock::ui::RegisterWarehouse,
                 vls::stock::ui::RegisterStockMovements, vls::documents::reports::ui::RegisterReportsMenu}))
      << run.prompt.texts().join(u'|').toStdString();
  TFormMain& window = run.window;
  vls::Database& db = run.db();
  // Proves that the run is on the backend it was asked for. Otherwise both parameters could pass
  // on one and the same database.
  ASSERT_EQ(db.dialect().isPostgres(), GetParam() == vls::Backend::Postgres);
  vls::ScriptedPrompt& prompt = run.prompt;
  window.State.Settings.currency = QStringLiteral("р.");
  // Captions are taken from the program's own texts, so the searches for titles and totals below
  // do not depend on the wording.
  const auto T = [&](vls::TextId n) { return window.Core.text(n); };

  // The sample catalogue through "Справочники" → "Импорт фактур".
  prompt.answerPath(VLS_SAMPLE_CATALOGUE);
  ASSERT_TRUE(window.Core.Commands.trigger(vls::cmd::ImportTextures));
  QCoreApplication::processEvents();

  // A client made from a new order's page: a name, no nick, no company.
  db.exec("insert into client(name,status,typeclient,saldo,id_clgroup) values('Сидоров',0,0,0,5)");
  // `client` holds id_server, and the order, the invoice and the balance queries refer to the
  // client by it. Setting it equal to id_client keeps both keys the same here.
  db.exec("update client set id_server=id_client where name='Сидоров'");
  const int client = db.scalar("select id_server from client where name='Сидоров'").toInt();
  // A roll of the order's film, "Матовый белый 320" in white, in the user's store.
  const int store = window.Core.State.StoreId;
  // The film and colour ids, 1 and 101, are the same as those of the order below. The whole 100 m
  // is free at the start, and the posting day is yesterday, so the roll is in the store before the
  // order's day.
  db.exec(
      "insert into components(id_comp,typecomp,status,id_faktura,id_color,LAll,LOst,id_sclad,numord,datepost) "
      "values(0,1,0,1,101,100,100,?,'R-100',?)",
      {store, vls::toDayNumber(QDate::currentDate()) - 1});
  // The row goes in with id_comp 0 and gets its own index as key here. Later queries find the roll
  // by id_comp, while the warehouse window is given id_index.
  db.exec("update components set id_comp=id_index where numord='R-100'");
  const int roll = db.scalar("select id_comp from components where numord='R-100'").toInt();
  const qint64 order = run.InsertOrder({.number = 8,
                                        .date = vls::toDayNumber(QDate::currentDate()),
                                        .bform = "Last=4;",
                                        .steps = 3,
                                        .dom = "12",
                                        .canupdate = 0,
                                        .more = {{"id_client", client},
                                                 {"id_faktura", 1},
                                                 {"id_color", 101},
                                                 {"kusad", 0.07},
                                                 {"kusady", 0.07},
                                                 {"shovshift", 0},
                                                 {"id_garpun", 2}}});

  // Known by its own key, as an order made on this workstation.
  db.exec("update zakaz set id_server=id_zakaz where id_zakaz=?", {order});

  // The room measured, its cut accepted, the order priced.
  auto* cut = vls::test::MeasureAndAcceptTheCut(run, order, "AB=400;BC=300;CD=400;DA=300;AC=500;");
  // `cut` is used again in the table at the end, for the payable area. Sides of 400 and 300 with a
  // diagonal of 500 make right angles (400² + 300² = 500²), so the room is 4 x 3 m = 12 m².
  ASSERT_NE(cut, nullptr);
  window.PageControlMain->setCurrentWidget(window.TabCalc);
  window.findChild<QToolButton*>(vls::cmd::Calculate.toString())->click();
  auto* calc = vls::test::FindCalcTab(&window);
  ASSERT_NE(calc, nullptr);

  // Invoiced on the invoices tab.
  window.PageControlMain->setCurrentWidget(window.TabSchet);
  auto* invoices = FindInvoicesTab(&window);
  ASSERT_NE(invoices, nullptr);
  invoices->ToolButton_new_invoice->click();
  invoices->ButtonAddOrder->click();
  const int invoice = invoices->CurrentInvoice();
  // The id is the key of the schetdata queries below; zero or less would mean that no invoice is
  // current.
  ASSERT_GT(invoice, 0);

  // Paid in part on the payments tab: the client is found by its name.
  window.PageControlMain->setCurrentWidget(window.TabPayment);
  auto* payments = FindPaymentsTab(&window);
  ASSERT_NE(payments, nullptr);
  // The row is searched for by name, as the list may hold other clients. The loop runs to the end
  // even after a match so that each row is checked for an empty name.
  int clientRow = -1;
  for (int r = 0; r < payments->GridClients->rowCount(); ++r) {
    EXPECT_FALSE(Cell(payments->GridClients, r, 0).trimmed().isEmpty()) << "no empty client row, row " << r;
    if (Cell(payments->GridClients, r, 0) == "Сидоров") clientRow = r;
  }
  ASSERT_GE(clientRow, 0);
  payments->GridClients->setCurrentCell(clientRow, 0);
  // Row 0 stands for this invoice in everything that follows, which holds only while the client
  // has exactly one. On failure the message prints both client keys and both totals, to show which
  // of them differ.
  ASSERT_EQ(payments->GridInvoices->rowCount(), 1)
      << prompt.texts().join(u'|').toStdString() << " invoice client "
      << db.scalar("select id_client from schetdata where id_index=?", {invoice}).toInt() << " client " << client
      << " total " << db.scalar("select allprice from zakaz where id_zakaz=?", {order}).toDouble() << " invoice "
      << db.scalar("select allprice from schetdata where id_index=?", {invoice}).toDouble();
  const double total = db.scalar("select allprice from zakaz where id_zakaz=?", {order}).toDouble();
  // The payment of 3000 must be less than the total. Otherwise there would be no remainder, the
  // balance would not be negative, and the prompt about a smaller sum would have no cause.
  ASSERT_GT(total, 3000);
  payments->ToggleInvoice(0);
  // Stands in for running the dialog: it fills in the fields and returns true as if accepted, so
  // no modal loop starts. The cast is unchecked, so the hook fits only a payment made through
  // TInsertComp11.
  payments->ExecDialog = [](QDialog& dialog) {
    auto& d = static_cast<vls::finance::ui::TInsertComp11&>(dialog);
    d.Combofopl->setCurrentIndex(0);
    d.Editallprice->setText("3000");
    return true;
  };
  // Queued before the click, because the question is asked while the click is being handled.
  prompt.answer(vls::PromptAnswer::Yes);  // less than the invoice asks
  payments->ButtonPay->click();

  // The film position takes the roll on the write-off tab, and 3.72 m of it
  // are written off.
  window.PageControlMain->setCurrentWidget(window.findChild<QWidget*>("TabSpis"));
  auto* writeOff = window.findChild<QWidget*>("TabSpis")->findChild<vls::stock::ui::WriteOffTab*>("WriteOffTab");
  ASSERT_NE(writeOff, nullptr);
  auto* writeOffGrid = writeOff->findChild<QTableWidget*>("DBGrid15");
  auto* writeOffBatches = writeOff->findChild<QComboBox*>("ComboBox_numpart");
  auto* writeOffQuantity = writeOff->findChild<QLineEdit*>("Edit19");
  // The controls are found by object name, and a renamed one comes back null. This stops the test
  // before they are used.
  ASSERT_TRUE(writeOffGrid && writeOffBatches && writeOffQuantity);
  const CDataCatalog& catalogue = vls::orders::ui::FindOrdersTab(window.parts())->Catalog();
  ASSERT_GE(catalogue.IndexOfFactura(1), 0);
  ASSERT_GE(catalogue.IndexOfColor(101), 0);
  const QString texture = catalogue.Factura(catalogue.IndexOfFactura(1)).displayname;
  const QString colour = catalogue.Color(catalogue.IndexOfColor(101)).name;
  // Finds the film by the catalogue's own names, written as texture, "-", colour. It is a lambda
  // because the row is needed again after the roll is taken, when the grid may have been filled
  // anew.
  const auto filmRowOf = [&] {
    for (int r = 0; r < writeOffGrid->rowCount(); ++r)
      if (Cell(writeOffGrid, r, 2) == texture + u'-' + colour) return r;
    return -1;
  };
  int filmRow = filmRowOf();
  ASSERT_GE(filmRow, 0);
  // The film row is made current before the batch list is looked at, since the batches offered
  // belong to the current position.
  writeOffGrid->setCurrentCell(filmRow, 0);
  ASSERT_GE(writeOffBatches->count(), 1);
  writeOffBatches->setCurrentIndex(0);
  writeOff->findChild<QPushButton*>("BitBtn51")->click();
  filmRow = filmRowOf();
  ASSERT_GE(filmRow, 0);
  writeOffGrid->setCurrentCell(filmRow, 0);
  writeOffQuantity->setText("3.72");
  // `filmRow` is not looked up again after this click, and the written-off figure is read from
  // that row at the end, so the film must keep its place in the grid.
  writeOff->findChild<QPushButton*>("BitBtn20")->click();

  // The figures as the engines compute them.
  const QDate today = QDate::currentDate();
  const QDate first(today.year(), today.month(), 1);
  // Stepping a month ahead and a day back gives the month's last day whatever its length: in
  // February it goes to 1 March and back to the 28th or 29th. The same span goes to the engine and
  // to the payments report, so both count the same payments.
  const QDate last = first.addMonths(1).addDays(-1);
  const vls::clients::ClientMoney money =
      vls::clients::ComputeClientMoney(db, client, vls::clients::MoneyPeriod{first, last});
  const vls::RowSet orderRow = db.query("select sopl,allprice from zakaz where id_zakaz=?", {order});
  const vls::RowSet bill = db.query("select allprice,priceopl from schetdata where id_index=?", {invoice});
  const vls::RowSet batch = db.query("select Lspisan,LOst,Lprezerv from components where id_comp=?", {roll});
  struct Figure {
    const char* name;
    double engine;
  };
  const double area = orderRow.asDouble("sopl");
  const double written = batch.asDouble("Lspisan");
  const double free = batch.asDouble("LOst");
  // Taking the roll for the order may move metres from free to reserved, so the stock is the sum
  // of both: 100 - 3.72 = 96.28, however it is split.
  const double inStock = free + batch.asDouble("Lprezerv");
  // These checks pin the engine figures to known values. Without them the places below could all
  // agree on the same wrong number.
  EXPECT_DOUBLE_EQ(area, 12);
  EXPECT_DOUBLE_EQ(orderRow.asDouble("allprice"), total);
  EXPECT_DOUBLE_EQ(money.invoiced, total);
  EXPECT_DOUBLE_EQ(money.received, 3000);
  EXPECT_DOUBLE_EQ(money.balance(), 3000 - total);
  EXPECT_DOUBLE_EQ(written, 3.72);
  // The sum of two stored parts can differ in the last binary digits, hence a tolerance here and
  // not an exact comparison.
  EXPECT_NEAR(inStock, 96.28, 1e-9);

  // What each place shows, read as a person reads it.
  vls::documents::XlsxWorkbook report, act, statement, remnants;
  // The workbook the last command handed to the desktop.
  const auto opened = [&](vls::documents::XlsxWorkbook& book) {
    // Takes the latest opened document, so it must be called right after the command that makes
    // the workbook and before the next one.
    return !caught.opened.isEmpty() && book.Open(caught.opened.last()) && book.SheetCount() > 0;
  };
  window.PageControlMain->setCurrentWidget(window.TabPayment);
  // The client is chosen again so that the tab's labels and the documents are for this client
  // after the payment.
  payments->GridClients->setCurrentCell(clientRow, 0);
  vls::test::AcceptTemplateDialog();
  payments->ButtonReconciliationAct->click();
  ASSERT_TRUE(opened(act)) << prompt.texts().join(u'|').toStdString();
  vls::test::AcceptTemplateDialog();
  payments->ButtonPaymentStatement->click();
  ASSERT_TRUE(opened(statement)) << prompt.texts().join(u'|').toStdString();
  AnswerPeriod(first, last);
  ASSERT_TRUE(window.Core.Commands.trigger(vls::cmd::PaymentsReport));
  ASSERT_TRUE(opened(report)) << prompt.texts().join(u'|').toStdString();
  // "Остатки материалов" of every store.
  QTimer::singleShot(0, [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<vls::documents::reports::ui::TDlgDateMater*>(w); d && d->isVisible()) {
        // The remnants report asks through the same dialog class as the payments report, but here
        // the store is what has to be chosen, and the dates are left as they are.
        d->ComboBoxSclad->setCurrentIndex(0);
        d->OKBtn->click();
      }
  });
  ASSERT_TRUE(window.Core.Commands.trigger(vls::cmd::RemnantsReport));
  ASSERT_TRUE(opened(remnants)) << prompt.texts().join(u'|').toStdString();
  const vls::documents::XlsxSheet actSheet = act.Sheet(0);
  const vls::documents::XlsxSheet reportSheet = report.Sheet(0);
  const vls::documents::XlsxSheet statementSheet = statement.Sheet(0);
  const vls::documents::XlsxSheet remnantsSheet = remnants.Sheet(0);
  // Rows are found by their caption and not by a fixed number, so the sheet may have more or fewer
  // lines above the totals.
  const int actTotals = RowReading(actSheet, 2, T(vls::txt::GrandTotal), 4);
  const int actBalance = RowReading(actSheet, 2, T(vls::txt::ClientsBalance), 4);
  const int reportClient = RowReading(reportSheet, 2, "Сидоров", 4);

  // The warehouse window, opened from its menu, shows the roll and its film.
  std::optional<double> receiptWritten, receiptFree, remnantInStock, totalsWritten, totalsFree;
  // The results are captured by reference. That works because the window opens, is read and closes
  // while the command below is still running, so they are filled when it returns. If another
  // window comes up they stay empty and are reported as not shown.
  OnNextModal([&](QWidget* w) {
    auto* stock = qobject_cast<vls::stock::ui::TFormComp*>(w);
    if (!stock) return;
    QTableWidget* receipts = stock->Grid(StockKind::Film, true);
    stock->PagesFilm->setCurrentIndex(1);
    // The batch must be the current row before its cells are read. When it is not found, both
    // receipt figures stay empty and the final loop reports them.
    if (stock->LocateBatch(StockKind::Film,
                           db.scalar("select id_index from components where id_comp=?", {roll}).toLongLong())) {
      const int row = receipts->currentRow();
      receiptWritten = NumberIn(Cell(receipts, row, ColumnTitled(receipts, T(vls::txt::WrittenOff))));
      receiptFree = NumberIn(Cell(receipts, row, ColumnTitled(receipts, T(vls::txt::ResidueStock))));
    }
    stock->PagesFilm->setCurrentIndex(0);
    const QStringList totals = stock->TotalsShown(StockKind::Film);
    // The totals are taken by position; value() gives an empty text past the end of the list,
    // which again reads as not shown.
    totalsWritten = NumberIn(totals.value(5));
    totalsFree = NumberIn(totals.value(6));
    // Closing ends the modal loop. Without it the command that opened the window would not return.
    stock->CloseButton->click();
  });
  ASSERT_TRUE(window.Core.Commands.trigger(vls::cmd::Warehouse));

  struct Place {
    const char* figure;
    const char* where;
    double engine;
    std::optional<double> shown;
  };
  const QTableWidget* invoiceGrid = payments->GridInvoices;
  // The colour is searched for from the texture's row down, so the same colour under an earlier
  // texture is not taken. If the texture is missing, the inner -1 makes the whole result -1.
  const int remnantsFilm = RowReading(remnantsSheet, 3, colour, RowReading(remnantsSheet, 2, texture, 11));
  // Each entry sets an engine figure beside the number read from one place. The invoice heading is
  // cut after its first line, because NumberIn takes the first number: with an 8 in line one and
  // "S=12" in line two it would read 8.
  const Place places[] = {
      {"area", "the order's cut figures on the cutting tab", area, NumberIn(cut->LabelPayableArea->text())},
      {"area", "the invoice contents' heading", area, NumberIn(invoices->LabelHeading->text().section(u'\n', 1))},
      {"total", "the invoice contents", total, NumberIn(invoices->LabelTotal->text())},
      {"total", "the payments tab's invoice list", total, NumberIn(Cell(invoiceGrid, 0, 5))},
      {"invoiced", "the payments tab", money.invoiced, NumberIn(payments->LabelIncDolg->text())},
      {"invoiced", "the reconciliation act", money.invoiced, CellNumber(actSheet, actTotals, 4)},
      {"invoiced", "the payments report", money.invoiced, CellNumber(reportSheet, reportClient, 6)},
      {"paid", "the payments tab", money.received, NumberIn(payments->LabelDecDolg->text())},
      {"paid", "the reconciliation act", money.received, CellNumber(actSheet, actTotals, 5)},
      {"paid", "the payments report", money.paid(), CellNumber(reportSheet, reportClient, 7)},
      {"remainder", "the payments tab's invoice list", bill.asDouble("allprice") - bill.asDouble("priceopl"),
       NumberIn(Cell(invoiceGrid, 0, 7))},
      {"balance", "the payments tab", money.balance(), NumberIn(payments->PanelBalance->text())},
      {"balance", "the reconciliation act", money.balance(), CellNumber(actSheet, actBalance, 5)},
      {"balance", "the payments report", money.balance(), CellNumber(reportSheet, reportClient, 5)},
      {"balance", "the payment statement", money.balance(),
       CellNumber(statementSheet, RowReading(statementSheet, 2, "Баланс", 4), 5)},
      {"balance", "the client's stored balance", money.balance(),
       db.scalar("select balance from client where id_server=?", {client}).toDouble()},
      {"written off", "the write-off tab", written, NumberIn(Cell(writeOffGrid, filmRow, 5))},
      {"written off", "the warehouse's roll", written, receiptWritten},
      {"written off", "the warehouse's totals", written, totalsWritten},
      {"left free", "the warehouse's roll", free, receiptFree},
      {"left free", "the warehouse's totals", free, totalsFree},
      {"left in stock", "the remnants report", inStock, CellNumber(remnantsSheet, remnantsFilm, 4)},
  };
  for (const Place& p : places) {
    // Checked before the value is used, as an empty optional must not be dereferenced. A missing
    // figure ends the test, while a wrong one below is only noted and the other places are still
    // compared.
    ASSERT_TRUE(p.shown.has_value()) << p.figure << " is not shown in " << p.where;
    // Half a unit of the second decimal, the most that rounding to two places can change: 1234.567
    // shown as 1234.57 is off by 0.003 and passes, while 1234.58 does not.
    EXPECT_NEAR(*p.shown, p.engine, 0.005) << p.figure << " in " << p.where;
  }
  // This flag is not a local of the test and outlives its window, so it is put back for the next
  // run in the same process.
  StartupComplete = false;
}

VLS_INSTANTIATE_BACKEND_TEST(FiguresInMainWindow);

}  // namespace
