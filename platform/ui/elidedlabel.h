#pragma once
// A one-line label for status and progress texts that change while a window
// is open: it takes the room its layout gives and shortens its text with an
// ellipsis, never widening the window. The whole text is its hint.

#include <QLabel>

namespace vls::ui {

class ElidedLabel : public QLabel {
 public:
  explicit ElidedLabel(QWidget* parent = nullptr, Qt::TextElideMode mode = Qt::ElideMiddle);

  QSize minimumSizeHint() const override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Qt::TextElideMode m_mode;
};

}  // namespace vls::ui
