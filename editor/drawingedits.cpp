/*
 * Turns tool actions into writes on one order row and keeps the undo history in step with what was
 * stored. Recorded edits pass through RecordedEdit, which gives the history a snapshot from each
 * side of the write; Undo and Redo write one of those snapshots back. WriteCarryingParts wraps
 * such a step, so that its entry also holds the parts of a divided ceiling. Database work comes
 * first and the history moves after it.
 */
#include "editor/drawingedits.h"

#include "editor/editorstore.h"
#include "orders/store/orderstore.h"
#include "platform/database.h"
#include "platform/records/zakaz.h"
#include "platform/schema/ordersteps.h"
#include "platform/transaction.h"
#include "orders/textids.h"
#include "editor/textids.h"
#include "texts/texttable.h"

namespace vls::editor {

namespace zakaz = vls::records::zakaz;

namespace {
constexpr TextId TextSharedAccess =
    txt::UnableRefreshData;  // "Невозможно обновить заказ: возможно, совместный доступ заказу"
constexpr TextId TextNoDatabase =
    txt::UnableRefreshDataEditor;  // "Невозможно обновить заказ: отсутствует доступ к базе"
}  // namespace

void DrawingEdits::OrderShown(qint64 idZakaz) {
  // Undo and Redo write their snapshot to whatever id they are given, without comparing it with
  // m_shown, so steps of another order must not remain here.
  if (idZakaz != m_shown) History.Clear();
  m_shown = idZakaz;
}

DrawingColumns DrawingEdits::Read(qint64 idZakaz) {
  DrawingColumns c;
  const vls::RowSet row = EditorStore(m_db).DrawingColumns(idZakaz);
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

bool DrawingEdits::RecordedAction(const std::function<bool()>& action) {
  // Copies the whole history, because the action may record, undo or redo several steps before it
  // reports false.
  const UndoHistory before = History;
  if (action()) return true;
  History = before;
  return false;
}

void DrawingEdits::StoreMeasurements(qint64 idZakaz, const QString& bform, int steps) {
  RecordedEdit(idZakaz, [&] { vls::orders::OrderStore(m_db).SetMeasurements(idZakaz, bform, steps, false); });
}

void DrawingEdits::StoreVertexCount(qint64 idZakaz, const QString& bform, int steps) {
  RecordedEdit(idZakaz, [&] { vls::orders::OrderStore(m_db).SetMeasurements(idZakaz, bform, steps, true); });
}

// The bit is added, not or-ed, so oldSteps must not contain it yet: 1 becomes 3, but 3 would
// become 5.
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

bool DrawingEdits::UndoBringsParts(qint64 idZakaz) {
  const auto parts = History.UndoPartsStep();
  // False also when the step has no parts attached; Undo then restores the drawing alone.
  return parts && PartsStateIsCurrent(m_db, idZakaz, parts->expected);
}

bool DrawingEdits::RedoBringsParts(qint64 idZakaz) {
  const auto parts = History.RedoPartsStep();
  return parts && PartsStateIsCurrent(m_db, idZakaz, parts->expected);
}

bool DrawingEdits::WriteCarryingParts(qint64 idZakaz, const std::function<bool()>& write,
                                      const std::function<void()>& carry) {
  vls::Transaction tx(m_db);
  // Size and position from before the write show afterwards which kind of step it was.
  const qsizetype entries = History.UndoList.size();
  const int position = History.UndoPosition;
  const QString partsBefore = ReadPartsState(m_db, idZakaz);
  if (!write()) return false;
  carry();
  const QString partsAfter = ReadPartsState(m_db, idZakaz);
  tx.commit();
  if (partsAfter == partsBefore) return true;
  if (History.UndoList.size() > entries)
    History.AttachParts(entries, partsBefore, partsAfter);  // a new edit
  else if (History.UndoPosition == position - 1)
    History.AttachParts(History.UndoPosition, partsAfter, partsBefore);  // an undo
  else if (History.UndoPosition == position + 1)
    History.AttachParts(position, partsBefore, partsAfter);  // a redo
  return true;
}

bool DrawingEdits::Undo(qint64 idZakaz) {
  const auto snapshot = History.UndoSnapshot();
  if (!snapshot) return false;
  {
    vls::Transaction tx(m_db);
    // Decided before the first write, while the parts can still be compared with the state the
    // edit left.
    const bool parts = UndoBringsParts(idZakaz);
    RestoreSnapshot(m_db, idZakaz, *snapshot);
    // At position 3 the step being undone is entry 2; RedoList holds its other side, the drawing
    // being left.
    RestoreCurveSides(m_db, idZakaz, *snapshot, History.RedoList.at(History.UndoPosition - 1));
    if (parts) RestorePartsState(m_db, idZakaz, History.UndoPartsStep()->target);
    tx.commit();
  }
  // Moved only after the commit: if a write throws, the position still points at the same step.
  History.Undone();
  return true;
}

bool DrawingEdits::Redo(qint64 idZakaz) {
  const auto snapshot = History.RedoSnapshot();
  if (!snapshot) return false;
  {
    vls::Transaction tx(m_db);
    const bool parts = RedoBringsParts(idZakaz);
    RestoreSnapshot(m_db, idZakaz, *snapshot);
    // Redo has not advanced yet, so the entry is at UndoPosition itself, without the minus one of
    // Undo.
    RestoreCurveSides(m_db, idZakaz, *snapshot, History.UndoList.at(History.UndoPosition));
    if (parts) RestorePartsState(m_db, idZakaz, History.RedoPartsStep()->target);
    tx.commit();
  }
  History.Redone();
  return true;
}

QString FailedWriteText(vls::Database& db, const vls::TextTable& texts) {
  // The connection is tested now, not when the write failed, so call this before anything reopens
  // it.
  return texts.text(db.isOpen() ? TextSharedAccess : TextNoDatabase);
}

}  // namespace vls::editor
