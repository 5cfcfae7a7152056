#pragma once
// What a window must be on the smallest desktop the program is made for: a
// 1366x768 screen with a title bar above the window and a panel of the
// desktop, measured with the fonts a desktop really has. The checks return
// readable findings, so one test can list every fault of every window at once.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringList>
#include <QTabBar>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>
#include <QWidgetAction>

namespace vls::test {

// Room for a window's own area on a 1366x768 screen: the title bar and a
// desktop panel take about 64 pixels of the height.
inline constexpr QSize DesktopScreen(1366, 768);
inline constexpr QSize DesktopArea(1366, 704);

// The least size the window can take: what its layout needs, or more when
// the window forbids less.
inline QSize LeastSize(const QWidget* window) {
  QSize least = window->minimumSize();
  if (const QLayout* layout = window->layout())
    least = least.expandedTo(layout->totalMinimumSize());
  else
    least = least.expandedTo(window->minimumSizeHint());
  return least;
}

// A name to tell the window or control by in a finding.
inline QString WidgetName(const QWidget* w) {
  QString name = QString::fromLatin1(w->metaObject()->className());
  if (!w->objectName().isEmpty()) name += QLatin1Char(' ') + w->objectName();
  return name;
}

namespace detail {

inline bool IsControl(const QWidget* w) {
  return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w) ||
         qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
         qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QTextEdit*>(w) ||
         qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractSlider*>(w) ||
         qobject_cast<const QTabBar*>(w);
}

// Inside a scroll area's viewport a control may lie beyond the visible part:
// the user scrolls to it. Item views and text boxes scroll their own rows.
inline bool Scrolled(const QWidget* w, const QWidget* window) {
  for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
    if (const auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget()))
      if (area->viewport() == p) return true;
  return false;
}

// The part of `w` that its ancestors up to `window` leave visible, in the
// window's coordinates.
inline QRect VisiblePart(const QWidget* w, const QWidget* window) {
  QRect visible(w->mapTo(window, QPoint(0, 0)), w->size());
  for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
    visible &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());
    if (p == window) break;
  }
  return visible;
}

}  // namespace detail

// Everything wrong with `window` as it is shown now, on a desktop of `area`:
// its size or least size beyond the area, a visible control cut off by its
// window or by the box it sits in, a tool button showing neither picture nor
// caption. Empty when the window is fine.
inline QStringList FitFindings(QWidget* window, QSize area = DesktopArea) {
  QStringList findings;
  const QString name = WidgetName(window);
  const QSize least = LeastSize(window);
  if (least.width() > area.width() || least.height() > area.height())
    findings << QStringLiteral("%1: needs at least %2x%3").arg(name).arg(least.width()).arg(least.height());
  if (window->width() > area.width() || window->height() > area.height())
    findings << QStringLiteral("%1: opens %2x%3").arg(name).arg(window->width()).arg(window->height());
  // A page laid into a scroll area that follows its size has controls the
  // user should not have to scroll sideways to.
  for (QScrollArea* area : window->findChildren<QScrollArea*>()) {
    if (!area->isVisibleTo(window) || !area->widgetResizable() || !area->widget()) continue;
    const int needs = area->widget()->minimumSizeHint().width();
    if (needs > area->viewport()->width())
      findings << QStringLiteral("%1: %2 needs %3 pixels across and shows %4")
                      .arg(name, WidgetName(area))
                      .arg(needs)
                      .arg(area->viewport()->width());
    // What the user sees: a sideways scroll bar under the page, whatever
    // the page's least size claims (a fixed or a least width set on a part).
    else if (area->horizontalScrollBar()->isVisibleTo(window) && area->horizontalScrollBar()->maximum() > 0)
      findings << QStringLiteral("%1: %2 shows a sideways scroll bar over %3 pixels")
                      .arg(name, WidgetName(area))
                      .arg(area->horizontalScrollBar()->maximum());
  }
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (w->isWindow() || !w->isVisibleTo(window) || !detail::IsControl(w) || detail::Scrolled(w, window)) continue;
    // A control inside a control (the line edit of a combo box, the
    // buttons of a spin box) goes with its owner.
    bool inner = false;
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
      inner = inner || detail::IsControl(p);
    if (inner) continue;
    const QRect whole(w->mapTo(window, QPoint(0, 0)), w->size());
    const QRect visible = detail::VisiblePart(w, window);
    // A pixel or two under a frame is no fault; a cut caption is.
    if (visible.width() < whole.width() - 2 || visible.height() < whole.height() - 2)
      findings << QStringLiteral("%1: %2 at %3,%4 %5x%6 shows only %7x%8")
                      .arg(name, WidgetName(w))
                      .arg(whole.x())
                      .arg(whole.y())
                      .arg(whole.width())
                      .arg(whole.height())
                      .arg(visible.width())
                      .arg(visible.height());
    if (auto* tool = qobject_cast<QToolButton*>(w)) {
      const bool picture = !tool->icon().isNull() && tool->toolButtonStyle() != Qt::ToolButtonTextOnly;
      // Without a picture the style shows the caption whatever the button's style says.
      const bool caption = !tool->text().trimmed().isEmpty() &&
                           (tool->icon().isNull() || tool->toolButtonStyle() != Qt::ToolButtonIconOnly);
      // A button that carries only an arrow (a menu or a spin arrow) is drawn by the style.
      if (!picture && !caption && tool->arrowType() == Qt::NoArrow)
        findings << QStringLiteral("%1: %2 shows neither picture nor caption").arg(name, WidgetName(w));
      // A sign the desktop's font does not hold shows as an empty box.
      if (caption && !picture) {
        const QFontMetrics metrics(tool->font());
        for (char32_t c : tool->text().toUcs4())
          if (!QChar::isSpace(c) && !metrics.inFontUcs4(c)) {
            findings << QStringLiteral("%1: %2 shows the sign U+%3, which its font %4 lacks")
                            .arg(name, WidgetName(w))
                            .arg(uint(c), 4, 16, QLatin1Char('0'))
                            .arg(QFontInfo(tool->font()).family());
            break;
          }
      }
    }
  }
  return findings;
}

// Every tool bar of `window` shown now that cannot show its commands whole:
// a bar whose commands run beyond its edge (its "»" button is shown), and a
// button placed on a bar as a widget, which the bar's "»" menu cannot offer
// when the bar is too narrow for it (a list or an edit on a bar is laid out
// by the bar alone). Empty when every command is in reach. Without
// `placedButtons` only the first is a finding: a window of fixed size whose
// bars fit shows every button it places.
inline QStringList ToolBarFindings(QWidget* window, bool placedButtons = true) {
  QStringList findings;
  const QString name = WidgetName(window);
  for (QToolBar* bar : window->findChildren<QToolBar*>()) {
    if (!bar->isVisibleTo(window)) continue;
    QStringList beyond;
    for (QAction* action : bar->actions()) {
      if (action->isSeparator() || !action->isVisible()) continue;
      QWidget* control = bar->widgetForAction(action);
      const auto* placed = qobject_cast<QWidgetAction*>(action);
      if (placedButtons && placed && qobject_cast<QAbstractButton*>(control) && placed->defaultWidget() == control)
        findings << QStringLiteral("%1: %2 holds the button %3 as a widget, which its \u00bb menu cannot offer")
                        .arg(name, WidgetName(bar), WidgetName(control));
      if (control && !control->isVisibleTo(bar))
        beyond << (action->iconText().isEmpty() ? WidgetName(control) : action->iconText());
    }
    const auto* extension = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
    if (extension && extension->isVisibleTo(bar))
      findings << QStringLiteral("%1: %2 is %3 pixels wide and needs %4; beyond its edge: %5")
                      .arg(name, WidgetName(bar))
                      .arg(bar->width())
                      .arg(bar->sizeHint().width())
                      .arg(beyond.join(QStringLiteral(", ")));
  }
  return findings;
}

}  // namespace vls::test
