#include "editor/ui/windowresize.h"

#include "editor/ui/constructiontab.h"

#include <QEvent>
#include <QWidget>

namespace vls::editor::ui {

WindowResizeReload::WindowResizeReload(QWidget* window, ConstructionTab& tab, QObject* parent)
    : QObject(parent), m_window(window), m_tab(tab) {
  if (m_window) m_window->installEventFilter(this);
}

bool WindowResizeReload::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_window && event->type() == QEvent::Resize && m_tab.FollowsWindowSize()) m_tab.LoadOrderDrawing();
  return false;
}

}  // namespace vls::editor::ui
