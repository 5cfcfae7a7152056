/*
 * An event filter on the view's viewport answers tooltip events by comparing the text's width with
 * the part of its cell on show.
 */
#include "platform/ui/wholelines.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QToolTip>

namespace vls::ui {

namespace {

class CutLineTip : public QObject {
 public:
  explicit CutLineTip(QAbstractItemView* view) : QObject(view), m_view(view) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::ToolTip || watched != m_view->viewport()) return false;
    const auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = m_view->indexAt(help->pos());
    const QString text = index.isValid() ? index.data(Qt::DisplayRole).toString() : QString();
    // Empty cells and items with a tooltip of their own are left to the view.
    if (text.isEmpty() || !index.data(Qt::ToolTipRole).toString().isEmpty()) return false;
    // Clipping to the viewport makes a line scrolled partly out count as cut: 100 pixels of text
    // need 108, so 105 visible brings the tip.
    const QRect shown = m_view->visualRect(index).intersected(m_view->viewport()->rect());
    const int needs = m_view->fontMetrics().horizontalAdvance(text) + 8;
    if (needs <= shown.width()) {
      QToolTip::hideText();
      return true;
    }
    QToolTip::showText(help->globalPos(), text, m_view->viewport(), shown);
    return true;
  }

 private:
  QAbstractItemView* m_view;
};

}  // namespace

void ShowCutLinesOnHover(QAbstractItemView* view) { view->viewport()->installEventFilter(new CutLineTip(view)); }

}  // namespace vls::ui
