/*
 * Turns the lines of an estimate into rounded amounts, totals and rows for printing. AddLine and
 * AddLineFull collect the lines, Recalculate sets their amounts and the totals, and
 * BuildPrintLines reads those results, so it comes last. Recalculate adds to the sums and
 * BuildPrintLines appends to the print lines without resetting them, so each is meant to run once
 * on a filled estimate; Clear empties it for the next.
 */
#include "calc/estimate.h"

#include "orders/textids.h"
#include "stock/textids.h"
#include "calc/textids.h"

#include <array>
#include <cfenv>
#include <cmath>

namespace vls::calc {

namespace {

// 10 to the power `n`: from a table for the digits money is rounded to,
// made by the same pow() (so the same bits) once instead of on every call
// of a large estimate or report.
long double PowerOfTen(int n) {
  constexpr int kRange = 18;
  // Filled on the first call, which the language makes thread-safe for a local static. The offset
  // of 18 puts the lowest power at index 0 and 10 to the power 0 at index 18.
  static const auto table = [] {
    std::array<long double, 2 * kRange + 1> t{};
    for (int i = -kRange; i <= kRange; ++i) t[size_t(i + kRange)] = std::pow(10.0L, i);
    return t;
  }();
  return n >= -kRange && n <= kRange ? table[size_t(n + kRange)] : std::pow(10.0L, n);
}

}  // namespace

// `digits` is the power of ten of the last place kept: -2 rounds to hundredths, 2 to hundreds.
// With -2, 0.125 becomes 12.5, then 12, then 0.12, while 0.375 becomes 37.5, then 38, then 0.38.
double MoneyRound(long double value, int digits) {
  // NaN and infinities are returned as they are. The test is on the converted value, so a long
  // double beyond the range of double counts as infinite too.
  if (!std::isfinite(static_cast<double>(value))) return static_cast<double>(value);
  // Fractions are scaled up by 100 rather than divided by 0.01, which binary cannot hold exactly;
  // a tie such as 12.5 then stays a tie.
  const long double up = digits < 0 ? PowerOfTen(-digits) : 1.0L;  // exact for the usual digits
  const long double down = digits > 0 ? PowerOfTen(digits) : 1.0L;
  // rint rounds halves to even in the default rounding mode as nearbyint
  // does, without saving and restoring the floating-point environment
  // around it, which took most of an estimate's recalculation.
  const long double whole = std::rint(value * up / down);
  const long double result = whole * PowerOfTen(digits);
  return static_cast<double>(result);
}

void MCalcData::Clear() {
  // Assigning a fresh object resets the lines and every accumulated sum at once, and would take
  // the title with them.
  const QString keep = title;
  *this = MCalcData();
  title = keep;
}

calcdataS& MCalcData::AddLine(const QString& name, const QString& unit, int ref, int kind, int base, double quantity,
                              double price, double rateWorkshop, double rateMount, int id_col) {
  calcdataS line;
  line.name = name;
  line.unit = unit;
  line.id_comp = ref;
  line.kind = kind;
  line.base = base;
  line.quantity = quantity;
  line.price = price;
  line.rateWorkshop = rateWorkshop;
  line.rateMount = rateMount;
  line.id_col = id_col;
  lines.append(line);
  // The reference points into `lines` and is good only until the next line is appended, which may
  // move the elements.
  return lines.last();
}

calcdataS& MCalcData::AddLineFull(const QString& name, const QString& unit, int ref, int kind, int base,
                                  double quantity, double price, double rateWorkshop, double rateMount, int id_col,
                                  double Lprezerv, double Lotxod, double Lobrez, double Lspisan, double coefficient) {
  calcdataS& line = AddLine(name, unit, ref, kind, base, quantity, price, rateWorkshop, rateMount, id_col);
  line.Lprezerv = Lprezerv;
  line.Lotxod = Lotxod;
  line.Lobrez = Lobrez;
  line.Lspisan = Lspisan;
  line.coefficient = coefficient;
  return line;
}

// Each percentage is taken of the same baseAmount, so they do not compound: a 10 % markup and a 5
// % discount on 1000 give 100 and -50, and 50 is returned. A discount line keeps its positive
// quantity but gets a negative amount. pctMark and pctDisc both grow as positive fractions, here
// 0.1 and 0.05.
double MCalcData::ApplyPercentages(int base, double baseAmount, double& pctMark, double& pctDisc, int digits) {
  double sum = 0;
  for (calcdataS& l : lines) {
    if ((l.kind != KindMarkup && l.kind != KindDiscount) || l.base != base) continue;
    const double v = l.quantity;
    const double amount = MoneyRound(static_cast<long double>(v) * baseAmount * 0.01L, digits);
    if (l.kind == KindMarkup) {
      pctMark += v * 0.01;
      l.amount = amount;
    } else {
      pctDisc += v * 0.01;
      l.amount = -amount;
    }
    sum += l.amount;
  }
  return sum;
}

void MCalcData::Recalculate(int digits) {
  // MoneyRound relies on the current rounding mode, so it is set here; it stays set after the
  // return.
  std::fesetround(FE_TONEAREST);
  for (calcdataS& l : lines) {
    // Each product is rounded before it is summed, so a sum matches the line amounts shown. Three
    // lines of 0.125 at -2 digits give 0.36, where rounding their sum would give 0.38.
    const auto product = [&](double rate) { return MoneyRound(static_cast<long double>(rate) * l.quantity, digits); };
    switch (l.kind) {
      case KindFilm:
        l.amount = product(l.price);
        sumFilm += l.amount;
        break;
      case KindHarpoon:
      case KindComponent:
        l.amount = product(l.price);
        sumComp += l.amount;
        break;
      case KindWorks:
        l.amount = product(l.price);
        sumWorks += l.amount;
        payWorkshop += product(l.rateWorkshop);
        // The pay is gathered beside the price and does not enter the total.
        break;
      case KindMounting:
        l.amount = product(l.price);
        sumMount += l.amount;
        payMount += product(l.rateMount);
        break;
      case KindMaterial:
        // A material line gets an amount but joins no sum, so it does not affect the total.
        l.amount = product(l.price);
        break;
      default:
        // Markups and discounts must wait until the sums they are taken of are complete.
        break;
    }
  }
  // The base number selects what a percentage applies to: 0 film, 2 components, 3 mounting, 1 the
  // ceiling and 4 the whole order. The last two build on the results of the others, so they follow
  // below.
  const double film = ApplyPercentages(0, sumFilm, pctMarkFilm, pctDiscFilm, digits);
  const double comp = ApplyPercentages(2, sumComp, pctMarkComp, pctDiscComp, digits);
  const double mount = ApplyPercentages(3, sumMount, pctMarkMount, pctDiscMount, digits);
  // On base 5 the quantity is itself a sum of money, not a percentage, and is used unrounded.
  // absDisc collects negative values, which is why the total adds it.
  for (calcdataS& l : lines) {
    if ((l.kind != KindMarkup && l.kind != KindDiscount) || l.base != 5) continue;
    if (l.kind == KindMarkup) {
      l.amount = l.quantity;
      absMark += l.quantity;
    } else {
      l.amount = -l.quantity;
      absDisc -= l.quantity;
    }
  }
  totalFilm = sumFilm + film;
  baseCeiling = totalFilm + sumWorks;
  // Film of 1000 with a 10 % discount leaves 900; works of 100 bring the base back to 1000, and a
  // 5 % markup on base 1 then gives a ceiling total of 1050.
  totalCeiling = baseCeiling + ApplyPercentages(1, baseCeiling, pctMarkCeiling, pctDiscCeiling, digits);
  totalComp = sumComp + comp;
  totalMount = sumMount + mount;
  baseOrder = totalCeiling + totalComp + totalMount;
  const double order = ApplyPercentages(4, baseOrder, pctMarkOrder, pctDiscOrder, digits);
  // Absolute amounts come after the order percentages and are not scaled by them: a base of 2000
  // with a 10 % discount and 50 off gives 1750.
  total = baseOrder + order + absMark + absDisc;
}

void MCalcData::AddPrintLine(int number, int code, const QString& name, const QString& unit, double quantity,
                             double price, double amount, int base) {
  // calcPrnt takes the price before the quantity, the reverse of the parameters here.
  printLines.append(calcPrnt{number, code, name, unit, price, quantity, amount, base});
}

void MCalcData::BuildPrintLines(const TextSource& text) {
  // The number runs on across the sections and only items advance it; markups and discounts show
  // the next number without using it up, and headings carry 0. Code 0 marks a heading, 1 an item
  // and 10 a total.
  int n = 1;
  const QString blank = QStringLiteral(" ");
  auto item = [&](const calcdataS& l) { AddPrintLine(n++, 1, l.name, l.unit, l.quantity, l.price, l.amount, l.base); };
  auto adjustments = [&](auto onBase) {
    for (const calcdataS& l : lines)
      if ((l.kind == KindMarkup || l.kind == KindDiscount) && onBase(l.base))
        AddPrintLine(n, l.kind, l.name, l.unit, l.quantity, l.price, l.amount, l.base);
  };
  if (sumFilm > 0) {
    AddPrintLine(0, 0, text(txt::Material), blank, 0, 0, 0, 0);
    for (const calcdataS& l : lines)
      if (l.kind == KindFilm || l.kind == KindWorks) item(l);
    // Bases 0 and 1 are listed together because totalCeiling contains both.
    adjustments([](int b) { return b == 0 || b == 1; });
    AddPrintLine(n, 10, text(txt::TotalCeiling), blank, 0, 0, totalCeiling, 0);
  }
  if (sumComp > 0) {
    AddPrintLine(0, 0, text(txt::Components), blank, 0, 0, 0, 0);
    for (const calcdataS& l : lines)
      if (l.kind == KindComponent) item(l);
    adjustments([](int b) { return b == 2; });
    AddPrintLine(n, 10, text(txt::TotalComponents), blank, 0, 0, totalComp, 0);
  }
  if (sumMount > 0) {
    AddPrintLine(0, 0, text(txt::Installation), blank, 0, 0, 0, 0);
    for (const calcdataS& l : lines)
      if (l.kind == KindMounting) item(l);
    adjustments([](int b) { return b == 3; });
    AddPrintLine(0, 10, text(txt::TotalInstallation), blank, 0, 0, totalMount, 0);
  }
  // Adjustments of the whole order and its total stand outside the sections, so the total row is
  // printed even for an empty estimate.
  adjustments([](int b) { return b == 4 || b == 5; });
  AddPrintLine(0, 10, text(txt::TotalOrder), blank, 0, 0, total, 0);
}

}  // namespace vls::calc
