/*
 * Copies one order row into a pending status entry, with the wanted target status given by the
 * caller.
 */
#include "orders/pendingstatus.h"

#include "platform/rowset.h"

namespace vls::orders {

// The entry builder reads these columns by name, so a select for it needs every one of them.
const QString PendingStatusColumns = QStringLiteral("id_zakaz,id_server,nsatzak,lotxod,lobrez,id_garpun,statezak");

zakaz_lstate PendingStatusEntry(const RowSet& row, int target) {
  zakaz_lstate e;
  e.id_zakaz = row.asInt(QStringLiteral("id_zakaz"));
  e.id_server = row.asInt(QStringLiteral("id_server"));
  e.nsatzak = row.asInt(QStringLiteral("nsatzak"));
  e.statezak = row.asInt(QStringLiteral("statezak"));
  e.id_garpun = row.asInt(QStringLiteral("id_garpun"));
  e.lotxod = row.asDouble(QStringLiteral("lotxod"));
  e.lobrez = row.asDouble(QStringLiteral("lobrez"));
  e.target = target;
  return e;
}

}  // namespace vls::orders
