#pragma once
// The server data download: the counters request, then data passes until
// the database is level with the cloud data service.
//
// Each data reply is received whole and checked (its check record present
// and equal to the check value) before anything of it is written; then its
// records and the stamps its summary records advance are written in one
// transaction. A broken transfer, a failed post, a wrong check record or a
// Cancel therefore never leave half a reply, while the replies applied
// before stay. The run is meant for a worker thread with its own database
// connection; it reports progress through a callback and stops at a cancel
// flag that also aborts the transfer under way. One download runs at a time
// in the process.

#include "platform/httpclient.h"
#include "sync/appliers.h"
#include "texts/textid.h"

#include <QHash>
#include <QString>

#include <atomic>
#include <exception>
#include <functional>

namespace vls {
class Database;
}

namespace vls::sync {

// The exchange's settings and the session values a request carries.
struct CloudConfig {
  QString serviceUrl;                           // e.g. "https://host/cgi-bin/vls"; the scripts are appended
  QString checkValue;                           // the service check value, sent as `test`
  QString loginNumber;                          // the fixed login number, sent as `logus`
  QString login;                                // the dealer's account at the service
  QString password;                             // secret: sent in the form only
  int dealerServerId = 0;                       // `id_man_s`
  QString dealerClientId;                       // `id_client_d`
  QString indexCount = QStringLiteral("1000");  // rows per pass
  int saveOnServer = 1;                         // 1: the dealer's orders are kept at the service
  HttpOptions http;
};

// The scripts of the download.
inline constexpr const char* CountersScript = "/getcount.pl";
inline constexpr const char* DataScript = "/getdata21dp.pl";

// The stamp column of a table code; empty for codes without one.
QString StampColumn(int code);

// Request lines, as the service expects them (stamps from `sdparam`).
FormFields CountersRequest(const CloudConfig& config, const QHash<QString, QString>& stamps);
FormFields DataRequest(const CloudConfig& config, int userId, const QHash<QString, QString>& stamps);

// The `sdparam` row, column (lower case) -> value as text (empty for null).
QHash<QString, QString> ReadStamps(Database& db);

// The pass plan of a counters reply: lowers the local stamps that are ahead
// of the service and gives the number of passes.
struct PassPlan {
  int passes = 1;
  int rowsPerPass = 1000;
  QString rowsPerPassText = QStringLiteral("1000");  // sent as count_cl, count_zak
};
PassPlan PlanPasses(Database& db, const CountersReply& counters, const QString& indexCount);

struct DownloadReport {
  enum class Outcome {
    Done,          // every pass applied (the lists are to be reloaded)
    Cancelled,     // stopped by Cancel; the replies before stay applied
    NoConnection,  // a request failed (`failure`, `status` say why)
    CutShort,      // a reply stopped inside its records: nothing of it is written
    Unchecked,     // a reply without the service's check value: not the service's answer
    CheckFailed,   // a reply carried another check value
    Busy,          // another download runs
    Failed,        // a database error
    NoDatabase,    // the download's own connection to the database did not open
  };
  Outcome outcome = Outcome::Done;
  int passes = 0;                           // replies applied
  int mismatches = 0;                       // summary records whose count did not match
  QString error;                            // the reason of a failure, for the log (no secret)
  QString serviceWords;                     // of Unchecked: what the reply said instead (ServiceWordsOf)
  std::exception_ptr databaseFailure;       // of Failed: the database's error, told as every other is
  HttpFailure failure = HttpFailure::None;  // of a request that failed
  int status = 0;                           // its HTTP status, 0 when none arrived
  ApplyReport applied;
  // The run ended so that the lists are to be reopened.
  bool reloadLists() const { return outcome == Outcome::Done || outcome == Outcome::Cancelled; }
};

// The step the progress window shows: "Download data from server" while
// asking, "Data processing" while applying.
using DownloadProgress = std::function<void(int percent, TextId step)>;

class DataDownload {
 public:
  DataDownload(Database& db, CloudConfig config, ApplyContext context);
  void setCancelFlag(const std::atomic_bool* cancel) { m_cancel = cancel; }
  void setProgress(DownloadProgress progress) { m_progress = std::move(progress); }
  // Counters the transfer under way keeps: bytes received and the bytes the
  // reply announced (0 while not known), read by a window on another thread.
  void setTransferCounters(std::atomic<qint64>* received, std::atomic<qint64>* expected) {
    m_received = received;
    m_expected = expected;
  }
  DownloadReport run();

  // Applies one data reply in one transaction; false (nothing written) when
  // it is not valid or Cancel came while it was applied. `rowsPerTable` gets
  // the taken records per table code.
  bool applyReply(const QByteArray& reply, DownloadReport& report, QList<int>* rowsPerTable = nullptr);

 private:
  bool cancelled() const { return m_cancel && m_cancel->load(); }
  void progress(int percent, TextId step) const {
    if (m_progress) m_progress(percent, step);
  }

  Database& m_db;
  CloudConfig m_config;
  ApplyContext m_context;
  Appliers m_appliers;
  const std::atomic_bool* m_cancel = nullptr;
  DownloadProgress m_progress;
  std::atomic<qint64>* m_received = nullptr;
  std::atomic<qint64>* m_expected = nullptr;
};

// Whether a download is running in this process.
bool DownloadRunning();

}  // namespace vls::sync
