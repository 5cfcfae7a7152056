#include "orders/scanner/badgecode.h"

#include "platform/numtext.h"

namespace vls::orders {

QString BadgeCodeText(int idMan) {
  if (idMan < 1 || idMan > MaxBadgeUserId) return {};
  return QString::number(idMan ^ BadgeKey1) + QString::number(idMan ^ BadgeKey2);
}

int BadgeUserId(QStringView code) { return LeadingInt(code.left(4)) ^ BadgeKey1; }

}  // namespace vls::orders
