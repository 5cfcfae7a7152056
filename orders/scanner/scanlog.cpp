#include "orders/scanner/scanlog.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

namespace vls::orders {

namespace {

void AppendUtf16Le(QByteArray& bytes, QStringView text) {
  for (const QChar c : text) {
    const char16_t unit = c.unicode();
    bytes.append(char(unit & 0xFF));
    bytes.append(char(unit >> 8));
  }
}

}  // namespace

QString ScanLogPath(const QString& folder) { return QDir(folder).filePath(QString::fromLatin1(ScanLogFileName)); }

void AppendScanLog(const QString& folder, QStringView text) noexcept {
  try {
    QFile file(ScanLogPath(folder));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return;
    QByteArray bytes;
    // An empty file gets the mark as well: without it no reader knows the
    // text is UTF-16.
    if (file.size() == 0) bytes.append("\xFF\xFE", 2);
    AppendUtf16Le(bytes, text);
    AppendUtf16Le(bytes, u"\r\n");
    file.write(bytes);
  } catch (...) {
    // The log is a convenience; losing an entry must never stop a scan.
  }
}

}  // namespace vls::orders
