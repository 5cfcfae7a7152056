#pragma once
// Commands of a tool bar built so that none is lost on a narrow window.
//
// A tool bar moves the commands that do not fit into the menu of its "»"
// extension button, but only those it holds as actions: a button placed on
// it as a widget stays where it is, beyond the window's edge, and the
// extension menu shows nothing for it. The commands are therefore actions,
// and the button the bar makes for each keeps the name other code finds it
// by. Its state (enabled, checked, shown) belongs to the action,
// `button->defaultAction()`, which the menu entry shares; a command is run
// from its action's `triggered`, which both the button and the menu entry
// emit.

#include <QString>

class QAction;
class QToolBar;
class QToolButton;

namespace vls::ui {

// Adds a command to the end of `bar` and returns its button, named `name`.
// The button shows `caption`; the hint `hint` is its tooltip and, being the
// fuller wording, its entry in the extension menu (the caption serves for
// both when there is no hint).
QToolButton* AddToolCommand(QToolBar* bar, const QString& name, const QString& caption, const QString& hint = QString(),
                            bool checkable = false);
// The same before the bar's action `before` (null: at the end).
QToolButton* InsertToolCommand(QToolBar* bar, QAction* before, const QString& name, const QString& caption,
                               const QString& hint = QString(), bool checkable = false);

// Gives the command of `button` the hint `hint`: its tooltip and its entry in
// the extension menu; the button keeps its caption.
void SetToolHint(QToolButton* button, const QString& hint);

}  // namespace vls::ui
