#pragma once

// What every step of an import shares: the kind of file the values came
// from, the database, settings and choices of the running program, and the
// state one step hands to the next.

#include "files/import/importchooser.h"
#include "files/import/importvalue.h"
#include "images/textids.h"
#include "files/import/textids.h"

#include <QDateTime>
#include <QString>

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
  // Runs the import's writes (`writes`, which throw on a failure) as the
  // user's action, in one transaction, and tells their failure; false then.
  // Empty: they run in a transaction of their own and a failure is thrown.
  std::function<bool(const std::function<void()>& writes)> runWrites;

  // Text `number` of the interface texts, or the Russian `fallback`.
  QString Text(vls::TextId id, const QString& fallback) const;
  // A row's server key is its own key: the server database without
  // replication, and the local database outside the networked dealer mode.
  // Otherwise new rows wait at 0 for the keys the exchange gives them.
  bool OwnKeyMode() const;
};

// Interface texts of the import.
inline constexpr TextId TextFileDataErrors = txt::BadDataFile;  // "Ошибки данных файла"
inline constexpr TextId TextInformation = txt::Information;     // "Информация"
inline constexpr TextId TextUseExistingClient = txt::ClientAlreadyDatabaseUse;
inline constexpr TextId TextPictureSkipped = txt::PicturesOrderNotLoaded;
inline constexpr TextId TextLinkedOrdersSkipped = txt::LinkedOrdersFileNot;
inline constexpr TextId TextFileCutShort =
    txt::FileCutShortEnds;  // "Файл обрезан: он кончается раньше, чем его формат."
inline constexpr TextId TextDamagedPartOrder = txt::PartOrderDamaged;  // "Заказ части %1 повреждён."
inline constexpr TextId TextValueDoesNotFit = txt::FieldValueDoesNot;  // "Поле «%1»: значение «%2» не подходит."
inline constexpr TextId TextBadCornerCoordinates =
    txt::CornerCoordinatesFileNot;  // the corners are no numbers within the drawing's reach
inline constexpr TextId TextFileNotLoaded =
    txt::OrderNotLoadedFile;  // a refusal without a reason of its own: what to do
inline constexpr TextId TextFileCutOrOutOfRange =
    txt::FileCutShortNumbers;  // "Файл обрезан, или числа в нём вне допустимых пределов."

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

}  // namespace vls::files::import
