#pragma once
// Operations on a polygon given as two coordinate arrays (cm, y axis up).

#include <vector>

namespace vls::construct {

/// Turns the polygon about its vertex 0 so that vertex 1 lies straight above
/// it (when the first side already points straight up nothing moves, not even
/// to the origin; otherwise vertex 0 goes to the origin). With
/// `mirrorToClockwise` a counter-clockwise polygon is then mirrored in the
/// vertical line through vertex 0, which keeps vertices 0 and 1 in place.
void StandardPosition(std::vector<double>& x, std::vector<double>& y, bool mirrorToClockwise);

}  // namespace vls::construct
