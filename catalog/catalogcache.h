#pragma once
// Fills the in-memory catalogue from the catalogue tables and from the client
// table. The main window calls LoadCatalogCache after the login, after the cloud
// download and after the catalogue exchange import, and LoadClientCache after the
// login, after a new order and after the clients window closes.
//
// Both throw vls::DatabaseError when a statement fails; the catalogue then holds
// what was added so far. No finding of the checks stops a load: findings go to
// CDataCatalog::CheckReport().

#include "catalog/datacatalog.h"
#include "catalog/pickers.h"
#include "platform/databaseerror.h"
#include "platform/togetherread.h"

#include <exception>
#include <vector>

namespace vls {
class Database;
}  // namespace vls

namespace catalog {

// Clears and refills catalogs, colours, textures and links, running the checks as
// they load. Returns the catalog picker items: entry 0 (allCatalogsText, text
// 1531 of the text table) first, then the live catalogs by name. Every catalog,
// whatever its status, is in the catalogue; entry 0 is catalog 0 there.
// `alongside`: reads of the caller's own, sent in the same trip after the
// catalogue's four. A failure of one of them is put in `alongsideFailure`
// (thrown when it is null), with the catalogue filled whole.
PickerItems LoadCatalogCache(vls::Database& db, CDataCatalog& data, const QString& allCatalogsText,
                             std::vector<vls::TogetherRead> alongside = {},
                             std::exception_ptr* alongsideFailure = nullptr);

// Refills the clients: entry 0 (a single blank) first, then the live clients with
// a server identifier that are not a store, by nick, leaving out those whose name
// does not sort after a single blank. Returns the client box items in the same
// order as the catalogue's clients (the id of each item is the client's id_server).
PickerItems LoadClientCache(vls::Database& db, CDataCatalog& data);

}  // namespace catalog
