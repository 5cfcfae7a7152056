/*
 * Reads one order row through a store built for that call.
 */
#include "view3d/sceneorder.h"

namespace vls::view3d {

std::optional<orders::OrderRecord> SceneOrderRecord(Database& db, qint64 orderId) {
  return orders::OrderStore(db).Read(orderId);
}

}  // namespace vls::view3d
