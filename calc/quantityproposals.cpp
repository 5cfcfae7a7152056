#include "calc/quantityproposals.h"

#include "platform/numtext.h"

#include <cmath>

namespace vls::calc {

namespace {

// Whole pieces: a product that is a whole number up to rounding noise
// (5 × 0.4 = 2.0000000000000004) is not a piece more.
double Pieces(double x) { return std::ceil(x - 1e-9); }

bool StartsWithEitherCase(const QString& name, const QString& prefix) {
  if (name.startsWith(prefix)) return true;
  QString lower = prefix;
  lower[0] = lower[0].toLower();
  return name.startsWith(lower);
}

}  // namespace

QString ProposeComponentQuantity(const QString& name, double pform, double packQuantity) {
  struct Rule {
    const char16_t* prefix;
    double (*quantity)(double p, double pack);
  };
  static const Rule rules[] = {
      {u"Упаковка", [](double, double pack) { return pack; }},
      {u"Багет", [](double p, double) { return Pieces(p); }},
      {u"Багет2", [](double p, double) { return Pieces(p * 0.5) * 2; }},
      {u"Багет2.5", [](double p, double) { return Pieces(p * 0.4) * 2.5; }},
      {u"Багет1.5", [](double p, double) { return Pieces(p * 2 / 3) * 1.5; }},
      {u"Вставка", [](double p, double) { return Pieces(p * 2) * 0.5; }},
      {u"Вставка1", [](double p, double) { return Pieces(p); }},
  };
  QString text;
  for (const Rule& r : rules)
    if (StartsWithEitherCase(name, QString::fromUtf16(r.prefix)))
      text = FloatToSqlTextF(r.quantity(pform, packQuantity), 2);
  return text;
}

std::optional<QString> ProposeWorkQuantity(int workId, const QString& numord, const WorkProposalInputs& in) {
  std::optional<QString> text;
  if (in.harpoonWorkId != 0 && workId == in.harpoonWorkId)
    text = FloatToSqlText(Pieces(in.pusad * (1 + in.kgarpun)));
  if (numord == QLatin1String("1")) return in.cornersText;
  if (numord == QLatin1String("2")) return FloatToSqlText(in.pdug);
  if (numord == QLatin1String("3")) return FloatToSqlText(in.pcut);
  if (numord == QLatin1String("4")) return FloatToSqlTextF(in.levelTransitionLength * 0.01, 2);
  if (numord == QLatin1String("5")) {
    double sum = 0;
    for (double a : in.artPrintAreas) sum += a;
    return FloatToSqlTextF(sum, 2);
  }
  return text;
}

}  // namespace vls::calc
