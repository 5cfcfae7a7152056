#pragma once
// How the mounting tab joins the running program: it fills the tab page
// "TabForms" and paints its plan as the drawing reload's stage after the cut
// layout.

namespace vls::shell {
struct ShellParts;
}

namespace vls::editor::ui {

void RegisterMountingTab(vls::shell::ShellParts& parts);

}  // namespace vls::editor::ui
