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

/// The contour and index of the point whose running number is `number`: the
/// points of all contours (rows) counted from 0 in contour order. False when
/// no point carries it.
bool FindRunningPoint(const std::vector<std::vector<double>>& rows, long long number, int& contour, int& index);

}  // namespace vls::construct
