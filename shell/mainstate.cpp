/*
 * Opens a handed-over order file at once or holds one path until start-up can open it.
 */
#include "shell/mainstate.h"

bool StartupComplete = false;

namespace vls::shell {

void AcceptHandedOverPath(MainState& state, const QString& path, const OrderFileOpener& open) {
  if (path.isEmpty()) return;
  if (StartupComplete && open) {
    open(path);
    return;
  }
  state.PendingOpenFile = path;
}

void OpenPendingFile(MainState& state, const OrderFileOpener& open) {
  if (state.PendingOpenFile.isEmpty() || !open) return;
  const QString path = state.PendingOpenFile;
  // Emptied before opening, so a nested call cannot open the same path twice.
  state.PendingOpenFile.clear();
  open(path);
}

}  // namespace vls::shell
