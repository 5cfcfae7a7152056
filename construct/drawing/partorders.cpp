/*
 * Reads the orders of a ceiling's parts and keeps the ceiling's area equal to their sum. Part
 * records give keys, one read fetches the rows for all keys, and each key is then matched to its
 * row in memory. The area update starts from one part order, goes to the ceilings sharing its
 * number, and writes to those whose part text names it.
 */
#include "construct/drawing/partorders.h"

#include "construct/drawing/drawingstore.h"
#include "geometry/multifactory.h"
#include "orders/store/orderstore.h"
#include "platform/records/zakaz.h"
#include "platform/rowset.h"

namespace zakaz = vls::records::zakaz;

namespace vls::drawing {

std::vector<PartOrderRow> ReadPartOrders(vls::Database& db, const QList<PartOrderKey>& keys) {
  std::vector<PartOrderRow> rows;
  QList<qint64> local, server;
  for (const PartOrderKey& k : keys) {
    // The server key wins when both are set: {7, 42} is looked up as server 42 and local key 7 is
    // ignored.
    if (k.server < 1)
      local << k.local;
    else
      server << k.server;
  }
  // Without keys no statement is run.
  if (local.isEmpty() && server.isEmpty()) return rows;
  const vls::RowSet set = ReadPartOrderColumns(db, local, server);
  for (int r = 0; r < set.recordCount(); ++r) {
    // Null columns come out as 0 or empty text, so callers can't tell them from real zeros.
    auto d = [&](const auto& column) { return column.valueAt(set, r).toDouble(); };
    auto t = [&](const auto& column) { return column.valueAt(set, r).toString(); };
    PartOrderRow row;
    row.id_zakaz = zakaz::id_zakaz.valueAt(set, r).toLongLong();
    row.id_server = zakaz::id_server.valueAt(set, r).toLongLong();
    row.status = zakaz::status.valueAt(set, r).toInt();
    row.susad = d(zakaz::susad);
    row.splen = d(zakaz::splen);
    row.splenm = d(zakaz::splenm);
    row.sopl = d(zakaz::sopl);
    row.pform = d(zakaz::pform);
    row.kusad = d(zakaz::kusad);
    row.kusady = d(zakaz::kusady);
    row.shovshift = d(zakaz::shovshift);
    row.nik = t(zakaz::nik);
    row.numzak = t(zakaz::numzak);
    row.numzaks = t(zakaz::numzaks);
    row.dvers = t(zakaz::dvers);
    row.dang = zakaz::dang.valueAt(set, r).toInt();
    row.steps = zakaz::steps.valueAt(set, r).toInt();
    row.bform = t(zakaz::bform);
    row.dkoord = t(zakaz::dkoord);
    rows.push_back(std::move(row));
  }
  return rows;
}

// The result points into `rows`, so it lasts only while that vector lives unchanged.
const PartOrderRow* FindPartOrder(const std::vector<PartOrderRow>& rows, const PartOrderKey& key, bool liveOnly) {
  for (const PartOrderRow& row : rows) {
    if (liveOnly && row.status != 0) continue;
    if (key.server < 1 ? row.id_zakaz == key.local : row.id_server == key.server) return &row;
  }
  return nullptr;
}

void FollowCeilingArea(vls::Database& db, qint64 partOrderId) {
  const vls::RowSet part = ReadPartOrderNumber(db, partOrderId);
  // A missing order, or one whose partm is not 1, ends here with nothing written.
  if (part.isEmpty() || zakaz::partm.in(part) != 1) return;
  const qint64 server = zakaz::id_server.in(part);
  // The ceilings of the part's number: a divided ceiling's part orders carry its number.
  const vls::RowSet ceilings = ReadCeilingsOfNumber(db, zakaz::numzak.value(part), zakaz::numzaks.in(part));
  for (int c = 0; c < ceilings.recordCount(); ++c) {
    QList<PartOrderKey> keys;
    bool named = false;
    for (const PartRecord& record : CMultiFactory::PartRecordsOf(zakaz::fpoint.valueAt(ceilings, c).toString())) {
      const PartOrderKey key{record.ChildOrderId, record.ChildServerId};
      keys.append(key);
      named = named || (key.server >= 1 ? key.server == server : key.local == partOrderId);
    }
    // Sharing the number is not enough; a ceiling that doesn't name this part keeps its area.
    if (!named) continue;
    const std::vector<PartOrderRow> rows = ReadPartOrders(db, keys);
    double area = 0;
    // Parts of 4.5 and 3 with status 0 and one of 2 with status 1 give 7.5. A key without a live
    // row adds nothing, and a key listed twice counts twice.
    for (const PartOrderKey& key : keys)
      if (const PartOrderRow* row = FindPartOrder(rows, key, true)) area += row->sopl;
    const QVariant stored = zakaz::sopl.valueAt(ceilings, c);
    // A null area is written even when the sum is 0; an equal one is left alone.
    if (!stored.isNull() && stored.toDouble() == area) continue;
    orders::OrderStore(db).SetCeilingArea(zakaz::id_zakaz.valueAt(ceilings, c).toLongLong(), area);
  }
}

}  // namespace vls::drawing
