#pragma once
// The lengths measured in a room as its drawing holds them: a square table of
// the corners, each measured length standing both ways, 0 where nothing was
// measured.

#include <initializer_list>
#include <vector>

namespace vls::test {

struct MeasuredLength {
  int from, to;  // the corners, from 0
  double length;
};

inline std::vector<std::vector<double>> MeasuredLengths(int corners, std::initializer_list<MeasuredLength> measured) {
  std::vector<std::vector<double>> table(corners, std::vector<double>(corners, 0.0));
  for (const MeasuredLength& m : measured) table[m.from][m.to] = table[m.to][m.from] = m.length;
  return table;
}

}  // namespace vls::test
