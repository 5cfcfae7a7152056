#pragma once
// The writer of an outline's measurement records and of the polygon record
// of an inner contour, shared by every window that turns drawn points back
// into a drawing text (the contour editor, the combined ceiling, the child
// drawings). Which diagonals are written is the caller's choice: a list of
// vertex pairs that one of the rules below gives, or any other.
//
// Lengths are written with four decimals and polygon values with two, "."
// as the separator in every locale.

#include <QString>

#include <vector>

namespace vls::geo {

struct VertexPair {
  int from = 0;
  int to = 0;
  bool operator==(const VertexPair&) const = default;
};

// The sides of an outline of n vertices: 0_1, 1_2, ... and the closing n-1_0.
std::vector<VertexPair> OutlineSides(int n);

// Which hubs the diagonal passes start from when the outline has 6 vertices
// or more: 0, n/3 and n/2 (the contour editor), or also n - n/3 (the child
// drawings of a multi-texture ceiling). Integer division throughout.
enum class HubSet { ThreeHubs, FourHubs };

// Diagonals in passes from hub vertices: for 4 or 5 vertices from 0 and n/2,
// from 6 vertices on from the hubs of `hubs`. A pass from e names every
// vertex f in increasing order except e and its direct neighbours e-1 and
// e+1 (not wrapped round, so the pass from 0 names n-1 too). Fewer than 4:
// none.
std::vector<VertexPair> HubPassDiagonals(int n, HubSet hubs = HubSet::ThreeHubs);

// Fans of diagonals: from vertex 0, then 1 (and 2 from 6 vertices on) to
// every vertex two or more further on (the pair 0, n-1 included). Fewer than
// 4 vertices: none.
std::vector<VertexPair> FanDiagonals(int n);

// The record order of a measured room: the side 0_1, the diagonals, then the
// sides 1_2 ... and the closing n-1_0.
std::vector<VertexPair> DiagonalsAfterFirstSide(int n, const std::vector<VertexPair>& diagonals);

// How a length is written: four decimals ("11.1803"), or rounded to two
// decimals (an exact half to the even neighbour) in the shortest form
// ("250", "250.13").
enum class LengthText { FourDecimals, TwoDecimalsShortest };

// The pairs i < j that a measured-distance matrix marks (an entry above 0 in
// either triangle), row by row; the pair (0, n-1) is written as n-1_0.
std::vector<VertexPair> MeasuredPairs(const std::vector<std::vector<double>>& distances, int n);

// "Last=n;" followed by "a_b=L;" for every pair, L the distance between the
// points a and b of the outline (cm, written as `lengths` says). Pairs naming
// a vertex outside the outline are left out.
QString MeasureRecordsText(const std::vector<double>& x, const std::vector<double>& y,
                           const std::vector<VertexPair>& pairs, LengthText lengths = LengthText::FourDecimals);

// The frame in which polygon values are measured: vertex A of the outline,
// the direction of side AB, and whether the room is built mirrored relative
// to the drawn points (the values then count the other side of AB as
// positive).
struct PolygonFrame {
  double ax = 0, ay = 0;
  double angle = 0;  // direction of AB, radians
  bool mirrored = false;
};

// The frame of points 0 and 1 of an outline (at least two points).
PolygonFrame FrameOfSide(const std::vector<double>& x, const std::vector<double>& y, bool mirrored);

// "Form<n>(15,2,M,0,M,v,u,...);": for every point the distance v from the
// line AB (right of A->B positive, y axis up; the left when mirrored) and the
// distance u along AB from A, two decimals.
QString PolygonRecordText(int elementNumber, const PolygonFrame& frame, const std::vector<double>& x,
                          const std::vector<double>& y);

// Whether a polygon runs counter-clockwise (y axis up): its signed area is
// positive.
bool CounterClockwise(const std::vector<double>& x, const std::vector<double>& y);

}  // namespace vls::geo
