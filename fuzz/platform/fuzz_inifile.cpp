// Feeds arbitrary bytes to the ini reader and every value to the number readers,
// and checks that a number written as text reads back as the same number.
#include "platform/inifile.h"
#include "platform/numtext.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  vls::Settings settings;
  for (const vls::IniLine& line : vls::ParseIniFile(bytes)) {
    vls::ApplyIniSetting(settings, line.name, line.value);
    vls::ParseNumberText(line.value);
    vls::HexTextToWord(line.value);
    const double x = vls::LeadingNumber(line.value);
    if (!std::isfinite(x)) continue;
    const auto back = vls::ParseNumberText(vls::FloatToSqlText(x));
    if (!back || std::fabs(*back - x) > std::fabs(x) * 1e-14) std::abort();
    const auto fixed = vls::ParseNumberText(vls::FloatToSqlTextF(x, 2));
    if (!fixed || (std::fabs(x) < 1e12 && std::fabs(*fixed - x) > 0.005 + std::fabs(x) * 1e-15)) std::abort();
  }
  if (settings.crit_width < 0.1 || settings.crit_width > 10.0 || settings.logo_width < 1.0 ||
      settings.logo_width > 6.0 || settings.step_usad < 0 || settings.step_usad > 2)
    std::abort();
  return 0;
}
