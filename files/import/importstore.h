#pragma once

// The import's statements: the live textures and colours a file's film is
// bound to or the user picks instead, the clients the client dialog lists and
// the client a file names, the new client row, the pictures an order file
// brings, and what the import reads back of the order it wrote. The writes of
// the order row itself go through the order store (orders/orderstore.h).
// Every function throws vls::DatabaseError when its statement fails.

#include "files/import/importchooser.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>

namespace vls {
class Database;
class RowSet;
class SqlDialect;
}  // namespace vls

namespace vls::files::import {

// ---- textures and colours (`faktura`, `faktwc`, `mcolor`)

// The live textures by name, ties by server key: id_server, name, kpr, sfakt.
vls::RowSet LiveTexturesByName(vls::Database& db);
// The same, ties by row (the measure files' choice lists them so).
vls::RowSet LiveTexturesByNameAndRow(vls::Database& db);
// The live textures a replacement offers: id_server, name, sfakt.
vls::RowSet LiveTextureWidths(vls::Database& db);
// The live colours of a texture (by its server key) by name: id_color, name.
vls::RowSet LiveColoursOfTexture(vls::Database& db, const QVariant& textureId);
// The server key of the texture's live colour of that name, the one under
// `preferredKey` first, then the oldest link; null when it has none.
QVariant ColourOfTextureNamed(vls::Database& db, const QVariant& textureId, const QString& name, int preferredKey);

// ---- clients

// The statement of the client dialog's keys of a search, with its parameters.
QString ImportClientKeysSql(const vls::SqlDialect& dialect, const QString& search, QVariantList* params);
// The offered clients among `keys`, each handed to `each`.
void ReadImportClients(vls::Database& db, const QVariantList& keys, const std::function<void(ImportClientRow)>& each);
// The offered clients under a server key, in the list's order.
QList<ImportClientRow> ImportClientsUnderServerKey(vls::Database& db, int serverKey);
// Which text of a client a file's text is looked for in.
enum class ClientText { Nick, Name };
// The offered clients whose nick or name holds `text`, letter case aside, in
// the list's order.
QList<ImportClientRow> ImportClientsHolding(vls::Database& db, ClientText column, const QString& text);
// The live clients of a nick, oldest first: id_client, id_server, nik, name,
// company, ulica, gorod, email, tel.
vls::RowSet LiveClientsWithNick(vls::Database& db, const QString& nik);

// The new client of an import, each text bound as its column takes it (null
// for none).
struct NewImportClient {
  QVariant nik, name, company, gorod, ulica, tel, email;
  int repCode = 0;
};
// Inserts it as its own original (`id_clientdb`); returns its id_client.
int InsertImportClient(vls::Database& db, const NewImportClient& client);

// ---- the order written

// What numbering reads of the new order: nik, name, company, id_client,
// numzak, prim, fmultfakt.
vls::RowSet ImportedOrderNaming(vls::Database& db, int orderId);
// The order's date (`zakdate`), null when it has none.
QVariant ImportedOrderDate(vls::Database& db, int orderId);
// The order's drawing text (`bform`).
QString ImportedOrderDrawing(vls::Database& db, int orderId);
// The order's specification rows take its server key.
void LinkSpecificationRows(vls::Database& db, int orderId, int serverKey);

// ---- pictures (`vlnimage`)

// The pictures under a server key, oldest first: id_image, md5.
vls::RowSet PicturesUnderServerKey(vls::Database& db, int serverKey);
// A new local picture of the file's name (cut to 100); returns its id_image.
int InsertImportedPicture(vls::Database& db, const QString& fileName, const QByteArray& jpeg);

}  // namespace vls::files::import
