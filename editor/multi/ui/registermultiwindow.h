#pragma once
// How the multi-texture window joins the running program: the multi-texture
// command of the cutting views ("BitBtn3") opens it on the current order's
// outline and part text; closing it reads the order row again and rebuilds
// the drawing views, so the multi-texture page shows the saved parts.

namespace vls::shell {
struct ShellParts;
}

namespace vls::editor::multi::ui {

void RegisterMultiWindow(vls::shell::ShellParts& parts);

}  // namespace vls::editor::multi::ui
