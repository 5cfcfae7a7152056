/*
 * Proposes quantities as text. For a component, the name rules run in sequence and a later match
 * overwrites an earlier one; for a work, a known number returns at once and the harpoon length is
 * the fallback.
 */
#include "calc/quantityproposals.h"

#include "calc/autospec.h"
#include "platform/numtext.h"

namespace vls::calc {

namespace {

bool StartsWithEitherCase(const QString& name, const QString& prefix) {
  if (name.startsWith(prefix)) return true;
  QString lower = prefix;
  lower[0] = lower[0].toLower();
  return name.startsWith(lower);
}

}  // namespace

QString ProposeComponentQuantity(const QString& name, double pform, double packQuantity) {
  // No name begins with two of packaging, baguette and insert, so the most
  // specific prefix of each is the last one that matches.
  std::optional<double> q;
  if (StartsWithEitherCase(name, QStringLiteral("Упаковка"))) q = packQuantity;
  if (const auto baguette = BaguetteLength(name, pform)) q = baguette;
  // Rounds up to the next half metre: a perimeter of 10.2 doubles to 20.4, rises to 21 and gives
  // 10.5.
  if (StartsWithEitherCase(name, QStringLiteral("Вставка"))) q = CeilWhole(pform * 2) * 0.5;
  // Must stay after the test above, which such a name passes too; here 10.2 gives 11.
  if (StartsWithEitherCase(name, QStringLiteral("Вставка1"))) q = CeilWhole(pform);
  return q ? FloatToSqlTextF(*q, 2) : QString();
}

std::optional<QString> ProposeWorkQuantity(int workId, const QString& numord, const WorkProposalInputs& in) {
  std::optional<QString> text;
  if (in.harpoonWorkId != 0 && workId == in.harpoonWorkId)
    text = FloatToSqlText(CeilWhole(in.pusad * (1 + in.kgarpun)));
  if (numord == QLatin1String("1")) return in.cornersText;
  if (numord == QLatin1String("2")) return FloatToSqlText(in.pdug);
  if (numord == QLatin1String("3")) return FloatToSqlText(in.pcut);
  // Centimetres become metres: 250 gives 2.5.
  if (numord == QLatin1String("4")) return FloatToSqlTextF(in.levelTransitionLength * 0.01, 2);
  if (numord == QLatin1String("5")) {
    double sum = 0;
    for (double a : in.artPrintAreas) sum += a;
    return FloatToSqlTextF(sum, 2);
  }
  return text;
}

}  // namespace vls::calc
