#include "stock/ui/writeofftab.h"

#include "platform/daynumber.h"
#include "platform/numtext.h"
#include "platform/prompt.h"
#include "shell/commafilter.h"
#include "stock/movements/transfer.h"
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
  auto* outer = new QVBoxLayout(page);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(this);
  auto* layout = new QGridLayout(this);
  auto* title = new QLabel(texts.text(997), this);
  title->setObjectName(QStringLiteral("Label121"));
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  auto* subtitle = new QLabel(texts.text(1637), this);
  subtitle->setObjectName(QStringLiteral("Label120"));
  layout->addWidget(title, 0, 0);
  layout->addWidget(subtitle, 1, 0);

  DBGrid15 = new QTableWidget(this);
  DBGrid15->setObjectName(QStringLiteral("DBGrid15"));
  DBGrid15->setColumnCount(7);
  DBGrid15->setHorizontalHeaderLabels({texts.text(589), texts.text(1700), texts.text(301), texts.text(1640),
                                       texts.text(1371), texts.text(1344), texts.text(392)});
  DBGrid15->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGrid15->setSelectionMode(QAbstractItemView::SingleSelection);
  DBGrid15->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGrid15->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
  layout->addWidget(DBGrid15, 2, 0, 1, 1);

  auto* side = new QVBoxLayout();
  Edit19 = new QLineEdit(this);
  Edit19->setObjectName(QStringLiteral("Edit19"));
  vls::shell::InstallCommaToPoint(Edit19);
  BitBtn20 = new QPushButton(texts.text(35), this);
  BitBtn20->setObjectName(QStringLiteral("BitBtn20"));
  ComboBox_numpart = new QComboBox(this);
  ComboBox_numpart->setObjectName(QStringLiteral("ComboBox_numpart"));
  ComboBox_numpart->setMinimumWidth(260);
  BitBtn51 = new QPushButton(texts.text(1638), this);
  BitBtn51->setObjectName(QStringLiteral("BitBtn51"));
  // The label of the lower panel: its design caption gives way to "Списано"
  // of the language table, which names the quantity typed below it.
  auto* written = new QLabel(texts.text(1344), this);
  written->setObjectName(QStringLiteral("Label116"));
  side->addWidget(written);
  side->addWidget(Edit19);
  side->addWidget(BitBtn20);
  side->addSpacing(16);
  side->addWidget(new QLabel(texts.text(1700), this));
  side->addWidget(ComboBox_numpart);
  side->addWidget(BitBtn51);
  side->addStretch(1);
  layout->addLayout(side, 2, 1);
  layout->setColumnStretch(0, 1);

  connect(BitBtn20, &QPushButton::clicked, this, [this] { BitBtn20Click(); });
  connect(BitBtn51, &QPushButton::clicked, this, [this] { BitBtn51Click(); });
  connect(DBGrid15, &QTableWidget::cellClicked, this, [this](int row, int) { DBGrid15CellClick(row); });
  connect(DBGrid15, &QTableWidget::currentCellChanged, this, [this](int, int, int, int) { FillBatches(); });
}

void WriteOffTab::Load(int orderId) {
  m_orderId = orderId;
  Edit19->clear();
  DBGrid15->setRowCount(0);
  m_rows.clear();
  if (orderId <= 0) {
    m_prompt.information(m_texts.text(52), m_texts.text(998));
    FillBatches();
    return;
  }
  m_rows = m_engine.Positions(orderId);
  DBGrid15->setRowCount(int(m_rows.size()));
  const QLocale locale;
  for (int i = 0; i < m_rows.size(); ++i) {
    const WriteOffRow& r = m_rows.at(i);
    const QString date = r.datespis.isNull() || r.datespis.toDouble() < 5001
                             ? QString()
                             : locale.toString(fromDayNumber(r.datespis.toDouble()).date(), QLocale::ShortFormat);
    const QStringList cells{
        date,       r.numpart, r.namecomp, QuantityText(r.Lprezerv), QuantityText(r.Lrezerv), QuantityText(r.Lspisan),
        r.namesclad};
    for (int c = 0; c < cells.size(); ++c) DBGrid15->setItem(i, c, new QTableWidgetItem(cells.at(c)));
  }
  if (!m_rows.isEmpty()) {
    DBGrid15->setCurrentCell(0, 0);
    Edit19->setText(QuantityText(m_rows.first().Kol));
  }
  FillBatches();
}

int WriteOffTab::SelectedRow() const {
  const int row = DBGrid15->currentRow();
  return row >= 0 && row < m_rows.size() ? row : -1;
}

void WriteOffTab::DBGrid15CellClick(int row) {
  if (row >= 0 && row < m_rows.size()) Edit19->setText(QuantityText(m_rows.at(row).Kol));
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
  ComboBox_numpart->setCurrentIndex(-1);
}

void WriteOffTab::BitBtn20Click() {
  const int row = SelectedRow();
  if (row < 0) return;
  if (!m_engine.Accept(m_rows.at(row), Edit19->text())) return;
  Load(m_orderId);
  DBGrid15->setCurrentCell(std::min(row, int(m_rows.size()) - 1), 0);
  Edit19->clear();
}

void WriteOffTab::BitBtn51Click() {
  if (m_batchIds.isEmpty()) {
    m_prompt.information(m_texts.text(52), m_texts.text(1623));
    return;
  }
  const int row = SelectedRow();
  if (row < 0) return;
  const int item = ComboBox_numpart->currentIndex();
  if (item < 0 || item >= m_batchIds.size()) {
    m_prompt.information(m_texts.text(52), m_texts.text(1623));
    return;
  }
  if (!m_engine.ChangeBatch(m_rows.at(row), m_batchIds.at(item))) return;
  Load(m_orderId);
  DBGrid15->setCurrentCell(std::min(row, int(m_rows.size()) - 1), 0);
}

}  // namespace vls::stock::ui

#include "moc_writeofftab.cpp"
