#pragma once
// The direct painter of the cut pieces: every closed cut contour filled and
// labelled, the grid in unshrunk centimetres, the seams with their lengths,
// the seam ends, the side lengths between seam ends and corners, the curve
// sides of the order, and the piece ruler, which measures between picked
// corners of the cut contours. Lengths are shown unshrunk (divided by
// 1 - shrink across and along).

#include "construct/cut/striplayout.h"
#include "editor/cut/cutview.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace vls {
class Canvas;
}

namespace vls::editor::cut {

// What the painter draws, all from the cut layout of the order.
struct PiecePicture {
  Rows cutX, cutY;  // strip frame, cm
  int closedContourCount = 0;
  std::vector<vls::cut::SeamEnd> seamEnds;
  int seamCount = 0;
  double cutHeight = 0;
  double kusad = 0, kusady = 0;
  QString angcurv;  // curve sides "2;3;"
};

class PieceView {
 public:
  double scale = 0;  // pixels per cm; the first ruler click sets 1 when it is not positive
  int width = 100, height = 100;
  bool grid = false;
  bool showSizes = true;
  int lengthDecimals = 1;
  QString stepText;  // the grid-step field
  CutGrid lastGrid;
  Rows seamedX, seamedY;  // the closed contours with the seam ends inserted, rebuilt by every paint

  // Piece ruler: picked corners (contour, point) in picking order.
  std::vector<std::pair<int, int>> picked;
  bool started = false;  // one end of a measurement picked, the other pending
  bool rulerOn = false;

  // The pixel of a strip-frame point.
  QPoint Pixel(const PiecePicture& p, double x, double y) const;

  void Paint(vls::Canvas& canvas, const PiecePicture& p, bool rubberBand = false, int mouseX = 0, int mouseY = 0);

  // Ruler mouse down: picks the first corner within 5 pixels; true when one was picked.
  bool RulerDown(const PiecePicture& p, int mouseX, int mouseY);
  // The measured pairs: label(A) + label(B) + "=" + unshrunk distance.
  QStringList RulerLines(const PiecePicture& p) const;
  void ResetRuler() {
    picked.clear();
    started = false;
  }
};

}  // namespace vls::editor::cut
