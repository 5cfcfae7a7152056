#pragma once
// A misbehaving web server on 127.0.0.1 for the client to survive: it reads
// each request whole and hands the connection to a scripted answer, which may
// write anything (a redirect with a page, a reply cut short) and take its
// time doing so (a byte now and then). Connections are served one after the
// other on a thread of its own; the destructor stops a slow answer at its
// next byte. Header only, plain sockets.

#include "tests/support/loopbacklistener.h"

#include <QByteArray>
#include <QString>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace vls::test {

class RawHttpPeer {
 public:
  using Answer = std::function<void(RawHttpPeer& peer, int fd)>;

  explicit RawHttpPeer(Answer answer) : m_answer(std::move(answer)) {
    m_listener = ListenOnLoopback(4, m_port);
    if (m_listener < 0) return;
    m_thread = std::thread([this] { serve(); });
  }
  ~RawHttpPeer() {
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
    if (m_listener >= 0) ::close(m_listener);
  }
  RawHttpPeer(const RawHttpPeer&) = delete;
  RawHttpPeer& operator=(const RawHttpPeer&) = delete;

  int port() const { return m_port; }
  QString url(const QString& path = QStringLiteral("/")) const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path);
  }
  // Requests read whole so far.
  int requests() const { return m_requests; }
  // The request being answered (head and body), for the answer to look at.
  const QByteArray& request() const { return m_request; }
  bool stopping() const { return m_stop; }

  // Writes `bytes`; false once the client has gone.
  static bool send(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::send(fd, bytes.constData() + done, size_t(bytes.size() - done), MSG_NOSIGNAL);
      if (n <= 0) return false;
      done += n;
    }
    return true;
  }

  // An answer that sends `head` and then one byte of body every `everyMs`
  // milliseconds until the client gives up or the peer stops.
  static Answer trickle(const QByteArray& head, int everyMs = 200) {
    return [head, everyMs](RawHttpPeer& peer, int fd) {
      if (!send(fd, head)) return;
      while (!peer.stopping() && send(fd, "x")) std::this_thread::sleep_for(std::chrono::milliseconds(everyMs));
    };
  }
  // An answer that sends `bytes` and closes the connection.
  static Answer once(const QByteArray& bytes) {
    return [bytes](RawHttpPeer&, int fd) { send(fd, bytes); };
  }

 private:
  bool readRequest(int fd) {
    QByteArray& request = m_request;
    request.clear();
    qsizetype headEnd = -1;
    qsizetype wanted = -1;
    while (!m_stop) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 100) < 0) return false;
      if (!(p.revents & POLLIN)) continue;
      char buffer[4096];
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n <= 0) return false;
      request.append(buffer, n);
      if (headEnd < 0 && (headEnd = request.indexOf("\r\n\r\n")) >= 0) {
        wanted = headEnd + 4;
        const QByteArray head = request.left(headEnd).toLower();
        const qsizetype at = head.indexOf("content-length:");
        if (at >= 0) wanted += head.mid(at + 15, head.indexOf('\r', at) - at - 15).trimmed().toLongLong();
      }
      if (wanted >= 0 && request.size() >= wanted) return true;
    }
    return false;
  }

  void serve() {
    while (!m_stop) {
      pollfd p{m_listener, POLLIN, 0};
      if (::poll(&p, 1, 100) <= 0) continue;
      const int fd = ::accept(m_listener, nullptr, nullptr);
      if (fd < 0) continue;
      if (readRequest(fd)) {
        ++m_requests;
        m_answer(*this, fd);
      }
      ::close(fd);
    }
  }

  Answer m_answer;
  int m_listener = -1;
  int m_port = 0;
  std::atomic_bool m_stop{false};
  std::atomic_int m_requests{0};
  QByteArray m_request;
  std::thread m_thread;
};

}  // namespace vls::test
