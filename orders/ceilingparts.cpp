#include "orders/ceilingparts.h"

#include "geometry/multifactory.h"
#include "orders/ordernumbering.h"
#include "orders/orderstore.h"
#include "platform/database.h"
#include "platform/records/zakaz.h"
#include "platform/transaction.h"

#include <QSet>

namespace vls::orders {

namespace zakaz = vls::records::zakaz;

namespace {

QString StateCondition(PartState state) {
  switch (state) {
    case PartState::Live:
      return QStringLiteral("status=0");
    case PartState::Deleted:
      return QStringLiteral("status=1");
    case PartState::NotDeleted:
      break;
  }
  return QStringLiteral("status<>1");
}

// The number an order shows: its number text, else its number (none for 0),
// and its place.
QString NumberOf(const RowSet& rows, int r) {
  QString text = zakaz::numzaks.valueAt(rows, r).toString();
  if (text.trimmed().isEmpty()) {
    const QVariant number = zakaz::numzak.valueAt(rows, r);
    text = number.isNull() || number.toLongLong() == 0 ? QString() : number.toString();
  }
  return OrderNumberText(QString(), text, zakaz::dvers.valueAt(rows, r).toString());
}

}  // namespace

namespace {

// The tables a ceiling and its part orders are looked up in: the order table,
// where a part order is named by its own key, and the archive, where it keeps
// that key as its own old key.
struct PartTable {
  const char* table;
  const char* ownKey;
};
constexpr PartTable Orders{"zakaz", "id_zakaz"};
constexpr PartTable Archive{"zakar", "id_zakazdb"};

// The part order each part of the ceiling names, in part order: id 0 where
// it names none (in that state). Nothing for an order that is no divided
// ceiling.
QList<PartOrder> PartOrderOfEachPart(Database& db, const PartTable& t, int ceilingId, const QString& state) {
  QList<PartOrder> out;
  const RowSet ceiling =
      db.query(QStringLiteral("select spayk, partm, fpoint, numzak, numzaks from %1 where id_zakaz=?").arg(t.table),
               {ceilingId});
  if (ceiling.isEmpty() || zakaz::spayk.in(ceiling) == 0 || zakaz::partm.in(ceiling) != 0) return out;
  const QList<PartRecord> parts = CMultiFactory::PartRecordsOf(zakaz::fpoint.in(ceiling));
  if (parts.isEmpty()) return out;
  // Every part order of the ceiling's number in one statement; the part
  // text picks its own from them.
  const RowSet rows = db.query(
      QStringLiteral("select id_zakaz, %2 as own_key, id_server, numzak, numzaks, dvers from %1 where partm=1 and %3 "
                     "and numzak=? and coalesce(numzaks,'')=? and id_zakaz<>? order by id_zakaz")
          .arg(t.table, t.ownKey, state),
      {zakaz::numzak.value(ceiling), zakaz::numzaks.in(ceiling), ceilingId});
  constexpr vls::records::Column<qint64> ownKey{u"own_key"};
  QSet<int> taken;
  for (const PartRecord& part : parts) {
    PartOrder named;
    for (int r = 0; r < rows.recordCount(); ++r) {
      const int id = int(zakaz::id_zakaz.valueAt(rows, r).toLongLong());
      const bool names = part.ChildServerId > 0
                             ? zakaz::id_server.valueAt(rows, r).toLongLong() == part.ChildServerId
                             : part.ChildOrderId > 0 && ownKey.valueAt(rows, r).toLongLong() == part.ChildOrderId;
      if (!names || taken.contains(id)) continue;
      taken.insert(id);
      named = {id, NumberOf(rows, r)};
      break;
    }
    out.append(named);
  }
  return out;
}

QList<PartOrder> PartOrdersIn(Database& db, const PartTable& t, int ceilingId, const QString& state) {
  QList<PartOrder> out;
  for (const PartOrder& part : PartOrderOfEachPart(db, t, ceilingId, state))
    if (part.id > 0) out.append(part);
  return out;
}

// The divided ceilings among the orders (keys of the table), found in one
// statement per run of keys rather than one per order: a list command on a
// year of orders reads its few ceilings' parts only.
QSet<int> CeilingsAmong(Database& db, const PartTable& t, const QList<int>& ids) {
  constexpr qsizetype kKeysPerStatement = 500;
  QSet<int> out;
  for (qsizetype from = 0; from < ids.size(); from += kKeysPerStatement) {
    QStringList marks;
    QVariantList params;
    for (int id : ids.mid(from, kKeysPerStatement)) {
      marks << QStringLiteral("?");
      params << id;
    }
    const RowSet rows =
        db.query(QStringLiteral("select id_zakaz from %1 where spayk<>0 and coalesce(partm,0)=0 and fpoint is not null "
                                "and id_zakaz in (%2)")
                     .arg(t.table, marks.join(u',')),
                 params);
    for (int r = 0; r < rows.recordCount(); ++r) out.insert(int(zakaz::id_zakaz.valueAt(rows, r).toLongLong()));
  }
  return out;
}

// The orders with the part orders (as `partsOf` finds them) of the divided
// ceilings among them after their ceiling, each order once.
template <class PartsOf>
QList<int> WithPartsOf(Database& db, const PartTable& t, const QList<int>& orderIds, PartsOf&& partsOf) {
  const QSet<int> ceilings = CeilingsAmong(db, t, orderIds);
  QList<int> out;
  QSet<int> seen;
  const auto add = [&](int id) {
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
  return PartOrdersIn(db, Orders, ceilingId, StateCondition(state));
}

QList<PartOrder> ArchivedPartOrders(Database& db, int archivedCeilingId) {
  return PartOrdersIn(db, Archive, archivedCeilingId, QStringLiteral("status=2"));
}

QList<int> WithPartOrders(Database& db, const QList<int>& orderIds, PartState state) {
  return WithPartsOf(db, Orders, orderIds, [&](int id) { return CeilingPartOrders(db, id, state); });
}

ArchivedWithParts WithArchivedPartOrders(Database& db, const QList<int>& archiveIds) {
  ArchivedWithParts out;
  out.orders = WithPartsOf(db, Archive, archiveIds, [&](int id) {
    QList<PartOrder> named;
    QList<int>& each = out.partOfEachPart[id];
    for (const PartOrder& part : PartOrderOfEachPart(db, Archive, id, QStringLiteral("status=2"))) {
      each << part.id;
      if (part.id > 0) named << part;
    }
    return named;
  });
  return out;
}

QList<PartOrder> PartOrdersAmong(Database& db, const QList<int>& orderIds, PartState state) {
  const QSet<int> ceilings = CeilingsAmong(db, Orders, orderIds);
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
    const QVariant film = db.scalar(QStringLiteral("select splenm from zakaz where id_zakaz=?"), {part.id});
    if (!(film.toDouble() > 0)) out << part;
  }
  return out;
}

QString ListedOrderNumber(Database& db, int orderId) {
  const RowSet row = db.query(QStringLiteral("select numzak, numzaks, dvers from zakaz where id_zakaz=?"), {orderId});
  return row.isEmpty() ? QString() : NumberOf(row, 0);
}

void RestoreWithParts(Database& db, int orderId) {
  Transaction tx(db);
  const QList<PartOrder> parts = CeilingPartOrders(db, orderId, PartState::Deleted);
  OrderStore store(db);
  store.Restore(orderId);
  for (const PartOrder& part : parts) store.Restore(part.id);
  tx.commit();
}

}  // namespace vls::orders
