#pragma once

// The marker-line layout of a measurement text: one walk over the lines.
// "Ver2" lines open the header blocks (the client, the order number and date,
// the texture, colour and note, the seam side); the first "Ver3" line gives
// the two seam offsets and the second opens the outline (seam, vertex count,
// measured sides and diagonals), which the figure blocks follow. A figure
// block whose version line is "Ver4" switches that and every later block of
// the outline to the version-4 reading. The vertex coordinates are the last
// lines of the text.

#include "files/import/measurevalues.h"
#include "files/import/measureverfile.h"

#include <QStringList>

namespace vls::files::import {

// Reads the lines of a marker-line text; every circle is written with the
// offset mode "to the edge", whatever `options.forms` says. Throws
// MeasureTextReadError when a line the reading needs is missing, or the
// outline has more than MeasureMaxVertices vertices.
MeasureTextValues ReadMarkerLineText(const QStringList& lines, const MeasureReadOptions& options);

}  // namespace vls::files::import
