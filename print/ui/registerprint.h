#pragma once
// How the print tab joins the running program: it fills the tab page
// "TabPrint" at its first showing (or sooner, when a command needs the tab),
// follows every drawing reload of the construction tab from then on, prints
// through the order list's popup ("Печать пакета"), starts its job queue once
// it is made and registers the report dialogs.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QObject;

namespace vls::shell {
struct MainWindowParts;
struct ShellParts;
}  // namespace vls::shell

namespace vls::cut {
struct CutStageResult;
}

namespace vls::drawing {
struct DrawingState;
}

namespace vls::print::ui {

class TabPrint;

// What the print tab takes from the drawing tabs, whose subsystem sets these
// in its registration (parts.hooks.of<PrintHooks>()). Read when used; an
// empty hook means its tab is not part of the program.
struct PrintHooks {
  // The construction tab: every drawing reload hands the order to the print
  // tab after the cut layout, and the tabs share one mirrored view (false
  // while the construction tab is not made).
  std::function<bool(TabPrint& tab)> followReloads;
  std::function<void(bool on)> setMirror;
  // Reloads the current order's drawing (false: no construction tab to do it).
  std::function<bool()> loadOrderDrawing;
  // The cutting tab: the current order's cut layout, and the caption of its
  // seam on a built drawing.
  std::function<const vls::cut::CutStageResult*()> cut;
  std::function<QString(const vls::cut::CutStageResult& cut, const vls::drawing::DrawingState& drawing)> seamCaption;
  // The mounting tab: its pending notes stored, its grid switch and step field.
  std::function<void()> storePendingNotes;
  std::function<bool()> mountGridOn;
  std::function<QString()> mountGridStep;
  // The cells of the multi-texture page's parts grid as it shows them.
  std::function<QList<QStringList>()> partsGrid;
};

void RegisterPrintTab(vls::shell::ShellParts& parts);

// The print tab of the running program once its page is filled; null before.
TabPrint* FindTabPrint(const vls::shell::ShellParts& parts);
// The print tab, made now when its page still waits for its first showing:
// for a command that needs the tab before the user has opened it. Null when
// the program has no print tab (or it cannot be made: no database).
TabPrint* FilledTabPrint(const vls::shell::ShellParts& parts);
// Whether the print tab is made or waits to be made at its first use.
bool TabPrintAvailable(const vls::shell::ShellParts& parts);

// The badge of a user (the user administration window's "Print Scancode").
void PrintUserCode(const vls::shell::ShellParts& parts, int idMan);

}  // namespace vls::print::ui
