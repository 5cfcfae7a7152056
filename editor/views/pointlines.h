#pragma once
// The numbering of the point and line choosers of the contour dialogs: the
// lines of a set of named contours (every side, then every diagonal) and the
// point a running index names.

#include <QList>
#include <QString>

#include <optional>

class CShape;

namespace vls::editor {

struct NamedLine {
  int contour = 0;
  int from = 0, to = 0;   // point indices in the contour
  QString first, second;  // the end points' names
  QString name;           // both joined, e.g. "AB"
  bool side = true;
};

// Sides first (every contour, from each point to the next, the last back to
// the first), then diagonals (from each point k to every point from k + 2 to
// the last), numbered from 0 without a gap.
QList<NamedLine> LinesOfContours(const QList<CShape*>& contours);

// The line typed in `text` (either direction), sides looked at first and
// diagonals only when no side other than line 0 matched. Returns the line's
// number (0 when none matches) and rewrites `text` in the forward form when
// one does.
int FindLineByName(const QList<NamedLine>& lines, QString& text);

// Where running point `index` lies: its contour and the index within it.
struct RunningPointRef {
  int contour = 0;
  int point = 0;
};
std::optional<RunningPointRef> RunningPointOf(const QList<int>& contourSizes, int index);

}  // namespace vls::editor
