#include "editor/contour/ui/registercontour.h"

#include "editor/contour/ui/tformfdesign.h"
#include "editor/ui/constructiontab.h"
#include "editor/ui/editortabs.h"
#include "orders/orderstore.h"
#include "platform/database.h"
#include "shell/shell.h"
#include "shell/shellparts.h"

namespace vls::editor::contour::ui {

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
  // Each save is one action on the order, with the drawing's reload; the
  // undo history, which knows nothing of that save, starts afresh. Only a
  // stored drawing is solved again: an editor closed without saving keeps
  // the stored coordinates nobody touched.
  editor.StoreInOrder = [&tab](const std::function<bool()>& write) {
    return tab.StoreNewOutline([&](qint64) {
      if (!write()) return false;
      tab.Reload().SolveFromMeasurements();
      return true;
    });
  };
  editor.setWindowState(editor.windowState() | Qt::WindowMaximized);
  editor.exec();
  return editor.Wrote;
}

void RegisterContourEditor(vls::shell::ShellParts& parts) {
  vls::shell::Shell& shell = parts.shell;
  QWidget* main = parts.mainWindow;
  auto prompt = parts.prompt;
  vls::editor::ui::EditorTabs* tabs = &vls::editor::ui::EditorTabsOf(parts);
  // The construction tab's and the shapes tab's buttons open the same editor.
  for (const vls::shell::CommandId id : {cmd::ContourEditor, cmd::ContourEditorShapes})
    shell.Commands.setHandler(
        id,
        [main, tabs, &shell, prompt] {
          if (vls::editor::ui::ConstructionTab* tab = tabs->construction)
            OpenContourEditor(*tab, shell.State.TextTable, prompt(), main);
        },
        // The construction tab shows an order whenever its page can be used.
        [tabs] { return tabs->construction != nullptr; });
}

}  // namespace vls::editor::contour::ui
