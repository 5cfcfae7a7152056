#pragma once

// The client list of the import's client dialog, as the database gives it:
// the live clients that are not stores, by the name the lists show (the
// nick, else the name, else the company), then by key. A large office's base
// is tens of thousands of clients: each search reads only the keys of the
// clients found, in the list's order, and the rows are read by their keys a
// block at a time as the dialog shows them. Reads throw vls::DatabaseError.

#include "files/import/importchooser.h"
#include "platform/indexorder.h"
#include "platform/keyedblocks.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariantList>

namespace vls {
class Database;
class SqlDialect;
}  // namespace vls

namespace vls::files::import {

class ImportClientList {
 public:
  explicit ImportClientList(vls::Database& db) : m_db(db) {}

  // Reads the keys of the clients whose shown name contains `search`,
  // letter case aside and the text taken literally (empty: every client).
  // Rows read before are kept for the next search. A search reads the keys
  // of its first screens alone (kHeadKeys), walking the list's index in its
  // order; the rest come when the list is scrolled past them (RestKeys).
  void Find(const QString& search = QString());
  // Whether keys of the last search beyond those read are left to read.
  bool HasRest() const { return m_keys.HasRest(); }
  // Every key of the last search, read now; TakeKeys puts them in place of
  // the keys read before, which they begin with unless the base changed.
  QList<int> RestKeys();
  void TakeKeys(QList<int> keys);
  // An empty list (after a failed read), until the next Find.
  void Clear() {
    m_list.Clear();
    m_keys.Clear();
  }
  int Count() const { return m_list.Count(); }
  // `id_client` of a row; the row of a client, -1 when the list lacks it.
  int KeyAt(int row) const { return m_list.KeyAt(row); }
  int RowOf(int id_client) const { return m_list.RowOf(id_client); }
  // The client of a row (0 <= row < Count()), its block read when needed; a
  // client deleted since its key was read is empty with `found` false.
  const ImportClientRow& At(int row);
  // The client of a row read anew, by itself: what a choice takes.
  const ImportClientRow& Reread(int row);

  // The `id_client` of the client `file` names, 0 when none is: the first
  // client of the whole list under the file's key when its nick, name,
  // company or street agrees with the file's (a key alone may be another
  // database's), else the first with the file's nick, else the first with
  // its name and its phone or street. Texts match without regard to case and surrounding
  // blanks; blank texts match nothing.
  int FindFileClient(const FileClient& file);

  // The statement of the keys of a search, with its parameters.
  static QString KeysSql(const vls::SqlDialect& dialect, const QString& search, QVariantList* params);
  // How many keys a search reads first.
  static constexpr int kHeadKeys = 256;

 private:
  void Read(const QVariantList& keys, QHash<int, ImportClientRow>& into);

  vls::Database& m_db;
  vls::KeyedBlocks<ImportClientRow> m_list;  // by id_client
  vls::SearchKeys m_keys;
};

}  // namespace vls::files::import
