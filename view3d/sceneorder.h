#pragma once
// The order row the 3D scene is laid from.

#include "orders/store/orderstore.h"

#include <optional>

namespace vls {
class Database;
}

namespace vls::view3d {

// The order of the built drawing, as stored (its drawing text, texture and
// colour name the scene's ceiling); nothing when no row has the key. Throws
// vls::DatabaseError when the read fails.
std::optional<vls::orders::OrderRecord> SceneOrderRecord(vls::Database& db, qint64 orderId);

}  // namespace vls::view3d
