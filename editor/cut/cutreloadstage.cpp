#include "editor/cut/cutreloadstage.h"

#include "editor/drawingreload.h"
#include "platform/schema/ordersteps.h"
#include "platform/settings.h"

#include <tuple>

namespace vls::cut {

void RegisterCutLayoutStage(vls::editor::ReloadStages& stages, CutReloadHost host) {
  stages.Add(QStringLiteral("cutlayout"), vls::editor::RankCutLayout, [host](const vls::editor::ReloadContext& c) {
    if (!c.orderListHasRows || !(c.steps & OrderSteps::MeasurementsGiven) || !host.db || !host.settings) return;
    CutStageSettings settings = CutStageSettings::From(*host.settings);
    settings.numberLabels = host.numberLabels;
    CutStageInputs inputs;
    inputs.mode = CutRunMode::Stored;
    inputs.rollWidthOf = host.rollWidthOf;
    inputs.seamSideImported = host.seamSideImported && host.seamSideImported();
    if (host.pictureFigures) std::tie(inputs.appliqueLength, inputs.photoPrintArea) = host.pictureFigures(c);
    // The record this reload read, with the steps the build left: the stage
    // reads neither the order nor its client again.
    const CutOrderRow row = vls::editor::CutOrderRowOf(c.order, c.steps, c.clientTrim);
    const CutStageResult result = RunOrderCutStage(*host.db, row, c.drawing, settings, inputs);
    if (result.seamSideTranslated && host.seamSideTranslated) host.seamSideTranslated();
    if (host.onResult) host.onResult(result);
  });
}

}  // namespace vls::cut
