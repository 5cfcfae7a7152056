/*
 * Hands one message to libcurl over SMTP and turns the outcome into a MailResult. SendMail checks
 * the port and host first, then sets up a fresh curl handle and blocks in curl_easy_perform.
 * During that call libcurl calls back into ReadMessage for the message bytes and into MailProgress
 * for the cancel flag, both working on one Upload on SendMail's stack. Afterwards a cancelled
 * transfer is reported apart from a failed one, whose code and error text FailureOf sorts into a
 * MailFailure.
 */
#include "platform/mailclient.h"

#include "platform/tlsfailure.h"

#include <curl/curl.h>

#include <cstring>
#include <mutex>

namespace vls {

namespace {

// Borrows the message and the flag, so both must outlive the transfer; sent counts the bytes
// already handed over.
struct Upload {
  const QByteArray* bytes;
  qsizetype sent = 0;
  const std::atomic_bool* cancel = nullptr;
};

size_t ReadMessage(char* buffer, size_t size, size_t count, void* user) {
  auto* up = static_cast<Upload*>(user);
  const qsizetype room = qsizetype(size * count);
  // With 100 bytes in the message, 64 already sent and room for 64, this gives 36; the next call
  // gives 0, which libcurl takes as the end of the upload.
  const qsizetype n = std::min(room, up->bytes->size() - up->sent);
  std::memcpy(buffer, up->bytes->constData() + up->sent, size_t(n));
  up->sent += n;
  return size_t(n);
}

int MailProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto* up = static_cast<const Upload*>(user);
  // A nonzero return makes curl_easy_perform end with CURLE_ABORTED_BY_CALLBACK; without a flag
  // the transfer cannot be cancelled.
  return up->cancel && up->cancel->load() ? 1 : 0;
}

MailFailure FailureOf(CURLcode code, const char* detail) {
  // The mail library tells a refused envelope only in its error text.
  const QByteArray text(detail);
  if (IsTlsFailure(code)) return MailFailure::Certificate;
  switch (code) {
    case CURLE_LOGIN_DENIED:
      return MailFailure::LoginDenied;
    case CURLE_USE_SSL_FAILED:
      return MailFailure::NoEncryption;
    case CURLE_OPERATION_TIMEDOUT:
      return MailFailure::TimedOut;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
      return MailFailure::NoConnection;
    default:
      break;
  }
  // These texts are tested before the codes below, so a refused address that arrives as
  // CURLE_SEND_ERROR is not taken for a refused message.
  if (text.startsWith("RCPT failed")) return MailFailure::RecipientRefused;
  if (text.startsWith("MAIL failed")) return MailFailure::SenderRefused;
  if (code == CURLE_SEND_ERROR || code == CURLE_WEIRD_SERVER_REPLY) return MailFailure::MessageRefused;
  return MailFailure::Other;
}

}  // namespace

MailResult SendMail(const MailServer& server, const QString& from, const QStringList& recipients,
                    const QByteArray& message, const std::atomic_bool* cancel) {
  MailResult result;
  if (server.port <= 0 || server.port > 65535) {
    result.error = QStringLiteral("no port of the mail server is set");
    result.failure = MailFailure::NotSet;
    return result;
  }
  if (server.host.trimmed().isEmpty()) {
    result.error = QStringLiteral("no mail server is set");
    result.failure = MailFailure::NotSet;
    return result;
  }
  static std::once_flag once;
  // The global setup must run once before handles are used, and call_once makes threads sending at
  // the same time wait for it.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  CURL* curl = curl_easy_init();
  if (!curl) {
    result.error = QStringLiteral("the mail library could not start");
    result.failure = MailFailure::Other;
    return result;
  }
  const bool implicitTls = server.port == 465;
  const QByteArray url = QStringLiteral("%1://%2:%3")
                             .arg(implicitTls ? QStringLiteral("smtps") : QStringLiteral("smtp"), server.host.trimmed())
                             .arg(server.port)
                             .toUtf8();
  const QByteArray login = server.login.toUtf8();
  const QByteArray password = server.password.toUtf8();
  const QByteArray sender = "<" + from.toUtf8() + ">";
  const QByteArray caFile = server.caFile.toLocal8Bit();
  curl_slist* rcpt = nullptr;
  for (const QString& r : recipients) rcpt = curl_slist_append(rcpt, ("<" + r.toUtf8() + ">").constData());
  char errorBuffer[CURL_ERROR_SIZE] = {};
  Upload up{&message, 0, cancel};

  curl_easy_setopt(curl, CURLOPT_URL, url.constData());
  // libcurl keeps this pointer rather than a copy, so the buffer has to live as long as the
  // handle.
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
  curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));  // STARTTLS or nothing
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!caFile.isEmpty()) curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.constData());
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(server.connectTimeoutSeconds));
  // Less than 1 byte a second for 60 seconds ends the transfer as timed out, which still catches a
  // stall when totalSeconds is 0 or less and no overall limit is set.
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 60L);
  if (server.totalSeconds > 0) curl_easy_setopt(curl, CURLOPT_TIMEOUT, long(server.totalSeconds));
  curl_easy_setopt(curl, CURLOPT_PROXY, "");
  // An empty login leaves both options unset, so a password given without one is not used.
  if (!login.isEmpty()) {
    curl_easy_setopt(curl, CURLOPT_USERNAME, login.constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
  }
  curl_easy_setopt(curl, CURLOPT_MAIL_FROM, sender.constData());
  curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, rcpt);
  curl_easy_setopt(curl, CURLOPT_READFUNCTION, ReadMessage);
  curl_easy_setopt(curl, CURLOPT_READDATA, &up);
  curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(message.size()));
  // libcurl calls the progress function only when this is 0; left at its default, the cancel flag
  // would go unread.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, MailProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &up);

  const CURLcode code = curl_easy_perform(curl);
  // libcurl does not copy the recipient list, so it can be freed only once the transfer is over.
  curl_slist_free_all(rcpt);
  curl_easy_cleanup(curl);
  if (code == CURLE_ABORTED_BY_CALLBACK) {
    result.cancelled = true;
    result.error = QStringLiteral("cancelled");
    result.failure = MailFailure::Cancelled;
  } else if (code != CURLE_OK) {
    result.error = QString::fromUtf8(*errorBuffer ? errorBuffer : curl_easy_strerror(code));
    result.failure = FailureOf(code, errorBuffer);
  } else {
    result.ok = true;
  }
  return result;
}

}  // namespace vls
