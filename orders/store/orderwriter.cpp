#include "orders/store/orderwriter.h"

#include "orders/store/orderstore.h"
#include "platform/daynumber.h"
#include "platform/rowset.h"
#include "platform/transaction.h"

namespace vls::orders {

QVariant TextValue(const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); }

QVariant DayValue(const QDateTime& dateTime) { return toDayNumber(dateTime); }

void UpdateOrderFields(Database& db, std::initializer_list<records::Assignment<records::zakaz::Table>> sets,
                       int orderId) {
  OrderStore(db).SetFields(orderId, sets, true);
}

RowSet ReadOrderRow(Database& db, int orderId) { return OrderStore(db).WholeRow(orderId); }

void DeleteOrders(Database& db, const QList<int>& orderIds) {
  Transaction tx(db);
  for (int id : orderIds) {
    if (id <= 0) continue;
    OrderStore(db).MarkDeleted(id);
  }
  tx.commit();
}

}  // namespace vls::orders
