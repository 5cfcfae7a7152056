/*
 * Rounds money to cents, turns empty texts into nulls for the columns, and draws document numbers
 * from the sdparam counters.
 */
#include "finance/financesession.h"

#include "finance/invoicestore.h"
#include "orders/ordernumbercounters.h"
#include "platform/numtext.h"

namespace vls::finance {

// 0.125 gives 0.12 and 0.375 gives 0.38.
double Cents(double value) { return vls::RoundHalfEven(value, 2); }

QVariant TextOrNull(const QString& text) {
  // The null keeps its string type.
  return text.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(text);
}

QString NullIfEmpty(const QString& text) { return text.isEmpty() ? QString() : text; }

QString TakeCounterNumber(vls::Database& db, vls::orders::SdparamCounter counter) {
  if (!InvoiceStore(db).HasNumberCounters()) return QString();
  return QString::number(vls::orders::OrderNumberCounters(db).Take(counter));
}

}  // namespace vls::finance
