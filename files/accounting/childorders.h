#pragma once
// The child orders an export of a parent order takes along.

#include <QList>

namespace vls {
class Database;
}

namespace vls::files::accounting {

// The live child orders of a parent order (its id_server), in key order.
// Throws vls::DatabaseError when the read fails.
QList<qint64> LiveChildOrders(vls::Database& db, int parentServerId);

}  // namespace vls::files::accounting
