/*
 * Checks an address, performs one blocking libcurl transfer and sorts its outcome into an
 * HttpResult. The public calls differ only in the body and file path they hand to transfer(),
 * which builds a fresh curl handle each time. During the transfer libcurl calls back into
 * WriteBody and Progress, which share one Sink with transfer(); the marks they leave there are
 * read once the transfer has ended. A reply collects in memory or in a QSaveFile, and is handed
 * over only after a success status.
 */
#include "platform/httpclient.h"

#include "platform/codepage.h"
#include "platform/tlsfailure.h"

#include <QSaveFile>
#include <QUrl>

#include <curl/curl.h>

#include <mutex>

namespace vls {

namespace {

// Runs the process-wide libcurl setup once, however many clients are built and on whichever
// threads. Each HttpClient constructor calls it, so the setup precedes the first curl handle.
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// A loopback address written as such (127.0.0.0/8 or ::1). A host name,
// "localhost" too, is not taken: a name resolves as the system's hosts file
// and name service say, which may lead off this machine.
bool IsLoopbackHost(const QString& host) {
  // The comparison is textual: the IPv6 loopback counts only in this short form, without brackets.
  if (host == QLatin1String("::1")) return true;
  const QStringList parts = host.split(QLatin1Char('.'));
  if (parts.size() != 4) return false;
  for (const QString& part : parts) {
    bool ok = false;
    const int n = part.toInt(&ok, 10);
    if (!ok || part.isEmpty() || part.size() > 3 || n < 0 || n > 255 || !part.front().isDigit()) return false;
  }
  return parts.front().toInt() == 127;
}

// Works on bytes already in their final code page, not on characters. A space (0x20) becomes "%20"
// and the byte 0xC0 becomes "%C0".
void AppendEncoded(QByteArray& out, QByteArrayView bytes) {
  static const char hex[] = "0123456789ABCDEF";
  for (const char ch : bytes) {
    // Where char is signed, a byte from 0x80 up would be negative and the shift below would index
    // outside the hex table.
    const auto c = static_cast<unsigned char>(ch);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~') {
      out.append(char(c));
    } else {
      out.append('%');
      out.append(hex[c >> 4]);
      out.append(hex[c & 15]);
    }
  }
}

// What one transfer collects: the reply in memory or in a file, with the cap.
struct Sink {
  QByteArray body;
  QSaveFile* file = nullptr;
  qint64 received = 0;
  qint64 cap = 0;
  bool tooLarge = false;
  bool writeFailed = false;
  // Both flags and both counters belong to the client's caller and may be null; they are atomic
  // because another thread may set or read them during the transfer.
  const std::atomic_bool* cancel = nullptr;
  const std::atomic_bool* stop = nullptr;
  std::atomic<qint64>* shownReceived = nullptr;  // progress shown elsewhere
  std::atomic<qint64>* shownExpected = nullptr;
};

bool Raised(const std::atomic_bool* flag) { return flag && flag->load(); }

// libcurl calls this for each block received. Any return other than the block's size ends the
// transfer with CURLE_WRITE_ERROR, so the Sink flags record which cause it was.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  const qint64 n = qint64(size * count);
  // Tested before storing, so the cap is never passed: with a cap of 100 and 90 received, a block
  // of 10 is taken and a block of 20 is refused whole.
  if (sink->received + n > sink->cap) {
    sink->tooLarge = true;
    return 0;  // aborts the transfer
  }
  sink->received += n;
  if (sink->file) {
    if (sink->file->write(data, n) != n) {
      sink->writeFailed = true;
      return 0;
    }
  } else {
    sink->body.append(data, n);
  }
  return size_t(n);
}

// libcurl calls this regularly, also while no data arrives, which is what lets a raised flag end a
// waiting transfer. Returning 1 makes curl_easy_perform give CURLE_ABORTED_BY_CALLBACK.
int Progress(void* user, curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t, curl_off_t) {
  const auto* sink = static_cast<const Sink*>(user);
  if (sink->shownReceived) sink->shownReceived->store(qint64(downloaded));
  if (sink->shownExpected) sink->shownExpected->store(qint64(downloadTotal));
  return Raised(sink->cancel) || Raised(sink->stop) ? 1 : 0;
}

// Covers only the codes transfer() has not already explained through the Sink. TLS failures are
// picked out first, since the default branch would report them as a missing connection.
HttpFailure FailureOf(CURLcode code) {
  if (IsTlsFailure(code)) return HttpFailure::Certificate;
  switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
      return HttpFailure::TimedOut;
    case CURLE_PARTIAL_FILE:
      return HttpFailure::CutShort;
    case CURLE_FAILED_INIT:
    case CURLE_OUT_OF_MEMORY:
    case CURLE_WRITE_ERROR:
      return HttpFailure::Local;
    default:
      return HttpFailure::NoConnection;
  }
}

}  // namespace

QByteArray EncodeForm(const FormFields& fields) {
  QByteArray out;
  for (const auto& [name, value] : fields) {
    // Each pair adds at least its "=", so `out` is empty only before the first pair, even when
    // that pair's name and value are empty. Two pairs a=1 and b=2 give "a=1&b=2".
    if (!out.isEmpty()) out.append('&');
    AppendEncoded(out, toCp1251(name));
    out.append('=');
    AppendEncoded(out, toCp1251(value));
  }
  return out;
}

// `why` may be null and is written only on refusal. The whole address is quoted in the reason,
// including any query it carries.
bool IsAllowedUrl(const QString& url, QString* why) {
  const QUrl u(url, QUrl::StrictMode);
  auto refuse = [why](const QString& reason) {
    if (why) *why = reason;
    return false;
  };
  if (!u.isValid() || u.host().isEmpty()) return refuse(QStringLiteral("not a web address: %1").arg(url));
  const QString scheme = u.scheme().toLower();
  if (scheme == QLatin1String("https")) return true;
  if (scheme == QLatin1String("http") && IsLoopbackHost(u.host())) return true;
  return refuse(QStringLiteral("only https addresses are allowed: %1").arg(url));
}

HttpClient::HttpClient(HttpOptions options) : m_options(std::move(options)) { GlobalInit(); }

HttpClient::~HttpClient() = default;

HttpResult HttpClient::postForm(const QString& url, const FormFields& fields) {
  // The encoded form must live until transfer() returns, because libcurl reads the body from this
  // buffer without copying it.
  const QByteArray body = EncodeForm(fields);
  return transfer(url, &body, "application/x-www-form-urlencoded", QString());
}

HttpResult HttpClient::post(const QString& url, const QByteArray& body, const QByteArray& contentType) {
  return transfer(url, &body, contentType, QString());
}

HttpResult HttpClient::get(const QString& url) { return transfer(url, nullptr, QByteArray(), QString()); }

HttpResult HttpClient::getToFile(const QString& url, const QString& path) {
  return transfer(url, nullptr, QByteArray(), path);
}

// A null postBody means GET, and an empty filePath means the reply stays in memory. The address
// and the flags are checked before any file is opened or any connection made.
HttpResult HttpClient::transfer(const QString& url, const QByteArray* postBody, const QByteArray& contentType,
                                const QString& filePath) {
  HttpResult result;
  QString why;
  if (!IsAllowedUrl(url, &why)) {
    result.error = why;
    result.failure = HttpFailure::Address;
    return result;
  }
  if (Raised(m_cancel) || Raised(m_stop)) {
    result.cancelled = true;
    result.error = QStringLiteral("cancelled");
    result.failure = HttpFailure::Cancelled;
    return result;
  }

  Sink sink;
  sink.cap = m_options.maxReplyBytes;
  sink.cancel = m_cancel;
  sink.stop = m_stop;
  sink.shownReceived = m_received;
  sink.shownExpected = m_expected;
  // Reset so that a display does not start from the figures of the previous transfer.
  if (m_received) m_received->store(0);
  if (m_expected) m_expected->store(0);
  // Opened only when a path is given; from then on a non-null sink.file marks a transfer into a
  // file. On an early return the QSaveFile destructor discards the temporary file, leaving an
  // existing target untouched.
  QSaveFile file(filePath);
  if (!filePath.isEmpty()) {
    if (!file.open(QIODevice::WriteOnly)) {
      result.error = QStringLiteral("cannot write %1: %2").arg(filePath, file.errorString());
      result.failure = HttpFailure::Local;
      return result;
    }
    sink.file = &file;
  }

  CURL* curl = curl_easy_init();
  if (!curl) {
    result.error = QStringLiteral("the HTTP library could not start");
    result.failure = HttpFailure::Local;
    return result;
  }
  char errorBuffer[CURL_ERROR_SIZE] = {};
  const QByteArray urlBytes = url.toUtf8();
  const QByteArray caFile = m_options.caFile.toLocal8Bit();
  const QByteArray proxy = m_options.proxyHost.toUtf8();
  const QByteArray proxyUser = m_options.proxyUser.toUtf8();
  const QByteArray proxyPassword = m_options.proxyPassword.toUtf8();
  curl_slist* headers = nullptr;

  curl_easy_setopt(curl, CURLOPT_URL, urlBytes.constData());
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
  // Keeps libcurl from using signals for its time-outs, which is needed when transfers run on
  // several threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  // A followed redirect would lead to an address that IsAllowedUrl never saw.
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!caFile.isEmpty()) curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.constData());
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(m_options.connectTimeoutSeconds));
  // Less than one byte per second throughout stallSeconds ends the transfer as timed out. A slow
  // trickle passes this test, and the total limit below catches it.
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, long(m_options.stallSeconds));
  if (m_options.totalSeconds > 0) curl_easy_setopt(curl, CURLOPT_TIMEOUT, long(m_options.totalSeconds));
  // Large replies (picture catalogues, order files) arrive in blocks of this
  // size: libcurl's own 16 KB costs a read and a callback per 16 KB.
  curl_easy_setopt(curl, CURLOPT_BUFFERSIZE, 512L * 1024L);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
  // Progress is called only with this switched off; without it neither the flags nor the counters
  // would work during a transfer.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &sink);
  // Refuses a reply at once when its announced length is over the cap. WriteBody still has to
  // count, since a server need not announce a length.
  if (m_options.maxReplyBytes > 0)
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(m_options.maxReplyBytes));
  if (!proxy.isEmpty()) {
    curl_easy_setopt(curl, CURLOPT_PROXY, proxy.constData());
    if (m_options.proxyPort > 0) curl_easy_setopt(curl, CURLOPT_PROXYPORT, long(m_options.proxyPort));
    if (!proxyUser.isEmpty()) {
      curl_easy_setopt(curl, CURLOPT_PROXYUSERNAME, proxyUser.constData());
      curl_easy_setopt(curl, CURLOPT_PROXYPASSWORD, proxyPassword.constData());
    }
  } else {
    curl_easy_setopt(curl, CURLOPT_PROXY, "");  // no proxy from the environment either
  }
  if (postBody) {
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, postBody->constData());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(postBody->size()));
    headers = curl_slist_append(headers, ("Content-Type: " + contentType).constData());
    // An empty value removes the "Expect: 100-continue" header, with which libcurl would wait for
    // the server's consent before sending a larger body.
    headers = curl_slist_append(headers, "Expect:");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  }

  const CURLcode code = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  result.status = int(status);
  // libcurl does not copy the header list, so it may be freed only after the transfer.
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);

  // The order matters: a cap or file error raised in WriteBody also arrives as CURLE_WRITE_ERROR,
  // and the general branch would report an exceeded cap as a local failure.
  if (code == CURLE_ABORTED_BY_CALLBACK) {
    result.cancelled = true;
    result.error = QStringLiteral("cancelled");
    result.failure = HttpFailure::Cancelled;
  } else if (sink.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    result.error = QStringLiteral("the reply is larger than %1 bytes").arg(m_options.maxReplyBytes);
    result.failure = HttpFailure::TooLarge;
  } else if (sink.writeFailed) {
    result.error = QStringLiteral("cannot write %1: %2").arg(filePath, file.errorString());
    result.failure = HttpFailure::Local;
  } else if (code != CURLE_OK) {
    // The buffer holds the more detailed text but can stay empty; the general text for the code
    // then takes its place.
    result.error = QString::fromUtf8(*errorBuffer ? errorBuffer : curl_easy_strerror(code));
    result.failure = FailureOf(code);
  } else if (status < 200 || status >= 300) {
    // A redirect is never followed; its body (often a page of the provider)
    // is not the reply asked for.
    result.error = QStringLiteral("the server answered with status %1").arg(status);
    result.failure = HttpFailure::Status;
  } else {
    result.ok = true;
  }
  if (sink.file) {
    // Only commit() puts the finished file in place of the target, so a failure here turns a
    // complete transfer back into a failed one.
    if (result.ok && !file.commit()) {
      result.ok = false;
      result.error = QStringLiteral("cannot write %1: %2").arg(filePath, file.errorString());
      result.failure = HttpFailure::Local;
    }
    if (!result.ok) file.cancelWriting();
  } else if (result.ok) {
    result.body = std::move(sink.body);
  }
  return result;
}

}  // namespace vls
