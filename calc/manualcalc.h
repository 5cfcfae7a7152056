#pragma once

// The manual calculation: an estimate made not from the order's positions
// but from the figures stored with the order and its live child orders
// (film area at the texture's two catalogue prices, perimeter, corners
// beyond those the ceiling price includes, curved and cut length), one film
// line and its figure lines per order. The lines are not priced further:
// the sheet multiplies quantities by prices itself.

#include "calc/estimate.h"

class CDataCatalog;

namespace vls {
class Database;
}

namespace vls::calc {

struct ManualCalcSettings {
  int calcBaget = 0;        // "calc_baget": above 0 adds the perimeter line
  int includedCorners = 4;  // "nopl_ang": corners the ceiling price includes
};

// Refills `estimate` (title emptied) for order `orderId`, whose own film line
// is headed by `numberText` (the order's shown number). `unitArea` is the
// area unit caption of the film lines. An order without a cloud identity
// (id_server 0) gives no lines.
void BuildManualEstimate(vls::Database& db, const CDataCatalog& catalog, int orderId, const QString& numberText,
                         const ManualCalcSettings& settings, const QString& unitArea, MCalcData& estimate);

}  // namespace vls::calc
