#pragma once
// Interpolating cubic spline, B-spline curve and cubic Bézier coordinate.

#include <memory>
#include <vector>

struct SplineSegment {
  double a = 0;  // value at the knot
  double b = 0;  // first-derivative coefficient
  double c = 0;  // second derivative at the knot
  double d = 0;  // third-derivative coefficient
  double x = 0;  // the knot
};

// y(x) through knots of strictly increasing x. Record i holds the cubic used
// between knot i - 1 and knot i, anchored at knot i. The last knot's second
// derivative comes from the last row of the system (not forced to 0); with
// two knots it is 0 (a straight line).
class cubic_spline {
 public:
  cubic_spline() = default;
  ~cubic_spline() = default;
  cubic_spline(const cubic_spline&) = delete;
  cubic_spline& operator=(const cubic_spline&) = delete;

  // Fewer than two knots leave the spline empty.
  void SetPoints(const double* x, const double* y, unsigned count);
  // 0 when nothing is built; outside the knots the end cubics continue.
  double Eval(double x) const;

  std::unique_ptr<SplineSegment[]> Segments;
  unsigned Count = 0;
};

struct Vector3D {
  double x = 0;
  double y = 0;
  double z = 0;
  Vector3D() = default;
  Vector3D(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
  Vector3D operator+(const Vector3D& o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vector3D operator*(double k) const { return {x * k, y * k, z * k}; }
};

// Non-rational B-spline of degree p over control points and a non-decreasing
// knot vector (ControlCount + p + 1 knots for a full curve).
class BSpline {
 public:
  BSpline(int degree, int controlCount, int knotCount);

  void SetControlPoint(int i, double x, double y, double z);
  void SetKnot(int i, double value);
  // The knot span holding u; a u below knot[p] gives p, one at or beyond
  // knot[n + 1] gives n (n = ControlCount - 1).
  int FindSpan(double u) const;
  // Fills Basis with the p + 1 non-zero basis functions at u.
  void BasisFunctions(int span, double u);
  // The curve point at u; outside a usable knot vector the point is (0, 0).
  void Evaluate(double u, double& x, double& y);

  int Degree = 0;
  int ControlCount = 0;
  int KnotCount = 0;
  std::vector<Vector3D> ControlPoints;
  std::vector<double> Knots;
  std::vector<double> Basis;
};

// (1 - t)³·p0 + 3·(1 - t)²·t·p1 + 3·(1 - t)·t²·p2 + t³·p3
double CubicBezierAt(double p0, double p1, double p2, double p3, double t);
