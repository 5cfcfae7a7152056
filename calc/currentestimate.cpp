#include "calc/currentestimate.h"

#include "orders/currentorder.h"
#include "platform/records/zakaz.h"
#include "platform/rowset.h"

#include <algorithm>

namespace zakaz = vls::records::zakaz;

namespace vls::calc {

namespace {

bool ShowsTotals(const vls::RowSet& row, const QVariantMap& stored) {
  return !row.isEmpty() && !stored.isEmpty() &&
         std::all_of(stored.keyValueBegin(), stored.keyValueEnd(), [&row](const auto& kv) {
           return !row.isNull(kv.first) && row.asDouble(kv.first) == kv.second.toDouble();
         });
}

}  // namespace

OrderTotalsResult CurrentEstimate::Compute(const Source& source, int orderId,
                                           const std::optional<vls::records::zakaz::Row>& held, const QString& title,
                                           MCalcData& estimate, bool keepStoredSum) {
  if (orderId <= 0 || !source.db || !source.catalog) {
    estimate.Clear();
    return {};
  }
  // Read afresh: the catalogue may have changed since the last estimate.
  m_cache.FilmUnit = source.filmUnit;
  m_cache.Load(*source.db, *source.catalog);
  estimate.title = title;
  OrderTotals totals(*source.db, m_cache, source.viewHarpoon);
  return held && held->id_zakaz == orderId ? totals.RecalcOrderTotals(*held, estimate, source.text, keepStoredSum)
                                           : totals.RecalcOrderTotals(orderId, estimate, source.text, keepStoredSum);
}

OrderTotalsResult CurrentEstimate::Recalc(const Source& source, int orderId,
                                          const std::optional<vls::records::zakaz::Row>& held, const QString& title) {
  ++m_generation;
  m_orderId = orderId;
  m_totals = {};
  // No change of the positions asked for this one: a sum the order holds
  // without positions stands.
  m_totals = Compute(source, orderId, held, title, m_estimate, true);
  return m_totals;
}

void CurrentEstimate::Clear() {
  ++m_generation;
  m_orderId = 0;
  m_totals = {};
  m_estimate.Clear();
}

CurrentEstimate::Outcome CurrentEstimate::Run(orders::CurrentOrder& current, const Source& source, const QString& what,
                                              const std::function<bool(int orderId)>& write) {
  bool wrote = false;
  // Computed aside and taken only once stored: a failed action leaves the
  // estimate shown as the database still holds it.
  MCalcData estimate;
  OrderTotalsResult totals;
  int order = 0;
  const auto action = [&](int orderId) -> orders::OrderChange {
    if (write && !write(orderId)) return {};
    wrote = true;
    order = orderId;
    // The order as the current order holds it, unless the row held is another's.
    std::optional<vls::records::zakaz::Row> held;
    QString title;
    if (!current.Row().isEmpty()) {
      held = vls::records::zakaz::Row::Read(current.Row());
      title = zakaz::nik.in(current.Row()) + current.NumberText();
    }
    // The estimate alone keeps a sum the order holds without positions;
    // positions written (made anew, deleted) give their own sum.
    totals = Compute(source, orderId, held, title, estimate, !write);
    if (!totals.orderFound) return orders::OrderChange::OrderRow(orderId);
    // Nothing was stored: nothing changed that the displays show.
    if (totals.storedSumKept) return {};
    const QVariantMap stored = totals.StoredValues();
    // The estimate alone whose totals the held row shows already changed
    // nothing the displays show: no notice (an order opened with its totals
    // up to date). The estimate is taken all the same.
    if (!write && ShowsTotals(current.Row(), stored)) return {};
    return orders::OrderChange::OrderValues(orderId, stored);
  };
  const auto committed = [&] {
    if (!wrote) return;
    ++m_generation;
    m_orderId = order;
    m_totals = totals;
    m_estimate = std::move(estimate);
  };
  if (!current.Run(what, action, committed)) return Outcome::Failed;
  return wrote ? Outcome::Stored : Outcome::NothingWritten;
}

}  // namespace vls::calc
