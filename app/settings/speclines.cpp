#include "app/settings/speclines.h"

#include "orders/orderstore.h"
#include "platform/database.h"
#include "platform/rowset.h"
#include "platform/transaction.h"
#include "platform/records/pricedata.h"
#include "platform/records/speczak.h"

namespace pricedata = vls::records::pricedata;
namespace speczak = vls::records::speczak;

namespace vls::settings {

namespace {

// The line key of the selected grid row; 0 when the row holds no line.
int LineKey(const QList<int>& rowIds, int selectedRow) {
  if (selectedRow <= 0 || selectedRow >= rowIds.size()) return 0;
  return rowIds[selectedRow] > 0 ? rowIds[selectedRow] : 0;
}

}  // namespace

SpecLineDeletion DeleteInvoiceLine(vls::Database& db, const QList<int>& rowIds, int selectedRow, int invoiceId) {
  SpecLineDeletion result;
  const int line = LineKey(rowIds, selectedRow);
  if (line == 0) return result;
  vls::Transaction tx(db);
  db.exec(QStringLiteral("update pricedata set status=1,canupdate=1 where id_index=?"), {line});
  result.deleted = true;
  const vls::RowSet order = db.query(QStringLiteral("select id_zakaz from pricedata where id_index=?"), {line});
  if (!order.isEmpty()) {
    result.lineFound = true;
    result.orderServerId = pricedata::id_zakaz.in(order);
    if (result.orderServerId > 0)
      vls::orders::OrderStore(db).SetInvoiceNumberByServerId(result.orderServerId,
                                                             QVariant(QMetaType::fromType<QString>()));
    else
      result.orderServerId = 0;
  }
  db.exec(QStringLiteral("update schetdata set canupdate=1 where id_index=?"), {invoiceId});
  tx.commit();
  return result;
}

SpecLineDeletion DeleteShippingLine(vls::Database& db, const QList<int>& rowIds, int selectedRow, int specId) {
  SpecLineDeletion result;
  const int line = LineKey(rowIds, selectedRow);
  if (line == 0) return result;
  vls::Transaction tx(db);
  db.exec(QStringLiteral("update speczak set status=1 where id_index=?"), {line});
  result.deleted = true;
  const vls::RowSet order = db.query(QStringLiteral("select id_zakaz from speczak where id_index=?"), {line});
  if (!order.isEmpty()) {
    result.lineFound = true;
    result.orderServerId = speczak::id_zakaz.in(order);
    // The line names the order by its id_server, as every specification line does.
    if (result.orderServerId > 0)
      vls::orders::OrderStore(db).ClearShippedByServerId(result.orderServerId);
    else
      result.orderServerId = 0;
  }
  // The lines carry no upload mark of their own: the specification carries it.
  db.exec(QStringLiteral("update specdata set canupdate=1 where id_index=?"), {specId});
  tx.commit();
  return result;
}

}  // namespace vls::settings
