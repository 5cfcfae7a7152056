#pragma once

// The statements of the client base (`client`) and its groups (`clgroup`):
// the clients window's list with its search and sorting, a client's card,
// the add, delete and identifier fix-up, the group commands, and the
// pickers' lists, keys and rows. A client added here takes its own key as
// its server identifier and keeps the typed nick in `nik` (and `name`), so
// the pickers find it at once. Every write marks its row for upload; keys
// come from the insert.

#include "clients/admincontext.h"

#include "platform/rowset.h"
#include "platform/schema/tablecolumn.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <functional>
#include <optional>

namespace vls {
class RowReader;
class SqlDialect;
}  // namespace vls

namespace vls::clients {

// ---- the clients window's list (live clients only)
// The lists' rows hold the client's columns and two names they compute: the
// name a picker shows (the nick, else the name, else the company) and the
// name the clients window lists (the name, else the nick, else the company).
inline constexpr records::Column<QString> kShownName{u"shown"};
inline constexpr records::Column<QString> kListedName{u"listed"};
enum class ClientSearchMode { None = -1, ByClient = 0, ByCompany = 1 };
// The search: an empty text lists every client by name; by client: names
// beginning with the text, by nick; by company: companies beginning with it,
// by name.
RowSet SearchClients(Database& db, ClientSearchMode mode, const QString& text);
// The list as opened: every live client by nick.
RowSet ClientsByNick(Database& db);
// A title click: every live client by name (column 0) or company (column 1).
RowSet ClientsSorted(Database& db, int column);

// The card of one client.
struct ClientCard {
  QString name;
  QString company;
  QString ulica;
  QString gorod;
  QString tel;
  QString email;
  QString telmob;
  int numzak = 0;
  int id_clgroup = 0;
  friend bool operator==(const ClientCard&, const ClientCard&) = default;
};
ClientCard LoadClientCard(Database& db, qint64 idClient);
// Writes the card and marks the client for upload.
void SaveClientCard(Database& db, qint64 idClient, const ClientCard& card);

// Adds a live client with `nick` as nick and name, in group `groupId` (0:
// none; group 5 makes a private person). Apostrophes are dropped. Returns
// its id_client. It is known at once by its identifier (orders/clientkeys.h)
// and marked for the exchange.
qint64 AddClient(const AdminContext& ctx, const QString& nick, const QString& company, int groupId);
// Marks the client deleted (the store client row is the caller's to keep).
void MarkClientDeleted(Database& db, qint64 idClient);
// Whether the client row is the store's own (id_server 1), which is never deleted.
bool IsStoreClient(Database& db, qint64 idClient);

// A typed text of the client row as it is stored: without apostrophes, cut
// to its column.
QString StoredClientText(QAnyStringView column, const QString& typed);
// How many live clients are named `name`, and how many have `company` as
// their company (texts as an add stores them).
int LiveClientsNamed(Database& db, const QString& name);
int LiveClientsOfCompany(Database& db, const QString& company);

// The client identifier fix-up, where the database does not number clients
// itself (see AdminContext::numbersItself): every changed client without a
// server identifier takes its own key as one, then every changed client is
// marked unchanged. One transaction; elsewhere it does nothing.
void FixClientIds(const AdminContext& ctx);

// ---- the automation service
// The live clients other programs are given (id_server, nik, name, company)
// by server identifier; the dealer's own row only once it names someone.
RowSet ServiceListedClients(Database& db);
// What a new order made for another program takes of its client (id_client,
// id_server, cod, nik, company, name, ulica, dom, gorod, postind, strana,
// email, tel, telmob, faks, prim, idopl, idotgr, idprice), by its server
// identifier.
RowSet ClientForServiceOrder(Database& db, int clientServerId);

// ---- client groups
struct ClientGroup {
  qint64 id_index = 0;
  int id_clgroup = 0;
  QString name;
};
// Live groups by name; the add dialog's groups in table order.
QList<ClientGroup> LiveClientGroups(Database& db, bool byName = true);
bool GroupNameTaken(Database& db, const QString& trimmedName);
// Returns the new group's id_clgroup (its own key).
int AddClientGroup(Database& db, const QString& name);
void RenameClientGroup(Database& db, int groupId, const QString& name);
void DeleteClientGroup(Database& db, int groupId);

// ---- pickers
// Clients a picker offers: live, not the store row, by the name shown;
// `search` non-empty: the clients whose shown name or name contains it.
RowSet PickerClients(Database& db, const QString& search = QString());
// The account dialog's dealer choice: live clients with a server identifier.
RowSet DealerPickerClients(Database& db);

// Which clients a picker list offers: those of PickerClients, or those of
// DealerPickerClients.
enum class PickerKind { Clients, Dealers };

// A client of a picker list. `found` is false for a client deleted since the
// list read its key: it is shown empty and cannot be chosen.
struct PickerClient {
  int id_server = 0;
  QString shown;  // the name the list shows (the nick, else the name, else the company)
  QString company;
  QString ulica;
  bool found = true;
};

// The keys (id_client, id_server) of the clients a picker list offers for
// `search` (empty: every client of `kind`), in the list's order, read from
// the list's index, at most `limit` of them when one is given.
void ReadPickerKeys(Database& db, PickerKind kind, const QString& search, std::optional<int> limit,
                    const std::function<void(RowReader&)>& rows);
// That statement (without a limit) with its parameters, for the tests that
// read its plan.
QString PickerKeysSql(const SqlDialect& dialect, PickerKind kind, const QString& search, QVariantList* params);
// The live clients of `keys` (id_client), each with its id_client; a client
// deleted meanwhile is not read.
void ReadPickerClients(Database& db, const QVariantList& keys, const std::function<void(int, PickerClient)>& each);

}  // namespace vls::clients
