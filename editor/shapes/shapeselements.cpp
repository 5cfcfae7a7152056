#include "editor/shapes/shapeselements.h"

#include "editor/editorstore.h"
#include "editor/drawingedits.h"
#include "editor/measurements.h"
#include "editor/undohistory.h"
#include "geometry/measuretext.h"
#include "orders/store/orderstore.h"
#include "platform/numtext.h"
#include "platform/records/zakaz.h"
#include "platform/schema/ordersteps.h"
#include "platform/transaction.h"

#include <algorithm>

namespace vls::editor::shapes {

namespace zakaz = vls::records::zakaz;

namespace {

// What each caller's change makes stale: the derived columns go with the
// changed drawing. The text must still be the one the edit started from, so
// a change made meanwhile elsewhere is not lost.
vls::orders::OrderStore::ShapeChange ChangeOf(StoreCaller caller) {
  using Change = vls::orders::OrderStore::ShapeChange;
  switch (caller) {
    case StoreCaller::Add:
      return Change::Added;
    case StoreCaller::Edit:
      return Change::Edited;
    case StoreCaller::Ruler:
      return Change::Ruler;
    case StoreCaller::Mounting:
    case StoreCaller::MountingDelete:
      return Change::Mounting;
    case StoreCaller::Delete:
      break;
  }
  return Change::Removed;
}

}  // namespace

QStringList SplitRecords(const QString& text) { return vls::geo::DrawingRecordsWithTail(text); }

bool IsElementRecord(const QString& record) { return vls::geo::RecordTag(record) == u"Form"; }

int ElementNumberOf(const QString& record) {
  const QString trimmed = record.trimmed();
  if (!trimmed.startsWith(QLatin1String("Form"))) return 0;
  const qsizetype open = trimmed.indexOf(u'(');
  if (open < 0) return 0;
  return vls::LeadingInt(QStringView(trimmed).mid(4, open - 4));
}

ElementDelete DeleteElement(const QString& text, int number) {
  QStringList records = SplitRecords(text);
  int at = -1;
  for (int i = 1; i < records.size(); ++i)
    if (IsElementRecord(records[i]) && ElementNumberOf(records[i]) == number) at = i;
  ElementDelete out;
  out.found = at >= 0;
  if (out.found) records[at].clear();
  out.text = records.join(QString());
  return out;
}

int NextElementNumberOf(const QString& text) {
  const QStringList records = SplitRecords(text);
  int highest = 0;
  for (int i = 1; i < records.size(); ++i)
    if (IsElementRecord(records[i])) highest = std::max(highest, ElementNumberOf(records[i]));
  return highest + 1;
}

QString AppendDimensionRecord(const QString& text, const QString& record) {
  const QString trimmed = record.trimmed();
  const qsizetype open = trimmed.indexOf(u'(');
  if (!IsElementRecord(trimmed) || open < 0) return text;
  return text + QStringLiteral("Form%1").arg(NextElementNumberOf(text)) + trimmed.mid(open);
}

int StepsAfterStore(int steps) { return vls::editor::StepsAfterMeasurementChange(steps); }

StoreOutcome StoreDrawingText(vls::Database& db, vls::editor::DrawingEdits& edits, qint64 idZakaz, StoreCaller caller,
                              const QString& startText, const QString& newText, bool evenUnchanged) {
  if (newText == startText && !evenUnchanged) return StoreOutcome::Unchanged;
  if (idZakaz <= 0) return StoreOutcome::NoRow;
  vls::Transaction tx(db);
  const vls::RowSet row = vls::editor::EditorStore(db).DrawingAndSteps(idZakaz);
  if (row.isEmpty()) return StoreOutcome::NoRow;
  if (zakaz::bform.in(row) != startText) return StoreOutcome::Conflict;
  const QString before = vls::editor::ReadSnapshot(db, idZakaz);
  const int stored = zakaz::steps.in(row);
  const int steps = caller == StoreCaller::Ruler || caller == StoreCaller::Mounting ? stored
                    : caller == StoreCaller::MountingDelete ? (stored | OrderSteps::MeasurementsGiven)
                                                            : StepsAfterStore(stored);
  if (!vls::orders::OrderStore(db).SetShapesIfUnchanged(idZakaz, ChangeOf(caller), newText, steps, startText))
    return StoreOutcome::Conflict;
  const QString after = vls::editor::ReadSnapshot(db, idZakaz);
  tx.commit();
  edits.History.Record(before, after);
  return StoreOutcome::Written;
}

}  // namespace vls::editor::shapes
