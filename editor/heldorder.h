#pragma once

// What the editor's windows read of an order's row beside its drawing:
// whether it is a divided ceiling with its parts' record, and its texture.
// The current order's row is read as the current order holds it (what the
// windows show); another order's, or the current one's while an action runs
// (which reads what it wrote), as stored.

#include <QString>
#include <QtGlobal>

#include <optional>

namespace vls {
class Database;
}

namespace vls::orders {
class CurrentOrder;
}

namespace vls::editor {

struct HeldOrderFields {
  bool spayk = false;  // a ceiling of several parts
  QString fpoint;      // the joined parts' record
  std::optional<qint64> id_faktura;
};

// Order `id`'s fields; every field at its "no value" when no row has the key.
// Throws vls::DatabaseError when the read of a stored row fails.
HeldOrderFields ReadHeldOrder(const vls::orders::CurrentOrder& current, vls::Database& db, qint64 id);
// The same as stored, for a window without the current order.
HeldOrderFields ReadStoredOrder(vls::Database& db, qint64 id);

}  // namespace vls::editor
