#pragma once

// What one unit of a catalogue entry costs one client at one price level:
// the level's price column of the texture (`faktura`, kind 1) or of the
// `components` row (any other kind), less the client's own reduction
// (`clientprice`). Kinds 9 and above always take the base price. A missing
// catalogue row costs 0. The result is never below 0: a reduction larger
// than the price, or a level outside 0..6, gives 0 rather than a negative
// unit price.

namespace vls {
class Database;
}

namespace vls::calc {

double GetClientPrice(vls::Database& db, int id, int typecomp, int id_client, int level);

}  // namespace vls::calc
