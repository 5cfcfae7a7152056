#include "files/import/importclients.h"

#include "files/import/importstore.h"
#include "platform/indexorder.h"
#include "platform/sqldialect.h"

namespace vls::files::import {

namespace {

// Equal without regard to case and surrounding blanks; a blank text is no one's.
bool Same(const QString& fileText, const QString& clientText) {
  const QString x = fileText.trimmed();
  return !x.isEmpty() && x.compare(clientText.trimmed(), Qt::CaseInsensitive) == 0;
}

}  // namespace

QString ImportClientList::KeysSql(const SqlDialect& dialect, const QString& search, QVariantList* params) {
  return ImportClientKeysSql(dialect, search, params);
}

void ImportClientList::Find(const QString& search) {
  QVariantList params;
  const QString sql = KeysSql(vls::DialectOf(m_db), search, &params);
  // Every list comes from its index in its order, which sorts nothing; a
  // search reads its first screens' keys alone.
  m_list.SetKeys(m_keys.Read(m_db, sql, params, search.isEmpty(), kHeadKeys));
}

QList<int> ImportClientList::RestKeys() {
  if (m_keys.HasRest()) return m_keys.Rest(m_db);
  QList<int> keys;
  for (int i = 0; i < m_list.Count(); ++i) keys << m_list.KeyAt(i);
  return keys;
}

void ImportClientList::TakeKeys(QList<int> keys) {
  m_list.SetKeys(std::move(keys));
  m_keys.Clear();
}

const ImportClientRow& ImportClientList::At(int row) {
  return m_list.At(row, [this](const QVariantList& keys, QHash<int, ImportClientRow>& into) { Read(keys, into); });
}

const ImportClientRow& ImportClientList::Reread(int row) {
  return m_list.Reread(row, [this](const QVariantList& keys, QHash<int, ImportClientRow>& into) { Read(keys, into); });
}

void ImportClientList::Read(const QVariantList& keys, QHash<int, ImportClientRow>& into) {
  // A client deleted or made a store meanwhile is not read: it is shown empty.
  ReadImportClients(m_db, keys, [&into](ImportClientRow c) { into.insert(c.id_client, c); });
}

int ImportClientList::FindFileClient(const FileClient& file) {
  if (file.key != 0) {
    // The first client under the key decides; a later one is not looked at.
    const QList<ImportClientRow> under = ImportClientsUnderServerKey(m_db, file.key);
    if (!under.isEmpty()) {
      const ImportClientRow& c = under.first();
      // The order's name and phone are its contact's, which the card may
      // have changed; its street stays the client's.
      if (Same(file.nik, c.nik) || Same(file.name, c.name) || Same(file.company, c.company) ||
          Same(file.ulica, c.ulica))
        return c.id_client;
    }
  }
  // The database narrows to the texts that hold the file's one letter case
  // aside (an equal text holds it); the comparison is exact here.
  const auto holding = [this](ClientText column, const QString& text) {
    return ImportClientsHolding(m_db, column, text.trimmed());
  };
  if (!file.nik.trimmed().isEmpty())
    for (const ImportClientRow& c : holding(ClientText::Nick, file.nik))
      if (Same(file.nik, c.nik)) return c.id_client;
  if (file.name.trimmed().isEmpty()) return 0;
  for (const ImportClientRow& c : holding(ClientText::Name, file.name))
    if (Same(file.name, c.name) && (Same(file.tel, c.tel) || Same(file.ulica, c.ulica))) return c.id_client;
  return 0;
}

}  // namespace vls::files::import
