#include "editor/ui/drawingtabhost.h"

#include "catalog/datacatalog.h"
#include "editor/ui/constructiontab.h"
#include "orders/currentorder.h"

namespace vls::editor::ui {

std::optional<double> RollWidthOf(const CDataCatalog& catalogue, qint64 texture) {
  const int at = catalogue.IndexOfFactura(int(texture));
  if (at < 0) return std::nullopt;
  return catalogue.Factura(at).sfakt;
}

void WireDrawingTabHost(DrawingTabHost& host, vls::orders::CurrentOrder& current,
                        std::function<ConstructionTab*()> construction) {
  vls::orders::CurrentOrder* order = &current;
  host.Order = order;
  host.CurrentOrder = [order]() -> qint64 { return order->Id(); };
  host.OrderListHasRows = [order] { return order->ListHasRows(); };
  host.Drawing = [construction]() -> vls::drawing::DrawingState* {
    auto* c = construction();
    return c ? &c->Reload().Drawing() : nullptr;
  };
  host.Edits = [construction]() -> DrawingEdits* {
    auto* c = construction();
    return c ? &c->Edits() : nullptr;
  };
  host.LoadOrderDrawing = [construction] {
    if (auto* c = construction()) c->LoadOrderDrawing();
  };
  host.Undo = [construction] {
    if (auto* c = construction()) c->ToolUndoClick();
  };
  host.Redo = [construction] {
    if (auto* c = construction()) c->ToolRedoClick();
  };
  // The tabs' writes ran and told their own failures: the current order
  // follows what they wrote.
  host.WriteOutline = [construction](const QString& bform, const std::function<bool()>& write) {
    auto* c = construction();
    return c ? c->WriteKeepingParts(bform, write) : write();
  };
  host.ReopenOrderList = [order] { order->FollowList(); };
}

}  // namespace vls::editor::ui
