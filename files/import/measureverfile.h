#pragma once

// The VerFile layout of a measurement text: one pass per line, each pass
// testing its line for a "Ver2" block marker (the client in the first block;
// number, date, texture, colour and note in the second), a measurement
// header after "NoInvert" (seam, vertex count, measured sides and diagonals,
// which start the drawing text), an additional-forms section after
// "<DopForms>" and a points section between "<XY>" and "</XY>". A step that
// reads lines moves the pass on past them.

#include "files/import/measurevalues.h"

#include <QStringList>

namespace vls::files::import {

struct MeasureReadOptions {
  bool numberLabels = false;  // vertices are named "1", "2".. instead of "A", "B"..
  int currentYear = 2000;     // the year of a date written without one
  MeasureFormOptions forms;
};

// Reads the lines of a VerFile text. Throws MeasureTextReadError when a line
// the reading needs is missing, or the outline has more than
// MeasureMaxVertices vertices.
MeasureTextValues ReadVerFileText(const QStringList& lines, const MeasureReadOptions& options);

}  // namespace vls::files::import
