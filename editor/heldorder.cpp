/*
 * Returns the same three order fields either from the row the current order holds or from a fresh
 * read of the stored order.
 */
#include "editor/heldorder.h"

#include "orders/currentorder.h"
#include "orders/store/orderstore.h"
#include "platform/records/zakaz.h"

namespace vls::editor {

namespace zakaz = vls::records::zakaz;

HeldOrderFields ReadStoredOrder(vls::Database& db, qint64 id) {
  const vls::orders::OrderRecord order = vls::orders::OrderStore(db).ReadOrEmpty(id);
  return {order.spayk, order.fpoint, order.id_faktura};
}

HeldOrderFields ReadHeldOrder(const vls::orders::CurrentOrder& current, vls::Database& db, qint64 id) {
  const vls::RowSet& row = current.Row();
  // The row's own key is compared as well as Id(), so a row of another order falls back to the
  // stored read.
  if (id <= 0 || current.Id() != id || current.Running() || row.isEmpty() || zakaz::id_zakaz.in(row) != id)
    return ReadStoredOrder(db, id);
  HeldOrderFields out;
  out.spayk = zakaz::spayk.in(row);
  out.fpoint = zakaz::fpoint.in(row);
  if (const std::optional<int> texture = zakaz::id_faktura.read(row)) out.id_faktura = *texture;
  return out;
}

}  // namespace vls::editor
