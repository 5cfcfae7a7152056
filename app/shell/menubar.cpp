/*
 * Builds the menu bar from the registry's entries and keeps its enabled states, captions and Alt
 * letters current. build() runs once, from the constructor, and files the actions in m_actions,
 * where refreshEnabled and applyTexts find them without walking the menus. A change in the
 * registry refreshes enabled states only, so a command declared later gets no action. Replaced
 * captions lose the letters given to them, which is why applyTexts ends with assignMnemonics.
 */
#include "app/shell/menubar.h"

#include "shell/commandregistry.h"

#include <QAction>
#include <QHash>
#include <QMenu>
#include <QSet>

namespace vls::shell {

CommandMenuBar::CommandMenuBar(CommandRegistry& commands, QWidget* parent) : QMenuBar(parent), m_commands(commands) {
  setObjectName(QStringLiteral("MainMenu1"));
  build();
  connect(&m_commands, &CommandRegistry::changed, this, &CommandMenuBar::refreshEnabled);
}

void CommandMenuBar::build() {
  QHash<QString, QMenu*> menus;
  for (const CommandInfo& info : m_commands.entries()) {
    // value() gives null for an unknown parent, so an entry that comes before its menu is dropped
    // as well.
    QMenu* parentMenu = info.parent.isEmpty() ? nullptr : menus.value(info.parent.toString());
    if (!info.parent.isEmpty() && !parentMenu) continue;  // an entry of a menu that was never declared
    if (info.separator) {
      QAction* separator = parentMenu->addSeparator();
      separator->setObjectName(info.id.toString());
      continue;
    }
    QAction* action = nullptr;
    if (info.submenu) {
      QMenu* menu = parentMenu ? parentMenu->addMenu(info.caption) : addMenu(info.caption);
      menu->setObjectName(info.id.toString() + QStringLiteral("Menu"));
      connect(menu, &QMenu::aboutToShow, this, &CommandMenuBar::refreshEnabled);
      menus.insert(info.id.toString(), menu);
      action = menu->menuAction();
    } else {
      action = parentMenu ? parentMenu->addAction(info.caption) : addAction(info.caption);
      // The action fires after the loop has ended, so the lambda holds its own copy of the id.
      const CommandId id = info.id;
      connect(action, &QAction::triggered, this, [this, id] { m_commands.trigger(id); });
    }
    action->setObjectName(info.id.toString());
    action->setVisible(!info.hidden);
    // If an id comes twice, the first action stays the one that is refreshed and renamed.
    if (!m_actions.contains(info.id.toString())) m_actions.insert(info.id.toString(), action);
  }
  refreshEnabled();
  assignMnemonics();
}

namespace {

// The position of the mnemonic a caption names itself ("&File"), or -1.
qsizetype OwnMnemonic(const QString& caption) {
  // In "A&&B&C" the pair at 1 and 2 is stepped over and the result is 5, the C. A single "&" at
  // the very end names nothing.
  for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != u'&') continue;
    if (caption[i + 1] == u'&') {
      ++i;  // "&&" is a shown ampersand
      continue;
    }
    return i + 1;
  }
  return -1;
}

// A caption's letter for `used`: the first free word start, else the first
// free letter or digit; -1 when every one is taken.
qsizetype FreeLetter(const QString& caption, const QSet<QChar>& used) {
  // With s taken, "Save order" notes the a at 1 but returns 5, the o that starts a word.
  qsizetype anyFree = -1;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    const QChar c = caption[i];
    if (!c.isLetterOrNumber() || used.contains(c.toCaseFolded())) continue;
    if (i == 0 || !caption[i - 1].isLetterOrNumber()) return i;
    if (anyFree < 0) anyFree = i;
  }
  return anyFree;
}

// Letters that captions name themselves are reserved before others are handed out, so an earlier
// caption cannot take a later one's. Among the built-in captions "Справочники" gets its С, and
// "Склад" after it becomes "С&клад". Letters handed out count as named on the next run and stay.
void AssignAmong(const QList<QAction*>& actions) {
  QSet<QChar> used;
  QList<QAction*> open;
  for (QAction* a : actions) {
    if (a->isSeparator() || a->text().isEmpty()) continue;
    const qsizetype own = OwnMnemonic(a->text());
    if (own >= 0)
      used.insert(a->text()[own].toCaseFolded());
    else
      open << a;
  }
  for (QAction* a : open) {
    // A shown ampersand is written doubled in a caption with a mnemonic.
    QString caption = a->text();
    caption.replace(QStringLiteral("&"), QStringLiteral("&&"));
    const qsizetype at = FreeLetter(caption, used);
    if (at < 0) continue;
    used.insert(caption[at].toCaseFolded());
    a->setText(caption.insert(at, u'&'));
  }
  // Each sub-menu starts with an empty set, since letters need to differ only within one menu.
  for (QAction* a : actions)
    if (QMenu* sub = a->menu()) AssignAmong(sub->actions());
}

}  // namespace

void CommandMenuBar::assignMnemonics() { AssignAmong(actions()); }

void CommandMenuBar::refreshEnabled() {
  for (const CommandInfo& info : m_commands.entries()) {
    if (info.separator || info.submenu) continue;
    if (QAction* action = actionOf(info.id)) action->setEnabled(m_commands.isEnabled(info.id));
  }
}

void CommandMenuBar::applyTexts(const std::function<QString(vls::TextId)>& text) {
  for (const CommandInfo& info : m_commands.entries()) {
    if (info.separator || info.textNumber < 0) continue;
    const QString caption = text(vls::TextId::FromNumber(info.textNumber));
    QAction* action = actionOf(info.id);
    // An empty text leaves the caption, and any letter it already has, as it was.
    if (action && !caption.isEmpty()) action->setText(caption);
  }
  assignMnemonics();
}

}  // namespace vls::shell

#include "moc_menubar.cpp"
