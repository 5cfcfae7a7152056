#include "construct/outline.h"

#include <algorithm>
#include <cmath>

namespace vls::construct {

void StandardPosition(std::vector<double>& x, std::vector<double>& y, bool mirrorToClockwise) {
  const size_t n = std::min(x.size(), y.size());
  if (n >= 2 && (x[1] != x[0] || y[1] != y[0])) {
    // minus the bearing of the first side, measured from +y towards +x
    const double r = -std::atan2(x[1] - x[0], y[1] - y[0]);
    if (r != 0.0) {
      const double x0 = x[0], y0 = y[0];
      const double c = std::cos(r), s = std::sin(r);
      for (size_t i = 0; i < n; ++i) {
        const double px = x[i] - x0, py = y[i] - y0;
        x[i] = px * c + py * s;
        y[i] = py * c - px * s;
      }
    }
  }
  if (!mirrorToClockwise) return;
  double twiceArea = 0.0;
  for (size_t i = 0; i < n; ++i) {
    const size_t j = i + 1 == n ? 0 : i + 1;
    twiceArea += x[i] * y[j] - x[j] * y[i];
  }
  if (twiceArea > 0)
    for (size_t i = 2; i < n; ++i) x[i] = 2.0 * x[0] - x[i];
}

bool FindRunningPoint(const std::vector<std::vector<double>>& rows, long long number, int& contour, int& index) {
  if (number < 0) return false;
  for (size_t r = 0; r < rows.size(); ++r) {
    const long long size = static_cast<long long>(rows[r].size());
    if (number < size) {
      contour = static_cast<int>(r);
      index = static_cast<int>(number);
      return true;
    }
    number -= size;
  }
  return false;
}

}  // namespace vls::construct
