/*
 * Draws a ContourDesign on a canvas and leaves the design itself unchanged. PaintDrawing builds
 * the full layer from back to front: background picture, contours, grid image, markers with
 * labels, side lengths and ruler records; PaintLight gives a reduced one with contours and labels.
 * PaintMeasureOverlay, PaintHotFrame and PaintDragPreview add pointer feedback and map through
 * MouseScale, while contours, labels and grid use Scale, so the two scales must agree for the
 * marks to meet. Pen, brush and font are shared canvas state that the helpers change, so each step
 * sets what it needs before drawing.
 */
#include "editor/contour/contourpainter.h"

#include "platform/canvas.h"
#include "platform/numtext.h"

#include <cmath>

namespace vls::editor::contour {

namespace {

int Trunc(double v) { return static_cast<int>(std::trunc(v)); }

// The scale is passed in while pan and margin come from the design, so the ring matches what
// ToPixelX and ToPixelY give elsewhere.
QList<QPoint> Pixels(const ContourDesign& d, size_t c, double scale) {
  QList<QPoint> ring;
  for (size_t i = 0; i < d.ContX[c].size(); ++i)
    ring.append(QPoint(d.ToPixelX(d.ContX[c][i], scale), d.ToPixelY(d.ContY[c][i], scale)));
  return ring;
}

void ContourPen(vls::Canvas& canvas, size_t c, bool keepBrushStyle) {
  canvas.Pen = {QColor(vcl::Blue), 2, PenStyle::Solid};
  if (c == 0) {
    canvas.Brush.Color = QColor(vcl::White);
    // Over a background picture the caller has set a hatch, which contour 0 must keep or its white
    // fill would hide the picture.
    if (!keepBrushStyle) canvas.Brush.Style = BrushStyle::Solid;
  } else {
    // Inner contours take the colour of the surrounding ground, so they look like openings in the
    // white outline.
    canvas.Brush = {QColor(BtnFace), BrushStyle::Solid};
  }
  canvas.Font.Name = QStringLiteral("Arial");
  canvas.Font.Size = 9;
}

// Markers and labels of contour c; `start` is the label offset before the
// placement rule, which applies from `ruleFrom` points on.
void MarkersAndLabels(vls::Canvas& canvas, const ContourDesign& d, size_t c, int base, LabelOffset start,
                      size_t ruleFrom) {
  const auto& x = d.ContX[c];
  const auto& y = d.ContY[c];
  const size_t n = x.size();
  for (size_t k = 0; k < n; ++k) {
    canvas.Pen = {QColor(vcl::Blue), 2, PenStyle::Solid};
    // Set again for each point because the label below leaves the brush clear, which would draw
    // the next marker hollow.
    canvas.Brush = {QColor(BtnFace), BrushStyle::Solid};
    const int X = d.ToPixelX(x[k], d.Scale), Y = d.ToPixelY(y[k], d.Scale);
    canvas.Ellipse(X - 2, Y - 2, X + 2, Y + 2);
    // Labels run on over all contours: base is the number of points in the contours before this
    // one.
    const QString label = PointLabel(base + static_cast<int>(k));
    LabelOffset off = start;
    if (n >= ruleFrom) {
      // Neighbours wrap round the ends, since a contour is closed: the first point's predecessor
      // is the last one.
      const size_t prev = k == 0 ? n - 1 : k - 1, next = k + 1 == n ? 0 : k + 1;
      // Both differences follow the direction of travel, into the point and out of it, in cm with
      // y upwards. The x pair comes before the y pair.
      off = PlaceLabel(x[k] - x[prev], x[next] - x[k], y[k] - y[prev], y[next] - y[k], canvas.TextWidth(label),
                       canvas.TextHeight(label));
    }
    canvas.Brush.Style = BrushStyle::Clear;
    canvas.Font.Color = QColor(vcl::Black);
    canvas.TextOut(X + off.dx, Y + off.dy, label);
  }
}

void SideLengths(vls::Canvas& canvas, const ContourDesign& d) {
  canvas.Pen = {QColor(vcl::Green), 1, PenStyle::Solid};
  canvas.Font.Size = 8;
  // Every length text is one line of digits: one height for all.
  const int h = canvas.TextHeight(QStringLiteral("0"));
  for (size_t c = 0; c < d.ContX.size(); ++c) {
    const auto& x = d.ContX[c];
    const auto& y = d.ContY[c];
    const size_t n = x.size();
    if (n < 2) continue;
    for (size_t k = 0; k < n; ++k) {
      // At k = 0 this takes the last point, so the closing side is measured as well.
      const size_t prev = k == 0 ? n - 1 : k - 1;
      // Rounded to one decimal: a side spanning 100 by 100 cm shows 141.4.
      const double length = vls::RoundHalfEven(std::hypot(x[k] - x[prev], y[k] - y[prev]), 1);
      const QString text = vls::FloatToSqlText(length);
      const int mx = d.ToPixelX((x[k] + x[prev]) / 2, d.Scale), my = d.ToPixelY((y[k] + y[prev]) / 2, d.Scale);
      const int w = canvas.TextWidth(text);
      canvas.Brush.Style = BrushStyle::Clear;
      // The frame's lower right corner sits on the side's midpoint, and the text lies 2 pixels
      // inside it. The clear brush keeps the drawing visible through the box.
      canvas.Rectangle(mx - w - 4, my - h - 4, mx, my);
      canvas.TextOut(mx - w - 2, my - h - 2, text);
      // The midpoint dot needs a filled brush; the next pass clears it again before its frame.
      canvas.Brush = {QColor(vcl::Green), BrushStyle::Solid};
      canvas.Ellipse(mx - 3, my - 3, mx + 3, my + 3);
    }
  }
}

// The length is printed as given and not worked out from the ends, so the caller decides on its
// rounding.
void Midpoint(vls::Canvas& canvas, const ContourDesign& d, double x1, double y1, double x2, double y2, double length) {
  const int mx = d.ToPixelX((x1 + x2) / 2, d.MouseScale), my = d.ToPixelY((y1 + y2) / 2, d.MouseScale);
  canvas.Ellipse(mx - 2, my - 2, mx + 2, my + 2);
  canvas.TextOut(mx, my, vls::FloatToSqlText(length));
}

}  // namespace

// Returns the offset of the text's upper left corner from the point's pixel: a negative dx moves
// the label left, a negative dy up.
LabelOffset PlaceLabel(double dxPrev, double dxNext, double dyPrev, double dyNext, int w, int h) {
  // Packs the four signs into one key, with zero counting as positive. For the square (0, 0),
  // (100, 0), (100, 100), (0, 100), point (0, 0) has differences 0, 100, -100 and 0, hence key
  // 1101: the label is centred below the point.
  const int key = (dxPrev >= 0 ? 8 : 0) | (dxNext >= 0 ? 4 : 0) | (dyPrev >= 0 ? 2 : 0) | (dyNext >= 0 ? 1 : 0);
  switch (key) {
    case 0b1111:
      return {-w, -h};
    case 0b0111:
      // Pushes the label a fifth beyond its own width to the left and centres it on the point's
      // height: 10 by 12 pixels gives (-12, -6).
      return {Trunc(-1.2 * w), -h / 2};
    case 0b1011:
      return {0, 0};
    case 0b1101:
      return {-w / 2, 0};
    case 0b1110:
      return {-w, -h};
    case 0b0011:
      return {-w, 0};
    case 0b0101:
      return {Trunc(-1.2 * w), -h / 2};
    case 0b0110:
      return {Trunc(-1.2 * w), Trunc(-1.2 * h)};
    case 0b1001:
      return {0, 0};
    case 0b1010:
      return {0, -h};
    case 0b1100:
      return {0, -h};
    case 0b1000:
      return {0, 0};
    case 0b0100:
      return {Trunc(-1.2 * (w + 1)), -h / 2};
    case 0b0010:
      return {-(w + 1) / 2, -h};
    // Left for keys 0000 and 0001, where x falls on both sides and y falls into the point.
    default:
      return {0, 0};
  }
}

// Relies on GridStep, GridRows and GridCols from ComputeGrid, and paints its own white ground
// first.
void PaintGrid(vls::Canvas& canvas, const ContourDesign& d, int width, int height) {
  canvas.Brush = {QColor(vcl::White), BrushStyle::Solid};
  canvas.FillRect(0, 0, width, height);
  canvas.Pen = {QColor(vcl::Gray), 1, PenStyle::Dot};
  canvas.Font.Size = 7;
  canvas.Font.Color = QColor(vcl::Black);
  const double step = d.GridStep;
  // Lines end at a full step, not at the figure's edge: 9 rows of 40 reach 360 over an outline 340
  // high.
  const double top = d.GridRows * step, right = d.GridCols * step;
  // One line more than there are columns, so that both borders of the grid are drawn.
  for (int c = 0; c <= d.GridCols; ++c) {
    const int X = d.ToPixelX(c * step, d.Scale);
    canvas.MoveTo(X, d.ToPixelY(top, d.Scale));
    canvas.LineTo(X, d.ToPixelY(0, d.Scale));
    // The zero line lies 50 pixels above the bottom before the pan, so the numbers start 15 pixels
    // below it and move with it.
    canvas.TextOut(X, height - d.OffsetY - 35, FormatNumber(0, c * step));
  }
  for (int r = 0; r <= d.GridRows; ++r) {
    const int Y = d.ToPixelY(r * step, d.Scale);
    canvas.MoveTo(d.ToPixelX(0, d.Scale), Y);
    canvas.LineTo(d.ToPixelX(right, d.Scale), Y);
    canvas.TextOut(d.ToPixelX(right, d.Scale), Y, FormatNumber(0, r * step));
  }
  canvas.Pen = {QColor(vcl::Blue), 1, PenStyle::Solid};
}

void PaintDrawing(vls::Canvas& canvas, const ContourDesign& d, const QImage* picture, const QImage& grid) {
  const int width = d.ViewWidth, height = d.ViewHeight;
  canvas.ImageMode = CopyMode::SrcCopy;
  canvas.Brush = {QColor(BtnFace), BrushStyle::Solid};
  canvas.FillRect(0, 0, width, height);
  bool hatch = false;
  if (d.PictureShown) {
    if (picture && !picture->isNull()) {
      // A picture taller than the layer gets a negative top, which cuts both ends alike: 700
      // pixels on a layer of 600 start at -50.
      const int top = picture->height() <= height ? 0 : (height - picture->height()) / 2;
      canvas.Draw(0, top, *picture);
    }
    canvas.ImageMode = CopyMode::SrcAnd;
    // Hatching contour 0 instead of filling it lets the picture show between the strokes. It
    // applies whenever PictureShown is set, even if no picture was handed in.
    canvas.Brush.Style = BrushStyle::FDiagonal;
    hatch = true;
  }
  for (size_t c = 0; c < d.ContX.size(); ++c) {
    const size_t n = d.ContX[c].size();
    if (n == 0) continue;
    ContourPen(canvas, c, hatch);
    const QList<QPoint> ring = Pixels(d, c, d.Scale);
    if (n > 2) {
      // The contour being drawn is the last row. It is shown open, with a dotted line where the
      // closing side would run.
      if (c + 1 == d.ContX.size() && d.NewContourMode) {
        canvas.Polyline(ring);
        canvas.Pen = {QColor(vcl::Blue), 1, PenStyle::Dot};
        canvas.MoveTo(ring.last().x(), ring.last().y());
        canvas.LineTo(ring.first().x(), ring.first().y());
        canvas.Pen = {QColor(vcl::Blue), 2, PenStyle::Solid};
      } else {
        canvas.Polygon(ring);
      }
    } else if (n == 2) {
      canvas.MoveTo(ring[0].x(), ring[0].y());
      canvas.LineTo(ring[1].x(), ring[1].y());
    }
  }
  // ANDing with white leaves the pixels beneath as they are, so the white ground of a grid made by
  // PaintGrid does not cover the contours.
  canvas.ImageMode = CopyMode::SrcAnd;
  if (d.GridShown && !grid.isNull()) canvas.Draw(0, 0, grid);
  int base = 0;
  // A pass of its own after fills and grid, so that no inner contour's fill covers a label of the
  // outline. Labels follow the placement rule from three points on; shorter contours use the fixed
  // offset (5, 5).
  for (size_t c = 0; c < d.ContX.size(); ++c) {
    if (!d.ContX[c].empty()) MarkersAndLabels(canvas, d, c, base, {5, 5}, 3);
    base += static_cast<int>(d.ContX[c].size());
  }
  if (d.SideLengthsShown) SideLengths(canvas, d);
  // The indices -1 match no record that gets drawn, so both ends come from the stored points.
  PaintDimensions(canvas, d, -1, -1, 0, 0);
  canvas.ImageMode = CopyMode::SrcCopy;
}

void PaintLight(vls::Canvas& canvas, const ContourDesign& d) {
  canvas.ImageMode = CopyMode::SrcAnd;
  canvas.Brush = {QColor(BtnFace), BrushStyle::Solid};
  canvas.FillRect(0, 0, d.ViewWidth, d.ViewHeight);
  int base = 0;
  for (size_t c = 0; c < d.ContX.size(); ++c) {
    const size_t n = d.ContX[c].size();
    if (n > 0) {
      ContourPen(canvas, c, false);
      const QList<QPoint> ring = Pixels(d, c, d.Scale);
      if (n > 2) {
        canvas.Polygon(ring);
      } else if (n == 2) {
        canvas.MoveTo(ring[0].x(), ring[0].y());
        canvas.LineTo(ring[1].x(), ring[1].y());
      }
      // The placement rule applies here from two points on, and a lone point has its label start
      // right at its pixel.
      MarkersAndLabels(canvas, d, c, base, {0, 0}, 2);
    }
    base += static_cast<int>(n);
  }
  canvas.ImageMode = CopyMode::SrcCopy;
}

// Contour and point name an end that is being dragged, whose place is taken from the last two
// arguments. Mind their order: y comes before x.
void PaintDimensions(vls::Canvas& canvas, const ContourDesign& d, int contour, int point, double y, double x) {
  canvas.Brush.Style = BrushStyle::Clear;
  canvas.Font.Size = 8;
  const int contours = static_cast<int>(d.ContX.size());
  auto end = [&](int c, int p, double& ex, double& ey) {
    if (c == contour && p == point) {
      ex = x;
      ey = y;
    } else {
      ex = d.ContX[static_cast<size_t>(c)][static_cast<size_t>(p)];
      ey = d.ContY[static_cast<size_t>(c)][static_cast<size_t>(p)];
    }
  };
  for (const Dimension& r : d.Dimensions) {
    // Records can outlast their points, for instance after an undo, so both ends are checked
    // before they index the contours.
    if (r.cont1 < 0 || r.point1 < 0 || r.cont2 < 0 || r.point2 < 0) continue;
    if (r.cont1 >= contours || r.cont2 >= contours) continue;
    if (r.point1 >= static_cast<int>(d.ContX[static_cast<size_t>(r.cont1)].size()) ||
        r.point2 >= static_cast<int>(d.ContX[static_cast<size_t>(r.cont2)].size()))
      continue;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    end(r.cont1, r.point1, x1, y1);
    end(r.cont2, r.point2, x2, y2);
    // Worked out from the current ends, not taken from the record, so the number follows a drag.
    // Ends 100 cm apart in both directions show 141.42.
    const double length = vls::RoundHalfEven(std::hypot(x2 - x1, y2 - y1), 2);
    canvas.Pen = {QColor(vcl::Green), 1, PenStyle::Solid};
    canvas.MoveTo(d.ToPixelX(x1, d.MouseScale), d.ToPixelY(y1, d.MouseScale));
    canvas.LineTo(d.ToPixelX(x2, d.MouseScale), d.ToPixelY(y2, d.MouseScale));
    Midpoint(canvas, d, x1, y1, x2, y2, length);
  }
  canvas.Pen.Style = PenStyle::Solid;
}

void PaintMeasureOverlay(vls::Canvas& canvas, const ContourDesign& d, const QImage& copy) {
  canvas.ImageMode = CopyMode::SrcCopy;
  // The copied layer replaces what is on the canvas, which removes the ruler line of an earlier
  // pointer position before the new one is drawn.
  if (!copy.isNull()) canvas.Draw(0, 0, copy);
  canvas.Pen = {QColor(vcl::Green), 1, PenStyle::Dot};
  canvas.Brush.Style = BrushStyle::Clear;
  canvas.Font.Size = 8;
  const Dimension& cur = d.CurDimension;
  // Without a first end there is no line to stretch, but the finished records below are still
  // drawn.
  if (cur.HasFirstEnd()) {
    canvas.MoveTo(d.ToPixelX(cur.x1, d.MouseScale), d.ToPixelY(cur.y1, d.MouseScale));
    canvas.LineTo(d.ToPixelX(cur.x2, d.MouseScale), d.ToPixelY(cur.y2, d.MouseScale));
    Midpoint(canvas, d, cur.x1, cur.y1, cur.x2, cur.y2, cur.length);
  }
  PaintDimensions(canvas, d, -1, -1, 0, 0);
  canvas.Pen.Style = PenStyle::Solid;
}

void PaintHotFrame(vls::Canvas& canvas, const ContourDesign& d) {
  // The hot indices are kept apart from the points and may be -1 or out of date after a deletion,
  // so both are checked before use.
  if (d.HotContour < 0 || d.HotContour >= static_cast<int>(d.ContX.size())) return;
  const auto& cx = d.ContX[static_cast<size_t>(d.HotContour)];
  if (d.HotPoint < 0 || d.HotPoint >= static_cast<int>(cx.size())) return;
  const int px = d.ToPixelX(cx[static_cast<size_t>(d.HotPoint)], d.MouseScale);
  const int py = d.ToPixelY(d.ContY[static_cast<size_t>(d.HotContour)][static_cast<size_t>(d.HotPoint)], d.MouseScale);
  canvas.Brush = {QColor(vcl::Red), BrushStyle::Solid};
  canvas.Pen.Width = 1;
  // Reaches 4 pixels to each side, the same distance at which FindHotPoint catches a point.
  canvas.FrameRect(px - 4, py - 4, px + 4, py + 4);
}

void PaintDragPreview(vls::Canvas& canvas, const ContourDesign& d, int X, int Y) {
  if (d.HotContour < 0 || d.HotContour >= static_cast<int>(d.ContX.size())) return;
  const auto& cx = d.ContX[static_cast<size_t>(d.HotContour)];
  const auto& cy = d.ContY[static_cast<size_t>(d.HotContour)];
  const int n = static_cast<int>(cx.size());
  canvas.Pen = {QColor(vcl::Green), 1, PenStyle::Solid};
  canvas.Brush = {QColor(vcl::Red), BrushStyle::Solid};
  // A one-point contour has no neighbours to draw sides to.
  const bool sides = n >= 2 && d.HotPrev >= 0 && d.HotPrev < n && d.HotNext >= 0 && d.HotNext < n;
  QPoint prev, next;
  if (sides) {
    // The neighbours come from their stored places while the dragged point is taken from X and Y,
    // as the contour itself is not changed during the preview.
    prev = QPoint(d.ToPixelX(cx[static_cast<size_t>(d.HotPrev)], d.MouseScale),
                  d.ToPixelY(cy[static_cast<size_t>(d.HotPrev)], d.MouseScale));
    next = QPoint(d.ToPixelX(cx[static_cast<size_t>(d.HotNext)], d.MouseScale),
                  d.ToPixelY(cy[static_cast<size_t>(d.HotNext)], d.MouseScale));
    canvas.MoveTo(prev.x(), prev.y());
    canvas.LineTo(X, Y);
    canvas.LineTo(next.x(), next.y());
  }
  canvas.FrameRect(X - 3, Y - 3, X + 3, Y + 3);
  if (sides) {
    canvas.Brush.Style = BrushStyle::Clear;
    canvas.Font.Size = 8;
    // Lengths use the pointer in cm, since pixels would limit them to whole steps of the screen.
    // PointerX and PointerY must therefore belong to the same position as X and Y.
    const double x = d.PointerX, y = d.PointerY;
    const double toPrev = std::hypot(x - cx[static_cast<size_t>(d.HotPrev)], y - cy[static_cast<size_t>(d.HotPrev)]);
    const double toNext = std::hypot(x - cx[static_cast<size_t>(d.HotNext)], y - cy[static_cast<size_t>(d.HotNext)]);
    // Halfway along the side, within a pixel because each half is truncated: 101 and 50 give 50 +
    // 25 = 75.
    canvas.TextOut(prev.x() / 2 + X / 2, prev.y() / 2 + Y / 2, FormatNumber(2, toPrev));
    canvas.TextOut(next.x() / 2 + X / 2, next.y() / 2 + Y / 2, FormatNumber(2, toNext));
  }
  // Ruler records tied to the dragged point stretch along with it, because its pointer position
  // stands in for the stored one.
  PaintDimensions(canvas, d, d.HotContour, d.HotPoint, d.PointerY, d.PointerX);
}

}  // namespace vls::editor::contour
