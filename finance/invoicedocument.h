#pragma once

// The invoice document and the shipment specification: each order of the
// invoice (specification) as a heading, its estimate lines and its subtotal,
// then the total, its count and words, filled into their templates with the
// requisites on the data sheet.

#include "calc/estimate.h"

#include <QDateTime>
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

// The shipment specification of the specification the shipping tab shows.
class CSpecPrint {
 public:
  CSpecPrint(bool useExcel, const vls::calc::TSchetData& data) : m_useExcel(useExcel), m_data(data) {}
  // `number` and `date` as the shipping tab shows them; `specIndex` names the
  // specification whose first order gives the requisites.
  int Print(vls::Database& db, const vls::documents::DocumentServices& services, const QString& dataFolder,
            int langIndex, bool simplified, int specIndex, const QString& number, const QDateTime& date);
  QString OutputFile() const { return m_outputFile; }

 private:
  bool m_useExcel;
  const vls::calc::TSchetData& m_data;
  QString m_outputFile;
};

}  // namespace vls::finance
