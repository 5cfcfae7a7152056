#pragma once
// Replaces the local catalogue with the content of a catalogue exchange text.
//
// Empties faktwc, mcolor, faktura and catalog (real deletions), then runs the
// rows of the file in order: a row whose key was already written updates that
// row, any other row is inserted when its status allows. Components are not
// emptied: their rows are updated by id_comp or added. Every value is bound;
// canupdate is neither set nor cleared.
//
// Before anything is deleted the file is checked (CheckExchangeFile): an empty,
// foreign or cut-off file, or one larger than kMaxExchangeFileBytes, is refused
// with a message and the catalogue stays as it is.
//
// The whole run is one transaction: when a statement fails in the database (or
// the file cannot be read) nothing changes and the result says where and
// keeps the database's failure. A line whose values cannot be stored, and a
// line whose status adds no row (ExchangeProblem::NotAdded), is left out, the
// rest is imported, and the line is listed in the result with its number.

#include "catalog/exchangeparser.h"
#include "platform/databaseerror.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace vls {
class Database;
class SettingsStore;
struct Settings;
}  // namespace vls

namespace catalog {

struct ImportBadLine {
  int line = 0;  // 1-based
  ExchangeIssue issue;
  QString text;  // the line as read
};

struct CatalogImportResult {
  bool ok = false;  // false: nothing was changed; error says why
  QString error;    // the file's own failure, or the database's words (without the statement)
  // The database's failure, with its statement for the log: what the user
  // is told is worded from it (a full disk says so).
  std::optional<vls::DatabaseError> failure;
  ExchangeFileProblem refused = ExchangeFileProblem::None;  // the file was refused unread by the database
  int failedLine = 0;                                       // the line whose statement failed, 0 when none
  QList<ImportBadLine> badLines;
  std::optional<OffcutSettings> offcut;  // to apply after a successful run
  int inserted = 0;
  int updated = 0;
};

// Called with 0..100 as the lines are worked through.
using ImportProgress = std::function<void(int percent)>;

CatalogImportResult ImportCatalogExchange(vls::Database& db, const ExchangeFile& file,
                                          const ImportProgress& progress = {});
// The decoded text of an exchange file: read twice, its shape first, then
// row by row, so that memory stays a small multiple of the file's size.
CatalogImportResult ImportCatalogExchangeText(vls::Database& db, QStringView text, const ImportProgress& progress = {});
CatalogImportResult ImportCatalogExchangeFile(vls::Database& db, const QString& path,
                                              const ImportProgress& progress = {});

// Takes over the offcut settings of a successful run: the running values
// (SObr in square metres, KSObr as a fraction) and the stored texts (SObr, and
// KSObr in percent). False when the store cannot be written.
bool ApplyOffcutSettings(const OffcutSettings& offcut, vls::Settings& settings, vls::SettingsStore& store);

// What a run stored, from the rows the tables hold after it: the textures,
// colours, links and catalogues are emptied and filled by the run; the rest
// of its inserted and updated rows went to the components (never below 0).
struct CatalogImportCounts {
  int textures = 0;
  int colours = 0;
  int components = 0;
};
CatalogImportCounts CountImportedRows(vls::Database& db, const CatalogImportResult& result);

// The message shown after a run with bad lines: the heading (text 152 of the text
// table) followed by one line per bad line, "<number>: <line as read>", up
// to kListedBadLines of them and then `moreNote` with the count of the rest
// ("%1"), and `notAddedNote` after them when a line was left out for its status.
inline constexpr int kListedBadLines = 50;
QString ImportReportText(const CatalogImportResult& result, const QString& heading,
                         const QString& notAddedNote = QString(), const QString& moreNote = QString());

}  // namespace catalog
