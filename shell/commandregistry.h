#pragma once

#include "shell/commandids.h"
#include "texts/textid.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <optional>

namespace vls::shell {

// The main window's property through which the drawing reload allows or
// forbids the calculation sheet ("Калькуляция", MenuCalc) by the order's
// stages; while it is unset no order was loaded into the drawing views.
inline constexpr char CalcMenuAllowedProperty[] = "MenuCalcAllowed";

// One main-window command: the menu item (or tool button) that starts it, its
// caption in the text table, its handler and when it may run. Every menu entry
// of the main window is declared here once; the subsystem that owns the
// command attaches its handler. An entry without a handler is shown disabled:
// a command whose window does not exist yet cannot be chosen.
struct CommandInfo {
  CommandId id;         // objectName of the menu item (shell/commandids.h)
  CommandId parent;     // the menu that holds it; empty for the menu bar
  QString caption;      // built-in caption (Russian), shown until the text table applies
  int textNumber = -1;  // caption text number; -1 when the built-in caption stays in every slot
  bool separator = false;
  bool submenu = false;  // holds further entries instead of running a command
  bool hidden = false;   // hidden at start; code may show it
};

// A command's control on a tool bar, a button row or a pop-up menu of a window
// that another subsystem owns. The subsystem that owns the command places it
// in its registration; the owner of the bar makes the control when it makes
// the bar (shell/placedcommands.h), enabled as the command is. No window
// reaches into another's bar.
struct Placement {
  QString place;                 // the bar, row or menu, by the name its owner gives it
  QString name;                  // the control's object name; the command's id when empty
  CommandId command;             // the command it runs
  std::optional<TextId> text{};  // its caption (and hint) in the text table
  QString caption;               // the caption without a text
  QString icon;                  // a tool icon; empty: the caption alone
  QString after;                 // the control it follows (object name); empty: at the end
  QString before;                // the control it goes before, when `after` is empty
  // A push button rather than a tool button, in a row; on a bar every command is a tool button.
  bool pushButton = false;
  // Shown only while this says so, asked at every layout of the bar's owner; empty: always.
  std::function<bool()> shown;
  // The hint as the layout has it now; empty: the caption.
  std::function<QString()> hint;
  // The command the control runs as the layout has it now (a mode gives the
  // button another command); empty: `command`.
  std::function<CommandId()> route;

  QString objectName() const { return name.isEmpty() ? command.toString() : name; }
};

class CommandRegistry : public QObject {
  Q_OBJECT
 public:
  using Handler = std::function<void()>;
  using Condition = std::function<bool()>;

  explicit CommandRegistry(QObject* parent = nullptr);

  // Declares an entry; the order of declaration is the order in its menu.
  // Declaring an id twice replaces the first declaration's data in place.
  void declare(const CommandInfo& info);
  const QList<CommandInfo>& entries() const { return m_entries; }
  const CommandInfo* find(CommandId id) const;

  // Attaches the handler of a declared or tool-button command; `enabled`
  // (optional) is asked whenever the menus are shown or refreshed.
  void setHandler(CommandId id, Handler handler, Condition enabled = {});
  bool hasHandler(CommandId id) const;
  // Every command with a handler, menu entries and tool commands alike, in
  // the order the handlers were attached.
  QList<CommandId> commandIds() const;

  // False for an entry without handler or whose condition says no.
  bool isEnabled(CommandId id) const;
  // Runs the handler when the command is enabled; true when it ran. A
  // handler that ends in an exception (out of memory included) ends the
  // command there: the failure goes to the failure reporter and the
  // program goes on.
  bool trigger(CommandId id);

  // Told of a command that ended in an exception: `error` is null for one
  // that is no std::exception. Without a reporter the failure is logged.
  using FailureReporter = std::function<void(CommandId id, const std::exception* error)>;
  void setFailureReporter(FailureReporter reporter) { m_reportFailure = std::move(reporter); }

  // Tells the menus to re-read the enabled states.
  void refresh() { emit changed(); }

  // Places a command's control; placing the same name in the same place
  // again replaces the first placement. The placements of a place keep the
  // order they were placed in.
  void place(const Placement& placement);
  QList<Placement> placements(const QString& place) const;

 signals:
  void changed();

 private:
  struct Binding {
    CommandId id;
    Handler handler;
    Condition enabled;
  };
  const Binding* binding(CommandId id) const;

  QList<CommandInfo> m_entries;
  QList<Binding> m_bindings;
  QList<Placement> m_placements;
  FailureReporter m_reportFailure;
};

}  // namespace vls::shell
