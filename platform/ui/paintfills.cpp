#include "platform/ui/paintfills.h"

#include <QCoreApplication>
#include <QRunnable>
#include <QThread>
#include <QThreadPool>

#include <dlfcn.h>

#include <atomic>
#include <functional>

namespace {

std::atomic<bool> g_onCallingThread{false};

}  // namespace

namespace vls::ui {

void RunPaintFillsOnCallingThread(bool on) { g_onCallingThread.store(on, std::memory_order_relaxed); }

bool PaintFillsRunOnCallingThread() { return g_onCallingThread.load(std::memory_order_relaxed); }

bool PaintFillsReplacementInPlace() {
  // The definition every caller binds to lives in this file's object.
  void* const bound = dlsym(RTLD_DEFAULT, "_ZN11QThreadPool5startESt8functionIFvvEEi");
  Dl_info found{}, here{};
  return bound && dladdr(bound, &found) && dladdr(reinterpret_cast<void*>(&PaintFillsRunOnCallingThread), &here) &&
         found.dli_fbase == here.dli_fbase;
}

}  // namespace vls::ui

// This program's definition takes the place of Qt's for every caller in the
// process; Qt Gui is the only user of this overload, and each of its callers
// starts its segments and then waits for all of them. The program gives the
// global pool no work of its own. Otherwise it does what Qt's own does: an
// empty function is ignored, and the work goes to the pool as a runnable.
void QThreadPool::start(std::function<void()> functionToRun, int priority) {
  if (!functionToRun) return;
  const QCoreApplication* app = QCoreApplication::instance();
  if (vls::ui::PaintFillsRunOnCallingThread() && app && QThread::currentThread() == app->thread() &&
      this == QThreadPool::globalInstance()) {
    functionToRun();
    return;
  }
  start(QRunnable::create(std::move(functionToRun)), priority);
}
