#pragma once
// The material cost of an order as the dealer and material reports count it:
// its live positions bound to stock batches (film, harpoon, components) at
// the batches' prices, each part rounded to tenths on its own.

#include <QString>

class CDataCatalog;

namespace vls::documents::reports {

struct OrderMaterial {
  double cost = 0;
  double harpoon = 0;  // the quantity of the harpoon position read last
};

// One bound position as the report store reads it
// (ReportStore::StockPositionsOfOrder): quantity, kind, the batch's texture,
// price, extra cost and length.
struct StockPosition {
  double quantity = 0;
  int kind = 0;     // the position's typecomp (film, harpoon, component or work)
  int texture = 0;  // the batch's id_faktura
  double price = 0, extra = 0, lall = 0;
};

// The position whose columns begin at `first` of a RowReader's current row
// or of a RowValues.
template <typename Row>
StockPosition StockPositionAt(const Row& row, int first) {
  return {row.doubleAt(first),     row.intAt(first + 1),    row.intAt(first + 2),
          row.doubleAt(first + 3), row.doubleAt(first + 4), row.doubleAt(first + 5)};
}

// Adds one position: a film counts over `filmWidth` centimetres, nothing
// when that is 0.
void AddStockPosition(OrderMaterial& m, const StockPosition& p, double filmWidth);
// The width of the film batch's own texture in the catalogue (0 when unknown).
double BatchTextureWidth(const StockPosition& p, const CDataCatalog& catalog);

}  // namespace vls::documents::reports
