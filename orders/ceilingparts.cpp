/*
 * Resolves the part text of a divided ceiling into the orders it names, in the orders table and in
 * the archive alike. One matcher does this for a single ceiling; the public look-ups choose its
 * table and row status, then drop the parts without an order or, for the archive, also keep their
 * places. The list-widening calls, the uncut check and the restore build on these look-ups. No
 * result is kept between calls, so each one reads the database again.
 */
#include "orders/ceilingparts.h"

#include "geometry/multifactory.h"
#include "orders/ordernumbering.h"
#include "orders/orderchangestore.h"
#include "orders/store/orderstore.h"
#include "platform/records/zakaz.h"
#include "platform/transaction.h"

#include <QSet>

namespace vls::orders {

namespace zakaz = vls::records::zakaz;

namespace {

using CeilingTable = OrderChangeStore::CeilingTable;
using RowStatus = OrderChangeStore::RowStatus;

RowStatus StatusOf(PartState state) {
  switch (state) {
    case PartState::Live:
      return RowStatus::Live;
    case PartState::Deleted:
      return RowStatus::Deleted;
    case PartState::NotDeleted:
      break;
  }
  return RowStatus::NotDeleted;
}

// The number an order shows: its number text, else its number (none for 0),
// and its place.
QString NumberOf(const RowSet& rows, int r) {
  // A text of blanks counts as none: "  " with `numzak` 7 shows 7, with `numzak` 0 no number at
  // all.
  QString text = zakaz::numzaks.valueAt(rows, r).toString();
  if (text.trimmed().isEmpty()) {
    const QVariant number = zakaz::numzak.valueAt(rows, r);
    text = number.isNull() || number.toLongLong() == 0 ? QString() : number.toString();
  }
  return OrderNumberText(QString(), text, zakaz::dvers.valueAt(rows, r).toString());
}

}  // namespace

namespace {

// The part order each part of the ceiling names, in part order: id 0 where
// it names none (in that state). Nothing for an order that is no divided
// ceiling.
QList<PartOrder> PartOrderOfEachPart(Database& db, CeilingTable t, int ceilingId, RowStatus state) {
  QList<PartOrder> out;
  OrderChangeStore store(db);
  const RowSet ceiling = store.CeilingRow(t, ceilingId);
  // A row that is itself a part is turned away here too, so a look-up never goes down to parts of
  // parts.
  if (ceiling.isEmpty() || zakaz::spayk.in(ceiling) == 0 || zakaz::partm.in(ceiling) != 0) return out;
  const QList<PartRecord> parts = CMultiFactory::PartRecordsOf(zakaz::fpoint.in(ceiling));
  if (parts.isEmpty()) return out;
  // Every part order of the ceiling's number in one statement; the part
  // text picks its own from them.
  const RowSet rows =
      store.PartOrdersNumbered(t, state, zakaz::numzak.value(ceiling), zakaz::numzaks.in(ceiling), ceilingId);
  constexpr auto ownKey = OrderChangeStore::kPartOwnKey;
  // An order answers for one part only: when two parts name key 12 and one row has it, the first
  // part takes the row and the second gets id 0.
  QSet<int> taken;
  for (const PartRecord& part : parts) {
    PartOrder named;
    for (int r = 0; r < rows.recordCount(); ++r) {
      const int id = int(zakaz::id_zakaz.valueAt(rows, r).toLongLong());
      // A shared key above 0 decides alone: a part with shared key 40 and own key 7 is not matched
      // by 7 when no row has 40. With neither key above 0 the part names no order.
      const bool names = part.ChildServerId > 0
                             ? zakaz::id_server.valueAt(rows, r).toLongLong() == part.ChildServerId
                             : part.ChildOrderId > 0 && ownKey.valueAt(rows, r).toLongLong() == part.ChildOrderId;
      if (!names || taken.contains(id)) continue;
      taken.insert(id);
      named = {id, NumberOf(rows, r)};
      break;
    }
    // Appended without a match too, so that an index in the result is the index of the part.
    out.append(named);
  }
  return out;
}

// Leaves out the parts without an order, so a position here need not be the position of the part.
QList<PartOrder> PartOrdersIn(Database& db, CeilingTable t, int ceilingId, RowStatus state) {
  QList<PartOrder> out;
  for (const PartOrder& part : PartOrderOfEachPart(db, t, ceilingId, state))
    if (part.id > 0) out.append(part);
  return out;
}

QSet<int> CeilingsAmong(Database& db, CeilingTable t, const QList<int>& ids) {
  const QList<int> ceilings = OrderChangeStore(db).CeilingsAmong(t, ids);
  return QSet<int>(ceilings.begin(), ceilings.end());
}

// The orders with the part orders (as `partsOf` finds them) of the divided
// ceilings among them after their ceiling, each order once.
template <class PartsOf>
QList<int> WithPartsOf(Database& db, CeilingTable t, const QList<int>& orderIds, PartsOf&& partsOf) {
  const QSet<int> ceilings = CeilingsAmong(db, t, orderIds);
  QList<int> out;
  QSet<int> seen;
  const auto add = [&](int id) {
    // The first place wins. With ceiling 5 of parts 3 and 4, the list {5, 3} gives 5, 3, 4 and the
    // list {3, 5} gives 3, 5, 4.
    if (id > 0 && !seen.contains(id)) {
      seen.insert(id);
      out.append(id);
    }
  };
  for (int id : orderIds) {
    add(id);
    if (ceilings.contains(id))
      for (const PartOrder& part : partsOf(id)) add(part.id);
  }
  return out;
}

}  // namespace

QList<PartOrder> CeilingPartOrders(Database& db, int ceilingId, PartState state) {
  return PartOrdersIn(db, CeilingTable::Orders, ceilingId, StatusOf(state));
}

QList<PartOrder> ArchivedPartOrders(Database& db, int archivedCeilingId) {
  return PartOrdersIn(db, CeilingTable::Archive, archivedCeilingId, RowStatus::Archived);
}

QList<int> WithPartOrders(Database& db, const QList<int>& orderIds, PartState state) {
  return WithPartsOf(db, CeilingTable::Orders, orderIds, [&](int id) { return CeilingPartOrders(db, id, state); });
}

ArchivedWithParts WithArchivedPartOrders(Database& db, const QList<int>& archiveIds) {
  ArchivedWithParts out;
  out.orders = WithPartsOf(db, CeilingTable::Archive, archiveIds, [&](int id) {
    QList<PartOrder> named;
    // The entry is made even for a ceiling whose text names no parts. Parts naming 31, none and 33
    // give 31, 0, 33 here, while `named` takes only 31 and 33.
    QList<int>& each = out.partOfEachPart[id];
    for (const PartOrder& part : PartOrderOfEachPart(db, CeilingTable::Archive, id, RowStatus::Archived)) {
      each << part.id;
      if (part.id > 0) named << part;
    }
    return named;
  });
  return out;
}

QList<PartOrder> PartOrdersAmong(Database& db, const QList<int>& orderIds, PartState state) {
  const QSet<int> ceilings = CeilingsAmong(db, CeilingTable::Orders, orderIds);
  // Starts with the given orders, so a part already among them is not reported: {5, 3} with parts
  // 3 and 4 of ceiling 5 gives only 4.
  QSet<int> seen(orderIds.begin(), orderIds.end());
  QList<PartOrder> out;
  for (int id : orderIds) {
    if (!ceilings.contains(id)) continue;
    for (const PartOrder& part : CeilingPartOrders(db, id, state))
      if (!seen.contains(part.id)) {
        seen.insert(part.id);
        out << part;
      }
  }
  return out;
}

QString PartNumbers(const QList<PartOrder>& parts) {
  QStringList numbers;
  for (const PartOrder& part : parts) numbers << part.number;
  return numbers.join(QStringLiteral(", "));
}

QList<PartOrder> UncutPartOrders(Database& db, int ceilingId) {
  QList<PartOrder> out;
  for (const PartOrder& part : CeilingPartOrders(db, ceilingId, PartState::Live)) {
    const QVariant film = OrderChangeStore(db).FilmLength(part.id);
    // A null length converts to 0 and so counts as uncut, as a stored 0 does.
    if (!(film.toDouble() > 0)) out << part;
  }
  return out;
}

QString ListedOrderNumber(Database& db, int orderId) {
  const RowSet row = OrderChangeStore(db).NumberColumns(orderId);
  return row.isEmpty() ? QString() : NumberOf(row, 0);
}

void RestoreWithParts(Database& db, int orderId) {
  Transaction tx(db);
  // Looked up before the first Restore, while the rows still stand as the deletion left them.
  const QList<PartOrder> parts = CeilingPartOrders(db, orderId, PartState::Deleted);
  OrderStore store(db);
  store.Restore(orderId);
  for (const PartOrder& part : parts) store.Restore(part.id);
  tx.commit();
}

}  // namespace vls::orders
