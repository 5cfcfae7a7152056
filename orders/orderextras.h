#pragma once

// Two small pieces of the orders tab that other windows use: the colour and
// load settings of the mounting plan window, read from the stored options,
// and the seam side typed by name on the cutting tab.

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

namespace vls::orders {

// The mounting plan's chart colours (Windows colour values, blue in the high
// byte) and a day's ceiling-area thresholds.
struct MountPlanSettings {
  std::array<int, 6> colours{15466475, 13500365, 6946665, 392965, 6908415, 329215};
  std::array<int, 6> thresholds{21, 26, 31, 36, 21, 21};
};

// The defaults, overridden by the stored values "color11".."color51" and
// "par11".."par41" that exist: a threshold as the leading digits of its text,
// a colour as its text read as a number and truncated. `read` gives a stored
// text or nothing.
MountPlanSettings ReadMountPlanSettings(const std::function<std::optional<QString>(const QString&)>& read);

// The positions of the seam candidates named by `typed` (two point labels in
// either order): the sides of the contour points first (each point to the
// next, the last back to the first), then every diagonal j-k with k >= j + 2.
// `labels` are the labels of the points in order. Empty for a text shorter
// than two characters.
QList<int> SeamPositionsNamed(const QStringList& labels, const QString& typed);

}  // namespace vls::orders
