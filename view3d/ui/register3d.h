#pragma once
// How the 3D view joins the running program: the shapes tab's 3D command
// (cmd::Show3D) opens the window on the current order's built drawing, or
// says "Чертеж не определен" when there is none. Every opening makes a window
// of its own that lives while it is shown.

#include "construct/drawing/schemepicture.h"
#include "view3d/sceneload.h"

class QWidget;

namespace vls {
class Prompt;
}
namespace vls::shell {
class Shell;
struct MainWindowParts;
struct ShellParts;
}  // namespace vls::shell

namespace vls::view3d::ui {

// The scene of a built drawing: its contours, extent and the scheme picture
// painted at 1000 x 1000 (1000/E pixels per cm): the outline in the order's
// colour, or a ceiling joined from parts with each part in the colour of its
// colour row (`colours`, by id_server); `bform` the order's drawing text.
SceneInput SceneOfDrawing(vls::drawing::DrawingState& drawing, const QString& bform,
                          const vls::drawing::SchemeOrder& order, const vls::drawing::ColourCodes& colours);

// Shows the 3D window modally over `owner` on the built drawing of the
// running program, or says "Чертеж не определен" when there is none; the
// print tab gives the page and the printer (made when it waits for its first
// showing). The window opens maximised, whichever window opened it.
void Show3DWindow(const vls::shell::ShellParts& parts, vls::Prompt& prompt, QWidget* owner);

void RegisterView3D(vls::shell::ShellParts& parts);

}  // namespace vls::view3d::ui
