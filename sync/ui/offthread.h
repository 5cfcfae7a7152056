#pragma once
// Runs a piece of work on a thread of its own and waits for its end while
// the windows stay painted. By default the user's input waits too; an
// exchange whose window offers a Cancel button lets input through. A work
// given a cancel flag is stopped through it when the program quits meanwhile.

#include <QEventLoop>
#include <QThread>

#include <atomic>
#include <functional>

namespace vls::sync::ui {

inline void RunOffMainThread(const std::function<void()>& work,
                             QEventLoop::ProcessEventsFlags flags = QEventLoop::ExcludeUserInputEvents,
                             std::atomic_bool* cancel = nullptr) {
  QEventLoop wait;
  QThread* worker = QThread::create(work);
  QObject::connect(worker, &QThread::finished, &wait, &QEventLoop::quit);
  worker->start();
  wait.exec(flags);
  // The wait also ends when the program quits: the work that watches `cancel`
  // is told to stop rather than waited for to its end.
  if (cancel && worker->isRunning()) *cancel = true;
  worker->wait();
  delete worker;
}

}  // namespace vls::sync::ui
