#pragma once

// What the calculation tab shows of an estimate: the four-column grid
// (name, quantity, price, amount) grouped under headings, and the summary
// labels of the group sums, markups, discounts and pay. Built here as texts
// so the tab only puts them on screen; each shown line's `gridRow` is set to
// its grid row.

#include "calc/estimate.h"

#include <QList>
#include <QMap>
#include <QStringList>

#include <optional>

namespace vls::calc {

// Two decimals, "." as the decimal separator and the thousands grouped by a
// space: 12345.5 -> "12 345.50".
QString GroupedNumber(double value);

// Rows of the estimate grid: row 0 the column titles, row 1 empty, then the
// headings and lines. Lines of kinds the grid does not show keep gridRow 0.
QList<QStringList> BuildEstimateGrid(MCalcData& estimate, const MCalcData::TextSource& text, const QString& currency);

// The summary labels by name (LabelPotolok, Labelnaz, ... Labelzpmont).
// `orderTotal` (when given) is the order's total shown in place of the
// estimate's: the sum an order keeps without positions.
QMap<QString, QString> BuildEstimateLabels(const MCalcData& estimate, double payWorkshop, double payMount,
                                           const MCalcData::TextSource& text, const QString& currency,
                                           std::optional<double> orderTotal = std::nullopt);

}  // namespace vls::calc
