/*
 * Draws a construction's outline with its grid, labels and lengths, and keeps the scale, origin
 * and drag state of the view. Fit sets a base scale from the outline's extent and ApplyZoom
 * multiplies the zoom into it, so each ApplyZoom needs a fresh Fit before it or the zoom
 * compounds. Heights grow upwards in the picture and downwards on the canvas, hence the
 * subtraction from `originY`. Paint first reserves the places of fixed labels, then draws the grid
 * and lengths around them.
 */
#include "editor/constructionview.h"

#include "construct/drawing/pointlabels.h"
#include "geometry/shape.h"
#include "platform/canvas.h"
#include "geometry/labelplacer.h"
#include "platform/numtext.h"

#include <algorithm>
#include <cmath>

namespace vls::editor {

namespace {

const QColor ButtonFace(240, 240, 240);
const QColor GridGrey(200, 200, 200);
const QColor LabelGrey(128, 128, 128);

// Converting a double outside the range of int is undefined in C++, so the value is clamped first
// and a NaN or infinity becomes 0. Cuts towards zero: -2.7 gives -2.
int Trunc(double v) {
  if (!std::isfinite(v)) return 0;
  return static_cast<int>(std::clamp(std::trunc(v), -1.0e9, 1.0e9));
}

}  // namespace

// Rounds the extent up to one leading digit and takes a twentieth of it: 430 goes up to 500 and
// gives 25. The extent then spans roughly 10 to 20 steps. The negated test also sends a NaN to the
// default of 20.
double AutomaticGridStep(double e) {
  if (!(e > 0)) return 20.0;
  const double p = std::pow(10.0, std::floor(std::log10(e)));
  return std::ceil(e / p) * p * 0.05;
}

// Gives the offset in canvas pixels from the vertex to the label's top left corner, chosen by
// where the previous (xp, yp) and next (xn, yn) vertices lie. `f` stretches some offsets: at 1.3 a
// label on the left ends 0.3 of its width short of the vertex.
void LabelOffset(double xi, double yi, double xp, double yp, double xn, double yn, int w, int h, double f, double& dx,
                 double& dy) {
  // Equal coordinates leave a bit clear. For a corner at (0, 0) with the previous vertex at (0,
  // 300) and the next at (400, 0) only `c` is set: key 0010 centres the label below the corner.
  const bool a = xi - xp < 0, b = xn - xi < 0, c = yi - yp < 0, d = yn - yi < 0;
  const int key = (a ? 8 : 0) | (b ? 4 : 0) | (c ? 2 : 0) | (d ? 1 : 0);
  dx = 0;
  dy = 0;
  switch (key) {
    case 0b0000:
      dx = -w;
      dy = -h;
      break;
    case 0b1000:
      dx = -f * w;
      dy = -(h / 2);
      break;
    case 0b0100:
      break;
    case 0b0010:
      dx = -w / 2.0;
      break;
    case 0b0001:
      dx = -w;
      dy = -h;
      break;
    case 0b1100:
      dx = -w;
      break;
    case 0b1010:
      dx = -f * w;
      dy = -0.5 * h;
      break;
    case 0b1001:
      dx = -f * w;
      dy = -f * h;
      break;
    case 0b0110:
      break;
    case 0b0101:
      dy = -h;
      break;
    case 0b0011:
      dy = -h;
      break;
    case 0b0111:
      break;
    case 0b1011:
      dx = -f * (w + 1);
      dy = -0.5 * h;
      break;
    case 0b1101:
      dx = -0.5 * (w + 1);
      dy = -h;
      break;
    default:
      break;  // 1110 and 1111
  }
}

GridFigures PaintGrid(vls::Canvas& canvas, double extentX, double extentY, double originX, double originY, double scale,
                      QString& stepText, vls::geo::LabelPlacer* places) {
  // The scaled value is cut before the origin is added, exactly as in Paint; a different rounding
  // here would set the grid a pixel off the outline.
  auto px = [&](double x) { return Trunc(Trunc(x * scale) + originX); };
  auto py = [&](double y) { return Trunc(originY - Trunc(y * scale)); };
  canvas.Brush.Color = ButtonFace;
  canvas.Pen = {GridGrey, 1, vls::PenStyle::Dot};
  canvas.Font.Color = LabelGrey;
  double step = 20.0;
  const int typed = vls::LeadingInt(stepText);
  if (typed > 0) {
    step = typed;
  } else {
    step = AutomaticGridStep(extentY > extentX ? extentY : extentX);
    // Written back to the caller's text, so a later call finds a positive whole part there and
    // takes it as the given step.
    stepText = vls::FloatToSqlText(step);
  }
  // An extent of 10 gives an automatic step of 0.5; the floor of 1 limits how many lines are
  // drawn.
  if (step < 1.0) step = 1.0;
  GridFigures grid;
  grid.step = step;
  // One step more than fits, so the grid reaches past the outline: 430 at a step of 25 gives 17 +
  // 1 = 18, ending at 450.
  grid.countX = Trunc(extentX / step) + 1;
  grid.countY = Trunc(extentY / step) + 1;
  // With a placer, a distance whose place is taken is dropped while its grid line stays; without
  // one every distance is written.
  const auto label = [&canvas, places](int x, int y, const QString& text) {
    if (!places || places->TakeIfFree(QRect(x, y, canvas.TextWidth(text), canvas.TextHeight(text))))
      canvas.TextOut(x, y, text);
  };
  for (int i = 0; i <= grid.countX; ++i) {
    canvas.MoveTo(px(i * step), py(grid.countY * step));
    canvas.LineTo(px(i * step), py(0));
    label(px(i * step), Trunc(originY + 25), vls::FloatToSqlTextF(i * step, 0));
  }
  for (int j = 0; j <= grid.countY; ++j) {
    canvas.MoveTo(px(0), py(j * step));
    canvas.LineTo(px(grid.countX * step), py(j * step));
    label(Trunc(originX - 25), py(j * step), vls::FloatToSqlTextF(j * step, 0));
  }
  return grid;
}

double ConstructionView::ZoomNumber() const { return vls::LeadingNumber(zoomText); }
int ConstructionView::ZoomInteger() const { return vls::LeadingInt(zoomText); }

void ConstructionView::Fit(const ConstructionPicture& picture) {
  fitScale = 1.0;
  // Without a built outline the extent is a nominal 100 by 100 at scale 1.
  if (picture.x.empty() || !picture.outlineBuilt) {
    W = 100.0;
    H = 100.0;
  } else {
    double minX = 1000000, minY = 1000000, maxX = -1000000, maxY = -1000000;
    for (size_t i = 0; i < picture.x.size() && i < picture.y.size(); ++i) {
      minX = std::min(minX, picture.x[i]);
      maxX = std::max(maxX, picture.x[i]);
      minY = std::min(minY, picture.y[i]);
      maxY = std::max(maxY, picture.y[i]);
    }
    const double ex = maxX - minX, ey = maxY - minY;
    // An outline flat in either direction keeps scale 1 and leaves W and H as they were.
    if (ex > 0 && ey > 0) {
      const int m = std::min(bitmapWidth, bitmapHeight);
      // The 100 pixels are a margin of 50 on each side, matching the origin at 50 and
      // `bitmapHeight - 50`. A 900 by 700 bitmap and a 400 by 300 outline give 600 / 400 = 1.5.
      fitScale = std::max(1.0, (m - 100) / std::max(ex, ey));
      W = ex;
      H = ey;
    }
  }
  scale = fitScale;
}

void ConstructionView::ApplyZoom() {
  fitScale = fitScale * ZoomNumber() * 0.01;
  scale = fitScale;
}

void ConstructionView::Refit(const ConstructionPicture& picture) {
  Fit(picture);
  ApplyZoom();
}

void ConstructionView::Resize(int width, int height, const ConstructionPicture& picture) {
  // At least one pixel each way, so a collapsed window still leaves a valid bitmap size.
  bitmapWidth = std::max(1, width);
  bitmapHeight = std::max(1, height);
  Refit(picture);
  // Only at 100 percent does the origin return to the corner; at another zoom the place the user
  // dragged to is kept.
  if (ZoomInteger() == 100) {
    originX = 50;
    originY = bitmapHeight - 50;
  }
}

bool ConstructionView::ChooseZoom(const QString& text, const ConstructionPicture& picture) {
  const double number = vls::LeadingNumber(text);
  const int n = vls::LeadingInt(text);
  // 25 and 1000 themselves are accepted, the same limits Wheel keeps to. On a refusal scale and
  // origin stay as they are.
  if (!(number > 0) || n < 25 || n > 1000) {
    zoomText = text;  // kept as typed; the next redraw applies it
    return false;
  }
  zoomText = QString::number(n) + u'%';
  Refit(picture);
  if (n == 100) {
    originX = 50;
    originY = bitmapHeight - 50;
  }
  return true;
}

void ConstructionView::ShowWhole(const ConstructionPicture& picture) {
  Fit(picture);
  // The fit never goes below one pixel per cm, where a large room overflows
  // the view; the zoom takes it the rest of the way down.
  int n = 100;
  const double largest = std::max(W, H);
  // The same margin as in Fit. A 1200 by 500 room in a 700 by 700 view has 600 pixels: at scale 1
  // it is too wide, so n is 50 and the final scale 0.5. A view under 100 pixels makes this
  // negative, and the clamp then gives 25.
  const double room = std::min(bitmapWidth, bitmapHeight) - 100.0;
  if (largest > 0 && fitScale > 0 && largest * fitScale > room)
    n = std::clamp(static_cast<int>(std::floor(100.0 * room / (largest * fitScale))), 25, 100);
  zoomText = QString::number(n) + u'%';
  // Not Refit, as Fit has already run above and the zoom was worked out from its scale.
  ApplyZoom();
  originX = 50;
  originY = bitmapHeight - 50;
}

// Moves one percent at a time and leaves the origin alone, so the picture grows from the origin
// and not from the pointer.
void ConstructionView::Wheel(bool up, const ConstructionPicture& picture) {
  const int n = up ? std::min(ZoomInteger() + 1, 1000) : std::max(ZoomInteger() - 1, 25);
  zoomText = QString::number(n) + u'%';
  Refit(picture);
}

void ConstructionView::MouseDown(int x, int y) {
  dragOriginX = Trunc(originX);
  dragOriginY = Trunc(originY);
  dragStartX = x;
  dragStartY = y;
  dragging = true;
}

bool ConstructionView::MouseMove(int x, int y) {
  if (!dragging) return false;
  // Measured from the point of the press, not from the last move, so repeated moves add up no
  // error.
  originX = dragOriginX + x - dragStartX;
  originY = dragOriginY + y - dragStartY;
  return true;
}

void ConstructionView::MouseUp() { dragging = false; }

void ConstructionView::ToggleGrid() { grid = !grid; }

void ConstructionView::Paint(vls::Canvas& canvas, const ConstructionPicture& picture) {
  canvas.Brush.Color = ButtonFace;
  canvas.Brush.Style = vls::BrushStyle::Solid;
  canvas.FillRect(0, 0, bitmapWidth, bitmapHeight);
  // The shorter of the two lists counts, so a coordinate without its partner is ignored.
  const size_t n = std::min(picture.x.size(), picture.y.size());
  if (!picture.outlineBuilt || n == 0) {
    if (!picture.unsolvedText.isEmpty()) {
      canvas.Font.Size = 10;
      canvas.Font.Color = QColor(vls::vcl::Black);
      canvas.Brush.Style = vls::BrushStyle::Clear;
      canvas.TextOut(10, 5, picture.unsolvedText);
      canvas.Brush.Style = vls::BrushStyle::Solid;
    }
    return;
  }
  std::vector<double> xs(picture.x.begin(), picture.x.begin() + static_cast<long>(n));
  const std::vector<double>& ys = picture.y;
  // Works on a local copy and expects x to run from 0 to W: with W 400 a corner at 100 lands at
  // 300. Distances between points do not change.
  if (mirror)
    for (double& x : xs) x = W - x;
  auto px = [&](double x) { return Trunc(Trunc(x * scale) + originX); };
  auto py = [&](double y) { return Trunc(originY - Trunc(y * scale)); };

  canvas.Brush.Color = QColor(vls::vcl::White);
  canvas.Pen = {QColor(0, 0, 255), 2, vls::PenStyle::Solid};
  canvas.Font.Size = 9;
  QList<QPoint> polygon;
  for (size_t i = 0; i < n; ++i) polygon << QPoint(px(xs[i]), py(ys[i]));
  canvas.Polygon(polygon);

  // Every label of the picture goes through one placer. The captions at the
  // corners and the vertex letters keep the places they are written at; the
  // grid's distances skip a place one of them holds, and a length whose
  // place is taken (the two diagonals of a rectangle meet at its centre)
  // moves beside its midpoint.
  vls::geo::LabelPlacer places;
  // Measures with the font set at the moment, so size and boldness here must equal those used when
  // the text is drawn further down.
  const auto takeText = [&canvas, &places](int x, int y, const QString& text) {
    places.Take(QRect(x, y, canvas.TextWidth(text), canvas.TextHeight(text)));
  };
  canvas.Font.Size = 10;
  const QStringList crossingLines = picture.crossingText.isEmpty() ? QStringList() : picture.crossingText.split(u'\n');
  // Steps down exactly as the drawing loop at the end does; change the spacing in both or the
  // reserved places no longer fit the text.
  for (int i = 0, y = 20; i < crossingLines.size(); y += canvas.TextHeight(crossingLines[i]) + 2, ++i)
    takeText(10, y, crossingLines[i]);
  canvas.Font.Bold = true;
  if (!picture.deviationLine.isEmpty()) takeText(15, bitmapHeight - 15, picture.deviationLine);
  canvas.Font.Bold = false;
  struct VertexLabel {
    QPoint at;
    QString text;
  };
  std::vector<VertexLabel> vertexLabels;
  for (size_t m = 0; m < n; ++m) {
    const int X = px(xs[m]), Y = py(ys[m]);
    const QString label = vls::drawing::PointLabel(static_cast<int>(m), indexLabels);
    const int w = canvas.TextWidth(label), h = canvas.TextHeight(label);
    // The neighbours wrap round the closed outline: with four vertices, vertex 0 has 3 before it
    // and 1 after it.
    const size_t p = m == 0 ? n - 1 : m - 1, q = m + 1 == n ? 0 : m + 1;
    double dx = 0, dy = 0;
    LabelOffset(xs[m], ys[m], xs[p], ys[p], xs[q], ys[q], w, h, 1.3, dx, dy);
    vertexLabels.push_back({QPoint(Trunc(X + Trunc(dx)), Trunc(Y + Trunc(dy))), label});
    takeText(vertexLabels.back().at.x(), vertexLabels.back().at.y(), label);
  }

  if (grid) {
    canvas.Font.Size = 7;
    lastGrid = PaintGrid(canvas, W, H, originX, originY, scale, stepText, &places);
    // PaintGrid leaves its dotted grey pen on the canvas; the vertex marks need the solid blue one
    // back.
    canvas.Pen = {QColor(0, 0, 255), 1, vls::PenStyle::Solid};
  }

  canvas.Font.Color = QColor(vls::vcl::Black);
  canvas.Font.Size = 10;
  canvas.Brush.Color = ButtonFace;
  canvas.Pen.Width = 2;
  for (size_t m = 0; m < n; ++m) {
    const int X = px(xs[m]), Y = py(ys[m]);
    canvas.Ellipse(X - 2, Y - 2, X + 2, Y + 2);
    canvas.Brush.Style = vls::BrushStyle::Clear;
    canvas.TextOut(vertexLabels[m].at.x(), vertexLabels[m].at.y(), vertexLabels[m].text);
  }
  canvas.Pen.Style = vls::PenStyle::Solid;

  const DoubleRows* d = picture.measured;
  if (showSizes && d) {
    const size_t count = std::min(n, d->size());
    // Rows may be shorter than the outline; a missing entry reads as 0, which both loops treat as
    // not measured.
    auto measured = [&](size_t o, size_t t) { return t < (*d)[o].size() ? (*d)[o][t] : 0.0; };
    auto computed = [&](size_t o, size_t t) { return std::hypot(xs[t] - xs[o], ys[t] - ys[o]); };
    canvas.Font.Size = 7;
    canvas.Pen = {QColor(vls::vcl::Silver), 1, vls::PenStyle::Solid};
    for (size_t o = 0; o < count; ++o)
      for (size_t t = o + 1; t < count; ++t) {
        const double D = measured(o, t);
        // Skipping D <= 0 also protects the division below. The pair of first and last vertex is
        // the closing side, already drawn by the polygon; its length is still written in the next
        // loop.
        if (D <= 0 || (o == 0 && t == count - 1)) continue;
        // Relative to the measured length: with a limit of 1 percent, 200 measured and 203
        // computed differ by 1.5 percent, and the line turns red.
        const bool off = std::fabs(D - computed(o, t)) / D > maxDeviationPercent * 0.01;
        canvas.Pen.Color = QColor(off ? vls::vcl::Red : vls::vcl::Silver);
        canvas.MoveTo(px(xs[o]), py(ys[o]));
        canvas.LineTo(px(xs[t]), py(ys[t]));
      }
    canvas.Brush = {QColor(vls::vcl::White), vls::BrushStyle::Solid};
    canvas.Pen.Width = 1;
    // A second pass, so that no connecting line is drawn across a length already written.
    for (size_t o = 0; o < count; ++o)
      for (size_t t = o + 1; t < count; ++t) {
        if (measured(o, t) <= 0) continue;
        const bool side = t == o + 1 || (o == 0 && t == count - 1);
        const QColor colour = side ? QColor(vls::vcl::Black) : LabelGrey;
        canvas.Font.Color = colour;
        canvas.Pen.Color = colour;
        // Shows the length computed from the coordinates; the measured one only decides whether a
        // label appears.
        const QString text = vls::FloatToSqlTextF(computed(o, t), lengthDecimals);
        const int mx = Trunc((xs[t] - xs[o]) * 0.5 * scale + xs[o] * scale);
        const int my = Trunc((ys[t] - ys[o]) * 0.5 * scale + ys[o] * scale);
        vls::geo::DrawFramedLength(canvas, QPoint(Trunc(mx + originX), Trunc(originY - my)), 3, text, &places);
      }
  }
  if (!picture.crossingText.isEmpty()) {
    canvas.Brush.Style = vls::BrushStyle::Clear;
    canvas.Font.Size = 10;
    canvas.Font.Color = QColor(vls::vcl::Red);
    // One line each, so the advice does not run off a narrow picture.
    int y = 20;
    for (const QString& line : crossingLines) {
      canvas.TextOut(10, y, line);
      y += canvas.TextHeight(line) + 2;
    }
    canvas.Font.Color = QColor(vls::vcl::Black);
  }
  if (!picture.deviationLine.isEmpty()) {
    canvas.Brush = {ButtonFace, vls::BrushStyle::Solid};
    canvas.Font.Size = 10;
    canvas.Font.Bold = true;
    canvas.Font.Color = QColor(picture.deviationRed ? vls::vcl::Red : vls::vcl::Black);
    canvas.TextOut(15, bitmapHeight - 15, picture.deviationLine);
    canvas.Font.Color = QColor(vls::vcl::Black);
    canvas.Font.Bold = false;
  }
  // The crossing text may have left the brush clear, so a solid one is put back for whatever draws
  // on the canvas next.
  canvas.Brush.Style = vls::BrushStyle::Solid;
}

}  // namespace vls::editor
