/*
 * Stateless rules that turn a click, key, index or width into the value a view needs.
 */
#include "editor/viewswitches.h"

#include "construct/drawing/pointlabels.h"

namespace vls::editor {

void ToggleMountGrid(bool& gridOn, QString& stepText) {
  gridOn = !gridOn;
  if (!gridOn) stepText.clear();
}

bool StepKeyRepaints(int key) { return key == 13; }

CornerField CoordinateMode(int item, int corner, bool numberLabels) {
  if (item != 0) return {};
  return {true, vls::drawing::PointLabel(corner, numberLabels)};
}

bool RecentresPrintPage(int pageIndex) { return (pageIndex >= 0 && pageIndex <= 4) || pageIndex == 8; }

// A box of 500 and a sheet of 401 give 49; a wider sheet gives 0, not a negative edge.
int CentredSheetLeft(int boxWidth, int imageWidth) {
  const int left = (boxWidth - imageWidth) / 2;
  return left > 0 ? left : 0;
}

}  // namespace vls::editor
