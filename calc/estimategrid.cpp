/*
 * Turns a calculated estimate into display texts: rows of four strings for the grid and a map from
 * label name to text. Both builders read the sums as they stand and compute none, so
 * MCalcData::Recalculate has to run before either. Those sums also decide which group headings the
 * grid gets. The one thing written back is gridRow, which leads from an estimate line to its row.
 * Captions are fetched by number through the text callback.
 */
#include "calc/estimategrid.h"

#include "platform/numtext.h"
#include "orders/textids.h"
#include "calc/textids.h"

namespace vls::calc {

QString GroupedNumber(double value) {
  QString text = FloatToSqlTextF(value, 2);
  const int point = text.indexOf(QLatin1Char('.'));
  const int firstDigit = text.startsWith(QLatin1Char('-')) ? 1 : 0;
  // Works from right to left, so an insertion never shifts a place still to come. For 12345.50 the
  // point is at 5 and the blank goes in at 2; for -123.00 index 1 equals firstDigit, so no blank
  // follows the minus.
  for (int i = (point < 0 ? text.size() : point) - 3; i > firstDigit; i -= 3) text.insert(i, QLatin1Char(' '));
  return text;
}

QList<QStringList> BuildEstimateGrid(MCalcData& e, const MCalcData::TextSource& text, const QString& currency) {
  QList<QStringList> rows;
  rows << QStringList{text(txt::Name), text(txt::Amount), text(txt::Price), text(txt::Total)};
  rows << QStringList{QString(), QString(), QString(), QString()};
  if (e.lines.isEmpty()) return rows;
  rows.removeLast();  // row 1 is the first heading or line, or stays empty below
  const int firstRow = rows.size();
  auto heading = [&](vls::TextId number) { rows << QStringList{text(number), QString(), QString(), QString()}; };
  auto line = [&](calcdataS& l) {
    // An adjustment's quantity is a percentage or a sum, not a count with a unit price, so its
    // price column repeats the amount.
    const bool adjustment = l.kind == KindMarkup || l.kind == KindDiscount;
    // A unit the catalogue keeps with a blank before it (" м2", as its item
    // dialog offers it) stands one blank after the number.
    rows << QStringList{l.name, FloatToSqlText(l.quantity) + QLatin1Char(' ') + l.unit.trimmed(),
                        FloatToSqlText(adjustment ? l.amount : l.price) + QLatin1Char(' ') + currency,
                        FloatToSqlText(l.amount) + QLatin1Char(' ') + currency};
    l.gridRow = int(rows.size()) - 1;
  };
  // Heading and lines are independent: a group whose sum is 0 still lists its lines, which then
  // stand directly below the previous group.
  auto group = [&](bool showHeading, int number, auto member) {
    if (showHeading) heading(vls::TextId::FromNumber(number));
    for (calcdataS& l : e.lines)
      if (member(l.kind)) line(l);
  };
  group(e.sumFilm > 0, 1185, [](int k) { return k == KindFilm; });
  group(e.sumWorks > 0, 1159, [](int k) { return k == KindWorks; });
  group(e.sumComp != 0, 1193, [](int k) { return k == KindHarpoon || k == KindComponent; });
  group(e.sumMount > 0, 1160, [](int k) { return k == KindMounting; });
  group(e.pctDiscCeiling + e.pctDiscFilm + e.pctDiscMount + e.pctDiscComp + e.pctDiscOrder + e.absDisc > 0, 1186,
        [](int k) { return k == KindMarkup; });
  group(false, 0, [](int k) { return k == KindDiscount; });
  // Reached when no heading was due and no line has a shown kind, such as material lines alone;
  // the grid still gets its second row.
  if (rows.size() == firstRow) rows << QStringList{QString(), QString(), QString(), QString()};
  return rows;
}

QMap<QString, QString> BuildEstimateLabels(const MCalcData& e, double payWorkshop, double payMount,
                                           const MCalcData::TextSource& text, const QString& currency,
                                           std::optional<double> orderTotal) {
  const auto money = [&](int number, double value) {
    return text(vls::TextId::FromNumber(number)) + QLatin1Char('=') + GroupedNumber(value) + currency;
  };
  // Both values are fractions: 0.1 and 0.05 give "+10.00% / -5.00%", and a discount of 0 is shown
  // without the minus.
  const auto percents = [](double mark, double disc) {
    return QStringLiteral("+") + GroupedNumber(mark * 100) +
           (disc > 0 ? QStringLiteral("% / -") : QStringLiteral("% / ")) + GroupedNumber(disc * 100) + QLatin1Char('%');
  };
  QMap<QString, QString> labels;
  labels[QStringLiteral("LabelPotolok")] = money(1030, e.sumFilm);
  labels[QStringLiteral("Labelnaz")] = percents(e.pctMarkFilm, e.pctDiscFilm);
  labels[QStringLiteral("LabelSkid")] = money(1030, e.totalFilm);
  labels[QStringLiteral("LabelKomplex")] = money(1031, e.baseCeiling);
  labels[QStringLiteral("Labelnaz1")] = percents(e.pctMarkCeiling, e.pctDiscCeiling);
  labels[QStringLiteral("LabelSkid1")] = money(1032, e.totalCeiling);
  labels[QStringLiteral("LabelMont")] = money(1033, e.sumMount);
  labels[QStringLiteral("Labelmontnaz")] = percents(e.pctMarkMount, e.pctDiscMount);
  labels[QStringLiteral("Labelmontskid")] = money(1033, e.totalMount);
  labels[QStringLiteral("Labelitogp")] = money(1034, e.sumComp);
  labels[QStringLiteral("LabelComponent")] = percents(e.pctMarkComp, e.pctDiscComp);
  labels[QStringLiteral("Labelallmont")] = money(1034, e.totalComp);
  labels[QStringLiteral("Labelnazzakaz")] = money(1035, e.baseOrder);
  labels[QStringLiteral("LabelSkidzakaz")] = percents(e.pctMarkOrder, e.pctDiscOrder);
  labels[QStringLiteral("Labelnazabs")] = QStringLiteral("+") + GroupedNumber(e.absMark) + currency +
                                          (e.absDisc > 0 ? QStringLiteral(" / -") : QStringLiteral(" / ")) +
                                          GroupedNumber(e.absDisc) + currency;
  labels[QStringLiteral("LabelItogo")] = money(1036, orderTotal.value_or(e.total));
  // The pays come from the arguments, not from the estimate: its own payWorkshop lacks the order's
  // works, which RecalcOrderTotals adds on top.
  labels[QStringLiteral("Labelzpzeh")] = money(1037, payWorkshop);
  labels[QStringLiteral("Labelzpmont")] = money(1038, payMount);
  return labels;
}

}  // namespace vls::calc
