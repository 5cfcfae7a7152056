#pragma once
// A stand-in for a PostgreSQL server on 127.0.0.1 that records what a client
// sends on one connection. It answers a TLS request with "N" (no TLS here);
// after the client's start-up message it may ask for the password in clear
// text, so a test sees whether a password would have reached the server.
// Header only, plain sockets in a thread of its own (the client blocks the
// test's thread while it connects).

#include "tests/support/loopbacklistener.h"

#include <QByteArray>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

namespace vls::test {

class FakePgPeer {
 public:
  enum class Auth { None, AskClearPassword };

  explicit FakePgPeer(Auth auth = Auth::None) : m_auth(auth) {
    m_listener = ListenOnLoopback(1, m_port);
    if (m_listener < 0) return;
    m_thread = std::thread([this] { serve(); });
  }
  ~FakePgPeer() {
    if (m_thread.joinable()) m_thread.join();
    if (m_listener >= 0) ::close(m_listener);
  }
  FakePgPeer(const FakePgPeer&) = delete;
  FakePgPeer& operator=(const FakePgPeer&) = delete;

  int port() const { return m_port; }

  // Everything received; waits until the client has given up.
  QByteArray received() {
    if (m_thread.joinable()) m_thread.join();
    return m_received;
  }

  static bool startsWithTlsRequest(const QByteArray& bytes) {
    static const QByteArray request("\x00\x00\x00\x08\x04\xd2\x16\x2f", 8);
    return bytes.startsWith(request);
  }

 private:
  bool readSome(int fd, int timeoutMs) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0) return false;
    char buffer[1024];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) return false;
    m_received.append(buffer, n);
    return true;
  }

  void serve() {
    pollfd p{m_listener, POLLIN, 0};
    if (::poll(&p, 1, 15000) <= 0) return;
    const int fd = ::accept(m_listener, nullptr, nullptr);
    if (fd < 0) return;
    bool asked = false;
    while (readSome(fd, 2000)) {
      if (startsWithTlsRequest(m_received) && m_received.size() == 8) {
        [[maybe_unused]] const ssize_t sent = ::write(fd, "N", 1);
        continue;
      }
      if (m_auth == Auth::AskClearPassword && !asked) {
        static const char clearPassword[] = {'R', 0, 0, 0, 8, 0, 0, 0, 3};
        [[maybe_unused]] const ssize_t sent = ::write(fd, clearPassword, sizeof clearPassword);
        asked = true;
      }
    }
    ::close(fd);
  }

  Auth m_auth;
  int m_listener = -1;
  int m_port = 0;
  std::thread m_thread;
  QByteArray m_received;
};

}  // namespace vls::test
