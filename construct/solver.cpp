// Vertex coordinate solver, layout deviation and figure normalisation.

#include "construct/vlsconstructunit.h"

#include "construct/figures.h"
#include "construct/outline.h"
#include "geometry/geometralg.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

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

/// One measured pair i < j (D[i][j] > 0), in the order the error sums visit them.
struct Pair {
  int i;
  int j;
  double d;
};


/// The solver's working state for one call of SolveCoordinates.
class Solver {
public:
  Solver(const DoubleRows& D, DoubleRows& D2, const std::vector<AngleRecord>& A, std::vector<int>& placed, int N,
         bool crossCheck, int solveMode, CVLSConstruct& engine)
      : D_(D), D2_(D2), A_(A), placed_(placed), n_(N), crossCheck_(crossCheck), solveMode_(solveMode),
        engine_(engine), xw_(N), yw_(N), partners_(N) {
    for (int i = 0; i < n_; ++i)
      for (int j = i + 1; j < n_; ++j)
        if (D_[i][j] > 0) {
          pairs_.push_back({i, j, D_[i][j]});
          partners_[i].push_back({i, j, D_[i][j]});
          partners_[j].push_back({j, i, D_[i][j]});
        }
  }

  bool Run(std::vector<double>& X, std::vector<double>& Y, double& err);

private:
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
  bool EndPass(std::vector<double>& X, std::vector<double>& Y);
  void ChainPhase(std::vector<double>& X, std::vector<double>& Y);
  void PlaceChainVertex(int a, int b, int c, bool mirror);
  void ChainLayout(unsigned mask, int count);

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
    for (const Pair& pr : partners_[w]) {
      if (!placed_[pr.j]) continue;
      sum += Term(pr.d, c.x - xw_[pr.j], c.y - yw_[pr.j]);
      if (sum >= stop) break;
    }
    return sum;
  }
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

  std::vector<double> xw_, yw_;              ///< work coordinates of the current layout
  std::vector<Pair> pairs_;                  ///< measured pairs i < j, in order
  std::vector<std::vector<Pair>> partners_;  ///< per vertex: {self, partner, d}
  double placedErr_ = 0.0;                   ///< error over the pairs of placed vertices
  std::vector<int> placedList_;              ///< the placed vertices, ascending
  std::vector<std::pair<int, int>> touched_;  ///< work distances computed in this pass
  bool workCopied_ = false;
  double bestErr_ = kNoError;
  bool result_ = false;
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
  std::vector<int> cand;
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
  const bool angleMayFire =
      angles && ((AngleGiven(A_, p1) && d[p1][w] > 0 && placed_[p1] && placed_[p2]) ||
                 (AngleGiven(A_, q1) && d[q1][w] > 0 && placed_[q1] && placed_[q2]));
  const double floorErr = std::trunc(placedErr_);
  bool done = false;
  for (size_t ti = 0; ti < cand.size() && !done; ++ti) {
    const int t = cand[ti];
    for (size_t ui = 0; ui < cand.size(); ++ui) {
      const int u = cand[ui];
      if (u == t) continue;
      if (angles && (forward ? (fromPrevious(t, u) || fromNext(t, u)) : (fromNext(t, u) || fromPrevious(t, u)))) {
        placed_[w] = 1;
        anglePlaced = true;
        best = engine_.MeasureDeviation(D_, placed_, xw_, yw_, n_);
        done = true;
        break;
      }
      if (!(d[u][w] > 0 && d[t][w] > 0 && d[u][t] > 0)) continue;
      const double c = (d[u][t] * d[u][t] + d[t][w] * d[t][w] - d[u][w] * d[u][w]) / (2.0 * d[t][w] * d[u][t]);
      const double alpha = std::fabs(c) <= 1.0 ? std::acos(c) : std::numbers::pi;
      const double beta = Bearing(At(t), At(u));
      const double len = d[t][w];
      const Point c1{xw_[t] - len * std::sin(alpha - beta), yw_[t] + len * std::cos(alpha - beta)};
      const Point c2{xw_[t] - len * std::sin(-alpha - beta), yw_[t] + len * std::cos(-alpha - beta)};
      // A pair counts only when S2 stays below the whole part of the best sum
      // (then it is remembered) or below 0.01 (then it places w).
      const double s2 = ErrorWith(w, c2, std::max(std::trunc(best), 0.01));
      if (!(s2 < std::max(std::trunc(best), 0.01))) continue;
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
        if (changed) remembered = At(w);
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

bool Solver::Run(std::vector<double>& X, std::vector<double>& Y, double& err) {
  std::vector<int> diagonals(n_, 0);
  for (int i = 0; i < n_; ++i)
    for (int j = i + 2; j < n_; ++j)
      if (D_[i][j] > 0 && !(i == 0 && j == n_ - 1)) {
        ++diagonals[i];
        ++diagonals[j];
      }

  bool exact = false;
  for (int s = 0; s < 2 * n_ && !exact; ++s) {
    const bool forward = s < n_;
    const int v = forward ? s : 2 * n_ - 1 - s;
    const bool runs = forward ? (diagonals[v] > 0 || AngleGiven(A_, v))
                              : ((v > 0 && diagonals[v] > 0) || AngleGiven(A_, v));
    if (!runs) continue;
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
        progress = placed_[w] != 0;
      }
      if (progress) {
        ++placedCount;
        idle = 0;
      } else {
        ++idle;
      }
      w = Step(w, forward ? 1 : -1);
    }
    if (placedCount == n_) exact = EndPass(X, Y);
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
  Solver solver(D, D2, A, placed, N, crossCheck, SolveMode, *this);
  return solver.Run(X, Y, err);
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
