#pragma once

#include <QHash>
#include <QMenuBar>
#include <QPointer>

#include "shell/commandids.h"
#include "texts/textid.h"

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
  void applyTexts(const std::function<QString(vls::TextId)>& text);

  // Gives every caption of the menu bar and of each menu an Alt-key letter of
  // its own among its neighbours (the start of a word first, then any letter
  // or digit), in whatever language the captions are, so every menu and
  // command is reached from the keyboard. A caption that names its own
  // letter with "&" keeps it.
  void assignMnemonics();

  // The action of a command id, as build() made it (null for none).
  QAction* actionOf(CommandId id) const { return m_actions.value(id.toString()); }

 private:
  void build();

  CommandRegistry& m_commands;
  // Every command's action by its id: the enabled states are read again at
  // each change of the registry, hundreds of times while the subsystems
  // register, and a search of the menu tree per command made that quadratic.
  QHash<QString, QPointer<QAction>> m_actions;
};

}  // namespace vls::shell
