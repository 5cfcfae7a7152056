#include "print/unittables.h"

namespace vls::print {

namespace {

constexpr const char* Bars[11] = {"00110", "10001", "01001", "11000", "00101", "10100",
                                  "01100", "00011", "10010", "01010", "00110"};

}  // namespace

QLatin1StringView TwoOfFiveBars(int index) {
  return index >= 0 && index <= TwoOfFiveStartStop ? QLatin1StringView(Bars[index]) : QLatin1StringView();
}

QLatin1StringView TwoOfFiveSpaces(int index) {
  if (index < 0 || index > TwoOfFiveStartStop) return {};
  // One wide space: the second for a digit, the first for start and stop.
  return index == TwoOfFiveStartStop ? QLatin1StringView("10000") : QLatin1StringView("01000");
}

}  // namespace vls::print
