#pragma once

// The documents of a shipment, filled from the shipping specification shown
// on the shipping tab and the estimates of its contents: the ceiling and the
// components delivery notes, the invoice-factura and the TORG-12 waybill.

#include "calc/estimate.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace vls {
class Database;
}
namespace vls::documents {
struct DocumentServices;
}

namespace vls::finance {

enum class ShippingDocument { CeilingNote = 1, ComponentsNote = 2, InvoiceFactura = 3, Torg12 = 4 };

// What the shipping tab shows of the specification when a document is made.
struct ShippingDocumentInput {
  int specIndex = 0;
  int clientServerId = 0;
  QString clientName;
  QString waybillNumber;
  QDateTime waybillDate;
  QString sfNumber;
  QDateTime sfDate;
  bool simplified = false;
  QString dataFolder;
};

// The row table of a document (eleven texts a row) and its item count and sum.
struct ShippingDocumentRows {
  QList<QStringList> rows;
  int items = 0;
  double sum = 0;
};
ShippingDocumentRows BuildShippingRows(ShippingDocument kind, const vls::calc::TSchetData& data, bool simplified,
                                       const QString& squareMetres);

class CNakladPotPrint {
 public:
  CNakladPotPrint(bool useExcel, const vls::calc::TSchetData& data, ShippingDocument kind)
      : m_useExcel(useExcel), m_data(data), m_kind(kind) {}
  // Fills and shows the document; returns the engine's result code. Raises
  // vls::documents::DocumentError (folders, files) and vls::DatabaseError.
  int Print(vls::Database& db, const ShippingDocumentInput& input, const vls::documents::DocumentServices& services);
  QString OutputFile() const { return m_outputFile; }

 private:
  bool m_useExcel;
  const vls::calc::TSchetData& m_data;
  ShippingDocument m_kind;
  QString m_outputFile;
};

}  // namespace vls::finance
