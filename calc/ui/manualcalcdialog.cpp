/*
 * Shows a finished estimate as a read-only table with a total beneath it. The constructor does all
 * the work in one pass over the lines, adding up the total while it fills the rows. The estimate
 * is not kept, so later changes to it do not appear.
 */
#include "calc/ui/manualcalcdialog.h"

#include "calc/estimate.h"
#include "calc/estimategrid.h"
#include "platform/numtext.h"
#include "texts/texttable.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vls::calc::ui {

TManualCalc::TManualCalc(const MCalcData& estimate, const TextTable& texts, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TManualCalc"));
  setWindowTitle(texts.text(552));
  Grid = new QTableWidget(int(estimate.lines.size()), 5, this);
  Grid->setObjectName(QStringLiteral("Grid"));
  Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grid->verticalHeader()->hide();
  // The order of the headings must match the order of the cells built in the loop; 1116, the
  // amount, comes last and also labels the total.
  Grid->setHorizontalHeaderLabels(
      {texts.text(1113), texts.text(1114), texts.text(1115), texts.text(1117), texts.text(1116)});
  Grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  // The figure lines carry no name of their own: they are named by their figure.
  const QHash<int, int> figureNames{{2, 468}, {3, 205}, {4, 472}, {5, 243}};
  double total = 0;
  for (int r = 0; r < estimate.lines.size(); ++r) {
    const calcdataS& l = estimate.lines[r];
    // Amounts are summed as computed, before formatting: 2.5 at a price of 100 adds 250.
    const double amount = l.quantity * l.price;
    total += amount;
    // A line's own name wins. A nameless line of kind 3 shows text 205, while one of a kind not in
    // the table stays blank.
    const QString name = l.name.isEmpty() && figureNames.contains(l.kind) ? texts.text(figureNames[l.kind]) : l.name;
    const QStringList cells{name, l.unit, FloatToSqlText(l.quantity), GroupedNumber(l.price), GroupedNumber(amount)};
    for (int c = 0; c < cells.size(); ++c) {
      auto* item = new QTableWidgetItem(cells[c]);
      if (c >= 2) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      // The table takes ownership of the item.
      Grid->setItem(r, c, item);
    }
  }
  auto* totalLabel = new QLabel(texts.text(1116) + QStringLiteral(": ") + GroupedNumber(total), this);
  totalLabel->setObjectName(QStringLiteral("LabelTotal"));
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(texts.text(368), QDialogButtonBox::AcceptRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Grid, 1);
  layout->addWidget(totalLabel);
  layout->addWidget(buttons);
  resize(760, 420);
}

}  // namespace vls::calc::ui
