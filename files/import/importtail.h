#pragma once

// The common end of every import: the values a reader made become a new
// order. In this order: the texture, colour and client of the file are bound
// to the local database (asking the user where it lacks them), the part texts
// and the designer program's element records are converted, the values are
// prepared, and then - in one transaction - the client the user asked for is
// created, the order row inserted, numbered and given its identifiers, the
// specification rows re-linked and the pictures stored. Any failure there
// leaves nothing behind: no client row, no order, no advanced counter.

#include "files/import/importchooser.h"
#include "files/import/importvalue.h"

#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class CDataCatalog;

namespace vls {
class Database;
struct Settings;
class TextTable;
}  // namespace vls

namespace vls::files::import {

class ImportChooser;

// The kind of file the values came from, as far as the common steps care.
enum class ImportFileKind {
  OwnOrder,  // the program's own order file (.vlq)
  Designer,  // the designer program's order files (.kq2, .kqa)
  Drawing,   // every other reader (drawings, other programs' files)
};

// The logged-in user and this installation.
struct ImportSession {
  int UserId = 1;
  int UserGroup = 0;
  int FactoryId = 0;  // the user's factory (id_fabrik)
  int RepCode = 0;    // replication code of rows made here
};

struct ImportContext {
  ImportContext(vls::Database& database, vls::Settings& runningSettings, const CDataCatalog& cache,
                ImportChooser& choices)
      : db(database), settings(runningSettings), catalog(cache), chooser(choices) {}

  vls::Database& db;
  vls::Settings& settings;  // modes, numbering, ini flags of the import
  const CDataCatalog& catalog;
  ImportChooser& chooser;
  const vls::TextTable* texts = nullptr;  // Russian texts without a table
  ImportSession session;
  std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };

  // Text `number` of the interface texts, or the Russian `fallback`.
  QString Text(int number, const QString& fallback) const;
  // A row's server key is its own key: the server database without
  // replication, and the local database outside the networked dealer mode.
  // Otherwise new rows wait at 0 for the keys the exchange gives them.
  bool OwnKeyMode() const;
};

// Interface texts of the import.
inline constexpr int TextFileDataErrors = 134;  // "Ошибки данных файла"
inline constexpr int TextInformation = 52;      // "Информация"
inline constexpr int TextUseExistingClient = 1726;
inline constexpr int TextPictureSkipped = 1727;
inline constexpr int TextLinkedOrdersSkipped = 1728;
inline constexpr int TextFileCutShort = 2200;  // "Файл обрезан: он кончается раньше, чем его формат."
inline constexpr int TextDamagedPartOrder = 2201;  // "Заказ части %1 повреждён."
inline constexpr int TextValueDoesNotFit = 2202;   // "Поле «%1»: значение «%2» не подходит."
inline constexpr int TextFileCutOrOutOfRange = 2204;  // "Файл обрезан, или числа в нём вне допустимых пределов."

// Nicks that drawing readers put where a file names no client; never looked
// up, never given to a client.
bool IsPlaceholderNick(const QString& nik);

// ---- binding the file to the local database

// State handed from step to step of one import.
struct ImportState {
  ImportFileKind kind = ImportFileKind::Drawing;
  ImportValueLines lines;
  ImportValue clientName;  // line 97 when the list has it, else null

  // The client step's outcome: a client of the base (its key) or a client to
  // be created with `newClient`.
  int clientKey = 0;                           // id_client of the order's client
  std::optional<ImportClientTexts> newClient;  // created inside the transaction

  // The part texts of the order row.
  ImportValue spayk;             // null but for an own order file
  ImportValue fpoint;            // null but for an own order file
  bool recheckSeamPair = false;  // designer files: the cut finds its seam pair again
};

// Texture and colour: false when the user gave no replacement (the import
// ends without a message).
bool ResolveImportReferences(ImportContext& ctx, ImportState& state);
// The client: false when the user cancelled.
bool ChooseImportClient(ImportContext& ctx, ImportState& state);

// ---- the result

struct ImportOutcome {
  enum class Result {
    Imported,   // a new order exists: `orderId`
    Cancelled,  // a dialog was closed without a choice: nothing, no message
    Refused,    // the values are unusable: text 134 was shown, nothing stored
  };
  Result result = Result::Cancelled;
  int orderId = 0;
  bool clientCreated = false;
  bool recheckSeamPair = false;
  bool picturesRan = false;  // the drawing is loaded again at the end
  QStringList warnings;      // told once the order is stored
  QString reason;            // Refused: why, when known (told after text 134)
};

// Runs the whole common end on `lines`. Database errors throw
// vls::DatabaseError with nothing stored; unusable values give Refused.
ImportOutcome RunImportTail(ImportContext& ctx, ImportFileKind kind, ImportValueLines lines);

}  // namespace vls::files::import
