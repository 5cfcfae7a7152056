/*
 * Writes the marks an order carries: restored, queued for upload, and defective with its day,
 * reason and person responsible. The list operations run one transaction over the orders given,
 * while SaveDefect uses one to keep the note it reads and the fields it writes together. Defect
 * days are stored as day numbers.
 */
#include "orders/ordermarks.h"

#include "orders/orderchangestore.h"
#include "orders/orderscontext.h"
#include "orders/store/orderstore.h"
#include "orders/store/orderwriter.h"
#include "platform/daynumber.h"
#include "platform/daytext.h"
#include "platform/transaction.h"
#include "platform/records/zakaz.h"
#include "platform/schema/rowwrite.h"

#include <cmath>

namespace vls::orders {

namespace zakaz = vls::records::zakaz;
using records::Set;

void RestoreOrder(Database& db, int orderId) { OrderStore(db).Restore(orderId); }

void QueueForUpload(Database& db, const QList<int>& orderIds, bool fromSelection) {
  Transaction tx(db);
  OrderStore store(db);
  for (int id : orderIds) store.QueueForUpload(id, fromSelection);
  tx.commit();
}

// The count returned is that of the ids passed in, duplicates included, not of rows changed.
int ClearUpdateFlag(Database& db, const QList<int>& orderIds) {
  Transaction tx(db);
  OrderStore store(db);
  for (int id : orderIds) store.ClearUploadMark(id);
  tx.commit();
  return int(orderIds.size());
}

// `marked` is the state before the call, and the result is the state after it.
bool ToggleDefect(OrdersContext& ctx, int orderId, bool marked) {
  if (marked) {
    OrderStore(ctx.db).ClearDefect(orderId);
    return false;
  }
  const QVariant stored = OrderChangeStore(ctx.db).DefectDay(orderId);
  // An order that still has a defect day keeps it when marked again, and today is used only when
  // the column is null. The floor drops a time of day: 45000.75 becomes 45000.
  const double day = stored.isNull() ? toDayNumber(ctx.today()) : std::floor(variantToDouble(stored));
  OrderStore(ctx.db).MarkDefect(orderId, day);
  return true;
}

void SetDefectDate(OrdersContext& ctx, int orderId, const QDate& date) {
  UpdateOrderFields(ctx.db, {Set(zakaz::brakdate, toDayNumber(date))}, orderId);
}

void SaveDefect(OrdersContext& ctx, int orderId, QDate date, const QString& reason, const QString& responsible) {
  // An invalid date or one with a day number below 1 counts as not given and becomes today, in
  // both the note line and brakdate.
  if (!date.isValid() || toDayNumber(date) < 1) date = ctx.today();
  const QString line = QStringLiteral("Брак:") + DayText(date) + QStringLiteral(" Ответственный:") + responsible;
  Transaction tx(ctx.db);
  const QString before = variantToString(OrderChangeStore(ctx.db).Note(orderId));
  UpdateOrderFields(ctx.db,
                    {Set(zakaz::prim, DefectNote(before, line)), Set(zakaz::primbrak, OptionalText(reason.left(250))),
                     Set(zakaz::brakman, OptionalText(responsible.left(50))), Set(zakaz::flbrak, true),
                     Set(zakaz::brakdate, toDayNumber(date))},
                    orderId);
  tx.commit();
}

QString DefectNote(const QString& note, const QString& line) {
  constexpr int kNoteSize = 150;  // the size of the order's note column
  const QString kept = note.trimmed();
  // Saving the same defect again leaves the note as it is instead of repeating the line at its
  // end.
  if (kept.endsWith(line)) return kept.left(kNoteSize);
  if (kept.isEmpty()) return line.left(kNoteSize);
  // The old text gives way so that the new line stays whole: a line of 40 characters leaves 150 -
  // 40 - 1 = 109 for the old note, the 1 being the space between them.
  const int room = kNoteSize - int(line.size()) - 1;
  if (room <= 0) return line.left(kNoteSize);
  return kept.left(room) + QLatin1Char(' ') + line;
}

}  // namespace vls::orders
