#pragma once

// The estimate of an order: its lines (one per specification position), each
// line's money amount, the markups and discounts worked out on their base, the
// group sums and the order total, the pay of the workshop and the installers,
// and the print lines that lay it out in sections for documents. A plain
// object without database access: its fillers add lines, then ask it to
// recalculate and to build the print lines, once per filling.

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

#include "texts/textid.h"

namespace vls::calc {

// Money rounding: to the nearest multiple of 10^digits, an exact half going
// to the even multiple, computed in extended precision. The program rounds
// with digits -1 (to 0.1).
double MoneyRound(long double value, int digits = -1);

// Position kinds (`typecomp`) as the estimate treats them.
enum PositionKind {
  KindFilm = 1,
  KindHarpoon = 2,
  KindComponent = 3,
  KindWorks = 4,
  KindMarkup = 5,
  KindDiscount = 6,
  KindMounting = 9,
  KindMaterial = 11
};

// One estimate line.
struct calcdataS {
  int id_index = 0;
  int id_sclad = 0;
  int kind = 0;
  int base = 0;  // markups and discounts: 0 film, 1 ceiling, 2 components, 3 mounting, 4 order, 5 absolute
  int id_comp = 0;
  int id_compnm = 0;
  int id_col = 0;
  QString name;
  QString unit;
  double Lprezerv = 0, Lotxod = 0, Lobrez = 0, Lspisan = 0, Lisp = 0;
  double quantity = 0;  // markups and discounts: the percentage, or the money amount on base 5
  double price = 0;
  double rateWorkshop = 0;
  double rateMount = 0;
  double amount = 0;
  double coefficient = 0;
  int gridRow = 0;
};

// One print line: code 0 heading, 1 item, 5 markup, 6 discount, 10 total.
struct calcPrnt {
  int number = 0;
  int code = 0;
  QString name;
  QString unit;
  double price = 0;
  double quantity = 0;
  double amount = 0;
  int base = 0;
};

class MCalcData {
 public:
  // The captions of the print layout, by text number (207, 1005..1009, 1026).
  using TextSource = std::function<QString(vls::TextId)>;

  QString title;
  double sumFilm = 0, pctDiscFilm = 0, pctMarkFilm = 0, totalFilm = 0;
  double sumWorks = 0, baseCeiling = 0, pctDiscCeiling = 0, pctMarkCeiling = 0, totalCeiling = 0;
  double sumComp = 0, pctDiscComp = 0, pctMarkComp = 0, totalComp = 0;
  double sumMount = 0, pctDiscMount = 0, pctMarkMount = 0, totalMount = 0;
  double pctDiscOrder = 0, pctMarkOrder = 0, baseOrder = 0;
  double absDisc = 0, absMark = 0;
  double total = 0;
  double payMount = 0, payWorkshop = 0;
  QList<calcdataS> lines;
  QList<calcPrnt> printLines;

  // Empties both lists and zeroes every sum; the title stays.
  void Clear();
  calcdataS& AddLine(const QString& name, const QString& unit, int ref, int kind, int base, double quantity,
                     double price, double rateWorkshop, double rateMount, int id_col);
  calcdataS& AddLineFull(const QString& name, const QString& unit, int ref, int kind, int base, double quantity,
                         double price, double rateWorkshop, double rateMount, int id_col, double Lprezerv,
                         double Lotxod, double Lobrez, double Lspisan, double coefficient);
  // Every line amount and every sum; `digits` is the money rounding.
  void Recalculate(int digits = -1);
  void AddPrintLine(int number, int code, const QString& name, const QString& unit, double quantity, double price,
                    double amount, int base);
  // Appends the print layout, captions from `text`.
  void BuildPrintLines(const TextSource& text);

 private:
  // Markups and discounts on one base: amounts from `baseAmount`, percentage
  // sums into the two fractions; returns the sum of the amounts.
  double ApplyPercentages(int base, double baseAmount, double& pctMark, double& pctDisc, int digits);
};

// The estimates of one document (an invoice or a shipping specification).
struct TSchetData {
  QList<MCalcData> estimates;
  double total = 0, sumPform = 0, sumSplen = 0, sumPusad = 0, sumSopl = 0;
  int id_zakaz = 0;
  QString number;
  QDateTime date;

  void Clear() { estimates.clear(); }
  // Keeps the first estimates and adds empty ones.
  void SetLength(int n) { estimates.resize(n); }
};

}  // namespace vls::calc
