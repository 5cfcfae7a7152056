#include "files/import/measureblocks.h"

#include "platform/numtext.h"

#include <algorithm>

namespace vls::files::import {

namespace {

// The short form of a client or order block: line t+2 reads "No".
qint64 HeaderDataLine(const MeasureLines& lines, qint64 t) { return lines.at(t + 2) == u"No" ? t + 3 : t + 5; }

}  // namespace

void ReadClientBlock(const MeasureLines& lines, qint64 t, MeasureTextValues& values) {
  const qint64 d = HeaderDataLine(lines, t);
  values.clientNick = lines.at(d);
  values.clientCompany = lines.at(d + 1);
}

void ReadOrderBlock(const MeasureLines& lines, qint64 t, MeasureTextValues& values, int currentYear) {
  const qint64 d = HeaderDataLine(lines, t);
  const QString& number = lines.at(d);
  if (d == t + 3) values.orderNumberText = number;
  values.orderNumber = MeasureInt(number);
  // The date line may be missing or hold no date: the date stays.
  if (!lines.has(d + 1)) return;
  const QStringView date = lines.at(d + 1);
  if (const std::optional<double> day = MeasureDate(date.mid(std::min<qsizetype>(2, date.size())), currentYear))
    values.orderDate = *day;
}

void ReadHeaderBlock(const MeasureLines& lines, qint64 t, int occurrence, MeasureTextValues& values, int currentYear) {
  switch (occurrence) {
    case 1:
      ReadClientBlock(lines, t, values);
      break;
    case 2:
      ReadOrderBlock(lines, t, values, currentYear);
      break;
    case 3:
      values.textureName = lines.at(t - 2);
      values.colourName = lines.at(t + 2);
      values.note = lines.at(t + 3);
      break;
    case 4:
      values.seam.side = lines.at(t + 6);
      break;
    default:
      break;
  }
}

void StartDrawingText(MeasureTextValues& values, int vertexCount, const QString* countLine) {
  if (vertexCount > MeasureMaxVertices) throw MeasureTextReadError();
  values.vertexCount = vertexCount;
  // The drawing reads the count as the leading integer behind "Last=", so
  // the line can stand as written; a ";" in it would end the record early
  // and make the rest of the line a record of its own.
  const QString count = countLine && !countLine->contains(u';') ? *countLine : QString::number(vertexCount);
  values.formText = QStringLiteral("Last=") + count + u';';
}

void AppendMeasuredDistances(const VertexLabels& labels, const QStringList& names, const QList<double>& lengths,
                             MeasureTextValues& values) {
  const qsizetype count = std::min(names.size(), lengths.size());
  for (qsizetype k = 0; k < count; ++k) {
    const auto pair = labels.FirstPair(names[k], values.vertexCount);
    if (pair && lengths[k] > 0)
      values.formText += QString::number(pair->first) + u'_' + QString::number(pair->second) + u'=' +
                         vls::FloatToSqlTextF(lengths[k], 2) + u';';
  }
}

qint64 ReadOutlineEntries(const MeasureLines& lines, qint64 at, qint64 count, QStringList& names,
                          QList<double>& lengths) {
  for (qint64 k = 0; k < count; ++k) {
    names << lines.at(at);
    if (++at >= lines.count()) break;
    lengths << MeasureNumber(lines.at(at));
    if (++at >= lines.count()) break;
  }
  return at;
}

bool ReadFormSection(const MeasureLines& lines, qint64& at, const std::function<bool(MeasureFormItem&)>& readItem,
                     std::span<const double> sides, const MeasureFormOptions& options, MeasureTextValues& values,
                     bool* whole) {
  qint64 left = MeasureInt(lines.at(at));
  if (whole) *whole = left <= 0;
  if (++at >= lines.count()) return false;
  MeasureFormItem item;
  item.number = 1;
  while (left > 0) {
    if (!readItem(item)) break;  // an item cut off by the end converts nothing
    ConvertMeasureForm(item, sides, options, values.formText, values.warnings);
    --left;
    ++item.number;
    if (++at >= lines.count()) break;
  }
  if (whole) *whole = left <= 0;
  return true;
}

bool ReadFormLengths(const MeasureLines& lines, qint64& at, qint64 count, const VertexLabels& labels,
                     QList<FormLength>& lengths) {
  for (qint64 k = 0; k < count; ++k) {
    const auto [a, b] = labels.LastPairBelow100(lines.at(at));
    if (++at >= lines.count()) return false;
    // The entry counts when the line begins with a number above 0; the
    // record keeps the line's own text where it can (see FormLength).
    const QString& line = lines.at(at);
    if (MeasureNumber(line) > 0 && (a != 0 || b != 0)) lengths << FormLength{a, b, MeasureLength(line), line};
    if (++at >= lines.count()) return false;
  }
  return true;
}

qint64 CoordinateStart(const MeasureLines& lines, qint64 vertexCount) {
  qint64 last = lines.count() - 1;
  while (last > 10 && lines.at(last).isEmpty()) --last;
  // Counts beyond any text are held where 2n stays exact in 64 bits.
  const qint64 n = std::clamp<qint64>(vertexCount, -(qint64(1) << 40), qint64(1) << 40);
  return last - 2 * n + 1;
}

QString CoordinateValueText(const QString& line) {
  // The drawing reads each field between ";" on its own (a decimal comma,
  // blanks, no number at all); only a ";" inside a line would split it in
  // two and shift every later vertex, and such a line gives its number.
  if (!line.contains(u';')) return line;
  return vls::FloatToSqlText(MeasureLength(line));
}

void AppendCoordinates(const MeasureLines& lines, qint64 start, MeasureTextValues& values) {
  for (qint64 i = std::max<qint64>(start, 0); i < lines.count(); ++i)
    values.pointsText += CoordinateValueText(lines.at(i)) + u';';
}

}  // namespace vls::files::import
