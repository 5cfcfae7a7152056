#pragma once
// The calculation sheet of an order: one film line per order and child order
// with its perimeter, corner, curve and cut lines, priced on two sheets (the
// texture's price and its second price) with formulas for the amounts and
// totals; and the warehouse calculation sheet, the estimate's positions as a
// flat table for a stock program's import.

#include "documents/spreadsheet/documentservices.h"
#include "documents/workorder.h"

#include <QList>
#include <QStringList>

namespace vls::calc {
class MCalcData;
}

namespace vls::documents {

DocumentNames CalcSheetNames(int langIndex);
DocumentNames StockCalcSheetNames(int langIndex);

// The text rows of the calculation sheet, one per estimate line: name, unit,
// price, quantity, kind, second price, quantity x price, quantity x second
// price; numbers with two decimals and a decimal comma ("12,50").
QList<QStringList> CalculationRows(const calc::MCalcData& estimate);

struct CalcSheetContext {
  int langIndex = 0;
  QString dataFolder;
  QString displayedNumber;  // the order list's number: the file name and the heading
  QString orderDate;        // as the program shows it
  QString client;           // the order's customer (company, else name); none: no client row
};

class CEasyCalc {
 public:
  CEasyCalc(bool useExcel, const calc::MCalcData& estimate) : m_useExcel(useExcel), m_estimate(estimate) {}
  // Fills and shows the document; returns the engine's result code. Raises
  // DocumentError (folder, file).
  int Print(const CalcSheetContext& context, const DocumentServices& services);
  QString OutputFile() const { return m_outputFile; }

 private:
  bool m_useExcel;
  const calc::MCalcData& m_estimate;
  QString m_outputFile;
};

// The warehouse calculation sheet: every item print line of the estimate (no
// headings, totals, markups or discounts) from row 2 of the first sheet.
class CScladCalc {
 public:
  CScladCalc(bool useExcel, const calc::MCalcData& estimate) : m_useExcel(useExcel), m_estimate(estimate) {}
  int Print(const CalcSheetContext& context, const DocumentServices& services);
  QString OutputFile() const { return m_outputFile; }

 private:
  bool m_useExcel;
  const calc::MCalcData& m_estimate;
  QString m_outputFile;
};

}  // namespace vls::documents
