#pragma once
// How the cutting tab joins the running program: it fills the tab page
// "TabSquare" at its first showing, follows every drawing reload of the
// construction tab (the laid cut and the order's settings), and writes the
// texture and colour through the order card's writes.

#include "editor/ui/cuthooks.h"

class QObject;

namespace vls::shell {
struct ShellParts;
}

namespace vls::editor::ui {

class ConstructionTab;

void RegisterCutTab(vls::shell::ShellParts& parts);

// Every reload of the construction tab lays the film strips of a built
// drawing and stores the order's cut figures; called once the tab is made.
void AddCutLayoutStage(const vls::shell::ShellParts& parts, ConstructionTab& tab);

}  // namespace vls::editor::ui
