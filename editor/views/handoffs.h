#pragma once
// What the construction tab hands to the windows that rework a drawing as a
// whole: the drawing text of a ceiling combined from two outlines, and the
// contours and mounting records given to the free contour editor.

#include "construct/vlsconstructunit.h"

#include <QString>

#include <vector>

namespace vls {
class Database;
}

namespace vls::editor {

// The drawing text of a joined outline of n vertices: "Last=n;", the sides in
// turn and, after the first side and only from four vertices, the diagonals
// from vertices 0 and 1 (and 2 from six vertices) to every vertex two or more
// further on. Lengths in cm rounded to two decimals.
QString CombinedCeilingText(const std::vector<double>& x, const std::vector<double>& y);

// Stores a combined outline as the order's drawing in one statement: the new
// text, construction state 31, no stored coordinates, marked for upload -
// only while the row still holds the drawing text `opened`, so that a drawing
// changed meanwhile is never overwritten unseen. False when it did not.
bool StoreCombinedCeiling(vls::Database& db, qint64 idZakaz, const QString& opened, const QString& bform);

struct ContourEditorHandOff {
  QString mountingRecords;  // the mounting element records (kinds 20 to 49), in order
  int highestMounting = 0;  // the largest element number among them
  QString contourText;      // per contour "a", then "x;y;" of each point with four decimals
};

// Prepares the editor's start from the drawing text and the built contours.
ContourEditorHandOff PrepareContourEditor(const QString& bform, const DoubleRows& contourX, const DoubleRows& contourY);

}  // namespace vls::editor
