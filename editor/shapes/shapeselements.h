#pragma once
// The element records of the order's drawing text as the shapes tab sees
// them: which record is an element ("Form" n "(" ...), which number it
// carries, the delete of one element, the number the next element takes, and
// the store step that writes a changed drawing text back into the order row
// with its undo pair.
//
// The drawing text's first record is its "Last=" record: the scans start at
// the second record and never look at the first. Text after the last ";" is
// kept as it stands (it is no record, but it is the user's data).
//
// Main thread; no window.

#include <QString>
#include <QStringList>

namespace vls {
class Database;
}

namespace vls::editor {
class DrawingEdits;
}

namespace vls::editor::shapes {

// The records of a drawing text, each with its ";", and a last entry without
// ";" when text follows the last ";". Joining them gives the text back.
QStringList SplitRecords(const QString& text);

// The first four characters of the trimmed record are "Form".
bool IsElementRecord(const QString& record);
// The element number n of an element record (0 when it has none).
int ElementNumberOf(const QString& record);

// The drawing text without element `number`: the last element record of
// that number from the second record on becomes empty; `found` says whether
// there was one. Every other record stays as it is.
struct ElementDelete {
  QString text;
  bool found = false;
};
ElementDelete DeleteElement(const QString& text, int number);

// The number a new element gets: one above the highest element number of the
// text from the second record on; 1 when there is none.
int NextElementNumberOf(const QString& text);

// `steps` after a store of the shapes tab: CutAccepted and CoordinatesKept cleared,
// MeasurementsGiven set.
int StepsAfterStore(int steps);

// A ruler dimension record appended to the drawing text, renumbered one above
// every element of the text.
QString AppendDimensionRecord(const QString& text, const QString& record);

// Who stores: each writes its own set of derived columns as null; the ruler's
// dimension writes the text alone (a measurement changes nothing derived).
// The mounting pages mark the row changed and keep `steps`, but a mounting
// deletion sets bit 4 of it.
enum class StoreCaller { Add, Edit, Delete, Ruler, Mounting, MountingDelete };

enum class StoreOutcome {
  Written,    // the row holds the new text; an undo pair was recorded
  Unchanged,  // the new text is the text the edit started from: nothing written (unless asked)
  Conflict,   // the row no longer holds the text the edit started from: nothing written
  NoRow,      // no order row (key 0 or below, or deleted): nothing written
};

// Writes `newText` into order `idZakaz` when the row still holds `startText`,
// with steps adjusted and the caller's derived columns nulled, and records the
// row's snapshots before and after in the undo history. One transaction.
// An unchanged text writes nothing unless `evenUnchanged`: the tab's add, edit
// and delete commands store after OK even when a page refused its values or
// the element was gone, so the stale derived columns go and the step is undoable.
// Throws vls::DatabaseError; a failure records nothing.
StoreOutcome StoreDrawingText(vls::Database& db, vls::editor::DrawingEdits& edits, qint64 idZakaz, StoreCaller caller,
                              const QString& startText, const QString& newText, bool evenUnchanged = false);

}  // namespace vls::editor::shapes
