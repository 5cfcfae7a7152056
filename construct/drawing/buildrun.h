#pragma once
// What the phases of one drawing build share (internal to the build).

#include "construct/drawing/orderrow.h"
#include "construct/vlsconstructunit.h"
#include "texts/textids.h"
#include "construct/textids.h"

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
constexpr TextId TextElementCount = txt::AddIns;                  // "Дополнения: "
constexpr TextId TextTriangleSides = txt::TrianglesSidesError;    // "Стороны треугольника"
constexpr TextId TextGivenWithErrors = txt::SetErrors;            // "заданы с ошибками"
constexpr TextId TextConstructionError = txt::ConstructionError;  // "Ошибка построения:"
constexpr TextId TextAngleColumn = txt::Angle;                    // "Угол"
constexpr TextId TextDegreesColumn = txt::Degree;                 // "Градусы"
constexpr TextId TextRefining = txt::ErrorMinimization;           // "минимизация ошибки"
constexpr TextId TextSidesUndefined = txt::SidesNotDefine;        // "Стороны не определены"
constexpr TextId TextBuilding = txt::Solving;                     // "Построение"
constexpr TextId TextOuterContour = txt::MainContour;             // "Внешний контур"
constexpr TextId TextUnsolvedAngles = txt::UnsolvedAngles;        // "Нерассчитанные Углы:"
constexpr TextId TextOrderNotFound = txt::OrderNotFound;          // "Заказ %1 не найден"
constexpr TextId TextDrawingUnreadable = txt::DrawingTextOrderCannot;  // "Текст чертежа заказа %1 не читается"

}  // namespace vls::drawing
