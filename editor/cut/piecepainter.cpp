/*
 * Paints one cut piece with its seams, lengths, grid and curve sides, and lets the user measure
 * between its corners. Pixel maps cut coordinates to the screen and RulerDown does the reverse, so
 * both must keep the same 50 pixel margin and shrink divisors. A click is stored in picked as
 * contour and point numbers, which Paint and RulerLines read two by two. Paint also leaves results
 * behind in stepText, lastGrid, seamedX and seamedY. Vertices are numbered on through all
 * contours, and the labels, curve sides and ruler texts share that numbering.
 */
#include "editor/cut/piecepainter.h"

#include "construct/cut/seampairs.h"
#include "editor/constructionview.h"
#include "platform/canvas.h"
#include "platform/numtext.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace vls::editor::cut {

namespace {

QString Label(int number) { return vls::cut::VertexLabel(number, false); }

void Dot(vls::Canvas& c, QPoint p, int r = 2) { c.Ellipse(p.x() - r, p.y() - r, p.x() + r, p.y() + r); }

// A framed length label with its anchor circle; the text ends left of and above P.
void LengthLabel(vls::Canvas& c, QPoint P, double v, int decimals) {
  const QString text = vls::FloatToSqlTextF(v, decimals);
  // The size depends on the canvas font, so callers set the font before they call.
  const int w = c.TextWidth(text), h = c.TextHeight(text);
  c.Rectangle(P.x() - w - 4, P.y() - h - 4, P.x(), P.y());
  Dot(c, P, 3);
  c.TextOut(P.x() - w - 2, P.y() - h - 2, text);
}

void StampLabel(vls::Canvas& c, const std::vector<double>& xs, const std::vector<double>& ys, size_t j, QPoint P,
                const QString& label) {
  const size_t n = xs.size();
  // The neighbours wrap round the closed contour: point 0 has the last point before it, and the
  // last point has point 0 after it.
  const size_t prev = j == 0 ? n - 1 : j - 1, next = j + 1 == n ? 0 : j + 1;
  const int w = c.TextWidth(label), h = c.TextHeight(label);
  double dx = 0, dy = 0;
  vls::editor::LabelOffset(xs[j], ys[j], xs[prev], ys[prev], xs[next], ys[next], w, h, 1.2, dx, dy);
  c.TextOut(P.x() + Trunc(dx), P.y() + Trunc(dy), label);
}

// The number of the contour's first vertex, which is the count of points in the contours before
// it: with contours of 4 and 3 points, contour 1 starts at 4.
int RunningStart(const Rows& x, size_t contour) {
  int r = 0;
  for (size_t k = 0; k < contour && k < x.size(); ++k) r += static_cast<int>(x[k].size());
  return r;
}

}  // namespace

// The scale is in pixels per cm of ceiling, hence the shrink divisor on each axis, and y grows
// upward from the bottom margin. With scale 2 and kusad 0.5, x = 30 lands at 4 * 30 + 50 = 170.
// With height 600 and no kusady, y = 100 lands at 600 - 200 - 50 = 350.
QPoint PieceView::Pixel(const PiecePicture& p, double x, double y) const {
  const double a = ShrinkDivisor(p.kusad), b = ShrinkDivisor(p.kusady);
  return {Trunc(scale / a * x) + 50, height - Trunc(scale / b * y) - 50};
}

void PieceView::Paint(vls::Canvas& c, const PiecePicture& p, bool rubberBand, int mouseX, int mouseY) {
  const double a = ShrinkDivisor(p.kusad), b = ShrinkDivisor(p.kusady);
  const int H = height;
  double step = 40.0;
  if (grid) {
    if (vls::LeadingInt(stepText) < 1 && p.cutHeight > 0) {
      // The automatic step is a twentieth of the height rounded up to its leading digit: 320 gives
      // pw = 100, then 400, then a step of 20. Without a height the step stays 40.
      const double pw = std::pow(10.0, std::floor(std::log10(p.cutHeight)));
      step = pw * std::ceil(p.cutHeight / pw) * 0.05;
      stepText = vls::FloatToSqlText(step);
    } else if (vls::LeadingInt(stepText) >= 1) {
      step = vls::LeadingInt(stepText);
    }
    lastGrid.step = step;
    // A scale not yet set draws no grid line instead of dividing by zero.
    const bool measurable = scale > 0 && step > 0;
    lastGrid.countX = measurable ? Trunc((width - 50) / scale / step / a) : 0;
    lastGrid.countY = measurable ? Trunc((H - 50) / scale / step / b) : 0;
  }
  // Nothing is drawn without a cut, and seamedX and seamedY keep what the last full paint put
  // there. The grid step and counts above are already updated by then.
  if (p.cutX.empty() || p.cutX[0].empty()) return;

  c.Brush = {ButtonFace, vls::BrushStyle::Solid};
  c.FillRect(0, 0, width, height);
  // Held between 0 and the number of contours. Below, cutY is read with the indexes of cutX, so
  // both must have the same shape.
  const size_t closed = std::min(static_cast<size_t>(std::max(0, p.closedContourCount)), p.cutX.size());

  for (size_t i = 0; i < closed; ++i) {
    const auto& xs = p.cutX[i];
    const auto& ys = p.cutY[i];
    c.Brush.Color = i == 0 ? QColor(vls::vcl::White) : ButtonFace;
    c.Pen = {QColor(vls::vcl::Blue), 2, vls::PenStyle::Solid};
    c.Font.Size = 7;
    c.Font.Color = QColor(vls::vcl::Black);
    if (xs.empty()) continue;
    QList<QPoint> polygon;
    for (size_t j = 0; j < xs.size(); ++j) polygon << Pixel(p, xs[j], ys[j]);
    c.Polygon(polygon);
    c.Brush.Color = ButtonFace;
    Dot(c, polygon[0]);
    // r goes on from the contours before, so no label occurs twice between contours.
    int r = RunningStart(p.cutX, i);
    for (size_t j = 0; j < xs.size(); ++j, ++r) {
      Dot(c, polygon[static_cast<qsizetype>(j)]);
      StampLabel(c, xs, ys, j, polygon[static_cast<qsizetype>(j)], Label(r));
    }
  }

  if (grid) {
    c.Brush.Color = ButtonFace;
    c.Pen = {GridGrey, 1, vls::PenStyle::Dot};
    c.Font.Size = 7;
    c.Font.Color = QColor(vls::vcl::Gray);
    for (int i = 0; i <= lastGrid.countX; ++i) {
      // No shrink divisor here: grid steps are cm of ceiling, the unit in which Pixel shows the
      // points.
      const int x = Trunc(i * step * scale) + 50;
      c.MoveTo(x, H - Trunc(lastGrid.countY * step * scale) - 50);
      c.LineTo(x, H - 50);
      c.TextOut(x, H - 25, vls::FloatToSqlTextF(i * step, 0));
    }
    for (int j = 0; j <= lastGrid.countY; ++j) {
      const int y = H - Trunc(j * step * scale) - 50;
      c.MoveTo(50, y);
      c.LineTo(Trunc(lastGrid.countX * step * scale) + 50, y);
      c.TextOut(10, y, vls::FloatToSqlTextF(j * step, 0));
    }
    c.Pen = {QColor(vls::vcl::Blue), 1, vls::PenStyle::Solid};
  }

  // Seams: pairs of ends from the top down, or one line over the whole span.
  c.Pen.Style = vls::PenStyle::Dot;
  c.Pen.Width = 1;
  c.Font.Size = 7;
  for (int k = 0; k < p.seamCount; ++k) {
    std::vector<double> ys;
    // Start values outside the range of the piece, so that an unchanged pair later means that this
    // strip has no seam end.
    double x = 0, yMin = p.cutHeight + 1, yMax = -1;
    for (const auto& e : p.seamEnds) {
      if (e.strip != k) continue;
      ys.push_back(e.y);
      x = e.x;
      yMin = std::min(yMin, e.y);
      yMax = std::max(yMax, e.y);
    }
    auto seam = [&](double upper, double lower) {
      const QPoint from = Pixel(p, x, upper), to = Pixel(p, x, lower);
      c.MoveTo(from.x(), from.y());
      c.LineTo(to.x(), to.y());
      // The ends are cut coordinates, so the length is divided by the shrink divisor to show cm of
      // ceiling.
      if (showSizes) LengthLabel(c, Pixel(p, x, (upper + lower) / 2), (upper - lower) / b, lengthDecimals);
    };
    // Ends at 300, 220, 150 and 0 give seams 300 to 220 and 150 to 0, and the stretch between 220
    // and 150 stays free. With fewer than four ends, a single line joins the highest and the
    // lowest.
    if (ys.size() >= 4) {
      std::sort(ys.begin(), ys.end(), std::greater<>());
      for (size_t i = 0; i + 1 < ys.size(); i += 2) seam(ys[i], ys[i + 1]);
    } else if (yMin != p.cutHeight + 1 && yMax != -1) {
      seam(yMax, yMin);
    }
  }

  // Emptied on each paint, or the points would pile up from one repaint to the next.
  seamedX.assign(closed, {});
  seamedY.assign(closed, {});
  for (size_t ci = 0; ci < closed; ++ci) {
    const auto& xs = p.cutX[ci];
    const auto& ys = p.cutY[ci];
    for (size_t j = 0; j < xs.size(); ++j) {
      seamedX[ci].push_back(xs[j]);
      seamedY[ci].push_back(ys[j]);
      std::vector<const vls::cut::SeamEnd*> ends;
      // An end with the same x as its point is left out, as it would not split the side into two
      // pieces.
      for (const auto& e : p.seamEnds)
        if (e.contour == static_cast<int>(ci) && e.point == static_cast<int>(j) && e.x != xs[j]) ends.push_back(&e);
      // Ordered by distance from the point, so the pieces follow the side in either direction:
      // from x = 0, ends at 320 and 160 are added as 160, then 320.
      std::stable_sort(ends.begin(), ends.end(),
                       [&](auto* l, auto* r) { return std::fabs(l->x - xs[j]) < std::fabs(r->x - xs[j]); });
      for (auto* e : ends) {
        seamedX[ci].push_back(e->x);
        seamedY[ci].push_back(e->y);
      }
    }
    c.Pen = {QColor(vls::vcl::Blue), c.Pen.Width, vls::PenStyle::Solid};
    c.Brush.Color = QColor(vls::vcl::Blue);
    for (const auto& e : p.seamEnds) Dot(c, Pixel(p, e.x, e.y));
    c.Pen = {QColor(vls::vcl::Blue), 1, vls::PenStyle::Dot};
    c.Brush.Color = ButtonFace;
    c.Font.Size = 7;
    const auto& sx = seamedX[ci];
    const auto& sy = seamedY[ci];
    const size_t n = sx.size();
    if (showSizes && n > 0)
      for (size_t k = 1; k <= n; ++k) {
        // The last round joins the last point to the first and so closes the contour.
        const size_t from = k - 1, to = k == n ? 0 : k;
        // Each axis has its own shrink, so the division comes before the root: with both divisors
        // 0.92, 276 and 368 become 300 and 400, and the length is 500.
        const double L = std::hypot((sx[to] - sx[from]) / a, (sy[to] - sy[from]) / b);
        LengthLabel(c, Pixel(p, (sx[from] + sx[to]) / 2, (sy[from] + sy[to]) / 2), L, lengthDecimals);
      }
    // The outline's labels again, over the length labels.
    c.Pen = {QColor(vls::vcl::Blue), 2, vls::PenStyle::Solid};
    c.Brush.Color = ButtonFace;
    const auto& ox = p.cutX[0];
    const auto& oy = p.cutY[0];
    // Repeated for each contour, since the lengths just written may cover the letters of the
    // outline. Contour 0 starts the numbering, so j is the label number itself.
    for (size_t j = 0; j < ox.size(); ++j) {
      const QPoint P = Pixel(p, ox[j], oy[j]);
      Dot(c, P);
      StampLabel(c, ox, oy, j, P, Label(static_cast<int>(j)));
    }
  }

  // Curve sides: numbers of the running vertex that starts each side.
  c.Pen = {CurveColour, 2, vls::PenStyle::Solid};
  // With contours of 4 and 3 points, "6" means point 2 of contour 1, whose side runs back to point
  // 0 of that contour. Text that is not a number is skipped, and a number past the last vertex
  // draws nothing.
  for (const QString& piece : p.angcurv.split(u';', Qt::SkipEmptyParts)) {
    bool ok = false;
    const int n = piece.trimmed().toInt(&ok);
    if (!ok) continue;
    int r = 0;
    for (size_t k = 0; k < p.cutX.size(); ++k)
      for (size_t j = 0; j < p.cutX[k].size(); ++j, ++r)
        if (r == n) {
          const size_t next = j + 1 == p.cutX[k].size() ? 0 : j + 1;
          const QPoint from = Pixel(p, p.cutX[k][j], p.cutY[k][j]), to = Pixel(p, p.cutX[k][next], p.cutY[k][next]);
          c.MoveTo(from.x(), from.y());
          c.LineTo(to.x(), to.y());
        }
  }

  if (picked.empty() || !rulerOn) return;
  // Picks are numbers, not coordinates, so one may point past the contours of the present picture.
  // Such a pick gives nothing and is passed over.
  auto corner = [&](const std::pair<int, int>& at) -> std::optional<std::pair<double, double>> {
    const auto [k, j] = at;
    if (k < 0 || k >= static_cast<int>(p.cutX.size()) || j < 0 || j >= static_cast<int>(p.cutX[k].size()))
      return std::nullopt;
    return std::pair{p.cutX[k][j], p.cutY[k][j]};
  };
  c.Brush.Color = QColor(vls::vcl::Red);
  c.Pen = {QColor(vls::vcl::Green), 1, vls::PenStyle::Solid};
  c.Font.Color = QColor(vls::vcl::Black);
  for (const auto& at : picked)
    if (const auto q = corner(at)) {
      const QPoint P = Pixel(p, q->first, q->second);
      c.FrameRect(P.x() - 3, P.y() - 3, P.x() + 3, P.y() + 3);
    }
  c.Brush.Color = QColor(vls::vcl::White);
  c.Font.Size = 7;
  auto measure = [&](QPoint A, QPoint B, double distance) {
    c.MoveTo(A.x(), A.y());
    c.LineTo(B.x(), B.y());
    const QPoint M((A.x() + B.x()) / 2, (A.y() + B.y()) / 2);
    Dot(c, M);
    c.TextOut(M.x() + 3, M.y() + 3, vls::FloatToSqlTextF(distance, lengthDecimals));
  };
  if (rubberBand)
    if (const auto q = corner(picked.back())) {
      // The mouse position becomes cm of ceiling, so the corner is divided by its shrink divisors
      // before the two are compared.
      const double mx = scale > 0 ? (mouseX - 50) / scale : -1, my = scale > 0 ? (H - mouseY - 50) / scale : -1;
      c.Pen.Style = vls::PenStyle::Dot;
      measure(Pixel(p, q->first, q->second), QPoint(mouseX, mouseY), std::hypot(mx - q->first / a, my - q->second / b));
    }
  c.Pen.Style = vls::PenStyle::Solid;
  // Picks 0 and 1 make the first measure, 2 and 3 the next. An odd last pick waits for its
  // partner.
  for (size_t i = 0; i + 1 < picked.size(); i += 2) {
    const auto A = corner(picked[i]), B = corner(picked[i + 1]);
    if (!A || !B) continue;
    measure(Pixel(p, A->first, A->second), Pixel(p, B->first, B->second),
            std::hypot((B->first - A->first) / a, (B->second - A->second) / b));
  }
}

bool PieceView::RulerDown(const PiecePicture& p, int mouseX, int mouseY) {
  if (!rulerOn) return false;
  double d = -5, e = -5;
  if (scale > 0) {
    // Pixel turned round: margin off, then back to cut coordinates, in which the corners are
    // stored.
    d = (mouseX - 50) * ShrinkDivisor(p.kusad) / scale;
    e = (height - mouseY - 50) * ShrinkDivisor(p.kusady) / scale;
  } else {
    // The first click on a view never painted only sets the scale.
    scale = 1.0;
    return false;
  }
  for (size_t k = 0; k < p.cutX.size(); ++k)
    for (size_t j = 0; j < p.cutX[k].size(); ++j) {
      const double px = p.cutX[k][j], py = p.cutY[k][j];
      // The reach is 5 / scale around the corner, so it shrinks in cm as the picture grows: at
      // scale 2 a corner at 100 accepts 97 to 102. The first corner that fits wins, with lower
      // contours tried first.
      if (Trunc(px - 5 / scale) <= d && d <= Trunc(px + 5 / scale) && Trunc(py - 5 / scale) <= e &&
          e <= Trunc(py + 5 / scale)) {
        picked.emplace_back(static_cast<int>(k), static_cast<int>(j));
        // Flips with each corner hit, while a miss changes neither this nor the picks.
        started = !started;
        return true;
      }
    }
  return false;
}

QStringList PieceView::RulerLines(const PiecePicture& p) const {
  QStringList lines;
  const double a = ShrinkDivisor(p.kusad), b = ShrinkDivisor(p.kusady);
  for (size_t i = 0; i + 1 < picked.size(); i += 2) {
    const auto [ka, ja] = picked[i];
    const auto [kb, jb] = picked[i + 1];
    const double dx = (p.cutX[kb][jb] - p.cutX[ka][ja]) / a, dy = (p.cutY[kb][jb] - p.cutY[ka][ja]) / b;
    // RunningStart turns contour and point into the vertex number shown in the picture: with
    // contours of 4 and 3 points, point 2 of contour 1 is number 6.
    lines << Label(RunningStart(p.cutX, ka) + ja) + Label(RunningStart(p.cutX, kb) + jb) + u'=' +
                 vls::FloatToSqlTextF(std::hypot(dx, dy), lengthDecimals);
  }
  return lines;
}

}  // namespace vls::editor::cut
