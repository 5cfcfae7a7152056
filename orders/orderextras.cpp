/*
 * Reads stored mounting plan settings over their defaults, and finds a typed pair of point labels
 * among a contour's numbered sides and diagonals.
 */
#include "orders/orderextras.h"

#include "platform/numtext.h"

#include <cmath>

namespace vls::orders {

MountPlanSettings ReadMountPlanSettings(const std::function<std::optional<QString>(const QString&)>& read) {
  MountPlanSettings s;
  for (int i = 1; i <= 5; ++i) {
    if (const auto v = read(QStringLiteral("color") + QString::number(i) + QLatin1Char('1'))) {
      // Read as a number and truncated: "6946665.7" is 6946665.
      const std::optional<double> n = ParseNumberText(*v);
      // A text that is no number leaves the default; colours[0] has no stored value.
      if (n) s.colours[size_t(i)] = int(std::trunc(*n));
    }
  }
  for (int i = 1; i <= 4; ++i)
    if (const auto v = read(QStringLiteral("par") + QString::number(i) + QLatin1Char('1')))
      s.thresholds[size_t(i - 1)] = LeadingInt(*v);
  return s;
}

QList<int> SeamPositionsNamed(const QStringList& labels, const QString& typed) {
  QList<int> out;
  if (typed.size() < 2 || labels.isEmpty()) return out;
  const int n = int(labels.size());
  auto matches = [&](int a, int b) { return typed == labels[a] + labels[b] || typed == labels[b] + labels[a]; };
  int p = 0;
  for (int q = 0; q < n; ++q, ++p)
    if (matches(q, (q + 1) % n)) out << p;
  // Numbering continues after the n sides. With A, B, C, D, "DA" is side 3 and also pair 0-3 at
  // position 5, so both are returned.
  for (int j = 0; j < n; ++j)
    for (int k = j + 2; k < n; ++k, ++p)
      if (matches(j, k)) out << p;
  return out;
}

}  // namespace vls::orders
