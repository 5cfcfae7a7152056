#pragma once

// The invoice document: the invoice the invoices tab shows, each order as a
// heading, its estimate lines and its subtotal, then the invoice total, filled
// into the invoice template with the invoice's requisites on the data sheet.

#include "calc/estimate.h"

#include <QString>

namespace vls {
class Database;
}
namespace vls::documents {
struct DocumentServices;
}

namespace vls::finance {

class CSchetPrint {
 public:
  CSchetPrint(bool useExcel, const vls::calc::TSchetData& data) : m_useExcel(useExcel), m_data(data) {}
  // Fills and shows the document (Russian names in language slot 0, English
  // otherwise); returns the engine's result code. Raises
  // vls::documents::DocumentError and vls::DatabaseError.
  int Print(vls::Database& db, const vls::documents::DocumentServices& services, const QString& dataFolder,
            int langIndex, bool simplified);
  QString OutputFile() const { return m_outputFile; }

 private:
  bool m_useExcel;
  const vls::calc::TSchetData& m_data;
  QString m_outputFile;
};

}  // namespace vls::finance
