#pragma once
// Whole outlines made from a few typed numbers: a rectangle, a cut-off of the
// film roll, the development of a cylinder, cone or truncated cone, and a
// circle or ellipse (whole or half). Each gives the new drawing text with its
// sides and bracing lengths as measurement records, so the ordinary
// construction solves it like a measured room, together with the `steps`
// value, the order note and the derived columns the new outline makes stale.
//
// Counts are bounded by the construction engine's vertex limit: a mistyped
// radius is refused instead of producing an outline of millions of vertices.

#include "platform/schema/ordersteps.h"

#include <QString>

#include <optional>

namespace vls {
class Database;
}

namespace vls::editor {

// Columns of the order row a generator sets to null.
enum NulledColumn : int {
  NullDkoord = 1,
  NullQang = 2,
  NullFpoint = 4,
  NullDang = 8,
  NullDcut = 16,
  NullDscut = 32,
};

struct GeneratedOutline {
  QString bform;
  int steps = OrderSteps::NewDrawing;
  int vertexCount = 4;
  std::optional<QString> prim;  // the order note; nothing: the note stays
  int nulled = 0;               // NulledColumn bits
};

// Why a generator refused its input.
enum class GeneratorError {
  BadData,   // text 18 "Ошибка данных"
  NoRadius,  // text 138 "R1 не задан"
};

// Rectangle of sides A and B (cm); nothing unless both are above 0.
std::optional<GeneratedOutline> RectangleOutline(double a, double b);

// The other side of a film cut-off: the roll width stretched by the
// texture's shrink coefficient, 100 cm when the texture is unknown, has no
// width or a coefficient of 1 or more.
struct TextureWidth {
  double sfakt = 0;
  double kpr = 0;
};
double CutOffWidth(const std::optional<TextureWidth>& texture);
// Cut-off of length L and other side W; nothing unless both are above 0.
std::optional<GeneratedOutline> CutOffOutline(double length, double width);

// Development of a cylinder (equal radii), cone or truncated cone. `oldBform`
// gives the element and seam records a cone keeps; `ellipseNote` is text 264.
struct GeneratorResult {
  std::optional<GeneratedOutline> outline;
  GeneratorError error = GeneratorError::BadData;
};
GeneratorResult ConeOutline(double r1, double r2, double h, const QString& oldBform, const QString& ellipseNote);

// Circle or ellipse of radii R1 and R2 (R2 not above 0 or equal to R1: a
// circle), whole or half, with `typedCount` vertices when it is 4 .. 199 and
// the drawing's current count otherwise. The notes are texts 137 (circle)
// and 264 (ellipse).
struct EllipseInput {
  double r1 = 0;
  double r2 = 0;
  int typedCount = 0;
  bool half = false;
};
GeneratorResult EllipseOutline(const EllipseInput& in, const QString& oldBform, int oldSteps, const QString& circleNote,
                               const QString& ellipseNote);

// Writes a generated outline into the order row in one statement, marked for
// upload. Not recorded for undo: the caller loads the order anew, which
// empties the history, so a generated outline cannot be undone. Throws
// vls::DatabaseError.
void StoreGeneratedOutline(vls::Database& db, qint64 idZakaz, const GeneratedOutline& outline);

}  // namespace vls::editor
