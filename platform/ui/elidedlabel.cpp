#include "platform/ui/elidedlabel.h"

#include <QPainter>
#include <QStyle>

namespace vls::ui {

ElidedLabel::ElidedLabel(QWidget* parent, Qt::TextElideMode mode) : QLabel(parent), m_mode(mode) {
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  setTextFormat(Qt::PlainText);
}

QSize ElidedLabel::minimumSizeHint() const { return {0, QLabel::minimumSizeHint().height()}; }

QSize ElidedLabel::sizeHint() const {
  // What the text would like, bounded so that a long path asks for no more
  // than a reasonable share of a row.
  const QSize full = QLabel::sizeHint();
  return {qMin(full.width(), fontMetrics().averageCharWidth() * 40), full.height()};
}

void ElidedLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect area = contentsRect();
  const QString shown = fontMetrics().elidedText(text(), m_mode, area.width());
  // The hint carries the whole text only while the label shortens it.
  const QString hint = shown == text() ? QString() : text();
  if (toolTip() != hint) setToolTip(hint);
  style()->drawItemText(&painter, area, int(alignment() | Qt::TextSingleLine), palette(), isEnabled(), shown,
                        foregroundRole());
}

}  // namespace vls::ui
