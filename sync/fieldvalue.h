#pragma once
// How the text of a downloaded field becomes a typed column value.
//
// A field is read in one of a few forms (identifier, literal, plain text,
// integer, number, exact number, word-hex text) and then converted to the
// type of the column it lands in, as the schema declares it: null, an
// integer, a number or a text. Texts are clipped to the column's length and
// day numbers below 5001 are no date (a few fields set a limit of their own),
// so SQLite and PostgreSQL store the same row. A number beyond what its
// column's use holds (schema::Fits: a shrink of 1e308) does not convert
// either. A value that does not convert is refused: the caller counts and
// logs the record and writes nothing of it.
// Nothing here builds statement text.

#include "platform/schema/schematables.h"

#include <QString>
#include <QStringView>
#include <QVariant>

#include <optional>

namespace vls::sync {

enum class Form {
  Identifier,  // leading integer (blanks, sign, digits up to the first other character)
  Literal,     // an SQL literal: null, a number, a quoted text or a "0x" hex text
  Plain,       // the text itself; a numeric column takes it only when it is a
               // decimal number ("." the separator) with nothing but blanks
               // around it ("1x", "abc" and "1,5" do not convert)
  Integer,     // like Identifier
  Number,      // the leading decimal number, "." the separator ("1,5" is 1)
  HexText,     // four hex digits per UTF-16 code unit
};

// A literal's meaning.
struct Literal {
  enum class Kind { Null, Number, Text, Invalid } kind = Kind::Invalid;
  double number = 0;
  QString text;  // the text of a quoted or hex text, or the number's own digits
};
Literal ParseLiteral(QStringView field);

// Day numbers below this are no date.
inline constexpr double FirstDayNumber = 5001;
// No lower limit: every day number the service sends is a date.
inline constexpr double NoDayLimit = -1.0e300;

// The value of `field` read in `form` for `column`; nullopt when it does not
// convert to the column's type. `field` is never empty here: an empty field
// takes its default literal before it gets this far. A date column takes
// null for a day number below `firstDay`.
std::optional<QVariant> ColumnValue(QStringView field, Form form, const schema::Column& column,
                                    double firstDay = FirstDayNumber);

// "True" counts as "1" and "False" as "0" (exact case) in the order record.
QStringView BooleanWordAsDigit(QStringView field);

}  // namespace vls::sync
