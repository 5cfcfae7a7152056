#pragma once
// The pages of a PDF file the program wrote, for tests that check how many
// sheets a print or an export produced.

#include <QFile>
#include <QRegularExpression>
#include <QString>

namespace vls::test {

// The number of page objects in the PDF file at path ("/Type /Page", not the
// "/Type /Pages" tree above them); -1 when the file cannot be read.
inline int PdfPageCount(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return -1;
  static const QRegularExpression page(QStringLiteral("/Type\\s*/Page\\b"));
  return int(QString::fromLatin1(file.readAll()).count(page));
}

}  // namespace vls::test
