// The invoices, payments and shipping tabs of the running main window, used
// as a person would: an invoice made and filled from the current order, the
// invoice paid on the payments tab, the order placed in a new shipping
// specification.

#include "app/shell/formmain.h"
#include "finance/ui/invoicestab.h"
#include "finance/ui/paymentdialogs.h"
#include "finance/ui/paymentstab.h"
#include "finance/ui/registerfinance.h"
#include "finance/ui/shippingtab.h"
#include "orders/ui/orderlistpanel.h"
#include "orders/ui/orderstab.h"
#include "platform/database.h"
#include "platform/daynumber.h"
#include "tests/support/mainwindowtest.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace vls::finance::ui;

namespace {

QString Cell(QTableWidget* grid, int row, int column) {
  QTableWidgetItem* item = grid->item(row, column);
  return item ? item->text() : QString();
}

}  // namespace

TEST(FinanceInMainWindow, InvoiceFromTheOrderPaidAndShipped) {
  vls::test::RunningMainWindow run;
  ASSERT_TRUE(run.Start({RegisterFinanceTabs}));
  TFormMain& window = run.window;
  auto* orders = vls::orders::ui::FindOrdersTab(&window);
  ASSERT_NE(orders, nullptr);
  vls::Database& db = *window.Core.ADOConnection;
  db.exec("insert into client(nik,company,status,typeclient,saldo) values('Петров','ООО Альфа',0,0,0)");
  db.exec("update client set id_server=id_client where nik='Петров'");
  const int client = db.scalar("select id_server from client where nik='Петров'").toInt();
  db.exec("insert into zakaz(numzak,numzaks,nsatzak,status,fmultfakt,id_man,zakdate,nik,id_client,allprice) "
          "values(8,'8',3,0,0,?,?,'Петров',?,100)",
          {window.State.Settings.UserId, vls::toDayNumber(QDate::currentDate()), client});
  const int order = db.scalar("select max(id_zakaz) from zakaz").toInt();
  db.exec("update zakaz set id_server=id_zakaz where id_zakaz=?", {order});
  db.exec("insert into speccomp(id_zakaz,typecomp,id_spec,Lprezerv,sprice,status) values(?,4,10,2,50,0)", {order});
  orders->ListWidget()->ToolButtonupdate_order->click();
  ASSERT_EQ(orders->Controller().CurrentOrderId(), order);

  // The three tabs leave the window on a small screen.
  const QSize least = window.minimumSizeHint().expandedTo(window.minimumSize());
  EXPECT_LE(least.width(), 1366) << least.width();
  EXPECT_LE(least.height(), 768 - 40) << least.height();

  // Invoices: a new invoice, filled from the current order.
  window.PageControl1->setCurrentWidget(window.TabSchet);
  InvoicesTab* invoices = FindInvoicesTab(&window);
  ASSERT_NE(invoices, nullptr);
  ASSERT_TRUE(invoices->ToolButton_new_invoice->isVisible());
  invoices->ToolButton_new_invoice->click();
  ASSERT_EQ(invoices->DBGrid2->rowCount(), 1);
  EXPECT_EQ(invoices->EditNumSchet->text(), "1");
  invoices->BitBtn16->click();
  EXPECT_EQ(Cell(invoices->StringSchet, 0, 0), "Петров-8");
  EXPECT_EQ(Cell(invoices->StringSchet, 2, 0), window.Core.text(1212));
  EXPECT_TRUE(invoices->Label111->text().startsWith("100.00"));
  EXPECT_TRUE(invoices->BitBtn17->isEnabled());
  const int invoice = invoices->CurrentInvoice();
  EXPECT_DOUBLE_EQ(db.scalar("select allprice from schetdata where id_index=?", {invoice}).toDouble(), 100);
  EXPECT_EQ(db.scalar("select id_client from schetdata where id_index=?", {invoice}).toInt(), client);
  EXPECT_EQ(db.scalar("select numschet from zakaz where id_zakaz=?", {order}).toString(), "1");

  // Payments: the client's invoice chosen and paid in cash.
  window.PageControl1->setCurrentWidget(window.TabPayment);
  PaymentsTab* payments = FindPaymentsTab(&window);
  ASSERT_NE(payments, nullptr);
  int clientRow = -1;
  for (int r = 0; r < payments->DBGrid17->rowCount(); ++r)
    if (Cell(payments->DBGrid17, r, 0) == "Петров") clientRow = r;
  ASSERT_GE(clientRow, 0);
  payments->DBGrid17->setCurrentCell(clientRow, 0);
  ASSERT_EQ(payments->DBGrid19->rowCount(), 1);
  payments->ToggleInvoice(0);
  EXPECT_EQ(Cell(payments->DBGrid19, 0, 0), window.Core.text(1274));
  payments->ExecDialog = [](QDialog& dialog) {
    auto& d = static_cast<TInsertComp11&>(dialog);
    d.Combofopl->setCurrentIndex(0);
    d.Editallprice->setText("100");
    return true;
  };
  payments->BitBtn30->click();
  EXPECT_EQ(db.scalar("select stateopl from schetdata where id_index=?", {invoice}).toInt(), 1);
  EXPECT_EQ(db.scalar("select stateopl from zakaz where id_zakaz=?", {order}).toInt(), 1);
  EXPECT_EQ(payments->DBGrid22->rowCount(), 1);
  EXPECT_EQ(payments->DBGrid18->rowCount(), 1);
  EXPECT_DOUBLE_EQ(payments->Figures().balance, 0);
  EXPECT_TRUE(payments->Panel83->text().contains("ООО Альфа"));

  // A text that is no number is refused as opening balance.
  payments->EditSaldo->setText("много");
  payments->Button1->click();
  EXPECT_EQ(run.prompt.texts().last(), window.Core.text(1968));
  EXPECT_DOUBLE_EQ(db.scalar("select saldo from client where id_server=?", {client}).toDouble(), 0);

  // Shipping: a new specification holding the finished order.
  window.PageControl1->setCurrentWidget(window.TabOtgr);
  ShippingTab* shipping = FindShippingTab(&window);
  ASSERT_NE(shipping, nullptr);
  shipping->ToolButton_new_spec->click();
  ASSERT_GE(shipping->DBGridOtgr->rowCount(), 1);
  EXPECT_EQ(shipping->ComboOtgr->currentText(), "самовывоз");
  shipping->BitBtn25->click();
  EXPECT_EQ(Cell(shipping->StringOtgr, 0, 0), "Петров-8");
  const int spec = shipping->CurrentSpecification();
  EXPECT_EQ(db.scalar("select zakazstr from specdata where id_index=?", {spec}).toString(),
            QString::number(order) + "|");
  shipping->ToolButton_ready_spec->click();
  EXPECT_EQ(db.scalar("select flotgr from zakaz where id_zakaz=?", {order}).toInt(), 1);
  EXPECT_TRUE(shipping->BitBtn34->isEnabled());
  EXPECT_TRUE(shipping->BitBtnSpec->isEnabled());
}
