#include "platform/ui/toolicon.h"

#include <QAction>
#include <QFile>
#include <QToolButton>

namespace vls::ui {

QIcon ToolIcon(const QString& name) {
  QIcon icon;
  // Drawn once at the size of a tool button and once at twice that for
  // screens with a scale factor.
  for (const char* size : {"24", "48"}) {
    const QString path = QStringLiteral(":/icons/%1/%2.png").arg(QLatin1String(size), name);
    if (QFile::exists(path)) icon.addFile(path);
  }
  return icon;
}

void SetToolIcon(QToolButton* button, const QString& name) {
  // A tool bar's button shows its action and takes its picture back from it
  // at every change of the action (enabling it, checking it).
  if (QAction* action = button->defaultAction()) {
    if (action->toolTip().isEmpty()) action->setToolTip(action->text());
    action->setIcon(ToolIcon(name));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    return;
  }
  if (button->toolTip().isEmpty()) button->setToolTip(button->text());
  button->setIcon(ToolIcon(name));
  button->setToolButtonStyle(Qt::ToolButtonIconOnly);
}

}  // namespace vls::ui
