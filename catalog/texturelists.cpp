#include "catalog/texturelists.h"

#include "catalog/datacatalog.h"

#include "platform/database.h"
#include "platform/transaction.h"
#include "platform/records/faktwc.h"

namespace faktwc = vls::records::faktwc;

namespace catalog {

QList<int> TextureLists::Lists() {
  QList<int> lists;
  vls::RowSet rs =
      m_db.query(QStringLiteral("SELECT DISTINCT typechange FROM faktwc WHERE typechange>0 ORDER BY typechange"));
  for (rs.first(); !rs.eof(); rs.next()) lists.append(faktwc::typechange.in(rs));
  return lists;
}

vls::RowSet TextureLists::LinkRows(const QString& where, const QVariantList& params) {
  return m_db.query(QStringLiteral("SELECT faktwc.id_num, faktwc.id_faktura, faktwc.id_color FROM faktwc "
                                   "INNER JOIN faktura ON faktura.id_server=faktwc.id_faktura "
                                   "INNER JOIN mcolor ON mcolor.id_server=faktwc.id_color "
                                   "WHERE %1 ORDER BY %2, faktura.name, %3, mcolor.name, faktwc.id_num")
                        .arg(where, m_db.dialect().lower(QStringLiteral("faktura.name")),
                             m_db.dialect().lower(QStringLiteral("mcolor.name"))),
                    params);
}

vls::RowSet TextureLists::Available(const QString& search) {
  QString where = QStringLiteral(
      "faktwc.status=0 AND (faktwc.typechange=0 OR faktwc.typechange IS NULL) "
      "AND faktura.status=0");
  QVariantList params;
  if (!search.isEmpty()) {
    QString text = search;
    text.replace(QLatin1Char('\''), QLatin1Char(' '));
    const QString joined =
        m_db.dialect().concat({QStringLiteral("faktura.name"), QStringLiteral("'-'"), QStringLiteral("mcolor.name")});
    where += QStringLiteral(" AND ") + m_db.dialect().likeNoCase(joined, QStringLiteral("?"));
    params.append(vls::SqlDialect::likeContains(text));
  }
  return LinkRows(where, params);
}

vls::RowSet TextureLists::Links(int list) {
  return LinkRows(QStringLiteral("faktwc.status=0 AND faktwc.typechange=?"), {list});
}

int TextureLists::CreateList(int id_num) {
  vls::Transaction tx(m_db);
  // The next number is read and used in one step: two workstations never share one.
  if (m_db.dialect().isPostgres()) m_db.exec(QStringLiteral("LOCK TABLE faktwc IN SHARE ROW EXCLUSIVE MODE"));
  const int list = m_db.scalar(QStringLiteral("SELECT MAX(typechange) FROM faktwc")).toInt() + 1;
  const int number = list < 1 ? 1 : list;
  m_db.exec(QStringLiteral("UPDATE faktwc SET typechange=?, canupdate=1 WHERE id_num=?"), {number, id_num});
  tx.commit();
  return number;
}

void TextureLists::AddToList(int list, int id_num) {
  m_db.exec(QStringLiteral("UPDATE faktwc SET typechange=?, canupdate=1 WHERE id_num=?"), {list, id_num});
}

void TextureLists::RemoveFromList(int id_num) {
  m_db.exec(QStringLiteral("UPDATE faktwc SET typechange=0, canupdate=1 WHERE id_num=?"), {id_num});
}

void TextureLists::DeleteList(int list) {
  m_db.exec(QStringLiteral("UPDATE faktwc SET typechange=0, canupdate=1 WHERE typechange=?"), {list});
}

QString TextureListName(const QString& prefix, int list) { return prefix + QString::number(list); }

QString TextureLinkName(const CDataCatalog& catalog, int id_faktura, int id_color) {
  const int f = catalog.IndexOfFactura(id_faktura);
  const int c = catalog.IndexOfColor(id_color);
  if (f < 0 || c < 0) return QString();
  return catalog.Factura(f).displayname + QLatin1Char('-') + catalog.Color(c).name;
}

}  // namespace catalog
