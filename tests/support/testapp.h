#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QEventLoop>

#include <functional>

namespace vls::test {

// The one application object of a test program (offscreen platform).
inline void EnsureApplication()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "vls-test";
    static char *argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

// Runs the event loop until `done` holds or `timeoutMs` passed; returns `done()`.
inline bool SpinUntil(const std::function<bool()> &done, int timeoutMs = 5000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

} // namespace vls::test
