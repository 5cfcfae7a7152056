#pragma once
// The drawing tabs of the running program, each once its page made it. The
// editor's registrations hand them to each other through the parts
// (parts.hooks.of<EditorTabs>()); the other subsystems never see them and
// read the built drawing through parts.loadedDrawing instead.

#include <QPointer>

namespace vls {
struct Settings;
}

namespace vls::shell {
struct ShellParts;
}

namespace vls::editor::ui {

class ConstructionTab;
class CutTab;
class MountingTab;
class ShapesTab;

struct EditorTabs {
  QPointer<ConstructionTab> construction;
  QPointer<ShapesTab> shapes;
  QPointer<CutTab> cut;
  QPointer<MountingTab> mounting;
  // The zoom of the mounting plan and of the multi-texture view relative to
  // their scroll boxes (1.0 = 100 %): one factor, so that a zoom chosen on
  // either page is the one the other applies when it is next sized. Not
  // above 0 until the first of the two pages is made.
  double viewZoom = 0;
};

// The running program's drawing tabs.
EditorTabs& EditorTabsOf(const vls::shell::ShellParts& parts);

// The construction, shapes, cutting and mounting tabs of a running program
// once their pages are filled; null before (for tests and the editor's own
// registrations). The construction tab is made at the start and its controls
// at its page's first showing: this lookup makes them when the page was not
// shown yet.
ConstructionTab* FindConstructionTab(const vls::shell::ShellParts& parts);
ShapesTab* FindShapesTab(const vls::shell::ShellParts& parts);
CutTab* FindCutTab(const vls::shell::ShellParts& parts);
MountingTab* FindMountingTab(const vls::shell::ShellParts& parts);

// The zoom the mounting and multi-texture pages share, started from the
// stored setting when the first of them asks for it.
double& SharedViewZoom(EditorTabs& tabs, const vls::Settings& settings);

}  // namespace vls::editor::ui
