#include "platform/ui/paintfills.h"

#include <QThreadPool>

#include <dlfcn.h>

#include <atomic>
#include <functional>

namespace {

std::atomic<bool> g_onCallingThread{false};

// Qt's own definition of the start below: the next one after this program's.
using QtStart = void (*)(QThreadPool*, std::function<void()>, int);
QtStart QtOwnStart() {
  static const QtStart start = reinterpret_cast<QtStart>(dlsym(RTLD_NEXT, "_ZN11QThreadPool5startESt8functionIFvvEEi"));
  return start;
}

}  // namespace

namespace vls::ui {

void RunPaintFillsOnCallingThread(bool on) { g_onCallingThread.store(on, std::memory_order_relaxed); }

bool PaintFillsRunOnCallingThread() { return g_onCallingThread.load(std::memory_order_relaxed); }

}  // namespace vls::ui

// This program's definition takes the place of Qt's for every caller in the
// process (libQt6Gui's fills among them). Qt Gui is the only user of this
// overload: each of its callers starts its segments and waits for all of them
// at once, so running a segment at its start does the same work in the same
// order. This program gives the global pool no work of its own.
void QThreadPool::start(std::function<void()> functionToRun, int priority) {
  const QtStart qt = QtOwnStart();
  if (!qt || (vls::ui::PaintFillsRunOnCallingThread() && this == QThreadPool::globalInstance())) {
    functionToRun();
    return;
  }
  qt(this, std::move(functionToRun), priority);
}
