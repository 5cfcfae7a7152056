#include "catalog/clientname.h"

namespace catalog {

QString ClientDisplayName(const QString& nik, const QString& name, const QString& company) {
  for (const QString* part : {&nik, &name, &company})
    if (!part->trimmed().isEmpty()) return part->trimmed();
  return QString();
}

QString ClientDocumentName(const QString& nik, const QString& name, const QString& company) {
  return company.trimmed().isEmpty() ? ClientDisplayName(nik, name, company) : company.trimmed();
}

bool OrderNamesItsOwnCustomer(int clientServerId, const QString& nik, const QString& name, const QString& company) {
  return clientServerId == DealersOwnClient || ClientDisplayName(nik, name, company).isEmpty();
}

QString ClientDisplayNameSql(const QString& prefix) {
  // trim() and nullif() read alike on both backends.
  return QStringLiteral("coalesce(nullif(trim(%1nik),''),nullif(trim(%1name),''),trim(%1company),'')").arg(prefix);
}

}  // namespace catalog
