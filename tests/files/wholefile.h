#pragma once
// The files the import tests hand to the program, written whole, and the
// bytes of a UTF-16 text as the measuring programs write it.

#include <QByteArray>
#include <QFile>
#include <QString>

namespace vls::test {

// Writes `bytes` as the whole file at `path`; false when it cannot be written.
inline bool WriteWholeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// `text` as UTF-16 bytes, low byte first, without a byte-order mark.
inline QByteArray Utf16LeBytes(const QString& text) {
  QByteArray out;
  for (QChar c : text) out.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
  return out;
}

}  // namespace vls::test
