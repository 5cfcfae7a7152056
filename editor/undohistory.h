#pragma once
// Undo and redo of the order drawing. Every editing tool records the drawing
// columns of the order row before and after its change; undo and redo write a
// recorded snapshot back into the row. The lists are never cut back: a new
// edit after undos is appended at the end and the position jumps there.
//
// A snapshot holds `steps`, `bform`, `mshov`, `dkoord`, `qang` and `prim`,
// each ended by "&"; a "&" or "\" inside a value is escaped with "\", so no
// value can shift the fields after it. Restoring writes `steps`, `bform`,
// `dkoord` and `qang` (an empty value: null, or steps 1) and marks the row for
// upload; `mshov` and `prim` are never written back.
//
// The sides marked as curves (`angcurv`) follow, as a seventh field, when
// there are any: their numbers count the sides of the drawing, so a figure
// that adds sides drops them. Undo and redo bring them back with the drawing
// of the step that dropped or changed them, as long as they are still as that
// step left them (a mark made afterwards on the cutting tab stays).
//
// An edit that moved a divided ceiling's outline under its parts (a part
// dropped from the division, part orders written again) also records the
// parts before and after it: the ceiling's part text and the rows of the part
// orders it names. Undo and redo bring them back with the drawing, as long as
// the parts are still as the edit left them.

#include <QString>
#include <QStringList>

#include <optional>

namespace vls {
class Database;
}

namespace vls::editor {

struct DrawingSnapshot {
  QString steps, bform, mshov, dkoord, qang, prim;
  QString angcurv;  // the curve sides; empty for none
};

QString EncodeSnapshot(const DrawingSnapshot& snapshot);
DrawingSnapshot DecodeSnapshot(const QString& text);

// The snapshot of order `idZakaz` as stored; throws vls::DatabaseError.
QString ReadSnapshot(vls::Database& db, qint64 idZakaz);
// Writes a snapshot back into the order row (nothing for an empty text or an
// order without a positive key); throws vls::DatabaseError.
void RestoreSnapshot(vls::Database& db, qint64 idZakaz, const QString& snapshot);
// Writes the curve sides of `target` back when the step between `expected`
// and `target` changed them and the row still holds those of `expected`.
// Throws vls::DatabaseError.
void RestoreCurveSides(vls::Database& db, qint64 idZakaz, const QString& target, const QString& expected);

// The parts of divided ceiling `idZakaz` as they stand: its part text and
// the rows of the part orders it names (empty text for an order without
// parts). Throws vls::DatabaseError.
QString ReadPartsState(vls::Database& db, qint64 idZakaz);
// Whether the ceiling's part text is the one `state` holds.
bool PartsStateIsCurrent(vls::Database& db, qint64 idZakaz, const QString& state);
// Writes `state` back: the part text and the part order rows it holds, all
// marked for upload. Throws vls::DatabaseError.
void RestorePartsState(vls::Database& db, qint64 idZakaz, const QString& state);

class UndoHistory {
 public:
  QStringList UndoList;  // before-snapshots, in the order of the edits
  QStringList RedoList;  // after-snapshots
  // Per edit, parallel: the parts before and after it; empty when it left them alone.
  QStringList UndoParts, RedoParts;
  int UndoPosition = 0;  // recorded edits in force

  void Clear();
  // One edit that was written: its snapshots before and after.
  void Record(const QString& before, const QString& after);
  // The parts before and after edit `entry` (0 the first).
  void AttachParts(qsizetype entry, const QString& before, const QString& after);
  // The parts undo or redo brings back with the drawing, and those it
  // expects to find; nothing when the edit left the parts alone.
  struct PartsStep {
    QString target, expected;
  };
  std::optional<PartsStep> UndoPartsStep() const;
  std::optional<PartsStep> RedoPartsStep() const;
  bool CanUndo() const { return UndoPosition > 0 && UndoList.size() >= UndoPosition; }
  bool CanRedo() const { return RedoList.size() > UndoPosition; }

  // The snapshot undo or redo restores; nothing when there is none.
  std::optional<QString> UndoSnapshot() const;
  std::optional<QString> RedoSnapshot() const;
  // The position moves only after the snapshot was written.
  void Undone() {
    if (CanUndo()) --UndoPosition;
  }
  void Redone() {
    if (CanRedo()) ++UndoPosition;
  }
};

}  // namespace vls::editor
