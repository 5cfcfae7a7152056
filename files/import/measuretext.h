#pragma once

// The measurement texts of the Cortavelino program (.qwc, .gu): how their
// bytes become lines, and which of the three layouts a text is written in.
//
// A text is either UTF-16 (little-endian "VerFile" at its first byte, any
// UTF-16 text with a byte-order mark, or little-endian text whose second byte
// is 0) or 8-bit text in Windows-1251. Embedded
// binary blocks are cut out before the text is cut into lines: a block starts
// where "Ver2" stands and its 19th character is "Y"; its first 21 characters
// stay, the 22nd, the decimal count behind it up to the next line feed, that
// line feed and `count` further bytes go (in a UTF-16 text the count is halved,
// counted in characters); the character after them is kept unchecked and the
// search goes on behind it. A count that runs past the end ends the text.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <stdexcept>

namespace vls::files::import {

enum class MeasureLayout {
  VerFile,     // UTF-16 text that begins with "VerFile": "Ver2" blocks and tags
  Ver1,        // a text with a line "Ver1", or version 10 on line 2
  MarkerLine,  // every other text: "Ver2", "Ver3" and "Ver4" marker lines
};

struct MeasureTextIntake {
  QStringList lines;
  bool verFile = false;  // began with the UTF-16 characters "VerFile"
  int version = 0;       // the number on line 2 (4 lines or more), 10 with a "Ver1" line
  MeasureLayout layout = MeasureLayout::MarkerLine;
};

// The lines, version and layout of a measurement text's bytes.
MeasureTextIntake ReadMeasureText(const QByteArray& bytes);

// The binary blocks cut out of 8-bit bytes, and of UTF-16 characters.
QByteArray CutBinaryBlocks(const QByteArray& bytes);
QString CutBinaryBlocks(const QString& text);

// A line the reading needs is not in the text: the file is cut short, and the
// import ends without an order (text 134).
class MeasureTextReadError : public std::runtime_error {
 public:
  MeasureTextReadError() : std::runtime_error("measurement text cut short") {}
};

// The lines of a text, each read by index; a line the text lacks throws
// MeasureTextReadError. Indexes are 64-bit so that offsets made from counts in
// the file cannot wrap.
class MeasureLines {
 public:
  explicit MeasureLines(const QStringList& lines) : m_lines(lines) {}
  qint64 count() const { return m_lines.size(); }
  bool has(qint64 i) const { return i >= 0 && i < count(); }
  const QString& at(qint64 i) const {
    if (!has(i)) throw MeasureTextReadError();
    return m_lines[qsizetype(i)];
  }
  bool is(qint64 i, QStringView word) const { return has(i) && m_lines[qsizetype(i)] == word; }

 private:
  const QStringList& m_lines;
};

// Numbers of a line as the measurement texts write them; neither fails.
// The integer: blanks, a sign, digits (0 without digits; saturating).
int MeasureInt(QStringView line);
// The number: the leading decimal number with "." (0 when none; an infinite
// or undefined value reads as 0).
double MeasureNumber(QStringView line);
// A length or coordinate typed by hand: the whole line as a number with "."
// or "," as the separator, else its leading number.
double MeasureLength(QStringView line);
// A number truncated toward zero, held in the 32-bit range.
int TruncToInt(double value);

// A date of a measurement text, day.month.year with "." between the parts
// (blanks before each part allowed, a missing year is `currentYear`, a year of
// one or two digits is 2000+ below 50 and 1900+ from 50): its day number.
// Nothing when the text is no such date.
std::optional<double> MeasureDate(QStringView text, int currentYear);

}  // namespace vls::files::import
