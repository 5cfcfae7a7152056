/*
 * Paints a widget by way of an off-screen image, remade whenever its size differs from the
 * widget's, which PaintTo fills before it is copied to the screen.
 */
#include "editor/ui/bitmapcanvas.h"

#include <QPainter>

namespace vls::editor::ui {

BitmapCanvas::BitmapCanvas(const QString& objectName, QWidget* parent) : QWidget(parent) {
  setObjectName(objectName);
  setMinimumSize(LeastSize);
  setFocusPolicy(Qt::StrongFocus);
}

void BitmapCanvas::paintEvent(QPaintEvent*) {
  if (Bitmap.size() != size()) Bitmap = QImage(size(), QImage::Format_RGB32);
  {
    vls::PainterCanvas canvas(Bitmap);
    PaintTo(canvas);
  }
  QPainter painter(this);
  painter.drawImage(0, 0, Bitmap);
}

}  // namespace vls::editor::ui

#include "moc_bitmapcanvas.cpp"
