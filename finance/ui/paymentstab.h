#pragma once
// The payments tab ("Оплаты"): the client list with its search and debtor
// filter; the balance panel with the period and its figures; the client's
// invoices, which the user chooses for payment; the money received
// ("Приход") and the money applied or returned ("Расход"), with the payment,
// prepayment, refund, deletion and paid-mark commands.

#include "finance/balances.h"
#include "finance/invoicelistexport.h"
#include "finance/reconciliation.h"
#include "finance/ui/financehost.h"
#include "platform/rowset.h"

#include <QVariantList>
#include <QWidget>

#include <functional>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace vls::ui {
class WrappedColumns;
}

namespace vls::finance::ui {

class TFormViewInfo;
class TInsertComp11;
class TInsertComp21;

class PaymentsTab : public QWidget {
  Q_OBJECT
 public:
  PaymentsTab(FinanceHost host, QWidget* parent);

  // Shows a payment dialog modally; true on OK. Tests fill the dialog instead.
  std::function<bool(QDialog&)> ExecDialog;
  void LoadClients(int keepServerId = 0);
  // The tab brought to front: the list read again, on the client of the
  // order open in the main window when another order was opened since the
  // tab was last shown (else on the client chosen here before).
  void Opened();
  // Every figure and list of the tab for the current view.
  void Refresh();
  int CurrentClient() const;  // id_server; 0 without one
  // The outgoing row ("Расход") under the cursor: its opldata.id_index, 0 without one.
  int SelectedPayment() const;
  const BalanceFigures& Figures() const { return m_figures; }
  // The invoice list as shown (its rows in grid order).
  const vls::RowSet& Invoices() const { return m_invoices; }
  QList<int> ChosenInvoices() const;
  // A click on an invoice row: chosen or not (paid invoices never).
  void ToggleInvoice(int row);

  void PayChosen(bool usePrepayment);
  void AddPrepayment();
  void RefundMoney();
  void DeleteIncoming();
  void DeleteOutgoing();
  void SetPaidMark(bool paid);
  void StoreOpeningBalance();
  void SearchClient(const QString& text);
  // "Показать только должников": ticked, every balance is computed again
  // first (unless the ini file says not to), then the list is read again.
  void DebtorsClick();
  // "Фильтр заказов по клиенту": the order list shows the current client's
  // orders while ticked, all again when unticked.
  void OrdersByClient();
  // "Сверка": the stored sums of every listed incoming row and invoice, of
  // the current invoice, of the current incoming row.
  void ReconcileShown();
  void ReconcileInvoice();
  void ReconcileIncoming();
  // "Акт сверки": the act of the current view.
  void ReconciliationAct();
  // "Сверка оплат": the statement of invoices and payments of the current view.
  void PaymentStatement();
  // "Экспорт": the invoice list as shown, into a new workbook.
  void ExportInvoices();
  // The orders of the invoice in this row of the list, in the pop-up beside `at` (global).
  void ShowInvoiceOrders(int row, const QPoint& at);

  QLineEdit* EditSearch;
  QCheckBox* CheckDebtors;
  QCheckBox* CheckOrdersByClient;
  QTableWidget* GridClients;
  QCheckBox* CheckOplPer;
  QDateEdit* BalBeg;
  QDateEdit* BalEnd;
  QCheckBox* CheckClients;
  QLineEdit* EditSaldo;
  QPushButton* ButtonStoreBalance;
  QPushButton* ButtonReconciliationAct;
  QPushButton* ButtonPaymentStatement;
  QPushButton* ButtonSalesReceipt;  // "Чек ордер": the documents menu's sales receipt
  QPushButton* ButtonReconcileShown;
  QPushButton* ButtonReconcileInvoice;
  QPushButton* ButtonExport;
  QAction* ActionReconcileIncoming;
  QComboBox* ComboBoxFopl;
  QLabel* LabelFopl;
  QComboBox* ComboManOpl;
  QLabel* LabelmanOpl;
  QLabel* LabelIncDolg;
  QLabel* LabelDecDolg;
  QLabel* LabelBegSaldo;
  QLabel* LabelPredOpl;
  QLabel* PanelBalance;
  QCheckBox* CheckOpl;
  QTableWidget* GridInvoices;
  QPushButton* ButtonPay;
  QPushButton* ButtonPrepay;
  QPushButton* ButtonSetPaid;
  QPushButton* ButtonClearPaid;
  QLabel* PanelDebit;
  QLabel* LabelPayBalance;
  QTableWidget* GridIncoming;
  QPushButton* ButtonAddPrepayment;
  QPushButton* ButtonRefund;
  QPushButton* ButtonDeleteIncoming;
  QLabel* PanelSpending;
  QLabel* LabelRefunded;
  QTableWidget* GridOutgoing;
  QPushButton* ButtonDeleteOutgoing;
  TInsertComp11* InsertComp11;
  TInsertComp21* InsertComp21;
  TFormViewInfo* FormViewInfo;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Whether the client list has a client for a client's document; tells
  // the user why not when it is empty.
  bool HasClients() const;
  BalanceView View() const;
  void ShowLists();
  QStringList FormNames() const;
  QString FormName(int id) const;
  QString ManagerName(int id) const;
  QString ClientNik(int serverId) const;
  // The client of list row `row` as the documents name the buyer: its
  // company, else its full name, else its nick (catalog::ClientBuyerName).
  QString ClientTitle(int row) const;
  int FormIdOfItem(int item) const;
  void Keep(int clientServer, int invoiceIndex);

  FinanceHost m_host;
  vls::ui::WrappedColumns* m_clientColumns;  // the client list's names whole within the pane
  std::optional<int> m_openedWithOrder;      // the order open when the tab was last shown (its id_zakaz)
  vls::RowSet m_clients;
  vls::RowSet m_invoices;
  vls::RowSet m_incoming;
  vls::RowSet m_outgoing;
  QList<int> m_chosen;  // per invoice row: its id_index when chosen, else 0
  BalanceFigures m_figures;
  int m_invoiceSort = 1;
  QStringList m_invoiceDirections;
  int m_paymentSort = 0;
  QStringList m_paymentDirections;
  bool m_filling = false;
};

}  // namespace vls::finance::ui
