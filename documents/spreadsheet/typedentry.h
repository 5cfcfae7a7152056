#pragma once
// What a text becomes when it is typed into a cell of a spreadsheet program:
// a number or a date where it reads as one, with the number format that shows
// it as it was typed, else the text itself.
//
//   "450"         the number 450, General
//   "12,50"       12.5 shown with two decimals ("0.00"); "." reads the same
//   "1 250,5"     1250.5, grouped thousands ("#,##0.0")
//   "1250,00р."   with the currency text "р.": 1250, shown "0.00\"р.\""
//   "15.03.2024"  the date, shown "dd.mm.yyyy"; "15/03/2024" as "dd/mm/yyyy";
//                 a time of day ("15.03.2024 9:30", "… 9:30:15") comes along
//   "0012", "40702810900000001234" (more than 15 digits), "+7 916 123",
//   "12 шт", "=A1"  stay texts: a number would change them
//
// The reader works on one text at a time and keeps no state, so a writer that
// streams its rows uses it as the cells go out.

#include <QString>
#include <QStringView>

namespace vls::documents {

struct TypedEntry {
  enum class Kind { Text, Number, Date };
  Kind kind = Kind::Text;
  // The number, or the date as its serial day number (days since 1899-12-30,
  // the fraction the time of day).
  double value = 0;
  // The number format code that shows the value as it was typed; empty for
  // General.
  QString format;
};

// `currency`: the installation's currency text, which a number may carry
// after it (with or without a blank), as a spreadsheet program reads its
// locale's currency; empty: none.
TypedEntry ReadTypedEntry(QStringView text, QStringView currency = {});

// The format codes the documents use for their dates.
inline constexpr char16_t kDateFormat[] = u"dd\\.mm\\.yyyy";
inline constexpr char16_t kDateTimeFormat[] = u"dd\\.mm\\.yyyy hh:mm";

}  // namespace vls::documents
