/*
 * Works out a client's unit price by taking the price of the level, subtracting the client's
 * reduction and cutting the result off at 0. GetClientPrice does this for one item with its own
 * queries, while ClientReductions reads the reductions once and applies them to level prices its
 * caller supplies.
 */
#include "calc/clientprice.h"

#include "calc/pricestore.h"
#include "platform/records/components.h"
#include "platform/records/clientprice.h"

#include <algorithm>

namespace vls::calc {

namespace clientprice = vls::records::clientprice;
namespace components = vls::records::components;

double GetClientPrice(Database& db, int id, int typecomp, int id_client, int level) {
  PriceStore store(db);
  const RowSet row = store.LevelPrices(id, typecomp == 1);
  if (row.isEmpty()) return 0.0;
  const double further[5] = {components::sprice11.in(row), components::sprice12.in(row), components::sprice13.in(row),
                             components::sprice14.in(row), components::sprice15.in(row)};
  // For kind 2 at level 3 this takes further[1], which is sprice12. If that is 120 and the
  // reduction 150, the difference of -30 is returned as 0.
  double price = LevelPrice(typecomp, level, kRetailPrice.in(row), kTradePrice.in(row), further);
  if (const std::optional<double> reduction = store.ClientReduction(typecomp, id, id_client)) price -= *reduction;
  return std::max(price, 0.0);
}

double LevelPrice(int typecomp, int level, double p0, double p1, const double (&further)[5]) {
  if (typecomp >= 9 || level == 0) return p0;
  if (level == 1) return p1;
  if (level >= 2 && level <= 6) return further[level - 2];
  return 0.0;
}

ClientReductions::ClientReductions(Database& db, int typecomp, int id_client) {
  RowSet rows = PriceStore(db).ClientReductions(typecomp, id_client);
  for (rows.first(); !rows.eof(); rows.next()) {
    const int id = clientprice::id_comp.in(rows);
    // QHash::insert replaces an existing value, so without this test the last duplicate row would
    // win instead of the first.
    if (!m_reduction.contains(id)) m_reduction.insert(id, clientprice::sprice.in(rows));
  }
}

double ClientReductions::Price(int id, double levelPrice) const {
  // An item without a reduction keeps its level price.
  return std::max(levelPrice - m_reduction.value(id, 0.0), 0.0);
}

}  // namespace vls::calc
