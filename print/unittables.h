#pragma once
// The fixed pattern tables of the cutting sheet's 2-of-5 order code: per
// digit (index 0..9) and for the start/stop character (index 10) five
// elements, '1' wide and '0' narrow, for the bars and for the spaces. The
// Code 128 patterns live with the bar codes (Code128Pattern).

#include <QLatin1StringView>

namespace vls::print {

inline constexpr int TwoOfFiveStartStop = 10;

// Nothing for an index outside 0..10.
QLatin1StringView TwoOfFiveBars(int index);
QLatin1StringView TwoOfFiveSpaces(int index);

}  // namespace vls::print
