#include "texts/filefilter.h"

namespace vls {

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
    result.append(parts.at(i).trimmed() + QStringLiteral(" (") + patterns.join(u' ') + u')');
  }
  return result;
}

}  // namespace vls
