/*
 * Holds the contour points, the text snapshots that make up the history, and the mapping between
 * centimetres and pixels. SetPoint, DeletePoint, ScaleToSide and Mirror first change ContX and
 * ContY and then call RecordChange, which files the old ContoursText and builds the new one; Undo
 * and Redo run the other way, from text to points. FitToView shifts the points themselves, so
 * ContoursText can differ from them by that shift until the next build. The grid figures follow
 * the extents FitToView leaves, so ComputeGrid has to run after the fit. Rows of ContX and ContY
 * must keep equal lengths, because the loops index both by the size of the ContX row.
 */
#include "editor/contour/contourdesign.h"

#include "construct/drawing/pointlabels.h"
#include "editor/views/handoffs.h"
#include "platform/numtext.h"

#include <algorithm>
#include <cmath>

namespace vls::editor::contour {

QString PointLabel(int index) { return vls::drawing::PointLabel(index, false); }

QString FormatNumber(int digits, double x) {
  if (digits < 0 || digits > 4) digits = 4;
  return vls::FloatToSqlTextF(x, digits);
}

double ReadTypedNumber(const QString& text) {
  QString t = text;
  t.replace(u',', u'.');
  return vls::LeadingNumber(t);
}

std::optional<int> ParseRoundingCount(const QString& text) {
  const int d = vls::LeadingInt(text);
  if (d < MinRoundingCount || d > MaxRoundingCount) return std::nullopt;
  return d;
}

int ZoomPercent(const QString& text) { return std::clamp(vls::LeadingInt(text), 25, 1000); }

double GridStepFor(double height, double width, int maxLines) {
  double step = 50;
  if (height > 0 && std::isfinite(height)) {
    // The power of ten at the height's first digit. A height of 340 gives unit 100, rounds up to
    // 400 and yields step 40; with a width of 10000 that would be 250 lines, so the step doubles
    // once to 80.
    const double unit = std::pow(10.0, std::floor(std::log10(height)));
    step = std::ceil(height / unit) * unit * 0.1;
  }
  const double extent = std::max(height, width);
  // An infinite extent would double the step up to infinity, so such an extent keeps the step
  // found from the height.
  if (std::isfinite(extent))
    while (extent / step > maxLines) step *= 2;
  return step;
}

QSize PictureSize(int width, int height, bool jpeg, int viewWidth, int viewHeight) {
  // The proportion compares in whole pixels, as a picture's sides are.
  const bool wide = jpeg ? width > height * 5 / 3 : width > height * 4 / 3;
  // Height over width. A 900 by 600 picture on a 1000 by 500 layer becomes 1000 by 666, but as a
  // JPEG it misses the 5:3 bound (900 is not above 1000) and becomes 750 by 500.
  const double r = width > 0 ? static_cast<double>(height) / width : 1.0;
  if (wide) return QSize(viewWidth, static_cast<int>(std::trunc(viewWidth * r)));
  return QSize(r > 0 ? static_cast<int>(std::trunc(viewHeight / r)) : viewWidth, viewHeight);
}

void ContourDesign::Open(qint64 orderId, const QString& bform, const DoubleRows& x, const DoubleRows& y) {
  OrderId = orderId;
  OpenedDrawingText = bform;
  const ContourEditorHandOff handOff = PrepareContourEditor(bform, x, y);
  KeptRecords = handOff.mountingRecords;
  MaxElementNumber = handOff.highestMounting;
  ContX.clear();
  ContY.clear();
  if (!x.empty() && !y.empty() && !x[0].empty()) {
    for (size_t c = 0; c < x.size() && c < y.size(); ++c) {
      // Cutting both rows to the shorter one keeps each x paired with a y, which later indexing
      // relies on.
      const size_t n = std::min(x[c].size(), y[c].size());
      ContX.emplace_back(x[c].begin(), x[c].begin() + static_cast<std::ptrdiff_t>(n));
      ContY.emplace_back(y[c].begin(), y[c].begin() + static_cast<std::ptrdiff_t>(n));
    }
  }
  // The text must match the points before the first edit, since RecordChange files it as the state
  // to return to.
  ContoursText = BuildContoursText();
  EditPointMode = true;
  NewPointMode = NewContourMode = PictureShown = false;
}

// Two points (0, 0) and (120.5, 0) give "a0.0000;0.0000;120.5000;0.0000;". A contour without
// points still writes its "a", so contour numbers survive the trip through text.
QString ContourDesign::BuildContoursText() const {
  QString text;
  for (size_t c = 0; c < ContX.size(); ++c) {
    text += u'a';
    for (size_t i = 0; i < ContX[c].size(); ++i)
      text += FormatNumber(4, ContX[c][i]) + u';' + FormatNumber(4, ContY[c][i]) + u';';
  }
  return text;
}

// Reads the text one character at a time: "a" opens a contour and ";" closes a field. Coordinates
// come back with the four decimals the text holds, so a reload can change finer digits.
void ContourDesign::LoadContoursText() {
  ContX.clear();
  ContY.clear();
  QString buffer;
  int field = 0;
  for (const QChar ch : ContoursText) {
    if (ch == u'a') {
      ContX.emplace_back();
      ContY.emplace_back();
      buffer.clear();
      field = 0;
    } else if (ch == u';') {
      ++field;
      // Fields ahead of the first "a" have no contour to go to and are dropped.
      if (!ContX.empty()) {
        const double value = vls::LeadingNumber(buffer);
        // Odd fields are x and even ones y. An x adds its point at once with y 0, so both rows
        // stay equally long even if the text ends before the y.
        if (field % 2 == 1) {
          ContX.back().push_back(value);
          ContY.back().push_back(0);
        } else if (!ContY.back().empty()) {
          ContY.back().back() = value;
        }
      }
      buffer.clear();
    } else {
      buffer += ch;
    }
  }
}

int ContourDesign::PointCount() const {
  int n = 0;
  for (const auto& c : ContX) n += static_cast<int>(c.size());
  return n;
}

// Takes whole contours off the index until it falls inside one: with contours of 4 and 3 points,
// index 5 becomes 1 in contour 1. On false the outputs are left as they were.
bool ContourDesign::Locate(int index, int& contour, int& point) const {
  if (index < 0) return false;
  for (size_t c = 0; c < ContX.size(); ++c) {
    const int size = static_cast<int>(ContX[c].size());
    if (index < size) {
      contour = static_cast<int>(c);
      point = index;
      return true;
    }
    index -= size;
  }
  return false;
}

QStringList ContourDesign::PointListLines() const {
  QStringList lines;
  int running = 0;
  for (size_t c = 0; c < ContX.size(); ++c)
    for (size_t i = 0; i < ContX[c].size(); ++i)
      lines << PointLabel(running++) + QStringLiteral(": x=") + FormatNumber(2, ContX[c][i]) + QStringLiteral(", y=") +
                   FormatNumber(2, ContY[c][i]);
  return lines;
}

// Call it after the points have changed. With five changes and two undone, UndoCount is 3, so both
// lists are cut to three entries and the new change becomes entry 3.
void ContourDesign::RecordChange() {
  while (UndoStates.size() > UndoCount) UndoStates.removeLast();
  while (RedoStates.size() > UndoCount) RedoStates.removeLast();
  // ContoursText still describes the points before the change here; rebuilding it first would lose
  // the state Undo needs.
  UndoStates << ContoursText;
  ContoursText = BuildContoursText();
  RedoStates << ContoursText;
  ++UndoCount;
}

bool ContourDesign::Undo() {
  bool moved = false;
  if (UndoCount > 0) {
    // Counted down before the read, because entry UndoCount - 1 holds the text before the latest
    // change. Redo reads first and counts up afterwards.
    --UndoCount;
    ContoursText = UndoStates.value(UndoCount);
    moved = true;
  }
  // The half-made measurement refers to a point by index, which may not exist after the reload.
  // Finished records stay; PaintDimensions skips those whose points are gone.
  ClearCurDimension();
  LoadContoursText();
  FitAndZoom();
  return moved;
}

bool ContourDesign::Redo() {
  bool moved = false;
  if (UndoCount < RedoStates.size()) {
    ContoursText = RedoStates.value(UndoCount);
    ++UndoCount;
    moved = true;
  }
  LoadContoursText();
  ClearCurDimension();
  // Runs even when there was nothing to redo, so the points are reloaded and fitted in either
  // case, as in Undo.
  FitAndZoom();
  return moved;
}

void ContourDesign::LeaveContourMode() {
  if (!NewContourMode) return;
  // ToggleNewContour appends the contour being drawn, so checking the last row is enough. The
  // early return above keeps an emptied contour from being dropped outside this mode.
  if (!ContX.empty() && ContX.back().empty()) {
    ContX.pop_back();
    ContY.pop_back();
  }
  NewContourMode = false;
}

void ContourDesign::ClearCurDimension() {
  CurDimension.x1 = CurDimension.y1 = CurDimension.x2 = CurDimension.y2 = CurDimension.length = 0;
  // HasFirstEnd tests just these two indices, so resetting them is enough to mark the measurement
  // as not begun.
  CurDimension.cont1 = CurDimension.point1 = -1;
}

// ContoursText is kept, as it is the starting state of the next change.
void ContourDesign::ForgetHistory() {
  UndoStates.clear();
  RedoStates.clear();
  UndoCount = 0;
}

void ContourDesign::FitToView() {
  double minX = 0, maxX = 0, minY = 0, maxY = 0;
  bool any = false;
  auto take = [&](size_t c) {
    for (size_t i = 0; i < ContX[c].size(); ++i) {
      const double x = ContX[c][i], y = ContY[c][i];
      if (!any) {
        minX = maxX = x;
        minY = maxY = y;
        any = true;
      }
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
    }
  };
  // The outline alone sets the box. Inner contours move by the same shift and may end up with
  // negative coordinates.
  if (!ContX.empty()) take(0);
  // An empty outline: the box of every point, so the other contours do not jump.
  if (!any)
    for (size_t c = 0; c < ContX.size(); ++c) take(c);
  if (any) {
    for (size_t c = 0; c < ContX.size(); ++c)
      for (size_t i = 0; i < ContX[c].size(); ++i) {
        ContX[c][i] -= minX;
        ContY[c][i] -= minY;
      }
  }
  double w = maxX - minX, h = maxY - minY;
  // No points, a single point or a vertical line have no width; a box of 1000 by 1000 then keeps
  // the scale finite.
  if (!(w > 0)) w = h = 1000;
  // A view under 100 pixels still maps with a small positive scale.
  const int room = std::max(std::min(ViewWidth, ViewHeight) - 100, 10);
  // The 100 pixels taken off leave the margins of 50 that ToPixelX and ToPixelY add. An outline of
  // 400 by 300 in a view of 900 by 700 gets 600 / 400 = 1.5 pixels per cm.
  Scale = room / std::max(w, h);
  MouseScale = Scale;
  GridHeight = h;
  GridWidth = w;
}

void ContourDesign::FitAndZoom(bool resetPanAt100) {
  FitToView();
  const int p = vls::LeadingInt(ZoomText);
  // FitToView has just set Scale afresh, so the percentage applies to the fit and does not build
  // up over repeated calls.
  Scale = Scale * p / 100.0;
  if (p == 100 && resetPanAt100) OffsetX = OffsetY = 0;
  // Pointer hits are worked out with MouseScale, so it has to follow each change of Scale or they
  // would miss the drawn points.
  MouseScale = Scale;
}

void ContourDesign::ComputeGrid() {
  GridStep = GridStepFor(GridHeight, GridWidth);
  // Rounded up so that the grid covers the whole extent: height 340 with step 40 gives 8.5, hence
  // 9 rows.
  GridRows = static_cast<int>(std::ceil(GridHeight / GridStep));
  GridCols = static_cast<int>(std::ceil(GridWidth / GridStep));
}

int ContourDesign::ToPixelX(double x, double scale) const {
  // With scale 1.5 and OffsetX 10, x = 100 lands on 150 + 10 + 50 = 210.
  return static_cast<int>(std::trunc(x * scale)) + OffsetX + 50;
}

int ContourDesign::ToPixelY(double y, double scale) const {
  // Pixel rows grow downwards while y grows upwards, so a larger OffsetY lifts the drawing. In a
  // view 700 high with offset 10 and scale 1.5, y = 100 lands on row 490.
  return ViewHeight - OffsetY - static_cast<int>(std::trunc(y * scale)) - 50;
}

void ContourDesign::FromPixel(int X, int Y, double& x, double& y) const {
  if (!(MouseScale > 0)) {
    x = y = -5;
    return;
  }
  // Undoes ToPixelX up to its truncation: pixel 210 with offset 10 and scale 1.5 gives 100 cm
  // again.
  x = (X - OffsetX - 50) / MouseScale;
  y = (ViewHeight - OffsetY - Y - 50) / MouseScale;
}

bool ContourDesign::FindHotPoint(double x, double y, int& contour, int& point) const {
  if (!(MouseScale > 0)) return false;
  // Four pixels expressed in cm, 2 cm at scale 2, so the catch area keeps its size on screen at
  // each zoom. It is a square around the point, not a circle.
  const double t = 4 / MouseScale;
  for (size_t c = 0; c < ContX.size(); ++c)
    for (size_t i = 0; i < ContX[c].size(); ++i) {
      const double px = ContX[c][i], py = ContY[c][i];
      if (px - t <= x && x <= px + t && py - t <= y && y <= py + t) {
        contour = static_cast<int>(c);
        point = static_cast<int>(i);
        return true;
      }
    }
  return false;
}

void ContourDesign::ToggleEditPoint() {
  // Has to come before the mode flags change hands, so that a contour begun without points does
  // not stay behind. ToggleNewPoint does the same.
  LeaveContourMode();
  ClearCurDimension();
  EditPointMode = !EditPointMode;
  NewPointMode = false;
}

void ContourDesign::ToggleNewPoint() {
  LeaveContourMode();
  ClearCurDimension();
  NewPointMode = !NewPointMode;
  EditPointMode = false;
}

void ContourDesign::ToggleNewContour() {
  const bool on = !NewContourMode;
  EditPointMode = NewPointMode = false;
  ClearCurDimension();
  if (on) {
    NewContourMode = true;
    // The empty row is not recorded. If the mode ends before a point is added, LeaveContourMode
    // removes it and the history shows no trace.
    ContX.emplace_back();
    ContY.emplace_back();
  } else {
    LeaveContourMode();
  }
}

void ContourDesign::ToggleMeasure() {
  MeasureMode = !MeasureMode;
  ClearCurDimension();
  // Leaving the ruler discards its finished records too, whereas ResetMeasure clears them and
  // stays in the mode.
  if (!MeasureMode) Dimensions.clear();
}

void ContourDesign::ResetMeasure() {
  ClearCurDimension();
  Dimensions.clear();
}

void ContourDesign::ToggleSideLengths() {
  SideLengthsShown = !SideLengthsShown;
  ClearCurDimension();
}

void ContourDesign::ToggleGrid() {
  LeaveContourMode();
  ComputeGrid();
  GridShown = !GridShown;
}

bool ContourDesign::SetPoint(int index, double x, double y) {
  int c = 0, p = 0;
  if (!Locate(index, c, p)) return false;
  ContX[static_cast<size_t>(c)][static_cast<size_t>(p)] = x;
  ContY[static_cast<size_t>(c)][static_cast<size_t>(p)] = y;
  RecordChange();
  // The pan is reset before the visibility test below, which would otherwise judge the point by an
  // outdated offset.
  if (vls::LeadingInt(ZoomText) == 100) OffsetX = OffsetY = 0;
  // A point typed beyond the view would be out of sight: the view takes in
  // every point again, none of them moved (a refit would shift them all and
  // the typed coordinates with them).
  const int X = ToPixelX(x, Scale), Y = ToPixelY(y, Scale);
  if (X < 0 || Y < 0 || X >= ViewWidth || Y >= ViewHeight) ShowEveryPoint();
  return true;
}

void ContourDesign::ShowEveryPoint() {
  double minX = 0, maxX = 0, minY = 0, maxY = 0;
  bool any = false;
  for (size_t c = 0; c < ContX.size(); ++c)
    for (size_t i = 0; i < ContX[c].size() && i < ContY[c].size(); ++i) {
      const double x = ContX[c][i], y = ContY[c][i];
      minX = any ? std::min(minX, x) : x;
      maxX = any ? std::max(maxX, x) : x;
      minY = any ? std::min(minY, y) : y;
      maxY = any ? std::max(maxY, y) : y;
      any = true;
    }
  if (!any) return;
  const double extent = std::max(maxX - minX, maxY - minY);
  const int room = std::max(std::min(ViewWidth, ViewHeight) - 100, 10);
  // A single point, or several on one spot, has no extent to divide by and keeps the current
  // scale.
  if (extent > 0) Scale = room / extent;
  MouseScale = Scale;
  // The smallest x at the left margin, the smallest y at the bottom one.
  OffsetX = -static_cast<int>(std::trunc(minX * Scale));
  // The pan makes up for the minimum because the points stay put. With a smallest y of -40 and
  // scale 1.5 the offset is 60, which puts that point on the bottom margin.
  OffsetY = -static_cast<int>(std::trunc(minY * Scale));
}

// Expects the index the point had before it was erased. After point 2 goes, a record from 1 to 4
// of that contour runs from 1 to 3, and one from 2 to 5 is dropped.
void ContourDesign::DropRecordsOf(int contour, int point) {
  auto follows = [&](int cont, int& pt) {
    if (cont != contour) return true;
    if (pt == point) return false;
    if (pt > point) --pt;
    return true;
  };
  std::vector<Dimension> kept;
  for (Dimension d : Dimensions) {
    const bool first = follows(d.cont1, d.point1);
    const bool second = follows(d.cont2, d.point2);
    if (first && second) kept.push_back(d);
  }
  Dimensions = std::move(kept);
  if (CurDimension.HasFirstEnd() && !follows(CurDimension.cont1, CurDimension.point1)) ClearCurDimension();
}

bool ContourDesign::DeletePoint(int index) {
  int c = 0, p = 0;
  if (!Locate(index, c, p)) return false;
  // A contour losing its last point stays as an empty row, so the contour numbers in dimension
  // records remain valid.
  ContX[static_cast<size_t>(c)].erase(ContX[static_cast<size_t>(c)].begin() + p);
  ContY[static_cast<size_t>(c)].erase(ContY[static_cast<size_t>(c)].begin() + p);
  DropRecordsOf(c, p);
  RecordChange();
  return true;
}

void ContourDesign::DeleteAll() {
  ClearCurDimension();
  PictureShown = false;
  // Cuts off undone entries just as RecordChange does; both lists must end with the same length
  // for their indices to match.
  UndoStates.erase(UndoStates.begin() + std::min<qsizetype>(UndoCount, UndoStates.size()), UndoStates.end());
  RedoStates.erase(RedoStates.begin() + std::min<qsizetype>(UndoCount, RedoStates.size()), RedoStates.end());
  UndoStates << ContoursText;
  ContoursText.clear();
  // Loading the empty text removes the rows themselves, so not even an empty contour 0 remains.
  LoadContoursText();
  RedoStates << ContoursText;
  ++UndoCount;
}

double ContourDesign::SideAB() const {
  if (ContX.empty() || ContX[0].size() < 2) return 0;
  return std::hypot(ContX[0][1] - ContX[0][0], ContY[0][1] - ContY[0][0]);
}

ContourDesign::ScaleResult ContourDesign::ScaleToSide(const QString& answer) {
  LeaveContourMode();
  ClearCurDimension();
  if (ContX.empty() || ContX[0].size() < 2) return ScaleResult::Unchanged;
  const double length = SideAB();
  const double wanted = ReadTypedNumber(answer);
  if (!(wanted > 0) || !(length > 0)) return ScaleResult::Unchanged;
  const double k = wanted / length;
  const double x0 = ContX[0][0], y0 = ContY[0][0];
  // Scaling works on copies, so a point beyond the limit ends the call with the drawing and
  // history untouched.
  DoubleRows nx = ContX, ny = ContY;
  for (size_t c = 0; c < nx.size(); ++c)
    for (size_t i = 0; i < nx[c].size(); ++i) {
      // A keeps its place while the rest move along rays from it. If AB is 200 and the answer 250,
      // k is 1.25 and a point 100 cm right of A moves to 125 cm.
      nx[c][i] = x0 + (nx[c][i] - x0) * k;
      ny[c][i] = y0 + (ny[c][i] - y0) * k;
      if (!std::isfinite(nx[c][i]) || !std::isfinite(ny[c][i]) || std::fabs(nx[c][i]) > CoordinateLimit ||
          std::fabs(ny[c][i]) > CoordinateLimit)
        return ScaleResult::OutOfRange;
    }
  ContX = std::move(nx);
  ContY = std::move(ny);
  RecordChange();
  FitAndZoom();
  return ScaleResult::Scaled;
}

bool ContourDesign::SetGridWidth(const QString& answer) {
  LeaveContourMode();
  ClearCurDimension();
  const double v = ReadTypedNumber(answer);
  if (!(v > 0) || v > CoordinateLimit) return false;
  // These figures replace the outline's extents until the next FitToView writes its own. A value
  // of 300 gives step 30 with ten rows and ten columns.
  GridWidth = GridHeight = v;
  ComputeGrid();
  return true;
}

void ContourDesign::GridToFigure() {
  LeaveContourMode();
  ZoomText = QStringLiteral("100%");
  ClearCurDimension();
  OffsetX = OffsetY = 0;
  // At 100 % the bare fit already is the final scale, so no zoom step follows.
  FitToView();
  ComputeGrid();
}

bool ContourDesign::Mirror() {
  LeaveContourMode();
  ClearCurDimension();
  if (ContX.empty() || ContX[0].size() < 2) return false;
  double minX = 0, maxX = 0;
  bool any = false;
  for (const auto& c : ContX)
    for (const double x : c) {
      minX = any ? std::min(minX, x) : x;
      maxX = any ? std::max(maxX, x) : x;
      any = true;
    }
  const double w = maxX - minX;
  // Reflects within the width of all contours: with x running from 0 to 400, 100 becomes 300. If
  // the smallest x is not 0 the result lies off the axis, and the fit below brings contour 0 back.
  // Point order is kept, so the contours run the other way round.
  for (auto& c : ContX)
    for (double& x : c) x = w - x;
  RecordChange();
  FitAndZoom();
  ComputeGrid();
  return true;
}

void ContourDesign::Wheel(bool up) {
  int p = vls::LeadingInt(ZoomText);
  p = up ? std::min(p + 5, 1000) : std::max(p - 5, 25);
  ZoomText = QString::number(p) + u'%';
  // Passing false keeps the pan when the wheel steps through 100 %. A contour being drawn also
  // goes on, since the mode is not left here.
  FitAndZoom(false);
  ComputeGrid();
}

void ContourDesign::ZoomChosen(const QString& text) {
  LeaveContourMode();
  // Writes the limited value back, so "5" shows as "25%" and the fit reads the same number the
  // user sees.
  ZoomText = QString::number(ZoomPercent(text)) + u'%';
  FitAndZoom(true);
  ComputeGrid();
}

}  // namespace vls::editor::contour
