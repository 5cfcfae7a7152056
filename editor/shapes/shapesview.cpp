/*
 * Turns a zoom text and an outline into the scale and origin that map drawing centimetres to
 * pixels and back. Choosing a percent or turning the wheel changes the text and the remembered
 * percent, but the scale follows only at the next Redraw; until then points are still converted at
 * the old zoom.
 */
#include "editor/shapes/shapesview.h"

#include "editor/placement.h"
#include "platform/numtext.h"

#include <cmath>

namespace vls::editor::shapes {

namespace {

// The leading number of a zoom text when it can act as a percent.
bool UsablePercent(const QString& text, double& percent) {
  const double p = vls::LeadingNumber(text);
  if (!std::isfinite(p) || p <= 0) return false;
  percent = p;
  return true;
}

// Truncation toward zero held inside the int range.
int Trunc(double v) {
  // Casting NaN or a value outside the int range to int is undefined behaviour, so those cases are
  // settled before the cast.
  if (!std::isfinite(v)) return 0;
  if (v >= 2147483647.0) return 2147483647;
  if (v <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(v);
}

}  // namespace

void ShapesView::Start(int pictureWidth, int pictureHeight) {
  width = pictureWidth;
  height = pictureHeight;
  originX = 50;
  originY = pictureHeight - 50;
}

double ShapesView::ZoomPercent() const {
  double p = 0;
  return UsablePercent(zoomText, p) ? p : m_lastZoom;
}

void ShapesView::Redraw(DoubleRows& contourX, DoubleRows& contourY) {
  double fit = fitScale;
  const ShapesFit f = FitShapesView(contourX, contourY, width, height, fit);
  if (f.fitted) {
    fitScale = std::isfinite(fit) && fit > 0 ? fit : 1.0;
    extentX = f.W;
    extentY = f.H;
  } else {
    fitScale = 1.0;
  }
  const double p = ZoomPercent();
  // Remembered so that a later text without a usable number keeps this zoom. With 150 percent and
  // a fit of 4 the scale becomes 6.
  m_lastZoom = p;
  scale = p * 0.01 * fitScale;
}

bool ShapesView::Choose(const QString& text) {
  const double v = vls::LeadingNumber(text);
  // The limits apply before truncation: 24.9 and 1000.5 are refused, while 100.9 becomes 100% and
  // also resets the origin.
  if (!std::isfinite(v) || v < MinZoom || v > MaxZoom) {
    zoomText = text;
    return false;
  }
  const int whole = Trunc(v);
  zoomText = QString::number(whole) + u'%';
  m_lastZoom = whole;
  if (whole == 100) ResetOrigin();
  return true;
}

void ShapesView::Wheel(bool up) {
  double p = 0;
  int n = UsablePercent(zoomText, p) ? vls::LeadingInt(zoomText) : Trunc(m_lastZoom);
  if (up) {
    n = n + 1;
    if (n > MaxZoom) n = MaxZoom;
  } else {
    n = n - 1;
    if (n < MinZoom) n = MinZoom;
  }
  zoomText = QString::number(n) + u'%';
  m_lastZoom = n;
}

void ShapesView::Resize(int pictureWidth, int pictureHeight) {
  width = pictureWidth;
  height = pictureHeight;
  // ResetOrigin reads height, so the new size has to be stored first.
  if (vls::LeadingInt(zoomText) == 100) ResetOrigin();
}

void ShapesView::ResetOrigin() {
  originX = 50;
  originY = height - 60;
}

// The scaled distance is truncated before the origin is added, so points at equal distances either
// side of the origin land equally far from it: at scale 2 and origin 50, x = 10.3 gives 70 and x =
// -10.3 gives 30.
int ShapesView::PixelX(double x) const { return Trunc(Trunc(scale * x) + originX); }
int ShapesView::PixelY(double y) const { return Trunc(originY - Trunc(scale * y)); }
// Pixel 70 in that example gives back 10, not 10.3, as the truncated fraction is lost. A zero
// scale yields 0 instead of a division by zero.
double ShapesView::DrawingX(int px) const { return scale != 0 ? (px - originX) / scale : 0; }
double ShapesView::DrawingY(int py) const { return scale != 0 ? (originY - py) / scale : 0; }

}  // namespace vls::editor::shapes
