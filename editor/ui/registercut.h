#pragma once
// How the cutting tab joins the running program: it fills the tab page
// "TabSquare" at its first showing, follows every drawing reload of the
// construction tab (the laid cut and the order's settings), and writes the
// texture and colour through the order card's writes.

#include <functional>

class QObject;

namespace vls::cut {
struct CutStageResult;
}

namespace vls::shell {
struct ShellParts;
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

void RegisterCutTab(vls::shell::ShellParts& parts);

}  // namespace vls::editor::ui
