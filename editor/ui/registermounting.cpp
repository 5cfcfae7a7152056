#include "editor/ui/registermounting.h"

#include "editor/drawingedits.h"
#include "editor/drawingreload.h"
#include "editor/ui/constructiontab.h"
#include "editor/ui/editortabs.h"
#include "editor/ui/mountingtab.h"
#include "editor/ui/registerconstruction.h"
#include "editor/ui/shapestab.h"
#include "orders/currentorder.h"
#include "platform/database.h"
#include "platform/prompt.h"
#include "print/ui/registerprint.h"
#include "shell/shell.h"
#include "shell/shellparts.h"
#include "shell/windowregistry.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

namespace vls::editor::ui {

namespace {

// The mounting tab's host in the main window.
class MainWindowMountingHost final : public LinkedDrawingTabHost<MountingHost> {
 public:
  using LinkedDrawingTabHost::LinkedDrawingTabHost;
};

const QString kPlanStage = QStringLiteral("mountingplan");
}  // namespace

void RegisterMountingTab(vls::shell::ShellParts& parts) {
  vls::shell::Shell& shell = parts.shell;
  QWidget* main = parts.mainWindow;
  EditorTabs* tabs = &EditorTabsOf(parts);
  vls::orders::CurrentOrder* current = parts.currentOrder;
  auto construction = [tabs] { return tabs->construction.data(); };
  const std::function<vls::Prompt&()> prompt = parts.prompt;

  // Printing stores the crew's pending notes first (only a tab that was made
  // can hold any); the mounting sheet draws this tab's grid. Before the page
  // is first shown the grid is the stored setting the tab starts with, and no
  // step is typed, so the sheet picks its own. (The sheet is painted inside
  // drawing reloads too, where no page may be made.)
  vls::print::ui::PrintHooks& print = parts.hooks.of<vls::print::ui::PrintHooks>();
  print.storePendingNotes = [tabs] {
    MountingTab* m = tabs->mounting;
    if (m && m->MemoNotes && m->MemoNotes->document()->isModified()) m->ButtonSaveNotesClick();
  };
  print.mountGridOn = [tabs, &shell] {
    MountingTab* m = tabs->mounting;
    return m ? m->MountGridOn : shell.State.Settings.Setka;
  };
  print.mountGridStep = [tabs] {
    MountingTab* m = tabs->mounting;
    return m && m->EditStep ? m->EditStep->text() : QString();
  };

  // Every drawing reload repaints the plan, after the cut layout.
  auto hookUp = [tabs, construction] {
    MountingTab* tab = tabs->mounting;
    ConstructionTab* c = construction();
    if (!tab || !c) return false;
    c->Reload().Stages().Add(kPlanStage, RankMountingPlan,
                             [tab](const ReloadContext& context) { tab->OrderReloaded(context); });
    return true;
  };

  // The page waits for its first showing: the start's reload has no plan to draw on it yet.
  parts.windows.registerPage(
      QStringLiteral("TabForms"),
      [&shell, main, pages = parts.main, tabs, construction, current, prompt, hookUp](QWidget* page) {
        if (!shell.ADOConnection || !shell.ADOConnection->isOpen() || tabs->mounting) return;
        auto host = std::make_unique<MainWindowMountingHost>(*current, *tabs);
        host->TabCurrent = [pages, page] { return pages.isCurrent(page); };
        host->Db = shell.ADOConnection.get();
        host->Prompt = &prompt();
        // Only while the shapes tab's ruler is on; the plan relies on nothing it draws.
        host->RulerOverlay = [tabs] {
          ShapesTab* shapes = tabs->shapes;
          if (shapes && shapes->ToolLine && shapes->ToolLine->isChecked() && shapes->Image) shapes->Image->update();
        };
        auto* tab = new MountingTab(shell.State.Settings, shell.State.TextTable, page, std::move(host),
                                    SharedViewZoom(*tabs, shell.State.Settings));
        tab->setParent(main);
        tabs->mounting = tab;
        // Made after the order's reload: its plan is drawn now.
        if (hookUp()) construction()->CatchUpStage(kPlanStage);
      },
      vls::shell::PageFill::WhenShown);

  // The construction page may be filled after this one: hook up once the order list opens.
  shell.MainBlock.append([hookUp] { hookUp(); });
}

}  // namespace vls::editor::ui
