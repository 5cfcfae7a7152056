// The element phases of the drawing build: set-up, legend, figures, recount.

#include "construct/drawing/buildrun.h"
#include "construct/drawing/orderdrawingbuild.h"
#include "construct/drawing/figureapplication.h"
#include "construct/drawing/figurestage.h"
#include "construct/drawing/legend.h"
#include "geometry/recordparser.h"
#include "platform/schema/ordersteps.h"
#include "platform/settings.h"

namespace vls::drawing {

void OrderDrawingBuilder::BuildElements(BuildRun& run) {
  DrawingState& s = run.state;
  DrawingBuildReport& report = run.report;
  if (!(run.row.steps & OrderSteps::DrawingBuilt)) {
    // The element records are not built yet: the views show the outline alone.
    SetUpFigureStage(s, false);
    s.ContourCount = NonEmptyContourCount(s.ContourX);
    return;
  }
  const ElementRecordCounts counts = CountElementRecords(run.records);
  s.FormRecordCount = counts.elements;
  s.ContourCount = 1 + counts.cutOuts;
  SetUpFigureStage(s, run.row.steps & OrderSteps::CurvedOutline);

  FigureStageOptions options;
  options.steps = run.row.steps;
  options.shrinkFactorX = run.shrinkFactorX;
  options.shrinkFactorY = run.shrinkFactorY;
  options.oldRounding = m_settings.old_alg_round == 1;
  options.checkSelfCrossing = m_settings.f_Peres;
  // The legend names each record's corner in the contours the record found,
  // so the figures run first; the legend has reported the records that both
  // refuse.
  FigureStage stage(m_engine, m_parser, m_progress);
  std::vector<DoubleRows> contoursAtRecord;
  stage.Apply(run.records, s, options, &contoursAtRecord);
  run.overflowedRecord = stage.Overflowed();

  LegendContext context;
  context.contours = &s.ContourX;
  context.contoursAtRecord = &contoursAtRecord;
  context.texts = &m_texts;
  context.digits = m_settings.nDigit;
  context.numberLabels = run.view.IndexLabels;
  context.pictures = m_pictures;
  ElementLegend legend =
      BuildElementLegend(run.records, s.FormRecordCount, m_parser, context, run.view.LegendSelection);
  s.LegendLines = legend.lines;
  s.LegendElementNumbers = legend.elementNumbers;
  s.LegendSelection = legend.selectedLine;
  s.ImageElementCount = legend.imageElementCount;
  s.ApplyElementCount = legend.applyElementCount;
  s.ContourNames += legend.contourNames;
  report.messages += legend.messages;
  report.errors += legend.errors;
  report.legendRebuilt = true;
  report.showCenterButton = legend.showCenterButton;

  s.ContourCount = NonEmptyContourCount(s.ContourX);
}

}  // namespace vls::drawing
