#pragma once

// The client base as the clients window and the pickers use it: the add's
// duplicate warning, the delete that keeps the store's own client, and the
// pickers' list read a block at a time. Its statements, the lists, the card
// and the group commands are the client store's (clients/clientstore.h).

#include "clients/admincontext.h"
#include "clients/clientstore.h"

#include "platform/keyedblocks.h"

#include <QHash>
#include <QList>
#include <QString>

namespace vls {
class SqlDialect;
}  // namespace vls

namespace vls::clients {

// The duplicate warning of an add, empty when the nick is no live client's
// name and the company (when given) no live client's company.
QString DuplicateWarning(Database& db, const QString& nick, const QString& company, const TextTable* texts);
// Marks the client deleted; the store client row (id_server 1) stays.
Outcome DeleteClient(Database& db, qint64 idClient);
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
  bool HasRest() const { return m_hasRest; }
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
  // The search whose head was full, whose every key RestKeys reads.
  bool m_hasRest = false;
  PickerKind m_restKind = PickerKind::Clients;
  QString m_restSearch;
};

}  // namespace vls::clients
