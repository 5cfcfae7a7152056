#include "calc/ui/calctab.h"

#include "calc/estimategrid.h"
#include "calc/ordertotals.h"
#include "platform/settings.h"
#include "texts/texttable.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vls::calc::ui {

namespace {
// The summary labels in the order they stand on the tab, two to a row.
const char* const kLabelNames[] = {"LabelPotolok",  "Labelnaz",     "LabelSkid",     "LabelKomplex",
                                   "Labelnaz1",     "LabelSkid1",   "LabelMont",     "Labelmontnaz",
                                   "Labelmontskid", "Labelitogp",   "LabelComponent", "Labelallmont",
                                   "Labelnazzakaz", "LabelSkidzakaz", "Labelnazabs",  "LabelItogo",
                                   "Labelzpzeh",    "Labelzpmont"};
}  // namespace

CalcTab::CalcTab(Database& db, Settings& settings, const TextTable& texts, QWidget* page, CalcHost host)
    : QWidget(page), m_db(db), m_settings(settings), m_texts(texts), m_host(std::move(host)) {
  setObjectName(QStringLiteral("CalcTab"));
  auto* pageLayout = page->layout() ? page->layout() : new QVBoxLayout(page);
  pageLayout->addWidget(this);
  auto* layout = new QVBoxLayout(this);
  StringCalc = new QTableWidget(2, 4, this);
  StringCalc->setObjectName(QStringLiteral("StringCalc"));
  StringCalc->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringCalc->horizontalHeader()->hide();
  StringCalc->verticalHeader()->hide();
  StringCalc->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  layout->addWidget(StringCalc, 1);
  Label134 = new QLabel(this);
  Label134->setObjectName(QStringLiteral("Label134"));
  layout->addWidget(Label134);
  auto* grid = new QGridLayout();
  int i = 0;
  for (const char* name : kLabelNames) {
    auto* label = new QLabel(this);
    label->setObjectName(QLatin1StringView(name));
    SummaryLabels.insert(QLatin1StringView(name), label);
    grid->addWidget(label, i / 3, i % 3);
    ++i;
  }
  layout->addLayout(grid);
  RecalcOrderTotals();
}

QString CalcTab::Text(int number) const { return m_texts.text(number); }

void CalcTab::RecalcOrderTotals() {
  const auto text = [this](int n) { return Text(n); };
  const QString currency =
      m_settings.currency.isEmpty() ? QLocale::system().currencySymbol() : m_settings.currency;
  const int orderId = m_host.CurrentOrderId ? m_host.CurrentOrderId() : 0;
  double payWorkshop = 0, payMount = 0;
  if (orderId > 0 && m_host.Catalog) {
    // Read afresh: the catalogue may have changed since the last estimate.
    m_cache.Load(m_db, m_host.Catalog());
    m_estimate.title = m_host.CurrentTitle ? m_host.CurrentTitle() : QString();
    const OrderTotalsResult r =
        OrderTotals(m_db, m_cache, m_settings.view_harpoon).RecalcOrderTotals(orderId, m_estimate, text);
    payWorkshop = r.payWorkshop;
    payMount = r.payMount;
    if (r.clientPrices) Label134->setText(Text(*r.clientPrices ? 1534 : 1535));
  } else {
    m_estimate.Clear();
  }
  const QList<QStringList> rows = BuildEstimateGrid(m_estimate, text, currency);
  StringCalc->clearContents();
  StringCalc->setRowCount(int(rows.size()));
  for (int r = 0; r < rows.size(); ++r)
    for (int c = 0; c < 4; ++c) StringCalc->setItem(r, c, new QTableWidgetItem(rows[r].value(c)));
  const QMap<QString, QString> labels = BuildEstimateLabels(m_estimate, payWorkshop, payMount, text, currency);
  for (auto it = labels.begin(); it != labels.end(); ++it)
    if (QLabel* label = SummaryLabels.value(it.key())) label->setText(it.value());
}

}  // namespace vls::calc::ui
