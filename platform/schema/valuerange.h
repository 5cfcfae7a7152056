#pragma once
// What a number from outside the program (a cloud reply, an order file, the
// catalogue exchange, an import) may be before it is stored: finite, within
// what its column's type holds and within what its use can be in an office
// (a shrink from 0 up to 1, a roll width and a price no office goes beyond).
// Every reader asks here, so a value one of them refuses none stores; a
// value beyond these would store and then spread as INF through the cutting,
// the areas and the sums.

#include "platform/schema/schematables.h"

#include <QAnyStringView>

namespace vls::schema {

struct ValueRange {
  double lowest = 0;
  double highest = 0;
  bool highestIncluded = true;
  // Finite and within the range.
  bool holds(double value) const;
};

// The range of a use; ValueUse::Any is that of a float column of no other use.
ValueRange RangeOf(ValueUse use);
// The range of `column`: that of its use for a float column; a whole 32-bit
// number's for an integer column, 53 bits' for a counter or a 64-bit one;
// a day number of the years 1 to 9999 for a date.
ValueRange RangeOf(const Column& column);

// Whether `value` may be stored in `column`.
bool Fits(const Column& column, double value);
// The same for the column named; false for a table or column the schema lacks.
bool Fits(QAnyStringView table, QAnyStringView column, double value);

// A point of a drawing from outside, cm: finite and within ten kilometres
// of the drawing's origin.
inline constexpr double FarthestCoordinateCm = 1e6;
bool FitsCoordinate(double cm);

}  // namespace vls::schema
