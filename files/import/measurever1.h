#pragma once

// The Ver1 layout of a measurement text: one scan over the lines. Every
// "Ver1" or "Ver2" line is a header tag; the tags together are counted, and
// the count says what the lines around the tag hold (the client, the order
// number and date, the texture, colour and note, the seam side). The first
// "NoInvert" line opens the outline (seam, vertex count, measured sides and
// diagonals), the additional forms follow it, and the vertex coordinates are
// the last lines of the text.

#include "files/import/measurevalues.h"
#include "files/import/measureverfile.h"

#include <QStringList>

namespace vls::files::import {

// Reads the lines of a Ver1 text. Throws MeasureTextReadError when a line the
// reading needs is missing, or the outline has more than MeasureMaxVertices
// vertices.
MeasureTextValues ReadVer1Text(const QStringList& lines, const MeasureReadOptions& options);

}  // namespace vls::files::import
