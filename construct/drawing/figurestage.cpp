#include "construct/drawing/figurestage.h"

#include "construct/drawing/drawingstate.h"
#include "construct/drawing/elementrecord.h"
#include "geometry/recordparser.h"
#include "platform/numtext.h"

#include <algorithm>
#include <cmath>

namespace vls::drawing {

ElementRecordCounts CountElementRecords(const QStringList& records) {
  ElementRecordCounts counts;
  for (qsizetype i = 1; i < records.size(); ++i) {
    if (!IsElementRecord(records[i])) continue;
    ++counts.elements;
    bool cutOut = false;
    vls::geo::ForEachRecordToken(records[i], [&](int k, QStringView token) {
      if (k < 2) return true;
      cutOut = vls::LeadingInt(token) == PlacementCutOut;
      return false;
    });
    if (cutOut) ++counts.cutOuts;
  }
  return counts;
}

void SetUpFigureStage(DrawingState& s, bool curvedOutline) {
  const int n = s.VertexCount;
  s.OutlinePointCount = n;
  s.LineX.clear();
  s.LineY.clear();
  s.SecondLineX.clear();
  s.SecondLineY.clear();
  s.GuideLineX.clear();
  s.GuideLineY.clear();
  s.CurveBaseX.clear();
  s.CurveBaseY.clear();
  s.CurveElementNumbers.clear();
  s.ContourX = {s.VertexX};
  s.ContourY = {s.VertexY};
  s.PointListRows = {0};
  s.CurvePointCount = 0;
  s.CurveLength = 0;
  if (curvedOutline && n >= 5) {
    s.CurvePointCount = n;
    for (int i = 0; i < n; ++i) {
      const auto a = static_cast<size_t>(i), b = static_cast<size_t>(i + 1 == n ? 0 : i + 1);
      s.CurveLength += std::hypot(s.VertexX[b] - s.VertexX[a], s.VertexY[b] - s.VertexY[a]);
    }
  }
}

int NonEmptyContourCount(const DoubleRows& contourX) {
  return static_cast<int>(
      std::count_if(contourX.begin(), contourX.end(), [](const auto& row) { return !row.empty(); }));
}

}  // namespace vls::drawing
