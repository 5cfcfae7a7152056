/*
 * Reads and changes list membership through a CatalogStore made afresh for each call. Membership
 * is one number stored on the link, so a link is in at most one list, and putting it in another
 * moves it. CreateList alone opens a transaction here, because it reads a number before it writes
 * it.
 */
#include "catalog/texturelists.h"

#include "catalog/catalogstore.h"
#include "catalog/datacatalog.h"

#include "platform/transaction.h"

namespace catalog {

QList<int> TextureLists::Lists() { return CatalogStore(m_db).TextureListNumbers(); }

vls::RowSet TextureLists::Available(const QString& search) {
  QString text = search;
  // The blank keeps the text's length: "d'or" is searched as "d or".
  text.replace(QLatin1Char('\''), QLatin1Char(' '));
  return CatalogStore(m_db).LinksInNoList(text);
}

vls::RowSet TextureLists::Links(int list) { return CatalogStore(m_db).LinksOfList(list); }

int TextureLists::CreateList(int id_num) {
  vls::Transaction tx(m_db);
  // The next number is read and used in one step: two workstations never share one.
  CatalogStore store(m_db);
  const int number = store.NextTextureList();
  store.SetTextureList(id_num, number);
  tx.commit();
  return number;
}

void TextureLists::AddToList(int list, int id_num) { CatalogStore(m_db).SetTextureList(id_num, list); }

// List number 0 means no list.
void TextureLists::RemoveFromList(int id_num) { CatalogStore(m_db).SetTextureList(id_num, 0); }

void TextureLists::DeleteList(int list) { CatalogStore(m_db).EmptyTextureList(list); }

QString TextureListName(const QString& prefix, int list) { return prefix + QString::number(list); }

QString TextureLinkName(const CDataCatalog& catalog, int id_faktura, int id_color) {
  const int f = catalog.IndexOfFactura(id_faktura);
  const int c = catalog.IndexOfColor(id_color);
  // A negative index means not found, so both are checked before either is used for a lookup.
  if (f < 0 || c < 0) return QString();
  return catalog.Factura(f).displayname + QLatin1Char('-') + catalog.Color(c).name;
}

}  // namespace catalog
