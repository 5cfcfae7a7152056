#pragma once
// The drawing text of an order (column bform) is a concatenation of records,
// each ended by one ";". Element records look like
//   Form3(15,2,4,0,4,0,0,400,0,400,300,0,300);
// the tag "Form", the element number, then in parentheses four integers
// (kind first) and real values with "." as decimal separator.
//
// Reading never fails: integer tokens read as vls::LeadingInt, real tokens as
// vls::LeadingNumber (tokens that are not numbers read as 0); out arguments of
// tokens a record cut short never closes keep what the caller gave them.

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include "geometry/valuecells.h"

namespace vls::geo {

// Calls sink(k, token) for every token of a record closed by "(", ")" or ",",
// scanning from the fifth character (the four-character tag is not examined).
// The sink returns false to stop. A trailing token that no delimiter closes is
// not reported.
template <class Sink>
void ForEachRecordToken(QStringView record, Sink&& sink) {
  qsizetype start = 4;
  int k = 0;
  for (qsizetype i = 4; i < record.size(); ++i) {
    const QChar c = record[i];
    if (c == u'(' || c == u')' || c == u',') {
      if (!sink(k, record.mid(start, i - start))) return;
      ++k;
      start = i + 1;
    }
  }
}

}  // namespace vls::geo

// Appends every ";"-ended record of `text`, with its ";", to `list` (which is
// not cleared first); text after the last ";" is dropped. Returns the number
// of records appended.
int SplitBySemicolon(QStringList& list, const QString& text);

// Reads the element number (token 0) and values 1 to 4 (kind, value2, value3,
// value4) of an element record. Returns 1 when the record has a fifth value
// closed by a delimiter, else 0. Out arguments of tokens never closed keep
// their values.
int ParseShapeRecord(const QString& text, int& kind, int& value2, int& value3, int& value4, int& number);

// The record reader with its shared value buffer. Owned by the main window
// (TFormMain keeps thin members that call it); a record's reals must be read
// before the next call.
class RecordParser {
 public:
  RecordParser();

  // The reals of the last record parsed by ParseShapeRecordEx, value 5 at
  // index 0. 100000 entries at first (0 until written); it only grows.
  // Entries beyond the count returned keep the values of earlier records.
  vls::geo::ValueCells RecordValues;

  static int SplitBySemicolon(QStringList& list, const QString& text) { return ::SplitBySemicolon(list, text); }
  static int ParseShapeRecord(const QString& text, int& kind, int& value2, int& value3, int& value4, int& number) {
    return ::ParseShapeRecord(text, kind, value2, value3, value4, number);
  }
  // As ParseShapeRecord, and every further value as a real into RecordValues;
  // `value11` receives the text of value 11 (the seventh real) exactly as
  // written when the record has one. Returns the number of reals stored.
  int ParseShapeRecordEx(const QString& text, int& kind, int& value2, int& value3, int& value4, int& number,
                         QString& value11);
};
