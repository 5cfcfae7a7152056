#pragma once

// The values an import reads for the columns of a new order row. Every reader
// turns its file into one list of values in the line layout of the program's
// own order file (line i feeds one fixed column, see orderinsert.h); the
// common steps of the import rewrite them and one writer stores them with
// bound parameters, so nothing read from a file ever becomes SQL text.
//
// A value is null, a number or a text. A line of an order file that is none
// of the literal forms is kept as "not a value": the steps may still read its
// text (the leading integer of "12abc", a decimal comma to be mended), but
// the order is refused if it reaches a column.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace vls::files::import {

class ImportValue {
 public:
  enum class Kind { Null, Number, Text, NotAValue };

  ImportValue() = default;  // null
  static ImportValue Null();
  // A number; `text` is how it is written ("0.25", "-3", "1E5").
  static ImportValue Number(const QString& text);
  static ImportValue Number(double value);
  static ImportValue Integer(qint64 value);
  static ImportValue Text(const QString& text);

  // One line of an order file:
  //   null                      -> null
  //   -12.5, 3, 1E-5            -> number
  //   'it''s'                   -> text (doubled quotes read as one; a
  //                                lone quote inside reads as itself, as
  //                                the order-file writer leaves it)
  //   0x4100                    -> text from its UTF-16LE bytes ("A")
  //   True/true, False/false    -> the numbers 1 and 0
  // Anything else is kept as "not a value" with the line as its text.
  static ImportValue FromLine(const QString& line);

  Kind kind() const { return m_kind; }
  bool isNull() const { return m_kind == Kind::Null; }
  bool isNumber() const { return m_kind == Kind::Number; }
  bool isText() const { return m_kind == Kind::Text; }
  bool isValue() const { return m_kind != Kind::NotAValue; }

  // The text of a text, the written number, the line of "not a value";
  // empty for null.
  QString text() const { return m_text; }
  // The line as the file had it (what the designer conversions and the
  // hexadecimal remark read); for values made here, their literal.
  QString source() const { return m_source.isNull() ? literal() : m_source; }
  // The value written back as an order-file literal: "null", the number, or
  // the text in single quotes with its quotes doubled.
  QString literal() const;

  // The integer the value's text begins with (C rules: blanks, sign,
  // digits; 0 without digits, so null gives 0).
  int leadingInt() const;

  bool operator==(const ImportValue& other) const = default;

 private:
  Kind m_kind = Kind::Null;
  QString m_text;
  QString m_source;
};

// The list of values of one import, by 0-based line. The list "has line i"
// when it has more than i lines; reading a line it lacks gives null.
class ImportValueLines {
 public:
  ImportValueLines() = default;
  explicit ImportValueLines(QList<ImportValue> values) : m_values(std::move(values)) {}
  // One value per line.
  static ImportValueLines FromLines(const QStringList& lines);

  int size() const { return int(m_values.size()); }
  bool has(int line) const { return line >= 0 && line < m_values.size(); }
  ImportValue at(int line) const { return has(line) ? m_values[line] : ImportValue(); }
  // Sets a line the list has; a line past the end grows the list with nulls.
  void set(int line, const ImportValue& value);
  void append(const ImportValue& value) { m_values.append(value); }
  const QList<ImportValue>& values() const { return m_values; }

 private:
  QList<ImportValue> m_values;
};

// The text of a word-hex text (four digits per UTF-16 code unit, as the
// order file writes remarks); "null" gives no text.
QString DecodeHexText(const QString& hex);

// The bytes of a byte-hex text (two digits per byte, an odd last digit
// dropped); nothing when a character is no hexadecimal digit.
std::optional<QByteArray> DecodeHexBytes(QStringView hex);

}  // namespace vls::files::import
