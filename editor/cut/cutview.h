#pragma once
// The cutting view: its view record (extents, origin, scale), the fit of the
// cut contours into the off-screen bitmap, the zoom 25..1000 %, the wheel,
// the pan, the grid and dimension switches, and the painter of the cutting
// shape list (contours, curves, seams, piece lengths, grid, ruler lines).
// No window: the tab's widget feeds size, mouse and wheel events in and copies
// what Paint draws onto the screen.

#include "construct/cut/seampairs.h"
#include "geometry/shape.h"

#include <QColor>
#include <QString>

#include <functional>

class CMultiFactory;

namespace vls {
class Canvas;
}

namespace vls::editor::cut {

using vls::cut::Rows;

struct CutGrid {
  double step = 0;
  int countX = 0;
  int countY = 0;
};

// Colours the cutting painters share.
inline const QColor ButtonFace{240, 240, 240};
inline const QColor GridGrey{200, 200, 200};
inline const QColor CurveColour{240, 170, 120};

// Truncation toward zero of a pixel coordinate.
inline int Trunc(double v) { return static_cast<int>(v); }

// The grid step of the cutting view: the integer typed in the step field when
// it is 1 or more, else the automatic step of the larger extent (written back
// into `stepText`); never below 1 cm.
double CutGridStep(QString& stepText, double W, double H);

// Shrink divisor 1 - shrink, or 1 when that is not a positive fraction.
double ShrinkDivisor(double shrink);

class CutView {
 public:
  // --- view record
  double W = 100.0, H = 100.0;  // cm, extents of the cut contours in ceiling size
  double originX = 50.0;        // pixel of drawing point (0, 0)
  double originY = 50.0;
  double scale = 1.0;  // pixels per cm
  double fitScale = 1.0;
  double fitFactor = 1.0;
  int bitmapWidth = 100, bitmapHeight = 100;

  // --- the tab's fields and switches
  QString zoomText = QStringLiteral("100%");  // ComboBox2
  QString stepText;                           // EditStep2
  bool grid = false;
  bool showSizes = true;
  bool mirror = false;
  int lengthDecimals = 1;

  // --- pan
  bool dragging = false;
  int dragOriginX = 0, dragOriginY = 0, dragStartX = 0, dragStartY = 0;

  CutGrid lastGrid;

  double ZoomNumber() const;
  int ZoomInteger() const;

  // Fits the cut contours (moved in place so their box starts at (0, 0)) into
  // the bitmap; fewer than three points in contour 0 keep W and H, scale 1.
  void Fit(Rows& x, Rows& y, double kusad, double kusady);
  // Fit, then the zoom: every full repaint.
  void Refit(Rows& x, Rows& y, double kusad, double kusady);
  // The pan back to its start at 100 %.
  void ResetPan() {
    originX = 50.0;
    originY = bitmapHeight - 60;
  }

  void Resize(int width, int height);
  // A typed or chosen zoom: refused (false, text kept) outside 25..1000,
  // otherwise rewritten "n%"; 100 % resets the pan.
  bool ChooseZoom(const QString& text);
  void Wheel(bool up);

  void MouseDown(int x, int y);
  bool MouseMove(int x, int y);  // true while dragging: repaint
  void MouseUp() { dragging = false; }

  // Grid off clears the step field, so the step is automatic when it returns.
  void ToggleGrid();
  void ToggleSizes() { showSizes = !showSizes; }

  // Paints the cutting shape list and the ruler lines (may be null); the
  // order's art prints, painted by `artPrint` over the contours and under the
  // seams, are left out while the picture is dragged (the slowest part).
  void Paint(vls::Canvas& canvas, const ShapeList& shapes, CMultiFactory* rulers,
             const std::function<void(vls::Canvas&)>& artPrint = {});
};

}  // namespace vls::editor::cut
