#pragma once
// The changes the element pages make to a drawing text: one record built per
// kind (the same builder serves the new and accept commands, the mouse
// placement and the drag), and the text with one record replaced, appended or
// removed. A list line names exactly one record: its place in the text,
// checked against the element number and a mounting kind.
//
// No window, no database: the commands hand the new text to the shared store
// step of the drawing tabs.

#include "mounting/mountelements.h"

#include <QPointF>
#include <QString>

#include <optional>

namespace vls::mounting {

// The size a radius, diameter, width or length of 0 or less takes where a
// tool places an element: the pipe's diameter 8, every other 4.
double DefaultSize(int kind);

// The record text of an element as it is, every value as typed.
QString ElementRecord(const MountElement& element);
// The record with the hook chandelier's mark written as the plain "4" that
// the accept command and the plan's placing click store.
QString PlainMarkRecord(const MountElement& element);
// The record the accept command writes over a listed element: a light's
// radius of 0 or less becomes 4, the hook chandelier's mark is the plain "4",
// every other value stays as typed (a zero width is stored as zero).
QString AcceptedRecord(MountElement element);
// The record the new command appends: a size of exactly 0 becomes 4 (the
// light's radius, a width, a ventilation, alarm or speaker radius; a negative
// one is kept), the hook chandelier's mark is 4, the pipe's diameter and every
// length stay as typed.
QString NewElementRecord(MountElement element);

// A page value typed into an edit: the leading number, 0 without one.
double PageValue(const QString& text);

// An installation dimension starting at `start`, keeping the direction of
// `stored` (along +x when its two points coincide), `length` long.
MountElement DimensionWithLength(const MountElement& stored, QPointF start, double length);

// The record a list line stands for.
struct ListedRecord {
  int recordIndex = -1;  // place in the split drawing text
  int number = 0;
  int kind = 0;
};
// The element of a listed record when the text still holds it there: the
// record at that place carries the number and the kind, a kind of 20 to 35.
std::optional<MountElement> ListedElement(const QString& drawingText, const ListedRecord& listed);

// The drawing text with the listed record replaced by `record`; the text
// unchanged when the record is not there. Every other record, and text after
// the last ";", stay as they are.
QString ReplaceListedRecord(const QString& drawingText, const ListedRecord& listed, const QString& record);
// The drawing text with the listed record removed (unchanged when it is not there).
QString RemoveListedRecord(const QString& drawingText, const ListedRecord& listed);
// The drawing text with `record` appended after its last record.
QString AppendRecord(const QString& drawingText, const QString& record);
// The drawing text without any installation dimension.
QString RemoveDimensions(const QString& drawingText);

// "По центру": the centre of the contours' bounding box (in the plan frame),
// as plan coordinates or as offsets from `corner`; nothing when the corner is
// no vertex.
std::optional<QPointF> CentreOfOutline(const Rows& x, const Rows& y, bool absolute, int corner);

// The sides of a wall or sheet list as a record of `kind` numbered `number`.
MountElement SideListElement(int kind, int number, const std::vector<int>& sides);

}  // namespace vls::mounting
