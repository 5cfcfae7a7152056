#include "orders/ordernumbercounters.h"

#include "texts/textedfailure.h"
#include "orders/textids.h"

#include <limits>

namespace vls::orders {

void OrderCounterAtEnd(qint64 counter, bool clientsOwn) {
  // The counter as it stands; one stored past the end by an older version
  // reads as the end.
  const QString at = QString::number(std::min<qint64>(counter, std::numeric_limits<int>::max()));
  throw vls::TextedFailure(clientsOwn ? vls::txt::ClientOrderNumbersRunOut : vls::txt::OrderNumbersRunOut, {at},
                           QStringLiteral("The %1 order number counter stands at %2, the end of the numbers: no "
                                          "order number was given")
                               .arg(clientsOwn ? QStringLiteral("client's") : QStringLiteral("shared"), at));
}

}  // namespace vls::orders
