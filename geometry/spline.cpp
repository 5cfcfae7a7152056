/*
 * Evaluates three kinds of smooth curve: an interpolating cubic spline y(x), a B-spline over
 * control points, and one coordinate of a cubic Bézier. For the interpolating spline, SetPoints
 * solves for the second derivatives once and stores one cubic per knot interval, and Eval then
 * only searches and computes. For the B-spline the setters fill points and knots, and each
 * Evaluate finds the span, refills the shared Basis buffer and blends Degree + 1 control points.
 */
#include "geometry/spline.h"

#include <vector>

void cubic_spline::SetPoints(const double* x, const double* y, unsigned count) {
  Segments.reset();
  Count = 0;
  if (count < 2 || !x || !y) return;
  const unsigned n = count;
  Segments = std::make_unique<SplineSegment[]>(n);
  Count = n;
  SplineSegment* s = Segments.get();
  for (unsigned i = 0; i < n; ++i) {
    s[i].x = x[i];
    s[i].a = y[i];
  }
  s[0].c = 0;

  // Forward sweep of the tridiagonal system for the second derivatives.
  std::vector<double> alpha(n - 1, 0.0), beta(n - 1, 0.0);
  // These outlive the loop because the closing formula for the last knot reuses the row computed
  // last. For knots 0, 1, 2 with values 0, 1, 0 that row is A = 1, C = 4, F = -12, and both later
  // second derivatives come out as -2.4.
  double A = 0, C = 0, F = 0;
  for (unsigned i = 1; i + 1 < n; ++i) {
    const double hi = x[i] - x[i - 1], hNext = x[i + 1] - x[i];
    A = hi;
    C = 2 * (hi + hNext);
    const double B = hNext;
    F = 6 * ((y[i + 1] - y[i]) / hNext - (y[i] - y[i - 1]) / hi);
    const double z = A * alpha[i - 1] + C;
    alpha[i] = -B / z;
    beta[i] = (F - A * beta[i - 1]) / z;
  }
  // The last knot takes the last row again; with two knots there is no row
  // and the ends stay straight.
  s[n - 1].c = n > 2 ? (F - A * beta[n - 2]) / (C + A * alpha[n - 2]) : 0.0;
  for (unsigned i = n - 2; i >= 1; --i) s[i].c = alpha[i] * s[i + 1].c + beta[i];
  // Record 0 gets no b or d, so Eval must never pick it.
  for (unsigned i = n - 1; i >= 1; --i) {
    const double h = x[i] - x[i - 1];
    s[i].d = (s[i].c - s[i - 1].c) / h;
    s[i].b = h * (2 * s[i].c + s[i - 1].c) / 6 + (y[i] - y[i - 1]) / h;
  }
}

double cubic_spline::Eval(double x) const {
  if (!Segments || Count < 2) return 0;
  const SplineSegment* s = Segments.get();
  const unsigned n = Count;
  unsigned record;
  if (x <= s[0].x) {
    record = 1;
  } else if (x >= s[n - 1].x) {
    record = n - 1;
  } else {
    // Invariant: s[lo].x < x <= s[hi].x, so hi ends as the record anchored at the right end of the
    // interval.
    unsigned lo = 0, hi = n - 1;
    while (lo + 1 < hi) {
      const unsigned mid = lo + (hi - lo) / 2;
      if (x <= s[mid].x)
        hi = mid;
      else
        lo = mid;
    }
    record = hi;
  }
  const SplineSegment& r = s[record];
  const double dx = x - r.x;
  return r.a + (r.b + (r.c / 2 + r.d * dx / 6) * dx) * dx;
}

// ---------------------------------------------------------------- BSpline

BSpline::BSpline(int degree, int controlCount, int knotCount)
    : Degree(degree < 0 ? 0 : degree),
      ControlCount(controlCount < 0 ? 0 : controlCount),
      KnotCount(knotCount < 0 ? 0 : knotCount),
      ControlPoints(std::size_t(ControlCount)),
      Knots(std::size_t(KnotCount), 0.0),
      Basis(std::size_t(Degree) + 1, 0.0) {}

void BSpline::SetControlPoint(int i, double x, double y, double z) {
  if (i >= 0 && i < ControlCount) ControlPoints[std::size_t(i)] = Vector3D(x, y, z);
}

void BSpline::SetKnot(int i, double value) {
  if (i >= 0 && i < KnotCount) Knots[std::size_t(i)] = value;
}

int BSpline::FindSpan(double u) const {
  const int n = ControlCount - 1;
  const int p = Degree;
  // The search reads knots p to n + 1; without them there is no span.
  if (n < p || n + 1 >= KnotCount) return p;
  // The end of the curve belongs to the last span, otherwise u equal to the final knot would lie
  // in no half-open interval.
  if (u >= Knots[std::size_t(n + 1)]) return n;
  if (!(u >= Knots[std::size_t(p)])) return p;  // below the first span (or not a number)
  int low = p, high = n + 1;
  int mid = (low + high) / 2;
  while (u < Knots[std::size_t(mid)] || u >= Knots[std::size_t(mid + 1)]) {
    if (u < Knots[std::size_t(mid)])
      high = mid;
    else
      low = mid;
    const int next = (low + high) / 2;
    if (next == mid) break;  // a knot vector that is not non-decreasing
    mid = next;
  }
  return mid;
}

void BSpline::BasisFunctions(int span, double u) {
  const int p = Degree;
  if (span - p < 0 || span + p >= KnotCount) return;
  std::vector<double> left(std::size_t(p) + 1, 0.0), right(std::size_t(p) + 1, 0.0);
  Basis[0] = 1;
  for (int j = 1; j <= p; ++j) {
    left[std::size_t(j)] = u - Knots[std::size_t(span + 1 - j)];
    right[std::size_t(j)] = Knots[std::size_t(span + j)] - u;
    double saved = 0;
    for (int r = 0; r < j; ++r) {
      // The divisor is a knot distance that covers the span itself, so it is positive whenever the
      // span has length. Degree 1, knots 0, 0, 1, 1 and u = 0.25 give the weights 0.75 and 0.25.
      const double temp = Basis[std::size_t(r)] / (right[std::size_t(r + 1)] + left[std::size_t(j - r)]);
      Basis[std::size_t(r)] = saved + right[std::size_t(r + 1)] * temp;
      saved = left[std::size_t(j - r)] * temp;
    }
    Basis[std::size_t(j)] = saved;
  }
}

void BSpline::Evaluate(double u, double& x, double& y) {
  x = 0;
  y = 0;
  const int p = Degree;
  const int span = FindSpan(u);
  // BasisFunctions would return with the weights of an earlier call still in Basis, so an unusable
  // span has to stop here.
  if (span - p < 0 || span >= ControlCount || span + p >= KnotCount) return;
  BasisFunctions(span, u);
  Vector3D point;
  for (int j = 0; j <= p; ++j) point = point + ControlPoints[std::size_t(span - p + j)] * Basis[std::size_t(j)];
  x = point.x;
  y = point.y;
}

// The four weights sum to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
double CubicBezierAt(double p0, double p1, double p2, double p3, double t) {
  const double s = 1 - t;
  return s * s * s * p0 + 3 * s * s * t * p1 + 3 * s * t * t * p2 + t * t * t * p3;
}
