#pragma once
// The 1C exchange files: stock balances (compl.xml), incoming batches
// (compin.xml), write-offs (compout.xml) and orders in production
// (zakaz.xml). Each writer reads the order database and the catalogue cache
// and returns its lines; nothing here changes a table.
//
// The period runs from the first day, midnight included, to the day after the
// last day, midnight excluded, so consecutive periods count every row once.
// Dates enter the statements as bound day numbers.

#include "files/accounting/accountinglines.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <optional>

class CDataCatalog;

namespace vls {
class Database;
}

namespace vls::files::accounting {

struct ExchangePeriod {
  std::optional<QDate> first;  // no lower bound when empty
  std::optional<QDate> last;   // no upper bound when empty
};

// Progress of the running file, 0 to 100.
using ExchangeProgress = std::function<void(int percent)>;

// The statements a writer ran (the benchmark prints them).
struct ExchangeStats {
  int statements = 0;
  int orders = 0;  // orders written by OrdersFile
};

AccountingLines StockBalancesFile(Database& db, const CDataCatalog& catalog, const QDate& today,
                                  ExchangeStats* stats = nullptr);
AccountingLines IncomingBatchesFile(Database& db, const CDataCatalog& catalog, const ExchangePeriod& period,
                                    const ExchangeProgress& progress = {}, ExchangeStats* stats = nullptr);
AccountingLines WriteOffsFile(Database& db, const CDataCatalog& catalog, const ExchangePeriod& period,
                              const ExchangeProgress& progress = {}, ExchangeStats* stats = nullptr);
AccountingLines OrdersFile(Database& db, const CDataCatalog& catalog, const ExchangePeriod& period,
                           const ExchangeProgress& progress = {}, ExchangeStats* stats = nullptr);

// The four files, in the order they are written.
inline const QStringList& ExchangeFileNames() {
  static const QStringList names{QStringLiteral("compl.xml"), QStringLiteral("compin.xml"),
                                 QStringLiteral("compout.xml"), QStringLiteral("zakaz.xml")};
  return names;
}

// How a run of the exchange ended: empty `error` on success; otherwise the
// file that failed (empty when the folder itself is the fault) and why.
// `failure` holds the failure itself when the database or the memory failed,
// so the interface words it in its own language (`error` then holds its
// technical text); it is empty when a file could not be written.
struct ExchangeResult {
  QString file;
  QString error;
  std::exception_ptr failure;
  int orders = 0;  // orders in zakaz.xml
  bool ok() const { return error.isEmpty(); }
};

// Runs the four writers in one read-only transaction and writes the files
// into `folder`: each under a temporary name first, then all four renamed
// over the old ones, so a failed run replaces none of them. `progress`
// receives the file number (0 to 3) and the percentage of that file.
// Throws nothing: a database failure is reported with the file it was building.
ExchangeResult RunExchange(Database& db, const CDataCatalog& catalog, const QString& folder,
                           const ExchangePeriod& period, const QDate& today,
                           const std::function<void(int file, int percent)>& progress = {});

// Writes `bytes` to `path` under a temporary name beside it and renames it
// over `path`; false with the reason in *error.
bool WriteFileReplacing(const QString& path, const QByteArray& bytes, QString* error);

}  // namespace vls::files::accounting
