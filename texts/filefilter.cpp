#include "texts/filefilter.h"

namespace vls {

namespace {

// The description without a trailing "(*.jpg)" of its own: the dialog shows
// the patterns after it anyway, so a stored "Picture (*.jpg)" would read
// "Picture (*.jpg) (*.jpg)".
QString WithoutOwnPatterns(QString description) {
  description = description.trimmed();
  if (!description.endsWith(u')')) return description;
  const qsizetype open = description.lastIndexOf(u'(');
  if (open < 0 || !description.mid(open).contains(u'*')) return description;
  return description.left(open).trimmed();
}

}  // namespace

QStringList NameFiltersFromFilterText(const QString& filter) {
  const QStringList parts = filter.split(u'|');
  QStringList result;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns;
    for (QString pattern : parts.at(i + 1).split(u';', Qt::SkipEmptyParts)) {
      pattern.remove(u' ');
      if (!pattern.isEmpty()) patterns.append(pattern);
    }
    if (patterns.isEmpty()) continue;
    result.append(WithoutOwnPatterns(parts.at(i)) + QStringLiteral(" (") + patterns.join(u' ') + u')');
  }
  return result;
}

}  // namespace vls
