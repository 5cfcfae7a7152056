/*
 * Paints the scheme picture from the contours already stored in the drawing state, and separately
 * refills that state's part container for a joined order. Painting leaves the state unchanged and
 * draws the container's parts as it finds them, while the rebuild changes the container.
 */
#include "construct/drawing/schemepicture.h"

#include "geometry/multifactory.h"
#include "geometry/shape.h"
#include "platform/canvas.h"

#include <algorithm>

namespace vls::drawing {

void PaintSchemePicture(vls::Canvas& canvas, int width, int height, const DrawingState& drawing,
                        const SchemeOrder& order, const ColourCodes& colours) {
  const double s = drawing.SchemeScale;
  canvas.Pen = {QColor(vls::vcl::Black), 3, vls::PenStyle::Solid};
  canvas.Brush = {QColor(vls::vcl::White), vls::BrushStyle::Solid};
  canvas.FillRect(0, 0, width, height);
  // Scales a contour to pixels and flips y, since canvas y grows downwards. With s = 0.5 and
  // height 200, point (101, 50) lands on (50, 175). The shorter coordinate list sets the point
  // count.
  auto ring = [&](size_t c) {
    QList<QPoint> points;
    const size_t n = std::min(drawing.ContourX[c].size(), drawing.ContourY[c].size());
    points.reserve(static_cast<qsizetype>(n));
    for (size_t i = 0; i < n; ++i)
      points.append({vls::geo::TruncToInt(drawing.ContourX[c][i] * s),
                     height - vls::geo::TruncToInt(drawing.ContourY[c][i] * s)});
    return points;
  };
  for (size_t c = 0; c < drawing.ContourX.size() && c < drawing.ContourY.size(); ++c) {
    if (c > 0) {
      if (drawing.ContourX[c].empty()) continue;
      canvas.Brush.Color = QColor(128, 128, 128);
      canvas.Polygon(ring(c));
      canvas.Brush.Color = QColor(vls::vcl::White);
    } else {
      canvas.Brush.Color = FillOfCode(order.colourCode);
      canvas.Polygon(ring(c));
      canvas.Brush.Color = QColor(vls::vcl::White);
    }
  }
  // For a joined order the white fill below covers the contours just painted.
  if (!order.joined()) return;
  canvas.Brush.Color = QColor(vls::vcl::White);
  canvas.FillRect(0, 0, width, height);
  for (CShape* part : drawing.MultiDrawing.Parts) {
    // A part whose ColorId has no entry is filled like an order without a colour code.
    const auto code = colours.constFind(part->ColorId);
    canvas.Brush.Color = FillOfCode(code == colours.constEnd() ? std::nullopt : std::optional<int>(*code));
    part->Draw(canvas, 0, height, s);
  }
}

void RebuildSchemeParts(DrawingState& drawing, const SchemeOrder& order, bool mirrored, bool numberLabels,
                        const vls::TextTable& texts, const FilmLookup& films) {
  if (!order.joined()) return;
  CMultiFactory& parts = drawing.MultiDrawing;
  parts.Scale = drawing.FormsView.scale;
  parts.Text = order.fpoint;
  parts.Mirrored = mirrored;
  BuildMultiTextureParts(parts, drawing.ContourX, drawing.ContourY, numberLabels, texts, films);
  // Needs the parts built above, and runs before Mirror moves them.
  parts.FindSharedSides();
  if (mirrored)
    for (CShape* part : parts.Parts) part->Mirror(drawing.FormsView.extentWidth);
}

}  // namespace vls::drawing
