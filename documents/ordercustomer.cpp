/*
 * Wraps a single lookup in an OrderStore built just for the call.
 */
#include "documents/ordercustomer.h"

#include "orders/store/orderstore.h"

namespace vls::documents {

QString StoredCustomerName(Database& db, qint64 orderId) { return orders::OrderStore(db).CustomerName(orderId); }

}  // namespace vls::documents
