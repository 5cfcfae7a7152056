#pragma once
// The order XML that other programs read: every `zakaz` row with one server
// identifier, with its number, client, contract and the figures of its cut
// layout, as UTF-16 text lines joined with CR LF.

#include "files/accounting/accountinglines.h"
#include "texts/textid.h"

#include <QString>

#include <functional>

namespace vls {
class Database;
}

namespace vls::files::accounting {

struct OrderXmlOptions {
  int nDigit = 1;                            // decimals of the art-print area
  double artPrintArea = 0;                   // the art-print area of the drawing loaded in the main window
  std::function<QString(vls::TextId)> text;  // the interface texts (harpoon kinds 414 to 416)
  // The order XML file of the per-order 1C export: the number from `numzaks`
  // instead of `numzak`, and the texture and colour (names and keys) after `fio`.
  bool oneCFile = false;
  QString texture;  // the texture's plain name; empty when not in the catalogue
  QString colour;   // the colour's name; empty when it or the texture is not in the catalogue
};

// The lines for every order row whose `id_server` is `serverId`, numbered
// from 1 in the database's order; throws vls::DatabaseError.
AccountingLines OrderXmlLines(Database& db, qint64 serverId, const OrderXmlOptions& options);

// The lines of the order XML file of the per-order 1C export: the one order
// row with the local key `idZakaz` (options.oneCFile is taken as set).
AccountingLines OrderXmlFileLines(Database& db, qint64 idZakaz, OrderXmlOptions options);

// The text of OrderXmlLines, each line followed by CR LF; empty while the
// program's start-up is not complete.
QString OrderToXml(Database& db, qint64 serverId, const OrderXmlOptions& options, bool startupComplete);

}  // namespace vls::files::accounting
