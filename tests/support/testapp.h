#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace vls::test {

// The font windows are measured with: what a common Linux desktop shows
// (fonts-dejavu-core, installed by scripts/deps), at the size Qt takes where
// the desktop names none.
inline constexpr const char* DesktopFontFamily = "DejaVu Sans";
inline constexpr int DesktopFontPoints = 9;

// The one application object of a test program (offscreen platform), with
// the desktop font. Without a real font text measures next to nothing and
// every check that a window fits the screen would pass: the program stops
// with the reason instead.
inline void EnsureApplication() {
  if (QCoreApplication::instance()) return;
  static int argc = 1;
  static char name[] = "vls-test";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
  const QString family = QString::fromLatin1(DesktopFontFamily);
  if (!QFontDatabase::families().contains(family)) {
    std::fprintf(stderr,
                 "The font \"%s\" is not installed (scripts/deps installs fonts-dejavu-core); "
                 "windows cannot be measured without it.\n",
                 DesktopFontFamily);
    std::exit(2);
  }
  QApplication::setFont(QFont(family, DesktopFontPoints));
}

// Runs the event loop until `done` holds or `timeoutMs` passed; returns `done()`.
inline bool SpinUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
  QDeadlineTimer deadline(timeoutMs);
  while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

}  // namespace vls::test
