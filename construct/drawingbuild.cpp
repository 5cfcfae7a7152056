// The drawing build: coordinates of the room outline from the coordinate text
// or from the solver, standard position, the element records applied one after
// another, the final position and the seam step.

#include "construct/vlsconstructunit.h"

#include "construct/figures.h"
#include "construct/outline.h"
#include "construct/textnumbers.h"
#include "geometry/lineshape.h"
#include "geometry/shape.h"
#include "platform/numtext.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kHalfPi = std::numbers::pi / 2.0;

/// Kinds applied in the post-record step of a record pass.
enum EditKind { kCornerRemoval = 10, kPointShift = 12, kContourShift = 13, kContourRotation = 14, kSideShift = 18 };
constexpr int kWallShift = 56;

/// Whether the side from point i to the next point of the row is longer than
/// 1 cm after rounding its length to 4 decimals. A point that is not a number
/// never starts such a side, so it leaves the drawing in the clean-up.
bool StartsLongSide(const std::vector<double>& x, const std::vector<double>& y, size_t i) {
  if (!std::isfinite(x[i]) || !std::isfinite(y[i])) return false;
  const size_t j = i + 1 == x.size() ? 0 : i + 1;
  const double dx = x[j] - x[i], dy = y[j] - y[i];
  return vls::RoundHalfEven(std::sqrt(dx * dx + dy * dy), 4) > 1.0;
}

/// Rows of the points that start a side longer than 1 cm (rows may become empty).
void KeepLongSides(const DoubleRows& x, const DoubleRows& y, DoubleRows& ox, DoubleRows& oy, int skipRow) {
  ox.clear();
  oy.clear();
  for (size_t c = 0; c < x.size(); ++c) {
    if (static_cast<int>(c) == skipRow) continue;
    std::vector<double> rx, ry;
    for (size_t i = 0; i < x[c].size(); ++i) {
      if (!StartsLongSide(x[c], y[c], i)) continue;
      rx.push_back(x[c][i]);
      ry.push_back(y[c][i]);
    }
    ox.push_back(std::move(rx));
    oy.push_back(std::move(ry));
  }
}

}  // namespace

bool CVLSConstruct::BuildDrawing(const QString& measureText, const QString& flipText, const QString& coordText,
                                 int steps, bool crossCheck) {
  Q_UNUSED(flipText);  // every caller passes an empty text
  using vls::construct::ReadReal;
  using vls::construct::RecordTag;
  BuildFlag = crossCheck;
  SeamShapes.clear();
  // Nothing of an earlier build survives, not even when this one fails.
  ContourX.clear();
  ContourY.clear();
  WorkContourX.clear();
  WorkContourY.clear();
  RotContourX.clear();
  RotContourY.clear();
  PointIndex.clear();
  CutoutPerimeter = 0.0;
  if (!ParseMeasureText(measureText)) return false;
  const int n = VertexCount;
  if (n < 1) return false;
  VertexX.assign(n, 0.0);
  VertexY.assign(n, 0.0);
  CoordKnown.assign(n, 0);

  bool ready = false;
  if (coordText.size() > 2) {
    int k = 0;
    bool isX = true;
    qsizetype start = 0;
    for (qsizetype i = 0; i < coordText.size(); ++i) {
      if (coordText[i] != u';') continue;
      QString piece = coordText.mid(start, i - start);
      start = i + 1;
      piece.replace(u',', u'.');
      const double v = ReadReal(piece);
      if (k < n) {
        if (isX) {
          VertexX[k] = v;
          VertexY[k] = 0.0;
        } else {
          VertexY[k] = v;
          CoordKnown[k] = 1;
          ++k;
        }
      }
      isX = !isX;
    }
    ready = std::all_of(CoordKnown.begin(), CoordKnown.end(), [](int f) { return f == 1; });
    if (!ready) std::fill(CoordKnown.begin(), CoordKnown.end(), 0);
  }

  if (!ready) {
    DoubleRows d(n), d2(n);
    for (int i = 0; i < n; ++i) {
      d[i].assign(Distances[i].begin(), Distances[i].begin() + n);
      d2[i] = d[i];
    }
    std::vector<AngleRecord> a(n);
    for (int i = 0; i < n; ++i)
      if (AngleTable[i].flag == 1.0) a[i] = {1.0, AngleTable[i].angle};
    std::vector<int> placed(n, 0);
    std::vector<double> x(n, 0.0), y(n, 0.0);
    double err = 100000.0;
    if (!SolveCoordinates(d, d2, a, placed, x, y, err, n, BuildFlag)) return false;
    for (int i = 0; i < n; ++i) {
      if (placed[i] != 0) CoordKnown[i] = 1;
      VertexX[i] = x[i];
      VertexY[i] = y[i];
    }
  }

  // Vertex 0 at the origin, vertex 1 on the positive y axis, and clockwise
  // (y up) for more than three vertices.
  vls::construct::StandardPosition(VertexX, VertexY, n > 3);

  ContourX = {VertexX};
  ContourY = {VertexY};
  WorkContourX = ContourX;
  WorkContourY = ContourY;

  // The first record (normally "Last=") is never applied.
  for (qsizetype r = 1; r < Records.size(); ++r)
    if (RecordTag(Records[r]) == u"Form") ApplyRecord(Records[r], steps);

  double minX = 1000000.0, minY = 1000000.0;
  for (size_t c = 0; c < ContourX.size(); ++c)
    for (size_t i = 0; i < ContourX[c].size(); ++i) {
      minX = std::min(minX, ContourX[c][i]);
      minY = std::min(minY, ContourY[c][i]);
    }
  for (size_t c = 0; c < ContourX.size(); ++c)
    for (size_t i = 0; i < ContourX[c].size(); ++i) {
      ContourX[c][i] -= minX;
      ContourY[c][i] -= minY;
    }

  int k = 0;
  for (size_t c = 0; c < ContourX.size(); ++c)
    for (size_t i = 0; i < ContourX[c].size(); ++i) PointIndex.push_back({k++, static_cast<int>(c), static_cast<int>(i)});

  for (const QString& record : std::as_const(Records))
    if (RecordTag(record) == u"Shov") {
      ApplySeams(vls::construct::TrimRecord(record).toString());
      break;
    }
  return true;
}

// One record pass: the points of the work contours are copied into the result
// contours, the record's figure is built where the walk reaches its point, the
// per-contour steps run after each contour, then the post-record step cleans up.
void CVLSConstruct::ApplyRecord(const QString& record, int steps) {
  // A record cut short before a token leaves that token at -1: no point and no
  // figure carries it, so such a record only passes through the clean-up.
  int number = 0, kind = -1, t2 = -1, t3 = -1, t4 = -1;
  const int valueCount = ParseNumberList(record, number, kind, t2, t3, t4);
  RecordPass pass{kind, t2, t3, t4, valueCount, steps};

  int running = 0;
  const size_t contours = WorkContourX.size();
  for (size_t h = 0; h < contours; ++h) {
    int inserted = 0;
    const size_t points = WorkContourX[h].size();
    for (size_t m = 0; m < points; ++m) {
      if (running == t4) {
        inserted += ApplyFigure(pass, static_cast<int>(h), static_cast<int>(m));
      } else if (m + inserted < ContourX[h].size()) {
        ContourX[h][m + inserted] = WorkContourX[h][m];
        ContourY[h][m + inserted] = WorkContourY[h][m];
      }
      ++running;
    }
    if (kind == kWallShift) ApplyWallShift(static_cast<int>(h), t4);
    ApplyContourFigure(pass, static_cast<int>(h));
  }

  DoubleRows tx, ty;
  KeepLongSides(ContourX, ContourY, tx, ty, -1);
  ApplyPostRecordEdits(kind, t4, valueCount, tx, ty);
  if (kind == kCornerRemoval) {
    int s = 0;
    for (size_t c = 0; c < tx.size(); ++c) {
      std::vector<double> rx, ry;
      for (size_t i = 0; i < tx[c].size(); ++i, ++s) {
        if (s == t4) continue;
        rx.push_back(tx[c][i]);
        ry.push_back(ty[c][i]);
      }
      tx[c] = std::move(rx);
      ty[c] = std::move(ry);
    }
  }
  ContourX = std::move(tx);
  ContourY = std::move(ty);
  KeepLongSides(ContourX, ContourY, tx, ty, pass.contourMark);
  ContourX.clear();
  ContourY.clear();
  for (size_t c = 0; c < tx.size(); ++c) {
    if (tx[c].size() <= 2) continue;
    ContourX.push_back(std::move(tx[c]));
    ContourY.push_back(std::move(ty[c]));
  }
  WorkContourX = ContourX;
  WorkContourY = ContourY;
}

void CVLSConstruct::ApplyPostRecordEdits(int kind, int t4, int valueCount, DoubleRows& tx, DoubleRows& ty) const {
  const double v0 = valueCount > 1 ? ValueBuffer[0] : 0.0;
  const double v1 = valueCount > 1 ? ValueBuffer[1] : 0.0;
  int row = 0, index = 0;
  switch (kind) {
  case kPointShift:
    if (vls::construct::FindRunningPoint(tx, t4, row, index)) {
      tx[row][index] += v0;
      ty[row][index] += v1;
    }
    break;
  case kSideShift:
    if (vls::construct::FindRunningPoint(tx, t4, row, index)) {
      const size_t next = index + 1 == static_cast<int>(tx[row].size()) ? 0 : index + 1;
      tx[row][index] += v0;
      ty[row][index] += v1;
      if (next != static_cast<size_t>(index)) {
        tx[row][next] += v0;
        ty[row][next] += v1;
      }
    }
    break;
  case kContourShift:
    if (t4 >= 0 && t4 < static_cast<int>(tx.size()))
      for (size_t i = 0; i < tx[t4].size(); ++i) {
        tx[t4][i] += v0;
        ty[t4][i] += v1;
      }
    break;
  case kContourRotation: {
    double cx = 0.0, cy = 0.0;
    if (vls::construct::FindRunningPoint(tx, t4, row, index)) {
      cx = tx[row][index];
      cy = ty[row][index];
    }
    const int k = vls::geo::TruncToInt(v0);
    if (k < 0 || k >= static_cast<int>(tx.size())) break;
    const double w = v1 * std::numbers::pi / 180.0;
    const double c = std::cos(w), s = std::sin(w);
    for (size_t i = 0; i < tx[k].size(); ++i) {
      const double px = tx[k][i] - cx, py = ty[k][i] - cy;
      tx[k][i] = cx + px * c - py * s;
      ty[k][i] = cy + px * s + py * c;
    }
    break;
  }
  default: break;
  }
}

// Kind 56: the walls of contour 0 from point A (running number t4) to point B
// (value 0) move parallel to themselves by the offset d (value 1) to the right
// of the direction of travel; A and B slide along their unshifted neighbours.
void CVLSConstruct::ApplyWallShift(int h, int t4) {
  int ca = 0, a = 0, cb = 0, b = 0;
  if (!vls::construct::FindRunningPoint(WorkContourX, t4, ca, a)) return;
  if (!vls::construct::FindRunningPoint(WorkContourX, vls::geo::TruncToInt(ValueBuffer[0]), cb, b)) return;
  const double d = ValueBuffer[1];
  if (ca != 0 || cb != 0 || h != 0 || a == b || !(d > 0)) return;
  const std::vector<double>& px = WorkContourX[0];
  const std::vector<double>& py = WorkContourY[0];
  const int n = static_cast<int>(px.size());
  auto at = [n](int i) { return ((i % n) + n) % n; };
  auto same = [&](int i, int j) { return px[at(i)] == px[at(j)] && py[at(i)] == py[at(j)]; };
  // A wall of zero length along the run, or next to its ends, has no direction
  // to slide along or to shift: such a record changes nothing.
  for (int g = a - 1;; ++g) {
    if (same(g, g + 1)) return;
    if (at(g + 1) == at(b + 1)) break;
  }
  const double dd = -d;
  ContourX[0].resize(n);
  ContourY[0].resize(n);
  // (No wall of the run has zero length, so the fallback never applies.)
  auto dir = [&](int i, int j) {
    return vls::construct::DirectionOr({px[at(i)], py[at(i)]}, {px[at(j)], py[at(j)]}, kHalfPi);
  };

  {  // the first point slides along its incoming wall onto the shifted outgoing wall
    const double o = dir(a, a + 1), u = dir(a, a - 1);
    const double sn = std::sin(u - o);
    double t;
    if (std::fabs(sn) > 0.05) {
      t = dd / sn;
    } else {
      t = (a > b && b != 0) ? dd : -dd;
    }
    ContourX[0][a] = px[a] + t * std::cos(u);
    ContourY[0][a] = py[a] + t * std::sin(u);
  }
  for (int g = at(a + 1); g != b; g = at(g + 1)) {  // middle points: the two shifted walls meet
    using vls::construct::Point;
    const double o1 = dir(g - 1, g) + kHalfPi, o2 = dir(g, g + 1) + kHalfPi;
    const int p = at(g - 1), q = at(g + 1);
    auto moved = [&](int i, double o) { return Point{px[i] + dd * std::cos(o), py[i] + dd * std::sin(o)}; };
    const Point q1 = moved(p, o1), q2 = moved(g, o1), r1 = moved(g, o2), r2 = moved(q, o2);
    Point shifted = q1;  // two vertical walls: the moved start of the wall before the point
    if (const auto meet = vls::construct::SlopeIntersection(q1, q2, r1, r2, 0.001)) {
      shifted = *meet;
    } else if (std::fabs(q1.x - q2.x) > 0.001) {
      shifted = q2;  // the two walls run on in one line: the point moves with them
    }
    ContourX[0][g] = shifted.x;
    ContourY[0][g] = shifted.y;
  }
  {  // the last point slides along its outgoing wall onto the shifted incoming wall
    const double o = dir(b, b + 1), u = dir(b, b - 1);
    const double sn = std::sin(u - o);
    const double t = std::fabs(sn) > 0.05 ? dd / sn : dd;
    ContourX[0][b] = px[b] + t * std::cos(o);
    ContourY[0][b] = py[b] + t * std::sin(o);
  }
}
