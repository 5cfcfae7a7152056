// Seam lines of the engine's build: the seam record is read, the reference
// pair chosen, and the strips laid by the cut layout (construct/cut), the same
// layout the cutting tab makes; every seam segment becomes a line relative to
// the outline.

#include "construct/vlsconstructunit.h"

#include "construct/cut/seamrecord.h"
#include "construct/cut/striplayout.h"
#include "geometry/lineshape.h"

#include <cmath>

void CVLSConstruct::ApplySeams(const QString& ShovRecord) {
  SeamShapes.clear();

  // 1. The record: Shov(direction,reference,pair,1,side,offset). Fields the
  // record does not close keep their earlier values.
  vls::cut::SeamSettings record;
  record.layout = SeamDirection;
  record.reference = SeamReference;
  record.pair = SeamPairNumber;
  record.side = SeamSide;
  const int fields = vls::cut::ReadSeamRecord(ShovRecord, record);
  SeamDirection = record.layout;
  SeamReference = record.reference;
  SeamPairNumber = record.pair;
  SeamSide = record.side;
  if (fields > 5) SeamOffset = record.offset();

  if (ContourX.empty() || ContourX[0].empty() || PointIndex.empty()) return;

  // 2. The reference pair and the seam angle over the point index.
  std::vector<vls::cut::SeamRefRow> rows;
  rows.reserve(PointIndex.size());
  for (const PointRef& r : PointIndex) rows.push_back({r.number, {r.contour, r.point}});
  const vls::cut::SeamChoice choice =
      vls::cut::ChooseSeamPair(rows, ContourX, ContourY, SeamPairNumber, SeamDirection == 1, false);
  SeamRefContour = choice.main.contour;
  SeamRefPoint = choice.main.point;

  // 3. The strips. The engine's seam shift is its allowance; wider than the
  // roll it is dropped for good.
  vls::cut::StripSettings st;
  st.rollWidth = RollWidth;
  st.shrinkAcross = ShrinkX;
  st.shrinkAlong = ShrinkY;
  st.seamAllowance = SeamShift;
  st.criticalStripWidth = CriticalStripWidth;
  st.perpendicular = SeamDirection == 1;
  st.reference = SeamReference;
  st.offsetSide = SeamSide;
  st.offset = SeamOffset;
  const vls::cut::CutLayout layout =
      vls::cut::LayStrips(ContourX, ContourY, static_cast<int>(ContourX.size()), choice, st);
  if (layout.allowanceReset) SeamShift = 0.0;
  RotContourX = layout.cutX;
  RotContourY = layout.cutY;
  ClipSubject = layout.pieces;
  if (layout.refused || RotContourX.empty() || RotContourX[0].empty()) return;

  // 4. Seam lines relative to the outline: point 0 of contour 0 at the origin,
  // its first side along +y.
  const auto& rx = RotContourX[0];
  const auto& ry = RotContourY[0];
  const double x0 = rx[0], y0 = ry[0];
  double b = 0.0;
  if (rx.size() > 1 && (rx[1] != x0 || ry[1] != y0)) b = std::atan2(rx[1] - x0, ry[1] - y0);
  for (const vls::cut::SeamLine& l : layout.seamLines) {
    const double s = layout.seamPositions[static_cast<size_t>(l.strip)];
    auto line = std::make_unique<CLineShape>();
    line->AddPoint(QStringLiteral(" "), s, l.Y1 * 0.001);
    line->AddPoint(QStringLiteral(" "), s, l.Y2 * 0.001);
    line->FormText(x0, y0, b);
    SeamShapes.push_back(std::move(line));
  }
}
