#pragma once

// The spreadsheet export of the order-state lists: the listed rows go into a
// copy of the list's template (ours, .xlsx), written in the user's data
// folder under a name of its own and opened with the desktop's program.
//
//   defect inspection  7 columns from A3, no header row of ours
//   contracts          the chosen columns: titles in row 2, records from row 3
//   orders state       19 columns from A5 and a totals row under them
//
// Values keep their kind: numbers as numbers, dates as dates, texts as texts;
// the area, perimeter and sum of the orders state count an empty field as 0.
// Every written cell, the totals row included, gets a border.

#include "orders/statelists.h"

#include <QList>
#include <QString>

#include <functional>

namespace vls::documents {
struct DocumentServices;
}

namespace vls::orders {

// The rows of a long export as they are read, so that a whole history is
// written without being held, and how the export tells its way.
class StateListRowStream {
 public:
  // Hands every row to `take` as it reads it.
  virtual void EachRow(const std::function<void(const StateListRow&)>& take) = 0;
  // Asked every few rows: true stops the export, no file is written and the
  // result is empty.
  virtual bool Cancelled() { return false; }
  // The share of the rows written so far (0..100, of the totals' count),
  // told every few rows.
  virtual void Progress(int percent) {}

 protected:
  ~StateListRowStream() = default;
};

struct StateListExportInput {
  const StateListConfig* config = nullptr;
  QList<StateListRow> rows;
  // When set, the rows instead, with the export's Cancel and progress.
  StateListRowStream* stream = nullptr;
  StateListTotals totals;
  // Contracts: the chosen grid columns in grid order (an empty list leaves
  // the copy unchanged). Ignored by the other lists.
  QList<int> chosenColumns;
  int langIndex = 0;   // 0 Russian; any other takes the English template
  QString dataFolder;  // the user's data folder
  QString currency;    // the money column's text in the titles
  QDateTime stamp;     // part of the file name
};

// The template file of the list in the language (found through the services'
// folders: the user's own first).
QString StateListTemplate(const StateListConfig& config, int langIndex);

// The base name of the export's file in the interface language (Russian in
// slot 0, English in every other): "заказы"/"orders", "договоры"/"contracts",
// "брак"/"defects".
QString StateListExportName(const StateListConfig& config, int langIndex);

// The grid columns a list exports, in sheet column order.
QList<int> ExportedColumns(const StateListConfig& config, const QList<int>& chosen);

// Writes the export and returns the file's path. Throws
// vls::documents::DocumentError with the path when the template is missing or
// unreadable or the file cannot be written; returns an empty path when
// `cancelled` stopped it. The file appears only when whole. Does not open it.
QString WriteStateListExport(const StateListExportInput& input, const vls::documents::DocumentServices& services);

}  // namespace vls::orders
