/*
 * Holds the fixed settings of the two plans, each built once on the first call and then shared by
 * const reference for the rest of the run. The statements, band settings and exports branch on
 * these fields instead of on the window. A field not assigned here keeps the default of its
 * declaration.
 */
#include "orders/planning/planconfig.h"

#include "orders/textids.h"

namespace vls::orders::planning {

const PlanConfig& MountingPlan() {
  static const PlanConfig config = [] {
    PlanConfig c;
    // No status limits are set for this plan, so its pages take orders of any production status.
    c.kind = PlanKind::Mounting;
    c.windowName = QStringLiteral("TFormPlan1");
    c.planDate = QStringLiteral("datedost");
    c.doneDate = QStringLiteral("dateotgr");
    c.numberFromText = true;
    c.installedState = true;
    c.summaryRoundsRows = true;
    // The order matters: key 1 belongs to the lowest band limit. These names differ from the
    // production plan's, so each plan keeps its own bands.
    c.thresholdKeys = {QStringLiteral("par11"), QStringLiteral("par21"), QStringLiteral("par31"),
                       QStringLiteral("par41")};
    c.colourKeys = {QStringLiteral("color11"), QStringLiteral("color21"), QStringLiteral("color31"),
                    QStringLiteral("color41"), QStringLiteral("color51")};
    c.templateName = QStringLiteral("montage.xlsx");
    c.captionText = vls::txt::MountingPlanCaption;
    c.plannedLoadText = vls::txt::PlannedInstallersLoad;
    c.actualLoadText = vls::txt::ActualInstallersLoad;
    return c;
  }();
  return config;
}

const PlanConfig& ProductionPlan() {
  static const PlanConfig config = [] {
    PlanConfig c;
    c.kind = PlanKind::Production;
    c.windowName = QStringLiteral("TFormPlan");
    c.planDate = QStringLiteral("dateplan");
    c.doneDate = QStringLiteral("dateizg");
    // The limits are strict: above 1 starts at status 2 and above 2 at status 3. A status 2 order
    // is therefore on the day page and in the planned load, but not in the day analysis.
    c.dayStatusAbove = 1;
    c.analysisStatusAbove = 2;
    c.plannedLoadStatusAbove = 1;
    // Status 2 orders with a manufacture date are not made yet: above 2 on both backends.
    c.actualLoadStatusAbove = 2;
    c.executionStatusAbove = 2;
    c.executionCountsShipping = true;
    c.numberFromText = false;
    c.hasDayAnalysis = true;
    c.thresholdKeys = {QStringLiteral("par1"), QStringLiteral("par2"), QStringLiteral("par3"), QStringLiteral("par4")};
    c.colourKeys = {QStringLiteral("color1"), QStringLiteral("color2"), QStringLiteral("color3"),
                    QStringLiteral("color4"), QStringLiteral("color5")};
    c.templateName = QStringLiteral("планирование.xlsx");
    c.captionText = vls::txt::Productions;
    c.plannedLoadText = vls::txt::PlannedProductionLoad;
    c.actualLoadText = vls::txt::ActualProductionLoad;
    return c;
  }();
  return config;
}

}  // namespace vls::orders::planning
