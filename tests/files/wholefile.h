#pragma once
// The files the import tests hand to the program, written whole: the bytes
// of a UTF-16 text as the measuring programs write it, and the lines of a
// file of numbered lines (an order file, a Tarvel file) with a few given.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <utility>

namespace vls::test {

// Writes `bytes` as the whole file at `path`; false when it cannot be written.
inline bool WriteWholeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// `count` lines of `fill` but the `given` (line, text) ones; a given line
// past the count is left out.
inline QStringList NumberedLines(int count, const QString& fill, std::initializer_list<std::pair<int, QString>> given) {
  QStringList lines(count, fill);
  for (const auto& [line, text] : given)
    if (line < count) lines[line] = text;
  return lines;
}

// `text` as UTF-16 bytes, low byte first, without a byte-order mark.
inline QByteArray Utf16LeBytes(const QString& text) {
  QByteArray out;
  for (QChar c : text) out.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
  return out;
}

}  // namespace vls::test
