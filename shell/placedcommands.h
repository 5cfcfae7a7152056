#pragma once
// The controls the owner of a tool bar, a button row or a pop-up menu makes
// for the commands other subsystems placed there (CommandRegistry::place).
// Each control runs its command and is enabled as the command is; the owner
// keeps the set and lets it follow its dealer layout (shown, hint).

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

#include "texts/textid.h"

class QAction;
class QBoxLayout;
class QMenu;
class QObject;
class QToolBar;
class QWidget;

namespace vls::shell {

class CommandRegistry;
struct Placement;

class PlacedCommands {
 public:
  using TextOf = std::function<QString(vls::TextId)>;

  PlacedCommands(CommandRegistry& commands, TextOf text) : m_commands(commands), m_text(std::move(text)) {}

  // Makes the controls of `place` on `bar`, in `row` (of the widget
  // `parent`) or in `menu`; a control made before (by its name) is not made
  // again.
  void Build(QToolBar& bar, const QString& place);
  void Build(QBoxLayout& row, QWidget* parent, const QString& place);
  void Build(QMenu& menu, const QString& place);

  // Shows, hides, captions, hints and routes each control as its placement
  // says now (after a language pass, which names controls by their object
  // names, and at every dealer layout).
  void FollowLayout();

 private:
  struct Made {
    QString place;
    QString name;
    QPointer<QWidget> button;  // the button (none for a menu item)
    QPointer<QAction> action;  // the action that shows it on a bar or in a menu (none in a row)
  };
  const Placement* Find(const Made& made, QList<Placement>& scratch) const;
  QString Caption(const Placement& p) const;
  void Keep(const Placement& p, QWidget* button, QAction* action);
  bool Has(const QString& place, const QString& name) const;

  CommandRegistry& m_commands;
  TextOf m_text;
  QList<Made> m_made;
};

}  // namespace vls::shell
