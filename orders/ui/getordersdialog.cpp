/*
 * Lets the user pick one recent order from a searchable list. Open and every change of the search
 * text read the orders into m_rows, and Fill copies them to the grid in the same order.
 * ChosenServerId uses the grid's current row as an index into m_rows, so the two must be replaced
 * together and the grid must not be sorted on its own.
 */
#include "orders/ui/getordersdialog.h"

#include "platform/database.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vls::orders::ui {

TFormGetOrders::TFormGetOrders(vls::Database& db, const TextOf& text, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), m_db(db) {
  setObjectName(QStringLiteral("FormGetOrders"));
  setWindowTitle(text(794, "Загрузка из заказа"));
  Label10 = new QLabel(text(453, "Поиск"), this);
  Label10->setObjectName(QStringLiteral("Label10"));
  EditSearch = new QLineEdit(this);
  EditSearch->setObjectName(QStringLiteral("EditSearch"));
  DBGrid1 = new QTableWidget(0, 3, this);
  DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
  DBGrid1->setHorizontalHeaderLabels({text(628, "Дата"), text(427, "Клиент"), text(457, "Номер")});
  DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  DBGrid1->verticalHeader()->hide();
  const int widths[] = {59, 90, 73};
  // Scales the base widths by one and a half in whole numbers: 59, 90 and 73 become 88, 135 and
  // 109 pixels.
  for (int c = 0; c < 3; ++c) DBGrid1->setColumnWidth(c, widths[c] * 3 / 2);
  DBGrid1->setMinimumSize(360, 360);
  Button1 = new QPushButton(QStringLiteral("OK"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setDefault(true);
  Button2 = new QPushButton(text(367, "Отмена"), this);
  Button2->setObjectName(QStringLiteral("Button2"));
  Button2->setAutoDefault(false);
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
  connect(EditSearch, &QLineEdit::textChanged, this, &TFormGetOrders::EditSearchChange);
  connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);

  auto* layout = new QVBoxLayout(this);
  auto* search = new QHBoxLayout;
  search->addWidget(Label10);
  search->addWidget(EditSearch, 1);
  layout->addLayout(search);
  layout->addWidget(DBGrid1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  layout->addLayout(buttons);
}

void TFormGetOrders::Open() {
  {
    // Clearing a text left from the last opening would run EditSearchChange and read the list once
    // more, just before the read below.
    const QSignalBlocker quiet(EditSearch);
    EditSearch->clear();
  }
  m_rows = LoadRecentOrders(m_db, RecentOrderSearch(m_db.dialect(), RecentOrderList::OrderPicker, QString()));
  Fill();
}

void TFormGetOrders::EditSearchChange(const QString& text) {
  m_rows = LoadRecentOrders(m_db, RecentOrderSearch(m_db.dialect(), RecentOrderList::OrderPicker, text));
  Fill();
}

// Gives no value when no row is current, as with an empty search result.
std::optional<qint64> TFormGetOrders::ChosenServerId() const {
  const int row = DBGrid1->currentRow();
  if (row < 0 || row >= m_rows.size()) return std::nullopt;
  return m_rows.at(row).id_server;
}

void TFormGetOrders::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  raise();
  activateWindow();
}

// Shows m_rows anew. The table owns its items, and setItem deletes the one it replaces, so
// refilling leaks nothing.
void TFormGetOrders::Fill() {
  DBGrid1->setRowCount(int(m_rows.size()));
  for (int r = 0; r < m_rows.size(); ++r) {
    const RecentOrderRow& o = m_rows.at(r);
    // An order without a valid date gets an empty cell.
    const QString cells[] = {o.zakdate.isValid() ? o.zakdate.date().toString(QStringLiteral("dd.MM.yyyy")) : QString(),
                             o.nik, o.numzaks};
    for (int c = 0; c < 3; ++c) DBGrid1->setItem(r, c, new QTableWidgetItem(cells[c]));
  }
  // Makes the first match current, so that after a search Enter takes it without a click in the
  // grid.
  if (!m_rows.isEmpty()) DBGrid1->setCurrentCell(0, 0);
}

}  // namespace vls::orders::ui

#include "moc_getordersdialog.cpp"
