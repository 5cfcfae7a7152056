/*
 * Names the page files of an exported sheet and writes them as JPEG; saving and listing share one
 * naming function, so their paths agree.
 */
#include "print/sheetimages.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QSaveFile>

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

bool SaveSheetJpeg(const QImage& image, const QString& chosen, int n, QString* error) {
  return WriteJpeg(image, JpegPageName(chosen, n), error);
}

bool WriteJpeg(const QImage& image, const QString& path, QString* error) {
  QSaveFile out(path);
  QImageWriter writer(&out, "jpeg");
  writer.setQuality(90);
  // A failed step skips the rest: commit() runs only after a complete write, so a failure leaves
  // an existing file as it was.
  const bool ok = out.open(QIODevice::WriteOnly) && writer.write(image) && out.commit();
  // UnknownError means the writer met no error of its own, as when open() fails; the file's
  // message is used then.
  if (!ok && error) *error = writer.error() != QImageWriter::UnknownError ? writer.errorString() : out.errorString();
  return ok;
}

}  // namespace vls::print
