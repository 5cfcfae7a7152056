#pragma once
// Canvas adapter with the pixel rules of the classic Windows canvas that the
// drawing code is written against: a pen position moved by MoveTo/LineTo/TextOut,
// rectangles and ellipses given by two corners (reversed corners are normalised,
// the right and bottom edges excluded), texts placed by their top-left corner,
// pen, brush and font as plain state read by every primitive.
//
// Back ends: PainterCanvas paints with QPainter on a widget, a QImage or a
// printer; RecordingCanvas keeps every primitive with its coordinates and the
// state in force, so tests assert what was drawn instead of pixels.

#include <QColor>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <memory>

class QPainter;
class QPaintDevice;

namespace vls {

// Colours by their classic names (RGB).
namespace vcl {
constexpr QRgb Black = 0xff000000;
constexpr QRgb Maroon = 0xff800000;
constexpr QRgb Green = 0xff008000;
constexpr QRgb Olive = 0xff808000;
constexpr QRgb Navy = 0xff000080;
constexpr QRgb Purple = 0xff800080;
constexpr QRgb Teal = 0xff008080;
constexpr QRgb Gray = 0xff808080;
constexpr QRgb Silver = 0xffc0c0c0;
constexpr QRgb Red = 0xffff0000;
constexpr QRgb Lime = 0xff00ff00;
constexpr QRgb Yellow = 0xffffff00;
constexpr QRgb Blue = 0xff0000ff;
constexpr QRgb Fuchsia = 0xffff00ff;
constexpr QRgb Aqua = 0xff00ffff;
constexpr QRgb White = 0xffffffff;
}  // namespace vcl

// A colour stored as the classic integer colour value 0x00BBGGRR (as settings
// and stored texts keep it) and back.
QColor ColorFromTColor(quint32 value);
quint32 TColorFromColor(const QColor& color);

enum class PenStyle { Solid, Dash, Dot, DashDot, DashDotDot, Clear, InsideFrame };

// How the pen combines with what is already there.
enum class PenMode {
  Copy,     // the pen colour
  NotCopy,  // the inverse of the pen colour
  Not,      // the inverse of the destination
  Xor,      // pen XOR destination
  NotXor,   // NOT (pen XOR destination)
  Mask,     // pen AND destination
  Merge,    // pen OR destination
};

enum class BrushStyle { Solid, Clear, Horizontal, Vertical, FDiagonal, BDiagonal, Cross, DiagCross };

// How Draw/StretchDraw combine an image with the destination.
enum class CopyMode { SrcCopy, SrcAnd, SrcPaint, SrcInvert };

struct CanvasPen {
  QColor Color = QColor(vcl::Black);
  int Width = 1;
  PenStyle Style = PenStyle::Solid;
  PenMode Mode = PenMode::Copy;
  bool operator==(const CanvasPen&) const = default;
};

struct CanvasBrush {
  QColor Color = QColor(vcl::White);
  BrushStyle Style = BrushStyle::Solid;
  bool operator==(const CanvasBrush&) const = default;
};

struct CanvasFont {
  QString Name;         // family; empty: the application's default family
  int Size = 8;         // points (scaled by the device's resolution)
  int PixelHeight = 0;  // when above 0: the character height in pixels, overriding Size
  QColor Color = QColor(vcl::Black);
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool StrikeOut = false;
  int Orientation = 0;  // tenths of a degree, counter-clockwise, about the text origin
  bool operator==(const CanvasFont&) const = default;
};

// The pixels of a thin line from `from` up to, but not including, `to`.
QList<QPoint> LinePixels(QPoint from, QPoint to);

class Canvas {
 public:
  virtual ~Canvas();

  // Current state, read by every primitive when it runs.
  CanvasPen Pen;
  CanvasBrush Brush;
  CanvasFont Font;
  CopyMode ImageMode = CopyMode::SrcCopy;
  QPoint PenPos;

  void MoveTo(int x, int y);
  // A line from the pen position to (x, y), its last pixel excluded; the pen
  // position becomes (x, y).
  void LineTo(int x, int y);
  // Lines through the points in order, each as LineTo draws it; the pen
  // position is not used or changed.
  void Polyline(const QList<QPoint>& points);
  // A closed polygon outlined with the pen and filled with the brush.
  void Polygon(const QList<QPoint>& points);
  // Outlined with the pen, filled with the brush; the corners may come in
  // any order; the right and bottom edges lie at max(x) - 1 and max(y) - 1.
  void Rectangle(int x1, int y1, int x2, int y2);
  // The ellipse inside the rectangle of Rectangle.
  void Ellipse(int x1, int y1, int x2, int y2);
  // Filled with the brush, no outline.
  void FillRect(int x1, int y1, int x2, int y2);
  // A one-pixel frame in the brush colour.
  void FrameRect(int x1, int y1, int x2, int y2);
  // The part of the ellipse in (x1, y1, x2, y2) from the ray towards (x3, y3)
  // counter-clockwise to the ray towards (x4, y4), with the pen.
  void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
  // Text with its top-left corner at (x, y) in the font; the background is
  // filled with the brush unless the brush style is clear. The pen position
  // becomes (x + TextWidth(text), y).
  void TextOut(int x, int y, const QString& text);
  // As TextOut, clipped to the rectangle.
  void TextRect(int x1, int y1, int x2, int y2, int x, int y, const QString& text);
  // Width and height in pixels of the text in the current font.
  int TextWidth(const QString& text);
  int TextHeight(const QString& text);
  void SetPixel(int x, int y, const QColor& color);
  // The image at (x, y), or stretched into the rectangle, combined by ImageMode.
  void Draw(int x, int y, const QImage& image);
  void StretchDraw(int x1, int y1, int x2, int y2, const QImage& image);
  // Later primitives are clipped to the rectangle or the polygon until ResetClip.
  void SetClipRect(int x1, int y1, int x2, int y2);
  void SetClipPolygon(const QList<QPoint>& points);
  // Clipped to the area that lies inside an odd number of the polygons: an
  // outline with its holes.
  void SetClipPolygons(const QList<QList<QPoint>>& polygons);
  void ResetClip();

 protected:
  // Back-end primitives; rectangles arrive normalised with left <= right and
  // top <= bottom, the right and bottom edges excluded.
  virtual void doLine(QPoint from, QPoint to) = 0;
  virtual void doPolyline(const QList<QPoint>& points) = 0;
  virtual void doPolygon(const QList<QPoint>& points) = 0;
  virtual void doRectangle(int left, int top, int right, int bottom) = 0;
  virtual void doEllipse(int left, int top, int right, int bottom) = 0;
  virtual void doFillRect(int left, int top, int right, int bottom) = 0;
  virtual void doFrameRect(int left, int top, int right, int bottom) = 0;
  virtual void doArc(int left, int top, int right, int bottom, QPoint start, QPoint end) = 0;
  virtual void doText(int x, int y, const QString& text, const QRect* clip) = 0;
  virtual int doTextWidth(const QString& text) = 0;
  virtual int doTextHeight(const QString& text) = 0;
  virtual void doPixel(int x, int y, const QColor& color) = 0;
  virtual void doImage(int left, int top, int right, int bottom, const QImage& image) = 0;
  virtual void doClip(const QList<QPoint>& polygon) = 0;  // empty: no clip
  // Several polygons, even-odd; by default each is recorded as a clip of its own.
  virtual void doClipPolygons(const QList<QList<QPoint>>& polygons);
  // MoveTo is not painted but recording back ends keep it.
  virtual void doMove(QPoint) {}
};

// Paints with QPainter. Antialiasing is off so that lines land on the pixels
// the integer coordinates name.
class PainterCanvas : public Canvas {
 public:
  // Paints through a painter that is active on its device; the caller keeps both.
  explicit PainterCanvas(QPainter& painter);
  // Opens its own painter on the image for its lifetime.
  explicit PainterCanvas(QImage& image);
  ~PainterCanvas() override;

  QPainter& painter() { return *m_painter; }

 protected:
  void doLine(QPoint from, QPoint to) override;
  void doPolyline(const QList<QPoint>& points) override;
  void doPolygon(const QList<QPoint>& points) override;
  void doRectangle(int left, int top, int right, int bottom) override;
  void doEllipse(int left, int top, int right, int bottom) override;
  void doFillRect(int left, int top, int right, int bottom) override;
  void doFrameRect(int left, int top, int right, int bottom) override;
  void doArc(int left, int top, int right, int bottom, QPoint start, QPoint end) override;
  void doText(int x, int y, const QString& text, const QRect* clip) override;
  int doTextWidth(const QString& text) override;
  int doTextHeight(const QString& text) override;
  void doPixel(int x, int y, const QColor& color) override;
  void doImage(int left, int top, int right, int bottom, const QImage& image) override;
  void doClip(const QList<QPoint>& polygon) override;
  void doClipPolygons(const QList<QList<QPoint>>& polygons) override;

 private:
  void applyPen(bool withBrush);
  void applyFont();
  std::unique_ptr<QPainter> m_ownPainter;
  QPainter* m_painter = nullptr;
};

// One recorded primitive with the state it was drawn in.
struct CanvasOp {
  enum Kind { Move, Line, Polyline, Polygon, Rectangle, Ellipse, FillRect, FrameRect, Arc, Text, Pixel, Image, Clip };
  Kind kind = Move;
  // Line: from, to. Rectangle kinds and Image: (left, top), (right, bottom)
  // normalised. Arc: the two corners, then the start and end points.
  // Text and Move and Pixel: the position. Polygons: their points.
  QList<QPoint> points;
  QString text;
  CanvasPen pen;
  CanvasBrush brush;
  CanvasFont font;
  QColor color;  // Pixel
};

// Records primitives for tests. Text metrics are fixed so that placements are
// predictable: CharWidth pixels per character and LineHeight pixels per line.
class RecordingCanvas : public Canvas {
 public:
  int CharWidth = 7;
  int LineHeight = 13;
  QList<CanvasOp> Ops;

  void clear() { Ops.clear(); }
  QList<CanvasOp> opsOf(CanvasOp::Kind kind) const;
  // The texts in drawing order.
  QStringList texts() const;

 protected:
  void doMove(QPoint to) override;
  void doLine(QPoint from, QPoint to) override;
  void doPolyline(const QList<QPoint>& points) override;
  void doPolygon(const QList<QPoint>& points) override;
  void doRectangle(int left, int top, int right, int bottom) override;
  void doEllipse(int left, int top, int right, int bottom) override;
  void doFillRect(int left, int top, int right, int bottom) override;
  void doFrameRect(int left, int top, int right, int bottom) override;
  void doArc(int left, int top, int right, int bottom, QPoint start, QPoint end) override;
  void doText(int x, int y, const QString& text, const QRect* clip) override;
  int doTextWidth(const QString& text) override;
  int doTextHeight(const QString& text) override;
  void doPixel(int x, int y, const QColor& color) override;
  void doImage(int left, int top, int right, int bottom, const QImage& image) override;
  void doClip(const QList<QPoint>& polygon) override;

 private:
  CanvasOp make(CanvasOp::Kind kind, QList<QPoint> points) const;
};

}  // namespace vls
