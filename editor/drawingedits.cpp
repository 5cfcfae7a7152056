#include "editor/drawingedits.h"

#include "orders/orderstore.h"
#include "platform/database.h"
#include "platform/records/zakaz.h"
#include "platform/schema/ordersteps.h"
#include "texts/texttable.h"

namespace vls::editor {

namespace zakaz = vls::records::zakaz;

namespace {
constexpr int TextSharedAccess = 908;  // "Невозможно обновить заказ: возможно, совместный доступ заказу"
constexpr int TextNoDatabase = 909;  // "Невозможно обновить заказ: отсутствует доступ к базе"
}  // namespace

void DrawingEdits::OrderShown(qint64 idZakaz) {
  if (idZakaz != m_shown) History.Clear();
  m_shown = idZakaz;
}

DrawingColumns DrawingEdits::Read(qint64 idZakaz) {
  DrawingColumns c;
  const vls::RowSet row =
      m_db.query(QStringLiteral("select bform, steps, drawturn from zakaz where id_zakaz=?"), {idZakaz});
  if (row.isEmpty()) return c;
  c.found = true;
  c.bform = zakaz::bform.in(row);
  c.steps = zakaz::steps.in(row);
  c.drawturn = zakaz::drawturn.in(row);
  return c;
}

void DrawingEdits::RecordedEdit(qint64 idZakaz, const std::function<void()>& write) {
  const QString before = ReadSnapshot(m_db, idZakaz);
  write();
  History.Record(before, ReadSnapshot(m_db, idZakaz));
}

void DrawingEdits::StoreMeasurements(qint64 idZakaz, const QString& bform, int steps) {
  RecordedEdit(idZakaz, [&] { vls::orders::OrderStore(m_db).SetMeasurements(idZakaz, bform, steps, false); });
}

void DrawingEdits::StoreVertexCount(qint64 idZakaz, const QString& bform, int steps) {
  RecordedEdit(idZakaz, [&] { vls::orders::OrderStore(m_db).SetMeasurements(idZakaz, bform, steps, true); });
}

void DrawingEdits::StoreFirstVertexCount(qint64 idZakaz, int count, int oldSteps) {
  vls::orders::OrderStore(m_db).SetMeasurements(idZakaz, QStringLiteral("Last=%1;").arg(count),
                                                oldSteps + OrderSteps::VertexCountGiven, true);
}

void DrawingEdits::DeleteConstruction(qint64 idZakaz, int count) {
  vls::orders::OrderStore(m_db).SetNewDrawing(idZakaz, QStringLiteral("Last=%1;").arg(count),
                                              int(OrderSteps::NewDrawing));
}

void DrawingEdits::StoreRotation(qint64 idZakaz, double angle) {
  vls::orders::OrderStore(m_db).SetDrawingTurn(idZakaz, angle);
}

bool DrawingEdits::Undo(qint64 idZakaz) {
  const auto snapshot = History.UndoSnapshot();
  if (!snapshot) return false;
  RestoreSnapshot(m_db, idZakaz, *snapshot);
  History.Undone();
  return true;
}

bool DrawingEdits::Redo(qint64 idZakaz) {
  const auto snapshot = History.RedoSnapshot();
  if (!snapshot) return false;
  RestoreSnapshot(m_db, idZakaz, *snapshot);
  History.Redone();
  return true;
}

QString FailedWriteText(vls::Database& db, const vls::TextTable& texts) {
  return texts.text(db.isOpen() ? TextSharedAccess : TextNoDatabase);
}

}  // namespace vls::editor
