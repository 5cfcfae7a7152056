#include "orders/orderpreview.h"

#include "construct/drawing/pointlabels.h"
#include "geometry/multifactory.h"
#include "geometry/shape.h"
#include "platform/canvas.h"
#include "geometry/labelplacer.h"
#include "platform/numtext.h"

#include <algorithm>
#include <cmath>

namespace vls::orders {

namespace {

const QColor OutlinePen(100, 100, 250);
const QColor GridPen(200, 200, 200);
const QColor GridLabel(128, 128, 128);
constexpr int Margin = 50;            // left and bottom, for the distances and the first labels
constexpr int Room = 20;              // right and top, for the last labels
constexpr double MinStepPixels = 30;  // grid labels at least this far apart

// A label written over the picture without a background of its own, so that
// only its strokes darken what lies under it.
void Label(vls::Canvas& canvas, int x, int y, const QString& text) {
  const vls::CanvasBrush brush = canvas.Brush;
  canvas.Brush.Style = vls::BrushStyle::Clear;
  canvas.TextOut(x, y, text);
  canvas.Brush = brush;
}

}  // namespace

PreviewGrid PreviewGridOf(double drawingWidth, double drawingHeight, int width, int height) {
  PreviewGrid g;
  // The room fills the picture beside the margins of the labels: the
  // narrower fit of its width and its height.
  const double roomW = std::max(drawingWidth, 0.0), roomH = std::max(drawingHeight, 0.0);
  const double spaceX = width - Margin - Room, spaceY = height - Margin - Room;
  if (spaceX <= 0 || spaceY <= 0) return g;  // a preview too small for its margins shows no grid
  double scale = 0;
  if (roomW > 0) scale = spaceX / roomW;
  if (roomH > 0) scale = scale > 0 ? std::min(scale, spaceY / roomH) : spaceY / roomH;
  if (!(scale > 0)) scale = 1.0;
  g.scale = scale;
  // A round step (1, 2 or 5 times a power of ten) whose labels stand apart.
  const double wanted = MinStepPixels / scale;
  const double power = std::pow(10.0, std::floor(std::log10(wanted)));
  g.step = power * 10;
  for (double m : {1.0, 2.0, 5.0})
    if (m * power >= wanted) {
      g.step = m * power;
      break;
    }
  // The grid covers the room (at least one cell), within the picture.
  const auto cells = [&](double extent, double space) {
    const int fit = vls::geo::TruncToInt(space / (g.step * scale) + 1e-9);
    const int need = std::max(1, int(std::ceil(extent / g.step - 1e-9)));
    return std::max(0, std::min(need, fit));
  };
  g.countX = cells(roomW, width - Margin);
  g.countY = cells(roomH, height - Margin);
  return g;
}

PreviewGrid PaintOrderPreview(vls::Canvas& canvas, int width, int height, const vls::drawing::DrawingState& drawing,
                              const PreviewOrder& order, const vls::drawing::ColourCodes& colours,
                              const PreviewPictures& pictures) {
  using vls::geo::TruncToInt;
  const PreviewGrid g = PreviewGridOf(drawing.DrawingWidth, drawing.DrawingHeight, width, height);
  const double s = g.scale;
  const int x0 = Margin, y0 = height - Margin;
  auto px = [&](double x) { return TruncToInt(x * s) + x0; };
  auto py = [&](double y) { return y0 - TruncToInt(y * s); };

  // Background and contours.
  canvas.ImageMode = vls::CopyMode::SrcCopy;
  canvas.Brush = {vls::drawing::ButtonFaceColour(), vls::BrushStyle::Solid};
  canvas.FillRect(0, 0, width, height);
  canvas.Pen = {OutlinePen, 2, vls::PenStyle::Solid};
  for (size_t c = 0; c < drawing.ContourX.size() && c < drawing.ContourY.size(); ++c) {
    QList<QPoint> ring;
    for (size_t i = 0; i < drawing.ContourX[c].size() && i < drawing.ContourY[c].size(); ++i)
      ring.append({px(drawing.ContourX[c][i]), py(drawing.ContourY[c][i])});
    canvas.Brush.Color = c == 0 ? QColor(vls::vcl::White) : vls::drawing::ButtonFaceColour();
    canvas.Polygon(ring);
  }

  // The joined parts in their colours, then the outline over them.
  if (order.spayk && !order.fpoint.isEmpty()) {
    canvas.Pen = {OutlinePen, 1, vls::PenStyle::Dot};
    for (CShape* part : drawing.MultiDrawing.Parts) {
      const auto code = colours.constFind(part->ColorId);
      canvas.Brush.Color =
          vls::drawing::FillOfCode(code == colours.constEnd() ? std::nullopt : std::optional<int>(*code));
      part->Draw(canvas, x0, y0, s);
    }
    canvas.Pen.Width = 2;
    for (CShape* contour : drawing.MultiDrawing.Contours) contour->DrawOutline(canvas, x0, y0, s);
  }

  // Every label goes through one placer: the point labels keep their places,
  // a grid distance is left out where one lies, and a side length stands
  // beside its side or is left out (the chords of a curve thin out).
  vls::geo::LabelPlacer places;
  struct PointName {
    QPoint at;
    QString text;
  };
  std::vector<PointName> names;
  canvas.Font.Size = 7;
  int r = 0;
  for (size_t c = 0; c < drawing.ContourX.size() && c < drawing.ContourY.size(); ++c) {
    // A hole given point by point is a curve: its points are counted but not lettered.
    const bool pointList = c < drawing.PointListRows.size() && drawing.PointListRows[c];
    for (size_t i = 0; i < drawing.ContourX[c].size() && i < drawing.ContourY[c].size(); ++i, ++r)
      if (!pointList) {
        // A letter whose place an earlier one holds (the close points of a
        // curve) is left out rather than written over it.
        const QString text = vls::drawing::PointLabel(r, order.numberLabels);
        const QPoint at(TruncToInt(drawing.ContourX[c][i] * s) + x0 + 5,
                        y0 - TruncToInt(drawing.ContourY[c][i] * s) + 5);
        if (places.TakeIfFree(QRect(at, QSize(canvas.TextWidth(text), canvas.TextHeight(text)))))
          names.push_back({at, text});
      }
  }
  const auto gridLabel = [&canvas, &places](int x, int y, const QString& text) {
    if (places.TakeIfFree(QRect(x, y, canvas.TextWidth(text), canvas.TextHeight(text)))) Label(canvas, x, y, text);
  };

  // Grid with its distances.
  canvas.Brush = {vls::drawing::ButtonFaceColour(), vls::BrushStyle::Solid};
  canvas.Pen = {GridPen, 1, vls::PenStyle::Dot};
  canvas.Font.Size = 7;
  canvas.Font.Color = GridLabel;
  canvas.ImageMode = vls::CopyMode::SrcAnd;
  const int top = y0 - TruncToInt(g.countY * s * g.step);
  for (int i = 0; i <= g.countX; ++i) {
    const int x = TruncToInt(i * g.step * s) + x0;
    canvas.MoveTo(x, top);
    canvas.LineTo(x, y0);
    gridLabel(x, height - 25, vls::FloatToSqlTextF(i * g.step, 0));
  }
  const int right = TruncToInt(g.countX * g.step * s) + x0;
  for (int j = 0; j <= g.countY; ++j) {
    const int y = y0 - TruncToInt(j * s * g.step);
    canvas.MoveTo(x0, y);
    canvas.LineTo(right, y);
    gridLabel(10, y, vls::FloatToSqlTextF(j * g.step, 0));
  }

  // Point labels, counted over every contour.
  canvas.Pen = {OutlinePen, 2, vls::PenStyle::Solid};
  canvas.Font.Color = QColor(vls::vcl::Black);
  for (const PointName& name : names) Label(canvas, name.at.x(), name.at.y(), name.text);

  if (pictures) pictures(canvas, g);

  if (order.showDimensions) {
    canvas.Font.Size = 8;
    canvas.Font.Color = QColor(vls::vcl::Black);
    canvas.Pen = {QColor(vls::vcl::Black), 1, vls::PenStyle::Solid};
    canvas.Brush = {QColor(vls::vcl::White), vls::BrushStyle::Solid};
    // The room's own sides: at the size of this picture the cut-outs' short
    // sides would pile their boxes over one another and over the room.
    const auto contours = drawing.OutlineContours.list();
    if (!contours.isEmpty()) contours.first()->DrawSideLengths(canvas, x0, y0, s, order.lengthDecimals, &places);
  }
  return g;
}

}  // namespace vls::orders
