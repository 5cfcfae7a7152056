#pragma once
// Where the drawing of a drawing sheet lies on the page: its scale and origin,
// shared by the painter of a single outline and that of a multi-part order.

namespace vls::print {

struct DrawingFit {
  double available = 14.0;
  double kx = 1, ky = 1;
  double width = 0, height = 0;  // the shrunk box of contour 0, cm
  double scale = 1.0;            // pixels per drawing cm
  double x0 = 0, y0 = 0;         // the lower left corner of the box, pixels
  int PixelX(double x) const { return int(x0 + x * kx * scale); }
  int PixelY(double y) const { return int(y0 - y * ky * scale); }
};

}  // namespace vls::print
