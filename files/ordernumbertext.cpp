#include "files/ordernumbertext.h"

#include "platform/settings.h"

namespace vls::files {

namespace {

constexpr int NoNumbering = 7;

// Nothing but white space (as QString::trimmed() counts it), without a copy.
bool IsBlank(QStringView text) {
  for (const QChar c : text)
    if (!c.isSpace()) return false;
  return true;
}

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
  // Built in one string: the order lists and reports make one per order.
  const bool numbered = !IsBlank(number);
  const bool nickInNumber = numbered && (number == nick || (number.size() > nick.size() && number.startsWith(nick) &&
                                                            number.at(nick.size()) == QLatin1Char('-')));
  QString out;
  out.reserve(kindPrefix.size() + nick.size() + number.size() + version.size() + 2);
  out += kindPrefix;
  bool first = true;
  const auto add = [&](const QString& part) {
    if (!first) out += QLatin1Char('-');
    out += part;
    first = false;
  };
  if (!IsBlank(nick) && !nickInNumber) add(nick);
  if (numbered) add(number);
  if (!IsBlank(version)) add(version);
  return out;
}

}  // namespace vls::files
