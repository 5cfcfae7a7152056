#pragma once

#include <QHash>
#include <QMenuBar>
#include <QPointer>

#include <functional>

namespace vls::shell {

class CommandRegistry;

// The menu bar of the declared commands: one sub-menu per declared menu, one
// action per command, each carrying the command's id as its objectName (a
// sub-menu's action too). Choosing an action runs the command; an action is
// enabled only while its command has a handler and may run. The enabled
// states follow the registry's changes and are asked again when a menu opens.
class CommandMenuBar : public QMenuBar {
  Q_OBJECT
 public:
  CommandMenuBar(CommandRegistry& commands, QWidget* parent = nullptr);

  // Re-reads every action's enabled state.
  void refreshEnabled();
  // Gives every action (a sub-menu's too) the caption `text` returns for its
  // command's text number, so the menus show the interface language;
  // commands without a text number keep their built-in caption.
  void applyTexts(const std::function<QString(int)>& text);

  // The action of a command id, as build() made it (null for none).
  QAction* actionOf(const QString& id) const { return m_actions.value(id); }

 private:
  void build();

  CommandRegistry& m_commands;
  // Every command's action by its id: the enabled states are read again at
  // each change of the registry, hundreds of times while the subsystems
  // register, and a search of the menu tree per command made that quadratic.
  QHash<QString, QPointer<QAction>> m_actions;
};

}  // namespace vls::shell
