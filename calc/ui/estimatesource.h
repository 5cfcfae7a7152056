#pragma once
// What the current order's estimate is computed with in the running program:
// its database, catalogue, harpoon setting and texts.

#include "calc/currentestimate.h"

class CDataCatalog;

namespace vls {
class Database;
}
namespace vls::shell {
struct MainState;
}

namespace vls::calc::ui {

vls::calc::CurrentEstimate::Source EstimateSource(vls::Database& db, const vls::shell::MainState& state,
                                                  const CDataCatalog& catalog);

}  // namespace vls::calc::ui
