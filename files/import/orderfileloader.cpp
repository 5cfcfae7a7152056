/*
 * Turns a chosen file into a new order, or into a message saying why there is none. LoadOrderFile
 * finds a reader by suffix, reads the bytes under a size limit, lets the reader turn them into
 * value lines and passes those to RunImportTail. Readers show no messages for a refusal
 * themselves: they return a reason, and LoadOrderFile words the prompt, the same way as for a
 * refusal by the tail. The registry must be filled before loading, which StandardImportReaders
 * does for two suffixes.
 */
#include "files/import/orderfileloader.h"

#include "files/orderfilecodec.h"
#include "platform/prompt.h"

#include <QFile>
#include <QFileInfo>

namespace vls::files::import {

namespace {

// Takes what follows the last dot, so "a.b.VLQ" gives "vlq"; a name without a dot gives an empty
// suffix.
QString SuffixOf(const QString& path) { return QFileInfo(path).suffix().toLower(); }

}  // namespace

// Stores the key in lower case because Find compares it with an already lowered suffix.
// Registering a suffix again replaces its reader, so each suffix has at most one entry.
void ImportReaders::Register(const QString& suffix, ImportReader reader) {
  const QString key = suffix.toLower();
  for (auto& entry : m_readers) {
    if (entry.first == key) {
      entry.second = std::move(reader);
      return;
    }
  }
  m_readers.append({key, std::move(reader)});
}

// The pointer leads into m_readers: a later Register may move or replace the entry, so use it
// before the registry changes.
const ImportReader* ImportReaders::Find(const QString& path) const {
  const QString suffix = SuffixOf(path);
  for (const auto& entry : m_readers)
    if (entry.first == suffix) return &entry.second;
  return nullptr;
}

// Scrambling the stored bytes a second time restores the text; this relies on ScrambleOrderFile
// being its own inverse.
std::optional<ImportValueLines> ReadOwnOrderFile(const QByteArray& stored) {
  const QByteArray text = vls::files::ScrambleOrderFile(stored);
  // Catches a cut inside the last line, which could still leave enough lines to pass the count
  // below. A cut exactly behind a line end passes here and is caught by the count.
  if (!text.endsWith('\n')) return std::nullopt;
  QStringList lines = vls::files::SplitOrderFileLines(text);
  if (lines.size() < vls::files::OrderFileLineCount) return std::nullopt;
  // The writer gives a null number, key or state of its plain lines (a
  // shipment's order has no construction state) as an empty line.
  for (QString& line : lines)
    if (line.isEmpty()) line = QStringLiteral("null");
  return ImportValueLines::FromLines(lines);
}

ImportReaders StandardImportReaders() {
  ImportReaders readers;
  readers.Register(QStringLiteral("vlq"), [](const QByteArray& bytes, ImportContext& ctx) {
    std::optional<ImportValueLines> lines = ReadOwnOrderFile(bytes);
    if (!lines)
      return ReaderResult{
          ReaderResult::Result::Refused,
          {},
          ImportFileKind::OwnOrder,
          ctx.Text(TextFileCutShort, QStringLiteral("Файл обрезан: он кончается раньше, чем его формат."))};
    return ReaderResult{ReaderResult::Result::Values, std::move(*lines), ImportFileKind::OwnOrder, {}};
  });
  // The designer program's plain order file: its lines as they stand.
  readers.Register(QStringLiteral("kq2"), [](const QByteArray& bytes, ImportContext&) {
    // No line count is checked here, so a short file is not refused at this step, unlike an own
    // order file.
    return ReaderResult{ReaderResult::Result::Values,
                        ImportValueLines::FromLines(vls::files::SplitOrderFileLines(bytes)), ImportFileKind::Designer};
  });
  return readers;
}

ImportOutcome LoadOrderFile(ImportContext& ctx, const ImportReaders& readers, vls::Prompt& prompt,
                            const QString& path) {
  ImportOutcome outcome;
  const QString suffix = SuffixOf(path);
  const ImportReader* reader = readers.Find(path);
  if (!reader) {
    // With the standard readers, "plan.DXF" is a known kind without a reader and gets the
    // information prompt, while "plan.txt" gets the warning.
    if (ImportSuffixes().contains(suffix))
      prompt.information(
          QString(),
          ctx.Text(TextReaderNotAvailable, QStringLiteral("Загрузка файлов этого типа пока недоступна: %1")).arg(path));
    else
      prompt.warning(QString(),
                     ctx.Text(TextUnsupportedFile, QStringLiteral("Файл этого типа не загружается: %1")).arg(path));
    return outcome;
  }
  QFile file(path);
  // Filled inside the size condition below, and only if the reported size is within the limit. A
  // file of exactly 67108864 bytes is still accepted; one byte more is refused.
  QByteArray bytes;
  if (!file.open(QIODevice::ReadOnly)) {
    prompt.warning(QString(), ctx.Text(TextCannotOpenFile, QStringLiteral("Невозможно открыть файл")) +
                                  QStringLiteral(": ") + path + u'\n' + file.errorString());
    return outcome;
  }
  // Read one byte past the limit: a file that reports no size is caught too.
  if (file.size() > MaxImportFileBytes || (bytes = file.read(MaxImportFileBytes + 1)).size() > MaxImportFileBytes) {
    prompt.warning(QString(),
                   ctx.Text(TextFileTooLarge, QStringLiteral("Файл больше %1 МБ: такой файл не загружается."))
                       .arg(MaxImportFileBytes / (1024 * 1024)));
    return outcome;
  }
  if (bytes.isEmpty()) {
    // The file opened and holds nothing: a copy cut off on its way, or saved
    // empty. Opening it again would not help.
    prompt.warning(QString(), ctx.Text(TextEmptyFile, QStringLiteral("Файл %1 пуст: в нём нет заказа. Проверьте "
                                                                     "файл или попросите прислать его заново."))
                                  .arg(path));
    return outcome;
  }
  ReaderResult read = (*reader)(bytes, ctx);
  bytes = QByteArray();  // the readers keep what they need
  // A cancelled dialog was the user's own choice, so it ends without a message.
  if (read.result == ReaderResult::Result::Cancelled) return outcome;
  if (read.result == ReaderResult::Result::Values) {
    // The tail may refuse too, so the test below looks at the outcome and not at the reader's
    // result.
    outcome = RunImportTail(ctx, read.kind, std::move(read.lines));
  } else {
    outcome.result = ImportOutcome::Result::Refused;
    outcome.reason = read.reason;
  }
  if (outcome.result == ImportOutcome::Result::Refused) {
    // A refusal, not a notice: why, when known, and what the user can do.
    const QString whatToDo = ctx.Text(TextFileNotLoaded, QStringLiteral("Заказ не загружен: в файле нет данных, нужных "
                                                                        "для заказа, или он повреждён. Проверьте файл "
                                                                        "или попросите прислать его заново."));
    QString message = ctx.Text(TextFileDataErrors, QStringLiteral("Ошибки данных файла")) + QStringLiteral(":\n");
    if (outcome.reason.isEmpty())
      message += whatToDo;
    else if (outcome.reasonTellsWhatToDo)
      message += outcome.reason;
    else
      message += outcome.reason + u'\n' + whatToDo;
    prompt.warning(QString(), message);
  }
  // Warnings are shown after a refusal as well as after a success, one prompt each.
  for (const QString& warning : outcome.warnings) prompt.warning(QString(), warning);
  return outcome;
}

}  // namespace vls::files::import
