/*
 * Builds the outlines of two orders from their stored drawing texts, joins them, and prepares or
 * checks the joined outline for storing. Read runs the engine and copies the rows it needs into
 * one of the two contours, so the next Read may use the same engine freely. Join works on those
 * copies alone and needs both. TextBuildsOutline builds in an engine of its own and leaves the
 * contours as they are.
 */
#include "editor/multi/combinedceiling.h"

#include "geometry/multifactory.h"
#include "platform/schema/ordersteps.h"

#include <algorithm>
#include <cmath>

namespace vls::editor::multi {

namespace {

void Prepare(CVLSConstruct& engine) {
  engine.RollWidth = 200.0;
  engine.ShrinkX = 0.1;
  engine.ShrinkY = 0.1;
  engine.SeamShift = 0;
}

}  // namespace

CombinedCeiling::CombinedCeiling() : m_engine(std::make_unique<CVLSConstruct>()) {}
CombinedCeiling::~CombinedCeiling() = default;

bool CombinedCeiling::Read(int which, const QString& dkoord, const QString& bform) {
  CombinedContour& c = which == 1 ? m_first : m_second;
  // Emptied before the first check, so each early return below leaves `read` false and CanJoin
  // refuses.
  c = CombinedContour{};
  if (dkoord.isEmpty()) return false;
  Prepare(*m_engine);
  bool built = false;
  {
    const SkipKind11Scope skip(*m_engine, which == 2);
    built = m_engine->BuildDrawing(bform, QString(), QString(), OrderSteps::NewDrawing, true);
  }
  if (!built || m_engine->ContourX.empty() || m_engine->ContourX[0].size() < 2) return false;
  c.rowsX = m_engine->ContourX;
  c.rowsY = m_engine->ContourY;
  if (which == 2) {
    const double minX = *std::min_element(c.rowsX[0].begin(), c.rowsX[0].end());
    const double minY = *std::min_element(c.rowsY[0].begin(), c.rowsY[0].end());
    for (double& v : c.rowsX[0]) v -= minX;
    for (double& v : c.rowsY[0]) v -= minY;
  }
  c.outline = Outline{c.rowsX[0], c.rowsY[0]};
  c.read = true;
  return true;
}

JoinResult CombinedCeiling::Join(const JoinControls& controls) const {
  if (!CanJoin()) return {};
  return JoinContours(m_first.outline, m_second.outline, controls);
}

QStringList SideItems(int n) {
  QStringList items;
  for (int v = 0; v < n; ++v) items << CMultiFactory::PointName(v) + CMultiFactory::PointName(v + 1 < n ? v + 1 : 0);
  return items;
}

QStringList VertexItems(int n) {
  QStringList items;
  for (int v = 0; v < n; ++v) items << CMultiFactory::PointName(v);
  return items;
}

Outline UprightForStoring(const Outline& joined) {
  const int n = joined.size();
  if (n < 3) return joined;
  // The shoelace sum is positive when the corners run counter-clockwise with y upwards: (0,0),
  // (10,0), (10,10), (0,10) gives 200. The order then becomes 0, 3, 2, 1, which keeps corner 0 in
  // front.
  double twiceArea = 0;
  for (int k = 0; k < n; ++k) {
    const int next = (k + 1) % n;
    twiceArea += joined.x[k] * joined.y[next] - joined.x[next] * joined.y[k];
  }
  // Walked the other way round, a counter-clockwise outline is the same room
  // clockwise, which the construction does not mirror.
  std::vector<int> order(static_cast<size_t>(n));
  for (int k = 0; k < n; ++k) order[static_cast<size_t>(k)] = twiceArea > 0 ? (n - k) % n : k;
  int start = 0;
  double best = -2;
  for (int k = 0; k < n; ++k) {
    const int from = order[static_cast<size_t>(k)], to = order[static_cast<size_t>((k + 1) % n)];
    const double dx = joined.x[to] - joined.x[from], dy = joined.y[to] - joined.y[from];
    const double length = std::hypot(dx, dy);
    if (!(length > 0)) continue;
    // The cosine of the side's turn from straight up; the first of equals.
    const double upright = dy / length;
    // The margin keeps the first of sides that differ only by rounding. In the square above the
    // side from (0,0) to (0,10) scores 1 and becomes the start.
    if (upright > best + 1e-9) {
      best = upright;
      start = k;
    }
  }
  Outline out;
  for (int k = 0; k < n; ++k) {
    const int from = order[static_cast<size_t>((start + k) % n)];
    out.x.push_back(joined.x[from]);
    out.y.push_back(joined.y[from]);
  }
  return out;
}

bool TextBuildsOutline(const QString& bform, const Outline& outline, double tolerance) {
  CVLSConstruct engine;
  Prepare(engine);
  if (!engine.BuildDrawing(bform, QString(), QString(), OrderSteps::NewDrawing, true) || engine.ContourX.empty())
    return false;
  const std::vector<double>& bx = engine.ContourX[0];
  const std::vector<double>& by = engine.ContourY[0];
  const int n = outline.size();
  if (static_cast<int>(bx.size()) != n || static_cast<int>(by.size()) != n) return false;
  // Distances do not change when a room is turned, moved or mirrored, so nothing has to be aligned
  // first. The diagonals count too, because equal sides alone would let a skewed room pass.
  for (int a = 0; a < n; ++a)
    for (int b = a + 1; b < n; ++b) {
      const double shown = std::hypot(outline.x[b] - outline.x[a], outline.y[b] - outline.y[a]);
      const double rebuilt = std::hypot(bx[b] - bx[a], by[b] - by[a]);
      // Written as a negation so that a distance that is not a number fails the check.
      if (!(std::abs(shown - rebuilt) <= tolerance)) return false;
    }
  return true;
}

}  // namespace vls::editor::multi
