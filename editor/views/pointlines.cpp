/*
 * Numbers the sides and diagonals of contours, and finds a line by name or a point by running
 * index. A line's number is its place in the list, so lookups need the list built from the same
 * contours in the same order.
 */
#include "editor/views/pointlines.h"

#include "geometry/shape.h"

namespace vls::editor {

QList<NamedLine> LinesOfContours(const QList<CShape*>& contours) {
  QList<NamedLine> lines;
  for (int c = 0; c < contours.size(); ++c) {
    const QList<pointdata>& p = contours[c]->Points;
    const int n = static_cast<int>(p.size());
    for (int k = 0; k < n; ++k) {
      const int next = k + 1 < n ? k + 1 : 0;
      lines.append({c, k, next, p[k].name, p[next].name, p[k].name + p[next].name, true});
    }
  }
  for (int c = 0; c < contours.size(); ++c) {
    const QList<pointdata>& p = contours[c]->Points;
    const int n = static_cast<int>(p.size());
    // A lone contour A, B, C, D has sides AB, BC, CD, DA as 0 to 3, then AC, AD, BD as 4 to 6.
    for (int k = 0; k < n; ++k)
      for (int l = k + 2; l < n; ++l) lines.append({c, k, l, p[k].name, p[l].name, p[k].name + p[l].name, false});
  }
  return lines;
}

int FindLineByName(const QList<NamedLine>& lines, QString& text) {
  // The name edit shows upper case, so a name typed in lower case means the same line.
  const QString typed = text.toUpper();
  int position = 0;
  auto walk = [&](bool sides) {
    for (int i = 0; i < lines.size(); ++i) {
      const NamedLine& line = lines[i];
      if (line.side != sides) continue;
      if (typed == line.name || typed == line.second + line.first) {
        position = i;
        text = line.name;
        return;
      }
    }
  };
  walk(true);
  if (position == 0) walk(false);
  return position;
}

std::optional<RunningPointRef> RunningPointOf(const QList<int>& contourSizes, int index) {
  if (index < 0) return std::nullopt;
  int start = 0;
  for (int c = 0; c < contourSizes.size(); ++c) {
    // Sizes 4 and 3, index 5: not below 4, so start becomes 4; 5 < 7 gives contour 1, point 1.
    if (index < start + contourSizes[c]) return RunningPointRef{c, index - start};
    start += contourSizes[c];
  }
  return std::nullopt;
}

}  // namespace vls::editor
