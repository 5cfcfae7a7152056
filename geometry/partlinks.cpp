#include "geometry/partlinks.h"

#include "platform/numtext.h"

#include <QStringList>

namespace vls::geo {

namespace {

// A "Form" record of the current layout: the text before its values, the
// values (the kind first) and the text after them.
struct FormRecordParts {
  QString head;  // "Form7("
  QStringList values;
  QString tail;  // ");"
};

FormRecordParts SplitFormRecord(const QString& record) {
  FormRecordParts parts;
  const qsizetype open = record.indexOf(u'(');
  if (open < 0) {
    parts.head = record;
    return parts;
  }
  qsizetype close = record.lastIndexOf(u')');
  if (close < open) close = record.endsWith(u';') ? record.size() - 1 : record.size();
  parts.head = record.left(open + 1);
  parts.values = record.mid(open + 1, close - open - 1).split(u',');
  parts.tail = record.mid(close);
  return parts;
}

// A record of kind 2 with more than six values names a part order.
bool NamesPartOrder(const FormRecordParts& parts) {
  return !parts.values.isEmpty() && vls::LeadingInt(parts.values[0]) == 2 && parts.values.size() - 1 > 6;
}

// Each record runs up to and including its ";"; what follows the last one
// is kept as a last piece.
QStringList FormRecords(const QString& text) {
  QStringList records;
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i)
    if (text[i] == u';') {
      records << text.mid(start, i - start + 1);
      start = i + 1;
    }
  if (start < text.size()) records << text.mid(start);
  return records;
}

bool IsFormText(const QString& text) { return text.startsWith(QLatin1String("Form")); }

// The older layout walked character by character as its reader does: a
// letter "a" or "b" starts an entry, ";" ends a field. `field` gets each
// field of an entry with its number (1 for the field of the letter).
template <typename OnField>
QString WalkEntries(const QString& text, OnField&& field) {
  QString out;
  QString current;
  int entries = 0;
  int number = 0;
  for (const QChar c : text) {
    if (c == u'a' || c == u'b') {
      ++entries;
      out += current;  // characters before the letter stay
      current.clear();
      number = 0;
    }
    if (c != u';') {
      current += c;
      continue;
    }
    ++number;
    out += entries > 0 ? field(entries - 1, number, current) : current;
    out += u';';
    current.clear();
  }
  return out + current;
}

}  // namespace

int CountLinkedRecords(const QString& fpoint) {
  int count = 0;
  if (IsFormText(fpoint)) {
    for (const QString& record : FormRecords(fpoint))
      if (record.endsWith(u';') && NamesPartOrder(SplitFormRecord(record))) ++count;
    return count;
  }
  WalkEntries(fpoint, [&](int, int field, const QString& text) {
    if (field == 6) ++count;
    return text;
  });
  return count;
}

QString PointLinkedRecords(const QString& fpoint, const QList<std::pair<qint64, qint64>>& keys) {
  if (IsFormText(fpoint)) {
    QString out;
    int n = 0;
    for (const QString& record : FormRecords(fpoint)) {
      FormRecordParts parts = SplitFormRecord(record);
      if (!record.endsWith(u';') || !NamesPartOrder(parts)) {
        out += record;
        continue;
      }
      if (n < keys.size()) {
        parts.values[5] = QString::number(keys[n].first);
        parts.values[6] = QString::number(keys[n].second);
        out += parts.head + parts.values.join(u',') + parts.tail;
      } else {
        out += record;
      }
      ++n;
    }
    return out;
  }
  // An entry names its part order at its sixth field; the count follows
  // CountLinkedRecords, so the n-th such entry takes keys[n].
  QList<int> entryOrder;  // entry number -> position among the entries that name a part order
  int named = 0;
  WalkEntries(fpoint, [&](int entry, int field, const QString& text) {
    if (field == 6) {
      while (entryOrder.size() <= entry) entryOrder << -1;
      entryOrder[entry] = named++;
    }
    return text;
  });
  return WalkEntries(fpoint, [&](int entry, int field, const QString& text) {
    const int n = entry < entryOrder.size() ? entryOrder[entry] : -1;
    if (n < 0 || n >= keys.size()) return text;
    if (field == 5) return QString::number(keys[n].first);
    if (field == 6) return QString::number(keys[n].second);
    return text;
  });
}

}  // namespace vls::geo
