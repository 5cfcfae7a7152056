#include "orders/orderarchive.h"

#include "catalog/clientname.h"
#include "construct/drawing/coordinates.h"
#include "construct/drawing/storeddrawing.h"
#include "geometry/multifactory.h"
#include "geometry/partlinks.h"
#include "orders/ceilingparts.h"
#include "orders/ordernumbering.h"
#include "orders/orderscontext.h"
#include "orders/orderchangestore.h"
#include "orders/store/orderstore.h"
#include "platform/rowreader.h"
#include "platform/daynumber.h"
#include "platform/records/zakaz.h"
#include "platform/transaction.h"

#include <QHash>
#include <QSet>

#include <stdexcept>

namespace vls::orders {

namespace zakaz = vls::records::zakaz;

QStringList ArchiveColumns() { return OrderStore::ArchivedColumns(); }

namespace {

// Moves the orders to the archive and purges the deleted orders: in the
// networked mode only those whose deletion has been uploaded.
ArchiveResult Move(Database& db, const QList<int>& ids, bool networked) {
  OrderStore store(db);
  ArchiveResult r;
  for (int id : ids) {
    store.SetStatus(id, 2);
    r.archived += store.MoveToArchive(id);
  }
  r.purged = store.PurgeDeleted(networked);
  return r;
}

// The old key of a restored order never uploaded: its own key (`id_zakazdb`),
// which only such an order holds as its own. An order the cloud service
// numbered is known by that number; one downloaded holds the key it has in
// the database that sent it, which here may be another order's. 0: none.
int OwnOldKey(const RowSet& row, int id) {
  if (zakaz::id_server.in(row) > 0) return 0;
  const int own = zakaz::id_zakazdb.in(row);
  return own > 0 && own != id ? own : 0;
}

// A restored order has a new key, and its positions the rows that name the
// old one: those of an order the cloud service numbered name it by that
// number too; those of an order never uploaded only by its old key, which no
// live order has.
void RelinkPositions(Database& db, int id) {
  OrderChangeStore store(db);
  const RowSet row = store.OrderKeys(id);
  const int server = zakaz::id_server.in(row);
  const int own = OwnOldKey(row, id);
  if (server > 0) store.RepointPositionsByServerKey(id, server);
  if (own > 0 && !store.HasOrder(own)) store.RepointPositionsByOldKey(id, own);
}

// The part order a divided ceiling's part names, once orders have come back
// from the archive with new keys: the live part order of its shared key,
// which names it in every database, else the one of its own key, else a
// restored one whose own key it was. The own key of a ceiling another
// database sent is that database's, which here may be another order's.
qint64 LivePartOrder(Database& db, const PartRecord& part, const QHash<int, int>& restoredOwnKeys) {
  OrderChangeStore store(db);
  if (part.ChildServerId > 0)
    if (const int id = store.LivePartOrderOf(true, part.ChildServerId)) return id;
  if (part.ChildOrderId > 0)
    if (const int id = store.LivePartOrderOf(false, part.ChildOrderId)) return id;
  return restoredOwnKeys.value(part.ChildOrderId, part.ChildOrderId);
}

// Points the part texts of the restored ceilings, and of the ceilings whose
// part orders came back, at the part orders' keys as they are now. A part
// whose order came back with its ceiling (`restoredParts`: per restored
// ceiling, the new key of each part's order, 0 where none came with it)
// names that order.
void RelinkParts(Database& db, const QList<int>& restored, const QHash<int, QList<int>>& restoredParts) {
  QHash<int, int> ownKeys;  // a restored order's old key -> its new key
  QSet<int> ceilings;
  OrderChangeStore store(db);
  OrderStore orders(db);
  for (int id : restored) {
    const RowSet row = store.RestoredOrder(id);
    if (row.isEmpty()) continue;
    if (const int own = OwnOldKey(row, id); own > 0) ownKeys.insert(own, id);
    if (!zakaz::fpoint.in(row).isEmpty()) ceilings.insert(id);
    if (!zakaz::partm.in(row)) continue;
    // The ceiling of a part order shares its number.
    RowSet parents = store.LiveCeilingsNumbered(zakaz::numzak.value(row), zakaz::numzaks.in(row));
    for (parents.first(); !parents.eof(); parents.next()) ceilings.insert(zakaz::id_zakaz.in(parents));
  }
  for (int ceiling : std::as_const(ceilings)) {
    const QString fpoint = orders.PartsRecord(ceiling);
    const QList<PartRecord> parts = CMultiFactory::PartRecordsOf(fpoint);
    if (parts.isEmpty() || parts.size() != vls::geo::CountLinkedRecords(fpoint)) continue;
    const QList<int> cameBack = restoredParts.value(ceiling);
    QList<std::pair<qint64, qint64>> keys;
    for (qsizetype p = 0; p < parts.size(); ++p) {
      const int with = p < cameBack.size() ? cameBack[p] : 0;
      keys.append({with > 0 ? with : LivePartOrder(db, parts[p], ownKeys), parts[p].ChildServerId});
    }
    const QString relinked = vls::geo::PointLinkedRecords(fpoint, keys);
    if (relinked != fpoint) orders.SetPartsRecord(ceiling, relinked);
  }
}

QList<int> Ids(const RowSet& rows) {
  QList<int> out;
  for (int i = 0; i < rows.recordCount(); ++i) out << variantToInt(zakaz::id_zakaz.valueAt(rows, i));
  return out;
}

}  // namespace

ArchiveResult ArchivePeriod(OrdersContext& ctx, const QDate& first, const QDate& last) {
  if (!(first < last)) throw std::invalid_argument("the archive period must start before it ends");
  Transaction tx(ctx.db);
  const RowSet rows = OrderChangeStore(ctx.db).NotDeletedInPeriod(toDayNumber(first), toDayNumber(last) + 1);
  const ArchiveResult r = Move(ctx.db, WithPartOrders(ctx.db, Ids(rows), PartState::NotDeleted), ctx.networked());
  tx.commit();
  return r;
}

ArchiveResult ArchiveOrders(OrdersContext& ctx, const QList<int>& orderIds) {
  Transaction tx(ctx.db);
  const ArchiveResult r = Move(ctx.db, WithPartOrders(ctx.db, orderIds, PartState::NotDeleted), ctx.networked());
  tx.commit();
  return r;
}

QList<QPair<int, int>> ArchiveIndex(Database& db) {
  QList<QPair<int, int>> out;
  RowSet rows = OrderChangeStore(db).ArchiveKeys();
  for (rows.first(); !rows.eof(); rows.next())
    out << qMakePair(zakaz::id_server.in(rows), int(zakaz::id_zakaz.in(rows)));
  return out;
}

QList<int> RestoreArchivedOrders(OrdersContext& ctx, const QList<int>& archiveIds,
                                 const std::function<void(int done, int total)>& progress) {
  Database& db = ctx.db;
  OrderStore store(db);
  OrderChangeStore archive(db);
  QList<int> restored;
  Transaction tx(db);
  // A divided ceiling comes back with its part orders.
  const ArchivedWithParts moved = WithArchivedPartOrders(db, archiveIds);
  QHash<int, int> newKeys;  // an archived order's key -> its new key
  for (int archiveId : moved.orders) {
    if (progress) progress(int(restored.size()), int(moved.orders.size()));
    const int id = int(store.InsertFromArchive(archiveId));
    store.SetStatus(id, 0);
    RelinkPositions(db, id);
    archive.DropArchived(archiveId);
    restored << id;
    newKeys.insert(archiveId, id);
  }
  QHash<int, QList<int>> restoredParts;
  for (auto it = moved.partOfEachPart.cbegin(); it != moved.partOfEachPart.cend(); ++it) {
    QList<int>& parts = restoredParts[newKeys.value(it.key())];
    for (int archived : it.value()) parts << newKeys.value(archived, 0);
  }
  RelinkParts(db, restored, restoredParts);
  // The new key is the restored order's own from now on: archived and
  // restored again, an order never uploaded finds its positions by it.
  for (int id : std::as_const(restored)) store.SetOwnOriginalIfNotUploaded(id);
  tx.commit();
  return restored;
}

QList<ArchivedOrder> ListArchivedOrders(vls::Database& db, const QString& search) {
  QList<ArchivedOrder> out;
  vls::RowReader r = OrderChangeStore(db).ReadArchivedOrders(search);
  while (r.next()) {
    ArchivedOrder o;
    o.id = r.value(0).toInt();
    o.idServer = r.value(1).toInt();
    // Named as the order list names it: its number text (its number when it
    // has none) and its place, and its client.
    const QString text = r.value(8).toString().trimmed();
    o.number =
        (text.isEmpty() ? OrderLabel(QString(), r.value(2).toString(), r.value(3).toString(), r.value(4).toString())
                        : OrderNumberText(QString(), text, r.value(4).toString()))
            .left(20);
    o.company = catalog::ClientDocumentName(r.value(2).toString(), r.value(9).toString(), r.value(5).toString());
    o.zakdate = r.value(6).isNull() ? QDateTime() : fromDayNumber(r.value(6).toDouble());
    o.dkoord = r.value(7).toString();
    out << o;
  }
  return out;
}

bool PaintArchivedOutline(vls::Canvas& canvas, int width, int height, const QString& dkoord) {
  const int n = int(dkoord.count(QLatin1Char(';'))) / 2;
  std::vector<double> x, y;
  std::vector<bool> placed;
  if (n < 2 || !vls::drawing::ReadCoordinateText(dkoord, n, x, y, placed)) {
    x.clear();
    y.clear();
  }
  const vls::drawing::PreviewExtent extent = vls::drawing::ToPreviewFrame(x, y);
  return vls::drawing::PaintPreview(canvas, width, height, x, y, vls::drawing::PreviewScale(extent, width, height));
}

QList<int> ArchivedInPeriod(vls::Database& db, const QDate& first, const QDate& last) {
  QList<int> out;
  vls::RowReader r = OrderChangeStore(db).ReadArchivedInPeriod(toDayNumber(first), toDayNumber(last) + 1);
  while (r.next()) out << r.value(0).toInt();
  return out;
}

}  // namespace vls::orders
