#include "orders/ui/orderpreviewwidget.h"

#include <QPainter>
#include <QResizeEvent>

#include <algorithm>

namespace vls::orders::ui {

TOrderPreview::TOrderPreview(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ImageSForm"));
  // The card beside it keeps its width first: on a 1366-pixel screen the
  // picture takes what the card leaves, never the card's own fields
  // (FitBeside); at its smallest it is as large as it always was.
  setFixedSize(SmallestSide, SmallestSide + 80);
}

void TOrderPreview::ShowPicture(QImage picture) {
  Picture = std::move(picture);
  update();
}

QSize TOrderPreview::PictureSize() const { return size().expandedTo(QSize(200, 200)); }

void TOrderPreview::FitBeside(int rowWidth, int cardNeeds) {
  // Square but for the room the picture leaves under the room for its labels.
  const int side = std::clamp(rowWidth - cardNeeds, SmallestSide, LargestSide);
  if (width() != side) setFixedSize(side, side + 80);
}

void TOrderPreview::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (event->oldSize() != event->size()) emit resized();
}

void TOrderPreview::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().window());
  if (!Picture.isNull()) p.drawImage(0, 0, Picture);
}

}  // namespace vls::orders::ui

#include "moc_orderpreviewwidget.cpp"
