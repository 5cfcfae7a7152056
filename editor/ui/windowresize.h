#pragma once
// A size change of the main window rebuilds every drawing view of the current
// order, so that all views take the new space. Each size event reloads; the
// events of one drag are not coalesced.

#include <QObject>

class QWidget;

namespace vls::editor::ui {

// The view that builds the drawing (the construction tab).
class ResizeFollower {
 public:
  // An order is shown (connection open, order list with rows, a current
  // order) and no reload runs now.
  virtual bool FollowsWindowSize() const = 0;
  virtual void LoadOrderDrawing() = 0;  // the drawing reload

 protected:
  ~ResizeFollower() = default;
};

class WindowResizeReload : public QObject {
 public:
  WindowResizeReload(QWidget* window, ResizeFollower& follower, QObject* parent);
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* m_window;
  ResizeFollower& m_follower;
};

}  // namespace vls::editor::ui
