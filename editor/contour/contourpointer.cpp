/*
 * Turns pointer events into changes of the shared ContourDesign and answers each with the repaint
 * it calls for. A press picks a hot point, a ruler end or the start of a pan, moves update the
 * pointer position, the offsets or the open dimension, and the release writes the pointer position
 * into the contours. What lasts between events is kept in the design, so the release relies on
 * what the press and moves left there. ContX and ContY are parallel rows and must change together.
 */
#include "editor/contour/contourpointer.h"

#include "platform/numtext.h"

#include <cmath>

namespace vls::editor::contour {

namespace {

double Distance2(double x1, double y1, double x2, double y2) {
  return vls::RoundHalfEven(std::hypot(x2 - x1, y2 - y1), 2);
}

// Adds up the points of the contours before this one: with contours of 4 and 3 points, point 2 of
// contour 1 has index 4 + 2 = 6.
int RunningIndex(const ContourDesign& d, int contour, int point) {
  int running = 0;
  for (int c = 0; c < contour && c < static_cast<int>(d.ContX.size()); ++c)
    running += static_cast<int>(d.ContX[static_cast<size_t>(c)].size());
  return running + point;
}

}  // namespace

QStringList ContourPointer::MemoLines(const ContourDesign& design, const QString& title) {
  QStringList lines{title};
  for (const Dimension& d : design.Dimensions) lines << d.name + u'=' + vls::FloatToSqlText(d.length);
  return lines;
}

PointerOutcome ContourPointer::Handle(const PointerEvent& e) {
  switch (e.kind) {
    case PointerEvent::Press:
      return Press(e.X, e.Y);
    case PointerEvent::Move:
      return Move(e.X, e.Y);
    case PointerEvent::Release:
      return Release();
  }
  return {};
}

PointerOutcome ContourPointer::Press(int X, int Y) {
  ContourDesign& d = m_design;
  PointerOutcome out;
  double x = 0, y = 0;
  d.FromPixel(X, Y, x, y);
  // In point editing a press on a point takes that point, whether or not the
  // pointer passed over it first.
  if (!d.MeasureMode && d.EditPointMode) {
    int c = 0, p = 0;
    if (d.FindHotPoint(x, y, c, p)) {
      const int n = static_cast<int>(d.ContX[static_cast<size_t>(c)].size());
      d.HotContour = c;
      d.HotPoint = p;
      // The neighbours wrap round the closed contour: of 4 points, point 0 has 3 before it and 1
      // after it.
      d.HotPrev = p == 0 ? n - 1 : p - 1;
      d.HotNext = p == n - 1 ? 0 : p + 1;
      // Release writes PointerX/PointerY into the dragged point, so they must be set here in case
      // no move follows the press.
      d.PointerX = x;
      d.PointerY = y;
    }
  }
  // The point found while editing points is not held against panning once
  // that mode is left.
  const bool hot = d.EditPointMode && d.HotContour != -1 && d.HotPoint != -1;
  if (!d.NewContourMode) {
    // Move works out the offsets from these start values each time, not from the previous move. A
    // held hot point turns panning off, so its drag does not also shift the drawing.
    d.PanStartOffsetX = d.OffsetX;
    d.PanStartOffsetY = d.OffsetY;
    d.PanStartX = X;
    d.PanStartY = Y;
    d.Panning = !hot;
  }
  if (d.MeasureMode) {
    const size_t before = d.Dimensions.size();
    RulerPress(x, y);
    out.dimensionsChanged = d.Dimensions.size() != before;
    out.paint = PointerPaint::MeasureOverlay;
    return out;
  }
  if (hot) d.PointDragging = true;
  return out;
}

// Takes two presses, with the half-done measurement in CurDimension: the first hit sets the first
// end, a hit on another point completes the record. A press that hits no point changes nothing.
void ContourPointer::RulerPress(double x, double y) {
  ContourDesign& d = m_design;
  int c = 0, p = 0;
  if (!d.FindHotPoint(x, y, c, p)) return;
  const double px = d.ContX[static_cast<size_t>(c)][static_cast<size_t>(p)];
  const double py = d.ContY[static_cast<size_t>(c)][static_cast<size_t>(p)];
  Dimension& cur = d.CurDimension;
  if (!cur.HasFirstEnd()) {
    cur.x1 = cur.x2 = px;
    cur.y1 = cur.y2 = py;
    cur.length = 0;
    cur.cont1 = c;
    cur.point1 = p;
    return;
  }
  // Compared by index, not by place, so another point lying on the same spot still completes the
  // measurement.
  if (cur.cont1 == c && cur.point1 == p) return;
  Dimension rec;
  rec.x1 = cur.x1;
  rec.y1 = cur.y1;
  rec.cont1 = cur.cont1;
  rec.point1 = cur.point1;
  rec.x2 = px;
  rec.y2 = py;
  rec.cont2 = c;
  rec.point2 = p;
  rec.length = Distance2(rec.x1, rec.y1, rec.x2, rec.y2);
  const int a = RunningIndex(d, cur.cont1, cur.point1), b = RunningIndex(d, c, p);
  // Ordering by running index gives both directions one name: 5 then 2 is named like 2 then 5.
  rec.name = PointLabel(std::min(a, b)) + PointLabel(std::max(a, b));
  d.Dimensions.push_back(rec);
  d.ClearCurDimension();
}

double ContourPointer::Rounded(double v) const { return vls::RoundHalfEven(v, m_design.RoundingCount); }

PointerOutcome ContourPointer::Move(int X, int Y) {
  ContourDesign& d = m_design;
  PointerOutcome out;
  double x = 0, y = 0;
  d.FromPixel(X, Y, x, y);
  if (d.Panning) {
    // The axes take opposite signs: dragging 20 pixels right and 30 down adds 20 to OffsetX and
    // takes 30 from OffsetY.
    d.OffsetX = d.PanStartOffsetX + X - d.PanStartX;
    d.OffsetY = d.PanStartOffsetY + d.PanStartY - Y;
    out.paint = PointerPaint::Refresh;
  }
  if (d.MeasureMode) {
    Dimension& cur = d.CurDimension;
    if (cur.HasFirstEnd()) {
      cur.x2 = x;
      cur.y2 = y;
      cur.length = Distance2(cur.x1, cur.y1, cur.x2, cur.y2);
    }
    out.paint = PointerPaint::MeasureOverlay;
    return out;
  }
  if (d.NewPointMode || d.NewContourMode) {
    d.PointerX = x;
    d.PointerY = y;
    if (d.NewContourMode) {
      Dimension& cur = d.CurDimension;
      // The larger difference decides the axis: from (10, 10) a pointer at (14.2, 11) gets y = 10
      // and its x rounded; equal differences keep x. A negative point1 means there is no start
      // point to snap to.
      if (d.OrthoSnap && cur.point1 >= 0) {
        if (std::fabs(d.PointerX - cur.x1) > std::fabs(d.PointerY - cur.y1)) {
          d.PointerY = cur.y1;
          d.PointerX = Rounded(d.PointerX);
        } else {
          d.PointerX = cur.x1;
          d.PointerY = Rounded(d.PointerY);
        }
      }
      cur.x2 = d.PointerX;
      cur.y2 = d.PointerY;
      cur.length = Distance2(cur.x1, cur.y1, cur.x2, cur.y2);
      if (out.paint == PointerPaint::None) out.paint = PointerPaint::MeasureOverlay;
    }
  }
  if (d.EditPointMode) {
    d.PointerX = x;
    d.PointerY = y;
    // There is no search during a drag, so the dragged point stays the chosen one when it passes
    // over others.
    if (!d.PointDragging) {
      d.HotContour = d.HotPoint = -1;
      int c = 0, p = 0;
      if (d.FindHotPoint(x, y, c, p)) {
        const int n = static_cast<int>(d.ContX[static_cast<size_t>(c)].size());
        d.HotContour = c;
        d.HotPoint = p;
        d.HotPrev = p == 0 ? n - 1 : p - 1;
        d.HotNext = p == n - 1 ? 0 : p + 1;
        out.paint = PointerPaint::HotFrame;
      }
    } else if (d.HotContour != -1 && d.HotPoint != -1) {
      out.paint = PointerPaint::DragPreview;
    }
  }
  return out;
}

PointerOutcome ContourPointer::Release() {
  ContourDesign& d = m_design;
  PointerOutcome out;
  const bool panned = d.Panning;
  d.Panning = false;
  if (panned) out.paint = PointerPaint::GridAndRefresh;
  if (d.MeasureMode) return out;
  // The indices are checked against the present sizes, so nothing is written past the end of a
  // contour.
  if (d.EditPointMode && d.PointDragging && d.HotContour != -1 && d.HotPoint != -1 &&
      d.HotContour < static_cast<int>(d.ContX.size()) &&
      d.HotPoint < static_cast<int>(d.ContX[static_cast<size_t>(d.HotContour)].size())) {
    d.ContX[static_cast<size_t>(d.HotContour)][static_cast<size_t>(d.HotPoint)] = d.PointerX;
    d.ContY[static_cast<size_t>(d.HotContour)][static_cast<size_t>(d.HotPoint)] = d.PointerY;
    d.RecordChange();
    out.paint = PointerPaint::Refresh;
    out.droppedPoint = RunningIndex(d, d.HotContour, d.HotPoint);
  }
  d.PointDragging = false;
  if (d.NewContourMode) {
    if (d.ContX.empty()) {
      d.ContX.emplace_back();
      d.ContY.emplace_back();
    }
    d.ContX.back().push_back(d.PointerX);
    d.ContY.back().push_back(d.PointerY);
    d.PointerX = Rounded(d.PointerX);
    d.PointerY = Rounded(d.PointerY);
    Dimension& cur = d.CurDimension;
    // The placed point becomes the start of the rubber band, and point1 is now at least 0, which
    // lets Move snap the next point to it.
    cur.x1 = d.PointerX;
    cur.y1 = d.PointerY;
    cur.cont1 = static_cast<int>(d.ContX.size()) - 1;
    cur.point1 = static_cast<int>(d.ContX.back().size()) - 1;
    cur.x2 = cur.y2 = cur.length = 0;
    d.RecordChange();
    out.paint = PointerPaint::Refresh;
  }
  if (d.NewPointMode) Insert(out);
  if (d.EditPointMode || d.NewPointMode || d.NewContourMode) out.pointListChanged = true;
  return out;
}

void ContourPointer::Insert(PointerOutcome& out) {
  ContourDesign& d = m_design;
  const int n = d.PointCount();
  const double px = d.PointerX, py = d.PointerY;
  if (n == 0) {
    d.ContX = {{px}};
    d.ContY = {{py}};
  } else if (n == 1) {
    // The single point's contour gets the second point, wherever it lies.
    for (size_t c = 0; c < d.ContX.size(); ++c)
      if (!d.ContX[c].empty()) {
        d.ContX[c].push_back(px);
        d.ContY[c].push_back(py);
        break;
      }
  } else {
    // Without a ChooseInsertion handler this counts as a cancel.
    const std::optional<NewPointChoice> choice =
        ChooseInsertion ? ChooseInsertion(n, static_cast<int>(d.ContX.size())) : std::nullopt;
    if (!choice) return;  // cancelled: no point, no step
    if (choice->newContour) {
      d.ContX.push_back({px});
      d.ContY.push_back({py});
    } else {
      const int k = choice->contour;
      if (k < 0 || k >= static_cast<int>(d.ContX.size())) return;
      auto& cx = d.ContX[static_cast<size_t>(k)];
      auto& cy = d.ContY[static_cast<size_t>(k)];
      const int first = RunningIndex(d, k, 0);
      // Turns the running index into a place within the contour: with contours of 4 and 3 points,
      // position 6 in contour 1 becomes 2. A place outside the contour, such as 9 - 4 = 5, appends
      // the point.
      const int place = choice->position - first;
      const auto at = place >= 0 && place < static_cast<int>(cx.size()) ? place : static_cast<int>(cx.size());
      cx.insert(cx.begin() + at, px);
      cy.insert(cy.begin() + at, py);
    }
  }
  d.RecordChange();
  out.paint = PointerPaint::Refresh;
}

}  // namespace vls::editor::contour
