#pragma once
// Small switches of the drawing views: the grid of the mounting plan and its
// step field, the coordinate mode of an element placed from a corner, and the
// centring of a printed sheet in its box when the main window changes size.

#include <QString>

namespace vls::editor {

// The mounting plan's grid button: switching it off empties the step field,
// so the plan is drawn with the painter's own step when it is on again.
void ToggleMountGrid(bool& gridOn, QString& stepText);

// A key released in the step field repaints the plan only for Enter.
bool StepKeyRepaints(int key);

// The coordinate mode of a placed element: 0 "От угла" shows the corner and
// its label, 1 "Абсолютные" hides them.
struct CornerField {
  bool visible = false;
  QString label;
};
CornerField CoordinateMode(int item, int corner, bool numberLabels);

// Pages of the printed sheets recentred when the window changes size.
bool RecentresPrintPage(int pageIndex);
// The left edge of a sheet centred in its box: half the free width in whole
// pixels, 0 when the sheet is as wide as the box or wider.
int CentredSheetLeft(int boxWidth, int imageWidth);

}  // namespace vls::editor
