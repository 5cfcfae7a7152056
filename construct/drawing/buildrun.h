#pragma once
// What the phases of one drawing build share (internal to the build).

#include "construct/drawing/orderdrawingbuild.h"
#include "construct/drawing/orderrow.h"

#include <QStringList>

namespace vls::drawing {

struct OrderDrawingBuilder::Run {
  OrderDrawingStore& store;
  const DrawingViewInputs& view;
  DrawingState& state;
  DrawingBuildReport& report;
  OrderDrawingRow row;
  QStringList records;  // the drawing text split at ";"
  double shrinkFactorX = 1.0;
  double shrinkFactorY = 1.0;
  QString overflowedRecord;  // the element record whose figure left a point at infinity
};

// Texts of the build.
enum BuildText : int {
  TextElementCount = 6,       // "Дополнения: "
  TextTriangleSides = 14,     // "Стороны треугольника"
  TextGivenWithErrors = 15,   // "заданы с ошибками"
  TextConstructionError = 16, // "Ошибка построения:"
  TextAngleColumn = 21,       // "Угол"
  TextDegreesColumn = 22,     // "Градусы"
  TextRefining = 125,         // "минимизация ошибки"
  TextSidesUndefined = 126,   // "Стороны не определены"
  TextBuilding = 590,         // "Построение"
  TextOuterContour = 868,     // "Внешний контур"
  TextUnsolvedAngles = 995,   // "Нерассчитанные Углы:"
};

}  // namespace vls::drawing
