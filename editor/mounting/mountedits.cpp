/*
 * Formats mounting elements as records and edits them inside a drawing text. The record functions
 * differ in the defaults they fill in before formatting; the list functions split the text, change
 * one entry and join it again. A ListedRecord names its record by index, number and kind, and the
 * edit is made only if all three still agree with the text. The results are new strings that the
 * caller has to store.
 */
#include "editor/mounting/mountedits.h"

#include "editor/shapes/shapeselements.h"
#include "platform/numtext.h"

#include <QStringList>

#include <cmath>

namespace vls::mounting {

namespace {

// The value that the new command gives a default when it is exactly 0.
int NewSizeValue(int kind) {
  // The result is an index into the element's values, not a size; -1 means that no value gets a
  // default.
  switch (kind) {
    case KindLight:
    case KindSurfaceChandelier:
    case KindSplitUnit:
    case KindCornice:
    case KindVentilation:
    case KindAlarm:
    case KindSpeaker:
    case KindTallFurniture:
      return 2;
    default:
      return -1;
  }
}

// The records with their ";" and the text after the last ";" as a last entry.
QStringList RecordsWithTail(const QString& text) { return vls::editor::shapes::SplitRecords(text); }

bool Holds(const QStringList& records, const ListedRecord& listed) {
  // Index 0 is refused because the first record of a drawing text is the vertex count.
  if (listed.recordIndex < 1 || listed.recordIndex >= records.size()) return false;
  const auto e = ReadMountElement(records.at(listed.recordIndex));
  return e && IsMountingKind(e->kind) && e->number == listed.number && e->kind == listed.kind;
}

}  // namespace

// AcceptedRecord and NewElementRecord write their own 4.0, so a change here does not reach them.
double DefaultSize(int kind) { return kind == KindPipeBypass ? 8.0 : 4.0; }

QString ElementRecord(const MountElement& element) { return FormatMountElement(element); }

QString PlainMarkRecord(const MountElement& e) {
  if (e.kind != KindHookChandelier) return FormatMountElement(e);
  MountElement position = e;
  position.values.resize(2, 0.0);
  QString record = FormatMountElement(position);
  // The insertion point assumes that the formatted record closes with exactly two characters, so a
  // change to FormatMountElement's ending must be matched here.
  record.insert(record.size() - 2, QStringLiteral(",4"));
  return record;
}

QString AcceptedRecord(MountElement e) {
  // The negated test also catches negative values and NaN, whereas NewElementRecord replaces only
  // an exact 0.
  if (e.kind == KindLight && e.valueCount() > 2 && !(e.values[2] > 0)) e.values[2] = 4.0;
  return PlainMarkRecord(e);
}

QString NewElementRecord(MountElement e) {
  const int k = NewSizeValue(e.kind);
  if (k >= 0 && k < e.valueCount() && e.values[size_t(k)] == 0) e.values[size_t(k)] = 4.0;
  if (e.kind == KindHookChandelier) {
    e.values.resize(3, 0.0);
    e.values[2] = 4.0;
  }
  return FormatMountElement(e);
}

double PageValue(const QString& text) {
  const double v = vls::LeadingNumber(text);
  return std::isfinite(v) ? v : 0.0;
}

// Keeps the stored direction but takes a new start: a stored line (0,0)-(30,40) with start (10,10)
// and length 100 ends at (70,90). A stored line of no length is drawn along the x axis.
MountElement DimensionWithLength(const MountElement& stored, QPointF start, double length) {
  const double x1 = stored.value(0), y1 = stored.value(1), x2 = stored.value(2), y2 = stored.value(3);
  const double angle = (x2 != x1 || y2 != y1) ? std::atan2(y2 - y1, x2 - x1) : 0.0;
  MountElement e;
  e.number = stored.number;
  e.kind = KindDimension;
  e.values = {start.x(), start.y(), start.x() + length * std::cos(angle), start.y() + length * std::sin(angle)};
  return e;
}

std::optional<MountElement> ListedElement(const QString& drawingText, const ListedRecord& listed) {
  const QStringList records = RecordsWithTail(drawingText);
  if (!Holds(records, listed)) return std::nullopt;
  return ReadMountElement(records.at(listed.recordIndex));
}

// The replacement must bring its own ";", since the records are joined without a separator.
QString ReplaceListedRecord(const QString& drawingText, const ListedRecord& listed, const QString& record) {
  QStringList records = RecordsWithTail(drawingText);
  if (!Holds(records, listed)) return drawingText;
  records[listed.recordIndex] = record;
  return records.join(QString());
}

QString RemoveListedRecord(const QString& drawingText, const ListedRecord& listed) {
  // An empty replacement vanishes in the join. Later records then move down by one index, so
  // entries listed earlier must be read again.
  return ReplaceListedRecord(drawingText, listed, QString());
}

QString AppendRecord(const QString& drawingText, const QString& record) {
  QStringList records = RecordsWithTail(drawingText);
  // Text after the last ";" stays last; the new record goes before it.
  if (!records.isEmpty() && !records.last().endsWith(u';')) {
    // With "A;B;x" and the record "C;" the result is "A;B;C;x".
    records.insert(records.size() - 1, record);
    return records.join(QString());
  }
  return drawingText + record;
}

QString RemoveDimensions(const QString& drawingText) {
  QStringList records = RecordsWithTail(drawingText);
  for (qsizetype i = 1; i < records.size(); ++i) {
    const auto e = ReadMountElement(records.at(i));
    // Entries are cleared rather than removed, so the index stays valid in the loop. A last piece
    // without ";" is left alone.
    if (e && e->kind == KindDimension && records.at(i).endsWith(u';')) records[i].clear();
  }
  return records.join(QString());
}

std::optional<QPointF> CentreOfOutline(const Rows& x, const Rows& y, bool absolute, int corner) {
  const PlanFrame plan = ToPlanFrame(x, y);
  // The middle of the plan's width and height, 200 and 150 for 400 by 300, not the centre of its
  // area; in an L-shaped room it can fall outside the outline.
  const QPointF centre(plan.widthCm / 2, plan.heightCm / 2);
  if (absolute) return centre;
  const CornerFrame frame = CornerFrameAt(plan.x, plan.y, corner);
  if (!frame.found) return std::nullopt;
  return frame.offsets(centre);
}

MountElement SideListElement(int kind, int number, const std::vector<int>& sides) {
  MountElement e;
  e.number = number;
  e.kind = kind;
  // Sides 1 and 2 give the values 1, 2, 0; an empty list gives just the 0.
  for (int s : sides) e.values.push_back(s);
  e.values.push_back(0);  // the empty token after the last ","
  return e;
}

}  // namespace vls::mounting
