#pragma once

// The order's money: the works price of its workshop (rates times order
// figures), the estimate of its positions with those of its child orders,
// and the stored totals `allprice` (order total), `lisp` (installers' pay)
// and `Lprezerv` (workshop pay) of its `zakaz` row.

#include "calc/componentcache.h"
#include "calc/estimate.h"

#include <QList>
#include <QVariantMap>

#include <optional>

namespace vls {
class Database;
}

namespace vls::records::zakaz {
struct Row;
}  // namespace vls::records::zakaz

namespace vls::calc {

// Sum over the workshop rates (`components` typecomp 10, status 0) of the
// rounded rate x order figure the rate's code names. The first rate of each
// code in key order counts. The first form reads the order's figures; the
// second takes them from the order row it is handed.
double CalcWorksPrice(vls::Database& db, int orderId, int digits = -1);
double CalcWorksPrice(vls::Database& db, const vls::records::zakaz::Row& order, int digits = -1);

struct OrderTotalsResult {
  bool orderFound = false;
  bool hasFilm = false;    // the order itself has a film position
  double payWorkshop = 0;  // stored as Lprezerv
  double payMount = 0;     // stored as lisp
  double total = 0;        // stored as allprice
  // Whether the two pays were stored too (an order not yet shipped); else
  // only the total.
  bool paysStored = false;
  // Whether the client has prices of his own; nothing for an order without client.
  std::optional<bool> clientPrices;
  // The order has no positions in this database but a sum of its own (it
  // came from an order file or the cloud, or was typed on the card): the
  // figures above are the ones it holds, and nothing was stored, so that
  // an estimate of no positions never turns its sum into 0 unasked.
  bool storedSumKept = false;

  // The order row's columns the totals were stored in, with their values;
  // none when no order was found.
  QVariantMap StoredValues() const;
};

class OrderTotals {
 public:
  // `viewHarpoon`: the setting "view_harpoon"; unless 1 the position numbered
  // 2 (the harpoon line) stays out of the estimate.
  OrderTotals(vls::Database& db, ComponentCache& cache, int viewHarpoon, int digits = -1)
      : m_db(db), m_cache(cache), m_viewHarpoon(viewHarpoon), m_digits(digits) {}

  // Appends the estimate lines of one order's live and returned positions;
  // true when one of them is film.
  bool SumSpecPositions(int orderId, MCalcData& estimate);
  // Refills `estimate` for the order (its children included), prints its
  // layout and stores the totals in the order row. The estimate's title (the
  // order's nick and number text) is the caller's; `text` gives the captions.
  // The first form reads the order row; the second takes the client, the
  // cloud identifier and the figures from the row it is handed and reads no
  // order row (its child orders are still looked up). Whether the pays are
  // stored follows the order's stored production step in both.
  // `keepStoredSum` (an estimate that no change of the positions asked
  // for): an order that never had positions here (none, not even deleted
  // ones, in it or its part orders) and whose row holds a sum keeps it
  // (storedSumKept) instead of storing the zeros of an empty estimate, and
  // nothing is stored when the row shows the totals computed already.
  OrderTotalsResult RecalcOrderTotals(int orderId, MCalcData& estimate, const MCalcData::TextSource& text,
                                      bool keepStoredSum = false);
  OrderTotalsResult RecalcOrderTotals(const vls::records::zakaz::Row& order, MCalcData& estimate,
                                      const MCalcData::TextSource& text, bool keepStoredSum = false);

 private:
  // Whether any of `orders` has position rows here, deleted ones included:
  // an order whose positions only came as its copy (`compdata`) has none.
  bool HadPositions(const QList<int>& orders);

  vls::Database& m_db;
  ComponentCache& m_cache;
  int m_viewHarpoon;
  int m_digits;
};

}  // namespace vls::calc
