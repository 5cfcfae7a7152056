/*
 * Checks the canvas layer through its two implementations and its free helpers. RecordingCanvas
 * keeps the drawing calls as a list of ops, so its tests compare coordinates, pen and brush
 * without pixels, while PainterCanvas draws into a small white QImage whose pixels are read back.
 * Those tests let the canvas go out of scope, or end its painter, before looking at the image.
 * Both share a pen position that MoveTo, LineTo and TextOut move on.
 */
#include "platform/canvas.h"

#include <QGuiApplication>
#include <QPainter>
#include <QImage>

#include <gtest/gtest.h>

using vls::CanvasOp;
using vls::RecordingCanvas;

namespace {
// Text metrics need the font database of a GUI application (offscreen in tests).
void ensureApplication() {
  // Qt allows one application object per process. It keeps referring to argc and argv for its
  // whole life, so these are static like the application itself.
  if (!QGuiApplication::instance()) {
    static int argc = 1;
    static char name[] = "test_canvas";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
  }
}

QImage whiteImage(int w = 20, int h = 20) {
  // This format has no transparency, so pixel() returns opaque values that compare directly with
  // QColor::rgb().
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

QRgb black() { return QColor(Qt::black).rgb(); }
QRgb white() { return QColor(Qt::white).rgb(); }
}  // namespace

TEST(Canvas, TColorValues) {
  // Red sits in the lowest byte: 16409700 is 0xFA6464, giving red 0x64 = 100, green 100 and blue
  // 0xFA = 250.
  EXPECT_EQ(vls::ColorFromTColor(16409700), QColor(100, 100, 250));
  EXPECT_EQ(vls::TColorFromColor(QColor(vls::vcl::Maroon)), 0x000080u);
  EXPECT_EQ(vls::TColorFromColor(vls::ColorFromTColor(0x123456)), 0x123456u);
}

TEST(Canvas, PenPositionAndNormalisedCorners) {
  RecordingCanvas c;
  c.MoveTo(3, 4);
  c.LineTo(10, 4);
  c.LineTo(10, 12);
  EXPECT_EQ(c.PenPos, QPoint(10, 12));
  const auto lines = c.opsOf(CanvasOp::Line);
  ASSERT_EQ(lines.size(), 2);
  // The second line starts at (10, 4), where the first LineTo left the pen.
  EXPECT_EQ(lines[1].points, (QList<QPoint>{{10, 4}, {10, 12}}));

  c.Rectangle(50, 40, 10, 20);
  c.Ellipse(5, 5, 1, 9);
  c.FrameRect(9, 9, 1, 1);
  EXPECT_EQ(c.opsOf(CanvasOp::Rectangle)[0].points, (QList<QPoint>{{10, 20}, {50, 40}}));
  EXPECT_EQ(c.opsOf(CanvasOp::Ellipse)[0].points, (QList<QPoint>{{1, 5}, {5, 9}}));
  EXPECT_EQ(c.opsOf(CanvasOp::FrameRect)[0].points, (QList<QPoint>{{1, 1}, {9, 9}}));

  c.TextOut(7, 8, "abc");
  EXPECT_EQ(c.PenPos, QPoint(7 + 3 * c.CharWidth, 8));
  c.Pen.Color = Qt::red;
  c.Brush.Style = vls::BrushStyle::Clear;
  c.Polygon({{0, 0}, {1, 1}, {2, 0}});
  // An op carries the pen and brush in force when it was drawn.
  EXPECT_EQ(c.Ops.last().pen.Color, QColor(Qt::red));
  EXPECT_EQ(c.Ops.last().brush.Style, vls::BrushStyle::Clear);
  EXPECT_EQ(c.texts(), QStringList{"abc"});
}

TEST(Canvas, PainterRectangleExcludesRightAndBottom) {
  QImage image = whiteImage();
  {
    vls::PainterCanvas c(image);
    c.Brush.Color = Qt::red;
    // The corners sort to (2, 2) and (12, 12). The right and bottom edges are exclusive, so the
    // black border's last pixel is at 11.
    c.Rectangle(12, 12, 2, 2);  // reversed corners
  }
  EXPECT_EQ(image.pixel(2, 2), black());
  EXPECT_EQ(image.pixel(11, 11), black());
  EXPECT_EQ(image.pixel(12, 12), white());
  EXPECT_EQ(image.pixel(12, 5), white());
  EXPECT_EQ(image.pixel(5, 5), QColor(Qt::red).rgb());
}

TEST(Canvas, PainterFillAndFrame) {
  QImage image = whiteImage();
  {
    vls::PainterCanvas c(image);
    c.Brush.Color = Qt::blue;
    c.FillRect(2, 2, 5, 5);
    c.Brush.Color = Qt::green;
    // The frame takes the brush colour, not the pen's, and leaves the inside untouched.
    c.FrameRect(10, 10, 15, 15);
  }
  EXPECT_EQ(image.pixel(4, 4), QColor(Qt::blue).rgb());
  EXPECT_EQ(image.pixel(5, 5), white());
  EXPECT_EQ(image.pixel(10, 12), QColor(Qt::green).rgb());
  EXPECT_EQ(image.pixel(14, 14), QColor(Qt::green).rgb());
  EXPECT_EQ(image.pixel(12, 12), white());
  EXPECT_EQ(image.pixel(15, 15), white());
}

TEST(Canvas, LinesStopShortOfTheirEnd) {
  EXPECT_EQ(vls::LinePixels({2, 3}, {5, 3}), (QList<QPoint>{{2, 3}, {3, 3}, {4, 3}}));
  EXPECT_EQ(vls::LinePixels({0, 0}, {-2, -2}), (QList<QPoint>{{0, 0}, {-1, -1}}));
  EXPECT_TRUE(vls::LinePixels({4, 4}, {4, 4}).isEmpty());

  // Joined lines in XOR touch their shared corner once.
  QImage image = whiteImage();
  {
    vls::PainterCanvas c(image);
    c.Pen.Color = Qt::white;
    c.Pen.Mode = vls::PenMode::Xor;
    c.MoveTo(0, 5);
    // This covers x 0 to 9 and the next line begins at (10, 5). Were that corner drawn twice, the
    // second XOR would turn it white again.
    c.LineTo(10, 5);
    c.LineTo(10, 15);
  }
  EXPECT_EQ(image.pixel(10, 5), black());
  EXPECT_EQ(image.pixel(10, 14), black());
  EXPECT_EQ(image.pixel(10, 15), white());
}

TEST(Canvas, ArcRunsCounterClockwiseFromStartToEnd) {
  RecordingCanvas rec;
  rec.Arc(20, 20, 0, 0, 21, 10, -1, 10);
  // Only the box corners are sorted; the start and end points keep their order, since swapping
  // them would select the other half.
  EXPECT_EQ(rec.Ops[0].points, (QList<QPoint>{{0, 0}, {20, 20}, {21, 10}, {-1, 10}}));

  QImage image = whiteImage(21, 21);
  {
    vls::PainterCanvas c(image);
    c.Arc(0, 0, 21, 21, 21, 10, -1, 10);  // the upper half
  }
  int top = 0, bottom = 0;
  for (int y = 0; y < 21; ++y)
    for (int x = 0; x < 21; ++x)
      if (image.pixel(x, y) == black() && y < 9)
        ++top;
      else if (image.pixel(x, y) == black() && y > 11)
        ++bottom;
  EXPECT_GT(top, 10);
  EXPECT_EQ(bottom, 0);
}

TEST(Canvas, PainterXorPenUndoesItself) {
  QImage image = whiteImage();
  // A coloured pixel on the line's path shows that the second pass restores any colour, not just
  // white.
  image.setPixel(5, 5, QColor(Qt::red).rgb());
  const QImage before = image.copy();
  {
    vls::PainterCanvas c(image);
    c.Pen.Color = Qt::white;
    c.Pen.Mode = vls::PenMode::Xor;
    c.MoveTo(0, 5);
    c.LineTo(19, 5);
    EXPECT_EQ(c.painter().device(), &image);
  }
  EXPECT_EQ(image.pixel(10, 5), black());  // white XOR white
  {
    vls::PainterCanvas c(image);
    c.Pen.Color = Qt::white;
    c.Pen.Mode = vls::PenMode::Xor;
    c.MoveTo(0, 5);
    c.LineTo(19, 5);
  }
  EXPECT_EQ(image, before);
}

TEST(Canvas, PainterText) {
  ensureApplication();
  QImage image = whiteImage(200, 60);
  vls::PainterCanvas c(image);
  c.Font.PixelHeight = 20;
  const int w = c.TextWidth("Room 12");
  EXPECT_GT(w, 20);
  EXPECT_GT(c.TextHeight("Room 12"), 10);
  EXPECT_GT(c.TextWidth("Room 12345"), w);
  c.Brush.Color = Qt::yellow;
  c.TextOut(5, 5, "Room 12");
  EXPECT_EQ(c.PenPos, QPoint(5 + w, 5));
  c.painter().end();
  EXPECT_EQ(image.pixel(5, 5), QColor(Qt::yellow).rgb());  // opaque background with a solid brush
  int dark = 0;
  // Yellow has a grey value of about 215, so only glyph pixels fall below 100.
  for (int x = 5; x < 5 + w; ++x)
    for (int y = 5; y < 30; ++y) dark += qGray(image.pixel(x, y)) < 100;
  EXPECT_GT(dark, 10);
}
