#pragma once
// What the phases of one drawing build share (internal to the build).

#include "construct/drawing/orderrow.h"
#include "construct/vlsconstructunit.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace vls::drawing {

// The engine's layout of the outline, found before the build changes anything.
struct SolvedOutline {
  bool ok = false;
  std::vector<double> x, y;
  DoubleRows computed;  // the engine's work matrix: every pair's distance
};

struct DrawingViewInputs;
struct DrawingState;
struct DrawingBuildReport;

// One build of OrderDrawingBuilder: what its phases read and fill in turn.
struct BuildRun {
  OrderDrawingStore& store;
  const DrawingViewInputs& view;
  DrawingState& state;
  DrawingBuildReport& report;
  OrderDrawingRow row;
  QStringList records;  // the drawing text split at ";"
  double shrinkFactorX = 1.0;
  double shrinkFactorY = 1.0;
  // The measurements of the drawing text, read before they go into the state.
  int vertexCount = 0;
  DoubleRows measured;
  std::vector<AngleRecord> givenAngles;
  std::optional<SolvedOutline> solved;  // set when this build solves the outline
  QString overflowedRecord;             // the element record whose figure left a point at infinity
};

// Texts of the build.
enum BuildText : int {
  TextElementCount = 6,          // "Дополнения: "
  TextTriangleSides = 14,        // "Стороны треугольника"
  TextGivenWithErrors = 15,      // "заданы с ошибками"
  TextConstructionError = 16,    // "Ошибка построения:"
  TextAngleColumn = 21,          // "Угол"
  TextDegreesColumn = 22,        // "Градусы"
  TextRefining = 125,            // "минимизация ошибки"
  TextSidesUndefined = 126,      // "Стороны не определены"
  TextBuilding = 590,            // "Построение"
  TextOuterContour = 868,        // "Внешний контур"
  TextUnsolvedAngles = 995,      // "Нерассчитанные Углы:"
  TextOrderNotFound = 2042,      // "Заказ %1 не найден"
  TextDrawingUnreadable = 2043,  // "Текст чертежа заказа %1 не читается"
};

}  // namespace vls::drawing
