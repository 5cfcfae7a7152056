#pragma once
// The pictures of the level transition's offset modes in the figure dialog: a
// run of walls with the new line drawn at an offset, for each mode, with the
// hints of the run's first and last corner written on it.

#include <QImage>
#include <QPointF>
#include <QString>

#include <vector>

namespace vls::editor::shapes {

// The modes in the order of the dialog's choice.
enum class OffsetMode { Equidistant = 0, Bisector = 1, Orthogonal = 2 };

// Where every point of the polyline `run` goes at the offset d to the right of
// its travel (y down, as on the screen): equidistant keeps every wall
// parallel, bisector moves a corner along its bisector by d, orthogonal moves
// it square to its next wall. The ends move square to their own wall.
std::vector<QPointF> OffsetRun(const std::vector<QPointF>& run, double d, OffsetMode mode);

// The picture of a mode, 160 x 150 pixels, with `fromHint` at (15, 25) and
// `toHint` at (15, 120) on a white ground.
QImage LevelTransitionModePicture(OffsetMode mode, const QString& fromHint, const QString& toHint);

}  // namespace vls::editor::shapes
