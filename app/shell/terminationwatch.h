#pragma once

#include <QObject>

class QSocketNotifier;

namespace vls::shell {

// Turns a request to end the program from outside (SIGTERM, which the desktop
// sends when the user logs out) into a Qt signal on the main thread, so the
// program ends by its normal close path with the exit backup.
//
// The signal handler only writes one byte into a pipe (write() is safe in a
// signal handler); a socket notifier on the pipe's other end emits
// terminationRequested() from the event loop.
class TerminationWatch : public QObject {
  Q_OBJECT
 public:
  explicit TerminationWatch(QObject* parent = nullptr);
  ~TerminationWatch() override;

  // Installs the handler for SIGTERM; false when the pipe or the handler
  // could not be set up. Only one watch may be installed at a time.
  bool install();
  bool isInstalled() const { return m_installed; }

  // The signal handler itself (async-signal-safe).
  static void handleSignal(int signalNumber);

 signals:
  void terminationRequested(int signalNumber);

 private:
  void readPipe();

  QSocketNotifier* m_notifier = nullptr;
  bool m_installed = false;
};

}  // namespace vls::shell
