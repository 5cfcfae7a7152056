#include "orders/orderlookups.h"

#include "catalog/datacatalog.h"

#include "orders/orderscontext.h"
#include "orders/orderlistquery.h"
#include "platform/database.h"
#include "platform/records/client.h"
#include "platform/records/zakaz.h"
#include "platform/sqldialect.h"
#include "platform/sqlitefunctions.h"

namespace vls::orders {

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
  for (rows.first(); !rows.eof(); rows.next())
    out << ClientGroup{rows.asInt(QStringLiteral("id_clgroup")), rows.asString(QStringLiteral("name"))};
  return out;
}

QList<NewOrderClient> LoadNewOrderClients(Database& db) {
  QList<NewOrderClient> out;
  RowSet rows = db.query(NewOrderClientListSql);
  for (rows.first(); !rows.eof(); rows.next())
    out << NewOrderClient{ClientRecord::FromRow(rows), client::id_clgroup.in(rows), client::nik.in(rows)};
  return out;
}

bool ClientFoundBySearch(const NewOrderClient& client, const QString& text, int searchMode, bool streetSearch) {
  if (text.isEmpty()) return true;
  const QString pattern = SearchPattern(text, searchMode);
  const QChar escape = SqlDialect::likeEscape();
  return likeMatchNoCase(client.record.name, pattern, escape) ||
         (streetSearch && likeMatchNoCase(client.record.ulica, pattern, escape)) ||
         likeMatchNoCase(client.nik, pattern, escape);
}

}  // namespace vls::orders
