#include "print/sheetimages.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

namespace vls::print {

QString JpegPageName(const QString& chosen, int n) {
  if (n <= 0) return chosen;
  const QFileInfo info(chosen);
  const QString base = info.suffix().isEmpty() ? info.fileName() : info.completeBaseName();
  return QDir(info.path()).filePath(base + u'_' + QString::number(n) + QStringLiteral(".jpg"));
}

QStringList JpegPageNames(const QString& chosen, int pages) {
  QStringList names;
  for (int n = 0; n < pages; ++n) names << JpegPageName(chosen, n);
  return names;
}

bool SaveSheetJpeg(const QImage& image, const QString& chosen, int n) {
  return image.save(JpegPageName(chosen, n), "JPG");
}

}  // namespace vls::print
