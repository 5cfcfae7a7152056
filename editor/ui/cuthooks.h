#pragma once
// What the construction tab's reload and the tabs and commands beside the
// cutting tab share of the cut layout (registered by the cutting tab).

#include <functional>

namespace vls::cut {
struct CutStageResult;
}

namespace vls::editor::ui {

// The cut layout of the current order, for the print sheets, the projector
// and the 1C export, also while the cutting page was never opened.
struct CutHooks {
  // The construction tab's reload laid `result` for the order it built.
  std::function<void(const vls::cut::CutStageResult& result)> laid;
  // The cut of the current order: the cutting tab's own (its settings not
  // yet accepted included) or, before its page was first shown, the one the
  // last reload laid. Null before the cutting subsystem joined.
  std::function<const vls::cut::CutStageResult*()> current;
};

}  // namespace vls::editor::ui
