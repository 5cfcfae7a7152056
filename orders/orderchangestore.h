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
#include <QStringList>
#include <QVariant>

#include <optional>

namespace vls {
class Database;
class RowReader;
}  // namespace vls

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

struct Period;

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
  // The trimming defaults (sobr, ksobr) of the client of server key
  // `clientServerId`: its own row first.
  vls::RowSet ClientTrimming(int clientServerId);
  // Gives the client row `idClient` the identifier `key`, the ordinary kind
  // and the exchange mark.
  void KeyClient(qint64 idClient, int key);

  // ---- a divided ceiling and its part orders, in the order table or the
  // archive (where a part order keeps its own key as its old key).
  enum class CeilingTable { Orders, Archive };
  // Which rows count: by their status.
  enum class RowStatus { Live, Deleted, NotDeleted, Archived };
  // The ceiling's row: spayk, partm, fpoint, numzak, numzaks.
  vls::RowSet CeilingRow(CeilingTable table, int ceilingId);
  // The part orders (partm 1) of the ceiling's number and number text
  // (a null text as the empty one), the ceiling itself left out, in key
  // order: id_zakaz, kPartOwnKey, id_server, numzak, numzaks, dvers.
  vls::RowSet PartOrdersNumbered(CeilingTable table, RowStatus status, const QVariant& number, const QString& text,
                                 int ceilingId);
  static constexpr records::Column<qint64> kPartOwnKey{u"own_key"};
  // The divided ceilings (spayk, not a part, with a parts record) among the
  // keys, one statement per run of keys rather than one per order.
  QList<int> CeilingsAmong(CeilingTable table, const QList<int>& ids);
  // The order's film length (splenm) as stored.
  QVariant FilmLength(int orderId);
  // The order's numzak, numzaks and dvers.
  vls::RowSet NumberColumns(int orderId);
  // The part order (partm 1) of status `status` a part names: by its server
  // key once uploaded (the first such row), else by its key; id_zakaz, dvers.
  vls::RowSet PartOrderNamed(bool byServerKey, int key, int status);

  // ---- what a copy reads.
  // The first client row (id_client) of a client's server key; 0 for none.
  int FirstClientRow(int clientServerId);
  // How many live orders name the order of server key `parentServerId` as their parent.
  int LiveChildCount(int parentServerId);
  // The order's day (zakdate) as stored.
  QVariant OrderDay(int orderId);
  // The name of the live user `userId` (movusers), invalid when none.
  QVariant LiveUserName(int userId);

  // ---- the numbering's reads and counters.
  // Holds the numbering: a write to the one parameter row, so a second
  // workstation's numbering waits until this transaction ends.
  void LockNumbering();
  // The client's order counter read (`peek`) or raised in one statement,
  // an empty counter (below `first`) taken as `first`: the number it gives,
  // no row when the client has none or the counter is at `end`.
  vls::RowSet TakeClientNumber(int clientId, int first, bool peek, qint64 end);
  // The client's order counter as stored.
  QVariant ClientCounter(int clientId);
  // A client row's counter starts at 1 where it has none (null or below 1).
  void StartClientCounter(int clientId);
  // The counters set past `number`, where they are not past it already.
  void RaiseClientCounterPast(int clientId, int number);
  void RaiseSharedCounterPast(int number);
  // The shared order counter's row (maxnum), no row without the parameter row.
  vls::RowSet SharedCounterRow();
  // The live client rows of a server key, first row first: nik, name, company.
  vls::RowSet LiveClientNames(int clientServerId);
  // The order's kind (fmultfakt) as a number, 0 when the row or value is missing.
  int OrderKind(int orderId);
  // The order's nik, id_client, name and company.
  vls::RowSet OrderClientNames(int orderId);
  // Which orders the largest number of the networked numbering is taken
  // from: in the period (by zakdate), live or queued, of the dealer's nick
  // (ignoring case, null as empty), of the kind (fmultfakt); each when set.
  struct NumberScope {
    const Period* period = nullptr;
    bool liveOnly = false;
    std::optional<QString> dealerNick;
    std::optional<int> kind;
  };
  QVariant LargestNumber(const NumberScope& scope);
  // The largest number of the live orders besides `orderId`, in the period
  // and of the kind when given.
  QVariant LargestLiveNumber(int orderId, const Period* period, std::optional<int> kind);
  // Whether a live or queued order besides `orderId` holds the number text,
  // and which of `texts` they hold (numzaks), among the orders of the kind
  // given, else of the stored kind of `orderId` (0 without one).
  bool LiveNumberTextHeld(const QString& text, std::optional<int> kind, int orderId);
  vls::RowSet LiveNumberTextsAmong(const QStringList& texts, std::optional<int> kind, int orderId);

  // ---- a client the new-order dialog adds to the base: its texts as
  // typed (null where empty), in the group of new clients (5), a person,
  // of the ordinary kind. Each returns the new row's key.
  struct ClientTexts {
    QVariant name, company, city, street, phone, email;
  };
  // The networked dealer's, with the replication code.
  qint64 InsertNetworkedClient(const ClientTexts& texts, int repcode);
  // The local one, its order counter at 1.
  qint64 InsertLocalClient(const ClientTexts& texts);
  // Every client without a server key (null or 0) takes its own key as one.
  void KeyClientsWithoutServerId();

  // ---- the archive's reads, and the rows that follow an order into it and back.
  // The order's id_server and id_zakazdb.
  vls::RowSet OrderKeys(int orderId);
  // Whether an order row has the key.
  bool HasOrder(int orderId);
  // The positions (speccomp) of the order of server key `serverId`, or of
  // the never uploaded order of old key `oldKey`, named by the key `orderId`.
  void RepointPositionsByServerKey(int orderId, int serverId);
  void RepointPositionsByOldKey(int orderId, int oldKey);
  // The first live part order by its server key or by its key; 0 for none.
  int LivePartOrderOf(bool byServerKey, int key);
  // A restored order's id_server, id_zakazdb, partm, spayk, numzak, numzaks, fpoint.
  vls::RowSet RestoredOrder(int orderId);
  // The live divided ceilings (id_zakaz) of a number and number text (a null
  // text as the empty one).
  vls::RowSet LiveCeilingsNumbered(const QVariant& number, const QString& text);
  // The orders not deleted (id_zakaz) of days from `from` up to `before`.
  vls::RowSet NotDeletedInPeriod(double from, double before);
  // The archived orders' id_server and id_zakaz, by server key.
  vls::RowSet ArchiveKeys();
  // Takes the archived row away, once its order is back.
  void DropArchived(int archiveId);
  // The archived orders as the archive window lists them, those whose number
  // (as the list shows it, or its number text) starts with `search` when
  // given: id_zakaz, id_server, nik, numzak, dvers, company, zakdate, dkoord,
  // numzaks, name, in that order.
  vls::RowReader ReadArchivedOrders(const QString& search);
  // The archived orders (id_zakaz) of days from `from` up to `before`, in key order.
  vls::RowReader ReadArchivedInPeriod(double from, double before);

 private:
  vls::Database& m_db;
};

}  // namespace vls::orders
