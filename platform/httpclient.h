#pragma once
// The one HTTP client of every exchange with a web service (libcurl).
//
// - HTTPS only, with the peer's certificate and host name verified against
//   the system's roots or a CA file of the settings; there is no switch that
//   turns verification off. Plain "http://" is accepted for the loopback host
//   alone (127.0.0.1, ::1, localhost), where the tests run their servers.
// - Form posts carry every value percent-encoded on its own from its
//   Windows-1251 bytes, so "&", "=" and "+" inside a value arrive intact.
// - Connect, stall and total time-outs (a server that trickles a byte now and
//   then is given up all the same), a cap on the reply size and a cancel flag
//   that the transfer itself checks while it waits for data.
// - No cookies, no redirects followed, nothing but http and https spoken.
// - Passwords (the proxy's) are handed to libcurl only: never logged, never
//   part of an error text.
//
// One HttpClient per thread; each call is a complete, blocking transfer.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <atomic>

namespace vls {

struct HttpOptions {
  int connectTimeoutSeconds = 20;
  // A transfer that receives nothing for this long is abandoned.
  int stallSeconds = 60;
  // A transfer not complete after this long is abandoned, however it moves.
  int totalSeconds = 600;
  // Replies larger than this are refused (the transfer stops at the limit).
  qint64 maxReplyBytes = qint64(256) * 1024 * 1024;
  // PEM file of the certificate authority that signs the service's
  // certificate; empty: the system's roots.
  QString caFile;
  // Proxy: used when proxyHost is not empty.
  QString proxyHost;
  int proxyPort = 0;
  QString proxyUser;
  QString proxyPassword;  // secret
};

// Why a transfer failed, so that each caller can tell the user in words of
// his own what happened and what he can do.
enum class HttpFailure {
  None,          // the transfer succeeded
  Address,       // the address is not allowed (not https, no host)
  NoConnection,  // no host of that name, connection refused, the line dropped
  Certificate,   // the secure connection failed: the certificate is not trusted or the handshake broke
  TimedOut,      // no answer within the time allowed
  Status,        // the server answered with an error status (see `status`)
  TooLarge,      // the reply passed the size cap
  CutShort,      // the reply stopped before the length the server announced
  Cancelled,     // the cancel or stop flag
  Local,         // a local cause: the file could not be written, the library did not start
};

struct HttpResult {
  bool ok = false;         // a complete reply with a success status (2xx); a
                           // redirect (3xx) is not followed and is no success
  bool cancelled = false;  // stopped by the cancel flag
  int status = 0;          // HTTP status, 0 when none arrived
  QByteArray body;
  QString error;  // why it failed, for the log and the user
  HttpFailure failure = HttpFailure::None;
};

// Pairs of a form, in the order they are sent.
using FormFields = QList<QPair<QString, QString>>;

// "name=value&name=value" with each name and value percent-encoded from its
// Windows-1251 bytes (only letters, digits and "-._~" stay as they are).
QByteArray EncodeForm(const FormFields& fields);

// Whether `url` may be fetched: "https://" with a host, or "http://" to the
// loopback host. On refusal *why says the reason.
bool IsAllowedUrl(const QString& url, QString* why = nullptr);

class HttpClient {
 public:
  explicit HttpClient(HttpOptions options = {});
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // A flag that aborts the transfer under way and the following ones while
  // it is set; it must outlive the client (or be reset to null).
  void setCancelFlag(const std::atomic_bool* cancel) { m_cancel = cancel; }
  // A second such flag, for the caller's own reasons to give a transfer up
  // (the user's cancel stays the first).
  void setStopFlag(const std::atomic_bool* stop) { m_stop = stop; }
  // Counters that the transfer under way keeps up to date from its own
  // thread: the bytes received and the bytes the reply announced (0 while
  // unknown). They must outlive the client (or be reset to null).
  void setProgressCounters(std::atomic<qint64>* received, std::atomic<qint64>* expected) {
    m_received = received;
    m_expected = expected;
  }
  const HttpOptions& options() const { return m_options; }

  // POST of an HTML form (application/x-www-form-urlencoded).
  HttpResult postForm(const QString& url, const FormFields& fields);
  // POST of a body of the given content type.
  HttpResult post(const QString& url, const QByteArray& body, const QByteArray& contentType);
  // GET; the body is returned (capped like every reply).
  HttpResult get(const QString& url);
  // GET into a file: written to a temporary file beside `path` and renamed
  // over it only when the transfer completed; nothing is left on failure.
  HttpResult getToFile(const QString& url, const QString& path);

 private:
  HttpResult transfer(const QString& url, const QByteArray* postBody, const QByteArray& contentType,
                      const QString& filePath);

  HttpOptions m_options;
  const std::atomic_bool* m_cancel = nullptr;
  const std::atomic_bool* m_stop = nullptr;
  std::atomic<qint64>* m_received = nullptr;
  std::atomic<qint64>* m_expected = nullptr;
};

}  // namespace vls
