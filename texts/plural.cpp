/*
 * Turns a count into the index of its noun form and sets that noun after the number.
 */
#include "texts/plural.h"

#include <QStringList>

namespace vls {

int PluralForm(qint64 count) {
  const qint64 n = count < 0 ? -count : count;
  const qint64 last = n % 10, lastTwo = n % 100;
  if (n == 1) return 0;
  // Tested before the last digit, so 111 gives 2 while 101 gives 3.
  if (lastTwo >= 11 && lastTwo <= 14) return 2;
  if (last == 1) return 3;
  return last >= 2 && last <= 4 ? 1 : 2;
}

QString CountWithNoun(qint64 count, const QString& forms) {
  const QStringList nouns = forms.split(QLatin1Char('|'));
  constexpr int kZeroForm = 4;
  // Clamped to the last form: 5 with "order|orders" asks for 2, takes 1.
  const int form = count == 0 && nouns.size() > kZeroForm ? kZeroForm : qMin(PluralForm(count), int(nouns.size()) - 1);
  return QString::number(count) + QLatin1Char(' ') + nouns.at(form);
}

QString CountWithNoun(qint64 count, TextId formsText, const std::function<QString(TextId)>& text) {
  return CountWithNoun(count, text(formsText));
}

}  // namespace vls
