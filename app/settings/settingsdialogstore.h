#pragma once
// What the settings dialog and the start read with, in one place: the names
// of the status steps and client groups, the order an invoice or shipping
// line names, whether a baguette is live, and the own company's row and
// logo. Their writes go through the typed writes of the records
// (platform/schema/rowwrite.h) beside the code that decides them. Values
// reach SQL only as bound parameters; failures throw vls::DatabaseError.

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace vls {
class Database;
class RowSet;
}  // namespace vls

namespace vls::settings {

// The stored names of the status steps (by id_statzak) and of the client
// groups (by id_index), read in one trip.
struct StoredNames {
  QHash<int, QString> statuses;
  QHash<int, QString> groups;
};
StoredNames ReadStoredNames(vls::Database& db);

// The order (its id_server) an invoice line (pricedata) or a shipping line
// (speczak) names; nothing when there is no such line.
std::optional<int> ReadInvoiceLineOrder(vls::Database& db, int line);
std::optional<int> ReadShippingLineOrder(vls::Database& db, int line);

// Whether `component` is one of the live baguettes (a component of status 5
// whose name holds "багет" in any case).
bool IsLiveBaguette(vls::Database& db, int component);

// The own company's row (id_server 1, the first by key) with `columns` (names
// of the client table's typed columns) and its logo name; empty when there
// is none.
vls::RowSet ReadOwnCompanyRow(vls::Database& db, const QStringList& columns);

}  // namespace vls::settings
