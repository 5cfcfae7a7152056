#pragma once
// Renumbering of the room outline in its drawing text: the vertices taken the
// other way round the outline (vertex 0 keeps its number), and another corner
// made the first one. Only vertex numbers change; lengths and angles are
// copied character for character, the first record ("Last=") and the seam
// record are never rewritten.

#include <QString>

#include <optional>

namespace vls::editor {

// The drawing text with vertex i renumbered N - i (0 stays 0) in every side,
// diagonal and angle record naming vertices of the outline; element records
// stay as they are. Nothing when the text has no record or `vertexCount` is
// not above 0.
std::optional<QString> ReorientedText(const QString& bform, int vertexCount);

// The drawing text with vertex v renumbered (v - s) mod N, so that vertex s
// becomes the first one and the direction round the outline is kept. The
// reference corner of an element record moves the same way when it is below
// `cornerLimit` (the corner count of the outline as last built). Nothing when
// there is nothing to shift (no record, no vertex, s not in 1 .. N-1).
std::optional<QString> ShiftedStartText(const QString& bform, int vertexCount, int s, int cornerLimit);

}  // namespace vls::editor
