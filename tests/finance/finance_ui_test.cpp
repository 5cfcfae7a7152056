// The invoices, payments and shipping tabs of the running main window, used
// as a person would: an invoice made and filled from the current order, the
// invoice paid on the payments tab, the order placed in a new shipping
// specification; the list commands and the price refresh.

#include "app/shell/formmain.h"
#include "calc/ui/calctab.h"
#include "calc/ui/registercalc.h"
#include "documents/ui/registerdocuments.h"
#include "documents/spreadsheet/xlsxworkbook.h"
#include "catalog/datacatalog.h"
#include "documents/reports/reports.h"
#include "finance/balances.h"
#include "finance/reconciliation.h"
#include "finance/ui/invoicestab.h"
#include "finance/ui/paymentdialogs.h"
#include "finance/ui/paymentstab.h"
#include "finance/ui/registerfinance.h"
#include "finance/ui/shippingtab.h"
#include "orders/currentorder.h"
#include "orders/ui/ordercard.h"
#include "orders/ui/orderlistpanel.h"
#include "orders/ui/orderstab.h"
#include "platform/database.h"
#include "platform/daynumber.h"
#include "platform/daytext.h"
#include "platform/ui/titlefit.h"
#include "tests/documents/documentcatcher.h"
#include "tests/support/actionwatch.h"
#include "tests/support/calctab.h"
#include "tests/documents/reportrun.h"
#include "tests/support/dbtest.h"
#include "tests/support/mainwindowtest.h"
#include "tests/support/screenfit.h"
#include "texts/textids.h"
#include "images/textids.h"
#include "orders/textids.h"
#include "stock/textids.h"
#include "calc/textids.h"
#include "documents/textids.h"
#include "finance/textids.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

using namespace vls::finance::ui;

namespace {

QString Cell(QTableWidget* grid, int row, int column) {
  QTableWidgetItem* item = grid->item(row, column);
  return item ? item->text() : QString();
}

struct OrderOfClient {
  int client = 0;
  int order = 0;
};

// A client `nik` with order number 8 of `allprice` 100 and one line priced
// 2 x 50; the order list is reloaded and the order made the current one.
OrderOfClient ClientWithOrder(vls::test::RunningMainWindow& run, const QString& nik, const QString& company) {
  vls::Database& db = run.db();
  db.exec("insert into client(nik,company,status,typeclient,saldo) values(?,?,0,0,0)", {nik, company});
  db.exec("update client set id_server=id_client where nik=?", {nik});
  OrderOfClient out;
  out.client = db.scalar("select id_server from client where nik=?", {nik}).toInt();
  out.order = int(run.InsertOrder({.number = 8,
                                   .client = nik,
                                   .parts = 3,
                                   .date = vls::toDayNumber(QDate::currentDate()),
                                   .more = {{"id_client", out.client}, {"allprice", 100}, {"ndogovor", "Д-8"}}}));
  db.exec("update zakaz set id_server=id_zakaz where id_zakaz=?", {out.order});
  db.exec("insert into speccomp(id_zakaz,typecomp,id_spec,Lprezerv,sprice,status) values(?,4,10,2,50,0)", {out.order});
  EXPECT_TRUE(run.RefreshOrders(out.order));
  return out;
}

}  // namespace

class FinanceInMainWindow : public vls::test::MainWindowTest {};

// An invoice of a divided ceiling whose part order waits to be cut says
// under S that the part order's area is not in it, naming the part order;
// once the part is cut the line goes.
TEST_F(FinanceInMainWindow, TheInvoiceNamesAPartOrderStillToBeCut) {
  ASSERT_TRUE(run.Start({RegisterFinanceTabs}));
  const auto [client, first] = ClientWithOrder(run, "Петров", "ООО Альфа");
  const qint64 part = run.InsertOrder({.number = 8, .client = "Петров", .dvers = "1", .more = {{"partm", 1}}});
  db().exec("update zakaz set numzaks='Петров-8', id_server=id_zakaz where id_zakaz in (?,?)", {first, part});
  db().exec("update zakaz set spayk=1, fpoint=? where id_zakaz=?",
            {QStringLiteral("Form1(2,5,21,0.07,0.07,%1,0,0,0,1,0);").arg(part), first});
  ASSERT_TRUE(run.RefreshOrders(first));
  window.PageControlMain->setCurrentWidget(window.TabSchet);
  InvoicesTab* invoices = FindInvoicesTab(&window);
  ASSERT_NE(invoices, nullptr);
  invoices->ToolButton_new_invoice->click();
  invoices->ButtonAddOrder->click();
  const QString notice = window.Core.text(vls::txt::InvoicePartOrdersNotCut).arg(QStringLiteral("Петров-8-1"));
  EXPECT_EQ(invoices->LabelHeading->text().section(u'\n', 2), notice) << invoices->LabelHeading->text().toStdString();
  db().exec("update zakaz set splenm=3.2, sopl=6 where id_zakaz=?", {part});
  invoices->Rebuild();
  EXPECT_FALSE(invoices->LabelHeading->text().contains(notice)) << invoices->LabelHeading->text().toStdString();
}

TEST_F(FinanceInMainWindow, InvoiceFromTheOrderPaidAndShipped) {
  ASSERT_TRUE(run.Start({RegisterFinanceTabs}));
  auto* orders = vls::orders::ui::FindOrdersTab(window.parts());
  ASSERT_NE(orders, nullptr);
  const auto [client, order] = ClientWithOrder(run, "Петров", "ООО Альфа");
  ASSERT_EQ(orders->Controller().CurrentOrderId(), order);

  // The three tabs leave the window on a small screen.
  const QSize least = window.minimumSizeHint().expandedTo(window.minimumSize());
  EXPECT_LE(least.width(), 1366) << least.width();
  EXPECT_LE(least.height(), 768 - 40) << least.height();

  // Invoices: a new invoice, filled from the current order.
  window.PageControlMain->setCurrentWidget(window.TabSchet);
  InvoicesTab* invoices = FindInvoicesTab(&window);
  ASSERT_NE(invoices, nullptr);
  ASSERT_TRUE(invoices->ToolButton_new_invoice->isVisible());
  invoices->ToolButton_new_invoice->click();
  ASSERT_EQ(invoices->GridInvoices->rowCount(), 1);
  EXPECT_EQ(invoices->EditNumSchet->text(), "1");
  invoices->ButtonAddOrder->click();
  EXPECT_EQ(Cell(invoices->StringSchet, 0, 0), "Петров-8");
  EXPECT_EQ(Cell(invoices->StringSchet, 2, 0), window.Core.text(vls::txt::Subtotal));
  EXPECT_TRUE(invoices->LabelTotal->text().startsWith("100.00"));
  EXPECT_TRUE(invoices->ButtonExcelInvoice->isEnabled());
  const int invoice = invoices->CurrentInvoice();
  EXPECT_DOUBLE_EQ(db().scalar("select allprice from schetdata where id_index=?", {invoice}).toDouble(), 100);
  EXPECT_EQ(db().scalar("select id_client from schetdata where id_index=?", {invoice}).toInt(), client);
  EXPECT_EQ(db().scalar("select numschet from zakaz where id_zakaz=?", {order}).toString(), "1");
  // The heading names the invoice as the interface language writes it.
  const QString today = vls::DayText(QDate::currentDate());
  const int language = window.State.Settings.LangIndex;
  window.State.Settings.LangIndex = 0;
  invoices->Rebuild();
  EXPECT_TRUE(invoices->LabelHeading->text().contains("1 от " + today + " г. ООО Альфа"))
      << invoices->LabelHeading->text().toStdString();
  window.State.Settings.LangIndex = 1;
  invoices->Rebuild();
  EXPECT_TRUE(invoices->LabelHeading->text().contains("1 _ " + today + "  ООО Альфа"))
      << invoices->LabelHeading->text().toStdString();
  window.State.Settings.LangIndex = language;

  // Payments: the client's invoice chosen and paid in cash.
  window.PageControlMain->setCurrentWidget(window.TabPayment);
  PaymentsTab* payments = FindPaymentsTab(&window);
  ASSERT_NE(payments, nullptr);
  int clientRow = -1;
  for (int r = 0; r < payments->GridClients->rowCount(); ++r)
    if (Cell(payments->GridClients, r, 0) == "Петров") clientRow = r;
  ASSERT_GE(clientRow, 0);
  payments->GridClients->setCurrentCell(clientRow, 0);
  ASSERT_EQ(payments->GridInvoices->rowCount(), 1);
  payments->ToggleInvoice(0);
  EXPECT_EQ(Cell(payments->GridInvoices, 0, 0), window.Core.text(vls::txt::PayFinance));
  payments->ExecDialog = [](QDialog& dialog) {
    auto& d = static_cast<TInsertComp11&>(dialog);
    d.Combofopl->setCurrentIndex(0);
    d.Editallprice->setText("100");
    return true;
  };
  payments->ButtonPay->click();
  EXPECT_EQ(db().scalar("select stateopl from schetdata where id_index=?", {invoice}).toInt(), 1);
  EXPECT_EQ(db().scalar("select stateopl from zakaz where id_zakaz=?", {order}).toInt(), 1);
  EXPECT_EQ(payments->GridIncoming->rowCount(), 1);
  EXPECT_EQ(payments->GridOutgoing->rowCount(), 1);
  EXPECT_DOUBLE_EQ(payments->Figures().balance, 0);
  EXPECT_TRUE(payments->PanelBalance->text().contains("ООО Альфа"));

  // A text that is no number is refused as opening balance.
  payments->EditSaldo->setText("много");
  payments->ButtonStoreBalance->click();
  EXPECT_EQ(run.prompt.texts().last(), window.Core.text(vls::txt::OpeningBalanceMustNumber));
  EXPECT_DOUBLE_EQ(db().scalar("select saldo from client where id_server=?", {client}).toDouble(), 0);
  // A comma typed into the balance becomes its decimal point.
  payments->EditSaldo->clear();
  vls::test::Type(payments->EditSaldo, "12,5");
  EXPECT_EQ(payments->EditSaldo->text(), "12.5");

  // Shipping: a new specification holding the finished order.
  window.PageControlMain->setCurrentWidget(window.TabOtgr);
  ShippingTab* shipping = FindShippingTab(&window);
  ASSERT_NE(shipping, nullptr);
  // Its dates read as every date field of the program, whatever the desktop's locale.
  for (const QDateTimeEdit* field :
       {static_cast<QDateTimeEdit*>(shipping->DateBegS2), static_cast<QDateTimeEdit*>(shipping->DateEndS2),
        shipping->DateOtgrp, shipping->Datesf, shipping->Datenakl})
    EXPECT_EQ(field->displayFormat(), vls::dayTextFormat()) << field->objectName().toStdString();
  shipping->ToolButtonNewSpecification->click();
  ASSERT_GE(shipping->DBGridOtgr->rowCount(), 1);
  EXPECT_EQ(shipping->ComboOtgr->currentText(), window.Core.text(vls::txt::SelfShipment));
  shipping->ButtonAddOrder->click();
  EXPECT_EQ(Cell(shipping->StringOtgr, 0, 0), "Петров-8");
  const int spec = shipping->CurrentSpecification();
  EXPECT_EQ(db().scalar("select zakazstr from specdata where id_index=?", {spec}).toString(),
            QString::number(order) + "|");
  window.State.Settings.LangIndex = 0;
  shipping->Rebuild();
  EXPECT_TRUE(shipping->LabelHeading->text().endsWith(" от " + today + " г. ООО Альфа"))
      << shipping->LabelHeading->text().toStdString();
  window.State.Settings.LangIndex = language;
  shipping->ButtonDone->click();
  EXPECT_EQ(db().scalar("select flotgr from zakaz where id_zakaz=?", {order}).toInt(), 1);
  EXPECT_TRUE(shipping->ButtonVatInvoice->isEnabled());
  EXPECT_TRUE(shipping->ButtonSpecification->isEnabled());

  // Delete on the first row under the titles removes nothing; on the
  // order's next row it takes the order out, which keeps its shipped mark.
  auto pressDelete = [&](int row) {
    shipping->StringOtgr->setCurrentCell(row, 0);
    QTest::keyClick(shipping->StringOtgr, Qt::Key_Delete);
  };
  const QString live = "select count(*) from speczak where status=0 and schindex=?";
  pressDelete(0);
  EXPECT_EQ(db().scalar(live, {spec}).toInt(), 1);
  pressDelete(1);
  EXPECT_EQ(db().scalar(live, {spec}).toInt(), 0);
  EXPECT_EQ(db().scalar("select flotgr from zakaz where id_zakaz=?", {order}).toInt(), 1);
}

// An order added to a new invoice makes the invoice its client's: a client
// the base holds in two rows under one server key still lists it once, on
// the invoices tab and on the payments tab.
TEST_F(FinanceInMainWindow, AnInvoiceIsListedOnceAfterAnOrderIsAdded) {
  ASSERT_TRUE(run.Start({RegisterFinanceTabs}));
  const auto [client, order] = ClientWithOrder(run, "Петров", "ООО Альфа");
  db().exec("insert into client(nik,company,status,typeclient,saldo,id_server) values('Петров','ООО Альфа',0,0,0,?)",
            {client});
  window.PageControlMain->setCurrentWidget(window.TabSchet);
  InvoicesTab* invoices = FindInvoicesTab(&window);
  ASSERT_NE(invoices, nullptr);
  invoices->ToolButton_new_invoice->click();
  ASSERT_EQ(invoices->GridInvoices->rowCount(), 1);
  invoices->ButtonAddOrder->click();
  EXPECT_EQ(invoices->GridInvoices->rowCount(), 1);
  EXPECT_EQ(Cell(invoices->GridInvoices, 0, 2), "Петров");
  invoices->Reload(invoices->CurrentInvoice());
  EXPECT_EQ(invoices->GridInvoices->rowCount(), 1);
  window.PageControlMain->setCurrentWidget(window.TabPayment);
  PaymentsTab* payments = FindPaymentsTab(&window);
  ASSERT_NE(payments, nullptr);
  payments->LoadClients(client);
  EXPECT_EQ(payments->GridInvoices->rowCount(), 1);
}

// Beside the detail on a 1366x768 screen, in Russian and in English, the
// invoices lists of the invoices and payments tabs show every column with
// its whole title and need no sideways scroll, even for a long client name
// and company: the client's name gives way, the figures stay whole, and the
// invoice's company field beside the list keeps room for a name.
class InvoicesListsInSight : public ::testing::TestWithParam<QLocale::Language> {};

TEST_P(InvoicesListsInSight, EveryColumnAndTheCompanyFieldStayWhole) {
  vls::test::RunningMainWindow run(GetParam());
  TFormMain& window = run.window;
  ASSERT_TRUE(run.Start({RegisterFinanceTabs}));
  const QString nik = QStringLiteral("Константинопольская Александра Викторовна");
  const auto [client, order] = ClientWithOrder(run, nik, QStringLiteral("ООО Натяжные потолки Северо-Запад"));
  window.PageControlMain->setCurrentWidget(window.TabSchet);
  InvoicesTab* invoices = FindInvoicesTab(&window);
  ASSERT_NE(invoices, nullptr);
  invoices->ToolButton_new_invoice->click();
  invoices->ButtonAddOrder->click();
  QCoreApplication::processEvents();
  EXPECT_GE(invoices->EditCompany->width(), invoices->EditCompany->fontMetrics().averageCharWidth() * 14);
  window.PageControlMain->setCurrentWidget(window.TabPayment);
  PaymentsTab* payments = FindPaymentsTab(&window);
  ASSERT_NE(payments, nullptr);
  payments->LoadClients(client);
  QCoreApplication::processEvents();
  const struct {
    QWidget* tab;
    QTableWidget* grid;
    int total;
  } lists[] = {{window.TabSchet, invoices->GridInvoices, 5}, {window.TabPayment, payments->GridInvoices, 5}};
  for (const auto& list : lists) {
    window.PageControlMain->setCurrentWidget(list.tab);
    QCoreApplication::processEvents();
    QTableWidget* grid = list.grid;
    SCOPED_TRACE(grid->objectName().toStdString());
    ASSERT_EQ(grid->rowCount(), 1);
    ASSERT_EQ(Cell(grid, 0, 2), nik);
    const QHeaderView& header = *grid->horizontalHeader();
    int sum = 0;
    for (int c = 0; c < grid->columnCount(); ++c) {
      EXPECT_GE(header.sectionSize(c), vls::ui::ColumnTitleWidth(header, c)) << c;
      sum += header.sectionSize(c);
    }
    EXPECT_LE(sum, grid->viewport()->width());
    EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());
    const QFontMetrics metrics(grid->font());
    EXPECT_GE(header.sectionSize(list.total), metrics.horizontalAdvance(Cell(grid, 0, list.total)));
    EXPECT_LT(header.sectionSize(2), metrics.horizontalAdvance(nik));
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, InvoicesListsInSight, ::testing::Values(QLocale::Russian, QLocale::English),
                         [](const auto& info) { return QLocale::languageToString(info.param).toStdString(); });

// The documents menu on the invoices tab describes the selected invoice with
// the total its contents show; on another tab the current order; with no
// invoice listed it refuses. The payments tab's "Чек ордер" is the menu's
// sales receipt.
TEST_F(FinanceInMainWindow, DocumentsOfTheSelectedInvoice) {
  vls::test::CaughtDocuments caught;
  ASSERT_TRUE(run.Start({RegisterFinanceTabs, vls::documents::ui::RegisterDocumentsMenu}));
  auto* orders = vls::orders::ui::FindOrdersTab(window.parts());
  ASSERT_NE(orders, nullptr);
  const OrderOfClient bought = ClientWithOrder(run, "Сидоров", "ООО Бета");
  const int order = bought.order;
  ASSERT_EQ(orders->Controller().CurrentOrderId(), order);

  window.PageControlMain->setCurrentWidget(window.TabSchet);
  InvoicesTab* invoices = FindInvoicesTab(&window);
  ASSERT_NE(invoices, nullptr);
  invoices->ToolButton_new_invoice->click();
  invoices->ButtonAddOrder->click();
  ASSERT_TRUE(invoices->LabelTotal->text().startsWith("100.00"));
  const QString number = invoices->EditNumSchet->text();
  // The order's stored amount goes stale: the invoice's own total is printed.
  db().exec("update zakaz set allprice=999 where id_zakaz=?", {order});

  auto produce = [&](vls::shell::CommandId command, bool overExisting = false) -> vls::documents::XlsxWorkbook {
    const qsizetype before = caught.opened.size();
    vls::test::AcceptTemplateDialog(overExisting);
    window.Commands.trigger(command);
    vls::documents::XlsxWorkbook book;
    EXPECT_EQ(caught.opened.size(), before + 1) << command << run.prompt.texts().join(u'|').toStdString();
    if (caught.opened.size() == before + 1) {
      EXPECT_TRUE(book.Open(caught.opened.last())) << command;
    }
    return book;
  };

  vls::documents::XlsxWorkbook cash = produce(vls::cmd::CashOrder);
  EXPECT_EQ(cash.Sheet(1).Cell(1, 1).text, QStringLiteral("Счет №") + number);
  EXPECT_DOUBLE_EQ(cash.Sheet(1).Cell(7, 1).number, 100);

  ASSERT_NE(orders->CardWidget(), nullptr);
  orders->CardWidget()->ComboBoxPaymentState->setCurrentIndex(1);  // paid: no warning
  vls::documents::XlsxWorkbook receipt = produce(vls::cmd::SalesReceipt);
  EXPECT_EQ(receipt.Sheet(1).Cell(1, 1).text, "Д-8");
  EXPECT_EQ(receipt.Sheet(1).Cell(2, 1).text, "Сидоров-8");
  EXPECT_DOUBLE_EQ(receipt.Sheet(1).Cell(4, 1).number, 100);

  run.prompt.answer(vls::PromptAnswer::Yes);  // "Показать цены?"
  vls::documents::XlsxWorkbook materials = produce(vls::cmd::MaterialsStatement);
  EXPECT_EQ(materials.Sheet(1).Cell(30, 1).text, number);
  EXPECT_DOUBLE_EQ(materials.Sheet(1).Cell(7, 1).number, 100);

  // The work order covers the invoice's orders and closes with its own total.
  run.prompt.answer(vls::PromptAnswer::Yes);  // "Показать цены?"
  vls::documents::XlsxWorkbook work = produce(vls::cmd::WorkOrder);
  EXPECT_EQ(work.Sheet(1).Cell(1, 1).text, "Сидоров-8");
  EXPECT_DOUBLE_EQ(work.Sheet(1).Cell(7, 1).number, 100);
  EXPECT_TRUE(work.Sheet(0).Cell(13, 5).text.endsWith(QStringLiteral("Производство")))
      << work.Sheet(0).Cell(13, 5).text.toStdString();
  int closing = 0;
  for (int row = 13; row < 40 && !closing; ++row)
    if (work.Sheet(0).Cell(row, 5).text == window.Core.text(vls::txt::TotalReports)) closing = row;
  ASSERT_GT(closing, 14);
  // The totals are numbers shown with their two decimals.
  EXPECT_DOUBLE_EQ(work.Sheet(0).Cell(closing, 57).number, 100);
  EXPECT_EQ(work.Sheet(0).Cell(closing, 57).format, "0.00");
  EXPECT_EQ(work.Sheet(0).Cell(closing - 1, 5).text, QStringLiteral("Авансовый платеж"));
  EXPECT_DOUBLE_EQ(work.Sheet(0).Cell(closing - 2, 57).number, 100);  // the order's own "Итого по заказу"

  // The contract describes the invoice's order with the invoice total.
  vls::documents::XlsxWorkbook contract = produce(vls::cmd::Contract);
  EXPECT_EQ(contract.Sheet(1).Cell(1, 1).text, "Сидоров-8");
  EXPECT_DOUBLE_EQ(contract.Sheet(1).Cell(7, 1).number, 100);

  // The payments tab's button prints the receipt of the payment selected in
  // "Расход"; the order card's state is told first, as from the menu.
  window.PageControlMain->setCurrentWidget(window.TabPayment);
  PaymentsTab* payments = FindPaymentsTab(&window);
  ASSERT_NE(payments, nullptr);
  ASSERT_TRUE(payments->ButtonSalesReceipt->isEnabled());
  orders->CardWidget()->ComboBoxPaymentState->setCurrentIndex(0);  // not paid: told first
  {
    // No payment selected: refused, nothing made.
    payments->GridOutgoing->setCurrentCell(-1, -1);
    const qsizetype before = caught.opened.size();
    const qsizetype told = run.prompt.texts().size();
    payments->ButtonSalesReceipt->click();
    EXPECT_EQ(run.prompt.texts().value(told), window.Core.text(vls::txt::OrderNotPaid));
    EXPECT_EQ(run.prompt.texts().last(), window.Core.text(vls::txt::NoPaymentSelectedNo));
    EXPECT_EQ(caught.opened.size(), before);
  }
  db().exec("insert into opldata(id_client,opldate,allprice,status,prim,typeopl,id_formopl) values(?,?,1500,0,?,0,1)",
            {bought.client, vls::toDayNumber(QDate::currentDate()), QStringLiteral("Оплата счета ") + number});
  payments->LoadClients(bought.client);
  ASSERT_GT(payments->GridOutgoing->rowCount(), 0);
  payments->GridOutgoing->setCurrentCell(0, 0);
  {
    const qsizetype before = caught.opened.size();
    vls::test::AcceptTemplateDialog(true);  // the receipt above stands under the same name
    payments->ButtonSalesReceipt->click();
    ASSERT_EQ(caught.opened.size(), before + 1) << run.prompt.texts().join(u'|').toStdString();
    vls::documents::XlsxWorkbook book;
    ASSERT_TRUE(book.Open(caught.opened.last()));
    EXPECT_DOUBLE_EQ(book.Sheet(1).Cell(4, 1).number, 1500);  // the payment's, not the order's 999
    EXPECT_EQ(book.Sheet(1).Cell(2, 1).text, QStringLiteral("Оплата счета ") + number);
    EXPECT_EQ(book.Sheet(1).Cell(10, 1).text, "Сидоров");
  }

  // Away from the invoices tab the cash order describes the order.
  vls::documents::XlsxWorkbook orderCash = produce(vls::cmd::CashOrder, true);
  EXPECT_TRUE(orderCash.Sheet(1).Cell(1, 1).text.startsWith(QStringLiteral("Заказ ")))
      << orderCash.Sheet(1).Cell(1, 1).text.toStdString();
  EXPECT_DOUBLE_EQ(orderCash.Sheet(1).Cell(7, 1).number, 999);

  // The invoices tab in front with no invoice listed: every invoice document is refused.
  window.PageControlMain->setCurrentWidget(window.TabSchet);
  run.prompt.answer(vls::PromptAnswer::Yes);  // "Удалить?"
  invoices->ToolButton_del_invoice->click();
  ASSERT_EQ(invoices->GridInvoices->rowCount(), 0);
  for (const vls::shell::CommandId command : {vls::cmd::CashOrder, vls::cmd::SalesReceipt, vls::cmd::MaterialsStatement,
                                              vls::cmd::WorkOrder, vls::cmd::Contract}) {
    const qsizetype before = caught.opened.size();
    window.Commands.trigger(command);
    EXPECT_EQ(caught.opened.size(), before) << command;
    EXPECT_EQ(run.prompt.texts().last(), window.Core.text(vls::txt::InvoiceHoldsNoOrder)) << command;
  }
}

// The list commands as a person uses them: a right click on the payments
// tab's invoice shows its orders and a left click puts the pop-up away;
// "Экспорт" writes the list; the shipping tool bar stamps and prints the
// invoice selected on the invoices tab; the contents' pop-up "Удалить" takes
// the order out of the invoice.
TEST_F(FinanceInMainWindow, ListCommandsOfThePaymentsInvoicesAndShippingTabs) {
  vls::test::CaughtDocuments caught;
  ASSERT_TRUE(run.Start({RegisterFinanceTabs}));
  const int order = ClientWithOrder(run, "Орлов", "ООО Гамма").order;

  window.PageControlMain->setCurrentWidget(window.TabSchet);
  InvoicesTab* invoices = FindInvoicesTab(&window);
  ASSERT_NE(invoices, nullptr);
  EXPECT_FALSE(invoices->ToolButtonPrint->isVisible());
  EXPECT_FALSE(invoices->ToolButtonDone->isVisible());
  invoices->ToolButton_new_invoice->click();
  invoices->ButtonAddOrder->click();
  const int invoice = invoices->CurrentInvoice();
  ASSERT_GT(invoice, 0);
  const QString number = invoices->EditNumSchet->text();

  window.PageControlMain->setCurrentWidget(window.TabPayment);
  PaymentsTab* payments = FindPaymentsTab(&window);
  ASSERT_NE(payments, nullptr);
  for (int r = 0; r < payments->GridClients->rowCount(); ++r)
    if (Cell(payments->GridClients, r, 0) == "Орлов") payments->GridClients->setCurrentCell(r, 0);
  ASSERT_EQ(payments->GridInvoices->rowCount(), 1);
  QWidget* listArea = payments->GridInvoices->viewport();
  const QPoint onInvoice = payments->GridInvoices->visualRect(payments->GridInvoices->model()->index(0, 1)).center();
  QTest::mouseClick(listArea, Qt::RightButton, {}, onInvoice);
  ASSERT_TRUE(payments->FormViewInfo->isVisible());
  EXPECT_EQ(payments->FormViewInfo->PanelHeading->text(), window.Core.text(vls::txt::InvoiceContents));
  ASSERT_EQ(payments->FormViewInfo->GridContents->rowCount(), 1);
  EXPECT_EQ(Cell(payments->FormViewInfo->GridContents, 0, 0), "Орлов-8");
  EXPECT_TRUE(Cell(payments->FormViewInfo->GridContents, 0, 1).startsWith("100"));
  QTest::mouseClick(listArea, Qt::LeftButton, {}, onInvoice);
  EXPECT_FALSE(payments->FormViewInfo->isVisible());

  ASSERT_TRUE(payments->ButtonExport->isEnabled());
  payments->ButtonExport->click();
  ASSERT_EQ(caught.opened.size(), 1) << run.prompt.texts().join(u'|').toStdString();
  {
    vls::documents::XlsxWorkbook book;
    ASSERT_TRUE(book.Open(caught.opened.last()));
    EXPECT_EQ(book.Sheet(0).Cell(2, 2).text, window.Core.text(vls::txt::InvoicesNo));
    EXPECT_EQ(book.Sheet(0).Cell(3, 1).text, "Орлов");
    // The invoice's number and amount are numbers the reader sorts and sums.
    EXPECT_DOUBLE_EQ(book.Sheet(0).Cell(3, 2).number, number.toDouble());
    EXPECT_EQ(book.Sheet(0).Cell(3, 4).kind, vls::documents::XlsxCell::Kind::Number);
    EXPECT_DOUBLE_EQ(book.Sheet(0).Cell(3, 4).number, 100);
  }

  // The shipping tool bar works on the invoice, not on a specification.
  db().exec("update schetdata set stateopl=2 where id_index=?", {invoice});
  db().exec("update zakaz set numschet=null,stateopl=0 where id_zakaz=?", {order});
  window.PageControlMain->setCurrentWidget(window.TabOtgr);
  ShippingTab* shipping = FindShippingTab(&window);
  ASSERT_NE(shipping, nullptr);
  ASSERT_TRUE(shipping->ToolButtonDone->isVisible());
  ASSERT_TRUE(shipping->ToolButtonDone->isEnabled());
  shipping->ToolButtonDone->click();
  EXPECT_EQ(db().scalar("select stateopl from zakaz where id_zakaz=?", {order}).toInt(), 2);
  EXPECT_EQ(db().scalar("select numschet from zakaz where id_zakaz=?", {order}).toString(), number);
  ASSERT_TRUE(shipping->ToolButtonVatInvoice->isEnabled());
  vls::test::AcceptTemplateDialog();
  shipping->ToolButtonVatInvoice->click();
  ASSERT_EQ(caught.opened.size(), 2) << run.prompt.texts().join(u'|').toStdString();

  // The contents' pop-up: the order leaves the invoice, whose total follows.
  window.PageControlMain->setCurrentWidget(window.TabSchet);
  ASSERT_EQ(invoices->CurrentInvoice(), invoice);
  ASSERT_EQ(invoices->ActionRemoveLine->text(), window.Core.text(vls::txt::Remove));
  invoices->StringSchet->setCurrentCell(1, 0);
  db().exec("update schetdata set canupdate=0 where id_index=?", {invoice});
  invoices->ActionRemoveLine->trigger();
  EXPECT_EQ(db().scalar("select count(*) from pricedata where status=0 and schindex=?", {invoice}).toInt(), 0);
  EXPECT_TRUE(db().scalar("select numschet from zakaz where id_zakaz=?", {order}).isNull());
  EXPECT_DOUBLE_EQ(db().scalar("select allprice from schetdata where id_index=?", {invoice}).toDouble(), 0);
  EXPECT_EQ(db().scalar("select canupdate from schetdata where id_index=?", {invoice}).toInt(), 1);
  EXPECT_TRUE(invoices->LabelTotal->text().startsWith("0.00"));
}

// The payments tab's commands that have nothing to act on closed without a
// file or a word: "Экспорт" of an empty invoice list, and the client's
// documents of an empty client list, say why and what to do.
TEST_F(FinanceInMainWindow, PaymentCommandsWithNothingToActOnSayWhy) {
  vls::test::CaughtDocuments caught;
  ASSERT_TRUE(run.Start({RegisterFinanceTabs}));
  ClientWithOrder(run, "Орлов", "ООО Гамма");  // a client without invoices
  window.PageControlMain->setCurrentWidget(window.TabPayment);
  PaymentsTab* payments = FindPaymentsTab(&window);
  ASSERT_NE(payments, nullptr);
  ASSERT_GT(payments->GridClients->rowCount(), 0);
  ASSERT_EQ(payments->GridInvoices->rowCount(), 0);
  const auto told = [&](QAbstractButton* button, int text) {
    const qsizetype before = run.prompt.asked().size();
    ASSERT_TRUE(button->isEnabled());
    button->click();
    ASSERT_EQ(run.prompt.asked().size(), before + 1) << run.prompt.texts().join(u'|').toStdString();
    EXPECT_EQ(run.prompt.asked().back().kind, vls::ScriptedPrompt::Kind::Information);
    EXPECT_EQ(run.prompt.asked().back().text,
              text == 3408 ? window.Core.text(vls::TextId::FromNumber(text)).arg(payments->CheckDebtors->text())
                           : window.Core.text(vls::TextId::FromNumber(text)));
  };
  told(payments->ButtonExport, 3401);
  // Only debtors, and there is none: the client list is empty.
  payments->CheckDebtors->click();
  ASSERT_EQ(payments->GridClients->rowCount(), 0);
  told(payments->ButtonReconciliationAct, 3408);
  told(payments->ButtonPaymentStatement, 3408);
  EXPECT_TRUE(caught.opened.isEmpty()) << "no workbook";
}

// The invoices page waits for its first showing; the shipping page opened
// before it has it made with its list, so "Готово" acts on the invoice there.
TEST_F(FinanceInMainWindow, ShippingOpenedFirstActsOnTheListedInvoice) {
  ASSERT_TRUE(run.Start({RegisterFinanceTabs}));
  const auto [client, order] = ClientWithOrder(run, "Зуев", "ООО Эпсилон");
  db().exec("insert into schetdata(numschet,schetdate,id_client,status,stateopl,allprice) values('S-5',?,?,0,2,100)",
            {std::floor(vls::toDayNumber(QDateTime::currentDateTime())), client});
  const int invoice = db().scalar("select max(id_index) from schetdata").toInt();
  db().exec("insert into pricedata(id_zakaz,schindex,status) values(?,?,0)", {order, invoice});
  EXPECT_TRUE(window.parts().main.waits(TFormMain::PageSchet));
  EXPECT_EQ(FindInvoicesTab(&window), nullptr);

  window.PageControlMain->setCurrentWidget(window.TabOtgr);
  ShippingTab* shipping = FindShippingTab(&window);
  ASSERT_NE(shipping, nullptr);
  InvoicesTab* invoices = FindInvoicesTab(&window);
  ASSERT_NE(invoices, nullptr);
  EXPECT_FALSE(window.parts().main.waits(TFormMain::PageSchet));
  ASSERT_EQ(invoices->GridInvoices->rowCount(), 1);
  EXPECT_EQ(invoices->CurrentInvoice(), invoice);
  ASSERT_TRUE(shipping->ToolButtonDone->isEnabled());
  shipping->ToolButtonDone->click();
  EXPECT_EQ(db().scalar("select stateopl from zakaz where id_zakaz=?", {order}).toInt(), 2);
  EXPECT_EQ(db().scalar("select numschet from zakaz where id_zakaz=?", {order}).toString(), "S-5");

  // Opened now, the invoices page shows its controls and the same invoice.
  window.PageControlMain->setCurrentWidget(window.TabSchet);
  EXPECT_TRUE(invoices->ToolButton_new_invoice->isVisible());
  EXPECT_EQ(invoices->CurrentInvoice(), invoice);
}

// An order deleted from the main menu while the shipping or the invoices tab
// is in front: that tab reads its list again (a specification and an invoice
// written meanwhile by another workstation show up).
TEST_F(FinanceInMainWindow, DeletingAnOrderReadsTheListOfTheTabInFrontAgain) {
  ASSERT_TRUE(run.Start({RegisterFinanceTabs}));
  const double today = vls::toDayNumber(QDate::currentDate());
  auto* deleteOrder = window.findChild<QAction*>(vls::cmd::DeleteOrder.toString());
  ASSERT_NE(deleteOrder, nullptr);

  struct Case {
    QWidget* page;
    const char* otherWorkstation;
    std::function<int()> rows;
  };
  ShippingTab* shipping = nullptr;
  InvoicesTab* invoices = nullptr;
  window.PageControlMain->setCurrentWidget(window.TabOtgr);
  shipping = FindShippingTab(&window);
  window.PageControlMain->setCurrentWidget(window.TabSchet);
  invoices = FindInvoicesTab(&window);
  ASSERT_NE(shipping, nullptr);
  ASSERT_NE(invoices, nullptr);
  const Case cases[] = {
      {window.TabOtgr, "insert into specdata(numschet,dateotgr,status) values('77',?,0)",
       [&] { return shipping->DBGridOtgr->rowCount(); }},
      {window.TabSchet, "insert into schetdata(numschet,schetdate,status) values('78',?,0)",
       [&] { return invoices->GridInvoices->rowCount(); }},
  };
  int n = 0;
  for (const Case& c : cases) {
    const int order = ClientWithOrder(run, QStringLiteral("Удалов%1").arg(++n), "ООО Дельта").order;
    window.PageControlMain->setCurrentWidget(c.page);
    const int before = c.rows();
    db().exec(QString::fromLatin1(c.otherWorkstation), {today});
    run.prompt.answer(vls::PromptAnswer::Yes);
    window.Commands.refresh();  // as the menu does when it opens
    ASSERT_TRUE(deleteOrder->isEnabled());
    deleteOrder->trigger();
    EXPECT_EQ(db().scalar("select status from zakaz where id_zakaz=?", {order}).toInt(), 1);
    EXPECT_EQ(c.rows(), before + 1) << c.page->objectName().toStdString();
  }
}

// What the template dialog said when it showed, then its first button pressed.
struct TemplateDialogSeen {
  QString label, firstButton;
};
void AnswerTemplateDialog(const std::shared_ptr<TemplateDialogSeen>& seen) {
  QTimer::singleShot(0, [seen] {
    auto* d = qobject_cast<vls::calc::ui::TZagrCalc*>(QApplication::activeModalWidget());
    if (!d) {
      AnswerTemplateDialog(seen);
      return;
    }
    seen->label = d->LabelPrompt->text();
    seen->firstButton = d->ButtonLoad->text();
    d->ButtonLoad->click();
  });
}

// `button` clicked and the template dialog it opens answered so: what the
// dialog said.
TemplateDialogSeen ClickThroughTheTemplateDialog(QAbstractButton* button) {
  const auto seen = std::make_shared<TemplateDialogSeen>();
  AnswerTemplateDialog(seen);
  button->click();
  return *seen;
}

// `button` clicked through the template dialog, which asks with `label`,
// hands the desktop its first document: an act of the client `client`.
// Its path; empty (a failure added) when no document or another number of
// them was handed over.
QString FirstActOfDelta(vls::test::RunningMainWindow& run, const vls::test::CaughtDocuments& caught,
                        QAbstractButton* button, const QString& label,
                        const QString& client = QStringLiteral("ООО Дельта")) {
  const TemplateDialogSeen seen = ClickThroughTheTemplateDialog(button);
  if (caught.opened.size() != 1) {
    ADD_FAILURE() << caught.opened.size() << " documents: " << run.prompt.texts().join(u'|').toStdString();
    return {};
  }
  EXPECT_EQ(seen.label, label);
  EXPECT_TRUE(caught.opened.last().contains(QStringLiteral("Акт_сверки_") + client + u'_'))
      << caught.opened.last().toStdString();
  return caught.opened.last();
}

// "Акт сверки" on the payments tab's balance panel writes the act of the
// chosen client; the same act again the same day is offered for loading.
// The paid-sum check "Сверка" stays hidden without the installation's key.
TEST_F(FinanceInMainWindow, ReconciliationActFromItsButton) {
  vls::test::CaughtDocuments caught;
  ASSERT_TRUE(run.Start({RegisterFinanceTabs}));
  const OrderOfClient bought = ClientWithOrder(run, "Кузнецов", "ООО Дельта");
  window.PageControlMain->setCurrentWidget(window.TabSchet);
  InvoicesTab* invoices = FindInvoicesTab(&window);
  ASSERT_NE(invoices, nullptr);
  invoices->ToolButton_new_invoice->click();
  invoices->ButtonAddOrder->click();
  db().exec(
      "insert into opldata(id_server,id_client,opldate,allprice,priceopl,status,prim,typeopl,id_formopl) "
      "values(900,?,?,40,0,0,'аванс',1,1)",
      {bought.client, vls::toDayNumber(QDate::currentDate())});

  window.PageControlMain->setCurrentWidget(window.TabPayment);
  PaymentsTab* payments = FindPaymentsTab(&window);
  ASSERT_NE(payments, nullptr);
  payments->LoadClients(bought.client);
  ASSERT_TRUE(payments->ButtonReconciliationAct->isVisible());
  ASSERT_TRUE(payments->ButtonReconciliationAct->isEnabled());
  EXPECT_FALSE(payments->ButtonReconcileShown->isVisible());

  const QString act =
      FirstActOfDelta(run, caught, payments->ButtonReconciliationAct, window.Core.text(vls::txt::Template));
  ASSERT_FALSE(act.isEmpty());
  {
    vls::documents::XlsxWorkbook book;
    ASSERT_TRUE(book.Open(act));
    const vls::documents::XlsxSheet sheet = book.Sheet(0);
    // The money before the invoice of the same day, then the closing rows.
    EXPECT_DOUBLE_EQ(sheet.Cell(4, 5).number, 40);
    EXPECT_DOUBLE_EQ(sheet.Cell(5, 4).number, 100);
    EXPECT_EQ(sheet.Cell(6, 2).text, window.Core.text(vls::txt::GrandTotal));
    EXPECT_EQ(sheet.Cell(8, 2).text, window.Core.text(vls::txt::ClientsBalance));
    EXPECT_DOUBLE_EQ(sheet.Cell(8, 5).number, -60);
  }

  const TemplateDialogSeen again = ClickThroughTheTemplateDialog(payments->ButtonReconciliationAct);
  ASSERT_EQ(caught.opened.size(), 2) << run.prompt.texts().join(u'|').toStdString();
  EXPECT_EQ(again.label, window.Core.text(vls::txt::InvoiceCreated));
  EXPECT_EQ(again.firstButton, window.Core.text(vls::txt::Load));
}

// The payments tab names the chosen client as the documents name the buyer
// (the company, else the full name, else the nick): in its balance line and
// in the payment statement it heads, for every kind of client.
TEST_F(FinanceInMainWindow, PaymentsNameTheClientAsTheDocumentsNameTheBuyer) {
  vls::test::CaughtDocuments caught;
  ASSERT_TRUE(run.Start({RegisterFinanceTabs}));
  const struct {
    const char *nik, *name, *company, *named;
  } cases[] = {
      {"Сидоров", "Сидоров Иван Петрович", "", "Сидоров Иван Петрович"},
      {"", "Петрова Анна", "", "Петрова Анна"},
      {"Орлов", "", "", "Орлов"},
      {"Кузнецов", "Кузнецов Олег", "ООО Дельта", "ООО Дельта"},
  };
  window.PageControlMain->setCurrentWidget(window.TabPayment);
  PaymentsTab* payments = FindPaymentsTab(&window);
  ASSERT_NE(payments, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.named);
    db().exec("insert into client(nik,name,company,status,typeclient,saldo) values(?,?,?,0,0,0)",
              {QString::fromUtf8(c.nik), QString::fromUtf8(c.name), QString::fromUtf8(c.company)});
    db().exec("update client set id_server=id_client where id_server is null or id_server=0");
    const int client = db().scalar("select max(id_server) from client").toInt();
    payments->LoadClients(client);
    ASSERT_EQ(payments->CurrentClient(), client);
    EXPECT_TRUE(payments->PanelBalance->text().startsWith(window.Core.text(vls::txt::ClientsBalance) + " " +
                                                          QString::fromUtf8(c.named) + " = "))
        << payments->PanelBalance->text().toStdString();
  }
  // The statement of the client with a nick and a full name heads with his full name.
  payments->LoadClients(db().scalar("select id_server from client where nik='Сидоров'").toInt());
  const QString statement =
      FirstActOfDelta(run, caught, payments->ButtonPaymentStatement,
                      window.Core.text(vls::txt::ChooseTemplatePaymentReport), QStringLiteral("Сидоров Иван Петрович"));
  ASSERT_FALSE(statement.isEmpty());
  vls::documents::XlsxWorkbook book;
  ASSERT_TRUE(book.Open(statement));
  EXPECT_TRUE(book.Sheet(0).Cell(1, 2).text.startsWith("Баланс клиента Сидоров Иван Петрович"))
      << book.Sheet(0).Cell(1, 2).text.toStdString();
}

// The invoices and shipping tabs head the chosen invoice and specification
// with the client as the payments tab and the documents name the buyer
// (the company, else the full name, else the nick), where they showed the
// nick the lists show.
TEST_F(FinanceInMainWindow, InvoiceAndShippingHeadingsNameTheClientAsTheDocumentsNameTheBuyer) {
  ASSERT_TRUE(run.Start({RegisterFinanceTabs}));
  window.resize(vls::test::DesktopArea);
  const struct {
    const char *nik, *name, *company, *named;
  } cases[] = {
      {"Сид", "Сидоров Иван Петрович", "", "Сидоров Иван Петрович"},
      {"", "Петрова Анна", "", "Петрова Анна"},
      {"Орлов", "", "", "Орлов"},
      {"Кузя", "Кузнецов Олег", "ООО Дельта", "ООО Дельта"},
  };
  window.PageControlMain->setCurrentWidget(window.TabSchet);
  InvoicesTab* invoices = FindInvoicesTab(&window);
  ASSERT_NE(invoices, nullptr);
  window.PageControlMain->setCurrentWidget(window.TabOtgr);
  ShippingTab* shipping = FindShippingTab(&window);
  ASSERT_NE(shipping, nullptr);
  window.State.Settings.LangIndex = 0;
  const QString today = vls::DayText(QDate::currentDate());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.named);
    db().exec("insert into client(nik,name,company,status,typeclient,saldo) values(?,?,?,0,0,0)",
              {QString::fromUtf8(c.nik), QString::fromUtf8(c.name), QString::fromUtf8(c.company)});
    db().exec("update client set id_server=id_client where id_server is null or id_server=0");
    const int client = db().scalar("select max(id_server) from client").toInt();
    const QString named = QString::fromUtf8(c.named);

    window.PageControlMain->setCurrentWidget(window.TabSchet);
    invoices->ToolButton_new_invoice->click();
    const int invoice = invoices->CurrentInvoice();
    db().exec("update schetdata set id_client=? where id_index=?", {client, invoice});
    invoices->Reload(invoice);
    const QString invoiceHeading = invoices->LabelHeading->text().section(u'\n', 0, 0);
    EXPECT_TRUE(invoiceHeading.endsWith(" от " + today + " г. " + named)) << invoiceHeading.toStdString();

    window.PageControlMain->setCurrentWidget(window.TabOtgr);
    shipping->ToolButtonNewSpecification->click();
    const int spec = shipping->CurrentSpecification();
    db().exec("update specdata set id_client=? where id_index=?", {client, spec});
    shipping->Reload(spec);
    EXPECT_TRUE(shipping->LabelHeading->text().endsWith(" от " + today + " г. " + named))
        << shipping->LabelHeading->text().toStdString();
  }
}

// The payments tab's client list: a store client is not listed, the search
// box finds by nick and takes no apostrophe, "Фильтр заказов по клиенту"
// narrows the order list to the chosen client, "Показать только должников"
// computes the balances first, and "Сверка оплат" writes the statement.
TEST_F(FinanceInMainWindow, ClientListFiltersOrdersAndWritesThePaymentStatement) {
  vls::test::CaughtDocuments caught;
  ASSERT_TRUE(run.Start({RegisterFinanceTabs}));
  const OrderOfClient first = ClientWithOrder(run, "Кузнецов", "ООО Дельта");
  const OrderOfClient second = ClientWithOrder(run, "Орлов", "ООО Гамма");
  db().exec(
      "insert into client(nik,company,status,typeclient,saldo,id_clgroup,id_server) "
      "values('Склад','Склад',0,0,0,7,990)");
  auto* orders = vls::orders::ui::FindOrdersTab(window.parts());
  ASSERT_NE(orders, nullptr);
  const int allOrders = orders->Controller().Rows().Count();
  ASSERT_GE(allOrders, 2);

  window.PageControlMain->setCurrentWidget(window.TabPayment);
  PaymentsTab* payments = FindPaymentsTab(&window);
  ASSERT_NE(payments, nullptr);
  payments->LoadClients();
  QStringList listed;
  for (int r = 0; r < payments->GridClients->rowCount(); ++r) listed << Cell(payments->GridClients, r, 0);
  EXPECT_FALSE(listed.contains("Склад")) << "a store client is not listed";

  payments->EditSearch->setFocus();
  // Typed key by key, as a person would (Cyrillic letters have no key code of their own).
  for (const QChar ch : QStringLiteral("о'рл")) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(payments->EditSearch, &press);
  }
  EXPECT_EQ(payments->EditSearch->text(), "орл");
  EXPECT_EQ(payments->CurrentClient(), second.client);

  // The order list follows the chosen client while the box is ticked.
  ASSERT_TRUE(payments->CheckOrdersByClient->isEnabled());
  payments->CheckOrdersByClient->click();
  ASSERT_EQ(orders->Controller().Rows().Count(), 1);
  EXPECT_EQ(orders->Controller().Current("id_client").toInt(), second.client);
  for (int r = 0; r < payments->GridClients->rowCount(); ++r)
    if (Cell(payments->GridClients, r, 0) == "Кузнецов") {
      const QRect rect = payments->GridClients->visualRect(payments->GridClients->model()->index(r, 0));
      QTest::mouseClick(payments->GridClients->viewport(), Qt::LeftButton, {}, rect.center());
    }
  ASSERT_EQ(orders->Controller().Rows().Count(), 1);
  EXPECT_EQ(orders->Controller().Current("id_client").toInt(), first.client);
  payments->CheckOrdersByClient->click();
  EXPECT_EQ(orders->Controller().Rows().Count(), allOrders);

  // Debtors: the balance is computed before the list is narrowed to them.
  db().exec("update client set saldo=-100, balance=0 where id_server=?", {first.client});
  payments->CheckDebtors->click();
  ASSERT_EQ(payments->GridClients->rowCount(), 1);
  EXPECT_EQ(Cell(payments->GridClients, 0, 0), "Кузнецов");
  EXPECT_DOUBLE_EQ(db().scalar("select balance from client where id_server=?", {first.client}).toDouble(), -100);
  payments->CheckDebtors->click();

  // "Сверка оплат" for the chosen client.
  payments->LoadClients(first.client);
  ASSERT_TRUE(payments->ButtonPaymentStatement->isVisible());
  ASSERT_TRUE(payments->ButtonPaymentStatement->isEnabled());
  EXPECT_EQ(payments->ButtonPaymentStatement->text(), window.Core.text(vls::txt::PaymentReportFinance));
  const QString statement = FirstActOfDelta(run, caught, payments->ButtonPaymentStatement,
                                            window.Core.text(vls::txt::ChooseTemplatePaymentReport));
  ASSERT_FALSE(statement.isEmpty());
  vls::documents::XlsxWorkbook book;
  ASSERT_TRUE(book.Open(statement));
  EXPECT_TRUE(book.Sheet(0).Cell(1, 2).text.startsWith("Баланс клиента ООО Дельта"));
}

// Notes at each error whether a progress window is on screen once the
// events waiting then have run, as they do while a message box is open.
class ErrorWatchingPrompt : public vls::ScriptedPrompt {
 public:
  void error(const QString& title, const QString& text) override {
    QCoreApplication::processEvents();
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<QProgressDialog*>(w) && w->isVisible()) progressShown = true;
    ScriptedPrompt::error(title, text);
  }
  bool progressShown = false;
};

TEST_F(FinanceInMainWindow, AFailedDebtorsCheckIsToldOnceItsProgressWindowHasGone) {
  ASSERT_TRUE(run.Start({RegisterFinanceTabs}));
  ClientWithOrder(run, "Кузнецов", "ООО Дельта");
  ErrorWatchingPrompt prompt;
  window.setPrompt(&prompt);
  window.PageControlMain->setCurrentWidget(window.TabPayment);
  PaymentsTab* payments = FindPaymentsTab(&window);
  ASSERT_NE(payments, nullptr);
  // The balances cannot be computed: the payments' table is gone.
  window.Core.ADOConnection->exec("alter table opldata rename to opldata_gone");
  payments->CheckDebtors->click();
  ASSERT_EQ(prompt.texts().size(), 1) << prompt.texts().join(u'|').toStdString();
  EXPECT_FALSE(prompt.progressShown);
  window.Core.ADOConnection->exec("alter table opldata_gone rename to opldata");
}

TEST_F(FinanceInMainWindow, PaidSumCheckWhereTheInstallationAsksForIt) {
  run.inst.writeIni("check_opl=0\n");
  ASSERT_TRUE(run.Start({RegisterFinanceTabs}));
  run.window.PageControlMain->setCurrentWidget(run.window.TabPayment);
  PaymentsTab* payments = FindPaymentsTab(&run.window);
  ASSERT_NE(payments, nullptr);
  EXPECT_TRUE(payments->ButtonReconcileShown->isVisible());
  EXPECT_TRUE(payments->ButtonReconciliationAct->isVisible());
}

// "Обновить цены" on the calculation tab: the order's extra work takes the
// catalogue's price and the order's total follows.
TEST_F(FinanceInMainWindow, PriceRefreshOfTheCalculationTab) {
  ASSERT_TRUE(run.Start({RegisterFinanceTabs, vls::calc::ui::RegisterCalcTab}));
  db().exec(
      "insert into components(id_comp,typecomp,status,namecomp,numord,sprice,sprice1) "
      "values(31,4,5,'Монтаж','1',80,70)");
  const int order = ClientWithOrder(run, "Лебедев", "ООО Дельта").order;
  db().exec("update speccomp set id_comp=31 where id_zakaz=?", {order});
  window.PageControlMain->setCurrentWidget(window.TabCalc);
  vls::calc::ui::CalcTab* calc = vls::test::FindCalcTab(&window);
  ASSERT_NE(calc, nullptr);
  ASSERT_TRUE(calc->ToolButtonUpdatePrices->isVisible());
  ASSERT_TRUE(calc->ToolButtonUpdatePrices->isEnabled());
  EXPECT_EQ(calc->ToolButtonUpdatePrices->toolTip(), window.Core.text(vls::txt::PriceUpdate));

  calc->ToolButtonUpdatePrices->click();
  EXPECT_DOUBLE_EQ(db().scalar("select sprice from speccomp where id_zakaz=?", {order}).toDouble(), 80);
  EXPECT_EQ(db().scalar("select canupdate from speccomp where id_zakaz=?", {order}).toInt(), 1);
  EXPECT_DOUBLE_EQ(db().scalar("select allprice from zakaz where id_zakaz=?", {order}).toDouble(), 160);
  // The user is told it is done, and how many items it repriced.
  ASSERT_FALSE(run.prompt.texts().isEmpty());
  EXPECT_EQ(run.prompt.texts().last(), window.Core.text(vls::txt::OrderItemPricesUpdated).arg(1));

  calc->CheckBoxDealer->setCurrentIndex(1);  // trade prices
  calc->ToolButtonUpdatePrices->click();
  EXPECT_DOUBLE_EQ(db().scalar("select sprice from speccomp where id_zakaz=?", {order}).toDouble(), 70);
  EXPECT_DOUBLE_EQ(db().scalar("select allprice from zakaz where id_zakaz=?", {order}).toDouble(), 140);
}

namespace {

// The payments tab's period reads as a phrase in every language: the period
// box, the word for "from" before the first day, the word for "to" between
// the two days, all on one line ("Pour la période Du 01.12.2026 à 31.12.2026");
// the invoices' and shipments' lists name the end of their period too.
class PaymentsPeriodReads : public ::testing::TestWithParam<QLocale::Language> {};

TEST_P(PaymentsPeriodReads, EachWordStandsBesideItsDay) {
  vls::test::RunningMainWindow run(GetParam());
  ASSERT_TRUE(run.Start({RegisterFinanceTabs}));
  TFormMain& window = run.window;
  window.resize(1366, 704);
  window.show();
  window.PageControlMain->setCurrentWidget(window.TabPayment);
  QCoreApplication::processEvents();
  PaymentsTab* payments = FindPaymentsTab(&window);
  ASSERT_NE(payments, nullptr);
  auto* from = payments->findChild<QLabel*>("LabelOplFrom");
  auto* to = payments->findChild<QLabel*>("LabelOplTo");
  ASSERT_NE(from, nullptr);
  ASSERT_NE(to, nullptr);
  const auto T = [&](vls::TextId n) { return window.Core.text(n); };
  // The invoices' and the shipments' lists: "from" on the first day's box, "to" on the last's.
  window.PageControlMain->setCurrentWidget(window.TabSchet);
  window.PageControlMain->setCurrentWidget(window.TabOtgr);
  window.PageControlMain->setCurrentWidget(window.TabPayment);
  QCoreApplication::processEvents();
  for (const char* box : {"CheckEndS1", "CheckEndS2"}) {
    auto* end = window.findChild<QCheckBox*>(box);
    ASSERT_NE(end, nullptr) << box;
    EXPECT_EQ(end->text(), T(vls::txt::ToReports)) << box;
  }
  EXPECT_EQ(payments->CheckOplPer->text(), T(vls::txt::OverThePeriod));
  EXPECT_EQ(from->text(), T(vls::txt::From));
  EXPECT_EQ(to->text(), T(vls::txt::ToOtchform));
  const QList<QWidget*> phrase{payments->CheckOplPer, from, payments->BalBeg, to, payments->BalEnd};
  for (int i = 1; i < phrase.size(); ++i) {
    const QRect before(phrase[i - 1]->mapTo(&window, QPoint(0, 0)), phrase[i - 1]->size());
    const QRect after(phrase[i]->mapTo(&window, QPoint(0, 0)), phrase[i]->size());
    EXPECT_LE(before.right(), after.left()) << phrase[i]->objectName().toStdString();
    // Beside it, not across the row.
    EXPECT_LT(after.left() - before.right(), 40) << phrase[i]->objectName().toStdString();
    EXPECT_TRUE(before.center().y() - after.center().y() < 8 && after.center().y() - before.center().y() < 8)
        << phrase[i]->objectName().toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, PaymentsPeriodReads,
                         ::testing::Values(QLocale::Russian, QLocale::English, QLocale::French, QLocale::Spanish,
                                           QLocale::German, QLocale::Polish, QLocale::Ukrainian),
                         [](const ::testing::TestParamInfo<QLocale::Language>& info) {
                           return QLocale::languageToString(info.param).toStdString();
                         });

}  // namespace

// An office's day with one client: money in advance, a later invoice paid
// first from it, then in part and in full, the overpaid rest refunded. After
// each step the payments tab's figures and the invoice's paid sum and
// remainder; at the end the reconciliation act's closing rows and the
// payments report's client line tell the same.
TEST_F(FinanceInMainWindow, PrepaymentInvoicePartPaymentAndRefundAgreeEverywhere) {
  ASSERT_TRUE(run.Start({RegisterFinanceTabs}));
  const auto [client, order] = ClientWithOrder(run, "Сидоров", "ООО Бета");
  // The order of 5400: two lines of 2700.
  db().exec("update speccomp set sprice=2700 where id_zakaz=?", {order});
  db().exec("update zakaz set allprice=5400 where id_zakaz=?", {order});
  window.PageControlMain->setCurrentWidget(window.TabPayment);
  PaymentsTab* payments = FindPaymentsTab(&window);
  ASSERT_NE(payments, nullptr);
  payments->LoadClients(client);
  int invoice = 0;
  const auto invoiceRow = [&] {
    for (int r = 0; r < payments->GridInvoices->rowCount(); ++r)
      if (payments->Invoices().valueAt(r, "id_index").toInt() == invoice) return r;
    return -1;
  };
  const auto chooseInvoice = [&] {
    const int row = invoiceRow();
    ASSERT_GE(row, 0);
    payments->ToggleInvoice(row);
  };
  // The invoice-payment dialog as the office fills it: the form chosen
  // unless the dialog has chosen it, then the amount typed (empty: nothing
  // but the prepayment).
  const auto payDialog = [&](const QString& amount) {
    payments->ExecDialog = [amount](QDialog& dialog) {
      auto& d = static_cast<TInsertComp11&>(dialog);
      if (d.Combofopl->currentIndex() < 0) {
        d.Combofopl->setCurrentIndex(0);
        d.Combofopl->activated(0);
      }
      d.Editallprice->setText(amount);
      return true;
    };
  };
  const auto moneyDialog = [&](const QString& amount) {
    payments->ExecDialog = [amount](QDialog& dialog) {
      auto& d = static_cast<TInsertComp21&>(dialog);
      d.Editnumord->setText(amount);
      d.Combofopl->setCurrentIndex(0);
      return true;
    };
  };

  const struct Step {
    const char* what;
    std::function<void()> act;
    double received, rest, refunded, balance;
    double paid, left;  // the invoice's
    int state;
  } steps[] = {
      {"3000 in advance, in cash",
       [&] {
         moneyDialog("3000");
         payments->ButtonAddPrepayment->click();
       },
       3000, 3000, 0, 3000, -1, -1, -1},
      {"the invoice of 5400",
       [&] {
         window.PageControlMain->setCurrentWidget(window.TabSchet);
         InvoicesTab* invoices = FindInvoicesTab(&window);
         invoices->ToolButton_new_invoice->click();
         invoices->ButtonAddOrder->click();
         invoice = invoices->CurrentInvoice();
         window.PageControlMain->setCurrentWidget(window.TabPayment);
         payments->LoadClients(client);
       },
       3000, 3000, 0, -2400, 0, 5400, 0},
      {"«Учесть предоплату»: the prepayment offered and taken alone",
       [&] {
         chooseInvoice();
         payments->ExecDialog = [&](QDialog& dialog) {
           auto& d = static_cast<TInsertComp11&>(dialog);
           // Offered at once: its form chosen, its sum shown, "В оплату"
           // proposing what is left beside it.
           EXPECT_EQ(d.Combofopl->currentIndex(), 0);
           EXPECT_EQ(d.LabelPrepayment->text(), window.Core.text(vls::txt::Prepayment) + ": 3000.00");
           EXPECT_TRUE(d.ButtonOk->isEnabled());
           EXPECT_TRUE(!d.CheckUsePrepayment->isHidden() && d.CheckUsePrepayment->isChecked());
           d.ButtonUsePrepayment->click();
           EXPECT_EQ(d.Editallprice->text(), "2400");
           d.Editallprice->clear();
           return true;
         };
         payments->ButtonPrepay->click();
       },
       3000, 0, 0, -2400, 3000, 2400, 2},
      {"«Оплатить счета»: 1000 of the rest, with the open prepayment spent",
       [&] {
         chooseInvoice();
         payDialog("1000");
         run.prompt.answer(vls::PromptAnswer::Yes);  // "Оплата меньше суммы счета"
         payments->ButtonPay->click();
       },
       4000, 0, 0, -1400, 4000, 1400, 2},
      {"2000 for the last 1400",
       [&] {
         chooseInvoice();
         payDialog("2000");
         payments->ButtonPay->click();
       },
       6000, 600, 0, 600, 5400, 0, 1},
      {"the 600 paid over refunded",
       [&] {
         moneyDialog("600");
         payments->ButtonRefund->click();
       },
       6000, 0, 600, 0, 5400, 0, 1},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    const auto& f = payments->Figures();
    EXPECT_DOUBLE_EQ(f.received, s.received);
    EXPECT_DOUBLE_EQ(f.rest, s.rest);
    EXPECT_DOUBLE_EQ(f.refunded, s.refunded);
    EXPECT_DOUBLE_EQ(f.balance, s.balance);
    EXPECT_TRUE(payments->LabelDecDolg->text().startsWith(window.Core.text(vls::txt::DebtReduction) + ": " +
                                                          QString::number(s.received)))
        << payments->LabelDecDolg->text().toStdString();
    if (s.state < 0) continue;
    const int row = invoiceRow();
    ASSERT_GE(row, 0);
    EXPECT_DOUBLE_EQ(db().scalar("select priceopl from schetdata where id_index=?", {invoice}).toDouble(), s.paid);
    EXPECT_EQ(db().scalar("select stateopl from schetdata where id_index=?", {invoice}).toInt(), s.state);
    EXPECT_DOUBLE_EQ(payments->Invoices().valueAt(row, "ost_sol").toDouble(), s.left);
    EXPECT_EQ(Cell(payments->GridInvoices, row, 6), window.Core.text(s.state == 1   ? vls::txt::Paid
                                                                     : s.state == 2 ? vls::txt::Underpaid
                                                                                    : vls::txt::Unpaid));
  }
  // No money was taken twice: one row each of what came in.
  EXPECT_EQ(db().scalar("select count(*) from opldata where typeopl=1 and status=0").toInt(), 3);

  // The act: invoiced, received, applied and refunded, and the same balance.
  vls::finance::BalanceView view;
  view.client = client;
  view.period = false;
  const QList<QVariantList> act = vls::finance::ReconciliationRows(
      db(), view, 0, [&](vls::TextId n) { return window.Core.text(n); }, [](int) { return QString(); });
  ASSERT_GE(act.size(), 3);
  const QVariantList total = act[act.size() - 3];
  EXPECT_DOUBLE_EQ(total.value(2).toDouble(), 5400);
  EXPECT_DOUBLE_EQ(total.value(3).toDouble(), 6000);
  EXPECT_DOUBLE_EQ(total.value(4).toDouble(), 6000);
  EXPECT_DOUBLE_EQ(act.last().value(3).toDouble(), 0);

  // The payments report of today: opening, closing, invoiced and paid (what
  // came in less what went back).
  vls::documents::reports::ReportFilter today;
  today.period = true;
  today.begin = today.end = QDate::currentDate();
  const CDataCatalog catalog;
  const vls::test::ScriptedReportRun reportRun([&](vls::TextId n) { return window.Core.text(n); });
  vls::documents::reports::ReportContext context{db(), catalog, reportRun};
  const vls::documents::reports::ReportSheet report = vls::documents::reports::ReportPayments(today, context);
  QStringList line;
  for (const auto& c : report.cells)
    if (c.column == 2 && c.text == "Сидоров")
      for (const auto& d : report.cells)
        if (d.row == c.row && d.column >= 4 && d.column <= 7) line << d.text;
  EXPECT_EQ(line, (QStringList{"0", "0", "5400", "5400"}));
}

// Each command of the three tabs that writes orders' rows (their invoice
// number, paid state, shipped mark) is one action on the order list, on
// either database: one transaction that writes, and one notice of the
// current order, which shows what was stored. The payments and shipping
// tabs then show their lists again, which stores what they derive (a
// client's balance, a specification's order keys) on its own: no other
// write comes outside the command's transaction.
class FinanceCommandsOnOrders : public ::testing::TestWithParam<vls::Backend> {
 protected:
  void SetUp() override {
    if (GetParam() == vls::Backend::Postgres) {
      VLS_REQUIRE_PG_SERVER();
      pg = std::make_unique<vls::test::PgTestDatabase>();
      ASSERT_TRUE(pg->isValid()) << pg->errorText().toStdString();
      run.UseServerDatabase(pg->params());
    }
  }

  std::unique_ptr<vls::test::PgTestDatabase> pg;
  vls::test::RunningMainWindow run;
};

TEST_P(FinanceCommandsOnOrders, EachIsOneTransactionWithOneNotice) {
  TFormMain& window = run.window;
  ASSERT_TRUE(run.Start({RegisterFinanceTabs})) << run.prompt.texts().join(u'|').toStdString();
  vls::Database& db = run.db();
  ASSERT_EQ(db.dialect().isPostgres(), GetParam() == vls::Backend::Postgres);
  const int order = ClientWithOrder(run, "Петров", "ООО Альфа").order;
  vls::orders::CurrentOrder& current = *window.parts().currentOrder;
  ASSERT_EQ(current.Id(), order);
  // Each tab is made as it is first shown.
  window.PageControlMain->setCurrentWidget(window.TabPayment);
  PaymentsTab* payments = FindPaymentsTab(&window);
  window.PageControlMain->setCurrentWidget(window.TabOtgr);
  ShippingTab* shipping = FindShippingTab(&window);
  window.PageControlMain->setCurrentWidget(window.TabSchet);
  InvoicesTab* invoices = FindInvoicesTab(&window);
  ASSERT_TRUE(invoices && payments && shipping);
  const auto stored = [&](const char* column) {
    return db.scalar(QStringLiteral("select %1 from zakaz where id_zakaz=?").arg(QLatin1String(column)), {order});
  };
  const auto held = [&](const char* column) { return current.Row().value(QLatin1String(column)); };

  const struct {
    const char* command;
    std::function<void()> before;  // what leads up to it, not watched
    std::function<void()> act;
    std::function<void()> check;
    const char* refreshWrites = nullptr;  // the table the tab's own refresh writes
  } cases[] = {
      {"adding the current order to a new invoice",
       [&] {
         window.PageControlMain->setCurrentWidget(window.TabSchet);
         invoices->ToolButton_new_invoice->click();
       },
       [&] { invoices->ButtonAddOrder->click(); },
       [&] {
         EXPECT_EQ(stored("numschet").toString(), invoices->EditNumSchet->text());
         EXPECT_EQ(held("numschet").toString(), invoices->EditNumSchet->text()) << "the current order follows";
       }},
      {"accepting the invoice under another number", [&] { invoices->EditNumSchet->setText(QStringLiteral("77")); },
       [&] { invoices->ButtonApply->click(); },
       [&] {
         EXPECT_EQ(stored("numschet").toString(), "77");
         EXPECT_EQ(held("numschet").toString(), "77");
       }},
      {"the invoice's orders made ready", [&] { db.exec("update zakaz set numschet=null where id_zakaz=?", {order}); },
       [&] { invoices->ButtonDone->click(); },
       [&] {
         EXPECT_EQ(stored("numschet").toString(), "77");
         EXPECT_EQ(held("numschet").toString(), "77");
       }},
      {"the invoice marked paid",
       [&] {
         window.PageControlMain->setCurrentWidget(window.TabPayment);
         for (int r = 0; r < payments->GridClients->rowCount(); ++r)
           if (Cell(payments->GridClients, r, 0) == "Петров") payments->GridClients->setCurrentCell(r, 0);
         ASSERT_EQ(payments->GridInvoices->rowCount(), 1);
         payments->GridInvoices->setCurrentCell(0, 1);
         run.prompt.answer(vls::PromptAnswer::Yes);
       },
       [&] { payments->ButtonSetPaid->click(); },
       [&] {
         EXPECT_EQ(stored("stateopl").toInt(), 1);
         EXPECT_EQ(held("stateopl").toInt(), 1);
       },
       "client"},
      {"the specification's orders shipped",
       [&] {
         window.PageControlMain->setCurrentWidget(window.TabOtgr);
         shipping->ToolButtonNewSpecification->click();
         shipping->ButtonAddOrder->click();
         ASSERT_EQ(Cell(shipping->StringOtgr, 0, 0), "Петров-8");
       },
       [&] { shipping->ButtonDone->click(); },
       [&] {
         EXPECT_EQ(stored("flotgr").toInt(), 1);
         EXPECT_EQ(held("flotgr").toInt(), 1);
       }},
      {"the order taken out of the specification and unshipped", [&] { shipping->StringOtgr->setCurrentCell(1, 0); },
       [&] { shipping->ActionRemoveLine->trigger(); },
       [&] {
         EXPECT_NE(stored("flotgr").toInt(), 1);
         EXPECT_NE(held("flotgr").toInt(), 1);
       },
       "specdata"},
      {"the specification deleted",
       [&] {
         shipping->ButtonAddOrder->click();
         shipping->ButtonDone->click();
         ASSERT_EQ(stored("flotgr").toInt(), 1);
         run.prompt.answer(vls::PromptAnswer::Yes);
       },
       [&] { shipping->ToolButtonDeleteSpecification->click(); },
       [&] {
         EXPECT_NE(stored("flotgr").toInt(), 1);
         EXPECT_NE(held("flotgr").toInt(), 1);
       }},
      {"the invoice deleted",
       [&] {
         window.PageControlMain->setCurrentWidget(window.TabSchet);
         run.prompt.answer(vls::PromptAnswer::Yes);
       },
       [&] { invoices->ToolButton_del_invoice->click(); },
       [&] {
         EXPECT_TRUE(stored("numschet").isNull());
         EXPECT_TRUE(held("numschet").isNull());
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    c.before();
    if (HasFatalFailure()) return;
    const qsizetype told = run.prompt.asked().size();
    vls::test::ActionWatch watch(db, current);
    c.act();
    watch.Stop();
    if (c.refreshWrites) {
      EXPECT_EQ(watch.writingTransactions, 1);
      EXPECT_EQ(watch.notices, 1);
      const QString refresh = QStringLiteral("update %1 set ").arg(QLatin1String(c.refreshWrites));
      for (const QString& write : watch.writtenOutside) EXPECT_TRUE(write.startsWith(refresh)) << write.toStdString();
    } else {
      EXPECT_TRUE(watch.OneAction());
    }
    EXPECT_GT(watch.orderWrites, 0);
    EXPECT_EQ(current.Id(), order);
    c.check();
    // Only the question asked before it, no failure told.
    for (const auto& asked : run.prompt.asked().mid(told))
      EXPECT_EQ(asked.kind, vls::ScriptedPrompt::Kind::Question) << asked.text.toStdString();
  }
}

VLS_INSTANTIATE_BACKEND_TEST(FinanceCommandsOnOrders);
