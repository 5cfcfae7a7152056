/*
 * Names a client by trying nick, name and company in turn, so a nick of only spaces falls through
 * to the name.
 */
#include "orders/recentorders.h"

namespace vls::orders {

QString ClientShownText(const QString& nik, const QString& name, const QString& company) {
  for (const QString* text : {&nik, &name, &company})
    if (!text->trimmed().isEmpty()) return text->trimmed();
  return QString();
}

QString RecentOrderClient(const RecentOrderRow& row) { return ClientShownText(row.nik, row.name, row.company); }

}  // namespace vls::orders
