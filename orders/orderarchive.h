#pragma once

// The order archive: orders move out of `zakaz` into `zakar` with every
// column they have (status 2 there) and come back with every column and a new
// key. Each command is one transaction.
//
// Only the orders the user chose (by period or in the grid) are moved, and
// exactly those rows leave `zakaz`. Deleted orders (status 1) are purged with
// each archive command; in the networked mode only once their deletion has
// been uploaded (`canupdate` 0): an order whose change the cloud service has
// not received is never removed.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace vls {
class Canvas;
class Database;
}  // namespace vls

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
// (both days whole), a divided ceiling with its part orders. Throws std::invalid_argument when `first` is not before
// `last` (nothing is written).
ArchiveResult ArchivePeriod(OrdersContext& ctx, const QDate& first, const QDate& last);
// Archives the chosen orders, a divided ceiling with its part orders.
ArchiveResult ArchiveOrders(OrdersContext& ctx, const QList<int>& orderIds);

// The archive index: (id_server, id_zakaz) of the archived orders by id_server.
QList<QPair<int, int>> ArchiveIndex(vls::Database& db);

// Brings archived orders (keys of `zakar`) back into `zakaz`, live, with new
// keys; their positions follow them, and a divided ceiling comes back with
// its archived part orders, its parts naming them by their new keys. Returns
// the new keys in the same order, each ceiling's part orders after it.
// `progress`, when given, hears of each order before it is moved (its count
// from 0, and the number of orders).
QList<int> RestoreArchivedOrders(OrdersContext& ctx, const QList<int>& archiveIds,
                                 const std::function<void(int done, int total)>& progress = {});

// One order of the archive window's list.
struct ArchivedOrder {
  int id = 0;  // zakar.id_zakaz
  int idServer = 0;
  // As the order list shows it: the number text (else nick and number) and
  // "-" its place; at most 20 characters.
  QString number;
  QString company;  // the client: its company, else its name
  QDateTime zakdate;
  QString dkoord;
};

// The archived orders, newest first; with a search text, those whose number
// text or nick and number ("Ivanov-12") begin with it (matched literally, an apostrophe as a
// blank), by number. Orders
// whose production step has no caption row are listed too.
QList<ArchivedOrder> ListArchivedOrders(vls::Database& db, const QString& search = QString());
// Paints the outline of an archived order's vertex text (`dkoord`, "x;y;..."
// in cm) as the order pickers' preview does: first side upwards, fitted into
// the picture. False, with the picture only cleared, when the text gives
// fewer than two vertices.
bool PaintArchivedOutline(vls::Canvas& canvas, int width, int height, const QString& dkoord);

// The archived orders dated from `first` to `last`, both days whole (a start
// after the end gives none).
QList<int> ArchivedInPeriod(vls::Database& db, const QDate& first, const QDate& last);

}  // namespace vls::orders
