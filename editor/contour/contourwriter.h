#pragma once
// Writing the contour editor's points into the order: the room outline as
// measurement records (its sides and diagonals from hub vertices, or the
// pairs the order measured before), every inner contour of three points or
// more as a polygon figure placed from vertex A and side AB, the kept
// mounting records between them; and the one update of the order row.
//
// The drawing build solves the outline from the lengths, turns it so that
// AB points up and makes a counter-clockwise outline clockwise. The polygon
// values are written for the room as the build will give it, and the text is
// built once before it is stored: an outline whose lengths give another room
// (a concave room whose diagonals do not fix it) is refused.

#include "construct/vlsconstructunit.h"
#include "editor/contour/contourdesign.h"

#include "texts/textid.h"

#include <QString>

#include <optional>

namespace vls {
class Database;
}

namespace vls::editor::contour {

struct DrawingTextResult {
  QString text;                         // the drawing text; empty when refused
  std::optional<TextId> messageText{};  // the refusal's text
  bool mirrored = false;                // the build mirrors the drawn points
};

// The drawing text of the editor's save: "Last=", sides, hub-pass diagonals,
// kept records, polygons.
DrawingTextResult SaveText(const ContourDesign& design);

// What the editor knows of the order's built drawing.
struct BuiltDrawing {
  DoubleRows measuredDistances;  // N x N, > 0 measured
  int vertexCount = 0;
  DoubleRows contourX;  // the built contours (presence and size of contour 0)
};

// The drawing text that gives the order's measured pairs the editor's lengths.
DrawingTextResult RemeasureText(const ContourDesign& design, const BuiltDrawing& built);

// The largest distance between the drawn outline (and inner contours) and
// what the build makes of `text`, after the build's turn and shift (and its
// mirror when `mirrored`); infinity when the build fails or drops a point.
double RebuildDeviation(const QString& text, const DoubleRows& x, const DoubleRows& y, bool mirrored, bool withInner);

// Stores the text in the order row in one update (steps 31, no stored
// coordinates, marked for upload), only while its drawing text is still
// `opened`. False when the row changed meanwhile (nothing written).
bool StoreDrawingText(vls::Database& db, qint64 idZakaz, const QString& opened, const QString& text);

}  // namespace vls::editor::contour
