#include "editor/ui/drawingtabhost.h"

#include "catalog/datacatalog.h"
#include "editor/ui/constructiontab.h"
#include "orders/ui/orderstab.h"
#include "orders/ui/registerorders.h"

namespace vls::editor::ui {

std::optional<double> RollWidthOf(vls::orders::ui::OrdersTab* orders, qint64 texture) {
  if (!orders) return std::nullopt;
  const int at = orders->Catalog().IndexOfFactura(int(texture));
  if (at < 0) return std::nullopt;
  return orders->Catalog().Factura(at).sfakt;
}

vls::drawing::FilmLookup FilmsOf(std::function<vls::orders::ui::OrdersTab*()> orders) {
  vls::drawing::FilmLookup films;
  films.texture = [orders](int id) -> std::optional<vls::drawing::PartFilm> {
    auto* t = orders();
    const int at = t ? t->Catalog().IndexOfFactura(id) : -1;
    if (at < 0) return std::nullopt;
    return vls::drawing::PartFilm{t->Catalog().Factura(at).displayname, t->Catalog().Factura(at).sfakt};
  };
  films.colourName = [orders](int id) -> std::optional<QString> {
    auto* t = orders();
    const int at = t ? t->Catalog().IndexOfColor(id) : -1;
    if (at < 0) return std::nullopt;
    return t->Catalog().Color(at).name;
  };
  return films;
}

void WireDrawingTabHost(DrawingTabHost& host, std::function<vls::orders::ui::OrdersTab*()> orders,
                        std::function<ConstructionTab*()> construction) {
  host.CurrentOrder = [orders]() -> qint64 { return vls::orders::ui::CurrentOrderOf(orders()); };
  host.OrderListHasRows = [orders] { return vls::orders::ui::OrderListHasRows(orders()); };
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
  host.OrderRowChanged = [orders] {
    if (auto* t = orders()) t->Run([t] { t->Controller().ReloadCurrentOrder(false); });
  };
  host.WriteOutline = [construction](const QString& bform, const std::function<bool()>& write) {
    auto* c = construction();
    return c ? c->WriteKeepingParts(bform, write) : write();
  };
  host.ReopenOrderList = [orders] {
    if (auto* t = orders()) t->Run([t] { t->Controller().ReloadOrderListKeepPosition(); });
  };
}

}  // namespace vls::editor::ui
