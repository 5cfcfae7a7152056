/*
 * Turns a row set into the plain order row the drawing build works on, and writes changed results
 * back through the order store. Each Store method compares with the row in hand, writes if writing
 * is on, then updates that row, so a later call in the same build compares with the newest value.
 * A write that throws leaves the row's field as it was.
 */
#include "construct/drawing/orderrow.h"

#include "construct/drawing/drawingstore.h"
#include "orders/store/orderstore.h"
#include "platform/numtext.h"
#include "platform/records/zakaz.h"
#include "platform/rowset.h"
#include "platform/schema/ordersteps.h"

namespace vls::drawing {

namespace zakaz = vls::records::zakaz;

// Steps 5 becomes 13 and then 29; steps 16 becomes 24, its second flag being set already.
int StepsAfterFirstBuild(int steps) {
  if (steps & OrderSteps::DrawingBuilt) return steps;
  int value = steps + OrderSteps::DrawingBuilt;
  if (!(value & OrderSteps::CuttingAllowed)) value += OrderSteps::CuttingAllowed;
  return value;
}

double StoredDeviation(double value) { return vls::NumberTextOr(vls::FloatToSqlText(value), value); }

OrderDrawingRow OrderDrawingRowOf(const vls::RowSet& rows) {
  OrderDrawingRow row;
  row.id_zakaz = zakaz::id_zakaz.in(rows);
  row.steps = zakaz::steps.in(rows);
  row.bform = zakaz::bform.in(rows);
  row.dkoord = zakaz::dkoord.in(rows);
  row.qang = zakaz::qang.in(rows);
  row.drawturn = zakaz::drawturn.in(rows);
  row.fpoint = zakaz::fpoint.in(rows);
  row.id_color = zakaz::id_color.in(rows);
  row.spayk = zakaz::spayk.in(rows);
  row.kusad = zakaz::kusad.in(rows);
  row.kusady = zakaz::kusady.in(rows);
  // A null deviation stays an empty optional, so even a computed 0 counts as different and is
  // stored.
  if (!zakaz::deltaform.isNull(rows)) row.deltaform = zakaz::deltaform.in(rows);
  return row;
}

std::optional<OrderDrawingRow> OrderDrawingStore::Read(qint64 idZakaz) {
  const vls::RowSet rows = ReadDrawingColumns(m_db, idZakaz);
  if (rows.isEmpty()) return std::nullopt;
  return OrderDrawingRowOf(rows);
}

bool OrderDrawingStore::StoreCoordinates(OrderDrawingRow& row, const QString& text) {
  if (row.dkoord == text) return false;
  // With writing off the row still changes and the result is still true: it means the value
  // differed.
  if (m_writes) orders::OrderStore(m_db).SetSolvedCoordinates(row.id_zakaz, text);
  row.dkoord = text;
  return true;
}

bool OrderDrawingStore::StoreSteps(OrderDrawingRow& row, int steps) {
  if (row.steps == steps) return false;
  if (m_writes) orders::OrderStore(m_db).SetSteps(row.id_zakaz, steps);
  row.steps = steps;
  return true;
}

bool OrderDrawingStore::StoreDeviation(OrderDrawingRow& row, double value) {
  // Rounding comes before the comparison; an unrounded value could differ from the stored one at
  // every build and be written again.
  const double stored = StoredDeviation(value);
  if (row.deltaform && *row.deltaform == stored) return false;
  if (m_writes) orders::OrderStore(m_db).SetDeviation(row.id_zakaz, stored);
  row.deltaform = stored;
  return true;
}

}  // namespace vls::drawing
