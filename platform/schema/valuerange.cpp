#include "platform/schema/valuerange.h"

#include <cmath>
#include <limits>

namespace vls::schema {

namespace {

// A float of no other use: beyond this, sums and areas made of it lose
// every digit a user reads (and 1e308 turns into INF at the first product).
constexpr double kFloatLimit = 1e12;
// A price or a sum an office meets: a billion of its currency.
constexpr double kMoneyLimit = 1e9;
// A length (m), an area (m²) or a quantity of stock.
constexpr double kMeasureLimit = 1e7;
// The widest roll, cm: ten metres, twice the widest film made.
constexpr double kWidestRollCm = 1000;
// Day numbers (days since 1899-12-30) of the years 1 and 9999.
constexpr double kFirstDay = -693593;
constexpr double kLastDay = 2958465;

}  // namespace

bool ValueRange::holds(double value) const {
  return std::isfinite(value) && value >= lowest && (highestIncluded ? value <= highest : value < highest);
}

ValueRange RangeOf(ValueUse use) {
  switch (use) {
    case ValueUse::Fraction:
      return {0, 1, false};
    case ValueUse::RollWidth:
      return {0, kWidestRollCm};
    case ValueUse::Money:
      return {-kMoneyLimit, kMoneyLimit};
    case ValueUse::Measure:
      return {-kMeasureLimit, kMeasureLimit};
    case ValueUse::Any:
      break;
  }
  return {-kFloatLimit, kFloatLimit};
}

ValueRange RangeOf(const Column& column) {
  switch (column.type) {
    case ColumnType::Int:
      return {double(std::numeric_limits<qint32>::min()), double(std::numeric_limits<qint32>::max())};
    case ColumnType::Counter:
    case ColumnType::BigInt:
      return {-9007199254740992.0, 9007199254740992.0};
    case ColumnType::DateTime:
      return {kFirstDay, kLastDay};
    case ColumnType::Logical:
      return {-kFloatLimit, kFloatLimit};  // any number reads as yes or no
    default:
      return RangeOf(column.use);
  }
}

bool Fits(const Column& column, double value) { return RangeOf(column).holds(value); }

bool Fits(QAnyStringView table, QAnyStringView column, double value) {
  const Table* t = FindTable(table);
  const Column* c = t ? t->column(column) : nullptr;
  return c && Fits(*c, value);
}

bool FitsCoordinate(double cm) { return std::isfinite(cm) && std::fabs(cm) <= FarthestCoordinateCm; }

}  // namespace vls::schema
