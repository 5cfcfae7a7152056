#include "platform/settings.h"

#include <QLocale>

namespace vls {

int FindDefaultComponent(const QList<comp_data>& components, QStringView name) {
  for (qsizetype i = 0; i < components.size(); ++i)
    if (components[i].name == name) return static_cast<int>(i);
  return -1;
}

QString CurrencyText(const Settings& settings) {
  return settings.currency.isEmpty() ? QLocale::system().currencySymbol() : settings.currency;
}

QString KopeckCurrencyText(const Settings& settings) {
  if (!settings.currency.isEmpty()) return settings.currency;
  const QLocale system = QLocale::system();
  return system.currencySymbol(QLocale::CurrencyIsoCode) == QLatin1String("RUB") ? system.currencySymbol()
                                                                                 : QStringLiteral("р.");
}

}  // namespace vls
