#pragma once
// How the print tab joins the running program: it fills the tab page
// "TabPrint" at its first showing (or sooner, when a command needs the tab),
// follows every drawing reload of the construction tab from then on, prints
// through the order list's popup ("Печать пакета"), starts its job queue once
// it is made and registers the report dialogs.

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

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

// What the print tab takes from the drawing tabs, whose subsystem implements
// it and sets it in its registration (parts.hooks.of<PrintHooks>().drawingTabs).
// Read when used; no object means those tabs are not part of the program.
class PrintDrawingTabs {
 public:
  virtual ~PrintDrawingTabs() = default;
  // The construction tab: every drawing reload hands the order to the print
  // tab after the cut layout, and the tabs share one mirrored view (false
  // while the construction tab is not made).
  virtual bool FollowReloads(TabPrint& tab) = 0;
  virtual void SetMirror(bool on) = 0;
  // Reloads the current order's drawing (false: no construction tab to do it).
  virtual bool LoadOrderDrawing() = 0;
  // The cutting tab: the current order's cut layout (null: none), and the
  // caption of its seam on a built drawing.
  virtual const vls::cut::CutStageResult* Cut() const = 0;
  virtual QString SeamCaption(const vls::cut::CutStageResult& cut, const vls::drawing::DrawingState& drawing) const = 0;
  // The mounting tab: its pending notes stored, its grid switch and step field.
  virtual void StorePendingNotes() = 0;
  virtual bool MountGridOn() const = 0;
  virtual QString MountGridStep() const = 0;
  // The cells of the multi-texture page's parts grid as it shows them.
  virtual QList<QStringList> PartsGrid() = 0;
};

struct PrintHooks {
  std::shared_ptr<PrintDrawingTabs> drawingTabs;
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
