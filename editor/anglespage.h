#pragma once
// The angles page of the construction tab: a given angle at a vertex (typed,
// chosen, or one of the 90, 180 and 270 buttons of the vertex's row) and the
// angle questions, the vertices whose corner the construction is to turn the
// other way, stored in the order's `qang` column.

#include "editor/measurements.h"

#include <QString>

#include <optional>
#include <vector>

namespace vls {
class Database;
}

namespace vls::editor {

class DrawingEdits;

// "0,3," for the checked entries 0 and 3; "" when none is checked.
QString AngleQuestionText(const std::vector<bool>& checked);

// Stores the angle questions: `qang` written and the solved figures (dang,
// dcut, dscut, dkoord) nulled, the upload mark left as it is. Not recorded in
// the history. Throws vls::DatabaseError.
void StoreAngleQuestions(vls::Database& db, qint64 idZakaz, const QString& text);

// The angle of a grid button column (2: 90, 3: 180, 4: 270 degrees); nothing
// for another column.
std::optional<double> ButtonAngle(int column);

// The angle typed or chosen in degrees, in radians; nothing for a text that
// is no number or reads as 0.
std::optional<double> TypedAngle(const QString& text);

// Gives vertex `vertex` the angle `angle` (radians): the diagonal across the
// vertex and an angle record written as one recorded edit. False (nothing
// written) for an outline of fewer than two vertices, a vertex outside it or
// an order without drawing text. Throws vls::DatabaseError.
bool ApplyVertexAngle(DrawingEdits& edits, qint64 idZakaz, MeasureState& measures, int vertex, double angle);

}  // namespace vls::editor
