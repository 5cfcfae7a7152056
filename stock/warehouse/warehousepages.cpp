/*
 * Formats stock totals with their units and turns a harpoon type number into its name.
 */
#include "stock/warehouse/warehousepages.h"

#include "stock/quantitytext.h"

namespace vls::stock {

QStringList TotalsTexts(StockKind kind, const StockTotals& t, const QString& metres, const QString& squareMetres) {
  // The figures of the pages themselves: at most two decimals.
  if (kind == StockKind::Film) {
    auto m = [&](double v) { return QuantityText(v) + metres; };
    auto s = [&](double v) { return QuantityText(v) + squareMetres; };
    // Overspend precedes the written-off figure here but follows it for harpoon, so the two orders
    // can't be merged.
    return {m(t.all),    m(t.brak), m(t.rezerv), m(t.prezerv), m(t.overspend()),
            m(t.spisan), m(t.ost),  s(t.sost),   s(t.otxod),   s(t.obrez)};
  }
  if (kind == StockKind::Harpoon) {
    auto m = [&](double v) { return QuantityText(v) + metres; };
    return {m(t.all), m(t.brak), m(t.rezerv), m(t.prezerv), m(t.spisan), m(t.overspend()), m(t.ost)};
  }
  return {};
}

// Type 2 reads index 1; value() returns an empty text if the list is too short.
QString HarpoonTypeName(int type, const QStringList& typeNames) {
  return type == 1 || type == 2 ? typeNames.value(type - 1) : QString();
}

}  // namespace vls::stock
