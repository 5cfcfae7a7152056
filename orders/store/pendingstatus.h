#pragma once

// One order waiting for a status step, as the status step and the order row
// store both read it from the order row.

#include <QString>

namespace vls {
class RowSet;
}

namespace vls::orders {

// One order waiting for a status step.
struct zakaz_lstate {
  int id_server = 0;
  int id_zakaz = 0;
  int nsatzak = 0;  // status when the entry was made
  int target = 0;
  int statezak = 0;
  int id_garpun = 0;
  int id_fabrik = 0;  // written into the order's factory when above 0
  double lotxod = 0.0;
  double lobrez = 0.0;
  int apply = 0;  // 1 when SetOrderStatus let the entry through
};

// The columns an entry is made from.
extern const QString PendingStatusColumns;
// An entry of the current row of a query with PendingStatusColumns.
zakaz_lstate PendingStatusEntry(const vls::RowSet& row, int target);

}  // namespace vls::orders
