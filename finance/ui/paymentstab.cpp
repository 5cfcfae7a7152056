/*
 * Shows the clients' balances with their invoices and payments, and sends the user's payment
 * commands to the bookkeeping classes. The controls are gathered into one BalanceView, from which
 * Refresh computes the figures and reads the three lists; ShowLists then redraws the grids. Grid
 * rows and record rows share their numbering, so a grid may be filled only together with its row
 * set. A command takes its keys from the current row or from the ticked invoices, writes through
 * PaymentBook or Balances, refreshes, and in several cases restores the selection with Keep.
 * Refreshing rebuilds the ticks in m_chosen, so keys needed later are read beforehand.
 */
#include "finance/ui/paymentstab.h"
#include "images/textids.h"
#include "catalog/textids.h"
#include "orders/textids.h"
#include "clients/textids.h"
#include "stock/textids.h"
#include "print/textids.h"
#include "documents/textids.h"
#include "finance/textids.h"

#include "catalog/clientname.h"
#include "finance/invoicerecords.h"
#include "finance/payments.h"
#include "finance/reconciliation.h"
#include "finance/ui/paymentdialogs.h"
#include "platform/numtext.h"
#include "platform/prompt.h"
#include "platform/settings.h"
#include "platform/ui/daypicker.h"
#include "platform/ui/progresswindow.h"
#include "platform/ui/wrappedrows.h"
#include "shell/commafilter.h"
#include "platform/records/client.h"
#include "platform/records/opldata.h"
#include "platform/records/schetdata.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressDialog>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace client = vls::records::client;
namespace opldata = vls::records::opldata;
namespace schetdata = vls::records::schetdata;

namespace vls::finance::ui {

namespace {

// "The invoice has no client: choose one with "..." on the invoices tab".
constexpr TextId kTextInvoiceWithoutClient = txt::InvoiceNoClientChoose;
// Shown by ExportInvoices, which stops before asking for a document when there are no rows.
constexpr TextId kTextNoInvoicesToExport = txt::NothingExportInvoiceList;  // "Export" with the invoice list empty
constexpr TextId kTextNoClientForDocument =
    txt::ClientListEmptyThere;  // a client's document with the client list empty
// "Проверка должников", the label of the balance recomputation's progress.
constexpr TextId kTextCheckingDebtors = txt::CheckingDebtors;

// What a title click orders each list by (the lists' fixed tables).
const char* const kInvoiceSort[] = {"numschet", "numschet", "id_client", "id_client", "schetdate",
                                    "allprice", "stateopl", "priceopl",  "dateopl"};
// One entry for each of the first four columns of the payment lists. The lists have more columns
// than that, so the header click handler maps the others to entry 0.
const char* const kPaymentSort[] = {"opldate", "allprice", "id_formopl", "prim"};

// These three helpers read one column of one record and convert it. They do not check the row, so
// callers test it against recordCount first or loop within it.
template <class C>
QString Str(const vls::RowSet& rows, int row, const C& column) {
  return vls::variantToString(column.valueAt(rows, row));
}
template <class C>
double Num(const vls::RowSet& rows, int row, const C& column) {
  return vls::variantToDouble(column.valueAt(rows, row));
}
template <class C>
int Int(const vls::RowSet& rows, int row, const C& column) {
  return vls::variantToInt(column.valueAt(rows, row));
}

}  // namespace

// Builds the whole page, then connects it. The connections come last, so setting the defaults
// above them, such as the ticked period, does not start a refresh. No data is read here; the lists
// stay empty until LoadClients runs.
PaymentsTab::PaymentsTab(FinanceHost host, QWidget* parent) : QWidget(parent), m_host(std::move(host)) {
  setObjectName(QStringLiteral("PaymentsTab"));
  // The payment commands run their dialogs through this callable and go on only when it answers
  // true. Replacing it changes how the dialogs are answered without touching the commands.
  ExecDialog = [](QDialog& d) { return d.exec() == QDialog::Accepted; };
  // One direction for each entry of the two sort tables, nine for invoices and four for payments;
  // the sizes must stay equal, since Refresh uses one index for both. A title click flips the
  // direction first, so the first click on a column sorts it ascending.
  for (int i = 0; i < 9; ++i) m_invoiceDirections << QStringLiteral("desc");
  for (int i = 0; i < 4; ++i) m_paymentDirections << QStringLiteral("desc");
  const QDate today = QDate::currentDate();
  auto* split = new QSplitter(this);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(split);

  // Clients.
  auto* left = new QWidget(split);
  auto* l = new QVBoxLayout(left);
  l->addWidget(new QLabel(m_host.T(vls::txt::ClientsOrders), left));
  EditSearch = NamedWidget(new QLineEdit(left), "Edit24");
  EditSearch->setPlaceholderText(m_host.T(vls::txt::Search));
  CheckDebtors = NamedWidget(new QCheckBox(m_host.T(vls::txt::ShowOnlyDebtors), left), "CheckBox3");
  CheckOrdersByClient = NamedWidget(new QCheckBox(m_host.T(vls::txt::FilterOrdersClient), left), "CheckBox4");
  // The filter acts on the order list of the host, so without one the box cannot be used.
  CheckOrdersByClient->setEnabled(m_host.order != nullptr);
  GridClients = RowListGrid(left, "DBGrid17");
  // A long name wraps within its row, the list kept within the pane; the
  // pane widens for a long word, never beyond a quarter of a small screen.
  m_clientColumns = new vls::ui::WrappedColumns(GridClients, 340);
  l->addWidget(EditSearch);
  l->addWidget(CheckDebtors);
  l->addWidget(CheckOrdersByClient);
  l->addWidget(GridClients, 1);

  // Balance panel, invoices and the two payment lists.
  auto* right = new QWidget(split);
  auto* r = new QVBoxLayout(right);
  auto* balance = new QGridLayout;
  // "За период" [от] date [по] date: each word beside its date, as the
  // order lists' period reads.
  CheckOplPer = NamedWidget(new QCheckBox(m_host.T(vls::txt::OverThePeriod), right), "CheckOplPer");
  auto* periodFrom = NamedWidget(new QLabel(m_host.T(vls::txt::From), right), "LabelOplFrom");
  auto* periodTo = NamedWidget(new QLabel(m_host.T(vls::txt::ToOtchform), right), "LabelOplTo");
  CheckOplPer->setChecked(true);
  // The period starts as the whole current month: on 15 February of a leap year it runs from the
  // 1st to the 29th.
  BalBeg = vls::ui::DayPicker(right, "BalBeg", QDate(today.year(), today.month(), 1));
  BalEnd = vls::ui::DayPicker(right, "BalEnd", QDate(today.year(), today.month(), today.daysInMonth()));
  CheckClients = NamedWidget(new QCheckBox(m_host.T(vls::txt::OverallBalance), right), "CheckClients");
  EditSaldo = NamedWidget(new QLineEdit(right), "EditSaldo");
  // The balance is read back with "." as its decimal point.
  vls::shell::InstallCommaToPoint(EditSaldo);
  ButtonStoreBalance = NamedWidget(new QPushButton(m_host.T(vls::txt::StoreBalanceOk), right), "Button1");
  ButtonReconciliationAct = NamedWidget(new QPushButton(m_host.T(vls::txt::InspectionReport), right), "BitBtn29");
  ButtonPaymentStatement = NamedWidget(new QPushButton(m_host.T(vls::txt::PaymentReportFinance), right), "BitBtn39");
  ButtonReconcileShown = NamedWidget(new QPushButton(m_host.T(vls::txt::Reconcile), right), "Button43");
  // The paid-sum check of the whole tab is for the installations that ask
  // for it (any value of the ini key, "0" too); the act is always offered.
  ButtonReconcileShown->setVisible(m_host.settings && !m_host.settings->check_opl.isEmpty());
  ComboBoxFopl = NamedWidget(new QComboBox(right), "ComboBoxFopl");
  // The empty first item stands for no filter. It moves the forms down by one, which View undoes
  // by subtracting 1 from the index.
  ComboBoxFopl->addItem(QString());
  ComboBoxFopl->addItems(FormNames());
  LabelFopl = NamedWidget(new QLabel(right), "LabelFopl");
  // Runs the documents menu's sales receipt; switched on when that command joins.
  ButtonSalesReceipt = NamedWidget(new QPushButton(m_host.T(vls::txt::Check), right), "BitBtn45");
  ButtonSalesReceipt->setEnabled(false);
  ComboManOpl = NamedWidget(new QComboBox(right), "ComboManOpl");
  // The empty item again means no filter. The managers carry their id as item data, because
  // skipping the entry with id 0 breaks the match between item number and position in the host's
  // list.
  ComboManOpl->addItem(QString());
  for (const auto& m : m_host.managers)
    if (m.first != 0) ComboManOpl->addItem(m.second, m.first);
  LabelmanOpl = NamedWidget(new QLabel(right), "LabelmanOpl");
  LabelIncDolg = NamedWidget(new QLabel(right), "LabelIncDolg");
  LabelDecDolg = NamedWidget(new QLabel(right), "LabelDecDolg");
  LabelBegSaldo = NamedWidget(new QLabel(right), "LabelBegSaldo");
  LabelPredOpl = NamedWidget(new QLabel(right), "LabelPredOpl");
  LabelPredOpl->hide();
  PanelBalance = NamedWidget(new QLabel(m_host.T(vls::txt::Balance), right), "Panel83");
  // The client's balance names the client's company, as long as it was
  // typed: it wraps on the panel's line instead of widening the page.
  PanelBalance->setWordWrap(true);
  QFont bold = PanelBalance->font();
  bold.setBold(true);
  PanelBalance->setFont(bold);
  auto* period = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{CheckOplPer, periodFrom, BalBeg, periodTo, BalEnd})
    period->addWidget(w);
  period->addStretch(1);
  balance->addLayout(period, 0, 0, 1, 3);
  balance->addWidget(CheckClients, 0, 3);
  // The client's opening balance, typed here and stored with "ок".
  auto* saldo = new QHBoxLayout;
  auto* saldoLabel = NamedWidget(new QLabel(m_host.T(vls::txt::BeginningBalance), right), "LabelSaldo");
  saldoLabel->setBuddy(EditSaldo);
  saldo->addWidget(saldoLabel);
  saldo->addWidget(EditSaldo, 1);
  balance->addLayout(saldo, 1, 0);
  balance->addWidget(ButtonStoreBalance, 1, 1);
  balance->addWidget(new QLabel(m_host.T(vls::txt::FormPayment), right), 1, 2);
  balance->addWidget(ComboBoxFopl, 1, 3);
  balance->addWidget(LabelFopl, 1, 4);
  balance->addWidget(ButtonSalesReceipt, 1, 5);
  balance->addWidget(LabelBegSaldo, 2, 0, 1, 2);
  balance->addWidget(LabelIncDolg, 2, 2, 1, 2);
  balance->addWidget(LabelDecDolg, 2, 4, 1, 2);
  // The balance on its own line, the check and the two acts under it at the
  // right: long captions of the acts must not widen the panel's columns.
  balance->addWidget(PanelBalance, 3, 0, 1, 6);
  auto* acts = new QHBoxLayout;
  acts->addStretch(1);
  acts->addWidget(ButtonReconcileShown);
  acts->addWidget(ButtonPaymentStatement);
  acts->addWidget(ButtonReconciliationAct);
  balance->addLayout(acts, 4, 0, 1, 6);
  r->addLayout(balance);

  auto* invoiceBar = new QHBoxLayout;
  CheckOpl = NamedWidget(new QCheckBox(m_host.T(vls::txt::ShowUnpaid), right), "CheckOpl");
  ButtonPay = NamedWidget(new QPushButton(m_host.T(vls::txt::Payment2), right), "BitBtn30");
  ButtonPrepay = NamedWidget(new QPushButton(m_host.T(vls::txt::Prepayment2), right), "BitBtn32");
  ButtonSetPaid = NamedWidget(new QPushButton(m_host.T(vls::txt::SetSignPayment), right), "BitBtn38");
  ButtonClearPaid = NamedWidget(new QPushButton(m_host.T(vls::txt::RemoveSignPayment), right), "BitBtn31");
  ButtonReconcileInvoice = NamedWidget(new QPushButton(m_host.T(vls::txt::Reconcile), right), "BitBtn52");
  ButtonExport = NamedWidget(new QPushButton(m_host.T(vls::txt::Export), right), "BitBtn46");
  // Export is carried out by the host's documents, so the button follows their presence;
  // ExportInvoices tests the pointer again.
  ButtonExport->setEnabled(m_host.documents != nullptr);
  invoiceBar->addWidget(new QLabel(m_host.T(vls::txt::Invoices), right));
  invoiceBar->addWidget(CheckOpl);
  invoiceBar->addStretch();
  r->addLayout(invoiceBar);
  // The invoice commands on a row of their own: beside the title they would
  // need more than the tab has next to the order list.
  auto* invoiceCommands = new QHBoxLayout;
  for (QPushButton* b : {ButtonPay, ButtonPrepay, ButtonSetPaid, ButtonClearPaid, ButtonReconcileInvoice, ButtonExport})
    invoiceCommands->addWidget(b);
  invoiceCommands->addStretch();
  r->addLayout(invoiceCommands);
  GridInvoices = RowListGrid(right, "DBGrid19");
  // The right click that opens the pop-up with an invoice's orders is caught on the viewport,
  // where the table receives its mouse events.
  GridInvoices->viewport()->installEventFilter(this);
  r->addWidget(GridInvoices, 2);

  auto* lists = new QHBoxLayout;
  auto* in = new QVBoxLayout;
  auto* inBar = new QHBoxLayout;
  PanelDebit = NamedWidget(new QLabel(m_host.T(vls::txt::Debit), right), "Panel87");
  LabelPayBalance = NamedWidget(new QLabel(right), "Label299");
  ButtonAddPrepayment = NamedWidget(new QPushButton(m_host.T(vls::txt::Prepayment), right), "BitBtn27");
  ButtonRefund = NamedWidget(new QPushButton(m_host.T(vls::txt::Refund), right), "BitBtn43");
  ButtonDeleteIncoming = NamedWidget(new QPushButton(m_host.T(vls::txt::Remove), right), "BitBtn47");
  // The sums on a line of their own above the commands: a sum in millions
  // beside the three buttons would widen the page beyond the screen.
  auto* inSums = new QHBoxLayout;
  inSums->addWidget(PanelDebit);
  inSums->addWidget(LabelPayBalance);
  inSums->addStretch();
  inBar->addStretch();
  for (QPushButton* b : {ButtonAddPrepayment, ButtonRefund, ButtonDeleteIncoming}) inBar->addWidget(b);
  auto* manBar = new QHBoxLayout;
  manBar->addWidget(new QLabel(m_host.T(vls::txt::ManagerPrint), right));
  manBar->addWidget(ComboManOpl);
  manBar->addWidget(LabelmanOpl, 1);
  GridIncoming = RowListGrid(right, "DBGrid22");
  // With this policy a right click opens a menu made of the actions added to the grid, so adding
  // the action is enough and no menu code is needed.
  GridIncoming->setContextMenuPolicy(Qt::ActionsContextMenu);
  ActionReconcileIncoming = new QAction(m_host.T(vls::txt::Reconcile), GridIncoming);
  ActionReconcileIncoming->setObjectName(QStringLiteral("MenuItem2"));
  GridIncoming->addAction(ActionReconcileIncoming);
  in->addLayout(inSums);
  in->addLayout(inBar);
  in->addLayout(manBar);
  in->addWidget(GridIncoming, 1);
  auto* out = new QVBoxLayout;
  auto* outBar = new QHBoxLayout;
  PanelSpending = NamedWidget(new QLabel(m_host.T(vls::txt::Spending), right), "Panel33");
  LabelRefunded = NamedWidget(new QLabel(right), "Label300");
  ButtonDeleteOutgoing = NamedWidget(new QPushButton(m_host.T(vls::txt::Remove), right), "BitBtn28");
  auto* outSums = new QHBoxLayout;
  outSums->addWidget(PanelSpending);
  outSums->addWidget(LabelRefunded);
  outSums->addStretch();
  outBar->addStretch();
  outBar->addWidget(ButtonDeleteOutgoing);
  GridOutgoing = RowListGrid(right, "DBGrid18");
  out->addLayout(outSums);
  out->addLayout(outBar);
  out->addWidget(GridOutgoing, 1);
  lists->addLayout(in, 1);
  lists->addLayout(out, 1);
  r->addLayout(lists, 2);
  split->setStretchFactor(0, 1);
  split->setStretchFactor(1, 4);

  // The dialogs are made once and reused, with Start clearing them before each use. They keep a
  // reference to m_host, so they get the member and not the constructor's argument, which has been
  // moved from.
  InsertComp11 = new TInsertComp11(m_host, this);
  InsertComp21 = new TInsertComp21(m_host, this);
  FormViewInfo = new TFormViewInfo(m_host, this);

  // Shared by the controls that change the view. m_filling is set while LoadClients fills the
  // client grid; without the test, the cell changes of a half-filled grid would start database
  // reads.
  auto refresh = [this] {
    if (!m_filling) Refresh();
  };
  // clicked is sent for the user's clicks and not for setChecked, so code may set these boxes
  // without causing a refresh.
  connect(CheckOplPer, &QCheckBox::clicked, this, refresh);
  connect(CheckClients, &QCheckBox::clicked, this, refresh);
  connect(CheckOpl, &QCheckBox::clicked, this, refresh);
  // editingFinished waits until the date is complete. Reacting to each typed digit would read the
  // lists for dates the user is only passing through.
  for (QDateEdit* d : {BalBeg, BalEnd}) connect(d, &QDateEdit::editingFinished, this, refresh);
  for (QComboBox* c : {ComboBoxFopl, ComboManOpl}) connect(c, qOverload<int>(&QComboBox::activated), this, refresh);
  connect(GridClients, &QTableWidget::currentCellChanged, this, refresh);
  connect(CheckDebtors, &QCheckBox::clicked, this, &PaymentsTab::DebtorsClick);
  connect(CheckOrdersByClient, &QCheckBox::clicked, this, &PaymentsTab::OrdersByClient);
  // A click on a client moves the order filter along while the box is ticked. It is tied to the
  // click and not to the current cell, so a selection made by code leaves the order list alone.
  connect(GridClients, &QTableWidget::cellClicked, this, [this] {
    if (CheckOrdersByClient->isChecked()) OrdersByClient();
  });
  // The apostrophe is not typed into the search.
  connect(EditSearch, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (text.contains(QLatin1Char('\''))) EditSearch->setText(QString(text).remove(QLatin1Char('\'')));
  });
  // textChanged also covers a text set by code, so the search follows the box whichever way it is
  // filled.
  connect(EditSearch, &QLineEdit::textChanged, this, &PaymentsTab::SearchClient);
  connect(ButtonStoreBalance, &QPushButton::clicked, this, &PaymentsTab::StoreOpeningBalance);
  connect(ButtonReconciliationAct, &QPushButton::clicked, this, &PaymentsTab::ReconciliationAct);
  connect(ButtonPaymentStatement, &QPushButton::clicked, this, &PaymentsTab::PaymentStatement);
  connect(ButtonReconcileShown, &QPushButton::clicked, this, &PaymentsTab::ReconcileShown);
  connect(ButtonReconcileInvoice, &QPushButton::clicked, this, &PaymentsTab::ReconcileInvoice);
  connect(ActionReconcileIncoming, &QAction::triggered, this, &PaymentsTab::ReconcileIncoming);
  // A click in any column of the row ticks or unticks the invoice. The pop-up is hidden first, as
  // it may describe another invoice.
  connect(GridInvoices, &QTableWidget::cellClicked, this, [this](int row) {
    FormViewInfo->hide();
    ToggleInvoice(row);
  });
  connect(ButtonExport, &QPushButton::clicked, this, &PaymentsTab::ExportInvoices);
  connect(ButtonPay, &QPushButton::clicked, this, [this] { PayChosen(false); });
  connect(ButtonPrepay, &QPushButton::clicked, this, [this] { PayChosen(true); });
  connect(ButtonSetPaid, &QPushButton::clicked, this, [this] { SetPaidMark(true); });
  connect(ButtonClearPaid, &QPushButton::clicked, this, [this] { SetPaidMark(false); });
  connect(ButtonAddPrepayment, &QPushButton::clicked, this, &PaymentsTab::AddPrepayment);
  connect(ButtonRefund, &QPushButton::clicked, this, &PaymentsTab::RefundMoney);
  connect(ButtonDeleteIncoming, &QPushButton::clicked, this, &PaymentsTab::DeleteIncoming);
  connect(ButtonDeleteOutgoing, &QPushButton::clicked, this, &PaymentsTab::DeleteOutgoing);
  // Orders by the clicked column and turns its direction round. Each column remembers its own
  // direction, so coming back to one flips what it had last. The index is tested because it goes
  // straight into the sort tables.
  connect(GridInvoices->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
    if (column < 0 || column >= m_invoiceDirections.size()) return;
    m_invoiceSort = column;
    m_invoiceDirections[column] =
        m_invoiceDirections[column] == QLatin1String("desc") ? QStringLiteral("asc") : QStringLiteral("desc");
    Refresh();
  });
  // Both payment lists share one sort column and one set of directions, so a click on either title
  // reorders both. A click on column 5 of the incoming list counts as column 0 and flips the date
  // order.
  for (QTableWidget* grid : {GridOutgoing, GridIncoming})
    connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
      // Columns beyond the sort table order by date.
      if (column >= m_paymentDirections.size()) column = 0;
      m_paymentSort = column;
      m_paymentDirections[column] =
          m_paymentDirections[column] == QLatin1String("desc") ? QStringLiteral("asc") : QStringLiteral("desc");
      Refresh();
    });
}

QStringList PaymentsTab::FormNames() const {
  QStringList names;
  for (const auto& f : m_host.paymentForms) names << f.first;
  return names;
}

// Gives an empty text for an id that is not among the host's forms, so a payment with an unlisted
// form still gets its row, with a blank cell.
QString PaymentsTab::FormName(int id) const {
  for (const auto& f : m_host.paymentForms)
    if (f.second == id) return f.first;
  return QString();
}

// Turns a position in the list made by FormNames into the form's id. A position outside the list
// gives 0, which View uses as no form filter: -1 gives 0, and 0 gives the id of the first form.
int PaymentsTab::FormIdOfItem(int item) const {
  return item >= 0 && item < m_host.paymentForms.size() ? m_host.paymentForms[item].second : 0;
}

QString PaymentsTab::ManagerName(int id) const {
  for (const auto& m : m_host.managers)
    if (m.first == id) return m.second;
  return QString();
}

// Looks up one client by server key. ShowLists calls it for each payment row, so long lists mean
// as many lookups. A lookup that does not succeed leaves the text empty and does not stop the
// fill.
QString PaymentsTab::ClientNik(int serverId) const {
  QString nik;
  m_host.Attempt([&] { nik = Balances(*m_host.db).ClientNik(serverId); });
  return nik;
}

QString PaymentsTab::ClientTitle(int row) const {
  // The client as the documents name the buyer: the act and the statement
  // this title heads are documents too.
  return catalog::ClientBuyerName(Str(m_clients, row, client::nik), Str(m_clients, row, client::name),
                                  Str(m_clients, row, client::company));
}

// Refers to the outgoing list alone; a row selected in the incoming list does not count. The
// result is 0 when no row is selected.
int PaymentsTab::SelectedPayment() const {
  const int row = GridOutgoing->currentRow();
  return row >= 0 && row < m_outgoing.recordCount() ? Int(m_outgoing, row, opldata::id_index) : 0;
}

// Returns the server key and not id_client, which SearchClient compares; the two must not be
// mixed. 0 means no row or a client without a key, and the payment commands treat both alike,
// while a negative key is a usable one.
int PaymentsTab::CurrentClient() const {
  const int row = GridClients->currentRow();
  return row >= 0 && row < m_clients.recordCount() ? Int(m_clients, row, client::id_server) : 0;
}

// Reloads the client list for the box. When it has just been ticked, the stored balances may first
// be recomputed, since the choice of debtors rests on them; this happens when the setting is 1 or
// there are no settings. Unticking reloads without recomputing.
void PaymentsTab::DebtorsClick() {
  if (CheckDebtors->isChecked() && (!m_host.settings || m_host.settings->solve_balanceondolg == 1)) {
    // "Расчет": "Проверка должников", client after client.
    QProgressDialog progress(m_host.T(kTextCheckingDebtors), QString(), 0, 100, this);
    progress.setWindowTitle(m_host.T(vls::txt::CalculationStock));
    // A window-modal progress dialog handles events inside setValue, so it repaints while the loop
    // runs and the window below stays blocked. The null text given for the cancel button leaves it
    // without one.
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    progress.setValue(0);
    m_host.Attempt([&] {
      vls::ui::ClosingOnFailure([&] { progress.close(); },
                                [&] {
                                  // The count of clients becomes a percentage in whole numbers: 30
                                  // of 120 gives 25. A total of 0 gives 0 and avoids a division by
                                  // zero.
                                  Balances(*m_host.db).RecomputeAll([&progress](int done, int total) {
                                    progress.setValue(total > 0 ? done * 100 / total : 0);
                                  });
                                });
    });
  }
  LoadClients(CurrentClient());
}

// Passing 0 to the host lifts the filter, which is why an unticked box sends it and a client
// without a key must not: for such a client the order list stays as it was.
void PaymentsTab::OrdersByClient() {
  if (!m_host.order) return;
  if (!CheckOrdersByClient->isChecked()) {
    m_host.FilterOrdersByClient(0);
    return;
  }
  // A client without a server key has no orders to show; one still waiting
  // for its server number (a negative one) has.
  const int client = CurrentClient();
  if (client != 0) m_host.FilterOrdersByClient(client);
}

// Reads the clients again and selects the one with the given server key, or the first row when it
// is no longer listed, for instance after the debtors box was ticked. When the reading fails, the
// old list and selection remain.
void PaymentsTab::LoadClients(int keepServerId) {
  const bool debtors = CheckDebtors->isChecked();
  if (!m_host.Attempt([&] { m_clients = Balances(*m_host.db).PaymentClients(debtors); })) return;
  QList<QStringList> rows;
  int keepRow = 0;
  for (int i = 0; i < m_clients.recordCount(); ++i) {
    rows << QStringList{Str(m_clients, i, Balances::kShownClient), Str(m_clients, i, client::company)};
    if (Int(m_clients, i, client::id_server) == keepServerId) keepRow = i;
  }
  // Filling the grid can move its current cell, and the connected refresh would then read for a
  // row that is not the wanted one. The flag is dropped before the final selection.
  m_filling = true;
  FillGrid(GridClients, {m_host.T(vls::txt::ClientClientwindows), m_host.T(vls::txt::CompanyClientwindows)}, rows);
  m_clientColumns->Fit();
  m_filling = false;
  // Moving to another row already refreshes through the cell signal. The call to Refresh after it
  // covers the cases without such a signal: an empty list, or a current cell that stays where it
  // was.
  if (!rows.isEmpty()) GridClients->setCurrentCell(keepRow, 0);
  Refresh();
}

// Goes to the client of the current order when that order differs from the one seen at the last
// opening. Coming back with the same order keeps the client the user had chosen here. An order
// without a client changes nothing in the selection.
void PaymentsTab::Opened() {
  const int order = m_host.CurrentOrderId();
  int keep = CurrentClient();
  if (!m_openedWithOrder || *m_openedWithOrder != order) {
    const int client = m_host.CurrentOrderClient();
    if (order != 0 && client != 0) keep = client;
  }
  // Stored even when the order had no client, so the next opening with the same order counts as
  // unchanged.
  m_openedWithOrder = order;
  LoadClients(keep);
}

// Selects the client found for the typed text, using the kind of search from the settings or 0
// without them. The search returns an id_client, which is then looked up in the loaded list.
// Without a match the current row stays, so typing on does not lose the selection.
void PaymentsTab::SearchClient(const QString& text) {
  const int kind = m_host.settings ? m_host.settings->type_search : 0;
  int found = 0;
  if (!m_host.Attempt([&] { found = Balances(*m_host.db).FindClient(text, kind); }) || found <= 0) return;
  // A client the list does not show (a store client, group 7) leaves the row.
  for (int i = 0; i < m_clients.recordCount(); ++i)
    if (Int(m_clients, i, client::id_client) == found) {
      GridClients->setCurrentCell(i, 0);
      return;
    }
}

// Takes a snapshot of the filter controls. Refresh, the act and the statement build their view
// here, so the documents follow the same conditions as the screen. Zero in formId or managerId
// means no such filter.
BalanceView PaymentsTab::View() const {
  BalanceView v;
  v.allClients = CheckClients->isChecked();
  v.client = CurrentClient();
  v.period = CheckOplPer->isChecked();
  v.from = BalBeg->date();
  v.to = BalEnd->date();
  // Item 0 is the empty one: it becomes -1 and so id 0. Item 2 becomes 1, the second form of the
  // host's list.
  v.formId = FormIdOfItem(ComboBoxFopl->currentIndex() - 1);
  v.managerId = ComboManOpl->currentIndex() > 0 ? ComboManOpl->currentData().toInt() : 0;
  v.unpaidOnly = CheckOpl->isChecked();
  return v;
}

// Reads the figures and the lists for the current view and rewrites the labels. It is the common
// last step of the commands and also discards the ticks, because ShowLists rebuilds them.
void PaymentsTab::Refresh() {
  const QString& cur = m_host.currency;
  if (m_clients.isEmpty()) {
    m_figures = {};
    LabelPayBalance->setText(m_host.T(vls::txt::PayBalance) + QStringLiteral(" = ") + FixedMoney(0, cur));
    return;
  }
  const BalanceView view = View();
  // The order text is put together from the fixed column table and a direction that is either asc
  // or desc. No typed text enters it, and the index is kept in range by the header click handlers.
  const QString invoiceOrder =
      QString::fromLatin1(kInvoiceSort[m_invoiceSort]) + QLatin1Char(' ') + m_invoiceDirections[m_invoiceSort];
  const QString paymentOrder =
      QString::fromLatin1(kPaymentSort[m_paymentSort]) + QLatin1Char(' ') + m_paymentDirections[m_paymentSort];
  // One view serves the four reads, so the sums and the lists describe the same client, period and
  // filters. If one fails, the method ends here and neither labels nor grids are redrawn.
  if (!m_host.Attempt([&] {
        Balances balances(*m_host.db);
        m_figures = balances.Compute(view);
        m_invoices = balances.Invoices(view, invoiceOrder);
        m_incoming = balances.Incoming(view, paymentOrder);
        m_outgoing = balances.Outgoing(view, paymentOrder);
      }))
    return;
  const BalanceFigures& f = m_figures;
  // Replaces whatever stands in the field, so a typed balance has to be read before anything
  // refreshes; StoreOpeningBalance does so.
  EditSaldo->setText(MoneyText(f.saldo, cur));
  LabelPredOpl->setText(m_host.T(vls::txt::Prepayment) + m_host.Colon() + vls::FloatToSqlText(f.prepayment));
  // All clients over all dates show the typed balances' sum as it is stored;
  // a moved or a single client's opening balance shows two decimals.
  LabelBegSaldo->setText(m_host.T(vls::txt::BalanceBeginningDate) + m_host.Colon() +
                         (view.allClients && !view.period ? MoneyText(f.opening, cur) : FixedMoney(f.opening, cur)));
  LabelmanOpl->setText(m_host.T(vls::txt::Manager) + QStringLiteral("=") +
                       (view.managerId > 0 ? MoneyText(f.byManager, cur) : QString()));
  LabelFopl->setText(view.formId > 0 ? QStringLiteral("=") + MoneyText(f.byForm, cur) : QString());
  LabelIncDolg->setText(m_host.T(vls::txt::DebtIncrease) + m_host.Colon() + MoneyText(f.invoiced, cur));
  LabelDecDolg->setText(m_host.T(vls::txt::DebtReduction) + m_host.Colon() + MoneyText(f.received, cur));
  PanelSpending->setText(m_host.T(vls::txt::Spending) + QStringLiteral("=") + MoneyText(f.applied, cur));
  LabelRefunded->setText(m_host.T(vls::txt::Refund) + QStringLiteral("=") + MoneyText(f.refunded, cur));
  PanelDebit->setText(m_host.T(vls::txt::Debit) + QStringLiteral(" = ") + FixedMoney(f.received, cur));
  // The row is used for the client's title, which is built only when the view is for a single
  // client.
  const int row = GridClients->currentRow();
  PanelBalance->setText(view.allClients
                            ? m_host.T(vls::txt::OverallBalance) + QStringLiteral(" = ") + FixedMoney(f.balance, cur)
                            : m_host.T(vls::txt::ClientsBalance) + QStringLiteral(" ") + ClientTitle(row) +
                                  QStringLiteral(" = ") + FixedMoney(f.balance, cur));
  // An empty style sheet takes the red away again once the balance is back at zero or above.
  PanelBalance->setStyleSheet(f.balance < 0 ? QStringLiteral("color: red") : QString());
  LabelPayBalance->setText(m_host.T(vls::txt::PayBalance) + QStringLiteral(" = ") + FixedMoney(f.rest, cur));
  ShowLists();
}

// Draws the three lists from the row sets read by Refresh. Cells hold formatted text, while later
// commands read their keys from the row sets, so rows must be added in record order and none may
// be left out.
void PaymentsTab::ShowLists() {
  const QString& cur = m_host.currency;
  // m_chosen runs parallel to m_invoices: an entry is 0, or the id_index of a ticked invoice.
  // Building it anew keeps a tick from passing to another invoice that now has the same row.
  m_chosen = QList<int>(m_invoices.recordCount(), 0);
  QList<QStringList> invoices;
  for (int i = 0; i < m_invoices.recordCount(); ++i) {
    // State 1 is shown as paid, 2 as underpaid, and other values, 0 among them, as unpaid.
    const int state = Int(m_invoices, i, schetdata::stateopl);
    invoices << QStringList{QString(),
                            Str(m_invoices, i, schetdata::numschet),
                            Str(m_invoices, i, Balances::kInvoiceNik),
                            Str(m_invoices, i, Balances::kInvoiceClientName),
                            DayText(schetdata::schetdate.valueAt(m_invoices, i)),
                            MoneyText(Num(m_invoices, i, schetdata::allprice), cur),
                            m_host.T(state == 1   ? vls::txt::Paid
                                     : state == 2 ? vls::txt::Underpaid
                                                  : vls::txt::Unpaid),
                            MoneyText(Num(m_invoices, i, Balances::kInvoiceLeft), cur),
                            DayText(schetdata::dateopl.valueAt(m_invoices, i))};
  }
  // The nine columns follow the order of kInvoiceSort, one entry for each. Inserting or moving a
  // column here needs the same change there and in the list of directions, or a title click would
  // sort by something else. Column 0 starts empty and takes the payment mark from ToggleInvoice.
  FillGrid(GridInvoices,
           {m_host.T(vls::txt::Payment3), m_host.T(vls::txt::InvoiceNumber), m_host.T(vls::txt::ClientClientwindows),
            m_host.T(vls::txt::CompanyClientwindows), m_host.T(vls::txt::DateInvoice), m_host.T(vls::txt::AmountOrders),
            m_host.T(vls::txt::Payment), m_host.T(vls::txt::ResidueStock), m_host.T(vls::txt::PaymentsDate)},
           invoices);
  KeepColumnsInSight(GridInvoices, 2, 3);
  QList<QStringList> incoming;
  for (int i = 0; i < m_incoming.recordCount(); ++i)
    incoming << QStringList{DayText(opldata::opldate.valueAt(m_incoming, i)),
                            MoneyText(Num(m_incoming, i, opldata::allprice), cur),
                            FormName(Int(m_incoming, i, opldata::id_formopl)),
                            MoneyText(Num(m_incoming, i, opldata::priceopl), cur),
                            ClientNik(Int(m_incoming, i, opldata::id_client)),
                            ManagerName(Int(m_incoming, i, opldata::id_man)),
                            Str(m_incoming, i, opldata::prim2)};
  FillGrid(GridIncoming,
           {m_host.T(vls::txt::PaymentsDate), m_host.T(vls::txt::AmountOrders), m_host.T(vls::txt::PaymentsForm),
            m_host.T(vls::txt::Spending), m_host.T(vls::txt::ClientClientwindows), m_host.T(vls::txt::ManagerPrint),
            m_host.T(vls::txt::Comments)},
           incoming);
  QList<QStringList> outgoing;
  // The third column joins two text fields with a space, so the invoice reference and the comment
  // share one cell.
  for (int i = 0; i < m_outgoing.recordCount(); ++i)
    outgoing << QStringList{
        DayText(opldata::opldate.valueAt(m_outgoing, i)), MoneyText(Num(m_outgoing, i, opldata::allprice), cur),
        Str(m_outgoing, i, opldata::prim) + QLatin1Char(' ') + Str(m_outgoing, i, opldata::prim2),
        ClientNik(Int(m_outgoing, i, opldata::id_client)), ManagerName(Int(m_outgoing, i, opldata::id_man))};
  FillGrid(GridOutgoing,
           {m_host.T(vls::txt::PaymentsDate), m_host.T(vls::txt::AmountOrders), m_host.T(vls::txt::Invoice),
            m_host.T(vls::txt::ClientClientwindows), m_host.T(vls::txt::ManagerPrint)},
           outgoing);
}

// Drops the zeros and returns the ids in list order. The first one matters to PayChosen, which
// takes the client's name from its row.
QList<int> PaymentsTab::ChosenInvoices() const {
  QList<int> chosen;
  for (int id : m_chosen)
    if (id > 0) chosen << id;
  return chosen;
}

// A paid invoice cannot be ticked, so it does not reach PayChosen. The entry flips between 0 and
// the id: the first click on the invoice with id 57 stores 57, the second puts 0 back.
void PaymentsTab::ToggleInvoice(int row) {
  if (row < 0 || row >= m_chosen.size() || Int(m_invoices, row, schetdata::stateopl) == 1) return;
  m_chosen[row] = m_chosen[row] ? 0 : Int(m_invoices, row, schetdata::id_index);
  // Only the one cell is changed. A refresh would rebuild m_chosen and lose the ticks set so far.
  if (QTableWidgetItem* item = GridInvoices->item(row, 0)) {
    item->setText(m_chosen[row] ? m_host.T(vls::txt::PayFinance) : QString());
    item->setIcon(m_chosen[row] ? MarkIcon() : QIcon());
  }
}

// Restores the selection after a refresh. The client has to come first: moving to its row
// refreshes the page and reads m_invoices anew, and only then are the invoice rows the ones to
// search. A key that is not found leaves the selection as it is.
void PaymentsTab::Keep(int clientServer, int invoiceIndex) {
  for (int i = 0; i < m_clients.recordCount(); ++i)
    if (Int(m_clients, i, client::id_server) == clientServer) {
      // Setting the same row again would at best repeat the refresh just done, so it is skipped.
      if (GridClients->currentRow() != i) GridClients->setCurrentCell(i, 0);
      break;
    }
  for (int i = 0; i < m_invoices.recordCount(); ++i)
    if (Int(m_invoices, i, schetdata::id_index) == invoiceIndex) GridInvoices->setCurrentCell(i, 1);
}

// Pays the ticked invoices. Choices that cannot be paid together are sorted out first, then the
// dialog asks for the money, and last the payment is booked. With nothing ticked it may turn into
// a prepayment instead. The early exits before the dialog write nothing, except for a single
// return invoice, which is posted straight away.
void PaymentsTab::PayChosen(bool usePrepayment) {
  const int client = CurrentClient();
  // The current invoice is remembered by its id and not by its row, since the refresh may reorder
  // the list or drop a row, for example one that has just been paid while only unpaid invoices are
  // shown.
  const int currentRow = GridInvoices->currentRow();
  const int currentInvoice =
      currentRow >= 0 && currentRow < m_invoices.recordCount() ? Int(m_invoices, currentRow, schetdata::id_index) : 0;
  PaymentBook book(*m_host.db, m_host.session, m_host.T(vls::txt::Invoices), m_host.T(vls::txt::Refund));
  InvoiceChoice choice;
  if (!m_host.Attempt([&] { choice = book.Examine(ChosenInvoices()); })) return;
  // One return invoice needs no dialog: it is posted with today's date and the first form of
  // payment, or form 0 when the host has no forms.
  if (choice.invoices.size() == 1 && choice.returnInvoices == 1) {
    m_host.Attempt([&] { book.PostReturnInvoice(choice.invoices.first(), QDate::currentDate(), FormIdOfItem(0)); });
    Refresh();
    return;
  }
  // A return invoice is handled singly, so a choice of several that contains one is refused as a
  // whole; two ordinary invoices pass on.
  if (choice.invoices.size() > 1 && choice.returnInvoices > 0) {
    m_host.prompt->information(m_host.T(vls::txt::Information), m_host.T(vls::txt::PayReturnAccounts));
    return;
  }
  if (choice.invoices.isEmpty()) {
    // Nothing chosen: money in advance when the client has nothing to pay.
    bool open = false;
    m_host.Attempt([&] { open = book.HasOpenInvoices(client); });
    // Unpaid invoices may exist although the list does not show them, because of the period for
    // instance, so the book is asked as well. An empty list leads to the prepayment whatever the
    // answer was; open starts as false, so a failed question leads there too.
    if (m_invoices.isEmpty() || !open) {
      AddPrepayment();
      Keep(client, currentInvoice);
    } else {
      m_host.prompt->information(m_host.T(vls::txt::Information), m_host.T(vls::txt::HighlightInvoicesPayment));
    }
    return;
  }
  // Chosen invoices are paid for their own client, whichever client row the
  // list shows (all clients, another client chosen since).
  if (choice.mixedClients) {
    m_host.prompt->information(m_host.T(vls::txt::Information), m_host.T(vls::txt::UnablePayInvoices));
    return;
  }
  // This is the client of the invoices themselves, so a selected client row does not make up for a
  // missing one.
  if (choice.client == 0) {
    // An invoice of an order whose client is not in the client base: its
    // client is chosen on the invoices tab first.
    m_host.prompt->information(m_host.T(vls::txt::Information), m_host.T(kTextInvoiceWithoutClient));
    return;
  }
  // The name comes from the invoice's row, since the client row may belong to somebody else.
  // Without a company name the short one is shown.
  QString clientName;
  for (int i = 0; i < m_invoices.recordCount(); ++i)
    if (Int(m_invoices, i, schetdata::id_index) == choice.invoices.first()) {
      clientName = Str(m_invoices, i, Balances::kInvoiceClientName);
      if (clientName.isEmpty()) clientName = Str(m_invoices, i, Balances::kInvoiceNik);
    }
  // The dialog calls this back for each form the user looks at. It refers to book and choice,
  // which live in this method, and that holds because the dialog is run before the method returns.
  // Items match FormIdOfItem directly here, as the dialog's list has no empty first item. A failed
  // lookup counts as no prepayment.
  InsertComp11->Start(usePrepayment, clientName, choice.due, FormNames(), [&](int item) {
    double available = 0;
    m_host.Attempt([&] { available = book.PrepaymentAvailable(choice.client, FormIdOfItem(item)); });
    return available;
  });
  if (!ExecDialog(*InsertComp11)) return;
  PaymentEntry entry;
  entry.amount = vls::LeadingNumber(InsertComp11->Editallprice->text());
  entry.formId = FormIdOfItem(InsertComp11->Combofopl->currentIndex());
  entry.formName = InsertComp11->Combofopl->currentText();
  entry.day = InsertComp11->BalBeg->date();
  entry.note = InsertComp11->EditPrim->text().trimmed();
  // This is the part that counts: FormChosen has left it at 0 when the box is unticked, even if
  // the client has open money.
  const double prepayment = InsertComp11->PrepaymentAvailable;
  // The box of the dialog decides, whichever command opened it.
  usePrepayment = InsertComp11->CheckUsePrepayment->isChecked();
  // New money or prepayment must cover something. An amount of 0 with 300 of prepayment goes on,
  // while 0 with 0 is refused. The margin of 0.001 keeps rounding remains from passing as a
  // payment.
  if (entry.amount + prepayment <= 0.001) {
    m_host.prompt->information(m_host.T(vls::txt::Information), m_host.T(vls::txt::PaymentCannotBeZero));
    Refresh();
    Keep(client, currentInvoice);
    return;
  }
  // The typed amount and the prepayment are both given to the question, since together they pay
  // the invoices. Answering no leaves the method before anything is written and without a refresh,
  // so the ticks remain for another try.
  const PaymentQuestion question = PaymentBook::QuestionFor(choice.due, entry.amount, prepayment);
  if (question == PaymentQuestion::MoreThanDue && !m_host.Ask(m_host.T(vls::txt::PaymentExceedsAmount))) return;
  if (question == PaymentQuestion::LessThanDue && !m_host.Ask(m_host.T(vls::txt::PaymentLessTotal))) return;
  PaymentBook::PayResult paid;
  m_host.RunOnOrders([&] {
    // The prepayment is used when the box is ticked and there is more than a rounding remainder to
    // use. The result is kept outside the lambda, because the missing server key is reported after
    // the work is over.
    paid = book.PayInvoices(choice, entry, usePrepayment && prepayment > 0.001);
    return true;
  });
  // "Ошибка связи с сервером": the new money could not be numbered, so it was not recorded.
  if (paid.noServerKey) m_host.prompt->warning(m_host.T(vls::txt::Information), m_host.T(vls::txt::ConnectionError));
  Refresh();
  Keep(client, currentInvoice);
}

// Books money received in advance for the client of the current row, also in the view of all
// clients. PayChosen comes here too when there is nothing to pay.
void PaymentsTab::AddPrepayment() {
  const int client = CurrentClient();
  if (m_clients.isEmpty() || client == 0) return;
  InsertComp21->Start(m_host.T(vls::txt::Prepayment), FormNames());
  if (!ExecDialog(*InsertComp21)) return;
  const QDate day = InsertComp21->DateP->date();
  if (!day.isValid()) {
    m_host.prompt->information(m_host.T(vls::txt::Information), m_host.T(vls::txt::DateInvalid));
    return;
  }
  // The text is kept beside the number because the note repeats the amount as typed: 500.50 stays
  // 500.50 there, followed by the currency.
  const QString typed = InsertComp21->Editnumord->text();
  PaymentEntry entry{vls::LeadingNumber(typed), FormIdOfItem(InsertComp21->Combofopl->currentIndex()),
                     InsertComp21->Combofopl->currentText(), day, InsertComp21->EditLAll->text()};
  // Zero and negative amounts end the command quietly; money going back has its own command.
  if (entry.amount <= 0) return;
  const QString note = m_host.T(vls::txt::Payment) + QLatin1Char(' ') + typed + QLatin1Char(' ') + m_host.currency;
  m_host.Attempt([&] { PaymentBook(*m_host.db, m_host.session).AddPrepayment(client, entry, note); });
  Refresh();
}

// Returns money to the client of the current row. The book reports how much it could return, which
// may be less than was asked, and the user is told of the difference.
void PaymentsTab::RefundMoney() {
  const int client = CurrentClient();
  if (m_clients.isEmpty() || client == 0) return;
  InsertComp21->Start(m_host.T(vls::txt::Refund), FormNames());
  if (!ExecDialog(*InsertComp21)) return;
  // The sign is dropped, so 200 and -200 both ask for a refund of 200.
  PaymentEntry entry{std::fabs(vls::LeadingNumber(InsertComp21->Editnumord->text())),
                     FormIdOfItem(InsertComp21->Combofopl->currentIndex()), InsertComp21->Combofopl->currentText(),
                     InsertComp21->DateP->date(), InsertComp21->EditLAll->text()};
  if (entry.amount <= 0) return;
  double refunded = 0;
  if (!m_host.Attempt([&] { refunded = PaymentBook(*m_host.db, m_host.session).Refund(client, entry); })) return;
  // A shortfall above 0.01 is reported: asked for 500 with 300 returned, the message names 300;
  // with nothing returned it says there is no money to return. A smaller difference is taken as
  // rounding.
  if (entry.amount - refunded > 0.01)
    m_host.prompt->information(m_host.T(vls::txt::Information),
                               refunded > 0 ? m_host.T(vls::txt::Returned) + vls::FloatToSqlText(Cents(refunded))
                                            : m_host.T(vls::txt::NoArrivalBalanceReturn));
  Refresh();
}

// The row is tested before the question, so nobody is asked to confirm a deletion without a
// selected payment. The payment is named to the book by its id_index.
void PaymentsTab::DeleteIncoming() {
  const int row = GridIncoming->currentRow();
  if (row < 0 || row >= m_incoming.recordCount() || !m_host.Ask(m_host.T(vls::txt::Delete))) return;
  m_host.Attempt(
      [&] { PaymentBook(*m_host.db, m_host.session).DeleteIncoming(Int(m_incoming, row, opldata::id_index)); });
  Refresh();
}

// The counterpart for the outgoing list, with a book call of its own, so the two kinds of payment
// must not be exchanged.
void PaymentsTab::DeleteOutgoing() {
  const int row = GridOutgoing->currentRow();
  if (row < 0 || row >= m_outgoing.recordCount() || !m_host.Ask(m_host.T(vls::txt::Delete))) return;
  m_host.Attempt(
      [&] { PaymentBook(*m_host.db, m_host.session).DeleteOutgoing(Int(m_outgoing, row, opldata::id_index)); });
  Refresh();
}

// Works on the current row and ignores the ticks. The mark is set or removed for today's date
// after a confirmation, and no amount is asked for.
void PaymentsTab::SetPaidMark(bool paid) {
  const int row = GridInvoices->currentRow();
  if (row < 0 || row >= m_invoices.recordCount()) return;
  if (!m_host.Ask(m_host.T(paid ? vls::txt::SetMarkPayment : vls::txt::RemoveMarkPayment))) return;
  // Both keys are read before the refresh replaces the row sets; Keep needs them afterwards to
  // find the same client and invoice.
  const int client = CurrentClient();
  const int invoice = Int(m_invoices, row, schetdata::id_index);
  m_host.RunOnOrders([&] {
    PaymentBook(*m_host.db, m_host.session).SetPaidMark(invoice, paid, QDate::currentDate());
    return true;
  });
  Refresh();
  Keep(client, invoice);
}

// Stores the typed balance for the selected client. In the view of all clients the field shows a
// common figure that belongs to no single client, so nothing is stored there.
void PaymentsTab::StoreOpeningBalance() {
  if (CheckClients->isChecked() || CurrentClient() == 0) return;
  // A text that is no number is refused rather than stored as 0.
  const std::optional<double> saldo = Balances::ParseOpeningBalance(EditSaldo->text(), m_host.currency);
  if (!saldo) {
    m_host.prompt->warning(m_host.T(vls::txt::Information), m_host.T(vls::txt::OpeningBalanceMustNumber));
    return;
  }
  const int client = CurrentClient();
  m_host.Attempt([&] { Balances(*m_host.db).StoreOpeningBalance(client, *saldo); });
  // The clients are loaded again and not just refreshed, since the new balance may change who
  // counts as a debtor; the refresh follows from there.
  LoadClients(client);
}

// The message names the debtors box by its caption, because a ticked box is one way for the list
// to become empty. Both client documents ask this before they touch the current row.
bool PaymentsTab::HasClients() const {
  if (!m_clients.isEmpty()) return true;
  m_host.prompt->information(m_host.T(vls::txt::Information),
                             m_host.T(kTextNoClientForDocument).arg(CheckDebtors->text()));
  return false;
}

// Prints the act for the view now set. The opening balance is the one computed by the last
// Refresh, so it fits the rows as long as each change of the controls is followed by a refresh.
void PaymentsTab::ReconciliationAct() {
  if (!m_host.documents || !HasClients()) return;
  QList<QVariantList> rows;
  if (!m_host.Attempt([&] {
        rows = ReconciliationRows(
            *m_host.db, View(), m_figures.opening, [this](vls::TextId n) { return m_host.T(n); },
            [this](int id) { return FormName(id); });
      }))
    return;
  const int row = GridClients->currentRow();
  // An empty name stands for all clients and is given to both the document and its heading.
  const QString client = CheckClients->isChecked() ? QString() : ClientTitle(row);
  m_host.documents->PrintAct(rows, client,
                             ReconciliationHeading(View(), client, [this](vls::TextId n) { return m_host.T(n); }));
}

// Like the act, it takes the opening balance from the last Refresh. Whether all clients are meant
// is read once and passed on, so the cells' company and the printed document agree.
void PaymentsTab::PaymentStatement() {
  if (!m_host.documents || !HasClients()) return;
  const bool all = CheckClients->isChecked();
  const QString company = all ? QString() : ClientTitle(GridClients->currentRow());
  QList<StatementCell> cells;
  if (!m_host.Attempt(
          [&] { cells = PaymentStatementCells(*m_host.db, View(), company, m_figures.opening, m_host.currency); }))
    return;
  m_host.documents->PrintStatement(cells, company, all);
}

// Checks the rows now listed, so the period and the other filters limit what is recounted.
// Payments and invoices are named by id_server here, unlike the id_index used for deleting and
// marking.
void PaymentsTab::ReconcileShown() {
  QList<int> incoming, invoices;
  for (int i = 0; i < m_incoming.recordCount(); ++i) incoming << Int(m_incoming, i, opldata::id_server);
  for (int i = 0; i < m_invoices.recordCount(); ++i) invoices << Int(m_invoices, i, schetdata::id_server);
  m_host.Attempt([&] { PaymentBook(*m_host.db, m_host.session).ReconcileSums(incoming, invoices); });
  Refresh();
}

// Recounts the paid sum of the current invoice alone. The book expects the server key for this,
// not the id_index kept in m_chosen.
void PaymentsTab::ReconcileInvoice() {
  const int row = GridInvoices->currentRow();
  if (row < 0 || row >= m_invoices.recordCount()) return;
  m_host.Attempt(
      [&] { PaymentBook(*m_host.db, m_host.session).RecountInvoicePaid(Int(m_invoices, row, schetdata::id_server)); });
  Refresh();
}

// Recounts how much of the selected incoming payment has been used, again by its server key.
void PaymentsTab::ReconcileIncoming() {
  const int row = GridIncoming->currentRow();
  if (row < 0 || row >= m_incoming.recordCount()) return;
  m_host.Attempt(
      [&] { PaymentBook(*m_host.db, m_host.session).RecountIncomingUsed(Int(m_incoming, row, opldata::id_server)); });
  Refresh();
}

void PaymentsTab::ExportInvoices() {
  if (!m_host.documents) return;
  // An empty list would give an empty workbook, or nothing at all: the user
  // hears why there is nothing to export.
  if (m_invoices.isEmpty()) {
    m_host.prompt->information(m_host.T(vls::txt::Information), m_host.T(kTextNoInvoicesToExport));
    return;
  }
  // The cells are made from the rows already read, so the export has the filters and the order
  // seen on the screen.
  m_host.documents->ExportInvoiceList(InvoiceListCells(m_invoices, [this](vls::TextId n) { return m_host.T(n); }));
  // The list was walked to its end.
  GridInvoices->setCurrentCell(m_invoices.recordCount() - 1,
                               GridInvoices->currentColumn() < 0 ? 1 : GridInvoices->currentColumn());
}

// Shows the orders of one invoice beside the point clicked, given in screen coordinates. A failed
// read leaves the pop-up untouched.
void PaymentsTab::ShowInvoiceOrders(int row, const QPoint& at) {
  if (row < 0 || row >= m_invoices.recordCount()) return;
  QList<QStringList> orders;
  if (!m_host.Attempt([&] {
        orders = InvoiceRecords(*m_host.db, m_host.session)
                     .OrdersOf(Int(m_invoices, row, schetdata::id_index), m_host.T(vls::txt::C), m_host.currency);
      }))
    return;
  // An invoice without lines shows the pop-up as it was.
  if (!orders.isEmpty()) FormViewInfo->Fill(orders);
  // Moved 30 to the right and 10 down, so the window does not open under the pointer: a click at
  // 400, 300 puts its corner at 430, 310.
  FormViewInfo->move(at + QPoint(30, 10));
  FormViewInfo->show();
  FormViewInfo->raise();
}

// Opens the orders on a right click in the invoice list. The event is passed on afterwards, so the
// table still handles the release itself.
bool PaymentsTab::eventFilter(QObject* watched, QEvent* event) {
  if (watched == GridInvoices->viewport() && event->type() == QEvent::MouseButtonRelease) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::RightButton && !m_invoices.isEmpty()) {
      // The position is relative to the viewport, which is what indexAt expects. The clicked row
      // becomes current first; a click below the last row finds no index, and the orders of the
      // row already current are shown.
      const QModelIndex under = GridInvoices->indexAt(mouse->position().toPoint());
      if (under.isValid()) GridInvoices->setCurrentCell(under.row(), under.column());
      ShowInvoiceOrders(GridInvoices->currentRow(), mouse->globalPosition().toPoint());
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace vls::finance::ui

#include "moc_paymentstab.cpp"
