#include "orders/scanner/scanstore.h"

#include "platform/database.h"

namespace vls::orders {

bool IsBadgeUser(Database& db, int idMan) {
  const RowSet rows = db.query(QStringLiteral("select id_man from movusers where id_man=?"), {idMan});
  return rows.recordCount() == 1;
}

}  // namespace vls::orders
