/*
 * Shows the stock positions of one order in a grid and passes the two actions on the current row,
 * entering a quantity and moving to another batch, to the WriteOff engine. Load reads the
 * positions into m_rows, whose index is the grid row, and FillBatches keeps the batch list and
 * m_batchIds in step with the current row. Both button handlers find the row through SelectedRow,
 * call the engine and, when it returns true, run Load again and put the selection back. They
 * reload the order number that Load stored, so Load has to run first.
 */
#include "stock/ui/writeofftab.h"

#include "platform/daynumber.h"
#include "platform/daytext.h"
#include "platform/numtext.h"
#include "platform/prompt.h"
#include "shell/commafilter.h"
#include "stock/movements/transfer.h"
#include "stock/quantitytext.h"
#include "images/textids.h"
#include "catalog/textids.h"
#include "orders/textids.h"
#include "clients/textids.h"
#include "stock/textids.h"
#include "texts/texttable.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vls::stock::ui {

WriteOffTab::WriteOffTab(WriteOff& engine, const TextTable& texts, Prompt& prompt, QWidget* page)
    : QWidget(page), m_engine(engine), m_texts(texts), m_prompt(prompt) {
  setObjectName(QStringLiteral("WriteOffTab"));
  // The tab puts itself into `page` through a new layout, so `page` must come without one: Qt does
  // not replace an existing layout.
  auto* outer = new QVBoxLayout(page);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(this);
  auto* layout = new QGridLayout(this);
  auto* title = Heading = new QLabel(texts.text(txt::WriteOff), this);
  title->setObjectName(QStringLiteral("Label121"));
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  auto* subtitle = new QLabel(texts.text(txt::DataWriteOffComponents), this);
  subtitle->setObjectName(QStringLiteral("Label120"));
  layout->addWidget(title, 0, 0);
  layout->addWidget(subtitle, 1, 0);

  GridWriteOff = new QTableWidget(this);
  GridWriteOff->setObjectName(QStringLiteral("DBGrid15"));
  GridWriteOff->setColumnCount(7);
  // The seven captions stand in the same order as the `cells` list in Load; a column added or
  // moved here has to change there too.
  GridWriteOff->setHorizontalHeaderLabels({texts.text(txt::PayDate), texts.text(txt::Batch),
                                           texts.text(txt::NameCatalog), texts.text(txt::CalculationStock),
                                           texts.text(txt::ReserveStock), texts.text(txt::WrittenOff),
                                           texts.text(txt::TexturesStorage)});
  GridWriteOff->setSelectionBehavior(QAbstractItemView::SelectRows);
  GridWriteOff->setSelectionMode(QAbstractItemView::SingleSelection);
  GridWriteOff->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GridWriteOff->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  // Comes after the call for the whole header, which would otherwise set the name column back to
  // its content width.
  GridWriteOff->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
  layout->addWidget(GridWriteOff, 2, 0, 1, 1);

  auto* side = new QVBoxLayout();
  EditQuantity = new QLineEdit(this);
  EditQuantity->setObjectName(QStringLiteral("Edit19"));
  vls::shell::InstallCommaToPoint(EditQuantity);
  ButtonAccept = new QPushButton(texts.text(txt::Accept), this);
  ButtonAccept->setObjectName(QStringLiteral("BitBtn20"));
  ComboBox_numpart = new QComboBox(this);
  ComboBox_numpart->setObjectName(QStringLiteral("ComboBox_numpart"));
  ComboBox_numpart->setMinimumWidth(260);
  ButtonChangeBatch = new QPushButton(texts.text(txt::ChangeConsignment), this);
  ButtonChangeBatch->setObjectName(QStringLiteral("BitBtn51"));
  // The label of the lower panel: its design caption gives way to "Списано"
  // of the language table, which names the quantity typed below it.
  auto* written = new QLabel(texts.text(txt::WrittenOff), this);
  written->setObjectName(QStringLiteral("Label116"));
  side->addWidget(written);
  side->addWidget(EditQuantity);
  side->addWidget(ButtonAccept);
  side->addSpacing(16);
  side->addWidget(new QLabel(texts.text(txt::Batch), this));
  side->addWidget(ComboBox_numpart);
  side->addWidget(ButtonChangeBatch);
  side->addStretch(1);
  layout->addLayout(side, 2, 1);
  layout->setColumnStretch(0, 1);

  connect(ButtonAccept, &QPushButton::clicked, this, [this] { ButtonAcceptClick(); });
  connect(ButtonChangeBatch, &QPushButton::clicked, this, [this] { ButtonChangeBatchClick(); });
  connect(GridWriteOff, &QTableWidget::cellClicked, this, [this](int row, int) { GridWriteOffCellClick(row); });
  // Runs for setCurrentCell as well as for the user's moves, whereas cellClicked needs a mouse
  // click. Code that moves the selection therefore gets the batch list refilled but must set the
  // quantity itself.
  connect(GridWriteOff, &QTableWidget::currentCellChanged, this, [this](int, int, int, int) { FillBatches(); });
}

void WriteOffTab::Load(int orderId) {
  m_orderId = orderId;
  EditQuantity->clear();
  GridWriteOff->setRowCount(0);
  m_rows.clear();
  // The order number is already stored and the rows are gone here, so FillBatches finds no row and
  // leaves the batch list empty.
  if (orderId <= 0) {
    m_prompt.information(m_texts.text(txt::Information), m_texts.text(txt::AddNewOrder));
    FillBatches();
    return;
  }
  m_rows = m_engine.Positions(orderId);
  GridWriteOff->setRowCount(int(m_rows.size()));
  for (int i = 0; i < m_rows.size(); ++i) {
    const WriteOffRow& r = m_rows.at(i);
    // A null date or a day number below 5001 leaves the cell blank instead of showing a day.
    const QString date = r.datespis.isNull() || r.datespis.toDouble() < 5001
                             ? QString()
                             : vls::DayText(fromDayNumber(r.datespis.toDouble()).date());
    const QStringList cells{
        date,       r.numpart, r.namecomp, QuantityText(r.Lprezerv), QuantityText(r.Lrezerv), QuantityText(r.Lspisan),
        r.namesclad};
    for (int c = 0; c < cells.size(); ++c) GridWriteOff->setItem(i, c, new QTableWidgetItem(cells.at(c)));
  }
  // m_rows is filled before the selection is set, because setCurrentCell runs FillBatches at once
  // and that reads m_rows.
  if (!m_rows.isEmpty()) {
    GridWriteOff->setCurrentCell(0, 0);
    EditQuantity->setText(QuantityText(m_rows.first().Kol));
  }
  // Needed for an order without positions, where no cell becomes current to trigger the refill.
  FillBatches();
}

int WriteOffTab::SelectedRow() const {
  const int row = GridWriteOff->currentRow();
  return row >= 0 && row < m_rows.size() ? row : -1;
}

void WriteOffTab::GridWriteOffCellClick(int row) {
  if (row >= 0 && row < m_rows.size()) EditQuantity->setText(QuantityText(m_rows.at(row).Kol));
}

void WriteOffTab::FillBatches() {
  ComboBox_numpart->clear();
  m_batchIds.clear();
  const int row = SelectedRow();
  if (row < 0) return;
  for (const WriteOffBatch& b : m_engine.Batches(m_rows.at(row))) {
    m_batchIds << b.id_comp;
    ComboBox_numpart->addItem(b.text);
  }
  // Qt selects the first item added to an empty combo box; -1 undoes that, so the user has to pick
  // the batch before a change is accepted.
  ComboBox_numpart->setCurrentIndex(-1);
}

void WriteOffTab::ButtonAcceptClick() {
  const int row = SelectedRow();
  if (row < 0) return;
  // On false the grid, the selection and the typed text stay as they were.
  if (!m_engine.Accept(m_rows.at(row), EditQuantity->text())) return;
  Load(m_orderId);
  // Load has selected the first row, so the old one is restored, limited to the rows left: row 3
  // of four becomes row 2 if three remain. With none left the index is -1, which selects nothing.
  GridWriteOff->setCurrentCell(std::min(row, int(m_rows.size()) - 1), 0);
  EditQuantity->clear();
}

void WriteOffTab::ButtonChangeBatchClick() {
  if (m_batchIds.isEmpty()) {
    m_prompt.information(m_texts.text(txt::Information), m_texts.text(txt::InstanceNotDefined));
    return;
  }
  const int row = SelectedRow();
  if (row < 0) return;
  const int item = ComboBox_numpart->currentIndex();
  // FillBatches leaves the index at -1, so this catches a list that has batches but no choice
  // made.
  if (item < 0 || item >= m_batchIds.size()) {
    m_prompt.information(m_texts.text(txt::Information), m_texts.text(txt::InstanceNotDefined));
    return;
  }
  if (!m_engine.ChangeBatch(m_rows.at(row), m_batchIds.at(item))) return;
  Load(m_orderId);
  GridWriteOff->setCurrentCell(std::min(row, int(m_rows.size()) - 1), 0);
}

}  // namespace vls::stock::ui

#include "moc_writeofftab.cpp"
