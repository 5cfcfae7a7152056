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

/// Whether every value is a finite number. A drawing whose coordinates
/// overflowed (lengths near the largest double) or became "not a number"
/// cannot be shown, cut or stored: the builds refuse it.
bool AllFinite(const std::vector<double>& values);
bool AllFinite(const std::vector<std::vector<double>>& rows);

/// The contour and index of the point whose running number is `number`: the
/// points of all contours (rows) counted from 0 in contour order. False when
/// no point carries it.
bool FindRunningPoint(const std::vector<std::vector<double>>& rows, long long number, int& contour, int& index);

/// The clean-up that ends the pass of an element record, on the contours as
/// the record left them:
/// 1. every point is dropped whose side to the next point of its contour (the
///    last point's to point 0) is 1 cm or shorter, the length rounded to 4
///    decimals first unless `roundLengths` is false (a point that is not a
///    number is dropped too); in a cut-out given point by point (the rows set
///    in `pointListRows`, one flag per row), whose curve needs its short
///    sides, only a side of a tenth of a millimetre or less;
/// 2. the record's edits of finished points: point shift (kind 12), side shift
///    (18), contour shift (13, t4 the contour) and contour rotation (14, v0 the
///    contour, v1 degrees about point t4) by v0 and v1, which a record of
///    fewer than two values does not give (its edit is then by 0); the
///    removed corner (10) leaves out point t4; running numbers count the
///    points that step 1 kept;
/// 3. step 1 again, leaving out contour `droppedContour` (-1: none);
/// 4. contours of fewer than three points are dropped, the later ones move up.
/// The row flags follow the rows. Returns the number of points step 1 kept.
int FinishRecordPass(std::vector<std::vector<double>>& x, std::vector<std::vector<double>>& y, int kind, int t4,
                     int valueCount, double v0, double v1, int droppedContour, bool roundLengths = true,
                     std::vector<char>* pointListRows = nullptr);

}  // namespace vls::construct
