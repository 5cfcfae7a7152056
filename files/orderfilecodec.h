#pragma once
// The order file's field codec: the one place that knows how a value is written
// into an order file line (or an exchange payload) and read back. The writer
// and the order-file import both use it; names here stay as they are.
//
//   OrderFileKeyByte, ScrambleOrderFile      every byte xor the key byte
//   OrderFileLineCount                        111 lines, each ended by CR LF
//   JoinOrderFileLines, SplitOrderFileLines   lines <-> 8-bit text (Windows-1251)
//   FieldKind, FieldToText                    a value as exchange field text
//   DecodeFieldText                           field text or quoted line -> value
//   HexWordsToText                            "0x" digits (UTF-16LE) -> text
//   TextToWordHex, HexToText                  word-hex text (4 digits per unit)
//   HexBytesOfText, BytesOfHexText            byte-hex text (2 digits per byte)
//   QuotedOrNull                              a text as a quoted order file line
//
// Field text forms: "null"; integers in decimal; "1"/"0" for booleans; floats
// rounded to four decimals (ties to even) in the general number form with ".";
// dates and times as day numbers (above day 100, else "null"); texts as "0x"
// followed by their UTF-16LE bytes in uppercase hexadecimal.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariant>

#include <cstdint>

namespace vls::files {

// Every byte of an order file is the order text's byte xor this key. It hides
// the text from casual editing; it is no protection and no secret.
inline constexpr std::uint8_t OrderFileKeyByte = 0xA5;

// Lines of an order text (and of each child order's text on line 110).
inline constexpr int OrderFileLineCount = 111;

// Xor of every byte with the key byte; applying it twice gives the bytes back.
QByteArray ScrambleOrderFile(QByteArrayView bytes);

// The lines, each followed by CR LF, in Windows-1251 (characters the code page
// lacks become "?").
QByteArray JoinOrderFileLines(const QStringList& lines);
// An order text back into its lines: split at CR LF (a lone LF also ends a
// line), read from Windows-1251. The CR LF after the last line gives no
// empty extra line.
QStringList SplitOrderFileLines(QByteArrayView text);

// The column type of a value; it decides the form of an empty value and of a
// non-empty one.
enum class FieldKind { Text, Integer, AutoIncrement, Boolean, Float, DateTime, Other };

// The exchange field text of a value. Null (or an empty text) gives "0" for
// integer, boolean and float kinds and "null" for every other kind. Dates are
// taken from QDate/QDateTime or from a day number.
QString FieldToText(const QVariant& value, FieldKind kind);

// Reads a field text or a quoted line back into the plain value:
// - surrounding blanks and control characters (code 32 or less) are dropped;
// - a value enclosed in apostrophes loses exactly those two apostrophes and
//   keeps everything inside, apostrophes included, as it stands;
// - a value starting "0x" is decoded from its UTF-16LE digits, exactly (a
//   decoded text keeps its own leading or trailing blanks and line breaks);
// - any other text ("null", numbers, day numbers) comes back trimmed.
QString DecodeFieldText(QStringView text);

// The digits after "0x": four per code unit, low byte first. Non-digits count
// as 0; one to three digits left over at the end are ignored.
QString HexWordsToText(QStringView digits);

// Word-hex text: four uppercase digits per UTF-16 code unit, most significant
// first, no prefix ("A" -> "0041").
QString TextToWordHex(QStringView text);
// Word-hex text back into text; a short group at the end is ignored.
QString HexToText(QStringView digits);

// Byte-hex text: two uppercase digits per byte ("Az" -> "417A").
QByteArray HexBytesOfText(QByteArrayView bytes);
// Byte-hex text back into bytes; a lone digit at the end is ignored.
QByteArray BytesOfHexText(QByteArrayView digits);

// A text as one order file line: "null" when empty; else the text between
// apostrophes, inner apostrophes as they stand (DecodeFieldText gives it back
// exactly). A text that cannot stand on one 8-bit line (a line break, a
// character outside Windows-1251) is written as its field text instead, which
// the same decoder reads.
QString QuotedOrNull(QStringView text);

}  // namespace vls::files
