#pragma once
// The seam, shrink and trimming settings of the cutting tab as the user
// edits them: the pending state between the reload that filled it from the
// order row and the acceptance that stores it, the readers of its number
// fields, the reference lists, and the choice of the seam pair by name.

#include "construct/cut/seampairs.h"
#include "construct/cut/seamrecord.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace vls {
class TextTable;
}
namespace vls::drawing {
struct DrawingState;
}

namespace vls::editor::cut {

// Text numbers of the reference lists: perpendicular seams, parallel seams.
QList<int> ReferenceTexts(bool perpendicular);

// A number field as the settings read it: a typed "," counts as ".", then the
// leading number ("7,5" 7.5, "12cm" 12, "abc" 0).
double FieldNumber(const QString& text);

// The shrink fields in percent: both fractions when both lie in [0, 100),
// nothing otherwise (the edit is ignored until both are valid).
std::optional<std::pair<double, double>> ShrinkFromPercent(const QString& across, const QString& along);

// The seam allowance field: nothing for a negative value.
std::optional<double> SeamAllowanceFrom(const QString& text);

// The shrink as the fields show it: percent, two decimals, shortest form.
QString ShrinkPercentText(double fraction);

// The settings of the cut as they stand on the tab.
struct CutSettingsState {
  vls::cut::SeamSettings seam;
  double shrinkAcross = 0, shrinkAlong = 0;  // fractions
  double seamAllowance = 0;                  // cm
  double unpaidTrimArea = 0;                 // m²
  double trimPercent = 0;                    // percent
  bool panelsFromBelow = false;
  bool pending = false;  // changed since the order was accepted or reloaded
};

// The position of the pair named `name` in the pair list of the rows (either
// way round); the last match wins, so the closing side lands on its diagonal
// form. Nothing when no pair has that name.
std::optional<long long> PairPositionOfName(const std::vector<vls::cut::SeamRefRow>& rows, const QString& name,
                                            bool numberLabels = false);

// Every position of the pair list whose pair is named `name` (either way
// round), in list order: the closing side matches twice, as a side and as the
// pair of the first and the last row.
std::vector<long long> PairPositionsOfName(const std::vector<vls::cut::SeamRefRow>& rows, const QString& name,
                                           bool numberLabels = false);

// The rows of the seam reference points of a built drawing: every contour
// point with its running label number, contour 0 first.
std::vector<vls::cut::SeamRefRow> SeamRows(const vls::drawing::DrawingState& drawing);

// The description of the cut the cutting tab and the sheets show: the
// direction and the pair, the reference ("from the main point" names the
// point), then the offset and its side when the offset is above 0. Empty when
// no pair was chosen.
QString SeamCaption(const vls::cut::SeamSettings& seam, const vls::cut::SeamChoice& choice,
                    const std::vector<vls::cut::SeamRefRow>& rows, bool numberLabels, const vls::TextTable& texts);

}  // namespace vls::editor::cut
