#include "editor/contour/ui/registercontour.h"

#include "editor/contour/ui/tformfdesign.h"
#include "editor/ui/constructiontab.h"
#include "editor/ui/editortabs.h"
#include "orders/orderstore.h"
#include "platform/database.h"
#include "shell/commandtable.h"
#include "shell/shell.h"
#include "shell/shellparts.h"

namespace vls::editor::contour::ui {

namespace {

// Each save is one action on the order, with the drawing's reload; the
// undo history, which knows nothing of that save, starts afresh. Only a
// stored drawing is solved again: an editor closed without saving keeps
// the stored coordinates nobody touched.
class ConstructionTabContourHost final : public ContourEditorHost {
 public:
  explicit ConstructionTabContourHost(vls::editor::ui::ConstructionTab& tab) : m_tab(tab) {}

  bool StoreInOrder(const std::function<bool()>& write) override {
    return m_tab.StoreNewOutline([&](qint64) {
      if (!write()) return false;
      m_tab.Reload().SolveFromMeasurements();
      return true;
    });
  }

 private:
  vls::editor::ui::ConstructionTab& m_tab;
};

// What the editor's commands need of the running program.
struct ContourEnv {
  vls::shell::Shell& shell;
  QWidget* main;
  std::function<vls::Prompt&()> prompt;
  vls::editor::ui::EditorTabs& tabs;
};

void OpenOnConstructionOrder(ContourEnv& env) {
  if (vls::editor::ui::ConstructionTab* tab = env.tabs.construction)
    OpenContourEditor(*tab, env.shell.State.TextTable, env.prompt(), env.main);
}

// The construction tab shows an order whenever its page can be used.
bool ConstructionTabMade(ContourEnv& env) { return env.tabs.construction != nullptr; }

// The construction tab's and the shapes tab's buttons open the same editor.
const vls::shell::CommandRow<ContourEnv> ContourCommands[] = {
    {cmd::ContourEditor, &OpenOnConstructionOrder, &ConstructionTabMade},
    {cmd::ContourEditorShapes, &OpenOnConstructionOrder, &ConstructionTabMade},
};

}  // namespace

bool OpenContourEditor(vls::editor::ui::ConstructionTab& tab, const vls::TextTable& texts, vls::Prompt& prompt,
                       QWidget* owner) {
  const qint64 id = tab.Order();
  if (id <= 0) return false;
  // The text the contours were built from, as the row holds it now: the
  // save writes only while the row still holds it.
  const QString bform = vls::orders::OrderStore(tab.Database()).ReadOrEmpty(id).bform;
  const vls::drawing::DrawingState& drawing = tab.Reload().Drawing();
  BuiltDrawing built;
  built.measuredDistances = drawing.MeasuredDistances;
  built.vertexCount = static_cast<int>(drawing.VertexX.size());
  built.contourX = drawing.ContourX;
  TFormFDesign editor(tab.Database(), texts, prompt, id, bform, drawing.ContourX, drawing.ContourY, std::move(built),
                      owner);
  ConstructionTabContourHost host(tab);
  editor.Host = &host;
  editor.setWindowState(editor.windowState() | Qt::WindowMaximized);
  editor.exec();
  return editor.Wrote;
}

void RegisterContourEditor(vls::shell::ShellParts& parts) {
  auto env = std::make_shared<ContourEnv>(
      ContourEnv{parts.shell, parts.mainWindow, parts.prompt, vls::editor::ui::EditorTabsOf(parts)});
  vls::shell::AttachCommands(parts.shell.Commands, env, ContourCommands);
}

}  // namespace vls::editor::contour::ui
