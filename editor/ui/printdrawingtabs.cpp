#include "editor/ui/printdrawingtabs.h"

#include "construct/cut/ordercut.h"
#include "editor/cut/cutsettings.h"
#include "editor/drawingreload.h"
#include "editor/ui/constructiontab.h"
#include "editor/ui/cuthooks.h"
#include "editor/ui/editortabs.h"
#include "editor/ui/mountingtab.h"
#include "print/ui/registerprint.h"
#include "print/ui/tabprint.h"
#include "shell/shell.h"
#include "shell/shellparts.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>

namespace vls::editor::ui {

namespace {

// The drawing tabs as the print tab sees them, each read when asked: a tab
// whose page was not made yet answers from what stands in for it.
class EditorPrintTabs final : public vls::print::ui::PrintDrawingTabs {
 public:
  EditorPrintTabs(EditorTabs& tabs, vls::shell::Shell& shell, const CutHooks& cut)
      : m_tabs(tabs), m_shell(shell), m_cut(cut) {}

  bool construction = false, cutting = false, mounting = false;
  QString reloadStage;  // the construction tab's reload stage that hands the order on
  std::shared_ptr<PrintPartsGrid> partsGrid;

  bool FollowReloads(vls::print::ui::TabPrint& tab) override {
    ConstructionTab* c = Construction();
    if (!c) return false;
    vls::print::ui::TabPrint* t = &tab;
    c->Reload().Stages().Add(reloadStage, RankPrintPages,
                             [t](const ReloadContext& context) { t->OrderReloaded(context.order, context.drawing); });
    QObject::connect(c, &ConstructionTab::MirrorSwitched, t, &vls::print::ui::TabPrint::SetMirror,
                     Qt::UniqueConnection);
    t->SetMirror(c->View().mirror);
    // A print tab made after the order's reload takes the order that reload
    // built, also when it is being opened: the reload its opening starts may
    // be cancelled or fail, and the tab then keeps the drawing shown before.
    c->CatchUpStage(reloadStage);
    return true;
  }
  void SetMirror(bool on) override {
    if (ConstructionTab* c = Construction()) c->SetMirror(on);
  }
  bool LoadOrderDrawing() override {
    ConstructionTab* c = Construction();
    if (!c) return false;
    c->LoadOrderDrawing();
    return true;
  }

  const vls::cut::CutStageResult* Cut() const override { return cutting && m_cut.current ? m_cut.current() : nullptr; }
  QString SeamCaption(const vls::cut::CutStageResult& cut, const vls::drawing::DrawingState& drawing) const override {
    if (!cutting) return QString();
    return vls::editor::cut::SeamCaption(cut.seam, cut.choice, vls::editor::cut::SeamRows(drawing),
                                         vls::cut::CutStageSettings::From(m_shell.State.Settings).numberLabels,
                                         m_shell.State.TextTable);
  }

  // Printing stores the crew's pending notes first (only a tab that was made
  // can hold any); the mounting sheet draws this tab's grid. Before the page
  // is first shown the grid is the stored setting the tab starts with, and no
  // step is typed, so the sheet picks its own. (The sheet is painted inside
  // drawing reloads too, where no page may be made.)
  void StorePendingNotes() override {
    MountingTab* m = Mounting();
    if (m && m->MemoNotes && m->MemoNotes->document()->isModified()) m->ButtonSaveNotesClick();
  }
  bool MountGridOn() const override {
    if (!mounting) return false;
    const MountingTab* m = Mounting();
    return m ? m->MountGridOn : m_shell.State.Settings.Setka;
  }
  QString MountGridStep() const override {
    const MountingTab* m = Mounting();
    return m && m->EditStep ? m->EditStep->text() : QString();
  }

  QList<QStringList> PartsGrid() override { return partsGrid ? partsGrid->Cells() : QList<QStringList>(); }

 private:
  ConstructionTab* Construction() const { return construction ? m_tabs.construction.data() : nullptr; }
  MountingTab* Mounting() const { return mounting ? m_tabs.mounting.data() : nullptr; }

  EditorTabs& m_tabs;
  vls::shell::Shell& m_shell;
  const CutHooks& m_cut;
};

// The one object of the running program, made by the first registration
// that joins it.
struct PrintTabsSlot {
  std::shared_ptr<EditorPrintTabs> tabs;
};

EditorPrintTabs& PrintTabsOf(const vls::shell::ShellParts& parts) {
  std::shared_ptr<EditorPrintTabs>& tabs = parts.hooks.of<PrintTabsSlot>().tabs;
  if (!tabs) {
    tabs = std::make_shared<EditorPrintTabs>(EditorTabsOf(parts), parts.shell, parts.hooks.of<CutHooks>());
    parts.hooks.of<vls::print::ui::PrintHooks>().drawingTabs = tabs;
  }
  return *tabs;
}

}  // namespace

void JoinPrintToConstruction(const vls::shell::ShellParts& parts, const QString& reloadStage) {
  EditorPrintTabs& tabs = PrintTabsOf(parts);
  tabs.construction = true;
  tabs.reloadStage = reloadStage;
}

void JoinPrintToCut(const vls::shell::ShellParts& parts) { PrintTabsOf(parts).cutting = true; }

void JoinPrintToMounting(const vls::shell::ShellParts& parts) { PrintTabsOf(parts).mounting = true; }

void JoinPrintToPartsGrid(const vls::shell::ShellParts& parts, std::shared_ptr<PrintPartsGrid> grid) {
  PrintTabsOf(parts).partsGrid = std::move(grid);
}

}  // namespace vls::editor::ui
