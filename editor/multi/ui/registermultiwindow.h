#pragma once
// How the multi-texture window joins the running program: the multi-texture
// command of the cutting views ("BitBtn3") opens it on the current order's
// outline and part text; closing it reads the order row again and rebuilds
// the drawing views, so the multi-texture page shows the saved parts.

#include <functional>

class QWidget;

namespace vls::shell {
struct ShellParts;
}

namespace vls::editor::multi::ui {

void RegisterMultiWindow(vls::shell::ShellParts& parts);

// What the window takes from subsystems built after it, which set these in
// their registration (parts.hooks.of<MultiWindowHooks>()).
struct MultiWindowHooks {
  // The 3D window over `owner` on the current order's drawing; empty: the
  // window has no 3D command.
  std::function<void(QWidget* owner)> show3D;
};

}  // namespace vls::editor::multi::ui
