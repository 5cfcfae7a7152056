#include "catalog/priceliststore.h"

#include "platform/database.h"

namespace catalog {

namespace {

const QString kPriceItemColumns = QStringLiteral(
    "id_index, id_comp, typecomp, numord, namecomp, sprice, sprice1, sprice2, sprice3, sprice4, codok, edizmer, "
    "id_faktura, kritost, typecompl, sprice11, sprice12, sprice13, sprice14, sprice15");

}  // namespace

vls::RowSet PriceListStore::Items(const PriceItemFilter& filter) {
  QStringList where;
  QVariantList params;
  if (filter.componentType) {
    where << QStringLiteral("typecompl=?");
    params << *filter.componentType;
  }
  if (filter.kind) {
    where << QStringLiteral("typecomp=?");
    params << *filter.kind;
  }
  where << (filter.allButStatus ? QStringLiteral("status<>?") : QStringLiteral("status=?"));
  params << filter.status;
  if (!filter.search.isEmpty()) {
    where << m_db.dialect().likeNoCase(QStringLiteral("namecomp"), QStringLiteral("?"));
    params << vls::SqlDialect::likeContains(filter.search);
  }
  // Markups and discounts by their sort key, a row without one first on both backends.
  const QString order = filter.bySortKey
                            ? QStringLiteral("(numord IS NULL) DESC, numord, id_index")
                            : m_db.dialect().lower(QStringLiteral("namecomp")) + QStringLiteral(", namecomp, id_index");
  return m_db.query(QStringLiteral("SELECT %1 FROM components WHERE %2 ORDER BY %3")
                        .arg(kPriceItemColumns, where.join(QStringLiteral(" AND ")), order),
                    params);
}

vls::RowSet PriceListStore::LiveTextures(const QString& search) {
  QString where = QStringLiteral("status=0");
  QVariantList params;
  if (!search.isEmpty()) {
    where += QStringLiteral(" AND ") + m_db.dialect().likeNoCase(QStringLiteral("name"), QStringLiteral("?"));
    params.append(vls::SqlDialect::likeContains(search));
  }
  return m_db.query(QStringLiteral("SELECT id_faktura, id_server, name, price, priced, codok, kritost, "
                                   "sprice11, sprice12, sprice13, sprice14, sprice15 FROM faktura WHERE %1 ORDER BY ")
                            .arg(where) +
                        m_db.dialect().lower(QStringLiteral("name")) + QStringLiteral(", name"),
                    params);
}

vls::RowSet PriceListStore::LiveComponentTypes() {
  return m_db.query(QStringLiteral("SELECT id_typecompl, nametype FROM typecompl WHERE status=0 ORDER BY id_index"));
}

vls::RowSet PriceListStore::ItemFacts(qint64 id_index) {
  return m_db.query(QStringLiteral("SELECT typecomp, id_comp, numord, sprice4 FROM components WHERE id_index=?"),
                    {id_index});
}

vls::RowSet PriceListStore::ItemNaming(qint64 id_index) {
  return m_db.query(QStringLiteral("SELECT namecomp, codok, edizmer FROM components WHERE id_index=?"), {id_index});
}

vls::RowSet PriceListStore::LiveTexturePrices() {
  return m_db.query(QStringLiteral("SELECT id_faktura, price FROM faktura WHERE status=0"));
}

vls::RowSet PriceListStore::ItemRetailPrices(int kind, int status) {
  return m_db.query(QStringLiteral("SELECT id_index, sprice FROM components WHERE typecomp=? AND status=?"),
                    {kind, status});
}

QVariant PriceListStore::HighestCode(int kind) {
  if (m_db.dialect().isPostgres()) m_db.exec(QStringLiteral("LOCK TABLE components IN SHARE ROW EXCLUSIVE MODE"));
  return m_db.scalar(QStringLiteral("SELECT MAX(sprice4) FROM components WHERE typecomp=?"), {kind});
}

void PriceListStore::RenameBatches(int id_comp, const QVariant& name, const QVariant& code, const QVariant& unit) {
  m_db.exec(QStringLiteral("UPDATE components SET namecomp=?, codok=?, edizmer=?, canupdate=1 WHERE id_compname=?"),
            {name, code, unit, id_comp});
}

void PriceListStore::RenameLinkHeads(int id_comp, const QVariant& name, const QVariant& unit, int headStatus) {
  m_db.exec(QStringLiteral("UPDATE components SET namecomp=?, edizmer=?, canupdate=1 "
                           "WHERE typecomp IN (15,16) AND status=? AND sprice=?"),
            {name, unit, headStatus, id_comp});
}

void PriceListStore::MarkItemForUpload(int id_comp) {
  m_db.exec(QStringLiteral("UPDATE components SET canupdate=1 WHERE id_comp=?"), {id_comp});
}

void PriceListStore::MarkTextureForUpload(int id_server) {
  m_db.exec(QStringLiteral("UPDATE faktura SET canupdate=1 WHERE id_server=?"), {id_server});
}

void PriceListStore::MarkTextureLinksDeleted(int id_server) {
  m_db.exec(QStringLiteral("UPDATE faktwc SET status=1, canupdate=1 WHERE id_faktura=?"), {id_server});
}

void PriceListStore::RemoveClientPrices(int kind, int id_comp) {
  m_db.exec(QStringLiteral("DELETE FROM clientprice WHERE id_comp=? AND typecomp=?"), {id_comp, kind});
}

void PriceListStore::NumberNewItems() {
  m_db.exec(QStringLiteral("UPDATE components SET id_comp=id_index WHERE canupdate=1 AND id_comp=0"));
}

}  // namespace catalog
