#include "files/import/orderfileloader.h"

#include "files/orderfilecodec.h"
#include "platform/prompt.h"

#include <QFile>
#include <QFileInfo>

namespace vls::files::import {

namespace {

QString SuffixOf(const QString &path) { return QFileInfo(path).suffix().toLower(); }

} // namespace

void ImportReaders::Register(const QString &suffix, ImportReader reader)
{
    const QString key = suffix.toLower();
    for (auto &entry : m_readers) {
        if (entry.first == key) {
            entry.second = std::move(reader);
            return;
        }
    }
    m_readers.append({key, std::move(reader)});
}

const ImportReader *ImportReaders::Find(const QString &path) const
{
    const QString suffix = SuffixOf(path);
    for (const auto &entry : m_readers)
        if (entry.first == suffix)
            return &entry.second;
    return nullptr;
}

ImportValueLines ReadOwnOrderFile(const QByteArray &stored)
{
    return ImportValueLines::FromLines(vls::files::SplitOrderFileLines(vls::files::ScrambleOrderFile(stored)));
}

ImportReaders StandardImportReaders()
{
    ImportReaders readers;
    readers.Register(QStringLiteral("vlq"), [](const QByteArray &bytes, ImportContext &) {
        return ReaderResult{ReaderResult::Result::Values, ReadOwnOrderFile(bytes), ImportFileKind::OwnOrder};
    });
    // The designer program's plain order file: its lines as they stand.
    readers.Register(QStringLiteral("kq2"), [](const QByteArray &bytes, ImportContext &) {
        return ReaderResult{ReaderResult::Result::Values,
                            ImportValueLines::FromLines(vls::files::SplitOrderFileLines(bytes)),
                            ImportFileKind::Designer};
    });
    return readers;
}

ImportOutcome LoadOrderFile(ImportContext &ctx, const ImportReaders &readers, vls::Prompt &prompt,
                            const QString &path)
{
    ImportOutcome outcome;
    const QString suffix = SuffixOf(path);
    const ImportReader *reader = readers.Find(path);
    if (!reader) {
        if (ImportSuffixes().contains(suffix))
            prompt.information(QString(), ctx.Text(TextReaderNotAvailable,
                                                   QStringLiteral("Загрузка файлов этого типа пока недоступна: %1"))
                                              .arg(path));
        else
            prompt.warning(QString(), ctx.Text(TextUnsupportedFile, QStringLiteral("Файл этого типа не загружается: %1"))
                                          .arg(path));
        return outcome;
    }
    QFile file(path);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    if (bytes.isEmpty()) {
        prompt.warning(QString(), ctx.Text(TextCannotOpenFile, QStringLiteral("Невозможно открыть файл")));
        return outcome;
    }
    const ReaderResult read = (*reader)(bytes, ctx);
    if (read.result == ReaderResult::Result::Cancelled)
        return outcome;
    if (read.result == ReaderResult::Result::Values)
        outcome = RunImportTail(ctx, read.kind, read.lines);
    else
        outcome.result = ImportOutcome::Result::Refused;
    if (outcome.result == ImportOutcome::Result::Refused)
        prompt.information(QString(), ctx.Text(TextFileDataErrors, QStringLiteral("Ошибки данных файла")));
    for (const QString &warning : outcome.warnings)
        prompt.warning(QString(), warning);
    return outcome;
}

} // namespace vls::files::import
