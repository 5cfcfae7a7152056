#pragma once
// The statements of the print tab: the print parameters (`printpar`, written
// through its typed columns) and what the order's sheets read of the
// database: the order row, the names of its texture, colour and manager, the
// clients a header may show, the film colours' values and the stored logos.
// Nothing here writes but SavePrintParams.

#include "print/printparams.h"

#include <QString>
#include <QtGlobal>

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace vls {
class Database;
class RowSet;
}  // namespace vls

namespace vls::print {

// Every row of the print parameters by id_par.
std::map<int, PrintParRow> ReadPrintParams(vls::Database& db);
// One row; an empty row with that id when the table has none.
PrintParRow ReadPrintParRow(vls::Database& db, int idPar);
// Whether any sheet is marked for the print pack (`line5` above 0).
bool AnySheetInPack(vls::Database& db);
// Writes every change in one transaction (everything or nothing).
void SavePrintParams(vls::Database& db, const std::vector<PrintParChange>& changes);

// The whole order row of `orderId`; empty when there is none.
vls::RowSet SheetOrderRow(vls::Database& db, qint64 orderId);
// The name of the user `idMan`, also one deleted since (a live row first).
QString ManagerName(vls::Database& db, qint64 idMan);
// The name of the texture / colour of that server id; empty for none or 0.
QString TextureName(vls::Database& db, qint64 idServer);
QString ColourName(vls::Database& db, qint64 idServer);
// The value (`cod`) of the live colour of that server id.
std::optional<qint64> LiveColourCode(vls::Database& db, qint64 idServer);
// Every colour's server id and value, in the order of the colours' keys.
std::vector<std::pair<int, int>> ColourCodesByKey(vls::Database& db);
// The client rows a sheet header may show: the own row (server id 1) and the
// order's client `clientId`.
vls::RowSet SheetClientRows(vls::Database& db, qint64 clientId);
// The dealer-details rows (`client_s`).
vls::RowSet DealerDetailsRows(vls::Database& db);

}  // namespace vls::print
