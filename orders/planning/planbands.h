#pragma once
// The area bands of the load charts: four thresholds (whole square metres)
// split the areas into five bands, each drawn in a colour of its own. A value
// below threshold 1 is band 1, below threshold 2 band 2, and so on; a value at
// or above threshold 4 is band 5 (a value equal to a threshold belongs to the
// next band). Colours are stored as the decimal text of a colour number with
// red in the low byte, green in the second and blue in the third.

#include <QColor>
#include <QString>

#include <array>

namespace vls {
class SettingsStore;
}

namespace vls::orders::planning {

struct PlanConfig;

struct PlanBands {
  std::array<int, 4> limits{21, 26, 31, 36};
  std::array<quint32, 5> colours{13500365, 6946665, 392965, 6908415, 329215};

  // 1 to 5.
  int Band(double value) const;
  QColor Colour(double value) const;
};

QColor ColourFromNumber(quint32 number);
quint32 NumberFromColour(const QColor& colour);

// The defaults, then each stored value that reads, each on its own: a colour
// text that is no number keeps its default and the others are still read.
// A stored threshold is read as the whole number it begins with (0 when it
// begins with no digit), as earlier versions stored what was typed.
PlanBands ReadBands(const SettingsStore& store, const PlanConfig& config);

// Thresholds typed in the settings dialog: each text is taken as the whole
// number it begins with ("25 м" is 25, a text without leading digits 0), in
// whatever order they come.
std::array<int, 4> ThresholdsOf(const std::array<QString, 4>& texts);

// Writes the colours of `bands` (its limits are not read) and the thresholds'
// texts as typed (the next reading takes the number each begins with); false
// when the store cannot be written.
bool StoreBands(SettingsStore& store, const PlanConfig& config, const PlanBands& bands,
                const std::array<QString, 4>& thresholdTexts);

}  // namespace vls::orders::planning
