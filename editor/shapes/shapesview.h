#pragma once
// The view of the shapes canvas: where drawing centimetres land on the
// picture and at what zoom. The zoom lives in the text of the zoom box
// ("150%"); every redraw fits the outline into the picture again and
// multiplies the fit scale by the percent, so zooming changes the scale only
// and the drawing's origin stays where it is on the screen. The box takes 25
// to 1000 percent when chosen or typed; the wheel moves it by one percent.
//
// A text that carries no usable number (empty, "abc", 0 or below, not finite)
// never reaches the scale: the last valid percent stays in force, so the
// drawing neither collapses onto the origin nor hands a non-finite point to
// the mouse tools.
//
// No window: the tab feeds sizes, wheel steps and typed texts in.

#include "construct/vlsconstructunit.h"

#include <QString>

namespace vls::editor::shapes {

class ShapesView {
 public:
  static constexpr int MinZoom = 25;
  static constexpr int MaxZoom = 1000;

  // --- the view record
  double originX = 50;  // pixel of drawing x = 0
  double originY = 0;   // pixel of drawing y = 0
  double scale = 1.0;   // pixels per cm
  double fitScale = 1.0;
  double extentX = 0, extentY = 0;  // cm, the outline's bounding box
  int width = 0, height = 0;        // pixels of the picture

  // The zoom box's text.
  QString zoomText = QStringLiteral("100%");

  // A new picture at start-up: the origin 50 pixels from the left and 50
  // above the bottom.
  void Start(int pictureWidth, int pictureHeight);

  // The percent in force: the leading number of the zoom text, or the last
  // valid percent when the text has none.
  double ZoomPercent() const;

  // Fit the outline (moved so that its box starts at (0, 0)) and apply the
  // zoom. With no outline of three points the fit scale is 1 pixel per cm.
  void Redraw(DoubleRows& contourX, DoubleRows& contourY);

  // The zoom box's choice: refused (false, text as typed, nothing redrawn)
  // outside 25..1000; otherwise the text becomes the whole percent with "%"
  // and 100 % brings the origin back to (50, height - 60).
  bool Choose(const QString& text);

  // One wheel notch: the zoom by one percent, down to 25 or up to 1000.
  void Wheel(bool up);

  // The picture's new size; at 100 % the origin goes back to (50, height - 60).
  void Resize(int pictureWidth, int pictureHeight);

  // Pixel of a drawing point and drawing point of a pixel.
  int PixelX(double x) const;
  int PixelY(double y) const;
  double DrawingX(int px) const;
  double DrawingY(int py) const;

 private:
  void ResetOrigin();
  double m_lastZoom = 100;  // the last percent that was a usable number
};

}  // namespace vls::editor::shapes
