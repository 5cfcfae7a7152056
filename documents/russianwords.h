#pragma once
// Numbers and money amounts in Russian words, as documents print them under
// their totals, and the file URL form of a path.
//
//   NumeralForm(21) == 0, NumeralForm(3) == 1, NumeralForm(11) == 2
//   NumberToWords(21000, 0, text) appends " двадцать одна тысяча"
//   AmountInWords(1234.56, "р.") == " одна тысяча двести тридцать четыре р. 56  коп"
//   FormatKopecks(1234.56, "р.") == "1234р. 56 коп"

#include <QString>

#include <cstdint>

namespace vls {
struct Settings;
}

namespace vls::documents {

// The grammatical number that picks the ending of a group name: 0 for one
// (1, 21, 101), 1 for two to four (2, 22, 104), 2 for the rest (0, 5, 11-19,
// 111 and every negative number).
int NumeralForm(std::int64_t n);

// Appends the Russian words of `value` to `words`: every word with a blank
// before it, nothing for 0, a zero group writes nothing (1000000 is " один
// миллион"). Callers pass depth 0. Whole 64-bit values are written (up to
// the quintillions).
void NumberToWords(std::uint64_t value, int depth, QString& words);

// The text after the kopeck digits when the installation sets none.
inline const QString kDefaultKopeckWord = QStringLiteral(" коп");

// The amount in words: the words of its whole part (magnitude), a blank, the
// currency, a blank, the kopecks in two digits, a blank and the kopeck word.
// The kopecks are rounded before the amount is split, so 1.999 reads as 2
// with 00 kopecks.
QString AmountInWords(double amount, const QString& currency, const QString& kopeckWord = kDefaultKopeckWord);
// The amount in digits: the whole part with its sign, directly followed by
// the currency, a blank, the two kopeck digits and the kopeck word.
QString FormatKopecks(double amount, const QString& currency, const QString& kopeckWord = kDefaultKopeckWord);

// "file://localhost/" and the path with every blank as "%20" and every
// backslash as "/"; nothing else is changed.
QString PathToFileUrl(const QString& path);

}  // namespace vls::documents
