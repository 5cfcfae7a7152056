/*
 * Turns a grid button or typed degrees into radians and stores the angle in an order's drawing
 * through DrawingEdits. The angle questions go straight to the order store instead.
 * ApplyVertexAngle makes all its checks before its one store call, so a refusal writes nothing.
 */
#include "editor/anglespage.h"

#include "editor/drawingedits.h"
#include "orders/store/orderstore.h"
#include "platform/numtext.h"

#include <cmath>
#include <numbers>

namespace vls::editor {

QString AngleQuestionText(const std::vector<bool>& checked) {
  QString text;
  for (size_t i = 0; i < checked.size(); ++i)
    if (checked[i]) text += QString::number(i) + u',';
  return text;
}

void StoreAngleQuestions(vls::Database& db, qint64 idZakaz, const QString& text) {
  vls::orders::OrderStore(db).SetAngleQuestions(idZakaz, text);
}

std::optional<double> ButtonAngle(int column) {
  switch (column) {
    case 2:
      return std::numbers::pi / 2;
    case 3:
      return std::numbers::pi;
    case 4:
      return 3 * std::numbers::pi / 2;
    default:
      return std::nullopt;
  }
}

std::optional<double> TypedAngle(const QString& text) {
  // 45 gives about 0.785. A text read as 0 ends as nothing, so an angle of 0 cannot be given.
  const double g = vls::LeadingNumber(text) * std::numbers::pi / 180.0;
  if (g == 0 || !std::isfinite(g)) return std::nullopt;
  return g;
}

bool ApplyVertexAngle(DrawingEdits& edits, qint64 idZakaz, MeasureState& measures, int vertex, double angle) {
  if (measures.VertexCount < 2 || vertex < 0 || vertex >= measures.VertexCount) return false;
  const DrawingColumns row = edits.Read(idZakaz);
  const auto rewrite = RewriteVertexAngle(row.bform, measures, vertex, true, angle);
  if (!rewrite || !rewrite->text) return false;
  // The steps come from the same row as `bform`, so text and steps are stored as a matching pair.
  edits.StoreMeasurements(idZakaz, *rewrite->text, StepsAfterMeasurementChange(row.steps));
  return true;
}

}  // namespace vls::editor
