#pragma once
// Sending one mail over SMTP (libcurl), always encrypted: "smtps" (port 465)
// or STARTTLS on any other port, with the server's certificate and host name
// verified; a server that offers no STARTTLS is refused before the login, so
// the password never travels in the clear. The password is handed to libcurl
// only: never logged, never part of an error text.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>

namespace vls {

struct MailServer {
  QString host;
  int port = 0;
  QString login;
  QString password;  // secret
  QString caFile;    // PEM of an authority of its own; empty: the system's roots
  int connectTimeoutSeconds = 10;
  // The whole exchange ends after this long, however slowly the server answers.
  int totalSeconds = 300;
};

// Why a mail was not sent, so that the window can tell the user what to
// change.
enum class MailFailure {
  None,
  NotSet,            // no server or no port given
  NoConnection,      // no host of that name, connection refused, the line dropped
  TimedOut,          // the server did not answer in time
  NoEncryption,      // the server offers no STARTTLS: nothing was sent, the password neither
  Certificate,       // the secure connection failed: the certificate is not trusted or the handshake broke
  LoginDenied,       // the server refused the account's login or password
  SenderRefused,     // the server refused the sender's address
  RecipientRefused,  // the server refused a recipient's address
  MessageRefused,    // the server refused the message itself
  Cancelled,
  Other,
};

struct MailResult {
  bool ok = false;
  bool cancelled = false;
  QString error;  // for the log; no secret
  MailFailure failure = MailFailure::None;
};

// Sends `message` (the whole RFC 5322 text, CR LF line ends) from `from` to
// every address of `recipients`. A port of 0 or less is refused before any
// connection.
MailResult SendMail(const MailServer& server, const QString& from, const QStringList& recipients,
                    const QByteArray& message, const std::atomic_bool* cancel = nullptr);

}  // namespace vls
