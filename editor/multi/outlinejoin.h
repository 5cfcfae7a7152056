#pragma once
// The join of two room outlines: contour 2 laid against a chosen side of
// contour 1 ("Минус": inside, taken away; "Зеркальное": reflected beyond the
// side; "Плюс": turned round beyond the side), optionally shifted along the
// side and turned, and the joined outline walked from the joint vertices.
// A pure function of the two outlines and the control values.

#include <vector>

namespace vls::editor::multi {

struct Outline {
  std::vector<double> x, y;  // cm, in outline order
  int size() const { return static_cast<int>(x.size() < y.size() ? x.size() : y.size()); }
};

enum class JoinType { Minus = 0, Mirror = 1, Plus = 2 };

struct JoinControls {
  int side1 = 0;  // side s of contour 1 runs from vertex s to s+1 (the last back to 0)
  int side2 = 0;
  JoinType type = JoinType::Minus;
  double shift = 0;  // cm along side 1
  double turn = 0;   // degrees, a further turn of contour 2
  // Joint vertices chosen by hand (begin and end on each contour); an end
  // below 0 or equal to its begin takes the vertex before the begin.
  bool manual = false;
  int begin1 = 0, end1 = -1, begin2 = 0, end2 = -1;
};

struct JoinResult {
  bool joined = false;             // false: a contour has no side to join along
  Outline result;                  // the joined outline: meeting vertices merged, none on a straight run
  Outline contour1, contour2;      // as drawn: contour 2 placed; all three moved to non-negative coordinates
  int sideEnd1 = 0, sideEnd2 = 0;  // the end vertices of the two chosen sides
  int begin1 = 0, end1 = 0, begin2 = 0, end2 = 0;  // the joint vertices used
};

// Contour 2 is expected with its bounding box starting at (0, 0), as the
// window reads it. Vertices meet when their coordinates rounded to whole cm
// (halves to even) agree.
JoinResult JoinContours(const Outline& contour1, const Outline& contour2, const JoinControls& controls);

}  // namespace vls::editor::multi
