#include "construct/drawing/orderrow.h"

#include "platform/database.h"
#include "platform/numtext.h"
#include "platform/rowset.h"
#include "platform/schema/ordersteps.h"

namespace vls::drawing {

int StepsAfterFirstBuild(int steps) {
  if (steps & OrderSteps::DrawingBuilt) return steps;
  int value = steps + OrderSteps::DrawingBuilt;
  if (!(value & OrderSteps::CuttingAllowed)) value += OrderSteps::CuttingAllowed;
  return value;
}

double StoredDeviation(double value) { return vls::NumberTextOr(vls::FloatToSqlText(value), value); }

OrderDrawingRow OrderDrawingRowOf(const vls::RowSet& rows) {
  OrderDrawingRow row;
  row.id_zakaz = rows.asInt64(QStringLiteral("id_zakaz"));
  row.steps = rows.asInt(QStringLiteral("steps"));
  row.bform = rows.asString(QStringLiteral("bform"));
  row.dkoord = rows.asString(QStringLiteral("dkoord"));
  row.qang = rows.asString(QStringLiteral("qang"));
  row.drawturn = rows.asDouble(QStringLiteral("drawturn"));
  row.fpoint = rows.asString(QStringLiteral("fpoint"));
  row.id_color = rows.asInt(QStringLiteral("id_color"));
  row.spayk = rows.asBool(QStringLiteral("spayk"));
  row.kusad = rows.asDouble(QStringLiteral("kusad"));
  row.kusady = rows.asDouble(QStringLiteral("kusady"));
  if (!rows.isNull(QStringLiteral("deltaform"))) row.deltaform = rows.asDouble(QStringLiteral("deltaform"));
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
  m_db.exec(QStringLiteral("update zakaz set dkoord=? where id_zakaz=?"), {text, row.id_zakaz});
  row.dkoord = text;
  return true;
}

bool OrderDrawingStore::StoreSteps(OrderDrawingRow& row, int steps) {
  if (row.steps == steps) return false;
  m_db.exec(QStringLiteral("update zakaz set steps=? where id_zakaz=?"), {steps, row.id_zakaz});
  row.steps = steps;
  return true;
}

bool OrderDrawingStore::StoreDeviation(OrderDrawingRow& row, double value) {
  const double stored = StoredDeviation(value);
  if (row.deltaform && *row.deltaform == stored) return false;
  m_db.exec(QStringLiteral("update zakaz set deltaform=? where id_zakaz=?"), {stored, row.id_zakaz});
  row.deltaform = stored;
  return true;
}

}  // namespace vls::drawing
