#pragma once
// What the per-order 1C export takes from the cutting tab. The tab belongs to
// a subsystem built after this one, which sets the hook in its registration
// (parts.hooks.of<OrderExportHooks>()).

#include "files/accounting/orderexport.h"

#include <functional>
#include <optional>

namespace vls::files::accounting {

struct OrderExportHooks {
  // The seam as the cutting tab's controls stand now; nothing (or empty)
  // when there is no cutting tab: the export names no seam placement.
  std::function<std::optional<SeamControls>()> cutSeam;
};

}  // namespace vls::files::accounting
