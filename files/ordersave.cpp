#include "files/ordersave.h"

#include "files/contourexport.h"
#include "platform/prompt.h"

#include <QDir>
#include <QFileInfo>

namespace vls::files {
namespace {

enum : int {
  TextInformation = 52,
  TextReplaceFile = 917,
  TextOrderFileFilter = 1711,
  TextCannotWrite = 1712,
};

}  // namespace

SaveOrderResult SaveOrderFile(Database& db, Prompt& prompt, const TextLookup& text,
                              const OrderFileOptions& options, const SaveOrderRequest& request)
{
  FileDialogRequest dialog;
  dialog.folder = request.folder;
  dialog.fileName = SafeFileName({request.clientName, request.number}, QStringLiteral("order")) +
                    QStringLiteral(".vlq");
  dialog.filter = text(TextOrderFileFilter);
  dialog.defaultExtension = QStringLiteral("vlq");
  const std::optional<FileChoice> choice = prompt.saveFile(dialog);
  if (!choice || choice->path.isEmpty()) return SaveOrderResult::Cancelled;

  const QByteArray bytes = OrderFileWriter(db, options).SaveBytes(request.orderId);
  if (QFileInfo::exists(choice->path) &&
      prompt.question(text(TextInformation), text(TextReplaceFile), PromptButtons::YesNo) != PromptAnswer::Yes)
    return SaveOrderResult::Declined;
  QString error;
  if (!WriteExportFile(choice->path, bytes, &error)) {
    prompt.error(text(TextInformation), text(TextCannotWrite).arg(QDir::toNativeSeparators(choice->path)) +
                                            QStringLiteral("\n") + error);
    return SaveOrderResult::Failed;
  }
  return SaveOrderResult::Saved;
}

}  // namespace vls::files
