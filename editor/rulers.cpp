/*
 * Turns pairs of clicks into measuring lines, writes them as dimension records and paints them.
 * RulerTool holds the records and the index of the line being drawn, while the lines themselves
 * live in the caller's container. Both Click forms lead to Snap, which starts a line or ends it
 * and calls Store; Move drags the open end in between. A line keeps view coordinates while it is
 * drawn and is converted to the container's frame when stored, so PaintRulers needs the line index
 * to tell the two apart. The shapes functions append to an order's drawing text instead of the
 * tool's own.
 */
#include "editor/rulers.h"

#include "editor/drawingedits.h"
#include "geometry/lineshape.h"
#include "geometry/multifactory.h"
#include "geometry/recordparser.h"
#include "geometry/shape.h"
#include "orders/store/orderstore.h"
#include "platform/canvas.h"
#include "platform/numtext.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vls::editor {

namespace {

// Half the width of the snap window, in screen pixels, so its reach in centimetres shrinks as the
// view is zoomed in.
constexpr double SnapPixels = 5.0;

QString Fixed4(double v) { return vls::FloatToSqlTextF(v, 4); }

CLineShape* LastLine(CMultiFactory& container) {
  if (container.Shapes.isEmpty()) return nullptr;
  // Only the last shape is looked at. The kind is checked before the cast, and the two points
  // because callers index both without a further test.
  CShape* last = container.Shapes.last();
  if (last->Kind != 5 || last->Points.size() < 2) return nullptr;
  return static_cast<CLineShape*>(last);
}

// The line's end points from the view into the container's frame (a stored
// line from here on).
void StoreLine(CMultiFactory& container, int kind, CLineShape& line, const RulerViewGeometry& view) {
  for (pointdata& p : line.Points) {
    // The mirror is undone first, because the container's frame is defined on the drawing and not
    // on its mirrored picture. The points are overwritten in place.
    if (view.mirror) p.x = view.W - p.x;
    ToRulerFrame(container, kind, p.x, p.y);
  }
}

}  // namespace

double RecordFrameTurn(const CMultiFactory& container, int kind) {
  // An outline whose first side points along positive y has an Angle of pi/2 and so a turn of 0;
  // one along positive x has a turn of pi/2.
  return kind == RulerCutting ? container.Angle : std::numbers::pi / 2 - container.Angle;
}

void ToRulerFrame(const CMultiFactory& container, int kind, double& x, double& y) {
  vls::geo::ToRecordFrame(x, y, container.OriginX, container.OriginY, RecordFrameTurn(container, kind));
}

// Takes the same origin and turn as ToRulerFrame, so a point has to come back with the kind it was
// converted with.
void FromRulerFrame(const CMultiFactory& container, int kind, double& x, double& y) {
  vls::geo::FromRecordFrame(x, y, container.OriginX, container.OriginY, RecordFrameTurn(container, kind));
}

int NextElementNumber(const QStringList& records, int first) {
  int largest = 0;
  // A negative start is treated as 0. Gaps are not filled: numbers 1, 2 and 7 give 8, so a new
  // record cannot share a number with an examined one.
  for (qsizetype i = std::max(first, 0); i < records.size(); ++i) {
    if (!records[i].trimmed().startsWith(QStringLiteral("Form"))) continue;
    int kind = 0, v2 = 0, v3 = 0, v4 = 0, number = 0;
    ParseShapeRecord(records[i], kind, v2, v3, v4, number);
    largest = std::max(largest, number);
  }
  return largest + 1;
}

QString DimensionRecord(int number, int kind, const CShape& line) {
  // The line must have two points, already in the container's frame, since they are written as
  // they stand.
  const pointdata& a = line.Points[0];
  const pointdata& b = line.Points[1];
  QString record = QStringLiteral("Form%1(%2,0,3,0,%3,%4,%5,%6")
                       .arg(number)
                       .arg(kind)
                       .arg(Fixed4(a.x), Fixed4(a.y), Fixed4(b.x), Fixed4(b.y));
  // Only the shapes kind names the vertices the ends snapped to: contour 0, vertices 1 and 2, adds
  // ",0,1,0,2". An end without a snap writes -1,-1.
  if (kind == RulerShapes) record += QStringLiteral(",%1,%2,%3,%4").arg(a.ref1).arg(a.ref2).arg(b.ref1).arg(b.ref2);
  return record + QStringLiteral(");");
}

void RulerTool::Toggle(CMultiFactory& container) {
  On = !On;
  container.Clear();
  // The index pointed into the container just emptied, so it is dropped with it.
  LineIndex = -1;
  if (!On) Text.clear();
}

bool RulerTool::Click(CMultiFactory& container, const RulerViewGeometry& view, int mx, int my,
                      const std::vector<double>& vertexX, const std::vector<double>& vertexY,
                      const std::vector<int>& contourSizes) {
  // The flat lists cut into their contours; the first vertex of all whose
  // window holds the click wins.
  std::vector<std::vector<double>> xs, ys;
  size_t first = 0;
  // The shorter list sets the count, so every range cut below stays inside both lists, even when
  // the sizes add up to more than there are vertices.
  const size_t count = std::min(vertexX.size(), vertexY.size());
  for (const int size : contourSizes) {
    if (size <= 0 || first >= count) continue;
    const size_t end = std::min(count, first + size_t(size));
    xs.emplace_back(vertexX.begin() + first, vertexX.begin() + end);
    ys.emplace_back(vertexY.begin() + first, vertexY.begin() + end);
    first = end;
  }
  if (first < count) {
    // Without sizes (or beyond them) the rest is one contour of no index.
    xs.emplace_back(vertexX.begin() + first, vertexX.begin() + count);
    ys.emplace_back(vertexY.begin() + first, vertexY.begin() + count);
  }
  // Vertices left over form one last contour that can be snapped to but has no index. Seven
  // vertices with sizes {4} give contours of 4 and 3, of which one is indexed; with no sizes, none
  // is.
  const int indexed = contourSizes.empty() ? 0 : int(xs.size()) - (first < count ? 1 : 0);
  return Snap(container, view, mx, my, xs, ys, false, indexed);
}

bool RulerTool::Click(CMultiFactory& container, const RulerViewGeometry& view, int mx, int my,
                      const std::vector<std::vector<double>>& contoursX,
                      const std::vector<std::vector<double>>& contoursY) {
  return Snap(container, view, mx, my, contoursX, contoursY, true, int(contoursX.size()));
}

bool RulerTool::Snap(CMultiFactory& container, const RulerViewGeometry& view, int mx, int my,
                     const std::vector<std::vector<double>>& contoursX,
                     const std::vector<std::vector<double>>& contoursY, bool eachContourInTurn, int indexedContours) {
  const double s = view.scale;
  // Returning before anything is changed keeps a view without a usable scale from dividing by zero
  // or starting a line.
  if (s == 0 || !std::isfinite(s)) return false;
  // Pixel rows grow downward and drawing y upward, hence the reversed subtraction. With the origin
  // at (50, 450) and 2 pixels per cm, a click at (250, 250) is the point (100, 100).
  double d = (mx - view.originX) / s, e = (view.originY - my) / s;
  // A vertex within 5 pixels each way takes the point; the window's bounds
  // are whole centimetres, cut toward zero.
  const double window = SnapPixels / std::fabs(s);
  const auto within = [window](double value, double vertex) {
    // At 2 pixels per cm the window is 2.5 cm, so a vertex at 100 accepts 97 to 102: 97.2 snaps
    // although it is 2.8 away, and 102.3 does not.
    return std::trunc(vertex - window) <= value && value <= std::trunc(vertex + window);
  };
  int snapContour = -1, snapVertex = -1;
  for (size_t c = 0; c < contoursX.size() && c < contoursY.size(); ++c) {
    const std::vector<double>& vertexX = contoursX[c];
    const std::vector<double>& vertexY = contoursY[c];
    bool snapped = false;
    for (size_t i = 0; i < vertexX.size() && i < vertexY.size(); ++i) {
      // The click is in view coordinates, so in a mirrored view the vertex is flipped to meet it.
      // StoreLine flips the finished point back.
      const double x = view.mirror ? view.W - vertexX[i] : vertexX[i], y = vertexY[i];
      if (within(d, x) && within(e, y)) {
        // The point itself moves, so when contours are tried in turn the next one is tested from
        // this vertex and not from the click.
        d = x;
        e = y;
        const bool indexed = int(c) < indexedContours;
        snapContour = indexed ? int(c) : -1;
        snapVertex = indexed ? int(i) : -1;
        snapped = true;
        break;
      }
    }
    if (snapped && !eachContourInTurn) break;
  }
  // An index beyond the container counts as no line, so a click after the container was emptied
  // starts afresh.
  if (LineIndex < 0 || LineIndex >= container.Shapes.size()) {
    container.AddLine();
    LineIndex = static_cast<int>(container.Shapes.size() - 1);
    CShape* line = container.Shapes.last();
    line->AddPoint(QStringLiteral(" "), d, e);
    // A provisional end 1 cm away each way gives the line its second point at once, for painting;
    // Move and the closing click overwrite it.
    line->AddPoint(QStringLiteral(" "), d + 1, e + 1);
    line->Points[0].ref1 = snapContour;
    line->Points[0].ref2 = snapVertex;
  } else {
    CShape* line = container.Shapes[LineIndex];
    line->Points[1].name = QStringLiteral(" ");
    line->Points[1].x = d;
    line->Points[1].y = e;
    line->Points[1].ref1 = snapContour;
    line->Points[1].ref2 = snapVertex;
    // Store converts the line to the container's frame, and clearing the index then makes
    // PaintRulers treat it as stored. If the index stayed, the converted points would be drawn as
    // view coordinates.
    Store(container, view);
    LineIndex = -1;
  }
  return true;
}

bool RulerTool::Move(CMultiFactory& container, const RulerViewGeometry& view, int mx, int my) {
  const double s = view.scale;
  if (s == 0 || !std::isfinite(s)) return false;
  // The position is noted even when no line is being drawn.
  MouseX = (mx - view.originX) / s;
  MouseY = (view.originY - my) / s;
  if (LineIndex >= 0 && LineIndex < container.Shapes.size()) {
    CShape* line = container.Shapes[LineIndex];
    line->Points[1].x = MouseX;
    line->Points[1].y = MouseY;
  }
  return true;
}

void RulerTool::Store(CMultiFactory& container, const RulerViewGeometry& view) {
  CLineShape* line = LastLine(container);
  if (!line) return;
  QStringList records;
  SplitBySemicolon(records, Text);
  // Counting starts at record 0 because the tool's own text has no count record in front.
  const int number = NextElementNumber(records, 0);
  // The conversion must come before DimensionRecord, which copies the points unchanged.
  StoreLine(container, m_kind, *line, view);
  records.append(DimensionRecord(number, m_kind, *line));
  Text = records.join(QString());
}

QString AppendShapesDimension(const QString& text, int firstExamined, CMultiFactory& container,
                              const RulerViewGeometry& view) {
  CLineShape* line = LastLine(container);
  if (!line) return text;
  QStringList records;
  SplitBySemicolon(records, text);
  // The number is taken from the given text, so it continues that text's numbering and not the
  // tool's.
  const int number = NextElementNumber(records, firstExamined);
  StoreLine(container, RulerShapes, *line, view);
  records.append(DimensionRecord(number, RulerShapes, *line));
  return records.join(QString());
}

void StoreShapesDimension(vls::Database& db, DrawingEdits& edits, qint64 idZakaz, CMultiFactory& container,
                          const RulerViewGeometry& view) {
  // Checked before the order is read, so a container without a finished line causes neither a
  // write nor an undo step.
  if (!LastLine(container)) return;
  const QString bform = edits.Read(idZakaz).bform;
  // The container's line is converted only once the text is known, and the
  // history records the pair only after the row was written.
  const QString text = AppendShapesDimension(bform, 1, container, view);
  edits.RecordedEdit(idZakaz, [&] { vls::orders::OrderStore(db).SetDrawingText(idZakaz, text); });
}

void PaintRulers(vls::Canvas& canvas, CMultiFactory& container, int kind, int lineIndex,
                 const RulerViewGeometry& view) {
  if (view.scale == 0) return;
  canvas.Pen = {QColor(vls::vcl::Green), 1, vls::PenStyle::Dot};
  const int x0 = vls::geo::ScreenCoord(view.originX), y0 = vls::geo::ScreenCoord(view.originY);
  const double turn = RecordFrameTurn(container, kind);
  for (qsizetype i = 0; i < container.Shapes.size(); ++i) {
    CShape* shape = container.Shapes[i];
    if (shape->Kind != 5 || shape->Points.size() < 2) continue;
    auto* line = static_cast<CLineShape*>(shape);
    // The line being drawn is already in view coordinates and is copied straight across. With an
    // index of -1 every line is taken as stored.
    if (i == lineIndex) {
      line->CopyX1 = line->Points[0].x;
      line->CopyY1 = line->Points[0].y;
      line->CopyX2 = line->Points[1].x;
      line->CopyY2 = line->Points[1].y;
    } else {
      line->RotateCopy(container.OriginX, container.OriginY, turn);
      // Mirroring follows the turn out of the container's frame, the reverse of the order in
      // StoreLine.
      if (view.mirror) {
        line->CopyX1 = view.W - line->CopyX1;
        line->CopyX2 = view.W - line->CopyX2;
      }
    }
    line->DrawWithLength(canvas, x0, y0, view.scale);
  }
  // The canvas is handed back with a solid black pen, whatever pen it had before.
  canvas.Pen = {QColor(vls::vcl::Black), 1, vls::PenStyle::Solid};
}

}  // namespace vls::editor
