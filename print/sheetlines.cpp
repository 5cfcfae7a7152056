/*
 * Paints two schemes of the room side by side on one base line, with sheet y growing upward from
 * it. The left one joins the turned outline with its measured diagonals; the right one layers art
 * prints, seams, contours, bands and line figures, and an error caption may follow. Lines are
 * entered in a shared register of occupied places before the labels that must avoid them are
 * placed. The canvas's pen, brush and font carry over from step to step, so the drawing order
 * matters.
 */
#include "print/sheetlines.h"

#include "geometry/lineshape.h"
#include "images/artprint.h"
#include "platform/canvas.h"
#include "print/labelplacement.h"
#include "print/sheetdata.h"
#include "print/titleblock.h"
#include "construct/textids.h"
#include "texts/texttable.h"

#include <algorithm>
#include <cmath>

namespace vls::print {

double SchemeSize(double top) {
  double b = 8.0;
  // A title block ending at 20 cm leaves 28 - 20 = 8; one ending at 18.5 would give 9.5 and is cut
  // to 9.
  if (top > 18.0) b = 28.0 - top;
  if (b < 0) b = 1.0;
  if (b > 9.0) b = 9.0;
  return b;
}

int ParameterPen(const SheetGeometry& g, double mm, int floor) {
  // The factor 0.1 turns mm into cm: 0.3 mm at 118 px per cm is 3.54, so 3 pixels. The floor
  // replaces only a width below 1; a computed 1 stays 1 even with a floor of 2.
  const int w = int(mm * g.PixelsPerCmY * 0.1);
  return w >= 1 ? w : floor;
}

void DashedPiece(Canvas& c, int x, int low, int high, double py, LabelPlaces& places) {
  c.MoveTo(x, low);
  const int length = std::abs(low - high);
  bool draw = true;
  // Pixel y falls as the piece rises, so `low` must be the larger value. At 50 px per cm a dash is
  // 10 px; a piece of 35 px is drawn, skipped, drawn, and its last 5 px are drawn below in any
  // case.
  for (double d = 0.2; d * py < length; d += 0.2) {
    const int y = int(low - d * py);
    if (draw)
      c.LineTo(x, y);
    else
      c.MoveTo(x, y);
    draw = !draw;
  }
  c.LineTo(x, high);
  // The whole piece is entered, gaps included, so that a label does not settle between two dashes.
  places.AddSegmentRegion(x, low, x, high);
}

void DrawBandsAndDashLines(Canvas& c, const SheetGeometry& g, const SheetData& d, double originX, double originY,
                           double scale, std::optional<double> mirrorWidth) {
  // Takes the rows by value, so the mirroring changes a copy and the sheet data stays untouched.
  auto mirror = [&](Rows x) {
    if (mirrorWidth)
      for (auto& row : x)
        for (double& v : row) v = *mirrorWidth - v;
    return x;
  };
  auto pixel = [&](double x, double y) { return QPoint(int(originX + x * scale), int(originY - y * scale)); };
  c.Pen.Width = std::max(1, int(g.PixelsPerCmY * 0.03));
  if (d.options.bwDraft == 0) c.Brush.Color = QColor(0, 128, 0);
  c.Brush.Style = BrushStyle::BDiagonal;
  const Rows edgeX = mirror(d.bandEdgeX), otherX = mirror(d.bandOtherEdgeX);
  for (std::size_t k = 0; k < edgeX.size() && k < d.bandEdgeY.size(); ++k) {
    if (edgeX[k].empty()) continue;
    QList<QPoint> points;
    if (k < otherX.size() && k < d.bandOtherEdgeY.size())
      for (std::size_t i = 0; i < otherX[k].size() && i < d.bandOtherEdgeY[k].size(); ++i)
        points << pixel(otherX[k][i], d.bandOtherEdgeY[k][i]);
    // The second edge is walked backwards so that the two edges form one ring; walked forwards,
    // the band's outline would cross itself. The index is unsigned, hence the test before the
    // decrement.
    for (std::size_t i = std::min(edgeX[k].size(), d.bandEdgeY[k].size()); i-- > 0;)
      points << pixel(edgeX[k][i], d.bandEdgeY[k][i]);
    c.Polygon(points);
  }

  const Rows dashX = mirror(d.dashLineX);
  for (std::size_t k = 0; k < dashX.size() && k < d.dashLineY.size(); ++k) {
    const std::size_t n = std::min(dashX[k].size(), d.dashLineY[k].size());
    for (std::size_t i = 0; i + 1 < n; ++i) {
      CLineShape piece(dashX[k][i], d.dashLineY[k][i], dashX[k][i + 1], d.dashLineY[k][i + 1]);
      piece.DrawDashed(c, int(originX), int(originY), scale, g.PixelsPerCmY);
    }
  }
}

void DrawLineFigures(Canvas& c, const SheetGeometry& g, const SheetData& d, double dx, double dy, double angle,
                     int originX, int originY, double scale, std::optional<double> mirrorWidth) {
  c.Pen.Width = ParameterPen(g, d.par.line[1], 1);
  c.Pen.Color = QColor(128, 128, 128);
  for (const auto& l : d.lineFigures) {
    CLineShape line(l[0], l[1], l[2], l[3]);
    // The figure is turned and moved first and mirrored afterwards, because mirrorWidth belongs to
    // the layout's frame and not to the figure's own.
    line.RotateCopy(dx, dy, angle);
    if (mirrorWidth) {
      line.CopyX1 = *mirrorWidth - line.CopyX1;
      line.CopyX2 = *mirrorWidth - line.CopyX2;
    }
    line.DrawWithLength(c, originX, originY, scale);
  }
}

double FirstSideAngle(const std::vector<double>& x, const std::vector<double>& y) {
  if (x.size() < 2 || y.size() < 2 || (x[0] == x[1] && y[0] == y[1])) return 0;
  // The arguments are x over y, so the angle is measured from the y axis: a side running straight
  // up gives 0, one along x gives a quarter turn.
  return std::atan2(x[1] - x[0], y[1] - y[0]);
}

namespace {

struct Extent {
  double minX = 100000.0, maxX = 0.0, minY = 100000.0, maxY = 0.0;
  void Add(double x, double y) {
    if (x < minX) minX = x;
    if (x > maxX) maxX = x;
    if (y < minY) minY = y;
    if (y > maxY) maxY = y;
  }
  double W() const { return maxX - minX; }
  double H() const { return maxY - minY; }
};

double ScaleFor(const Extent& e, double size, double px) {
  // The longer side of the extent fills `size` centimetres: 500 by 300 with a size of 8 at 50 px
  // per cm gives 400 / 500 = 0.8 px per unit. An extent without points has negative sides and gets
  // 1.
  if (e.W() > e.H()) return e.W() > 0 ? size * px / e.W() : 1.0;
  return e.H() > 0 ? size * px / e.H() : 1.0;
}

void Marker(Canvas& c, QPoint p) { c.Ellipse(p.x() - 2, p.y() - 2, p.x() + 2, p.y() + 2); }

void Label(Canvas& c, LabelPlaces& places, QPoint p, const QString& text, double angle) {
  int x = p.x(), y = p.y();
  // The text is measured with the current font, so the font size must be set before the call. x
  // and y are local copies, and the text goes where they stand after the search.
  places.FindFreeLabelPlace(x, y, c.TextWidth(text), c.TextHeight(text), angle);
  c.TextOut(x, y, text);
}

}  // namespace

void DrawSheetLines(Canvas& c, const SheetGeometry& g, const SheetData& d, const TextTable& texts, double top) {
  const double z = g.Scale, px = g.PixelsPerCmX, py = g.PixelsPerCmY;
  const double b = SchemeSize(top);
  // With top = 12, b is 8: the base line lies at 20 cm, the left scheme starts at 2 cm and the
  // right one at 11 cm, before scale and origin.
  const double yb = (top + b) * z * py - g.OriginY;
  const double l = 2.0;
  const double x0 = l * z * px - g.OriginX;
  const double x1 = (l + b + 1.0) * z * px - g.OriginX;
  LabelPlaces places;

  // Left: the measured outline turned into the strip direction, shifted to
  // its own minimum (in a copy).
  const int n = std::min<int>(d.vertexCount, int(std::min(d.rotatedOutlineX.size(), d.rotatedOutlineY.size())));
  std::vector<double> ox(d.rotatedOutlineX.begin(), d.rotatedOutlineX.begin() + n);
  std::vector<double> oy(d.rotatedOutlineY.begin(), d.rotatedOutlineY.begin() + n);
  Extent e;
  for (int i = 0; i < n; ++i) e.Add(ox[i], oy[i]);
  for (int i = 0; i < n; ++i) {
    ox[i] -= e.minX;
    oy[i] -= e.minY;
  }
  double s = ScaleFor(e, b, px);
  auto left = [&](int i) { return QPoint(int(x0 + ox[i] * s), int(yb - oy[i] * s)); };
  if (n > 0) {
    c.Pen.Width = ParameterPen(g, d.par.line[0], 2);
    c.MoveTo(left(0).x(), left(0).y());
    for (int i = 1; i < n; ++i) {
      places.AddSegmentRegion(left(i - 1).x(), left(i - 1).y(), left(i).x(), left(i).y());
      c.LineTo(left(i).x(), left(i).y());
    }
    c.LineTo(left(0).x(), left(0).y());
    places.AddSegmentRegion(left(n - 1).x(), left(n - 1).y(), left(0).x(), left(0).y());
    c.Pen.Width = ParameterPen(g, d.par.line[1], 1);
    for (int i = 0; i < n; ++i)
      for (int j = i + 2; j < n; ++j) {
        // j starts at i + 2 to pass over neighbouring vertices, and the pair (0, n - 1) is the
        // closing side. With four vertices only (0, 2) and (1, 3) remain, each drawn if it was
        // measured.
        if ((i == 0 && j == n - 1) || d.Measured(i, j) <= 0) continue;
        c.MoveTo(left(i).x(), left(i).y());
        c.LineTo(left(j).x(), left(j).y());
        places.AddSegmentRegion(left(i).x(), left(i).y(), left(j).x(), left(j).y());
      }
    c.Brush.Style = BrushStyle::Clear;
    c.Font.Size = int(d.par.fstyle[0] * z);
    for (int i = 0; i < n; ++i) {
      Marker(c, left(i));
      const int prev = i == 0 ? n - 1 : i - 1;
      const double a = (ox[prev] == ox[i] && oy[prev] == oy[i]) ? 0 : std::atan2(oy[prev] - oy[i], ox[prev] - ox[i]);
      Label(c, places, left(i), d.PointLabel(i), a);
    }
    c.Brush.Style = BrushStyle::Solid;
  }

  // Right: the turned contours, shifted by the first contour's minimum.
  places.Clear();
  // Copies, because the data is read-only. Every contour is moved by the same amount, which keeps
  // the holes in place within the outline.
  Rows cx = d.rotatedX, cy = d.rotatedY;
  Extent e0;
  if (!cx.empty())
    for (std::size_t i = 0; i < cx[0].size() && i < cy[0].size(); ++i) e0.Add(cx[0][i], cy[0][i]);
  // From here on s is the right scheme's scale. The lambda `left` captured s by reference, so it
  // must not be called after this line.
  s = ScaleFor(e0, b, px);
  if (!cx.empty())
    for (std::size_t k = 0; k < cx.size(); ++k)
      for (std::size_t i = 0; i < cx[k].size() && i < cy[k].size(); ++i) {
        cx[k][i] -= e0.minX;
        cy[k][i] -= e0.minY;
      }
  double kx = 1.0, ky = 1.0;
  // Seams lie in the film's size and contours in the ceiling's. With a shrink of 0.08 a seam at x
  // = 92 is stretched by 1 / 0.92 to 100, where it meets the contours.
  ShrinkFactors(d.kusad, d.kusady, kx, ky);

  // The art prints over the right scheme, always unmirrored.
  if (d.options.flFotoprint) {
    vls::drawing::PaintView view;
    view.cutView = true;
    view.viaBitmap = true;
    view.stretchX = kx;
    view.stretchY = ky;
    view.scale = s;
    view.extentWidth = e0.W();
    view.extentHeight = e0.H();
    view.originX = x1;
    // The pictures' origin is the top edge of the scheme, unlike the base line that the other
    // steps measure from.
    view.originY = yb - e0.H() * s;
    vls::images::ArtPrintSettings options;
    options.mirrored = false;
    const vls::images::ArtPrintResult painted =
        vls::images::PaintPictures(c, view, d.drawingText, d.cutX, d.cutY, options);
    if (d.paintedArea) d.paintedArea->KeepPaintedArea(d.orderId, painted.photoPaintArea);
  }

  c.Brush.Style = BrushStyle::Clear;
  // A divided ceiling's own layout is never cut: its seams are none of the
  // seams made (each part's are laid in its part order).
  for (int seam = 0; seam < (d.spayk ? 0 : d.seamCount); ++seam) {
    std::vector<SeamPoint> points;
    for (const SeamPoint& p : d.seams)
      if (p.seam == seam) points.push_back(p);
    if (points.empty()) continue;
    // The seam is drawn at a single x, that of its last point as stored, so this is read before
    // the sort below reorders the points.
    const int x = int(x1 + s * points.back().x * kx);
    auto yOf = [&](double y) { return int(yb - s * y * ky); };
    // Four or more points mean an interrupted seam, paired from the top: y values 300, 200, 120
    // and 0 give the pieces 300 to 200 and 120 to 0, with nothing between. Fewer points give one
    // piece from the lowest to the highest.
    if (points.size() >= 4) {
      std::stable_sort(points.begin(), points.end(), [](const SeamPoint& a, const SeamPoint& b) { return a.y > b.y; });
      for (std::size_t m = 0; m + 1 < points.size(); m += 2)
        DashedPiece(c, x, yOf(points[m + 1].y), yOf(points[m].y), py, places);
    } else {
      auto [lo, hi] = std::minmax_element(points.begin(), points.end(),
                                          [](const SeamPoint& a, const SeamPoint& b) { return a.y < b.y; });
      DashedPiece(c, x, yOf(lo->y), yOf(hi->y), py, places);
    }
  }
  c.Pen.Color = QColor(vcl::Black);

  // Counts points across all contours, since labels are looked up by running number: after an
  // outline of 4 points the first hole starts at 4.
  int running = 0;
  for (std::size_t k = 0; k < cx.size(); ++k) {
    const int count = int(std::min(cx[k].size(), cy[k].size()));
    if (count == 0) continue;
    auto right = [&](int i) { return QPoint(int(x1 + cx[k][i] * s), int(yb - cy[k][i] * s)); };
    if (k > 0) c.Pen.Width = ParameterPen(g, d.par.line[0], 2);
    for (int i = 0; i < count; ++i) Marker(c, right(i));
    // The first contour's markers are already down and kept the earlier pen width; later contours
    // set the width before their markers.
    if (k == 0) c.Pen.Width = ParameterPen(g, d.par.line[0], 2);
    c.MoveTo(right(0).x(), right(0).y());
    for (int i = 1; i < count; ++i) {
      c.LineTo(right(i).x(), right(i).y());
      places.AddSegmentRegion(right(i - 1).x(), right(i - 1).y(), right(i).x(), right(i).y());
    }
    // The closing side: every contour, the outline and each hole, is whole.
    c.LineTo(right(0).x(), right(0).y());
    places.AddSegmentRegion(right(count - 1).x(), right(count - 1).y(), right(0).x(), right(0).y());
    c.Brush.Style = BrushStyle::Clear;
    for (int i = 0; i < count; ++i) {
      const int prev = i == 0 ? count - 1 : i - 1;
      const double dx = cx[k][prev] - cx[k][i], dy = cy[k][prev] - cy[k][i];
      Label(c, places, right(i), d.PointLabel(running + i), dx == 0 && dy == 0 ? 0 : std::atan2(dy, dx));
    }
    running += count;
    c.Brush.Style = BrushStyle::Solid;
  }

  // The bands are already in ceiling size, so they take s alone, without kx and ky. The call
  // leaves a hatched brush behind, which the next two lines reset.
  DrawBandsAndDashLines(c, g, d, x1, yb, s);
  c.Brush.Style = BrushStyle::Solid;
  c.Brush.Color = QColor(vcl::White);
  c.Font.Size = 8;
  // The shapes tab's lines belong to a single-part drawing only.
  if (!d.spayk && !cx.empty() && !cy.empty() && !cx[0].empty() && !cy[0].empty()) {
    // The first point and the angle come from the shifted copy, so the figures follow the
    // contours; the shift itself does not change the angle.
    DrawLineFigures(c, g, d, cx[0][0], cy[0][0], FirstSideAngle(cx[0], cy[0]), int(x1), int(yb), s);
    c.Pen.Color = QColor(vcl::Black);
  }

  c.Font.Size = 30;
  if (d.options.bwDraft == 0) c.Font.Color = QColor(150, 150, 150);
  // The limit itself still passes: with a maximum of 1.0 an error of 1.0 prints nothing, 1.1
  // prints the caption.
  if (d.deltaform > d.options.pogrMax)
    c.TextOut(int((l + 1.0) * z * px - g.OriginX), int((top + 10.0) * z * py - g.OriginY),
              texts.text(txt::ConstructionError) + u' ' + SheetNumber(d.deltaform, d.options.decimalDigits) +
                  QStringLiteral(" %"));
  // Only the colour is reset; the font size stays at 30 for whatever is painted next.
  c.Font.Color = QColor(vcl::Black);
}

}  // namespace vls::print
