/*
 * Picks the first non-blank of a client's nick, name and company, in an order that depends on
 * where the text is shown, and joins city, street and buyer into document lines. The functions
 * keep no state, and the C++ and SQL display names must keep the same precedence.
 */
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

QString ClientBuyerName(const QString& nik, const QString& name, const QString& company) {
  for (const QString* part : {&company, &name, &nik})
    if (!part->trimmed().isEmpty()) return part->trimmed();
  return QString();
}

QString ClientAddress(const QString& city, const QString& street) {
  const QString town = city.trimmed(), place = street.trimmed();
  // City "Tver" with street "tver, Lenina 5" gives the street alone; with "Lenina 5" it gives
  // "Tver, Lenina 5".
  if (town.isEmpty() || place.contains(town, Qt::CaseInsensitive)) return place;
  return place.isEmpty() ? town : town + QStringLiteral(", ") + place;
}

QString BuyerLine(const QString& buyer, const QString& address) {
  if (buyer.isEmpty() || address.isEmpty()) return buyer.isEmpty() ? address : buyer;
  return buyer + QStringLiteral(", ") + address;
}

bool OrderNamesItsOwnCustomer(int clientServerId, const QString& nik, const QString& name, const QString& company) {
  return clientServerId == DealersOwnClient || ClientDisplayName(nik, name, company).isEmpty();
}

// nullif turns a blank nick or name into null so that coalesce moves on to the next column.
QString ClientDisplayNameSql(const QString& prefix) {
  // trim() and nullif() read alike on both backends.
  return QStringLiteral("coalesce(nullif(trim(%1nik),''),nullif(trim(%1name),''),trim(%1company),'')").arg(prefix);
}

}  // namespace catalog
