#pragma once
// How the construction tab joins the running program: it fills the tab page
// "TabBaseForm", becomes the orders tab's drawing reload (a change of the
// current order and every write of the order rebuild the drawing views), sets
// the drawing tabs from the order's steps and repaints when its page shows.

#include "editor/ui/editortabs.h"
#include <QString>

class QObject;

namespace vls::shell {
struct ShellParts;
}

namespace vls::editor::ui {

class ConstructionTab;

void RegisterConstructionTab(vls::shell::ShellParts& parts);

// The reload stage that hands every reload's order and drawing to the print tab.
const QString& PrintPagesStage();

}  // namespace vls::editor::ui
