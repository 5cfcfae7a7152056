#pragma once

// The client base (`client`) and its groups (`clgroup`): the clients window's
// list with its search and sorting, the add, save and delete commands, the
// group commands, and the pickers' lists. A client added here takes its own
// key as its server identifier and keeps the typed nick in `nik` (and
// `name`), so the pickers find it at once. Every write marks its row for
// upload; keys come from the insert.

#include "clients/admincontext.h"

#include "platform/keyedblocks.h"
#include "platform/rowset.h"
#include "platform/schema/tablecolumn.h"

#include <QHash>
#include <QList>
#include <QString>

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

// The duplicate warning of an add, empty when the nick is no live client's
// name and the company (when given) no live client's company.
QString DuplicateWarning(Database& db, const QString& nick, const QString& company, const TextTable* texts);
// Adds a live client with `nick` as nick and name, in group `groupId` (0:
// none; group 5 makes a private person). Apostrophes are dropped. Returns
// its id_client. It is known at once by its identifier (orders/clientkeys.h)
// and marked for the exchange.
qint64 AddClient(const AdminContext& ctx, const QString& nick, const QString& company, int groupId);
// Marks the client deleted; the store client row (id_server 1) stays.
Outcome DeleteClient(Database& db, qint64 idClient);
// Whether the client row is the store's own (id_server 1), which is never deleted.
bool IsStoreClient(Database& db, qint64 idClient);

// The client identifier fix-up, where the database does not number clients
// itself (see AdminContext::numbersItself): every changed client without a
// server identifier takes its own key as one, then every changed client is
// marked unchanged. One transaction; elsewhere it does nothing.
void FixClientIds(const AdminContext& ctx);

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

// The picker's list as the database gives it, in the order and with the
// clients of PickerClients / DealerPickerClients. A large office's base is
// tens of thousands of clients: each search reads only the keys of the
// clients found, in the list's order, and the rows are read by their keys a
// block at a time as the list shows them. Reads throw vls::DatabaseError.
class PickerClientList {
 public:
  explicit PickerClientList(Database& db) : m_db(db) {}

  // Reads the keys of the clients `search` finds (empty: every client of
  // `kind`): the clients whose shown name or name holds the text. A search
  // reads the keys of its first screens alone (kHeadKeys), walking the
  // list's index in its order; the rest come when the list is scrolled past
  // them (RestKeys).
  void Find(PickerKind kind, const QString& search = QString());
  // Whether keys of the last search beyond those read are left to read.
  bool HasRest() const { return !m_rest.isEmpty(); }
  // Every key of the last search (id_client and id_server, in the list's
  // order), read now; TakeKeys puts them in place of the keys read before,
  // which they begin with unless the base changed.
  struct Keys {
    QList<int> clients;
    QList<int> servers;
  };
  Keys RestKeys();
  void TakeKeys(Keys keys);
  // An empty list (after a failed read), until the next Find.
  void Clear();
  int Count() const { return m_list.Count(); }
  int KeyAt(int row) const { return m_list.KeyAt(row); }
  // The first row of the client with `serverId`; -1 when the list lacks it.
  int RowOfServerId(int serverId) const { return serverId == 0 ? -1 : int(m_servers.indexOf(serverId)); }
  // The client of a row (0 <= row < Count()), its block read when needed.
  const PickerClient& At(int row);
  // The client of a row read anew, by itself: what a choice takes.
  const PickerClient& Reread(int row);

  // The statement of the keys (id_client, id_server) of a search, with its parameters.
  static QString KeysSql(const SqlDialect& dialect, PickerKind kind, const QString& search, QVariantList* params);
  // How many keys a search reads first.
  static constexpr int kHeadKeys = 256;

 private:
  // Reads the live rows of `keys` into `into` by id_client.
  void Read(const QVariantList& keys, QHash<int, PickerClient>& into);
  Database& m_db;
  KeyedBlocks<PickerClient> m_list;  // by id_client, in the list's order
  QList<int> m_servers;              // id_server of each key, as the keys were read
  QString m_rest;                    // the statement of every key of a search whose head was full
  QVariantList m_restParams;
};

}  // namespace vls::clients
