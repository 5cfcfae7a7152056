// Vertex coordinate solver, layout deviation and figure normalisation.

#include "construct/vlsconstructunit.h"

#include "construct/figures.h"
#include "construct/outline.h"
#include "construct/solveprogress.h"
#include "geometry/geometralg.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <limits>
#include <memory>
#include <mutex>
#include <numbers>
#include <thread>

namespace {

constexpr double kNoError = 100000.0;
constexpr double kHalfPi = std::numbers::pi / 2.0;

using vls::construct::Point;

bool AngleGiven(const std::vector<AngleRecord>& A, int i) {
  if (i < 0 || i >= static_cast<int>(A.size())) return false;
  const double f = A[i].flag;  // truncated to an integer it must be 1
  return f >= 1.0 && f < 2.0;
}

double GivenAngle(const std::vector<AngleRecord>& A, int i) { return A[i].angle; }

double Term(double measured, double dx, double dy) {
  return std::fabs(measured - std::sqrt(dx * dx + dy * dy)) * 100.0 / measured;
}

/// Bearing of b seen from a, from +y towards +x; pi/2 when they coincide.
double Bearing(const Point& a, const Point& b) {
  if (a.x == b.x && a.y == b.y) return kHalfPi;
  return std::atan2(b.x - a.x, b.y - a.y);
}

/// Direction of b seen from a (atan2(dy, dx)); pi/2 when they coincide.
double Direction(const Point& a, const Point& b) { return vls::construct::DirectionOr(a, b, kHalfPi); }

double Dist(const Point& a, const Point& b) { return std::hypot(a.x - b.x, a.y - b.y); }

/// The sine and cosine of Bearing(a, b) to a few units in the last place,
/// from the coordinates alone.
template <class Out>
void BearingNear(const Point& a, const Point& b, Out& out) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double r2 = dx * dx + dy * dy;
  if (std::isnormal(r2)) {
    const double r = std::sqrt(r2);
    out.sinBeta = dx / r;
    out.cosBeta = dy / r;
  } else {  // coincident, or out of the plain range: as the bearing gives it
    const double beta = Bearing(a, b);
    out.sinBeta = std::sin(beta);
    out.cosBeta = std::cos(beta);
  }
}

/// One measured pair i < j (D[i][j] > 0), in the order the error sums visit them.
struct Pair {
  int i;
  int j;
  double d;
};

/// What the workers of one parallel solve share. The passes are handed out in
/// their order; each pass's outcome is kept by its index, and the acceptance
/// then walks them in order as a single thread would.
struct SharedPasses {
  std::vector<int> starts;              ///< the passes that run, in order
  std::atomic<int> next{0};             ///< the index of the next pass to take
  std::atomic<double> bound{kNoError};  ///< lowest error of a whole, uncrossed layout so far
  std::atomic<int> stopAfter{INT_MAX};  ///< the first exact pass found (its start)
  std::atomic<bool> cancelled{false};
  std::atomic<int> finished{0};  ///< passes done
  std::mutex mutex;
  std::condition_variable done;
  int running = 0;  ///< helper threads still working (under mutex)

  struct Outcome {
    bool whole = false;    ///< every vertex placed
    bool crosses = false;  ///< the layout crosses itself
    double err = 0.0;
    std::vector<double> x, y;               ///< the layout, when whole and uncrossed
    std::vector<std::vector<double>> work;  ///< the work matrix, kept for the pass that may end the solve
    std::vector<int> placed;
  };
  std::vector<Outcome> outcomes;  ///< by index into starts

  void Lower(double err) {
    double seen = bound.load(std::memory_order_relaxed);
    while (err < seen && !bound.compare_exchange_weak(seen, err, std::memory_order_relaxed)) {
    }
  }
  void StopAfter(int start) {
    int seen = stopAfter.load(std::memory_order_relaxed);
    while (start < seen && !stopAfter.compare_exchange_weak(seen, start, std::memory_order_relaxed)) {
    }
  }
};

/// The solver's working state for one call of SolveCoordinates.
///
/// The sweeps try every pair of placed vertices as the base of a triangle for
/// the vertex they place and score both mirror positions against all of its
/// measured partners. What makes that affordable on fully measured rooms, with
/// the very same arithmetic and so the very same layouts:
///  - the first mirror position is scored only when the second one counts;
///  - a position is first judged from a point that needs no inverse cosine,
///    sine, cosine or arc tangent: the sine and cosine of the triangle angle
///    come from its cosine by a square root, those of the bearing from the
///    coordinates (kept per pair and pass); only a position this bound
///    (see SurelyNotBelow) cannot rule out is computed and scored as written;
///  - a pass is given up once its error has passed the best whole layout, as
///    it could no longer be accepted (the last pass that runs always ends, as
///    it leaves the work matrix and the placed flags to the caller);
///  - on large rooms the passes, which do not depend on each other, are shared
///    among the processor's threads and their outcomes accepted in order
///    afterwards (see RunShared).
class Solver {
 public:
  Solver(const DoubleRows& D, DoubleRows& D2, const std::vector<AngleRecord>& A, std::vector<int>& placed, int N,
         bool crossCheck, int solveMode, CVLSConstruct& engine, vls::construct::SolveProgress* progress)
      : D_(D),
        D2_(D2),
        A_(A),
        placed_(placed),
        n_(N),
        crossCheck_(crossCheck),
        solveMode_(solveMode),
        engine_(engine),
        xw_(N),
        yw_(N),
        partner_(static_cast<size_t>(N) * N, 0.0),
        partnerScale_(static_cast<size_t>(N) * N, 0.0),
        progress_(progress) {
    if (n_ <= kBearingMemoMaxN) bearing_.resize(static_cast<size_t>(n_) * n_);
    for (int i = 0; i < n_; ++i)
      for (int j = i + 1; j < n_; ++j)
        if (D_[i][j] > 0) {
          pairs_.push_back({i, j, D_[i][j]});
          partner_[Cell(i, j)] = partner_[Cell(j, i)] = D_[i][j];
          partnerScale_[Cell(i, j)] = partnerScale_[Cell(j, i)] = 100.0 / D_[i][j] * (1.0 - 1e-14);
        }
  }

  bool Run(std::vector<double>& X, std::vector<double>& Y, double& err);
  bool Cancelled() const { return cancelled_; }

 private:
  /// Sine and cosine of the bearing of u from t, close to those of Bearing
  /// (see BearingNear), in the pass numbered `pass`.
  struct PairBearing {
    unsigned pass = 0;
    double sinBeta = 0.0, cosBeta = 0.0;
  };
  /// Rooms up to this size keep the bearings of their pairs (n^2 entries).
  static constexpr int kBearingMemoMaxN = 512;

  size_t Cell(int i, int j) const { return static_cast<size_t>(i) * n_ + j; }
  void StartPass(int v);
  void Place(int v) {
    if (placed_[v] && std::binary_search(placedList_.begin(), placedList_.end(), v)) return;
    placed_[v] = 1;
    placedList_.insert(std::lower_bound(placedList_.begin(), placedList_.end(), v), v);
  }
  void SetWork(int i, int j, double value) {
    D2_[i][j] = D2_[j][i] = value;
    touched_.push_back({i, j});
  }
  void ForwardStart(int v, int& w);
  void BackwardStart(int v, int& w);
  bool PlaceFromTriangle(int v, int q, int r, double sign);
  void PlaceFromAngle(int v, int q, int r, double turn);
  void Sweep(int w, bool forward);
  /// Runs the pass of start s (0..2N-1); true when it placed every vertex.
  /// `giveUpAbove` ends it early once its error passes that (see Run).
  bool RunPass(int s, bool mayGiveUp, double giveUpAbove);
  bool EndPass(std::vector<double>& X, std::vector<double>& Y);
  /// The passes shared among threads: each thread takes the next pass in
  /// order, and the outcomes are then accepted in order, so the layout is the
  /// one the passes one after another give.
  void RunShared(SharedPasses& shared, int lastPass);
  void Work(SharedPasses& shared, int lastPass);
  void AcceptShared(SharedPasses& shared, int lastPass, std::vector<double>& X, std::vector<double>& Y);
  void ChainPhase(std::vector<double>& X, std::vector<double>& Y);
  void PlaceChainVertex(int a, int b, int c, bool mirror);
  void ChainLayout(unsigned mask, int count);
  /// Asks the caller's progress whether to go on; `within` is the share of the
  /// current pass done.
  bool KeepGoing(double within);

  Point At(int i) const { return {xw_[i], yw_[i]}; }
  void Set(int i, const Point& p) {
    xw_[i] = p.x;
    yw_[i] = p.y;
  }
  /// Error of the layout over the measured pairs whose ends are both counted.
  template <class Flags>
  double LayoutError(const Flags& counted) const {
    double sum = 0.0;
    for (const Pair& pr : pairs_)
      if (counted[pr.i] && counted[pr.j]) sum += Term(pr.d, xw_[pr.i] - xw_[pr.j], yw_[pr.i] - yw_[pr.j]);
    return sum;
  }
  /// The error of the placed pairs plus the terms of the measured pairs that
  /// join w, at c, to a placed vertex. The sum stops growing once it reaches
  /// `stop`: it only grows, so a caller that needs to know whether it stays
  /// below `stop` need not add the rest.
  double ErrorWith(int w, const Point& c, double stop = std::numeric_limits<double>::infinity()) const {
    double sum = placedErr_;
    const double* dw = &partner_[Cell(w, 0)];
    for (int j : placedList_) {
      const double d = dw[j];
      if (!(d > 0)) continue;
      sum += Term(d, c.x - xw_[j], c.y - yw_[j]);
      if (sum >= stop) break;
    }
    return sum;
  }
  /// True when ErrorWith(w, c, stop) is surely not below `stop` for the
  /// position c computed as t + len (sin(alpha + beta), cos(alpha + beta)),
  /// judged from p, the same point computed from the sines and cosines of
  /// alpha and beta, which lies within `off` of c.
  bool SurelyNotBelow(int w, const Point& p, double off, double stop);
  /// Orders the placed partners of w by their terms at c, largest first.
  void OrderNearBest(int w, const Point& c);
  bool Crosses() const { return PolygonSelfIntersects(xw_.data(), yw_.data(), n_, crossCheck_); }
  void Accept(std::vector<double>& X, std::vector<double>& Y, double k) {
    std::copy(xw_.begin(), xw_.end(), X.begin());
    std::copy(yw_.begin(), yw_.end(), Y.begin());
    bestErr_ = k;
    result_ = true;
  }
  int Step(int i, int by) const { return ((i + by) % n_ + n_) % n_; }

  const DoubleRows& D_;
  DoubleRows& D2_;
  const std::vector<AngleRecord>& A_;
  std::vector<int>& placed_;
  const int n_;
  const bool crossCheck_;
  const int solveMode_;
  CVLSConstruct& engine_;

  std::vector<double> xw_, yw_;       ///< work coordinates of the current layout
  std::vector<Pair> pairs_;           ///< measured pairs i < j, in order
  std::vector<double> partner_;       ///< n x n: measured distance of i and j (i != j), else 0
  std::vector<double> partnerScale_;  ///< n x n: 100 / distance, a little low, for the bounds
  int lastDecider_ = -1;              ///< the partner that last ruled a position out
  std::vector<int> nearBest_;         ///< partners of the swept vertex, largest term at the best position first
  std::vector<int> nearBestOrder_;
  std::vector<double> nearBestTerm_;
  std::vector<PairBearing> bearing_;  ///< n x n by (t, u)
  std::vector<int> cand_;             ///< the base vertices of the current sweep
  std::vector<double> column_;        ///< the work distances to the swept vertex
  unsigned pass_ = 0;
  double placedErr_ = 0.0;                    ///< error over the pairs of placed vertices
  std::vector<int> placedList_;               ///< the placed vertices, ascending
  std::vector<std::pair<int, int>> touched_;  ///< work distances computed in this pass
  bool workCopied_ = false;
  double bestErr_ = kNoError;
  bool result_ = false;
  vls::construct::SolveProgress* progress_;
  double passShare_ = 0.0;  ///< share of the solve done when the current pass started
  bool cancelled_ = false;
  SharedPasses* shared_ = nullptr;  ///< set while the passes are shared among threads
  bool polls_ = true;               ///< this thread asks the caller's progress
  double lastShare_ = 0.0;          ///< the last share reported (never goes back)
};

void Solver::StartPass(int v) {
  std::fill(placed_.begin(), placed_.begin() + n_, 0);
  placedList_.clear();
  // D2 := D. After the first copy only the cells a pass computed differ.
  if (!workCopied_) {
    for (int i = 0; i < n_; ++i) std::copy(D_[i].begin(), D_[i].begin() + n_, D2_[i].begin());
    workCopied_ = true;
  } else {
    for (auto [i, j] : touched_) {
      D2_[i][j] = D_[i][j];
      D2_[j][i] = D_[j][i];
    }
  }
  touched_.clear();
  std::fill(xw_.begin(), xw_.end(), 0.0);
  std::fill(yw_.begin(), yw_.end(), 0.0);
  Set(v, {0.0, 0.0});
  ++pass_;
}

// Places r from the triangle v, q, r, with v at the origin and q on the +y
// axis, on the +x side (sign 1) or the -x side (sign -1). False when the
// triangle does not close.
bool Solver::PlaceFromTriangle(int v, int q, int r, double sign) {
  const auto& d = D2_;
  const double c = (d[v][r] * d[v][r] + d[v][q] * d[v][q] - d[q][r] * d[q][r]) / (2.0 * d[v][r] * d[v][q]);
  if (!(std::fabs(c) <= 1.0)) return false;
  const double alpha = std::acos(c);
  Set(r, {sign * d[v][r] * std::sin(alpha), d[v][r] * std::cos(alpha)});
  Place(r);
  return true;
}

// Places r at its measured distance from v (the origin) at the direction
// `turn` (atan2 form) and records its computed distance to q.
void Solver::PlaceFromAngle(int v, int q, int r, double turn) {
  const auto& d = D2_;
  Set(r, {d[v][r] * std::cos(turn), d[v][r] * std::sin(turn)});
  SetWork(q, r, Dist(At(q), At(r)));
  Place(r);
}

void Solver::ForwardStart(int v, int& w) {
  StartPass(v);
  int Q, R, F;
  if (v < n_ - 1) {
    Q = v + 1;
    R = v == 0 ? n_ - 1 : v - 1;
    F = v + 2 == n_ ? 0 : v + 2;
  } else {
    Q = 0;
    R = n_ - 2;
    F = 1;
  }
  const auto& d = D2_;
  Set(Q, {0.0, d[v][Q]});
  Place(v);
  Place(Q);
  w = F;
  if (d[Q][R] > 0 && d[v][R] > 0 && d[v][Q] > 0 && d[Q][F] > 0 && d[v][F] > 0 && d[R][F] > 0) {
    PlaceFromTriangle(v, Q, R, 1.0);
  } else if (AngleGiven(A_, v) && d[v][R] > 0) {
    PlaceFromAngle(v, Q, R, kHalfPi - GivenAngle(A_, v));
  } else if (d[Q][R] > 0 && d[v][R] > 0 && d[v][Q] > 0) {
    PlaceFromTriangle(v, Q, R, 1.0);
  }
}

// The backward pass walks the vertices downwards from v. Its start puts v at
// the origin and the vertex it walks towards (v - 1; 1 for v = 0) on the +y
// axis, as the sweeps expect, then places v's other neighbour from a given
// non-zero angle at v, or, when v has no given angle, from the triangle of v
// and its two neighbours. For v = 0 that neighbour is N - 1, placed as the
// forward start places it. For v > 0 it is v + 1, placed on the -x side, so
// that the outline turns at v - 1, v, v + 1 the way the forward start's
// R, v, Q does.
void Solver::BackwardStart(int v, int& w) {
  StartPass(v);
  const auto& d = D2_;
  const int axis = v > 0 ? v - 1 : 1;
  const int other = v > 0 ? (v == n_ - 1 ? 0 : v + 1) : n_ - 1;
  const double sign = v > 0 ? -1.0 : 1.0;
  Set(axis, {0.0, d[v][axis]});
  Place(v);
  Place(axis);
  w = v > 0 ? (v - 2 < 0 ? v - 2 + n_ : v - 2) : n_ - 2;
  if (placed_[other]) return;
  if (AngleGiven(A_, v)) {
    const double g = GivenAngle(A_, v);
    if (g != 0.0 && d[v][other] > 0) PlaceFromAngle(v, axis, other, kHalfPi - sign * g);
  } else if (d[axis][other] > 0 && d[v][other] > 0 && d[v][axis] > 0) {
    PlaceFromTriangle(v, axis, other, sign);
  }
}

void Solver::Sweep(int w, bool forward) {
  double best = kNoError;
  Point remembered{0.0, 0.0};
  bool anglePlaced = false;
  const int p1 = Step(w, -1), p2 = Step(w, -2);
  const int q1 = Step(w, 1), q2 = Step(w, 2);
  const bool angles = solveMode_ != 1;
  const auto& d = D2_;

  // Only placed vertices joined to w by a work distance, or next but one to it
  // along the outline, can take part in a rule; the others are passed over.
  std::vector<int>& cand = cand_;
  cand.clear();
  nearBest_.clear();
  for (size_t k = 0; k < placedList_.size(); ++k) {
    const int t = forward ? placedList_[k] : placedList_[placedList_.size() - 1 - k];
    if (d[t][w] > 0 || t == p1 || t == p2 || t == q1 || t == q2) cand.push_back(t);
  }

  auto samePair = [](int t, int u, int a, int b) { return (t == a && u == b) || (t == b && u == a); };
  // The given angle at p1 turns counter-clockwise from the side towards the
  // previous vertex to the side towards w; at q1 clockwise from the next.
  auto fromPrevious = [&](int t, int u) {
    if (!samePair(t, u, p1, p2) || !AngleGiven(A_, p1) || !(d[p1][w] > 0)) return false;
    const double beta = Direction(At(p1), At(p2)) + GivenAngle(A_, p1);
    Set(w, {xw_[p1] + d[p1][w] * std::cos(beta), yw_[p1] + d[p1][w] * std::sin(beta)});
    return true;
  };
  auto fromNext = [&](int t, int u) {
    if (!samePair(t, u, q1, q2) || !AngleGiven(A_, q1) || !(d[q1][w] > 0)) return false;
    const double beta = Direction(At(q1), At(q2)) - GivenAngle(A_, q1);
    Set(w, {xw_[q1] + d[q1][w] * std::cos(beta), yw_[q1] + d[q1][w] * std::sin(beta)});
    return true;
  };

  // Every sum S2 is at least the error of the placed pairs, so once the best
  // sum has come down to that whole percent no later pair can change the
  // outcome: the search stops there, unless an angle rule may still fire.
  const bool angleMayFire = angles && ((AngleGiven(A_, p1) && d[p1][w] > 0 && placed_[p1] && placed_[p2]) ||
                                       (AngleGiven(A_, q1) && d[q1][w] > 0 && placed_[q1] && placed_[q2]));
  const double floorErr = std::trunc(placedErr_);
  bool done = false;
  // A pair counts only when S2 stays below the whole part of the best sum
  // (then it is remembered) or below 0.01 (then it places w).
  double stop = std::max(std::trunc(best), 0.01);
  std::vector<double>& toW = column_;  // d[u][w]: the work matrix stays as it is during the search
  toW.resize(n_);
  for (int u : cand) toW[u] = d[u][w];
  for (size_t ti = 0; ti < cand.size() && !done; ++ti) {
    const int t = cand[ti];
    if (!KeepGoing(static_cast<double>(placedList_.size()) / n_)) return;
    const double len = d[t][w];
    const double xt = xw_[t], yt = yw_[t];
    const double off = (len + std::fabs(xt) + std::fabs(yt)) * 1e-13;
    PairBearing* bearingRow = bearing_.empty() ? nullptr : &bearing_[Cell(t, 0)];
    for (size_t ui = 0; ui < cand.size(); ++ui) {
      const int u = cand[ui];
      if (u == t) continue;
      if (angleMayFire && (forward ? (fromPrevious(t, u) || fromNext(t, u)) : (fromNext(t, u) || fromPrevious(t, u)))) {
        placed_[w] = 1;
        anglePlaced = true;
        best = engine_.MeasureDeviation(D_, placed_, xw_, yw_, n_);
        done = true;
        break;
      }
      const double duw = toW[u];
      if (!(duw > 0 && len > 0)) continue;
      const double dut = d[u][t];
      if (!(dut > 0)) continue;
      const double c = (dut * dut + len * len - duw * duw) / (2.0 * len * dut);
      // The sine and cosine of the angle at t, acos(c) (pi when c is out of
      // range), to a few units in the last place.
      const bool closes = std::fabs(c) <= 1.0;
      const double sinAlpha = closes ? std::sqrt((1.0 - c) * (1.0 + c)) : 0.0;
      const double cosAlpha = closes ? c : -1.0;
      PairBearing freshBearing;
      PairBearing& bearing = bearingRow ? bearingRow[u] : freshBearing;
      if (bearing.pass != pass_) {
        BearingNear(At(t), At(u), bearing);
        bearing.pass = pass_;
      }
      const Point near2{xt + len * (sinAlpha * bearing.cosBeta + cosAlpha * bearing.sinBeta),
                        yt + len * (cosAlpha * bearing.cosBeta - sinAlpha * bearing.sinBeta)};
      if (SurelyNotBelow(w, near2, off, stop)) continue;
      const double alpha = closes ? std::acos(c) : std::numbers::pi;
      const double beta = Bearing(At(t), At(u));
      const Point c2{xt - len * std::sin(-alpha - beta), yt + len * std::cos(-alpha - beta)};
      const double s2 = ErrorWith(w, c2, stop);
      if (!(s2 < stop)) continue;
      const Point c1{xt - len * std::sin(alpha - beta), yt + len * std::cos(alpha - beta)};
      const double s1 = ErrorWith(w, c1);
      const double whole1 = std::trunc(s1), whole2 = std::trunc(s2);
      bool first;
      if (whole1 == whole2) {
        first = forward ? ((u < t && t < w) || (t < w && w < u))
                        : ((u < w && w < t) || (w < t && t < u) || (t < u && u < w));
      } else {
        first = whole1 < whole2;
      }
      Set(w, first ? c1 : c2);
      if (whole2 < std::trunc(best)) {
        bool changed = true;
        if (whole1 == whole2) {
          best = s2;
        } else if (s2 < s1 && s2 < best) {
          best = s2;
        } else if (s1 < best) {
          best = s1;
        } else {
          changed = false;
        }
        if (changed) {
          remembered = At(w);
          OrderNearBest(w, remembered);
          stop = std::max(std::trunc(best), 0.01);
        }
      }
      if (s2 < 0.01) {
        placed_[w] = 1;
        done = true;
        break;
      }
      if (!angleMayFire && placedErr_ >= 0.01 && std::trunc(best) <= floorErr) {
        done = true;
        break;
      }
    }
  }

  if (best < 10000.0) {
    if (!anglePlaced) Set(w, remembered);
    for (int i : placedList_)
      if (D2_[i][w] == 0) SetWork(i, w, Dist(At(i), At(w)));
    placed_[w] = 1;
  }
  if (placed_[w]) {
    placedErr_ = ErrorWith(w, At(w));
    Place(w);
  }
}

// The terms at p differ from those at c by at most what moving the point by
// `off` and rounding can change them (bounded here with room to spare); the
// in-order sum of the terms at c can fall short of their exact sum only by
// its rounding (less than 1e-12 of it for any room this engine takes).
bool Solver::SurelyNotBelow(int w, const Point& p, double off, double stop) {
  constexpr double kRound = 1e-14;
  constexpr double kSumRound = 1.0 - 1e-12;
  if (!(stop > 0) || !std::isfinite(off)) return false;
  double low = placedErr_;
  if (!(low * kSumRound < stop)) return !std::isnan(low);
  const double* dw = &partner_[Cell(w, 0)];
  const double* scale = &partnerScale_[Cell(w, 0)];
  // What one partner j adds at least: its term less what the distance from c
  // to p and the rounding of both can change it by.
  auto add = [&](int j) {
    const double d = dw[j];
    const double dx = p.x - xw_[j], dy = p.y - yw_[j];
    const double r = std::sqrt(dx * dx + dy * dy);
    const double gap = std::fabs(d - r) * (1.0 - kRound) - (2.0 * off + kRound * (r + d));
    if (gap > 0) low += gap * scale[j];
    return low * kSumRound >= stop;
  };
  // The partner that ruled out the last position usually rules out the next;
  // near the best position so far, its largest terms come first.
  const int first = lastDecider_;
  if (first >= 0 && placed_[first] && dw[first] > 0 && add(first)) return true;
  for (int j : nearBest_.empty() ? placedList_ : nearBest_) {
    if (j == first || !(dw[j] > 0)) continue;
    if (add(j)) {
      lastDecider_ = j;
      return true;
    }
  }
  return false;
}

void Solver::OrderNearBest(int w, const Point& c) {
  nearBest_.clear();
  nearBestTerm_.clear();
  const double* dw = &partner_[Cell(w, 0)];
  for (int j : placedList_)
    if (dw[j] > 0) {
      nearBest_.push_back(j);
      nearBestTerm_.push_back(Term(dw[j], c.x - xw_[j], c.y - yw_[j]));
    }
  std::vector<int>& order = nearBestOrder_;
  order.resize(nearBest_.size());
  for (size_t k = 0; k < order.size(); ++k) order[k] = static_cast<int>(k);
  std::sort(order.begin(), order.end(), [&](int a, int b) { return nearBestTerm_[a] > nearBestTerm_[b]; });
  for (size_t k = 0; k < order.size(); ++k) order[k] = nearBest_[order[k]];
  nearBest_.swap(order);
}

bool Solver::KeepGoing(double within) {
  if (cancelled_) return false;
  if (shared_) {
    // Only the calling thread asks the caller; the others follow its answer.
    if (shared_->cancelled.load(std::memory_order_relaxed))
      cancelled_ = true;
    else if (polls_ && progress_) {
      const double share = static_cast<double>(shared_->finished.load(std::memory_order_relaxed)) /
                           static_cast<double>(shared_->starts.size());
      lastShare_ = std::max(lastShare_, std::min(share, 1.0));
      if (!progress_->Continue(lastShare_)) {
        cancelled_ = true;
        shared_->cancelled = true;
      }
    }
    return !cancelled_;
  }
  if (progress_ && !progress_->Continue(passShare_ + within / (2.0 * n_))) cancelled_ = true;
  return !cancelled_;
}

bool Solver::EndPass(std::vector<double>& X, std::vector<double>& Y) {
  const double k = LayoutError(placed_);
  if (!(k < 0.001 || k < bestErr_) || Crosses()) return false;
  Accept(X, Y, k);
  return k < 0.001;
}

// The triangle chain (0,1,2), (1,2,3), ... places vertex k + 2 with record k.
void Solver::PlaceChainVertex(int a, int b, int c, bool mirror) {
  if (AngleGiven(A_, b)) {
    // a turn from the bearing of the side a -> b
    const double beta = Bearing(At(a), At(b)) + GivenAngle(A_, b);
    Set(c, {xw_[b] + D_[b][c] * std::sin(beta), yw_[b] + D_[b][c] * std::cos(beta)});
    return;
  }
  const int q1 = Step(c, 1), q2 = Step(c, 2);
  if (a == q1 && b == q2 && AngleGiven(A_, q1)) {
    const double beta = Direction(At(q2), At(q1)) + GivenAngle(A_, q1);
    Set(c, {xw_[q1] + D_[q1][c] * std::cos(beta), yw_[q1] + D_[q1][c] * std::sin(beta)});
    return;
  }
  const double cs = (D_[a][c] * D_[a][c] + D_[b][a] * D_[b][a] - D_[b][c] * D_[b][c]) / (2.0 * D_[a][c] * D_[b][a]);
  const double alpha = std::fabs(cs) <= 1.0 ? std::acos(cs) : std::numbers::pi;
  const double beta = Bearing(At(a), At(b));
  const double len = D_[a][c];
  const double turn = mirror ? alpha - beta : -alpha - beta;
  Set(c, {xw_[a] - len * std::sin(turn), yw_[a] + len * std::cos(turn)});
}

void Solver::ChainLayout(unsigned mask, int count) {
  std::fill(xw_.begin(), xw_.end(), 0.0);
  std::fill(yw_.begin(), yw_.end(), 0.0);
  Set(1, {0.0, D_[1][0]});
  for (int k = 0; k < count; ++k) PlaceChainVertex(k, k + 1, k + 2, (mask >> k) & 1u);
}

// Every mirror combination of the chain is tried, in the order of the masks;
// among the layouts within 0.5 % that do not cross, the one of largest area
// wins. The layouts are computed depth first, so that masks sharing their
// first records share those placements, and their errors and areas kept by
// mask; the acceptance then runs over the masks in order and builds again only
// the layouts it has to test for crossing.
void Solver::ChainPhase(std::vector<double>& X, std::vector<double>& Y) {
  std::vector<char> covered(n_, 0);
  int coveredCount = 0;
  int count = 0;
  for (int i = 0; i < n_ - 2 && coveredCount < n_; ++i) {
    const double dab = D_[i][i + 1], dbc = D_[i + 1][i + 2], dac = D_[i][i + 2];
    if (!(dab > 0 && dbc > 0 && dac > 0)) continue;
    const double c = (dab * dab + dac * dac - dbc * dbc) / (2.0 * dac * dab);
    if (!(std::fabs(c) <= 1.0)) continue;
    for (int v = i; v <= i + 2; ++v)
      if (!covered[v]) {
        covered[v] = 1;
        ++coveredCount;
      }
    if (i != count) return;  // a gap: the chain cannot hold N - 2 records
    ++count;
  }
  if (coveredCount < n_ || count != n_ - 2 || count >= 17) return;

  // The error term of a measured pair is known once its later vertex is placed.
  std::vector<std::vector<size_t>> termsAt(n_);
  for (size_t p = 0; p < pairs_.size(); ++p) termsAt[pairs_[p].j].push_back(p);
  std::vector<double> terms(pairs_.size(), 0.0);
  auto computeTerms = [&](int v) {
    for (size_t p : termsAt[v]) {
      const Pair& pr = pairs_[p];
      terms[p] = Term(pr.d, xw_[pr.i] - xw_[pr.j], yw_[pr.i] - yw_[pr.j]);
    }
  };
  const unsigned masks = 1u << count;
  std::vector<double> errOf(masks), areaOf(masks);
  std::fill(xw_.begin(), xw_.end(), 0.0);
  std::fill(yw_.begin(), yw_.end(), 0.0);
  Set(1, {0.0, D_[1][0]});
  computeTerms(1);
  auto descend = [&](auto& self, int k, unsigned mask) -> void {
    if (k == count) {
      double err = 0.0;
      for (double t : terms) err += t;
      double area = 0.0;
      for (int i = 0; i < n_; ++i) {
        const int j = Step(i, 1);
        area += (xw_[j] - xw_[i]) * (yw_[i] + yw_[j]) / 2.0;
      }
      errOf[mask] = err;
      areaOf[mask] = std::fabs(area);
      return;
    }
    for (unsigned flag = 0; flag < 2; ++flag) {
      PlaceChainVertex(k, k + 1, k + 2, flag != 0);
      computeTerms(k + 2);
      self(self, k + 1, mask | (flag << k));
    }
  };
  descend(descend, 0, 0u);

  double largestArea = 0.0;
  for (unsigned mask = 0; mask < masks; ++mask) {
    const double err = errOf[mask];
    const bool wanted = err < 0.5 ? areaOf[mask] > largestArea : err < bestErr_;
    if (!wanted) continue;
    ChainLayout(mask, count);
    if (Crosses()) continue;
    if (err < 0.5) largestArea = areaOf[mask];
    Accept(X, Y, err);
  }
}

bool Solver::RunPass(int s, bool mayGiveUp, double giveUpAbove) {
  const bool forward = s < n_;
  const int v = forward ? s : 2 * n_ - 1 - s;
  int w = 0;
  if (forward) {
    ForwardStart(v, w);
  } else {
    BackwardStart(v, w);
  }
  placedErr_ = LayoutError(placed_);
  int placedCount = static_cast<int>(placedList_.size());
  // At most N^2 sweeps. A whole round of N sweeps that places nothing leaves
  // the state as it found it, so no later sweep can place anything either.
  const long limit = static_cast<long>(n_) * n_;
  int idle = 0;
  for (long sweep = 0; sweep < limit && placedCount < n_ && idle < n_; ++sweep) {
    bool progress = false;
    if (!placed_[w]) {
      Sweep(w, forward);
      if (cancelled_) break;
      progress = placed_[w] != 0;
    }
    if (progress) {
      ++placedCount;
      idle = 0;
      if (mayGiveUp && placedErr_ > 0.001 * (1.0 + 1e-9)) {
        // Shared passes also give up against the best layout another thread
        // found: one with a lower error, found later or earlier, means this
        // pass's layout is never the one accepted.
        const double above = shared_
                                 ? std::min(giveUpAbove, shared_->bound.load(std::memory_order_relaxed) * (1.0 + 1e-9))
                                 : giveUpAbove;
        if (placedErr_ > above) break;
      }
    } else {
      ++idle;
    }
    w = Step(w, forward ? 1 : -1);
  }
  return !cancelled_ && placedCount == n_;
}

void Solver::Work(SharedPasses& shared, int lastPass) {
  shared_ = &shared;
  for (;;) {
    const int index = shared.next.fetch_add(1, std::memory_order_relaxed);
    if (index >= static_cast<int>(shared.starts.size())) break;
    const int s = shared.starts[index];
    // Passes after an exact one are never reached one after another.
    if (s > shared.stopAfter.load(std::memory_order_relaxed)) break;
    if (!KeepGoing(0.0)) break;
    const bool whole = RunPass(s, s != lastPass, kNoError);
    if (cancelled_) break;
    SharedPasses::Outcome& out = shared.outcomes[index];
    out.whole = whole;
    if (whole) {
      out.err = LayoutError(placed_);
      out.crosses = Crosses();
      if (!out.crosses) {
        out.x = xw_;
        out.y = yw_;
        shared.Lower(out.err);
        if (out.err < 0.001) shared.StopAfter(s);
      }
    }
    // The pass that may end the solve leaves its work matrix to the caller.
    if (s == lastPass || (whole && !out.crosses && out.err < 0.001)) {
      out.work.assign(D2_.begin(), D2_.begin() + n_);
      out.placed.assign(placed_.begin(), placed_.begin() + n_);
    }
    shared.finished.fetch_add(1, std::memory_order_relaxed);
  }
}

void Solver::RunShared(SharedPasses& shared, int lastPass) {
  shared.outcomes.resize(shared.starts.size());
  const int helpers = static_cast<int>(std::min<size_t>(
      {static_cast<size_t>(std::thread::hardware_concurrency()) - 1, size_t{7}, shared.starts.size() - 1}));
  // Each helper has its own work matrix, flags and solver state; the caller's
  // thread works too, and alone asks the caller's progress.
  struct Helper {
    DoubleRows work;
    std::vector<int> placed;
    std::unique_ptr<Solver> solver;
  };
  std::vector<Helper> helperState(static_cast<size_t>(std::max(helpers, 0)));
  std::vector<std::thread> threads;
  shared.running = static_cast<int>(helperState.size());
  for (Helper& h : helperState) {
    h.work.assign(n_, std::vector<double>(n_, 0.0));
    h.placed.assign(n_, 0);
    h.solver = std::make_unique<Solver>(D_, h.work, A_, h.placed, n_, crossCheck_, solveMode_, engine_, nullptr);
    h.solver->polls_ = false;
    threads.emplace_back([&shared, &h, lastPass] {
      h.solver->Work(shared, lastPass);
      std::lock_guard<std::mutex> lock(shared.mutex);
      --shared.running;
      shared.done.notify_all();
    });
  }
  Work(shared, lastPass);
  // While the helpers finish their passes the caller's progress is still
  // asked, so a stop is taken at once.
  {
    std::unique_lock<std::mutex> lock(shared.mutex);
    while (shared.running > 0) {
      if (shared.done.wait_for(lock, std::chrono::milliseconds(20), [&] { return shared.running == 0; })) break;
      lock.unlock();
      KeepGoing(0.0);
      lock.lock();
    }
  }
  for (std::thread& t : threads) t.join();
  if (shared.cancelled) cancelled_ = true;
  shared_ = nullptr;
}

void Solver::AcceptShared(SharedPasses& shared, int lastPass, std::vector<double>& X, std::vector<double>& Y) {
  // The acceptance of the passes one after another (see EndPass), over the
  // outcomes in order; a pass given up could not have been accepted.
  const SharedPasses::Outcome* last = nullptr;
  for (size_t i = 0; i < shared.starts.size(); ++i) {
    const int s = shared.starts[i];
    if (s > shared.stopAfter.load()) break;
    const SharedPasses::Outcome& out = shared.outcomes[i];
    if (s == lastPass) last = &out;
    if (!out.whole || out.crosses || !(out.err < 0.001 || out.err < bestErr_)) continue;
    std::copy(out.x.begin(), out.x.end(), X.begin());
    std::copy(out.y.begin(), out.y.end(), Y.begin());
    xw_ = out.x;
    yw_ = out.y;
    bestErr_ = out.err;
    result_ = true;
    if (out.err < 0.001) {
      last = &out;
      break;
    }
  }
  if (last && !last->work.empty()) {
    for (int i = 0; i < n_; ++i) std::copy(last->work[i].begin(), last->work[i].begin() + n_, D2_[i].begin());
    std::copy(last->placed.begin(), last->placed.end(), placed_.begin());
  }
}

bool Solver::Run(std::vector<double>& X, std::vector<double>& Y, double& err) {
  std::vector<int> diagonals(n_, 0);
  for (int i = 0; i < n_; ++i)
    for (int j = i + 2; j < n_; ++j)
      if (D_[i][j] > 0 && !(i == 0 && j == n_ - 1)) {
        ++diagonals[i];
        ++diagonals[j];
      }

  auto runs = [&](int s) {
    const bool forward = s < n_;
    const int v = forward ? s : 2 * n_ - 1 - s;
    return forward ? (diagonals[v] > 0 || AngleGiven(A_, v)) : ((v > 0 && diagonals[v] > 0) || AngleGiven(A_, v));
  };
  int lastPass = -1;
  for (int s = 0; s < 2 * n_; ++s)
    if (runs(s)) lastPass = s;

  SharedPasses shared;
  if (n_ >= engine_.ParallelSolveFrom && std::thread::hardware_concurrency() > 1)
    for (int s = 0; s < 2 * n_; ++s)
      if (runs(s)) shared.starts.push_back(s);
  if (shared.starts.size() > 1) {
    RunShared(shared, lastPass);
    if (!cancelled_) AcceptShared(shared, lastPass, X, Y);
  } else {
    bool exact = false;
    for (int s = 0; s < 2 * n_ && !exact; ++s) {
      if (!runs(s)) continue;
      passShare_ = static_cast<double>(s) / (2.0 * n_);
      if (!KeepGoing(0.0)) break;
      // The pass error only grows as vertices are placed. Once it is above the
      // best layout's (beyond what summing in another order can change), the
      // pass can no longer be accepted; it is given up, unless it is the last
      // one, whose work matrix and placed flags the caller gets.
      const bool whole = RunPass(s, s != lastPass, bestErr_ * (1.0 + 1e-9));
      if (cancelled_) break;
      if (whole) exact = EndPass(X, Y);
    }
  }
  if (cancelled_) {
    // A stopped solve accepts nothing, whatever it had found.
    std::fill(X.begin(), X.begin() + n_, 0.0);
    std::fill(Y.begin(), Y.begin() + n_, 0.0);
    std::fill(placed_.begin(), placed_.begin() + n_, 0);
    err = kNoError;
    return false;
  }
  ChainPhase(X, Y);
  err = bestErr_;
  // Every vertex of an accepted layout has coordinates, whichever pass or
  // chain layout it came from.
  if (result_) std::fill(placed_.begin(), placed_.begin() + n_, 1);
  return result_;
}

}  // namespace

bool CVLSConstruct::SolveCoordinates(const DoubleRows& D, DoubleRows& D2, const std::vector<AngleRecord>& A,
                                     std::vector<int>& placed, std::vector<double>& X, std::vector<double>& Y,
                                     double& err, int N, bool crossCheck) {
  if (N <= 0) return false;
  if (static_cast<int>(X.size()) < N) X.resize(N);
  if (static_cast<int>(Y.size()) < N) Y.resize(N);
  if (static_cast<int>(placed.size()) < N) placed.resize(N);
  std::fill(X.begin(), X.begin() + N, 0.0);
  std::fill(Y.begin(), Y.begin() + N, 0.0);
  err = kNoError;
  bool shaped = static_cast<int>(D.size()) >= N;
  for (int i = 0; shaped && i < N; ++i) shaped = static_cast<int>(D[i].size()) >= N;
  if (N < 3 || !shaped) return false;
  if (static_cast<int>(D2.size()) < N) D2.resize(N);
  for (int i = 0; i < N; ++i)
    if (static_cast<int>(D2[i].size()) < N) D2[i].resize(N);
  SolveCancelled = false;
  Solver solver(D, D2, A, placed, N, crossCheck, SolveMode, *this, Progress);
  const bool ok = solver.Run(X, Y, err);
  SolveCancelled = solver.Cancelled();
  return ok;
}

double CVLSConstruct::MeasureDeviation(const DoubleRows& D, const std::vector<int>& placed,
                                       const std::vector<double>& X, const std::vector<double>& Y, int N) {
  const int n = std::min({N, static_cast<int>(D.size()), static_cast<int>(placed.size()), static_cast<int>(X.size()),
                          static_cast<int>(Y.size())});
  double sum = 0.0;
  for (int i = 0; i < n; ++i) {
    if (!placed[i]) continue;
    for (int j = i + 1; j < n; ++j) {
      if (!placed[j] || j >= static_cast<int>(D[i].size()) || !(D[i][j] > 0)) continue;
      sum += Term(D[i][j], X[i] - X[j], Y[i] - Y[j]);
    }
  }
  return sum;
}

void CVLSConstruct::NormalizeFigure(bool flag, int count) {
  if (flag) vls::construct::StandardPosition(FigureVertexX, FigureVertexY, count >= 4);
}
