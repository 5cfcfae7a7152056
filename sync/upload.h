#pragma once
// The upload of queued orders to the cloud data service and the write-back
// of the identifiers its reply gives.
//
// An order waits for upload when its row has `status` 7 and positive
// `repcode` and `id_zakazdb`. The queue is read in `id_zakaz` order and
// sent five orders a request; each order goes at most once per run. The row
// sent for an order (its "upload row") carries the order's value list, the
// same list of exchange field texts that the download reads as its order
// text, so one codec serves both ways. A joined ceiling's part text gets the
// server identifiers of its part orders first; it waits while a part order
// has none. An order that does not qualify keeps its marks.
//
// Each reply is written back in one transaction: an order sent in that
// request becomes live with its server identifier; a row of another table
// that waits for upload gets its identifier and loses its mark. An
// identifier that another row holds already, or a user identifier below 2,
// is refused and logged. References that held a row's old identifier are
// pointed at the new one, never from an old identifier of 0. An order made
// live keeps its `canupdate` as it was.

#include "platform/httpclient.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <optional>

namespace vls {
class Database;
class RowSet;
}  // namespace vls

namespace vls::sync {

struct UploadConfig {
  QString serviceUrl;
  QString checkValue;
  QString loginNumber;
  QString login;
  QString password;  // secret
  int dealerServerId = 0;
  int userId = 0;
  int userFactory = 0;
  int userClientId = 0;
  HttpOptions http;
};

inline constexpr const char* UploadScript = "/sindat20d.pl";
inline constexpr int UploadBatch = 5;

// Queues an order for upload: `status` 7 and, where they are not set yet,
// `repcode` and `id_zakazdb`, in one transaction.
void QueueOrder(Database& db, int orderId, int replicationCode);

// Orders queued elsewhere (`status` 7) get the replication marks they lack.
void StampQueuedOrders(Database& db, int replicationCode);

// The statement that reads the queue (116 columns per order).
QString UploadSelection();

// The value list of an order (columns 5 to 115, each followed by "|"). The
// drawing's turn (`drawturn`) stays here: the service takes these 111 values.
QString UploadValueList(const RowSet& rows, int row, int userClientId);
// The upload row of an order (37 fields, ":" between them, ";" at the end).
QString UploadRow(const RowSet& rows, int row, const UploadConfig& config, int multiMark);

// The part text with the server identifiers of its part orders filled in;
// `serverIdOf` gives the server identifier of a live order (nothing when
// there is none). *waits when a live part order has no server identifier yet.
QString RewritePartText(const QString& fpoint, const std::function<std::optional<int>(int orderId)>& serverIdOf,
                        bool* waits);

// What became of one queued order in a run, for the user: every order the
// run looked at, and every order it left in the queue unseen.
struct UploadedOrder {
  enum class Outcome {
    MadeLive,         // the service took it: live with its server identifier
    NotDrawn,         // no drawing (and no order of components): not sent
    NotBuilt,         // the order's construction never began (no stage done): not sent
    NoParts,          // a joined ceiling without its part text: not sent
    PartWaits,        // a part order has no server identifier yet: not sent
    RequestFailed,    // its request failed (see `failure`, `status`): still queued
    NotAccepted,      // sent, but the reply did not take it: still queued
    IdentifierTaken,  // the service's identifier is another order's: still queued
    NotSent,          // the run ended (Cancel) before it: still queued
  };
  int orderId = 0;
  QString label;  // the order as the lists name it
  Outcome outcome = Outcome::NotSent;
  QString partLabel;  // PartWaits: the part order
  HttpFailure failure = HttpFailure::None;
  int status = 0;  // RequestFailed: the HTTP status, when one came
  // NotAccepted: what the service answered instead of records (its error
  // message, as plain text), empty when it answered nothing.
  QString serviceWords;
};

struct UploadReport {
  int requests = 0;
  int sent = 0;         // orders sent
  int madeLive = 0;     // orders the write-back made live
  int refused = 0;      // write-back records refused
  bool failed = false;  // a request failed (the orders stay queued)
  bool cancelled = false;
  QString error;
  QList<UploadedOrder> orders;  // in the order they were first looked at

  // The entry of an order, made on first use.
  UploadedOrder& order(int orderId);
  const UploadedOrder* find(int orderId) const;
};

// The write-back of one reply. `sent` holds the upload rows of the orders
// sent in that request, by `id_zakaz`.
void ApplyWriteBack(Database& db, const QByteArray& reply, const QString& checkValue, const QHash<int, QString>& sent,
                    const UploadConfig& config, UploadReport& report);

// What a reply says when it holds no record of the service (no record
// opens with the check value): its text as one line of plain text (Windows-
// 1251 unless it is UTF-8, markup and runs of white space dropped, at most
// 300 characters); empty when the reply holds a record or nothing.
QString ServiceWordsOf(const QByteArray& reply, const QString& checkValue);

using UploadProgress = std::function<void(int batch, int batches)>;

// Sends every queued order.
UploadReport UploadQueuedOrders(Database& db, const UploadConfig& config, const std::atomic_bool* cancel = nullptr,
                                const UploadProgress& progress = {});

}  // namespace vls::sync
