#pragma once
// The Apply picture synchronisation: the picture catalogue (`applyimage`) is
// brought in step with the cloud service's own list.
//
// A count request tells how far the two stamps of `sdparam` (`applyup` for
// the picture rows, table code 17; `applyimageup` for the picture data,
// table code 18) are behind the service; then data passes fetch the changed
// rows and pictures. Each data reply is read whole, refused unless its check
// record carries the check value, and applied with the stamps its summary
// records advance in one transaction; the next pass's request goes out
// while a reply is written. Picture rows take the service's values and lose
// their upload mark; picture bytes are stored only when they are a PNG that
// decodes within the picture limits (others are counted, not stored). Every
// value is bound. The run belongs on a worker thread with a database
// connection of its own; on SQLite that connection checkpoints its
// write-ahead log once, when the run ends, not every few passes.

#include "platform/httpclient.h"
#include "sync/replyparser.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QSet>
#include <QString>

#include <atomic>
#include <exception>
#include <optional>

namespace vls {
class Database;
}

namespace vls::sync {

inline constexpr const char* ApplyCountScript = "/getcountapply.pl";
inline constexpr const char* ApplyDataScript = "/getdatapply.pl";
inline constexpr int ApplyRowCode = 17;
inline constexpr int ApplyDataCode = 18;
// The highest table code the picture replies are read for.
inline constexpr int ApplyMaxCode = 18;
// Rows asked for per pass, and the passes one run makes at most.
inline constexpr int ApplyRowsPerPass = 3000;
inline constexpr int ApplyMaxPasses = 1000;

struct ApplySyncConfig {
  QString serviceUrl;   // e.g. "https://host/cgi-bin/vls"; empty: the run does nothing
  QString checkValue;   // sent as `test`; the replies must carry it
  QString loginNumber;  // sent as `logus`
  HttpOptions http;
};

FormFields ApplyCountRequest(const ApplySyncConfig& config, qint64 applyup, qint64 applyimageup);
FormFields ApplyDataRequest(const ApplySyncConfig& config, qint64 applyup, qint64 applyimageup);

// The passes a count reply asks for: rows behind / 3000, plus data stamps
// behind / 5, plus one (a negative backlog counts as none).
int ApplyPassCount(qint64 rowsBehind, qint64 dataBehind);

// The bytes of a picture field in the service's form: "0x" and two hex
// digits per byte; nullopt for any other form.
std::optional<QByteArray> PictureFieldBytes(QByteArrayView field);
// Whether picture bytes are a PNG that decodes within the picture limits.
bool IsStorablePng(const QByteArray& bytes);

struct ApplySyncReport {
  enum class Outcome {
    Done,           // the passes ran (possibly ended by mismatches)
    NotConfigured,  // no service address: nothing was asked
    CountFailed,    // the count request failed or its reply was not valid
    DataFailed,     // a data request failed or its reply was refused
    Failed,         // a database error
    NoDatabase,     // the synchronisation's own connection to the database did not open
  };
  // Why a reply was not taken (CountFailed, DataFailed), for the user.
  enum class Refusal {
    None,
    Transfer,    // the request failed: see `failure` and `status`
    NoCheck,     // the reply carries no check record (or the count reply no check value)
    WrongCheck,  // the reply carries another check value
    CutShort,    // the reply ends inside a record
  };
  Outcome outcome = Outcome::Done;
  Refusal refusal = Refusal::None;
  HttpFailure failure = HttpFailure::None;
  int status = 0;
  int plannedPasses = 0;
  int passes = 0;           // data replies awaited (a request given up as the run ends is not counted)
  int mismatches = 0;       // summary records whose count did not match
  int rows = 0;             // picture rows written
  int pictures = 0;         // pictures stored
  int refusedRows = 0;      // picture rows whose values did not convert
  int refusedPictures = 0;  // picture data that is no PNG within the limits
  int unknownPictures = 0;  // picture data for a picture not in the table
  QString error;            // for the log (no secret)
  // Of Failed: the database's own error, told to the user as every other is.
  std::exception_ptr databaseFailure;
};

class ApplySync {
 public:
  ApplySync(Database& db, ApplySyncConfig config);
  void setCancelFlag(const std::atomic_bool* cancel) { m_cancel = cancel; }
  ApplySyncReport run();

  // Applies one data reply and its stamps in one transaction; false (nothing
  // written) when the reply is not valid.
  bool applyReply(QByteArrayView reply, ApplySyncReport& report);

 private:
  struct Stamps {
    qint64 rows = 0;
    qint64 data = 0;
  };
  // What a reply's summary records store, and how many of them did not
  // match their counts.
  struct ReplyStamps {
    std::optional<qint64> rows, data;
    int mismatches = 0;
  };
  static ReplyStamps StampsOfReply(const DataReply& parsed);
  // The reply read whole; nullopt (the reason in the report) when it is not valid.
  std::optional<DataReply> readReply(QByteArrayView reply, ApplySyncReport& report) const;
  // Writes a valid reply's records and the stamps it stores in one transaction.
  void apply(const DataReply& parsed, const ReplyStamps& stamps, ApplySyncReport& report);
  Stamps readStamps();
  // The stamp of the rows (`applyup`) or of the pictures (`applyimageup`).
  void setStamp(bool rows, qint64 value);
  // The pictures the table holds: read whole, inside the reply's
  // transaction, once a reply brings picture rows (a pass of rows brings
  // thousands); a reply of pictures alone asks for its few one by one.
  void readKnown();
  bool isKnown(qint64 idServer);
  void applyRow(const ReplyRecord& record, ApplySyncReport& report);
  void applyPicture(const ReplyRecord& record, ApplySyncReport& report);
  QString scriptUrl(const char* script) const;

  Database& m_db;
  ApplySyncConfig m_config;
  const std::atomic_bool* m_cancel = nullptr;
  QSet<qint64> m_known;      // the `id_server` values of the table, kept for one reply
  bool m_knownRead = false;  // m_known holds the whole table (see readKnown)
  QImage m_decoded;          // the last picture decoded in full, its pixels reused by the next
};

}  // namespace vls::sync
