#pragma once
// What the tabs that show the current order's drawing (cutting, shapes,
// mounting) need of the main window alike: the current order and its list,
// the construction tab's built drawing, undo history and reload, and the
// order list's reloads after a write.

#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

class CDataCatalog;

namespace vls::drawing {
struct DrawingState;
}
namespace vls::orders {
class CurrentOrder;
}

namespace vls::editor {
class DrawingEdits;
}

namespace vls::editor::ui {

class ConstructionTab;

struct DrawingTabHost {
  std::function<qint64()> CurrentOrder;
  std::function<bool()> OrderListHasRows;
  std::function<vls::drawing::DrawingState*()> Drawing;  // the built drawing of the current order
  std::function<vls::editor::DrawingEdits*()> Edits;     // the undo history shared with the construction tab
  std::function<void()> LoadOrderDrawing;                // the drawing reload
  std::function<void()> Undo, Redo;
  // The current order: a tab's write of the drawing runs through it (one
  // transaction, one notice on which card, list row and caption follow).
  vls::orders::CurrentOrder* Order = nullptr;
  std::function<void()> ReopenOrderList;  // recovery after a failed write
  // Runs `write`, a change of the current order's drawing text to `bform`,
  // keeping a divided ceiling's parts in step (ConstructionTab::WriteKeepingParts).
  std::function<bool(const QString& bform, const std::function<bool()>& write)> WriteOutline;
};

// Points every member at the current order and the construction tab the
// lookup finds when called (missing then: the members do nothing).
void WireDrawingTabHost(DrawingTabHost& host, vls::orders::CurrentOrder& current,
                        std::function<ConstructionTab*()> construction);

// The roll width (cm) of texture `texture` in the catalogue; nothing when
// the catalogue does not hold the texture.
std::optional<double> RollWidthOf(const CDataCatalog& catalogue, qint64 texture);

}  // namespace vls::editor::ui
