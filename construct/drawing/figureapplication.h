#pragma once
// The figure stage of the drawing build: every element record of the drawing
// text applied, one after the other, to the contours of the drawing. A record
// builds at its attach point (a running point number): figures standing on
// the side that leaves the point, corner figures, points, joining cuts and
// curves on a side, cut-out contours of their own; wall shifts and level
// transitions rework whole contours; the closing of every record drops short
// sides, moves, turns and removes points, and drops contours of fewer than
// three points. The geometry of every figure is the construction engine's;
// this stage adds what the drawing keeps besides the contours: the curve
// totals, the level-transition and wall-shift lines, the curve base points,
// the point-polygon shapes and the measured polygon of the figure dialog.

#include "construct/drawing/drawingstate.h"

#include <QStringList>

class CVLSConstruct;
class RecordParser;

namespace vls::drawing {

class BuildProgress;
struct ElementRecord;

struct FigureStageOptions {
  int steps = 0;               // the order's construction state (OrderSteps::OrthogonalOffsets)
  double shrinkFactorX = 1.0;  // lengths on the shrunk film: x and y differences times these
  double shrinkFactorY = 1.0;
  bool oldRounding = false;       // setting old_alg_round: short sides compared unrounded
  bool checkSelfCrossing = true;  // setting f_Peres, for the measured polygon's solve
};

class FigureStage {
 public:
  // The engine solves measured polygons; `progress` (may be null) shows while it does.
  FigureStage(CVLSConstruct& engine, RecordParser& parser, BuildProgress* progress);

  // Applies the element records of `records` (the drawing text split at ";",
  // from its second record on) to state.ContourX / ContourY. Returns the
  // messages of the records it refused. A record whose figure leaves a point
  // that is not a finite number (lengths so large that the geometry
  // overflows) stops the stage: Overflowed() then names it, and the drawing is
  // not to be shown.
  // `contoursAtRecord`, when given, receives per record index the contours
  // (x) as they stood when the stage came to that record.
  QStringList Apply(const QStringList& records, DrawingState& state, const FigureStageOptions& options,
                    std::vector<DoubleRows>* contoursAtRecord = nullptr);
  // The record that overflowed in the last Apply, empty when none did.
  const QString& Overflowed() const { return m_overflowed; }

 private:
  struct Pass;
  void ApplyRecord(const ElementRecord& record, DrawingState& state, const FigureStageOptions& options);
  int ApplyAtPoint(Pass& pass, int contour, int point);
  void ApplyToContour(Pass& pass, int contour);
  // The measured polygon of a kind-7 record solved in its own frame into the
  // state's figure polygon; false when a corner stays unplaced.
  bool SolveMeasuredPolygon(Pass& pass, int corners);

  CVLSConstruct& m_engine;
  RecordParser& m_parser;
  BuildProgress* m_progress = nullptr;
  QString m_overflowed;
};

}  // namespace vls::drawing
