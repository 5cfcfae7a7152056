#pragma once
// What the barcode scanner reads of the database.
// Its statements are in orders/orderliststore.cpp with the subsystem's others.

namespace vls {
class Database;
}

namespace vls::orders {

// Whether exactly one row of the users table carries this id_man.
bool IsBadgeUser(Database& db, int idMan);

}  // namespace vls::orders
