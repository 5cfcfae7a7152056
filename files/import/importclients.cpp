#include "files/import/importclients.h"

#include "catalog/clientname.h"
#include "platform/database.h"
#include "platform/indexorder.h"
#include "platform/rowset.h"
#include "platform/sqldialect.h"

namespace vls::files::import {

namespace {

// The clients the dialog offers: live, not store clients. Written as the
// client pickers write it, so that one index gives every such list in its
// order.
const QString kOffered = QStringLiteral("status=0 and (typeclient is null or typeclient<>1)");

QString ByShown() {
  return QStringLiteral(" order by ") + catalog::ClientDisplayNameSql() + QStringLiteral(",id_client");
}

const QString kRowColumns = QStringLiteral("id_client,id_server,nik,company,name,tel,ulica,gorod,email");

ImportClientRow RowAt(vls::RowReader& r) {
  return {r.intAt(0),  r.intAt(1),  r.textAt(2), r.textAt(3), r.textAt(4),
          r.textAt(5), r.textAt(6), r.textAt(7), r.textAt(8)};
}

// Equal without regard to case and surrounding blanks; a blank text is no one's.
bool Same(const QString& fileText, const QString& clientText) {
  const QString x = fileText.trimmed();
  return !x.isEmpty() && x.compare(clientText.trimmed(), Qt::CaseInsensitive) == 0;
}

}  // namespace

QString ImportClientList::KeysSql(const SqlDialect& dialect, const QString& search, QVariantList* params) {
  QString sql = QStringLiteral("select id_client from client where ") + kOffered;
  if (!search.isEmpty()) {
    sql += QStringLiteral(" and ") + dialect.likeFolded(catalog::ClientDisplayNameSql(), QStringLiteral("?"));
    *params << SqlDialect::likeContains(search);
  }
  return sql + ByShown();
}

void ImportClientList::Find(const QString& search) {
  QVariantList params;
  const QString sql = KeysSql(m_db.dialect(), search, &params);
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
  for (RowReader r = m_db.read(QStringLiteral("select %1 from client where %2 and id_client in (%3)")
                                   .arg(kRowColumns, kOffered, SqlDialect::bindMarks(keys.size())),
                               keys);
       r.next();) {
    const ImportClientRow c = RowAt(r);
    into.insert(c.id_client, c);
  }
}

QList<ImportClientRow> ImportClientList::Candidates(const QString& condition, const QVariant& value) {
  QList<ImportClientRow> out;
  for (RowReader r = m_db.read(
           QStringLiteral("select %1 from client where %2 and %3").arg(kRowColumns, kOffered, condition) + ByShown(),
           {value});
       r.next();)
    out.append(RowAt(r));
  return out;
}

int ImportClientList::FindFileClient(const FileClient& file) {
  if (file.key != 0) {
    // The first client under the key decides; a later one is not looked at.
    const QList<ImportClientRow> under = Candidates(QStringLiteral("id_server=?"), file.key);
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
  const auto holding = [this](const char* column, const QString& text) {
    return Candidates(m_db.dialect().likeNoCase(QString::fromLatin1(column), QStringLiteral("?")),
                      SqlDialect::likeContains(text.trimmed()));
  };
  if (!file.nik.trimmed().isEmpty())
    for (const ImportClientRow& c : holding("nik", file.nik))
      if (Same(file.nik, c.nik)) return c.id_client;
  if (file.name.trimmed().isEmpty()) return 0;
  for (const ImportClientRow& c : holding("name", file.name))
    if (Same(file.name, c.name) && (Same(file.tel, c.tel) || Same(file.ulica, c.ulica))) return c.id_client;
  return 0;
}

}  // namespace vls::files::import
