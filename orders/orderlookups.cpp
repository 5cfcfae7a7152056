#include "orders/orderlookups.h"

#include "catalog/datacatalog.h"

#include "orders/orderscontext.h"
#include "orders/orderlistquery.h"
#include "platform/database.h"
#include "platform/indexorder.h"
#include "platform/records/client.h"
#include "platform/records/zakaz.h"
#include "platform/sqldialect.h"
#include "platform/records/clgroup.h"

#include <algorithm>

namespace vls::orders {

namespace clgroup = vls::records::clgroup;
namespace client = vls::records::client;
namespace zakaz = vls::records::zakaz;

RowSet ReadCardClient(OrdersContext& ctx, const RowSet& order) {
  if (ctx.networked()) return order;
  return ctx.db.query(QStringLiteral("select * from client where id_server=? order by id_client"),
                      {zakaz::id_client.in(order)});
}

vls::drawing::FilmLookup CatalogueFilms(const CDataCatalog& catalogue) {
  const CDataCatalog* films = &catalogue;
  vls::drawing::FilmLookup lookup;
  lookup.texture = [films](int id) -> std::optional<vls::drawing::PartFilm> {
    const int at = films->IndexOfFactura(id);
    if (at < 0) return std::nullopt;
    const CFactura& f = films->Factura(at);
    return vls::drawing::PartFilm{f.displayname, f.sfakt};
  };
  lookup.colourName = [films](int id) -> std::optional<QString> {
    const int at = films->IndexOfColor(id);
    if (at < 0) return std::nullopt;
    return films->Color(at).name;
  };
  return lookup;
}

int OrderIdOfServerId(Database& db, int serverId) {
  return variantToInt(db.scalar(QStringLiteral("select min(id_zakaz) from zakaz where id_server=?"), {serverId}));
}

QList<ClientGroup> LoadClientGroups(Database& db) {
  QList<ClientGroup> out;
  RowSet rows = db.query(QStringLiteral("select id_clgroup,name from clgroup where status=0 order by name"));
  for (rows.first(); !rows.eof(); rows.next()) out << ClientGroup{clgroup::id_clgroup.in(rows), clgroup::name.in(rows)};
  return out;
}

QString NewOrderClientList::KeysSql(const SqlDialect& dialect, const NewOrderClientSearch& search,
                                    QVariantList* params) {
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

void NewOrderClientList::Find(const NewOrderClientSearch& search) {
  QVariantList params;
  const QString sql = KeysSql(m_db.dialect(), search, &params);
  // Every list comes from its index in its order, which sorts nothing: a
  // sort of the clients a common letter finds went to disk on the server.
  m_list.SetKeys(m_keys.Read(m_db, sql, params, search.text.isEmpty() && search.group == 0, kHeadKeys));
}

QList<int> NewOrderClientList::RestKeys() {
  if (m_keys.HasRest()) return m_keys.Rest(m_db);
  QList<int> keys;
  for (int i = 0; i < m_list.Count(); ++i) keys << m_list.KeyAt(i);
  return keys;
}

void NewOrderClientList::TakeKeys(QList<int> keys) {
  m_list.SetKeys(std::move(keys));
  m_keys.Clear();
}

const NewOrderClient& NewOrderClientList::At(int row) {
  return m_list.At(row, [this](const QVariantList& keys, QHash<int, NewOrderClient>& into) {
    RowSet rows = m_db.query(NewOrderClientColumnsSql + QStringLiteral(" from client where id_client in (") +
                                 SqlDialect::bindMarks(keys.size()) + QLatin1Char(')'),
                             keys);
    for (rows.first(); !rows.eof(); rows.next()) {
      NewOrderClient c{ClientRecord::FromRow(rows), client::id_clgroup.in(rows), client::nik.in(rows)};
      into.insert(c.record.id_client, c);
    }
    // Deleted since the keys were read: shown empty under its key.
    for (const QVariant& key : keys)
      if (!into.contains(key.toInt())) {
        NewOrderClient gone;
        gone.record.id_client = key.toInt();
        gone.found = false;
        into.insert(gone.record.id_client, gone);
      }
  });
}

}  // namespace vls::orders
