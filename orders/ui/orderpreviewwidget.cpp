#include "orders/ui/orderpreviewwidget.h"

#include <QPainter>

namespace vls::orders::ui {

TOrderPreview::TOrderPreview(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ImageSForm"));
  // The card beside it keeps its width first: on a 1366-pixel screen the
  // picture takes what the card leaves, never the card's own fields.
  setMinimumSize(200, 200);
  setMaximumWidth(220);
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Expanding);
}

void TOrderPreview::ShowPicture(QImage picture) {
  Picture = std::move(picture);
  update();
}

QSize TOrderPreview::PictureSize() const { return size().expandedTo(QSize(200, 200)); }

void TOrderPreview::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().window());
  if (!Picture.isNull()) p.drawImage(0, 0, Picture);
}

}  // namespace vls::orders::ui

#include "moc_orderpreviewwidget.cpp"
