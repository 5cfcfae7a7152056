#include "editor/views/shapespainter.h"

#include "construct/drawing/multiparts.h"
#include "geometry/lineshape.h"
#include "geometry/multifactory.h"
#include "geometry/shape.h"
#include "platform/canvas.h"
#include "geometry/labelplacer.h"

namespace vls::editor {

void DrawSchemeCanvas(vls::Canvas& canvas, int width, int height, const vls::drawing::PaintView& view,
                      vls::drawing::DrawingState& drawing, ShapesCanvasInputs& in) {
  using vls::geo::TruncToInt;
  const QColor blue(0, 0, 255);
  const vls::drawing::PaintView& own = drawing.FormsView;
  const int ox = TruncToInt(own.originX), oy = TruncToInt(own.originY);
  const int vx = TruncToInt(view.originX), vy = TruncToInt(view.originY);

  canvas.ImageMode = vls::CopyMode::SrcCopy;
  canvas.Brush = {vls::drawing::ButtonFaceColour(), vls::BrushStyle::Solid};
  canvas.FillRect(0, 0, width, height);
  canvas.Brush.Color = QColor(vls::vcl::White);
  canvas.Pen = {blue, 2, vls::PenStyle::Solid};
  canvas.Font.Size = 10;
  canvas.Font.Name = QStringLiteral("Arial");

  // The grid's distances and the side lengths share one placer, so that
  // neither a fine grid's numbers nor the short chords of a circle or an
  // ellipse write their labels over one another.
  vls::geo::LabelPlacer places;
  const ShapeList& contours = drawing.OutlineContours.list();
  for (qsizetype i = 0; i < contours.size(); ++i) {
    canvas.Brush.Color = i == 0 ? QColor(vls::vcl::White) : vls::drawing::ButtonFaceColour();
    canvas.Pen = {blue, 2, vls::PenStyle::Solid};
    if (i > 0) {
      canvas.Font.Size = 10;
      canvas.Font.Color = QColor(vls::vcl::Black);
    }
    // The vertex letters go first through the placer: no length or grid
    // number covers them, and the letters of a curve's many points that
    // would lie on one another are left out.
    vls::geo::DrawContourPlaced(*contours[i], canvas, ox, oy, own.scale, places);
    if (i == 0 && in.showGrid) {
      canvas.Font.Size = 8;
      in.grid = PaintGrid(canvas, view.extentWidth, view.extentHeight, view.originX, view.originY, view.scale,
                          in.stepText, &places);
      canvas.Pen = {blue, 2, vls::PenStyle::Solid};
    }
  }

  canvas.Pen.Width = 1;
  canvas.Pen.Style = vls::PenStyle::Dot;
  for (CShape* line : drawing.ElementLines.list()) line->DrawOutline(canvas, vx, vy, view.scale);

  if (in.spayk && !in.fpoint.isEmpty()) {
    canvas.Pen.Width = 1;
    canvas.Pen.Style = vls::PenStyle::Dot;
    for (CShape* part : drawing.MultiDrawing.Parts) {
      if (part->Kind != 2) continue;
      part->DrawOutline(canvas, vx, vy, view.scale);
      vls::drawing::DrawPartName(canvas, *part, vx, vy, view.scale);
    }
  }

  if (in.showDimensions) {
    canvas.Font.Size = 8;
    canvas.Font.Color = QColor(vls::vcl::Black);
    canvas.Pen = {QColor(vls::vcl::Black), 1, vls::PenStyle::Solid};
    canvas.Brush = {QColor(vls::vcl::White), vls::BrushStyle::Solid};
    // A hole given point by point is a curve: its chords get no lengths.
    for (qsizetype i = 0; i < contours.size(); ++i)
      if (size_t(i) >= drawing.PointListRows.size() || !drawing.PointListRows[size_t(i)])
        contours[i]->DrawSideLengths(canvas, ox, oy, own.scale, in.lengthDecimals, &places);
  }

  // The pictures lie over the outline, the part outlines and the side lengths.
  if (in.artPrint) {
    in.artPrint(canvas, view);
    canvas.ImageMode = vls::CopyMode::SrcCopy;
  }

  canvas.ImageMode = vls::CopyMode::SrcAnd;
  canvas.Pen = {QColor(0, 128, 0), 1, vls::PenStyle::Dot};
  canvas.Brush = {QColor(vls::vcl::White), vls::BrushStyle::Solid};
  for (CMultiFactory* rulers : {&drawing.ShapesRulers, &drawing.ArtPrintLines})
    for (CShape* shape : rulers->Shapes) {
      auto* line = dynamic_cast<CLineShape*>(shape);
      if (!line || shape->Kind != 5) continue;
      line->RotateCopy(rulers->OriginX, rulers->OriginY, rulers->Angle);
      if (in.mirrored) {
        line->CopyX1 = view.extentWidth - line->CopyX1;
        line->CopyX2 = view.extentWidth - line->CopyX2;
      }
      line->DrawWithLength(canvas, vx, vy, rulers->Scale);
    }
}

}  // namespace vls::editor
