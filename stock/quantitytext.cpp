/*
 * Rounds to two decimals and trims the text, so 3.70 gives 3.7 and -0.004 gives 0.
 */
#include "stock/quantitytext.h"

#include "platform/numtext.h"

namespace vls::stock {

QString QuantityText(double value) {
  QString s = QString::number(RoundHalfEven(value, 2), 'f', 2);
  while (s.endsWith(QLatin1Char('0'))) s.chop(1);
  // The point ends the trimming loop, so 10.00 becomes 10 and not 1.
  if (s.endsWith(QLatin1Char('.'))) s.chop(1);
  return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

}  // namespace vls::stock
