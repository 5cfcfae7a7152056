#pragma once
// How the cutting tab joins the running program: it fills the tab page
// "TabSquare", follows every drawing reload of the construction tab (the laid
// cut and the order's settings), and writes the texture and colour through
// the order card's writes.

class QObject;

namespace vls::shell {
struct ShellParts;
}

namespace vls::editor::ui {

void RegisterCutTab(vls::shell::ShellParts& parts);

}  // namespace vls::editor::ui
