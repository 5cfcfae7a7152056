/*
 * Shows the list of invoices beside the contents of the selected one, and runs the commands that
 * create, change, fill and delete them. Load reads the list, Show fills the grid and picks a row,
 * CurrentChanged fills the editors from that row, and BuildContents works out the lines and the
 * total. Grid rows and m_rows share one index, as do the contents grid and m_contents.rows, so
 * neither grid may be reordered on its own. Commands write through InvoiceRecords inside Attempt
 * or RunOnOrders, and those that change the list or the contents reload afterwards with the
 * invoice to keep selected. Accept saves what the editors and the last built contents hold, so
 * these must be up to date before it runs.
 */
#include "finance/ui/invoicestab.h"

#include "images/textids.h"
#include "catalog/textids.h"
#include "orders/textids.h"
#include "clients/textids.h"
#include "stock/textids.h"
#include "calc/textids.h"
#include "documents/textids.h"
#include "finance/textids.h"
#include "finance/invoicerecords.h"
#include "platform/daynumber.h"
#include "platform/daytext.h"
#include "platform/numtext.h"
#include "platform/prompt.h"
#include "platform/settings.h"
#include "platform/ui/daypicker.h"
#include "platform/daytext.h"
#include "platform/records/schetdata.h"
#include "platform/records/client.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace client = vls::records::client;
namespace schetdata = vls::records::schetdata;

namespace vls::finance::ui {

namespace {
// The client's and the company's columns of the list.
constexpr int kListedClient = 2, kListedCompany = 3;
}  // namespace

InvoicesTab::InvoicesTab(FinanceHost host, QWidget* parent) : QWidget(parent), m_host(std::move(host)) {
  setObjectName(QStringLiteral("InvoicesTab"));
  const QDate today = QDate::currentDate();
  auto* split = new QSplitter(this);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(split);

  // Left: tool bar, search, period and list.
  auto* left = new QWidget(split);
  auto* l = new QVBoxLayout(left);
  auto* tools = new QHBoxLayout;
  ToolButton_new_invoice = new QToolButton(left);
  ToolButton_new_invoice->setObjectName(QStringLiteral("ToolButton_new_invoice"));
  ToolButton_new_invoice->setText(m_host.T(vls::txt::AddInvoice));
  ToolButton_new_invoice->setToolTip(m_host.T(vls::txt::AddInvoice));
  ToolButton_del_invoice = new QToolButton(left);
  ToolButton_del_invoice->setObjectName(QStringLiteral("ToolButton_del_invoice"));
  ToolButton_del_invoice->setText(m_host.T(vls::txt::DeleteInvoice));
  ToolButton_del_invoice->setToolTip(m_host.T(vls::txt::DeleteInvoice));
  // Two commands the tab's tool bar keeps out of sight; the shipping tab
  // offers them for the invoice selected here.
  ToolButtonPrint = NamedWidget(new QToolButton(left), "ToolButton75");
  ToolButtonPrint->setText(m_host.T(vls::txt::MakeInvoice));
  ToolButtonPrint->setToolTip(m_host.T(vls::txt::MakeInvoice));
  ToolButtonPrint->hide();
  ToolButtonDone = NamedWidget(new QToolButton(left), "ToolButton71");
  ToolButtonDone->setText(m_host.T(vls::txt::Done));
  ToolButtonDone->setToolTip(m_host.T(vls::txt::Done));
  ToolButtonDone->hide();
  tools->addWidget(ToolButton_new_invoice);
  tools->addWidget(ToolButton_del_invoice);
  tools->addWidget(ToolButtonPrint);
  tools->addWidget(ToolButtonDone);
  tools->addStretch();
  l->addLayout(tools);
  auto* search = new QHBoxLayout;
  EditsearchR = new QLineEdit(left);
  EditsearchR->setObjectName(QStringLiteral("EditsearchR"));
  ComboSearchBy = new QComboBox(left);
  ComboSearchBy->setObjectName(QStringLiteral("ComboBox7"));
  // The position of an item is the search kind that FilterOf passes on: 0 number, 1 client, 2
  // company, and 3 for the blank entry, so the order must match what the list query expects.
  ComboSearchBy->addItems({m_host.T(vls::txt::SearchInvoiceNo), m_host.T(vls::txt::SearchClient2),
                           m_host.T(vls::txt::SearchCompany), QString()});
  ButtonSearch = new QPushButton(m_host.T(vls::txt::Search), left);
  ButtonSearch->setObjectName(QStringLiteral("SpeedButton2"));
  search->addWidget(EditsearchR, 1);
  search->addWidget(ComboSearchBy);
  search->addWidget(ButtonSearch);
  l->addLayout(search);
  auto* period = new QHBoxLayout;
  CheckBegS1 = new QCheckBox(m_host.T(vls::txt::OverPeriod), left);
  CheckBegS1->setObjectName(QStringLiteral("CheckBegS1"));
  // The boxes and dates get their start values, the last seven days up to today, before any signal
  // is connected, so building the tab does not load the list.
  CheckBegS1->setChecked(true);
  DateBegS1 = vls::ui::DayPicker(left, "DateBegS1", today.addDays(-7));
  // "За период от" date "по" date: the end's box names its end.
  CheckEndS1 = new QCheckBox(m_host.T(vls::txt::ToReports), left);
  CheckEndS1->setObjectName(QStringLiteral("CheckEndS1"));
  CheckEndS1->setChecked(true);
  DateEndS1 = vls::ui::DayPicker(left, "DateEndS1", today);
  period->addWidget(CheckBegS1);
  period->addWidget(DateBegS1);
  period->addWidget(CheckEndS1);
  period->addWidget(DateEndS1);
  period->addStretch();
  l->addLayout(period);
  GridInvoices = RowListGrid(left, "DBGrid2");
  l->addWidget(GridInvoices, 1);

  // Right: the selected invoice.
  auto* right = new QWidget(split);
  auto* r = new QVBoxLayout(right);
  LabelHeading = new QLabel(right);
  LabelHeading->setObjectName(QStringLiteral("Label55"));
  QFont bold = LabelHeading->font();
  bold.setBold(true);
  LabelHeading->setFont(bold);
  // Client names and order numbers are stored text; a long notice wraps.
  LabelHeading->setTextFormat(Qt::PlainText);
  LabelHeading->setWordWrap(true);
  r->addWidget(LabelHeading);
  auto* fields = new QHBoxLayout;
  EditNumSchet = new QLineEdit(right);
  EditNumSchet->setObjectName(QStringLiteral("EditNumSchet"));
  DateSchet = vls::ui::DayPicker(right, "DateSchet", today);
  EditCompany = new QLineEdit(right);
  EditCompany->setObjectName(QStringLiteral("Edit16"));
  EditCompany->setReadOnly(true);
  ButtonChangeClient = new QPushButton(QStringLiteral("..."), right);
  ButtonChangeClient->setObjectName(QStringLiteral("BitBtn15"));
  ButtonChangeClient->setToolTip(m_host.T(vls::txt::ChangeClient));
  // Beside the list the row is short of room: the number and the button take
  // what they show, the company's name the rest.
  ButtonChangeClient->setFixedWidth(32);
  EditNumSchet->setMaximumWidth(EditNumSchet->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 16);
  fields->addWidget(new QLabel(m_host.T(vls::txt::InvoiceNo2), right));
  fields->addWidget(EditNumSchet);
  fields->addWidget(new QLabel(m_host.T(vls::txt::PayDate), right));
  fields->addWidget(DateSchet);
  fields->addWidget(new QLabel(m_host.T(vls::txt::CompanyClientwindows), right));
  fields->addWidget(EditCompany, 1);
  fields->addWidget(ButtonChangeClient);
  r->addLayout(fields);
  auto* commands = new QHBoxLayout;
  ButtonApply = new QPushButton(m_host.T(vls::txt::Apply), right);
  ButtonApply->setObjectName(QStringLiteral("BitBtn13"));
  ButtonAddOrder = new QPushButton(m_host.T(vls::txt::AddOrder2), right);
  ButtonAddOrder->setObjectName(QStringLiteral("BitBtn16"));
  ButtonExcelInvoice = new QPushButton(m_host.T(vls::txt::MakeExcelInvoice), right);
  ButtonExcelInvoice->setObjectName(QStringLiteral("BitBtn17"));
  ButtonExcelInvoice->setEnabled(CanPrint());
  ButtonDone = new QPushButton(m_host.T(vls::txt::Done), right);
  ButtonDone->setObjectName(QStringLiteral("BitBtn14"));
  ButtonDone->hide();
  // This box and the payment date below are hidden and stand in no layout, yet they carry data:
  // CurrentChanged fills them from the invoice and Accept writes them back.
  ComboPaid = new QComboBox(right);
  ComboPaid->setObjectName(QStringLiteral("ComboBox6"));
  ComboPaid->addItems({m_host.T(vls::txt::Unpaid), m_host.T(vls::txt::Paid)});
  ComboPaid->hide();
  DateOpl = vls::ui::DayPicker(right, "DateOpl", today);
  DateOpl->hide();
  Checkeasy_schet = new QCheckBox(m_host.T(vls::txt::EasyView), right);
  Checkeasy_schet->setObjectName(QStringLiteral("Checkeasy_schet"));
  // The flag is shared through a pointer with the other holders of the host, and it must not be
  // null here.
  Checkeasy_schet->setChecked(*m_host.simplified);
  commands->addWidget(ButtonApply);
  commands->addWidget(ButtonAddOrder);
  commands->addWidget(ButtonExcelInvoice);
  commands->addWidget(Checkeasy_schet);
  commands->addStretch();
  r->addLayout(commands);
  r->addWidget(new QLabel(m_host.T(vls::txt::InvoiceContents), right));
  StringSchet = RowListGrid(right, "StringSchet");
  // The Delete key reaches RemoveSelectedLine through eventFilter, while the context menu goes
  // through RemoveLineFromMenu, which may also save the invoice.
  StringSchet->installEventFilter(this);
  StringSchet->setContextMenuPolicy(Qt::ActionsContextMenu);
  ActionRemoveLine = new QAction(m_host.T(vls::txt::Remove), StringSchet);
  ActionRemoveLine->setObjectName(QStringLiteral("N27"));
  StringSchet->addAction(ActionRemoveLine);
  r->addWidget(StringSchet, 1);
  auto* totals = new QHBoxLayout;
  totals->addStretch();
  totals->addWidget(new QLabel(m_host.T(vls::txt::TotalEditor), right));
  LabelTotal = new QLabel(right);
  LabelTotal->setObjectName(QStringLiteral("Label111"));
  totals->addWidget(LabelTotal);
  r->addLayout(totals);
  split->setStretchFactor(0, 2);
  split->setStretchFactor(1, 3);

  connect(ToolButton_new_invoice, &QToolButton::clicked, this, &InvoicesTab::NewInvoice);
  connect(ToolButton_del_invoice, &QToolButton::clicked, this, &InvoicesTab::DeleteInvoice);
  connect(ButtonSearch, &QPushButton::clicked, this, &InvoicesTab::LoadList);
  connect(EditsearchR, &QLineEdit::returnPressed, this, &InvoicesTab::LoadList);
  // textEdited comes from the user's edits and not from setText, so the correction below does not
  // call this handler again.
  connect(EditsearchR, &QLineEdit::textEdited, this, [this](const QString& text) {
    // The apostrophe is never typed into a search.
    if (text.contains(QLatin1Char('\''))) EditsearchR->setText(QString(text).remove(QLatin1Char('\'')));
  });
  for (QCheckBox* box : {CheckBegS1, CheckEndS1}) connect(box, &QCheckBox::toggled, this, &InvoicesTab::LoadList);
  for (QDateEdit* d : {DateBegS1, DateEndS1}) connect(d, &QDateEdit::editingFinished, this, &InvoicesTab::LoadList);
  // While Show refills the grid, m_filling mutes this handler; otherwise the detail would be built
  // for a cell that is only passing through.
  connect(GridInvoices, &QTableWidget::currentCellChanged, this, [this] {
    if (!m_filling) CurrentChanged();
  });
  connect(ButtonChangeClient, &QPushButton::clicked, this, &InvoicesTab::ChangeClient);
  connect(ButtonApply, &QPushButton::clicked, this, &InvoicesTab::Accept);
  connect(ButtonAddOrder, &QPushButton::clicked, this, &InvoicesTab::AddOrders);
  // The document prints the invoice last shown, as the contents hold it.
  connect(ButtonExcelInvoice, &QPushButton::clicked, this, &InvoicesTab::PrintShown);
  connect(ToolButtonPrint, &QToolButton::clicked, this, &InvoicesTab::PrintShown);
  connect(ToolButtonDone, &QToolButton::clicked, this, [this] { Ready(true); });
  connect(ActionRemoveLine, &QAction::triggered, this, &InvoicesTab::RemoveLineFromMenu);
  connect(ButtonDone, &QPushButton::clicked, this, [this] { Ready(false); });
  // `activated` is sent for the user's choice only. When CurrentChanged sets the index from a
  // stored invoice, the payment date is therefore not overwritten with today.
  connect(ComboPaid, qOverload<int>(&QComboBox::activated), this, [this](int item) {
    if (item == 1) DateOpl->setDate(QDate::currentDate());
  });
  connect(DateOpl, &QDateEdit::editingFinished, this, &InvoicesTab::Accept);
  // The shared flag is set before Rebuild, because Builder reads it when the contents are made
  // again; the other way round would show the former view.
  connect(Checkeasy_schet, &QCheckBox::clicked, this, [this](bool on) {
    *m_host.simplified = on;
    if (m_host.services) m_host.services->StoreSimplified(on);
    Rebuild();
  });
  // Row -1 comes when the grid loses its current cell, as during a refill, and is ignored here. It
  // is CurrentChanged that drops the chosen line when an invoice is shown.
  connect(StringSchet, &QTableWidget::currentCellChanged, this, [this](int row) {
    if (row >= 0) m_selectedContentsRow = row;
  });
}

// Gives the id_index of the selected row, or 0 when no row is current or the row lies outside the
// rows read. Callers treat 0 as nothing selected and leave without writing.
int InvoicesTab::CurrentInvoice() const {
  const int row = GridInvoices->currentRow();
  if (row < 0 || row >= m_rows.recordCount()) return 0;
  return vls::variantToInt(schetdata::id_index.valueAt(m_rows, row));
}

// The two indexes differ after a failed build: the selection has moved to the new invoice, but
// m_contents still belongs to the former one. The caller then gets a default result.
vls::documents::ui::SelectedInvoice InvoicesTab::Selected() const {
  vls::documents::ui::SelectedInvoice out;
  const int row = GridInvoices->currentRow();
  const int index = CurrentInvoice();
  // A total left by another invoice is never handed out as this one's.
  if (index <= 0 || index != m_contentsInvoice) return out;
  out.index = index;
  out.number = vls::variantToString(schetdata::numschet.valueAt(m_rows, row));
  out.total = m_contents.total;
  out.estimates = m_contents.data;
  return out;
}

// Key 0 stands for no invoice to keep, so Show falls back to the first row.
void InvoicesTab::LoadList() { Load(0, false); }

void InvoicesTab::Reload(int keep) { Load(keep, true); }

void InvoicesTab::Load(int keep, bool always) {
  // Two outcomes are kept apart below. A database failure ends the load with the list as it was. A
  // query that succeeds but leaves `rows` unset ends it too, unless `always` is set: then a second
  // query with a default filter fetches the list, so that a write becomes visible.
  ListFilter filter = FilterOf(EditsearchR, ComboSearchBy, CheckBegS1, DateBegS1, CheckEndS1, DateEndS1);
  std::optional<vls::RowSet> rows;
  if (!m_host.Attempt([&] { rows = InvoiceRecords(*m_host.db, m_host.session).List(filter); })) return;
  // A search without a kind keeps the list; after a write the list is read anew.
  if (!rows && (!always || !m_host.Attempt([&] { rows = InvoiceRecords(*m_host.db, m_host.session).List({}); })))
    return;
  Show(*rows, keep);
}

void InvoicesTab::Opened() {
  // The selected invoice is the fallback. If the current order belongs to an invoice, that one is
  // selected instead; a failed lookup is told and the list is still reloaded with the fallback.
  int keep = CurrentInvoice();
  if (m_host.order)
    m_host.Attempt([&] {
      const int holder = InvoiceRecords(*m_host.db, m_host.session).InvoiceOfOrder(m_host.CurrentOrderServerId());
      if (holder > 0) keep = holder;
    });
  Reload(keep);
}

void InvoicesTab::Show(const vls::RowSet& rows, int keep) {
  m_rows = rows;
  QList<QStringList> lines;
  // Stays 0 when `keep` is not among the rows, for example because the filter leaves that invoice
  // out, and the first row is then selected.
  int keepRow = 0;
  for (int i = 0; i < rows.recordCount(); ++i) {
    auto v = [&](const auto& column) { return column.valueAt(rows, i); };
    // State 1 is shown as paid and 2 as underpaid; any other value, including an unset one that
    // reads as 0, is shown as unpaid.
    const int state = vls::variantToInt(v(schetdata::stateopl));
    lines << QStringList{
        vls::variantToString(v(schetdata::numschet)),
        DayText(v(schetdata::schetdate)),
        vls::variantToString(v(InvoiceRecords::kListedNik)),
        vls::variantToString(v(client::company)),
        m_host.T(state == 1   ? vls::txt::Paid
                 : state == 2 ? vls::txt::Underpaid
                              : vls::txt::Unpaid),
        MoneyText(vls::RoundHalfEven(vls::variantToDouble(v(schetdata::allprice)), 2), m_host.currency)};
    if (vls::variantToInt(v(schetdata::id_index)) == keep) keepRow = i;
  }
  // The flag covers the refill and the column widths, and is lowered before the row is selected,
  // so that later selections reach CurrentChanged again.
  m_filling = true;
  FillGrid(GridInvoices,
           {m_host.T(vls::txt::InvoiceNo2), m_host.T(vls::txt::PayDate), m_host.T(vls::txt::ClientClientwindows),
            m_host.T(vls::txt::CompanyClientwindows), m_host.T(vls::txt::Payment), m_host.T(vls::txt::GrandTotal)},
           lines);
  KeepColumnsInSight(GridInvoices, kListedClient, kListedCompany);
  m_filling = false;
  if (rows.isEmpty()) return;  // the detail keeps the invoice shown before
  GridInvoices->setCurrentCell(keepRow, 0);
  // Called outright so that the detail is filled whether or not setCurrentCell reports a change.
  CurrentChanged();
}

void InvoicesTab::CurrentChanged() {
  const int row = GridInvoices->currentRow();
  if (row < 0 || row >= m_rows.recordCount()) return;
  // The chosen line is an index into the contents about to be replaced. Kept, it could point at a
  // line of another invoice, and Delete would remove that one.
  m_selectedContentsRow = -1;
  auto v = [&](const auto& column) { return column.valueAt(m_rows, row); };
  // The date and number go into the editors before BuildContents, which reads them from there, and
  // the heading comes last because it uses the sums of the contents built.
  DateSchet->setDate(vls::dateFromDayNumber(vls::variantToDouble(v(schetdata::schetdate))));
  if (vls::variantToDouble(v(schetdata::dateopl)) > 0)
    DateOpl->setDate(vls::dateFromDayNumber(vls::variantToDouble(v(schetdata::dateopl))));
  EditNumSchet->setText(vls::variantToString(v(schetdata::numschet)));
  EditCompany->setText(vls::variantToString(v(client::company)));
  // The box has two items only, so an underpaid invoice (state 2) stands at item 0 just like an
  // unpaid one.
  ComboPaid->setCurrentIndex(vls::variantToInt(v(schetdata::stateopl)) == 1 ? 1 : 0);
  BuildContents(vls::variantToInt(v(schetdata::id_index)));
  // Russian reads "Счет № N от DATE г. COMPANY"; the other languages keep the
  // number and the date apart with " _ ".
  const QString date = vls::DayText(DateSchet->date());
  // Without settings the heading takes the form of the other languages.
  const bool russian = m_host.settings && m_host.settings->LangIndex == 0;
  QString heading = m_host.T(vls::txt::InvoiceNo) + EditNumSchet->text() +
                    (russian ? QStringLiteral(" от ") + date + QStringLiteral(" г. ")
                             : QStringLiteral(" _ ") + date + QStringLiteral("  ")) +
                    // the client as the invoice itself names the buyer
                    InvoiceRecords::ListedBuyer(m_rows, row);
  heading += QLatin1Char('\n') + QStringLiteral("S=") + vls::FloatToSqlText(m_contents.data.sumSopl) +
             m_host.T(vls::txt::M2) + QStringLiteral(" P=") + vls::FloatToSqlText(m_contents.data.sumPform) +
             m_host.T(vls::txt::M);
  // A divided ceiling whose part orders wait to be cut: S misses their area.
  if (!m_contents.uncutParts.isEmpty())
    heading += QLatin1Char('\n') +
               m_host.T(vls::txt::InvoicePartOrdersNotCut).arg(m_contents.uncutParts.join(QStringLiteral(", ")));
  LabelHeading->setText(heading);
}

void InvoicesTab::BuildContents(int invoiceIndex) {
  // The contents are built into a local first. If the database fails halfway, the earlier
  // contents, their invoice key and the grid all stay together as they were.
  Contents built;
  if (!m_host.Attempt([&] {
        ContentsBuilder builder = m_host.Builder();
        built = builder.Invoice(invoiceIndex, EditNumSchet->text(), DateSchet->dateTime());
      }))
    return;
  // An invoice without lines keeps the estimates of the one shown before.
  if (built.rows.isEmpty()) built.data = m_contents.data;
  m_contents = built;
  // Set together with m_contents, since Selected compares this key with the current row to tell
  // whose total it holds.
  m_contentsInvoice = invoiceIndex;
  QList<QStringList> lines;
  for (const ContentsRow& row : m_contents.rows) lines << row.cells;
  // The blank row is in the grid only; m_contents.rows stays empty. Choosing it gives row 0 of 0
  // lines, which the range check in RemoveSelectedLine turns away.
  if (lines.isEmpty()) lines << QStringList{QString(), QString(), QString(), QString()};
  FillGrid(StringSchet, m_contents.titles, lines);
  // Runs over the contents and not over the grid's rows, because the blank row has no kind to look
  // up. A cell may have no item where a line has fewer cells than there are titles.
  for (int i = 0; i < m_contents.rows.size(); ++i) {
    const int kind = m_contents.rows[i].kind;
    if (kind != kHeadingRow && kind != kTotalRow) continue;
    for (int c = 0; c < StringSchet->columnCount(); ++c)
      if (QTableWidgetItem* item = StringSchet->item(i, c)) {
        QFont f = item->font();
        f.setBold(true);
        item->setFont(f);
      }
  }
  // Column 0 keeps its left alignment; the columns after it are set to the right.
  for (int i = 0; i < StringSchet->rowCount(); ++i)
    for (int c = 1; c < StringSchet->columnCount(); ++c)
      if (QTableWidgetItem* item = StringSchet->item(i, c)) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Measured again now that headings and totals are bold.
  StringSchet->resizeColumnsToContents();
  LabelTotal->setText(FixedMoney(m_contents.total, m_host.currency));
}

void InvoicesTab::Rebuild() {
  // Goes through CurrentChanged and not straight to BuildContents, so the heading's sums are
  // renewed too. The editors return to the stored values on the way.
  if (CurrentInvoice() > 0) CurrentChanged();
}

void InvoicesTab::NewInvoice() {
  int key = 0;
  if (!m_host.Attempt([&] { key = InvoiceRecords(*m_host.db, m_host.session).NewInvoice(QDate::currentDate()); }))
    return;
  // The new key is kept so that the new invoice becomes the selected one, provided the filter
  // lists it.
  Reload(key);
}

void InvoicesTab::DeleteInvoice() {
  if (!m_host.Ask(m_host.T(vls::txt::Delete))) return;
  // Read after the question is answered, so the deletion applies to the row that is current at
  // that moment.
  const int invoice = CurrentInvoice();
  if (invoice <= 0) return;
  if (!m_host.RunOnOrders([&] {
        InvoiceRecords(*m_host.db, m_host.session).DeleteInvoice(invoice);
        return true;
      }))
    return;
  // The deleted key can no longer be kept, so the first row of the new list is selected.
  Reload(0);
}

void InvoicesTab::ChangeClient() {
  const int invoice = CurrentInvoice();
  if (invoice <= 0 || !m_host.services) return;
  const int row = GridInvoices->currentRow();
  // The picker opens with the client the invoice has now. Its answer 0 means cancelled and must
  // not be written as a client.
  const int chosen = m_host.services->PickClient(vls::variantToInt(schetdata::id_client.valueAt(m_rows, row)));
  if (chosen == 0) return;
  if (!m_host.Attempt([&] { InvoiceRecords(*m_host.db, m_host.session).ChangeClient(invoice, chosen); })) return;
  Reload(invoice);
}

void InvoicesTab::AddOrders() {
  const int invoice = CurrentInvoice();
  // A current order with a server id is needed even when several orders are chosen, because its id
  // and client are passed along with them.
  if (invoice <= 0 || m_host.CurrentOrderServerId() <= 0) return;
  // Without services there is no list selection to ask for, so the current order alone is added.
  const QList<int> chosen = m_host.services ? m_host.services->ChosenOrders() : QList<int>{m_host.CurrentOrderId()};
  if (!m_host.RunOnOrders([&] {
        ContentsBuilder builder = m_host.Builder();
        InvoiceRecords(*m_host.db, m_host.session)
            .AddChosenOrders(invoice, chosen, m_host.CurrentOrderServerId(), m_host.CurrentOrderClient(), builder);
        return true;
      }))
    return;
  // The reload must come before Accept: it rebuilds the contents with the added orders, and Accept
  // saves the total found there. The other way round, the total from before the addition would be
  // stored.
  Reload(invoice);
  if (m_host.settings && m_host.settings->save_all_invoice == 1) Accept();
}

// Saves the editors and the total of the contents on display to the selected invoice, as one
// action on the order list, because orders may carry marks of their invoice. On failure no reload
// follows, so what the user typed stays in the editors.
void InvoicesTab::Accept() {
  const int invoice = CurrentInvoice();
  if (invoice <= 0) return;
  InvoiceFields fields;
  fields.number = EditNumSchet->text();
  fields.date = DateSchet->dateTime();
  // Item 1 is the paid entry, as the box was filled in the constructor.
  fields.paid = ComboPaid->currentIndex() == 1;
  fields.paidDate = DateOpl->dateTime();
  fields.total = m_contents.total;
  if (!m_host.RunOnOrders([&] {
        InvoiceRecords(*m_host.db, m_host.session).Accept(invoice, fields);
        return true;
      }))
    return;
  Reload(invoice);
}

void InvoicesTab::Ready(bool withPaidState) {
  const int invoice = CurrentInvoice();
  if (invoice <= 0) return;
  // RunOnOrders tells a failure itself and nothing here depends on success, so its result is not
  // used. The invoice list is not read again.
  m_host.RunOnOrders([&] {
    InvoiceRecords(*m_host.db, m_host.session).Ready(invoice, withPaidState);
    return true;
  });
}

void InvoicesTab::RemoveSelectedLine() {
  const int r = m_selectedContentsRow;
  if (r < 0 || r >= m_contents.rows.size()) return;
  // Only a positive key names a stored line. For other rows nothing is removed and the invoice is
  // just shown anew.
  const int line = m_contents.rows[r].key;
  const int invoice = CurrentInvoice();
  if (line > 0)
    m_host.RunOnOrders([&] {
      ContentsBuilder builder = m_host.Builder();
      // The answer of RemoveLine is passed on, so the order list learns whether a row of an order
      // was written; the other commands here report true outright.
      return InvoiceRecords(*m_host.db, m_host.session).RemoveLine(line, builder);
    });
  Reload(invoice);
}

void InvoicesTab::RemoveLineFromMenu() {
  const int r = m_selectedContentsRow;
  // Checked here as well, because RemoveSelectedLine returns silently when no line is chosen, and
  // Accept would then save the invoice although nothing was removed.
  if (r < 0 || r >= m_contents.rows.size()) return;
  RemoveSelectedLine();
  // RemoveSelectedLine has reloaded the invoice by now, so the total saved is the one without the
  // removed line.
  if (m_host.settings && m_host.settings->save_all_invoice == 1) Accept();
}

void InvoicesTab::PrintShown() {
  // Passes on the estimates held in memory without building them again; without a document service
  // nothing happens.
  if (m_host.documents) m_host.documents->PrintInvoice(m_contents.data);
}

bool InvoicesTab::eventFilter(QObject* watched, QEvent* event) {
  // The event type is tested before the cast, which holds for key events only. Returning true
  // keeps the grid from handling Delete as well; everything else goes to the base class.
  if (watched == StringSchet && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
    RemoveSelectedLine();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace vls::finance::ui

#include "moc_invoicestab.cpp"
