/*
 * Reads the seam settings out of the semicolon-separated drawing text and writes them back into
 * it. SeamSettingsOfText hands the seam records to ReadSeamRecord one after another, all filling
 * the same SeamSettings. SeamRecordText formats such settings as a record, and WithSeamRecord puts
 * a record into the text.
 */
#include "construct/cut/seamrecord.h"

#include "geometry/recordparser.h"
#include "platform/numtext.h"

#include <cmath>

namespace vls::cut {

namespace {

QStringView Trimmed(QStringView text) {
  qsizetype a = 0, b = text.size();
  while (a < b && text[a].isSpace()) ++a;
  while (b > a && text[b - 1].isSpace()) --b;
  return text.mid(a, b - a);
}

}  // namespace

double SeamSettings::offset() const {
  const double v = vls::LeadingNumber(offsetText);
  return std::isfinite(v) ? v : 0.0;
}

bool IsSeamRecord(QStringView record) { return Trimmed(record).left(4) == u"Shov"; }

int ReadSeamRecord(QStringView record, SeamSettings& s) {
  // The shared token reader starts at the fifth character of what it is given.
  if (record.isEmpty()) return 0;
  int closed = 0;
  // For "Shov(1,0,2,1,0,12.5);" the tokens are layout 1, reference 0, pair 2, a fourth field that
  // is skipped, side 0 and the offset text "12.5".
  vls::geo::ForEachRecordToken(record.mid(1), [&](int token, QStringView text) {
    closed = token + 1;
    switch (token) {
      case 0:
        s.layout = vls::LeadingInt(text);
        break;
      case 1:
        s.reference = vls::LeadingInt(text);
        break;
      case 2:
        s.pair = vls::LeadingInt(text);
        break;
      case 4:
        s.side = vls::LeadingInt(text);
        break;
      case 5:
        s.offsetText = text.toString();
        break;
      default:
        break;
    }
    return token < 5;
  });
  return closed;
}

SeamSettings SeamSettingsOfText(const QString& drawingText) {
  QStringList records;
  SplitBySemicolon(records, drawingText);
  SeamSettings s;
  for (qsizetype i = 1; i < records.size(); ++i)
    if (IsSeamRecord(records[i])) ReadSeamRecord(records[i], s);
  return s;
}

QString SeamRecordText(const SeamSettings& s) {
  // Any non-zero layout is written as 1, and an offset text without a finite leading number goes
  // out as the value 0.
  return QStringLiteral("Shov(%1,%2,%3,1,%4,%5);")
      .arg(s.layout == 0 ? 0 : 1)
      .arg(s.reference)
      .arg(s.pair)
      .arg(s.side)
      .arg(vls::FloatToSqlText(s.offset()));
}

QString WithSeamRecord(const QString& drawingText, const QString& record) {
  QStringList records;
  SplitBySemicolon(records, drawingText);
  bool replaced = false;
  for (QString& r : records)
    if (IsSeamRecord(r)) {
      r = record;
      replaced = true;
    }
  if (!replaced) records.append(record);
  // The join adds no separator, so `record` has to bring its own closing ";", as the text from
  // SeamRecordText does.
  return records.join(QString());
}

}  // namespace vls::cut
