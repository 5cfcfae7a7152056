#pragma once

// What an accepted edit of an estimate line writes into the position behind
// it: a film line its area and price; a component line its price, quantity,
// unit and store, reserving or writing off by the order's production status
// (returns are written off); every other line its price and quantity as
// reserve (below status 4) or write-off. A component or harpoon line drawn
// on a stock batch has the batch's balance brought up to date in the same
// transaction; a film line's area is not what its roll holds for it.

#include "calc/estimate.h"

#include <QString>

namespace vls {
class Database;
}
namespace vls::stock {
class StockBalance;
}

namespace vls::calc {

struct OrderRef;

enum class LineEditor { Film, Component, Reserve };
LineEditor EditorForKind(int kind);

// Quantities compared in thousandths, each truncated toward zero: 2.0004
// and 2.0001 are the same quantity.
bool SameQuantity(double a, double b);

// The values of the accepted quantity dialog.
struct LineEditValues {
  double price = 0;
  double quantity = 0;
  QString unit;    // component lines: the unit box's text (empty keeps the line's unit)
  int store = -1;  // component lines: the chosen store; -1 none chosen
};

enum class LineEditResult {
  Written,       // the position changed
  Unchanged,     // a return line accepted as it was: nothing to write
  ShortOfStock,  // "block_spis": the store holds less than the quantity; nothing written
};

struct LineEditContext {
  bool returnMode = false;  // the orders tab's "Возврат"
  int blockSpis = 0;        // only 1 checks the stock
  int store = 0;            // the current store, whose stock the check reads
};

LineEditResult ApplyLineEdit(vls::Database& db, vls::stock::StockBalance& balance, const OrderRef& order,
                             const calcdataS& line, const LineEditValues& values, const LineEditContext& context);

}  // namespace vls::calc
