#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <array>

namespace vls {

// Data files of the built-in texts, one per slot, UTF-8:
//
//   # comment
//   0042 "Luster of ceiling fastening"
//
// one text a line: the text number, a blank, and the text in double quotes with
// the escapes \\ \" \n \t \r and \uXXXX (used for no-break spaces and other
// invisible characters). A number without a line has no built-in text.

// Parses one data file into number -> text. Returns false, with the line number
// in `error`, on a malformed line, a number outside the slot or a number given twice.
bool ParseTextData(const QByteArray& utf8, QMap<int, QString>* texts, QString* error);

// The quoted form of one text as the data files write it.
QString QuoteTextData(const QString& text);

// The built-in texts of all eight slots.
class BuiltInTexts {
 public:
  // The texts embedded in the program (resource folder ":/texts"), parsed once.
  // A damaged resource is a build fault: it aborts with the parse error.
  static const BuiltInTexts& Embedded();
  // Starts parsing the embedded texts on a worker thread, so that a start-up
  // that builds its window meanwhile finds them parsed; Embedded() called
  // before the worker is done waits for it. Later calls do nothing.
  static void ParseAhead();

  // Resource path of the data file of a slot.
  static QString ResourcePath(int slot);

  const QMap<int, QString>& slot(int slot) const { return slots_.at(slot); }
  void set(int slot, int number, const QString& text) { slots_.at(slot).insert(number, text); }

 private:
  std::array<QMap<int, QString>, 8> slots_;
};

}  // namespace vls
