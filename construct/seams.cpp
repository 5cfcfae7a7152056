// Seam cutting: the built contours are turned into the strip frame, cut into
// panels strip by strip with Clipper, and every panel side lying on a seam
// becomes a seam line.

#include "construct/vlsconstructunit.h"

#include "construct/textnumbers.h"
#include "geometry/lineshape.h"
#include "geometry/recordparser.h"
#include "platform/numtext.h"

#include <cmath>
#include <numbers>

namespace {

/// Integer coordinate of Clipper's paths: 0.001 cm, truncated towards zero.
/// False when the value does not fit the 32-bit range the paths are made of.
bool ToPathUnit(double cm, ClipperLib::cInt& out) {
  const double v = std::trunc(cm * 1000.0);
  if (!(v > -2147483648.0 && v < 2147483648.0)) return false;
  out = static_cast<ClipperLib::cInt>(v);
  return true;
}

// The grid position s moves by whole pitches w: "while s > bound, s -= w" and
// "while s <= bound, s += w". Far from the bound the bulk of the steps is taken
// at once, so that an extreme offset cannot stall the loop; near it the steps
// are taken one by one, as the layout has always done. False when the pitch is
// too small to move s at all.
constexpr double kManySteps = 64.0;

bool StepDownWhileAbove(double& s, double w, double bound) {
  if ((s - bound) / w > kManySteps) s = bound + std::fmod(s - bound, w);
  while (s > bound) {
    const double next = s - w;
    if (next == s) return false;
    s = next;
  }
  return true;
}

bool StepUpWhileAtOrBelow(double& s, double w, double bound) {
  if ((bound - s) / w > kManySteps) s = bound - std::fmod(bound - s, w);
  while (s <= bound) {
    const double next = s + w;
    if (next == s) return false;
    s = next;
  }
  return true;
}

}  // namespace

void CVLSConstruct::ApplySeams(const QString& ShovRecord) {
  SeamShapes.clear();

  // 1. The record: Shov(direction,reference,pair,1,side,offset). Tokens are
  // read from the character after "Shov(".
  vls::geo::ForEachRecordToken(QStringView(ShovRecord).mid(1), [&](int token, QStringView text) {
    switch (token) {
    case 0: SeamDirection = vls::LeadingInt(text); break;
    case 1: SeamReference = vls::LeadingInt(text); break;
    case 2: SeamPairNumber = vls::LeadingInt(text); break;
    case 4: SeamSide = vls::LeadingInt(text); break;
    case 5: SeamOffset = vls::construct::ReadReal(text); break;
    default: break;
    }
    return token < 5;
  });

  if (ContourX.empty() || ContourX[0].empty() || PointIndex.empty()) return;

  // 2. The reference pair and the seam angle. Pairs are numbered over the
  // point index: the sides (p, p+1), the closing pair (n-1, 0), then every
  // (i, j) with j >= i + 2.
  const long long n = static_cast<long long>(PointIndex.size());
  const long long p = SeamPairNumber;
  long long rowA = -1, rowB = -1;
  bool secondKind = false;
  if (p >= 0 && p <= n - 2) {
    rowA = p;
    rowB = p + 1;
  } else if (p == n - 1) {
    rowA = n - 1;
    rowB = 0;
  } else if (p >= n) {
    long long q = p - n;
    for (long long i = 0; i < n; ++i) {
      const long long pairs = std::max(0LL, n - 2 - i);
      if (q < pairs) {
        rowA = i;
        rowB = i + 2 + q;
        secondKind = true;
        break;
      }
      q -= pairs;
    }
  }
  double a = 0.0;
  if (rowA >= 0) {
    const PointRef& ra = PointIndex[rowA];
    const PointRef& rb = PointIndex[rowB];
    SeamRefContour = ra.contour;
    SeamRefPoint = ra.point;
    const double xa = ContourX[ra.contour][ra.point], ya = ContourY[ra.contour][ra.point];
    const double xb = ContourX[rb.contour][rb.point], yb = ContourY[rb.contour][rb.point];
    if (xa != xb || ya != yb) {
      a = std::atan2(xb - xa, yb - ya);
      // The pair of the outline's first and last point takes the closing side's direction.
      if (secondKind && rowA == 0 && rb.point == static_cast<int>(ContourX[0].size()) - 1) a -= std::numbers::pi;
    }
  } else {
    // No pair carries the number: the grid is anchored at point 0 of the outline.
    SeamRefContour = 0;
    SeamRefPoint = 0;
    rowA = rowB = 0;
  }
  if (SeamDirection == 1) a -= std::numbers::pi / 2.0;

  // 3. The strip frame: seams are the lines x = s, strips run along y.
  const double ca = std::cos(a), sa = std::sin(a);
  RotContourX.assign(ContourX.size(), {});
  RotContourY.assign(ContourX.size(), {});
  for (size_t c = 0; c < ContourX.size(); ++c) {
    const size_t m = ContourX[c].size();
    RotContourX[c].resize(m);
    RotContourY[c].resize(m);
    for (size_t i = 0; i < m; ++i) {
      const double x = ContourX[c][i], y = ContourY[c][i];
      RotContourX[c][i] = std::floor((x * ca - y * sa) * 100.0) * 0.01;
      RotContourY[c][i] = std::floor((x * sa + y * ca) * 100.0) * 0.01;
    }
  }
  double minX = 100000.0, maxX = -100000.0, minY = 100000.0, maxY = -100000.0;
  for (size_t i = 0; i < RotContourX[0].size(); ++i) {
    minX = std::min(minX, RotContourX[0][i]);
    maxX = std::max(maxX, RotContourX[0][i]);
    minY = std::min(minY, RotContourY[0][i]);
    maxY = std::max(maxY, RotContourY[0][i]);
  }
  const double W = maxX - minX, H = maxY - minY;
  for (size_t c = 0; c < RotContourX.size(); ++c)
    for (size_t i = 0; i < RotContourX[c].size(); ++i) {
      RotContourX[c][i] -= minX;
      RotContourY[c][i] -= minY;
    }

  // 4. Stretch across the strips and the strip pitch.
  const double kx = (ShrinkX >= 0.0 && ShrinkX < 1.0) ? 1.0 / (1.0 - ShrinkX) : 1.0;
  if (std::fabs(SeamShift) > RollWidth) SeamShift = 0.0;
  double w = (RollWidth - std::fabs(SeamShift)) * kx;
  if (!(w > 0.0)) w = 100.0;
  if (!std::isfinite(w)) return;

  // 6. Integer paths: the subject holds every contour (inner ones cut holes).
  ClipSubject.clear();
  ClipClip.assign(1, ClipperLib::Path(4));
  ClipSolution.clear();
  for (size_t c = 0; c < RotContourX.size(); ++c) {
    ClipperLib::Path path(RotContourX[c].size());
    for (size_t i = 0; i < path.size(); ++i)
      if (!ToPathUnit(RotContourX[c][i], path[i].X) || !ToPathUnit(RotContourY[c][i], path[i].Y)) {
        ClipSubject.clear();  // an outline beyond the paths' range is not cut
        return;
      }
    ClipSubject.push_back(std::move(path));
  }

  // 7. At most 30 strips across the outline.
  if (!(W / w < 30.0)) return;

  // 5. The first seam (placed after the strip limit: nothing before it needs s).
  auto pointX = [&](int c, int i) {
    if (c < 0 || c >= static_cast<int>(RotContourX.size()) || i < 0 || i >= static_cast<int>(RotContourX[c].size()))
      return RotContourX[0][0];
    return RotContourX[c][i];
  };
  const double refX = pointX(SeamRefContour, SeamRefPoint);
  const double midX = (pointX(PointIndex[rowA].contour, PointIndex[rowA].point) +
                       pointX(PointIndex[rowB].contour, PointIndex[rowB].point)) / 2.0;
  double s = refX;
  if (SeamDirection == 1) {
    switch (SeamReference) {
    case 1: s = midX; break;
    case 2: s = midX - w / 2.0; break;
    case 3: s = 0.0; break;
    case 4: s = W; break;
    case 5: s = W / 2.0; break;
    case 6: s = W / 2.0 - w / 2.0; break;
    default: break;
    }
  } else {
    switch (SeamReference) {
    case 1: s = W / 2.0; break;
    case 2: s = W / 2.0 - w / 2.0; break;
    default: break;
    }
  }
  if (s > 0 && !StepDownWhileAbove(s, w, 0.0)) return;
  s = SeamSide == 0 ? s - SeamOffset : s + SeamOffset;
  if (!std::isfinite(s) || !StepUpWhileAtOrBelow(s, w, 0.5)) return;

  // 8. The strips, from low x to high x.
  const auto& rx = RotContourX[0];
  const auto& ry = RotContourY[0];
  const double x0 = rx[0], y0 = ry[0];
  double b = 0.0;
  if (rx.size() > 1 && (rx[1] != x0 || ry[1] != y0)) b = std::atan2(rx[1] - x0, ry[1] - y0);
  ClipperLib::cInt top = 0, seamX = 0, left = 0;
  if (!ToPathUnit(H + 10.0, top)) return;
  while (s < W) {
    if (!ToPathUnit(s - w, left) || !ToPathUnit(s, seamX)) return;
    ClipClip[0] = {{left, -100}, {left, top}, {seamX, top}, {seamX, -100}};
    ClipSolution.clear();
    try {
      ClipperLib::Clipper clipper;
      clipper.AddPaths(ClipSubject, ClipperLib::ptSubject, true);
      clipper.AddPaths(ClipClip, ClipperLib::ptClip, true);
      clipper.Execute(ClipperLib::ctIntersection, ClipSolution, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
    } catch (const ClipperLib::clipperException&) {
      return;
    }
    for (const ClipperLib::Path& panel : ClipSolution) {
      for (size_t k = 0; k < panel.size(); ++k) {
        const ClipperLib::IntPoint& from = panel[k];
        const ClipperLib::IntPoint& to = panel[k + 1 == panel.size() ? 0 : k + 1];
        if (from.X != seamX || to.X != seamX) continue;
        auto line = std::make_unique<CLineShape>();
        line->AddPoint(QStringLiteral(" "), s, static_cast<double>(from.Y) * 0.001);
        line->AddPoint(QStringLiteral(" "), s, static_cast<double>(to.Y) * 0.001);
        line->FormText(x0, y0, b);
        SeamShapes.push_back(std::move(line));
      }
    }
    s += w;
  }
}
