/*
 * Registers the factories of the order windows and attaches the commands that open them.
 * Registration builds no window: the factories and handlers keep references to the shell and the
 * registry, and read the connection, settings and prompt only when they run. The three status
 * lists share one loop, in which a command asks the registry for its window by class name, and the
 * registered factory supplies the filter and a fresh environment.
 */
#include "orders/ui/registerorderwindows.h"

#include "orders/ui/archivewindow.h"
#include "orders/ui/documentnumbers.h"
#include "orders/ui/statelistwindow.h"
#include "orders/ui/statusnotice.h"
#include "platform/settings.h"
#include "shell/shell.h"
#include "shell/shellparts.h"
#include "shell/windowregistry.h"

#include <QObject>

#include <memory>

namespace vls::orders::ui {

namespace {

const QString kExecDlg = QStringLiteral("TExecDlg");

// The filters of the three lists, kept from the first opening to the end of
// the program.
struct StateListFilters {
  // The factories index this array with int(kind), so its order must match the enumerator values:
  // Contracts finds its own filter only while int(StateListKind::Contracts) is 1.
  StateListFilter filters[3] = {StateListFilter(StateListKind::OrdersState), StateListFilter(StateListKind::Contracts),
                                StateListFilter(StateListKind::Defects)};
};

// The export's columns are asked in the registered column dialog, which the
// running program keeps for the session.
class ColumnsByRegisteredDialog final : public StateListDesktop {
 public:
  ColumnsByRegisteredDialog(vls::shell::WindowRegistry& windows, QWidget* main) : m_windows(windows), m_main(main) {}
  bool ChoosesColumns() const override { return true; }
  // No value means the dialog was cancelled or is not registered; an accepted dialog with nothing
  // ticked gives whatever Ticked() returns, so callers can tell the two apart. The titles are set
  // before exec() because the same dialog serves different lists.
  std::optional<QList<int>> ChooseColumns(const QStringList& titles) override {
    auto* dialog = qobject_cast<TExecDlg*>(m_windows.window(kExecDlg, m_main));
    if (!dialog) return std::nullopt;
    dialog->SetItems(titles);
    if (dialog->exec() != QDialog::Accepted) return std::nullopt;
    return dialog->Ticked();
  }

 private:
  vls::shell::WindowRegistry& m_windows;
  QWidget* m_main;
};

}  // namespace

void RegisterOrderWindows(vls::shell::ShellParts& parts) {
  vls::shell::Shell& shell = parts.shell;
  vls::shell::WindowRegistry& windows = parts.windows;
  QWidget* main = parts.mainWindow;
  // Copied as a function and called only when a window is made, so registration itself needs no
  // prompt.
  const std::function<Prompt&()> prompt = parts.prompt;
  const TextNumber text = [&shell](vls::TextId number) { return shell.text(number); };

  windows.registerWindow(kExecDlg, [text](QWidget* owner) { return new TExecDlg(text, owner); });
  // The orders tab shows it while a scanned code changes a status.
  windows.registerWindow(QStringLiteral("TFormStatusChange"),
                         [text](QWidget* owner) { return new TFormStatusChange(text, owner); });
  // "Извлечь из архива" of the orders tab opens it.
  windows.registerWindow(QStringLiteral("TFormZakArch"), [&shell, prompt, text](QWidget* owner) -> QWidget* {
    // Without a connection there is no window; OpenArchive of the orders tab checks for null
    // before showing it.
    if (!shell.ADOConnection) return nullptr;
    return new TFormZakArch(*shell.ADOConnection, shell.State.Settings, text, prompt(), owner);
  });

  // "Номера документов": the numbers the next orders get.
  shell.Commands.setHandler(
      cmd::DocumentNumbers,
      [&shell, main, prompt, text] {
        // Made anew on the stack for each run and shown only if Load() succeeds. The dereference
        // relies on the DatabaseOpen() condition given below.
        TFormParamSrv window(*shell.ADOConnection, prompt(), text, main);
        if (window.Load()) window.exec();
      },
      [&shell] { return shell.DatabaseOpen(); });

  auto environment = [&shell, &windows, main, prompt, text] {
    StateListEnvironment env;
    // A borrowed pointer: the shell keeps ownership of the connection.
    env.db = shell.ADOConnection.get();
    env.text = text;
    env.prompt = &prompt();
    env.dataFolder = shell.State.DataFolder;
    env.langIndex = shell.State.Settings.LangIndex;
    env.currency = vls::CurrencyText(shell.State.Settings);
    env.statusColors = shell.State.Settings.StatusColors;
    env.desktop = std::make_shared<ColumnsByRegisteredDialog>(windows, main);
    return env;
  };
  struct List {
    vls::shell::CommandId command;
    StateListKind kind;
  };
  // Each factory holds a share, so the filters outlive this function.
  const auto filters = std::make_shared<StateListFilters>();
  for (const List list :
       {List{cmd::OrderStates, StateListKind::OrdersState}, List{cmd::ContractControl, StateListKind::Contracts},
        List{cmd::DefectInspection, StateListKind::Defects}}) {
    const StateListKind kind = list.kind;
    const QString windowClass = StateListConfigOf(kind).windowClass;
    windows.registerWindow(windowClass, [kind, filters, environment](QWidget* owner) {
      return new TStateListForm(kind, filters->filters[int(kind)], environment(), owner);
    });
    shell.Commands.setHandler(
        list.command,
        [&windows, main, windowClass] {
          // The cast gives null when the registry returns no window, and the command then does
          // nothing.
          auto* form = qobject_cast<TStateListForm*>(windows.window(windowClass, main));
          if (!form) return;
          form->PrepareOpening();
          form->exec();
        },
        [&shell] { return shell.DatabaseOpen(); });
  }
}

}  // namespace vls::orders::ui
