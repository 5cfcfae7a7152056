#include "app/shell/menubar.h"

#include "shell/commandregistry.h"

#include <QAction>
#include <QHash>
#include <QMenu>

namespace vls::shell {

CommandMenuBar::CommandMenuBar(CommandRegistry& commands, QWidget* parent) : QMenuBar(parent), m_commands(commands) {
  setObjectName(QStringLiteral("MainMenu1"));
  build();
  connect(&m_commands, &CommandRegistry::changed, this, &CommandMenuBar::refreshEnabled);
}

void CommandMenuBar::build() {
  QHash<QString, QMenu*> menus;
  for (const CommandInfo& info : m_commands.entries()) {
    QMenu* parentMenu = info.parent.isEmpty() ? nullptr : menus.value(info.parent);
    if (!info.parent.isEmpty() && !parentMenu) continue;  // an entry of a menu that was never declared
    if (info.separator) {
      QAction* separator = parentMenu->addSeparator();
      separator->setObjectName(info.id);
      continue;
    }
    QAction* action = nullptr;
    if (info.submenu) {
      QMenu* menu = parentMenu ? parentMenu->addMenu(info.caption) : addMenu(info.caption);
      menu->setObjectName(info.id + QStringLiteral("Menu"));
      connect(menu, &QMenu::aboutToShow, this, &CommandMenuBar::refreshEnabled);
      menus.insert(info.id, menu);
      action = menu->menuAction();
    } else {
      action = parentMenu ? parentMenu->addAction(info.caption) : addAction(info.caption);
      const QString id = info.id;
      connect(action, &QAction::triggered, this, [this, id] { m_commands.trigger(id); });
    }
    action->setObjectName(info.id);
    action->setVisible(!info.hidden);
    if (!m_actions.contains(info.id)) m_actions.insert(info.id, action);
  }
  refreshEnabled();
}

void CommandMenuBar::refreshEnabled() {
  for (const CommandInfo& info : m_commands.entries()) {
    if (info.separator || info.submenu) continue;
    if (QAction* action = actionOf(info.id)) action->setEnabled(m_commands.isEnabled(info.id));
  }
}

void CommandMenuBar::applyTexts(const std::function<QString(int)>& text) {
  for (const CommandInfo& info : m_commands.entries()) {
    if (info.separator || info.textNumber < 0) continue;
    const QString caption = text(info.textNumber);
    QAction* action = actionOf(info.id);
    if (action && !caption.isEmpty()) action->setText(caption);
  }
}

}  // namespace vls::shell

#include "moc_menubar.cpp"
