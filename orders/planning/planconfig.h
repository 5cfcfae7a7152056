#pragma once
// The installation plan ("Монтаж") and the production plan ("Производство")
// are one window over one set of statements; this table holds everything in
// which the two differ: which dates they plan and count by, which production
// statuses each page takes, the summary texts, the stored settings of the
// chart bands, the template of the day export and whether the day analysis
// page exists.

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

#include "texts/textid.h"

namespace vls::orders::planning {

enum class PlanKind { Mounting, Production };

struct PlanConfig {
  PlanKind kind = PlanKind::Mounting;
  // The class name the window is registered under.
  QString windowName;
  // Columns of zakaz: the planned day and the day the work was done.
  QString planDate;
  QString doneDate;
  // Production status each page requires (nsatzak above this); none: any status.
  std::optional<int> dayStatusAbove;
  std::optional<int> analysisStatusAbove;
  std::optional<int> plannedLoadStatusAbove;
  std::optional<int> actualLoadStatusAbove;
  std::optional<int> executionStatusAbove;
  // The execution page also takes a shipping date on time as done (production).
  bool executionCountsShipping = false;
  // The order number text is made of numzaks (installation) or numzak.
  bool numberFromText = true;
  // The day list shows "установлен"/"плановый" in its state column (installation)
  // rather than the production status name.
  bool installedState = false;
  // The actual load's summary adds each row's areas rounded to whole square
  // metres (installation).
  bool summaryRoundsRows = false;
  bool hasDayAnalysis = false;
  // Stored settings of the bands: four thresholds, five colours.
  std::array<QString, 4> thresholdKeys;
  std::array<QString, 5> colourKeys;
  // Template of the day page's export (a name in the template folders).
  QString templateName;
  // Text numbers of the window caption and the page captions 1 to 3.
  TextId captionText{0};
  TextId plannedLoadText{0};
  TextId actualLoadText{0};
};

const PlanConfig& MountingPlan();
const PlanConfig& ProductionPlan();

}  // namespace vls::orders::planning
