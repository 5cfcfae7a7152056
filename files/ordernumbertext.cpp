#include "files/ordernumbertext.h"

#include "platform/settings.h"

namespace vls::files {

namespace {

constexpr int NoNumbering = 7;

bool IsBlank(const QString& text) { return text.trimmed().isEmpty(); }

// The parts joined by "-", shortened to `limit` characters: the first part
// gives way first, the last part (the number) never.
QString JoinFitted(QStringList parts, int limit) {
  const QChar dash(u'-');
  for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
    qsizetype rest = 0;
    for (qsizetype j = i + 1; j < parts.size(); ++j) rest += parts[j].size() + 1;
    const qsizetype room = limit - rest;
    if (room >= parts[i].size()) break;
    if (room >= 1) {
      parts[i].truncate(room);
      break;
    }
    parts[i].clear();
  }
  parts.removeAll(QString());
  QString out = parts.join(dash);
  if (out.size() > limit) out.truncate(limit);
  return out;
}

}  // namespace

QString JoinOrderNumber(const QString& nick, const QString& prefix, int number) {
  QStringList parts;
  if (!IsBlank(nick)) parts << nick;
  if (!IsBlank(prefix)) parts << prefix;
  parts << QString::number(number);
  return JoinFitted(parts, OrderNumberTextLength);
}

QString MakeOrderNumberText(int number, const QString& nick, const QString& prefix, const Settings& settings) {
  const bool withNick = settings.name_numzak != 0 && !IsBlank(nick);
  if (settings.type_k == NoNumbering) return withNick ? nick.left(OrderNumberTextLength) : QString();
  return JoinOrderNumber(withNick ? nick : QString(), prefix, number);
}

QString OrderLabel(const QString& kindPrefix, const QString& nick, const QString& number, const QString& version) {
  QStringList parts;
  const bool numbered = !IsBlank(number);
  const bool nickInNumber = numbered && (number == nick || number.startsWith(nick + QLatin1Char('-')));
  if (!IsBlank(nick) && !nickInNumber) parts << nick;
  if (numbered) parts << number;
  if (!IsBlank(version)) parts << version;
  return kindPrefix + parts.join(QLatin1Char('-'));
}

}  // namespace vls::files
