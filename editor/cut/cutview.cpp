/*
 * Turns cut contours in cm into a picture that can be zoomed and dragged. Refit has to run before
 * Paint, because it sets scale, W and H, which the grid, the mirror and the drawing calls then
 * read. The zoom is held only as text in zoomText: ChooseZoom and Wheel rewrite it, and the
 * picture changes size at the next Refit. The pan is held in originX and originY, which dragging
 * moves and ResetPan puts back. Paint works from back to front, so the order of its passes decides
 * what covers what.
 */
#include "editor/cut/cutview.h"

#include "editor/constructionview.h"
#include "geometry/lineshape.h"
#include "geometry/multifactory.h"
#include "geometry/shape.h"
#include "platform/canvas.h"
#include "geometry/labelplacer.h"
#include "platform/numtext.h"

#include <algorithm>
#include <cmath>

namespace vls::editor::cut {

// Dividing a cut size by this gives the ceiling size: a shrink of 0.08 gives 0.92, so 276 cm of
// cut stand for 300 cm of ceiling. A shrink of 1 or more would make the divisor zero or negative,
// so it counts as no shrink.
double ShrinkDivisor(double shrink) {
  const double a = shrink < 1.0 ? 1.0 - shrink : 1.0;
  return a > 0 ? a : 1.0;
}

double CutGridStep(QString& stepText, double W, double H) {
  double step = 20.0;
  const int typed = vls::LeadingInt(stepText);
  if (typed < 1) {
    const double m = H > W ? H : W;
    if (m > 0) step = vls::editor::AutomaticGridStep(m);
    // Once written back, a step of 1 or more counts as typed at the next call, so it no longer
    // follows the extents until the field is cleared.
    stepText = vls::FloatToSqlText(step);
  } else {
    step = typed;
  }
  return step < 1.0 ? 1.0 : step;
}

double CutView::ZoomNumber() const { return vls::LeadingNumber(zoomText); }
int CutView::ZoomInteger() const { return vls::LeadingInt(zoomText); }

void CutView::Fit(Rows& x, Rows& y, double kusad, double kusady) {
  // Reset before the early return, so that Refit zooms from 1 there and not from the product of an
  // earlier zoom.
  scale = 1.0;
  if (x.empty() || x[0].size() < 3) return;
  double minX = 1000000.0, minY = 1000000.0, maxX = -1000000.0, maxY = -1000000.0;
  for (size_t k = 0; k < x.size() && k < y.size(); ++k)
    for (size_t i = 0; i < x[k].size() && i < y[k].size(); ++i) {
      minX = std::min(minX, x[k][i]);
      maxX = std::max(maxX, x[k][i]);
      minY = std::min(minY, y[k][i]);
      maxY = std::max(maxY, y[k][i]);
    }
  // One shift for all contours keeps the cut-outs in their place inside the outline.
  for (size_t k = 0; k < x.size() && k < y.size(); ++k)
    for (size_t i = 0; i < x[k].size() && i < y[k].size(); ++i) {
      x[k][i] -= minX;
      y[k][i] -= minY;
    }
  const double w = (maxX - minX) / ShrinkDivisor(kusad);
  const double h = (maxY - minY) / ShrinkDivisor(kusady);
  const double m = w > h ? w : h;
  if (m > 0) {
    // Example: 800 by 600 pixels and a drawing of 400 by 300 cm give 500 / 400 = 1.25. The limits
    // below come to 1.75 and 1.67, so 1.25 stays.
    fitScale = bitmapWidth > bitmapHeight ? (bitmapHeight - 100) / m : bitmapWidth / m;
    // The larger extent against the smaller side alone can still leave the
    // other direction wider than the picture (a tall picture gave the whole
    // width, so the right side fell off): at 100 % the whole drawing with its
    // margins for the lengths (50 pixels left, 60 below) is on screen.
    if (w > 0) fitScale = std::min(fitScale, (bitmapWidth - 100) / w);
    if (h > 0) fitScale = std::min(fitScale, (bitmapHeight - 100) / h);
    // A bitmap side of 100 pixels or less makes a limit zero or negative, which would collapse or
    // flip the picture.
    if (fitScale <= 0) fitScale = 1.0;
  }
  // When both extents are zero, the fitScale of the earlier fit is used again.
  scale = fitScale;
  W = w;
  H = h;
}

void CutView::Refit(Rows& x, Rows& y, double kusad, double kusady) {
  Fit(x, y, kusad, kusady);
  // Fit has just set scale afresh, so repeated calls do not pile up the zoom: 1.25 at 200 % is 2.5
  // each time.
  scale = scale * ZoomNumber() * 0.01;
}

void CutView::Resize(int width, int height) {
  bitmapWidth = std::max(1, width);
  bitmapHeight = std::max(1, height);
  // ResetPan reads bitmapHeight, so it must follow the new sizes. At any other zoom the user's pan
  // is kept.
  if (ZoomInteger() == 100) ResetPan();
}

bool CutView::ChooseZoom(const QString& text) {
  const double x = vls::LeadingNumber(text);
  if (x < 25 || x > 1000) return false;
  // The fraction is dropped only after the range check: 150.7 becomes "150%", but 24.9 is refused.
  zoomText = QString::number(Trunc(x)) + u'%';
  if (ZoomInteger() == 100) ResetPan();
  return true;
}

void CutView::Wheel(bool up) {
  // Steps by one percent and stops at both limits. Unlike ChooseZoom, reaching 100 here leaves the
  // pan alone.
  const int n = up ? std::min(ZoomInteger() + 1, 1000) : std::max(ZoomInteger() - 1, 25);
  zoomText = QString::number(n) + u'%';
}

void CutView::MouseDown(int x, int y) {
  dragOriginX = Trunc(originX);
  dragOriginY = Trunc(originY);
  dragStartX = x;
  dragStartY = y;
  dragging = true;
}

bool CutView::MouseMove(int x, int y) {
  if (!dragging) return false;
  // Measured from the start of the drag, not from the last event, so rounding cannot add up:
  // origin 50, pressed at 200, now at 230 gives 80.
  originX = x + dragOriginX - dragStartX;
  originY = y + dragOriginY - dragStartY;
  return true;
}

void CutView::ToggleGrid() {
  grid = !grid;
  if (!grid) stepText.clear();
}

void CutView::Paint(vls::Canvas& canvas, const ShapeList& shapes, CMultiFactory* rulers,
                    const std::function<void(vls::Canvas&)>& artPrint) {
  const int x0 = Trunc(originX), y0 = Trunc(originY);
  canvas.Brush = {ButtonFace, vls::BrushStyle::Solid};
  canvas.FillRect(0, 0, bitmapWidth, bitmapHeight);
  canvas.Brush.Color = QColor(vls::vcl::White);
  canvas.Font.Name = QStringLiteral("Arial");
  canvas.Font.Size = 10;
  canvas.Pen = {QColor(vls::vcl::Blue), 2, vls::PenStyle::Solid};

  // Every label of the picture goes through one placer, the letters first:
  // the many points and chords of a cut-out circle keep the labels that fit
  // instead of piling them up.
  vls::geo::LabelPlacer places;
  // Contours: the outline white with the grid over it, the inner ones grey on top.
  for (qsizetype i = 0; i < shapes.size(); ++i) {
    // The index counts the whole list, not just the contours, so the outline must be the very
    // first shape to get the white fill and the grid.
    CShape* s = shapes.at(i);
    if (s->Kind != 0) continue;
    canvas.Brush.Color = i == 0 ? QColor(vls::vcl::White) : ButtonFace;
    canvas.Pen = {QColor(vls::vcl::Blue), 2, vls::PenStyle::Solid};
    if (i > 0) {
      canvas.Font.Size = 10;
      canvas.Font.Color = QColor(vls::vcl::Black);
    }
    vls::geo::DrawContourPlaced(*s, canvas, x0, y0, scale, places);
    if (i == 0 && grid) {
      canvas.Pen = {GridGrey, 1, vls::PenStyle::Dot};
      canvas.Brush.Color = ButtonFace;
      canvas.Font.Size = 8;
      canvas.Font.Color = QColor(vls::vcl::Gray);
      const double step = CutGridStep(stepText, W, H);
      // One step more than fits, so the grid reaches past the far edge: W = 430 with step 50 gives
      // 8 + 1 = 9, with lines from 0 to 450.
      lastGrid = {step, Trunc(W / step) + 1, Trunc(H / step) + 1};
      for (int g = 0; g <= lastGrid.countX; ++g) {
        const int x = Trunc(Trunc(g * step * scale) + originX);
        canvas.MoveTo(x, Trunc(originY - Trunc(lastGrid.countY * step * scale)));
        canvas.LineTo(x, Trunc(originY));
        canvas.TextOut(x, Trunc(originY + 25), vls::FloatToSqlTextF(g * step, 0));
      }
      for (int g = 0; g <= lastGrid.countY; ++g) {
        const int y = Trunc(originY - Trunc(g * step * scale));
        canvas.MoveTo(Trunc(originX), y);
        canvas.LineTo(Trunc(Trunc(lastGrid.countX * step * scale) + originX), y);
        canvas.TextOut(Trunc(originX - 25), y, vls::FloatToSqlTextF(g * step, 0));
      }
      canvas.Pen = {QColor(vls::vcl::Blue), 1, vls::PenStyle::Solid};
    }
  }

  canvas.Pen = {CurveColour, 2, vls::PenStyle::Solid};
  for (CShape* s : shapes)
    if (s->Kind == 18) s->Draw(canvas, x0, y0, scale);
  canvas.Pen.Color = QColor(vls::vcl::Blue);

  if (artPrint && !dragging) artPrint(canvas);

  canvas.Font.Size = 10;
  canvas.Font.Color = QColor(vls::vcl::Black);
  canvas.Pen.Width = 1;
  canvas.Pen.Style = vls::PenStyle::Dot;
  for (CShape* s : shapes)
    if (s->Kind == 5) {
      s->Draw(canvas, x0, y0, scale);
      s->DrawPointNames(canvas, x0, y0, scale);
    }

  if (showSizes) {
    canvas.Font.Size = 8;
    canvas.Pen.Width = 1;
    canvas.Brush.Color = QColor(vls::vcl::White);
    canvas.Font.Color = QColor(vls::vcl::Black);
    canvas.Pen.Style = vls::PenStyle::Solid;
    for (CShape* s : shapes)
      if (s->Kind == 17) s->DrawSideLengths(canvas, x0, y0, scale, lengthDecimals, &places);
  }

  if (rulers) {
    rulers->Scale = scale;
    canvas.ImageMode = vls::CopyMode::SrcAnd;
    canvas.Pen = {QColor(vls::vcl::Green), 1, vls::PenStyle::Dot};
    canvas.Brush.Color = QColor(vls::vcl::White);
    for (CShape* s : rulers->Shapes) {
      if (s->Kind != 5) continue;
      // The cast is unchecked: a shape of Kind 5 in this list has to be a CLineShape.
      auto* line = static_cast<CLineShape*>(s);
      line->RotateCopy(rulers->OriginX, rulers->OriginY, rulers->Angle);
      // Only the copied ends are flipped, across the width W: with W = 400, an x of 100 becomes
      // 300.
      if (mirror) {
        line->CopyX1 = W - line->CopyX1;
        line->CopyX2 = W - line->CopyX2;
      }
      line->DrawWithLength(canvas, x0, y0, rulers->Scale);
    }
  }
}

}  // namespace vls::editor::cut
