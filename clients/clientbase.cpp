/*
 * Puts the rules of adding and deleting, and the picker's block reading, on top of the client
 * store's statements. The picker holds its keys in m_list and their id_server values in m_servers;
 * both are always replaced together, so that a row number means the same client in each. Find
 * fills them, a search with at most kHeadKeys keys, RestKeys reads the whole result without
 * changing the list, and TakeKeys puts it in place. At and Reread fetch the rows themselves by
 * key.
 */
#include "clients/clientbase.h"

#include "platform/rowreader.h"
#include "platform/transaction.h"
#include "clients/textids.h"

namespace vls::clients {

QString DuplicateWarning(Database& db, const QString& nickTyped, const QString& companyTyped, const TextTable* texts) {
  // Compared as the add would store them.
  const QString nick = StoredClientText(u"name", nickTyped);
  const QString company = StoredClientText(u"company", companyTyped);
  QString message;
  if (LiveClientsNamed(db, nick) > 0)
    message = nick + u'\n' + TextOr(texts, txt::AlreadyDefined, "\n уже определен\n") + u'\n';
  // An empty company is not looked up, since it would match the clients stored without one.
  if (!company.isEmpty() && LiveClientsOfCompany(db, company) > 0)
    message += QStringLiteral("- ") + company + u'\n' +
               TextOr(texts, txt::ClientAlreadyDefined, "\n - клиент уже определен в базе\n") + u'\n';
  return message;
}

Outcome DeleteClient(Database& db, qint64 idClient) {
  Transaction tx(db);
  // The refusal leaves before anything is written. It is decided by id_server, so the caller may
  // pass the id_client as it is.
  if (IsStoreClient(db, idClient)) return Refusal{1780, "Невозможно удалить клиента!"};
  MarkClientDeleted(db, idClient);
  tx.commit();
  return std::nullopt;
}

QString PickerClientList::KeysSql(const SqlDialect& dialect, PickerKind kind, const QString& search,
                                  QVariantList* params) {
  return PickerKeysSql(dialect, kind, search, params);
}

void PickerClientList::Find(PickerKind kind, const QString& search) {
  QList<int> keys;
  QList<int> servers;
  const auto take = [&](RowReader& r) {
    while (r.next()) {
      keys.append(r.intAt(0));
      servers.append(r.intAt(1));
    }
  };
  m_hasRest = false;
  m_restSearch.clear();
  // Every list comes from its index in its order, which sorts nothing: a
  // sort of the clients a common letter finds went to disk on the server.
  // A search reads its first screens' keys alone.
  if (search.isEmpty()) {
    ReadPickerKeys(m_db, kind, search, std::nullopt, take);
  } else {
    ReadPickerKeys(m_db, kind, search, kHeadKeys, take);
    // A full head may or may not have more behind it: with exactly 256 matches the flag is set
    // too, and RestKeys then finds the same 256.
    if (keys.size() >= kHeadKeys) {
      m_hasRest = true;
      m_restKind = kind;
      m_restSearch = search;
    }
  }
  m_list.SetKeys(std::move(keys));
  m_servers = std::move(servers);
}

PickerClientList::Keys PickerClientList::RestKeys() {
  Keys all;
  // Everything is already in memory here, so the keys are copied without a query.
  if (!m_hasRest) {
    for (int i = 0; i < m_list.Count(); ++i) all.clients << m_list.KeyAt(i);
    all.servers = m_servers;
    return all;
  }
  // The saved kind and search are read again from the start and not from key 257 on, so the result
  // replaces the head and is not appended to it.
  ReadPickerKeys(m_db, m_restKind, m_restSearch, std::nullopt, [&](RowReader& r) {
    while (r.next()) {
      all.clients.append(r.intAt(0));
      all.servers.append(r.intAt(1));
    }
  });
  return all;
}

void PickerClientList::TakeKeys(Keys keys) {
  m_list.SetKeys(std::move(keys.clients));
  m_servers = std::move(keys.servers);
  m_hasRest = false;
  m_restSearch.clear();
}

void PickerClientList::Clear() {
  m_list.Clear();
  m_servers.clear();
  m_hasRest = false;
  m_restSearch.clear();
}

const PickerClient& PickerClientList::At(int row) {
  return m_list.At(row, [this](const QVariantList& keys, QHash<int, PickerClient>& into) { Read(keys, into); });
}

const PickerClient& PickerClientList::Reread(int row) {
  return m_list.Reread(row, [this](const QVariantList& keys, QHash<int, PickerClient>& into) { Read(keys, into); });
}

void PickerClientList::Read(const QVariantList& keys, QHash<int, PickerClient>& into) {
  // A client deleted meanwhile is not read: it is shown empty.
  ReadPickerClients(m_db, keys, [&](int idClient, PickerClient c) { into.insert(idClient, std::move(c)); });
}

}  // namespace vls::clients
