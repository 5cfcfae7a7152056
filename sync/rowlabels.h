#pragma once
// The orders of the exchange as the user knows them, for its messages: by
// the label the lists and sheets give them. Never a table name or a key.

#include <QString>

namespace vls {
class Database;
class RowSet;
}  // namespace vls

namespace vls::sync {

// An order's label from a row that holds `id_zakaz`, `nik`, `numzaks`,
// `dvers`, `fmultfakt` and `name`: the kind prefix of an order of components,
// the nick, the number text and the version, then the client's name in
// brackets (numbers run per client); the client's name or "№" and the key
// where the order has no number.
QString OrderLabelOf(const RowSet& rows, int row);
// The same read by `id_zakaz`, or by `id_server` when `byServerId`; empty
// when there is no such order.
QString OrderLabelOf(Database& db, qint64 key, bool byServerId = false);

}  // namespace vls::sync
