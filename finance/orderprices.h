#pragma once

// "Обновить цены": the positions of an order take the catalogue's current
// price for the order's client at the chosen price level.

namespace vls {
class Database;
}

namespace vls::finance {

// Reprices every position of the order (local key `orderId`, any status):
// film by its texture, harpoon and components by their article (when they
// have one), extra works by their catalogue entry. Positions of other kinds
// (markups, discounts, mounting works and the like) and harpoon or component
// positions without an article keep their price. Each repriced position is
// marked changed; all of it is one transaction. Returns the number of
// repriced positions the estimate lists, live or returned (0: nothing the
// user sees was repriced, nothing to recompute).
int RepriceOrderPositions(vls::Database& db, int orderId, int clientServerId, int priceLevel);

}  // namespace vls::finance
