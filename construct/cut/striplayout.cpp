#include "construct/cut/striplayout.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace vls::cut {

namespace {

using ClipperLib::cInt;
using ClipperLib::IntPoint;
using ClipperLib::Path;
using ClipperLib::Paths;

constexpr double kManySteps = 64.0;
constexpr double kOneSheet = 10000.0;  // cm: a sheet that covers any ceiling

// cm to the clipping unit; false beyond the 32-bit range the paths are made of.
bool ToUnit(double cm, cInt& out) {
  const double v = std::trunc(cm * 1000.0);
  if (!(v > -2147483648.0 && v < 2147483648.0)) return false;
  out = static_cast<cInt>(v);
  return true;
}

double ShrinkFactor(double shrink) { return (shrink >= 0.0 && shrink < 1.0) ? 1.0 / (1.0 - shrink) : 1.0; }

struct PointKey {
  cInt x, y;
  bool operator==(const PointKey&) const = default;
};
struct PointKeyHash {
  size_t operator()(const PointKey& k) const noexcept {
    return std::hash<long long>()(static_cast<long long>(k.x) * 1000003LL ^ static_cast<long long>(k.y));
  }
};

class Cutter {
 public:
  Cutter(CutLayout& l, bool numberLabels, const std::vector<char>& pointListContours)
      : m(l), m_numberLabels(numberLabels), m_pointList(pointListContours) {}

  bool BuildSubject() {
    m_subject.clear();
    m.subjectNumbers.clear();
    int number = 0;
    for (size_t c = 0; c < m.cutX.size(); ++c) {
      Path path(m.cutX[c].size());
      const bool pointList = c < m_pointList.size() && m_pointList[c];
      if (pointList) m_holeNumbers.push_back({number, number + static_cast<int>(path.size())});
      for (size_t i = 0; i < path.size(); ++i) {
        if (!ToUnit(m.cutX[c][i], path[i].X) || !ToUnit(m.cutY[c][i], path[i].Y)) return false;
        m_firstNumber.emplace(PointKey{path[i].X, path[i].Y}, number);
        m.subjectNumbers.push_back(number++);
      }
      if (pointList) m_holePoints += static_cast<int>(path.size());
      m_subject.push_back(std::move(path));
    }
    m_running = number;
    return true;
  }

  // The name of a running point number: none for a point of a hole given
  // point by point; the seam ends, numbered after every contour point, are
  // named on from the points that have names.
  QString Label(int number) const {
    for (const auto& [from, to] : m_holeNumbers)
      if (number >= from && number < to) return QString();
    return VertexLabel(number >= static_cast<int>(m.subjectNumbers.size()) ? number - m_holePoints : number,
                       m_numberLabels);
  }

  // Clips the band [left, right]; with seams, every piece edge on the right
  // edge becomes a seam segment at seam position x0.
  bool Band(double left, double right, bool findSeams, double x0) {
    cInt l = 0, r = 0, top = 0;
    if (!ToUnit(left, l) || !ToUnit(right, r) || !ToUnit(m.height + 10.0, top)) return false;
    Paths rect{{{l, -100}, {l, top}, {r, top}, {r, -100}}};
    Paths solution;
    try {
      ClipperLib::Clipper clipper;
      clipper.AddPaths(m_subject, ClipperLib::ptSubject, true);
      clipper.AddPaths(rect, ClipperLib::ptClip, true);
      clipper.Execute(ClipperLib::ctIntersection, solution, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
    } catch (const ClipperLib::clipperException&) {
      return false;
    }
    for (const Path& piece : solution) {
      m.pieces.push_back(piece);
      std::vector<CutPoint> outline(piece.size());
      for (size_t k = 0; k < piece.size(); ++k)
        outline[k] = {QString(), m.seamCount, -1, static_cast<double>(piece[k].X), static_cast<double>(piece[k].Y)};
      m.pieceOutlines.push_back(std::move(outline));
    }
    if (!findSeams) return true;
    for (const Path& piece : solution)
      for (size_t k = 0; k < piece.size(); ++k) {
        const IntPoint& a = piece[k];
        const IntPoint& b = piece[k + 1 == piece.size() ? 0 : k + 1];
        if (a.X != r || b.X != r) continue;
        m.seamEnds.push_back({-1, -1, m.seamCount, x0, static_cast<double>(a.Y) / 1000.0});
        m.seamEnds.push_back({-1, -1, m.seamCount, x0, static_cast<double>(b.Y) / 1000.0});
        SeamLine line;
        line.strip = m.seamCount;
        line.x1 = a.X, line.y1 = a.Y, line.x2 = b.X, line.y2 = b.Y;
        line.X1 = static_cast<double>(a.X), line.Y1 = static_cast<double>(a.Y);
        line.X2 = static_cast<double>(b.X), line.Y2 = static_cast<double>(b.Y);
        line.number1 = m_running++;
        line.name1 = Label(line.number1);
        line.number2 = m_running++;
        line.name2 = Label(line.number2);
        m.seamLines.push_back(line);
      }
    return true;
  }

  // Every contour as one piece, its points named by their running number.
  void OneSheet() {
    int number = 0;
    for (const Path& path : m_subject) {
      m.pieces.push_back(path);
      std::vector<CutPoint> outline(path.size());
      for (size_t k = 0; k < path.size(); ++k, ++number)
        outline[k] = {Label(number), m.seamCount, number, static_cast<double>(path[k].X),
                      static_cast<double>(path[k].Y)};
      m.pieceOutlines.push_back(std::move(outline));
    }
  }

  // The point number of an integer point: a subject vertex first, then a seam end.
  int FindCutPointId(cInt x, cInt y) const {
    if (auto it = m_firstNumber.find(PointKey{x, y}); it != m_firstNumber.end()) return it->second;
    for (const SeamLine& s : m.seamLines) {
      if (s.x1 == x && s.y1 == y) return s.number1;
      if (s.x2 == x && s.y2 == y) return s.number2;
    }
    return -1;
  }

  void NamePiecePoints() {
    for (auto& outline : m.pieceOutlines)
      for (CutPoint& p : outline) {
        if (p.number != -1) continue;
        const int n = FindCutPointId(static_cast<cInt>(std::trunc(p.x)), static_cast<cInt>(std::trunc(p.y)));
        if (n >= 0) {
          p.name = Label(n);
          p.number = n;
        }
      }
  }

 private:
  CutLayout& m;
  bool m_numberLabels;
  const std::vector<char>& m_pointList;
  std::vector<std::pair<int, int>> m_holeNumbers;  // the running numbers of each hole given point by point
  int m_holePoints = 0;
  Paths m_subject;
  std::unordered_map<PointKey, int, PointKeyHash> m_firstNumber;
  int m_running = 0;
};

// Truncation to 0.01 cm, the precision at which seam ends meet contour edges.
long long Hundredths(double v) {
  const double t = std::trunc(v * 100.0);
  return t > 9.0e18    ? static_cast<long long>(9.0e18)
         : t < -9.0e18 ? static_cast<long long>(-9.0e18)
                       : static_cast<long long>(t);
}

// The contour edge every seam end lies on: the line x = a passes through
// vertex b with the contour going on through it in x, the edge b -> h lies on
// the line, or the edge crosses it. The seam end must also lie on that edge
// in y (to 0.05 cm), so the two ends of a seam take their own edges; of
// several such edges the last in contour order wins.
void MatchSeamPointsToContour(CutLayout& m) {
  constexpr double kNear = 0.05;
  for (SeamEnd& e : m.seamEnds) {
    const long long a = Hundredths(e.x);
    for (size_t i = 0; i < m.cutX.size(); ++i) {
      const auto& X = m.cutX[i];
      const auto& Y = m.cutY[i];
      const size_t n = X.size();
      for (size_t b = 0; b < n; ++b) {
        const size_t h = b + 1 == n ? 0 : b + 1;
        const size_t p = b == 0 ? n - 1 : b - 1;
        const long long xb = Hundredths(X[b]), xh = Hundredths(X[h]), xp = Hundredths(X[p]);
        bool on = false;
        if (xb == a && ((xp < xb && xb < xh) || (xp > xb && xb > xh))) on = std::fabs(Y[b] - e.y) <= kNear;
        if (!on && xb == a && xh == a) on = e.y >= std::min(Y[b], Y[h]) - kNear && e.y <= std::max(Y[b], Y[h]) + kNear;
        if (!on && ((xb < a && a < xh) || (xh < a && a < xb))) {
          const double t = (e.x - X[b]) / (X[h] - X[b]);
          on = std::fabs(Y[b] + t * (Y[h] - Y[b]) - e.y) <= kNear;
        }
        if (on) {
          e.contour = static_cast<int>(i);
          e.point = static_cast<int>(b);
        }
      }
    }
  }
}

void SeamedContours(CutLayout& m) {
  const size_t closed = std::min(static_cast<size_t>(std::max(m.closedContourCount, 0)), m.cutX.size());
  m.seamedX.assign(closed, {});
  m.seamedY.assign(closed, {});
  for (size_t k = 0; k < closed; ++k)
    for (size_t i = 0; i < m.cutX[k].size(); ++i) {
      m.seamedX[k].push_back(m.cutX[k][i]);
      m.seamedY[k].push_back(m.cutY[k][i]);
      std::vector<const SeamEnd*> ends;
      for (const SeamEnd& e : m.seamEnds)
        if (e.contour == static_cast<int>(k) && e.point == static_cast<int>(i) && e.x != m.cutX[k][i])
          ends.push_back(&e);
      const double xi = m.cutX[k][i];
      std::stable_sort(ends.begin(), ends.end(), [xi](const SeamEnd* a, const SeamEnd* b) {
        return std::fabs(a->x - xi) < std::fabs(b->x - xi);
      });
      for (const SeamEnd* e : ends) {
        m.seamedX[k].push_back(e->x);
        m.seamedY[k].push_back(e->y);
      }
    }
}

double PointX(const CutLayout& m, const ContourPoint& p) {
  const auto c = static_cast<size_t>(p.contour);
  if (p.contour < 0 || c >= m.cutX.size() || p.point < 0 || static_cast<size_t>(p.point) >= m.cutX[c].size())
    return m.cutX.empty() || m.cutX[0].empty() ? 0.0 : m.cutX[0][0];
  return m.cutX[c][static_cast<size_t>(p.point)];
}

}  // namespace

bool StepDownWhileAbove(double& s, double w, double bound) {
  if (!(w > 0.0) || !std::isfinite(s)) return false;
  if ((s - bound) / w > kManySteps) s = bound + std::fmod(s - bound, w);
  while (s > bound) {
    const double next = s - w;
    if (next == s) return false;
    s = next;
  }
  return true;
}

bool StepUpWhileAtOrBelow(double& s, double w, double bound) {
  if (!(w > 0.0) || !std::isfinite(s)) return false;
  if ((bound - s) / w > kManySteps) s = bound - std::fmod(bound - s, w);
  while (s <= bound) {
    const double next = s + w;
    if (next == s) return false;
    s = next;
  }
  return true;
}

CutLayout LayStrips(const Rows& x, const Rows& y, int closedContourCount, const SeamChoice& choice,
                    const StripSettings& st, bool numberLabels) {
  CutLayout m;
  m.kx = ShrinkFactor(st.shrinkAcross);
  m.ky = ShrinkFactor(st.shrinkAlong);
  m.sx = 1.0 / m.kx;
  m.sy = 1.0 / m.ky;
  m.theta = choice.theta;
  m.textureKnown = st.textureKnown;
  const size_t contours = std::min(x.size(), y.size());
  m.closedContourCount = std::clamp(closedContourCount, 0, static_cast<int>(contours));

  // The turn: every seam becomes a line x = const.
  const double ct = std::cos(m.theta), sn = std::sin(m.theta);
  m.rotatedX.assign(contours, {});
  m.rotatedY.assign(contours, {});
  for (size_t c = 0; c < contours; ++c) {
    const size_t n = std::min(x[c].size(), y[c].size());
    m.rotatedX[c].resize(n);
    m.rotatedY[c].resize(n);
    for (size_t i = 0; i < n; ++i) {
      m.rotatedX[c][i] = x[c][i] * ct - y[c][i] * sn;
      m.rotatedY[c][i] = y[c][i] * ct + x[c][i] * sn;
    }
  }

  // Roll width and strip width. A texture's width that is no number (a
  // catalogue once let "1e999" through) is wrong data, never quietly a
  // 100 cm roll that the film would then be cut to.
  if (st.textureKnown && !std::isfinite(st.rollWidth)) {
    m.refused = true;
    m.messageText = WrongDataText;
    return m;
  }
  m.rollWidth = std::isfinite(st.rollWidth) ? st.rollWidth : 100.0;
  double s = std::isfinite(st.seamAllowance) ? st.seamAllowance : 0.0;
  if (std::fabs(s) > m.rollWidth) {
    m.messageText = WrongDataText;
    m.allowanceReset = true;
    s = 0.0;
  }
  m.allowance = s;
  double W = m.rollWidth * m.kx;
  if (!st.textureKnown) W = kOneSheet;
  if (!(W > 0.0) || !std::isfinite(W)) W = kOneSheet;
  m.stripWidth = W;
  double firstStep = W - std::fabs(s) * m.kx;
  double laterStep = W - std::fabs(2.0 * s) * m.kx;
  // An allowance that eats a whole strip (half the roll or more between two
  // seams) would lay no strip at all: such a step takes the pitch of one roll,
  // and the user is told the allowance is wrong.
  if (!(firstStep > 0.0) || !(laterStep > 0.0)) m.messageText = WrongDataText;
  if (!(firstStep > 0.0)) firstStep = W;
  if (!(laterStep > 0.0)) laterStep = W;

  // The strip frame: contour 0's bounding box from (0, 0).
  m.cutX = m.rotatedX;
  m.cutY = m.rotatedY;
  double minX = 100000.0, minY = 100000.0, maxX = -100000.0, maxY = -100000.0;
  if (!m.cutX.empty())
    for (size_t i = 0; i < m.cutX[0].size(); ++i) {
      minX = std::min(minX, m.cutX[0][i]);
      maxX = std::max(maxX, m.cutX[0][i]);
      minY = std::min(minY, m.cutY[0][i]);
      maxY = std::max(maxY, m.cutY[0][i]);
    }
  for (size_t c = 0; c < m.cutX.size(); ++c)
    for (size_t i = 0; i < m.cutX[c].size(); ++i) {
      m.cutX[c][i] -= minX;
      m.cutY[c][i] -= minY;
    }
  m.shiftX = minX;
  m.shiftY = minY;
  const double width = maxX - minX, height = maxY - minY;
  m.width = width;
  m.height = height;

  // The first seam.
  const double xa = PointX(m, choice.pointA), xb = PointX(m, choice.pointB);
  const double mainX = PointX(m, choice.main);
  const double centreShift = std::fabs(s) > 0 ? std::fabs(s) * m.kx : 0.0;
  const double wholeStrip = (W - 2.0 * s * m.kx) / 2.0;
  double x0 = mainX;
  if (!st.manualCutList && st.perpendicular) {
    switch (st.reference) {
      case 1:
        x0 = xa + (xb - xa) / 2.0 + centreShift;
        break;
      case 2:
        x0 = xa + (xb - xa) / 2.0 - wholeStrip;
        break;
      case 3:
        x0 = 0.0;
        break;
      case 4:
        x0 = width;
        break;
      case 5:
        x0 = width / 2.0 + centreShift;
        break;
      case 6:
        x0 = width / 2.0 - wholeStrip;
        break;
      default:
        break;
    }
  } else {
    switch (st.reference) {
      case 1:
        x0 = width / 2.0 + centreShift;
        break;
      case 2:
        x0 = width / 2.0 - wholeStrip;
        break;
      default:
        break;
    }
  }
  double step = firstStep;
  const double offset = std::isfinite(st.offset) ? st.offset : 0.0;
  bool placed = StepDownWhileAbove(x0, step, 0.0);
  if (placed) {
    x0 = st.offsetSide == 0 ? x0 - offset : x0 + offset;
    placed = StepUpWhileAtOrBelow(x0, step, 0.5);
  }
  m.firstSeam = x0;

  Cutter cutter(m, numberLabels, st.pointListContours);
  if (!cutter.BuildSubject()) {
    m.refused = true;  // beyond the range of the clipping units
    return m;
  }

  // The strips: only when the first seam leaves a strip at least the critical
  // width wide, fewer than 30 roll widths cover the ceiling and the strips stay
  // within MaxStrips.
  const double crit = st.criticalStripWidth;
  const bool lay =
      placed && std::isfinite(x0) && width - x0 >= crit && width / W < 30.0 && (width - x0) / laterStep < MaxStrips - 2;
  if (lay) {
    bool widened = false;
    while (x0 < width && !widened) {
      double right = x0;
      if (width - x0 < crit) {
        right = x0 + crit;  // the narrow rest joins this strip, the last one
        widened = true;
      }
      if (!cutter.Band(x0 - step, right, true, x0)) {
        m.refused = true;
        return m;
      }
      m.seamPositions.push_back(x0);
      ++m.seamCount;
      step = laterStep;
      x0 += step;
    }
    if (m.seamCount >= 1) {
      m.lastStripFraction = (width - x0 + step) / W / m.kx;
      if (!widened && !cutter.Band(x0 - step, x0, false, x0)) {
        m.refused = true;
        return m;
      }
    }
  }
  m.stripsLaid = !m.pieces.empty();
  if (m.pieces.empty()) cutter.OneSheet();
  cutter.NamePiecePoints();
  MatchSeamPointsToContour(m);
  SeamedContours(m);

  for (const SeamLine& l : m.seamLines) m.seamLength += std::hypot(l.X2 - l.X1, l.Y2 - l.Y1) * m.sy / 1000.0;
  return m;
}

void ToFilmSize(CutLayout& m) {
  if (m.filmSize || m.refused) return;
  m.filmSize = true;
  const double sx = m.sx, sy = m.sy;
  for (auto& outline : m.pieceOutlines)
    for (CutPoint& p : outline) {
      p.x = p.x * sx / 1000.0;
      p.y = p.y * sy / 1000.0;
    }
  for (SeamLine& l : m.seamLines) {
    l.X1 = l.X1 * sx / 1000.0;
    l.X2 = l.X2 * sx / 1000.0;
    l.Y1 = l.Y1 * sy / 1000.0;
    l.Y2 = l.Y2 * sy / 1000.0;
  }
  if (m.cutX.empty()) return;
  for (int k = 0; k < m.closedContourCount; ++k)
    for (size_t i = 0; i < m.cutX[k].size(); ++i) {
      m.cutX[k][i] *= sx;
      m.cutY[k][i] *= sy;
    }
  for (size_t k = 0; k < m.seamedX.size(); ++k)
    for (size_t i = 0; i < m.seamedX[k].size(); ++i) {
      m.seamedX[k][i] *= sx;
      m.seamedY[k][i] *= sy;
    }
  for (SeamEnd& e : m.seamEnds) {
    e.x *= sx;
    e.y *= sy;
  }
  m.stripWidth *= sx;
  for (auto& path : m.pieces)
    for (auto& p : path) {
      p.X = static_cast<ClipperLib::cInt>(std::trunc(static_cast<double>(p.X) * sx));
      p.Y = static_cast<ClipperLib::cInt>(std::trunc(static_cast<double>(p.Y) * sy));
    }
}

}  // namespace vls::cut
