#pragma once
// A progress window that stands over the main window while work runs must be
// gone before the work's failure is told: a message box shown under it, or
// one that the window's own timer covers once it shows, cannot be answered.

#include <utility>

namespace vls::ui {

// Runs `work`; when it throws, `closeWindow` takes the progress window away
// before the failure goes on to whoever tells it.
template <typename Close, typename Work>
void ClosingOnFailure(Close&& closeWindow, Work&& work) {
  try {
    std::forward<Work>(work)();
  } catch (...) {
    std::forward<Close>(closeWindow)();
    throw;
  }
}

}  // namespace vls::ui
