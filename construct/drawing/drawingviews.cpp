/*
 * Brings a solved drawing into its final position and prepares what the canvases need to show it.
 * PlaceViews does the main work on the shared DrawingState: it turns the coordinates, moves them
 * to the origin, builds shapes from them, derives the scales and sets up the rulers, and later
 * steps use the coordinates the earlier ones left. The free functions supply the turning, boxing,
 * shifting and fitting. RefreshChoosers fills the selection lists from the contours and numbers
 * their points in the same running order that PlaceViews uses for labels.
 */
#include "construct/drawing/drawingviews.h"

#include "construct/drawing/buildrun.h"
#include "construct/drawing/orderdrawingbuild.h"
#include "construct/drawing/elementrecord.h"
#include "construct/drawing/pointlabels.h"
#include "geometry/contour.h"
#include "geometry/lineshape.h"
#include "geometry/recordparser.h"
#include "platform/numtext.h"
#include "platform/settings.h"
#include "texts/texttable.h"

#include <algorithm>
#include <cmath>

namespace vls::drawing {

// Turns clockwise about the origin with the y axis up: a quarter turn takes (1, 0) to (0, -1).
// Angle 0 returns early, which leaves the coordinates free of rounding. Both old values are copied
// first because the new y still needs the old x.
void TurnPoints(std::vector<double>& x, std::vector<double>& y, double angle) {
  if (angle == 0.0) return;
  const double c = std::cos(angle), s = std::sin(angle);
  for (size_t i = 0; i < x.size() && i < y.size(); ++i) {
    const double px = x[i], py = y[i];
    x[i] = px * c + py * s;
    y[i] = py * c - px * s;
  }
}

void TurnRows(DoubleRows& x, DoubleRows& y, double angle) {
  for (size_t r = 0; r < x.size() && r < y.size(); ++r) TurnPoints(x[r], y[r], angle);
}

void Box::add(double x, double y) {
  minX = std::min(minX, x);
  minY = std::min(minY, y);
  maxX = std::max(maxX, x);
  maxY = std::max(maxY, y);
}

Box BoxOfPoints(const std::vector<double>& x, const std::vector<double>& y) {
  Box box;
  for (size_t i = 0; i < x.size() && i < y.size(); ++i) box.add(x[i], y[i]);
  return box;
}

Box BoxOfRows(const DoubleRows& x, const DoubleRows& y) {
  Box box;
  for (size_t r = 0; r < x.size() && r < y.size(); ++r)
    for (size_t i = 0; i < x[r].size() && i < y[r].size(); ++i) box.add(x[r][i], y[r][i]);
  return box;
}

// The offsets are subtracted, so passing a box's minimum corner moves that corner to the origin.
void ShiftRows(DoubleRows& x, DoubleRows& y, double dx, double dy) {
  for (auto& row : x)
    for (double& v : row) v -= dx;
  for (auto& row : y)
    for (double& v : row) v -= dy;
}

// Leaves 100 pixels of the shorter picture side free and does not go below 1 pixel per cm. A 400 x
// 250 cm box in an 800 x 600 picture gets (600 - 100) / 400 = 1.25, while a 1000 cm wide one would
// get 0.5 and is held at 1, so it can outgrow the picture. A box without width or height also
// keeps scale 1. The origin is left to the caller.
void FitView(PaintView& view, const Box& box, int pictureWidth, int pictureHeight) {
  view.scale = 1.0;
  if (box.empty()) {
    view.extentWidth = view.extentHeight = 100.0;
    return;
  }
  view.extentWidth = box.maxX - box.minX;
  view.extentHeight = box.maxY - box.minY;
  if (view.extentWidth > 0 && view.extentHeight > 0)
    view.scale =
        std::max(1.0, (std::min(pictureWidth, pictureHeight) - 100) / std::max(view.extentWidth, view.extentHeight));
}

// Appends one line per element record of the given kind and skips records that cannot be read or
// have fewer than four values. Values 0 to 3 are the end coordinates. For a dimension, values 4 to
// 7 are a contour and point index for either end: 0, 2, 0, 5 ties the line to points 2 and 5 of
// the outline. Existing lines stay, so callers clear the container first.
void AddRulerLines(CMultiFactory& rulers, const QStringList& records, qsizetype firstRecord, int kind,
                   RecordParser& parser, const DoubleRows& contourX, const DoubleRows& contourY) {
  for (qsizetype i = firstRecord; i < records.size(); ++i) {
    if (!IsElementRecord(records[i])) continue;
    const auto r = ReadElementRecord(parser, records[i], nullptr);
    if (!r || r->kind != kind || r->valueCount() < 4) continue;
    rulers.AddLine();
    CShape* line = rulers.Shapes.last();
    line->AddPoint(QStringLiteral(" "), r->value(0), r->value(1));
    line->AddPoint(QStringLiteral(" "), r->value(2), r->value(3));
    if (kind != KindDimension || r->valueCount() < 8) continue;
    const int ends[4] = {static_cast<int>(r->value(4)), static_cast<int>(r->value(5)), static_cast<int>(r->value(6)),
                         static_cast<int>(r->value(7))};
    for (int e = 0; e < 2; ++e) {
      line->Points[e].ref1 = ends[2 * e];
      line->Points[e].ref2 = ends[2 * e + 1];
    }
    auto exists = [&](int c, int p) {
      return c >= 0 && p >= 0 && static_cast<size_t>(c) < contourX.size() &&
             static_cast<size_t>(p) < contourX[static_cast<size_t>(c)].size();
    };
    // One -1 or one index outside the contours leaves both ends at the recorded coordinates; the
    // line is tied at both ends or at neither. Existence is tested on contourX alone, so contourY
    // must have the same row lengths.
    if (std::find(std::begin(ends), std::end(ends), -1) != std::end(ends)) continue;
    if (!exists(ends[0], ends[1]) || !exists(ends[2], ends[3])) continue;
    for (int e = 0; e < 2; ++e) {
      const auto c = static_cast<size_t>(ends[2 * e]), p = static_cast<size_t>(ends[2 * e + 1]);
      line->Points[e].x = contourX[c][p];
      line->Points[e].y = contourY[c][p];
    }
  }
}

void OrderDrawingBuilder::RefreshChoosers(BuildRun& run) {
  const DrawingState& s = run.state;
  PointChoosers& c = run.report.choosers;
  const bool numbers = run.view.IndexLabels;
  const int p = TotalPointCount(s.ContourX);
  c.pointNames = PointNames(s.ContourX, numbers);
  c.sideNames = SideNames(s.ContourX, numbers);
  c.pointMaximum = p - 1;
  c.contourNames = s.ContourNames;
  // One more than the number of point pairs: 6 points give 6 * 5 / 2 + 1 = 16. The product is
  // formed in long long because it can exceed int before the halving.
  c.seamPairMaximum = static_cast<int>(static_cast<long long>(p) * (p - 1) / 2 + 1);
  c.elementCountCaption = m_texts.text(TextElementCount) + QString::number(s.LegendLines.size());
  run.state.ContourPointIndex.clear();
  int k = 0;
  for (size_t r = 0; r < s.ContourX.size(); ++r)
    for (size_t i = 0; i < s.ContourX[r].size(); ++i)
      run.state.ContourPointIndex.push_back({k++, static_cast<int>(r), static_cast<int>(i)});
}

// Meant to run once on freshly built coordinates: a second run on the same state would turn them
// again and append the contours and element lines a second time.
void OrderDrawingBuilder::PlaceViews(BuildRun& run) {
  DrawingState& s = run.state;
  const DrawingViewInputs& view = run.view;

  // Turn by the order's angle.
  s.DrawingRotation = run.row.drawturn;
  // An infinite or NaN angle would turn the coordinates into NaN through cos and sin.
  if (!std::isfinite(s.DrawingRotation)) s.DrawingRotation = 0;
  TurnPoints(s.VertexX, s.VertexY, s.DrawingRotation);
  TurnRows(s.ContourX, s.ContourY, s.DrawingRotation);
  TurnRows(s.LineX, s.LineY, s.DrawingRotation);
  TurnRows(s.GuideLineX, s.GuideLineY, s.DrawingRotation);
  TurnRows(s.SecondLineX, s.SecondLineY, s.DrawingRotation);
  TurnRows(s.CurveBaseX, s.CurveBaseY, s.DrawingRotation);

  // The outline into the first quadrant, the construction view fitted to it.
  const Box base = BoxOfPoints(s.VertexX, s.VertexY);
  if (!base.empty()) {
    for (double& v : s.VertexX) v -= base.minX;
    for (double& v : s.VertexY) v -= base.minY;
  }
  FitView(s.BaseView, BoxOfPoints(s.VertexX, s.VertexY), view.BasePictureWidth, view.BasePictureHeight);
  s.BaseFitScale = s.BaseView.scale;
  // Mirrored ahead of the ruler setup below, so that the origin and angle of BaseRulers follow the
  // outline as displayed.
  if (view.MirrorView)
    for (double& v : s.VertexX) v = s.BaseView.extentWidth - v;

  if (view.ConstructionTabActive && s.VertexX.size() >= 3) {
    s.BaseRulers.Clear();
    s.BaseRulers.OriginX = s.VertexX[0];
    s.BaseRulers.OriginY = s.VertexY[0];
    s.BaseRulers.Angle = s.VertexX[1] == s.VertexX[0] && s.VertexY[1] == s.VertexY[0]
                             ? 0.0
                             : std::atan2(s.VertexY[1] - s.VertexY[0], s.VertexX[1] - s.VertexX[0]);
    s.BaseRulers.Scale = s.BaseView.scale;
    if (!view.BaseRulerText.isEmpty()) {
      QStringList rulers;
      SplitBySemicolon(rulers, view.BaseRulerText);
      // The contours have not been moved to the origin yet; AddRulerLines reads them just for
      // KindDimension.
      AddRulerLines(s.BaseRulers, rulers, 0, KindWallShift, m_parser, s.ContourX, s.ContourY);
    }
  }

  // Shape lists of the contours and of the level and wall-shift lines.
  const Box box = BoxOfRows(s.ContourX, s.ContourY);
  // Runs on across contours and also counts unlettered points: after an outline of 4 points and a
  // point-list hole of 10, the next cut-out starts at 14, in step with ContourPointIndex.
  int running = 0;
  for (size_t r = 0; r < s.ContourX.size(); ++r) {
    auto* contour = new CContour();
    contour->ElementNumber = -1;
    contour->Code = 0;
    contour->ElementCorner = 0;
    // The points of a hole given point by point are its curve, no corners to
    // letter; they keep their running numbers.
    const bool pointList = r < s.PointListRows.size() && s.PointListRows[r];
    for (size_t i = 0; i < s.ContourX[r].size(); ++i, ++running)
      contour->AddPoint(pointList ? QStringLiteral(" ") : PointLabel(running, view.IndexLabels), s.ContourX[r][i],
                        s.ContourY[r][i]);
    s.OutlineContours.append(contour);
  }
  for (const auto* set : {&s.LineX, &s.GuideLineX}) {
    const DoubleRows& ys = set == &s.LineX ? s.LineY : s.GuideLineY;
    // A row of 4 points gives 3 separate lines; a row with a single point gives none.
    for (size_t r = 0; r < set->size(); ++r)
      for (size_t i = 1; i < (*set)[r].size(); ++i)
        s.ElementLines.append(new CLineShape((*set)[r][i - 1], ys[r][i - 1], (*set)[r][i], ys[r][i]));
  }
  // The shapes hold copies of the unshifted coordinates, so shapes and rows must both move by the
  // same corner to stay aligned.
  if (!box.empty()) {
    for (OwnedShapes* shapes : {&s.OutlineContours, &s.ElementContours, &s.ElementLines})
      for (CShape* shape : shapes->list()) shape->Shift(box.minX, box.minY);
    ShiftRows(s.ContourX, s.ContourY, box.minX, box.minY);
    ShiftRows(s.LineX, s.LineY, box.minX, box.minY);
    ShiftRows(s.GuideLineX, s.GuideLineY, box.minX, box.minY);
    ShiftRows(s.SecondLineX, s.SecondLineY, box.minX, box.minY);
    ShiftRows(s.CurveBaseX, s.CurveBaseY, box.minX, box.minY);
  }

  // Extents and scales.
  s.DrawingHeight = box.empty() ? 0 : box.maxY - box.minY;
  s.DrawingWidth = box.empty() ? 0 : box.maxX - box.minX;
  s.DrawingExtent = std::max(s.DrawingWidth, s.DrawingHeight);
  s.SchemeScale = s.DrawingExtent > 0 ? view.SchemePictureWidth / s.DrawingExtent : 1.0;
  s.MultiDrawing.Scale = s.SchemeScale;
  s.PlanScale = 1.0;
  s.BaseFitScale = 1.0;
  // Unlike FitView, this has no lower bound of 1: 1000 cm in a 600 pixel picture gives 0.5.
  if (s.DrawingExtent > 0)
    s.PlanScale = (std::min(view.ShapesPictureWidth, view.ShapesPictureHeight) - 100) / s.DrawingExtent;
  FitView(s.FormsView, BoxOfRows(s.ContourX, s.ContourY), view.ShapesPictureWidth, view.ShapesPictureHeight);
  s.FormsView.originX = 50.0;
  // Pixel y grows downwards, so this is the drawing's bottom edge: in a 600 pixel high picture it
  // lies at 540, and a drawing fitted to 500 pixels reaches up to 40.
  s.FormsView.originY = view.ShapesPictureHeight - 60.0;
  // FitView has just reset the scale, so the zoom does not build up over repeated builds: a fit of
  // 1.25 at 150 gives 1.875.
  s.FormsView.scale *= vls::LeadingNumber(view.ZoomText) * 0.01;
  s.FormsView.extentWidth = std::max(0.0, s.FormsView.extentWidth);
  s.FormsView.extentHeight = std::max(0.0, s.FormsView.extentHeight);
  s.FormsView.bmpScale = s.SchemeScale;

  // The ruler lines of the shapes canvas.
  const bool firstSide = !s.ContourX.empty() && s.ContourX[0].size() >= 2;
  const double angle = firstSide && !(s.ContourX[0][1] == s.ContourX[0][0] && s.ContourY[0][1] == s.ContourY[0][0])
                           ? std::atan2(s.ContourY[0][1] - s.ContourY[0][0], s.ContourX[0][1] - s.ContourX[0][0])
                           : 0.0;
  s.RulerLineIndex = -1;
  // Set up after the shift and the zoom, because origin, angle and scale are copied here and do
  // not follow later changes.
  for (CMultiFactory* rulers : {&s.ShapesRulers, &s.ArtPrintLines}) {
    rulers->Clear();
    rulers->OriginX = !s.ContourX.empty() && !s.ContourX[0].empty() ? s.ContourX[0][0] : 0.0;
    rulers->OriginY = !s.ContourY.empty() && !s.ContourY[0].empty() ? s.ContourY[0][0] : 0.0;
    rulers->Angle = angle;
    rulers->Scale = s.FormsView.scale;
  }
  // Saved dimensions come from the order's own records, starting at index 1; otherwise the view's
  // text is read from index 0.
  if (m_settings.save_measures) {
    AddRulerLines(s.ShapesRulers, run.records, 1, KindDimension, m_parser, s.ContourX, s.ContourY);
  } else if (!view.RulerDrawingText.isEmpty()) {
    QStringList rulers;
    SplitBySemicolon(rulers, view.RulerDrawingText);
    AddRulerLines(s.ShapesRulers, rulers, 0, KindDimension, m_parser, s.ContourX, s.ContourY);
  }

  // A mirrored view shows the shapes mirrored; the outline's vertices return
  // to their own x afterwards.
  s.ShapesRulers.Mirrored = s.ArtPrintLines.Mirrored = view.MirrorView;
  // Done last, since the dimension lines above take their ends from the unmirrored contour rows;
  // those rows stay unmirrored, and the rulers carry a flag instead.
  if (view.MirrorView) {
    for (OwnedShapes* shapes : {&s.ElementContours, &s.OutlineContours, &s.ElementLines})
      for (CShape* shape : shapes->list()) shape->Mirror(s.FormsView.extentWidth);
    for (double& v : s.VertexX) v = s.DrawingWidth - v;
  }
}

}  // namespace vls::drawing
