#pragma once
// Number texts of SQL statements, drawing texts, order files and exchange texts,
// hexadecimal digit texts, rounding, and the column-width texts of the grids.
//
// Every number that goes into SQL, a drawing text or a file is written and read
// here and nowhere else: the decimal separator is always "." (never the user's
// locale), there is never a thousands separator, and nothing here touches the
// C library locale.

#include <QList>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace vls {

// General number text: at most 15 significant digits (a 5 in the first dropped
// digit rounds away from zero), no trailing zeros, no decimal point for whole
// values, and the scientific form ("1E-5", "1.5E20") below 0.0001 in magnitude or
// with more than 15 integer digits. Zero gives "0". NaN and infinities give
// "NAN", "INF" and "-INF".
QString FloatToSqlText(double value);

// Fixed number text: rounded at the `digits`-th decimal (5 rounds away from zero),
// keeping at most `precision` significant digits, then written with exactly
// `digits` decimals ("3.00", "-0.13", "12.3000"). A value with more than
// `precision` integer digits is written as the general number text with
// `precision` significant digits instead. A value that rounds to zero is written
// without a sign ("0.00").
QString FloatToSqlTextF(double value, int digits, int precision = 16);

// Hexadecimal digit texts: every character shifts the accumulator left by four
// bits and adds its digit value; "1".."9", "A".."F" and "a".."f" count, every other
// character counts as 0. The result keeps the value of the last four digits
// (16-bit forms) or the last two (8-bit form). HexTextToInt and HexTextToWord
// are one operation under two names.
std::uint16_t HexTextToWord(QStringView text);
std::uint16_t HexTextToInt(QStringView text);
std::uint8_t HexTextToByte(QStringView text);

// Rounds to `decimals` places: value * 10^decimals to the nearest integer, an
// exact half going to the even integer, then scaled back. Negative `decimals`
// round to tens, hundreds, ... NaN and infinities come back unchanged.
double RoundHalfEven(double value, int decimals);

// Leading integer of a text, read the way the C run-time's text-to-integer
// conversion does: leading white space skipped, an optional sign, then decimal
// digits up to the first other character; no digits give 0 ("12abc" -> 12,
// " -5" -> -5, "abc" -> 0). Values beyond the 32-bit range saturate.
int LeadingInt(QStringView text);
// The same read in 64 bits: a value beyond the 32-bit range keeps its
// magnitude (it saturates only beyond the 64-bit range), so a caller can
// refuse it instead of taking the clipped number.
qint64 LeadingInt64(QStringView text);

// Leading decimal number of a text with "." as the only decimal separator and an
// optional exponent: leading white space skipped, then the longest number at the
// start; a text that starts with no number gives 0 ("0,5" -> 0, "1.5e3x" -> 1500).
double LeadingNumber(QStringView text);

// Reads a stored number text back: surrounding blanks are ignored, "." or ","
// serves as the decimal separator, an exponent is allowed; the whole text must be
// one number. Returns nothing for an empty or malformed text.
std::optional<double> ParseNumberText(QStringView text);

// ParseNumberText with a fallback for texts that are no number.
double NumberTextOr(QStringView text, double fallback);

// Column-width texts of the grids: each width in decimal followed by ";"
// ("70;90;70;"). Reading splits at ";" (text after the last ";" is not a piece)
// and reads each piece with LeadingInt; a width of 0 or less means "leave that
// column as it is" but still counts as a piece.
QString GridWidthText(const QList<int>& widths);
QList<int> GridWidthPieces(QStringView text);

// Applies the pieces of a width text to the widths of a grid's columns by
// position: piece j sets column j when it is above 0; pieces beyond the columns
// are ignored.
void ApplyGridWidthText(QStringView text, QList<int>& widths);

// The order list grid is kept by field name, in this fixed order of names.
inline constexpr const char* OrderGridFieldNames[4] = {"ZakDate", "Nik", "Verszak", "ordersdata"};

struct GridColumnWidth {
  QString field;  // name of the field the column is bound to
  int width = 0;
};

// Width text of the order list grid: for each of the four field names in order,
// the width of every column bound to exactly that name (case-sensitive). Columns
// bound to other fields are not saved.
QString OrderGridWidthText(const QList<GridColumnWidth>& columns);

// Pieces 0..3 belong to the four field names; a piece above 0 sets the width of
// every column bound to its name. Further pieces are ignored.
void ApplyOrderGridWidthText(QStringView text, QList<GridColumnWidth>& columns);

}  // namespace vls
