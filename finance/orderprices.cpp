/*
 * Gives the positions of one order new catalogue prices for a client and price level. The store
 * supplies the rows, the position's kind decides which column holds the catalogue key, and
 * GetClientPrice turns that key into a price. The updates are committed together at the end.
 */
#include "finance/orderprices.h"

#include "calc/clientprice.h"
#include "finance/invoicestore.h"
#include "platform/transaction.h"
#include "platform/records/speccomp.h"
#include "platform/schema/rowwrite.h"

namespace speccomp = vls::records::speccomp;

namespace vls::finance {

int RepriceOrderPositions(vls::Database& db, int orderId, int clientServerId, int priceLevel) {
  vls::Transaction tx(db);
  const vls::RowSet positions = InvoiceStore(db).PositionsToReprice(orderId);
  int shown = 0;
  for (int i = 0; i < positions.recordCount(); ++i) {
    // Reads one column of the current row as an int.
    auto v = [&](const auto& column) { return vls::variantToInt(column.valueAt(positions, i)); };
    const int kind = v(speccomp::typecomp);
    int entry = 0;
    switch (kind) {
      case 1:
        entry = v(speccomp::id_fakt);
        break;
      case 2:
      case 3:
        // Leaves before any lookup, so a position without an article keeps its old price and is
        // not marked changed.
        if (v(speccomp::id_compnm) <= 0) continue;
        entry = v(speccomp::id_compnm);
        break;
      case 4:
        entry = v(speccomp::id_comp);
        break;
      default:
        // Inside the switch this continues the for loop, so nothing is written for the kind.
        continue;
    }
    const double price = vls::calc::GetClientPrice(db, entry, kind, clientServerId, priceLevel);
    vls::records::Update(db, speccomp::id_index, v(speccomp::id_index),
                         {vls::records::Set(speccomp::sprice, price), vls::records::Set(speccomp::canupdate, true)});
    // What the estimate lists (live and returned positions) is what the
    // user counts; a deleted position is repriced unseen.
    const int status = v(speccomp::status);
    if (status == 0 || status == 3) ++shown;
  }
  tx.commit();
  return shown;
}

}  // namespace vls::finance
