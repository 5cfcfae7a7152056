#include "platform/ui/widgetanchor.h"

#include <QObject>

namespace vls::ui {

namespace {

// Its name is its own, not an object name: lookups of the window's controls
// by name (the texts of the interface) never meet an anchor.
class WidgetAnchor : public QObject {
 public:
  WidgetAnchor(QObject* window, const QString& name) : QObject(window), name(name) {}
  const QString name;
  QPointer<QWidget> widget;
};

WidgetAnchor* AnchorOf(const QObject* window, const QString& name) {
  if (!window) return nullptr;
  for (QObject* child : window->children())
    if (auto* anchor = dynamic_cast<WidgetAnchor*>(child); anchor && anchor->name == name) return anchor;
  return nullptr;
}

}  // namespace

void AnchorWidget(QObject* window, const QString& name, QWidget* widget) {
  if (!window) return;
  WidgetAnchor* anchor = AnchorOf(window, name);
  if (!anchor) anchor = new WidgetAnchor(window, name);
  anchor->widget = widget;
}

QWidget* AnchoredWidget(const QObject* window, const QString& name) {
  const WidgetAnchor* anchor = AnchorOf(window, name);
  return anchor ? anchor->widget.data() : nullptr;
}

}  // namespace vls::ui
