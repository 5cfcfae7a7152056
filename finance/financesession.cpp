#include "finance/financesession.h"

#include "orders/ordernumbercounters.h"
#include "platform/database.h"
#include "platform/numtext.h"

namespace vls::finance {

double Cents(double value) { return vls::RoundHalfEven(value, 2); }

QVariant TextOrNull(const QString& text) {
  return text.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(text);
}

QString TakeCounterNumber(vls::Database& db, vls::orders::SdparamCounter counter) {
  if (vls::variantToInt(db.scalar(QStringLiteral("select count(*) from sdparam"))) == 0) return QString();
  return QString::number(vls::orders::OrderNumberCounters(db).Take(counter));
}

QString ListedClientJoin(const QString& clientKey, bool ordinaryOnly) {
  return QStringLiteral(
             " left join client c on c.id_client=(select min(k.id_client) from client k where k.id_server=%1 and "
             "k.id_server<>0 and k.status=0%2) ")
      .arg(clientKey, ordinaryOnly ? QStringLiteral(" and (k.typeclient is null or k.typeclient<>1)") : QString());
}

}  // namespace vls::finance
