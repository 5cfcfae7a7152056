#include "editor/ui/windowresize.h"

#include <QEvent>
#include <QWidget>

namespace vls::editor::ui {

WindowResizeReload::WindowResizeReload(QWidget* window, std::function<bool()> current, std::function<void()> reload,
                                       QObject* parent)
    : QObject(parent), m_window(window), m_current(std::move(current)), m_reload(std::move(reload)) {
  if (m_window) m_window->installEventFilter(this);
}

bool WindowResizeReload::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_window && event->type() == QEvent::Resize && m_current && m_current() && m_reload) m_reload();
  return false;
}

}  // namespace vls::editor::ui
