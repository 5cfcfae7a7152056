#include "editor/ui/registermounting.h"

#include "editor/drawingedits.h"
#include "editor/drawingreload.h"
#include "editor/ui/constructiontab.h"
#include "editor/ui/editortabs.h"
#include "editor/ui/mountingtab.h"
#include "editor/ui/registerconstruction.h"
#include "editor/ui/shapestab.h"
#include "orders/currentorder.h"
#include "platform/prompt.h"
#include "editor/ui/printdrawingtabs.h"
#include "shell/shell.h"
#include "shell/shellparts.h"
#include "shell/windowregistry.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

namespace vls::editor::ui {

namespace {

const QString kPlanStage = QStringLiteral("mountingplan");

// The mounting tab's view of the main window: its page among the main
// window's pages, the program's database and prompt, the shapes tab's ruler.
class MainWindowMountingHost final : public LinkedDrawingTabHost<MountingHost> {
 public:
  MainWindowMountingHost(vls::orders::CurrentOrder& current, EditorTabs& tabs, vls::shell::MainWindowParts pages,
                         QWidget* page, vls::Database& db, vls::Prompt& prompt)
      : LinkedDrawingTabHost(current, tabs), m_tabs(tabs), m_pages(pages), m_page(page), m_db(db), m_prompt(prompt) {}

  bool TabCurrent() const override { return m_pages.isCurrent(m_page); }
  vls::Database& Db() override { return m_db; }
  vls::Prompt& Prompt() override { return m_prompt; }
  // Only while the shapes tab's ruler is on; the plan relies on nothing it draws.
  void RulerOverlay() override {
    ShapesTab* shapes = m_tabs.shapes;
    if (shapes && shapes->ToolLine && shapes->ToolLine->isChecked() && shapes->Image) shapes->Image->update();
  }

 private:
  EditorTabs& m_tabs;
  const vls::shell::MainWindowParts m_pages;
  QWidget* const m_page;
  vls::Database& m_db;
  vls::Prompt& m_prompt;
};

// Every drawing reload repaints the plan, after the cut layout; false while
// the tab or the construction tab is not made yet.
bool HookUpPlanStage(EditorTabs& tabs) {
  MountingTab* tab = tabs.mounting;
  ConstructionTab* c = tabs.construction;
  if (!tab || !c) return false;
  c->Reload().Stages().Add(kPlanStage, RankMountingPlan,
                           [tab](const ReloadContext& context) { tab->OrderReloaded(context); });
  return true;
}

// The page's first showing makes the tab; made after the order's reload, it
// draws the plan now.
void FillMountingPage(const vls::shell::ShellParts& parts, QWidget* page) {
  vls::shell::Shell& shell = parts.shell;
  EditorTabs& tabs = EditorTabsOf(parts);
  if (!shell.DatabaseOpen() || tabs.mounting) return;
  auto host = std::make_unique<MainWindowMountingHost>(*parts.currentOrder, tabs, parts.main, page,
                                                       *shell.ADOConnection, parts.prompt());
  auto* tab = new MountingTab(shell.State.Settings, shell.State.TextTable, page, std::move(host),
                              SharedViewZoom(tabs, shell.State.Settings));
  tab->setParent(parts.mainWindow);
  tabs.mounting = tab;
  if (HookUpPlanStage(tabs)) tabs.construction->CatchUpStage(kPlanStage);
}

}  // namespace

void RegisterMountingTab(vls::shell::ShellParts& parts) {
  EditorTabs* tabs = &EditorTabsOf(parts);
  // Printing stores the crew's pending notes first; the mounting sheet draws this tab's grid.
  JoinPrintToMounting(parts);
  // The page waits for its first showing: the start's reload has no plan to draw on it yet.
  parts.windows.registerPage(
      QStringLiteral("TabForms"), [parts](QWidget* page) { FillMountingPage(parts, page); },
      vls::shell::PageFill::WhenShown);
  // The construction page may be filled after this one: hook up once the order list opens.
  parts.shell.MainBlock.append([tabs] { HookUpPlanStage(*tabs); });
}

}  // namespace vls::editor::ui
