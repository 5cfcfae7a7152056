/*
 * Turns the placements registered for a place into buttons or menu actions and keeps them in step
 * with those placements. Each Build skips controls that still exist, finds the position beside a
 * named neighbour, connects the control to its command and records it; it ends with FollowLayout,
 * which sets visibility, caption and hint. FollowLayout reads the placements afresh from the
 * registry, so the records hold only names and guarded pointers. The registry is held by reference
 * and must outlive this object and the menu actions made here.
 */
#include "shell/placedcommands.h"

#include "platform/ui/toolbar.h"
#include "platform/ui/toolicon.h"
#include "shell/commandbutton.h"
#include "shell/commandregistry.h"

#include <QAbstractButton>
#include <QAction>
#include <QBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

namespace vls::shell {

namespace {

// The bar's action whose button (or the action itself) is named `name`.
QAction* ActionNamed(QToolBar& bar, const QString& name) {
  if (name.isEmpty()) return nullptr;
  for (QAction* a : bar.actions()) {
    const QWidget* w = bar.widgetForAction(a);
    if ((w && w->objectName() == name) || a->objectName() == name) return a;
  }
  return nullptr;
}

// Where a placement goes among `count` entries: after `after`, before
// `before`, or at the end; `indexOf` gives an entry's place (-1: none).
int PlaceIndex(const Placement& p, int count, const std::function<int(const QString&)>& indexOf) {
  // A given `after` decides alone: if its entry is missing, `before` is not tried and the control
  // goes to the end. Among A, B, C, after B gives 2; a second placement after B gives 2 again and
  // so lands ahead of the first.
  if (!p.after.isEmpty())
    if (const int at = indexOf(p.after); at >= 0) return at + 1;
  if (p.after.isEmpty() && !p.before.isEmpty())
    if (const int at = indexOf(p.before); at >= 0) return at;
  return count;
}

}  // namespace

QString PlacedCommands::Caption(const Placement& p) const {
  if (p.text && m_text) {
    const QString t = m_text(*p.text);
    // An empty text from the table falls back to the placement's own caption.
    if (!t.isEmpty()) return t;
  }
  return p.caption;
}

bool PlacedCommands::Has(const QString& place, const QString& name) const {
  // The pointers turn null when Qt destroys the control, so a control that is gone can be made
  // again under its name.
  for (const Made& m : m_made)
    if (m.place == place && m.name == name && (m.button || m.action)) return true;
  return false;
}

void PlacedCommands::Keep(const Placement& p, QWidget* button, QAction* action) {
  m_made.append({p.place, p.objectName(), button, action});
}

void PlacedCommands::Build(QToolBar& bar, const QString& place) {
  for (const Placement& p : m_commands.placements(place)) {
    if (Has(place, p.objectName())) continue;
    const QString caption = Caption(p);
    // The new button goes in front of `neighbour`, with null standing for the end, so `after` has
    // to be turned into the action that follows it.
    QAction* neighbour = p.after.isEmpty() ? ActionNamed(bar, p.before) : nullptr;
    if (!p.after.isEmpty()) {
      const QList<QAction*> actions = bar.actions();
      if (QAction* a = ActionNamed(bar, p.after)) {
        const qsizetype at = actions.indexOf(a);
        neighbour = at + 1 < actions.size() ? actions[at + 1] : nullptr;
      }
    }
    // On a bar a command is the bar's action, a push button's too: a button
    // placed as a widget would be lost beyond the bar's edge, where the
    // bar's "»" menu offers only its actions.
    QToolButton* button = vls::ui::InsertToolCommand(&bar, neighbour, p.objectName(), caption);
    if (!p.icon.isEmpty()) vls::ui::SetToolIcon(button, p.icon);
    BindCommandButton(button, m_commands, p.command);
    Keep(p, button, button->defaultAction());
  }
  FollowLayout();
}

void PlacedCommands::Build(QBoxLayout& row, QWidget* parent, const QString& place) {
  for (const Placement& p : m_commands.placements(place)) {
    if (Has(place, p.objectName())) continue;
    const QString caption = Caption(p);
    QAbstractButton* button = nullptr;
    if (p.pushButton) {
      button = new QPushButton(caption, parent);
    } else {
      auto* tool = new QToolButton(parent);
      tool->setText(caption);
      if (!p.icon.isEmpty()) vls::ui::SetToolIcon(tool, p.icon);
      button = tool;
    }
    button->setObjectName(p.objectName());
    button->setToolTip(caption);
    // At the end means before a stretch that closes the row.
    int end = row.count();
    if (end > 0 && row.itemAt(end - 1)->spacerItem()) --end;
    const int at = PlaceIndex(p, end, [&row](const QString& name) {
      for (int i = 0; i < row.count(); ++i)
        if (QWidget* w = row.itemAt(i)->widget(); w && w->objectName() == name) return i;
      return -1;
    });
    row.insertWidget(at, button);
    BindCommandButton(button, m_commands, p.command);
    Keep(p, button, nullptr);
  }
  FollowLayout();
}

void PlacedCommands::Build(QMenu& menu, const QString& place) {
  for (const Placement& p : m_commands.placements(place)) {
    if (Has(place, p.objectName())) continue;
    auto* action = new QAction(Caption(p), &menu);
    action->setObjectName(p.objectName());
    // The list is taken anew for each placement, so a later one can name an action made just
    // before.
    const QList<QAction*> actions = menu.actions();
    const int at = PlaceIndex(p, int(actions.size()), [&actions](const QString& name) {
      for (int i = 0; i < actions.size(); ++i)
        if (actions[i]->objectName() == name) return i;
      return -1;
    });
    menu.insertAction(at < actions.size() ? actions[at] : nullptr, action);
    CommandRegistry* commands = &m_commands;
    // Copied by value because the loop's placement is gone by the time the menu is used. The route
    // is asked at each click and each opening, so the item follows its current target without
    // being bound again.
    const auto command = [command = p.command, route = p.route] { return route ? route() : command; };
    QObject::connect(action, &QAction::triggered, action, [commands, command] { commands->trigger(command()); });
    // A menu asks its commands when it opens.
    QObject::connect(&menu, &QMenu::aboutToShow, action,
                     [commands, command, action] { action->setEnabled(commands->isEnabled(command())); });
    Keep(p, nullptr, action);
  }
  FollowLayout();
}

// The result points into `scratch` and holds only until the next Find fills it again.
const Placement* PlacedCommands::Find(const Made& made, QList<Placement>& scratch) const {
  scratch = m_commands.placements(made.place);
  for (const Placement& p : scratch)
    if (p.objectName() == made.name) return &p;
  return nullptr;
}

void PlacedCommands::FollowLayout() {
  QList<Placement> scratch;
  for (const Made& m : m_made) {
    // Records whose control is destroyed, or whose placement is no longer registered, are passed
    // over.
    const Placement* p = m.button || m.action ? Find(m, scratch) : nullptr;
    if (!p) continue;
    const bool shown = !p->shown || p->shown();
    const QString caption = Caption(*p);
    // On a bar or in a menu the action shows the control; in a row the button itself.
    if (m.action)
      m.action->setVisible(shown);
    else if (m.button)
      m.button->setVisible(shown);
    if (!m.button) {
      if (m.action) m.action->setText(caption);
      continue;
    }
    auto* button = qobject_cast<QAbstractButton*>(m.button.data());
    // The route may name another command by now, so the button is bound again on each pass.
    if (p->route) BindCommandButton(button, m_commands, p->route());
    const QString hint = p->hint ? p->hint() : caption;
    // A bar button shows its default action's texts, and a change of that action would replace a
    // text set on the button, so the caption goes to the action.
    if (auto* tool = qobject_cast<QToolButton*>(button); tool && tool->defaultAction()) {
      tool->defaultAction()->setIconText(caption);
      vls::ui::SetToolHint(tool, hint);
    } else if (button) {
      button->setText(caption);
      button->setToolTip(hint);
    }
  }
}

}  // namespace vls::shell
