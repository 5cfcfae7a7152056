#pragma once

#include "platform/canvas.h"

#include <QImage>
#include <QWidget>

namespace vls::editor::ui {

// A tab's picture: painted through the canvas adapter on an off-screen bitmap
// of the widget's size and shown as one image, so the painters draw exactly
// what a print or a test's recording canvas gets.
class BitmapCanvas : public QWidget {
  Q_OBJECT
 public:
  explicit BitmapCanvas(const QString& objectName, QWidget* parent = nullptr);
  // The least size of a picture, and so the size of one not laid out yet.
  static constexpr QSize LeastSize{200, 200};
  QImage Bitmap;

 protected:
  virtual void PaintTo(vls::Canvas& canvas) = 0;
  void paintEvent(QPaintEvent*) override;
};

}  // namespace vls::editor::ui
