/*
 * Marks one line of an invoice or of a shipping specification as deleted and frees the order it
 * names. Both functions turn the selected grid row into a line key, then change the line, the
 * order and the parent document inside one transaction that is committed last, so a database error
 * on the way leaves all three as they were.
 */
#include "app/settings/speclines.h"

#include "app/settings/settingsdialogstore.h"
#include "orders/store/orderstore.h"
#include "platform/records/pricedata.h"
#include "platform/records/schetdata.h"
#include "platform/records/specdata.h"
#include "platform/records/speczak.h"
#include "platform/schema/rowwrite.h"
#include "platform/transaction.h"

namespace pricedata = vls::records::pricedata;
namespace schetdata = vls::records::schetdata;
namespace specdata = vls::records::specdata;
namespace speczak = vls::records::speczak;

namespace vls::settings {

namespace {

// The line key of the selected grid row; 0 when the row holds no line.
int LineKey(const QList<int>& rowIds, int selectedRow) {
  // Row 0 and a row past the end give 0. With ids {0, 12, -1}, row 1 gives 12, and row 2, the
  // total row, gives 0.
  if (selectedRow <= 0 || selectedRow >= rowIds.size()) return 0;
  return rowIds[selectedRow] > 0 ? rowIds[selectedRow] : 0;
}

}  // namespace

SpecLineDeletion DeleteInvoiceLine(vls::Database& db, const QList<int>& rowIds, int selectedRow, int invoiceId) {
  SpecLineDeletion result;
  const int line = LineKey(rowIds, selectedRow);
  if (line == 0) return result;
  vls::Transaction tx(db);
  records::Update(db, pricedata::id_index, line,
                  {records::Set(pricedata::status, 1), records::Set(pricedata::canupdate, 1)});
  // Set without asking whether the update met a row; lineFound tells that, because it needs the
  // line read back.
  result.deleted = true;
  if (const std::optional<int> order = ReadInvoiceLineOrder(db, line)) {
    result.lineFound = true;
    result.orderServerId = *order;
    // An order reference of 0 or less names no order: nothing is detached and the result reports
    // 0.
    if (result.orderServerId > 0)
      vls::orders::OrderStore(db).SetInvoiceNumberByServerId(result.orderServerId,
                                                             QVariant(QMetaType::fromType<QString>()));
    else
      result.orderServerId = 0;
  }
  // Runs even when the line was not read back or names no order.
  records::Update(db, schetdata::id_index, invoiceId, {records::Set(schetdata::canupdate, true)});
  tx.commit();
  return result;
}

SpecLineDeletion DeleteShippingLine(vls::Database& db, const QList<int>& rowIds, int selectedRow, int specId) {
  SpecLineDeletion result;
  const int line = LineKey(rowIds, selectedRow);
  if (line == 0) return result;
  vls::Transaction tx(db);
  records::Update(db, speczak::id_index, line, {records::Set(speczak::status, 1)});
  result.deleted = true;
  if (const std::optional<int> order = ReadShippingLineOrder(db, line)) {
    result.lineFound = true;
    result.orderServerId = *order;
    // The line names the order by its id_server, as every specification line does.
    if (result.orderServerId > 0)
      vls::orders::OrderStore(db).ClearShippedByServerId(result.orderServerId);
    else
      result.orderServerId = 0;
  }
  // The lines carry no upload mark of their own: the specification carries it.
  records::Update(db, specdata::id_index, specId, {records::Set(specdata::canupdate, true)});
  tx.commit();
  return result;
}

}  // namespace vls::settings
