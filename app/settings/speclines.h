#pragma once

// Deleting a line of an invoice or of a shipping specification from the
// contents grid's popup menu. The grid's rows map to line keys (`SpecRowIds`,
// row 0 being the title row); a row outside the lines, the title row or the
// total row (key -1), deletes nothing.
//
// Each deletion is one transaction: the line is marked deleted, its order is
// detached (an invoice line empties the order's invoice number; a shipping
// line clears the order's shipped state), and the invoice or the
// specification is marked changed, so the upload carries the change. Order
// references hold the order's id_server. Database errors throw
// vls::DatabaseError and change nothing.

#include <QList>

namespace vls {
class Database;
}

namespace vls::settings {

struct SpecLineDeletion {
  bool deleted = false;    // a line was marked deleted
  int orderServerId = 0;   // the order detached (0: none)
  bool lineFound = false;  // the line's row was read back: the order list is reloaded
};

// `invoiceId` is the current invoice's id_index (schetdata).
SpecLineDeletion DeleteInvoiceLine(vls::Database& db, const QList<int>& rowIds, int selectedRow, int invoiceId);
// `specId` is the current specification's id_index (specdata).
SpecLineDeletion DeleteShippingLine(vls::Database& db, const QList<int>& rowIds, int selectedRow, int specId);

}  // namespace vls::settings
