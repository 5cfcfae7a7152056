/*
 * Builds each command as an action owned by the bar, then names the button the bar creates for it.
 * Appending is insertion before a null action.
 */
#include "platform/ui/toolbar.h"

#include <QAction>
#include <QToolBar>
#include <QToolButton>

namespace vls::ui {

QToolButton* AddToolCommand(QToolBar* bar, const QString& name, const QString& caption, const QString& hint,
                            bool checkable) {
  return InsertToolCommand(bar, nullptr, name, caption, hint, checkable);
}

QToolButton* InsertToolCommand(QToolBar* bar, QAction* before, const QString& name, const QString& caption,
                               const QString& hint, bool checkable) {
  const QString wording = hint.isEmpty() ? caption : hint;
  auto* action = new QAction(wording, bar);
  bar->insertAction(before, action);
  action->setObjectName(name + QStringLiteral("Action"));
  action->setIconText(caption);
  action->setToolTip(wording);
  action->setCheckable(checkable);
  // The bar makes this button during insertAction, so the lookup has to come after it.
  auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
  button->setObjectName(name);
  return button;
}

void SetToolHint(QToolButton* button, const QString& hint) {
  QAction* action = button->defaultAction();
  if (!action) {
    button->setToolTip(hint);
    return;
  }
  // Read before setText: an action with no icon text of its own derives it from the text, so the
  // caption would turn into the hint.
  const QString caption = action->iconText();
  action->setText(hint);
  action->setIconText(caption);
  action->setToolTip(hint);
}

}  // namespace vls::ui
