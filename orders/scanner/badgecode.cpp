#include "orders/scanner/badgecode.h"

#include "platform/database.h"
#include "platform/numtext.h"

namespace vls::orders {

QString BadgeCodeText(int idMan) {
  if (idMan < 1 || idMan > MaxBadgeUserId) return {};
  return QString::number(idMan ^ BadgeKey1) + QString::number(idMan ^ BadgeKey2);
}

int BadgeUserId(QStringView code) { return LeadingInt(code.left(4)) ^ BadgeKey1; }

bool IsBadgeUser(Database& db, int idMan) {
  const RowSet rows = db.query(QStringLiteral("select id_man from movusers where id_man=?"), {idMan});
  return rows.recordCount() == 1;
}

}  // namespace vls::orders
