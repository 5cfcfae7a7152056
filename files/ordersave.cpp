#include "files/ordersave.h"

#include "files/contourexport.h"
#include "platform/prompt.h"

#include <QDir>
#include <QFileInfo>

namespace vls::files {

QString OrderFileName(const QString& clientName, const QString& number) {
  // A number that carries the client's name already is not named twice:
  // the number is that name, or the name and "-" begin it (a number that
  // begins with a longer name, "Иванов-8" for the client "Иван", does not).
  const QString name = clientName.trimmed();
  const bool named = !name.isEmpty() && (number == name || number.startsWith(name + u'-'));
  return SafeFileName(named ? QStringList{number} : QStringList{clientName, number}, QStringLiteral("order")) +
         QStringLiteral(".vlq");
}

SaveOrderResult SaveOrderFile(Database& db, Prompt& prompt, const TextLookup& text, const OrderFileOptions& options,
                              const SaveOrderRequest& request, QString* written, const OrderAction& asAction) {
  FileDialogRequest dialog;
  dialog.folder = request.folder;
  dialog.fileName = OrderFileName(request.clientName, request.number);
  dialog.filter = text(filetext::OrderFileFilter);
  dialog.defaultExtension = QStringLiteral("vlq");
  const std::optional<FileChoice> choice = prompt.saveFile(dialog);
  if (!choice || choice->path.isEmpty()) return SaveOrderResult::Cancelled;

  // Asked before anything is written: a declined save changes nothing.
  const bool declined =
      QFileInfo::exists(choice->path) && prompt.question(text(filetext::Information), text(filetext::ReplaceFile),
                                                         PromptButtons::YesNo) != PromptAnswer::Yes;
  if (declined) return SaveOrderResult::Declined;
  QByteArray bytes;
  const auto write = [&] { bytes = OrderFileWriter(db, options).SaveBytes(request.orderId); };
  if (!asAction)
    write();
  else if (!asAction(write))
    return SaveOrderResult::Failed;
  QString error;
  if (!WriteExportFile(choice->path, bytes, &error)) {
    const QString where = QDir::toNativeSeparators(choice->path);
    prompt.error(text(filetext::Information), text(filetext::CannotWrite).arg(where) + QStringLiteral("\n") + error);
    return SaveOrderResult::Failed;
  }
  if (written) *written = choice->path;
  return SaveOrderResult::Saved;
}

}  // namespace vls::files
