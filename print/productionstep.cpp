/*
 * Hands the question to a temporary OrderStore, asking for step 3 alone.
 */
#include "print/productionstep.h"

#include "orders/store/orderstore.h"

namespace vls::print {

std::optional<orders::zakaz_lstate> ProductionStepOf(Database& db, qint64 orderId) {
  return orders::OrderStore(db).PendingStatus(orderId, 3);
}

}  // namespace vls::print
