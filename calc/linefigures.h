#pragma once
// The quantity and amount that the calculation shows for one position line
// (`Kol` and `Allprice` of its line lists), for everything that reports them
// outside the calculation tab.

namespace vls::calc {

// The kind of a line list: film and harpoon, components, works, markups and discounts.
enum class LineListKind { FilmOrHarpoon, Component, Work, MarkupOrDiscount };

// `Kol`: the film's `sopl`; `Lprezerv` of harpoon and components; for works,
// markups and discounts `Lrezerv` when it is above 0, else `Lisp`.
double LineQuantity(LineListKind kind, int typecomp, double sopl, double Lprezerv, double Lrezerv, double Lisp);

// `Allprice`: the quantity rounded to hundredths times the price, rounded by
// the money rounding (one decimal); halves go to the even neighbour.
double LineAmount(double quantity, double sprice);

}  // namespace vls::calc
