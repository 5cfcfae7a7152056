/*
 * Answers a drawing tab's questions from the current order and, for everything about the drawing,
 * from the construction tab. That tab is looked up again on each call and tested for null, so
 * callers may ask before it exists.
 */
#include "editor/ui/drawingtabhost.h"

#include "catalog/datacatalog.h"
#include "editor/ui/constructiontab.h"
#include "editor/ui/editortabs.h"
#include "orders/currentorder.h"

namespace vls::editor::ui {

std::optional<double> RollWidthOf(const CDataCatalog& catalogue, qint64 texture) {
  // The id is narrowed to int for the lookup, so it must fit one. A negative index means not found
  // and has to be caught before it reaches Factura.
  const int at = catalogue.IndexOfFactura(int(texture));
  if (at < 0) return std::nullopt;
  return catalogue.Factura(at).sfakt;
}

ConstructionTab* DrawingTabLink::Construction() const { return m_tabs.construction.data(); }

qint64 DrawingTabLink::CurrentOrder() const { return m_current.Id(); }

bool DrawingTabLink::OrderListHasRows() const { return m_current.ListHasRows(); }

vls::drawing::DrawingState* DrawingTabLink::Drawing() const {
  ConstructionTab* c = Construction();
  // The pointer leads to state reached through the construction tab, so ask again instead of
  // keeping it.
  return c ? &c->Reload().Drawing() : nullptr;
}

DrawingEdits* DrawingTabLink::Edits() const {
  ConstructionTab* c = Construction();
  return c ? &c->Edits() : nullptr;
}

void DrawingTabLink::LoadOrderDrawing() const {
  if (ConstructionTab* c = Construction()) c->LoadOrderDrawing();
}

void DrawingTabLink::Undo() const {
  if (ConstructionTab* c = Construction()) c->ToolUndoClick();
}

void DrawingTabLink::Redo() const {
  if (ConstructionTab* c = Construction()) c->ToolRedoClick();
}

void DrawingTabLink::ReopenOrderList() const { m_current.FollowList(); }

// The tabs' writes ran and told their own failures: the current order
// follows what they wrote.
bool DrawingTabLink::WriteOutline(const QString& bform, const std::function<bool()>& write) const {
  ConstructionTab* c = Construction();
  // Without the tab `bform` goes unused, and the result is whatever `write` returns.
  return c ? c->WriteKeepingParts(bform, write) : write();
}

std::optional<std::pair<DoubleRows, DoubleRows>> DrawingTabLink::PreviewContours(const QString& bform) const {
  ConstructionTab* c = Construction();
  if (!c) return std::nullopt;
  return c->PreviewContours(bform);
}

}  // namespace vls::editor::ui
