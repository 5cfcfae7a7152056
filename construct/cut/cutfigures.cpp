/*
 * Turns a laid-out cut into the numbers stored with the order. ComputeCutFigures works in cm and
 * cm² through contours, strips and pieces in turn, adding into one CutFigures, and forms the paid
 * remnant and the m² film and payable areas last because they need the finished sums.
 * StoredFigures then converts those results, with the seam and curve lengths, to m and m² and
 * rounds them. The layout must still be in ceiling size, since the film factors are applied here
 * and would otherwise count twice.
 */
#include "construct/cut/cutfigures.h"

#include "platform/numtext.h"

#include <algorithm>
#include <cmath>

namespace vls::cut {

namespace {

using ClipperLib::cInt;

// Sum of (x_i - x_{i-1})(y_{i-1} + y_i)/2 over the edges, the closing one last.
template <class GetX, class GetY>
double SignedArea(size_t n, GetX gx, GetY gy) {
  // Without this return, n - 1 below would wrap round on an empty contour. The sign of the result
  // follows the direction of the contour, so callers take the absolute value.
  if (n == 0) return 0;
  double a = 0;
  for (size_t i = 1; i < n; ++i) a += (gx(i) - gx(i - 1)) * (gy(i - 1) + gy(i)) / 2.0;
  a += (gx(0) - gx(n - 1)) * (gy(n - 1) + gy(0)) / 2.0;
  return a;
}

// Closed perimeter, including the edge from the last point back to the first. Each axis is scaled
// before the root is taken because the two film factors may differ.
double Length(const std::vector<double>& x, const std::vector<double>& y, double fx, double fy) {
  const size_t n = std::min(x.size(), y.size());
  if (n == 0) return 0;
  double l = 0;
  for (size_t i = 1; i < n; ++i) l += std::hypot((x[i] - x[i - 1]) * fx, (y[i] - y[i - 1]) * fy);
  l += std::hypot((x[0] - x[n - 1]) * fx, (y[0] - y[n - 1]) * fy);
  return l;
}

// Path coordinates are thousandths of a cm. With both factors 1, a rectangle of 100000 by 200000
// units is 100 by 200 cm, 20000 cm², and gives 2 m².
double PathAreaM2(const ClipperLib::Path& p, double sx, double sy) {
  const double a = SignedArea(
      p.size(), [&](size_t i) { return static_cast<double>(p[i].X) * sx / 1000.0; },
      [&](size_t i) { return static_cast<double>(p[i].Y) * sy / 1000.0; });
  return std::fabs(a) * 0.0001;
}

}  // namespace

double R2(double v) { return vls::RoundHalfEven(v, 2); }

CutFigures ComputeCutFigures(const Rows& x, const Rows& y, const CutLayout& m, const FigureSettings& st) {
  CutFigures f;
  const double sx = m.sx, sy = m.sy, s = m.allowance, W = m.stripWidth;
  const double rs = W * sx + s;  // the roll width plus the allowance
  // A negative count is raised to 0 before the cast, which would otherwise turn it into a huge
  // size.
  const size_t closed =
      std::min({static_cast<size_t>(std::max(m.closedContourCount, 0)), x.size(), y.size(), m.cutX.size()});

  // 1. Areas and perimeters.
  for (size_t k = 0; k < closed; ++k) {
    const auto& P = x[k];
    const auto& PY = y[k];
    const auto& Q = m.cutX[k];
    const auto& QY = m.cutY[k];
    const size_t np = std::min(P.size(), PY.size()), nq = std::min(Q.size(), QY.size());
    const double areaP = SignedArea(
        np, [&](size_t i) { return P[i]; }, [&](size_t i) { return PY[i]; });
    const double areaQ = SignedArea(
                             nq, [&](size_t i) { return Q[i]; }, [&](size_t i) { return QY[i]; }) *
                         sx * sy;
    // Contour 0 is the outline and the later ones are holes taken off it, so it must come first.
    // An outline of 400 by 300 cm with a hole of 50 by 50 leaves 120000 - 2500 = 117500 cm².
    // Perimeters add up instead, as a hole has an edge too.
    if (k == 0) {
      f.area = std::fabs(f.area + areaP);
      f.shrunkArea = std::fabs(f.shrunkArea + areaQ);
      f.perimeter += Length(P, PY, 1, 1);
      f.shrunkPerimeter += Length(Q, QY, sx, sy);
    } else if (nq >= 3) {
      f.area -= std::fabs(areaP);
      f.shrunkArea -= std::fabs(areaQ);
      f.perimeter += Length(P, PY, 1, 1);
      f.shrunkPerimeter += Length(Q, QY, sx, sy);
      f.cutoutPerimeter += Length(Q, QY, 1, 1);
      f.shrunkCutoutPerimeter += Length(Q, QY, sx, sy);
    }
  }

  // 2. Film per strip.
  double prev = 0;
  // n seams make n + 1 strips; the last one ends at the layout width instead of at a seam.
  for (int t = 0; t <= m.seamCount; ++t) {
    const bool last = t == m.seamCount;
    const double xt = !last && static_cast<size_t>(t) < m.seamPositions.size() ? m.seamPositions[t] : m.width;
    // The limits start crossed over, so a strip in which no point is found gets length 0 below.
    double lo = m.height + 1, hi = -1;
    if (!last)
      for (const SeamEnd& e : m.seamEnds)
        if (e.strip == t) lo = std::min(lo, e.y), hi = std::max(hi, e.y);
    if (!m.seamedX.empty())
      for (size_t i = 0; i < m.seamedX[0].size(); ++i)
        if (m.seamedX[0][i] >= prev && m.seamedX[0][i] <= xt)
          lo = std::min(lo, m.seamedY[0][i]), hi = std::max(hi, m.seamedY[0][i]);
    const double L = hi > lo ? hi - lo : 0.0;
    // Without seams the only strip is also the last, and this branch takes it, allowance included.
    // With factors 1, allowance 1, roll width 300 and strips 400 long, a seam at 299 gives (299 +
    // 1) * 400 = 120000 cm² of film, and 301 * 400 = 120400 at full width when the texture is
    // known.
    if (t == 0) {
      const double own = (sx * xt + s) * sy * L;
      f.film += own;
      if (xt > 0.1 && xt <= W + 1) f.fullWidthFilm += m.textureKnown ? rs * sy * L : own;
    } else if (!last) {
      const double own = ((xt - prev) * sx + s) * sy * L;
      f.film += own;
      f.fullWidthFilm += own;
    } else if (m.width - prev < W) {
      const double own = sx * (m.width - prev) * sy * L;
      f.film += own;
      f.fullWidthFilm += m.textureKnown ? rs * sy * L : own;
    } else {
      f.film += rs * sy * L;
      f.fullWidthFilm += rs * sy * L;
    }
    prev = xt;
  }

  // 3, 4. Per piece: film (in the default mode), waste and trimmings.
  const bool perPiece = st.filmCountMode == 2;
  // Counting per piece replaces the strip sums, so they are cleared before the pieces add theirs.
  if (perPiece) f.film = f.fullWidthFilm = 0;
  // The unrounded area decides the kind, and an area equal to the threshold goes to the trimmings.
  // Each part is rounded before it is added, so the totals are sums of rounded parts and a part of
  // 0.004 m² adds nothing.
  auto addPart = [&](double areaM2) {
    if (areaM2 > st.wasteAreaThreshold)
      f.wasteArea += R2(areaM2);
    else
      f.trimArea += R2(areaM2);
  };
  for (const ClipperLib::Path& piece : m.pieces) {
    if (piece.size() < 3) continue;
    cInt minX = piece[0].X, maxX = piece[0].X, minY = piece[0].Y, maxY = piece[0].Y;
    for (const auto& p : piece) {
      minX = std::min(minX, p.X), maxX = std::max(maxX, p.X);
      minY = std::min(minY, p.Y), maxY = std::max(maxY, p.Y);
    }
    // A piece is a hole only if every one of its vertices is a vertex of some inner contour.
    // Contour points are truncated to integer units so that they can be compared exactly.
    bool hole = m.cutX.size() >= 2;
    for (size_t k = 0; hole && k < piece.size(); ++k) {
      bool vertex = false;
      for (size_t c = 1; c < m.cutX.size() && !vertex; ++c)
        for (size_t i = 0; i < m.cutX[c].size() && !vertex; ++i)
          vertex = static_cast<cInt>(std::trunc(m.cutX[c][i] * 1000.0)) == piece[k].X &&
                   static_cast<cInt>(std::trunc(m.cutY[c][i] * 1000.0)) == piece[k].Y;
      hole = vertex;
    }
    // The whole area cut out of a hole is leftover film; it takes no film of its own.
    if (hole) {
      addPart(PathAreaM2(piece, sx, sy));
      continue;
    }
    const double w = static_cast<double>(maxX - minX) / 1000.0, h = static_cast<double>(maxY - minY) / 1000.0;
    if (perPiece) {
      const double own = (w * sx + s) * sy * h;
      f.fullWidthFilm += m.textureKnown ? rs * sy * h : own;
      f.film += own;
    }
    ClipperLib::Paths rest;
    try {
      ClipperLib::Clipper clipper;
      // The box lies one unit inside the piece's bounds, so piece edges running along the bounds
      // leave no slivers in the difference. A rectangular piece leaves nothing.
      ClipperLib::Paths box{{{minX + 1, minY + 1}, {minX + 1, maxY - 1}, {maxX - 1, maxY - 1}, {maxX - 1, minY + 1}}};
      clipper.AddPaths(box, ClipperLib::ptSubject, true);
      clipper.AddPath(piece, ClipperLib::ptClip, true);
      clipper.Execute(ClipperLib::ctDifference, rest, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
    } catch (const ClipperLib::clipperException&) {
      // If clipping fails, the corners around the piece are not counted, but the roll width beside
      // it still is.
      rest.clear();
    }
    for (const auto& part : rest) addPart(PathAreaM2(part, sx, sy));
    // The roll width left beside the piece; only a real roll has one.
    if (m.textureKnown) {
      // This is in cm², hence the threshold times 10000 below. With factors 1, a piece 200 wide
      // and 400 long on a roll of 300 leaves 100 * 400 = 40000 cm², or 4 m².
      const double u = (W - w) * sx * h * sy;
      const double part = std::fabs(R2(u * 0.0001));
      if (u > st.wasteAreaThreshold * 10000.0)
        f.wasteArea += part;
      else
        f.trimArea += part;
    }
  }

  // 5. The paid remnant, by the order's own trimming values.
  const double d = std::fabs(f.film) - std::fabs(f.shrunkArea);
  // With a limit of 1.5 m² and 50 percent, a surplus of 10000 cm² gives 5000, while one of 20000
  // reaches the limit and gives 15000.
  f.paidRemnant = d < st.unpaidTrimArea * 10000.0 ? std::fabs(d) * st.trimPercent / 100.0 : st.unpaidTrimArea * 10000.0;

  f.filmAreaUsed = std::fabs(f.fullWidthFilm) * 0.0001;
  f.filmArea = std::fabs(f.film) * 0.0001;
  f.filmAreaFullWidth = f.filmAreaUsed;
  f.payableArea = std::fabs(f.area + f.paidRemnant) * 0.0001;
  return f;
}

// Lengths are divided by 100 and areas by 10000 here, except the payable, waste and trimming
// areas, which arrive in m² and are only rounded.
StoredCutFigures StoredFigures(const CutFigures& f, const CutLayout& m, const CurveResult& curves, int areaDecimals,
                               double appliqueLength, double photoPrintArea) {
  StoredCutFigures s;
  s.sform = R2(std::fabs(f.area) * 0.0001);
  s.pform = R2(f.perimeter / 100.0);
  s.pusad = R2(f.shrunkPerimeter / 100.0);
  s.susad = R2(f.shrunkArea * 0.0001);
  s.pdug = R2(std::fabs(curves.length) / 100.0);
  s.pcut = R2(f.cutoutPerimeter / 100.0);
  s.sopl = vls::RoundHalfEven(f.payableArea, std::max(areaDecimals, 0));
  // The length is cut to hundredths of a cm before the rounding: 123.456 cm becomes 12345, then
  // 1.2345 m, stored as 1.23.
  s.dcut = R2(std::trunc(f.shrunkCutoutPerimeter * 100.0) * 0.0001);
  s.dscut = R2(std::trunc(std::fabs(curves.lengthFilm) * 100.0) * 0.0001);
  s.splen = R2(f.film * 0.0001);
  s.splenm = R2(f.fullWidthFilm * 0.0001);
  s.lotxod = R2(f.wasteArea);
  s.lobrez = R2(f.trimArea);
  s.pshov = R2(std::fabs(m.seamLength) * 0.01);
  // Layout units are thousandths of a cm, so 400000 units with factor 1 come to 4 m.
  double seams = 0;
  // The seam lines in integer units (before film sizing) or in film cm.
  for (const SeamLine& l : m.seamLines)
    seams += std::hypot(static_cast<double>(l.x2 - l.x1), static_cast<double>(l.y2 - l.y1)) * m.sy * 0.00001;
  s.lpshov = R2(seams);
  // A negative angle count is stored as 0 in dang, while nang keeps it.
  s.dang = std::max(curves.angleCount, 0);
  s.nang = curves.angleCount;
  s.lapply = R2(appliqueLength);
  s.sfoto = R2(photoPrintArea);
  return s;
}

}  // namespace vls::cut
