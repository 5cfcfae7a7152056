#pragma once

// Marks on order rows that leave their content alone: restoring a deleted
// order, queuing orders for the upload, clearing the upload flag, and the
// defect mark with its date, reason and responsible person. Each command is
// one transaction; rows are never removed.

#include <QDate>
#include <QList>
#include <QString>

namespace vls {
class Database;
}

namespace vls::orders {

struct OrdersContext;

// A deleted order comes back as a new order: live, production step 1.
void RestoreOrder(vls::Database& db, int orderId);

// Queues orders for the upload (status 7). Orders chosen in the grid's
// selection also lose their stored positions; the current order alone keeps them.
void QueueForUpload(vls::Database& db, const QList<int>& orderIds, bool fromSelection);

// Clears the upload flag of the orders; returns how many were written.
int ClearUpdateFlag(vls::Database& db, const QList<int>& orderIds);

// Toggles the defect mark of an order from the state shown (`marked`: the
// order is marked now). Marking keeps a stored defect date, else takes today.
// Returns the new state.
bool ToggleDefect(OrdersContext& ctx, int orderId, bool marked);

// The defect date picked on the card.
void SetDefectDate(OrdersContext& ctx, int orderId, const QDate& date);

// The defect panel's OK: marks the order defective with the date (today when
// none is picked), reason and responsible, and appends the defect line
// ("Брак:dd.mm.yyyy Ответственный:name") to the order's note.
void SaveDefect(OrdersContext& ctx, int orderId, QDate date, const QString& reason, const QString& responsible);
// The note with the defect line appended: the user's text is kept (cut at its
// end when the column would overflow), a line already at the end is not
// repeated.
QString DefectNote(const QString& note, const QString& line);

}  // namespace vls::orders
