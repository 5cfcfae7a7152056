#pragma once
// The update check and the setup download.
//
// The check posts one request to the update service and reads its reply:
// the check value, the latest version, the MD5 digest of the setup file and
// the release notes, each ended by "&". A newer version is offered; the
// setup file is then downloaded over verified HTTPS into the "update"
// folder of the data folder, checked against the announced MD5 digest and
// against an Ed25519 signature fetched beside it ("<file>.sig", 64 bytes)
// made with the maker's key, and only then given its name. The program
// never starts it: the user installs it from the file manager.

#include "platform/httpclient.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <functional>

namespace vls::sync {

struct UpdateReply {
  bool valid = false;
  int version = 0;
  QString digest;  // upper case
  QString notes;
};
UpdateReply ReadUpdateReply(const QByteArray& reply, const QString& checkValue);

struct UpdateRequestValues {
  QString loginNumber;
  QString checkValue;
  int programVersion = 0;
  int language = 0;
  int userId = 0;
};
FormFields UpdateRequest(const UpdateRequestValues& values);

inline constexpr const char* UpdateScript = "/getupdatevers.pl";

// When the next automatic check is due: 5 s after start-up, then every
// 180 s, none once a newer version was offered. A check runs at a time; a
// manual check joins a running one.
class UpdateSchedule {
 public:
  static constexpr int FirstDelayMs = 5000;
  static constexpr int IntervalMs = 180000;
  // The delay of the timer after start-up.
  int start() { return m_offered ? -1 : FirstDelayMs; }
  // The timer ticked: true when a check is to start now (false while one runs).
  bool tick() { return begin(); }
  // A check asked for from the menu: true when a new one is to start
  // (false: it joins the one that runs).
  bool manual() {
    m_manualWaiting = true;
    return begin();
  }
  struct End {
    int nextDelayMs = -1;       // -1: the timer stays off
    bool tellNoUpdate = false;  // a menu check found nothing
  };
  // The check ended; `offered` when it found a newer version.
  End finished(bool offered) {
    m_running = false;
    End end;
    if (offered) m_offered = true;
    end.nextDelayMs = m_offered ? -1 : IntervalMs;
    end.tellNoUpdate = m_manualWaiting && !offered;
    m_manualWaiting = false;
    return end;
  }
  bool running() const { return m_running; }

 private:
  bool begin() {
    if (m_running) return false;
    m_running = true;
    return true;
  }
  bool m_running = false;
  bool m_offered = false;
  bool m_manualWaiting = false;
};

struct SetupDownload {
  QString url;           // the setup file's address
  QString folder;        // the "update" folder of the data folder
  QString fileName;      // the setup file's name
  QString expectedMd5;   // upper-case hexadecimal
  QByteArray publicKey;  // the maker's Ed25519 key, 32 bytes
};

struct SetupResult {
  enum class Outcome {
    Saved,
    BadDigest,     // the file's MD5 digest differs from the announced one (damaged on the way)
    BadSignature,  // the file is not signed by the maker's key (or its signature is empty)
    NoSignature,   // the page holds no signature file (<name>.sig answered 404 or 410): nothing kept
    BadName,       // the setup file's name is a path, not a file name: nothing fetched
    Transfer,      // the transfer failed (`failure`, `status` say why)
    Failed,        // the file could not be written or named
    Cancelled,
  } outcome = Outcome::Failed;
  QString path;   // the saved file
  QString error;  // for the log
  HttpFailure failure = HttpFailure::None;
  int status = 0;
};

// Whether `name` is a file name alone (no folder part, not "." or "..").
bool IsPlainFileName(const QString& name);

// Downloads, verifies and names the setup file; on any failure nothing is
// left in the folder. A file name that is not a plain file name is refused
// before anything is fetched or written.
SetupResult DownloadSetup(HttpClient& http, const SetupDownload& setup);

// Which check a setup file fails, the digest first: Saved when `bytes` has
// the announced digest and a valid signature of `publicKey`, else BadDigest
// or BadSignature.
SetupResult::Outcome CheckSetupFile(const QByteArray& bytes, const QString& expectedMd5, const QByteArray& signature,
                                    const QByteArray& publicKey);

}  // namespace vls::sync
