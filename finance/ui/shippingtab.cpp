/*
 * Shows the shipping specifications as a list above the fields and contents of the selected one,
 * and carries out its commands. LoadList and Reload both go through Load, which reads records and
 * hands them to Show; Show keeps them in m_rows, fills the list and calls CurrentChanged, which
 * fills the fields and has BuildContents rebuild m_contents. List rows are indexes into m_rows and
 * contents rows are indexes into m_contents.rows, so grid and data must be replaced together. Most
 * commands that change records finish with Reload, so that the page shows what was stored.
 */
#include "finance/ui/shippingtab.h"

#include "images/textids.h"
#include "catalog/textids.h"
#include "orders/textids.h"
#include "clients/textids.h"
#include "stock/textids.h"
#include "documents/textids.h"
#include "finance/textids.h"
#include "finance/shippingrecords.h"
#include "platform/daynumber.h"
#include "platform/daytext.h"
#include "platform/numtext.h"
#include "platform/prompt.h"
#include "platform/settings.h"
#include "platform/ui/daypicker.h"
#include "platform/records/client.h"
#include "platform/records/specdata.h"

#include <QAction>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace client = vls::records::client;
namespace specdata = vls::records::specdata;

namespace vls::finance::ui {

namespace {

// Makes the three document date fields of the lower pane. They start at the current moment and
// hold it only until CurrentChanged puts in the days of a selected record.
QDateTimeEdit* DayTimePicker(QWidget* parent, const char* name) {
  auto* d = NamedWidget(new QDateTimeEdit(QDateTime::currentDateTime(), parent), name);
  // The day as every date field of the program shows it, whatever the desktop's locale.
  d->setDisplayFormat(vls::dayTextFormat());
  d->setCalendarPopup(true);
  return d;
}

// The records keep their dates as day numbers, so the value goes through a double before it can
// become a date and time for a picker.
QDateTime FromDay(const QVariant& day) { return vls::fromDayNumber(vls::variantToDouble(day)); }

}  // namespace

// The host is moved into m_host before the body runs, so everything below has to read m_host and
// not the parameter. Its simplified flag is dereferenced here and must be set. No records are read
// during construction: StartTabs or FollowTabChange asks for them once the tab is visible.
ShippingTab::ShippingTab(FinanceHost host, QWidget* parent) : QWidget(parent), m_host(std::move(host)) {
  setObjectName(QStringLiteral("ShippingTab"));
  const QDate today = QDate::currentDate();
  auto* split = new QSplitter(Qt::Vertical, this);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(split);

  // A widget created with the splitter as its parent becomes its next pane. Creating top before
  // bottom is what makes the list pane 0 and the details pane 1, the numbers used by
  // setStretchFactor further down.
  auto* top = new QWidget(split);
  auto* t = new QVBoxLayout(top);
  auto* bar = new QHBoxLayout;
  bar->addWidget(new QLabel(m_host.T(vls::txt::ShippingSpecifications), top));
  ToolButtonNewSpecification = NamedWidget(new QToolButton(top), "ToolButton2");
  ToolButtonNewSpecification->setText(m_host.T(vls::txt::NewSpecification));
  ToolButtonNewSpecification->setToolTip(m_host.T(vls::txt::NewSpecification));
  ToolButtonDeleteSpecification = NamedWidget(new QToolButton(top), "ToolButton3");
  ToolButtonDeleteSpecification->setText(m_host.T(vls::txt::DeleteSpecification2));
  ToolButtonDeleteSpecification->setToolTip(m_host.T(vls::txt::DeleteSpecification2));
  ToolButtonVatInvoice = NamedWidget(new QToolButton(top), "ToolButton21");
  ToolButtonVatInvoice->setText(m_host.T(vls::txt::MakeVATInvoice));
  ToolButtonVatInvoice->setToolTip(m_host.T(vls::txt::MakeVATInvoice));
  ToolButtonDone = NamedWidget(new QToolButton(top), "ToolButton23");
  ToolButtonDone->setText(m_host.T(vls::txt::Done));
  ToolButtonDone->setToolTip(m_host.T(vls::txt::Done));
  // These two act on the invoices tab, so they stay off until JoinShippingToInvoices connects
  // them. That function takes a disabled ToolButtonDone as the sign that the connections are still
  // to be made; enabling it here would leave both buttons without their actions.
  for (QToolButton* b : {ToolButtonVatInvoice, ToolButtonDone}) b->setEnabled(false);
  EditSearch = NamedWidget(new QLineEdit(top), "Edit20");
  ComboSearchBy = NamedWidget(new QComboBox(top), "ComboBox8");
  ComboSearchBy->addItems({m_host.T(vls::txt::SearchInvoiceNo), m_host.T(vls::txt::SearchCompany)});
  ButtonSearch = NamedWidget(new QPushButton(m_host.T(vls::txt::Search), top), "SpeedButton3");
  CheckBegS2 = NamedWidget(new QCheckBox(m_host.T(vls::txt::OverPeriod), top), "CheckBegS2");
  DateBegS2 = vls::ui::DayPicker(top, "DateBegS2", today.addDays(-30));
  // "За период от" date "по" date: the end's box names its end.
  CheckEndS2 = NamedWidget(new QCheckBox(m_host.T(vls::txt::ToReports), top), "CheckEndS2");
  DateEndS2 = vls::ui::DayPicker(top, "DateEndS2", today);
  // The commands and the search go on two rows: on one they would need more
  // than the tab has beside the order list on a 1366-pixel screen.
  for (QWidget* w : std::initializer_list<QWidget*>{ToolButtonNewSpecification, ToolButtonDeleteSpecification,
                                                    ToolButtonVatInvoice, ToolButtonDone})
    bar->addWidget(w);
  bar->addStretch();
  t->addLayout(bar);
  auto* search = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{EditSearch, ComboSearchBy, ButtonSearch, CheckBegS2, DateBegS2,
                                                    CheckEndS2, DateEndS2})
    search->addWidget(w);
  search->addStretch();
  t->addLayout(search);
  DBGridOtgr = RowListGrid(top, "DBGridOtgr");
  t->addWidget(DBGridOtgr, 1);

  auto* bottom = new QWidget(split);
  auto* b = new QVBoxLayout(bottom);
  LabelHeading = NamedWidget(new QLabel(bottom), "Label123");
  QFont bold = LabelHeading->font();
  bold.setBold(true);
  LabelHeading->setFont(bold);
  b->addWidget(LabelHeading);
  auto* fields = new QGridLayout;
  EditNumOtgr = NamedWidget(new QLineEdit(bottom), "EditNumOtgr");
  DateOtgrp = DayTimePicker(bottom, "DateOtgrp");
  Editsfnum = NamedWidget(new QLineEdit(bottom), "Editsfnum");
  Datesf = DayTimePicker(bottom, "Datesf");
  Editnaklnum = NamedWidget(new QLineEdit(bottom), "Editnaklnum");
  Datenakl = DayTimePicker(bottom, "Datenakl");
  ComboOtgr = NamedWidget(new QComboBox(bottom), "ComboOtgr");
  // The way of shipment may be typed freely. An editable box also lets CurrentChanged show a
  // stored way that is not among the listed ones.
  ComboOtgr->setEditable(true);
  ComboOtgr->addItems(ShippingWays([this](vls::TextId n) { return m_host.T(n); }));
  EditCompany = NamedWidget(new QLineEdit(bottom), "Edit22");
  EditCompany->setReadOnly(true);
  ButtonChangeClient = NamedWidget(new QPushButton(QStringLiteral("..."), bottom), "BitBtn23");
  ButtonChangeClient->setToolTip(m_host.T(vls::txt::ChangeSpecificationClient));
  MemoPrimOtgr = NamedWidget(new QPlainTextEdit(bottom), "MemoPrimOtgr");
  MemoPrimOtgr->setMaximumHeight(48);
  EditTotal = NamedWidget(new QLineEdit(bottom), "Edit23");
  EditTotal->setReadOnly(true);
  // The total without the currency, kept for saving; LabelTotal shows it to
  // the user, so the box stays out of sight instead of lying over the page.
  EditTotal->hide();
  LabelTotal = NamedWidget(new QLabel(bottom), "Label131");
  // Two documents with their numbers and dates a row, so the fields fit
  // beside the order list.
  fields->addWidget(new QLabel(m_host.T(vls::txt::Specification), bottom), 0, 0);
  fields->addWidget(EditNumOtgr, 0, 1);
  fields->addWidget(DateOtgrp, 0, 2);
  fields->addWidget(new QLabel(m_host.T(vls::txt::VATInvoiceNo), bottom), 0, 3);
  fields->addWidget(Editsfnum, 0, 4);
  fields->addWidget(Datesf, 0, 5);
  fields->addWidget(new QLabel(m_host.T(vls::txt::WaybillNo), bottom), 1, 0);
  fields->addWidget(Editnaklnum, 1, 1);
  fields->addWidget(Datenakl, 1, 2);
  fields->addWidget(new QLabel(m_host.T(vls::txt::WayShipment), bottom), 1, 3);
  // The last two arguments are the row and column spans. The grid has six columns, 0 to 5: this
  // box covers 4 and 5, the company below covers 1 to 4 and leaves 5 for its button, and the
  // comment covers 1 to 5.
  fields->addWidget(ComboOtgr, 1, 4, 1, 2);
  fields->addWidget(new QLabel(m_host.T(vls::txt::CompanyClientwindows), bottom), 2, 0);
  fields->addWidget(EditCompany, 2, 1, 1, 4);
  fields->addWidget(ButtonChangeClient, 2, 5);
  fields->addWidget(new QLabel(m_host.T(vls::txt::Comment), bottom), 3, 0);
  fields->addWidget(MemoPrimOtgr, 3, 1, 1, 5);
  b->addLayout(fields);
  auto* commands = new QHBoxLayout;
  ButtonAccept = NamedWidget(new QPushButton(m_host.T(vls::txt::Accept), bottom), "BitBtn24");
  // The specification's own "Готово" sits with its other commands; the tool
  // bar's acts on the invoice.
  ButtonDone = NamedWidget(new QToolButton(bottom), "BitBtn22");
  ButtonDone->setText(m_host.T(vls::txt::Done));
  ButtonDone->setToolTip(m_host.T(vls::txt::Done));
  ButtonAddOrder = NamedWidget(new QPushButton(m_host.T(vls::txt::AddOrder2), bottom), "BitBtn25");
  // The document commands, with the documents (the specification among them).
  ButtonSpecification = NamedWidget(new QPushButton(m_host.T(vls::txt::Specification), bottom), "BitBtn26");
  ButtonVatInvoice = NamedWidget(new QPushButton(m_host.T(vls::txt::VATInvoice2), bottom), "BitBtn34");
  ButtonTorg12 = NamedWidget(new QPushButton(m_host.T(vls::txt::TORG12), bottom), "BitBtn35");
  ButtonCeilingNote = NamedWidget(new QPushButton(m_host.T(vls::txt::CeilingDeliveryNote), bottom), "BitBtn36");
  ButtonComponentsNote = NamedWidget(new QPushButton(m_host.T(vls::txt::ComponentsDeliveryNote), bottom), "BitBtn37");
  // Without a documents service there is nothing to print with, so the buttons are off. The print
  // handlers test the pointer again before they use it.
  for (QPushButton* p : {ButtonSpecification, ButtonVatInvoice, ButtonTorg12, ButtonCeilingNote, ButtonComponentsNote})
    p->setEnabled(m_host.documents != nullptr);
  Checkeasyschet1 = NamedWidget(new QCheckBox(m_host.T(vls::txt::EasyView), bottom), "Checkeasyschet1");
  // The flag is shared with the invoices tab through the host, so a box created later starts with
  // the present choice.
  Checkeasyschet1->setChecked(*m_host.simplified);
  for (QWidget* w : std::initializer_list<QWidget*>{ButtonAccept, ButtonDone, ButtonAddOrder, Checkeasyschet1})
    commands->addWidget(w);
  commands->addStretch();
  commands->addWidget(new QLabel(m_host.T(vls::txt::TotalEditor), bottom));
  commands->addWidget(LabelTotal);
  b->addLayout(commands);
  // The documents of the shipment on a row of their own.
  auto* documentRow = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{ButtonSpecification, ButtonVatInvoice, ButtonTorg12,
                                                    ButtonCeilingNote, ButtonComponentsNote})
    documentRow->addWidget(w);
  documentRow->addStretch();
  b->addLayout(documentRow);
  b->addWidget(new QLabel(m_host.T(vls::txt::SpecificationContents), bottom));
  StringOtgr = RowListGrid(bottom, "StringOtgr");
  // Key presses of the contents grid pass through eventFilter, which turns Delete into the removal
  // of a line.
  StringOtgr->installEventFilter(this);
  // With this policy Qt builds the pop-up menu from the actions added to the grid, so adding
  // ActionRemoveLine is enough to have it offered there.
  StringOtgr->setContextMenuPolicy(Qt::ActionsContextMenu);
  ActionRemoveLine = new QAction(m_host.T(vls::txt::Remove), StringOtgr);
  ActionRemoveLine->setObjectName(QStringLiteral("N27"));
  StringOtgr->addAction(ActionRemoveLine);
  b->addWidget(StringOtgr, 1);
  split->setStretchFactor(0, 1);
  split->setStretchFactor(1, 2);

  // Connected after the boxes, dates and grids have received their first values, so that setting
  // them up cannot start a reading of the list.
  connect(ToolButtonNewSpecification, &QToolButton::clicked, this, &ShippingTab::NewSpecification);
  connect(ToolButtonDeleteSpecification, &QToolButton::clicked, this, &ShippingTab::DeleteSpecification);
  connect(ButtonDone, &QToolButton::clicked, this, &ShippingTab::Ready);
  connect(ActionRemoveLine, &QAction::triggered, this, [this] { RemoveSelectedLine(true); });
  connect(ButtonSearch, &QPushButton::clicked, this, &ShippingTab::LoadList);
  connect(EditSearch, &QLineEdit::returnPressed, this, &ShippingTab::LoadList);
  // Apostrophes are dropped as they are typed: "ab'c" becomes "abc". Qt emits textEdited for the
  // user's changes only, so the setText here does not call this handler again.
  connect(EditSearch, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (text.contains(QLatin1Char('\''))) EditSearch->setText(QString(text).remove(QLatin1Char('\'')));
  });
  // Changing a period box or finishing the edit of a date reads the list at once, while a typed
  // search text waits for Enter or the search button.
  for (QCheckBox* box : {CheckBegS2, CheckEndS2}) connect(box, &QCheckBox::toggled, this, &ShippingTab::LoadList);
  for (QDateEdit* d : {DateBegS2, DateEndS2}) connect(d, &QDateEdit::editingFinished, this, &ShippingTab::LoadList);
  // Refilling the list moves its current cell while rows are still being replaced. Show raises
  // m_filling for that time and calls CurrentChanged itself afterwards.
  connect(DBGridOtgr, &QTableWidget::currentCellChanged, this, [this] {
    if (!m_filling) CurrentChanged();
  });
  connect(ButtonChangeClient, &QPushButton::clicked, this, &ShippingTab::ChangeClient);
  connect(ButtonAccept, &QPushButton::clicked, this, &ShippingTab::Accept);
  const std::pair<QPushButton*, ShippingDocument> documents[] = {
      {ButtonVatInvoice, ShippingDocument::InvoiceFactura},
      {ButtonTorg12, ShippingDocument::Torg12},
      {ButtonCeilingNote, ShippingDocument::CeilingNote},
      {ButtonComponentsNote, ShippingDocument::ComponentsNote}};
  // The init capture gives each button's handler its own copy of the document kind, which outlives
  // the local array.
  for (const auto& [button, kind] : documents)
    connect(button, &QPushButton::clicked, this, [this, kind = kind] { PrintDocument(kind); });
  connect(ButtonSpecification, &QPushButton::clicked, this, [this] {
    const int spec = CurrentSpecification();
    if (!m_host.documents || spec <= 0) return;
    // Only the key and the simplified flag are filled in, as PrintSpecification takes the number
    // and the date as separate arguments. Both come from the fields on the page, so a change not
    // yet accepted is printed too.
    ShippingDocumentInput input;
    input.specIndex = spec;
    input.simplified = *m_host.simplified;
    m_host.documents->PrintSpecification(input, EditNumOtgr->text(), DateOtgrp->dateTime(), m_contents.data);
  });
  connect(ButtonAddOrder, &QPushButton::clicked, this, &ShippingTab::AddOrder);
  // Qt emits clicked for the user's action and not for setChecked. The invoices tab's box and
  // FollowTabChange can therefore set this box without storing the option again or sending the
  // change back and forth.
  connect(Checkeasyschet1, &QCheckBox::clicked, this, [this](bool on) {
    *m_host.simplified = on;
    if (m_host.services) m_host.services->StoreSimplified(on);
    Rebuild();
  });
  // Qt reports row -1 when the grid loses its current cell. That is ignored here, and
  // CurrentChanged is what clears the remembered row.
  connect(StringOtgr, &QTableWidget::currentCellChanged, this, [this](int row) {
    if (row >= 0) m_selectedContentsRow = row;
  });
  // A press of any button on a contents row flips its mark, a small circle in
  // its first column.
  connect(StringOtgr, &QTableWidget::cellPressed, this, [this](int row) {
    // The check also leaves out the blank row that BuildContents shows for an empty specification,
    // since that row has no entry in m_contents.rows.
    if (row < 0 || row >= m_contents.rows.size()) return;
    // The mark is kept in the contents row and the icon only mirrors it. BuildContents replaces
    // these rows, so a mark does not outlast the next rebuild.
    int& mark = m_contents.rows[row].mark;
    mark = mark ? 0 : 1;
    if (QTableWidgetItem* item = StringOtgr->item(row, 0)) item->setIcon(mark ? MarkIcon() : QIcon());
  });
}

// Gives the key of the selected specification, or 0 when no record stands behind the current row.
// The commands treat 0 or less as nothing selected. It relies on the grid showing the records in
// the order of m_rows.
int ShippingTab::CurrentSpecification() const {
  const int row = DBGridOtgr->currentRow();
  return row >= 0 && row < m_rows.recordCount() ? vls::variantToInt(specdata::id_index.valueAt(m_rows, row)) : 0;
}

// A search asks to keep no particular row, and when List gives no row set the present list stays
// as it is.
void ShippingTab::LoadList() { Load(0, false); }

void ShippingTab::Reload(int keep) { Load(keep, true); }

// Reads the list by the search fields as they stand now. List may return no row set at all, which
// is different from an empty one: a search then stops, while a reload (always is true) reads once
// more with an empty filter. If an attempt fails, the shown list and m_rows are left untouched.
void ShippingTab::Load(int keep, bool always) {
  ShippingListFilter filter = FilterOf(EditSearch, ComboSearchBy, CheckBegS2, DateBegS2, CheckEndS2, DateEndS2);
  std::optional<vls::RowSet> rows;
  if (!m_host.Attempt([&] { rows = ShippingRecords(*m_host.db, m_host.session).List(filter); })) return;
  if (!rows && (!always || !m_host.Attempt([&] { rows = ShippingRecords(*m_host.db, m_host.session).List({}); })))
    return;
  Show(*rows, keep);
}

void ShippingTab::Show(const vls::RowSet& rows, int keep) {
  // Stored before the grid is filled, because CurrentSpecification and CurrentChanged look up the
  // grid's current row in m_rows.
  m_rows = rows;
  QList<QStringList> lines;
  int keepRow = 0;
  for (int i = 0; i < rows.recordCount(); ++i) {
    auto v = [&](const auto& column) { return column.valueAt(rows, i); };
    lines << QStringList{vls::variantToString(v(specdata::numschet)),
                         DayText(v(specdata::dateotgr)),
                         vls::variantToString(v(ShippingRecords::kListedNik)),
                         vls::variantToString(v(client::company)),
                         vls::variantToString(v(specdata::primotgr)),
                         MoneyText(vls::variantToDouble(v(specdata::allprice)), m_host.currency),
                         vls::variantToString(v(specdata::prim))};
    // Finds the row to return to. With keys 60, 57, 41 and keep 57 the result is row 1; when the
    // key is not listed, as after a deletion or when the filter leaves it out, keepRow stays 0 and
    // the first row is selected.
    if (vls::variantToInt(v(specdata::id_index)) == keep) keepRow = i;
  }
  m_filling = true;
  FillGrid(DBGridOtgr,
           {m_host.T(vls::txt::Number), m_host.T(vls::txt::PayDate), m_host.T(vls::txt::ClientClientwindows),
            m_host.T(vls::txt::CompanyClientwindows), m_host.T(vls::txt::WayShipment), m_host.T(vls::txt::Total2),
            m_host.T(vls::txt::Comment)},
           lines);
  m_filling = false;
  if (rows.isEmpty()) return;
  // Selecting a cell that is already current emits no signal, so the details are filled by the
  // direct call that follows and do not depend on the signal.
  DBGridOtgr->setCurrentCell(keepRow, 0);
  CurrentChanged();
}

// Fills the details from the record under the current row. The remembered contents row is cleared
// first, since it belonged to the contents shown before and a removal must not use it for the new
// ones.
void ShippingTab::CurrentChanged() {
  const int row = DBGridOtgr->currentRow();
  if (row < 0 || row >= m_rows.recordCount()) return;
  m_selectedContentsRow = -1;
  auto v = [&](const auto& column) { return column.valueAt(m_rows, row); };
  DateOtgrp->setDateTime(FromDay(v(specdata::dateotgr)));
  Datesf->setDateTime(FromDay(v(specdata::datesf)));
  Datenakl->setDateTime(FromDay(v(specdata::datenakl)));
  ComboOtgr->setCurrentText(vls::variantToString(v(specdata::primotgr)));
  EditNumOtgr->setText(vls::variantToString(v(specdata::numschet)));
  Editsfnum->setText(vls::variantToString(v(specdata::numsf)));
  Editnaklnum->setText(vls::variantToString(v(specdata::numnakl)));
  EditCompany->setText(vls::variantToString(v(client::company)));
  // "Спецификация № N от DATE г. CLIENT" in Russian; the other languages keep
  // the number and the date apart with " _ ", as the invoice heading does.
  const QString date = vls::DayText(DateOtgrp->date());
  const bool russian = m_host.settings && m_host.settings->LangIndex == 0;
  // The number and the date are read back from the widgets, so the heading has to be put together
  // after they are set.
  LabelHeading->setText(m_host.T(vls::txt::SpecificationNo2) + EditNumOtgr->text() +
                        (russian ? QStringLiteral(" от ") + date + QStringLiteral(" г. ")
                                 : QStringLiteral(" _ ") + date + QStringLiteral("  ")) +
                        // the client as the documents name the buyer
                        ShippingRecords::ListedBuyer(m_rows, row));
  BuildContents(vls::variantToInt(v(specdata::id_index)));
}

// Builds the contents and total of one specification and shows them. The builder's result goes
// into a local first, so m_contents is replaced only after the reading has succeeded.
void ShippingTab::BuildContents(int specIndex) {
  Contents built;
  if (!m_host.Attempt([&] {
        ContentsBuilder builder = m_host.Builder();
        built = builder.Shipping(specIndex);
      }))
    return;
  if (built.rows.isEmpty()) built.data = m_contents.data;
  m_contents = built;
  QList<QStringList> lines;
  for (const ContentsRow& row : m_contents.rows) lines << row.cells;
  // An empty specification is shown as one blank row of four cells. m_contents.rows remains empty,
  // and the handlers that check against its size ignore that row.
  if (lines.isEmpty()) lines << QStringList{QString(), QString(), QString(), QString()};
  FillGrid(StringOtgr, m_contents.titles, lines);
  for (int i = 0; i < m_contents.rows.size(); ++i) {
    // Heading and total rows stand out in bold. The weight is set on the other rows as well, so
    // each cell ends with the one its row calls for.
    const bool heading = m_contents.rows[i].kind == kHeadingRow || m_contents.rows[i].kind == kTotalRow;
    for (int c = 0; c < StringOtgr->columnCount(); ++c)
      if (QTableWidgetItem* item = StringOtgr->item(i, c)) {
        QFont f = item->font();
        f.setBold(heading);
        item->setFont(f);
        // The first column holds the text and the mark; the columns after it are aligned to the
        // right.
        if (c > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      }
  }
  LabelTotal->setText(FixedMoney(m_contents.total, m_host.currency));
  // Accept reads this hidden text back as the total to save. What gets stored is therefore the sum
  // of the contents last built, not the price in the list's record.
  EditTotal->setText(vls::FloatToSqlTextF(m_contents.total, 2));
}

// Shows the whole selection again and not just the contents, so the number, date and way fields
// also return to the values held in m_rows.
void ShippingTab::Rebuild() {
  if (CurrentSpecification() > 0) CurrentChanged();
}

// Creates a specification dated today with self-shipment as its way, then reloads with the new key
// so that it becomes the selected row.
void ShippingTab::NewSpecification() {
  ComboOtgr->setCurrentIndex(0);
  int key = 0;
  if (!m_host.Attempt([&] {
        key = ShippingRecords(*m_host.db, m_host.session)
                  .NewSpecification(QDate::currentDate(), m_host.T(vls::txt::SelfShipment));
      }))
    return;
  Reload(key);
}

void ShippingTab::DeleteSpecification() {
  if (!m_host.Ask(m_host.T(vls::txt::DeleteSpecification))) return;
  const int spec = CurrentSpecification();
  if (spec <= 0) return;
  // Deleting a specification, marking it ready and removing a line go through RunOnOrders, while
  // the other changes use Attempt. A false result ends the method before the list is read again.
  if (!m_host.RunOnOrders([&] {
        ShippingRecords(*m_host.db, m_host.session).DeleteSpecification(spec);
        return true;
      }))
    return;
  Reload(0);
}

void ShippingTab::ChangeClient() {
  const int spec = CurrentSpecification();
  if (spec <= 0 || !m_host.services) return;
  // A specification key above 0 means the current row has a record, so the row can be used here
  // without another check.
  const int chosen =
      m_host.services->PickClient(vls::variantToInt(specdata::id_client.valueAt(m_rows, DBGridOtgr->currentRow())));
  // The picker gives 0 when it was cancelled, could not be opened or could not read its clients;
  // the specification then keeps its client.
  if (chosen == 0) return;
  if (!m_host.Attempt([&] { ShippingRecords(*m_host.db, m_host.session).ChangeClient(spec, chosen); })) return;
  Reload(spec);
}

// Puts the order open in the main window into the selected specification, and needs both of their
// keys. An order that is not finished is answered with a message and no reload; after any other
// result the list is read again.
void ShippingTab::AddOrder() {
  const int spec = CurrentSpecification();
  const int order = m_host.CurrentOrderServerId();
  if (spec <= 0 || order <= 0) return;
  AddOrderResult result = AddOrderResult::NoOrder;
  if (!m_host.Attempt([&] { result = ShippingRecords(*m_host.db, m_host.session).AddOrder(spec, order); })) return;
  if (result == AddOrderResult::NotFinished) {
    m_host.prompt->information(m_host.T(vls::txt::Information), m_host.T(vls::txt::OrderMustBeProduced));
    return;
  }
  Reload(spec);
}

void ShippingTab::Accept() {
  const int spec = CurrentSpecification();
  if (spec <= 0) return;
  // An emptied way is replaced by the first listed one. The message appears only if the box is
  // still empty after that, because a specification is not saved without a way of shipment.
  if (ComboOtgr->currentText().isEmpty()) ComboOtgr->setCurrentIndex(0);
  if (ComboOtgr->currentText().isEmpty()) {
    m_host.prompt->information(m_host.T(vls::txt::Information), m_host.T(vls::txt::SelectShippingMethod));
    return;
  }
  ShippingFields fields;
  fields.way = ComboOtgr->currentText();
  fields.number = EditNumOtgr->text();
  fields.sfNumber = Editsfnum->text();
  fields.waybillNumber = Editnaklnum->text();
  fields.note = MemoPrimOtgr->toPlainText();
  // Taken from the hidden box that BuildContents fills; LabelTotal has the currency in its text
  // and is meant for display.
  fields.total = vls::LeadingNumber(EditTotal->text());
  fields.date = DateOtgrp->dateTime();
  fields.sfDate = Datesf->dateTime();
  fields.waybillDate = Datenakl->dateTime();
  if (!m_host.Attempt([&] { ShippingRecords(*m_host.db, m_host.session).Save(spec, fields); })) return;
  // The list still holds the old values after saving. Reading it again also refreshes m_rows, from
  // which the fields are filled.
  Reload(spec);
}

void ShippingTab::Ready() {
  const int spec = CurrentSpecification();
  if (spec <= 0) return;
  m_host.RunOnOrders([&] {
    ShippingRecords(*m_host.db, m_host.session).Ready(spec);
    return true;
  });
}

// Removes the contents line chosen last, where unship is passed on to RemoveLine; the pop-up
// passes true. With five rows, a remembered row of 3 removes the line whose key is in rows[3],
// while 0, -1 or 5 does nothing.
void ShippingTab::RemoveSelectedLine(bool unship) {
  const int r = m_selectedContentsRow;
  // The row's own entry names its order placement. The first row under the
  // titles never removes anything, by Delete or by the pop-up.
  if (r < 1 || r >= m_contents.rows.size()) return;
  const int line = m_contents.rows[r].key;
  // Read before the removal so that the same specification can be selected again after the list is
  // reloaded.
  const int spec = CurrentSpecification();
  if (!m_host.RunOnOrders([&] { return ShippingRecords(*m_host.db, m_host.session).RemoveLine(line, unship); })) return;
  Reload(spec);
}

// Returning true consumes the Delete key, so the grid does not handle it as well. Other events go
// on to the base class.
bool ShippingTab::eventFilter(QObject* watched, QEvent* event) {
  if (watched == StringOtgr && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
    RemoveSelectedLine();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// Prints one shipping document. The client comes from the listed record, the numbers and dates
// from the fields as they stand on the page, and the lines from the contents last built. The data
// folder is left out here, as WiredDocuments::PrintShipping adds it to its own copy of the input.
void ShippingTab::PrintDocument(ShippingDocument kind) {
  const int row = DBGridOtgr->currentRow();
  if (!m_host.documents || row < 0 || row >= m_rows.recordCount()) return;
  ShippingDocumentInput input;
  input.specIndex = CurrentSpecification();
  input.clientServerId = vls::variantToInt(specdata::id_client.valueAt(m_rows, row));
  input.clientName = ShippingRecords::ListedBuyer(m_rows, row);
  input.waybillNumber = Editnaklnum->text();
  input.waybillDate = Datenakl->dateTime();
  input.sfNumber = Editsfnum->text();
  input.sfDate = Datesf->dateTime();
  input.simplified = *m_host.simplified;
  m_host.documents->PrintShipping(kind, input, m_contents.data);
}

}  // namespace vls::finance::ui

#include "moc_shippingtab.cpp"
