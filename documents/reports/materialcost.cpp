/*
 * Sums an order's material cost position by position, with the caller choosing the film width.
 */
#include "documents/reports/materialcost.h"

#include "calc/estimate.h"
#include "catalog/datacatalog.h"

namespace vls::documents::reports {

void AddStockPosition(OrderMaterial& m, const StockPosition& p, double filmWidth) {
  const double q = p.quantity;
  const int kind = p.kind;
  const double price = p.price;
  const double extra = p.extra;
  const double lall = p.lall;
  auto r = [](double v) { return vls::calc::MoneyRound(v, -1); };
  if (kind == 1) {
    if (filmWidth > 0) {
      m.cost += r(q * price * filmWidth * 0.01);
      // The batch's extra cost is shared out over its length: q 2, extra 50, width 320 and lall 10
      // add 2 * 50 * 3.2 / 10 = 32.
      if (lall > 0) m.cost += r(q * extra * filmWidth * 0.01 / lall);
    }
  } else if (kind == 2 || kind == 3) {
    // A later harpoon position replaces this quantity, while the costs of both add up.
    if (kind == 2) m.harpoon = q;
    m.cost += r(q * price);
    if (lall > 0) m.cost += r(q * extra / lall);
  }
}

double BatchTextureWidth(const StockPosition& p, const CDataCatalog& catalog) {
  const int f = catalog.IndexOfFactura(p.texture);
  return f >= 0 ? catalog.Factura(f).sfakt : 0.0;
}

}  // namespace vls::documents::reports
