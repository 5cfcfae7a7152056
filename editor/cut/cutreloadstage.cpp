/*
 * Joins the cut layout to the drawing reload: the registered callback gathers the settings and the
 * optional answers from the host, runs the order's cut stage on the record the reload has just
 * read, and hands the result back to the host.
 */
#include "editor/cut/cutreloadstage.h"

#include "editor/drawingreload.h"
#include "platform/schema/ordersteps.h"
#include "platform/settings.h"

#include <tuple>

namespace vls::cut {

void RegisterCutLayoutStage(vls::editor::ReloadStages& stages, std::shared_ptr<CutReloadHost> host) {
  stages.Add(QStringLiteral("cutlayout"), vls::editor::RankCutLayout, [host](const vls::editor::ReloadContext& c) {
    if (!c.orderListHasRows || !(c.steps & OrderSteps::MeasurementsGiven)) return;
    CutStageSettings settings = CutStageSettings::From(host->Settings());
    settings.numberLabels = host->NumberLabels();
    CutStageInputs inputs;
    inputs.mode = CutRunMode::Stored;
    // A raw pointer is enough here, because the stage's own shared pointer outlives `inputs`,
    // which is local to this call.
    inputs.rollWidthOf = [h = host.get()](qint64 texture) { return h->RollWidthOf(texture); };
    inputs.seamSideImported = host->SeamSideImported();
    if (const auto figures = host->PictureFigures(c)) std::tie(inputs.appliqueLength, inputs.photoPrintArea) = *figures;
    // The record this reload read, with the steps the build left: the stage
    // reads neither the order nor its client again.
    const CutOrderRow row = vls::editor::CutOrderRowOf(c.order, c.steps, c.clientTrim);
    const CutStageResult result = RunOrderCutStage(host->Db(), row, c.drawing, settings, inputs);
    // The host is told only when this run really looked up the imported side.
    if (result.seamSideTranslated) host->SeamSideTranslated();
    host->OnResult(result);
  });
}

}  // namespace vls::cut
