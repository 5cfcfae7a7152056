/*
 * Converts sheet centimetres into device pixels. A factory function sets the resolution and origin
 * for a screen page, a printer or a rendered image, and the mapping methods then apply them to
 * each point. Plain lengths are converted without scale or origin. Pixel results are truncated
 * toward zero, not rounded.
 */
#include "print/sheetgeometry.h"

#include "platform/numtext.h"

#include <cmath>

namespace vls::print {

int SheetGeometry::MapX(double x) const { return int(std::trunc(x * Scale * PixelsPerCmX - OriginX)); }
int SheetGeometry::MapY(double y) const { return int(std::trunc(y * Scale * PixelsPerCmY - OriginY)); }
int SheetGeometry::PixelsX(double cm) const { return int(std::trunc(cm * PixelsPerCmX)); }
int SheetGeometry::PixelsY(double cm) const { return int(std::trunc(cm * PixelsPerCmY)); }

SheetGeometry ScreenGeometry(double dpiX, double dpiY, double zoom) {
  SheetGeometry g;
  // 1 / 2.54 as the screen pages have always multiplied it.
  constexpr double PerInch = 0.39370078740157477;
  // The zoom goes into the resolution while Scale stays 1, so lengths from PixelsX and PixelsY
  // grow with it too.
  g.PixelsPerCmX = dpiX * zoom * PerInch;
  g.PixelsPerCmY = dpiY * zoom * PerInch;
  return g;
}

SheetGeometry DirectGeometry(const PrinterMetrics& printer) {
  SheetGeometry g;
  g.PixelsPerCmX = printer.dpiX / CmPerInch;
  g.PixelsPerCmY = printer.dpiY / CmPerInch;
  g.OriginX = printer.offsetX;
  g.OriginY = printer.offsetY;
  return g;
}

SheetImageLayout ImageSheetLayout(const PrinterMetrics& printer, double sheetDpi, bool landscape) {
  SheetImageLayout out;
  const double printerX = printer.dpiX / CmPerInch;
  const double printerY = printer.dpiY / CmPerInch;
  SheetGeometry& g = out.geometry;
  // An offset of 101 px at 600 dpi becomes 50.5 px at 300 dpi, kept as 50. A printer resolution of
  // 0 gives no offset instead of a division by zero.
  g.OriginX = printerX > 0 ? std::trunc(printer.offsetX * sheetDpi / printerX / CmPerInch) : 0;
  g.OriginY = printerY > 0 ? std::trunc(printer.offsetY * sheetDpi / printerY / CmPerInch) : 0;
  const double d = sheetDpi / CmPerInch;
  g.PixelsPerCmX = g.PixelsPerCmY = d;
  const double across = landscape ? A4HeightCm : A4WidthCm;
  const double down = landscape ? A4WidthCm : A4HeightCm;
  out.size = QSize(int(std::trunc(d * across - 2 * g.OriginX)), int(std::trunc(d * down - 2 * g.OriginY)));
  return out;
}

QSize PageSize(const SheetGeometry& geometry, double heightCm) {
  return {int(std::trunc(geometry.PixelsPerCmX * A4WidthCm)), int(std::trunc(geometry.PixelsPerCmY * heightCm))};
}

int CentredLeft(int boxWidth, int imageWidth, bool halvesApart) {
  // For a box of 10 and an image of 5, halves apart give 5 - 2 = 3, the joint form 5 / 2 = 2.
  const int left = halvesApart ? boxWidth / 2 - imageWidth / 2 : (boxWidth - imageWidth) / 2;
  return left < 1 ? 0 : left;
}

double ZoomFactor(const QString& text) { return LeadingNumber(text) * 0.01; }

}  // namespace vls::print
