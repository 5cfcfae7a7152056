/*
 * Turns the contours into drawing text and builds that text on trial before handing it out.
 * SaveText and RemeasureText differ only in their checks and in the vertex pairs they measure;
 * both end in Finish, which finds the sense of the built outline, writes the polygons for that
 * sense and compares again with them included. Storing is a separate step for the caller.
 */
#include "editor/contour/contourwriter.h"

#include "construct/outline.h"
#include "geometry/measurewriter.h"
#include "orders/store/orderstore.h"
#include "platform/schema/ordersteps.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

namespace vls::editor::contour {

namespace {

constexpr double RebuildTolerance = 0.05;  // cm

// The build's turn: A at the origin, AB straight up; mirrored in the y axis
// when asked.
void Standardise(std::vector<double>& x, std::vector<double>& y, double ax, double ay, double angle, bool mirrored) {
  // Turns by what AB lacks to 90 degrees: with AB along the x axis, B at (5, 0) goes to (0, 5).
  // Mirroring comes after the turn, so AB stays on the y axis.
  const double r = std::numbers::pi / 2 - angle;
  const double c = std::cos(r), s = std::sin(r);
  for (size_t i = 0; i < x.size(); ++i) {
    const double px = x[i] - ax, py = y[i] - ay;
    x[i] = px * c - py * s;
    y[i] = px * s + py * c;
    if (mirrored) x[i] = -x[i];
  }
}

// The polygon records of every inner contour of three points or more.
QString PolygonRecords(const ContourDesign& d, bool mirrored) {
  QString text;
  const vls::geo::PolygonFrame frame = vls::geo::FrameOfSide(d.ContX[0], d.ContY[0], mirrored);
  int number = d.MaxElementNumber;
  // Numbers go on from the highest one in use: after 7, two inner contours get 8 and 9. Contours
  // too small to be written use up no number.
  for (size_t c = 1; c < d.ContX.size(); ++c)
    if (d.ContX[c].size() > 2) text += vls::geo::PolygonRecordText(++number, frame, d.ContX[c], d.ContY[c]);
  return text;
}

// Which sense the build gives the outline of `measures`: false the drawn
// one, true its mirror; nothing when neither matches.
std::optional<bool> BuiltSense(const QString& measures, const ContourDesign& d) {
  // Only the outline is compared, because the polygon records cannot be written until the sense is
  // known. The drawn sense is tried first and wins if both match.
  for (const bool mirrored : {false, true})
    if (RebuildDeviation(measures, d.ContX, d.ContY, mirrored, false) <= RebuildTolerance) return mirrored;
  return std::nullopt;
}

DrawingTextResult Finish(const ContourDesign& d, const QString& measures) {
  DrawingTextResult out;
  const std::optional<bool> sense = BuiltSense(measures, d);
  if (!sense) {
    out.messageText = TextNotRebuilt;
    return out;
  }
  out.mirrored = *sense;
  const QString polygons = PolygonRecords(d, out.mirrored);
  if (!polygons.isEmpty() &&
      RebuildDeviation(measures + polygons, d.ContX, d.ContY, out.mirrored, true) > RebuildTolerance) {
    out.messageText = TextNotRebuilt;
    return out;
  }
  out.text = measures + d.KeptRecords + polygons;
  return out;
}

}  // namespace

double RebuildDeviation(const QString& text, const DoubleRows& x, const DoubleRows& y, bool mirrored, bool withInner) {
  // Infinity exceeds any tolerance, so callers need no separate test for a failed build.
  constexpr double never = std::numeric_limits<double>::infinity();
  if (x.empty() || x[0].size() < 3) return never;
  CVLSConstruct engine;
  if (!engine.BuildDrawing(text, QString(), QString(), OrderSteps::NewDrawing, false) || engine.ContourX.empty())
    return never;
  const double angle = std::atan2(y[0][1] - y[0][0], x[0][1] - x[0][0]);
  const double ax = x[0][0], ay = y[0][0];
  double worst = 0;
  // Built points are taken relative to the built vertex A, which cancels the shift of the build.
  const double bx = engine.ContourX[0].empty() ? 0 : engine.ContourX[0][0];
  const double by = engine.ContourY[0].empty() ? 0 : engine.ContourY[0][0];
  size_t wanted = 0;
  for (size_t c = 0; c < x.size(); ++c) {
    if (c > 0 && (!withInner || x[c].size() < 3)) continue;
    // Counts only the contours compared, since smaller inner ones get no polygon record: with
    // drawn sizes 5, 2 and 4, the third is compared with built contour 1.
    const size_t built = wanted++;
    if (built >= engine.ContourX.size() || engine.ContourX[built].size() != x[c].size()) return never;
    std::vector<double> sx = x[c], sy = y[c];
    Standardise(sx, sy, ax, ay, angle, mirrored);
    for (size_t i = 0; i < sx.size(); ++i) {
      const double ex = engine.ContourX[built][i] - bx, ey = engine.ContourY[built][i] - by;
      // A NaN must be caught here, because std::max would keep the old worst value and hide it.
      if (!std::isfinite(ex) || !std::isfinite(ey)) return never;
      worst = std::max(worst, std::hypot(ex - sx[i], ey - sy[i]));
    }
  }
  return worst;
}

DrawingTextResult SaveText(const ContourDesign& d) {
  if (d.ContX.empty() || d.ContX[0].size() <= 2) return {QString(), TextOutlineUndefined};
  const int n = static_cast<int>(d.ContX[0].size());
  std::vector<vls::geo::VertexPair> pairs = vls::geo::OutlineSides(n);
  const std::vector<vls::geo::VertexPair> diagonals = vls::geo::HubPassDiagonals(n);
  pairs.insert(pairs.end(), diagonals.begin(), diagonals.end());
  return Finish(d, vls::geo::MeasureRecordsText(d.ContX[0], d.ContY[0], pairs));
}

DrawingTextResult RemeasureText(const ContourDesign& d, const BuiltDrawing& built) {
  if (d.ContX.empty() || built.contourX.empty()) return {QString(), TextContoursMustMatch};
  const int n = built.vertexCount;
  // The measured pairs are vertex indices of the built drawing, so they fit the drawn outline only
  // when both have the same number of points.
  if (d.ContX[0].empty() || built.contourX[0].empty() || static_cast<int>(d.ContX[0].size()) != n)
    return {QString(), TextPointCountsDiffer};
  if (n <= 2) return {QString(), TextOutlineUndefined};
  return Finish(
      d, vls::geo::MeasureRecordsText(d.ContX[0], d.ContY[0], vls::geo::MeasuredPairs(built.measuredDistances, n)));
}

bool StoreDrawingText(vls::Database& db, qint64 idZakaz, const QString& opened, const QString& text) {
  return vls::orders::OrderStore(db).SetNewDrawingIfUnchanged(idZakaz, opened, text, int(OrderSteps::NewDrawing));
}

}  // namespace vls::editor::contour
