#include "catalog/exchangeimport.h"

#include "catalog/catalogstore.h"

#include "platform/numtext.h"
#include "platform/settings.h"
#include "platform/settingsstore.h"
#include "platform/transaction.h"

#include <QFile>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <functional>

namespace catalog {

namespace {

CatalogImportResult Refused(ExchangeFileProblem problem) {
  CatalogImportResult r;
  r.refused = problem;
  r.error = ExchangeFileProblemText(problem);
  return r;
}

}  // namespace

namespace {

// Empties the catalogue tables and writes the rows `next` hands out, one at a
// time, in one transaction. `shape` is the file checked beforehand (its row
// count paces the progress, its offcut line is taken).
CatalogImportResult ImportRows(vls::Database& db, const ExchangeFile& shape,
                               const std::function<bool(ExchangeRow&)>& next, const ImportProgress& progress) {
  CatalogImportResult result;
  CatalogStore store(db);

  // Keys present in each table. The emptied tables hold only what this run
  // writes; components keep their rows, so their keys are read first.
  QHash<int, QSet<int>> keys;
  int lastPercent = -1;
  int currentLine = 0;
  try {
    vls::Transaction tx(db);
    store.ClearCatalogueTables();
    keys[int(ExchangeTable::Components)] = store.ComponentIds();
    const int total = std::max(1, shape.rowCount);
    ExchangeRow row;
    for (int i = 0; next(row); ++i) {
      currentLine = row.line;
      if (progress) {
        const int percent = std::min(99, int(qint64(i) * 100 / total));
        if (percent != lastPercent) progress(lastPercent = percent);
      }
      if (!row.keyIssue.ok()) {
        result.badLines.append(ImportBadLine{row.line, row.keyIssue, row.text});
        continue;
      }
      QSet<int>& present = keys[int(row.table)];
      const bool exists = !row.key.isNull() && present.contains(row.key.toInt());
      if (exists) {
        if (!row.update.issue.ok()) {
          result.badLines.append(ImportBadLine{row.line, row.update.issue, row.text});
          continue;
        }
        store.UpdateExchangeRow(row.table, row.update.values, row.key);
        ++result.updated;
      } else if (row.insertAllowed) {
        if (!row.insert.issue.ok()) {
          result.badLines.append(ImportBadLine{row.line, row.insert.issue, row.text});
          continue;
        }
        store.InsertExchangeRow(row.table, row.insert.values);
        if (!row.key.isNull()) present.insert(row.key.toInt());
        ++result.inserted;
      } else {
        // A deleted or hidden entry whose key came before in no line: it
        // adds nothing, and the user sees which lines those were.
        // Only the lines a message lists keep their text: a file of many
        // thousands of such lines is read within a few times its size.
        result.badLines.append(ImportBadLine{row.line, ExchangeIssue{ExchangeProblem::NotAdded, -1},
                                             result.badLines.size() < kListedBadLines ? row.text : QString()});
      }
    }
    currentLine = 0;
    tx.commit();
  } catch (const vls::DatabaseError& e) {
    CatalogImportResult failed;
    failed.error = e.reason();
    failed.failure = e;
    failed.failedLine = currentLine;
    return failed;
  }
  if (progress && lastPercent != 100) progress(100);
  if (shape.badOffcutLine > 0) {
    // Listed with the lines left out; the settings keep their values.
    result.badLines.append(
        ImportBadLine{shape.badOffcutLine, ExchangeIssue{ExchangeProblem::OutOfRange, 0}, shape.badOffcutText});
    std::sort(result.badLines.begin(), result.badLines.end(),
              [](const ImportBadLine& a, const ImportBadLine& b) { return a.line < b.line; });
  }
  result.ok = true;
  result.offcut = shape.offcut;
  return result;
}

}  // namespace

CatalogImportResult ImportCatalogExchange(vls::Database& db, const ExchangeFile& file, const ImportProgress& progress) {
  if (const ExchangeFileProblem problem = CheckExchangeFile(file); problem != ExchangeFileProblem::None)
    return Refused(problem);
  qsizetype at = 0;
  ExchangeFile shape = file;
  shape.rows.clear();
  shape.rowCount = int(file.rows.size());
  return ImportRows(
      db, shape,
      [&](ExchangeRow& row) {
        if (at >= file.rows.size()) return false;
        row = file.rows[at++];
        return true;
      },
      progress);
}

CatalogImportResult ImportCatalogExchangeText(vls::Database& db, QStringView text, const ImportProgress& progress) {
  // First only the file's shape, so that a foreign or cut-off file is
  // refused before anything is deleted; then each row is made and written
  // in turn.
  const ExchangeFile shape = ScanExchangeText(text);
  if (const ExchangeFileProblem problem = CheckExchangeFile(shape); problem != ExchangeFileProblem::None)
    return Refused(problem);
  ExchangeReader reader(text);
  return ImportRows(
      db, shape, [&reader](ExchangeRow& row) { return reader.next(row); }, progress);
}

CatalogImportResult ImportCatalogExchangeFile(vls::Database& db, const QString& path, const ImportProgress& progress) {
  QString text;
  {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
      CatalogImportResult failed;
      failed.error = QStringLiteral("%1: %2").arg(path, f.errorString());
      return failed;
    }
    if (f.size() > kMaxExchangeFileBytes) return Refused(ExchangeFileProblem::TooLarge);
    // Read one byte past the limit: a file that grows while it is read, or
    // reports no size, is still caught.
    const QByteArray bytes = f.read(kMaxExchangeFileBytes + 1);
    if (f.error() != QFileDevice::NoError) {
      CatalogImportResult failed;
      failed.error = QStringLiteral("%1: %2").arg(path, f.errorString());
      return failed;
    }
    if (bytes.size() > kMaxExchangeFileBytes) return Refused(ExchangeFileProblem::TooLarge);
    text = DecodeExchangeText(bytes);
  }  // the bytes go before the rows are read: the text is all that stays
  return ImportCatalogExchangeText(db, text, progress);
}

bool ApplyOffcutSettings(const OffcutSettings& offcut, vls::Settings& settings, vls::SettingsStore& store) {
  settings.SObr = offcut.unpaidArea;
  settings.KSObr = offcut.paidShare;
  store.setValue(QStringLiteral("SObr"), vls::FloatToSqlText(offcut.unpaidArea));
  store.setValue(QStringLiteral("KSObr"), vls::FloatToSqlText(offcut.paidShare * 100));
  return store.sync();
}

QString ImportReportText(const CatalogImportResult& result, const QString& heading, const QString& notAddedNote,
                         const QString& moreNote) {
  QString text = heading;
  bool notAdded = false;
  int listed = 0;
  for (const ImportBadLine& b : result.badLines) {
    notAdded = notAdded || b.issue.problem == ExchangeProblem::NotAdded;
    if (++listed <= kListedBadLines || moreNote.isEmpty()) text += QStringLiteral("\n%1: %2").arg(b.line).arg(b.text);
  }
  // A message box of thousands of lines helps no one: the first ones and how many more.
  if (listed > kListedBadLines && !moreNote.isEmpty()) text += u'\n' + moreNote.arg(listed - kListedBadLines);
  if (notAdded && !notAddedNote.isEmpty()) text += QStringLiteral("\n\n") + notAddedNote;
  return text;
}

CatalogImportCounts CountImportedRows(vls::Database& db, const CatalogImportResult& result) {
  CatalogStore store(db);
  CatalogImportCounts counts;
  counts.textures = store.RowCount(ExchangeTable::Faktura);
  counts.colours = store.RowCount(ExchangeTable::Mcolor);
  counts.components = std::max(0, result.inserted + result.updated - counts.textures - counts.colours -
                                      store.RowCount(ExchangeTable::Faktwc) - store.RowCount(ExchangeTable::Catalog));
  return counts;
}

}  // namespace catalog
