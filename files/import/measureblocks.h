#pragma once

// Steps that several layouts of the measurement texts share: the header
// blocks at fixed distances from a marker line, the start of the drawing text
// with its measured sides and diagonals, the lengths listed in a form, and
// the vertex coordinates taken from the end of the text.

#include "files/import/measurelabels.h"
#include "files/import/measuretext.h"
#include "files/import/measurevalues.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <span>

namespace vls::files::import {

// The header block that the `occurrence`-th header marker at line `t` opens:
// 1 the client, 2 the order number and date, 3 the texture (t-2), colour
// (t+2) and note (t+3), 4 the seam side (t+6); later ones read nothing. The
// client and order blocks have a short form (line t+2 is "No": data on t+3,
// t+4) and a long one (data on t+5, t+6). Only the date line may be missing.
void ReadHeaderBlock(const MeasureLines& lines, qint64 t, int occurrence, MeasureTextValues& values, int currentYear);

// The client block and the order block alone.
void ReadClientBlock(const MeasureLines& lines, qint64 t, MeasureTextValues& values);
void ReadOrderBlock(const MeasureLines& lines, qint64 t, MeasureTextValues& values, int currentYear);

// Starts the drawing text anew with "Last=n;", n written as a number or, when
// `countLine` is given, as that line stands. More than MeasureMaxVertices
// vertices refuse the text.
void StartDrawingText(MeasureTextValues& values, int vertexCount, const QString* countLine = nullptr);

// One record "a_b=length;" per name that spells a pair of the outline's
// vertices (the first pair in order) with a length above 0.
void AppendMeasuredDistances(const VertexLabels& labels, const QStringList& names, const QList<double>& lengths,
                             MeasureTextValues& values);

// The measured sides and diagonals of an outline: `count` entries of a name
// line and a length line from `at`, as far as the text holds them (a name
// without its length has none). Returns the line after the last one read.
qint64 ReadOutlineEntries(const MeasureLines& lines, qint64 at, qint64 count, QStringList& names,
                          QList<double>& lengths);

// A form section from its count line at `at`: each item read by `readItem`
// (false when the text ended inside it: the section ends) is converted with
// its element number, from 1. Leaves `at` where the section ended; false when
// the text ended right behind the count line. `whole` tells whether every
// item the count announces was read.
bool ReadFormSection(const MeasureLines& lines, qint64& at, const std::function<bool(MeasureFormItem&)>& readItem,
                     std::span<const double> sides, const MeasureFormOptions& options, MeasureTextValues& values,
                     bool* whole = nullptr);

// The lengths of a form, `count` entries of a pair line and a length line
// from `at`; each entry whose pair is found (vertices below 100) and whose
// length line begins with a number above 0 is kept. Leaves `at` on the line after the last entry.
// False when the text ended inside the entries.
bool ReadFormLengths(const MeasureLines& lines, qint64& at, qint64 count, const VertexLabels& labels,
                     QList<FormLength>& lengths);

// Where the coordinates of `vertexCount` vertices begin, two lines each, up to
// the last line that is not empty (searched back no further than line 10).
// Counted in 64 bits, so that no vertex count can wrap it: 0 or less when the
// text holds too few lines, beyond the last line for a negative count.
qint64 CoordinateStart(const MeasureLines& lines, qint64 vertexCount);

// A coordinate line as it goes into the coordinate text: the line itself,
// or its number when the line holds a ";".
QString CoordinateValueText(const QString& line);

// Every line from `start` to the end as a coordinate, each followed by ";"
// (an empty line gives the ";" alone).
void AppendCoordinates(const MeasureLines& lines, qint64 start, MeasureTextValues& values);

}  // namespace vls::files::import
