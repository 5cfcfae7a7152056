#pragma once
// The files the import tests hand to the program, written whole.

#include <QByteArray>
#include <QFile>
#include <QString>

namespace vls::test {

// Writes `bytes` as the whole file at `path`; false when it cannot be written.
inline bool WriteWholeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace vls::test
