#pragma once
// The customer a document of an order names.

#include <QString>

namespace vls {
class Database;
}

namespace vls::documents {

// The order's customer as stored now, like the figures a calculation sheet
// is built from: its company, else its contact name; empty when no row has
// the key. Throws vls::DatabaseError when the read fails.
QString StoredCustomerName(vls::Database& db, qint64 orderId);

}  // namespace vls::documents
