#pragma once
// The construction canvas: its view state (fit, zoom 25..1000 %, wheel, pan,
// mirror, grid and dimension switches, grid step) and its painter, which draws
// the solved outline with its grid, vertex labels and measured lines through
// the canvas adapter. No window: the tab's widget feeds mouse, wheel and size
// events in and paints what this gives on a bitmap.

#include "construct/vlsconstructunit.h"

#include <QString>

#include <vector>

namespace vls {
class Canvas;
}
namespace vls::geo {
class LabelPlacer;
}

namespace vls::editor {

// What the painter draws: the solved outline (cm, y up) and the measurements.
struct ConstructionPicture {
  bool outlineBuilt = false;
  std::vector<double> x, y;
  const DoubleRows* measured = nullptr;  // N x N, > 0 measured
  QString unsolvedText;                  // shown at the top left while the outline is not built
  // How far the solved outline departs from its measurements ("Ошибка
  // построения: 1.3 %"), written at the bottom left; red from 1 % on. Empty:
  // the outline matches them.
  QString deviationLine;
  bool deviationRed = false;
  // Written in red at the top left over a built outline whose sides cross
  // ("Фигура имеет самопересечение!" and the advice, one line each), which
  // only a build without the self-crossing check can give; empty: the outline
  // does not cross.
  QString crossingText;
};

struct GridFigures {
  double step = 0;
  int countX = 0;
  int countY = 0;
};

class ConstructionView {
 public:
  // --- view record
  double W = 100.0, H = 100.0;  // cm, extents of the outline
  double originX = 50.0;        // pixel of drawing point (0, 0)
  double originY = 50.0;
  double scale = 1.0;  // pixels per cm
  double fitScale = 1.0;
  int bitmapWidth = 100, bitmapHeight = 100;

  // --- switches and fields of the tab
  QString zoomText = QStringLiteral("100%");  // ComboBaseZoom
  QString stepText;                           // EditStepBase
  bool grid = false;
  bool showSizes = true;
  bool mirror = false;
  bool indexLabels = false;
  int lengthDecimals = 1;
  double maxDeviationPercent = 1.0;

  // --- pan
  bool dragging = false;
  int dragOriginX = 0, dragOriginY = 0, dragStartX = 0, dragStartY = 0;

  GridFigures lastGrid;

  // The zoom text read as a number ("150%" 150) and as an integer.
  double ZoomNumber() const;
  int ZoomInteger() const;

  // Extents and fit scale from the outline (>= 1; degenerate boxes keep W and H).
  void Fit(const ConstructionPicture& picture);
  void ApplyZoom();
  // Fit and zoom, the origin kept: every repaint after a change of a setting.
  void Refit(const ConstructionPicture& picture);

  // A size change of the view: the bitmap follows; at 100 % the origin goes
  // back to (50, height - 50).
  void Resize(int width, int height, const ConstructionPicture& picture);
  // A zoom typed or chosen: refused (false, text kept) outside 25..1000;
  // otherwise the text is rewritten "n%" and 100 % recentres.
  bool ChooseZoom(const QString& text, const ConstructionPicture& picture);
  // A room new to the view (a joined ceiling) is shown whole from the home
  // origin (50, height - 50): the zoom becomes the largest whole percentage
  // up to 100 % at which it fits, never below 25 %.
  void ShowWhole(const ConstructionPicture& picture);
  // One wheel step: the zoom by one point within 25..1000; the origin stays.
  void Wheel(bool up, const ConstructionPicture& picture);

  void MouseDown(int x, int y);
  // True when the picture moved (a drag is in progress).
  bool MouseMove(int x, int y);
  void MouseUp();

  void ToggleGrid();
  void ToggleSizes() { showSizes = !showSizes; }
  void ToggleMirror() { mirror = !mirror; }
  void ToggleIndexLabels() { indexLabels = !indexLabels; }

  // Paints the picture on a canvas of the bitmap's size (mirrored when set).
  // The grid step is taken from `stepText`; an automatic step is written back.
  void Paint(vls::Canvas& canvas, const ConstructionPicture& picture);
};

// The automatic grid step for the larger extent e: ceil(e / 10^k) 10^k 0.05
// with k = floor(log10 e); 20 for e <= 0.
double AutomaticGridStep(double extent);

// The measuring grid of a drawing canvas (font size as the caller set it):
// the step typed in `stepText`, else the automatic step of the larger extent
// written back into it; lines in dotted light grey with their distances.
// With `places` each distance is written only where it covers no label
// written before it, so a fine grid at a small scale skips every number that
// would lie on its neighbour instead of running them together.
GridFigures PaintGrid(vls::Canvas& canvas, double extentX, double extentY, double originX, double originY, double scale,
                      QString& stepText, vls::geo::LabelPlacer* places = nullptr);

// The offset of a vertex label from the vertex's pixel, from the directions to
// its neighbours (w, h: the label's size; f: the spread factor).
void LabelOffset(double xi, double yi, double xp, double yp, double xn, double yn, int w, int h, double f, double& dx,
                 double& dy);

}  // namespace vls::editor
