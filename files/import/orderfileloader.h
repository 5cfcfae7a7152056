#pragma once

// The file loader: reads the chosen file, picks its reader by the file's
// suffix (case-insensitive) and hands the reader's values to the common end
// of the import. Readers register per suffix; a suffix of the import's file
// kinds without a reader yet is told as not available, every other file as
// unsupported.

#include "files/import/importtail.h"
#include "files/import/textids.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

namespace vls {
class Prompt;
}

namespace vls::files::import {

// The suffixes of the files the import knows.
inline const QStringList& ImportSuffixes() {
  static const QStringList suffixes{QStringLiteral("svg"), QStringLiteral("qwc"), QStringLiteral("gu"),
                                    QStringLiteral("dxf"), QStringLiteral("trq"), QStringLiteral("zdq"),
                                    QStringLiteral("vlq"), QStringLiteral("kq2"), QStringLiteral("kqa")};
  return suffixes;
}

inline constexpr TextId TextCannotOpenFile = txt::UnableOpenFile;  // "Невозможно открыть файл"
inline constexpr TextId TextEmptyFile = txt::FileEmptyHoldsNoOrder;  // "Файл %1 пуст: в нём нет заказа. ..."
inline constexpr TextId TextReaderNotAvailable = txt::LoadingFilesTypeNot;
inline constexpr TextId TextUnsupportedFile = txt::FilesTypeCannotLoaded;

struct ReaderResult {
  enum class Result { Values, Cancelled, Refused };
  Result result = Result::Refused;
  ImportValueLines lines;
  ImportFileKind kind = ImportFileKind::Drawing;
  QString reason;  // Refused: why, when the reader knows (told after text 134)
};

// The largest file the loader reads. An order file with large pictures is a
// few megabytes; anything far beyond that is no order, and reading it would
// take many times its size in memory.
inline constexpr qint64 MaxImportFileBytes = 64LL * 1024 * 1024;
inline constexpr TextId TextFileTooLarge = txt::FileLargerThanMB;  // "Файл больше %1 МБ: такой файл не загружается."

// A reader: the file's bytes in, its values out (or a cancelled dialog of its
// own, or a file it cannot read).
using ImportReader = std::function<ReaderResult(const QByteArray& bytes, ImportContext& ctx)>;

class ImportReaders {
 public:
  // `suffix` without the dot, any case.
  void Register(const QString& suffix, ImportReader reader);
  // The reader of a path's suffix; null when there is none.
  const ImportReader* Find(const QString& path) const;

 private:
  QList<std::pair<QString, ImportReader>> m_readers;
};

// The readers built so far: the program's own order files and the designer
// program's plain order files.
ImportReaders StandardImportReaders();

// Reads the own order file's values from its stored bytes (an empty line is
// a null value); nothing when the text is cut short (fewer lines than an
// order file has, or a last line without its line end).
std::optional<ImportValueLines> ReadOwnOrderFile(const QByteArray& stored);

// Loads the file at `path` into a new order; tells its failures through
// `prompt`. Database errors throw vls::DatabaseError with nothing stored.
ImportOutcome LoadOrderFile(ImportContext& ctx, const ImportReaders& readers, vls::Prompt& prompt, const QString& path);

}  // namespace vls::files::import
