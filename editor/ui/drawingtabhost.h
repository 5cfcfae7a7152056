#pragma once
// What the tabs that show the current order's drawing (cutting, shapes,
// mounting) need of the main window alike: the current order and its list,
// the construction tab's built drawing, undo history and reload, and the
// order list's reloads after a write.

#include "construct/drawing/multiparts.h"

#include <QtGlobal>

#include <functional>
#include <optional>

namespace vls::drawing {
struct DrawingState;
}
namespace vls::orders::ui {
class OrdersTab;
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
  std::function<void()> OrderRowChanged;  // the current order row was written: read it again
  std::function<void()> ReopenOrderList;  // recovery after a failed write
  // Runs `write`, a change of the current order's drawing text to `bform`,
  // keeping a divided ceiling's parts in step (ConstructionTab::WriteKeepingParts).
  std::function<bool(const QString& bform, const std::function<bool()>& write)> WriteOutline;
};

// Points every member at the orders tab and the construction tab the lookups
// find when called (either may be missing then; the members do nothing).
void WireDrawingTabHost(DrawingTabHost& host, std::function<vls::orders::ui::OrdersTab*()> orders,
                        std::function<ConstructionTab*()> construction);

// The films of the orders tab's catalogue as the parts of a divided ceiling name them.
vls::drawing::FilmLookup FilmsOf(std::function<vls::orders::ui::OrdersTab*()> orders);

// The roll width (cm) of texture `texture` in the orders tab's catalogue;
// nothing when the tab is missing or its catalogue does not hold the texture.
std::optional<double> RollWidthOf(vls::orders::ui::OrdersTab* orders, qint64 texture);

}  // namespace vls::editor::ui
