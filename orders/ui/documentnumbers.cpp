/*
 * Shows the next production and order numbers and writes back the ones the user changed. Load has
 * to succeed before the window is used: it puts each number both into its spin box and into a
 * member, and accept takes a difference between the two as the user's change. accept then handles
 * both counters in one transaction and closes the window only after the commit, so the window
 * never closes on a half-stored pair.
 */
#include "orders/ui/documentnumbers.h"

#include "orders/ordernumbercounters.h"
#include "platform/prompt.h"
#include "platform/transaction.h"
#include "construct/textids.h"
#include "images/textids.h"
#include "orders/textids.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <exception>
#include <limits>

namespace vls::orders::ui {

TFormParamSrv::TFormParamSrv(vls::Database& db, vls::Prompt& prompt, const std::function<QString(vls::TextId)>& text,
                             QWidget* parent)
    : QDialog(parent), m_db(db), m_prompt(prompt), m_text(text) {
  setObjectName(QStringLiteral("FormParamSrv"));
  setWindowTitle(text(txt::Numbers));
  auto* root = new QVBoxLayout(this);
  LabelNote = new QLabel(text(txt::NumbersNextOrdersGet), this);
  LabelNote->setObjectName(QStringLiteral("LabelNote"));
  LabelNote->setWordWrap(true);
  root->addWidget(LabelNote);
  auto* fields = new QFormLayout;
  auto number = [this](const char* name) {
    auto* box = new QSpinBox(this);
    box->setObjectName(QLatin1String(name));
    // A spin box ends at 99 by default and silently clamps a larger value, so without this range
    // Load would show a wrong number and accept would take it for a change.
    box->setRange(0, std::numeric_limits<int>::max());
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 40);
    return box;
  };
  EditProductionNumber = number("LabeledEdit1");
  EditOrderNumber = number("LabeledEdit4");
  LabelProductionNumber = new QLabel(text(txt::ManufacturingNumber), this);
  LabelOrderNumber = new QLabel(text(txt::OrdersNumber), this);
  fields->addRow(LabelProductionNumber, EditProductionNumber);
  fields->addRow(LabelOrderNumber, EditOrderNumber);
  root->addLayout(fields);
  auto* buttons = new QDialogButtonBox(this);
  ButtonOk = buttons->addButton(text(txt::OK), QDialogButtonBox::AcceptRole);
  ButtonOk->setObjectName(QStringLiteral("Button1"));
  ButtonOk->setDefault(true);
  ButtonCancel = buttons->addButton(text(txt::Cancel), QDialogButtonBox::RejectRole);
  ButtonCancel->setObjectName(QStringLiteral("Button2"));
  connect(buttons, &QDialogButtonBox::accepted, this, &TFormParamSrv::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  root->addWidget(buttons);
}

bool TFormParamSrv::Load() {
  try {
    // Both counters are read before a box is touched; a failed read leaves the boxes as they were.
    OrderNumberCounters counters(m_db);
    m_production = counters.Next(SdparamCounter::ProductionNumber);
    m_order = counters.Next(SdparamCounter::OrderNumber);
  } catch (const std::exception& e) {
    m_prompt.failure(e);
    return false;
  }
  EditProductionNumber->setValue(m_production);
  EditOrderNumber->setValue(m_order);
  EditProductionNumber->setFocus();
  EditProductionNumber->selectAll();
  return true;
}

void TFormParamSrv::accept() {
  // Only a number the user changed is written: a counter another workstation
  // raised meanwhile keeps its number. A counter is never set below the
  // number it hands out next: the numbers below it were given already, and
  // orders would get them a second time.
  const struct {
    SdparamCounter counter;
    QSpinBox* box;
    QLabel* label;
    int loaded;
  } numbers[] = {{SdparamCounter::ProductionNumber, EditProductionNumber, LabelProductionNumber, m_production},
                 {SdparamCounter::OrderNumber, EditOrderNumber, LabelOrderNumber, m_order}};
  try {
    vls::Transaction tx(m_db);
    OrderNumberCounters counters(m_db);
    for (const auto& n : numbers) {
      const int typed = n.box->value();
      // Example: 120 was loaded, the counter now stands at 140 and 130 was typed. The write is
      // refused, Next gives 140, and 130 is below it, so the user is told both numbers.
      if (typed == n.loaded || counters.SetNextNotBelow(n.counter, typed)) continue;
      const int next = counters.Next(n.counter);
      if (typed >= next) continue;  // no counter row: nothing to set
      // Undoes the other counter's change too, and ends the transaction before the message is
      // shown.
      tx.rollback();
      n.box->setFocus();
      m_prompt.warning(
          QString(),
          m_text(txt::NumberBelowNumbersGiven).arg(n.label->text(), QString::number(typed), QString::number(next)));
      return;
    }
    tx.commit();
  } catch (const std::exception& e) {
    m_prompt.failure(e);
    return;
  }
  QDialog::accept();
}

}  // namespace vls::orders::ui

#include "moc_documentnumbers.cpp"
