#include "calc/ordertotals.h"

#include "calc/positionstore.h"
#include "calc/pricestore.h"
#include "orders/store/orderstore.h"
#include "platform/records/components.h"
#include "platform/records/speccomp.h"
#include "platform/records/zakaz.h"
#include "platform/transaction.h"

#include <algorithm>
#include <cmath>

namespace vls::calc {

namespace components = vls::records::components;
namespace speccomp = vls::records::speccomp;
namespace zakaz = vls::records::zakaz;

namespace {

// From this production step on the order is shipped and keeps its pays.
constexpr int kShippedStep = 5;

// Whether the order row holds the totals as computed, its pays too: storing
// them would write what it holds, shipped or not.
bool HoldsTotals(const zakaz::Row& order, const OrderTotalsResult& r) {
  return order.allprice == r.total && order.Lisp == r.payMount && order.Lprezerv == r.payWorkshop;
}

}  // namespace

double CalcWorksPrice(Database& db, int orderId, int digits) {
  const std::optional<zakaz::Row> order = zakaz::Row::Load(db, orderId);
  // An order that is not there has no figures: every rate counts 0.
  return CalcWorksPrice(db, order.value_or(zakaz::Row{}), digits);
}

double CalcWorksPrice(Database& db, const zakaz::Row& order, int digits) {
  RowSet rates = PriceStore(db).WorkshopRates();
  // The figure each rate code names.
  const double pusad = order.pusad.value_or(0), dang = order.dang.value_or(0), lpshov = order.lpshov.value_or(0),
               susad = order.susad.value_or(0), dcut = order.dcut.value_or(0), dscut = order.dscut.value_or(0);
  const std::pair<int, double> codes[] = {{1, pusad}, {2, dang},  {3, lpshov}, {4, dscut}, {11, susad}, {12, dcut},
                                          {5, susad}, {6, dscut}, {7, lpshov}, {9, dang},  {10, dcut}};
  double sum = 0;
  for (const auto& [code, figure] : codes) {
    for (rates.first(); !rates.eof(); rates.next()) {
      if (components::sprice4.in(rates) != code) continue;
      sum += MoneyRound(static_cast<long double>(figure) * components::sprice2.in(rates), digits);
      break;
    }
  }
  return sum;
}

bool OrderTotals::SumSpecPositions(int orderId, MCalcData& estimate) {
  RowSet rows = PositionStore(m_db).EstimatePositions(orderId, m_viewHarpoon == 1);
  bool hasFilm = false;
  for (rows.first(); !rows.eof(); rows.next()) {
    const int kind = speccomp::typecomp.in(rows);
    calcdataS* line = nullptr;
    if (kind == KindFilm) {
      const int fakt = speccomp::id_fakt.in(rows);
      const int col = speccomp::id_col.in(rows);
      const int i = m_cache.IndexOfCompData(fakt, col, 1);
      const comp_data found = i >= 0 ? m_cache.at(i) : comp_data();
      line = &estimate.AddLine(found.name, found.edizmer, fakt, KindFilm, 0, speccomp::Sopl.in(rows),
                               speccomp::sprice.in(rows), found.sprice2, found.sprice3, col);
      hasFilm = true;
    } else {
      const int article = speccomp::id_compnm.in(rows);
      const int i = m_cache.IndexOfCompData(article, 0, kind);
      const comp_data found = i >= 0 ? m_cache.at(i) : comp_data();
      const QString unit = kind == KindMarkup || kind == KindDiscount ? QStringLiteral("проц") : found.edizmer;
      line = &estimate.AddLine(found.name, unit, article, kind, static_cast<int>(std::trunc(found.sprice4)),
                               speccomp::Lprezerv.in(rows), speccomp::sprice.in(rows), found.sprice2, found.sprice3, 0);
    }
    line->id_index = int(speccomp::id_index.in(rows));
    line->id_comp = speccomp::id_comp.in(rows);
    line->id_compnm = speccomp::id_compnm.in(rows);
    line->id_sclad = speccomp::id_sclad.in(rows);
    line->Lisp = speccomp::Lisp.in(rows);
    line->Lspisan = speccomp::Lspisan.in(rows);
  }
  return hasFilm;
}

bool OrderTotals::HadPositions(const QList<int>& orders) {
  // Deleted positions count too: they were made here and deleted on purpose.
  PositionStore positions(m_db);
  return std::any_of(orders.cbegin(), orders.cend(), [&](int id) { return positions.PositionCount(id) > 0; });
}

QVariantMap OrderTotalsResult::StoredValues() const {
  if (!orderFound) return {};
  QVariantMap values{{QString(zakaz::allprice.name()), total}};
  if (paysStored) {
    values.insert(QString(zakaz::Lisp.name()), payMount);
    values.insert(QString(zakaz::Lprezerv.name()), payWorkshop);
  }
  return values;
}

OrderTotalsResult OrderTotals::RecalcOrderTotals(int orderId, MCalcData& estimate, const MCalcData::TextSource& text,
                                                 bool keepStoredSum) {
  const std::optional<zakaz::Row> order = zakaz::Row::Load(m_db, orderId);
  if (order) return RecalcOrderTotals(*order, estimate, text, keepStoredSum);
  estimate.Clear();
  estimate.Recalculate(m_digits);
  estimate.BuildPrintLines(text);
  return {};
}

OrderTotalsResult OrderTotals::RecalcOrderTotals(const zakaz::Row& order, MCalcData& estimate,
                                                 const MCalcData::TextSource& text, bool keepStoredSum) {
  OrderTotalsResult result;
  estimate.Clear();
  const int orderId = int(order.id_zakaz);
  result.orderFound = true;
  const int client = order.id_client.value_or(0);
  if (client > 0) result.clientPrices = PriceStore(m_db).HasClientPrices(client);
  result.hasFilm = SumSpecPositions(orderId, estimate);
  QList<int> summed{orderId};
  const int server = order.id_server.value_or(0);
  if (server > 0)
    for (const int child : PositionStore(m_db).ChildOrderKeys(server)) {
      summed << child;
      SumSpecPositions(child, estimate);
    }
  estimate.Recalculate(m_digits);
  estimate.BuildPrintLines(text);
  if (keepStoredSum && estimate.lines.isEmpty() && order.allprice.value_or(0) > 0 && !HadPositions(summed)) {
    result.storedSumKept = true;
    result.total = *order.allprice;
    result.payMount = order.Lisp.value_or(0);
    result.payWorkshop = order.Lprezerv.value_or(0);
    return result;
  }
  result.payMount = estimate.payMount;
  result.payWorkshop = estimate.payWorkshop + (result.hasFilm ? CalcWorksPrice(m_db, order, m_digits) : 0.0);
  result.total = estimate.total;
  // An estimate that no change of the positions asked for (the tab shown,
  // the card saved) stores nothing when the row holds its totals already.
  if (keepStoredSum && HoldsTotals(order, result)) {
    result.paysStored = order.nsatzak.value_or(0) < kShippedStep;
    return result;
  }
  // The pays stay from shipment on. Whether the order is shipped is its
  // stored step, read as the pays are written, not the row handed in: it
  // may have been shipped on another workstation since that was read.
  orders::OrderStore store(m_db);
  result.paysStored = store.SetTotals(orderId, result.payMount, result.payWorkshop, result.total);
  if (!result.paysStored) store.SetTotal(orderId, result.total);
  return result;
}

}  // namespace vls::calc
