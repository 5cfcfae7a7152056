/*
 * Plays the server side of an SMTP dialogue on a background thread, which starts with the object
 * and is joined by its destructor. serve() takes connections from the loopback listener and runs
 * session() on them one after another. session() answers commands read through Line, which carries
 * the same text over the bare socket or, after STARTTLS, over TLS. What arrives goes into
 * m_received under m_mutex, so a test thread can copy it through received() while the server runs.
 */
#include "tests/sync/fakesmtp.h"

#include "tests/support/loopbacklistener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <string>

namespace vls::test {

namespace {

// One connection, plain or under TLS after STARTTLS.
class Line {
 public:
  explicit Line(int fd) : m_fd(fd) {}
  // The descriptor is not closed here: serve() closes it after session() has returned, so the TLS
  // shutdown still finds an open socket.
  ~Line() {
    if (m_ssl) {
      SSL_shutdown(m_ssl);
      SSL_free(m_ssl);
    }
    if (m_ctx) SSL_CTX_free(m_ctx);
  }
  bool startTls() {
    m_ctx = SSL_CTX_new(TLS_server_method());
    if (SSL_CTX_use_certificate_chain_file(m_ctx, VLS_SYNC_TEST_DATA "/server.pem") != 1 ||
        SSL_CTX_use_PrivateKey_file(m_ctx, VLS_SYNC_TEST_DATA "/server.key", SSL_FILETYPE_PEM) != 1)
      return false;
    m_ssl = SSL_new(m_ctx);
    SSL_set_fd(m_ssl, m_fd);
    return SSL_accept(m_ssl) == 1;
  }
  bool tls() const { return m_ssl != nullptr; }
  void send(const std::string& s) {
    if (m_ssl)
      SSL_write(m_ssl, s.data(), int(s.size()));
    else
      (void)::write(m_fd, s.data(), s.size());
  }
  // One line without its CR LF; false when the peer is gone.
  bool read(std::string& line) {
    line.clear();
    for (;;) {
      const size_t end = m_buffer.find("\r\n");
      if (end != std::string::npos) {
        line = m_buffer.substr(0, end);
        // Bytes after the first CR LF stay buffered for the next call, so two commands arriving in
        // one chunk are still read as two lines.
        m_buffer.erase(0, end + 2);
        return true;
      }
      pollfd p{m_fd, POLLIN, 0};
      // Bytes that OpenSSL has already decrypted no longer make the socket readable, so polling
      // for them could wait the full 10 seconds and then report the peer as gone.
      if (!m_ssl || SSL_pending(m_ssl) == 0)
        if (::poll(&p, 1, 10000) <= 0) return false;
      char chunk[4096];
      const int n = m_ssl ? SSL_read(m_ssl, chunk, sizeof chunk) : int(::read(m_fd, chunk, sizeof chunk));
      if (n <= 0) return false;
      m_buffer.append(chunk, size_t(n));
    }
  }

 private:
  int m_fd;
  SSL_CTX* m_ctx = nullptr;
  SSL* m_ssl = nullptr;
  std::string m_buffer;
};

// Folds just the received text to upper case, so "ehlo x" matches "EHLO"; the prefix itself must
// be given in upper case.
bool StartsWith(const std::string& s, const char* prefix) {
  return QByteArray::fromStdString(s).toUpper().startsWith(prefix);
}

}  // namespace

FakeSmtp::FakeSmtp(bool offerStartTls) : m_offerTls(offerStartTls) {
  m_listen = vls::test::ListenOnLoopback(4, m_port);
  m_thread = std::thread([this] { serve(); });
}

FakeSmtp::~FakeSmtp() {
  // The flag is set before the join so that serve() leaves its loop, and the listener is closed
  // after it, so the thread never polls a closed descriptor.
  m_stop = true;
  ::shutdown(m_listen, SHUT_RDWR);
  if (m_thread.joinable()) m_thread.join();
  ::close(m_listen);
}

FakeSmtp::Received FakeSmtp::received() const {
  std::lock_guard lock(m_mutex);
  return m_received;
}

void FakeSmtp::serve() {
  while (!m_stop) {
    pollfd p{m_listen, POLLIN, 0};
    if (::poll(&p, 1, 100) <= 0) continue;
    const int client = ::accept(m_listen, nullptr, nullptr);
    if (client < 0) continue;
    session(client);
    ::close(client);
  }
}

void FakeSmtp::session(int client) {
  {
    std::lock_guard lock(m_mutex);
    ++m_received.sessions;
  }
  Line line(client);
  line.send("220 fake ESMTP\r\n");
  std::string l;
  auto record = [this](auto&& change) {
    std::lock_guard lock(m_mutex);
    change(m_received);
  };
  auto credentials = [&](const QByteArray& plain) {
    // The decoded text is three parts separated by NUL bytes: "\0user\0pw" splits into "", "user"
    // and "pw", so the login is part 1 and the password part 2. value() gives an empty array for a
    // missing part.
    const QList<QByteArray> parts = QByteArray::fromBase64(plain).split('\0');
    record([&](Received& r) {
      r.login = QString::fromUtf8(parts.value(1));
      r.password = QString::fromUtf8(parts.value(2));
      r.loginInTheClear = !line.tls();
    });
  };
  while (line.read(l)) {
    if (StartsWith(l, "EHLO") || StartsWith(l, "HELO")) {
      std::string reply = "250-fake\r\n";
      if (m_offerTls && !line.tls()) reply += "250-STARTTLS\r\n";
      reply += "250-AUTH PLAIN\r\n250 OK\r\n";
      line.send(reply);
    } else if (StartsWith(l, "STARTTLS") && m_offerTls) {
      line.send("220 go ahead\r\n");
      if (!line.startTls()) return;
    } else if (StartsWith(l, "AUTH PLAIN")) {
      // "AUTH PLAIN " takes 11 characters. A client that sends no argument gets an empty 334
      // challenge and answers with the credentials on its next line.
      std::string arg = l.size() > 11 ? l.substr(11) : std::string();
      if (arg.empty()) {
        line.send("334 \r\n");
        if (!line.read(arg)) return;
      }
      credentials(QByteArray::fromStdString(arg));
      line.send(refuseLogin ? "535 5.7.8 Authentication credentials invalid\r\n" : "235 accepted\r\n");
    } else if (StartsWith(l, "MAIL FROM:")) {
      record([&](Received& r) { r.from = QString::fromStdString(l.substr(10)); });
      line.send("250 OK\r\n");
    } else if (StartsWith(l, "RCPT TO:")) {
      if (refuseRecipients) {
        line.send("550 5.1.1 No such user\r\n");
        continue;
      }
      record([&](Received& r) { r.to << QString::fromStdString(l.substr(8)); });
      line.send("250 OK\r\n");
    } else if (StartsWith(l, "DATA")) {
      line.send("354 go\r\n");
      QByteArray data;
      // A lone "." ends the data, and a longer line loses one leading dot: "..x" is recorded as
      // ".x".
      while (line.read(l) && l != ".")
        data += QByteArray::fromStdString(l.size() > 1 && l[0] == '.' ? l.substr(1) : l) + "\r\n";
      if (refuseMessage) {
        line.send("554 5.6.0 Message refused\r\n");
        continue;
      }
      record([&](Received& r) { r.message = data; });
      line.send("250 queued\r\n");
    } else if (StartsWith(l, "QUIT")) {
      line.send("221 bye\r\n");
      return;
    } else {
      line.send("250 OK\r\n");
    }
  }
}

}  // namespace vls::test
