/*
 * Cuts drawing text into records and reads a record token by token through ForEachRecordToken,
 * both parsers sharing routeInteger for the five leading integers and only the RecordParser one
 * going on to store reals in RecordValues.
 */
#include "geometry/recordparser.h"

#include "platform/numtext.h"

int SplitBySemicolon(QStringList& list, const QString& text) {
  int count = 0;
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u';') {
      // The + 1 keeps the ";" with its record: "a;b;c" appends "a;" and "b;" and returns 2.
      list.append(text.mid(start, i - start + 1));
      ++count;
      start = i + 1;
    }
  }
  return count;
}

namespace {
// Tokens 0 to 4 of an element record go to number, kind, value2, value3, value4.
void routeInteger(int k, QStringView token, int& kind, int& value2, int& value3, int& value4, int& number) {
  const int v = vls::LeadingInt(token);
  switch (k) {
    case 0:
      number = v;
      break;
    case 1:
      kind = v;
      break;
    case 2:
      value2 = v;
      break;
    case 3:
      value3 = v;
      break;
    case 4:
      value4 = v;
      break;
    default:
      break;
  }
}

constexpr std::size_t InitialRecordValues = 100000;
}  // namespace

int ParseShapeRecord(const QString& text, int& kind, int& value2, int& value3, int& value4, int& number) {
  int result = 0;
  vls::geo::ForEachRecordToken(text, [&](int k, QStringView token) {
    if (k < 5) {
      routeInteger(k, token, kind, value2, value3, value4, number);
      return true;
    }
    result = 1;  // a fifth value closed by a delimiter
    // Token 5 settles the answer, so the rest of the record is not scanned.
    return false;
  });
  return result;
}

RecordParser::RecordParser() : RecordValues(InitialRecordValues) {}

int RecordParser::ParseShapeRecordEx(const QString& text, int& kind, int& value2, int& value3, int& value4, int& number,
                                     QString& value11) {
  int count = 0;
  vls::geo::ForEachRecordToken(text, [&](int k, QStringView token) {
    if (k < 5) {
      routeInteger(k, token, kind, value2, value3, value4, number);
      return true;
    }
    // Form3(15,2,4,0,4,0,0,400,0,400,300,0,300); has nine reals: token 5 (4) lands at index 0, and
    // token 11 (300) at index 6 and, as text, in value11.
    const std::size_t index = std::size_t(k - 5);
    RecordValues.set(index, vls::LeadingNumber(token));
    if (k == 11) value11 = token.toString();
    ++count;
    return true;
  });
  return count;
}
