#pragma once
// Plane-geometry routines on points and lines given as doubles (units of the
// caller, angles in radians), and the polygon self-intersection test.

#include <QList>

class Cgeometralg {
public:
    struct Point {
        double x = 0;
        double y = 0;
    };
    // A·x + B·y + C = 0
    struct Line {
        double A = 0;
        double B = 0;
        double C = 0;
    };

    Cgeometralg() = default;

    // a·d - b·c
    double Cross(double a, double b, double c, double d) const;
    double Distance(double x1, double y1, double x2, double y2) const;
    // A = y1 - y2, B = x2 - x1, C = x1·y2 - x2·y1
    void LineByPoints(double x1, double y1, double x2, double y2, Line &line) const;
    // Turning angle at P2 from P1->P2 to P2->P3 in (-π, π], positive to the
    // left; 0 when P1 = P2 or P2 = P3.
    double SignedAngle(double x1, double y1, double x2, double y2, double x3, double y3) const;
    // Whether a point already on the segment's line lies within the segment.
    bool PointOnSegment(double x1, double y1, double x2, double y2, const Point &point) const;
    // False for (nearly) parallel lines, leaving `point` as it was.
    bool IntersectLines(const Line &line1, const Line &line2, Point &point) const;
    // The line through `point` perpendicular to `line`.
    void PerpendicularLine(const Line &line, const Point &point, Line &result) const;
    // The nearest foot of a perpendicular from `origin` onto a side of the
    // closed polylines (xs[k][j], ys[k][j]) lying within π/4 of `direction`.
    bool SweepPolylines(const QList<QList<double>> &xs, const QList<QList<double>> &ys, const Point &origin,
                        Point &point, double direction) const;
};

// Whether two non-adjacent sides of the closed polygon of the first `count`
// points cross or touch; false at once when `check` is false. Side i joins
// points i and i + 1, the last side closes to point 0; the first and the
// closing side meet at point 0 and are not compared.
//
// Sides are tested as true segments (both x and y ranges), so a horizontal
// side meets only what actually reaches it.
bool PolygonSelfIntersects(const double *x, const double *y, int count, bool check);
// The same over arrays; count is limited to the shorter array.
bool PolygonSelfIntersects(const QList<double> &x, const QList<double> &y, int count, bool check);
// Callers pass (x, y, count, check): the swapped order would compile silently.
bool PolygonSelfIntersects(const double *x, const double *y, bool check, int count) = delete;
bool PolygonSelfIntersects(const QList<double> &x, const QList<double> &y, bool check, int count) = delete;

namespace vls::geo {
// Whether the closed segments P1-P2 and P3-P4 have a point in common.
bool SegmentsMeet(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4);
} // namespace vls::geo
