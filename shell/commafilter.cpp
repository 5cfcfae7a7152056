/*
 * Swaps a typed comma for a point: a filter owned by the edit catches the key press and hands the
 * edit a substitute one.
 */
#include "shell/commafilter.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace vls::shell {

namespace {

class CommaToPoint : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->text() != QLatin1String(",")) return false;
    QKeyEvent point(QEvent::KeyPress, Qt::Key_Period, key->modifiers(), QStringLiteral("."), key->isAutoRepeat(),
                    ushort(key->count()));
    // Calling event() directly skips the event filters; returning true then swallows the comma.
    watched->event(&point);
    return true;
  }
};

}  // namespace

void InstallCommaToPoint(QLineEdit* edit) {
  const QString name = QStringLiteral("vlsCommaToPoint");
  // The named child marks an edit already served, so repeated calls add no second filter.
  if (edit->findChild<QObject*>(name, Qt::FindDirectChildrenOnly)) return;
  auto* filter = new CommaToPoint(edit);
  filter->setObjectName(name);
  edit->installEventFilter(filter);
}

}  // namespace vls::shell
