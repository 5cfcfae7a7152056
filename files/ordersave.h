#pragma once
// The save command of the current order: the save dialog (proposed name from
// the order's client name and displayed number, started in the order-file
// folder or the user's data folder), the overwrite question, then the
// positions copy renewed and the scrambled order file written. A file that cannot be
// written is reported with its path.

#include "files/orderfile.h"
#include "texts/textid.h"
#include "files/textids.h"

#include <QString>

#include <functional>

namespace vls {
class Database;
class Prompt;
}  // namespace vls

namespace vls::files {

struct SaveOrderRequest {
  int orderId = 0;
  QString clientName;  // the order list's name of the order
  QString number;      // its displayed number (verszak)
  QString folder;      // where the dialog starts
};

enum class SaveOrderResult { Saved, Cancelled, Declined, Failed };

// Texts of the interface by number.
using TextLookup = std::function<QString(vls::TextId)>;

// Numbers of the texts the file commands show.
namespace filetext {
inline constexpr vls::TextId Information{52};
inline constexpr vls::TextId Panel{160};
inline constexpr vls::TextId ReplaceFile{917};
inline constexpr vls::TextId ExportFilterAll{1068};
inline constexpr vls::TextId ExportFilterPanels{1069};
inline constexpr vls::TextId OrderFileFilter{618};  // the filter of the order file save dialog
inline constexpr vls::TextId CannotWrite{1712};
inline constexpr vls::TextId OrderFileWritten{2626};            // the status line after the save
inline constexpr vls::TextId SavedToFile = txt::SavedToFile;    // the status line after an export
inline constexpr vls::TextId SavedToFiles = txt::SavedToFiles;  // the same for several files
inline constexpr vls::TextId NothingToSaveBeforeCut = txt::NothingToSaveBeforeCut;
}  // namespace filetext

// The file name an order goes out under, saved or mailed: the order's client
// name and displayed number (the number alone when it is the name or begins
// with the name and "-"), made safe for a file name ("order" when both are
// empty), with ".vlq".
QString OrderFileName(const QString& clientName, const QString& number);

// Runs the write of the order's rows (the positions copy renewed) as one
// action on the order; false when it failed (and was told).
using OrderAction = std::function<bool(const std::function<void()>& write)>;

// `written` receives the path of the file written (set only when saved). The
// questions come first; the renewal of the positions copy runs through
// `asAction` when given, else alone (a database failure then throws).
SaveOrderResult SaveOrderFile(Database& db, Prompt& prompt, const TextLookup& text, const OrderFileOptions& options,
                              const SaveOrderRequest& request, QString* written = nullptr,
                              const OrderAction& asAction = {});

}  // namespace vls::files
