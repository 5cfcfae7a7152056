#include "orders/orderliststore.h"

#include "orders/orderlistquery.h"
#include "platform/records/movusers.h"
#include "platform/sqldialect.h"

namespace movusers = vls::records::movusers;

namespace vls::orders {

RowSet OrderListStore::ClientOfServerId(int clientServerId) {
  return m_db.query(QStringLiteral("select * from client where id_server=? order by id_client"), {clientServerId});
}

int OrderListStore::OrderIdOfServerId(int serverId) {
  return variantToInt(m_db.scalar(QStringLiteral("select min(id_zakaz) from zakaz where id_server=?"), {serverId}));
}

RowSet OrderListStore::LiveClientGroups() {
  return m_db.query(QStringLiteral("select id_clgroup,name from clgroup where status=0 order by name"));
}

RowSet OrderListStore::NewOrderClients(const QVariantList& keys) {
  return m_db.query(QStringLiteral("select Id_Client,Id_Server,Cod,Nik,Company,Name,Ulica,Dom,Gorod,postInd,Strana,"
                                   "Email,Tel,TelMob,Faks,Prim,status,CanUpdate,id_clgroup,Face,saldo,id_group,codinn,"
                                   "bank,codks,codrs,codbik,codokpo,balance,idopl,idotgr,idprice,flprice") +
                        QStringLiteral(" from client where id_client in (") + SqlDialect::bindMarks(keys.size()) +
                        QLatin1Char(')'),
                    keys);
}

QString NewOrderClientKeysSql(const SqlDialect& dialect, const NewOrderClientSearch& search, QVariantList* params) {
  QString sql = QStringLiteral("select id_client from client where (status=0)and(typeclient<>1)");
  if (search.group != 0) {
    sql += QStringLiteral(" and id_clgroup=?");
    *params << search.group;
  }
  if (!search.text.isEmpty()) {
    const QString pattern = SearchPattern(search.text, search.searchMode);
    QStringList any{dialect.likeFolded(QStringLiteral("name"), QStringLiteral("?")),
                    dialect.likeFolded(QStringLiteral("nik"), QStringLiteral("?"))};
    *params << pattern << pattern;
    if (search.streetSearch) {
      any << dialect.likeFolded(QStringLiteral("ulica"), QStringLiteral("?"));
      *params << pattern;
    }
    sql += QStringLiteral(" and (") + any.join(QStringLiteral(" or ")) + QLatin1Char(')');
  }
  // Clients of one name stand in the order they were made, the same at every reading.
  return sql + QStringLiteral(" order by name, id_client");
}

vls::TogetherRead OrderListStore::MissingServerIdRead(const SqlDialect& dialect, bool& found) {
  const QString missing = QStringLiteral(" where id_server is null or id_server=0");
  return vls::TogetherRead{QStringLiteral("select 1 from client") + missing +
                               QStringLiteral(" union all select 1 from zakaz") + missing + dialect.limit(1),
                           [&found](vls::RowReader& rows) { found = rows.next(); }};
}

vls::TogetherRead OrderListStore::StaffRead(StaffProfile profile, QList<StaffMember>& into) {
  QString where;
  QString order = QStringLiteral("id_index");
  switch (profile) {
    case StaffProfile::Mounter:
      where = QStringLiteral("(is_client=3 and id_profile=9)and(status=0)");
      break;
    case StaffProfile::Measurer:
      where = QStringLiteral("(status=0)and(is_client=3)and(id_profile=10)");
      order = QStringLiteral("name");
      break;
    case StaffProfile::HarpoonMaker:
      where = QStringLiteral("(id_profile=6)and(status=0)");
      break;
    case StaffProfile::Cutter:
      where = QStringLiteral("(id_profile=7)and(status=0)");
      break;
    case StaffProfile::SeamWelder:
      where = QStringLiteral("(id_profile=13)and(status=0)");
      break;
  }
  return {QStringLiteral("SELECT name, id_man from movusers where %1 order by %2").arg(where, order),
          [&into](vls::RowReader& rows) {
            into.clear();
            while (rows.next()) into << StaffMember{rows.textAt(0), rows.intAt(1)};
          }};
}

QVariant OrderListStore::LiveStaffName(int idMan) {
  return m_db.scalar(QStringLiteral("select name from movusers where id_man=? and status=0 order by name"), {idMan});
}

QStringList OrderListStore::OrderCrew(int orderServerId, int crewKind) {
  QStringList names;
  RowSet rows = m_db.query(
      QStringLiteral("select movusers.name,zakaz_sostav.id_index from zakaz_sostav inner join movusers on "
                     "(movusers.id_man=zakaz_sostav.id_man) where (zakaz_sostav.status=0)and(zakaz_sostav.id_zakaz=?)"
                     "and(zakaz_sostav.btype=?) order by zakaz_sostav.id_index"),
      {orderServerId, crewKind});
  for (rows.first(); !rows.eof(); rows.next()) names << movusers::name.in(rows);
  return names;
}

}  // namespace vls::orders
