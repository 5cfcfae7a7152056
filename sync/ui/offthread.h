#pragma once
// Runs a piece of work on a thread of its own and waits for its end while
// the windows stay painted. By default the user's input waits too; an
// exchange whose window offers a Cancel button lets input through.

#include <QEventLoop>
#include <QThread>

#include <functional>

namespace vls::sync::ui {

inline void RunOffMainThread(const std::function<void()>& work,
                             QEventLoop::ProcessEventsFlags flags = QEventLoop::ExcludeUserInputEvents) {
  QEventLoop wait;
  QThread* worker = QThread::create(work);
  QObject::connect(worker, &QThread::finished, &wait, &QEventLoop::quit);
  worker->start();
  wait.exec(flags);
  worker->wait();
  delete worker;
}

}  // namespace vls::sync::ui
