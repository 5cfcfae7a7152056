#pragma once
// A size change of the main window rebuilds every drawing view of the current
// order, so that all views take the new space. Each size event reloads; the
// events of one drag are not coalesced.

#include <QObject>

#include <functional>

class QWidget;

namespace vls::editor::ui {

// What the view that builds the drawing (the construction tab) hands the
// reload: whether it follows the size now, and its reload.
struct ResizeFollower {
  // An order is shown (connection open, order list with rows, a current
  // order) and no reload runs now.
  std::function<bool()> FollowsWindowSize;
  std::function<void()> LoadOrderDrawing;  // the drawing reload
};

class WindowResizeReload : public QObject {
 public:
  WindowResizeReload(QWidget* window, ResizeFollower follower, QObject* parent);
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* m_window;
  ResizeFollower m_follower;
};

}  // namespace vls::editor::ui
