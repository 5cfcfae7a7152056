#pragma once
// A stock quantity as every stock window, list and total shows it ("0.##"):
// at most two decimals, no trailing zeros, "." as the separator. The stored
// quantities carry hundredths (3.72 m written off of a roll), so a window
// never shows fewer digits than the remnants report prints.

#include <QString>

namespace vls::stock {

QString QuantityText(double value);

}  // namespace vls::stock
