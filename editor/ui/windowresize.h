#pragma once
// A size change of the main window rebuilds every drawing view of the current
// order, so that all views take the new space. Each size event reloads; the
// events of one drag are not coalesced.

#include <QObject>

class QWidget;

namespace vls::editor::ui {

class ConstructionTab;

class WindowResizeReload : public QObject {
 public:
  // Reloads `tab`'s drawing while it follows the window's size
  // (ConstructionTab::FollowsWindowSize).
  WindowResizeReload(QWidget* window, ConstructionTab& tab, QObject* parent);
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* m_window;
  ConstructionTab& m_tab;
};

}  // namespace vls::editor::ui
