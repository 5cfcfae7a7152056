/*
 * Carries out hand-made position changes by pairing row reads from PositionStore and PriceStore
 * with row writes and stock balance updates. The writing commands open a Transaction first and
 * commit as their last database step, so an early return skips the commit. Where a batch is
 * involved, the position row changes before the balance is brought up to date, because the balance
 * counts the positions that name the batch. The order's production step, read by ReadOrderRef,
 * decides between reserving and writing off, and whether a move touches balances.
 */
#include "calc/positioncommands.h"

#include "calc/positionstore.h"
#include "calc/pricestore.h"
#include "calc/specpositions.h"
#include "platform/records/components.h"
#include "platform/records/speccomp.h"
#include "platform/records/zakaz.h"
#include "platform/schema/rowwrite.h"
#include "platform/transaction.h"
#include "stock/stockbalance.h"

namespace vls::calc {

namespace components = vls::records::components;
namespace speccomp = vls::records::speccomp;
namespace zakaz = vls::records::zakaz;
using vls::records::Set;

OrderRef ReadOrderRef(Database& db, int orderId) {
  OrderRef o;
  const RowSet row = PositionStore(db).OrderRefColumns(orderId);
  if (row.isEmpty()) return o;
  o.id_zakaz = int(zakaz::id_zakaz.in(row));
  o.id_server = zakaz::id_server.in(row);
  o.nsatzak = zakaz::nsatzak.in(row);
  o.status = zakaz::status.in(row);
  o.id_faktura = zakaz::id_faktura.in(row);
  o.id_color = zakaz::id_color.in(row);
  o.id_client = zakaz::id_client.in(row);
  return o;
}

bool AddMarkupPosition(Database& db, SpecPositions& positions, const OrderRef& order, int componentId, double percent) {
  const int level = positions.place().priceLevel;
  const int store = positions.place().id_sclad;
  Transaction tx(db);
  const RowSet c = PriceStore(db).MarkupEntry(componentId);
  if (c.isEmpty()) return false;
  const int spec = SpecPositions::NextSpecNumber(db, order.id_zakaz);
  // Chooses the quantity columns: with percent 10, step 3 gives Lrezerv 10 and Lisp and Lspisan 0;
  // step 4 gives Lrezerv 0 and Lisp and Lspisan 10. Lprezerv is 10 in both cases.
  const bool writtenOff = order.nsatzak >= 4;
  const double price = c.asDouble(level == 1 ? QStringLiteral("sprice1") : QStringLiteral("sprice"));
  SpecRow row;
  row.id_servzak = order.id_server;
  row.id_zakaz = order.id_zakaz;
  row.id_spec = spec;
  row.id_comp = componentId;
  row.typecomp = components::typecomp.in(c);
  row.edizm = components::edizmer.in(c);
  row.Lrezerv = writtenOff ? 0.0 : percent;
  row.Lisp = row.Lspisan = writtenOff ? percent : 0.0;
  row.sprice = price;
  row.Lprezerv = percent;
  row.id_compnm = componentId;
  row.id_sclad = store;
  InsertSpecRow(db, row);
  positions.MarkSpecForSync();
  tx.commit();
  return true;
}

bool DeletePosition(Database& db, stock::StockBalance& balance, int id_index, bool* stockBound) {
  if (stockBound) *stockBound = false;
  Transaction tx(db);
  const RowSet row = PositionStore(db).KindAndBatch(id_index);
  if (row.isEmpty()) return false;
  // The row stays in the table with status 1. This must precede the balance update below, which
  // would otherwise still count the position.
  records::Update(db, speccomp::id_index, id_index, {Set(speccomp::status, 1), Set(speccomp::canupdate, true)});
  const bool bound = speccomp::typecomp.in(row) < 4;
  const int batch = speccomp::id_comp.in(row);
  if (bound && batch > 0) balance.UpdateComponentBalance(batch);
  tx.commit();
  if (stockBound) *stockBound = bound;
  return true;
}

// Puts the present batch first, then the others with stock. If batches 11 and 12 are found,
// present batch 12 gives ids 12, 11; a used-up batch 9 gives 9, 11, 12; no batch gives 0, 11, 12.
BatchChoices PositionBatchChoices(Database& db, int id_index, const int storeId, const QString& noneText) {
  BatchChoices choices;
  PositionStore store(db);
  const RowSet pos = store.BatchKeys(id_index);
  if (pos.isEmpty()) return choices;
  const int present = speccomp::id_comp.in(pos);
  RowSet batches;
  if (speccomp::typecomp.in(pos) == 1)
    // The position's own film: a multi-texture order holds several.
    batches = store.Rolls(speccomp::id_fakt.in(pos), speccomp::id_col.in(pos), storeId);
  else
    batches = store.Batches(speccomp::id_compnm.in(pos), storeId);
  // Without a batch in stock both lists stay empty, even when the position has a batch, so item 0
  // may be missing.
  if (batches.isEmpty()) return choices;
  if (present > 0) {
    choices.items << store.BatchNumber(present);
  } else {
    choices.items << noneText;
  }
  choices.ids << (present > 0 ? present : 0);
  for (batches.first(); !batches.eof(); batches.next()) {
    const int id = components::id_comp.in(batches);
    if (present > 0 && id == present) continue;
    choices.items << components::numord.in(batches);
    choices.ids << id;
  }
  return choices;
}

void MovePositionToBatch(Database& db, stock::StockBalance& balance, const OrderRef& order, int id_index,
                         int newBatch) {
  Transaction tx(db);
  // Read before the update, which overwrites the id_comp naming the batch being left.
  const int oldBatch = PositionStore(db).BatchOfPosition(id_index);
  records::Update(db, speccomp::id_index, id_index, {Set(speccomp::id_comp, newBatch)});
  if (order.nsatzak == 3) {
    if (oldBatch > 0) balance.RecalcComponentBalance(oldBatch);
    if (newBatch > 0) balance.UpdateComponentBalance(newBatch);
  }
  tx.commit();
}

}  // namespace vls::calc
