/*
 * Sorts an area into one of five bands, gives the band's colour, and moves thresholds and colours
 * between the settings store and PlanBands. Keys and values are paired by array position.
 */
#include "orders/planning/planbands.h"

#include "orders/planning/planconfig.h"
#include "platform/numtext.h"
#include "platform/settingsstore.h"

#include <cmath>

namespace vls::orders::planning {

int PlanBands::Band(double value) const {
  // The first threshold above the value decides: with 21, 26, 31, 36 a value of 25.9 is band 2 and
  // 26 is band 3. Thresholds are not sorted, so with 30 before 20 a value of 25 is already band 1.
  for (int i = 0; i < 4; ++i)
    if (value < limits[std::size_t(i)]) return i + 1;
  return 5;
}

QColor PlanBands::Colour(double value) const { return ColourFromNumber(colours[std::size_t(Band(value) - 1)]); }

QColor ColourFromNumber(quint32 number) {
  // 329215 is 0x0505FF, which gives red 255, green 5, blue 5.
  return QColor(int(number & 0xff), int((number >> 8) & 0xff), int((number >> 16) & 0xff));
}

quint32 NumberFromColour(const QColor& colour) {
  return quint32(colour.red()) | (quint32(colour.green()) << 8) | (quint32(colour.blue()) << 16);
}

PlanBands ReadBands(const SettingsStore& store, const PlanConfig& config) {
  PlanBands bands;
  for (std::size_t i = 0; i < 4; ++i)
    if (const auto text = store.value(config.thresholdKeys[i])) bands.limits[i] = LeadingInt(*text);
  for (std::size_t i = 0; i < 5; ++i) {
    const auto text = store.value(config.colourKeys[i]);
    if (!text) continue;
    bool ok = false;
    const double number = text->trimmed().toDouble(&ok);
    // The range is tested before the cast, since converting a double outside quint32 is undefined.
    // The mask then drops a fourth byte: 4278190335 (0xFF0000FF) becomes 255, pure red.
    if (ok && std::isfinite(number) && number >= 0 && number <= 0xffffffff)
      bands.colours[i] = quint32(std::trunc(number)) & 0xffffff;
  }
  return bands;
}

std::array<int, 4> ThresholdsOf(const std::array<QString, 4>& texts) {
  std::array<int, 4> limits{};
  for (std::size_t i = 0; i < 4; ++i) limits[i] = LeadingInt(texts[i]);
  return limits;
}

bool StoreBands(SettingsStore& store, const PlanConfig& config, const PlanBands& bands,
                const std::array<QString, 4>& thresholdTexts) {
  for (std::size_t i = 0; i < 5; ++i) store.setValue(config.colourKeys[i], QString::number(bands.colours[i]));
  for (std::size_t i = 0; i < 4; ++i) store.setValue(config.thresholdKeys[i], thresholdTexts[i]);
  return store.sync();
}

}  // namespace vls::orders::planning
