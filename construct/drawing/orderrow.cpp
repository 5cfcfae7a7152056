#include "construct/drawing/orderrow.h"

#include "platform/database.h"
#include "platform/numtext.h"
#include "platform/records/zakaz.h"
#include "platform/rowset.h"
#include "platform/schema/ordersteps.h"

namespace vls::drawing {

namespace zakaz = vls::records::zakaz;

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
  if (!zakaz::deltaform.isNull(rows)) row.deltaform = zakaz::deltaform.in(rows);
  return row;
}

std::optional<OrderDrawingRow> OrderDrawingStore::Read(qint64 idZakaz) {
  vls::RowSet rows = m_db.query(
      QStringLiteral("select id_zakaz, steps, bform, dkoord, qang, drawturn, fpoint, id_color, spayk, kusad, kusady, "
                     "deltaform from zakaz where id_zakaz=?"),
      {idZakaz});
  if (rows.isEmpty()) return std::nullopt;
  return OrderDrawingRowOf(rows);
}

bool OrderDrawingStore::StoreCoordinates(OrderDrawingRow& row, const QString& text) {
  if (row.dkoord == text) return false;
  if (m_writes) m_db.exec(QStringLiteral("update zakaz set dkoord=? where id_zakaz=?"), {text, row.id_zakaz});
  row.dkoord = text;
  return true;
}

bool OrderDrawingStore::StoreSteps(OrderDrawingRow& row, int steps) {
  if (row.steps == steps) return false;
  if (m_writes) m_db.exec(QStringLiteral("update zakaz set steps=? where id_zakaz=?"), {steps, row.id_zakaz});
  row.steps = steps;
  return true;
}

bool OrderDrawingStore::StoreDeviation(OrderDrawingRow& row, double value) {
  const double stored = StoredDeviation(value);
  if (row.deltaform && *row.deltaform == stored) return false;
  if (m_writes) m_db.exec(QStringLiteral("update zakaz set deltaform=? where id_zakaz=?"), {stored, row.id_zakaz});
  row.deltaform = stored;
  return true;
}

}  // namespace vls::drawing
