#pragma once
// What the barcode scanner reads of the database.

namespace vls {
class Database;
}

namespace vls::orders {

// Whether exactly one row of the users table carries this id_man.
bool IsBadgeUser(Database& db, int idMan);

}  // namespace vls::orders
