#pragma once
// The order XML that other programs read: every `zakaz` row with one server
// identifier, with its number, client, contract and the figures of its cut
// layout, as UTF-16 text lines joined with CR LF.

#include "files/accounting/accountinglines.h"

#include <QString>

#include <functional>

namespace vls {
class Database;
}

namespace vls::files::accounting {

struct OrderXmlOptions {
  int nDigit = 1;             // decimals of the art-print area
  double artPrintArea = 0;    // the art-print area of the drawing loaded in the main window
  std::function<QString(int number)> text;  // the interface texts (harpoon kinds 414 to 416)
};

// The lines for every order row whose `id_server` is `serverId`, numbered
// from 1 in the database's order; throws vls::DatabaseError.
AccountingLines OrderXmlLines(Database& db, qint64 serverId, const OrderXmlOptions& options);

// The text of OrderXmlLines, each line followed by CR LF; empty while the
// program's start-up is not complete.
QString OrderToXml(Database& db, qint64 serverId, const OrderXmlOptions& options, bool startupComplete);

}  // namespace vls::files::accounting
