#pragma once
// The statements of the orders' own changes besides the order store's: what
// the card's writes, the defect marks and a new client's identifier read and
// write. Each function runs in the caller's transaction, where there is one,
// and throws vls::DatabaseError when its statement fails.

#include "platform/records/zakaz.h"
#include "platform/rowset.h"
#include "platform/schema/rowwrite.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace vls {
class Database;
}

namespace vls::orders {

// A text as the order's text columns take it from the card: null when empty.
inline std::optional<QString> OptionalText(const QString& text) {
  return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}
// A stored value as a text column takes it: null stays null.
inline std::optional<QString> OptionalText(const QVariant& value) {
  if (value.isNull()) return std::nullopt;
  const QString text = value.toString();
  return text.isNull() ? QStringLiteral("") : text;
}
// A day number or null, as the date columns take it.
inline std::optional<double> OptionalDay(const QVariant& day) {
  return day.isNull() ? std::nullopt : std::optional<double>(day.toDouble());
}

class OrderChangeStore {
 public:
  explicit OrderChangeStore(vls::Database& db) : m_db(db) {}

  // One whole-number column of the order row (0 when the row or value is missing).
  int OrderInt(int orderId, const records::TableColumn<records::zakaz::Table, int>& column);
  // The order's nick, payment day, defect day and note as stored.
  QVariant OrderNick(int orderId);
  QVariant PaymentDay(int orderId);
  QVariant DefectDay(int orderId);
  QVariant Note(int orderId);
  // The order's production step (nsatzak), 0 when the row is gone.
  int ProductionStep(int orderId);
  // The live order of server key `serverId` (or, with `children`, its live
  // children) with the columns of a pending status step (PendingStatusColumns).
  vls::RowSet LivePendingStatus(int serverId, bool children);
  // The live children (id_zakaz) of the base order of server key `serverId`.
  QList<int> LiveChildren(int serverId);
  // The trimming defaults (sobr, ksobr) of the client of server key
  // `clientServerId`: its own row first.
  vls::RowSet ClientTrimming(int clientServerId);
  // Writes the order row, marked for the upload, only while its status is
  // `status`; false when it is not (or the row is gone). An addition beside
  // OrderStore::SetFields for the writes that must not outlive the status
  // the card shows.
  bool SetFieldsWhileStatus(int orderId, const records::Assignments<records::zakaz::Table>& sets, int status);
  // Gives the client row `idClient` the identifier `key`, the ordinary kind
  // and the exchange mark.
  void KeyClient(qint64 idClient, int key);

 private:
  vls::Database& m_db;
};

}  // namespace vls::orders
