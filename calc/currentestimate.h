#pragma once
// The estimate of the order the program works on, as last computed. The
// calculation commands compute it and store the order's totals inside the
// transaction of the action that changed the positions; the calculation tab
// and the documents printed from the estimate show what it holds. One for
// the running program, shared by the calculation's commands and its tab.

#include "calc/componentcache.h"
#include "calc/estimate.h"
#include "calc/ordertotals.h"
#include "platform/records/zakaz.h"

#include <QString>

#include <functional>
#include <optional>

class CDataCatalog;

namespace vls {
class Database;
}
namespace vls::orders {
class CurrentOrder;
}

namespace vls::calc {

class CurrentEstimate {
 public:
  // What a recomputation reads with.
  struct Source {
    vls::Database* db = nullptr;
    const CDataCatalog* catalog = nullptr;
    int viewHarpoon = 0;  // the setting "view_harpoon"
    QString filmUnit;     // the film's unit as the estimate names it
    MCalcData::TextSource text;
  };

  // Refills the estimate of order `orderId` and stores its totals in the
  // order row: from `held` when it is that order's row (only the stored
  // status and the child orders are read), else from the row read; nothing
  // is stored when that row shows the totals already. Run it inside the
  // transaction of the action whose positions it sums. An order without
  // positions keeps the sum it holds (Totals().storedSumKept).
  // Throws vls::DatabaseError when a statement fails.
  OrderTotalsResult Recalc(const Source& source, int orderId, const std::optional<vls::records::zakaz::Row>& held,
                           const QString& title);
  // No order: an empty estimate.
  void Clear();

  // One action on the current order through its runner: `write` (none: the
  // estimate alone) changes the positions, then the estimate is computed and
  // the totals stored, all in the runner's one transaction, and the current
  // order takes the totals as stored (one notice). A `write` that returns
  // false wrote nothing (refused): nothing is computed and no notice goes
  // out; the estimate alone writes nothing and sends no notice when the
  // held row shows its totals already, or when the order keeps the sum it
  // holds without positions. A failure rolls everything back and is told,
  // naming `what` when given.
  enum class Outcome { Stored, NothingWritten, Failed };
  Outcome Run(orders::CurrentOrder& current, const Source& source, const QString& what,
              const std::function<bool(int orderId)>& write = {});

  const MCalcData& Estimate() const { return m_estimate; }
  // For the grid that shows it, which numbers its lines' rows.
  MCalcData& Estimate() { return m_estimate; }
  const OrderTotalsResult& Totals() const { return m_totals; }
  int OrderId() const { return m_orderId; }
  // Grows with every recomputation, so that a display shows a new one once.
  unsigned Generation() const { return m_generation; }

  // The price level chosen on the calculation tab (0: retail); the
  // commands and documents price by it.
  int priceLevel = 0;

 private:
  OrderTotalsResult Compute(const Source& source, int orderId, const std::optional<vls::records::zakaz::Row>& held,
                            const QString& title, MCalcData& estimate, bool keepStoredSum);

  ComponentCache m_cache;
  MCalcData m_estimate;
  OrderTotalsResult m_totals;
  int m_orderId = 0;
  unsigned m_generation = 0;
};

}  // namespace vls::calc
