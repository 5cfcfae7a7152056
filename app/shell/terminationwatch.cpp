/*
 * Carries SIGTERM from the handler to the event loop through a pipe whose two ends are kept at
 * file level, since a signal handler is given no object. That shared pair is also why a second
 * watch is refused while one is installed.
 */
#include "app/shell/terminationwatch.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace vls::shell {

namespace {

// The pipe of the installed watch; -1 while none is installed.
volatile sig_atomic_t WriteEnd = -1;
int ReadEnd = -1;

}  // namespace

TerminationWatch::TerminationWatch(QObject* parent) : QObject(parent) {}

TerminationWatch::~TerminationWatch() {
  // A watch that never installed must not reset the handler or close the pipe of another one.
  if (!m_installed) return;
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  sigemptyset(&standard.sa_mask);
  sigaction(SIGTERM, &standard, nullptr);
  // The default action is back before this point, and WriteEnd turns -1 before the descriptor
  // closes, so a handler that starts later finds nothing to write to.
  const int writeEnd = WriteEnd;
  WriteEnd = -1;
  ::close(writeEnd);
  ::close(ReadEnd);
  ReadEnd = -1;
}

bool TerminationWatch::install() {
  if (m_installed) return true;
  if (WriteEnd != -1) return false;  // another watch holds the handler
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  ReadEnd = ends[0];
  WriteEnd = ends[1];
  m_notifier = new QSocketNotifier(ReadEnd, QSocketNotifier::Read, this);
  connect(m_notifier, &QSocketNotifier::activated, this, &TerminationWatch::readPipe);

  // The handler is set last, when the pipe and its notifier are ready to take the first signal.
  struct sigaction action {};
  action.sa_handler = &TerminationWatch::handleSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  if (sigaction(SIGTERM, &action, nullptr) != 0) {
    WriteEnd = -1;
    ::close(ends[0]);
    ::close(ends[1]);
    ReadEnd = -1;
    delete m_notifier;
    m_notifier = nullptr;
    return false;
  }
  m_installed = true;
  return true;
}

void TerminationWatch::handleSignal(int signalNumber) {
  // write() may change errno, which the interrupted code could be about to read.
  const int savedErrno = errno;
  const int fd = WriteEnd;
  if (fd >= 0) {
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
  }
  errno = savedErrno;
}

void TerminationWatch::readPipe() {
  unsigned char byte = 0;
  // Signals that arrive before the loop runs are merged into one emission carrying the last
  // number. The read end is non-blocking, so an empty pipe ends the loop instead of hanging it.
  int last = 0;
  while (::read(ReadEnd, &byte, 1) == 1) last = byte;
  if (last != 0) emit terminationRequested(last);
}

}  // namespace vls::shell

#include "moc_terminationwatch.cpp"
