/*
 * Draws shapes, text and images through public calls that put box corners in order, drop empty
 * point lists and track PenPos, then pass the work to the do... methods of the concrete canvas.
 * PainterCanvas turns these into QPainter calls, applying the current Pen, Brush and Font as each
 * drawing needs them. RecordingCanvas appends them to Ops with a copy of those settings. An empty
 * list given to doClip lifts the clip, so a call that must hide everything passes a polygon
 * without area instead.
 */
#include "platform/canvas.h"

#include <QPainter>
#include <QPolygon>
#include <QRegion>

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

namespace vls {

// Red sits in the lowest byte and blue in the third: 0x0000FF is pure red, 0xFF0000 pure blue. The
// top byte is ignored.
QColor ColorFromTColor(quint32 value) {
  return QColor(int(value & 0xff), int((value >> 8) & 0xff), int((value >> 16) & 0xff));
}

quint32 TColorFromColor(const QColor& color) {
  return quint32(color.red()) | (quint32(color.green()) << 8) | (quint32(color.blue()) << 16);
}

namespace {
struct Box {
  int left, top, right, bottom;
};
// Accepts the two corners in either order: (10, 8, 2, 3) becomes left 2, top 3, right 10, bottom
// 8. Equal edges stay equal, so an empty box is still empty.
Box normalised(int x1, int y1, int x2, int y2) {
  return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}
}  // namespace

Canvas::~Canvas() = default;

void Canvas::MoveTo(int x, int y) {
  PenPos = QPoint(x, y);
  doMove(PenPos);
}

void Canvas::LineTo(int x, int y) {
  const QPoint to(x, y);
  doLine(PenPos, to);
  PenPos = to;
}

// PenPos stays where it was, unlike after LineTo.
void Canvas::Polyline(const QList<QPoint>& points) {
  if (!points.isEmpty()) doPolyline(points);
}

void Canvas::Polygon(const QList<QPoint>& points) {
  if (!points.isEmpty()) doPolygon(points);
}

void Canvas::Rectangle(int x1, int y1, int x2, int y2) {
  const Box b = normalised(x1, y1, x2, y2);
  doRectangle(b.left, b.top, b.right, b.bottom);
}

void Canvas::Ellipse(int x1, int y1, int x2, int y2) {
  const Box b = normalised(x1, y1, x2, y2);
  doEllipse(b.left, b.top, b.right, b.bottom);
}

void Canvas::FillRect(int x1, int y1, int x2, int y2) {
  const Box b = normalised(x1, y1, x2, y2);
  doFillRect(b.left, b.top, b.right, b.bottom);
}

void Canvas::FrameRect(int x1, int y1, int x2, int y2) {
  const Box b = normalised(x1, y1, x2, y2);
  doFrameRect(b.left, b.top, b.right, b.bottom);
}

void Canvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  const Box b = normalised(x1, y1, x2, y2);
  // The last two points give the directions in which the arc starts and ends, so they keep their
  // order; swapped, they would select the other part of the ellipse.
  doArc(b.left, b.top, b.right, b.bottom, QPoint(x3, y3), QPoint(x4, y4));
}

void Canvas::TextOut(int x, int y, const QString& text) {
  doText(x, y, text, nullptr);
  // Added in 64 bits and clamped, since an x near INT_MAX plus the width would overflow an int.
  // PenPos is set without doMove, so a recording holds no Move for it.
  const long long right = (long long)(x) + TextWidth(text);
  PenPos = QPoint(int(std::clamp<long long>(right, INT_MIN, INT_MAX)), y);
}

void Canvas::TextRect(int x1, int y1, int x2, int y2, int x, int y, const QString& text) {
  const Box b = normalised(x1, y1, x2, y2);
  const QRect clip(b.left, b.top, b.right - b.left, b.bottom - b.top);
  doText(x, y, text, &clip);
}

int Canvas::TextWidth(const QString& text) { return doTextWidth(text); }

int Canvas::TextHeight(const QString& text) { return doTextHeight(text); }

void Canvas::SetPixel(int x, int y, const QColor& color) { doPixel(x, y, color); }

void Canvas::Draw(int x, int y, const QImage& image) { doImage(x, y, x + image.width(), y + image.height(), image); }

void Canvas::StretchDraw(int x1, int y1, int x2, int y2, const QImage& image) {
  const Box b = normalised(x1, y1, x2, y2);
  doImage(b.left, b.top, b.right, b.bottom, image);
}

void Canvas::SetClipRect(int x1, int y1, int x2, int y2) {
  const Box b = normalised(x1, y1, x2, y2);
  // Four points are sent even for an empty box, which therefore hides everything rather than
  // lifting the clip.
  doClip({QPoint(b.left, b.top), QPoint(b.right, b.top), QPoint(b.right, b.bottom), QPoint(b.left, b.bottom)});
}

void Canvas::SetClipPolygon(const QList<QPoint>& points) {
  if (points.isEmpty())
    doClip({QPoint(0, 0), QPoint(0, 0), QPoint(0, 0)});  // clip everything away
  else
    doClip(points);
}

// Outlines of fewer than three points enclose nothing and are dropped before the choice between
// one polygon and several.
void Canvas::SetClipPolygons(const QList<QList<QPoint>>& polygons) {
  QList<QList<QPoint>> kept;
  for (const QList<QPoint>& p : polygons)
    if (p.size() >= 3) kept << p;
  if (kept.isEmpty())
    doClip({QPoint(0, 0), QPoint(0, 0), QPoint(0, 0)});  // clip everything away
  else if (kept.size() == 1)
    doClip(kept.first());
  else
    doClipPolygons(kept);
}

// Without an override each outline reaches doClip as a call of its own. PainterCanvas overrides
// this because its doClip replaces the clip, and only the last outline would count.
void Canvas::doClipPolygons(const QList<QList<QPoint>>& polygons) {
  for (const QList<QPoint>& p : polygons) doClip(p);
}

void Canvas::ResetClip() { doClip({}); }

// Bresenham's line without its end pixel: (0,0) to (4,2) gives (0,0), (1,0), (2,1), (3,1). Equal
// points give an empty list, as does a line too long to draw.
QList<QPoint> LinePixels(QPoint from, QPoint to) {
  QList<QPoint> pixels;
  // 64 bits, because the distance between two int coordinates may not fit an int.
  long long x = from.x(), y = from.y();
  const long long x1 = to.x(), y1 = to.y();
  const long long dx = x1 > x ? x1 - x : x - x1, dy = y1 > y ? y1 - y : y - y1;
  const int sx = x < x1 ? 1 : -1, sy = y < y1 ? 1 : -1;
  // Lines far beyond any device are not drawn pixel by pixel.
  if (std::max(dx, dy) > 1000000) return pixels;
  pixels.reserve(qsizetype(std::max(dx, dy)));
  long long err = dx - dy;
  while (x != x1 || y != y1) {
    pixels.append(QPoint(int(x), int(y)));
    // Both tests use the value from before err changes, so one pass can step along both axes and
    // move diagonally.
    const long long e2 = 2 * err;
    if (e2 > -dy) {
      err -= dy;
      x += sx;
    }
    if (e2 < dx) {
      err += dx;
      y += sy;
    }
  }
  return pixels;
}

// ---------------------------------------------------------------- PainterCanvas

namespace {
Qt::PenStyle qtPenStyle(PenStyle s) {
  switch (s) {
    case PenStyle::Solid:
      return Qt::SolidLine;
    case PenStyle::Dash:
      return Qt::DashLine;
    case PenStyle::Dot:
      return Qt::DotLine;
    case PenStyle::DashDot:
      return Qt::DashDotLine;
    case PenStyle::DashDotDot:
      return Qt::DashDotDotLine;
    case PenStyle::Clear:
      return Qt::NoPen;
    // Becomes a solid line, but doLine compares the style with Solid and so draws it with drawLine
    // even at width 1.
    case PenStyle::InsideFrame:
      return Qt::SolidLine;
  }
  return Qt::SolidLine;
}

Qt::BrushStyle qtBrushStyle(BrushStyle s) {
  switch (s) {
    case BrushStyle::Solid:
      return Qt::SolidPattern;
    case BrushStyle::Clear:
      return Qt::NoBrush;
    case BrushStyle::Horizontal:
      return Qt::HorPattern;
    case BrushStyle::Vertical:
      return Qt::VerPattern;
    case BrushStyle::FDiagonal:
      return Qt::FDiagPattern;
    case BrushStyle::BDiagonal:
      return Qt::BDiagPattern;
    case BrushStyle::Cross:
      return Qt::CrossPattern;
    case BrushStyle::DiagCross:
      return Qt::DiagCrossPattern;
  }
  return Qt::SolidPattern;
}

// The raster modes combine the pen with the pixels already there: an Xor line drawn twice restores
// them, and Not ignores the pen's colour.
QPainter::CompositionMode qtPenMode(PenMode m) {
  switch (m) {
    case PenMode::Copy:
      return QPainter::CompositionMode_SourceOver;
    case PenMode::NotCopy:
      return QPainter::RasterOp_NotSource;
    case PenMode::Not:
      return QPainter::RasterOp_NotDestination;
    case PenMode::Xor:
      return QPainter::RasterOp_SourceXorDestination;
    case PenMode::NotXor:
      return QPainter::RasterOp_NotSourceXorDestination;
    case PenMode::Mask:
      return QPainter::RasterOp_SourceAndDestination;
    case PenMode::Merge:
      return QPainter::RasterOp_SourceOrDestination;
  }
  return QPainter::CompositionMode_SourceOver;
}

QPainter::CompositionMode qtCopyMode(CopyMode m) {
  switch (m) {
    case CopyMode::SrcCopy:
      return QPainter::CompositionMode_SourceOver;
    case CopyMode::SrcAnd:
      return QPainter::RasterOp_SourceAndDestination;
    case CopyMode::SrcPaint:
      return QPainter::RasterOp_SourceOrDestination;
    case CopyMode::SrcInvert:
      return QPainter::RasterOp_SourceXorDestination;
  }
  return QPainter::CompositionMode_SourceOver;
}

QFont qtFont(const CanvasFont& f) {
  QFont font;
  if (!f.Name.isEmpty()) font.setFamily(f.Name);
  // A pixel height wins over a point size; with neither, the text is 8 points.
  if (f.PixelHeight > 0)
    font.setPixelSize(f.PixelHeight);
  else
    font.setPointSize(f.Size > 0 ? f.Size : 8);
  font.setBold(f.Bold);
  font.setItalic(f.Italic);
  font.setUnderline(f.Underline);
  font.setStrikeOut(f.StrikeOut);
  return font;
}

// Angle in 1/16 degree of a point seen from the centre, counter-clockwise on screen.
int screenAngle16(double cx, double cy, QPoint p) {
  // Device y grows downwards, so it is negated: from centre (50, 50) the point (50, 0) lies at 90
  // degrees, returned as 1440.
  const double deg = std::atan2(-(p.y() - cy), p.x() - cx) * 180.0 / std::numbers::pi;
  return int(std::lround(deg * 16.0));
}
}  // namespace

// The painter belongs to the caller and must stay usable while the canvas draws; its antialiasing
// is left off afterwards.
PainterCanvas::PainterCanvas(QPainter& painter) : m_painter(&painter) {
  m_painter->setRenderHint(QPainter::Antialiasing, false);
}

// The image must outlive the canvas, whose own painter stays open on it until the canvas is
// destroyed.
PainterCanvas::PainterCanvas(QImage& image)
    : m_ownPainter(std::make_unique<QPainter>(&image)), m_painter(m_ownPainter.get()) {
  m_painter->setRenderHint(QPainter::Antialiasing, false);
}

PainterCanvas::~PainterCanvas() = default;

// Run before each outlined shape, since Pen and Brush may change between calls. The composition
// mode stays set afterwards, which is why fills, text and images set their own first.
void PainterCanvas::applyPen(bool withBrush) {
  QPen pen(Pen.Color);
  // Qt takes width 0 as a cosmetic pen that ignores scaling; at least 1 keeps the line under the
  // painter's transform.
  pen.setWidth(std::max(1, Pen.Width));
  pen.setStyle(qtPenStyle(Pen.Style));
  // Flat caps end a wide line at its end points, where Qt's default square caps would run half the
  // width past them.
  pen.setCapStyle(Qt::FlatCap);
  pen.setJoinStyle(Qt::MiterJoin);
  m_painter->setPen(pen);
  if (withBrush)
    m_painter->setBrush(QBrush(Brush.Color, qtBrushStyle(Brush.Style)));
  else
    m_painter->setBrush(Qt::NoBrush);
  m_painter->setCompositionMode(qtPenMode(Pen.Mode));
}

void PainterCanvas::applyFont() { m_painter->setFont(qtFont(Font)); }

void PainterCanvas::doLine(QPoint from, QPoint to) {
  applyPen(false);
  if (Pen.Width > 1 || Pen.Style != PenStyle::Solid) {
    m_painter->drawLine(from, to);
    return;
  }
  // A thin solid line stops one pixel short of its end, so that lines joined
  // end to end touch each pixel once (which raster-op pens rely on).
  const QList<QPoint> pixels = LinePixels(from, to);
  if (!pixels.isEmpty()) m_painter->drawPoints(pixels.constData(), int(pixels.size()));
}

// Thin solid segments each leave out their end, so inner corners are touched once and the last
// point is not drawn. Dash patterns begin anew at each corner, and a single point draws nothing.
void PainterCanvas::doPolyline(const QList<QPoint>& points) {
  for (qsizetype i = 1; i < points.size(); ++i) doLine(points[i - 1], points[i]);
}

void PainterCanvas::doPolygon(const QList<QPoint>& points) {
  applyPen(true);
  // Under the odd-even rule, parts that a self-crossing outline encloses twice stay unfilled.
  m_painter->drawPolygon(QPolygon(points), Qt::OddEvenFill);
}

void PainterCanvas::doRectangle(int left, int top, int right, int bottom) {
  if (right <= left || bottom <= top) return;
  applyPen(true);
  // An outline one pixel wide covers one pixel more than the rectangle's size, so 1 is taken off:
  // edges 0 and 10 give width 9 and touch pixels 0 to 9.
  m_painter->drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
}

void PainterCanvas::doEllipse(int left, int top, int right, int bottom) {
  if (right <= left || bottom <= top) return;
  applyPen(true);
  m_painter->drawEllipse(QRect(left, top, right - left - 1, bottom - top - 1));
}

void PainterCanvas::doFillRect(int left, int top, int right, int bottom) {
  if (right <= left || bottom <= top || Brush.Style == BrushStyle::Clear) return;
  m_painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
  // A fill covers exactly its rectangle, so nothing is taken off the size as it is for outlines.
  m_painter->fillRect(QRect(left, top, right - left, bottom - top), QBrush(Brush.Color, qtBrushStyle(Brush.Style)));
}

// Four strips one pixel thick, inside the box and in the brush's colour. Neither the pen nor the
// brush style matters, so a Clear brush still gives a frame.
void PainterCanvas::doFrameRect(int left, int top, int right, int bottom) {
  if (right <= left || bottom <= top) return;
  m_painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
  const int w = right - left, h = bottom - top;
  m_painter->fillRect(QRect(left, top, w, 1), Brush.Color);
  m_painter->fillRect(QRect(left, bottom - 1, w, 1), Brush.Color);
  m_painter->fillRect(QRect(left, top, 1, h), Brush.Color);
  m_painter->fillRect(QRect(right - 1, top, 1, h), Brush.Color);
}

void PainterCanvas::doArc(int left, int top, int right, int bottom, QPoint start, QPoint end) {
  if (right <= left || bottom <= top) return;
  applyPen(false);
  const double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0;
  const int a0 = screenAngle16(cx, cy, start);
  // The arc runs counter-clockwise, which needs a positive span: from 90 degrees (1440) to 0 the
  // difference is -1440, raised by 5760 to 4320, three quarters of the ellipse.
  int span = screenAngle16(cx, cy, end) - a0;
  while (span <= 0) span += 360 * 16;  // equal rays draw the whole ellipse
  m_painter->drawArc(QRect(left, top, right - left - 1, bottom - top - 1), a0, span);
}

void PainterCanvas::doText(int x, int y, const QString& text, const QRect* clip) {
  applyFont();
  // Clip, shift, rotation and pen are undone by restore() below; the font was set before and
  // stays.
  m_painter->save();
  m_painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
  // Set before the painter is moved and turned, because the rectangle is in canvas coordinates.
  // Intersecting keeps a clip already in force.
  if (clip) m_painter->setClipRect(*clip, m_painter->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
  m_painter->translate(x, y);
  // Orientation counts tenths of a degree counter-clockwise while QPainter turns clockwise: 900
  // becomes -90, and the text runs upwards.
  if (Font.Orientation != 0) m_painter->rotate(-Font.Orientation / 10.0);
  const QFontMetrics fm = m_painter->fontMetrics();
  if (Brush.Style != BrushStyle::Clear)
    m_painter->fillRect(QRect(0, 0, fm.horizontalAdvance(text), fm.height()), Brush.Color);
  m_painter->setPen(Font.Color);
  // drawText places the baseline, so going down by the ascent makes (x, y) the top left corner of
  // the text.
  m_painter->drawText(QPoint(0, fm.ascent()), text);
  m_painter->restore();
}

int PainterCanvas::doTextWidth(const QString& text) {
  // Measures come from the painter's current font, so Font has to be applied first.
  applyFont();
  return m_painter->fontMetrics().horizontalAdvance(text);
}

int PainterCanvas::doTextHeight(const QString&) {
  applyFont();
  return m_painter->fontMetrics().height();
}

void PainterCanvas::doPixel(int x, int y, const QColor& color) {
  m_painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
  m_painter->fillRect(QRect(x, y, 1, 1), color);
}

void PainterCanvas::doImage(int left, int top, int right, int bottom, const QImage& image) {
  if (image.isNull() || right <= left || bottom <= top) return;
  m_painter->setCompositionMode(qtCopyMode(ImageMode));
  m_painter->drawImage(QRect(left, top, right - left, bottom - top), image);
  m_painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// Each call replaces the clip before it; successive clips are not intersected.
void PainterCanvas::doClip(const QList<QPoint>& polygon) {
  if (polygon.isEmpty())
    m_painter->setClipping(false);
  else
    m_painter->setClipRegion(QRegion(QPolygon(polygon)));
}

void PainterCanvas::doClipPolygons(const QList<QList<QPoint>>& polygons) {
  QRegion region;
  // Xor carries the odd-even rule across outlines: one inside another cuts a hole, and a third
  // inside that hole shows again.
  for (const QList<QPoint>& p : polygons) region = region.xored(QRegion(QPolygon(p)));
  m_painter->setClipRegion(region);
}

// ---------------------------------------------------------------- RecordingCanvas

CanvasOp RecordingCanvas::make(CanvasOp::Kind kind, QList<QPoint> points) const {
  CanvasOp op;
  op.kind = kind;
  op.points = std::move(points);
  // Copied at the time of the call, so later changes to Pen, Brush or Font leave recorded
  // operations as they were.
  op.pen = Pen;
  op.brush = Brush;
  op.font = Font;
  return op;
}

QList<CanvasOp> RecordingCanvas::opsOf(CanvasOp::Kind kind) const {
  QList<CanvasOp> out;
  for (const CanvasOp& op : Ops)
    if (op.kind == kind) out.append(op);
  return out;
}

QStringList RecordingCanvas::texts() const {
  QStringList out;
  for (const CanvasOp& op : Ops)
    if (op.kind == CanvasOp::Text) out.append(op.text);
  return out;
}

void RecordingCanvas::doMove(QPoint to) { Ops.append(make(CanvasOp::Move, {to})); }
void RecordingCanvas::doLine(QPoint from, QPoint to) { Ops.append(make(CanvasOp::Line, {from, to})); }
// Stays one operation here, whereas PainterCanvas splits it into lines.
void RecordingCanvas::doPolyline(const QList<QPoint>& points) { Ops.append(make(CanvasOp::Polyline, points)); }
void RecordingCanvas::doPolygon(const QList<QPoint>& points) { Ops.append(make(CanvasOp::Polygon, points)); }

// Boxes are kept as their top left and bottom right points. Empty ones are recorded too, although
// PainterCanvas draws nothing for them.
void RecordingCanvas::doRectangle(int left, int top, int right, int bottom) {
  Ops.append(make(CanvasOp::Rectangle, {QPoint(left, top), QPoint(right, bottom)}));
}

void RecordingCanvas::doEllipse(int left, int top, int right, int bottom) {
  Ops.append(make(CanvasOp::Ellipse, {QPoint(left, top), QPoint(right, bottom)}));
}

void RecordingCanvas::doFillRect(int left, int top, int right, int bottom) {
  Ops.append(make(CanvasOp::FillRect, {QPoint(left, top), QPoint(right, bottom)}));
}

void RecordingCanvas::doFrameRect(int left, int top, int right, int bottom) {
  Ops.append(make(CanvasOp::FrameRect, {QPoint(left, top), QPoint(right, bottom)}));
}

void RecordingCanvas::doArc(int left, int top, int right, int bottom, QPoint start, QPoint end) {
  Ops.append(make(CanvasOp::Arc, {QPoint(left, top), QPoint(right, bottom), start, end}));
}

// The clip rectangle is not recorded, so TextRect and TextOut leave the same kind of operation.
void RecordingCanvas::doText(int x, int y, const QString& text, const QRect*) {
  CanvasOp op = make(CanvasOp::Text, {QPoint(x, y)});
  op.text = text;
  Ops.append(op);
}

// Counts UTF-16 units at a fixed width and ignores Font, so layouts measured here do not depend on
// installed fonts.
int RecordingCanvas::doTextWidth(const QString& text) { return CharWidth * int(text.size()); }
int RecordingCanvas::doTextHeight(const QString&) { return LineHeight; }

void RecordingCanvas::doPixel(int x, int y, const QColor& color) {
  CanvasOp op = make(CanvasOp::Pixel, {QPoint(x, y)});
  op.color = color;
  Ops.append(op);
}

void RecordingCanvas::doImage(int left, int top, int right, int bottom, const QImage&) {
  Ops.append(make(CanvasOp::Image, {QPoint(left, top), QPoint(right, bottom)}));
}

// A Clip without points is a ResetClip.
void RecordingCanvas::doClip(const QList<QPoint>& polygon) { Ops.append(make(CanvasOp::Clip, polygon)); }

}  // namespace vls
