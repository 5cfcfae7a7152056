#pragma once
// The material cost of an order as the dealer and material reports count it:
// its live positions bound to stock batches (film, harpoon, components) at
// the batches' prices, each part rounded to tenths on its own.

#include <QString>
#include <QVariantList>

class CDataCatalog;

namespace vls::documents::reports {

struct OrderMaterial {
  double cost = 0;
  double harpoon = 0;  // the quantity of the harpoon position read last
};

// The columns of one position row and the join that reads them; a statement
// is "SELECT [key,] " + columns + join + "(condition on speccomp.id_zakaz)".
extern const QString kStockPositionColumns;
extern const QString kStockPositionJoin;

// Adds one position row (its columns from `first`): a film counts over
// `filmWidth` centimetres, nothing when that is 0.
void AddStockPosition(OrderMaterial& m, const QVariantList& row, int first, double filmWidth);
// The width of the film batch's own texture in the catalogue (0 when unknown).
double BatchTextureWidth(const QVariantList& row, int first, const CDataCatalog& catalog);

}  // namespace vls::documents::reports
