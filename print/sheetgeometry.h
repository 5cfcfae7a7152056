#pragma once
// Where a sheet point lands on a device. A sheet point (x, y) in centimetres
// is painted at the pixel (trunc(x * Scale * PixelsPerCmX - OriginX),
// trunc(y * Scale * PixelsPerCmY - OriginY)); font sizes in points are
// multiplied by Scale. Whoever paints a sheet sets the geometry first: the
// screen pages, the print commands (printer or sheet image) and the badge.

#include <QPoint>
#include <QSize>
#include <QString>

namespace vls::print {

inline constexpr double CmPerInch = 2.54;
inline constexpr double A4WidthCm = 21.0;
inline constexpr double A4HeightCm = 29.7;
// The coordinates page is a sheet 31 cm tall.
inline constexpr double CoordinatesPageHeightCm = 31.0;
// Resolution of the rendered sheet images.
inline constexpr double SheetImageDpi = 300.0;

struct SheetGeometry {
  double PixelsPerCmX = 0;
  double PixelsPerCmY = 0;
  double Scale = 1.0;
  double OriginX = 0;
  double OriginY = 0;

  int MapX(double x) const;
  int MapY(double y) const;
  QPoint Map(double x, double y) const { return {MapX(x), MapY(y)}; }
  // A length in cm as whole device pixels across or down (no Scale, no origin).
  int PixelsX(double cm) const;
  int PixelsY(double cm) const;
};

// What the print commands read of the chosen printer: its resolution and the
// physical offsets of its printable area, in device pixels.
struct PrinterMetrics {
  double dpiX = 600;
  double dpiY = 600;
  double offsetX = 0;
  double offsetY = 0;
};

// The screen pages: the screen's logical dots per inch times the zoom factor.
SheetGeometry ScreenGeometry(double dpiX, double dpiY, double zoom = 1.0);

// Drawing straight onto the printer: its dots per inch, its offsets.
SheetGeometry DirectGeometry(const PrinterMetrics& printer);

// A sheet rendered into an image of `sheetDpi` for a printer: the printer's
// offsets become sheet pixels, and the image is an A4 sheet (landscape when
// asked) less those margins on both sides.
struct SheetImageLayout {
  SheetGeometry geometry;
  QSize size;
};
SheetImageLayout ImageSheetLayout(const PrinterMetrics& printer, double sheetDpi, bool landscape);

// The size of a screen page of `heightCm` at the geometry's resolution.
QSize PageSize(const SheetGeometry& geometry, double heightCm = A4HeightCm);

// Left of an image of `imageWidth` centred in a box of `boxWidth`:
// (box - image) / 2, or box / 2 - image / 2 with each half truncated when
// `halvesApart`; 0 when that is below 1.
int CentredLeft(int boxWidth, int imageWidth, bool halvesApart);

// The zoom factor of the zoom box's text: the floating-point number at its
// start (blanks, a sign, digits, a decimal point, an exponent) times 0.01;
// 0 when the text does not begin with a number.
double ZoomFactor(const QString& text);

}  // namespace vls::print
