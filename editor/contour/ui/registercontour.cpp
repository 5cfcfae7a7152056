#include "editor/contour/ui/registercontour.h"

#include "editor/contour/ui/tformfdesign.h"
#include "editor/ui/constructiontab.h"
#include "editor/ui/editortabs.h"
#include "orders/currentorder.h"
#include "platform/prompt.h"
#include "shell/commandtable.h"
#include "shell/shell.h"
#include "shell/shellparts.h"
#include "images/textids.h"
#include "editor/textids.h"
#include "texts/texttable.h"

namespace vls::editor::contour::ui {

namespace {

// Each save is one action on the order, with the drawing's reload; the
// undo history, which knows nothing of that save, starts afresh. Only a
// stored drawing is solved again: an editor closed without saving keeps
// the stored coordinates nobody touched. A save writes only the order the
// editor was opened on: once another order is shown, it is refused and told.
class ConstructionTabContourHost final : public ContourEditorHost {
 public:
  ConstructionTabContourHost(vls::editor::ui::ConstructionTab& tab, qint64 order, const vls::TextTable& texts,
                             vls::Prompt& prompt)
      : m_tab(tab), m_order(order), m_texts(texts), m_prompt(prompt) {}

  bool StoreInOrder(const std::function<bool()>& write) override {
    if (m_tab.Order() != m_order) {
      m_prompt.warning(m_texts.text(txt::Information), m_texts.text(txt::ContourEditorOrderGone));
      return false;
    }
    return m_tab.StoreNewOutline([&](qint64 order) {
      if (order != m_order || !write()) return false;
      m_tab.Reload().SolveFromMeasurements();
      return true;
    });
  }

 private:
  vls::editor::ui::ConstructionTab& m_tab;
  const qint64 m_order;
  const vls::TextTable& m_texts;
  vls::Prompt& m_prompt;
};

// What the editor's commands need of the running program.
struct ContourEnv {
  vls::shell::Shell& shell;
  QWidget* main;
  std::function<vls::Prompt&()> prompt;
  vls::editor::ui::EditorTabs& tabs;
  vls::orders::CurrentOrder& current;
};

void OpenOnConstructionOrder(ContourEnv& env) {
  if (vls::editor::ui::ConstructionTab* tab = env.tabs.construction)
    OpenContourEditor(*tab, env.current, env.shell.State.TextTable, env.prompt(), env.main);
}

// The editor opens on the order shown: none without one.
bool OrderShown(ContourEnv& env) { return env.tabs.construction != nullptr && env.current.Id() > 0; }

// The construction tab's and the shapes tab's buttons open the same editor.
const vls::shell::CommandRow<ContourEnv> ContourCommands[] = {
    {cmd::ContourEditor, &OpenOnConstructionOrder, &OrderShown},
    {cmd::ContourEditorShapes, &OpenOnConstructionOrder, &OrderShown},
};

}  // namespace

bool OpenContourEditor(vls::editor::ui::ConstructionTab& tab, vls::orders::CurrentOrder& current,
                       const vls::TextTable& texts, vls::Prompt& prompt, QWidget* owner) {
  const qint64 id = current.Id();
  if (id <= 0) return false;
  // The editor opens on the room of the order shown, as its last reload
  // built it: a tab that has not followed that order yet builds it first.
  if (tab.Order() != id || !tab.LastReload().ran || tab.LastReload().order.id_zakaz != id) tab.LoadOrderDrawing();
  const vls::editor::ReloadOutcome& last = tab.LastReload();
  if (tab.Order() != id || !last.ran || last.order.id_zakaz != id) return false;
  // The text the contours were built from: the save writes only while the
  // row still holds it.
  const QString& bform = last.order.bform;
  const vls::drawing::DrawingState& drawing = tab.Reload().Drawing();
  // An order without a built room (a new one) opens an empty editor.
  static const DoubleRows none;
  const bool room = drawing.DrawingValid;
  BuiltDrawing built;
  built.measuredDistances = drawing.MeasuredDistances;
  built.vertexCount = room ? static_cast<int>(drawing.VertexX.size()) : 0;
  if (room) built.contourX = drawing.ContourX;
  TFormFDesign editor(tab.Database(), texts, prompt, id, bform, room ? drawing.ContourX : none,
                      room ? drawing.ContourY : none, std::move(built), owner);
  ConstructionTabContourHost host(tab, id, texts, prompt);
  editor.Host = &host;
  editor.setWindowState(editor.windowState() | Qt::WindowMaximized);
  editor.exec();
  return editor.Wrote;
}

void RegisterContourEditor(vls::shell::ShellParts& parts) {
  auto env = std::make_shared<ContourEnv>(ContourEnv{parts.shell, parts.mainWindow, parts.prompt,
                                                     vls::editor::ui::EditorTabsOf(parts), *parts.currentOrder});
  vls::shell::AttachCommands(parts.shell.Commands, env, ContourCommands);
}

}  // namespace vls::editor::contour::ui
