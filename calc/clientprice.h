#pragma once

// What one unit of a catalogue entry costs one client at one price level:
// the level's price column of the texture (`faktura`, kind 1) or of the
// `components` row (any other kind), less the client's own reduction
// (`clientprice`). Kinds 9 and above always take the base price. A missing
// catalogue row costs 0. The result is never below 0: a reduction larger
// than the price, or a level outside 0..6, gives 0 rather than a negative
// unit price.

#include "platform/schema/tablecolumn.h"

#include <QHash>

namespace vls {
class Database;
}

namespace vls::calc {

double GetClientPrice(vls::Database& db, int id, int typecomp, int id_client, int level);

// The price a level reads of a catalogue row: level 0 `p0` (retail), 1 `p1`
// (trade), 2..6 `further` (sprice11..sprice15); kinds 9 and above always `p0`;
// any other level 0.
double LevelPrice(int typecomp, int level, double p0, double p1, const double (&further)[5]);

// The retail and trade prices as the statements of level prices name them
// (`price as p0, priced as p1` of a texture, `sprice as p0, sprice1 as p1`
// of a components row).
inline constexpr records::Column<double> kRetailPrice{u"p0"};
inline constexpr records::Column<double> kTradePrice{u"p1"};

// One client's reductions of one kind, read with one statement, for pricing a
// whole pick list the way GetClientPrice prices one item.
class ClientReductions {
 public:
  ClientReductions(vls::Database& db, int typecomp, int id_client);
  // The client price of item `id` whose level price is `levelPrice`.
  double Price(int id, double levelPrice) const;

 private:
  QHash<int, double> m_reduction;  // the first row of each item
};

}  // namespace vls::calc
