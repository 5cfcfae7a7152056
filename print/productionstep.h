#pragma once
// The step to production that printing an order's working drawing or panels
// takes when the status changes on its own.

#include "orders/store/pendingstatus.h"

#include <optional>

namespace vls {
class Database;
}

namespace vls::print {

// The status step's entry of the order towards production (step 3), read as
// stored, so that inside the print's action it sees the printed mark the
// action wrote; nothing when no row has the key. Throws vls::DatabaseError
// when the read fails.
std::optional<vls::orders::zakaz_lstate> ProductionStepOf(vls::Database& db, qint64 orderId);

}  // namespace vls::print
