/*
 * Measures the curved part of closed contours and counts their corners. Curves are first found
 * from the geometry when detection is on, otherwise the corner count comes from the curve vertex
 * count in the settings. Then a name is made for each side, and a non-empty list of chosen sides
 * replaces the lengths and counts found before. Sides are numbered from 0 straight through the
 * contours, and the names, the ticks and the chosen list share that numbering.
 */
#include "construct/cut/cutcurves.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vls::cut {

namespace {

struct SideRef {
  int contour = -1;
  int from = 0;
  int to = 0;
};

// Contour and vertices of side g; contour -1 when no side has that number.
SideRef FindSide(const Rows& x, long long g) {
  // `first` is the number of the contour's side 0. With contours of 4 and 3 vertices, side 6 falls
  // in contour 1 as i = 2, its last side, so it runs from vertex 2 back to vertex 0.
  long long first = 0;
  for (size_t c = 0; c < x.size(); ++c) {
    const auto n = static_cast<long long>(x[c].size());
    if (g >= first && g < first + n) {
      const int i = static_cast<int>(g - first);
      return {static_cast<int>(c), i, i + 1 < n ? i + 1 : 0};
    }
    first += n;
  }
  return {};
}

}  // namespace

CurveResult CountCurves(const Rows& x, const Rows& y, double sx, double sy, const CurveSettings& st,
                        bool numberLabels) {
  CurveResult r;
  r.curveVertexCount = st.curveVertexCount;
  // Contours without a partner in the other list are left out. Within a contour the size of x is
  // used for both, so y must hold at least as many vertices.
  const size_t contours = std::min(x.size(), y.size());
  long long total = 0;
  for (size_t c = 0; c < contours; ++c) total += static_cast<long long>(x[c].size());
  const auto pointList = [&st](size_t c) { return c < st.pointListContours.size() && st.pointListContours[c] != 0; };
  // The vertices of holes given point by point, which are no corners.
  long long pointListVertices = 0;
  for (size_t c = 0; c < contours; ++c)
    if (pointList(c)) pointListVertices += static_cast<long long>(x[c].size());

  auto edge = [&](size_t c, size_t i, size_t j, double& len, double& film) {
    const double dx = x[c][j] - x[c][i], dy = y[c][j] - y[c][i];
    len = std::hypot(dx, dy);
    // The scales apply to dx and dy before the length is taken, because they may differ: for dx 3,
    // dy 4, sx 2, sy 1 `len` is 5 and `film` about 7.21.
    film = std::hypot(dx * sx, dy * sy);
  };
  auto shownCount = [&](long long count) { return st.harpoonType == 3 ? 0 : static_cast<int>(count); };

  if (st.detect) {
    // A window that is negative, not a number or too large becomes 0 segments, which flags
    // nothing.
    const int w = st.window >= 0 && st.window < 1e6 ? static_cast<int>(std::trunc(st.window)) : 0;
    r.pointFlags.assign(contours, {});
    long long angles = 0;
    for (size_t c = 0; c < contours; ++c) {
      const size_t n = x[c].size();
      auto& flags = r.pointFlags[c];
      flags.assign(n, 0.0);
      // A window of w segments slides along the contour and flags its w starting vertices if no
      // segment is too long and no turn too sharp. A contour with fewer vertices than the window
      // gets no flags. With 10 vertices and a window of 4 the last start is 6, whose fourth
      // segment ends at vertex 0, hence the modulo.
      for (size_t s = 0; static_cast<double>(n) - st.window >= static_cast<double>(s) && s < n; ++s) {
        bool curve = true;
        double prevAngle = 0;
        for (int j = 0; j < w && curve; ++j) {
          const size_t from = (s + static_cast<size_t>(j)) % n;
          const size_t to = (s + static_cast<size_t>(j) + 1) % n;
          const double dx = x[c][to] - x[c][from], dy = y[c][to] - y[c][from];
          if (std::hypot(dx, dy) > st.maxSegment) curve = false;
          const double angle = (dx == 0 && dy == 0) ? 0.0 : std::atan2(dy, dx);
          if (j > 0) {
            double turn = angle - prevAngle;
            // Brings the turn into half a circle either way: from 170 to -170 degrees the
            // difference is -340, but the real turn is 20.
            if (turn > std::numbers::pi) turn -= 2 * std::numbers::pi;
            if (turn < -std::numbers::pi) turn += 2 * std::numbers::pi;
            if (std::fabs(turn) * 180.0 / std::numbers::pi > st.maxTurn) curve = false;
          }
          prevAngle = angle;
        }
        if (curve)
          for (int j = 0; j < w && s + static_cast<size_t>(j) < n; ++j) flags[s + static_cast<size_t>(j)] = 1.0;
      }
      // A run of flagged vertices counts as one corner, and so does each unflagged vertex. Flags 0
      // 1 1 1 0 give 3 corners and the length of the three edges that start at flagged vertices.
      const long long corner = pointList(c) ? 0 : 1;
      bool previous = false;
      double len = 0, film = 0;
      for (size_t i = 0; i < n; ++i) {
        if (flags[i] != 0.0) {
          if (previous) {
            edge(c, i - 1, i, len, film);
            r.length += len;
            r.lengthFilm += film;
          } else {
            angles += corner;
          }
          previous = true;
        } else {
          if (previous) {
            edge(c, i - 1, i, len, film);
            r.length += len;
            r.lengthFilm += film;
          }
          angles += corner;
          previous = false;
        }
      }
      // The loop adds an edge on reaching its end vertex, so the closing edge to vertex 0 is added
      // here.
      if (previous && n > 0) {
        edge(c, n - 1, 0, len, film);
        r.length += len;
        r.lengthFilm += film;
      }
    }
    // A total of 1 is what a single contour leaves when it is one curve all round, and that has no
    // corner.
    if (angles == 1) angles = 0;
    r.angleCount = shownCount(angles);
  } else {
    r.angleCount = shownCount(total - st.curveVertexCount);
  }

  // The curves list: one item per side.
  r.sideNames.reserve(static_cast<qsizetype>(total));
  long long g = 0;
  for (size_t c = 0; c < contours; ++c) {
    const auto n = static_cast<long long>(x[c].size());
    for (long long i = 0; i < n; ++i, ++g)
      r.sideNames.append(VertexLabel(static_cast<int>(g), numberLabels) +
                         VertexLabel(static_cast<int>(i + 1 < n ? g + 1 : g - i), numberLabels));
  }
  r.ticked.assign(static_cast<size_t>(total), false);

  if (st.chosenSides.isEmpty()) return r;

  // The sides the user chose replace what was found above.
  r.curveVertexCount = 0;
  r.length = 0;
  r.lengthFilm = 0;
  QString number;
  for (const QChar ch : st.chosenSides) {
    if (ch != u';') {
      number.append(ch);
      continue;
    }
    const QString text = number.trimmed();
    number.clear();
    if (text.isEmpty()) continue;
    bool ok = false;
    const long long side = text.section(u'.', 0, 0).toLongLong(&ok);
    if (!ok) continue;
    // A number that no side has is still kept in `chosen`, though it ticks nothing and adds no
    // length; the clamp makes it fit an int.
    r.chosen.push_back(static_cast<int>(std::clamp<long long>(side, -2147483647LL, 2147483647LL)));
    if (side >= 0 && side < total) r.ticked[static_cast<size_t>(side)] = true;
    const SideRef ref = FindSide(x, side);
    if (ref.contour < 0) continue;
    const auto c = static_cast<size_t>(ref.contour);
    double len = 0, film = 0;
    edge(c, static_cast<size_t>(ref.from), static_cast<size_t>(ref.to), len, film);
    r.length += len;
    r.lengthFilm += film;
    r.chosenSegments.push_back({x[c][ref.from], y[c][ref.from], x[c][ref.to], y[c][ref.to]});
  }
  // Sorting puts neighbouring sides next to each other, which the search for runs below depends
  // on.
  std::sort(r.chosen.begin(), r.chosen.end());
  if (r.chosen.empty()) {
    r.angleCount = shownCount(total - pointListVertices);
    return r;
  }

  // Runs of neighbouring curved sides; a run that closes over its contour's
  // first vertex counts that vertex once more.
  struct Run {
    int contour;
    long long count;
  };
  std::vector<Run> runs{{FindSide(x, r.chosen[0]).contour, 1}};
  long long wrap = 0;
  for (size_t k = 1; k < r.chosen.size(); ++k) {
    const long long cur = r.chosen[k], prev = r.chosen[k - 1];
    const SideRef a = FindSide(x, cur), b = FindSide(x, prev);
    if (cur - prev >= 2 || a.contour != b.contour)
      runs.push_back({a.contour, 1});
    else
      ++runs.back().count;
    // Sorted order splits a run that crosses vertex 0. In a lone contour of 12 sides, choosing 0,
    // 1 and 11 gives runs of 2 and 1; side 0 finds its last side 11 chosen too, so `wrap` becomes
    // 1 for the shared vertex 0.
    if (b.contour >= 0 && b.from == 0 && !pointList(static_cast<size_t>(b.contour))) {
      const long long last = prev + static_cast<long long>(x[static_cast<size_t>(b.contour)].size()) - 1;
      wrap += std::count(r.chosen.begin(), r.chosen.end(), last);
    }
  }
  long long inside = 0;
  for (const Run& run : runs) {
    // A hole given point by point has no corners to take curves from.
    if (run.contour >= 0 && pointList(static_cast<size_t>(run.contour))) continue;
    const long long size = run.contour >= 0 ? static_cast<long long>(x[static_cast<size_t>(run.contour)].size()) : 0;
    // Sides in a row share one vertex fewer than their number, so sides 3, 4 and 5 hold vertices 4
    // and 5 inside; of 12 vertices 10 remain corners. A run round the whole contour has no ends
    // and takes in all its vertices.
    inside += run.count >= size && size > 0 ? size : run.count - 1;
  }
  r.curveVertexCount = static_cast<int>(inside + pointListVertices);
  r.angleCount = shownCount(total - pointListVertices - inside - wrap);
  return r;
}

}  // namespace vls::cut
