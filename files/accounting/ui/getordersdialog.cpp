/*
 * Lets the user pick one order from a searchable list and reports its server key. Open and
 * EditSearchChange both reload m_rows through ReadRecentOrders and then call Fill, which rebuilds
 * the table so that table row r shows entry r of m_rows. ChosenServerId relies on that match to
 * turn the current row back into a key. The constructor leaves the list empty, so Open has to run
 * before there is anything to choose.
 */
#include "files/accounting/ui/getordersdialog.h"

#include "orders/recentorderstore.h"
#include "platform/daytext.h"
#include "construct/textids.h"
#include "catalog/textids.h"
#include "orders/textids.h"
#include "files/accounting/textids.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace vls::files::accounting::ui {

namespace {
// The columns' widths as the picker opens: date, client, number.
constexpr int OpeningWidths[] = {59, 90, 73};
}  // namespace

// The database is kept by reference and read again on each search, so it must outlive the dialog.
TFormGetOrders::TFormGetOrders(vls::Database& db, const TextOf& text, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), m_db(db) {
  setObjectName(QStringLiteral("FormGetOrders"));
  setWindowTitle(text(txt::LoadingOrders, "Загрузка из заказа"));
  LabelSearch = new QLabel(text(txt::Search, "Поиск"), this);
  LabelSearch->setObjectName(QStringLiteral("Label10"));
  EditSearch = new QLineEdit(this);
  EditSearch->setObjectName(QStringLiteral("EditSearch"));
  GridOrders = new QTableWidget(0, 3, this);
  GridOrders->setObjectName(QStringLiteral("DBGrid1"));
  GridOrders->setHorizontalHeaderLabels(
      {text(txt::DatePickers, "Дата"), text(txt::ClientClients, "Клиент"), text(txt::Number, "Номер")});
  // Keeps the cells read-only, so a double click accepts the order instead of opening an editor in
  // the cell.
  GridOrders->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GridOrders->setSelectionBehavior(QAbstractItemView::SelectRows);
  GridOrders->setSelectionMode(QAbstractItemView::SingleSelection);
  GridOrders->verticalHeader()->hide();
  // Multiplied before dividing, since 3 / 2 alone is 1 in whole numbers: 59, 90 and 73 become 88,
  // 135 and 109. Fill uses the same expression as its lower limit.
  for (int c = 0; c < 3; ++c) GridOrders->setColumnWidth(c, OpeningWidths[c] * 3 / 2);
  GridOrders->setMinimumSize(360, 360);
  ButtonOk = new QPushButton(QStringLiteral("OK"), this);
  ButtonOk->setObjectName(QStringLiteral("Button1"));
  ButtonOk->setDefault(true);
  ButtonCancel = new QPushButton(text(txt::Cancel, "Отмена"), this);
  ButtonCancel->setObjectName(QStringLiteral("Button2"));
  ButtonCancel->setAutoDefault(false);
  connect(ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(EditSearch, &QLineEdit::textChanged, this, &TFormGetOrders::EditSearchChange);
  connect(GridOrders, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);

  auto* layout = new QVBoxLayout(this);
  auto* search = new QHBoxLayout;
  search->addWidget(LabelSearch);
  search->addWidget(EditSearch, 1);
  layout->addLayout(search);
  layout->addWidget(GridOrders, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ButtonOk);
  buttons->addWidget(ButtonCancel);
  layout->addLayout(buttons);
}

void TFormGetOrders::Open() {
  {
    // Clearing a filled search field would emit textChanged and read the list a second time
    // through EditSearchChange. The inner block ends the silence before the list is read.
    const QSignalBlocker quiet(EditSearch);
    EditSearch->clear();
  }
  m_rows = vls::orders::ReadRecentOrders(m_db, vls::orders::RecentOrderList::OrderPicker, QString());
  Fill();
}

void TFormGetOrders::EditSearchChange(const QString& text) {
  m_rows = vls::orders::ReadRecentOrders(m_db, vls::orders::RecentOrderList::OrderPicker, text);
  Fill();
}

std::optional<qint64> TFormGetOrders::ChosenServerId() const {
  const int row = GridOrders->currentRow();
  // The current row is -1 when nothing is selected, as in an empty list; the caller then gets no
  // value.
  if (row < 0 || row >= m_rows.size()) return std::nullopt;
  return m_rows.at(row).id_server;
}

void TFormGetOrders::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  raise();
  activateWindow();
}

void TFormGetOrders::Fill() {
  // The row count comes first because setItem needs an existing cell. The table owns its items and
  // deletes the old one when a cell is set again.
  GridOrders->setRowCount(int(m_rows.size()));
  for (int r = 0; r < m_rows.size(); ++r) {
    const vls::orders::RecentOrderRow& o = m_rows.at(r);
    const QString cells[] = {vls::DayText(o.zakdate.date()), o.nik, o.numzaks};
    for (int c = 0; c < 3; ++c) GridOrders->setItem(r, c, new QTableWidgetItem(cells[c]));
  }
  // Each column as wide as the longest entry it holds ("ПотолкиПлюс-1001"),
  // never narrower than it opens.
  for (int c = 0; c < 3; ++c) {
    // Starting from the heading's own width keeps the heading readable in an empty list. Each text
    // counts with 12 pixels added: one of 100 pixels asks for 112 and widens the first column from
    // 88.
    int longest = GridOrders->horizontalHeader()->sectionSizeHint(c);
    for (int r = 0; r < GridOrders->rowCount(); ++r)
      longest = std::max(longest, GridOrders->fontMetrics().horizontalAdvance(GridOrders->item(r, c)->text()) + 12);
    GridOrders->setColumnWidth(c, std::max(OpeningWidths[c] * 3 / 2, longest));
  }
  // Makes the first order current, so OK right after opening or searching returns the top entry.
  if (!m_rows.isEmpty()) GridOrders->setCurrentCell(0, 0);
}

}  // namespace vls::files::accounting::ui

#include "moc_getordersdialog.cpp"
