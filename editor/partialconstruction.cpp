/*
 * Lays out as much of an outline as its distances and angles determine, and paints the incomplete
 * result. PlacePartial hands the measurements to a Placer, which fixes the first side, tries the
 * last vertex, then cycles through the rest until they are placed or the tries run out; the result
 * is shifted so that its smallest coordinates are 0. Coordinates have y upwards, and angles are
 * read for an outline running clockwise. An unplaced vertex still has numbers in x and y, so code
 * reading a PartialLayout must check `placed` first, as PaintPartial does.
 */
#include "editor/partialconstruction.h"

#include "construct/drawing/pointlabels.h"
#include "editor/constructionview.h"
#include "geometry/geometralg.h"
#include "geometry/shape.h"
#include "platform/canvas.h"
#include "platform/numtext.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vls::editor {

namespace {

constexpr double NoError = 100000.0;    // best error before any candidate
constexpr double GoodEnough = 10000.0;  // a best error below this places the vertex
constexpr int Margin = 50;              // pixels around the picture

// The greedy placement. Error sums are over pairs of placed vertices with a
// measured distance: the sum of the pairs already placed is kept in `m_sum`,
// so a candidate for vertex k costs one pass over the pairs touching k.
class Placer {
 public:
  // The measurements and angles are held by reference and must outlive the object. m_working
  // starts as an n by n copy of the distances, with 0 for unmeasured, and later also receives
  // computed ones. Error sums keep reading the originals, so a computed distance does not count as
  // a measurement.
  Placer(const DoubleRows& measured, const std::vector<AngleRecord>& angles, int n)
      : m_measured(measured),
        m_angles(angles),
        m_n(n),
        m_working(static_cast<size_t>(n)),
        m_placed(static_cast<size_t>(n), 0),
        m_x(static_cast<size_t>(n), 0.0),
        m_y(static_cast<size_t>(n), 0.0) {
    for (int i = 0; i < n; ++i) {
      auto& row = m_working[static_cast<size_t>(i)];
      row.assign(static_cast<size_t>(n), 0.0);
      for (int j = 0; j < n; ++j) row[static_cast<size_t>(j)] = Measured(i, j);
    }
  }

  void Run() {
    const int n = m_n;
    // The first side points along +y from vertex 0.
    if (n == 1) {
      Set(0, 0.0, W(0, 0));
      m_placed[0] = 1;
    } else {
      Set(0, 0.0, 0.0);
      Set(1, 0.0, W(0, 1));
      m_placed[0] = m_placed[1] = 1;
    }
    int k = n > 2 ? 2 : (n == 1 ? 1 : 0);
    PlaceBeforeStart();
    // The first vertices were set directly, without upkeep of the sum, so it is built here from
    // nothing. From now on Place alone changes it.
    m_sum = 0;
    for (int p = 0; p < n; ++p)
      for (int q = p + 1; q < n; ++q)
        if (m_placed[static_cast<size_t>(p)] && m_placed[static_cast<size_t>(q)]) m_sum += Term(p, q, X(q), Y(q));

    // A vertex that cannot be placed yet comes round again once others are down. The bound of n *
    // n tries, 100 for n = 10, ends the loop when the measurements do not reach every vertex.
    for (long long round = 0; round < static_cast<long long>(n) * n && !AllPlaced(); ++round) {
      k %= n;
      double best = NoError, bestX = 0, bestY = 0;
      if (!IsPlaced(k)) TryPairs(k, best, bestX, bestY);
      if (best < GoodEnough) {
        Place(k, bestX, bestY);
        // Unmeasured gaps to placed vertices are filled with the distance as laid, so that later
        // triangles can use such a pair as their base.
        for (int j = 0; j < n; ++j)
          if (j != k && IsPlaced(j) && W(j, k) == 0)
            m_working[static_cast<size_t>(j)][static_cast<size_t>(k)] = std::hypot(X(j) - X(k), Y(j) - Y(k));
      }
      k = k + 1 == n ? 0 : k + 1;
    }
  }

  PartialLayout Result() {
    PartialLayout out;
    out.n = m_n;
    out.placed = m_placed;
    out.x = m_x;
    out.y = m_y;
    double minX = 100000, minY = 100000, maxX = -100000, maxY = -100000;
    for (int i = 0; i < m_n; ++i) {
      minX = std::min(minX, X(i));
      minY = std::min(minY, Y(i));
      maxX = std::max(maxX, X(i));
      maxY = std::max(maxY, Y(i));
    }
    for (int i = 0; i < m_n; ++i) {
      out.x[static_cast<size_t>(i)] -= minX;
      out.y[static_cast<size_t>(i)] -= minY;
    }
    out.width = maxX - minX;
    out.height = maxY - minY;
    return out;
  }

 private:
  double Measured(int i, int j) const {
    const auto& row = m_measured[static_cast<size_t>(i)];
    return static_cast<size_t>(j) < row.size() ? row[static_cast<size_t>(j)] : 0.0;
  }
  double W(int i, int j) const { return m_working[static_cast<size_t>(i)][static_cast<size_t>(j)]; }
  double X(int i) const { return m_x[static_cast<size_t>(i)]; }
  double Y(int i) const { return m_y[static_cast<size_t>(i)]; }
  bool IsPlaced(int i) const { return m_placed[static_cast<size_t>(i)] != 0; }
  bool AngleGiven(int i) const {
    // To be tested before AngleAt, which does no range check of its own.
    return static_cast<size_t>(i) < m_angles.size() && m_angles[static_cast<size_t>(i)].flag == 1.0;
  }
  double AngleAt(int i) const { return m_angles[static_cast<size_t>(i)].angle; }
  void Set(int i, double x, double y) {
    m_x[static_cast<size_t>(i)] = x;
    m_y[static_cast<size_t>(i)] = y;
  }
  bool AllPlaced() const {
    return std::all_of(m_placed.begin(), m_placed.end(), [](int p) { return p != 0; });
  }

  // Relative error (percent) of the pair (p, q) with q at (x, y); 0 unmeasured.
  double Term(int p, int q, double x, double y) const {
    // Only the entry with the smaller index first is read. A measured 200 laid out as 198 gives an
    // error of 1.
    const double m = p < q ? Measured(p, q) : Measured(q, p);
    if (!(m > 0)) return 0.0;
    return std::fabs(m - std::hypot(X(p) - x, Y(p) - y)) * 100.0 / m;
  }
  // The pairs of k with every other placed vertex, k at (x, y).
  double Touching(int k, double x, double y) const {
    double sum = 0;
    for (int j = 0; j < m_n; ++j)
      if (j != k && IsPlaced(j)) sum += Term(j, k, x, y);
    return sum;
  }
  // Places (or moves) k, keeping the sum of the placed pairs.
  void Place(int k, double x, double y) {
    // The old terms have to go before Set overwrites the position they were computed from.
    if (IsPlaced(k)) m_sum -= Touching(k, X(k), Y(k));
    Set(k, x, y);
    m_placed[static_cast<size_t>(k)] = 1;
    m_sum += Touching(k, x, y);
  }

  // The vertex before the start: by the angle at vertex 0, or by the triangle
  // of the first side and the two distances to it.
  void PlaceBeforeStart() {
    const int last = m_n - 1;
    if (m_n < 2) return;
    // The first side points along +y, so the last vertex lies at 90 degrees minus the angle: a
    // right angle and d = 400 put it at (400, 0). Once an angle is given, the triangle below is
    // not tried, even if the distance is missing.
    if (AngleGiven(0)) {
      const double d = W(0, last), a = AngleAt(0);
      if (d > 0 && a != 0) {
        Set(last, d * std::cos(std::numbers::pi / 2 - a), d * std::sin(std::numbers::pi / 2 - a));
        m_placed[static_cast<size_t>(last)] = 1;
      }
      return;
    }
    const double p = W(0, 1), q = W(0, last), r = W(1, last);
    if (!(p > 0 && q > 0 && r > 0)) return;
    // Law of cosines for the angle at vertex 0: p = 300, q = 400 and r = 500 give g = 0 and the
    // position (400, 0). Beyond 1 the lengths form no triangle, and the vertex is left to the loop
    // in Run.
    const double g = (p * p + q * q - r * r) / (2 * q * p);
    if (std::fabs(g) > 1) return;
    const double theta = std::acos(g);
    Set(last, q * std::sin(theta), q * std::cos(theta));
    m_placed[static_cast<size_t>(last)] = 1;
  }

  // Tries k against pairs of placed vertices r and t with known distances. Either k is placed
  // here, or the best position found goes back for Run to judge. Trial positions are written into
  // k's coordinates even when it stays unplaced.
  void TryPairs(int k, double& best, double& bestX, double& bestY) {
    const int n = m_n;
    const int pm1 = k == 0 ? n - 1 : k - 1, pm2 = (pm1 - 1 + n) % n;
    const int np1 = k == n - 1 ? 0 : k + 1, np2 = (np1 + 1) % n;
    auto isPair = [](int t, int r, int a, int b) { return (t == a && r == b) || (t == b && r == a); };
    for (int r = 0; r < n && !IsPlaced(k); ++r) {
      if (!IsPlaced(r) || r == k) continue;
      for (int t = 0; t < n; ++t) {
        if (!IsPlaced(t) || t == r || t == k) continue;
        if (!(W(t, k) > 0 && W(r, k) > 0 && W(t, r) > 0)) continue;
        // k follows pm1, so its direction is that of pm2 turned by +a; in the next case k precedes
        // np1 and the turn is -a. Both signs, like the one in PlaceBeforeStart, belong to the
        // clockwise outline.
        if (isPair(t, r, pm1, pm2) && AngleGiven(pm1)) {
          const double phi = std::atan2(Y(pm2) - Y(pm1), X(pm2) - X(pm1)), a = AngleAt(pm1);
          Place(k, X(pm1) + W(pm1, k) * std::cos(a + phi), Y(pm1) + W(pm1, k) * std::sin(a + phi));
          break;
        }
        if (isPair(t, r, np1, np2) && AngleGiven(np1)) {
          const double phi = std::atan2(Y(np2) - Y(np1), X(np2) - X(np1)), a = AngleAt(np1);
          Place(k, X(np1) + W(np1, k) * std::cos(phi - a), Y(np1) + W(np1, k) * std::sin(phi - a));
          break;
        }
        const double p = W(t, r), q = W(r, k), s = W(t, k);
        const double g = (p * p + q * q - s * s) / (2 * q * p);
        if (std::fabs(g) > 1) continue;
        const double beta = std::acos(g);
        const double phi = X(t) == X(r) && Y(t) == Y(r) ? std::numbers::pi / 2 : std::atan2(X(t) - X(r), Y(t) - Y(r));
        // The two mirror positions across the base, where phi is the bearing of t from r, measured
        // from +y towards +x. With r at (0, 0), t at (0, 300), q = 400 and s = 500, beta is 90
        // degrees and the candidates are (-400, 0) and (400, 0).
        const double x1 = X(r) - q * std::sin(beta - phi), y1 = Y(r) + q * std::cos(beta - phi);
        const double x2 = X(r) - q * std::sin(-beta - phi), y2 = Y(r) + q * std::cos(-beta - phi);
        const double e1 = m_sum + Touching(k, x1, y1), e2 = m_sum + Touching(k, x2, y2);
        // When k is measured to t and r alone, both mirrors fit equally well. Errors are compared
        // in whole percents, so 3.2 and 3.9 count as a tie for the index rule below.
        const double w1 = std::trunc(e1), w2 = std::trunc(e2);
        // Equal whole parts are decided by the order of the indices, not by the fractions.
        const bool first = w1 != w2 ? w1 <= w2 : (r < k && (t < r || t > k));
        Set(k, first ? x1 : x2, first ? y1 : y2);
        if (w2 < std::trunc(best) && (w1 == w2 || std::min(e1, e2) < best)) {
          best = e2;
          bestX = X(k);
          bestY = Y(k);
        }
        if (e2 < 0.01) {
          Place(k, X(k), Y(k));
          break;
        }
      }
    }
  }

  const DoubleRows& m_measured;
  const std::vector<AngleRecord>& m_angles;
  int m_n;
  DoubleRows m_working;
  std::vector<int> m_placed;
  std::vector<double> m_x, m_y;
  double m_sum = 0;
};

}  // namespace

bool PartialLayout::AllPlaced() const {
  // Also true for a layout without vertices.
  return std::all_of(placed.begin(), placed.end(), [](int p) { return p != 0; });
}

int PartialLayout::PlacedPrefix() const {
  // Flags 1, 1, 0, 1 give 2: a placed vertex after the first gap does not count.
  int count = 0;
  while (count < n && placed[static_cast<size_t>(count)]) ++count;
  return count;
}

PartialLayout PlacePartial(const DoubleRows& measured, const std::vector<AngleRecord>& angles, int n, bool sidesOnly) {
  n = std::min<int>(n, static_cast<int>(measured.size()));
  if (n < 1) return {};
  // Stands in for the given angles when sidesOnly is set. It must live as long as the placer,
  // which keeps a reference to it.
  const std::vector<AngleRecord> none(angles.size());
  Placer placer(measured, sidesOnly ? none : angles, n);
  placer.Run();
  return placer.Result();
}

double PartialScale(const PartialLayout& layout, int pictureWidth, int pictureHeight) {
  const double extent = layout.width > layout.height ? layout.width : layout.height;
  if (!(extent > 0)) return 1.0;
  // The 100 is Margin on both sides and has to change with it. A 600 by 400 picture and an extent
  // of 500 give 300 / 500 = 0.6; pairing the shorter picture side with the longer extent makes the
  // outline fit both ways.
  return (std::min(pictureWidth, pictureHeight) - 100) / extent;
}

QString PartialAngleText(const PartialLayout& layout, int i, int decimals) {
  const int n = layout.n;
  if (i < 0 || i >= n || n < 3) return {};
  const int p = i == 0 ? n - 1 : i - 1, q = i + 1 == n ? 0 : i + 1;
  const auto& x = layout.x;
  const auto& y = layout.y;
  auto at = [](int v) { return static_cast<size_t>(v); };
  if (!layout.placed[at(i)] || !layout.placed[at(p)] || !layout.placed[at(q)]) return {};
  const bool samePrevious = x[at(p)] == x[at(i)] && y[at(p)] == y[at(i)];
  const bool sameNext = x[at(q)] == x[at(i)] && y[at(q)] == y[at(i)];
  const double a1 = samePrevious ? 0.0 : std::atan2(y[at(p)] - y[at(i)], x[at(p)] - x[at(i)]);
  const double a2 = sameNext ? 0.0 : std::atan2(y[at(q)] - y[at(i)], x[at(q)] - x[at(i)]);
  // Counterclockwise turn from the previous side to the next. Directions of 170 and -100 degrees
  // differ by -270, which becomes 90; a reflex corner comes out above 180.
  double d = a2 - a1;
  if (d < 0) d += 2 * std::numbers::pi;
  return vls::FloatToSqlTextF(std::fabs(d) * 180.0 / std::numbers::pi, decimals, 16);
}

QString UnsolvedLine(const PartialLayout& layout, const PartialTexts& texts) {
  if (layout.n < 3) return {};
  QString list;
  for (int i = 0; i < layout.n; ++i)
    if (!layout.placed[static_cast<size_t>(i)]) list += vls::drawing::PointLabel(i, texts.numberLabels) + u' ';
  // Empty when every vertex is placed, so that the caption is not shown without a list.
  return list.isEmpty() ? QString() : texts.unsolvedCaption + list;
}

void DrawVertexMarker(vls::Canvas& canvas, int i, bool numberLabels, double originX, double originY, double scale,
                      double xi, double yi, double xp, double yp, double xn, double yn) {
  using vls::geo::ScreenCoord;
  const int sx = ScreenCoord(scale * xi), sy = ScreenCoord(scale * yi);
  const int px = ScreenCoord(originX + sx), py = ScreenCoord(originY - sy);
  canvas.Ellipse(px - 2, py - 2, px + 2, py + 2);
  const QString label = vls::drawing::PointLabel(i, numberLabels);
  const int w = canvas.TextWidth(label), h = canvas.TextHeight(label);
  double dx = 0, dy = 0;
  LabelOffset(xi, yi, xp, yp, xn, yn, w, h, 1.2, dx, dy);
  canvas.Brush.Style = vls::BrushStyle::Clear;
  canvas.TextOut(ScreenCoord(originX + sx + dx), ScreenCoord(originY - sy + dy), label);
  canvas.Brush.Style = vls::BrushStyle::Solid;
}

void PaintPartial(vls::Canvas& canvas, const PartialLayout& layout, int width, int height, const PartialTexts& texts) {
  const int n = layout.n;
  if (n < 1) return;
  canvas.Brush = {QColor(240, 240, 240), vls::BrushStyle::Solid};
  canvas.FillRect(0, 0, width, height);
  canvas.Brush.Color = QColor(vls::vcl::White);
  canvas.Pen = {QColor(0, 0, 255), 2, vls::PenStyle::Solid};
  canvas.Font.Name = QStringLiteral("Arial Cyr");
  canvas.Font.Size = 9;
  const double scale = PartialScale(layout, width, height);
  const double originX = Margin, originY = height - Margin;
  using vls::geo::ScreenCoord;
  // The scaled value is rounded before the margin is added, in step with DrawVertexMarker, so that
  // line ends and dots meet.
  auto px = [&](int i) { return ScreenCoord(scale * layout.x[static_cast<size_t>(i)]) + Margin; };
  auto py = [&](int i) { return height - Margin - ScreenCoord(scale * layout.y[static_cast<size_t>(i)]); };
  auto placed = [&](int i) { return layout.placed[static_cast<size_t>(i)] != 0; };

  if (n >= 3)
    for (int i = 0; i < n; ++i) {
      const int p = i == 0 ? n - 1 : i - 1, q = i + 1 == n ? 0 : i + 1;
      if (placed(i) && placed(q)) {
        canvas.MoveTo(px(i), py(i));
        canvas.LineTo(px(q), py(q));
      }
      // Both neighbours are needed because the label offset is worked out from their positions; a
      // placed vertex beside an unplaced one gets no dot or label.
      if (placed(i) && placed(p) && placed(q)) {
        const auto at = [](int v) { return static_cast<size_t>(v); };
        DrawVertexMarker(canvas, i, texts.numberLabels, originX, originY, scale, layout.x[at(i)], layout.y[at(i)],
                         layout.x[at(p)], layout.y[at(p)], layout.x[at(q)], layout.y[at(q)]);
      }
    }

  canvas.Font.Size = 10;
  canvas.Brush.Style = vls::BrushStyle::Clear;
  const QString unsolved = UnsolvedLine(layout, texts);
  if (!unsolved.isEmpty()) canvas.TextOut(10, 5, unsolved);
  // Only the unbroken run of placed vertices from 0 is tested, since an unplaced one may hold a
  // discarded trial position.
  const int prefix = layout.PlacedPrefix();
  if (prefix >= 1 && PolygonSelfIntersects(layout.x.data(), layout.y.data(), prefix, true)) {
    canvas.Font.Color = QColor(255, 0, 0);
    canvas.TextOut(10, 20,
                   texts.checkSelfCrossing ? texts.selfCrossing + u' ' + texts.crossingAdvice : texts.selfCrossing);
    canvas.Font.Color = QColor(vls::vcl::Black);
  }
  canvas.Brush.Style = vls::BrushStyle::Solid;
}

}  // namespace vls::editor
