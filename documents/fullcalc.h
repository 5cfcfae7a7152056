#pragma once
// The full calculation of an order: its estimate's print lines (headings,
// positions, markups and discounts, totals) under a heading with the order's
// number and dates, and the order's requisites on the data sheet.

#include "documents/spreadsheet/documentservices.h"
#include "documents/workorder.h"

namespace vls {
class Database;
}
namespace vls::calc {
class MCalcData;
}

namespace vls::documents {

DocumentNames FullCalcNames(int langIndex);

struct FullCalcContext {
  int langIndex = 0;
  QString dataFolder;
  QString displayedNumber;  // the order list's number: the file name and the heading
  QString orderDate;        // as the program shows it
  QString planDate;         // the planned production date, as shown
  int idServer = 0;         // the order's server identifier (0: never uploaded, no requisites)
};

class CFullCalc {
 public:
  CFullCalc(bool useExcel, const calc::MCalcData& estimate);
  // Fills and shows the document; returns the engine's result code. Raises
  // DocumentError (folder, file) and vls::DatabaseError.
  int Print(Database& db, const FullCalcContext& context, const DocumentServices& services);
  QString OutputFile() const { return m_outputFile; }

 private:
  bool m_useExcel;
  const calc::MCalcData& m_estimate;
  QString m_outputFile;
};

}  // namespace vls::documents
