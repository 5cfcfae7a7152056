#include "shell/commandbutton.h"

#include "shell/commandregistry.h"

#include <QAbstractButton>
#include <QAction>
#include <QPointer>
#include <QToolButton>

namespace vls::shell {

namespace {
constexpr const char* CommandProperty = "vlsCommand";
}

void BindCommandButton(QAbstractButton* button, CommandRegistry& commands, CommandId commandId) {
  const bool bound = button->property(CommandProperty).isValid();
  button->setProperty(CommandProperty, QVariant::fromValue(commandId));
  // A tool bar's button shows an action that its extension menu shares:
  // the command follows and enables the action, or a click from the menu
  // would do nothing and the next change of the action would undo the
  // button's state.
  auto* tool = qobject_cast<QToolButton*>(button);
  QPointer<QAction> action = tool ? tool->defaultAction() : nullptr;
  auto refresh = [button, action, &commands] {
    const bool enabled = commands.isEnabled(button->property(CommandProperty).value<CommandId>());
    if (action)
      action->setEnabled(enabled);
    else
      button->setEnabled(enabled);
  };
  if (!bound) {
    auto run = [button, &commands] { commands.trigger(button->property(CommandProperty).value<CommandId>()); };
    if (action)
      QObject::connect(action, &QAction::triggered, button, run);
    else
      QObject::connect(button, &QAbstractButton::clicked, button, run);
    QObject::connect(&commands, &CommandRegistry::changed, button, refresh);
  }
  refresh();
}

bool IsCommandButton(const QAbstractButton* button) { return button && button->property(CommandProperty).isValid(); }

}  // namespace vls::shell
