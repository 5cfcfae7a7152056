#pragma once
// A size change of the main window rebuilds every drawing view of the current
// order, so that all views take the new space. Each size event reloads; the
// events of one drag are not coalesced.

#include <QObject>

#include <functional>

class QWidget;

namespace vls::editor::ui {

class WindowResizeReload : public QObject {
 public:
  // `current`: an order is shown (connection open, order list with rows, a
  // current order); `reload`: the drawing reload.
  WindowResizeReload(QWidget* window, std::function<bool()> current, std::function<void()> reload, QObject* parent);
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* m_window;
  std::function<bool()> m_current;
  std::function<void()> m_reload;
};

}  // namespace vls::editor::ui
