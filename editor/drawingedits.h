#pragma once
// The writes of the construction tab's tools on the current order row, each
// one update keyed by id_zakaz with bound values, and the undo history they
// feed. A recorded edit takes the row's snapshot, writes, takes the snapshot
// again and only then records the pair: a failed write leaves the history as
// it was. Every change of the drawing text marks the row for upload
// (canupdate = 1). Failures throw vls::DatabaseError; the caller reports them
// (FailedWriteText) and rebuilds the views.
//
// Main thread; one object per main window.

#include "editor/undohistory.h"

#include <QString>

#include <functional>

namespace vls {
class Database;
class TextTable;
}  // namespace vls

namespace vls::editor {

// The columns of the order row that the tools start from.
struct DrawingColumns {
  bool found = false;
  QString bform;
  int steps = 0;
  double drawturn = 0;
};

class DrawingEdits {
 public:
  explicit DrawingEdits(vls::Database& db) : m_db(db) {}

  UndoHistory History;

  // The order the views now show. Another order than before empties the
  // history; the same order again keeps it.
  void OrderShown(qint64 idZakaz);
  qint64 ShownOrder() const { return m_shown; }

  DrawingColumns Read(qint64 idZakaz);

  // Runs `write` between the two snapshots and records the pair once it succeeded.
  void RecordedEdit(qint64 idZakaz, const std::function<void()>& write);

  // Runs `action`, one action on the order that is true when it was stored.
  // When it was not, the history goes back to where it stood before: the
  // steps recorded, undone or redone on its way were rolled back with it.
  bool RecordedAction(const std::function<bool()>& action);

  // New measurements: bform and steps written, the stored coordinates, angle
  // questions and cut figures nulled. Recorded.
  void StoreMeasurements(qint64 idZakaz, const QString& bform, int steps);
  // A new vertex count of a drawing with records: as StoreMeasurements but the
  // stored coordinates stay (the next build solves anew). Recorded.
  void StoreVertexCount(qint64 idZakaz, const QString& bform, int steps);
  // The first vertex count of an empty drawing ("Last=N;", steps + 2). Not recorded.
  void StoreFirstVertexCount(qint64 idZakaz, int count, int oldSteps);
  // The drawing back to "Last=N;" with steps 31 and no coordinates. Not recorded.
  void DeleteConstruction(qint64 idZakaz, int count);
  // The rotation of the drawing (column drawturn, radians). Not recorded.
  void StoreRotation(qint64 idZakaz, double angle);

  // Undo and redo: the snapshot written back, with the parts of a divided
  // ceiling the edit changed while they are as it left them, in one
  // transaction; then the position moved. False when there was nothing to
  // restore.
  bool Undo(qint64 idZakaz);
  bool Redo(qint64 idZakaz);
  // Whether the next undo / redo brings a divided ceiling's parts back with
  // its drawing (the parts are still as the edit left them).
  bool UndoBringsParts(qint64 idZakaz);
  bool RedoBringsParts(qint64 idZakaz);

  // A change of a divided ceiling's outline: `write` (a recorded edit, an
  // undo or a redo; false when it wrote nothing) and then `carry`, which
  // writes what becomes of the parts, in one transaction. When the parts
  // changed, the step that was written keeps them on both its sides, so that
  // going back over it brings back the parts it dropped or rewrote. False
  // when `write` wrote nothing. Throws vls::DatabaseError.
  bool WriteCarryingParts(qint64 idZakaz, const std::function<bool()>& write, const std::function<void()>& carry);

 private:
  vls::Database& m_db;
  qint64 m_shown = 0;
};

// The message of a failed write: text 908 while the connection is open (the
// order list is then reopened on the same order), text 909 when it is closed.
QString FailedWriteText(vls::Database& db, const vls::TextTable& texts);

}  // namespace vls::editor
