/*
 * Books a film or harpoon addition as position rows, working in length: the requested count is
 * divided by the width factor, and each row's area is multiplied back from its length. The order's
 * status picks one unbooked row or a split over stock batches. Stock is totalled before the first
 * insert, so a shortage is found with nothing written, and the rows take effect only at the final
 * commit.
 */
#include "calc/filmpage.h"

#include "calc/positioncommands.h"
#include "calc/positionstore.h"
#include "calc/specpositions.h"
#include "catalog/datacatalog.h"
#include "platform/records/components.h"
#include "platform/transaction.h"
#include "stock/stockbalance.h"

#include <algorithm>

namespace vls::calc {

namespace components = vls::records::components;

double FilmWidthFactor(const CDataCatalog* catalog, int typecomp, int texture) {
  if (typecomp != 1 || !catalog) return 1.0;
  const int i = catalog->IndexOfFactura(texture);
  // AddFilmPosition divides by the result, so a width of 0 counts as 1. Otherwise hundredths
  // become metres: 320 gives 3.2.
  if (i < 0 || catalog->Factura(i).sfakt == 0) return 1.0;
  return catalog->Factura(i).sfakt * 0.01;
}

FilmAddResult AddFilmPosition(Database& db, stock::StockBalance& balance, SpecPositions& positions,
                              const OrderRef& order, const FilmRequest& r, double widthFactor, double today) {
  const int store = positions.place().id_sclad;
  FilmAddResult result;
  const int article = r.typecomp == 1 ? 0 : r.article;
  // 16 m² at a factor of 3.2 needs 5 m of roll.
  const double need = r.count / widthFactor;
  Transaction tx(db);
  int spec = SpecPositions::NextSpecNumber(db, order.id_zakaz);

  // One position row of `length` on `batch` (0: none), booked by status.
  auto insert = [&](int batch, double length, bool booked) {
    const bool reserve = order.nsatzak == 3;
    SpecRow row;
    row.id_servzak = order.id_server;
    row.id_zakaz = order.id_zakaz;
    // The number is read once and counted up here, so the rows of a split get consecutive numbers.
    row.id_spec = spec++;
    row.id_comp = batch;
    row.typecomp = r.typecomp;
    row.edizm = r.unit;
    row.Lrezerv = booked && reserve ? length : 0.0;
    row.Lisp = row.Lspisan = booked && !reserve ? length : 0.0;
    row.sprice = r.price;
    row.sopl = length * widthFactor;
    row.Lprezerv = length;
    row.id_fakt = r.texture;
    row.id_col = r.colour;
    row.id_compnm = article;
    if (booked) row.datespis = today;
    row.id_sclad = store;
    result.positions << InsertSpecRow(db, row);
  };

  if (order.nsatzak < 3) {
    insert(0, need, false);
  } else {
    // The store's batches that still hold something; LOst is already net of
    // what other positions reserve, of defects and of the held-back stock.
    RowSet batches = r.typecomp == 1 ? PositionStore(db).FilmRollsHolding(r.texture, r.colour, store)
                                     : PositionStore(db).HarpoonBatchesHolding(article, store);
    double available = 0;
    for (batches.first(); !batches.eof(); batches.next()) available += components::LOst.in(batches);
    // The tolerance keeps rounding in the division from refusing a store that holds exactly the
    // need; the loop below ends on the same margin.
    if (available + 1e-9 < need) {
      result.shortOfStock = true;
      return result;  // rolls back: not even the order lock stays
    }
    double left = need;
    for (batches.first(); !batches.eof() && left > 1e-9; batches.next()) {
      // With 5 m needed and batches of 3 and 4, the rows take 3 and 2.
      const double take = std::min(components::LOst.in(batches), left);
      const int batch = components::id_comp.in(batches);
      insert(batch, take, true);
      balance.UpdateComponentBalance(batch);
      left -= take;
    }
  }
  positions.MarkSpecForSync();
  tx.commit();
  return result;
}

}  // namespace vls::calc
