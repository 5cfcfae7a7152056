#include "platform/ui/plaintext.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>

namespace vls::ui {

namespace {

// Sets the format when a label is first readied for the screen (before its
// size is measured), so no label ever shows its text as rich by detection.
class PlainLabels : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Polish)
      if (auto* label = qobject_cast<QLabel*>(watched); label && label->textFormat() == Qt::AutoText)
        label->setTextFormat(Qt::PlainText);
    return false;
  }
};

}  // namespace

void ShowLabelsAsPlainText(QCoreApplication& app) {
  const QString name = QStringLiteral("vls_plain_labels");
  if (app.findChild<PlainLabels*>(name, Qt::FindDirectChildrenOnly)) return;
  auto* filter = new PlainLabels(&app);
  filter->setObjectName(name);
  app.installEventFilter(filter);
}

}  // namespace vls::ui
