#include "editor/shapes/shapesmouse.h"

#include "editor/placement.h"
#include "editor/shapes/shapeselements.h"
#include "platform/numtext.h"
#include "platform/canvas.h"
#include "geometry/contour.h"

#include <QColor>
#include <QList>
#include <QPoint>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vls::editor::shapes {

namespace {

constexpr double kDegree = std::numbers::pi / 180;

// The corner's vertex and the next vertex of its contour.
bool CornerAndNext(const DoubleRows& cx, const DoubleRows& cy, int corner, CanvasPoint& p, CanvasPoint& q) {
  int first = 0;
  for (size_t c = 0; c < cx.size(); ++c) {
    const int size = static_cast<int>(cx[c].size());
    if (corner >= first && corner < first + size) {
      // A contour whose y array is short has its vertex counted but unreadable.
      if (c >= cy.size() || cy[c].size() < cx[c].size()) return false;
      const size_t i = static_cast<size_t>(corner - first), next = i + 1 < cx[c].size() ? i + 1 : 0;
      p = {cx[c][i], cy[c][i]};
      q = {cx[c][next], cy[c][next]};
      return true;
    }
    first += size;
  }
  return false;
}

double FrameAxis(double sideAngle, double turn, bool mirror) {
  return mirror ? sideAngle + turn * kDegree : sideAngle - turn * kDegree;
}

QPoint PixelOf(const MouseView& view, double sx, double sy) {
  return {static_cast<int>(std::trunc(view.originX)) + static_cast<int>(std::trunc(sx)),
          static_cast<int>(std::trunc(view.originY)) - static_cast<int>(std::trunc(sy))};
}

// Distance of a grip from the frame's centre.
double GripDistance(int grip, double a, double k) {
  const double w = a * k;
  switch (grip) {
    case 1:
    case 3:
    case 5:
    case 7:
      return std::hypot(w / 2, a / 2);
    case 2:
    case 6:
      return std::abs(w / 2);
    case 4:
    case 8:
      return std::abs(a / 2);
    default:
      return 0;
  }
}

bool IsFrameKind(int kind) {
  return kind == static_cast<int>(FigureKind::Picture) || kind == static_cast<int>(FigureKind::ApplyStrip);
}

}  // namespace

CanvasPoint MouseView::PointOf(int x, int y) const {
  if (scale == 0) return {};
  return {(x - originX) / scale, (originY - y) / scale};
}

double SideAngle(const DoubleRows& contourX, const DoubleRows& contourY, int corner, bool mirror, double previous) {
  CanvasPoint p, q;
  if (!CornerAndNext(contourX, contourY, corner, p, q)) return previous;
  if (p.x == q.x && p.y == q.y) return previous;
  return std::atan2(q.y - p.y, mirror ? p.x - q.x : q.x - p.x);
}

CanvasPoint FrameCentre(const DoubleRows& contourX, const DoubleRows& contourY, int corner, double l1, double l2,
                        const MouseView& view) {
  CanvasPoint p, q;
  if (!CornerAndNext(contourX, contourY, corner, p, q)) return {};
  const double phi = SideAngle(contourX, contourY, corner, view.mirror);
  const double c = std::cos(phi), s = std::sin(phi);
  if (view.mirror) return {view.extentX - p.x + l1 * c - l2 * s, p.y + l1 * s + l2 * c};
  return {p.x + l1 * c + l2 * s, p.y + l1 * s - l2 * c};
}

std::array<CanvasPoint, 4> FrameCorners(CanvasPoint c, double sideAngle, const FrameShape& shape, bool mirror) {
  const double theta = FrameAxis(sideAngle, shape.turn, mirror);
  const double a = shape.length, w = shape.length * shape.proportion;
  const CanvasPoint u{std::cos(theta), std::sin(theta)}, n{-std::sin(theta), std::cos(theta)};
  const double side = mirror ? -1 : 1;  // which way across the first corner lies
  const CanvasPoint p0{c.x - a / 2 * u.x + side * w / 2 * n.x, c.y - a / 2 * u.y + side * w / 2 * n.y};
  const CanvasPoint p1{p0.x + a * u.x, p0.y + a * u.y};
  const CanvasPoint p2{p1.x - side * w * n.x, p1.y - side * w * n.y};
  const CanvasPoint p3{p0.x - side * w * n.x, p0.y - side * w * n.y};
  return {p0, p1, p2, p3};
}

void PaintEditFrame(vls::Canvas& canvas, const DoubleRows& contourX, const DoubleRows& contourY,
                    const FrameShape& shape, CanvasPoint centre, const MouseView& view) {
  if (contourX.empty()) return;
  canvas.Pen.Color = Qt::red;
  canvas.Pen.Width = 1;
  canvas.Pen.Style = vls::PenStyle::Solid;
  const double alpha = SideAngle(contourX, contourY, shape.corner, view.mirror);
  const auto p = FrameCorners(centre, alpha, shape, view.mirror);
  const auto pixel = [&](CanvasPoint q) { return PixelOf(view, view.scale * q.x, view.scale * q.y); };
  canvas.MoveTo(pixel(p[0]).x(), pixel(p[0]).y());
  for (int i : {1, 2, 3, 0}) canvas.LineTo(pixel(p[i]).x(), pixel(p[i]).y());
  canvas.Brush.Color = Qt::red;
  canvas.Brush.Style = vls::BrushStyle::Solid;
  const double theta = FrameAxis(alpha, shape.turn, view.mirror);
  const double c = std::cos(theta), s = std::sin(theta);
  for (int i = 0; i < 4; ++i) {
    const CanvasPoint& a = p[static_cast<size_t>(i)];
    const CanvasPoint& b = p[static_cast<size_t>((i + 1) % 4)];
    for (const CanvasPoint grip : {a, CanvasPoint{(a.x + b.x) / 2, (a.y + b.y) / 2}}) {
      // A 6-pixel square turned with the frame.
      QList<QPoint> square;
      for (const auto& [dx, dy] : {std::pair{-3.0, -3.0}, {3.0, -3.0}, {3.0, 3.0}, {-3.0, 3.0}})
        square << PixelOf(view, view.scale * grip.x + c * dx - s * dy, view.scale * grip.y + s * dx + c * dy);
      canvas.Polygon(square);
    }
  }
  canvas.Brush.Color = Qt::white;
}

int FrameGripAt(CanvasPoint point, CanvasPoint centre, double sideAngle, const FrameShape& shape,
                const MouseView& view) {
  if (!(view.scale > 0)) return -1;
  const double theta = FrameAxis(sideAngle, shape.turn, view.mirror);
  const double dx = point.x - centre.x, dy = point.y - centre.y;
  const double along = dx * std::cos(theta) + dy * std::sin(theta);
  const double normal = -dx * std::sin(theta) + dy * std::cos(theta);
  const double across = view.mirror ? normal : -normal;
  const double a = shape.length, w = shape.length * shape.proportion, h = 3 / view.scale;
  if (!(std::abs(across) < w / 2 + h && std::abs(along) < a / 2 + h)) return -1;
  const auto column = [&](int low, int middle, int high) {
    if (along <= -a / 2 + h) return low;
    if (along >= -h && along <= h) return middle;
    if (along >= a / 2 - h) return high;
    return 0;
  };
  if (across <= -w / 2 + h) return column(1, 2, 3);
  if (across >= w / 2 - h) return column(7, 6, 5);
  if (across >= -h && across <= h) return column(8, 0, 4);
  return 0;
}

std::vector<ShapesMouse::Hit> ShapesMouse::FramesAt(CanvasPoint point, const Scene& scene) const {
  std::vector<Hit> hits;
  if (!scene.contourX || !scene.contourY) return hits;
  const QStringList records = SplitRecords(scene.bform);
  for (qsizetype r = 1; r < records.size(); ++r) {
    if (!IsElementRecord(records[r])) continue;
    const std::optional<FigureFields> f = ReadFigure(records[r]);
    if (!f || !IsFrameKind(f->kind)) continue;
    const auto value = [&](int i) { return FieldNumber(f->fields.value(i)); };
    Hit hit;
    hit.number = ElementNumberOf(records[r]);
    hit.kind = f->kind;
    hit.fields = *f;
    hit.centre = FrameCentre(*scene.contourX, *scene.contourY, f->corner, value(0), value(1), scene.view);
    const FrameShape shape{f->corner, value(2), value(3), value(4)};
    hit.grip = FrameGripAt(point, hit.centre, SideAngle(*scene.contourX, *scene.contourY, f->corner, scene.view.mirror),
                           shape, scene.view);
    if (hit.grip >= 0) hits.push_back(hit);
  }
  return hits;
}

namespace {

CContour* ContourOf(CShape* shape) { return dynamic_cast<CContour*>(shape); }

}  // namespace

ShapesMouse::Action ShapesMouse::Press(int x, int y, const Scene& scene) {
  Action out;
  bool picked = false;
  if (!scene.lineNumbers.empty()) {
    const CanvasPoint m = scene.view.scale > 0 ? scene.view.PointOf(x, y) : CanvasPoint{-5, -5};
    // The first element contour under the press is picked, and the same
    // press drags it: a user drags a figure in one gesture.
    if (scene.elementContours)
      for (CShape* shape : *scene.elementContours) {
        CContour* contour = ContourOf(shape);
        if (!contour || !contour->ContainsPoint(m.x, m.y)) continue;
        contour->PickCount = std::max(contour->PickCount + 1, 2);
        contour->CenterPivot();
        contour->TurnFromX = contour->TurnToX = m.x;
        contour->TurnFromY = contour->TurnToY = m.y;
        out.pickedContour = contour;
        picked = true;
        break;
      }
    int selected = scene.selectedLine;
    // Of several frames under the press the last in record order stays picked.
    for (const Hit& hit : FramesAt(m, scene)) {
      const auto value = [&](int i) { return FieldNumber(hit.fields.fields.value(i)); };
      EditFrameApply = hit.kind == static_cast<int>(FigureKind::ApplyStrip);
      EditFrameGrip = hit.grip;
      EditFrameTurn = value(2);
      EditFrameHeight = value(3);
      EditFrameProportion = value(4);
      int line = -1;
      for (size_t j = 0; j < scene.lineNumbers.size(); ++j)
        if (scene.lineNumbers[j] == hit.number) {
          line = static_cast<int>(j);
          break;
        }
      if (line < 0) continue;
      DragStartX = m.x;
      DragStartY = m.y;
      FrameCentreX = hit.centre.x;
      FrameCentreY = hit.centre.y;
      FramePressCount = selected == line ? FramePressCount + 1 : 1;
      selected = line;
      m_number = hit.number;
      m_mirror = scene.view.mirror;
      m_sideAngle = SideAngle(*scene.contourX, *scene.contourY, hit.fields.corner, scene.view.mirror);
      Frame = {hit.fields.corner, EditFrameTurn, EditFrameHeight, EditFrameProportion};
      out.pick = FramePick{line, hit.number, hit.fields, hit.centre};
      out.frame = Frame;
      EditFrameOn = true;
      out.paintFrameAt = hit.centre;
      picked = true;
    }
  }
  m_pressX = x;
  m_pressY = y;
  if (!picked) {
    m_panOriginX = static_cast<int>(std::trunc(scene.view.originX));
    m_panOriginY = static_cast<int>(std::trunc(scene.view.originY));
    m_panMouseX = x;
    m_panMouseY = y;
    PanOn = true;
    FramePressCount = 0;
    EditFrameOn = false;
  }
  return out;
}

ShapesMouse::Action ShapesMouse::Move(int x, int y, bool rightButton, const MouseView& view,
                                      const QList<CShape*>* elementContours) {
  Action out;
  if (PanOn) {
    out.moveView = true;
    out.originX = m_panOriginX - m_panMouseX + x;
    out.originY = m_panOriginY - m_panMouseY + y;
    out.repaint = true;
    return out;
  }
  if (view.scale == 0) return out;
  MousePoint = view.PointOf(x, y);
  if (elementContours)
    for (CShape* shape : *elementContours) {
      CContour* contour = ContourOf(shape);
      if (!contour || contour->PickCount <= 1) continue;
      if (rightButton) {
        contour->TurnToX = MousePoint.x;
        contour->TurnToY = MousePoint.y;
      } else {
        contour->OffsetX = (x - m_pressX) / view.scale;
        contour->OffsetY = (m_pressY - y) / view.scale;
      }
      out.repaint = true;
      return out;
    }
  if (!EditFrameOn || FramePressCount <= 1) return out;
  const CanvasPoint m = MousePoint, c0{FrameCentreX, FrameCentreY};
  const double reference = GripDistance(EditFrameGrip, EditFrameHeight, EditFrameProportion);
  const double f = reference == 0 ? 1 : std::hypot(m.x - c0.x, m.y - c0.y) / reference;
  if ((FramePressCount == 2 && rightButton) || FramePressCount == 3) {
    // The angle about the centre, clockwise from upward.
    const auto beta = [&](double px, double py) { return std::atan2(px - c0.x, py - c0.y) / kDegree; };
    const double delta = beta(m.x, m.y) - beta(DragStartX, DragStartY);
    Frame.turn = view.mirror ? EditFrameTurn - delta : EditFrameTurn + delta;
    out.frame = Frame;
    out.paintFrameAt = c0;
    if (FramePressCount == 2) EditFrameGrip = 10;
    return out;
  }
  if (FramePressCount != 2) return out;
  switch (EditFrameGrip) {
    case 0:
      out.paintFrameAt = CanvasPoint{c0.x + m.x - DragStartX, c0.y + m.y - DragStartY};
      return out;
    case 1:
    case 3:
    case 5:
    case 7:
      Frame.length = EditFrameHeight * f;
      break;
    case 2:
    case 6:
      if (EditFrameApply && ApplyProportionFixed) return out;
      Frame.proportion = EditFrameProportion * f;
      break;
    case 4:
    case 8:
      Frame.length = EditFrameHeight * f;
      if (Frame.length > 0 && !(EditFrameApply && ApplyProportionFixed)) Frame.proportion = EditFrameProportion / f;
      break;
    default:
      return out;
  }
  out.frame = Frame;
  out.paintFrameAt = c0;
  return out;
}

ShapesMouse::Action ShapesMouse::Release(int x, int y, const MouseView& view, const QList<CShape*>* elementContours,
                                         const std::vector<int>& lineNumbers) {
  Action out;
  PanOn = false;
  // Storing rebuilds the drawing and every contour with it, unpicked: one
  // release stores at most the first contour dragged.
  if (elementContours)
    for (CShape* shape : *elementContours) {
      CContour* contour = ContourOf(shape);
      if (!contour || contour->PickCount <= 0) continue;
      // A click that moved nothing leaves the element picked and writes nothing.
      const bool moved = contour->OffsetX != 0 || contour->OffsetY != 0 || contour->TurnToX != contour->TurnFromX ||
                         contour->TurnToY != contour->TurnFromY;
      if (contour->PickCount > 1 && moved)
        out.storeContour = contour;
      else
        contour->PickCount = 1;
      for (size_t j = 0; j < lineNumbers.size(); ++j)
        if (lineNumbers[j] == contour->ElementNumber) out.selectLines.push_back(static_cast<int>(j));
      if (out.storeContour) break;
    }
  if (EditFrameOn && FramePressCount > 1) {
    FramePressCount = 0;
    EditFrameOn = false;
    out.storeNumber = m_number;
    out.storeCentre = {FrameCentreX, FrameCentreY};
    out.storeStart = {DragStartX, DragStartY};
    out.storeEnd = view.PointOf(x, y);
    out.storeGrip = EditFrameGrip;
  }
  if (!EditFrameOn) out.repaint = true;
  return out;
}

int ShapesMouse::DoubleClick(const Scene& scene) {
  EditFrameOn = false;
  FramePressCount = 0;
  if (scene.lineNumbers.empty()) return -1;
  for (const Hit& hit : FramesAt(MousePoint, scene))
    for (size_t j = 0; j < scene.lineNumbers.size(); ++j)
      if (scene.lineNumbers[j] == hit.number) return static_cast<int>(j);
  return -1;
}

QString StoreReleasedContour(const QString& bform, const ShapesMouse::Action& release,
                             const QList<CShape*>& elementContours, const CShape* outline, const DoubleRows& contourX,
                             const DoubleRows& contourY, bool mirror, bool offsetsByState) {
  CContour* contour = release.storeContour;
  if (!contour || !elementContours.contains(contour)) return QString();
  vls::editor::ContourElement element;
  element.elements = &elementContours;
  element.reference = outline;
  element.mirror = mirror;
  element.offsetsByState = offsetsByState;
  const vls::editor::PlacementOutcome placed =
      vls::editor::PlaceShapeElement(bform, contour->ElementNumber, {}, {}, contourX, contourY, {}, 1, element);
  // The drag is in the points now (or was dropped with an unknown record).
  contour->PickCount = 0;
  contour->OffsetX = contour->OffsetY = 0;
  contour->TurnFromX = contour->TurnToX;
  contour->TurnFromY = contour->TurnToY;
  return placed.rewritten ? placed.bform : QString();
}

StoredFrame StoreReleasedFrame(const QString& bform, const ShapesMouse::Action& release, const FrameShape& frame,
                               const DoubleRows& contourX, const DoubleRows& contourY, const MouseView& view,
                               int lengthDecimals, double applyMinMetres) {
  StoredFrame out;
  if (release.storeNumber <= 0) return out;
  const std::optional<FigureFields> stored = ReadFigure(ElementRecordOf(bform, release.storeNumber));
  if (!stored || !IsFrameKind(stored->kind)) return out;
  // The keys go back into the drawing text: nothing that could end the record.
  PictureKeys keys = stored->picture;
  if (keys.image.isEmpty()) keys.image = QStringLiteral("0");
  if (keys.server.isEmpty()) keys.server = QStringLiteral("0");
  if (!PictureKeysValid(keys, stored->kind)) return out;
  vls::editor::ElementDrag drag;
  drag.anchorX = release.storeCentre.x;
  drag.anchorY = release.storeCentre.y;
  drag.startX = release.storeStart.x;
  drag.startY = release.storeStart.y;
  drag.endX = release.storeEnd.x;
  drag.endY = release.storeEnd.y;
  drag.mode = release.storeGrip;
  drag.mirror = view.mirror;
  drag.W = view.extentX;
  vls::editor::ElementFields fields;
  fields.corner = stored->corner;
  fields.l1 = stored->fields.value(0);
  fields.l2 = stored->fields.value(1);
  fields.l3 = vls::FloatToSqlTextF(frame.turn, lengthDecimals);
  fields.a = vls::FloatToSqlTextF(frame.length, lengthDecimals);
  fields.b = vls::FloatToSqlTextF(frame.proportion, 5);
  vls::editor::ElementPictures pictures;
  pictures.idImage = keys.image;
  pictures.md5 = keys.digest;
  pictures.idServer = keys.server;
  pictures.applyIdServer = keys.server;
  pictures.applyMinMetres = applyMinMetres;
  const vls::editor::PlacementOutcome placed = vls::editor::PlaceShapeElement(
      bform, release.storeNumber, drag, fields, contourX, contourY, pictures, lengthDecimals);
  if (!placed.rewritten) return out;
  out.bform = placed.bform;
  out.minimumLengthSet = placed.minimumLengthSet;
  return out;
}

StoredFrame CentreElement(const QString& bform, int number, const DoubleRows& contourX, const DoubleRows& contourY,
                          double drawingWidth, double drawingHeight, bool mirror, int lengthDecimals) {
  StoredFrame out;
  const std::optional<FigureFields> stored = ReadFigure(ElementRecordOf(bform, number));
  if (!stored || !IsFrameKind(stored->kind)) return out;
  PictureKeys keys = stored->picture;
  if (keys.image.isEmpty()) keys.image = QStringLiteral("0");
  if (keys.server.isEmpty()) keys.server = QStringLiteral("0");
  if (!PictureKeysValid(keys, stored->kind)) return out;
  vls::editor::ElementDrag drag = vls::editor::CentredDrag(drawingWidth, drawingHeight);
  drag.mirror = mirror;
  drag.W = drawingWidth;
  vls::editor::ElementFields fields;
  fields.corner = stored->corner;
  fields.l1 = stored->fields.value(0);
  fields.l2 = stored->fields.value(1);
  fields.l3 = stored->fields.value(2);
  fields.a = stored->fields.value(3);
  fields.b = stored->fields.value(4);
  vls::editor::ElementPictures pictures;
  pictures.idImage = keys.image;
  pictures.md5 = keys.digest;
  pictures.idServer = keys.server;
  pictures.applyIdServer = keys.server;
  const vls::editor::PlacementOutcome placed =
      vls::editor::PlaceShapeElement(bform, number, drag, fields, contourX, contourY, pictures, lengthDecimals);
  if (!placed.rewritten) return out;
  out.bform = placed.bform;
  out.minimumLengthSet = placed.minimumLengthSet;
  return out;
}

}  // namespace vls::editor::shapes
