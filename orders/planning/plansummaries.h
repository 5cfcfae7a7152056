#pragma once
// What the pages show beside their rows: the summary lines, each the sum of
// its page's rows, and the calculated columns of the day lists. Summary
// figures are written with "." and one decimal, the grids' areas with at most
// two ("0.##") or one ("0.#") decimal.

#include "orders/planning/planconfig.h"
#include "orders/planning/planstore.h"
#include "texts/textid.h"

#include <QList>
#include <QString>

#include <functional>

namespace vls::orders::planning {

// Text of the text table by number.
using TextOf = std::function<QString(vls::TextId)>;

// The order number: nick, "-", number, and "-" and the version when it has one.
QString OrderNumber(const PlanConfig& config, const PlanOrder& order);
// The state column: "установлен" or "плановый" in the installation plan (an
// order counts as installed when its installation date is the listed day's
// midnight itself; one with a time of day shows "плановый" although the
// summary counts it installed), else the name of the production status.
QString StateText(const PlanConfig& config, const PlanOrder& order, double day, const TextOf& text);
// The note column: "БРАК" for a defective order, else its note.
QString NoteText(const PlanOrder& order, const TextOf& text);
// At most `decimals` decimals, trailing zeros dropped, "." as separator.
QString DecimalText(double value, int decimals);
// A date, with the time of day when it is not midnight; empty for no date.
QString DateText(double dayNumber, bool withTime = false);

QString DaySummary(const PlanConfig& config, const DayList& list, bool analysis, const TextOf& text);
QString PlannedLoadSummary(const PlanConfig& config, const QList<LoadRow>& rows, const TextOf& text);
QString ActualLoadSummary(const PlanConfig& config, const QList<LoadRow>& rows, const TextOf& text);

}  // namespace vls::orders::planning
