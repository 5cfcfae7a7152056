/*
 * Answers the child order lookup from a temporary order store built on the caller's database.
 */
#include "files/accounting/childorders.h"

#include "orders/store/orderstore.h"

namespace vls::files::accounting {

QList<qint64> LiveChildOrders(Database& db, int parentServerId) {
  return orders::OrderStore(db).LiveChildren(parentServerId);
}

}  // namespace vls::files::accounting
