#pragma once
// A widget kept where its window finds it at once. A tab made as a control of
// its page lies deep under the main window, and finding it by searching every
// control walks the whole window each time, while the menu's enabled states
// ask for some tabs many times during a start. The anchor is one of the
// window's own children and points at the widget until the widget goes.

#include <QPointer>
#include <QString>
#include <QWidget>

class QObject;

namespace vls::ui {

// Keeps `widget` under `name` among `window`'s own children; a widget kept
// under that name before is forgotten.
void AnchorWidget(QObject* window, const QString& name, QWidget* widget);
// The widget kept under `name`; nullptr when none was, or it is gone.
QWidget* AnchoredWidget(const QObject* window, const QString& name);

template <class Widget>
Widget* AnchoredWidgetOf(const QObject* window, const QString& name) {
  return qobject_cast<Widget*>(AnchoredWidget(window, name));
}

// One anchor per class: kept and found under the widget's class name.
template <class Widget>
void AnchorWidget(QObject* window, Widget* widget) {
  AnchorWidget(window, QLatin1StringView(Widget::staticMetaObject.className()), widget);
}
template <class Widget>
Widget* AnchoredWidgetOf(const QObject* window) {
  return AnchoredWidgetOf<Widget>(window, QLatin1StringView(Widget::staticMetaObject.className()));
}

}  // namespace vls::ui
