/*
 * Filters the application's events and, when a window hides while active or is activated while
 * hidden, activates its parent's window, or the main window if it has no parent. The filter only
 * observes, so each event still reaches its receiver. Repeated calls retarget the one filter kept
 * as the application's child.
 */
#include "platform/ui/focusreturn.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace vls::ui {

namespace {

class FocusReturn : public QObject {
 public:
  FocusReturn(QWidget* mainWindow, QObject* parent) : QObject(parent), m_main(mainWindow) {}
  void setMainWindow(QWidget* mainWindow) { m_main = mainWindow; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if ((type != QEvent::Hide && type != QEvent::WindowActivate) || !watched->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(watched);
    if (!w->isWindow() || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip) return false;
    // The window hides while it has the keys, or the activation asked for as
    // it was shown arrives only after it hid.
    const QWindow* handle = w->windowHandle();
    const bool active = QApplication::activeWindow() == w || (handle && QGuiApplication::focusWindow() == handle);
    if (type == QEvent::WindowActivate ? w->isVisible() : !active) return false;
    QWidget* owner = w->parentWidget() ? w->parentWidget()->window() : m_main.data();
    // The main window, if parentless, resolves to itself when it hides, hence the test against w.
    if (owner && owner != w && owner->isVisible() && owner->isEnabled()) owner->activateWindow();
    return false;
  }

 private:
  // Turns null once the main window is destroyed; parentless windows hiding later then activate
  // nothing.
  QPointer<QWidget> m_main;
};

}  // namespace

void ReturnFocusToOwners(QApplication& application, QWidget* mainWindow) {
  // FocusReturn declares no meta-object of its own, so the name is what tells it from the
  // application's other children.
  const QString name = QStringLiteral("vls_focus_return");
  if (auto* filter = application.findChild<FocusReturn*>(name, Qt::FindDirectChildrenOnly)) {
    filter->setMainWindow(mainWindow);
    return;
  }
  auto* filter = new FocusReturn(mainWindow, &application);
  filter->setObjectName(name);
  application.installEventFilter(filter);
}

}  // namespace vls::ui
