#pragma once
// The calculation tab ("Калькуляция"): the estimate grid of the current order
// and the summary labels of its sums, markups, discounts and pay. It follows
// the orders tab: each order loaded and each saved card recomputes the
// estimate and stores the order's totals.

#include "calc/componentcache.h"
#include "calc/estimate.h"

#include <QMap>
#include <QWidget>

#include <functional>

class CDataCatalog;
class QLabel;
class QTableWidget;

namespace vls {
class Database;
class TextTable;
struct Settings;
}  // namespace vls

namespace vls::calc::ui {

// What the tab reads of the orders tab.
struct CalcHost {
  std::function<int()> CurrentOrderId;
  std::function<QString()> CurrentTitle;  // the client nick and the displayed number
  std::function<const CDataCatalog&()> Catalog;
};

class CalcTab : public QWidget {
  Q_OBJECT
 public:
  CalcTab(vls::Database& db, vls::Settings& settings, const vls::TextTable& texts, QWidget* page, CalcHost host);

  // Rebuilds the estimate of the current order and stores its totals.
  void RecalcOrderTotals();

  QTableWidget* StringCalc = nullptr;
  QLabel* Label134 = nullptr;  // whose prices the estimate uses
  QMap<QString, QLabel*> SummaryLabels;
  const MCalcData& OrderEstimate() const { return m_estimate; }

 private:
  QString Text(int number) const;

  vls::Database& m_db;
  vls::Settings& m_settings;
  const vls::TextTable& m_texts;
  CalcHost m_host;
  ComponentCache m_cache;
  MCalcData m_estimate;
};

}  // namespace vls::calc::ui
