#pragma once
// Every statement the drawing build reads with, in one place: the drawing
// columns of an order row, the rows of a joined ceiling's part orders and
// the names of the pictures its elements show. The build writes back to the
// order row through the typed writes (OrderDrawingStore, orderrow.h).
// Values reach SQL only as bound parameters; failures throw
// vls::DatabaseError.
// Its statements are in construct/cut/figurestore.cpp with the subsystem's others.

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace vls {
class Database;
class RowSet;
}  // namespace vls

namespace vls::drawing {

// The drawing columns of the order row with this key (OrderDrawingRowOf
// reads them); empty when there is none.
vls::RowSet ReadDrawingColumns(vls::Database& db, qint64 idZakaz);

// The rows of the part orders named by their local keys or their server ids,
// in key order, with the columns ReadPartOrders reads (partorders.h); at
// least one key.
vls::RowSet ReadPartOrderColumns(vls::Database& db, const QList<qint64>& localKeys, const QList<qint64>& serverIds);

// What names a part order's ceiling: its server id, its part mark and its
// number with the number's text (`id_server`, `partm`, `numzak`, `numzaks`);
// empty when no row has the key.
vls::RowSet ReadPartOrderNumber(vls::Database& db, qint64 partOrderId);
// The ceilings divided into parts under a number and its text (a null text
// as the empty one), not deleted: their key, parts' record and area
// (`id_zakaz`, `fpoint`, `sopl`).
vls::RowSet ReadCeilingsOfNumber(vls::Database& db, const QVariant& number, const QString& numberText);

// The file name of the live art-print picture (vlnimage, by id_image) or
// apply picture (applyimage, by id_server); nothing when there is none.
std::optional<QString> ReadArtPrintName(vls::Database& db, int idImage);
std::optional<QString> ReadApplyName(vls::Database& db, int idServer);

}  // namespace vls::drawing
