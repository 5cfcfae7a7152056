/*
 * Works out the shown quantity and amount of a position line from plain column values, without
 * database access.
 */
#include "calc/linefigures.h"

#include "platform/numtext.h"

namespace vls::calc {

double LineQuantity(LineListKind kind, int typecomp, double sopl, double Lprezerv, double Lrezerv, double Lisp) {
  switch (kind) {
    case LineListKind::FilmOrHarpoon:
      return typecomp == 1 ? sopl : Lprezerv;
    case LineListKind::Component:
      return Lprezerv;
    case LineListKind::Work:
    case LineListKind::MarkupOrDiscount:
      return Lrezerv > 0 ? Lrezerv : Lisp;
  }
  return 0;
}

double LineAmount(double quantity, double sprice) {
  constexpr int MoneyDecimals = 1;
  // The quantity is rounded first: 1.236 at price 100 gives 124.0, not 123.6.
  return RoundHalfEven(RoundHalfEven(quantity, 2) * sprice, MoneyDecimals);
}

}  // namespace vls::calc
