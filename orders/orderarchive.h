#pragma once

// The order archive: orders move out of `zakaz` into `zakar` with every
// column they have (status 2 there) and come back with every column and a new
// key. Each command is one transaction.
//
// Only the orders the user chose (by period or in the grid) are moved, and
// exactly those rows leave `zakaz`. Deleted orders (status 1) are purged with
// each archive command, but only once their deletion has been uploaded
// (`canupdate` 0): an order whose change the cloud service has not received
// is never removed.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace vls {
class Database;
}

namespace vls::orders {

struct OrdersContext;

// The columns carried between the two tables: every column of the order row
// but its key.
QStringList ArchiveColumns();

struct ArchiveResult {
  int archived = 0;  // orders moved to the archive
  int purged = 0;    // deleted orders removed for good
};

// Archives the live and other not-deleted orders dated from `first` to `last`
// (both days whole). Throws std::invalid_argument when `first` is not before
// `last` (nothing is written).
ArchiveResult ArchivePeriod(OrdersContext& ctx, const QDate& first, const QDate& last);
// Archives the chosen orders.
ArchiveResult ArchiveOrders(OrdersContext& ctx, const QList<int>& orderIds);

// The archive index: (id_server, id_zakaz) of the archived orders by id_server.
QList<QPair<int, int>> ArchiveIndex(vls::Database& db);

// Brings archived orders (keys of `zakar`) back into `zakaz`, live, with new
// keys; their positions follow them. Returns the new keys in the same order.
QList<int> RestoreArchivedOrders(OrdersContext& ctx, const QList<int>& archiveIds);

}  // namespace vls::orders
