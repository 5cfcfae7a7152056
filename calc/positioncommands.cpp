#include "calc/positioncommands.h"

#include "calc/specpositions.h"
#include "platform/database.h"
#include "platform/records/components.h"
#include "platform/records/speccomp.h"
#include "platform/records/zakaz.h"
#include "platform/transaction.h"
#include "stock/stockbalance.h"

namespace vls::calc {

namespace components = vls::records::components;
namespace speccomp = vls::records::speccomp;
namespace zakaz = vls::records::zakaz;

OrderRef ReadOrderRef(Database& db, int orderId) {
  OrderRef o;
  const RowSet row = db.query(QStringLiteral("select id_zakaz,id_server,nsatzak,status,id_faktura,id_color,id_client "
                                             "from zakaz where id_zakaz=?"),
                              {orderId});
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
  const RowSet c =
      db.query(QStringLiteral(
                   "select id_comp,typecomp,edizmer,sprice,sprice1 from components where id_comp=? order by id_index"),
               {componentId});
  if (c.isEmpty()) return false;
  const int spec = SpecPositions::NextSpecNumber(db, order.id_zakaz);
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
  const RowSet row = db.query(QStringLiteral("select typecomp,id_comp from speccomp where id_index=?"), {id_index});
  if (row.isEmpty()) return false;
  db.exec(QStringLiteral("update speccomp set status=1,canupdate=1 where id_index=?"), {id_index});
  const bool bound = speccomp::typecomp.in(row) < 4;
  const int batch = speccomp::id_comp.in(row);
  if (bound && batch > 0) balance.UpdateComponentBalance(batch);
  tx.commit();
  if (stockBound) *stockBound = bound;
  return true;
}

BatchChoices PositionBatchChoices(Database& db, int id_index, const int store, const QString& noneText) {
  BatchChoices choices;
  const RowSet pos = db.query(
      QStringLiteral("select typecomp,id_comp,id_compnm,id_fakt,id_col from speccomp where id_index=?"), {id_index});
  if (pos.isEmpty()) return choices;
  const int present = speccomp::id_comp.in(pos);
  RowSet batches;
  if (speccomp::typecomp.in(pos) == 1)
    batches = db.query(QStringLiteral("select numord,id_comp,datepost from components where (typecomp=1)and(status=0)"
                                      "and(LOst>0)and(id_faktura=?)and(id_color=?)and(id_sclad=?)") +
                           stock::OldestBatchFirst(),
                       // The position's own film: a multi-texture order holds several.
                       {speccomp::id_fakt.in(pos), speccomp::id_col.in(pos), store});
  else
    batches = db.query(QStringLiteral("select numord,id_comp from components where (status=0)and(LOst>0)and"
                                      "(id_compname=?)and(id_sclad=?) order by id_index"),
                       {speccomp::id_compnm.in(pos), store});
  if (batches.isEmpty()) return choices;
  if (present > 0) {
    choices.items << db.scalar(QStringLiteral("select numord from components where id_comp=? order by id_index"),
                               {present})
                         .toString();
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
  const int oldBatch =
      variantToInt(db.scalar(QStringLiteral("select id_comp from speccomp where id_index=?"), {id_index}));
  db.exec(QStringLiteral("update speccomp set id_comp=? where id_index=?"), {newBatch, id_index});
  if (order.nsatzak == 3) {
    if (oldBatch > 0) balance.RecalcComponentBalance(oldBatch);
    if (newBatch > 0) balance.UpdateComponentBalance(newBatch);
  }
  tx.commit();
}

}  // namespace vls::calc
