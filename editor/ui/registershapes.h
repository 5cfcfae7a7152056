#pragma once
// How the shapes tab joins the running program: it fills the tab page
// "TabDopForms", follows every drawing reload of the construction tab (the
// element list and the picture), shares the construction tab's undo history
// and view switches, and copies a contour into a new order through the
// orders tab.

namespace vls::shell {
struct ShellParts;
}

namespace vls::editor::ui {

void RegisterShapesTab(vls::shell::ShellParts& parts);

}  // namespace vls::editor::ui
