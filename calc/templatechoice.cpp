/*
 * Lets the folder query filter by extension and sort, then keeps names that begin with the base
 * name, ignoring case.
 */
#include "calc/templatechoice.h"

#include <QDir>

namespace vls::calc {

QStringList TemplateFiles(const QString& folder, const QString& baseName) {
  QStringList found;
  const QStringList files =
      QDir(folder).entryList({QStringLiteral("*.xls"), QStringLiteral("*.xlsx")}, QDir::Files, QDir::Name);
  for (const QString& f : files)
    if (f.startsWith(baseName, Qt::CaseInsensitive)) found << f;
  return found;
}

}  // namespace vls::calc
