/*
 * Holds the SQL that reads specifications, their placements and the buyer, plus one conditional
 * update. Live rows are picked by status 0, and values reach the statements as bound parameters.
 * The callers read results by column name, so a column dropped from a select breaks the code that
 * reads it.
 */
#include "finance/shippingstore.h"

#include "catalog/clientname.h"
#include "finance/invoicestore.h"
#include "platform/database.h"
#include "platform/daynumber.h"

namespace vls::finance {

// A search text replaces the date range: from and to count only when the text is empty.
std::optional<RowSet> ShippingStore::List(const QString& search, int searchKind, std::optional<QDate> from,
                                          std::optional<QDate> to) {
  // "nik" is the client as every list shows it (nick, else name, else
  // company); "name" his full name, for the buyer's name.
  QString sql =
      QStringLiteral(
          "select d.id_index,d.id_server,d.numschet,d.dateotgr,d.allprice,d.primotgr,d.id_client,d.datenakl,d.datesf,"
          "d.numnakl,d.numsf,d.zakazstr,d.type,d.prim,%1 as nik,c.name,c.company from specdata d%2where d.status=0")
          .arg(catalog::ClientDisplayNameSql(QStringLiteral("c.")),
               ListedClientJoin(QStringLiteral("d.id_client"), false));
  // Filled in step with the question marks added to sql; the two must keep the same order.
  QVariantList params;
  if (!search.isEmpty()) {
    if (searchKind == 0)
      sql += QStringLiteral(" and d.numschet like ?");
    else if (searchKind == 1)
      sql += QStringLiteral(" and d.id_client in (select id_server from client where status=0 and company like ?)");
    else
      return std::nullopt;
    // The wildcard stands only at the end, so 12 finds 12 and 125 but not 312.
    params << search + QLatin1Char('%');
  } else {
    if (from) {
      sql += QStringLiteral(" and d.dateotgr>=?");
      params << vls::toDayNumber(*from);
    }
    if (to) {
      sql += QStringLiteral(" and d.dateotgr<?");
      // The upper bound is the start of the next day, compared with less-than, so the last day
      // counts in full even if a stored value has a fraction.
      params << vls::toDayNumber(*to) + 1;
    }
  }
  // Newest first; one downloaded without its date last on both backends.
  return m_db.query(sql + QStringLiteral(" order by d.dateotgr desc nulls last,d.numschet desc,d.id_index desc"),
                    params);
}

RowSet ShippingStore::Header(int specIndex) {
  return m_db.query(
      QStringLiteral("select numschet,dateotgr,numnakl,datenakl,numsf,datesf,id_client from specdata where id_index=?"),
      {specIndex});
}

RowSet ShippingStore::WayAndDay(int specIndex) {
  return m_db.query(QStringLiteral("select primotgr,dateotgr from specdata where id_index=?"), {specIndex});
}

// The join drops placements whose order is not in zakaz.
RowSet ShippingStore::Lines(int specIndex) {
  return m_db.query(
      QStringLiteral("select s.id_index,s.id_zakaz from speczak s inner join zakaz z on z.id_server=s.id_zakaz "
                     "where s.status=0 and s.schindex=? order by s.id_index"),
      {specIndex});
}

RowSet ShippingStore::LiveLine(int lineIndex) {
  return m_db.query(QStringLiteral("select id_zakaz,schindex from speczak where id_index=? and status=0"), {lineIndex});
}

// Sorted by id_index, so when the first order is taken out the next live one takes its place.
QVariant ShippingStore::FirstOrder(int specIndex) {
  return m_db.scalar(QStringLiteral("select id_zakaz from speczak where status=0 and schindex=? order by id_index"),
                     {specIndex});
}

RowSet ShippingStore::OrderToShip(int orderServerId) {
  return m_db.query(QStringLiteral("select nsatzak,id_client from zakaz where id_server=? and status<>1"),
                    {orderServerId});
}

// The test sits in the update itself, so no earlier read is needed and a client already set stays.
void ShippingStore::TakeClientIfNone(int specIndex, int clientServerId) {
  m_db.exec(QStringLiteral("update specdata set id_client=? where id_index=? and (id_client is null or "
                           "id_client=0)"),
            {clientServerId, specIndex});
}

// Has no status condition, so documents can still name a client marked deleted.
RowSet ShippingStore::BuyerRequisites(int clientServerId) {
  return m_db.query(
      QStringLiteral("select nik,name,company,gorod,ulica,tel,codinn,codrs,bank,codbik,codks from client where "
                     "id_server=? order by id_client"),
      {clientServerId});
}

}  // namespace vls::finance
