/*
 * Watches one window through a Qt event filter and, on a resize event, asks the follower whether
 * it follows the size now before having it reload the drawing.
 */
#include "editor/ui/windowresize.h"

#include <QEvent>
#include <QWidget>

namespace vls::editor::ui {

WindowResizeReload::WindowResizeReload(QWidget* window, ResizeFollower follower, QObject* parent)
    : QObject(parent), m_window(window), m_follower(std::move(follower)) {
  if (m_window) m_window->installEventFilter(this);
}

bool WindowResizeReload::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_window && event->type() == QEvent::Resize && m_follower.FollowsWindowSize())
    m_follower.LoadOrderDrawing();
  // False lets the window handle the resize itself as well.
  return false;
}

}  // namespace vls::editor::ui
