#pragma once
// A mail server on 127.0.0.1 for the order mail tests: it speaks enough SMTP
// for one client at a time, offers STARTTLS with the test certificate of
// data/ (or, when told so, no STARTTLS at all) and records what arrives.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <mutex>
#include <thread>

namespace vls::test {

class FakeSmtp {
 public:
  explicit FakeSmtp(bool offerStartTls = true);
  ~FakeSmtp();
  int port() const { return m_port; }

  // Refusals the server gives, set before a session: the login (535), every
  // recipient (550), the message after its data (554).
  std::atomic_bool refuseLogin{false};
  std::atomic_bool refuseRecipients{false};
  std::atomic_bool refuseMessage{false};

  struct Received {
    QByteArray message;  // the DATA, dot-unstuffed, without the final "."
    QString from;
    QStringList to;
    QString login;
    QString password;
    bool loginInTheClear = false;
    int sessions = 0;
  };
  Received received() const;

 private:
  void serve();
  void session(int client);

  bool m_offerTls;
  int m_listen = -1;
  int m_port = 0;
  std::atomic_bool m_stop{false};
  mutable std::mutex m_mutex;
  Received m_received;
  std::thread m_thread;
};

}  // namespace vls::test
