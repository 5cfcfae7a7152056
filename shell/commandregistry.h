#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>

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
  QString id;           // objectName of the menu item, e.g. "N5"
  QString parent;       // id of the menu that holds it; empty for the menu bar
  QString caption;      // built-in caption (Russian), shown until the text table applies
  int textNumber = -1;  // caption text number; -1 when the built-in caption stays in every slot
  bool separator = false;
  bool submenu = false;  // holds further entries instead of running a command
  bool hidden = false;   // hidden at start; code may show it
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
  const CommandInfo* find(const QString& id) const;

  // Attaches the handler of a declared or tool-button command; `enabled`
  // (optional) is asked whenever the menus are shown or refreshed.
  void setHandler(const QString& id, Handler handler, Condition enabled = {});
  bool hasHandler(const QString& id) const;
  // Every command with a handler, menu entries and tool commands alike, in
  // the order the handlers were attached.
  QStringList commandIds() const;

  // False for an entry without handler or whose condition says no.
  bool isEnabled(const QString& id) const;
  // Runs the handler when the command is enabled; true when it ran. A
  // handler that ends in an exception (out of memory included) ends the
  // command there: the failure goes to the failure reporter and the
  // program goes on.
  bool trigger(const QString& id);

  // Told of a command that ended in an exception: `error` is null for one
  // that is no std::exception. Without a reporter the failure is logged.
  using FailureReporter = std::function<void(const QString& id, const std::exception* error)>;
  void setFailureReporter(FailureReporter reporter) { m_reportFailure = std::move(reporter); }

  // Tells the menus to re-read the enabled states.
  void refresh() { emit changed(); }

 signals:
  void changed();

 private:
  struct Binding {
    QString id;
    Handler handler;
    Condition enabled;
  };
  const Binding* binding(const QString& id) const;

  QList<CommandInfo> m_entries;
  QList<Binding> m_bindings;
  FailureReporter m_reportFailure;
};

}  // namespace vls::shell
